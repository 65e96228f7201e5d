// Showing a folder-search result list of many hit lines after its run, up to its first paint,
// beside opening the same list text as a document and painting it. The list is built untimed (as
// the run leaves it: blocks in their swap files); the document is loaded from a UTF-8 file of the
// same lines written untimed. Each run happens in a fresh process, so its peak resident memory
// (VmHWM) is its own. Figures: minimum and median over the repetitions.
//   bench_result_list [--lines=1000000] [google benchmark flags]
// Work files go to $MRZA_BENCH_DIR (default /tmp/mrza_bench) and are deleted after each run.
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
#include "Editors_Assist.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/editing/EditorsControl.h"

namespace {

using namespace bench;

// A hit line as the search writes it, without its line end.
QString HitLine(int64_t i)
{
    return QStringLiteral("/home/user/文書/src/module%1/file%2.cpp(%3,5,3):\t検索された行 found abc 東京 0123456789")
        .arg(i % 17)
        .arg(i % 1000, 4, 10, QChar(u'0'))
        .arg(i * 37 % 5000 + 1);
}

int ListChild(int64_t lines, const QString& work)
{
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TDiskSearchLists list;
    list.FCommon->C_MainUseWorkDir = work + u'/';
    list.Start();
    list.SetWorkFileCharCode(ccUTF16LE_BOM);
    for (int64_t i = 0; i < lines; ++i) list.AddLines(HitLine(i) + QChar(LEC_CRLF), 1);
    list.AddEnd();
    const CpuTimes c0 = Cpu(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    list.resize(1000, 600);
    list.show();
    QCoreApplication::processEvents();
    FullPaint(*list.ActiveEditor());
    const int64_t ns = t.nsecsElapsed();
    const CpuTimes c1 = Cpu(RUSAGE_SELF);
    PrintChildFigures(list.FCommon->C_LastReturnCharY >= lines, ns, c0, c1);
    QDir(work).removeRecursively();
    return 0;
}

int DocumentChild(const QString& file, const QString& work)
{
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TEditors doc;
    const CpuTimes c0 = Cpu(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    TCustomEditor& pane = *doc.ActiveEditor();
    PrepareDocument(pane, work, file);
    const bool ok = LoadDocument(pane, file, ccUTF8);
    doc.resize(1000, 600);
    doc.show();
    QCoreApplication::processEvents();
    FullPaint(pane);
    const int64_t ns = t.nsecsElapsed();
    const CpuTimes c1 = Cpu(RUSAGE_SELF);
    PrintChildFigures(ok, ns, c0, c1);
    QDir(work).removeRecursively();
    return 0;
}

std::string g_self;

void BM_Child(benchmark::State& state, const char* mode, int64_t lines, QString file)
{
    const QString work = BenchDir() + QStringLiteral("/result_list_") + QString::fromLatin1(mode + 2);
    for (auto _ : state) {
        ::sync();
        if (!RunMeasuringChild(state, g_self, {QString::fromLatin1(mode), QString::number(lines), file, work},
                               "run failed"))
            break;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 5 && (std::strcmp(argv[1], "--list") == 0 || std::strcmp(argv[1], "--document") == 0)) {
        QApplication app(argc, argv);
        const QString work = QString::fromLocal8Bit(argv[4]);
        return std::strcmp(argv[1], "--list") == 0 ? ListChild(std::atoll(argv[2]), work)
                                                   : DocumentChild(QString::fromLocal8Bit(argv[3]), work);
    }
    g_self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    int64_t lines = 1000000;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--lines=", 8) == 0) lines = std::atoll(argv[i] + 8);
        else rest.push_back(argv[i]);
    }
    int rc = int(rest.size());
    QCoreApplication app(rc, rest.data());
    // The same lines as a file, written once.
    const QString file = BenchDir() + QStringLiteral("/result_list_%1.txt").arg(lines);
    if (!QFileInfo::exists(file)) {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) return 1;
        QString chunk;
        for (int64_t i = 0; i < lines; ++i) {
            chunk += HitLine(i) + QStringLiteral("\r\n");
            if (chunk.size() > (1 << 20) || i + 1 == lines) {
                out.write(chunk.toUtf8());
                chunk.clear();
            }
        }
    }
    for (const char* mode : {"--document", "--list"}) {
        const std::string name = std::string(mode + 2) + "/" + std::to_string(lines);
        benchmark::RegisterBenchmark(name.c_str(), BM_Child, mode, lines, file)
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
