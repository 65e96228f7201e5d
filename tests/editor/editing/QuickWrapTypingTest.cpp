// Typing under quick word wrap: a character typed (or committed by the input method) at the end of
// a wrapped row that then ends after it leaves the caret after it on that row, drawn there, and the
// next vertical move keeps that x. Measured with fixed widths: a kana is 2 cells, an ASCII letter 1,
// the wrap width 10 cells, so 5 kana to a row.
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

#include "EditTestUtil.h"
#include "editor/store/Editors_Undo.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_QuickWrap.h"

namespace {

// The caret's column within its quick-wrap row, the row's number in its line, and its pane row.
struct RowCaret {
    int32_t inRow, rowOfLine, paneRow;
    bool operator==(const RowCaret&) const = default;
};

void PrintTo(const RowCaret& r, std::ostream* os) {
    *os << "{column " << r.inRow << " of row " << r.rowOfLine << ", pane row " << r.paneRow << "}";
}

struct QwwTyping : EditDoc {
    explicit QwwTyping(const QString& Text, int32_t WrapCells = 10, int Width = 400)
        : EditDoc({Text + QChar(EOF_CHAR)}) {
        c->C_QuickWordWrap = c->C_DoQuickWordWrap = true;
        c->C_ShowOption.Include(soWordWrap);
        c->C_WordWrapLength = WrapCells;
        c->C_WordWrapPos = WrapCells * c->C_SpaceCharWidth;
        if (Width != 400) {
            ed->resize(Width, 300);
            QCoreApplication::processEvents();
        }
        ed->setFocus();
        ed->FFirstQuickWordWrapReturnCharY = 0;
        ed->FVisibleFirstQuickWordWrapLine = 0;
        ed->InvalidateEditor();
        QCoreApplication::processEvents();
    }
    void Press(Qt::Key Key, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
        QTest::keyClick(ed.get(), Key, Mods);
        QCoreApplication::processEvents();
    }
    // Typed text as the keyboard sends it: a key press carrying the characters.
    void Type(const QString& Text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, Text);
        QCoreApplication::sendEvent(ed.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, Text);
        QCoreApplication::sendEvent(ed.get(), &release);
        QCoreApplication::processEvents();
    }
    RowCaret Caret() const { return {c->C_QWW_CurCharX, c->C_QWW_CurCharY, ed->FCurQuickWordWrapLine}; }
    // The x of a cell column of the text.
    int32_t X(int32_t Cells) const { return ed->FMarginXA + Cells * c->C_SpaceCharWidth; }
};

