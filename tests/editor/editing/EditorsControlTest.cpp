// The editor control: its panes' creation and destruction, the active pane and focus, the events it
// raises for its owner and the undo state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <array>

#include "ControlTestUtil.h"
#include "M_WinUtils.h"
#include "editor/view/Editors_Options.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_KeyDown.h"
#include "editor/view/Editors_CurPos.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The constructor alone yields a working control: pane 1 exists, is active and focused, and owns
// the common record. Panes 2 to 4 stay null until they are asked for.
TEST(EditorsControl, ConstructedWithPaneOneActiveOverItsNewRecord) {
    TEditors box;
    TUnitEditor* one = box.FEditor[1];
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(box.FEditor[2], nullptr);
    EXPECT_EQ(box.FActiveEditor, one);
    EXPECT_EQ(box.FActiveEditorType, 1);
    EXPECT_TRUE(one->FIsActive);
    EXPECT_TRUE(one->FFocused);
    EXPECT_EQ(box.FCommon, one->FCommon);
    EXPECT_TRUE(one->OwnsCommon());
    EXPECT_EQ(box.FCommon->C_EditorClass, ecEditors);
    EXPECT_EQ(box.FCommon->C_PreActiveEditorType, 1);
    EXPECT_EQ(box.FVScaleMinFigure, 3);
    EXPECT_EQ(box.ControlsCursor(), crIBeam);
    EXPECT_EQ(one->FParentEditor, &box);
    EXPECT_EQ(box.FControl[1], one);
    // Pane 3 is made while pane 2 is still missing, so panes need not be created in order. It
    // borrows pane 1's record without owning it and does not take over the active state.
    box.CreateUnitEditor(3);
    ASSERT_NE(box.FEditor[3], nullptr);
    EXPECT_EQ(box.FEditor[3]->FCommon, one->FCommon);
    EXPECT_FALSE(box.FEditor[3]->OwnsCommon());
    EXPECT_FALSE(box.FEditor[3]->FIsActive);
    EXPECT_EQ(box.FEditor[3]->FEditorType, 3);
    EXPECT_EQ(box.FCommon->C_EditorClass, ecEditors) << "a later pane keeps the control's class";
}

TEST(EditorsControl, PanesAreFreedFourThreeTwoThenOne) {
    // Declared outside the block because the destroyed handlers write to it while the control is
    // being torn down.
    std::vector<int> order;
    {
        TEditors box;
        for (int32_t i = 2; i <= 4; ++i)
            box.CreateUnitEditor(i);
        for (int32_t i = 1; i <= 4; ++i)
            QObject::connect(box.FEditor[size_t(i)], &QObject::destroyed,
                             [&order, i] { order.push_back(i); });
    }
    // Pane 1 owns the record the others point to, so it has to outlive them.
    EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1}));
}

TEST(EditorsControl, FreeUnitEditorsDropsOnlyThePanesAboveTheCount) {
    TEditors box;
    box.resize(800, 600);
    box.FSplitPosX = 400;
    box.FSplitPosY = 300;
    box.FWindowDivideState = wdCross;
    box.ChangeWindow(false);
    ASSERT_NE(box.FEditor[4], nullptr);
    box.FWindowDivideState = wdVDouble;
    // Dividing into fewer panes does not by itself destroy the surplus ones, which is why
    // FreeUnitEditors is called separately. ResetFocusIgnoresAPaneWithoutBounds relies on the same
    // behaviour to get a pane without a size.
    box.ChangeWindow(false);
    box.FreeUnitEditors();
    EXPECT_NE(box.FEditor[1], nullptr);
    EXPECT_NE(box.FEditor[2], nullptr);
    EXPECT_EQ(box.FEditor[3], nullptr);
    EXPECT_EQ(box.FEditor[4], nullptr);
    // FControl holds the same pane pointers as FEditor, so both entries must be cleared together
    // or one would be left dangling.
    EXPECT_EQ(box.FControl[4], nullptr);
}

