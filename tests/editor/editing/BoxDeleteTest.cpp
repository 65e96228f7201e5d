// Deleting box selections made by Alt-drags: the text of every row, the pieces logged to DeleteData
// byte for byte, and undo and redo giving back the very same blocks in each work code, also over
// swapped-out blocks, several journal parts and damaged blocks or journals.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "EditTestUtil.h"
#include "Editors_BoxDelete.h"
#include "Editors_Redo.h"
#include "Editors_SelDelete.h"
#include "Editors_Undo.h"
#include "ScriptedResponder.h"
#include "platform/BinaryIO.h"
#include "platform/Exceptions.h"
#include "platform/FileWriter.h"
#include "platform/Tuning.h"

namespace {

// An editor document that can be box-selected and whose journal text is written in a chosen work
// code. A test drags out a box, calls SelDelete, and then compares the blocks, the journal parts
// and the results of Undo and Redo. The work code is set before the first delete, because the
// bytes logged depend on it.
struct BoxDoc : EditDoc {
    BoxDoc(const std::vector<QString>& blocks, TCharacterCodeType code) : EditDoc(blocks) {
        c->C_EditOption.Include(eoCanSelect);
        c->C_WorkFileCharCode = code;
    }
    // Every block but the caret's written to its swap file and released.
    void SwapOut() {
        // The caret's line goes back into its block first, so that the block texts are current
        // before they are written out. A block whose text is already empty is skipped, since it
        // holds nothing to write.
        ed->SetCurLineToStrMass();
        for (int32_t i = 0; i < c->C_Lines->Count(); ++i) {
            PStrMass m = c->C_Lines->Get(i);
            if (i != c->C_CurMassIndex && !m->MassStr.isEmpty()) DeleteMassInfo(ed.get(), m);
        }
    }
    QByteArray Part(TUndoDataType kind, int32_t index) {
        // The journal files are still open for writing here. Without the flush, the bytes read
        // back through the file name could lack the last steps.
        if (c->C_DeleteDataFile) c->C_DeleteDataFile->flush();
        if (c->C_UndoEditInfoFile) c->C_UndoEditInfoFile->flush();
        return testsupport::ReadFile(GetUndoFileName(ed.get(), kind, index));
    }
};

// A block text in block coding without the end mark ("~" the CR LF code).
QString T(const char* s) {
    // The end mark is one character at the end of B's result, and only the last block of a
    // document may carry it. Blocks before the last are therefore built with T.
    return B(s).chopped(1);
}

// The three codes differ in what a character costs in the log. The half-width ｱ takes two bytes in
// UTF-16, one in Shift_JIS and three in UTF-8.
const TCharacterCodeType kCodes[] = {ccUTF16LE_BOM, ccShift_JIS, ccUTF8};

// Any code other than the first two is named UTF-8, so a code added to kCodes needs its own branch
// here.
std::string CodeName(TCharacterCodeType code) {
    return code == ccUTF16LE_BOM ? "UTF-16" : code == ccShift_JIS ? "Shift_JIS" : "UTF-8";
}

// The text of the blocks and the edited mark of every row ("." or "e", after a "|").
QString Blocks(BoxDoc& d) {
    // The caret's line is put back first, so that an edit still held there shows in the result.
    d.ed->SetCurLineToStrMass();
    QString text, marks;
    for (int32_t i = 0; i < d.c->C_Lines->Count(); ++i) {
        const bool loaded = DoLoadMassInfo(d.ed.get(), i);
        PStrMass m = d.c->C_Lines->Get(i);
        text += m->MassStr;
        for (TLineInfos f : m->LineInfo)
            marks += (f & LI_BIT(liEdited)) ? u'e' : u'.';
        // Only a block loaded by this call is released again. The snapshot thus leaves swapped-out
        // blocks swapped out and doesn't change what the following delete or undo has to load.
        if (loaded) DeleteMassInfo(d.ed.get(), m);
    }
    return text + u'|' + marks;
}

TEST(BoxDelete, AltDragDeletesTheColumnsOfEveryRowAndUndoRedoGiveTheSameBlocks) {
    struct Case {
        const char* name;
        std::vector<QString> blocks;
        int64_t line1;
        int32_t col1;
        int64_t line2;
        int32_t col2;
        QString want;
    };
    // Columns count from 0 and the right one is exclusive: 2 to 5 takes "cde" out of "abcdef" and
    // nothing from "ab". In the upward drag the corners are swapped, yet rows 0 to 3 lose columns
    // 2 to 5, so "0123" becomes "01". In the full-width case い fills columns 3 and 4 and goes,
    // while あ and う lie outside.
    const Case cases[] = {
        {"ragged rows, an empty one and each line-end code",
         {T("abcdef\nab\r\rabcdefgh~xyz\n"), B("last")},
         0,
         2,
         3,
         5,
         B("abf\nab\r\rabfgh~xyz\nlast")},
        {"upward drag over three blocks, swapped out",
         {T("0123456789\n0123\n"), T("0123456789~"), B("01234567")},
         3,
         6,
         0,
         2,
         B("016789\n01\n016789~0167")},
        {"box reaching the last row keeps the end mark",
         {B("abc\nabc")},
         0,
         1,
         1,
         6,
         QStringLiteral("a\na") + QChar(EOF_CHAR)},
        {"full-width characters wholly inside go, halves stay",
         {B("aあいうb\nxyzxyzxyz")},
         0,
         3,
         1,
         5,
         B("aあうb\nxyzzxyz")},
    };
    for (const TCharacterCodeType code : kCodes) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name + (" in " + CodeName(code)));
            ScriptedResponder answers;
            BoxDoc d(k.blocks, code);
            // The caret's block is never swapped out, so a document of one block would gain
            // nothing from this.
            if (k.blocks.size() > 1) d.SwapOut();
            const QString before = Blocks(d);
            d.AltDrag(k.line1, k.col1, k.line2, k.col2);
            ASSERT_EQ(d.c->C_SelectType, stBox);
            SelDelete(d.ed.get(), false);
            EXPECT_EQ(d.Doc(), k.want);
            d.CheckTotals();
            const QString after = Blocks(d);
            EXPECT_EQ(d.c->C_SelectType, stNone);
            // The second round proves that an undo and a redo leave the journal usable. The
            // snapshots hold the edited marks as well as the text, so undo must also take back the
            // marks the delete set.
            for (int round = 0; round < 2; ++round) {
                Undo(d.ed.get());
                EXPECT_EQ(Blocks(d), before) << "undo " << round;
                d.CheckTotals();
                Redo(d.ed.get());
                EXPECT_EQ(Blocks(d), after) << "redo " << round;
                d.CheckTotals();
            }
            EXPECT_TRUE(answers.Shown.empty());
        }
    }
}

