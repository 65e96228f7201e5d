// The divided text-processing sort (ascending, byte order; 16 parts, run buffers of 4,096 KB, no
// second division) of the Shift_JIS file of the in-memory sort benchmark, with its work folder on the
// same disk, beside `LC_ALL=C sort --parallel=1 -S 128M -T` that folder, in the same run; the two
// outputs must be equal byte for byte. Prints both times, their ratio, the peak resident memory of
// this process and the larger of the two memory figures the dialog shows for that choice (the part
// sort and the merge).
//   bench_text_processing_divide [lines, default 10000000] [parts, default 16]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>

#include "BenchSupport.h"
#include "TextProcessingBench.h"
#include "foundation/M_Types.h"
#include "textproc/M_TextProcessings.h"
#include "textproc/M_TextProcessings_Divide.h"

#include <QTimer>
#include <map>

namespace {

// The resident memory now, in KB.
int64_t ReadVmRSSkB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The progress window that remembers the phase the run is in, for the memory profile of the phases.
struct PhaseProgress : bench::QuickProgress {
    int32_t Phase = 0;
    void ShowWork(int32_t Step) override {
        Phase = Step;
        bench::QuickProgress::ShowWork(Step);
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int64_t lines = argc > 1 ? QByteArray(argv[1]).toLongLong() : 10000000;
    const int32_t parts = argc > 2 ? QByteArray(argv[2]).toInt() : 16;
    const int32_t cacheKB = 4096;
    const QString input = bench::WriteSortInput(lines);
    if (input.isEmpty()) {
        std::fprintf(stderr, "cannot write the input\n");
        return 1;
    }
    const int64_t size = QFileInfo(input).size();
    const QString work = bench::BenchDir() + QStringLiteral("/tp_divide_work");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    const QString ours = bench::BenchDir() + QStringLiteral("/tp_divide_out.txt");
    const QString theirs = bench::BenchDir() + QStringLiteral("/tp_divide_ref.txt");

    // The reference sort first, so that its memory is its own process's, not ours.
    bench::ReadIntoCache(input);
    QProcess sort;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    sort.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    sort.start(QStringLiteral("sort"),
               {QStringLiteral("--parallel=1"), QStringLiteral("-S"), QStringLiteral("128M"),
                QStringLiteral("-T"), work, QStringLiteral("-o"), theirs, input});
    if (!sort.waitForFinished(-1) || sort.exitCode() != 0) {
        std::fprintf(stderr, "sort failed\n");
        return 1;
    }
    const double sortSec = double(t.nsecsElapsed()) / 1e9;

    bench::DefaultPresenter presenter;
    SetMessagePresenter(&presenter);
    TTextProcessingDatas& D = TextProcessingDatas();
    D.TP_WaitShort = D.TP_WaitNormal = D.TP_WaitLong = 0;
    D.TP_ProcessLevel = 0;
    PhaseProgress progress;
    bench::ReadIntoCache(input);
    const int64_t baseKB = ReadVmRSSkB();
    // The run pumps events between its steps: the timer samples the resident memory of each phase.
    std::map<int32_t, int64_t> phasePeakKB;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        int64_t& peak = phasePeakKB[progress.Phase];
        peak = std::max(peak, ReadVmRSSkB());
    });
    sampler.start(20);
    t.restart();
    const int64_t result =
        TextProcessing_Divide(2, true, false, true, false, false, false, cftCode, nullptr, 0, 1, ',', 0,
                              {input}, {ours}, ccShift_JIS, {false}, size, lines, "\n", work, work, 1, 0, 0,
                              0, false, false, parts, 1, cacheKB * 1024, cacheKB * 1024, 0);
    const double oursSec = double(t.nsecsElapsed()) / 1e9;
    sampler.stop();
    const int64_t peakKB = bench::ReadVmHWMkB();
    // The dialog's figures for a sort: the part sort (8 bytes a line, 1.03 times the text and the
    // block lists) and the merge (one run buffer a part).
    const long double L1 = static_cast<long double>(lines / parts),
                      P1 = static_cast<long double>(size / parts);
    const long double partSort = 8 * L1 + 1.03L * P1 + 8 * L1 / 131072 + 4 * P1 / 1048576 + 2097152;
    const long double merge = static_cast<long double>(parts) * cacheKB * 1024 + 2097152;
    const long double shown = std::max(partSort, merge);
    const bool same = result == 0 && bench::SameFiles(ours, theirs);
    std::printf("lines=%lld bytes=%lld parts=%d cache_KB=%d\n", static_cast<long long>(lines),
                static_cast<long long>(size), parts, cacheKB);
    std::printf("sort_s=%.2f divided_s=%.2f ratio=%.2f\n", sortSec, oursSec, oursSec / sortSec);
    std::printf("peak_MB=%.1f dialog_MB=%.1f (part sort %.1f, merge %.1f) peak/dialog=%.3f\n",
                double(peakKB) / 1024.0, double(shown) / 1048576.0, double(partSort) / 1048576.0,
                double(merge) / 1048576.0, double(peakKB) * 1024.0 / double(shown));
    std::printf("resident_before_MB=%.1f (peak - before)/dialog=%.3f\n", double(baseKB) / 1024.0,
                double(peakKB - baseKB) * 1024.0 / double(shown));
    for (const auto& [phase, kb] : phasePeakKB)
        std::printf("phase %d: peak resident %.1f MB\n", phase, double(kb) / 1024.0);
    std::printf("outputs_equal=%s\n", same ? "yes" : "no");
    QFile::remove(ours);
    QFile::remove(theirs);
    QDir(work).removeRecursively();
    return same ? 0 : 1;
}
