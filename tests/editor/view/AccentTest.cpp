// Highlighting rules: the sorted rule lists, the recognisers of long-range texts, line words and short
// ranges, the long-range state of the visible area, and the edits that repaint the rest of the pane.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Editors.h"
#include "Search_Datas.h"
#include "PaintTestUtil.h"
#include "ViewTestSupport.h"
#include "editor/view/Editors_Accent.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Walk.h"

namespace {

// A pane that records the repaints asked of it (first and last display line).
class TRecordingEditor : public TCustomEditor {
  public:
    std::vector<std::pair<int64_t, int64_t>> Repaints;
    void PartialInvalidate(int32_t, int32_t, int64_t Line1, int64_t Line2) override {
        Repaints.emplace_back(Line1, Line2);
    }
};

// One document of a single block (lines not wrapped), the whole of it visible, with the long range
// "/* */", the line word "//" and the short range "< >".
struct AccentDoc {
    testsupport::TFixedCharMeasurer measurer;
    std::unique_ptr<TRecordingEditor> ed = std::make_unique<TRecordingEditor>();
    TCommonData& c = *ed->FCommon;

    explicit AccentDoc(const QString& text) {
        ed->SetMeasurer(&measurer);
        ed->SetCharSize(true);
        c.C_UseAccent_Add = true;
        SetAccentRange(c, QStringLiteral("/* */"), 0);
        AddAccentLine(c, QStringLiteral("// comment"), 0);
        AddAccentShortRange(c, QStringLiteral("< >"), 0);
        c.C_AccentRangeSize = 128000;
        Build(text);
    }

    // One block of Text, or one block per "|"-separated part.
    void Build(const QString& text) {
        c.C_Lines->Clear();
        const QStringList parts = (text + QChar(0xFFFF)).split(u'|');
        int64_t lines = 0, chars = 0;
        for (const QString& part : parts) {
            auto* m = new TStrMass;
            m->MassStr = part;
            m->CharCount = int32_t(m->MassStr.size());
            for (QChar ch : m->MassStr)
                if (ch == u'\n' || ch.unicode() == 0xFFFF) {
                    m->LineInfo.push_back(TLineInfos(LI_BIT(liPreLineEnd) | LI_BIT(liLineEnd)));
                    ++m->LineCount;
                }
            m->ReturnCount = m->LineCount;
            lines += m->LineCount;
            chars += m->CharCount;
            c.C_Lines->Add(m);
        }
        c.C_LastLine = lines - 1;
        c.C_LastReturnCharY = lines - 1;
        c.C_LastCharIndex = chars - 1;
        ShowFrom(0, 0);
    }

    // The visible area starts at character index First (display line Line) and runs to the end.
    void ShowFrom(int64_t First, int64_t Line) {
        ed->FVisibleFirstLine = Line;
        ed->FVisibleFirstCharIndex = First;
        ed->FVisibleFirstMassIndex = 0;
        int64_t top = 0;
        while (ed->FVisibleFirstMassIndex + 1 < c.C_Lines->Count() &&
               top + c.C_Lines->Get(ed->FVisibleFirstMassIndex)->CharCount <= First)
            top += c.C_Lines->Get(ed->FVisibleFirstMassIndex++)->CharCount;
        ed->FVisibleFirstMassCharIndex = int32_t(First - top + 1);
        ed->FVisibleLastCharIndex = c.C_LastCharIndex;
    }

    QStringView Text() const { return c.C_Lines->Get(0)->MassStr; }