// Each header is a flag byte, a four-byte position and a four-byte length, low byte first. The
// position is 1-based within its line: the second piece says 2 although it starts at the block's
// seventh character. The length counts units of the work code, so "bc" has length 2 in UTF-16 with
// four bytes of text, while "ｱb" has length 4 in UTF-8.
TEST(BoxDelete, PiecesAreLoggedAsNineByteHeadersAndTheWorkCodesText) {
    // Line 0 loses "bc" at position 2; line 1 loses half-width katakana and "b" at position 2.
    struct Case {
        TCharacterCodeType code;
        QByteArray pieces;
    };
    const Case cases[] = {
        {ccUTF16LE_BOM, QByteArray::fromHex("01020000000200000062006300"
                                            "010200000002000000"
                                            "71ff6200")},
        {ccShift_JIS, QByteArray::fromHex("010200000002000000"
                                          "6263"
                                          "010200000002000000"
                                          "b162")},
        {ccUTF8, QByteArray::fromHex("010200000002000000"
                                     "6263"
                                     "010200000004000000"
                                     "efbdb162")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(CodeName(k.code));
        ScriptedResponder answers;
        BoxDoc d({B("abcd\naｱbc\nxyz")}, k.code);
        d.AltDrag(0, 1, 1, 3);
        SelDelete(d.ed.get(), false);
        ASSERT_EQ(d.Doc(), QStringLiteral("ad\nac\nxyz") + QChar(EOF_CHAR));
        EXPECT_EQ(d.Part(udDelete, 0), k.pieces);
        EXPECT_EQ(d.Steps(), (std::vector<int>{etMoveCursor, etSelect, etEditBegin, etLineInfo, etDeleteBox,
                                               etMoveCurCharIndex, etEditEnd}));
        // The step (before the caret's 24 bytes): selection type, start, first and last logical
        // line, the two ranges, Trimming.
        const QByteArray info = d.Part(udUndoEditInfo, 0).right(90 + 24).left(90);
        // The 90 bytes are 1 for the type, 3 times 8 for the start and the two lines, 2 times 32
        // for the ranges and 1 for Trimming. The second range ends at the size of the piece log,
        // so it covers exactly the pieces checked above.
        QByteArray want;
        plat::BinaryWriter w(want);
        w.U8(stBox);
        w.I64(1);
        w.I64(0);
        w.I64(1);
        want += UndoFileInfo2Bytes({0, 0, 0, 1});
        want += UndoFileInfo2Bytes({0, 0, 0, int64_t(k.pieces.size())});
        w.U8(0);
        EXPECT_EQ(info.toHex(), want.toHex());
        EXPECT_EQ(d.Part(udLineUse, 0).toHex(), QByteArray("03"));
    }
}

// The edit is still opened and closed in the journal and the caret step is logged, but there is no
// etLineInfo or etDeleteBox between them. Undo then has no empty box step to read.
TEST(BoxDelete, ABoxOfNoWidthOrNoCharactersWritesNothing) {
    ScriptedResponder answers;
    BoxDoc d({B("ab\nab\nab")}, ccUTF16LE_BOM);
    // Columns 4 .. 6 lie right of every row's end.
    d.AltDrag(0, 4, 2, 6);
    ASSERT_EQ(d.c->C_SelectType, stBox);
    SelDelete(d.ed.get(), false);
    EXPECT_EQ(d.Doc(), B("ab\nab\nab"));
    EXPECT_EQ(d.Steps(),
              (std::vector<int>{etMoveCursor, etSelect, etEditBegin, etMoveCurCharIndex, etEditEnd}));
    EXPECT_TRUE(d.Part(udDelete, 0).isEmpty());
    EXPECT_TRUE(d.Part(udLineUse, 0).isEmpty());

    // Both corners are in column 1, so the box spans three rows but has no width.
    d.AltDrag(0, 1, 2, 1);
    SelDelete(d.ed.get(), false);
    EXPECT_EQ(d.Doc(), B("ab\nab\nab"));
    EXPECT_TRUE(d.Part(udDelete, 0).isEmpty());
}

TEST(BoxDelete, PiecesSpreadOverSeveralPartsComeBack) {
    plat::ScopedTuning tuning;
    // A piece of three letters takes 9 + 6 = 15 bytes in UTF-16 and 9 + 3 = 12 in the other codes.
    // Two pieces need at least 24, so the five rows fill parts 0 to 4.
    plat::Tuned().UndoDataPartLimit = 20; // room for one piece per part in every work code
    for (const TCharacterCodeType code : kCodes) {
        SCOPED_TRACE(CodeName(code));
        ScriptedResponder answers;
        BoxDoc d({QStringLiteral("abcdef\nabcdef\n"), QStringLiteral("abcdef\n"), B("abcdef\nabcdef")}, code);
        d.SwapOut();
        const QString before = Blocks(d);
        d.AltDrag(0, 1, 4, 4);
        SelDelete(d.ed.get(), false);
        EXPECT_EQ(d.Doc(), B("aef\naef\naef\naef\naef"));
        const QString after = Blocks(d);
        EXPECT_FALSE(d.Part(udDelete, 4).isEmpty()) << "one part per piece";
        Undo(d.ed.get());
        EXPECT_EQ(Blocks(d), before);
        Redo(d.ed.get());
        EXPECT_EQ(Blocks(d), after);
        Undo(d.ed.get());
        EXPECT_EQ(Blocks(d), before);
        d.CheckTotals();
    }
}

TEST(BoxDelete, ADamagedBlockStopsTheDeleteAndItsStepCoversWhatWasDone) {
    ScriptedResponder answers;
    BoxDoc d({QStringLiteral("abcdef\n"), QStringLiteral("abcdef\n"), B("abcdef")}, ccUTF16LE_BOM);
    d.AltDrag(0, 1, 2, 3);
    // The second block claims more characters than its text holds.
    d.c->C_Lines->Get(1)->CharCount += 3;
    SelDelete(d.ed.get(), false);
    d.c->C_Lines->Get(1)->CharCount -= 3;
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_EQ(answers.Shown[0].Text, QStringLiteral("Error: Editors_Assist -> DeleteBox -> No.1"));
    EXPECT_EQ(d.Doc(), QStringLiteral("adef\nabcdef\nabcdef") + QChar(EOF_CHAR));
    d.CheckTotals();
    Undo(d.ed.get());
    EXPECT_EQ(d.Doc(), B("abcdef\nabcdef\nabcdef"));
    d.CheckTotals();
    // The step covers row 0 alone. Redo therefore stops there too, although the second block is
    // sound again and could now be deleted from.
    Redo(d.ed.get());
    EXPECT_EQ(d.Doc(), QStringLiteral("adef\nabcdef\nabcdef") + QChar(EOF_CHAR));
}

// Undo must check a block's pieces before it changes the block. The first piece is valid in every
// case, yet its row must not get "bc" back when the second piece turns out to be bad.
TEST(BoxDelete, ADamagedPieceHeaderIsReportedAndLeavesTheBlocksWhole) {
    struct Case {
        const char* name;
        int offset; // of the bytes replaced in the second piece's header
        QByteArray bytes;
    };
    const Case cases[] = {
        {"length beyond the part", 5, QByteArray::fromHex("ffff0000")},
        {"negative length", 5, QByteArray::fromHex("ffffffff")},
        {"position 0", 1, QByteArray::fromHex("00000000")},
        {"unknown flag bits", 0, QByteArray::fromHex("81")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedResponder answers;
        BoxDoc d({B("abcd\nabcd\nabcd")}, ccUTF16LE_BOM);
        d.AltDrag(0, 1, 2, 3);
        SelDelete(d.ed.get(), false);
        ASSERT_EQ(d.Doc(), B("ad\nad\nad"));
        {
            // The inner scope closes the file, so the changed bytes are on disk before Undo reads
            // them.
            QFile f(GetUndoFileName(d.ed.get(), udDelete, 0));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // The first piece takes 13 bytes, 9 of header and 4 for "bc" in UTF-16, so the second
            // header starts at 13. Within it the flag is at 0, the position at 1 and the length at
            // 5.
            ASSERT_TRUE(f.seek(13 + k.offset));
            f.write(k.bytes);
        }
        EXPECT_THROW(Undo(d.ed.get()), EFileError);
        // Both flags must come down on the way out of the exception too, or the editor would still
        // count as being in an undo.
        EXPECT_FALSE(d.c->C_Undoing);
        EXPECT_FALSE(d.c->C_NoIncreaseEditing);
        d.CheckTotals();
        // The block the damage was found in is kept as it was.
        EXPECT_EQ(d.Doc(), B("ad\nad\nad"));
    }
}

TEST(BoxDelete, SwapFilesThatCannotBeWrittenKeepTheBlocksAndAreReported) {
    ScriptedResponder answers;
    BoxDoc d({T("abcdef\nabcdef\n"), T("abcdef\n"), B("abcdef")}, ccUTF16LE_BOM);
    d.SwapOut();
    d.AltDrag(0, 1, 3, 4);
    {
        // The fault lasts for the delete alone, so the undo and redo below run with writing
        // possible again. A changed block that can't be written must not be released, since its
        // text would then exist nowhere.
        plat::ScopedWriteFault full(0);
        SelDelete(d.ed.get(), false);
    }
    // The edited blocks stay in memory, changed; the user is told.
    EXPECT_EQ(d.Doc(), B("aef\naef\naef\naef"));
    EXPECT_FALSE(answers.Shown.empty());
    d.CheckTotals();
    Undo(d.ed.get());
    EXPECT_EQ(d.Doc(), B("abcdef\nabcdef\nabcdef\nabcdef"));
    Redo(d.ed.get());
    EXPECT_EQ(d.Doc(), B("aef\naef\naef\naef"));
}

TEST(BoxDelete, TrimmingPutsBlanksInPlaceOfTheBoxAndUndoRedoFollowTheLoggedFlag) {
    for (const TCharacterCodeType code : kCodes) {
        SCOPED_TRACE(CodeName(code));
        ScriptedResponder answers;
        BoxDoc d({B("abcdef\nab\nabcdef")}, code);
        d.AltDrag(0, 1, 2, 4);
        SelDelete(d.ed.get(), true);
        // A blank replaces each deleted character, and a short row is not filled up to the box's
        // width: "ab" loses only "b" and becomes "a" with one blank.
        EXPECT_EQ(d.Doc(), B("a   ef\na \na   ef"));
        // Trimming is the last of the step's 90 bytes, at offset 89. Redo is given nothing but the
        // editor, so this byte is how it knows to put blanks in again.
        EXPECT_EQ(uint8_t(d.Part(udUndoEditInfo, 0).right(90 + 24).at(89)), 1) << "Trimming logged";
        Undo(d.ed.get());
        EXPECT_EQ(d.Doc(), B("abcdef\nab\nabcdef"));
        Redo(d.ed.get());
        EXPECT_EQ(d.Doc(), B("a   ef\na \na   ef"));
        d.CheckTotals();
    }
}

} // namespace
