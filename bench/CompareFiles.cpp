// Comparing two large documents that differ only in their last line, beside `cmp` of the two files
// in the same run. The files are Japanese Shift_JIS text (about --mb MiB, 80 characters a line);
// the second is the first with one character of its last line changed. The comparison runs in a
// fresh process that loads both documents into editor controls (untimed), swaps every block out,
// resets its peak resident memory (clear_refs 5) and then compares from the top, so VmHWM is the
// comparison's own. The one-second pauses the progress window makes at the end of each walk are
// left out (the progress clock's wait does nothing here). `cmp` reads both files warm from the cache.
//   bench_compare_files [--mb=1024] [google benchmark flags]
// Files are generated in $MRZA_BENCH_DIR (default /tmp/mrza_bench); work folders are deleted after.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "EditProgressF.h"
#include "M_Msgs.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_Compare.h"
#include "editor/view/Editors_CurPos.h"

namespace {

using namespace bench;

// Message boxes answered at once; the last text is kept.
struct Answering : IMessagePresenter {
    QString last;
    int Present(const TMessageRequest& r) override {
        last = r.Text;
        return mrOk;
    }
};

// The second file: the first with the last character before the final CR LF changed.
QString Changed(const QString& a)
{
    const QString b = a.chopped(4) + QStringLiteral("_b.txt");
    if (QFileInfo(b).size() == QFileInfo(a).size()) return b;
    QFile::remove(b);
    if (!QFile::copy(a, b)) return {};
    QFile f(b);
    if (!f.open(QIODevice::ReadWrite)) return {};
    f.seek(f.size() - 4);
    const QByteArray last = f.read(2);
    f.seek(f.size() - 4);
    f.write(last == QByteArray("\x82\xa0", 2) ? QByteArray("\x82\xa2", 2) : QByteArray("\x82\xa0", 2));
    return b;
}

int CompareOnly(const QString& fa, const QString& fb, const QString& work)
{
    QDir(work).removeRecursively();
    EditProgressClock().Wait = [](int32_t) {};
    Answering answers;
    SetMessagePresenter(&answers);
    TEditors a, b;
    bool ok = true;
    int i = 0;
    for (TEditors* e : {&a, &b}) {
        const QString dir = work + QStringLiteral("/doc%1").arg(i++);
        QDir().mkpath(dir);
        TCustomEditor& pane = *e->FEditor[1];
        bench::PrepareDocument(pane, dir, e == &a ? fa : fb);
        ok = ok && bench::LoadDocument(pane, e == &a ? fa : fb, ccShift_JIS);
        e->FCommon->C_CurrentCharCode = ccShift_JIS;
        e->resize(800, 600);
        e->show();
        bench::SwapOutAll(pane);
        SetCurCharXY(&pane, 0, 0);
    }
    ReadIntoCache(work);
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly)) clear.write("5");
    }
    const CpuTimes c0 = Cpu(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    CompareFile(&a, &b, 0);
    const int64_t ns = t.nsecsElapsed();
    const CpuTimes c1 = Cpu(RUSAGE_SELF);
    ok = ok && answers.last == QStringLiteral("異なる文字が見つかりました。") &&
         a.FCommon->C_CurCharIndex == a.FCommon->C_LastCharIndex - 2;
    PrintChildFigures(ok, ns, c0, c1);
    std::fprintf(stderr, "message=%s caret=%lld last=%lld\n", answers.last.toUtf8().constData(),
                 (long long)a.FCommon->C_CurCharIndex, (long long)a.FCommon->C_LastCharIndex);
    SetMessagePresenter(nullptr);
    QDir(work).removeRecursively();
    return 0;
}

std::string g_self;

void BM_Cmp(benchmark::State& state, int64_t mb)
{
    const QString fa = GenerateJapanese(mb, plat::CP_SJIS), fb = Changed(fa);
    for (auto _ : state) {
        ReadIntoCache(fa);
        ReadIntoCache(fb);
        const CpuTimes c0 = Cpu(RUSAGE_CHILDREN);
        QElapsedTimer t;
        t.start();
        const int rc = QProcess::execute(QStringLiteral("cmp"), {QStringLiteral("-s"), fa, fb});
        const double secs = double(t.nsecsElapsed()) / 1e9;
        const CpuTimes c1 = Cpu(RUSAGE_CHILDREN);
        if (rc != 1) state.SkipWithError("cmp did not report the difference");
        state.SetIterationTime(secs);
        state.counters["user_ms"] = double(c1.user - c0.user) / 1e6;
        state.counters["sys_ms"] = double(c1.sys - c0.sys) / 1e6;
    }
}

void BM_Compare(benchmark::State& state, int64_t mb)
{
    const QString fa = GenerateJapanese(mb, plat::CP_SJIS), fb = Changed(fa);
    const QString work = BenchDir() + QStringLiteral("/compare_work");
    for (auto _ : state)
        if (!RunMeasuringChild(state, g_self, {QStringLiteral("--compare-only"), fa, fb, work}, "comparison failed"))
            break;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 5 && std::strcmp(argv[1], "--compare-only") == 0) {
        QApplication app(argc, argv);
        return CompareOnly(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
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
    const std::string tag = std::to_string(mb) + "MB";
    using Fn = void (*)(benchmark::State&, int64_t);
    for (auto [name, fn] : {std::pair<std::string, Fn>{"cmp/", BM_Cmp}, std::pair<std::string, Fn>{"CompareFile/", BM_Compare}})
        benchmark::RegisterBenchmark((name + tag).c_str(), fn, mb)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->ComputeStatistics("min", Min)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&rc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