    // The recorded events as "S3 E8" (start / stop and character index).
    QString Events() {
        CalcAccentRangePos(ed.get());
        QStringList out;
        for (int32_t k = 0; k < ed->FAccentRangePosCount; ++k) {
            const TAccentRangePos& p = ed->FAccentRangePos[size_t(k)];
            out << QStringLiteral("%1%2").arg(QChar(p.IsAccentStart ? u'S' : u'E')).arg(p.AccentPos);
        }
        return out.join(u' ');
    }
};

TEST(Accent, RuleListsStaySortedWithoutDuplicates) {
    using Adder = void (*)(TCommonData&, const QString&, int32_t);
    struct List {
        Adder add;
        std::vector<TAccentWord> TCommonData::*list;
        int32_t TCommonData::*count;
    };
    const List lists[] = {
        {AddAccentWord, &TCommonData::C_AccentWords, &TCommonData::C_AccentWordCount},
        {AddAccentLine, &TCommonData::C_AccentLines, &TCommonData::C_AccentLineCount},
        {AddAccentShortRange, &TCommonData::C_AccentShortRanges, &TCommonData::C_AccentShortRangeCount},
        {AddAccentRange, &TCommonData::C_AccentRanges, &TCommonData::C_AccentRangeCount}};
    for (const List& l : lists) {
        TCommonData c;
        for (const char* w : {"a", "B", "b", "a", "Ab", "B", "あ", "_"})
            l.add(c, QString::fromUtf8(w), int32_t(std::strlen(w)));
        QStringList got;
        for (const TAccentWord& w : c.*l.list)
            got << QStringLiteral("%1:%2").arg(w.AccentWord).arg(w.AccentInfoIndex);
        // Capital letters sort before small ones; the first entry of a text keeps its kind.
        EXPECT_EQ(got.join(u' '), QStringLiteral("Ab:2 B:1 _:1 a:1 b:1 あ:3"));
        EXPECT_EQ(c.*l.count, 6);
    }
}

TEST(Accent, RecognisersTellStartsStopsQuotesLineWordsAndShortRanges) {
    struct Case {
        const char* text;
        int32_t pos;
        int32_t range;     // IsAccentRangeWord
        bool outside;      // IsAccentSymbol
        bool lineWord;     // IsAccentLineWord
        bool inShortRange; // InAccentShortRange
    };
    const Case cases[] = {
        {"a /* b */ c", 3, 0, true, false, false},
        {"a /* b */ c", 8, 1, true, false, false},
        {"a /* b */ c", 1, -1, true, false, false},
        {"a /* b */ c", 4, -1, true, false, false},
        // Inside double or single quotes a start opens nothing; a stop is not asked about quotes.
        {"x \"/*\" y", 4, -1, false, false, false},
        {"x '/*' y", 4, -1, false, false, false},
        {"x \"*/\" y", 4, 1, false, false, false},
        {"x \"\" /*", 6, 0, true, false, false},
        // Quotes of the line before do not count.
        {"\"\n/*", 3, 0, true, false, false},
        // After the line word on the same line a start opens nothing; the line word itself is found
        // up to its first blank only.
        {"// a /*", 6, -1, true, false, false},
        {"// a /*", 1, -1, true, true, false},
        {"a\n/*", 3, 0, true, false, false},
        {"\"//\" /*", 2, -1, false, false, false},
        // Inside a short range a start opens nothing; after its stop it does.
        {"<a /* b> /*", 4, -1, true, false, true},
        {"<a /* b> /*", 10, 0, true, false, false},
        {"<a> <b", 6, -1, true, false, true},
        {"<a> <b", 4, -1, true, false, false},
    };
    for (const Case& k : cases) {
        AccentDoc d(QString::fromUtf8(k.text));
        const QStringView t = d.Text();
        const int32_t n = int32_t(t.size());
        SCOPED_TRACE(testing::Message() << k.text << " at " << k.pos);
        uint16_t kind = 99;
        EXPECT_EQ(IsAccentRangeWord(d.ed.get(), t, k.pos, n), k.range);
        EXPECT_EQ(IsAccentSymbol(t, k.pos), k.outside);
        EXPECT_EQ(IsAccentLineWord(d.ed.get(), t, k.pos, n, kind), k.lineWord);
        if (k.lineWord) {
            EXPECT_EQ(kind, 0);
        }
        EXPECT_EQ(InAccentShortRange(d.ed.get(), t, k.pos, n), k.inShortRange);
    }
}

TEST(Accent, AShortRangeWithoutItsStopRunsToTheLineEnd) {
    AccentDoc d(QStringLiteral("a \"bc d\nx"));
    ResetAccentInfo(d.c);
    AddAccentShortRange(d.c, QStringLiteral("\" \""), 0);
    const QStringView t = d.Text();
    QString inside;
    for (int32_t p = 1; p <= int32_t(t.size()); ++p)
        inside += InAccentShortRange(d.ed.get(), t, p, int32_t(t.size())) ? u'1' : u'0';
    EXPECT_EQ(inside, QStringLiteral("0001111100"));
}

TEST(Accent, TheVisibleEventsFollowTheOpenAndClosedRule) {
    struct Case {
        const char* text;
        const char* events;
    };
    const Case cases[] = {
        {"a /* b */ c", "S2 E7"},
        // A start inside an open range is skipped; a stop while closed is recorded only as the first.
        {"/* /* */ */ x", "S0 E6"},
        {"*/ a /* b", "E0 S5"},
        {"x \"/*\" y\n// /*\n<a /*>", ""},
        {"/*/", "S0"},
        {"a /* b\nc\nd */ e", "S2 E11"},
    };
    for (const Case& k : cases) {
        AccentDoc d(QString::fromUtf8(k.text));
        EXPECT_EQ(d.Events(), QString::fromUtf8(k.events)) << k.text;
    }
    // Only the visible area is walked.
    AccentDoc d(QStringLiteral("/* a */ /* b */"));
    d.ShowFrom(3, 0);
    d.ed->FVisibleLastCharIndex = 9;
    EXPECT_EQ(d.Events(), QStringLiteral("E5 S8"));
}

TEST(Accent, TheFrontStateLooksBackOverItsBudgetOnly) {
    // A range opened 150 characters in front of the first visible character.
    const QString text = QStringLiteral("/*") + QString(148, u'x') + QStringLiteral("\nvisible");
    struct Case {
        int32_t size, limit;
        uint8_t type;
    };
    const Case cases[] = {{100, 0, 0}, {200, 0, 1}, {200, 120, 0}, {200, 160, 1}, {200, -1, 0}};
    for (const Case& k : cases) {
        AccentDoc d(text);
        d.c.C_AccentRangeSize = k.size;
        d.ShowFrom(151, 1);
        CalcAccentRangeFrontType(d.ed.get(), k.limit);
        EXPECT_EQ(d.ed->FAccentRangeFrontType, k.type) << k.size << " " << k.limit;
        EXPECT_EQ(d.ed->FIsStartAccentRange, k.type == 1);
    }
    struct Text {
        const char* text;
        uint8_t type;
        int64_t pos;
    };
    const Text texts[] = {
        {"a */ b\n", 2, 2},
        {"a /* b */\n", 2, 7},
        {"a */ /* b\n", 1, 5},
        // "*/*": the slash belongs to the stop in front of it.
        {"a */*\n", 2, 2},
        // A start after a line word or inside a short range leaves the state unknown.
        {"// /* b\n", 0, 0},
        {"<a /* b\n", 0, 0},
        // The walk goes on into the blocks in front of the first visible one.
        {"a /* b\n|c\n|", 1, 2},
        {"a */ b\n|\n|\n|", 2, 2},
    };
    for (const Text& k : texts) {
        const QString t = QString::fromUtf8(k.text);
        AccentDoc d(t + QStringLiteral("z"));
        d.ShowFrom(t.size() - t.count(u'|'), 1);
        CalcAccentRangeFrontType(d.ed.get(), 0);
        EXPECT_EQ(d.ed->FAccentRangeFrontType, k.type) << k.text;
        EXPECT_EQ(d.ed->FAccentRangeFrontPos, k.pos) << k.text;
    }
}

TEST(Accent, TheEditedLineGivesItsEventsFromItsBuffer) {
    // Stored: "x\nab\n/*\n"; the caret line "ab\n" is edited into "a*/b\n" (two characters more).
    AccentDoc d(QStringLiteral("x\nab\n/*\n"));
    PStrMass m = d.c.C_Lines->Get(0);
    m->CharCount += 2;
    d.c.C_LastCharIndex += 2;
    d.ed->FVisibleLastCharIndex += 2;
    d.c.C_CurLineChanged = true;
    d.c.C_CurMassIndex = 0;
    d.c.C_CurMassTopCharIndex = 0;
    d.c.C_CurLineTopMassCharIndex = 3;
    d.c.C_CurLineStr = QStringLiteral("a*/b\n");
    d.c.C_CurLineEndMassCharIndex = 3 + 5 - 1;
    CalcCurAccentRange(d.ed.get());
    ASSERT_EQ(d.c.C_CurAccentRangePosCount, 1);
    EXPECT_FALSE(d.c.C_CurAccentRangePos[0].IsAccentStart);
    EXPECT_EQ(d.c.C_CurAccentRangePos[0].AccentPos, 3);
    // The stop of the buffer, then the start after the line at its index in the edited text.
    EXPECT_EQ(d.Events(), QStringLiteral("E3 S7"));
    EXPECT_TRUE(d.ed->FAccentRangePos[0].IsCurLine);
    EXPECT_FALSE(d.ed->FAccentRangePos[1].IsCurLine);
}

TEST(Accent, EditsThatMakeOrBreakARangeRepaintToTheEnd) {
    struct Case {
        const char* name;
        const char* text; // "|" marks the edit's place
        const char* insert;
        int32_t len;
        bool isInsert, isDelete;
        bool repaint;
    };
    const Case cases[] = {
        {"typing / in plain text", "a\nb |c\nd\n", "/", 1, true, false, false},
        {"typing * after /", "a\nb /|c\nd\n", "*", 1, true, false, true},
        {"typing a letter away from any range text", "a\nb /* c |d */\ne\n", "x", 1, true, false, false},
        {"typing a letter between / and *", "a\nb /|* c\nd */\n", "x", 1, true, false, true},
        {"typing / in front of *", "a\nb |* c\n", "/", 1, true, false, true},
        {"typing the second / of a line word in front of a start", "a\n/| x /* y\nz */\n", "/", 1, true,
         false, true},
        {"joining a line ending in / with one beginning with *", "a /|\n* b\nc\n", "", 1, false, true, true},
        {"joining two plain lines", "a b|\nc d\n", "", 1, false, true, false},
        {"deleting the * of a start", "a /|* b\nc */\n", "", 1, false, true, true},
        {"overwriting a letter with *", "a /|x b\n", "*", 1, false, false, true},
        {"overwriting a letter far from slashes", "a / b |x\n", "y", 1, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QString text = QString::fromUtf8(k.text);
        const int32_t p = int32_t(text.indexOf(u'|')) + 1;
        text.remove(p - 1, 1);
        AccentDoc d(text);
        CalcAccentRangeInfo(d.ed.get());
        // The edit's display line: the lines in front of it.
        const int64_t line = text.left(p - 1).count(u'\n');
        const bool repainted = CheckAccentRangePos(
            d.ed.get(), d.Text(), p, p - 1, line, QString::fromUtf8(k.insert), k.len, k.isInsert, k.isDelete);
        EXPECT_EQ(repainted, k.repaint);
        if (k.repaint) {
            ASSERT_FALSE(d.ed->Repaints.empty());
            EXPECT_EQ(d.ed->Repaints.back(), std::make_pair(line, d.c.C_LastLine));
        } else {
            EXPECT_TRUE(d.ed->Repaints.empty());
        }
    }
}

TEST(Accent, TheCaretLineRepaintsWhenItsLastRangeTextChanges) {
    struct Case {
        const char* before;
        const char* after;
        int32_t preType;
        bool changed;
    };
    const Case cases[] = {
        {"b ", "b /", -1, false},      {"b /", "b /*", -1, true},    {"b /* c", "b /* cd", 0, false},
        {"b /* c", "b / c", 0, true},  {"x */", "x */ y", 1, false}, {"x */ /*", "x */ /", 0, true},
        {"\"/*", "\"/*\"", -1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.after);
        AccentDoc d(QStringLiteral("a\nline\nz\n"));
        d.c.C_CurCharY = 1;
        d.c.C_CurLineStr = QString::fromUtf8(k.before);
        int32_t pre = 9;
        CalcPreAccentRange(d.ed.get(), pre);
        EXPECT_EQ(pre, k.preType);
        d.c.C_CurLineStr = QString::fromUtf8(k.after);
        EXPECT_EQ(CheckAccentRange(d.ed.get(), pre), k.changed);
        EXPECT_EQ(d.ed->Repaints.size(), k.changed ? 1u : 0u);
        if (k.changed) {
            EXPECT_EQ(d.ed->Repaints.back(), std::make_pair(int64_t(1), d.c.C_LastLine));
        }
    }
}

} // namespace

namespace {

// The characters a paint drew in the long range's colour (red), in drawing order.
QStringList RangeTexts(const QStringList& Log) {
    QStringList out;
    for (const QString& s : Log)
        if (s.startsWith(QStringLiteral("text ")) && s.section(u' ', 2, 2) == QStringLiteral("#ff0000"))
            out << s.section(u' ', 3);
    return out;
}

TEST(AccentPaint, APaintComputesTheRangeStateAndRepaintsOnceMoreAfterTheFirstRange) {
    PaintDoc d({QStringLiteral("x \"/*\" y\na /* b\nc\nd */ e\n/* f\n") + QChar(0xFFFF)});
    TCommonData& c = *d.c;
    TAccentInfo range;
    range.FontColor = 0x0000FF;
    range.BackColor = 0xFFFFFF;
    AddAccentInfo(c, range);
    c.C_UseAccent_Add = true;
    c.C_AccentRangeSize = 1000;
    SetAccentRange(c, QStringLiteral("/* */"), 0);
    c.C_DoCalcAccentRangeInfo = true;
    const QStringList log = d.PaintRecorded(QRegion(0, 0, d.ed->FClientWidth, d.ed->FClientHeight));
    EXPECT_EQ(RangeTexts(log).join(QString()), QStringLiteral("/* bcd *//* f"));
    EXPECT_FALSE(c.C_DoCalcAccentRangeInfo);
    EXPECT_EQ(d.ed->FAccentRangeCount, 2);
    EXPECT_EQ(d.ed->FDirtyRegion, QRegion(0, 0, d.ed->FClientWidth, d.ed->FClientHeight));
    // Scrolled below the opening line, the front state keeps the range open.
    d.ed->FDirtyRegion = QRegion();
    CalcTempInfoFromLine(d.ed.get(), 2);
    d.ed->FVisibleFirstLine = 2;
    c.C_DoCalcAccentRangeInfo = true;
    c.C_MassIndexChanged = true;
    SetScrollY(d.ed.get(), 2 * c.C_LineHeight, d.ed->FCurrentScrollY);
    const QStringList scrolled = d.PaintRecorded(QRegion(0, 0, d.ed->FClientWidth, d.ed->FClientHeight));
    EXPECT_EQ(d.ed->FAccentRangeFrontType, 1);
    EXPECT_EQ(RangeTexts(scrolled).join(QString()), QStringLiteral("cd *//* f"));
}

} // namespace
