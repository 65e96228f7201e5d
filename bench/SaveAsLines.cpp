// Saving a large Shift_JIS document as 1,000 files of equal line counts (save as lines, in the
// document's own encoding), beside `split -l` of its file into the same 1,000 pieces. Both end with
// their files made durable: the save's one sync of its folder's file system, and `sync` of the
// pieces after split.
// The document is loaded once, untimed; every run starts with warm sources and flushed writes.
//   bench_save_as_lines [--mb=1024] [google benchmark flags]
// Files live in $MRZA_BENCH_DIR (default /tmp/mrza_bench); the source is deleted at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "Editors.h"
#include "Editors_Save.h"
#include "BenchDocument.h"
#include "BenchSupport.h"
#include "platform/CodePages.h"

namespace {

using namespace bench;

// An upper bound on the piece count, since the lines per piece are rounded up. 2,500 lines give 3
// a piece and so 834 files, not 1,000.
constexpr int kPieces = 1000;

// The one loaded document that both benchmarks share. It is a local of main and outlives the
// benchmark run, so g_doc stays valid throughout.
struct Loaded {
    TCustomEditor ed;
    QString src, work;
    // Line count, which is the zero-based index of the last line plus one. Both benchmarks derive
    // their piece size and expected file count from it.
    int64_t lines = 0;
};

Loaded* g_doc = nullptr;

// Hands back an empty folder. Pieces left by an earlier repetition would otherwise be counted by
// the file-count checks. Callers use it before starting the clock, so the deletion is not timed.
QString OutDir(const char* name) {
    const QString dir = BenchDir() + QStringLiteral("/") + QLatin1String(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// The registrations use manual time, so the seconds set here are what gets reported. Throughput is
// taken from the source file's size for both benchmarks: 1,024 MiB in 2 s shows as 512.
void Report(benchmark::State& state, double secs, const CpuTimes& c0, const CpuTimes& c1) {
    state.SetIterationTime(secs);
    state.counters["MB_per_s"] = double(QFileInfo(g_doc->src).size()) / (1024.0 * 1024.0) / secs;
    state.counters["user_ms"] = double(c1.user - c0.user) / 1e6;
    state.counters["sys_ms"] = double(c1.sys - c0.sys) / 1e6;
}

void BM_Split(benchmark::State& state) {
    // Rounded up, so that the pieces never exceed kPieces; rounding down would leave a remainder
    // needing extra files.
    const int64_t per = (g_doc->lines + kPieces - 1) / kPieces;
    for (auto _ : state) {
        const QString dir = OutDir("split_out");
        ReadIntoCache(g_doc->src);
        ::sync();
        // split and sync run as child processes, so their CPU time shows up under RUSAGE_CHILDREN,
        // and only once they have been waited for, which QProcess::execute does.
        const CpuTimes c0 = Cpu(RUSAGE_CHILDREN);
        QElapsedTimer t;
        t.start();
        // Four suffix letters allow 456,976 names; two would allow only 676, too few for 1,000
        // pieces.
        int rc = QProcess::execute(QStringLiteral("split"), {QStringLiteral("-l"), QString::number(per),
                                                             QStringLiteral("-a"), QStringLiteral("4"), g_doc->src,
                                                             dir + QStringLiteral("/part")});
        QStringList pieces = QDir(dir).entryList(QDir::Files);
        // entryList returns bare names, while sync resolves its arguments against the current
        // directory, hence the full paths.
        for (QString& p : pieces) p = dir + u'/' + p;
        if (rc == 0) rc = QProcess::execute(QStringLiteral("sync"), pieces);
        const double secs = double(t.nsecsElapsed()) / 1e9;
        const CpuTimes c1 = Cpu(RUSAGE_CHILDREN);
        if (rc != 0 || pieces.size() != (g_doc->lines + per - 1) / per) state.SkipWithError("split failed");
        Report(state, secs, c0, c1);
    }
    QDir(BenchDir() + QStringLiteral("/split_out")).removeRecursively();
}

void BM_SaveAsLines(benchmark::State& state) {
    const int64_t per = (g_doc->lines + kPieces - 1) / kPieces;
    for (auto _ : state) {
        const QString dir = OutDir("lines_out");
        std::vector<TSaveAsLinesInfo> list;
        for (int i = 0; i < kPieces; ++i) {
            TSaveAsLinesInfo r;
            // Line numbers are zero-based and EndLine is inclusive. With 2,500 lines and 3 a
            // piece, piece 833 begins at 2499 and is clamped to end there; piece 834 would begin
            // at 2502, so the loop stops.
            r.BeginLine = int64_t(i) * per;
            if (r.BeginLine >= g_doc->lines) break;
            r.EndLine = std::min<int64_t>(r.BeginLine + per - 1, g_doc->lines - 1);
            r.FileName = dir + QStringLiteral("/part%1.txt").arg(i, 4, 10, QLatin1Char('0'));
            r.CharCodeIndex = 0;
            r.LineEndCodeSet = -1;
            r.CtrlCodeSet = 3;
            list.push_back(r);
        }
        ReadIntoCache(g_doc->src);
        ::sync();
        // The save runs inside this process, so its CPU time is read from RUSAGE_SELF rather than
        // from children.
        const CpuTimes c0 = Cpu(RUSAGE_SELF);
        QElapsedTimer t;
        t.start();
        const bool ok = SaveAsLines(&g_doc->ed, list);
        const double secs = double(t.nsecsElapsed()) / 1e9;
        const CpuTimes c1 = Cpu(RUSAGE_SELF);
        // Counted after the clock has stopped, unlike the listing in BM_Split, which is timed
        // because sync needs its names.
        const int64_t files = QDir(dir).entryList(QDir::Files).size();
        if (!ok || files != (g_doc->lines + per - 1) / per) {
            std::fprintf(stderr, "ok=%d files=%lld lines=%lld\n", ok ? 1 : 0, (long long)files, (long long)g_doc->lines);
            state.SkipWithError("save as lines failed");
        }
        Report(state, secs, c0, c1);
    }
    QDir(BenchDir() + QStringLiteral("/lines_out")).removeRecursively();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int64_t mb = 1024;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--mb=", 5) == 0)
            mb = QByteArray(argv[i] + 5).toLongLong();
        else
            rest.push_back(argv[i]);
    }
    int rc = int(rest.size());
    // QApplication keeps references to rc and the argument array, so both must outlive it. Being
    // declared before doc, it is also destroyed after the editor.
    QApplication app(rc, rest.data());
    Loaded doc;
    g_doc = &doc;
    doc.src = GenerateJapanese(mb, plat::CP_SJIS);
    doc.work = BenchDir() + QStringLiteral("/lines_work");
    QDir(doc.work).removeRecursively();
    QDir().mkpath(doc.work);
    PrepareDocument(doc.ed, doc.work, doc.src);
    if (!LoadDocument(doc.ed, doc.src, ccShift_JIS)) return 1;
    doc.ed.FCommon->C_CurrentCharCode = ccShift_JIS;
    doc.lines = doc.ed.FCommon->C_LastReturnCharY + 1;
    const std::string tag = "/" + std::to_string(mb) + "MB";
    for (auto [name, fn] : {std::pair{"split_l", &BM_Split}, std::pair{"save_as_lines", &BM_SaveAsLines}})
        benchmark::RegisterBenchmark((std::string(name) + tag).c_str(), fn)
            ->UseManualTime()->Iterations(1)->Repetitions(3)->ComputeStatistics("min", Min)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&rc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(doc.work).removeRecursively();
    QFile::remove(doc.src);
    return 0;
}
