// Jumps by display line, logical line, page, character index, bookmark and in the CSV view.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "ViewTestUtil.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Jump.h"
#include "editor/view/Editors_Scroll.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A shown pane over 300 short lines, the caret at line 100.
struct Lines : ViewDoc {
    explicit Lines(const QString& tail = QString(QChar(0xFFFF)), int32_t wrap = 0) {
        QString t;
        for (int i = 0; i < 300; ++i)
            t += u"L%1\n"_s.arg(i);
        Build({t + tail}, wrap);
        ed->resize(400, 300);
        ed->show();
        QCoreApplication::processEvents();
        SetCurCharXY(ed.get(), 0, 100);
    }
    void Options(bool vFromZero, bool pageFromZero) {
        if (vFromZero)
            c->C_WindowOption.Include(woVScaleFromZero);
        else
            c->C_WindowOption.Exclude(woVScaleFromZero);
        if (pageFromZero)
            c->C_WindowOption.Include(woPageFromZero);
        else
            c->C_WindowOption.Exclude(woPageFromZero);
    }
};

TEST(Jump, NumberedJumpsCountFromOneOrZeroAndClamp) {
    // Lines hold 300 lines and the empty last one: C_LastLine is 300.
    enum Kind { A, C, D };
    struct Case {
        Kind kind;
        bool vZero, pageZero;
        int32_t from;
        int64_t page, n;
        int64_t wantLine, wantIndex; // -1: not checked
    };
    const Case cases[] = {
        {A, false, false, 0, 0, 1, 0, -1},
        {A, true, false, 0, 0, 0, 0, -1},
        {A, false, false, 0, 0, 0, 0, -1}, // -1 is clamped to 0
        {A, false, false, 0, 0, 5, 4, -1},
        {A, true, false, 0, 0, 5, 5, -1},
        {A, false, false, 1, 0, 30, 70, -1},
        {A, false, false, 1, 0, 500, 0, -1}, // back beyond the top
        {A, false, false, 2, 0, 7, 107, -1},
        {A, false, false, 2, 0, 5000, 300, -1}, // forward beyond the end
        {A, false, false, 3, 0, 5, 100, -1},    // no such request
        {C, false, false, 0, 2, 1, 50, -1},
        {C, true, true, 0, 2, 1, 101, -1},
        {C, false, false, 1, 1, 10, 40, -1},
        {C, false, false, 2, 1, 10, 160, -1},
        {D, false, false, 0, 0, 1, 0, 0},
        {D, true, false, 0, 0, 1, 0, 0},  // indexes always count from 1
        {D, false, false, 0, 0, 9, 2, 8}, // "L0\nL1\nL2\n": index 8 is on line 2
        {D, false, false, 2, 0, 4, -1, -1},
        {D, false, false, 0, 0, 1000000, 300, -1}, // to the end of the text
    };
    for (const Case& k : cases) {
        Lines d;
        d.Options(k.vZero, k.pageZero);
        d.c->C_PageLines = 50;
        const int64_t before = d.c->C_CurCharIndex;
        switch (k.kind) {
        case A:
            JumpA(d.ed.get(), k.from, k.n);
            break;
        case C:
            JumpC(d.ed.get(), k.from, k.page, k.n, false);
            break;
        case D:
            JumpD(d.ed.get(), k.from, k.n);
            break;
        }
        const int row = int(&k - cases);
        if (k.wantLine >= 0) {
            EXPECT_EQ(d.c->C_CurCharY, k.wantLine) << "row " << row;
        }
        if (k.wantIndex >= 0) {
            EXPECT_EQ(d.c->C_CurCharIndex, k.wantIndex) << "row " << row;
        }
        if (k.kind == D && k.from == 2) {
            EXPECT_EQ(d.c->C_CurCharIndex, before + k.n) << "row " << row;
        }
        if (k.kind != D) {
            EXPECT_EQ(d.c->C_CurCharX, 0) << "row " << row;
        }
    }
}

TEST(Jump, ALogicalLineJumpGoesToItsFirstOrLastRow) {
    // Wrapped at 4 cells: "abcdefghij" takes three rows, "xy" one; the text ends without a line end.
    ViewDoc d;
    d.Build({u"abcdefghij\nxy\nabcdefghij"_s + QChar(0xFFFF)}, 4);
    d.ed->resize(400, 300);
    d.ed->show();
    QCoreApplication::processEvents();
    struct Case {
        int64_t line;
        bool last;
        int64_t want;
    };
    for (const Case& k : {Case{1, false, 0}, Case{1, true, 2}, Case{2, true, 3}, Case{3, false, 4},
                          Case{3, true, d.c->C_LastLine}, Case{9, false, 4}}) {
        JumpB(d.ed.get(), 0, k.line, k.last);
        EXPECT_EQ(d.c->C_CurCharY, k.want) << k.line << " " << k.last;
    }
    // With the rulers numbering logical lines, pages count logical lines too.
    d.c->C_ShowWordWrapOnlyReturn = true;
    d.c->C_PageLines = 2;
    JumpC(d.ed.get(), 0, 2, 1, true);
    EXPECT_EQ(d.c->C_CurCharY, d.c->C_LastLine);
    JumpC(d.ed.get(), 0, 1, 2, false);
    EXPECT_EQ(d.c->C_CurCharY, 3);
}

TEST(Jump, ACharacterJumpNeverSplitsASurrogatePair) {
    ViewDoc d;
    d.Build({u"ab"_s + QChar(0xD83D) + QChar(0xDE00) + u"cd\n"_s + QChar(0xFFFF)});
    d.ed->resize(400, 300);
    d.ed->show();
    JumpCharIndex(d.ed.get(), 3);
    EXPECT_EQ(d.c->C_CurCharIndex, 2);
    JumpCharIndex(d.ed.get(), 4);
    EXPECT_EQ(d.c->C_CurCharIndex, 4);
    EXPECT_FALSE(JumpCharIndexA(d.ed.get(), 4));
}

