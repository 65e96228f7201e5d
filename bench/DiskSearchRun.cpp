// A search over open documents for a word with a few hits in each (20 documents of 50 MiB of UTF-8
// Japanese text by default), beside `grep -c -F` over the same files; and a result list of many hit
// lines (1,000,000 by default) written through the search object during a run, beside writing the
// same lines to a file with a buffered writer.
// The search runs in a fresh process of this program started the way the editor starts: once its main
// window has painted, the documents are opened through the main window, and the main window's search
// object searches every open document (object type 1) with the progress window and the result list.
// The child reports how many blocks were resident when the search began, the search time, the peak
// resident memory of the search alone and of the whole process. The minimum of --runs runs is kept.
//   bench_disk_search_run [--docs=20] [--mb=50] [--lines=1000000] [--runs=1] [--swap-out]
// --swap-out swaps every block of every document out before the search (otherwise the blocks are as
// the windows left them after opening).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "EditorMainF.h"
#include "Editors.h"
#include "M_Msgs.h"
#include "M_Searchs.h"
#include "Mireza_Run.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/editing/EditorsControl.h"
#include "foundation/Mireza_Datas.h"
#include "search/SearchProgressF.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "shell/Mireza_Datas.h"

namespace {
const QString kWord = QStringLiteral("目印の言葉");

// The generated text of `mb` MiB with three lines holding the word, spread over it.
QString DocumentFile(int64_t mb) {
    const QString name = bench::BenchDir() + QStringLiteral("/disk_search_%1MB_65001.txt").arg(mb);
    if (QFileInfo(name).size() > mb * 1024 * 1024) return name;
    const QString base = bench::GenerateJapanese(mb, 65001);
    QFile in(base), out(name);
    if (base.isEmpty() || !in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    const QByteArray line = (QStringLiteral("この行に") + kWord + QStringLiteral("があります\r\n")).toUtf8();
    const int64_t third = in.size() / 3;
    for (int part = 0; part < 3; ++part) {
        QByteArray chunk = in.read(third);
        const qsizetype cut = chunk.lastIndexOf("\r\n");
        if (cut >= 0 && part < 2) {
            in.seek(in.pos() - (chunk.size() - cut - 2));
            chunk.truncate(cut + 2);
        }
        out.write(chunk);
        out.write(line);
    }
    out.write(in.readAll());
    return name;
}

// Message boxes answered with their default button and printed, so that a run never waits.
struct Notices : IMessagePresenter {
    int Present(const TMessageRequest& r) override {
        std::fprintf(stderr, "notice: %s\n", qPrintable(r.Text));
        return MsgDlgBtnResult(r.DefaultButton);
    }
};

// Resident memory of this process now, in KiB (-1 when unknown).
int64_t ReadVmRSSkB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts the peak resident memory afresh from the current one.
void ResetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// The child: opens Docs documents of File in the main window, searches them all and prints its figures.
int runSearch(char* argv0, int Docs, const QString& File, bool SwapOut) {
    struct Driver : TRunDriver {
        int docs = 0;
        QString file;
        bool swapOut = false;
        void FirstPainted(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [this, form] {
                TShellDatas& sh = ShellDatas();
                const QString home = qEnvironmentVariable("MRZA_HOME");
                if (MirezaDatas().CurrentIndWorkDir.isEmpty()) MirezaDatas().CurrentIndWorkDir = home + QStringLiteral("/work");
                QDir().mkpath(MirezaDatas().CurrentIndWorkDir);
                QElapsedTimer t;
                t.start();
                for (int i = 0; i < docs; ++i) {
                    MirezaDatas().CurrentChildName = home + QStringLiteral("/doc%1.txt").arg(i + 1);
                    sh.CurrentLoadFileName = file;
                    sh.CurrentChildCharCode = ccUTF8;
                    sh.OpenEmptyFileType = 0;
                    TChildEditorForm* w = form->CreateChildEditor();
                    if (!w || !w->DocumentLoaded) {
                        std::fprintf(stderr, "document %d did not open\n", i + 1);
                        std::_Exit(3);
                    }
                    QCoreApplication::processEvents();
                }
                const double loadSecs = double(t.nsecsElapsed()) / 1e9;
                int64_t blocks = 0, resident = 0;
                for (const QString& name : form->FWindowTabStr) {
                    TChildEditorForm* w = form->GetChildFormFrom(name);
                    TCustomEditor* pane = w && w->ChildEditor ? w->ChildEditor->ActiveEditor() : nullptr;
                    if (!pane || !pane->FCommon) continue;
                    if (swapOut) bench::SwapOutAll(*pane);
                    TCommonData& c = *pane->FCommon;
                    for (int32_t k = 0; k < c.C_Lines->Count(); ++k) {
                        ++blocks;
                        if (!c.C_Lines->Get(k)->MassStr.isEmpty()) ++resident;
                    }
                }
                const int64_t rssBefore = ReadVmRSSkB(), hwmLoad = bench::ReadVmHWMkB();
                TSearch* s = form->FSearch;
                if (!s) std::_Exit(4);
                s->SearchType = TSearchType::stDiskSearch;
                s->ReplaceSearching = false;
                s->ForwardSearching = true;
                s->OriginalSearchWord = kWord;
                s->SetSearchWordInfo(true);
                // The result list's folder of the program's settings; one in the run's home when none is
                // set, so that the side files never land in the root folder.
                if (MirezaDatas().CurrentFSLDir.isEmpty()) MirezaDatas().CurrentFSLDir = home + QStringLiteral("/fsl");
                QDir().mkpath(MirezaDatas().CurrentFSLDir);
                s->SearchFileWorkDir = MirezaDatas().CurrentFSLDir;
                if (!s->SearchFileWorkDir.endsWith(u'/')) s->SearchFileWorkDir += u'/';
                ResetPeak();
                t.start();
                s->DiskSearch(1);
                const double searchSecs = double(t.nsecsElapsed()) / 1e9;
                std::printf("load=%.3f blocks=%lld resident=%lld search=%.3f hits=%lld files=%lld rss_before=%lld "
                            "rss_after=%lld hwm_search=%lld hwm_load=%lld\n",
                            loadSecs, (long long)blocks, (long long)resident, searchSecs,
                            (long long)s->TotalSearchedWordCount, (long long)s->SearchFileCount, (long long)rssBefore,
                            (long long)ReadVmRSSkB(), (long long)bench::ReadVmHWMkB(), (long long)hwmLoad);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
    } driver;
    driver.docs = Docs;
    driver.file = File;
    driver.swapOut = SwapOut;
    char* args[] = {argv0, nullptr};
    return Run_mrza(1, args, &driver);
}

struct SearchFigures {
    double load = 0, search = 0;
    long long blocks = 0, resident = 0, hits = 0, files = 0, rssBefore = 0, rssAfter = 0, hwmSearch = 0, hwmLoad = 0;
};

// Runs the child in a fresh home and reads its figures; false when it failed.
bool MeasureSearch(int64_t Docs, const QString& File, bool SwapOut, SearchFigures& F) {
    QTemporaryDir home(bench::BenchDir() + QStringLiteral("/home_XXXXXX"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MRZA_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MRZA_UNATTENDED"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QStringLiteral("search"), QString::number(Docs), File};
    if (SwapOut) args << QStringLiteral("swap-out");
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) return false;
    const QByteArray out = p.readAllStandardOutput();
    return std::sscanf(out.mid(out.indexOf("load=")).constData(),
                       "load=%lf blocks=%lld resident=%lld search=%lf hits=%lld files=%lld rss_before=%lld "
                       "rss_after=%lld hwm_search=%lld hwm_load=%lld",
                       &F.load, &F.blocks, &F.resident, &F.search, &F.hits, &F.files, &F.rssBefore, &F.rssAfter,
                       &F.hwmSearch, &F.hwmLoad) == 10;
}
} // namespace

int main(int argc, char** argv) {
    if (argc > 3 && QByteArray(argv[1]) == "search")
        return runSearch(argv[0], QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]),
                         argc > 4 && QByteArray(argv[4]) == "swap-out");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int64_t docs = 20, mb = 50, lines = 1000000, runs = 1;
    bool swapOut = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--docs=", 7) == 0) docs = std::atoll(argv[i] + 7);
        if (std::strncmp(argv[i], "--mb=", 5) == 0) mb = std::atoll(argv[i] + 5);
        if (std::strncmp(argv[i], "--lines=", 8) == 0) lines = std::atoll(argv[i] + 8);
        if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max<int64_t>(1, std::atoll(argv[i] + 7));
        if (std::strcmp(argv[i], "--swap-out") == 0) swapOut = true;
    }
    QApplication app(argc, argv);
    Notices notices;
    SetMessagePresenter(&notices);
    const QString file = DocumentFile(mb);
    if (file.isEmpty()) {
        std::fprintf(stderr, "cannot write the test file\n");
        return 1;
    }
    bench::ReadIntoCache(file);
    const QString work = bench::BenchDir() + QStringLiteral("/work_disk_search");
    QDir(work).removeRecursively();
    QDir().mkpath(work);

    // grep over the same files, and the search in the main window of a fresh process; the best of the runs.
    QStringList args{QStringLiteral("-c"), QStringLiteral("-F"), kWord};
    for (int64_t i = 0; i < docs; ++i) args << file;
    QElapsedTimer t;
    double grepSecs = 0;
    SearchFigures best;
    for (int64_t r = 0; r < runs; ++r) {
        QProcess grep;
        t.start();
        grep.start(QStringLiteral("grep"), args);
        grep.waitForFinished(-1);
        const double secs = double(t.nsecsElapsed()) / 1e9;
        if (r == 0 || secs < grepSecs) grepSecs = secs;
        SearchFigures f;
        if (!MeasureSearch(docs, file, swapOut, f)) {
            std::fprintf(stderr, "the search run failed\n");
            return 2;
        }
        if (r == 0 || f.search < best.search) best = f;
    }
    std::printf("%lld documents of %lld MiB opened in %.3f s; %lld of %lld blocks resident at the start (%s)\n",
                (long long)docs, (long long)(QFileInfo(file).size() >> 20), best.load, best.resident, best.blocks,
                swapOut ? "all swapped out first" : "as the windows left them");
    std::printf("%lld hits in %lld documents\n", best.hits, best.files);
    std::printf("grep -c -F      %8.3f s\n", grepSecs);
    std::printf("disk search     %8.3f s  x_grep %.2f\n", best.search, best.search / grepSecs);
    // Each searched document waits 50 ms after its window is brought to the front and 50 ms more before
    // its search; those waits are the program's rule, not work, and are shown apart.
    const double waits = double(best.files) * 2 * 0.050;
    std::printf("  of which waits %8.3f s (2 x 50 ms x %lld documents)\n", waits, best.files);
    std::printf("  without waits  %8.3f s  x_grep %.2f\n", best.search - waits, (best.search - waits) / grepSecs);
    std::printf("resident before %lld MiB, after %lld MiB; peak during the search %lld MiB, while opening %lld MiB\n",
                best.rssBefore >> 10, best.rssAfter >> 10, best.hwmSearch >> 10, best.hwmLoad >> 10);

    // Hit lines written during a run, beside a buffered writer of the same lines.
    TCommonOptionValues options;
    CommonOptionDatas().CommonOptionForm = &options;
    TDiskSearchLists list;
    SearchListHost().List = [&list] { return &list; };
    TSearch s;
    TSearchProgressForm progress;
    progress.Search = &s;
    SearchRunDatas().SearchProgressForm = &progress;
    s.SearchType = TSearchType::stDiskSearch;
    s.OriginalSearchWord = kWord;
    s.SetSearchWordInfo(true);
    s.SearchFileWorkDir = work + QStringLiteral("/fsl_lines/");
    QString before = QStringLiteral("検索された行の前の部分 0123456789 ");
    QString after = QStringLiteral(" 後ろの部分 abcdefghij");
    after += QChar(0x7F);
    s.SearchedFileName = QStringLiteral("/home/user/文書/プロジェクト/src/module/file.cpp");
    t.start();
    s.PrepareDSL();
    s.StartDSL();
    for (int64_t i = 0; i < lines; ++i) {
        s.SearchedLine = i;
        s.SearchedIndex = 22;
        s.SearchedLenA = 5;
        s.AddSearchListAA(kWord, before, after, 1000);
    }
    s.AddSearchListA();
    s.TotalSearchedWordCount = lines;
    s.SearchFinishDSL();
    const double listSecs = double(t.nsecsElapsed()) / 1e9;
    t.start();
    {
        QFile out(work + QStringLiteral("/lines.txt"));
        if (!out.open(QIODevice::WriteOnly)) return 1;
        QString buf;
        for (int64_t i = 0; i < lines; ++i) {
            buf += s.SearchedFileName + QStringLiteral("(%1,%2,%3):").arg(i + 1).arg(23).arg(5) + u'\t' + before + kWord +
                   after.chopped(1) + QStringLiteral("\r\n");
            if (buf.size() > 1000000) {
                out.write(reinterpret_cast<const char*>(buf.utf16()), buf.size() * 2);
                buf.clear();
            }
        }
        out.write(reinterpret_cast<const char*>(buf.utf16()), buf.size() * 2);
    }
    const double writerSecs = double(t.nsecsElapsed()) / 1e9;
    std::printf("%lld hit lines\n", (long long)lines);
    std::printf("buffered writer %8.3f s\n", writerSecs);
    std::printf("result list     %8.3f s  x_writer %.2f\n", listSecs, listSecs / writerSecs);
    std::printf("peak resident of the list run %lld MiB\n", (long long)(bench::ReadVmHWMkB() >> 10));
    SearchRunDatas().SearchProgressForm = nullptr;
    SearchListHost().List = nullptr;
    CommonOptionDatas().CommonOptionForm = nullptr;
    QDir(work).removeRecursively();
    return 0;
}
