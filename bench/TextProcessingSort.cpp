// The in-memory text-processing sort (ascending, byte order) of a Shift_JIS file with LF line ends
// into one output, page-cached, beside `LC_ALL=C sort --parallel=1 -S 3G -o` of the same file in the
// same run; the two outputs must be equal byte for byte. Prints both times, their ratio, the peak
// resident memory of this process and the job's memory estimate.
//   bench_text_processing_sort [lines, default 10000000]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>

#include "BenchSupport.h"
#include "TextProcessingBench.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_Types.h"
#include "platform/CodePages.h"
#include "textproc/M_TextProcessings.h"
#include "textproc/M_TextProcessings_Memory.h"
#include "textproc/TP_ProgressF.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int64_t lines = argc > 1 ? QByteArray(argv[1]).toLongLong() : 10000000;
    const QString input = bench::WriteSortInput(lines);
    if (input.isEmpty()) {
        std::fprintf(stderr, "cannot write the input\n");
        return 1;
    }
    const int64_t size = QFileInfo(input).size();
    const QString ours = bench::BenchDir() + QStringLiteral("/tp_sort_out.txt");
    const QString theirs = bench::BenchDir() + QStringLiteral("/tp_sort_ref.txt");

    // The reference sort first, so that its memory is its own process's, not ours.
    bench::ReadIntoCache(input);
    QProcess sort;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    sort.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    sort.start(QStringLiteral("sort"), {QStringLiteral("--parallel=1"), QStringLiteral("-S"),
                                        QStringLiteral("3G"), QStringLiteral("-o"), theirs, input});
    if (!sort.waitForFinished(-1) || sort.exitCode() != 0) {
        std::fprintf(stderr, "sort failed\n");
        return 1;
    }
    const double sortSec = double(t.nsecsElapsed()) / 1e9;

    bench::DefaultPresenter presenter;
    SetMessagePresenter(&presenter);
    TextProcessingDatas().TP_WaitNormal = 0;
    bench::QuickProgress progress;
    bench::ReadIntoCache(input);
    t.restart();
    const int64_t result =
        TextProcessing(2, true, false, true, false, false, false, cftCode, nullptr, 0, 1, ',', 0, {input},
                       {ours}, {}, ccShift_JIS, {false}, size, lines, "\n", 1, 0, 0, 0, false, false, 0);
    const double oursSec = double(t.nsecsElapsed()) / 1e9;
    const int64_t peakKB = bench::ReadVmHWMkB();
    const long double estimate = GetNeedMemory(lines, size, 0, false, 2);
    const bool same = result == 0 && bench::SameFiles(ours, theirs);
    std::printf("lines=%lld bytes=%lld\n", static_cast<long long>(lines), static_cast<long long>(size));
    std::printf("sort_s=%.2f textprocessing_s=%.2f ratio=%.2f\n", sortSec, oursSec, oursSec / sortSec);
    std::printf("peak_MB=%.1f estimate_MB=%.1f peak/estimate=%.3f\n", double(peakKB) / 1024.0,
                double(estimate) / 1048576.0, double(peakKB) * 1024.0 / double(estimate));
    std::printf("outputs_equal=%s\n", same ? "yes" : "no");
    QFile::remove(ours);
    QFile::remove(theirs);
    return same ? 0 : 1;
}
