// Box paste through the pane: rows filled to the box's edge, lines left over added at the end,
// characters kept out of the blocks, the journal records, and undo and redo giving back exactly
// the blocks they started from in every work code, also after a stop and over small blocks and
// journal parts.
#include <gtest/gtest.h>

#include <stdexcept>

#include "../store/UndoRandomRun.h"
#include "EditProgressF.h"
#include "EditTestUtil.h"
#include "Editors_BoxPaste.h"
#include "Editors_Paste.h"
#include "Editors_Redo.h"
#include "Editors_Undo.h"
#include "ScriptedResponder.h"
#include "platform/BinaryIO.h"
#include "platform/Exceptions.h"
#include "platform/FileWriter.h"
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
        if (r.blockLength > 0) {
            ASSERT_GT(after.texts.size(), before.texts.size()) << "rows went to new blocks";
        }
        if (r.partLimit < 100) {
            ASSERT_GT(d.c->C_UndoDataFileCount, 2) << "the records span parts";
        }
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

TEST(BoxPaste, JournalHoldsTwelveBytesPerPastedRowAndOneBitPerLine) {
    EditDoc d({B("abc~d~ef~ghij")});
    BoxPaste(d, 2, 0, QStringLiteral("X\r\nW\r\n\r\nYZ"));
    ASSERT_EQ(Shown(d.Doc()).toStdString(), "abXc~d W~ef~ghYZij$");
    QByteArray records;
    plat::BinaryWriter w(records);
    for (int32_t v : {2, 0, 1, /* the short row */ 1, 1, 1, /* the empty line has none */ 2, 0, 2})
        w.I32(v);
    EXPECT_EQ(testsupport::ReadFile(GetUndoFileName(d.ed.get(), udUndoData, 0)).toHex(), records.toHex());
    // lines 0, 1 and 3 took text, line 2 an empty line
    EXPECT_EQ(testsupport::ReadFile(GetUndoFileName(d.ed.get(), udLineUse, 0)).toHex(), QByteArray("0b"));
    const std::vector<int> steps = d.Steps();
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[steps.size() - 2], etLineInfo);
    EXPECT_EQ(steps.back(), etInsertBox);
}

TEST(BoxPaste, UndoKeepsThePastedTextInTheWorkCode) {
    // One record per row: Int32 length in the work code's units, then the text.
    auto records = [](int32_t n1, const QByteArray& t1, int32_t n2, const QByteArray& t2) {
        QByteArray b;
        plat::BinaryWriter w(b);
        w.I32(n1);
        w.Bytes(t1);
        w.I32(n2);
        w.Bytes(t2);
        return b;
    };
    const std::pair<TCharacterCodeType, QByteArray> codes[] = {
        {ccShift_JIS, records(2, "\x82\xa0", 1, "z")},
        {ccUTF8, records(3, "\xe3\x81\x82", 1, "z")},
        {ccUTF16LE_BOM, records(1, QByteArray("\x42\x30", 2), 1, QByteArray("z\0", 2))},
    };
    for (const auto& [work, bytes] : codes) {
        SCOPED_TRACE(int(work));
        EditDoc d({B("ab~cd")});
        d.c->C_WorkFileCharCode = work;
        BoxPaste(d, 1, 0, QStringLiteral("\u3042\r\nz"));
        Undo(d.ed.get());
        EXPECT_EQ(Shown(d.Doc()).toStdString(), "ab~cd$");
        EXPECT_EQ(testsupport::ReadFile(GetUndoFileName(d.ed.get(), udInsert, 0)).toHex(), bytes.toHex());
    }
}

TEST(BoxPaste, RowsAddedAtTheEndKeepTheirIndentThroughUndoAndRedo) {
    // The caret three columns in: rows added at the end start with three spaces, empty ones with none.
    EditDoc d({B("abcd")});
    const Blocks before = Take(d);
    BoxPaste(d, 3, 0, QStringLiteral("1\r\n2\r\n\r\n\x01\r\n3\r\n"));
    const QString pasted = d.Doc();
    EXPECT_EQ(Shown(pasted).toStdString(), "abc1d~   2~~~   3~$");
    const Blocks after = Take(d);
    for (TLineInfos f : std::vector<TLineInfos>(after.flags[0].begin() + 1, after.flags[0].end()))
        EXPECT_EQ(int(f), 7);
    Undo(d.ed.get());
    EXPECT_EQ(Show(Take(d)), Show(before));
    Redo(d.ed.get());
    EXPECT_EQ(Show(Take(d)), Show(after));
}

