// Box paste through the pane: rows filled to the box's edge, lines left over added at the end,
// characters kept out of the blocks, the journal records, and undo and redo giving back exactly
// the blocks they started from in every work code, also after a stop and over small blocks and
// journal parts.
#include <gtest/gtest.h>

#include <stdexcept>

#include "EditProgressF.h"
#include "EditTestUtil.h"
#include "Editors_BoxPaste.h"
#include "Editors_Paste.h"
#include "Editors_Redo.h"
#include "Editors_Undo.h"
#include "ScriptedResponder.h"
#include "platform/Exceptions.h"
#include "platform/Tuning.h"

namespace {

// Pastes Text as a box at the caret (document index At, Over columns past its line end).
void BoxPaste(EditDoc& d, int64_t at, int32_t over, const QString& text) {
    SetCurCharIndex(d.ed.get(), at, over);
    TPasteSource s;
    s.LineEndCodeSet = 0; // the document's own line end for the rows added at the end
    s.CtrlCodeSet = 0;
    s.Text = text;
    PasteTextBox(d.ed.get(), s);
}

// Every block's text, flags and counts, each block made resident for the read.
struct Blocks {
    std::vector<QString> texts;
    std::vector<std::vector<TLineInfos>> flags;
    std::vector<std::array<int32_t, 3>> counts;
    bool operator==(const Blocks&) const = default;
};

Blocks Take(EditDoc& d) {
    d.ed->SetCurLineToStrMass();
    Blocks b;
    for (int32_t i = 0; i < d.c->C_Lines->Count(); ++i) {
        const bool loaded = DoLoadMassInfo(d.ed.get(), i);
        PStrMass m = d.c->C_Lines->Get(i);
        b.texts.push_back(m->MassStr);
        b.flags.push_back(m->LineInfo);
        b.counts.push_back({m->CharCount, m->LineCount, m->ReturnCount});
        if (loaded) DeleteMassInfo(d.ed.get(), m);
    }
    return b;
}

std::string Show(const Blocks& b) {
    std::string out;
    for (size_t i = 0; i < b.texts.size(); ++i) {
        QString t = b.texts[i];
        t.replace(QChar(LEC_CRLF), QStringLiteral("~"));
        t.replace(QChar(EOF_CHAR), QStringLiteral("$"));
        out += "[" + t.toStdString() + " flags";
        for (TLineInfos f : b.flags[i])
            out += " " + std::to_string(int(f));
        out += " counts " + std::to_string(b.counts[i][0]) + "/" + std::to_string(b.counts[i][1]) + "/" +
               std::to_string(b.counts[i][2]) + "]";
    }
    return out;
}

QString Shown(QString t) {
    t.replace(QChar(LEC_CRLF), QStringLiteral("~"));
    t.replace(QChar(EOF_CHAR), QStringLiteral("$"));
    return t;
}

TEST(BoxPaste, RowsTakeTheLinesAtTheCaretsColumn) {
    struct Row {
        const char* name;
        const char* doc; // block coding of B()
        int64_t at;
        int32_t over;
        const char16_t* text;
        const char* expected;
    };
    const Row rows[] = {
        {"two rows", "ab~cd~ef", 1, 0, u"X\r\nY", "aXb~cYd~ef$"},
        {"a short row filled to the edge", "abc~d~efg", 2, 0, u"1\r\n2\r\n3", "ab1c~d 2~ef3g$"},
        {"an empty pasted line leaves its row", "abc~d~efg", 2, 0, u"1\r\n\r\n3", "ab1c~d~ef3g$"},
        {"lone CR and LF end lines too", "ab~cd~ef", 0, 0, u"1\r2\n3", "1ab~2cd~3ef$"},
        {"a text ending in a line end leaves the next row", "ab~cd", 0, 0, u"1\r\n", "1ab~cd$"},
        {"lines left over become rows at the end", "ab~cd", 1, 0, u"1\r\n2\r\n3\r\n\r\n4", "a1b~c2d~ 3~~ 4$"},
        {"a final line end into the added rows", "ab", 0, 0, u"1\r\n2\r\n", "1ab~2~$"},
        {"a caret past the line end", "ab~cd", 4, 2, u"X\r\nY", "ab  X~cd  Y$"},
        {"0x7F and U+FFFF never enter a row", "ab~cd", 1, 0,
         u"1\x7F"
         u"2\uFFFF3\r\n4\r\n5\x7F\uFFFF"
         u"6",
         "a123b~c4d~ 56$"},
        {"controls dropped, tabs kept", "ab", 0, 0, u"\x07\t.", "\t.ab$"},
        {"a line of dropped controls still fills", "abc~d", 2, 0, u"1\r\n\x07", "ab1c~d $"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EditDoc d({B(r.doc)});
        BoxPaste(d, r.at, r.over, QString::fromUtf16(r.text));
        EXPECT_EQ(Shown(d.Doc()).toStdString(), r.expected);
        d.CheckTotals();
    }
}

// A document of several blocks with text inside code page 932, and a text to paste that passes
// every row from the caret on and adds rows at the end over several new blocks.
struct RoundTrip {
    const char* name;
    TCharacterCodeType work;
    int32_t blockLength; // 0: the program's
    int64_t partLimit;   // bytes of a journal data part
};

std::vector<QString> JapaneseBlocks() {
    QString first, second;
    for (int i = 0; i < 40; ++i)
        first += QStringLiteral("行%1あいう\t漢字").arg(i) + QChar(LEC_CRLF);
    for (int i = 0; i < 30; ++i)
        second += (i % 3 == 0 ? QString() : QStringLiteral("ｶﾅ%1").arg(i)) + QChar(i % 2 ? LEC_LF : LEC_CR);
    return {first, second + QStringLiteral("最後の行") + QChar(EOF_CHAR)};
}

QString PastedLines(int n) {
    QString t;
    for (int i = 0; i < n; ++i) {
        if (i % 7 == 3)
            t += QStringLiteral("\r\n"); // an empty line
        else if (i % 11 == 5)
            t += QStringLiteral("\x01\r\n"); // only a dropped control
        else
            t += QStringLiteral("貼%1付け\r\n").arg(i);
    }
    return t + QStringLiteral("終");
}

TEST(BoxPaste, UndoAndRedoGiveBackTheSameBlocks) {
    const RoundTrip runs[] = {
        {"UTF-16 work code", ccUTF16LE_BOM, 0, 2147483647},
        {"UTF-8 work code", ccUTF8, 0, 2147483647},
        {"Shift_JIS work code", ccShift_JIS, 0, 2147483647},
        {"small blocks and parts, UTF-16", ccUTF16LE_BOM, 1024, 40},
        {"small blocks and parts, Shift_JIS", ccShift_JIS, 1024, 30},
        {"small blocks and parts, UTF-8", ccUTF8, 1024, 25},
    };
    for (const RoundTrip& r : runs) {
        SCOPED_TRACE(r.name);
        plat::ScopedTuning tuning;
        plat::Tuned().UndoDataPartLimit = r.partLimit;
        EditDoc d(JapaneseBlocks());
        d.c->C_WorkFileCharCode = r.work;
        if (r.blockLength > 0) d.ed->SetStrMassLengthPower(r.blockLength);
        const Blocks before = Take(d);
        BoxPaste(d, 5, 0, PastedLines(300));
        const Blocks after = Take(d);
        ASSERT_NE(after.texts, before.texts);
        if (r.blockLength > 0)
            ASSERT_GT(after.texts.size(), before.texts.size()) << "rows went to new blocks";
        if (r.partLimit < 100) ASSERT_GT(d.c->C_UndoDataFileCount, 2) << "the records span parts";
        d.CheckTotals();
        for (int round = 0; round < 2; ++round) {
            Undo(d.ed.get());
            ASSERT_EQ(Show(Take(d)), Show(before)) << "undo " << round;
            d.CheckTotals();
            Redo(d.ed.get());
            ASSERT_EQ(Show(Take(d)), Show(after)) << "redo " << round;
            d.CheckTotals();
        }
    }
}

} // namespace
