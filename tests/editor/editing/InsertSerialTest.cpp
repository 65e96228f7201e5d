// Stream insertion into a loaded document: conversions, block building, sources, progress and failures.
#include <gtest/gtest.h>

#include <QFile>
#include <array>
#include <stdexcept>

#include "../store/StoreTestUtil.h"
#include "EditProgressF.h"
#include "Editors_Assist.h"
#include "Editors_InsertSerial.h"
#include "Editors_Record.h"
#include "Editors_TempPos.h"
#include "Editors_UndoFiles.h"
#include "M_ChangeCharCodes.h"
#include "ScriptedResponder.h"
#include "platform/FileWriter.h"

namespace {

QString Q(QStringView v) {
    return v.toString();
}

// Every block but the last ends in a line end, the last in U+FFFF; counts and totals agree.
void ExpectConsistent(TestDoc& d) {
    TCommonData& c = *d.c;
    int64_t chars = 0, lines = 0, returns = 0;
    for (int32_t i = 0; i < c.C_Lines->Count(); ++i) {
        // A released block is loaded just for this check and released again below, so tests can
        // still look at which blocks hold text after calling this function.
        const bool loaded = DoLoadMassInfo(d.ed.get(), i);
        PStrMass m = c.C_Lines->Get(i);
        SCOPED_TRACE(i);
        ASSERT_FALSE(m->MassStr.isEmpty());
        EXPECT_EQ(m->CharCount, m->MassStr.size());
        EXPECT_EQ(size_t(m->LineCount), m->LineInfo.size());
        // CR, LF, the one-code CR LF (0x7F) and the end mark U+FFFF each count as one end. A CR
        // followed by LF therefore counts as two, and "abc\x7F" "def\x7F\xFFFF" gives 3.
        int32_t ends = 0;
        for (QChar ch : m->MassStr)
            if (ch.unicode() == 10 || ch.unicode() == 13 || ch.unicode() == 0x7F || ch.unicode() == 0xFFFF)
                ++ends;
        EXPECT_EQ(ends, m->ReturnCount);
        // Reading back() relies on the ASSERT above, which leaves the function when a block is
        // empty.
        const char16_t last = m->MassStr.back().unicode();
        if (i + 1 < c.C_Lines->Count())
            EXPECT_TRUE(last == 10 || last == 13 || last == 0x7F);
        else
            EXPECT_EQ(last, 0xFFFF);
        chars += m->CharCount;
        lines += m->LineCount;
        returns += m->ReturnCount;
        if (loaded) DeleteMassInfo(d.ed.get(), m);
    }
    // The document totals are indices of the last item, so each is one less than the sum over the
    // blocks. The end mark is included in all three sums.
    EXPECT_EQ(c.C_LastCharIndex, chars - 1);
    EXPECT_EQ(c.C_LastLine, lines - 1);
    EXPECT_EQ(c.C_LastReturnCharY, returns - 1);
}

// The step types of the journal, in order.
QByteArray JournalTypes(TestDoc& d) {
    // The file holds one byte per step, so its length is also the number of steps recorded.
    return testsupport::ReadFile(GetUndoFileName(d.ed.get(), udUndoEditType, 0));
}

// Takes the output arguments of InsertTextSerialA. returnLines is one more than the line ends
// inserted ("p\nq\nr" gives 3), and remaining is the number of source units that did not go in, 0
// after a full insertion.
struct Inserted {
    int32_t lastMass = -1;
    int64_t returnLines = 0, remaining = 0;
    TChange_CRLFs crlf;
};

// Inserts Text (or the file list) at document index At of d.
Inserted InsertAt(TestDoc& d, int64_t at, QStringView text, TSerialFilesInfo* files = nullptr,
                  uint8_t ctrl = 0, int32_t set = 123, bool stopAtNul = true) {
    // The caret has to move first: the position arguments below are read from the C_Cur fields
    // that this call sets, and the block loaded next is the one the caret has moved into.
    MoveCurCharIndex(d.ed.get(), at, 0);
    TCommonData& c = *d.c;
    DoLoadMassInfo(d.ed.get(), c.C_CurMassIndex);
    Inserted r;
    // The source is either the text or the file list. With a list the code is ccNone and the first
    // file's name is passed along, so the list must not be empty. The two arguments after the list
    // are for a journal file and its size, which this helper leaves unused.
    InsertTextSerialA(d.ed.get(), files ? ccNone : ccUTF16LE_BOM, set, ctrl, text,
                      files ? files->SF_SerialFiles.front().SFL_FileName : QString(), files, nullptr, 0,
                      c.C_CurCharIndex, c.C_CurMassIndex, c.C_CurMassLine, c.C_CurMassReturnCharY,
                      c.C_CurMassCharIndexA, r.lastMass, r.returnLines, r.remaining, stopAtNul, r.crlf);
    return r;
}

// Each test starts from "abc\x7F" "def\x7F\xFFFF", since loading stores CR LF as the single code
// 0x7F. Recording for undo is switched off, and a test that needs it includes eoCanUndo again.
struct InsertFixture : ::testing::Test {
    TestDoc d;
    ScriptedResponder answers;
    void SetUp() override {
        ASSERT_TRUE(d.LoadBytes("abc\r\ndef\r\n", ccShift_JIS));
        d.c->C_EditOption.Exclude(eoCanUndo);
    }
};

TEST_F(InsertFixture, ConversionTable) {
    // One insertion at index 1 of "abc": the control-code argument, the line-end set and the
    // document's code decide what becomes of the text. The same U+0085 under ctrl 3 is dropped in
    // a Shift_JIS document and kept in a UTF-8 one.
    struct Row {
        const char16_t* text;
        uint8_t ctrl;
        plat::EnumSet<TDoChange_CRLF_Type, 1> crlf;
        TCharacterCodeType doc;
        const char16_t* expected; // the document's first line after inserting at index 1
    };
    // With an empty set, "1\r\n2" becomes "a1\x7F" "2bc\x7F" and a 0x7F already in the text is
    // dropped; crlfPaste_DoNotChange_7F leaves CR LF as two characters, and crlfPaste_Use_7F keeps
    // the 0x7F. Literals are split after \x7F where a digit or a letter from a to f follows,
    // because the compiler would read it as part of the hex escape.
    const Row rows[] = {
        {u"x", 0, {}, ccShift_JIS, u"axbc\x7F"},
        {u"1\r\n2",
         0,
         {},
         ccShift_JIS,
         u"a1\x7F"
         u"2bc\x7F"},
        {u"1\r\n2", 0, {crlfPaste_DoNotChange_7F}, ccShift_JIS, u"a1\r\n2bc\x7F"},
        {u"1\x7F"
         u"2",
         0,
         {},
         ccShift_JIS,
         u"a12bc\x7F"},
        {u"1\x7F"
         u"2",
         0,
         {crlfPaste_Use_7F},
         ccShift_JIS,
         u"a1\x7F"
         u"2bc\x7F"},
        {u"\x07\t.", 0, {}, ccShift_JIS, u"a\t.bc\x7F"},
        {u"\x07\t.", 1, {}, ccShift_JIS, u"a\x07\t.bc\x7F"},
        {u"\x85.", 3, {}, ccShift_JIS, u"a.bc\x7F"},
        {u"\x85.", 3, {}, ccUTF8, u"a\x85.bc\x7F"},
        {u"1\r2\n3", 0, {}, ccShift_JIS, u"a1\r2\n3bc\x7F"},
    };
    for (const Row& row : rows) {
        TestDoc doc;
        ASSERT_TRUE(doc.LoadBytes("abc\r\ndef\r\n", row.doc == ccUTF8 ? ccUTF8 : ccShift_JIS));
        // The codes and the line-end set are changed after loading, so the starting text is the
        // same in each row and just the insertion follows them.
        doc.c->C_CurrentCharCode = row.doc;
        if (row.doc == ccUTF8) doc.c->C_WorkFileCharCode = ccUTF8;
        doc.c->C_DoChange_CRLF_Set = row.crlf;
        InsertAt(doc, 1, QStringView(row.text), nullptr, row.ctrl);
        const QString text = doc.Text();
        const QString expected = Q(row.expected);
        SCOPED_TRACE(testing::PrintToString(Q(row.text)));
        // The text is compared in two parts cut at the expected length. A character too many or
        // too few in the first line shifts the cut, so it shows up in one part or the other.
        EXPECT_EQ(text.left(expected.size()), expected);
        EXPECT_EQ(text.mid(expected.size()), Q(u"def\x7F\xFFFF"));
        ExpectConsistent(doc);
    }
}

TEST_F(InsertFixture, ConvertedLineEndsFollowTheSetWhileRecorded) {
    // A clipboard paste recorded for undo maps each kind of line end through the set (333: all LF).
    d.c->C_EditOption.Include(eoCanUndo);
    d.c->C_FileInsertType = fitClipboard;
    d.c->C_DoChange_CRLF_Set = {crlfPaste_DoNotChange_7F};
    // Under 123 the last row of ConversionTable leaves the same CR and LF as they are. Here 333
    // turns the CR after "1" into LF, while the document's own 0x7F ends stay untouched.
    InsertAt(d, 0, u"1\r2\n", nullptr, 0, 333);
    EXPECT_EQ(d.Text(), Q(u"1\n2\nabc\x7F"
                          u"def\x7F\xFFFF"));
    ExpectConsistent(d);
}

TEST_F(InsertFixture, NulEndsTheTextOnlyWhenAsked) {
    // The length is given explicitly because a view made from the array alone would end at the NUL
    // and the "y" would not reach the insertion. The control-code argument is 1, so the NUL is not
    // handled here under the setting that drops control codes.
    const char16_t raw[] = {u'x', 0, u'y'};
    InsertAt(d, 0, QStringView(raw, 3), nullptr, 1, 123, true);
    EXPECT_EQ(d.Text(), Q(u"xabc\x7F"
                          u"def\x7F\xFFFF"));
}

TEST_F(InsertFixture, OutputsAndCRBeforeTheCut) {
    // Line 2 starts at 4 ("abc" CR LF stored as one code): the insertion into "abc|" after a CR
    const Inserted r = InsertAt(d, 0, u"p\nq\nr");
    EXPECT_EQ(r.returnLines, 3);
    EXPECT_EQ(r.remaining, 0);
    EXPECT_EQ(d.Text(), Q(u"p\nq\nrabc\x7F"
                          u"def\x7F\xFFFF"));
    ExpectConsistent(d);

    TestDoc cr;
    ASSERT_TRUE(cr.LoadBytes("ab\rcd\r", ccShift_JIS, 222));
    // Index 3 is just behind the CR of "ab\r", and the inserted text begins with LF. The two would
    // meet as CR LF across the insertion point, which is reported as crlf_Top.
    const Inserted s = InsertAt(cr, 3, u"\nz");
    EXPECT_TRUE(s.crlf.Contains(crlf_Top));
    ExpectConsistent(cr);
}

TEST(InsertBlocks, LongTextIsCutIntoBlocksAtLineEnds) {
    TestDoc d;
    ScriptedResponder answers;
    ASSERT_TRUE(d.LoadBytes("head\r\ntail", ccShift_JIS));
    // Set after loading, so the loaded block keeps its size and the new length applies to the
    // blocks that the insertion builds.
    d.ed->SetStrMassLengthPower(2048);
    QString text, model;
    for (int i = 0; i < 10000; ++i) {
        const QString line = QString(100, QChar(u'a' + i % 26));
        text += line + QStringLiteral("\r\n");
        model += line + QChar(0x7F);
    }
    const Inserted r = InsertAt(d, 5, text);
    // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print both texts of about a
    // million characters on a failure.
    EXPECT_TRUE(d.Text() == Q(u"head\x7F") + model + Q(u"tail\xFFFF"));
    EXPECT_EQ(r.returnLines, 10001);
    ExpectConsistent(d);
    // all new blocks but the one joined with the tail hold 2,048 to 2,148 characters
    for (int32_t i = 1; i + 1 < d.c->C_Lines->Count(); ++i) {
        const int32_t n = d.c->C_Lines->Get(i)->CharCount;
        // A block is filled to at least 2,048 characters and then runs on to the next line end. A
        // stored line here has 101 (100 letters and 0x7F): 20 lines give 2,020, too few, so a
        // block of whole lines takes 21 and holds 2,121.
        EXPECT_GE(n, 2048) << i;
        EXPECT_LE(n, 2148) << i;
    }
    // new blocks were written out and released
    EXPECT_TRUE(d.c->C_Lines->Get(2)->MassStr.isEmpty());
}

TEST(InsertBlocks, FullCaretBlockTakesNothing) {
    TestDoc d;
    ScriptedResponder answers;
    QByteArray bytes;
    for (int i = 0; i < 30; ++i)
        bytes += QByteArray(99, 'k') + "\r\n";
    ASSERT_TRUE(d.LoadBytes(bytes, ccShift_JIS));
    // The 1,200 characters before the caret already exceed this length, so the caret's block has
    // no room for the new line and it must go into a block of its own, which the count below
    // shows.
    d.ed->SetStrMassLengthPower(1024);
    // the caret at the start of line 12: 1,200 characters before it in the block
    const QString before = d.Text();
    const int32_t blocks = d.c->C_Lines->Count();
    InsertAt(d, 1200, u"new\r\n");
    EXPECT_TRUE(d.Text() == before.left(1200) + Q(u"new\x7F") + before.mid(1200));
    EXPECT_GE(d.c->C_Lines->Count(), blocks + 1);
    ExpectConsistent(d);
}

// A progress window that records, and stops or fails at a chosen report.
struct TestProgress : TEditProgressForm {
    // The counters are static because the form is created through a plain function pointer and a
    // test has no access to the object. Reports are counted from 1, so -1 for stopAt or failAt
    // matches none of them.
    static inline int created = 0, reports = 0, stopAt = -1, failAt = -1;
    void SetProgressStep(int64_t Step) override {
        ++reports;
        // The throw comes before the base class is called, so a failing report has no effect on
        // the window. A stop merely clears Result, and the report then goes on as usual.
        if (reports == failAt) throw std::runtime_error("injected");
        if (reports == stopAt) Result = false;
        TEditProgressForm::SetProgressStep(Step);
    }
    static TEditProgressForm* Make() {
        ++created;
        return new TestProgress;
    }
};

struct ProgressFixture : ::testing::Test {
    void SetUp() override {
        // Static values outlive a test, so each test has to start from zero counts and with no
        // stop or failure set.
        TestProgress::created = TestProgress::reports = 0;
        TestProgress::stopAt = TestProgress::failAt = -1;
        SetEditProgressFactory(&TestProgress::Make);
    }
    // The factory is global: without this, later tests would go on creating TestProgress windows.
    void TearDown() override { SetEditProgressFactory(nullptr); }
};

TEST_F(ProgressFixture, WindowAboveOneMebiCharacter) {
    // The limit itself, 1,048,576 characters, shows no window; one more does.
    for (const auto& [n, shown] : {std::pair{1048576, 0}, std::pair{1048577, 1}}) {
        TestDoc d;
        ScriptedResponder answers;
        ASSERT_TRUE(d.LoadBytes("x", ccShift_JIS));
        // Reset after loading, so a window created while the document was loaded is not counted.
        TestProgress::created = 0;
        InsertAt(d, 0, QString(n, QChar(u'w')));
        EXPECT_EQ(TestProgress::created, shown) << n;
        // The document holds "x", the n new characters and the end mark, n + 2 in all, so the last
        // index is n + 1.
        EXPECT_EQ(d.c->C_LastCharIndex, n + 1);
    }
}

TEST_F(ProgressFixture, StopAtFirstReportKeepsFirstPartAndTail) {
    TestDoc d;
    ScriptedResponder answers;
    ASSERT_TRUE(d.LoadBytes("ab\r\ncd", ccShift_JIS));
    d.ed->SetStrMassLengthPower(1024);
    d.c->C_EditOption.Include(eoCanUndo);
    d.c->C_InsertKey = true;
    TestProgress::stopAt = 1;
    // 25,000 lines of 50 characters are 1,250,000, enough for the progress window to appear;
    // without it there would be no report to stop at.
    QString text;
    for (int i = 0; i < 25000; ++i)
        text += QStringLiteral("0123456789012345678901234567890123456789012345678\n");
    const Inserted r = InsertAt(d, 1, text);
    const QString doc = d.Text();
    EXPECT_TRUE(doc.startsWith(QStringLiteral("a0123")));
    EXPECT_TRUE(doc.endsWith(Q(u"b\x7F"
                               u"cd\xFFFF")));
    EXPECT_GT(r.remaining, 0);
    // "ab\x7F" "cd\xFFFF" has 6 characters. What went in and what is reported as remaining must
    // add up to the whole text, so a stop may lose nothing unreported.
    EXPECT_EQ(int64_t(doc.size()) + r.remaining, int64_t(text.size()) + 6);
    ExpectConsistent(d);
}

TEST_F(ProgressFixture, FailureWhileBuildingLeavesConsistentDocument) {
    TestDoc d;
    ScriptedResponder answers;
    ASSERT_TRUE(d.LoadBytes("ab\r\ncd", ccShift_JIS));
    d.ed->SetStrMassLengthPower(1024);
    TestProgress::failAt = 3; // the first report, then two blocks, then the failure
    QString text;
    for (int i = 0; i < 30000; ++i)
        text += QStringLiteral("0123456789012345678901234567890123456789\n");
    // InsertTextSerialA is called directly instead of through InsertAt: when it throws, InsertAt's
    // return value would be lost, while the references passed here keep what was written to them,
    // and remaining is needed below.
    Inserted r;
    MoveCurCharIndex(d.ed.get(), 1, 0);
    TCommonData& c = *d.c;
    EXPECT_THROW(InsertTextSerialA(d.ed.get(), ccUTF16LE_BOM, 123, 0, text, QString(), nullptr, nullptr, 0,
                                   c.C_CurCharIndex, c.C_CurMassIndex, c.C_CurMassLine,
                                   c.C_CurMassReturnCharY, c.C_CurMassCharIndexA, r.lastMass, r.returnLines,
                                   r.remaining, true, r.crlf),
                 std::runtime_error);
    const QString doc = d.Text();
    // what was built stands between the head and the joined tail, nothing else
    EXPECT_TRUE(doc.endsWith(Q(u"b\x7F"
                               u"cd\xFFFF")));
    // Six characters belong to the old document, one ("a") before the insertion and five after it.
    // The rest, from index 1 on, must be exactly the first part of the text, as long as remaining
    // says.
    EXPECT_EQ(doc.size() - 6, text.size() - r.remaining);
    EXPECT_TRUE(doc.mid(1, doc.size() - 6) == text.left(text.size() - r.remaining));
    ExpectConsistent(d);
}

TEST(InsertFiles, FileSourcesSkipTheMarkAndDecode) {
    struct Row {
        QByteArray bytes;
        TCharacterCodeType code;
    };
    // The same text "u", CR LF, "v" in each encoding. The UTF-16 rows give their length of 10
    // bytes, since QByteArray would otherwise stop at the first zero byte.
    const Row rows[] = {
        {QByteArray("\xEF\xBB\xBFu\r\nv"), ccUTF8_BOM},
        {QByteArray("u\r\nv"), ccShift_JIS},
        {QByteArray("\xFF\xFEu\0\r\0\n\0v\0", 10), ccUTF16LE_BOM},
        {QByteArray("\xFE\xFF\0u\0\r\0\n\0v", 10), ccUTF16BE_BOM},
    };
    for (const Row& row : rows) {
        TestDoc d;
        ScriptedResponder answers;
        ASSERT_TRUE(d.LoadBytes("ab", ccShift_JIS));
        const QString p = testsupport::PathInHome(QStringLiteral("in/ins.txt"));
        testsupport::WriteFile(p, row.bytes);
        TSerialFilesInfo files;
        files.SF_SerialFiles.push_back({p, row.code, 123});
        // This flag belongs to no single document, so it is on just for the insertion and is
        // cleared before anything is checked.
        EditorsDatas().TextPasting = true;
        InsertAt(d, 1, QStringView(), &files);
        EditorsDatas().TextPasting = false;
        EXPECT_EQ(d.Text(), Q(u"au\x7Fvb\xFFFF")) << int(row.code);
        ExpectConsistent(d);
    }
}

TEST(InsertFiles, MissingFilesAreReportedAndPluralFilesJoin) {
    TestDoc d;
    ScriptedResponder answers;
    ASSERT_TRUE(d.LoadBytes("ab", ccShift_JIS));
    TSerialFilesInfo none;
    none.SF_SerialFiles.push_back({testsupport::PathInHome(QStringLiteral("nothing.txt")), ccShift_JIS, 123});
    // The message is the only outcome: the document must be the same as before the call.
    InsertAt(d, 1, QStringView(), &none);
    EXPECT_EQ(answers.LastText(), QStringLiteral("読み込むファイルが存在しません。"));
    EXPECT_EQ(d.Text(), Q(u"ab\xFFFF"));

    const QString p1 = testsupport::PathInHome(QStringLiteral("in/1.txt"));
    const QString p2 = testsupport::PathInHome(QStringLiteral("in/2.txt"));
    testsupport::WriteFile(p1, "one\n");
    testsupport::WriteFile(p2, "two\n");
    TSerialFilesInfo two;
    // The ccBinary entry names the same file as the first one. Were it inserted as text, "one\n"
    // would stand twice in the result; the expected text has it once.
    two.SF_SerialFiles = {{p1, ccShift_JIS, 333}, {p1, ccBinary, 333}, {p2, ccShift_JIS, 333}};
    d.c->C_FileInsertType = fitPlural;
    InsertAt(d, 1, QStringView(), &two);
    EXPECT_EQ(d.Text(), Q(u"aone\ntwo\nb\xFFFF"));
    ExpectConsistent(d);
}

TEST(InsertJournal, OneEntryRecordsWhatWasAdded) {
    TestDoc d;
    ScriptedResponder answers;
    ASSERT_TRUE(d.LoadBytes("ab", ccShift_JIS));
    SetOtherWorkFiles(d.ed.get());
    d.c->C_EditOption.Include(eoCanUndo);
    d.c->C_InsertKey = true;
    InsertAt(d, 1, u"x\x07y");
    // One byte in the file means one step for the whole insertion, even though a character of the
    // text ("\x07") is dropped on the way.
    EXPECT_EQ(JournalTypes(d), QByteArray(1, char(etInsertSerial)));
    EXPECT_EQ(d.Text(), Q(u"axyb\xFFFF"));
}

// Journal text in a byte work code inserted into a document whose swap files are in that code
// (taken as it stands while nothing in it needs rewriting) and into one whose swap files are UTF-16
// (always decoded): the same text, counts and row flags, whatever the insertion drops, rewrites or
// stops at.
TEST(InsertJournal, JournalTextFollowsTheInsertionRules) {
    QString lines;
    for (int i = 0; i < 300; ++i)
        lines += QStringLiteral("行%1 かなｶﾅ漢字").arg(i) + QChar(i % 3 ? LEC_CRLF : LEC_LF);
    // The character outside the BMP is added to the UTF-8 form alone, because Shift_JIS has no
    // code for it. It ends the run, so in the journal it stands directly before the special bytes
    // and again at the very end.
    const QByteArray utf8 = (lines + QStringLiteral("\U00020BB7")).toUtf8();
    QByteArray sjis;
    ToSJis(lines, sjis);
    using Crlf = plat::EnumSet<TDoChange_CRLF_Type, 1>;
    struct Row {
        const char* name;
        TCharacterCodeType code;
        QByteArray special; // between two runs of lines
        Crlf crlf;
        uint8_t ctrl;
    };
    // With both flags a 0x7F in the journal is kept and a CR followed by LF stays two characters,
    // so the text comes back as it was recorded.
    const Crlf undo{crlfPaste_Use_7F, crlfPaste_DoNotChange_7F};
    const Row rows[] = {
        {"plain", ccUTF8, "", undo, 0},
        {"U+FFFF ends the text", ccUTF8, "x\xEF\xBF\xBFy", undo, 0},
        {"NUL ends the text", ccUTF8, QByteArray("x\0y", 3), undo, 0},
        {"the CR LF code dropped", ccUTF8, "x\x7Fy", {}, 0},
        {"CR LF joined into the CR LF code", ccUTF8, "x\r\ny", {crlfPaste_Use_7F}, 0},
        {"CR and LF kept apart", ccUTF8, "x\r\ny", undo, 0},
        {"bytes that start no character", ccUTF8, "x\xFF\xE3\x81y\xC0\x80", undo, 0},
        {"C1 and C0 codes", ccUTF8, "x\xC2\x85\x01\ty", undo, 0},
        {"C1 and C0 codes kept", ccUTF8, "x\xC2\x85\x01\ty", undo, 3},
        {"Shift_JIS, plain", ccShift_JIS, "", undo, 0},
        {"Shift_JIS, CR LF joined", ccShift_JIS, "x\r\ny", {crlfPaste_Use_7F}, 0},
        // a second code of a character (written back as its first), a code without a character, a
        // lead byte before a line end, single bytes of no character
        {"Shift_JIS, codes not written back as they stand", ccShift_JIS, "\xED\x40\x85\x40\x81\r\x80\xA0\xFD",
         undo, 0},
        {"Shift_JIS, NUL ends the text", ccShift_JIS, QByteArray("x\0y", 3), undo, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QByteArray& before = r.code == ccUTF8 ? utf8 : sjis;
        // The second run shows that the insertion finds its way again after the special bytes. In
        // the rows where NUL or U+FFFF ends the text, it must be left out.
        const QByteArray journal = before + r.special + before;
        // The text and the counts of every block; the documents share their work folder, so one
        // after the other.
        struct Result {
            QString text;
            std::vector<std::array<int32_t, 3>> counts;
            TCharacterCodeType work = ccNone;
        };
        // Builds a document in the given code, inserts the journal at index 3 (behind "ab\x7F")
        // and returns plain copies. The document is gone when the lambda returns, so the next run
        // can use the shared work folder.
        auto run = [&](const QByteArray& file, TCharacterCodeType code) {
            TestDoc d;
            EXPECT_TRUE(d.LoadBytes(file, code));
            d.ed->SetStrMassLengthPower(1024);
            d.c->C_DoChange_CRLF_Set = r.crlf;
            const QString path = testsupport::PathInHome(QStringLiteral("in/journal.wrk"));
            testsupport::WriteFile(path, journal);
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            TCommonData& c = *d.c;
            MoveCurCharIndex(d.ed.get(), 3, 0);
            DoLoadMassInfo(d.ed.get(), c.C_CurMassIndex);
            Inserted ins;
            // The empty text and the null file list leave the open file as the source, read as
            // journal.size() bytes in the row's code.
            InsertTextSerialA(d.ed.get(), r.code, 123, r.ctrl, QStringView(), QString(), nullptr, &f,
                              journal.size(), c.C_CurCharIndex, c.C_CurMassIndex, c.C_CurMassLine,
                              c.C_CurMassReturnCharY, c.C_CurMassCharIndexA, ins.lastMass, ins.returnLines,
                              ins.remaining, true, ins.crlf);
            ExpectConsistent(d);
            Result out{d.Text(), {}, c.C_WorkFileCharCode};
            // The counts stay in a block's record when its text is released, so nothing has to be
            // loaded here.
            for (int32_t i = 0; i < c.C_Lines->Count(); ++i) {
                const PStrMass m = c.C_Lines->Get(i);
                out.counts.push_back({m->CharCount, m->LineCount, m->ReturnCount});
            }
            return out;
        };
        const Result fast = run(QByteArray("ab\r\ncd"), r.code);
        // The same "ab", CR LF, "cd" as UTF-16LE with its mark, 14 bytes. The literal is split
        // after \xFE because the "a" would otherwise count as a hex digit.
        const Result walked = run(QByteArray("\xFF\xFE"
                                             "a\0b\0\r\0\n\0c\0d\0",
                                             14),
                                  ccUTF16LE_BOM);
        // The comparison means something only if the two documents have different work codes;
        // otherwise both runs would take the same way through the insertion.
        ASSERT_EQ(fast.work, r.code);
        ASSERT_EQ(walked.work, ccUTF16LE_BOM);
        EXPECT_TRUE(fast.text == walked.text);
        // Equal counts in every block also mean that both ways cut the text into blocks at the
        // same places.
        EXPECT_EQ(fast.counts, walked.counts);
    }
}

TEST(InsertFailures, SwapWriteFaultKeepsEveryCharacter) {
    TestDoc d;
    ScriptedResponder answers;
    ASSERT_TRUE(d.LoadBytes("ab\r\ncd", ccShift_JIS));
    d.ed->SetStrMassLengthPower(1024);
    QString text, model;
    for (int i = 0; i < 2000; ++i) {
        text += QStringLiteral("line %1\r\n").arg(i);
        model += QStringLiteral("line %1").arg(i) + QChar(0x7F);
    }
    {
        // The inner scope ends the fault before the text is read back. While it lasts, blocks
        // cannot be swapped out, so the failure has to be reported and the characters must still
        // all be there afterwards.
        plat::ScopedWriteFault fault(0);
        InsertAt(d, 3, text);
    }
    EXPECT_FALSE(answers.Shown.empty());
    EXPECT_TRUE(d.Text() == Q(u"ab\x7F") + model + Q(u"cd\xFFFF"));
    ExpectConsistent(d);
}

} // namespace

namespace {

TEST(InsertBlocks, NewDocumentWritesItsFirstBlocksOut) {
    // A new document's end-mark block was never written: its swap folder does not exist yet.
    TestDoc d;
    ScriptedResponder answers;
    d.ed->SetStrMassLengthPower(1024);
    d.c->C_Lines->Clear();
    // Totals are last indices, so -1 stands for an empty document. They must be reset together
    // with the list, before SetFileEndMark adds the end-mark block.
    d.c->C_LastLine = d.c->C_LastReturnCharY = d.c->C_LastCharIndex = -1;
    d.ed->SetFileEndMark();
    // About 10,900 characters, enough for some ten blocks of 1,024.
    QString text;
    for (int i = 0; i < 500; ++i)
        text += QStringLiteral("new document line %1\n").arg(i);
    InsertAt(d, 0, text);
    EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
    ASSERT_GT(d.c->C_Lines->Count(), 3);
    EXPECT_TRUE(d.c->C_Lines->Get(1)->MassStr.isEmpty()); // written out and released
    EXPECT_TRUE(d.Text() == text + QChar(0xFFFF));
    ExpectConsistent(d);
}

} // namespace

// A file read in several chunks inserts the text that loading the same file gives, whatever the
// encoding carries from one chunk into the next (the JIS mode) or splits at a cut.
TEST(InsertFiles, FileReadInChunksInsertsWhatLoadingGives) {
    // Each line holds kanji, half-width katakana, ASCII and a character outside the BMP.
    QString text;
    // The run of 0 to 6 extra characters varies the line lengths, so chunk cuts fall at different
    // places within characters and escape sequences.
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("%1 漢字かな ｶﾀｶﾅ text 𠮷 ").arg(i) + QString(i % 7, QChar(u'字')) + u'\n';
    text += QString(3000, QChar(u'語')) + u'\n'; // a line longer than a chunk
    text += QStringLiteral("終わり");
    using Encoder = void (*)(QStringView, QByteArray&);
    // The casts to Encoder in the table below select the form of each conversion function that
    // takes a view and a byte array.
    auto encoded = [](Encoder to, QStringView t) {
        QByteArray b;
        to(t, b);
        return b;
    };
    QString noBmpOut = text;
    noBmpOut.replace(QStringLiteral("𠮷 "), QStringLiteral(" ")); // the Japanese byte codes lack it
    // These are the units as they lie in memory, which is UTF-16LE on a little-endian machine;
    // swapping the two bytes of each unit then gives the big-endian form.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QByteArray utf16be = utf16;
    for (qsizetype i = 0; i + 1 < utf16be.size(); i += 2)
        std::swap(utf16be[i], utf16be[i + 1]);

    // JIS files whose kanji or katakana mode stays open over line ends and chunk cuts, and one
    // with an escape sequence cut off by a line end.
    QByteArray kanjiOpen, kanaOpen, brokenEscape;
    for (int i = 0; i < 1200; ++i) {
        kanjiOpen += i % 5 == 0 ? QByteArray("\x1B$B4A;z") : QByteArray("4A;z%+");
        kanjiOpen += "\r\n";
        kanaOpen += i % 9 == 0 ? QByteArray("\x1B(I16") : QByteArray("12345");
        kanaOpen += i % 4 == 0 ? "\n" : "\r\n";
        brokenEscape += QByteArray("abc\x1B$B4A\x1B(B") + QByteArray(i % 13, 'x') + (i % 3 ? "\x1B\n" : "\n");
    }
    struct Row {
        const char* name;
        QByteArray bytes;
        TCharacterCodeType code;
        QString expected; // empty: only compared with the loaded text
    };
    const Row rows[] = {
        {"JIS", encoded(Encoder(ToJis), noBmpOut), ccJIS, noBmpOut},
        {"JIS kanji mode open", kanjiOpen, ccJIS, {}},
        {"JIS katakana mode open", kanaOpen, ccJIS, {}},
        {"JIS escape before line end", brokenEscape, ccJIS, {}},
        {"Shift_JIS", encoded(Encoder(ToSJis), noBmpOut), ccShift_JIS, noBmpOut},
        {"EUC-JP", encoded(Encoder(ToEUCjp), noBmpOut), ccEUC_JP, noBmpOut},
        {"UTF-8", encoded(Encoder(ToUTF8), text), ccUTF8, text},
        {"UTF-7", encoded(Encoder(ToUTF7), text), ccUTF7, text},
        {"UTF-16LE", QByteArray("\xFF\xFE") + utf16, ccUTF16LE_BOM, text},
        {"UTF-16BE", QByteArray("\xFE\xFF") + utf16be, ccUTF16BE_BOM, text},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // More than four chunks' worth of bytes, so that each row really carries its state over
        // several cuts.
        ASSERT_GT(row.bytes.size(), 4 * 1536);
        TestDoc loaded;
        ScriptedResponder answers;
        ASSERT_TRUE(loaded.LoadBytes(row.bytes, row.code));
        // Taken as a copy before the second document is created; nothing is read from the first
        // one after that.
        const QString want = loaded.Text();
        if (!row.expected.isEmpty()) {
            EXPECT_EQ(want, row.expected + QChar(0xFFFF));
        }

        TestDoc d;
        ASSERT_TRUE(d.LoadBytes("", ccShift_JIS));
        d.ed->SetStrMassLengthPower(1024); // chunks of 1,536 bytes
        const QString p = testsupport::PathInHome(QStringLiteral("in/chunks.txt"));
        testsupport::WriteFile(p, row.bytes);
        TSerialFilesInfo files;
        files.SF_SerialFiles.push_back({p, row.code, 123});
        EditorsDatas().TextPasting = true;
        InsertAt(d, 0, QStringView(), &files);
        EditorsDatas().TextPasting = false;
        // Both texts end in the end mark, which here belongs to the document that was empty, so
        // the insertion must not add one of its own.
        EXPECT_EQ(d.Text(), want);
        ExpectConsistent(d);
    }
}
