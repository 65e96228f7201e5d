// Latency of selecting to the end of the text: Ctrl+Shift+End from the top of a large document of
// 80-character Japanese lines to the repainted pane, with every block swapped out before the key
// (the last one among them), beside the same in a 1 MB document in the same run, and Ctrl+End
// without a selection as the baseline of the caret's move. Prints p50 and p99 in milliseconds.
//   bench_select_end [size in MB, default 1024] [rounds, default 100]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <cstdio>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Select.h"
#include "platform/CodePages.h"

namespace {

void Key(TCustomEditor& ed, int key, Qt::KeyboardModifiers mods) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(&ed, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(&ed, &release);
}

void Run(const char* label, int64_t mb, int rounds) {
    const QString file = bench::GenerateJapanese(mb, plat::CP_UTF8);
    const QString work = QDir::tempPath() + QStringLiteral("/mrza_bench_select_%1").arg(mb);
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TCustomEditor ed;
    TCommonData& c = *ed.FCommon;
    bench::PrepareDocument(ed, work, file);
    if (!bench::LoadDocument(ed, file, ccUTF8)) {
        std::printf("%s: the document did not load\n", label);
        return;
    }
    c.C_EditOption.Include(eoCanSelect);
    ed.resize(1000, 800);
    ed.show();
    QApplication::processEvents();
    CalcMaxScrollY(&ed);
    std::printf("%s: blocks=%d lines=%lld\n", label, c.C_Lines->Count(), (long long)c.C_LastLine + 1);
    for (const bool select : {false, true}) {
        std::vector<double> times;
        for (int r = 0; r < rounds; ++r) {
            Key(ed, Qt::Key_Home, Qt::ControlModifier);
            ed.repaint();
            ed.SetCurLineToStrMass();
            // Every block but the caret's (the first) is swapped out, the last one among them.
            for (int32_t k = 0; k < c.C_Lines->Count(); ++k)
                if (k != c.C_CurMassIndex && !c.C_Lines->Get(k)->MassStr.isEmpty())
                    DeleteMassInfo(&ed, c.C_Lines->Get(k));
            c.C_CurrentUsingStrMasses = {c.C_CurMassIndex};
            QElapsedTimer t;
            t.start();
            Key(ed, Qt::Key_End, select ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
            ed.repaint();
            times.push_back(double(t.nsecsElapsed()) / 1e6);
            if (select && c.C_SelectType == stNone) std::printf("  (no selection made)\n");
        }
        std::printf("  %s p50=%.2fms p99=%.2fms\n", select ? "Ctrl+Shift+End" : "Ctrl+End      ",
                    bench::Percentile(times, 0.5), bench::Percentile(times, 0.99));
    }
    c.C_CurrentUsingStrMasses.clear();
    ed.hide();
    QDir(work).removeRecursively();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int64_t mb = argc > 1 ? std::atoll(argv[1]) : 1024;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 100;
    Run("1 MB", 1, rounds);
    Run("large", mb, rounds);
    return 0;
}