TEST(QuickWrapTyping, AfterACharacterTypedAtARowsEndTheCaretStaysOnThatRow) {
    // Ctrl+Home, End: before the fifth kana, the last character of row 0. A letter typed there
    // leaves room for no kana after it, so row 0 ends after the letter and the kana goes down.
    const struct {
        const char* how;
        std::function<void(QwwTyping&)> type;
    } ways[] = {
        {"a key", [](QwwTyping& d) { d.Type(QStringLiteral("q")); }},
        {"the input method",
         [](QwwTyping& d) {
             QInputMethodEvent compose(QStringLiteral("q"), {});
             QCoreApplication::sendEvent(d.ed.get(), &compose);
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("q"));
             QCoreApplication::sendEvent(d.ed.get(), &commit);
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        QwwTyping d(QStringLiteral("あいうえおかきくけこさしすせそ\nたちつ\n"));
        d.Press(Qt::Key_Home, Qt::ControlModifier);
        d.Press(Qt::Key_End);
        ASSERT_EQ(d.c->C_CurCharIndex, 4);
        ASSERT_EQ(d.Caret(), (RowCaret{4, 0, 0}));
        w.type(d);
        QCoreApplication::processEvents();
        EXPECT_EQ(d.Doc(), QStringLiteral("あいうえqおかきくけこさしすせそ\nたちつ\n") + QChar(EOF_CHAR));
        ASSERT_EQ(d.ed->FQuickWordWrapLineData[0].qwwLineLen, 5) << "row 0 ends after the letter";
        EXPECT_EQ(d.c->C_CurCharIndex, 5);
        EXPECT_EQ(d.c->C_CurCharX, 5);
        EXPECT_EQ(d.Caret(), (RowCaret{5, 0, 0})) << "after the letter, on row 0";
        EXPECT_EQ(d.ed->FCurrentX, d.X(9));
        EXPECT_EQ(d.ed->FCurrentY, QWW_GetPosY(d.ed.get(), 0));
        // The next row down is reached under that x: row 1 holds おかきくけ, x 9 cells lies in け.
        d.Press(Qt::Key_Down);
        EXPECT_EQ(d.c->C_QWW_CurCharY, 1);
        EXPECT_GE(d.c->C_QWW_CurCharX, 4) << "under the caret's x, not at the row's start";
        EXPECT_GE(d.ed->FCurrentX, d.X(8));
        // Back up: the end of row 0 again (the column under that x there).
        d.Press(Qt::Key_Up);
        EXPECT_EQ(d.c->C_QWW_CurCharY, 0);
        EXPECT_GE(d.ed->FCurrentX, d.X(8));
    }
    // From there Right steps over お, the first character of row 1, and Left comes back before it.
    QwwTyping d(QStringLiteral("あいうえおかきくけこさしすせそ\nたちつ\n"));
    d.Press(Qt::Key_End);
    d.Type(QStringLiteral("q"));
    ASSERT_EQ(d.Caret(), (RowCaret{5, 0, 0}));
    d.Press(Qt::Key_Right);
    EXPECT_EQ(d.Caret(), (RowCaret{1, 1, 1}));
    EXPECT_EQ(d.ed->FCurrentX, d.X(2));
    d.Press(Qt::Key_Left);
    EXPECT_EQ(d.c->C_CurCharIndex, 5);
    EXPECT_EQ(d.Caret(), (RowCaret{0, 1, 1}));
}

// A letter typed where the row keeps room after it, and a kana that does not fit at the row's end:
// the caret follows the typed character, on its own row.
TEST(QuickWrapTyping, TheCaretFollowsTheTypedCharacterOntoItsRow) {
    const struct {
        const char* text;
        int32_t presses; // Right presses from the start
        QString typed;
        RowCaret want;
        int32_t wantCells;
    } cases[] = {
        // Row 0 "abcdefあい": a letter typed after c pushes い down, the caret stays after the letter.
        {"abcdefあいう\n", 3, QStringLiteral("x"), {4, 0, 0}, 4},
        // "abcdefghi" + a kana does not fit in row 0: the kana opens row 1, the caret after it.
        {"abcdefghi\n", 9, QStringLiteral("か"), {1, 1, 1}, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        QwwTyping d(QString::fromUtf8(k.text));
        d.Press(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < k.presses; ++i)
            d.Press(Qt::Key_Right);
        const int64_t at = d.c->C_CurCharIndex;
        d.Type(k.typed);
        EXPECT_EQ(d.c->C_CurCharIndex, at + k.typed.size()) << d.Doc().toStdString();
        EXPECT_EQ(d.Caret(), k.want);
        EXPECT_EQ(d.ed->FCurrentX, d.X(k.wantCells));
        EXPECT_EQ(d.ed->FCurrentY, QWW_GetPosY(d.ed.get(), k.want.paneRow));
    }
}

// An edit on a continuation row of a long line keeps the view where it is: the caret's x is its
// x in its row, not in its logical line, and the column report and the line cursor are the caret's.
// 300 letters wrapped at 80 cells: rows begin at 0, 80, 160, 240.
TEST(QuickWrapTyping, AnEditOnAContinuationRowKeepsTheViewAndReportsTheCaret) {
    const struct {
        const char* what;
        std::function<void(QwwTyping&)> edit;
        int32_t wantInRow; // the caret's column in row 3 after the edit
    } edits[] = {
        {"a typed letter", [](QwwTyping& d) { d.Type(QStringLiteral("Z")); }, 3},
        {"Backspace", [](QwwTyping& d) { d.Press(Qt::Key_Backspace); }, 1},
        {"Delete", [](QwwTyping& d) { d.Press(Qt::Key_Delete); }, 2},
        {"a selection deleted",
         [](QwwTyping& d) {
             d.Press(Qt::Key_Right, Qt::ShiftModifier);
             d.Press(Qt::Key_Right, Qt::ShiftModifier);
             d.Press(Qt::Key_Delete);
         },
         2},
    };
    for (const auto& k : edits) {
        SCOPED_TRACE(k.what);
        QwwTyping d(QString(300, u'a') + u'\n' + QStringLiteral("b\n"), 80, 800);
        d.c->C_ShowOption.Include(soHorzLineCursor);
        d.c->C_CursorHorzLineType = chUnder;
        ASSERT_GT(d.ed->FClientWidth, d.X(82));
        d.Press(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i)
            d.Press(Qt::Key_Down);
        d.Press(Qt::Key_Right);
        d.Press(Qt::Key_Right);
        ASSERT_EQ(d.Caret(), (RowCaret{2, 3, 3}));
        k.edit(d);
        EXPECT_EQ(d.ed->FCurrentScrollX, 0) << "the first visible column stays 0";
        EXPECT_EQ(d.Caret().rowOfLine, 3);
        EXPECT_EQ(d.Caret().inRow, k.wantInRow);
        EXPECT_EQ(d.ed->FCurrentX, d.X(k.wantInRow));
        EXPECT_EQ(d.ed->FCurrentY, QWW_GetPosY(d.ed.get(), 3));
        const TCaretPosInfo info = GetCaretPosInfo(d.ed.get());
        EXPECT_EQ(info.ScaleIndex, k.wantInRow + 1) << "the ruler cell is the caret's";
        EXPECT_EQ(info.Index, 240 + k.wantInRow + 1);
        EXPECT_EQ(info.CharIndex, d.c->C_CurCharIndex + 1);
        // Down and Up once more keep the view and bring the caret back to its row.
        d.Press(Qt::Key_Up);
        EXPECT_EQ(d.Caret().rowOfLine, 2);
        EXPECT_EQ(d.ed->FCurrentScrollX, 0);
        EXPECT_TRUE(d.ed->FDidDrawHorzLineCursor);
        EXPECT_EQ(d.ed->FCursorHorzLinePos, QWW_GetPosY(d.ed.get(), 2)) << "the line cursor is on the caret's row";
    }
}

} // namespace

namespace {

// Undoing a caret move under quick wrap brings the caret back and its row into view, wherever the
// view had gone.
TEST(QuickWrapTyping, UndoingAMoveAwayShowsTheCaretsRowAgain) {
    QString text = QString(40, u'a') + u'\n';
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("l%1\n").arg(i);
    QwwTyping d(text);
    d.Press(Qt::Key_Home, Qt::ControlModifier);
    d.Press(Qt::Key_Down);
    d.Press(Qt::Key_Down);
    d.Type(QStringLiteral("Z"));
    ASSERT_EQ(d.Caret(), (RowCaret{1, 2, 2}));
    d.Press(Qt::Key_End, Qt::ControlModifier);
    ASSERT_GT(d.ed->FFirstQuickWordWrapReturnCharY, 10);
    Undo(d.ed.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(d.c->C_CurCharIndex, 21);
    EXPECT_TRUE(d.Doc().startsWith(QString(20, u'a') + u'Z')) << "only the move went back";
    EXPECT_EQ(d.Caret().rowOfLine, 2);
    EXPECT_EQ(d.Caret().inRow, 1);
    EXPECT_GE(d.ed->FCurQuickWordWrapLine, 0);
    EXPECT_LT(d.ed->FCurQuickWordWrapLine, (d.ed->FClientHeight - d.ed->FMarginY) / d.c->C_LineHeight);
    EXPECT_EQ(d.ed->FCurrentY, QWW_GetPosY(d.ed.get(), d.ed->FCurQuickWordWrapLine));
}

// Typing or Return on the bottom row: the caret stays on a shown row, the view moving down by the
// rows the edit pushed the caret below it, and the next Down goes on from there.
TEST(QuickWrapTyping, AnEditOnTheBottomRowKeepsTheCaretOnAShownRow) {
    QString text;
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("あいうえおかきくけこさしす\n"); // rows of 5, 5 and 3 kana
    struct Case {
        const char* what;
        std::function<void(QwwTyping&)> edit;
        int32_t firstRow; // the first shown row after the edit, counted from the document's start
    };
    const Case cases[] = {
        // After the row's end the caret stays on that row; one more character takes it below.
        {"one kana at the row's end", [](QwwTyping& d) { d.Type(QStringLiteral("ん")); }, 0},
        {"two kana", [](QwwTyping& d) { d.Type(QStringLiteral("ん")); d.Type(QStringLiteral("ん")); }, 1},
        {"Return", [](QwwTyping& d) { d.Press(Qt::Key_Return); }, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QwwTyping d(text);
        TCustomEditor& e = *d.ed;
        const int32_t shown = (e.FClientHeight - e.FMarginY) / d.c->C_LineHeight;
        ASSERT_GE(shown, 6);
        ASSERT_EQ(shown % 3, 2); // the bottom row is the second row of its line
        d.Press(Qt::Key_Home, Qt::ControlModifier);
        for (int r = 0; r < shown - 1; ++r)
            d.Press(Qt::Key_Down);
        d.Press(Qt::Key_End);
        ASSERT_EQ(e.FCurQuickWordWrapLine, shown - 1);
        k.edit(d);
        const int first = int(e.FFirstQuickWordWrapReturnCharY) * 3 + e.FVisibleFirstQuickWordWrapLine;
        EXPECT_EQ(first, k.firstRow);
        EXPECT_EQ(e.FCurQuickWordWrapLine, shown - 1);
        EXPECT_EQ(e.FCurrentY, QWW_GetPosY(&e, e.FCurQuickWordWrapLine));
        d.Press(Qt::Key_Down);
        const int after = int(e.FFirstQuickWordWrapReturnCharY) * 3 + e.FVisibleFirstQuickWordWrapLine;
        EXPECT_LE(after - first, 1);
        EXPECT_EQ(e.FCurrentY, QWW_GetPosY(&e, e.FCurQuickWordWrapLine));
    }
}

// Backspace at the start of the first shown row takes the caret onto the row above: the view
// moves up by that row.
TEST(QuickWrapTyping, BackspaceAtTheFirstShownRowBringsTheRowAboveIntoView) {
    QString text;
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("あいうえおかきくけこさしす\n");
    QwwTyping d(text);
    TCustomEditor& e = *d.ed;
    const int32_t shown = (e.FClientHeight - e.FMarginY) / d.c->C_LineHeight;
    d.Press(Qt::Key_Home, Qt::ControlModifier);
    for (int k = 0; k < shown + 3; ++k)
        d.Press(Qt::Key_Down);
    while (e.FCurQuickWordWrapLine > 0)
        d.Press(Qt::Key_Up);
    d.Press(Qt::Key_Home);
    // The view starts at the second row of line 1.
    ASSERT_EQ(e.FFirstQuickWordWrapReturnCharY, 1);
    ASSERT_EQ(e.FVisibleFirstQuickWordWrapLine, 1);
    ASSERT_EQ(d.c->C_CurCharIndex, 19);
    d.Press(Qt::Key_Backspace);
    EXPECT_EQ(d.c->C_CurCharIndex, 18);
    EXPECT_EQ(e.FVisibleFirstQuickWordWrapLine, 0);
    EXPECT_EQ(e.FCurQuickWordWrapLine, 0);
    EXPECT_EQ(e.FCurrentY, QWW_GetPosY(&e, 0));
}

} // namespace
