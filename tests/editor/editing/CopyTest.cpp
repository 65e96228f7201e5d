// Copying to the clipboard on the offscreen platform's clipboard: line ends, control codes, NUL,
// box rows, append, the memory question, progress, and the cut that deletes only after a copy.
#include <gtest/gtest.h>

#include "../store/StoreTestUtil.h"
#include "EditProgressF.h"
#include "Editors_Copy.h"
#include "ScriptedResponder.h"
#include "ViewTestSupport.h"
#include "editor/view/Editors_Select.h"
#include "foundation/M_Clipbrds.h"
#include "platform/Tuning.h"

namespace {

// Gives back whatever GetClipboardText leaves in a fresh string, without looking at how the call
// went. A test that must tell an absent clipboard from an empty text therefore asks HasClipboard
// instead.
QString Clip() {
    QString t;
    GetClipboardText(t);
    return t;
}

// Couples the loaded document with a fixed-width measurer, so a column becomes an x position by
// plain multiplication with C_SpaceCharWidth. SelectBox depends on that.
struct CopyDoc : TestDoc {
    testsupport::TFixedCharMeasurer measurer;
    CopyDoc() {
        ed->SetMeasurer(&measurer);
        ed->SetCharSize(true);
    }
    // Loads UTF-8 text keeping C0 and C1 codes; CR LF pairs become the block's 0x7F.
    void Set(const QString& text, TCharacterCodeType code = ccUTF8) {
        // Shift_JIS text is still loaded from UTF-8 bytes, and the encoding is put on the document
        // afterwards; the copy then sees the code without any conversion of the test text. A
        // failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_TRUE(LoadBytes(text.toUtf8(), code == ccShift_JIS ? ccUTF8 : code, 123, 3));
        c->C_CurrentCharCode = code;
    }
    // A stream selection from character index Start up to Stop (exclusive).
    void Select(int64_t start, int64_t stop, TSelectType type = stSerial) {
        // SetSelectStop places only the stop end. So the stop is first put on the start index, its
        // position is copied field by field into the start fields, and then the stop moves to its
        // real place. A position field left out of the copying would keep its value from an
        // earlier selection.
        SetSelectStop(ed.get(), start, 0, type, true, false);
        TCommonData& d = *c;
        d.C_SelStartX = d.C_SelStopX;
        d.C_SelStartCharX = d.C_SelStopCharX;
        d.C_SelStartOverCharX = d.C_SelStopOverCharX;
        d.C_SelStartCharY = d.C_SelStopCharY;
        d.C_SelStartCharIndex = d.C_SelStopCharIndex;
        d.C_SelStartReturnCharY = d.C_SelStopReturnCharY;
        d.C_SelStartMassIndex = d.C_SelStopMassIndex;
        d.C_SelStartMassCharIndex = d.C_SelStopMassCharIndex;
        d.C_SelStartMassCharIndexA = d.C_SelStopMassCharIndexA;
        d.C_SelStartMassLine = d.C_SelStopMassLine;
        d.C_SelStartMassReturnCharY = d.C_SelStopMassReturnCharY;
        SetSelectStop(ed.get(), stop, 0, type, true, false);
    }
    // A box over columns First .. Last - 1 of display lines Top .. Bottom.
    void SelectBox(int64_t topIndex, int64_t bottomIndex, int32_t first, int32_t last) {
        // The two indexes matter for the rows they lie on; the box's edges are then overwritten in
        // pixels. This must follow Select, which writes both X fields itself. With
        // "abcd\nx\nefgh", SelectBox(1, 10, 1, 3) runs from the row of 'b' to the row of 'h' and
        // covers columns 1 and 2: "bc", nothing, "fg".
        Select(topIndex, bottomIndex, stBox);
        c->C_SelStartX = first * c->C_SpaceCharWidth;
        c->C_SelStopX = last * c->C_SpaceCharWidth;
    }
};

struct Copying : ::testing::Test {
    // Tests below change plat::Tuned() and don't put the values back themselves; this member spans
    // the whole test for that reason.
    plat::ScopedTuning tuning;
    void SetUp() override { ClearClipboard(); }
    // The write fault outlives a test body that stops early at a failed ASSERT, so it is switched
    // off here and not only at the end of the test that sets it.
    void TearDown() override { SetClipboardWriteFault(false); }
};

TEST_F(Copying, StreamLineEndsFollowTheChannelSet) {
    struct Row {
        int32_t set;
        // Set 123 keeps each line's own end; 111, 333 and 222 turn all of them into CR LF, LF and
        // CR.
        const char* expect;
    } rows[] = {
        {111, "a\r\nb\r\nc\r\nd"},
        {123, "a\rb\nc\r\nd"},
        {333, "a\nb\nc\nd"},
        {222, "a\rb\rc\rd"},
    };
    CopyDoc d;
    d.Set(QStringLiteral("a\rb\nc\r\nd"));
    // The CR LF pair is held as one character, so the text has seven indexes: a, CR, b, LF, c, the
    // pair, d. Stop 7 takes it all.
    d.Select(0, 7);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.set);
        EXPECT_EQ(SelCopy(d.ed.get(), false, false, r.set, 0), TCopyResult::Copied);
        EXPECT_EQ(Clip(), QString::fromLatin1(r.expect));
    }
    // The example of two characters, a CR LF and one more.
    d.Set(QStringLiteral("ab\r\nc"));
    // Index 2 is the whole CR LF and index 3 is 'c', so four indexes give five characters on the
    // clipboard with set 111 and four with set 333.
    d.Select(0, 4);
    SelCopy(d.ed.get(), false, false, 111, 0);
    EXPECT_EQ(Clip(), QStringLiteral("ab\r\nc"));
    SelCopy(d.ed.get(), false, false, 333, 0);
    EXPECT_EQ(Clip(), QStringLiteral("ab\nc"));
}

