// Character classes and word scans, character widths and advances, row ends under the line-break
// rules, and tab stops, all measured with fixed widths (half-width 8 px, full-width 16 px).
#include <gtest/gtest.h>

#include "ViewTestUtil.h"
#include "editor/view/Editors_WordBreak.h"
#include "Search_Datas.h"
#include "platform/Exceptions.h"

namespace {

TEST(WordScan, ExamplesOfTheBoundaryOptions)
{
    struct Case {
        const char16_t* text;
        std::initializer_list<TEditOption> options;
        int32_t start;  // 0-based column the double click hits
        int32_t left, right;
    };
    const Case cases[] = {
        {u"ABCdef\n", {}, 1, 0, 3},
        {u"ABCdef\n", {}, 4, 3, 6},
        {u"ABCdef\n", {eoNoLargeSmall}, 4, 0, 6},
        {u"abc_def\n", {}, 1, 0, 3},
        {u"abc_def\n", {}, 3, 0, 3},  // the low line: left edge from "c", the word "abc"
        {u"abc_def\n", {}, 5, 4, 7},
        {u"１２３ＡＢＣ\n", {}, 4, 3, 6},
        {u"１２３ＡＢＣ\n", {eoNoNumAlpha}, 4, 0, 6},
        {u"ＡＢＣｄｅｆ\n", {eoNoLargeSmall}, 1, 0, 6},
        {u"ABCＡＢＣ\n", {}, 1, 0, 3},
        {u"ABCＡＢＣ\n", {eoNoAllHalf}, 1, 0, 6},
        {u"ひら漢ＡＢ\n", {eoNoAll}, 1, 0, 5},
        {u"abcかな\n", {eoNoAll}, 1, 0, 3},
        {u"日本語abc123 x\n", {eoAllWord}, 2, 0, 9},
        {u"々カナ\n", {}, 0, 0, 3},
        {u"カナ々\n", {}, 0, 0, 2},
    };
    for (const Case& k : cases) {
        const QString text = QString::fromStdU16String(k.text);
        SCOPED_TRACE(text.toStdString());
        TCommonData c;
        for (TEditOption o : k.options) c.C_EditOption.Include(o);
        int32_t left = k.start + 1;
        EXPECT_TRUE(SearchLeft(&c, text, left));
        EXPECT_EQ(left, k.left);
        int32_t right = left;
        SearchWordEnd(&c, text, right);
        EXPECT_EQ(right, k.right);
    }
}

TEST(WordScan, BlanksAndTheEndMark)
{
    TCommonData c;
    const QString text = QStringLiteral("ab  cd\n");
    int32_t pos = 4;  // the second blank
    EXPECT_FALSE(SearchLeft(&c, text, pos));
    c.C_TripleClicked = true;
    pos = 4;
    EXPECT_TRUE(SearchLeft(&c, text, pos));
    EXPECT_EQ(pos, 0);
    c.C_TripleClicked = false;
    const QString last = QStringLiteral("ab\xFFFF");
    pos = 3;
    EXPECT_TRUE(SearchLeft(&c, last, pos));
    EXPECT_EQ(pos, 2);
    pos = 2;
    EXPECT_TRUE(SearchRight(&c, QStringLiteral("ab, cd\n"), pos = 0));
    EXPECT_EQ(pos, 2);
    pos = 2;
    EXPECT_FALSE(SearchRight(&c, QStringLiteral("ab, cd\n"), pos));
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(GetCharType(0xD800), 13);
    EXPECT_EQ(GetCharType(0xAC00), 25);
}

TEST(WordScan, TextAtTheCaretForABookmarkName)
{
    // The current line "あいうえお" starts at 1-based index 4 of its block; the line buffer holds
    // an edited form of it.
    QString block = QStringLiteral("xx\nあいうえお\n\xFFFF");
    const QString edited = QStringLiteral("あいXうえお\n");
    QString pair = QStringLiteral("a\U0001F600b\n");
    struct Case {
        const char* name;
        bool changed;
        QString* mass;
        int32_t lineTop;  // 1-based block index of the line's first character
        int32_t lineLen;  // C_CurLineStrLen, the line end included
        int32_t x;        // C_WrapCharX
        int32_t count;
        const char16_t* expected;
    };
    const Case cases[] = {
        {"block text from the caret", false, &block, 4, 6, 1, 20, u"いうえお"},
        {"at most count", false, &block, 4, 6, 1, 2, u"いう"},
        {"edited line buffer", true, nullptr, 1, 7, 1, 20, u"いXうえお"},
        {"caret on the line end", false, &block, 4, 6, 5, 20, u""},
        {"length past the line end", false, &block, 4, 100, 0, 20, u"あいうえお"},
        {"no half of a surrogate pair", false, &pair, 1, 5, 0, 2, u"a"},
        {"whole pair", false, &pair, 1, 5, 0, 3, u"a\U0001F600"},
        {"no block", false, nullptr, 1, 6, 0, 20, u""},
        {"no count", false, &block, 4, 6, 0, 0, u""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TCommonData c;
        c.C_CurLineChanged = k.changed;
        c.C_CurLineStr = edited;
        c.C_CurLineStrLen = k.lineLen;
        c.C_WrapCharX = k.x;
        c.C_CurMassStr = k.mass;
        c.C_CurMassCharIndexA = k.lineTop + k.x;
        QString word = QStringLiteral("old");
        GetCurPosWord(&c, k.count, word);
        EXPECT_EQ(word, QString::fromStdU16String(k.expected));
    }
    TCustomEditor e;
    e.FCommon->C_CurLineChanged = true;
    e.FCommon->C_CurLineStr = edited;
    e.FCommon->C_CurLineStrLen = 7;
    EXPECT_EQ(e.GetCurPosWord(3), QStringLiteral("あいX"));
}

TEST(CharWidth, TableLookupsFixedWidthsAndAdvances)
{
    ViewDoc d;
    TCommonData& c = *d.c;
    c.C_CharSpace = 1;
    d.ed->SetCharSize(true);
    SetVariableFontWidths(d.ed.get());
    EXPECT_EQ(int32_t(c.C_VariableFontWidths.size()), VARIABLE_FONT_WIDTHS_COUNT);
    EXPECT_EQ(GetWidthTableIndex(c, 0x4E00), c.C_WidthIndex_Common);
    EXPECT_EQ(GetWidthTableIndex(c, 0x9FA5), c.C_WidthIndex_Common);
    EXPECT_EQ(GetWidthTableIndex(c, 0xE815), c.C_WidthIndex_SmallChinese);
    EXPECT_EQ(GetWidthTableIndex(c, 0xD7A3), c.C_WidthIndex_Korean);
    for (char16_t u : {char16_t(0x09), char16_t(0x0A), char16_t(0x0D), char16_t(0x7F), char16_t(0xE814),
                       char16_t(0xE865)})
        EXPECT_EQ(GetWidthTableIndex(c, u), -1) << int(u);
    struct Case {
        char16_t ch;
        int32_t width;
    };
    const Case cases[] = {
        {u'A', 9},         {0x4E00, 17},  {0x9FA5, 17}, {0xE815, 17}, {0x000B, c.C_CtrlCodeWidth1 + 1},
        {0x0085, c.C_CtrlCodeWidth2 + 1}, {0xDC00, c.C_SurrogateWidth + 1}, {0x000D, 9}, {0xE814, 17},
    };
    for (const Case& k : cases) EXPECT_EQ(GetCharWidthA(d.ed.get(), k.ch, false), k.width) << int(k.ch);

    // Advances: own width; half- and full-width cells with a fixed-pitch font; one cell each.
    c.C_CharSpace = 0;
    for (uint8_t method : {0, 1, 2}) {
        c.C_SpaceCharMethod = method;
        d.ed->SetCharSize(false);
        const int32_t kanji = GetCharAdvance(c, GetCharWidthA(d.ed.get(), 0x6F22, false));
        const int32_t letter = GetCharAdvance(c, GetCharWidthA(d.ed.get(), u'a', false));
        EXPECT_EQ(letter, method == 2 ? c.C_SpaceCharWidth : 8);
        EXPECT_EQ(kanji, method == 2 ? c.C_SpaceCharWidth : 16) << int(method);
    }
}

TEST(CharWidth, WideGlyphsKeepTheirWidthAndANewFontRebuilds)
{
    ViewDoc d;
    TCommonData& c = *d.c;
    d.measurer.Size = 400;
    struct Wide : testsupport::TFixedCharMeasurer {
        double TextWidth(QStringView t, bool r) override { return TFixedCharMeasurer::TextWidth(t, r) * 20; }
    } wide;
    wide.Size = 200;
    d.ed->SetMeasurer(&wide);
    d.ed->SetCharSize(false);
    EXPECT_EQ(GetCharWidthA(d.ed.get(), 0x3042, false), 320);  // 16 x 20, more than a byte holds
    d.ed->SetMeasurer(&d.measurer);
    d.ed->SetCharSize(false);
    EXPECT_EQ(GetCharWidthA(d.ed.get(), 0x3042, false), 16);
    // A paused pane measures nothing.
    d.ed->FUsing = false;
    const char16_t x = 0xE814;
    EXPECT_EQ(GetCharWidthB(d.ed.get(), &x, 1, false), c.C_SpaceCharWidth);
    d.ed->FUsing = true;
}

TEST(CharWidth, AdvancesInACacheScopeAreThoseMeasuredWithout)
{
    ViewDoc d, other;
    TCommonData& c = *d.c;
    struct Wide : testsupport::TFixedCharMeasurer {
        double TextWidth(QStringView t, bool r) override { return TFixedCharMeasurer::TextWidth(t, r) * 3; }
    } wide;
    other.ed->SetMeasurer(&wide);
    other.ed->SetCharSize(true);
    const int32_t otherKanji = GetCharAdvance(*other.c, GetCharWidthA(other.ed.get(), 0x6F22, false));
    // every unit, a pair and a lone high surrogate, under each spacing method; twice in the scope
    // (measured, then from the table)
    QString text;
    for (char32_t u = 0; u < 0x10000; ++u) text += QChar(char16_t(u));
    text += QStringLiteral("😀") + QChar(0xD800) + QStringLiteral("a");
    for (uint8_t method : {0, 1, 2}) {
        c.C_SpaceCharMethod = method;
        c.C_CharSpace = method;
        d.ed->SetCharSize(false);
        std::vector<int32_t> plain;
        for (int32_t p = 1, units = 1; p <= text.size(); p += units)
            plain.push_back(GetCharAdvanceAt(d.ed.get(), text, p, units));
        TAdvanceCacheScope scope(d.ed.get());
        for (int round = 0; round < 2; ++round) {
            size_t k = 0;
            for (int32_t p = 1, units = 1; p <= text.size(); p += units, ++k)
                ASSERT_EQ(GetCharAdvanceAt(d.ed.get(), text, p, units), plain[k])
                    << "method " << int(method) << " unit " << p - 1 << " round " << round;
            EXPECT_EQ(k, plain.size());
        }
        // another pane measures with its own font meanwhile, also in a scope of its own
        int32_t units = 0;
        EXPECT_EQ(GetCharAdvanceAt(other.ed.get(), u"漢", 1, units), otherKanji);
        {
            TAdvanceCacheScope inner(other.ed.get());
            EXPECT_EQ(GetCharAdvanceAt(other.ed.get(), u"漢", 1, units), otherKanji);
        }
        EXPECT_EQ(GetCharAdvanceAt(d.ed.get(), u"漢", 1, units), plain[0x6F22]);
    }
    // with the scope gone a change of spacing shows at once
    c.C_SpaceCharMethod = 0;
    c.C_CharSpace = 0;
    d.ed->SetCharSize(false);
    int32_t units = 0;
    const int32_t before = GetCharAdvanceAt(d.ed.get(), u"a", 1, units);
    c.C_CharSpace = 5;
    EXPECT_EQ(GetCharAdvanceAt(d.ed.get(), u"a", 1, units), before + 5);
}

// The rows of one logical line under the document's rules: the texts of its rows.
QStringList Rows(ViewDoc& d, const QString& line)
{
    QStringList out;
    const int32_t end = int32_t(line.size());
    int32_t first = 1;
    for (int guard = 0; guard < 100 && first <= end; ++guard) {
        bool le = false;
        const int32_t last = GetWordWrapIndex(d.ed.get(), line, first, end, le);
        out << line.mid(first - 1, last - first + 1);
        if (le || last >= end) break;
        first = last + 1;
    }
    return out;
}

TEST(LineBreak, RowsUnderTheRules)
{
    struct Case {
        QString line;
        int32_t columns;
        std::initializer_list<TShowOption> options;
        QString top, end;
        QStringList rows;
    };
    const QString kana = QStringLiteral("あいうえおかきくけこ");
    const Case cases[] = {
        // The full stop may not begin a row: the 10th character goes down with it.
        {kana + QStringLiteral("。さ\n"), 20, {soProhibit}, QStringLiteral("。"), {},
         {QStringLiteral("あいうえおかきく") + QStringLiteral("け"), QStringLiteral("こ。さ\n")}},
        // Opening brackets only: the first character alone, or cut at the width inside it.
        {QStringLiteral("「「「「「\n"), 4, {soProhibit}, {}, QStringLiteral("「"),
         {QStringLiteral("「"), QStringLiteral("「"), QStringLiteral("「"), QStringLiteral("「"), QStringLiteral("「\n")}},
        {QStringLiteral("「「「「「\n"), 4, {soProhibit, soInWordWrapLineProhibit}, {}, QStringLiteral("「"),
         {QStringLiteral("「「"), QStringLiteral("「「"), QStringLiteral("「\n")}},
        // Half-width words stay whole; a word longer than a row is cut at the width.
        {QStringLiteral("ab cdef\n"), 5, {soProhibit, soWordWrapProhibit}, {}, {},
         {QStringLiteral("ab "), QStringLiteral("cdef\n")}},
        {QStringLiteral("abcdefgh\n"), 5, {soProhibit, soWordWrapProhibit}, {}, {},
         {QStringLiteral("abcde"), QStringLiteral("fgh\n")}},
        // Rules off: a line filling the width leaves its line end alone on the next row.
        {QStringLiteral("abcd\n"), 4, {}, {}, {}, {QStringLiteral("abcd"), QStringLiteral("\n")}},
        // A line end may not begin a row: it stays past the width, or the row gives one character.
        {QStringLiteral("abcd\n"), 4, {soProhibit, soReturnProhibit}, {}, {}, {QStringLiteral("abcd\n")}},
        {QStringLiteral("abcd\n"), 4, {soProhibit, soReturnProhibit, soInWordWrapLineProhibit}, {}, {},
         {QStringLiteral("abc"), QStringLiteral("d\n")}},
        // A narrow wrap length: every full-width character, and a surrogate pair whole, on a row of its own.
        {QStringLiteral("漢\U00020B9F字\n"), 1, {}, {}, {},
         {QStringLiteral("漢"), QStringLiteral("\U00020B9F"), QStringLiteral("字"), QStringLiteral("\n")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line.toStdString());
        ViewDoc d;
        TCommonData& c = *d.c;
        for (TShowOption o : k.options) c.C_ShowOption.Include(o);
        c.C_IsProhibit = c.C_ShowOption.Contains(soProhibit);
        SetProhibitList(k.top, c.C_LineTopProhibitArray);
        SetProhibitList(k.end, c.C_LineEndProhibitArray);
        c.C_WordWrapPos = k.columns * c.C_SpaceCharWidth;
        EXPECT_EQ(Rows(d, k.line), k.rows);
    }
}

TEST(LineBreak, TabsAtAndPastTheWidthAndTheWrapError)
{
    ViewDoc d;
    TCommonData& c = *d.c;
    SetAllTabsFromStr(d.ed.get(), QStringLiteral("4"));
    c.C_WordWrapPos = 8 * c.C_SpaceCharWidth;
    // "abcd" then a tab to cell 8, exactly the width: the tab ends the row.
    EXPECT_EQ(Rows(d, QStringLiteral("abcd\tx\n")), (QStringList{QStringLiteral("abcd\t"), QStringLiteral("x\n")}));
    // With a width of 10 cells, a tab from cell 9 to 12 passes it: it ends the row, or moves down
    // with the option.
    c.C_WordWrapPos = 10 * c.C_SpaceCharWidth;
    const QString line = QStringLiteral("abcdefghi\tx\n");
    EXPECT_EQ(Rows(d, line), (QStringList{QStringLiteral("abcdefghi\t"), QStringLiteral("x\n")}));
    c.C_ShowOption.Include(soInWordWrapLineProhibit_Tab);
    EXPECT_EQ(Rows(d, line), (QStringList{QStringLiteral("abcdefghi"), QStringLiteral("\tx\n")}));
    // A tab whose stop passes a narrow width takes a row of its own instead of failing.
    c.C_WordWrapPos = 2 * c.C_SpaceCharWidth;
    EXPECT_EQ(Rows(d, QStringLiteral("\tx\n")), (QStringList{QStringLiteral("\t"), QStringLiteral("x\n")}));
    // A start beyond the stop is still the wrap error, unless a replace-all runs.
    bool le = false;
    EXPECT_THROW(GetWordWrapIndex(d.ed.get(), line, 5, 4, le), Exception);
    SearchState().ReplaceAllRunning = true;
    EXPECT_EQ(GetWordWrapIndex(d.ed.get(), line, 5, 4, le), 5);
    SearchState().ReplaceAllRunning = false;
}

TEST(TabStops, FromTextsAndRunsOfBlanks)
{
    ViewDoc d;
    TCommonData& c = *d.c;
    const int32_t cell = c.C_SpaceCharWidth;
    struct Case {
        QString text;
        std::vector<int32_t> stops;  // in cells
    };
    const Case cases[] = {
        {QStringLiteral("4"), {4, 8, 12, 16, 20}},
        {QStringLiteral("2,6"), {2, 8, 14, 20}},
        {QStringLiteral("4 8 4"), {4, 12, 16, 20}},
        {QStringLiteral("x"), {8, 16, 24}},  // not a tab text: the default interval
    };
    c.C_InitialTab = 8;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text.toStdString());
        SetAllTabsFromStr(d.ed.get(), k.text);
        int32_t x = 0;
        for (int32_t stop : k.stops) {
            CalcTabPos(d.ed.get(), x, false);
            EXPECT_EQ(x, stop * cell);
        }
        // Exactly on a stop moves to the following one.
        x = k.stops[0] * cell;
        CalcTabPos(d.ed.get(), x, false);
        EXPECT_EQ(x, k.stops[1] * cell);
    }
    SetAllTabsFromStr(d.ed.get(), QStringLiteral("4"));
    EXPECT_EQ(GetTabs(d.ed.get(), 1 * cell, 3 * cell), QStringLiteral("  "));
    EXPECT_EQ(GetTabs(d.ed.get(), 1 * cell, 9 * cell), QStringLiteral("\t\t "));
    EXPECT_EQ(GetTabs(d.ed.get(), 0, 200 * cell), QString(50, u'\t'));
}

}  // namespace
