// Copies the whole text of a large document to the clipboard with the progress window showing
// (created shown at once, refreshed at every block) beside the same copy without a window, in
// alternating rounds. The window's deliberate pauses (the 50 ms before showing, the 3 s it stays
// after the end) are left out of both: they are waits for the user, not work. Prints the median
// wall time of each and the ratio.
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

int main(int argc, char** argv)
{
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
    auto copy = [&](bool window) {
        plat::Tuned().CopySerialProgressChars = window ? 0 : INT64_MAX;
        QElapsedTimer t;
        t.start();
        const TCopyResult r = CopySerialText(&ed, 0, chars, false, false, 111, 0);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (r != TCopyResult::Copied) std::printf("copy failed\n");
        return ms;
    };
    copy(false);  // warms the page cache and the allocator
    std::vector<double> with, without;
    for (int r = 0; r < rounds; ++r) {
        without.push_back(copy(false));
        with.push_back(copy(true));
    }
    const double a = bench::Percentile(without, 50), b = bench::Percentile(with, 50);
    std::printf("copy %lld MB without window: p50 %.1f ms\n", (long long)mb, a);
    std::printf("copy %lld MB with window showing: p50 %.1f ms (%.1f %% of the time without)\n", (long long)mb, b,
                100.0 * b / a);
    std::printf("peak resident memory: %lld MB\n", (long long)bench::ReadVmHWMkB() / 1024);
    return 0;
}