TEST_F(Copying, ControlCodesPassAsTheChannelAndTheEncodingAllow) {
    // Tab passes with every set listed. Set 1 adds the C0 code U+0001, and set 3 adds the C1 code
    // U+0085 as well; a code that may not pass is dropped without a substitute.
    struct Row {
        TCharacterCodeType code;
        uint8_t set;
        const char16_t* expect;
    } rows[] = {
        {ccUTF8, 0, u"a\tb"},
        {ccUTF8, 1, u"a\u0001\tb"},
        {ccUTF8, 3, u"a\u0001\t\u0085b"},
        {ccShift_JIS, 3, u"a\u0001\tb"}, // C1 never passes for Shift_JIS
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.set));
        CopyDoc d;
        d.Set(QStringLiteral("a\u0001\t\u0085b"), r.code);
        d.Select(0, 5);
        EXPECT_EQ(SelCopy(d.ed.get(), false, false, 123, r.set), TCopyResult::Copied);
        EXPECT_EQ(Clip(), QString::fromUtf16(r.expect));
    }
}

TEST_F(Copying, ANSICopyGoesThroughCodePage932) {
    CopyDoc d;
    d.Set(QStringLiteral("\u3042\u3044\r\n\u00e9x"));
    d.Select(0, 5);
    EXPECT_EQ(SelCopy(d.ed.get(), true, false, 111, 0), TCopyResult::Copied);
    // The kana survive the trip through the code page, while U+00E9 has no place in it and arrives
    // as '?'.
    EXPECT_EQ(Clip(), QStringLiteral("\u3042\u3044\r\n?x"));
}

TEST_F(Copying, ANulStopsTheCopyWithOneNotice) {
    CopyDoc d;
    d.Set(QStringLiteral("ab cd"));
    // The block has to be in memory before its string can be written to.
    DoLoadMassInfo(d.ed.get(), 0);
    d.c->C_Lines->Get(0)->MassStr[2] = QChar(0); // stays resident for the copy
    d.Select(0, 5);
    ScriptedResponder answers;
    // Set 3 lets C0 codes through, yet NUL still ends the copy. The text before it stays on the
    // clipboard, and the Stopped result keeps the cut from deleting.
    EXPECT_EQ(SelCut(d.ed.get(), false, false, 123, 3), TCopyResult::Stopped);
    EXPECT_EQ(Clip(), QStringLiteral("ab"));
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_EQ(answers.LastText(), QStringLiteral("\r\nNULL文字が存在します。\r\nここで終了します。"));
    // Five characters plus the end mark.
    EXPECT_EQ(d.Text().size(), 6); // the cut deleted nothing
}

