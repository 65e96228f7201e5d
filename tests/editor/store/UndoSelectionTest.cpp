// Undo and redo of box and column-band selections, which come back with their rows and columns
// while the layout they were made under still holds, and of rows added below the end of the text.
#include <gtest/gtest.h>

#include <functional>

#include "../editing/EditTestUtil.h"
#include "Editors_Record.h"
#include "Editors_Redo.h"
#include "Editors_Undo.h"
#include "ScriptedResponder.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Select.h"

namespace {

// A selection as the pane holds it.
struct Sel {
    TSelectType type = stNone;
    int64_t start = 0, stop = 0;
    int64_t startRow = 0, stopRow = 0;
    int32_t startColumn = 0, stopColumn = 0;
    // The band's columns as the ruler shows them.
    int32_t bandStart = 0, bandStop = 0;
    bool operator==(const Sel&) const = default;
};

Sel Current(const EditDoc& d) {
    const TCommonData& c = *d.c;
    return {c.C_SelectType,
            c.C_SelStartCharIndex,
            c.C_SelStopCharIndex,
            c.C_SelStartCharY,
            c.C_SelStopCharY,
            c.C_SelStartCharX,
            c.C_SelStopCharX,
            c.C_SelectType == stHScale ? c.C_HScaleSelStartCharX : 0,
            c.C_SelectType == stHScale ? c.C_HScaleSelStopCharX : 0};
}

std::string Show(const Sel& s) {
    return std::to_string(int(s.type)) + " " + std::to_string(s.start) + ".." + std::to_string(s.stop) +
           " rows " + std::to_string(s.startRow) + ".." + std::to_string(s.stopRow) + " columns " +
           std::to_string(s.startColumn) + ".." + std::to_string(s.stopColumn) + " band " +
           std::to_string(s.bandStart) + ".." + std::to_string(s.bandStop);
}

// Undoes every step recorded after the first Steps ones.
void UndoDownTo(EditDoc& d, int32_t Steps) {
    for (int i = 0; i < 10 && d.c->C_RedoCount - d.c->C_UndoCount > Steps; ++i)
        Undo(d.ed.get());
    ASSERT_EQ(d.c->C_RedoCount - d.c->C_UndoCount, Steps);
}

// A caret move as the keys make it: recorded as a step of its own.
void MoveTo(EditDoc& d, int64_t at) {
    TCustomEditor* e = d.ed.get();
    e->SetLastEditInfo();
    e->SetCurLineToStrMass();
    SetCurCharIndex(e, at, 0);
    AfterMove(e);
    MoveCursor(e);
}

// Text typed at index at.
void TypeAt(EditDoc& d, int64_t at, char16_t k) {
    MoveTo(d, at);
    KeyPress(d.ed.get(), k);
}

// A box from row 0 column 1 to row 2 column 3, or the band of columns 1 to 3 made on the ruler.
void MakeBox(EditDoc& d, bool band) {
    TCustomEditor* e = d.ed.get();
    MoveCurrentA(e, 1, 0);
    if (band) {
        d.c->C_SelectType = stHScale;
        SetSelectStartInfo(e);
        MoveCurrentA(e, 3, 0);
        SetSelectStopInfo(e);
    } else {
        SetCurCharIndex(e, 13, 0);
        SetSelectRange(e, 1, 13, 0, 0, stBox, true, false);
    }
    d.c->C_ManualSelected = true;
}

// An edit after the selection: the selection is recorded as an edit starts, then the selection is
// left and a letter typed at the end of the text.
void EditAfter(EditDoc& d) {
    TCustomEditor* e = d.ed.get();
    CanDoEdit_Select(e);
    CancelSelecting(e);
    TypeAt(d, 4, u'X');
}

TEST(UndoSelection, BoxesAndColumnBandsComeBackWithTheirRowsAndColumns) {
    for (const bool band : {false, true}) {
        SCOPED_TRACE(band ? "column band" : "box");
        ScriptedResponder boxes;
        EditDoc d({B("abcd~efgh~ijkl~")});
        // An edit before the box: with every step undone no selection is left.
        TypeAt(d, 14, u'Y');
        const QString before = d.Doc();
        const int32_t steps = d.c->C_RedoCount;
        MakeBox(d, band);
        const Sel made = Current(d);
        ASSERT_EQ(made.type, band ? stHScale : stBox);
        ASSERT_EQ(band ? made.bandStart : made.startColumn, 1);
        ASSERT_EQ(band ? made.bandStop : made.stopColumn, 3);
        const int64_t caret = d.c->C_CurCharIndex;
        EditAfter(d);
        const QString after = d.Doc();
        ASSERT_EQ(after, B("abcdX~efgh~ijklY~"));

        UndoDownTo(d, steps);
        EXPECT_EQ(d.Doc(), before);
        EXPECT_EQ(Show(Current(d)), Show(made));
        EXPECT_EQ(d.c->C_CurCharIndex, caret);

        while (d.c->C_UndoCount > 0 && d.Doc() != after)
            Redo(d.ed.get());
        EXPECT_EQ(d.Doc(), after);
        EXPECT_TRUE(boxes.Shown.empty()) << boxes.LastText().toStdString();
    }
}

TEST(UndoSelection, ABoxMadeUnderAnotherLayoutIsRestoredAsNoSelection) {
    // Each part of the layout a box is drawn under; the box side and the half-width cursor option
    // are held in the layout record with the others.
    const std::vector<std::pair<const char*, std::function<void(TCommonData&)>>> changes = {
        {"tab string", [](TCommonData& c) { c.C_TabString += QStringLiteral("x"); }},
        {"box side", [](TCommonData& c) { c.C_BoxSelectSide = hbsOut; }},
        {"half-width cursor", [](TCommonData& c) { c.C_CursorOption.Include(coLeftCursorOnHalfCharWidth); }},
    };
    for (const auto& [name, change] : changes)
        for (const bool band : {false, true}) {
            SCOPED_TRACE(std::string(name) + (band ? ", column band" : ", box"));
            ScriptedResponder boxes;
            EditDoc d({B("abcd~efgh~ijkl~")});
            TypeAt(d, 14, u'Y');
            const QString before = d.Doc();
            const int32_t steps = d.c->C_RedoCount;
            MakeBox(d, band);
            EditAfter(d);
            change(*d.c);
            UndoDownTo(d, steps);
            EXPECT_EQ(d.Doc(), before);
            EXPECT_EQ(d.c->C_SelectType, stNone);
        }
}

TEST(UndoSelection, RowsTypedBelowTheEndGoAndComeBackWithTheCaret) {
    for (const bool keepColumn : {false, true}) {
        SCOPED_TRACE(keepColumn ? "caret kept past the line end" : "caret to the row start");
        ScriptedResponder boxes;
        EditDoc d({B("ab~cd")});
        if (keepColumn) d.c->C_CursorOption.Include(coOverLineEndAtUndo);
        d.c->C_CursorOption.Include(coFreeCursor_Vert);
        d.c->C_CursorOption.Include(coFreeCursor_Horz);
        // A step before the typing stays done: with the journal undone whole the caret goes to
        // where the editing started.
        DoEdit_FirstEdit(d.ed.get());
        const QString before = d.Doc();
        const int64_t lastLine = d.c->C_LastLine;
        // Three rows below the last one, two columns in.
        MoveCurrentA(d.ed.get(), 2, lastLine + 3);
        ASSERT_EQ(d.c->C_CurCharY, lastLine + 3);
        char16_t k = u'q';
        KeyPress(d.ed.get(), k);
        const QString typed = d.Doc();
        ASSERT_NE(typed, before);
        const int64_t typedRow = d.c->C_CurCharY;
        const int64_t typedCaret = d.c->C_CurCharIndex;

        Undo(d.ed.get());
        EXPECT_EQ(d.Doc(), before) << "the typing and its rows go in one command";
        EXPECT_EQ(d.c->C_LastLine, lastLine);
        EXPECT_EQ(d.c->C_CurCharY, lastLine + 3) << "back on the row it was typed on";
        EXPECT_EQ(d.c->C_CurCharX, keepColumn ? 2 : 0);

        Redo(d.ed.get());
        EXPECT_EQ(d.Doc(), typed) << "the rows come back with the typing in one command";
        EXPECT_EQ(d.c->C_CurCharY, typedRow);
        EXPECT_EQ(d.c->C_CurCharIndex, typedCaret);
        EXPECT_TRUE(boxes.Shown.empty()) << boxes.LastText().toStdString();
    }
}

} // namespace