TEST(EditorsControl, UndoStateFollowsTheJournalUnlessReadOnly) {
    // redoCount is the number of recorded steps and undoCount how many of them are undone. With 2
    // and 1, one step is left to undo and one to redo; with 2 and 2 only redo remains.
    struct Case {
        bool readOnly, canUndoOption;
        int32_t redoCount, undoCount;
        int64_t editStart;
        bool raised, canUndo, canRedo;
    };
    const std::vector<Case> cases = {
        {false, true, 2, 0, 0, true, true, false},   // recorded steps
        {false, true, 2, 2, 0, true, false, true},   // all undone
        {false, true, 2, 1, 0, true, true, true},    // half undone
        {false, true, 0, 0, 5, true, true, false},   // the line being edited moved away from its start
        {false, false, 2, 1, 0, true, false, false}, // no undo at all
        {true, true, 2, 1, 0, false, true, true},    // read-only: nothing changes, no event
    };
    for (const Case& k : cases) {
        TEditors box;
        TCommonData& c = *box.FCommon;
        // Both flags start true, so a false afterwards was written by the call. In the half undone
        // row both stay true and the event still comes, so it does not depend on a flag changing.
        box.CanUndo = box.CanRedo = true;
        int raised = 0;
        box.OnUndoChanged = [&](TEditors* sender) {
            EXPECT_EQ(sender, &box);
            ++raised;
        };
        c.C_IsReadOnly = k.readOnly;
        c.C_EditOption = k.canUndoOption ? TEditOptions{eoCanUndo} : TEditOptions{};
        c.C_RedoCount = k.redoCount;
        c.C_UndoCount = k.undoCount;
        c.C_EditStartCharIndex = k.editStart;
        c.C_CurCharIndex = 0;
        // Equal over-columns leave the character index to decide whether the caret has left the
        // start of the edit. In the fourth row 5 against 0 allows undo although no step is
        // recorded.
        c.C_EditStartOverCharX = c.C_CurOverCharX = 0;
        box.FEditor[1]->UndoChanged();
        // The pointer difference is the row's index in the table, printed when a check fails; it
        // works because k is a reference into the vector and not a copy.
        EXPECT_EQ(raised, k.raised ? 1 : 0) << &k - cases.data();
        EXPECT_EQ(box.CanUndo, k.canUndo) << &k - cases.data();
        EXPECT_EQ(box.CanRedo, k.canRedo) << &k - cases.data();
    }
}

TEST(EditorsControl, IsDiskFileUsingAnswersFalseUnlessTheOwnerSaysSo) {
    TEditors box;
    box.CreateUnitEditor(2);
    TUnitEditor* two = box.FEditor[2];
    EXPECT_FALSE(two->IsDiskFileUsing(u"/tmp/a.txt"_s));
    // This handler leaves its out parameter untouched and the answer is still false, so the
    // parameter must reach the handler as false.
    box.OnIsDiskFileUsing = [](TEditors*, const QString&, bool&) {};
    EXPECT_FALSE(two->IsDiskFileUsing(u"/tmp/a.txt"_s));
    QString asked;
    box.OnIsDiskFileUsing = [&](TEditors*, const QString& name, bool& isUsing) {
        asked = name;
        isUsing = true;
    };
    EXPECT_TRUE(two->IsDiskFileUsing(u"/tmp/a.txt"_s));
    EXPECT_EQ(asked, u"/tmp/a.txt"_s);
    // The pane's own handler is not asked.
    bool paneAsked = false;
    // The assignment both records the call and answers true, so a pane that did consult its own
    // handler would be noticed.
    two->OnIsDiskFileUsing = [&](TCustomEditor*, const QString&) { return paneAsked = true; };
    two->IsDiskFileUsing(u"/tmp/b.txt"_s);
    EXPECT_FALSE(paneAsked);
}

TEST(EditorsControl, PaneEventsReachTheOwnerWithTheControlAsSender) {
    TEditors box;
    box.resize(800, 600);
    box.FSplitPosY = 300;
    box.FWindowDivideState = wdVDouble;
    box.ChangeWindow(false);
    TUnitEditor* two = box.FEditor[2];
    ASSERT_NE(two, nullptr);
    std::vector<QString> log;
    bool paneChanged = false;
    // Unlike the disk file question, a file change goes to both: the pane's own handler runs as
    // well as the control's.
    two->OnFileChanged = [&](TCustomEditor*, bool) { paneChanged = true; };
    box.OnFileChanged = [&](TEditors* s, bool changed) {
        log.push_back(u"file %1 %2"_s.arg(s == &box).arg(changed));
    };
    box.OnBookMarkDelete = [&](TEditors* s, int32_t i, bool single) {
        log.push_back(u"delete %1 %2 %3"_s.arg(s == &box).arg(i).arg(single));
    };
    box.OnRightMouseDown = [&](TEditors* s, TRightMouseDownType kind, uint8_t, int32_t x, int32_t y) {
        log.push_back(u"right %1 %2 %3,%4"_s.arg(s == &box).arg(int(kind)).arg(x).arg(y));
    };
    box.OnInsertModeChanged = [&](TEditors*, bool insert) { log.push_back(u"insert %1"_s.arg(insert)); };
    two->ChangeFile(true);
    two->BookMarkDeleted(3, true);
    two->RightMouseDown(rmdEdit, 0, 10, 20);
    two->InsertModeChanged(false);
    EXPECT_TRUE(paneChanged);
    // Mouse positions arrive in the control's coordinates: pane 2 lies below the split at 300, so
    // its y of 20 becomes 322, while x stays 10. The leading 1 in the first three entries confirms
    // that the sender is the control.
    EXPECT_EQ(log,
              (std::vector<QString>{u"file 1 1"_s, u"delete 1 3 1"_s, u"right 1 6 10,322"_s, u"insert 0"_s}));
}