TEST_F(Copying, BoxRowsAreNotPaddedAndTheLastHasNoLineEnd) {
    struct Row {
        int32_t choice;
        // Choices 2, 4 and 3 name CR LF, LF and CR; choice 0 takes the document's
        // C_UseLineEndCode, set to LF below. The middle row "x" ends before column 1, so it gives
        // an empty row between two line ends.
        const char* expect;
    } rows[] = {{2, "bc\r\n\r\nfg"}, {4, "bc\n\nfg"}, {3, "bc\r\rfg"}, {0, "bc\n\nfg"}};
    CopyDoc d;
    d.Set(QStringLiteral("abcd\nx\nefgh"));
    d.c->C_UseLineEndCode = LEC_LF;
    d.SelectBox(1, 10, 1, 3);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.choice);
        EXPECT_EQ(SelCopy(d.ed.get(), false, false, r.choice, 0), TCopyResult::Copied);
        EXPECT_EQ(Clip(), QString::fromLatin1(r.expect));
    }
    EXPECT_EQ(SelCopy(d.ed.get(), true, false, 2, 0), TCopyResult::Copied);
    EXPECT_EQ(Clip(), QStringLiteral("bc\r\n\r\nfg"));
}

TEST_F(Copying, AppendKeepsTheClipboardText) {
    struct Row {
        const char* before; // null: no text on the clipboard
        bool box;
        const char* expect;
    } rows[] = {
        {"pre", true, "pre\r\nbc\r\nfg"}, {"pre\n", true, "pre\nbc\r\nfg"}, {nullptr, true, "bc\r\nfg"},
        {"pre", false, "prebcd\r\nef"},   {nullptr, false, "bcd\r\nef"},
    };
    CopyDoc d;
    d.Set(QStringLiteral("abcd\r\nefgh"));
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.before ? r.before : "(none)") + (r.box ? " box" : " stream"));
        ClearClipboard();
        if (r.before) SetClipboardText(QString::fromLatin1(r.before));
        if (r.box)
            d.SelectBox(1, 8, 1, 3);
        else
            d.Select(1, 7);
        // Index 4 is the line end, so the stream 1 to 7 is "bcd", the line end and "ef", while the
        // box runs from the row of 'b' to the row of 'h'.
        EXPECT_EQ(SelCopy(d.ed.get(), false, true, 111, 0), TCopyResult::Copied);
        EXPECT_EQ(Clip(), QString::fromLatin1(r.expect));
    }
}

TEST_F(Copying, ADeclinedMemoryQuestionCopiesAndCutsNothing) {
    CopyDoc d;
    d.Set(QStringLiteral("abcdef"));
    d.Select(1, 4);
    SetClipboardText(QStringLiteral("old"));
    // So small a figure makes even a three-character copy raise the question.
    plat::Tuned().AvailablePhysicalMemoryOverride = 1;
    ScriptedResponder answers;
    answers.Answer({mrNo});
    EXPECT_EQ(SelCut(d.ed.get(), false, false, 111, 0), TCopyResult::Nothing);
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_TRUE(
        answers.LastText().startsWith(QStringLiteral("選択テキストのコピーには約1MBのメモリが必要です。")));
    // The old text is gone even though the answer was No: declining leaves an empty clipboard, not
    // the earlier content.
    EXPECT_FALSE(HasClipboard());
    EXPECT_EQ(d.Text(), QStringLiteral("abcdef") + QChar(0xFFFF));
    // Yes copies, and the cut then deletes.
    answers.Answer({mrYes});
    // No selection is made again here, so this also shows that the declined cut left the selection
    // standing.
    EXPECT_EQ(SelCut(d.ed.get(), false, false, 111, 0), TCopyResult::Copied);
    EXPECT_EQ(Clip(), QStringLiteral("bcd"));
    EXPECT_EQ(d.Text(), QStringLiteral("aef") + QChar(0xFFFF));
}

