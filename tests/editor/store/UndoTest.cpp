// Undo and redo through the pane: every step recorded by typing, Return with auto indent,
// Backspace, Delete, stream paste and selection delete is taken back and applied again, the text,
// the row flags and the caret coming back exactly.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ScriptedResponder.h"
#include "UndoRandomRun.h"
#include "editor/view/Editors_Scroll.h"
#include "platform/Exceptions.h"

namespace {

using namespace undorun;

TEST(Undo, TypedTextComesOffAndBackOneCommandAtATime) {
    EditDoc d({B("abc~def~")});
    const Snapshot clean = Take(d);
    SetCurCharIndex(d.ed.get(), 1, 0);
    const Snapshot moved = Take(d);
    char16_t k = u'X';
    KeyPress(d.ed.get(), k);
    const Snapshot typed = Take(d);
    ASSERT_EQ(typed.text, B("aXbc~def~"));
    Undo(d.ed.get());
    EXPECT_EQ(Show(Take(d)), Show(moved));
    Redo(d.ed.get());
    EXPECT_EQ(Show(Take(d)), Show(typed));
    Undo(d.ed.get());
    Undo(d.ed.get());
    EXPECT_EQ(Take(d).text, clean.text);
    EXPECT_EQ(d.c->C_PreEditType, etNone);
    EXPECT_EQ(d.c->C_FileChangeCount, 0);
}

TEST(Undo, RandomEditsUndoToEveryStepAndRedoToTheEnd) {
    RunRandomEdits({"UTF-16 work code", ccUTF16LE_BOM, 0, 40});
}

// The journal and the swap files in the other work codes: the typed characters all lie inside code
// page 932.
TEST(Undo, RandomEditsInAShiftJISWorkCode) {
    RunRandomEdits({"Shift_JIS work code", ccShift_JIS, 0, 15});
}

TEST(Undo, RandomEditsInAUTF8WorkCode) {
    RunRandomEdits({"UTF-8 work code", ccUTF8, 0, 15});
}

// The same edits typed on the shown pane: characters, Return, Backspace and Delete.
TEST(Undo, RandomKeysOnThePane) {
    RunRandomEdits({"keys", ccUTF16LE_BOM, 0, 15, {}, false, true});
}

// Blocks of a few characters: edits split and join blocks, and undo and redo cross block ends.
TEST(Undo, RandomEditsOverSmallBlocks) {
    RunRandomEdits({"blocks of 8 characters", ccUTF16LE_BOM, 8, 12});
}

// Sequences cut down from random runs that once went wrong, each run as the random run runs.
TEST(Undo, CutDownSequences) {
    struct Row {
        const char* name;
        int32_t blockLength;
        std::vector<std::string> steps;
    };
    const std::vector<Row> rows = {
        // A paint after the redone delete released the caret's block (it was not among the visible
        // ones): the group typed into the line buffer then never reached the block.
        {"a group redone after a delete at the document's end, blocks of 8 characters",
         8,
         {"move 21", "return", "select-delete 11..13", "paste   r\n", "paste xy", "select-delete 28..29",
          "nested group"}},
    };
    for (const Row& row : rows)
        RunScript({row.name, ccUTF16LE_BOM, row.blockLength, 1}, row.steps);
}

// The line commands go back in one command each, also over small blocks.
TEST(Undo, RandomEditsWithTheLineCommands) {
    RunRandomEdits({"line commands", ccUTF16LE_BOM, 0, 15, {}, true});
    RunRandomEdits({"line commands, blocks of 8 characters", ccUTF16LE_BOM, 8, 8, {}, true});
}

TEST(Undo, RandomEditsOverTinyBlocksAndAShiftJISWorkCode) {
    RunRandomEdits({"blocks of 4 characters", ccUTF16LE_BOM, 4, 8});
    RunRandomEdits({"blocks of 8 characters, Shift_JIS work code", ccShift_JIS, 8, 6});
}

// The Return key of the pane: the caret line is marked edited before the line end.
void PressReturn(TCustomEditor* e) {
    Start_ReEdit(e);
    SetCurLineEdited(e, 1);
    ReturnKey(e, Qt::NoModifier);
}

struct EdgeCase {
    const char* name;
    std::vector<QString> blocks;
    int64_t caret;
    int32_t over;
    TCharacterCodeType work;
    std::function<void(EditDoc&)> edit;
};

// One undo command takes the edit back whole, one redo command applies it again: the text, the row
// flags and the caret before and after, the clean state, and the redo stack empty again.
TEST(Undo, EditsComeBackWholeInOneCommand) {
    const std::vector<EdgeCase> cases = {
        {"an indented line end",
         {B("  ab~")},
         4,
         0,
         ccUTF16LE_BOM,
         [](EditDoc& d) { PressReturn(d.ed.get()); }},
        {"an indented line end, Shift_JIS work code",
         {QStringLiteral("\u3000 \u3000ab~").replace(u'~', QChar(LEC_CRLF)) + QChar(EOF_CHAR)},
         5,
         0,
         ccShift_JIS,
         [](EditDoc& d) {
             d.c->C_CursorOption.Include(coAutoIndentWideSpace);
             PressReturn(d.ed.get());
         }},
        {"an indented line end, UTF-8 work code",
         {QStringLiteral("\u3000\tab~").replace(u'~', QChar(LEC_CRLF)) + QChar(EOF_CHAR)},
         4,
         0,
         ccUTF8,
         [](EditDoc& d) {
             d.c->C_CursorOption.Include(coAutoIndentWideSpace);
             PressReturn(d.ed.get());
         }},
        {"backspace",
         {B("abc~")},
         2,
         0,
         ccUTF16LE_BOM,
         [](EditDoc& d) { BackSpaceKey(d.ed.get(), Qt::NoModifier); }},
        {"delete",
         {B("abc~")},
         1,
         0,
         ccUTF16LE_BOM,
         [](EditDoc& d) { DeleteKey(d.ed.get(), Qt::NoModifier); }},
        {"a surrogate pair deleted",
         {QStringLiteral("a\U0001F600b") + QChar(EOF_CHAR)},
         1,
         0,
         ccUTF16LE_BOM,
         [](EditDoc& d) { DeleteKey(d.ed.get(), Qt::NoModifier); }},
        {"a join across a block end",
         {QStringLiteral("ab\r"), B("cd~")},
         2,
         0,
         ccUTF16LE_BOM,
         [](EditDoc& d) { DeleteKey(d.ed.get(), Qt::NoModifier); }},
        {"a backspace join at the top of a block of one line",
         {QStringLiteral(" \x7f\x7f"), QStringLiteral("efg\n"), B("hij")},
         3,
         0,
         ccUTF16LE_BOM,
         [](EditDoc& d) { BackSpaceKey(d.ed.get(), Qt::NoModifier); }},
        {"a join of two blocks of one line each",
         {QStringLiteral("ab\n"), QStringLiteral("cd\n"), B("ef")},
         2,
         0,
         ccUTF16LE_BOM,
         [](EditDoc& d) { DeleteKey(d.ed.get(), Qt::NoModifier); }},
        {"a backspace join of a CR LF line",
         {B("ab~cd~")},
         3,
         0,
         ccUTF16LE_BOM,
         [](EditDoc& d) { BackSpaceKey(d.ed.get(), Qt::NoModifier); }},
        {"a deletion holding CR LF pairs",
         {B("ab~cd~ef~")},
         1,
         0,
         ccShift_JIS,
         [](EditDoc& d) {
             SetSelectRange(d.ed.get(), 1, 7, 0, 0, stSerial, true, false);
             SelDelete(d.ed.get(), false);
         }},
        {"a select-all delete",
         {QStringLiteral("ab\n"), B("cd~")},
         0,
         0,
         ccUTF16LE_BOM,
         [](EditDoc& d) {
             SelectAll(d.ed.get());
             SelDelete(d.ed.get(), false);
         }},
        {"a stream paste of several lines",
         {B("ab~cd~")},
         1,
         0,
         ccShift_JIS,
         [](EditDoc& d) { PasteStrSerial(d.ed.get(), QStringLiteral("x\r\ny\nz\u3042")); }},
        {"a delete line, the caret inside the line",
         {B("ab~cde~f")},
         5,
         0,
         ccUTF16LE_BOM,
         [](EditDoc& d) { DeleteLine(d.ed.get()); }},
        {"typing far past the line end",
         {B("ab~cd")},
         6,
         4,
         ccUTF16LE_BOM,
         [](EditDoc& d) {
             char16_t k = u'q';
             KeyPress(d.ed.get(), k);
         }},
    };
    for (const EdgeCase& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedResponder boxes;
        EditDoc d(k.blocks);
        d.c->C_WorkFileCharCode = k.work;
        d.c->C_CursorOption.Include(coAutoIndent);
        d.c->C_CursorOption.Include(coOverLineEndAtUndo);
        SetCurCharIndex(d.ed.get(), k.caret, k.over);
        const Snapshot before = Take(d);
        k.edit(d);
        const Snapshot after = Take(d);
        ASSERT_NE(after.text, before.text);
        d.CheckTotals();
        Undo(d.ed.get());
        EXPECT_EQ(Show(Take(d)), Show(before));
        d.CheckTotals();
        EXPECT_EQ(d.c->C_FileChangeCount, 0);
        EXPECT_EQ(d.c->C_UndoCount, d.c->C_RedoCount);
        Redo(d.ed.get());
        // A selection recorded before the edit comes back first, by a command of its own.
        if (Take(d).text == before.text) Redo(d.ed.get());
        EXPECT_EQ(Show(Take(d)), Show(after));
        d.CheckTotals();
        EXPECT_EQ(d.c->C_UndoCount, 0);
        EXPECT_EQ(d.c->C_UndoSaveInfoFilePos, 0) << "the redo stack is empty again";
        EXPECT_TRUE(boxes.Shown.empty()) << boxes.LastText().toStdString();
    }
}

// Two panes of one editor control over the document of d.
struct TwoPanes {
    TEditors box;
    TCustomEditor* one;
    TCustomEditor* two;
    explicit TwoPanes(EditDoc& d) {
        // The control's panes 2 and 3 show the document of d in place of the control's own.
        box.FreeUnitEditor(1);
        box.FCommon = d.c;
        auto* a = new TUnitEditor(&box, d.c, 2);
        auto* b = new TUnitEditor(&box, d.c, 3);
        box.FEditor[2] = a;
        box.FEditor[3] = b;
        one = a;
        two = b;
        for (TCustomEditor* p : {one, two})
            p->SetMeasurer(&d.measurer);
        box.resize(400, 300);
        one->setGeometry(0, 0, 400, 140);
        two->setGeometry(0, 150, 400, 140);
        box.show();
        QCoreApplication::processEvents();
        box.FWinCount = 3;
    }
    // The text of the pane's first visible line.
    static QString TopLine(EditDoc& d, TCustomEditor* p) {
        QString text = d.Doc();
        for (QChar& u : text)
            if (Model::LineEnd(u.unicode())) u = u'\n';
        return text.split(u'\n').value(qsizetype(p->FVisibleFirstLine));
    }
};

// An edit made in one pane is undone from the other and redone from the first: the text and the
// caret come back in one command each, and the first pane stays scrolled to its text.
TEST(Undo, APaneUndoesWhatAnotherPaneOfTheDocumentTyped) {
    std::vector<QString> blocks;
    for (int b = 0; b < 6; ++b) {
        QString s;
        for (int k = 0; k < 5; ++k)
            s += QStringLiteral("line%1\n").arg(5 * b + k, 2, 10, QChar(u'0'));
        blocks.push_back(b < 5 ? s : s + QChar(EOF_CHAR));
    }
    EditDoc d(blocks);
    d.c->C_CursorOption = TCursorOptions{coAutoIndent};
    TwoPanes panes(d);
    TCustomEditor* one = panes.one;
    TCustomEditor* two = panes.two;
    const int32_t h = d.c->C_LineHeight;
    SetScrollY(one, 10 * int64_t(h), one->FCurrentScrollY);
    panes.box.FActiveEditor = one;
    const int64_t at = 12 * 7 + 2;
    SetCurCharIndex(one, at, 0);
    const Snapshot clean = Take(d);
    const QString top = TwoPanes::TopLine(d, one);
    ASSERT_EQ(top, QStringLiteral("line10"));

    char16_t k = u'X';
    KeyPress(one, k);
    const Snapshot typed = Take(d);
    PressReturn(one);
    const Snapshot returned = Take(d);
    ASSERT_EQ(returned.text.mid(at, 3), QStringLiteral("X") + QChar(LEC_CRLF) + QStringLiteral("n"));

    panes.box.FActiveEditor = two;
    Undo(two);
    EXPECT_EQ(Show(Take(d)), Show(typed));
    Undo(two);
    EXPECT_EQ(Show(Take(d)), Show(clean));
    EXPECT_EQ(d.c->C_FileChangeCount, 0);
    EXPECT_EQ(one->FVisibleFirstLine, 10);
    EXPECT_EQ(TwoPanes::TopLine(d, one), top);

    panes.box.FActiveEditor = one;
    Redo(one);
    Redo(one);
    EXPECT_EQ(Show(Take(d)), Show(returned));
    EXPECT_EQ(d.c->C_UndoCount, 0);
    EXPECT_EQ(TwoPanes::TopLine(d, one), top);
}

TEST(Undo, AnEmptyJournalOnlyMovesTheCaretToTheEditStart) {
    EditDoc d({B("abc~def")});
    d.c->C_EditStartCharIndex = 2;
    SetCurCharIndex(d.ed.get(), 5, 0);
    const QString text = d.Doc();
    Undo(d.ed.get());
    EXPECT_EQ(d.Doc(), text);
    EXPECT_EQ(d.c->C_CurCharIndex, 2);
    Redo(d.ed.get());
    EXPECT_EQ(d.Doc(), text);
    EXPECT_EQ(d.c->C_CurCharIndex, 2);
}

TEST(Undo, AfterTheUserMovedTheCaretTheFirstCommandOnlyBringsItBack) {
    EditDoc d({B("abc~def")});
    SetCurCharIndex(d.ed.get(), 1, 0);
    for (char16_t k : {u'x', u'y'})
        KeyPress(d.ed.get(), k);
    Undo(d.ed.get());
    ASSERT_EQ(d.Doc(), B("axbc~def"));
    const int64_t left = d.c->C_CurCharIndex;
    d.ed->SetLastEditInfo();
    SetCurCharIndex(d.ed.get(), 6, 0);
    MoveCursor(d.ed.get());
    Undo(d.ed.get());
    EXPECT_EQ(Take(d).text, B("axbc~def"));
    EXPECT_EQ(d.c->C_CurCharIndex, left);
    Undo(d.ed.get());
    EXPECT_EQ(Show(Take(d)), Show(Snapshot{B("abc~def"), {false, false}, 1, {}}));
}

TEST(Undo, ReadOnlyDocumentsAndNothingToRedoChangeNothing) {
    EditDoc d({B("abc")});
    char16_t k = u'x';
    KeyPress(d.ed.get(), k);
    Redo(d.ed.get());
    EXPECT_EQ(d.Doc(), B("xabc")) << "nothing was undone";
    d.c->C_IsReadOnly = true;
    Undo(d.ed.get());
    EXPECT_EQ(d.Doc(), B("xabc"));
    d.c->C_IsReadOnly = false;
    Undo(d.ed.get());
    EXPECT_EQ(d.Doc(), B("abc"));
    d.c->C_IsReadOnly = true;
    Redo(d.ed.get());
    EXPECT_EQ(d.Doc(), B("abc"));
    EXPECT_EQ(d.c->C_UndoCount, 2) << "the typed character and its first-edit mark";
}

TEST(Undo, BracketedGroupsNestedOrNotGoInOneCommand) {
    EditDoc d({B("abc~")});
    SetCurCharIndex(d.ed.get(), 0, 0);
    DoEdit_EditBegin(d.ed.get());
    for (char16_t k : {u'1', u'2'})
        KeyPress(d.ed.get(), k);
    DoEdit_EditBegin(d.ed.get());
    KeyPress(d.ed.get(), *std::make_unique<char16_t>(u'3'));
    DoEdit_EditEnd(d.ed.get());
    DeleteKey(d.ed.get(), Qt::NoModifier);
    DoEdit_EditEnd(d.ed.get());
    const Snapshot grouped = Take(d);
    ASSERT_EQ(grouped.text, B("123bc~"));
    Undo(d.ed.get());
    EXPECT_EQ(d.Doc(), B("abc~"));
    EXPECT_EQ(d.c->C_UndoEditCount, 0);
    Redo(d.ed.get());
    EXPECT_EQ(Show(Take(d)), Show(grouped));
    EXPECT_EQ(d.c->C_RedoEditCount, 0);
}

TEST(Undo, ADamagedJournalIsReportedAndLeavesNoBusyFlag) {
    EditDoc d({B("abc")});
    SetCurCharIndex(d.ed.get(), 1, 0);
    DeleteKey(d.ed.get(), Qt::NoModifier);
    // The info of the Delete step is gone from its part.
    d.c->C_UndoEditInfoFile->resize(0);
    d.c->C_UndoEditInfoFileSize = 0;
    d.c->C_UndoEditInfoFilePos = 0;
    EXPECT_THROW(Undo(d.ed.get()), EFileError);
    EXPECT_FALSE(d.c->C_Undoing);
    EXPECT_FALSE(d.c->C_UndoWorking);
    EXPECT_EQ(d.Doc(), B("ac")) << "no wrong text is made";
    EXPECT_THROW(Redo(d.ed.get()), EFileError);
    EXPECT_FALSE(d.c->C_Redoing);
    EXPECT_FALSE(d.c->C_UndoWorking);
}

} // namespace
