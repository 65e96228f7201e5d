// Stored word wrap: rows cut from a block, the whole-document wrap and unwrap with its stop, the
// refusal under the column view, the caret across a wrap, and wrapping while a file loads.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Load.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "ViewTestSupport.h"
#include "editor/view/Editors_CharWidth.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_LineBreak.h"
#include "platform/CodePages.h"
#include "editor/view/Editors_WordWrap.h"
#include "platform/Tuning.h"

namespace {

// Checks stored word wrap, from the rows of one text up to whole loaded files. GetWordWrapIndex
// finds where a row ends, WrapBlockRows yields one flag entry for each row, and DoWordWrap wraps
// or unwraps the loaded document. The document tests load a file through WrapDoc, set the width
// with SetWrap, run the wrap and compare snapshots of the blocks. C_LastLine numbers display rows
// and C_LastReturnCharY logical lines, both from 0, so they are equal while nothing is wrapped and
// the first is greater once a line is split. Progress windows and clocks are put in through global
// hooks, which the tests using them reset on leaving.
constexpr TLineInfos P = LI_BIT(liPreLineEnd), E = LI_BIT(liLineEnd);

// A pane measuring with fixed widths (half-width 8 pixels, full-width 16) over a document loaded
// from a file into its own work folder.
struct WrapDoc {
    // Declared before ed because members are destroyed in reverse order: the pane goes first, and
    // the measurer whose address it was given outlives it.
    testsupport::TFixedCharMeasurer measurer;
    std::unique_ptr<TCustomEditor> ed;
    TCommonData* c = nullptr;

