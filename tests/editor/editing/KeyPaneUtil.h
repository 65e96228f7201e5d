// A shown pane over a document built in memory, driven by real key events: the caret read back as
// (column, display line), beeps counted, and the document's text read back through its blocks.
#pragma once

#include <QCoreApplication>
#include <QTest>

#include "../view/ViewTestUtil.h"
#include "Beep.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Options.h"

struct KeyPane : ViewDoc {
    int beeps = 0;

    // Text (without the end mark) as one block, options as given, the pane W x H pixels, caret at 0, 0.
    explicit KeyPane(const QString& Text, TCursorOptions Options = {}, int W = 400, int H = 300,
                     int32_t Wrap = 0) {
        Build({Text + QChar(0xFFFF)}, Wrap);
        c->C_CursorOption = Options;
        ed->resize(W, H);
        ed->show();
        QCoreApplication::processEvents();
        SetCurCharXY(ed.get(), 0, 0);
        CalcCaretPosFromChar(ed.get(), true);
        ed->FFixedPosX = ed->FCurrentX;
        plat::SetBeepHook([this](uint32_t) { ++beeps; });
    }
    ~KeyPane() { plat::SetBeepHook({}); }

    void Press(Qt::Key Key, Qt::KeyboardModifiers Mods = Qt::NoModifier, int Times = 1) {
        for (int k = 0; k < Times; ++k)
            QTest::keyClick(ed.get(), Key, Mods);
    }
    void At(int32_t X, int64_t Y) {
        SetCurCharXY(ed.get(), X, Y);
        CalcCaretPosFromChar(ed.get(), false);
        ed->FFixedPosX = ed->FCurrentX;
    }
    std::pair<int32_t, int64_t> Caret() const { return {c->C_CurCharX, c->C_CurCharY}; }
};
