// Stored word wrap on large documents of 80-character Japanese lines (UTF-8), each figure taken in a
// fresh process so that its peak resident memory (VmHWM) is the run's own:
//  - wrapping a loaded document at the window width with the line-break rules on, beside loading
//    the same file without wrap; and loading with wrap on beside loading without;
//  - with the document wrapped (or not), paging (page by page at five places from the top to the
//    bottom of a large document) and thumb jumps to random places, each step with the repaint of the pane:
//    p50 / p99 per step and VmHWM, wrapped beside unwrapped.
//   bench_view_wordwrap [load size in MB, default 100] [scroll size in MB, default 1024]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

#include "Editors.h"
#include "Editors_Assist.h"
#include "editor/view/Editors_Keys.h"
#include "editor/view/Editors_LineBreak.h"
#include "editor/view/Editors_Paint.h"
#include "editor/view/Editors_Scroll.h"
#include "platform/CodePages.h"
#include "BenchDocument.h"
#include "BenchSupport.h"

namespace {

QString WorkDir() {
    return QDir::tempPath() + QStringLiteral("/mrza_bench_wordwrap");
}

// A 1000 x 800 pane whose wrap length is the window width, with the line-break rules on; stored
// wrap in force when Wrap.
void SetUpPane(TCustomEditor& ed, bool wrap) {
    TCommonData& c = *ed.FCommon;
    ed.resize(1000, 800);
    ed.LayoutPane();
    ed.SetCharSize(true);
    c.C_QuickWordWrap = false;
    c.C_ShowOption.Include(soProhibit);
    c.C_ShowOption.Include(soWordWrap_WindowWidth);
    SetProhibitList(QStringLiteral("、。，．・：；？！゛゜ヽヾゝゞ々ー）］｝」』!),.:;?]}"),
                    c.C_LineTopProhibitArray);
    SetProhibitList(QStringLiteral("（［｛「『([{"), c.C_LineEndProhibitArray);
    ed.SetWordWrapLength_Win(ed.GetWordWrapLength_WindowWidth());
    ed.SetWordWrapLength(c.C_WordWrapLength_Win);
    c.C_WordWrapPos = c.C_WordWrapLength * c.C_SpaceCharWidth;
    ed.SetWordWrapInfo(wrap);
}

void SwapOutAll(TCustomEditor& ed) {
    TCommonData& c = *ed.FCommon;
    c.C_CurrentUsingStrMasses.clear();
    for (int32_t k = 0; k < c.C_Lines->Count(); ++k)
        if (!c.C_Lines->Get(k)->MassStr.isEmpty()) DeleteMassInfo(&ed, c.C_Lines->Get(k));
}

// A full repaint of the pane into its backing image, as after each scroll step on screen.
void FullPaint(TCustomEditor& ed) {
    ed.FClipHandle = QRegion(0, 0, ed.FClientWidth, ed.FClientHeight);
    ed.FErase = true;
    ed.Paint();
}

bool Load(TCustomEditor& ed, const QString& file) {
    QDir(WorkDir()).removeRecursively();
    QDir().mkpath(WorkDir());
    bench::PrepareDocument(ed, WorkDir(), file);
    return bench::LoadDocument(ed, file, ccUTF8);
}

// The processor time of this process (user and system), steadier than the wall clock on a busy machine.
int64_t CpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Child: "load <mb> <wrap>": the load's time; "wrap <mb>": the whole-document wrap's time after an
// untimed load.
int TimeChild(const QString& what, int64_t mb, bool wrap) {
    const QString file = bench::GenerateJapanese(mb, plat::CP_UTF8);
    TCustomEditor ed;
    TCommonData& c = *ed.FCommon;
    const bool loadWrapped = what == QStringLiteral("load") && wrap;
    SetUpPane(ed, loadWrapped);
    QElapsedTimer t;
    t.start();
    int64_t cpu0 = CpuNs();
    if (!Load(ed, file)) return 1;
    int64_t ns = t.nsecsElapsed(), cpu = CpuNs() - cpu0;
    if (what == QStringLiteral("wrap")) {
        SwapOutAll(ed);
        // The pane shows its first page, as the window does once the document is loaded: its blocks
        // are the ones in use.
        FullPaint(ed);
        t.start();
        cpu0 = CpuNs();
        c.C_WordWrap_WindowWidth = true;
        ed.DoWordWrap(true);
        ns = t.nsecsElapsed();
        cpu = CpuNs() - cpu0;
    }
    std::printf("ns=%lld cpu_ns=%lld rows=%lld lines=%lld hwm_kb=%lld\n", (long long)ns, (long long)cpu,
                (long long)c.C_LastLine + 1,
                (long long)c.C_LastReturnCharY + 1, (long long)bench::ReadVmHWMkB());
    QDir(WorkDir()).removeRecursively();
    return 0;
}

// Child: "scroll <mb> <wrap>": pages from the top to the bottom, then thumb jumps.
int ScrollChild(int64_t mb, bool wrap) {
    const QString file = bench::GenerateJapanese(mb, plat::CP_UTF8);
    TCustomEditor ed;
    TCommonData& c = *ed.FCommon;
    SetUpPane(ed, wrap);
    if (!Load(ed, file)) return 1;
    SwapOutAll(ed);
    CalcMaxScrollY(&ed);
    CalcVisibleLastInfo(&ed);
    const int64_t page = std::max<int32_t>(1, ed.FVisibleLineCount - 1);
    std::vector<double> pages, jumps;
    QElapsedTimer t;
    // Page by page through the whole document when it is small, else through windows of 600 pages
    // at five evenly spaced places from the top to the bottom.
    const int64_t windows = c.C_LastLine / page > 3000 ? 5 : 1;
    for (int64_t w = 0; w < windows; ++w) {
        if (windows > 1) {
            SetScrollY(&ed, (c.C_LastLine - 600 * page) / (windows - 1) * w * c.C_LineHeight,
                       ed.FCurrentScrollY);
            FullPaint(ed);
        }
        for (int64_t n = 0; (windows == 1 || n < 600) && ed.FVisibleFirstLine + page <= c.C_LastLine; ++n) {
            const int64_t before = ed.FVisibleFirstLine;
            t.start();
            VScroll(&ed, page);
            FullPaint(ed);
            pages.push_back(double(t.nsecsElapsed()) / 1000.0);
            if (ed.FVisibleFirstLine == before) break;
        }
    }
    const int64_t reached = ed.FVisibleFirstLine;
    std::mt19937_64 rng(7);
    for (int r = 0; r < 200; ++r) {
        const int64_t line = int64_t(rng() % uint64_t(std::max<int64_t>(1, c.C_LastLine)));
        t.start();
        SetScrollY(&ed, line * c.C_LineHeight, ed.FCurrentScrollY);
        FullPaint(ed);
        jumps.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    std::printf("rows=%lld pages=%zu reached=%lld page_p50_us=%.1f page_p99_us=%.1f jump_p50_us=%.1f "
                "jump_p99_us=%.1f hwm_kb=%lld\n",
                (long long)c.C_LastLine + 1, pages.size(), (long long)reached, bench::Percentile(pages, 0.5),
                bench::Percentile(pages, 0.99), bench::Percentile(jumps, 0.5), bench::Percentile(jumps, 0.99),
                (long long)bench::ReadVmHWMkB());
    SwapOutAll(ed);
    QDir(WorkDir()).removeRecursively();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QStringLiteral("load") || args.value(0) == QStringLiteral("wrap"))
        return TimeChild(args.value(0), args.value(1).toLongLong(), args.value(2) == QStringLiteral("1"));
    if (args.value(0) == QStringLiteral("scroll"))
        return ScrollChild(args.value(1).toLongLong(), args.value(2) == QStringLiteral("1"));

    const QString loadMb = args.value(0, QStringLiteral("100")),
                  scrollMb = args.value(1, QStringLiteral("1024"));
    bench::GenerateJapanese(loadMb.toLongLong(), plat::CP_UTF8);
    const QString plain = bench::RunSelf({QStringLiteral("load"), loadMb, QStringLiteral("0")});
    const QString loadWrapped = bench::RunSelf({QStringLiteral("load"), loadMb, QStringLiteral("1")});
    const QString wrap = bench::RunSelf({QStringLiteral("wrap"), loadMb, QStringLiteral("1")});
    const double base = bench::Figure(plain, QStringLiteral("ns"));
    std::printf("%s MB, load without wrap: %s\n", qPrintable(loadMb), qPrintable(plain));
    const double baseCpu = bench::Figure(plain, QStringLiteral("cpu_ns"));
    std::printf("  load with wrap on:   %s  ratio %.2f, processor time %.2f\n", qPrintable(loadWrapped),
                bench::Figure(loadWrapped, QStringLiteral("ns")) / base,
                bench::Figure(loadWrapped, QStringLiteral("cpu_ns")) / baseCpu);
    std::printf("  wrap after loading:  %s  ratio %.2f, processor time %.2f (at most 1)\n", qPrintable(wrap),
                bench::Figure(wrap, QStringLiteral("ns")) / base, bench::Figure(wrap, QStringLiteral("cpu_ns")) / baseCpu);
    if (scrollMb.toLongLong() <= 0) return 0;
    bench::GenerateJapanese(scrollMb.toLongLong(), plat::CP_UTF8);
    for (const char* w : {"0", "1"}) {
        const QString out = bench::RunSelf({QStringLiteral("scroll"), scrollMb, QString::fromLatin1(w)});
        std::printf("%s MB %s: %s\n", qPrintable(scrollMb), *w == '1' ? "wrapped  " : "unwrapped",
                    qPrintable(out));
    }
    return 0;
}
