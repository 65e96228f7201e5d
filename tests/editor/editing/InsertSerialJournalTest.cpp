// Journal text inserted back into blocks (the undo of a delete): in a UTF-8 work code the new blocks
// take the journal's bytes as they stand, in the other work codes the text is decoded piece by
// piece. Either way the blocks must come out as they do in a UTF-16 work code: the same text,
// counts and row flags in every block.
#include <gtest/gtest.h>

#include "EditProgressF.h"
#include "EditTestUtil.h"
#include "Editors_Redo.h"
#include "Editors_SelDelete.h"
#include "Editors_Undo.h"
#include "editor/view/Editors_Select.h"
#include "platform/Tuning.h"

namespace {

struct Block {
    QString text;
    std::vector<TLineInfos> flags;
    int32_t lines = 0, returns = 0;
    bool operator==(const Block&) const = default;
};

std::vector<Block> Blocks(EditDoc& d) {
    d.ed->SetCurLineToStrMass();
    std::vector<Block> out;
    for (int32_t i = 0; i < d.c->C_Lines->Count(); ++i) {
        const bool loaded = DoLoadMassInfo(d.ed.get(), i);
        PStrMass m = d.c->C_Lines->Get(i);
        EXPECT_EQ(m->CharCount, m->MassStr.size()) << "block " << i;
        out.push_back({m->MassStr, m->LineInfo, m->LineCount, m->ReturnCount});
        if (loaded) DeleteMassInfo(d.ed.get(), m);
    }
    return out;
}

// The blocks after deleting [From, To) of Text and undoing the delete, after redoing it, and after
// undoing it again (the redo copies blocks that are swapped out by then into the journal).
struct Outcome {
    std::vector<Block> undone, redone, again;
    QString text, textAgain;
};

Outcome DeleteAndUndo(const QString& text, TCharacterCodeType work, int64_t from, int64_t to) {
    EditDoc d({text});
    d.c->C_WorkFileCharCode = work;
    // Blocks of about 1024 characters (the least an insertion fills), read from the journal 1024
    // bytes at a time: blocks and reads end in many places of the text.
    d.ed->SetStrMassLengthPower(1024);
    plat::Tuned().UndoReadChunkMin = 16;
    SetSelectRange(d.ed.get(), from, to, 0, 0, stSerial, true, false);
    SelDelete(d.ed.get(), false);
    Outcome r;
    Undo(d.ed.get());
    r.undone = Blocks(d);
    r.text = d.Doc();
    Redo(d.ed.get());
    Redo(d.ed.get());
    r.redone = Blocks(d);
    Undo(d.ed.get());
    r.again = Blocks(d);
    r.textAgain = d.Doc();
    return r;
}

// Count lines of 1, 2, ... characters of Line in turn (a surrogate pair stays whole), each ending in End.
QString Lines(const QString& line, const QString& end, int count) {
    const QList<uint> chars = line.toUcs4();
    QString s;
    for (int i = 0; i < count; ++i) {
        s += QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), 1 + i % chars.size());
        s += end;
    }
    return s;
}

TEST(InsertJournal, BlocksFromTheJournalAreThoseOfAUTF16WorkCode) {
    // The progress window's pauses for the user are left out.
    EditProgressClock().Wait = [](int32_t) {};
    struct ResetClock {
        ~ResetClock() { ResetEditProgressClock(); }
    } resetClock;
    const QString crlf{QChar(LEC_CRLF)};
    const QString kanji = QStringLiteral("日本語の文章を読み込むときの速さを測る");
    struct Case {
        const char* name;
        QString text;
        TCharacterCodeType work;
    };
    const Case cases[] = {
        {"UTF-8, CR LF line ends", Lines(kanji, crlf, 1000), ccUTF8},
        {"UTF-8, CR, LF, and CR then LF kept apart",
         Lines(kanji, QStringLiteral("\r"), 300) + Lines(kanji, QStringLiteral("\n"), 300) +
             Lines(kanji, QStringLiteral("\r\n"), 300),
         ccUTF8},
        {"UTF-8, surrogate pairs at every place",
         Lines(QStringLiteral("\U00020BB7a\U00020BB7\U00020BB7b\U00020BB7"), crlf, 1500), ccUTF8},
        {"UTF-8, tab, C1 codes, no-break space, byte-order mark, U+FFFE",
         Lines(QStringLiteral("\tx\u0085\u00A0\uFEFF\uFFFE\u0080\u009Fé"), QStringLiteral("\n"), 1000),
         ccUTF8},
        {"UTF-8, a line longer than a block", QString(3000, QChar(0x6F22)) + crlf + Lines(kanji, crlf, 400),
         ccUTF8},
        {"UTF-8, half-width kana and ASCII", Lines(QStringLiteral("ｱｲｳｴｵabc"), crlf, 1000), ccUTF8},
        // a control code kept as it stands
        {"UTF-8, a control code", Lines(kanji, crlf, 600) + QChar(1) + Lines(kanji, crlf, 600), ccUTF8},
        {"Shift_JIS, a line longer than a read",
         QString(3000, QChar(0x6F22)) + crlf + Lines(kanji, crlf, 400), ccShift_JIS},
        {"Shift_JIS, half-width kana between double-byte characters",
         Lines(QStringLiteral("漢ｱ字ｲ表"), QStringLiteral("\r"), 1500), ccShift_JIS},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString text = k.text + QChar(EOF_CHAR);
        for (const auto& [from, to] :
             {std::pair<int64_t, int64_t>{0, text.size() - 1}, {5, text.size() - 7}}) {
            SCOPED_TRACE(from);
            const Outcome expected = DeleteAndUndo(text, ccUTF16LE_BOM, from, to);
            ASSERT_EQ(expected.text, text);
            const Outcome got = DeleteAndUndo(text, k.work, from, to);
            EXPECT_EQ(got.text, expected.text);
            EXPECT_TRUE(got.undone == expected.undone);
            EXPECT_TRUE(got.redone == expected.redone);
            EXPECT_EQ(got.textAgain, expected.textAgain);
            EXPECT_TRUE(got.again == expected.again);
            EXPECT_GT(got.undone.size(), 3u);
        }
    }
}

// The journal copy of a delete encodes its text in pieces of about a million units: a surrogate
// pair where a piece ends goes into one piece whole.
TEST(InsertJournal, ASurrogatePairWhereTheJournalCopyIsCutComesBackWhole) {
    EditProgressClock().Wait = [](int32_t) {};
    struct ResetClock {
        ~ResetClock() { ResetEditProgressClock(); }
    } resetClock;
    const QString line = QString(79, u'a') + u'\n';
    // 13107 lines of 80 units, then the pair's high half at unit 1048573 of the copy
    const QString text = line.repeated(13107) + QString(13, u'b') + QStringLiteral("\U00020BB7c\n") +
                         line.repeated(10) + QChar(EOF_CHAR);
    EditDoc d({text});
    d.c->C_WorkFileCharCode = ccUTF8;
    d.ed->SetStrMassLengthPower(1024); // the copy's pieces are then of the least size
    SetSelectRange(d.ed.get(), 0, text.size() - 1, 0, 0, stSerial, true, false);
    SelDelete(d.ed.get(), false);
    Undo(d.ed.get());
    EXPECT_TRUE(d.Doc() == text);
}

} // namespace