// A bookmark jump within the shown rows takes the caret line's rule along: the old row shows no
// rule afterwards, also when the rule was drawn before the pane took the focus (the focus colours
// differ, and the rule goes off in the pattern it was drawn in).
TEST(Jump, ABookmarkJumpTakesTheCaretLinesRuleAlong) {
    Lines d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_FocusLineCursorBkColor = 0x0000FF;
    c.C_FocusLineCursorFgColor = 0x00FF00;
    c.C_NonFocusLineCursorBkColor = 0xFF0000;
    c.C_NonFocusLineCursorFgColor = 0x00FFFF;
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    MoveCurrentA(&e, 0, 0);
    e.repaint();
    MoveCurrentA(&e, 0, 2);
    e.repaint();
    QCoreApplication::processEvents();
    const QImage plain = e.FBackImage.copy();
    TShowOptions on = c.C_ShowOption;
    on.Include(soHorzLineCursor);
    e.SetShowOption(on);
    QCoreApplication::processEvents();
    ASSERT_TRUE(e.FDidDrawHorzLineCursor);
    ASSERT_FALSE(e.hasFocus());
    const int64_t oldY = e.FCursorHorzLinePos;
    const auto row = [](const QImage& Image, int64_t Y) {
        return QByteArray(reinterpret_cast<const char*>(Image.constScanLine(int(Y))), int(Image.bytesPerLine()));
    };
    ASSERT_NE(row(e.FBackImage, oldY), row(plain, oldY));
    // The pane takes the focus, as when its window comes forward for the jump.
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    e.setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(e.hasFocus());
    // Line 5 starts at character 15 ("L0\n" .. "L4\n").
    c.C_BookMarkIDs = {u"id"_s};
    c.C_BookMarkNames = {u"name"_s};
    c.C_BookMarkPoses = {15};
    c.C_BookMarkAccesses = {0};
    c.C_BookMarkCreateTimes = {1.0};
    c.C_BookMarkAccessTimes = {1.0};
    c.C_BookMarkCount = 1;
    ASSERT_EQ(JumpBookMark(&e, u"id"_s, u"name"_s), 0);
    ASSERT_EQ(c.C_CurCharY, 5);
    EXPECT_EQ(row(e.FBackImage, oldY), row(plain, oldY)) << "the old row keeps a rule";
    EXPECT_TRUE(e.FDidDrawHorzLineCursor);
    EXPECT_EQ(e.FCursorHorzLinePos, GetPosY(&e, 5));
    EXPECT_NE(row(e.FBackImage, e.FCursorHorzLinePos), row(plain, e.FCursorHorzLinePos));
}

TEST(Jump, BookmarksMatchExactlyAndCountTheirAccesses) {
    Lines d;
    TCommonData& c = *d.c;
    c.C_BookMarkIDs = {u"id"_s, u"id"_s, u"id"_s};
    c.C_BookMarkNames = {u"Name"_s, u"name"_s, u"gone"_s};
    c.C_BookMarkPoses = {12, 40, -1};
    c.C_BookMarkAccesses = {0, 0, 0};
    c.C_BookMarkCreateTimes = {1.0, 1.0, 1.0};
    c.C_BookMarkAccessTimes = {1.0, 1.0, 1.0};
    c.C_BookMarkCount = 3;
    EXPECT_EQ(JumpBookMark(d.ed.get(), u"id"_s, u"name"_s), 1);
    EXPECT_EQ(c.C_CurCharIndex, 40);
    EXPECT_EQ(c.C_BookMarkAccesses[1], 1u);
    EXPECT_GT(c.C_BookMarkAccessTimes[1], 40000.0);
    // Already there: no jump, no count.
    EXPECT_EQ(JumpBookMark(d.ed.get(), u"id"_s, u"name"_s), -1);
    EXPECT_EQ(c.C_BookMarkAccesses[1], 1u);
    EXPECT_EQ(JumpBookMark(d.ed.get(), u"ID"_s, u"name"_s), -1);
    EXPECT_EQ(JumpBookMark(d.ed.get(), u"id"_s, u"gone"_s), -1);
    EXPECT_EQ(c.C_CurCharIndex, 40);
    EXPECT_EQ(c.C_BookMarkAccesses[0], 0u);
}

TEST(Jump, TheCsvLastRecordSkipsTheEmptyLastLineAndKeepsFieldAndScroll) {
    Lines d;
    TCommonData& c = *d.c;
    c.C_CSV_Form = true;
    c.C_CSV_CurrentField = 2;
    c.C_CSV_FixedField = 2;
    Jump_CSV_Last(d.ed.get());
    EXPECT_EQ(c.C_CurCharY, 299);
    EXPECT_EQ(c.C_CSV_CurrentField, 2);
    Jump_CSV_Top(d.ed.get());
    EXPECT_EQ(c.C_CurCharY, 0);
    // A logical-line jump in the CSV view is a display-line jump.
    JumpB(d.ed.get(), 0, 7, true);
    EXPECT_EQ(c.C_CurCharY, 6);

    Lines noBreak(u"last"_s + QChar(0xFFFF));
    noBreak.c->C_CSV_Form = true;
    Jump_CSV_Last(noBreak.ed.get());
    EXPECT_EQ(noBreak.c->C_CurCharY, 300);

    ViewDoc empty;
    empty.Build({QString(QChar(0xFFFF))});
    empty.c->C_CSV_Form = true;
    Jump_CSV_Last(empty.ed.get());
    EXPECT_EQ(empty.c->C_CurCharY, 0);
}

} // namespace
