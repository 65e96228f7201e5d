// Building a folder-search result list of many hit lines, beside writing the same lines to one file
// with the platform's file writer in the same run. The list appends each line into its last block
// and writes every full block to its swap file; the writer gathers a block's worth of lines, encodes
// them in the same code and writes them. Lines are drawn from a pool of 1000 hit lines of about 80
// characters (built untimed). Each run happens in a fresh process, so its peak resident memory
// (VmHWM) is its own; neither syncs. Every figure has its minimum and median over the repetitions.
//   bench_disk_search_list [--lines=10000000] [google benchmark flags]
// Work files go to $MRZA_BENCH_DIR (default /tmp/mrza_bench) and are deleted after each run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "BenchSupport.h"
#include "Editors_Assist.h"
#include "editor/editing/DiskSearchLists.h"
#include "platform/CodePages.h"
#include "platform/FileWriter.h"

namespace {

using namespace bench;

// The pool of hit lines, each ending in the given line end.
std::vector<QString> Pool(const QString& lineEnd)
{
    std::vector<QString> pool;
    for (int i = 0; i < 1000; ++i) {
        QString s = QStringLiteral("/home/user/文書/プロジェクト/src/module%1/file%2.cpp(%3): ")
                        .arg(i % 17)
                        .arg(i, 4, 10, QChar(u'0'))
                        .arg(i * 37 % 5000);
        s += QStringLiteral("検索された行 found text 東京大阪 0123456789 abcdefghij");
        pool.push_back(s.left(80) + lineEnd);
    }
    return pool;
}

// The child building the list in `work`.
int ListOnly(int64_t lines, int code, const QString& work)
{
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    const std::vector<QString> pool = Pool(QString(QChar(LEC_CRLF)));
    TDiskSearchLists list;
    list.FCommon->C_MainUseWorkDir = work + u'/';
    list.Start();
    list.SetWorkFileCharCode(TCharacterCodeType(code));
    const CpuTimes c0 = Cpu(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    for (int64_t i = 0; i < lines; ++i) list.AddLines(pool[size_t(i % 1000)], 1);
    list.AddEnd();
    const int64_t ns = t.nsecsElapsed();
    const CpuTimes c1 = Cpu(RUSAGE_SELF);
    PrintChildFigures(list.FCommon->C_LastReturnCharY == lines, ns, c0, c1);
    std::fprintf(stderr, "blocks=%d\n", list.FCommon->C_Lines->Count());
    QDir(work).removeRecursively();
    return 0;
}

// The child writing the same lines to one file in `work`, a block's worth at a time.
int WriterOnly(int64_t lines, int code, const QString& work)
{
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    const std::vector<QString> pool = Pool(QStringLiteral("\r\n"));
    const qsizetype blockChars = 2048000;
    const CpuTimes c0 = Cpu(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    plat::FileWriter f(work + QStringLiteral("/lines.txt"));
    QString buf;
    buf.reserve(blockChars + 200);
    QByteArray out;
    auto flush = [&] {
        if (code == int(ccUTF16LE_BOM)) {
            f.Write(buf.constData(), int64_t(buf.size()) * 2);
        } else {
            out.clear();
            plat::EncodeCodePageAppend(code == int(ccUTF8) ? plat::CP_UTF8 : plat::CP_SJIS, buf, out);
            f.Write(out);
        }
        buf.clear();
    };
    for (int64_t i = 0; i < lines; ++i) {
        const QString& s = pool[size_t(i % 1000)];
        if (buf.size() + s.size() >= blockChars) flush();
        buf += s;
    }
    flush();
    f.Close();
    const int64_t ns = t.nsecsElapsed();
    const CpuTimes c1 = Cpu(RUSAGE_SELF);
    PrintChildFigures(true, ns, c0, c1);
    QDir(work).removeRecursively();
    return 0;
}

std::string g_self;

void BM_Child(benchmark::State& state, const char* mode, int64_t lines, int code)
{
    const QString work = BenchDir() + QStringLiteral("/dsl_") + QString::fromLatin1(mode);
    for (auto _ : state) {
        ::sync();
        if (!RunMeasuringChild(state, g_self,
                               {QString::fromLatin1(mode), QString::number(lines), QString::number(code), work},
                               "run failed"))
            break;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 5 && (std::strcmp(argv[1], "--list-only") == 0 || std::strcmp(argv[1], "--writer-only") == 0)) {
        QApplication app(argc, argv);
        const int64_t lines = std::atoll(argv[2]);
        const int code = std::atoi(argv[3]);
        const QString work = QString::fromLocal8Bit(argv[4]);
        return std::strcmp(argv[1], "--list-only") == 0 ? ListOnly(lines, code, work) : WriterOnly(lines, code, work);
    }
    g_self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    int64_t lines = 10000000;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--lines=", 8) == 0) lines = std::atoll(argv[i] + 8);
        else rest.push_back(argv[i]);
    }
    int rc = int(rest.size());
    QCoreApplication app(rc, rest.data());
    for (const auto& [label, code] : {std::tuple{"SJIS", int(ccShift_JIS)}, std::tuple{"UTF16", int(ccUTF16LE_BOM)}}) {
        for (const char* mode : {"--writer-only", "--list-only"}) {
            const std::string name = std::string(mode + 2) + "/" + label + "/" + std::to_string(lines);
            benchmark::RegisterBenchmark(name.c_str(), BM_Child, mode, lines, code)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(3)
                ->ComputeStatistics("min", Min)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&rc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
