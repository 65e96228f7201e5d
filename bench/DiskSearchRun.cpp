// A search over open documents for a word with a few hits in each (20 documents of 50 MiB of UTF-8
// Japanese text by default), beside `grep -c -F` over the same files; and a result list of many hit
// lines (1,000,000 by default) written through the search object during a run, beside writing the
// same lines to a file with a buffered writer. One run of each; the peak resident memory at the end.
//   bench_disk_search_run [--docs=20] [--mb=50] [--lines=1000000]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "Editors.h"
#include "M_Msgs.h"
#include "M_Searchs.h"
#include "editor/editing/DiskSearchLists.h"
#include "search/dialogs/DiskSearchListF.h"
#include "search/dialogs/SearchF.h"
#include "search/dialogs/SearchProgressF.h"
#include "settings/CommonOptionF.h"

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

// Document windows that are plain windows holding one pane each.
struct Host : TDiskSearchHost {
    std::vector<std::unique_ptr<QWidget>> forms;
    QStringList names;
    QStringList WindowTabNames() const override { return names; }
    QWidget* FindChildForm(const QString& n) const override {
        const qsizetype i = names.indexOf(n);
        return i < 0 ? nullptr : forms[size_t(i)].get();
    }
    void OpenFile(const QString&) override {}
    void CloseFile(QWidget*) override {}
};
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int64_t docs = 20, mb = 50, lines = 1000000;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--docs=", 7) == 0) docs = std::atoll(argv[i] + 7);
        if (std::strncmp(argv[i], "--mb=", 5) == 0) mb = std::atoll(argv[i] + 5);
        if (std::strncmp(argv[i], "--lines=", 8) == 0) lines = std::atoll(argv[i] + 8);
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

    // grep over the same files.
    QStringList args{QStringLiteral("-c"), QStringLiteral("-F"), kWord};
    for (int64_t i = 0; i < docs; ++i) args << file;
    QProcess grep;
    QElapsedTimer t;
    t.start();
    grep.start(QStringLiteral("grep"), args);
    grep.waitForFinished(-1);
    const double grepSecs = double(t.nsecsElapsed()) / 1e9;

    TCommonOptionForm options;
    CommonOptionDatas().CommonOptionForm = &options;
    TDiskSearchListForm listForm;
    TDiskSearchLists list;
    listForm.DiskSearchList = &list;
    DiskSearchDatas().DiskSearchListForm = &listForm;
    TSearch s;
    TSearchProgressForm progress;
    progress.Search = &s;
    SearchFormDatas().SearchProgressForm = &progress;
    Host host;
    DiskSearchHost() = &host;
    for (int64_t i = 0; i < docs; ++i) {
        auto form = std::make_unique<QWidget>();
        auto* ed = new TCustomEditor(form.get());
        const QString dir = work + QStringLiteral("/doc%1").arg(i);
        QDir().mkpath(dir);
        bench::PrepareDocument(*ed, dir, file);
        if (!bench::LoadDocument(*ed, file, ccUTF8)) {
            std::fprintf(stderr, "cannot load %s\n", qPrintable(file));
            return 1;
        }
        bench::SwapOutAll(*ed);
        const QString name = QStringLiteral("/bench/doc%1.txt").arg(i);
        ed->FCommon->C_CurrentFileName = name;
        host.names << name;
        host.forms.push_back(std::move(form));
    }
    s.SearchFileWorkDir = work + QStringLiteral("/fsl/");
    s.SearchType = TSearchType::stDiskSearch;
    s.OriginalSearchWord = kWord;
    s.SetSearchWordInfo(true);
    t.start();
    s.DiskSearch(1);
    const double searchSecs = double(t.nsecsElapsed()) / 1e9;
    std::printf("%lld documents of %lld MiB, %lld hits\n", (long long)docs, (long long)(QFileInfo(file).size() >> 20),
                (long long)s.TotalSearchedWordCount);
    std::printf("grep -c -F      %8.3f s\n", grepSecs);
    std::printf("disk search     %8.3f s  x_grep %.2f\n", searchSecs, searchSecs / grepSecs);
    host.forms.clear();
    DiskSearchHost() = nullptr;

    // Hit lines written during a run, beside a buffered writer of the same lines.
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
    std::printf("peak resident   %lld MiB\n", (long long)(bench::ReadVmHWMkB() >> 10));
    SearchFormDatas().SearchProgressForm = nullptr;
    DiskSearchDatas().DiskSearchListForm = nullptr;
    CommonOptionDatas().CommonOptionForm = nullptr;
    QDir(work).removeRecursively();
    return 0;
}
