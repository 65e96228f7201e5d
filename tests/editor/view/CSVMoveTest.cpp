// The caret's moves between the fields of the column view, driven by real key events on a shown pane:
// Left, Right, Home and End step over hidden fields and stay in place when no shown field lies that
// way, the line end keeps the caret, a quoted delimiter is no field boundary, and the jump to a field.
#include <gtest/gtest.h>

#include <set>

#include "../editing/KeyPaneUtil.h"
#include "editor/view/Editors_CSV.h"
#include "editor/view/Editors_CSVMove.h"
#include "editor/view/Editors_CurPos.h"

namespace {

// Line 0: fields "ab" (columns 0-1), "cd" (3-4), "ef" (6-7), line end at 8. Line 1: the quoted
// "q,r" (0-4), "s" (6), "t" (8), line end at 9.
const QString kText = QStringLiteral("ab,cd,ef\n\"q,r\",s,t\n");

struct CsvKeyPane : KeyPane {
    explicit CsvKeyPane(const std::set<int32_t>& Hidden, TCursorOptions Options = {})
        : KeyPane(kText, Options) {
        Arrange_CSV_Pages(ed.get(), -1, -1);
        for (int32_t f : Hidden)
            c->C_CSV_FieldInfoes[size_t(f)].FieldShow = false;
        Set_ShowFieldIndexes_Init(ed.get());
        int32_t count = 0;
        for (int32_t f = 0; f < c->C_CSV_FieldCount; ++f)
            if (!Hidden.count(f)) Set_ShowFieldIndexes(ed.get(), f, count);
        Set_ShowFieldIndexes_Final(ed.get(), count);
    }
    void AtField(int32_t X, int64_t Y) {
        At(X, Y);
        int32_t start = 1;
        const QStringView text = CaretRowText(*c, start);
        c->C_CSV_CurrentField = CSV_FieldAtColumn(ed.get(), text.mid(start - 1), X);
        c->C_CSV_FixedField = c->C_CSV_CurrentField;
    }
};

TEST(CSVMove, KeysStepOverHiddenFieldsAndStayInsideTheShownOnes) {
    struct Case {
        const char* name;
        std::set<int32_t> hidden;
        bool autoReturn;
        int32_t x;
        int64_t y;
        Qt::Key key;
        int32_t expectX;
        int64_t expectY;
        int32_t expectField;
        int expectBeeps;
    };
    const Case cases[] = {
        {"right into a hidden field", {1}, false, 2, 0, Qt::Key_Right, 6, 0, 2, 0},
        {"left into a hidden field", {1}, false, 6, 0, Qt::Key_Left, 2, 0, 0, 0},
        {"right within a shown field", {}, false, 3, 0, Qt::Key_Right, 4, 0, 1, 0},
        {"right with no shown field after", {2}, false, 5, 0, Qt::Key_Right, 5, 0, 1, 0},
        {"left with no shown field before", {0}, true, 3, 0, Qt::Key_Left, 3, 0, 1, 1},
        {"right over a quoted delimiter", {}, false, 2, 1, Qt::Key_Right, 3, 1, 0, 0},
        {"right after a quoted value", {1}, false, 5, 1, Qt::Key_Right, 8, 1, 2, 0},
        {"right on the line end stays", {}, false, 8, 0, Qt::Key_Right, 8, 0, 2, 0},
        {"left at the first shown field beeps", {0}, false, 6, 1, Qt::Key_Left, 6, 1, 1, 1},
        {"left at the first shown field goes up", {0}, true, 6, 1, Qt::Key_Left, 8, 0, 2, 0},
        {"left at a line start onto a hidden last field", {2}, true, 0, 1, Qt::Key_Left, 5, 0, 1, 0},
        {"home onto the first shown field", {0}, false, 7, 0, Qt::Key_Home, 3, 0, 1, 0},
        {"home onto field 0", {1}, false, 7, 0, Qt::Key_Home, 0, 0, 0, 0},
        {"end onto the last shown field", {2}, false, 0, 0, Qt::Key_End, 5, 0, 1, 0},
        {"end onto the line end", {1}, false, 0, 1, Qt::Key_End, 9, 1, 2, 0},
    };
    for (const Case& k : cases) {
        CsvKeyPane p(k.hidden, k.autoReturn ? TCursorOptions{coAutoReturn} : TCursorOptions{});
        ASSERT_TRUE(p.c->C_CSV_Form) << k.name;
        ASSERT_EQ(p.c->C_CSV_FieldCount, 3) << k.name;
        p.AtField(k.x, k.y);
        p.Press(k.key);
        EXPECT_EQ(p.Caret(), std::make_pair(k.expectX, k.expectY)) << k.name;
        EXPECT_EQ(p.c->C_CSV_CurrentField, k.expectField) << k.name;
        EXPECT_EQ(p.c->C_CSV_FixedField, k.expectField) << k.name;
        EXPECT_EQ(p.beeps, k.expectBeeps) << k.name;
    }
}

TEST(CSVMove, RightMovesIntoAFieldPastTheMeasuredTable) {
    KeyPane p(QStringLiteral("a,b,c,d\n"));
    Arrange_CSV_Pages(p.ed.get(), -1, -1);
    ASSERT_EQ(p.c->C_CSV_FieldCount, 4);
    // The table as measured from records of three fields.
    p.c->C_CSV_FieldInfoes.pop_back();
    p.c->C_CSV_FieldCount = 3;
    Set_ShowFieldIndexes_Init(p.ed.get());
    int32_t count = 0;
    for (int32_t f = 0; f < 3; ++f)
        Set_ShowFieldIndexes(p.ed.get(), f, count);
    Set_ShowFieldIndexes_Final(p.ed.get(), count);
    p.At(5, 0);
    p.Press(Qt::Key_Right);
    EXPECT_EQ(p.Caret(), std::make_pair(6, int64_t(0)));
    EXPECT_EQ(p.c->C_CSV_CurrentField, 3);
}

TEST(CSVMove, CtrlHomeAndCtrlEndGoToTheFirstAndLastRecord) {
    CsvKeyPane p({});
    p.AtField(8, 1);
    p.Press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(p.c->C_CurCharY, 0);
    EXPECT_EQ(p.c->C_CSV_CurrentField, GetCurrentField(p.ed.get()));
    // The empty line holding only the end mark is no record.
    p.AtField(3, 0);
    p.Press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(p.c->C_CurCharY, 1);
    EXPECT_EQ(p.c->C_CSV_CurrentField, GetCurrentField(p.ed.get()));
}

TEST(CSVMove, JumpToAFieldOfTheCaretLine) {
    CsvKeyPane p({1});
    p.AtField(0, 1);
    JumpFieldIndex(p.ed.get(), 2);
    EXPECT_EQ(p.Caret(), std::make_pair(8, int64_t(1)));
    EXPECT_EQ(p.c->C_CSV_CurrentField, 2);
    // A hidden field, a field that does not exist and a negative index leave the caret.
    for (int32_t f : {1, 3, -1}) {
        JumpFieldIndex(p.ed.get(), f);
        EXPECT_EQ(p.Caret(), std::make_pair(8, int64_t(1))) << f;
        EXPECT_EQ(p.c->C_CSV_CurrentField, 2) << f;
    }
    JumpFieldIndex(p.ed.get(), 0);
    EXPECT_EQ(p.Caret(), std::make_pair(0, int64_t(1)));
    EXPECT_EQ(p.c->C_CSV_CurrentField, 0);
}

TEST(CSVMove, InKeyModeLeftAndRightStepFieldByField) {
    struct Case {
        const char* name;
        std::set<int32_t> hidden;
        int32_t x;
        Qt::Key key;
        int times;
        int32_t expectX;
        int32_t expectField;
    };
    const Case cases[] = {
        {"right to the next field", {}, 0, Qt::Key_Right, 1, 3, 1},
        {"right twice to the last field", {}, 1, Qt::Key_Right, 2, 6, 2},
        {"right stays in the last field", {}, 6, Qt::Key_Right, 1, 6, 2},
        {"right over a hidden field", {1}, 0, Qt::Key_Right, 1, 6, 2},
        {"left to the previous field's start", {}, 7, Qt::Key_Left, 1, 3, 1},
        {"left over a hidden field", {1}, 7, Qt::Key_Left, 1, 0, 0},
        {"left stays in the first field", {}, 1, Qt::Key_Left, 1, 1, 0},
    };
    for (const Case& k : cases) {
        CsvKeyPane p(k.hidden);
        p.AtField(k.x, 0);
        p.Press(Qt::Key_Escape);
        ASSERT_TRUE(p.c->C_CSV_Key_Mode) << k.name;
        p.Press(k.key, Qt::NoModifier, k.times);
        EXPECT_EQ(p.Caret(), std::make_pair(k.expectX, int64_t(0))) << k.name;
        EXPECT_EQ(p.c->C_CSV_CurrentField, k.expectField) << k.name;
        EXPECT_EQ(p.beeps, 0) << k.name;
    }
}

TEST(CSVMove, AKeyThatChangesTheFieldRepaintsTheHeaderColumns) {
    CsvKeyPane p({});
    p.AtField(1, 0);
    p.Press(Qt::Key_Escape);
    QCoreApplication::processEvents();
    const auto& f = p.c->C_CSV_FieldInfoes;
    const int32_t x0 = p.ed->FMarginXA, y = p.ed->FClientHeight / 2;
    const auto dirty = [&](int32_t Field) {
        return p.ed->FDirtyRegion.contains(
            QPoint(x0 + f[size_t(Field)].FieldPos - f[size_t(Field)].FieldWidth / 2, y));
    };
    p.ed->FDirtyRegion = QRegion();
    p.Press(Qt::Key_Right);
    EXPECT_EQ(p.c->C_CSV_CurrentField, 1);
    EXPECT_TRUE(dirty(0));
    EXPECT_TRUE(dirty(1));
    EXPECT_FALSE(dirty(2));
}

TEST(CSVMove, AJumpToAFieldOutOfViewScrollsToItsLeftEdge) {
    KeyPane p(QStringLiteral("a,") + QString(60, u'b') + QStringLiteral(",c\n"), {}, 200, 120);
    Arrange_CSV_Pages(p.ed.get(), -1, -1);
    ASSERT_TRUE(p.c->C_CSV_Form);
    const auto& f = p.c->C_CSV_FieldInfoes;
    ASSERT_GT(f[2].FieldPos, p.ed->FClientWidth);
    JumpFieldIndex(p.ed.get(), 2);
    EXPECT_EQ(p.Caret(), std::make_pair(63, int64_t(0)));
    // The field now shows whole (the scroll stops at the end of the columns).
    const int32_t scrollX = p.ed->FCurrentScrollX;
    EXPECT_GT(scrollX, 0);
    EXPECT_GE(p.ed->FMarginXA + f[2].FieldPos - f[2].FieldWidth, p.ed->FMarginX);
    EXPECT_LE(p.ed->FMarginXA + f[2].FieldPos, p.ed->FClientWidth);
    // A field in view does not scroll.
    JumpFieldIndex(p.ed.get(), 2);
    EXPECT_EQ(p.ed->FCurrentScrollX, scrollX);
}

TEST(CSVMove, AClickOnACharacterOfTheSecondFieldPutsTheCaretOnIt) {
    CsvKeyPane p({});
    const TCSV_FieldInfo& f0 = p.c->C_CSV_FieldInfoes[0];
    ASSERT_EQ(p.c->C_CSV_FieldInfoes[1].FieldAlign, u'L');
    // The left half of "d", the second character of field 1, whose text starts at the cell's margin.
    const int32_t x = p.ed->FMarginXA + f0.FieldPos + p.c->C_CSV_FieldHorzMargin + p.c->C_SpaceCharWidth + 1;
    QTest::mouseClick(p.ed.get(), Qt::LeftButton, {}, QPoint(x, int(GetPosY(p.ed.get(), 0)) + 2));
    EXPECT_EQ(p.Caret(), std::make_pair(4, int64_t(0)));
    EXPECT_EQ(p.c->C_CSV_CurrentField, 1);
    // The caret is drawn at the left edge of the character it stands before.
    EXPECT_EQ(p.ed->FCurrentX, x - 1);
}

TEST(CSVMove, UpAndDownKeepTheCaretInItsField) {
    CsvKeyPane p({});
    // After "c" in field 1 of line 0; field 1 of line 1 is "s" at column 6.
    p.AtField(4, 0);
    const int32_t x = p.ed->FCurrentX;
    p.Press(Qt::Key_Down);
    EXPECT_EQ(p.Caret(), std::make_pair(7, int64_t(1)));
    EXPECT_EQ(p.c->C_CSV_CurrentField, 1);
    p.Press(Qt::Key_Up);
    EXPECT_EQ(p.Caret(), std::make_pair(4, int64_t(0)));
    EXPECT_EQ(p.c->C_CSV_CurrentField, 1);
    EXPECT_EQ(p.ed->FCurrentX, x);
}

} // namespace

