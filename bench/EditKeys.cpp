// Latency of the editing keys from the key event to the repainted pane: a typed character, Return
// and Backspace at the start, the middle and the end of a large document of 80-character Japanese
// lines, beside the same in a 1 MB document in the same run. Before each key every block but the
// caret's is swapped out and the caret is in view. Prints p50 and p99 in milliseconds.
//   bench_edit_keys [size in MB, default 1024] [rounds, default 200]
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
#include "platform/CodePages.h"

namespace {

struct Figures {
    std::vector<double> type, ret, back;
};

// Sends one key press and release to the pane and paints it at once; the milliseconds taken.
double PressAndPaint(TCustomEditor& ed, int key, const QString& text) {
    QElapsedTimer t;
    t.start();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&ed, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&ed, &release);
    ed.repaint();
    return double(t.nsecsElapsed()) / 1e6;
}

// Swaps out every block but the caret's.
void SwapOut(TCustomEditor& ed) {
    TCommonData& c = *ed.FCommon;
    ed.SetCurLineToStrMass();
    for (int32_t k = 0; k < c.C_Lines->Count(); ++k)
        if (k != c.C_CurMassIndex && !c.C_Lines->Get(k)->MassStr.isEmpty())
            DeleteMassInfo(&ed, c.C_Lines->Get(k));
    c.C_CurrentUsingStrMasses = {c.C_CurMassIndex};
}

void Run(const char* label, int64_t mb, int rounds) {
    const QString file = bench::GenerateJapanese(mb, plat::CP_UTF8);
    const QString work = QDir::tempPath() + QStringLiteral("/mrza_bench_keys_%1").arg(mb);
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TCustomEditor ed;
    TCommonData& c = *ed.FCommon;
    bench::PrepareDocument(ed, work, file);
    if (!bench::LoadDocument(ed, file, ccUTF8)) {
        std::printf("%s: the document did not load\n", label);
        return;
    }
    ed.resize(1000, 800);
    ed.show();
    QApplication::processEvents();
    CalcMaxScrollY(&ed);
    std::printf("%s: blocks=%d lines=%lld\n", label, c.C_Lines->Count(), (long long)c.C_LastLine + 1);
    const int64_t last = c.C_LastCharIndex;
    const struct {
        const char* name;
        int64_t index;
    } places[] = {{"start", 0}, {"middle", last / 2}, {"end", std::max<int64_t>(0, last - 1)}};
    for (const auto& at : places) {
        Figures f;
        MoveCurCharIndex(&ed, at.index, 0, 1);
        for (int r = 0; r < rounds; ++r) {
            SwapOut(ed);
            f.type.push_back(PressAndPaint(ed, Qt::Key_A, QStringLiteral("あ")));
            SwapOut(ed);
            f.ret.push_back(PressAndPaint(ed, Qt::Key_Return, QStringLiteral("\r")));
            SwapOut(ed);
            f.back.push_back(PressAndPaint(ed, Qt::Key_Backspace, QStringLiteral("\b")));
            PressAndPaint(ed, Qt::Key_Backspace, QStringLiteral("\b"));
        }
        std::printf("  %-6s type p50=%.2fms p99=%.2fms  return p50=%.2fms p99=%.2fms  backspace p50=%.2fms "
                    "p99=%.2fms\n",
                    at.name, bench::Percentile(f.type, 0.5), bench::Percentile(f.type, 0.99),
                    bench::Percentile(f.ret, 0.5), bench::Percentile(f.ret, 0.99),
                    bench::Percentile(f.back, 0.5), bench::Percentile(f.back, 0.99));
    }
    c.C_CurrentUsingStrMasses.clear();
    ed.hide();
    QDir(work).removeRecursively();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int64_t mb = argc > 1 ? std::atoll(argv[1]) : 1024;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 200;
    Run("1 MB", 1, rounds);
    Run("large", mb, rounds);
    return 0;
}