TEST(BoxPaste, TheCaretGoesToTheBoxsLastRowWhenAsked) {
    EditDoc d({B("abc~def~ghi")});
    d.c->C_CursorOption.Include(coPasteBackwardCursor);
    BoxPaste(d, 1, 0, QStringLiteral("X\r\nY"));
    EXPECT_EQ(d.c->C_CurCharY, 1);
    EXPECT_EQ(d.c->C_CurCharIndex, 6) << "row 1 at the box's left edge";
    Undo(d.ed.get());
    EXPECT_EQ(Shown(d.Doc()).toStdString(), "abc~def~ghi$");
    EXPECT_EQ(d.c->C_CurCharIndex, 1);
    Redo(d.ed.get());
    EXPECT_EQ(Shown(d.Doc()).toStdString(), "aXbc~dYef~ghi$");
}

TEST(BoxPaste, FilesArePastedInTheirOwnEncodings) {
    struct Row {
        const char* name;
        QByteArray bytes;
        TCharacterCodeType code;
    };
    const Row rows[] = {
        {"Shift_JIS", QByteArray("\x82\xa0\r\nz"), ccShift_JIS},
        {"UTF-8 with its mark", QByteArray("\xef\xbb\xbf\xe3\x81\x82\nz"), ccUTF8_BOM},
        {"UTF-16BE with its mark", QByteArray("\xfe\xff\x30\x42\x00\r\x00\n\x00z", 10), ccUTF16BE_BOM},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScriptedResponder answers;
        EditDoc d({B("ab~cd")});
        const QString file = testsupport::PathInHome(QStringLiteral("in/box.txt"));
        testsupport::WriteFile(file, r.bytes);
        SetCurCharIndex(d.ed.get(), 1, 0);
        PasteFile(d.ed.get(), r.code, 0, false, nullptr, file, 0);
        EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
        EXPECT_EQ(d.Doc(),
                  QStringLiteral("a\u3042b") + QChar(LEC_CRLF) + QStringLiteral("czd") + QChar(EOF_CHAR));
        d.CheckTotals();
    }
}