TEST(EditorsControl, ResetFocusIgnoresAPaneWithoutBounds) {
    TEditors box;
    box.resize(800, 600);
    box.FSplitPosY = 300;
    box.FWindowDivideState = wdVDouble;
    box.ChangeWindow(false);
    // Going from two panes back to one leaves pane 2 alive but sized 0 by 0. A null check alone
    // would therefore let it take the focus, and typing would go to a pane nobody can see.
    box.FWindowDivideState = wdSingle;
    box.ChangeWindow(false);
    TUnitEditor* two = box.FEditor[2];
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->geometry().size(), QSize(0, 0));
    box.ResetFocus(2);
    EXPECT_EQ(box.FActiveEditorType, 1);
    EXPECT_FALSE(two->FFocused);
    EXPECT_TRUE(box.FEditor[1]->FFocused);
    box.ResetFocus(4); // no such pane
    EXPECT_EQ(box.FActiveEditorType, 1);
}

// The order in the cross division is not numeric: two steps forward visit pane 3 and then pane 2,
// and one step back returns to 3.
TEST(EditorsControl, NextAndPriorDividedWindowFocusThoseVisiblePanes) {
    ShownControl s(u"abc\ndef"_s, wdCross);
    s.box->NextDividedWindow();
    EXPECT_EQ(s.box->FActiveEditorType, 3);
    EXPECT_TRUE(s.Pane(3)->FFocused);
    s.box->NextDividedWindow();
    EXPECT_EQ(s.box->FActiveEditorType, 2);
    s.box->PriorDividedWindow();
    EXPECT_EQ(s.box->FActiveEditorType, 3);
    for (int32_t i : {1, 2, 4})
        EXPECT_FALSE(s.Pane(i)->FFocused) << i;
}

// The first text row of a pane as painted: the row under its top margin, the width of Columns
// characters.
QImage FirstRow(TUnitEditor* Pane, int32_t Columns) {
    Pane->repaint();
    const QImage shot = Pane->grab().toImage();
    const TCommonData& c = *Pane->FCommon;
    // Cutting at the margins leaves out what is drawn beside and above the text, so pictures of
    // different panes can be compared pixel by pixel.
    return shot.copy(Pane->FMarginX, Pane->FMarginY, Columns * c.C_SpaceCharWidth, c.C_LineHeight);
}

TEST(EditorsControl, ACharacterTypedInPaneOneAppearsInEveryPane) {
    ShownControl s(u"abc\ndef\nghi"_s, wdCross);
    ASSERT_EQ(s.box->FWinCount, 4);
    // Indexed by pane number, which starts at 1, hence five elements for four panes.
    std::array<QImage, 5> before;
    for (int32_t i = 2; i <= 4; ++i)
        before[size_t(i)] = FirstRow(s.Pane(i), 4);
    // The key goes to pane 1 only. The other panes can show the character because they draw from
    // the same record, once the event loop has let them repaint.
    QTest::keyClick(s.Pane(1), Qt::Key_X);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.d.c->C_CurCharX, 1);
    EXPECT_EQ(s.d.c->C_CurLineStr.left(4), u"xabc"_s);
    for (int32_t i = 2; i <= 4; ++i) {
        const QImage after = FirstRow(s.Pane(i), 4);
        EXPECT_NE(after, before[size_t(i)]) << "pane " << i;
        // A difference from the earlier picture could be any change at all; being equal to pane 2
        // as well shows that the panes agree on the new row.
        EXPECT_EQ(after, FirstRow(s.Pane(2), 4)) << "pane " << i;
    }
}

} // namespace
