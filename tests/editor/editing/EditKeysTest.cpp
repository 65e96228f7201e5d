// Typed characters, Return, Backspace and Delete on a pane: after each key the document read back
// from the blocks equals the expected text, the totals add up and the journal holds the steps.
#include <gtest/gtest.h>

#include "EditTestUtil.h"
#include "ScriptedResponder.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/editing/Editors_LineBuffer.h"

namespace {

std::vector<int> S(std::initializer_list<TEditType> l) {
    return std::vector<int>(l.begin(), l.end());
}

struct Setup {
    bool overwrite = false;
    uint8_t ctrlMode = 0;
    bool freeCursor = false;
};

struct TypeCase {
    const char* name;
    QString text;
    int64_t caretLine;
    int32_t caretColumn;
    Setup setup;
    char16_t key;
    QString expect;
    int64_t expectIndex;
    std::vector<int> steps;
};

TEST(EditKeys, TypedCharactersLandInTheBlocksAndTheJournal) {
    const std::vector<TypeCase> cases = {
        {"insert", B("abc~"), 0, 1, {}, u'X', B("aXbc~"), 2, S({etFirstEdit, etKeyPress})},
        {"overwrite", B("abc~"), 0, 1, {true}, u'X', B("aXc~"), 2, S({etFirstEdit, etKeyPressOverWrite})},
        {"overwrite on the line end inserts",
         B("abc~"),
         0,
         3,
         {true},
         u'X',
         B("abcX~"),
         4,
         S({etFirstEdit, etKeyPress})},
        {"control J is a LF line end",
         B("abcd~"),
         0,
         2,
         {false, 1},
         u'J',
         B("ab\ncd~"),
         3,
         S({etFirstEdit, etReturn})},
        {"control M is a CR line end",
         B("abcd~"),
         0,
         2,
         {false, 1},
         u'M',
         B("ab\rcd~"),
         3,
         S({etFirstEdit, etReturn})},
        {"control @ is 0",
         B("ab~"),
         0,
         1,
         {false, 1},
         u'@',
         QStringLiteral("a") + QChar(0) + B("b~"),
         2,
         S({etFirstEdit, etKeyPress})},
        {"control 5 is 31",
         B("ab~"),
         0,
         1,
         {false, 1},
         u'5',
         QStringLiteral("a") + QChar(31) + B("b~"),
         2,
         S({etFirstEdit, etKeyPress})},
        {"mode 2 A is 0x81",
         B("ab~"),
         0,
         1,
         {false, 2},
         u'A',
         QStringLiteral("a") + QChar(0x81) + B("b~"),
         2,
         S({etFirstEdit, etKeyPress})},
        {"a control code in mode 0 is dropped", B("ab~"), 0, 1, {}, u'\x01', B("ab~"), 1, S({})},
        {"blanks fill up to a free caret",
         B("ab~cd"),
         0,
         7,
         {false, 0, true},
         u'x',
         B("ab     x~cd"),
         8,
         S({etFirstEdit, etContinue, etOverLineEnd, etKeyPress})},
        {"rows are added up to a caret below the end",
         B("a~b~c"),
         9,
         0,
         {false, 0, true},
         u'x',
         B("a~b~c~~~~~~~x"),
         13,
         S({etContinue, etOverFileEnd, etOverLineEnd, etKeyPress})},
    };
    for (const TypeCase& k : cases) {
        SCOPED_TRACE(k.name);
        EditDoc d({k.text});
        if (k.setup.freeCursor) d.c->C_CursorOption = TCursorOptions{coFreeCursor_Horz, coFreeCursor_Vert};
        d.c->C_InsertKey = !k.setup.overwrite;
        d.c->C_InputCtrlCodeType = k.setup.ctrlMode;
        SetCurCharXY(d.ed.get(), k.caretColumn, k.caretLine);
        char16_t key = k.key;
        KeyPress(d.ed.get(), key);
        EXPECT_EQ(d.Doc(), k.expect);
        EXPECT_EQ(d.c->C_CurCharIndex, k.expectIndex);
        EXPECT_EQ(d.Steps(), k.steps);
        EXPECT_EQ(d.c->C_UseLineEndCode, LEC_CRLF);
        d.CheckTotals();
    }
}

TEST(EditKeys, OverwritingNeverReplacesTheLineEnd) {
    EditDoc d({B("abc~d")});
    SetCurCharXY(d.ed.get(), 2, 0);
    int64_t first = 0;
    int32_t added = 0;
    d.c->C_CurLineChanged = true;
    OverWriteStrToCurLine(d.ed.get(), QStringLiteral("XYZ"), first, added);
    EXPECT_EQ(d.c->C_CurLineStr.left(d.c->C_CurLineStrLen), QStringLiteral("abXYZ") + QChar(LEC_CRLF));
    EXPECT_EQ(d.c->C_OverWriteStr, QStringLiteral("c"));
    EXPECT_EQ(added, 2);
    EXPECT_EQ(first, 3);
    d.CheckTotals();
}

} // namespace
