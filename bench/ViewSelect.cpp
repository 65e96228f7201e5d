// Selecting in a large document beside the same in a 1 MB one, in the same run: Ctrl+Shift+End
// from the top (the caret to the end with the last block swapped out, the moving-selection step
// and the pane's repaint), and one auto-scroll tick of the vertical timer (a line scrolled, the
// caret placed at the pointer, the changed bands repainted) while a stream and while a box
// selection covers the whole document. Prints p50 and p99 in microseconds.
//   bench_view_select [size in MB, default 1024]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Load.h"
#include "editor/view/Editors_AutoScroll.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Select.h"
#include "platform/CodePages.h"

namespace {

void SwapOutAll(TCustomEditor& ed) {
    TCommonData& c = *ed.FCommon;
    c.C_CurrentUsingStrMasses.clear();
    for (int32_t k = 0; k < c.C_Lines->Count(); ++k)
        if (!c.C_Lines->Get(k)->MassStr.isEmpty()) DeleteMassInfo(&ed, c.C_Lines->Get(k));
}

struct Figures {
    double p50 = 0, p99 = 0;
};

Figures Of(const std::vector<double>& v) {
    return {bench::Percentile(v, 0.5), bench::Percentile(v, 0.99)};
}

// Ctrl+Shift+End from the top, timed from the key to the repainted pane.
Figures SelectToEnd(TCustomEditor& ed, int rounds) {
    TCommonData& c = *ed.FCommon;
    std::vector<double> t;
    for (int r = 0; r < rounds; ++r) {
        c.C_SelectType = stNone;
        MoveCurCharIndex(&ed, 0, 0, 0);
        c.C_SelectType = stSerial;
        SetSelectStartInfo(&ed);
        SwapOutAll(ed);
        QElapsedTimer timer;
        timer.start();
        MoveCurCharIndex(&ed, c.C_LastCharIndex, 0, 2);
        DrawMovingSelect(&ed, true);
        ed.repaint();
        t.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    return Of(t);
}

// Auto-scroll ticks of the vertical timer, alternately down and up, with Kind covering the text.
Figures Ticks(TCustomEditor& ed, TSelectType Kind, int rounds) {
    TCommonData& c = *ed.FCommon;
    c.C_SelectType = stNone;
    c.C_IsFreezingSelection = false;
    SetSelection(&ed, Kind, 1, Kind == stBox ? c.C_LastCharIndex : c.C_LastCharIndex + 1, 0, 0);
    c.C_MouseDowned = true;
    const int64_t middle = c.C_LastLine / 2;
    SetScrollY(&ed, middle * c.C_LineHeight, ed.FCurrentScrollY);
    SetCurCharXY(&ed, 5, middle + 3);
    ed.FOldMousePoint = QPoint(ed.FMarginX + 40, ed.FClientHeight - 2);
    ed.FTimerActive = taVert;
    std::vector<double> t;
    for (int r = 0; r < rounds; ++r) {
        ed.FIncreaseScroll = (r / 10) % 2 == 0;
        QElapsedTimer timer;
        timer.start();
        WMTimer(&ed, kVertScrollTimer);
        ed.repaint();
        t.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    ed.FTimerActive = taNone;
    c.C_MouseDowned = false;
    return Of(t);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int64_t mb = argc > 1 ? std::atoll(argv[1]) : 1024;
    for (int64_t size : {int64_t(1), mb}) {
        const QString file = bench::GenerateJapanese(size, plat::CP_UTF8);
        const QString work = QDir::tempPath() + QStringLiteral("/mrza_bench_select");
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        TCustomEditor ed;
        TCommonData& c = *ed.FCommon;
        bench::PrepareDocument(ed, work, file);
        bench::LoadDocument(ed, file, ccUTF8);
        SwapOutAll(ed);
        ed.resize(1000, 800);
        ed.show();
        ed.LayoutPane();
        ed.SetCharSize(true);
        CalcMaxScrollY(&ed);
        std::printf("%lld MB: blocks=%d lines=%lld chars=%lld\n", (long long)size, c.C_Lines->Count(),
                    (long long)c.C_LastLine + 1, (long long)c.C_LastCharIndex + 1);
        const Figures end = SelectToEnd(ed, 30);
        std::printf("  Ctrl+Shift+End from the top: p50=%.1fus p99=%.1fus\n", end.p50, end.p99);
        const Figures stream = Ticks(ed, stSerial, 200);
        std::printf("  auto-scroll tick, stream over the text: p50=%.1fus p99=%.1fus\n", stream.p50,
                    stream.p99);
        const Figures box = Ticks(ed, stBox, 200);
        std::printf("  auto-scroll tick, box over the text: p50=%.1fus p99=%.1fus\n", box.p50, box.p99);
        c.C_SelectType = stNone;
        c.C_CurrentUsingStrMasses.clear();
        QDir(work).removeRecursively();
    }
    return 0;
}
