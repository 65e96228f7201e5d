// Paging through a large document of 80-character Japanese lines in quick word wrap (each line
// shown as rows at the wrap width, computed while painting), each page down timed from the scroll
// request to the repainted 1920 x 1080 image; first from the top, then after thumb jumps to random
// places with every block swapped out; beside the same steps without wrap. Prints p50 and p99 in
// milliseconds (and the row table's share), the peak resident memory and the machine's load.
//   bench_view_quick_wrap [size in MB, default 1024] [pages from the top, default 2000]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "Editors.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Paint.h"
#include "editor/view/Editors_QuickWrap.h"
#include "editor/view/Editors_Scroll.h"
#include "platform/CodePages.h"

namespace {

struct Steps {
    std::vector<double> page, jump, table;
};

// The row table computed once more at the place reached (its share of a page step).
void TimeTable(TCustomEditor& ed, Steps& s) {
    QElapsedTimer t;
    t.start();
    QWW_DoCalcDrawInfo(&ed);
    s.table.push_back(double(t.nsecsElapsed()) / 1e6);
}

// Pages pages down from the top, then 100 thumb jumps (blocks swapped out) each followed by 10 pages.
Steps Run(TCustomEditor& ed, int pages) {
    TCommonData& c = *ed.FCommon;
    Steps s;
    bench::SwapOutAll(ed);
    SetScrollY(&ed, 0, ed.FCurrentScrollY);
    bench::FullPaint(ed);
    for (int i = 0; i < pages; ++i) {
        QElapsedTimer t;
        t.start();
        WMVScroll(&ed, SB_PAGEDOWN, 0);
        bench::FullPaint(ed);
        s.page.push_back(double(t.nsecsElapsed()) / 1e6);
        TimeTable(ed, s);
    }
    std::mt19937_64 rng(5);
    for (int r = 0; r < 100; ++r) {
        bench::SwapOutAll(ed);
        const int64_t line = int64_t(rng() % uint64_t(std::max<int64_t>(1, c.C_LastReturnCharY)));
        QElapsedTimer t;
        t.start();
        SetScrollY(&ed, line * c.C_LineHeight, ed.FCurrentScrollY);
        bench::FullPaint(ed);
        s.jump.push_back(double(t.nsecsElapsed()) / 1e6);
        for (int i = 0; i < 10; ++i) {
            t.start();
            WMVScroll(&ed, SB_PAGEDOWN, 0);
            bench::FullPaint(ed);
            s.page.push_back(double(t.nsecsElapsed()) / 1e6);
            TimeTable(ed, s);
        }
    }
    return s;
}

void Print(const char* name, const Steps& s, bool quick) {
    std::printf("%s: page down + repaint p50=%.2fms p99=%.2fms (%zu pages); thumb jump + repaint p50=%.2fms "
                "p99=%.2fms\n",
                name, bench::Percentile(s.page, 0.5), bench::Percentile(s.page, 0.99), s.page.size(),
                bench::Percentile(s.jump, 0.5), bench::Percentile(s.jump, 0.99));
    if (quick)
        std::printf("  of which the row table: p50=%.3fms p99=%.3fms\n", bench::Percentile(s.table, 0.5),
                    bench::Percentile(s.table, 0.99));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int64_t mb = argc > 1 ? std::atoll(argv[1]) : 1024;
    const int pages = argc > 2 ? std::atoi(argv[2]) : 2000;
    const QString file = bench::GenerateJapanese(mb, plat::CP_UTF8);
    const QString work = QDir::tempPath() + QStringLiteral("/mrza_bench_quick_wrap");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TCustomEditor ed;
    TCommonData& c = *ed.FCommon;
    bench::PrepareDocument(ed, work, file);
    if (!bench::LoadDocument(ed, file, ccUTF8)) {
        std::printf("could not load %s\n", qPrintable(file));
        return 1;
    }
    bench::SwapOutAll(ed);
    ed.resize(1920, 1080);
    ed.LayoutPane();
    ed.SetCharSize(true);
    ed.SetShowHScale(true);
    ed.SetShowVScale(true);
    ed.resize(1920 + 1920 - ed.FClientWidth, 1080 + 1080 - ed.FClientHeight);
    ed.LayoutPane();
    ed.SetCharSize(true);
    CalcMaxScrollY(&ed);
    std::printf("blocks=%d lines=%lld client=%dx%d font=%s\n", c.C_Lines->Count(),
                (long long)c.C_LastLine + 1, ed.FClientWidth, ed.FClientHeight,
                qPrintable(ed.FFont.family()));

    const Steps plain = Run(ed, pages);
    // Quick wrap at 60 half-width cells: each 80-character line takes three rows.
    c.C_QuickWordWrap = c.C_DoQuickWordWrap = true;
    c.C_WordWrapLength = 60;
    c.C_WordWrapPos = 60 * c.C_SpaceCharWidth;
    ed.FFirstQuickWordWrapReturnCharY = 0;
    ed.FVisibleFirstQuickWordWrapLine = 0;
    ed.FDoCalc_QWW = true;
    const Steps quick = Run(ed, pages);
    Print("without wrap", plain, false);
    Print("quick wrap  ", quick, true);
    std::printf("peak resident memory: %lld kB\n", (long long)bench::ReadVmHWMkB());
    double load[3] = {};
    if (getloadavg(load, 3) == 3) std::printf("load average: %.1f %.1f %.1f\n", load[0], load[1], load[2]);
    bench::SwapOutAll(ed);
    QDir(work).removeRecursively();
    return 0;
}