TEST(CSVMove, DownAndPageDownStopOnTheLastRecordBeforeAnEmptyEndRow) {
    // Two records and the end mark alone on row 2, which holds no record.
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int times;
        TCursorOptions options;
        int expectBeeps;
    };
    const Case cases[] = {
        {"down three times", Qt::Key_Down, Qt::NoModifier, 3, {}, 2},
        {"down with shift", Qt::Key_Down, Qt::ShiftModifier, 3, {}, 2},
        {"page down", Qt::Key_PageDown, Qt::NoModifier, 1, {}, 1},
        {"page down with the free vertical cursor", Qt::Key_PageDown, Qt::NoModifier, 1, {coFreeCursor_Vert}, 1},
    };
    for (const Case& k : cases) {
        KeyPane p(QStringLiteral("aa,bb\ncc,dd\n"), k.options);
        Arrange_CSV_Pages(p.ed.get(), -1, -1);
        ASSERT_TRUE(p.c->C_CSV_Form) << k.name;
        ASSERT_EQ(p.c->C_LastLine, 2) << k.name;
        p.At(1, 0);
        p.Press(k.key, k.mods, k.times);
        EXPECT_EQ(p.Caret(), std::make_pair(1, int64_t(1))) << k.name;
        EXPECT_EQ(p.beeps, k.expectBeeps) << k.name;
    }
    // A last row with a record is reached.
    KeyPane p(QStringLiteral("aa,bb\ncc,dd"));
    Arrange_CSV_Pages(p.ed.get(), -1, -1);
    p.Press(Qt::Key_Down, Qt::NoModifier, 2);
    EXPECT_EQ(p.Caret(), std::make_pair(0, int64_t(1)));
}

