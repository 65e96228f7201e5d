// A folder search for a word over a tree of 10,000 files (about 1 GB: a third each in Shift_JIS, UTF-8 and
// UTF-16LE with mark; the word in one file in ten), page-cached, beside `grep -r -c -F` over the same
// tree; then a folder replace of the word on a copy of the tree beside `sed -i` on the files that hold it;
// the resident memory after each run and the peak of the runs. Each figure is the least of --runs runs (one
// by default).
//   bench_folder_search [--files=10000] [--kb=100] [--runs=1]
// The tree is made once under <bench dir>/tree10k/ and reused.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "BenchSupport.h"
#include "M_Msgs.h"
#include "M_Searchs.h"
#include "editor/editing/DiskSearchLists.h"
#include "search/SearchProgressF.h"
#include "foundation/CommonOptionDatas.h"

namespace {
const QString kWord = QStringLiteral("目印の言葉");
const QString kReplacement = QStringLiteral("置き換えた言葉");
const int kCodePages[] = {932, 65001, 1200};

QByteArray Encode(int codePage, const QString& text) {
    if (codePage != 1200) return plat::EncodeCodePage(codePage, text);
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

QString FileName(const QString& root, int64_t i) {
    return root + QStringLiteral("/d%1/f%2.txt").arg(i / 100, 3, 10, QChar(u'0')).arg(i, 5, 10, QChar(u'0'));
}

// The tree of `files` files of about `kb` KiB each; every tenth file holds the word on three lines.
bool MakeTree(const QString& root, int64_t files, int64_t kb) {
    const QString done = root + QStringLiteral("/.complete");
    if (QFileInfo::exists(done)) return true;
    const QString source = bench::GenerateJapanese(100, 65001);
    QFile in(source);
    if (source.isEmpty() || !in.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromUtf8(in.readAll());
    const QString wordLine = QStringLiteral("この行に") + kWord + QStringLiteral("があります\r\n");
    qsizetype at = 0;
    for (int64_t i = 0; i < files; ++i) {
        const int cp = kCodePages[i % 3];
        // About kb KiB: the text is mostly two bytes a character in Shift_JIS and UTF-16, three in UTF-8.
        const qsizetype chars = kb * 1024 / (cp == 65001 ? 3 : 2);
        if (at + chars >= text.size()) at = 0;
        QString body = text.mid(at, chars);
        at += chars;
        body.truncate(body.lastIndexOf(QStringLiteral("\r\n")) + 2);
        if (i % 10 == 0) {
            const qsizetype third = body.size() / 3;
            for (int k = 2; k >= 0; --k) {
                const qsizetype p = body.indexOf(QStringLiteral("\r\n"), third * k);
                body.insert(p < 0 ? body.size() : p + 2, wordLine);
            }
        }
        const QString name = FileName(root, i);
        QDir().mkpath(QFileInfo(name).path());
        QFile out(name);
        QByteArray bytes = cp == 1200 ? QByteArray("\xFF\xFE", 2) : QByteArray();
        bytes += Encode(cp, body);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) return false;
    }
    QFile mark(done);
    return mark.open(QIODevice::WriteOnly);
}

// A sed script that replaces the word's bytes in code page cp (GNU sed, \xHH escapes).
QString SedScript(int cp) {
    auto hex = [](const QByteArray& b) {
        QString s;
        for (const char c : b) s += QStringLiteral("\\x%1").arg(uint8_t(c), 2, 16, QChar(u'0'));
        return s;
    };
    return QStringLiteral("s/") + hex(Encode(cp, kWord)) + u'/' + hex(Encode(cp, kReplacement)) + QStringLiteral("/g");
}

// The seconds the program ran; Exit := its exit code.
double Run(const QString& program, const QStringList& args, int* Exit = nullptr) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    p.waitForFinished(-1);
    if (Exit) *Exit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return double(t.nsecsElapsed()) / 1e9;
}

struct Notices : IMessagePresenter {
    int Present(const TMessageRequest& r) override {
        std::fprintf(stderr, "notice: %s\n", qPrintable(r.Text));
        return MsgDlgBtnResult(r.DefaultButton);
    }
};
// The resident memory now and at its peak after run R of a kind, to show what runs leave behind.
void PrintResident(const char* Kind, int64_t R) {
    int64_t now = -1;
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("VmRSS:")) now = line.mid(6).trimmed().split(' ').value(0).toLongLong();
    std::printf("after %s %lld: resident %lld MiB, peak %lld MiB\n", Kind, (long long)R + 1, (long long)(now >> 10),
                (long long)(bench::ReadVmHWMkB() >> 10));
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int64_t files = 10000, kb = 100, runs = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max<int64_t>(1, std::atoll(argv[i] + 7));
        if (std::strncmp(argv[i], "--files=", 8) == 0) files = std::atoll(argv[i] + 8);
        if (std::strncmp(argv[i], "--kb=", 5) == 0) kb = std::atoll(argv[i] + 5);
    }
    QApplication app(argc, argv);
    Notices notices;
    SetMessagePresenter(&notices);
    const QString root = bench::BenchDir() + (files == 10000 && kb == 100 ? QStringLiteral("/tree10k")
                                                                         : QStringLiteral("/tree_%1_%2").arg(files).arg(kb));
    if (!MakeTree(root, files, kb)) {
        std::fprintf(stderr, "cannot make the tree\n");
        return 1;
    }
    const QString work = bench::BenchDir() + QStringLiteral("/work_folder_search");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    int64_t bytes = 0;
    for (QDirIterator it(root, {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        bytes += it.fileInfo().size();
        bench::ReadIntoCache(it.filePath());
    }
    // Making the tree is not the search's memory: the peak is counted again from here (writing 5 to
    // clear_refs resets it).
    const int64_t setupPeak = bench::ReadVmHWMkB() >> 10;
    {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        if (refs.open(QIODevice::WriteOnly)) refs.write("5");
    }
    Run(QStringLiteral("grep"), {QStringLiteral("-r"), QStringLiteral("-c"), QStringLiteral("-F"), QStringLiteral("zzzz"), root});
    double grepSecs = 0;
    for (int64_t r = 0; r < runs; ++r) {
        const double secs =
            Run(QStringLiteral("grep"), {QStringLiteral("-r"), QStringLiteral("-c"), QStringLiteral("-F"), kWord, root});
        grepSecs = r == 0 ? secs : std::min(grepSecs, secs);
    }

    TCommonOptionValues options;
    CommonOptionDatas().CommonOptionForm = &options;
    TDiskSearchLists list;
    SearchListHost().List = [&list] { return &list; };
    TSearch s;
    TSearchProgressForm progress;
    progress.Search = &s;
    SearchRunDatas().SearchProgressForm = &progress;
    s.SearchFileWorkDir = work + QStringLiteral("/fsl/");
    s.SearchType = TSearchType::stFolderSearch;
    s.SubDirSearching = true;
    s.DoNotSearchFileExtSearching = false;
    s.OriginalSearchWord = kWord;
    s.SetSearchWordInfo(true);
    s.SearchFileName = QStringLiteral("*.txt");
    QElapsedTimer t;
    double searchSecs = 0, searchCpu = 0;
    int64_t hits = 0;
    auto cpuSecs = [] {
        const bench::CpuTimes c = bench::Cpu(RUSAGE_SELF);
        return double(c.user + c.sys) / 1e9;
    };
    for (int64_t r = 0; r < runs; ++r) {
        s.SearchDirName = root;
        s.SetSearchFileNameList();
        const double cpu0 = cpuSecs();
        t.start();
        s.DiskSearch(13);
        const double secs = double(t.nsecsElapsed()) / 1e9;
        if (r == 0 || secs < searchSecs) searchCpu = cpuSecs() - cpu0;
        searchSecs = r == 0 ? secs : std::min(searchSecs, secs);
        hits = std::max(hits, s.TotalSearchedWordCount);
        PrintResident("search", r);
    }

    // The replace on a copy of the tree, beside sed -i on the files holding the word in another copy.
    const QString copyA = work + QStringLiteral("/copyA"), copyB = work + QStringLiteral("/copyB");
    s.SearchType = TSearchType::stFolderReplace;
    s.ReplaceSearching = true;
    s.FRBO_MakeBackupFile = false;
    s.OriginalReplaceWord = kReplacement;
    s.SetSearchWordInfo(true);
    SearchRunDatas().ReplaceListShowType = 2;
    double sedSecs = 0, replaceSecs = 0, replaceCpu = 0;
    int diff = 0;
    for (int64_t r = 0; r < runs; ++r) {
        QDir(copyA).removeRecursively();
        QDir(copyB).removeRecursively();
        Run(QStringLiteral("cp"), {QStringLiteral("-r"), root, copyA});
        Run(QStringLiteral("cp"), {QStringLiteral("-r"), root, copyB});
        double sed = 0;
        for (int c = 0; c < 3; ++c) {
            QStringList args{QStringLiteral("-i"), SedScript(kCodePages[c])};
            for (int64_t i = c; i < files; i += 3)
                if (i % 10 == 0) args << FileName(copyB, i);
            if (args.size() > 2) sed += Run(QStringLiteral("sed"), args);
        }
        s.SearchDirName = copyA;
        s.SetSearchFileNameList();
        const double cpu0 = cpuSecs();
        t.start();
        s.DiskSearch(14);
        const double secs = double(t.nsecsElapsed()) / 1e9;
        if (r == 0 || secs < replaceSecs) replaceCpu = cpuSecs() - cpu0;
        sedSecs = r == 0 ? sed : std::min(sedSecs, sed);
        replaceSecs = r == 0 ? secs : std::min(replaceSecs, secs);
        int d = -1;
        Run(QStringLiteral("diff"), {QStringLiteral("-r"), QStringLiteral("-q"), copyA, copyB}, &d);
        if (d != 0) diff = d;
        PrintResident("replace", r);
    }

    std::printf("%lld files, %lld MiB, %lld hits\n", (long long)files, (long long)(bytes >> 20), (long long)hits);
    std::printf("grep -r -c -F   %8.3f s\n", grepSecs);
    std::printf("folder search   %8.3f s  x_grep %.2f  (cpu %.3f s)\n", searchSecs, searchSecs / grepSecs, searchCpu);
    std::printf("sed -i          %8.3f s\n", sedSecs);
    std::printf("folder replace  %8.3f s  x_sed %.2f  (cpu %.3f s, %s)\n", replaceSecs, replaceSecs / sedSecs,
                replaceCpu, diff == 0 ? "same bytes as sed" : "differs from sed");
    std::printf("peak resident   %lld MiB (making and reading the tree before: %lld MiB)\n",
                (long long)(bench::ReadVmHWMkB() >> 10), (long long)setupPeak);
    SearchRunDatas().SearchProgressForm = nullptr;
    SearchListHost().List = nullptr;
    CommonOptionDatas().CommonOptionForm = nullptr;
    QDir(work).removeRecursively();
    return 0;
}