    // The name picks the work folder, so two documents alive in one test need different names to
    // keep their swapped-out blocks apart.
    explicit WrapDoc(const QString& name = QStringLiteral("x")) {
        ed = std::make_unique<TCustomEditor>();
        c = ed->FCommon;
        ed->SetMeasurer(&measurer);
        ed->SetCharSize(true);
        // A dummy file name is added and chopped off again, which leaves the folder with its
        // closing slash: "plain" gives a path ending in work/plain/.
        const QString work =
            testsupport::PathInHome(QStringLiteral("work/") + name + QStringLiteral("/x")).chopped(1);
        QDir().mkpath(work);
        c->C_MainUseWorkDir = work;
    }
    // Word wrap at Columns half-width cells (0: off) for what follows.
    void SetWrap(int32_t columns) {
        c->C_QuickWordWrap = false; // stored wrap, not the quick one
        c->C_ShowOption.Exclude(soWordWrap_WindowWidth);
        c->C_WordWrapLength_Fix = columns > 0 ? columns : 80;
        c->C_WordWrapLength = columns;
        // The limit in pixels: 10 columns of 8 pixels give 80. It has to change together with
        // C_WordWrapLength, which holds the same width in cells.
        c->C_WordWrapPos = columns * c->C_SpaceCharWidth;
        ed->SetWordWrapInfo(columns > 0);
    }
    bool Load(const QByteArray& bytes, TCharacterCodeType code) {
        // The input path is the same for all documents, so each Load overwrites the file that an
        // earlier one was loaded from.
        const QString p = testsupport::PathInHome(QStringLiteral("in/wrap.txt"));
        testsupport::WriteFile(p, bytes);
        c->C_Lines->Clear();
        c->C_UseMassNumes->SetBoolsLength(0);
        // These are indices of the last row, line and character, counted from 0, so an empty
        // document has -1 in each.
        c->C_LastLine = c->C_LastReturnCharY = c->C_LastCharIndex = -1;
        c->C_LastMassFileNameNum = -1;
        c->C_WorkFileCharCode = ccNone;
        c->C_FileNumInWorkStrDir = 10000;
        c->C_TotalFileSize = QFileInfo(p).size();
        Open_OpenFile(ed.get());
        // The result is kept instead of returned at once, so the closing call below also runs
        // after a failed load.
        const bool ok = LoadAllFile(ed.get(), p, code, 123, 0, false, 0, -1, false, nullptr);
        SetLinesInfoFromFile(ed.get());
        Close_OpenFile(ed.get());
        return ok;
    }
    // Every block's counts, text and row flags, each block made resident for the read.
    struct Block {
        int32_t lines, returns, chars;
        QString text;
        std::vector<TLineInfos> flags;
        bool operator==(const Block&) const = default;
    };
    std::vector<Block> Blocks() {
        std::vector<Block> out;
        for (int32_t k = 0; k < c->C_Lines->Count(); ++k) {
            // Only blocks that this call brought in are released again; those already resident
            // stay so, and taking a snapshot does not change which blocks are in memory.
            const bool loaded = DoLoadMassInfo(ed.get(), k);
            PStrMass m = c->C_Lines->Get(k);
            // The text and flags are copied into the snapshot before the block may be released.
            out.push_back({m->LineCount, m->ReturnCount, m->CharCount, m->MassStr, m->LineInfo});
            if (loaded) DeleteMassInfo(ed.get(), m);
        }
        return out;
    }
};

// Rows of a text as (length, flags) pairs, read back from the cut.
std::vector<std::pair<int32_t, TLineInfos>> RowsOf(TCustomEditor* e, const QString& text) {
    std::vector<TLineInfos> flags;
    WrapBlockRows(e, text, flags);
    std::vector<std::pair<int32_t, TLineInfos>> rows;
    int32_t pos = 1;
    for (TLineInfos f : flags) {
        bool le = false;
        // Positions count from 1 and a row's last position belongs to it: a row from 1 to 10 has
        // length 10 and the next starts at 11. The number of rows comes from the flags and the
        // lengths from this second cut, so a disagreement between the two shows up in the pairs.
        const int32_t last = GetWordWrapIndex(e, text, pos, int32_t(text.size()), le);
        rows.push_back({last - pos + 1, f});
        pos = last + 1;
    }
    return rows;
}

QByteArray JapaneseLines(int count) {
    QString s;
    for (int i = 0; i < count; ++i) {
        s += QStringLiteral("第%1行：").arg(i);
        for (int k = 0; k < i % 13; ++k)
            s += QStringLiteral("日本語の文章とEnglish words ");
        s += QStringLiteral("\r\n");
    }
    return s.toUtf8();
}

// P marks the first row of a logical line and E its last, so a line of one row has both and a
// middle row has neither. The end mark behind a line end forms a row of its own: "abc" with its
// line end gives length 4, then the mark gives length 1.
TEST(WordWrap, RowsOfOneBlock) {
    WrapDoc d;
    d.SetWrap(10);
    const QString eof(QChar(0xFFFF));
    const QString a25(25, u'a');
    struct Case {
        QString text;
        std::vector<std::pair<int32_t, TLineInfos>> rows;
    } cases[] = {
        // 25 cells at 10: rows of 10, 10 and 5 cells (the last also holds its line end).
        {a25 + QChar(0x0A) + eof, {{10, P}, {10, 0}, {6, E}, {1, TLineInfos(P | E)}}},
        {QStringLiteral("abc") + QChar(0x7F) + eof, {{4, TLineInfos(P | E)}, {1, TLineInfos(P | E)}}},
        // Full-width characters are two cells: five to a row.
        {QString(7, QChar(0x3042)) + eof, {{5, P}, {3, E}}},
        // A line exactly as wide as the row puts its line end on a row of its own.
        {QString(10, u'b') + QChar(0x0D) + eof, {{10, P}, {1, E}, {1, TLineInfos(P | E)}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text.toStdString());
        EXPECT_EQ(RowsOf(d.ed.get(), k.text), k.rows);
    }
}

// The last position of every row of Text, cut one row after another.
std::vector<int32_t> RowEnds(TCustomEditor* e, const QString& text) {
    std::vector<int32_t> ends;
    const int32_t n = int32_t(text.size());
    for (int32_t pos = 1; pos <= n;) {
        bool le = false;
        // The maximum makes each step take at least one character, so the loop ends even where
        // nothing fits, as with a full-width character of two cells in a row of one column.
        const int32_t last = std::max(pos, GetWordWrapIndex(e, text, pos, n, le));
        ends.push_back(last);
        pos = last + 1;
    }
    return ends;
}

TEST(WordWrap, RowsCutFromTheMeasuredTableEqualRowsMeasuredOneByOne) {
    const QString eof(QChar(0xFFFF));
    // One character outside the 16-bit range, stored as two units, so that a cut could fall
    // between them.
    const QString pair = QString::fromUtf16(u"\U0002000B");
    QString controls;
    for (char16_t u : {u'\x01', u'\x1F', char16_t(0x85), char16_t(0x9F)})
        controls += QChar(u);
    QString longLine;
    // Each round adds 9 units, 7 from the literal and 2 from the pair, so the line is 810 units
    // long.
    for (int i = 0; i < 90; ++i)
        longLine += QStringLiteral("漢字abc\t。") + pair;
    const QString texts[] = {
        QStringLiteral("ab\tcd\t\tあいう\tx") + QChar(0x0A) + QStringLiteral("\t\t\t\t\t\t") + eof,
        QStringLiteral("日本語English半角ｶﾀｶﾅ混在、です。「かぎ」（括弧）!?") + QChar(0x7F) + eof,
        pair + pair + QStringLiteral("a") + pair + QChar(0xD800) + QStringLiteral("a") + QChar(0xDC00) + pair +
            QChar(0x0D) + eof,
        controls + QStringLiteral("abcdefghij") + controls + QChar(0x0A) + controls + eof,
        longLine + QChar(0x0A) + longLine + eof,
    };
    for (const bool prohibit : {false, true})
        for (const bool tabProhibit : {false, true})
            for (const int32_t columns : {1, 7, 10, 33}) {
                SCOPED_TRACE(testing::Message() << "prohibit " << prohibit << " tab " << tabProhibit << " columns "
                                                << columns);
                WrapDoc d;
                d.c->C_ShowOption.Exclude(soProhibit);
                if (prohibit) d.c->C_ShowOption.Include(soProhibit);
                d.c->C_ShowOption.Exclude(soInWordWrapLineProhibit_Tab);
                if (tabProhibit) d.c->C_ShowOption.Include(soInWordWrapLineProhibit_Tab);
                // Both lists are filled in all 16 combinations, so only the options and the width
                // make the difference.
                SetProhibitList(QStringLiteral("、。」）!?"), d.c->C_LineTopProhibitArray);
                SetProhibitList(QStringLiteral("「（"), d.c->C_LineEndProhibitArray);
                d.SetWrap(columns);
                // Set after SetWrap, so that this value is the one in force during the cuts.
                d.c->C_IsProhibit = prohibit;
                for (const QString& text : texts) {
                    // Taken before the cache scope exists, so these row ends are measured without
                    // the table and serve as the reference.
                    const std::vector<int32_t> measured = RowEnds(d.ed.get(), text);
                    TAdvanceCacheScope scope(d.ed.get());
                    // The first pass fills the table, the second cuts from it.
                    EXPECT_EQ(RowEnds(d.ed.get(), text), measured);
                    EXPECT_EQ(RowEnds(d.ed.get(), text), measured);
                }
            }
}

TEST(WordWrap, EditedAndMarkedFlagsCoverEveryRowOfTheirLine) {
    WrapDoc d;
    d.SetWrap(10);
    const QString text = QString(25, u'a') + QChar(0x0A) + QStringLiteral("b") + QChar(0xFFFF);
    // On entry the flags hold one element for each logical line, on return one for each row: the
    // 25 cells of the first line turn two elements into four.
    std::vector<TLineInfos> flags{TLineInfos(LI_LINE | LI_BIT(liEdited)),
                                  TLineInfos(LI_LINE | LI_BIT(liLineMarked))};
    WrapBlockRows(d.ed.get(), text, flags);
    const TLineInfos ed = LI_BIT(liEdited), mk = LI_BIT(liLineMarked);
    EXPECT_EQ(flags,
              (std::vector<TLineInfos>{TLineInfos(P | ed), ed, TLineInfos(E | ed), TLineInfos(P | E | mk)}));
}

TEST(WordWrap, WrapThenUnwrapGivesTheBlocksBack) {
    plat::ScopedTuning tuning;
    WrapDoc d;
    // Set before loading, since the text is divided into blocks then; the tests rely on getting
    // several of them.
    d.ed->SetStrMassLengthPower(12);
    ASSERT_TRUE(d.Load(JapaneseLines(120), ccUTF8));
    ASSERT_GT(d.c->C_Lines->Count(), 3);
    const auto before = d.Blocks();

    d.SetWrap(0);
    d.ed->DoWordWrap(false); // never wrapped: nothing changes
    EXPECT_EQ(d.Blocks(), before);
    EXPECT_EQ(d.c->C_LastLine, d.c->C_LastReturnCharY);

    d.SetWrap(20);
    d.ed->DoWordWrap(true);
    EXPECT_TRUE(d.c->C_WordWrap);
    int64_t rows = 0;
    for (const auto& b : d.Blocks()) {
        // Starts empty, so the rows are worked out from the text alone and then compared with what
        // the wrap stored in the block.
        std::vector<TLineInfos> fresh;
        WrapBlockRows(d.ed.get(), b.text, fresh);
        EXPECT_EQ(b.flags, fresh);
        EXPECT_EQ(b.lines, int32_t(fresh.size()));
        rows += b.lines;
    }
    EXPECT_EQ(d.c->C_LastLine + 1, rows);
    EXPECT_GT(d.c->C_LastLine, d.c->C_LastReturnCharY);

    d.ed->DoWordWrap(false);
    EXPECT_FALSE(d.c->C_WordWrap);
    // The comparison covers text, counts and flags, so no row flag of the wrapped state may be
    // left behind.
    EXPECT_EQ(d.Blocks(), before);
    EXPECT_EQ(d.c->C_LastLine, d.c->C_LastReturnCharY);
}

TEST(WordWrap, SwappedOutBlocksWrapAsResidentOnesDo) {
    plat::ScopedTuning tuning;
    // Tabs, mixed widths, lines longer than a block, bytes that are no UTF-8 and no line end at the end.
    QByteArray bytes = JapaneseLines(60);
    bytes += QByteArray("\t\tタブ\tと\tab\r\n");
    // 700 times 10 characters without a line end make one logical line of 7000 characters, whose
    // rows have to be carried on from block to block.
    for (int i = 0; i < 700; ++i)
        bytes += QStringLiteral("長い行の中身abc、").toUtf8();
    bytes += "\n\xFF\xFE\x80 invalid \xE3\x81 bytes\r\n";
    bytes += JapaneseLines(40);
    bytes += QStringLiteral("最後の行\t。").toUtf8();
    for (const TCharacterCodeType code : {ccUTF8, ccShift_JIS}) {
        SCOPED_TRACE(int(code));
        // The broken bytes reach the loader unchanged only in the UTF-8 run; for the other,
        // fromUtf8 has already turned them into replacement characters before the text is encoded.
        const QByteArray in = code == ccUTF8 ? bytes : plat::EncodeCodePage(plat::CP_SJIS, QString::fromUtf8(bytes));
        ScriptedResponder responder;
        WrapDoc resident(QStringLiteral("resident%1").arg(int(code)));
        WrapDoc swapped(QStringLiteral("swapped%1").arg(int(code)));
        for (WrapDoc* d : {&resident, &swapped}) {
            d->ed->SetStrMassLengthPower(12);
            ASSERT_TRUE(d->Load(in, code));
            ASSERT_GT(d->c->C_Lines->Count(), 4);
        }
        // Every block resident on one side (loaded blocks stay while none is marked in use); on the
        // other only the first, the rest read from their swap files.
        for (int32_t k = 0; k < resident.c->C_Lines->Count(); ++k)
            DoLoadMassInfo(resident.ed.get(), k);
        for (int32_t k = 0; k < swapped.c->C_Lines->Count(); ++k)
            DeleteMassInfo(swapped.ed.get(), swapped.c->C_Lines->Get(k));
        // With block 0 marked in use, other blocks do not stay after being loaded, so the wrap has
        // to fetch each one and let it go again.
        swapped.c->C_CurrentUsingStrMasses = {0};
        DoLoadMassInfo(swapped.ed.get(), 0);
        for (WrapDoc* d : {&resident, &swapped}) {
            d->SetWrap(9);
            d->ed->DoWordWrap(true);
        }
        // Block 2 has no text in memory after the wrap, which shows that this side really worked
        // on swapped-out blocks.
        EXPECT_TRUE(swapped.c->C_Lines->Get(2)->MassStr.isEmpty());
        EXPECT_EQ(swapped.c->C_LastLine, resident.c->C_LastLine);
        EXPECT_GT(swapped.c->C_LastLine, swapped.c->C_LastReturnCharY);
        swapped.c->C_CurrentUsingStrMasses.clear();
        const auto blocks = swapped.Blocks();
        EXPECT_EQ(blocks, resident.Blocks());
        int64_t rows = 0;
        for (const auto& b : blocks)
            rows += b.lines;
        EXPECT_EQ(rows, swapped.c->C_LastLine + 1);
    }
}

// A progress window that the user stops at its first report.
class StopAtFirstStep : public TEditProgressForm {
  public:
    void SetProgressStep(int64_t step) override {
        TEditProgressForm::SetProgressStep(step);
        // Only the first report clears Result. Later reports leave it alone, so a wrap that is
        // told to go on is not stopped a second time.
        if (++Steps == 1) Result = false;
    }
    int Steps = 0;
};

TEST(WordWrap, AStoppedWrapUnwrapsEverythingAndNoGoesOn) {
    plat::ScopedTuning tuning;
    // Low enough for a document of 120 lines to report progress, without which the window would
    // never get to stop the wrap.
    plat::Tuned().WordWrapProgressLines = 10;
    SetEditProgressFactory([]() -> TEditProgressForm* { return new StopAtFirstStep; });
    // A destructor does the reset because a failing ASSERT returns from the middle of the test,
    // and the factory would otherwise stay in place for later tests.
    struct Reset {
        ~Reset() { SetEditProgressFactory(nullptr); }
    } reset;
    for (const int answer : {mrYes, mrNo}) {
        SCOPED_TRACE(answer);
        WrapDoc d(QString::number(answer));
        d.ed->SetStrMassLengthPower(12);
        ASSERT_TRUE(d.Load(JapaneseLines(120), ccUTF8));
        const auto before = d.Blocks();
        ScriptedResponder responder;
        // The answer is queued before the wrap starts, because the question comes up inside
        // DoWordWrap.
        responder.Answer({answer});
        d.SetWrap(20);
        d.ed->DoWordWrap(true);
        ASSERT_FALSE(responder.Shown.empty());
        EXPECT_TRUE(responder.Shown.front().Text.startsWith(
            QStringLiteral("折り返し（ワードラップ）を中止しますか?")));
        if (answer == mrYes) {
            EXPECT_FALSE(d.c->C_WordWrap);
            // Yes must also undo blocks that were wrapped before the stop, so the whole snapshot
            // is compared and not just the wrap state.
            EXPECT_EQ(d.Blocks(), before);
            EXPECT_EQ(d.c->C_LastLine, d.c->C_LastReturnCharY);
        } else {
            EXPECT_TRUE(d.c->C_WordWrap);
            int64_t rows = 0;
            for (const auto& b : d.Blocks())
                rows += b.lines;
            // After No the wrap has to reach the last block: the rows of all blocks together must
            // match the document's own total.
            EXPECT_EQ(d.c->C_LastLine + 1, rows);
            EXPECT_GT(d.c->C_LastLine, d.c->C_LastReturnCharY);
        }
    }
}

// A progress window that notes its wrapped-line counter and its speed after every refresh.
class NotingProgress : public TEditProgressForm {
  public:
    void SetProgressStep(int64_t step) override {
        // The base class refreshes the labels first, so the texts noted are those left standing
        // after the refresh.
        TEditProgressForm::SetProgressStep(step);
        Counters.push_back(State2LabelA->text());
        Speeds.push_back(Speed2LabelA->text());
    }
    // Static because the window is created by the factory and the test never holds it. The lists
    // outlive a window, so they are emptied before use.
    static inline std::vector<QString> Counters, Speeds;
};

TEST(WordWrap, TheWrappedLineCounterHasOneWriterAndItsSpeedFollowsTheLinesDone) {
    plat::ScopedTuning tuning;
    plat::Tuned().WordWrapProgressLines = 10;
    NotingProgress::Counters.clear();
    NotingProgress::Speeds.clear();
    int64_t now = 0;
    // Each reading moves the clock on by 400, so any two readings differ and a speed can be worked
    // out without real time passing; Wait does nothing for the same reason.
    EditProgressClock().Now = [&now] { return now += 400; };
    EditProgressClock().Wait = [](int32_t) {};
    SetEditProgressFactory([]() -> TEditProgressForm* { return new NotingProgress; });
    // Declared after now, so it is destroyed earlier and the clock's reference to now is dropped
    // while that variable still exists.
    struct Reset {
        ~Reset() {
            SetEditProgressFactory(nullptr);
            ResetEditProgressClock();
        }
    } reset;
    WrapDoc d;
    d.ed->SetStrMassLengthPower(12);
    ASSERT_TRUE(d.Load(JapaneseLines(120), ccUTF8));
    ASSERT_GT(d.c->C_Lines->Count(), 3);
    d.SetWrap(20);
    d.ed->DoWordWrap(true);
    ASSERT_TRUE(d.c->C_WordWrap);
    ASSERT_GT(NotingProgress::Counters.size(), 3u);
    // Every refresh, the last included, shows the pass's own text, never the refresh's "0 行".
    const QRegularExpression counter(QStringLiteral("^[0-9,]+ / [0-9,]+ → [0-9,]+ 行$"));
    for (const QString& t : NotingProgress::Counters)
        EXPECT_TRUE(counter.match(t).hasMatch()) << t.toStdString();
    const QLocale grouped(QLocale::English);
    // One arg call fills both places of %1, since at the end the lines done equal the lines in
    // all. They number far below 1000 and need no comma, while the row count can pass 999 and is
    // therefore grouped.
    EXPECT_EQ(NotingProgress::Counters.back(), QStringLiteral("%1 / %1 → %2 行")
                                                   .arg(d.c->C_LastReturnCharY + 1)
                                                   .arg(grouped.toString(qlonglong(d.c->C_LastLine + 1))));
    EXPECT_NE(NotingProgress::Speeds.back(), QStringLiteral("0 行/秒"));
    EXPECT_TRUE(NotingProgress::Speeds.back().endsWith(QStringLiteral(" 行/秒")));
}

TEST(WordWrap, TheColumnViewRefusesToWrap) {
    WrapDoc d;
    ASSERT_TRUE(d.Load(JapaneseLines(20), ccUTF8));
    const auto before = d.Blocks();
    // Set after loading and after the snapshot, so the refusal is tested on a document that could
    // otherwise be wrapped.
    d.c->C_CSV_Form = true;
    d.c->C_CurrentFileName = QStringLiteral("/home/u/a.csv");
    d.SetWrap(20);
    ScriptedResponder responder;
    d.ed->DoWordWrap(true);
    ASSERT_EQ(responder.Shown.size(), 1u);
    // Only the end of the message is compared, which leaves open what it begins with.
    EXPECT_TRUE(responder.LastText().endsWith(QStringLiteral(
        "このファイルはCSV整列しています。\r\nCSV整列しているファイルはワードラップできません。\r\n"
        "CSV整列を解除してから再度実行してください。")));
    EXPECT_FALSE(d.c->C_WordWrap);
    // The refusal must leave the option off too, although SetWrap asked for wrapping just before.
    EXPECT_FALSE(d.c->C_ShowOption.Contains(soWordWrap));
    EXPECT_EQ(d.Blocks(), before);
}

TEST(WordWrap, TheCaretKeepsItsCharacterIndex) {
    WrapDoc d;
    QByteArray bytes = QByteArray(25, 'a') + "\r\n" + QByteArray(40, 'b') + "\r\nc";
    ASSERT_TRUE(d.Load(bytes, ccShift_JIS));
    d.ed->resize(400, 300);
    struct Case {
        int64_t index;
        // Columns the caret stands beyond its line end. The 25 letters take indices 0 to 24 and
        // the line end 25, so index 29 with 4 over belongs to the line end at 25.
        int32_t over;
        int64_t wrappedIndex; // a caret past its line end comes back to the line end
    } cases[] = {{30, 0, 30}, {5, 0, 5}, {66, 0, 66}, {29, 4, 25}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index);
        // Each case starts from the unwrapped document, since a caret beyond the line end is to be
        // placed before the wrap and not after it.
        d.SetWrap(0);
        d.ed->DoWordWrap(false);
        SetCurCharIndex(d.ed.get(), k.index, k.over);
        d.SetWrap(10);
        d.ed->DoWordWrap(true);
        EXPECT_EQ(d.c->C_CurCharIndex, k.wrappedIndex);
        EXPECT_EQ(d.c->C_CurOverCharX, 0);
        d.ed->DoWordWrap(false);
        // Unwrapping does not bring the extra columns back: the caret that began at 29 stays at
        // 25.
        EXPECT_EQ(d.c->C_CurCharIndex, k.wrappedIndex);
    }
}

TEST(WordWrap, ALoadWithWrapOnEqualsALoadWrappedAfterwards) {
    plat::ScopedTuning tuning;
    const QString text = QString::fromUtf8(JapaneseLines(150));
    struct Case {
        TCharacterCodeType code;
        QByteArray bytes;
    } cases[] = {
        {ccUTF8, text.toUtf8()},
        {ccShift_JIS, plat::EncodeCodePage(plat::CP_SJIS, text)},
        {ccUTF16LE_BOM, QByteArray("\xFF\xFE", 2) +
                            QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.code));
        WrapDoc plain(QStringLiteral("plain%1").arg(int(k.code)));
        plain.ed->SetStrMassLengthPower(12);
        ASSERT_TRUE(plain.Load(k.bytes, k.code));
        plain.SetWrap(16);
        plain.ed->DoWordWrap(true);

        WrapDoc wrapped(QStringLiteral("wrapped%1").arg(int(k.code)));
        wrapped.ed->SetStrMassLengthPower(12);
        // Here the width is set before Load, so rows are cut while the file is read; the other
        // document is loaded first and wrapped by DoWordWrap.
        wrapped.SetWrap(16);
        ASSERT_TRUE(wrapped.Load(k.bytes, k.code));

        EXPECT_EQ(wrapped.Blocks(), plain.Blocks());
        EXPECT_EQ(wrapped.c->C_LastLine, plain.c->C_LastLine);
        EXPECT_EQ(wrapped.c->C_LastReturnCharY, plain.c->C_LastReturnCharY);
        // Keeps the comparisons above from passing with two documents that were both left
        // unwrapped.
        EXPECT_GT(wrapped.c->C_LastLine, wrapped.c->C_LastReturnCharY);
    }
}

