// A tag jump from a result-list line to a hit in the last line of a large file, beside opening the
// same file and jumping to that line with the document's own line jump. Both load the whole file
// into a fresh document and paint it once at the hit; the tag jump first reads the file, line and
// column from the list line. Each run happens in a fresh process, so its peak resident memory (VmHWM)
// is its own. Figures: minimum and median over the repetitions.
//   bench_tag_jump [--mb=1024] [google benchmark flags]
// The file is $MRZA_BENCH_DIR/ja_<mb>MB_932.txt (shared, made once); work files are deleted after each run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/editing/EditorsControl.h"
#include "editor/view/Editors_Jump.h"
#include "editor/view/Editors_TagJump.h"
#include "search/M_Searchs.h"

namespace {

using namespace bench;

int Child(bool tagJump, const QString& file, int64_t lastLine, const QString& work)
{
    QDir(work).removeRecursively();
    QDir().mkpath(work + QStringLiteral("/doc"));
    QDir().mkpath(work + QStringLiteral("/list"));
    TDiskSearchLists list;
    list.FCommon->C_MainUseWorkDir = work + QStringLiteral("/list/");
    list.Start();
    list.AddLines(QStringLiteral("[検索文字列]=abc") + QChar(LEC_CRLF), 1);
    list.AddLines(file + QStringLiteral("(%1,3,2):\tabc").arg(lastLine) + QChar(LEC_CRLF), 1);
    list.AddEnd();
    list.resize(800, 300);
    list.show();
    QCoreApplication::processEvents();
    JumpA(list.ActiveEditor(), 0, 2);
    TEditors doc;
    doc.resize(1000, 600);
    doc.show();
    TCustomEditor& pane = *doc.ActiveEditor();
    // The main window gives every document the shared search object; the tag jump places the hit through it.
    TSearch search;
    const CpuTimes c0 = Cpu(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    TSearchListFileOpen info;
    QString name = file;
    if (tagJump) {
        GetSearchListFileOpen(list.ActiveEditor(), info);
        name = info.SFileName;
    }
    PrepareDocument(pane, work + QStringLiteral("/doc"), name);
    bool ok = LoadDocument(pane, name, ccShift_JIS);
    if (tagJump) {
        pane.FCommon->C_SearchObject = &search;
        SearchFileLine(&pane, info.SReturnCharY, info.SWrapCharX, info.SLen);
    } else {
        JumpB(&pane, 0, lastLine, false);
    }
    FullPaint(pane);
    const int64_t ns = t.nsecsElapsed();
    const CpuTimes c1 = Cpu(RUSAGE_SELF);
    ok = ok && pane.FCommon->C_CurCharY + 1 >= lastLine;
    PrintChildFigures(ok, ns, c0, c1);
    QDir(work).removeRecursively();
    return 0;
}

std::string g_self;

void BM_Child(benchmark::State& state, const char* mode, QString file, int64_t lastLine)
{
    const QString work = BenchDir() + QStringLiteral("/tag_jump_") + QString::fromLatin1(mode + 2);
    for (auto _ : state) {
        ::sync();
        if (!RunMeasuringChild(state, g_self, {QString::fromLatin1(mode), file, QString::number(lastLine), work},
                               "run failed"))
            break;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 5 && (std::strcmp(argv[1], "--tag-jump") == 0 || std::strcmp(argv[1], "--open-jump") == 0)) {
        QApplication app(argc, argv);
        return Child(std::strcmp(argv[1], "--tag-jump") == 0, QString::fromLocal8Bit(argv[2]), std::atoll(argv[3]),
                     QString::fromLocal8Bit(argv[4]));
    }
    g_self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    int64_t mb = 1024;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--mb=", 5) == 0) mb = std::atoll(argv[i] + 5);
        else rest.push_back(argv[i]);
    }
    int rc = int(rest.size());
    QCoreApplication app(rc, rest.data());
    const QString file = GenerateJapanese(mb, 932);
    if (file.isEmpty()) return 1;
    // The last line's number (the file ends with a line end, so the last text line is the count).
    int64_t lines = 0;
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return 1;
        std::vector<char> buf(8 << 20);
        for (qint64 n; (n = f.read(buf.data(), qint64(buf.size()))) > 0;)
            lines += std::count(buf.begin(), buf.begin() + n, '\n');
    }
    for (const char* mode : {"--open-jump", "--tag-jump"}) {
        const std::string name = std::string(mode + 2) + "/" + std::to_string(mb) + "MB";
        benchmark::RegisterBenchmark(name.c_str(), BM_Child, mode, file, lines)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->ComputeStatistics("min", Min)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&rc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