TEST(BoxPaste, AJournalRangeIsPastedFromItsWorkCode) {
    struct Row {
        const char* name;
        TCharacterCodeType code;
        QByteArray bytes; // what stands before the range, then the range
        int64_t skip, length;
    };
    const Row rows[] = {
        {"UTF-16", ccUTF16LE_BOM, QByteArray("--\x42\x30\r\0\n\0z\0", 10), 2, 4},
        {"Shift_JIS", ccShift_JIS, QByteArray("-\x82\xa0\r\nz"), 1, 5},
        {"UTF-8", ccUTF8, QByteArray("---\xe3\x81\x82\r\nz"), 3, 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EditDoc d({B("ab~cd")});
        const QString name = testsupport::PathInHome(QStringLiteral("in/range.wrk"));
        testsupport::WriteFile(name, r.bytes);
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(f.seek(r.skip));
        SetCurCharIndex(d.ed.get(), 1, 0);
        TPasteSource s;
        s.CharCode = r.code;
        s.LineEndCodeSet = 0;
        s.UndoFile = &f;
        s.UndoLen = r.length;
        PasteTextBox(d.ed.get(), s);
        EXPECT_EQ(d.Doc(),
                  QStringLiteral("a\u3042b") + QChar(LEC_CRLF) + QStringLiteral("czd") + QChar(EOF_CHAR));
        d.CheckTotals();
    }
}

// A progress window that records its kinds and stops at a chosen report.
struct RecordingProgress : TEditProgressForm {
    static inline int reports = 0, stopAt = -1;
    static inline std::vector<TEditProgress> kinds;
    void StartProgress(QWidget* AControl, const QString& AFileName, const QString& BFileName, int64_t AMax,
                       int64_t AShowCount, bool AProgress, bool ACanClose, TEditProgress AType,
                       uint8_t AUndoType) override {
        kinds.push_back(AType);
        TEditProgressForm::StartProgress(AControl, AFileName, BFileName, AMax, AShowCount, AProgress,
                                         ACanClose, AType, AUndoType);
    }
    void SetProgressStep(int64_t Step) override {
        if (++reports == stopAt) Result = false;
        TEditProgressForm::SetProgressStep(Step);
    }
    static TEditProgressForm* Make() { return new RecordingProgress; }
};

struct BoxPasteProgress : ::testing::Test {
    void SetUp() override {
        RecordingProgress::reports = 0;
        RecordingProgress::stopAt = -1;
        RecordingProgress::kinds.clear();
        SetEditProgressFactory(&RecordingProgress::Make);
    }
    void TearDown() override { SetEditProgressFactory(nullptr); }
};

TEST_F(BoxPasteProgress, AStoppedPasteKeepsItsRowsAndComesOffAndBackExactly) {
    QString doc;
    for (int i = 0; i < 3000; ++i)
        doc += QStringLiteral("r%1").arg(i % 10) + QChar(LEC_CRLF);
    EditDoc d({doc + QChar(EOF_CHAR)});
    d.ed->SetStrMassLengthPower(1024);
    d.c->C_WorkFileCharCode = ccShift_JIS;
    const Blocks before = Take(d);
    QString text;
    for (int i = 0; i < 30000; ++i)
        text += QStringLiteral("\u3042%1\r\n").arg(i % 10);
    RecordingProgress::stopAt = 3;
    BoxPaste(d, 1, 0, text);
    ASSERT_EQ(RecordingProgress::kinds, std::vector<TEditProgress>{fpInsertBoxText});
    const Blocks after = Take(d);
    // The rows up to the stop took their lines, the rows after it and the end are as they were.
    const QString now = d.Doc();
    const qsizetype rows = now.count(QChar(LEC_CRLF));
    EXPECT_EQ(rows, 3000) << "no rows were added";
    const int64_t pasted = now.count(QChar(0x3042));
    EXPECT_GT(pasted, 0);
    EXPECT_LT(pasted, 3000);
    d.CheckTotals();
    Undo(d.ed.get());
    EXPECT_EQ(Show(Take(d)), Show(before));
    Redo(d.ed.get());
    EXPECT_EQ(Show(Take(d)), Show(after));
    Undo(d.ed.get());
    EXPECT_EQ(Show(Take(d)), Show(before));
    // (the restoring of the edited marks shows windows of its own in between)
    std::vector<TEditProgress> box;
    for (TEditProgress k : RecordingProgress::kinds)
        if (k == fpInsertBoxText || k == fpUndoInsertBox || k == fpRedoInsertBox) box.push_back(k);
    EXPECT_EQ(box, (std::vector<TEditProgress>{fpInsertBoxText, fpUndoInsertBox, fpRedoInsertBox,
                                               fpUndoInsertBox}));
}

TEST_F(BoxPasteProgress, AStopWhileRowsAreAddedStillEndsTheDocumentWithItsEndMark) {
    EditDoc d({B("ab~cd")});
    d.ed->SetStrMassLengthPower(1024);
    const Blocks before = Take(d);
    QString text;
    for (int i = 0; i < 30000; ++i)
        text += QStringLiteral("line%1\r\n").arg(i % 10);
    RecordingProgress::stopAt = 4;
    BoxPaste(d, 1, 0, text);
    const QString now = d.Doc();
    ASSERT_GT(now.count(QChar(LEC_CRLF)), 2) << "some rows were added";
    EXPECT_LT(now.count(QChar(LEC_CRLF)), 30000) << "the stop ended the paste";
    EXPECT_EQ(now.count(QChar(EOF_CHAR)), 1);
    EXPECT_EQ(now.back().unicode(), EOF_CHAR);
    d.CheckTotals();
    const Blocks after = Take(d);
    Undo(d.ed.get());
    EXPECT_EQ(Show(Take(d)), Show(before));
    Redo(d.ed.get());
    EXPECT_EQ(Show(Take(d)), Show(after));
}

// A progress window that keeps what each operation told it: its maximum, the steps it advanced by
// and the counters of its second and third rows as the last step left them.
struct CountingProgress : TEditProgressForm {
    struct Run {
        TEditProgress kind = fp1;
        int64_t max = 0, steps = 0;
        uint8_t type2 = 0, type3 = 0;
        int64_t edited = 0, editedOf = 0, docChars = 0, lines = 0, linesOf = 0, docLines = 0;
    };
    static inline std::vector<Run> runs;
    void StartProgress(QWidget* AControl, const QString& AFileName, const QString& BFileName, int64_t AMax,
                       int64_t AShowCount, bool AProgress, bool ACanClose, TEditProgress AType,
                       uint8_t AUndoType) override {
        runs.push_back({AType, AMax});
        TEditProgressForm::StartProgress(AControl, AFileName, BFileName, AMax, AShowCount, AProgress,
                                         ACanClose, AType, AUndoType);
    }
    void SetProgressStep(int64_t Step) override {
        Run& r = runs.back();
        r.steps += Step;
        r.type2 = State2LabelType;
        r.type3 = State3LabelType;
        r.edited = State2Label_Data;
        r.editedOf = State2Label_Data_1;
        r.docChars = State2Label_Data_2;
        r.lines = State3Label_Data;
        r.linesOf = State3Label_Data_1;
        r.docLines = State3Label_Data_2;
        TEditProgressForm::SetProgressStep(Step);
    }
    static TEditProgressForm* Make() { return new CountingProgress; }
    // The one run of Kind since the last look.
    static Run Only(TEditProgress Kind) {
        std::vector<Run> found;
        for (const Run& r : runs)
            if (r.kind == Kind) found.push_back(r);
        runs.clear();
        EXPECT_EQ(found.size(), 1u) << int(Kind);
        return found.empty() ? Run{} : found.front();
    }
};

// The undo and the redo of a large box paste count the characters of the lines they rebuild, from
// the first touched line to the line after the last one, plus 1; their second row counts the
// characters taken out or put back against the paste's, their third the lines done.
TEST(BoxPaste, UndoAndRedoCountTheCharactersOfTheirLines) {
    SetEditProgressFactory(&CountingProgress::Make);
    struct Case {
        const char* what;
        int docLines, rows;
    } cases[] = {{"rows into existing lines", 3000, 3000}, {"most rows added at the end", 2, 3000}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QString doc;
        for (int i = 0; i < k.docLines; ++i)
            doc += QStringLiteral("r%1").arg(i % 10) + QChar(LEC_CRLF);
        doc.chop(1);
        EditDoc d({doc + QChar(EOF_CHAR)});
        d.ed->SetStrMassLengthPower(1024);
        QString text;
        for (int i = 0; i < k.rows; ++i)
            text += QStringLiteral("\u3042%1\r\n").arg(i % 10);
        text.chop(2);
        const QString before = d.Doc();
        BoxPaste(d, 1, 0, text);
        const QString after = d.Doc();
        const int64_t added = after.size() - before.size();
        const int64_t lines = k.rows - 1; // the last touched line, counted from the first
        // The touched lines run to the end of the text in both cases: all its characters.
        CountingProgress::runs.clear();
        Undo(d.ed.get());
        ASSERT_EQ(d.Doc(), before);
        for (const auto& [kind, measured] :
             {std::pair{fpUndoInsertBox, after}, std::pair{fpRedoInsertBox, before}}) {
            if (kind == fpRedoInsertBox) {
                Redo(d.ed.get());
                ASSERT_EQ(d.Doc(), after);
            }
            SCOPED_TRACE(int(kind));
            const CountingProgress::Run r = CountingProgress::Only(kind);
            EXPECT_EQ(r.max, measured.size() + 1);
            EXPECT_EQ(r.steps, measured.size());
            EXPECT_EQ(r.type2, 5);
            EXPECT_EQ(r.type3, 3);
            EXPECT_EQ(r.edited, added);
            EXPECT_EQ(r.editedOf, added);
            EXPECT_EQ(r.docChars, d.c->C_LastCharIndex + 1);
            EXPECT_EQ(r.lines, lines);
            EXPECT_EQ(r.linesOf, lines);
            EXPECT_EQ(r.docLines, d.c->C_LastReturnCharY + 1);
        }
    }
    SetEditProgressFactory(nullptr);
}

TEST(BoxPaste, ADamagedJournalIsReportedNotReplayed) {
    // The kept text of a redo cut short, and a paste record missing for an undo.
    {
        EditDoc d({B("ab~cd")});
        BoxPaste(d, 1, 0, QStringLiteral("xyz\r\nw"));
        Undo(d.ed.get());
        d.c->C_InsertDataFile = nullptr;
        QFile f(GetUndoFileName(d.ed.get(), udInsert, 0));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(6); // the first length says 3 units of UTF-16: 6 bytes, of which 2 are left
        f.close();
        EXPECT_THROW(Redo(d.ed.get()), EFileError);
        EXPECT_FALSE(d.c->C_Redoing);
        d.CheckTotals();
    }
    {
        EditDoc d({B("ab~cd~ef")});
        BoxPaste(d, 1, 0, QStringLiteral("1\r\n2\r\n3"));
        QFile f(GetUndoFileName(d.ed.get(), udUndoData, 0));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(12); // only the first row's record is left
        f.close();
        Undo(d.ed.get());
        EXPECT_EQ(Shown(d.Doc()).toStdString(), "ab~c2d~e3f$") << "the undo stops where the records end";
        d.CheckTotals();
    }
}

TEST(BoxPaste, AFullDiskKeepsTheAddedRowsInMemory) {
    ScriptedResponder answers;
    EditDoc d({B("ab")});
    d.ed->SetStrMassLengthPower(1024);
    QString text, model = QStringLiteral("xab");
    for (int i = 0; i < 2000; ++i) {
        text += QStringLiteral("x\r\nline %1").arg(i);
        model += QChar(LEC_CRLF) + QStringLiteral("line %1x").arg(i);
    }
    text += QStringLiteral("\r\nend");
    {
        plat::ScopedWriteFault fault(0);
        BoxPaste(d, 0, 0, text);
    }
    EXPECT_FALSE(answers.Shown.empty()) << "the failed swap writes were reported";
    const QString now = d.Doc();
    EXPECT_EQ(now.count(QChar(LEC_CRLF)), 2001);
    EXPECT_TRUE(now.endsWith(QStringLiteral("end") + QChar(EOF_CHAR)));
    d.CheckTotals();
}

// A box paste at the caret among the random edits: the text the pane then shows becomes the model
// (the paste itself is checked by the tables above); undo and redo must go through it exactly.
undorun::StepKind BoxPasteStep() {
    return {"box paste", [](undorun::Runner& r) {
                static const char16_t* texts[] = {u"X", u"12\r\n34", u"a\r\n\r\nb\r\n",
                                                  u"\u3042\r\nq\r\nr\r\ns\r\nt\r\nu\r\nv\r\nw", u"\x01\r\nz"};
                const QString text = QString::fromUtf16(texts[r.Next(5)]);
                r.log.push_back("box paste " +
                                Shown(QString(text).replace(u'\r', u'r').replace(u'\n', u'n')).toStdString());
                TPasteSource source;
                source.LineEndCodeSet = 0;
                source.CtrlCodeSet = 0;
                source.Text = text;
                PasteTextBox(r.E(), source);
                r.m.text = r.d.Doc();
                r.m.caret = r.d.c->C_CurCharIndex;
            }};
}

TEST(BoxPaste, RandomEditsWithBoxPastesUndoAndRedo) {
    using undorun::RandomRun;
    const auto box = std::vector<undorun::StepKind>{BoxPasteStep(), BoxPasteStep()};
    // Record parts of a few steps each, but each larger than a box-paste entry (120 bytes): the
    // driver steps back over at most one part end inside one step's info.
    const auto parts = [](EditDoc&) { plat::Tuned().UndoRecordPartLimit = 160; };
    const auto backward = [&](EditDoc& d) {
        parts(d);
        d.c->C_CursorOption.Include(coPasteBackwardCursor);
    };
    undorun::RunRandomEdits(
        RandomRun{"UTF-16 work code", ccUTF16LE_BOM, 0, 12, {}, false, false, box, {}, parts});
    undorun::RunRandomEdits(
        RandomRun{"Shift_JIS work code", ccShift_JIS, 0, 6, {}, false, false, box, {}, parts});
    undorun::RunRandomEdits(RandomRun{
        "UTF-8 work code, caret to the box's end", ccUTF8, 0, 6, {}, false, false, box, {}, backward});
    undorun::RunRandomEdits(
        RandomRun{"blocks of 8 characters", ccUTF16LE_BOM, 8, 10, {}, false, false, box, {}, parts});
}

// Blocks of eight characters: at every caret place the rows come off and back in their blocks.
TEST(BoxPaste, OverBlocksOfEightCharactersAtEveryCaretPlace) {
    for (int at = 0; at < 23; ++at) {
        for (const char16_t* t : {u"12\r\n34", u"X", u"a\r\n\r\nb\r\n"}) {
            EditDoc d({QStringLiteral("  ab\ncd\n"), QStringLiteral("\tefg\nhij\n"), B("  klm")});
            d.ed->SetStrMassLengthPower(8);
            const Blocks before = Take(d);
            BoxPaste(d, at, 0, QString::fromUtf16(t));
            d.CheckTotals();
            const Blocks after = Take(d);
            Undo(d.ed.get());
            ASSERT_EQ(Show(Take(d)), Show(before)) << at << " " << Shown(QString::fromUtf16(t)).toStdString();
            d.CheckTotals();
            Redo(d.ed.get());
            ASSERT_EQ(Show(Take(d)), Show(after)) << at;
        }
    }
}
} // namespace