TEST(WordWrap, AnEditedLineIsCutAgainFromItsFirstRow) {
    const TLineInfos ed = LI_BIT(liEdited);
    struct Case {
        const char* name;
        int32_t insert; // characters put into the middle row (negative: taken out of it)
        std::vector<TLineInfos> rows;
        int64_t stop; // the last display line of the re-cut line
    } cases[] = {
        // 37 cells: the fourth row is new, and the line that gained it is marked edited on every row.
        {"longer", 12, {TLineInfos(P | ed), ed, ed, TLineInfos(E | ed), TLineInfos(P | E)}, 3},
        {"same rows", 1, {P, 0, E, TLineInfos(P | E)}, 2},
        // 13 cells: the old third row goes.
        {"shorter", -12, {P, E, TLineInfos(P | E)}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WrapDoc d(QString::fromLatin1(k.name));
        d.SetWrap(10);
        ASSERT_TRUE(d.Load(QByteArray(25, 'a') + "\nb", ccShift_JIS));
        // The rows hold 10, 10 and 6 characters, the third with the line end, and "b" follows on
        // row 3.
        ASSERT_EQ(d.c->C_LastLine, 3);
        // The text is edited directly below, so the block has to be in memory first.
        DoLoadMassInfo(d.ed.get(), 0);
        PStrMass m = d.c->C_Lines->Get(0);
        // Both changes begin inside the middle row, which covers offsets 10 to 19. Taking 12
        // characters out from offset 12 leaves 25 - 12 = 13 letters, enough for one full row and a
        // second of 3 letters and the line end.
        if (k.insert > 0)
            m->MassStr.insert(14, QString(k.insert, u'x'));
        else
            m->MassStr.remove(12, -k.insert);
        // Changing the text directly updates no count, so the block's and the document's totals
        // are moved by hand before the line is cut again; a negative insert lowers them.
        m->CharCount += k.insert;
        d.c->C_LastCharIndex += k.insert;
        // Goes in as row 1 and comes back as the line's last row: 3, 2 or 1 in the three cases.
        int64_t stop = 1;
        SetWordWrapLines(d.ed.get(), 0, 1, 15, 1, 1, stop, true, false, false, false, false);
        EXPECT_EQ(m->LineInfo, k.rows);
        EXPECT_EQ(m->LineCount, int32_t(k.rows.size()));
        EXPECT_EQ(d.c->C_LastLine, int64_t(k.rows.size()) - 1);
        EXPECT_EQ(stop, k.stop);
        std::vector<TLineInfos> fresh;
        WrapBlockRows(d.ed.get(), QStringView(m->MassStr).left(m->CharCount), fresh);
        // The fresh cut knows nothing of the edited mark, so both sides are reduced to the
        // first-row and last-row flags before they are compared.
        for (auto& f : fresh)
            f &= TLineInfos(P | E);
        std::vector<TLineInfos> stored = m->LineInfo;
        for (auto& f : stored)
            f &= TLineInfos(P | E);
        EXPECT_EQ(stored, fresh);
    }
}

TEST(WordWrap, TheCaretRowEndsItsLineOnlyOnItsLastRow) {
    WrapDoc d;
    d.SetWrap(10);
    ASSERT_TRUE(d.Load(QByteArray(25, 'a') + "\nb", ccShift_JIS));
    d.ed->resize(400, 300);
    // The rows start at 0, 10 and 20, and the line end is at 25. Indices 3 and 12 are therefore on
    // rows that the line continues from, 22 and 25 on its last row, and 26 is "b", whose line has
    // just one row.
    struct Case {
        int64_t index;
        bool lastRow;
    } cases[] = {{3, false}, {12, false}, {22, true}, {25, true}, {26, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index);
        SetCurCharIndex(d.ed.get(), k.index, 0);
        EXPECT_EQ(IsCurLineEnd(d.ed.get()), k.lastRow);
    }
}

} // namespace