TEST_F(Copying, ACutWhoseCopyFailsKeepsTheText) {
    CopyDoc d;
    d.Set(QStringLiteral("one\r\ntwo"));
    d.Select(0, 5);
    SetClipboardWriteFault(true);
    ScriptedResponder answers;
    EXPECT_EQ(SelCut(d.ed.get(), false, false, 111, 0), TCopyResult::Failed);
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_TRUE(
        answers.LastText().startsWith(QStringLiteral("\r\nEditors_Assist -> CopyToClipboardSerialW\r\n")));
    // The line end is still the single 0x7F in the document, and the selection stands too, since
    // the next cut works without a new Select.
    EXPECT_EQ(d.Text(), QStringLiteral("one\x7Ftwo") + QChar(0xFFFF));
    SetClipboardWriteFault(false);
    EXPECT_EQ(SelCut(d.ed.get(), false, false, 111, 0), TCopyResult::Copied);
    EXPECT_EQ(Clip(), QStringLiteral("one\r\nt"));
    EXPECT_EQ(d.Text(), QStringLiteral("wo") + QChar(0xFFFF));
    EXPECT_EQ(d.c->C_SelectType, stNone);
}

// A progress window that counts its windows and can stop at its first report.
struct Counting : TEditProgressForm {
    // The windows are made by the factory inside the copy, where the test has no hold on them;
    // static members let it count and steer them.
    static inline int created = 0;
    static inline bool stopAtFirst = false;
    Counting() { ++created; }
    void SetProgressStep(int64_t Step) override {
        TEditProgressForm::SetProgressStep(Step);
        // Set after the base call so that nothing done there can overwrite it. A false Result is
        // what tells the copy to stop.
        if (stopAtFirst) Result = false;
    }
};

TEST_F(Copying, ProgressAboveTheThresholdAndAStopKeepsWhatWasCopied) {
    // Waiting becomes a no-op, so the test doesn't spend real time on the progress clock.
    EditProgressClock().Wait = [](int32_t) {};
    SetEditProgressFactory([]() -> TEditProgressForm* { return new Counting; });
    // Small blocks spread this short text over several, which the ASSERT on the block count
    // confirms before the copying starts.
    plat::Tuned().StrMassLength = 10;
    plat::Tuned().CopySerialProgressChars = 10;
    CopyDoc d;
    d.ed->SetStrMassLengthPower(8);
    d.Set(QStringLiteral("aaaa\r\nbbbb\r\ncccc\r\ndddd\r\n"));
    ASSERT_GT(d.c->C_Lines->Count(), 2);
    d.Select(0, 10); // exactly the threshold: no window
    SelCopy(d.ed.get(), false, false, 111, 0);
    EXPECT_EQ(Counting::created, 0);
    d.Select(0, 11);
    EXPECT_EQ(SelCopy(d.ed.get(), false, false, 111, 0), TCopyResult::Copied);
    EXPECT_EQ(Counting::created, 1);
    // Each line takes five indexes, so eleven of them are two whole lines and one 'c'.
    EXPECT_EQ(Clip(), QStringLiteral("aaaa\r\nbbbb\r\nc"));
    Counting::stopAtFirst = true;
    d.Select(0, 20);
    EXPECT_EQ(SelCut(d.ed.get(), false, false, 111, 0), TCopyResult::Stopped);
    // Only a prefix is asked for, as the stopping point depends on how the blocks divide the text.
    // The full selection would be 4 × 6 = 24 characters with CR LF ends, so fewer than 24 proves
    // an early stop.
    EXPECT_TRUE(QStringLiteral("aaaa\r\nbbbb\r\ncccc\r\ndddd").startsWith(Clip()));
    EXPECT_LT(Clip().size(), 24);
    EXPECT_EQ(d.Text().size(), 21); // nothing deleted
    // The factory and the clock are shared by the whole program and have to be put back for later
    // tests.
    SetEditProgressFactory(nullptr);
    ResetEditProgressClock();
}

TEST_F(Copying, SerialTextBetweenTwoIndexes) {
    CopyDoc d;
    d.Set(QStringLiteral("first\r\nsecond\r\nthird"));
    // Indexes 3 to 9 are "st", the line end at 5, and "seco"; index 10, 'n', is left out.
    EXPECT_EQ(CopySerialText(d.ed.get(), 3, 10, false, false, 111, 0), TCopyResult::Copied);
    EXPECT_EQ(Clip(), QStringLiteral("st\r\nseco"));
    // Appends indexes 11 to 13: 'd', the line end and 't'. Set 333 applies to the new part only,
    // so the CR LF already on the clipboard stays as it was.
    EXPECT_EQ(CopySerialText(d.ed.get(), 11, 14, true, true, 333, 0), TCopyResult::Copied);
    EXPECT_EQ(Clip(), QStringLiteral("st\r\nsecod\nt"));
}

} // namespace
