// Loading large files into a document's work folder, beside a plain copy of the same file into the
// same folder. Files of Japanese text with 80-character lines are generated once (in
// $MRZA_BENCH_DIR, default /tmp/mrza_bench) in Shift_JIS and UTF-8; before each timed run the file's
// pages are read into the cache and pending writes are flushed (sync), for the copy and the load
// alike; neither syncs while timed. Each load runs in a fresh process that only loads, so its
// peak resident memory (VmHWM) is the load's own. Beside wall time each run reports the user and
// system CPU time it used (the load's own, the copy's whole process), so figures stay readable on
// a busy machine; every figure has its minimum and median over the repetitions.
//   bench_store_load [--sizes=10,100,1024] [google benchmark flags]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Load.h"
#include "platform/CodePages.h"
#include "BenchDocument.h"
#include "BenchSupport.h"

namespace {

using namespace bench;

void ReportCpu(benchmark::State& state, int64_t userNs, int64_t sysNs)
{
    state.counters["user_ms"] = double(userNs) / 1e6;
    state.counters["sys_ms"] = double(sysNs) / 1e6;
}

void WarmCache(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return;
    std::vector<char> buf(8 << 20);
    while (f.read(buf.data(), qint64(buf.size())) > 0) {
    }
}

void Prepare(const QString& file, const QString& work)
{
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    WarmCache(file);
    ::sync();
}

// The child: loads one file into `work` and prints its time and peak resident memory.
int LoadOnly(const QString& file, int code, const QString& work)
{
    TCustomEditor ed;
    TCommonData& c = *ed.FCommon;
    bench::PrepareDocument(ed, work, file);
    const CpuTimes cpu0 = Cpu(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    const bool ok = bench::LoadDocument(ed, file, TCharacterCodeType(code));
    const int64_t ns = t.nsecsElapsed();
    const CpuTimes cpu1 = Cpu(RUSAGE_SELF);
    std::printf("ok=%d ns=%lld hwm_kb=%lld blocks=%d user_ns=%lld sys_ns=%lld\n", ok ? 1 : 0, (long long)ns,
                (long long)ReadVmHWMkB(), c.C_Lines->Count(), (long long)(cpu1.user - cpu0.user),
                (long long)(cpu1.sys - cpu0.sys));
    return ok ? 0 : 1;
}

std::string g_self;

void BM_Copy(benchmark::State& state, int64_t mb, int codePage)
{
    const QString file = bench::GenerateJapanese(mb, codePage);
    const QString work = BenchDir() + QStringLiteral("/work_cp");
    for (auto _ : state) {
        Prepare(file, work);
        const CpuTimes cpu0 = Cpu(RUSAGE_CHILDREN);
        QElapsedTimer t;
        t.start();
        const int rc = QProcess::execute(QStringLiteral("cp"),
                                         {QStringLiteral("--reflink=never"), file, work + QStringLiteral("/copy.txt")});
        const double secs = double(t.nsecsElapsed()) / 1e9;
        const CpuTimes cpu1 = Cpu(RUSAGE_CHILDREN);
        ReportCpu(state, cpu1.user - cpu0.user, cpu1.sys - cpu0.sys);
        if (rc != 0) state.SkipWithError("cp failed");
        state.SetIterationTime(secs);
        state.counters["MB_per_s"] = double(QFileInfo(file).size()) / (1024.0 * 1024.0) / secs;
    }
    QDir(work).removeRecursively();
}

void BM_Load(benchmark::State& state, int64_t mb, int codePage, int code)
{
    const QString file = bench::GenerateJapanese(mb, codePage);
    const QString work = BenchDir() + QStringLiteral("/work_load");
    for (auto _ : state) {
        Prepare(file, work);
        QProcess child;
        child.start(QString::fromStdString(g_self),
                    {QStringLiteral("--load-only"), file, QString::number(code), work});
        child.waitForFinished(-1);
        const QByteArray out = child.readAllStandardOutput();
        long long ns = 0, hwm = 0, user = 0, sys = 0;
        int ok = 0, blocks = 0;
        if (std::sscanf(out.constData(), "ok=%d ns=%lld hwm_kb=%lld blocks=%d user_ns=%lld sys_ns=%lld", &ok,
                        &ns, &hwm, &blocks, &user, &sys) != 6 ||
            !ok) {
            state.SkipWithError("load failed");
            break;
        }
        const double secs = double(ns) / 1e9;
        state.SetIterationTime(secs);
        state.counters["MB_per_s"] = double(QFileInfo(file).size()) / (1024.0 * 1024.0) / secs;
        state.counters["VmHWM_MB"] = double(hwm) / 1024.0;
        state.counters["blocks"] = blocks;
        ReportCpu(state, user, sys);
    }
    QDir(work).removeRecursively();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 5 && std::strcmp(argv[1], "--load-only") == 0) {
        QApplication app(argc, argv);
        return LoadOnly(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), QString::fromLocal8Bit(argv[4]));
    }
    g_self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    std::vector<int64_t> sizes = {10, 100, 1024};
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--sizes=", 8) == 0) {
            sizes.clear();
            for (const QByteArray& s : QByteArray(argv[i] + 8).split(',')) sizes.push_back(s.toLongLong());
        } else {
            rest.push_back(argv[i]);
        }
    }
    int rc = int(rest.size());
    QCoreApplication app(rc, rest.data());
    for (int64_t mb : sizes) {
        for (const auto& [label, cp, code] : {std::tuple{"SJIS", 932, int(ccShift_JIS)}, std::tuple{"UTF8", 65001, int(ccUTF8)}}) {
            const std::string tag = std::string(label) + "/" + std::to_string(mb) + "MB";
            benchmark::RegisterBenchmark(("cp/" + tag).c_str(), BM_Copy, mb, cp)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(5)
                ->ComputeStatistics("min", Min)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("load/" + tag).c_str(), BM_Load, mb, cp, code)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(5)
                ->ComputeStatistics("min", Min)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&rc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
