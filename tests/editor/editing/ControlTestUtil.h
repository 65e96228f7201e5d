// A shown editor control over a document built in memory, for tests that drive its panes with real
// key and mouse events on the offscreen platform.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include "../view/ViewTestUtil.h"
#include "editor/editing/EditorsControl.h"
#include "editor/view/Editors_CurPos.h"

// Pane 1 is the document's pane; the other panes of State are created before the control is laid
// out (X and Y halve the control, XB and YB at three quarters), all measuring with fixed widths.
// Control may be a class derived from the editor control that watches its operations.
template <class Control = TEditors>
struct ShownControlOf {
    QWidget top;
    Control* box = nullptr;
    ViewDoc d;

    ShownControlOf(const QString& Text, TWindowDivideState State, int W = 800, int H = 600) {
        box = new Control(&top);
        d.ed.reset(box->FEditor[1]);
        d.c = d.ed->FCommon;
        d.ed->SetMeasurer(&d.measurer);
        d.ed->SetCharSize(true);
        d.Build({Text + QChar(0xFFFF)});
        // As after loading a file, the caret stands at the start with its line in the line buffer.
        SetCurCharXY(d.ed.get(), 0, 0);
        box->FWindowDivideState = State;
        box->FSplitPosX = W / 2;
        box->FSplitPosXB = 3 * W / 4;
        box->FSplitPosY = H / 2;
        box->FSplitPosYB = 3 * H / 4;
        for (int32_t i = 2; i <= TControlsBase::WinCountOf(State); ++i) {
            box->CreateUnitEditor(i);
            box->FEditor[size_t(i)]->SetMeasurer(&d.measurer);
        }
        top.resize(W, H);
        box->setGeometry(0, 0, W, H);
        top.show();
        QApplication::setActiveWindow(&top);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
        d.ed->setFocus();
        QCoreApplication::processEvents();
    }
    ~ShownControlOf() { (void)d.ed.release(); }
    TUnitEditor* Pane(int32_t i) const { return box->FEditor[size_t(i)]; }
};
using ShownControl = ShownControlOf<>;
