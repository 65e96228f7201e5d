// Copies the whole text of a large document to the clipboard with the progress window showing
// (created shown at once, refreshed at every block) beside the same copy without a window, in
// alternating rounds. The window's deliberate pauses (the 50 ms before showing, the 3 s it stays
// after the end) are left out of both: they are waits for the user, not work. Prints the median
// wall and CPU time of each and the ratio of the CPU times.
//   bench_edit_progress [size in MB, default 100] [rounds, default 5]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "EditProgressF.h"
#include "Editors.h"
#include "editor/editing/Editors_Copy.h"
#include "platform/Tuning.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int64_t mb = argc > 1 ? std::atoll(argv[1]) : 100;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const QString file = bench::GenerateJapanese(mb, plat::CP_UTF8);
    const QString work = QDir::tempPath() + QStringLiteral("/mrza_bench_progress");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TCustomEditor ed;
    TCommonData& c = *ed.FCommon;
    bench::PrepareDocument(ed, work, file);
    bench::LoadDocument(ed, file, ccUTF8);
    const int64_t chars = c.C_LastCharIndex;
    std::printf("blocks=%d chars=%lld\n", c.C_Lines->Count(), (long long)chars);

    EditProgressClock().Wait = [](int32_t) {};
    SetEditProgressFactory([]() -> TEditProgressForm* {
        auto* form = new TEditProgressForm;
        form->show();
        return form;
    });
    // Wall and CPU (user + system) milliseconds of one copy; the CPU time is what the comparison
    // uses, since the wall time follows whatever else runs on the machine.
    struct Times {
        double wall = 0, cpu = 0;
    };
    auto copy = [&](bool window) {
        plat::Tuned().CopySerialProgressChars = window ? 0 : INT64_MAX;
        QCoreApplication::processEvents();
        const bench::CpuTimes c0 = bench::Cpu(RUSAGE_SELF);
        QElapsedTimer t;
        t.start();
        const TCopyResult r = CopySerialText(&ed, 0, chars, false, false, 111, 0);
        Times times;
        times.wall = double(t.nsecsElapsed()) / 1e6;
        const bench::CpuTimes c1 = bench::Cpu(RUSAGE_SELF);
        times.cpu = double((c1.user - c0.user) + (c1.sys - c0.sys)) / 1e6;
        if (r != TCopyResult::Copied) std::printf("copy failed\n");
        return times;
    };
    copy(false); // warms the page cache and the allocator
    std::vector<double> withWall, withCpu, withoutWall, withoutCpu;
    auto run = [&](bool window) {
        const Times t = copy(window);
        std::printf("%s %.0f %.0f\n", window ? "with" : "without", t.wall, t.cpu);
        (window ? withWall : withoutWall).push_back(t.wall);
        (window ? withCpu : withoutCpu).push_back(t.cpu);
    };
    for (int r = 0; r < rounds; ++r) {
        // Alternating which goes first, so that neither always finds the other's text on the clipboard.
        if (r % 2 == 0) run(false);
        run(true);
        if (r % 2 == 1) run(false);
    }
    auto p50 = [](const std::vector<double>& v) { return bench::Percentile(v, 0.5); };
    std::printf("copy %lld MB without window: p50 wall %.1f ms, cpu %.1f ms\n", (long long)mb,
                p50(withoutWall), p50(withoutCpu));
    std::printf(
        "copy %lld MB with window showing: p50 wall %.1f ms, cpu %.1f ms (cpu %.1f %% of the time without)\n",
        (long long)mb, p50(withWall), p50(withCpu), 100.0 * p50(withCpu) / p50(withoutCpu));
    // Each round's two copies ran back to back: the median of their ratios leaves out the drift
    // of the machine between rounds.
    std::vector<double> ratios;
    for (size_t i = 0; i < withCpu.size() && i < withoutCpu.size(); ++i)
        ratios.push_back(withCpu[i] / withoutCpu[i]);
    std::printf("median ratio of the paired CPU times (with / without): %.1f %%\n", 100.0 * p50(ratios));
    std::printf("peak resident memory: %lld MB\n", (long long)bench::ReadVmHWMkB() / 1024);
    return 0;
}