TEST(CSVMove, VerticalMovesAimAtTheColumnOfTheLastHorizontalMove) {
    // Field 0 is long on rows 0 and 2 and one character on row 1: passing row 1 the caret comes back
    // to its column on row 2, down and up.
    KeyPane p(QStringLiteral("aaaaaa,b\nc,d\neeeeee,f\n"));
    Arrange_CSV_Pages(p.ed.get(), -1, -1);
    ASSERT_TRUE(p.c->C_CSV_Form);
    p.At(5, 0);
    p.Press(Qt::Key_Down);
    EXPECT_EQ(p.Caret(), std::make_pair(1, int64_t(1))) << "the end of field 0";
    EXPECT_EQ(p.c->C_CSV_CurrentField, 0);
    p.Press(Qt::Key_Down);
    EXPECT_EQ(p.Caret(), std::make_pair(5, int64_t(2)));
    p.Press(Qt::Key_Up, Qt::NoModifier, 2);
    EXPECT_EQ(p.Caret(), std::make_pair(5, int64_t(0)));
}

TEST(CSVMove, TheKeyModeFramesTheCurrentFieldWithItsLineCursors) {
    KeyPane p(QStringLiteral("ab,cd,ef\ngh,ij,kl\n"));
    Arrange_CSV_Pages(p.ed.get(), -1, -1);
    ASSERT_TRUE(p.c->C_CSV_Form);
    p.At(4, 0);
    p.c->C_CSV_CurrentField = p.c->C_CSV_FixedField = 1;
    TCustomEditor* e = p.ed.get();
    QCoreApplication::processEvents();
    const QImage before = e->FBackImage.copy();
    p.Press(Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_TRUE(p.c->C_CSV_Key_Mode);
    ASSERT_TRUE(e->FDidDrawHorzLineCursor);
    const QImage& now = e->FBackImage;
    const TCSV_FieldInfo& field = p.c->C_CSV_FieldInfoes[1];
    const int32_t left = e->FMarginXA + field.FieldPos - field.FieldWidth, right = e->FMarginXA + field.FieldPos;
    const int32_t top = int32_t(GetPosY(e, 0));
    const int32_t bottom = top + std::min<int32_t>(p.c->C_CharHeight + p.c->C_LineSpace, p.c->C_LineHeight) - 1;
    const int32_t inside = (left + right) / 2, outside = right + 4;
    const auto changed = [&](int32_t X, int32_t Y) { return now.pixel(X, Y) != before.pixel(X, Y); };
    // The box's top and bottom lines, two pixels each; under the row only the box is framed.
    for (int32_t y : {top, top + 1, bottom - 1, bottom})
        EXPECT_TRUE(changed(inside, y)) << y;
    EXPECT_FALSE(changed(outside, bottom));
    EXPECT_FALSE(changed(inside, top + 3));
    // The vertical line cursor marks both box edges.
    const int32_t middle = top + p.c->C_LineHeight / 2;
    EXPECT_TRUE(changed(left, middle + p.c->C_LineHeight));
    EXPECT_TRUE(changed(right - 2, middle + p.c->C_LineHeight));
    // The frame follows the caret to the next field.
    p.Press(Qt::Key_Right);
    QCoreApplication::processEvents();
    ASSERT_EQ(p.c->C_CSV_CurrentField, 2);
    const TCSV_FieldInfo& next = p.c->C_CSV_FieldInfoes[2];
    EXPECT_TRUE(changed(e->FMarginXA + next.FieldPos - next.FieldWidth / 2, bottom));
    EXPECT_FALSE(changed(inside, bottom));
    // Leaving the key mode takes the frame away.
    p.Press(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(changed(inside, bottom));
    EXPECT_FALSE(changed(left, middle + p.c->C_LineHeight));
}
