// Latency of an editor control with four panes against one pane in the same run: a character typed
// in pane 1 until every pane's image is repainted, and a wheel step in pane 1 until every pane's
// image is repainted, in wdCross beside wdSingle, over a large document of 80-character Japanese
// lines. Prints p50 and p99 in milliseconds and the ratio of the four-pane p99 to the one-pane p99.
//   bench_edit_panes [size in MB, default 1024] [rounds, default 200]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWheelEvent>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "Editors.h"
#include "M_Msgs.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Scroll.h"
#include "platform/CodePages.h"

namespace {

// Messages are printed and answered with their default button: a benchmark never waits on a box.
class PrintingPresenter : public IMessagePresenter {
  public:
    int Present(const TMessageRequest& r) override {
        std::printf("message: %s\n", qPrintable(r.Text));
        return MsgDlgBtnResult(r.DefaultButton);
    }
};

// Paints what the control's panes wait to paint, as the event loop does next: a pane that shows no
// changed text paints nothing.
void PaintAll(TEditors& box) {
    QCoreApplication::sendPostedEvents(box.window(), QEvent::UpdateRequest);
}

double TypeAndPaint(TEditors& box, TCustomEditor& ed) {
    QElapsedTimer t;
    t.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("あ"));
    QApplication::sendEvent(&ed, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("あ"));
    QApplication::sendEvent(&ed, &release);
    PaintAll(box);
    return double(t.nsecsElapsed()) / 1e6;
}

double WheelAndPaint(TEditors& box, TCustomEditor& ed, int delta) {
    QElapsedTimer t;
    t.start();
    const QPointF at(100, 100);
    QWheelEvent wheel(at, ed.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&ed, &wheel);
    PaintAll(box);
    return double(t.nsecsElapsed()) / 1e6;
}

struct Result {
    double typeP50 = 0, typeP99 = 0, wheelP50 = 0, wheelP99 = 0;
};

Result Run(const QString& file, int64_t mb, TWindowDivideState state, int rounds) {
    const QString work = QDir::tempPath() + QStringLiteral("/mrza_bench_panes_%1_%2").arg(mb).arg(int(state));
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    Result r;
    {
        auto box = std::make_unique<TEditors>();
        TCustomEditor& ed = *box->FEditor[1];
        // The pane measures its font before the document is shown, as the document window's does.
        ed.SetCharSize(true);
        bench::PrepareDocument(ed, work, file);
        if (!bench::LoadDocument(ed, file, ccUTF8)) {
            std::printf("the document did not load\n");
            return r;
        }
        box->FWindowDivideState = state;
        box->FSplitPosX = 500;
        box->FSplitPosY = 400;
        box->resize(1000, 800);
        box->show();
        QApplication::processEvents();
        CalcMaxScrollY(&ed);
        ed.setFocus();
        MoveCurCharIndex(&ed, ed.FCommon->C_LastCharIndex / 2, 0, 1);
        QApplication::processEvents();
        // One unmeasured round first: the first paint of a place fills the font and glyph caches.
        TypeAndPaint(*box, ed);
        WheelAndPaint(*box, ed, -120);
        std::vector<double> type, wheel;
        for (int k = 0; k < rounds; ++k) {
            type.push_back(TypeAndPaint(*box, ed));
            wheel.push_back(WheelAndPaint(*box, ed, k % 2 ? 120 : -120));
        }
        r = {bench::Percentile(type, 0.5), bench::Percentile(type, 0.99), bench::Percentile(wheel, 0.5),
             bench::Percentile(wheel, 0.99)};
        ed.FCommon->C_CurrentUsingStrMasses.clear();
    }
    QDir(work).removeRecursively();
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PrintingPresenter presenter;
    SetMessagePresenter(&presenter);
    const int64_t mb = argc > 1 ? std::atoll(argv[1]) : 1024;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 200;
    const QString file = bench::GenerateJapanese(mb, plat::CP_UTF8);
    const Result one = Run(file, mb, wdSingle, rounds);
    const Result four = Run(file, mb, wdCross, rounds);
    std::printf("%lld MB, %d rounds\n", (long long)mb, rounds);
    std::printf("  one pane   type p50=%.2fms p99=%.2fms  wheel p50=%.2fms p99=%.2fms\n", one.typeP50, one.typeP99,
                one.wheelP50, one.wheelP99);
    std::printf("  four panes type p50=%.2fms p99=%.2fms  wheel p50=%.2fms p99=%.2fms\n", four.typeP50,
                four.typeP99, four.wheelP50, four.wheelP99);
    std::printf("  ratio p99  type %.2f  wheel %.2f\n", one.typeP99 > 0 ? four.typeP99 / one.typeP99 : 0.0,
                one.wheelP99 > 0 ? four.wheelP99 / one.wheelP99 : 0.0);
    return 0;
}
