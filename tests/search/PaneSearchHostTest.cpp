// A pane reaches the document's search object through the engine's hosts: a highlighted pattern asks
// for the search object's message, and the hit a result list put on show is drawn from it.
#include <gtest/gtest.h>

#include "../editor/view/PaintTestUtil.h"
#include "Editors.h"
#include "Search_Datas.h"
#include "editor/view/Editors_Accent.h"
#include "editor/view/Editors_DrawSelect.h"
#include "editor/view/Editors_Select.h"
#include "search/M_Searchs.h"

namespace {

// The message quotes the search object's own OriginalSearchWord, "(ab", and not the highlighted
// pattern just added. The first addition fills SearchMsg; the two later ones leave it empty,
// although "A.c" is new to the list.
TEST(Accent, PatternsAskForTheMessageOnceAndResetEmptiesEverything) {
    TCustomEditor ed;
    TCommonData& c = *ed.FCommon;
    TSearch search;
    search.OriginalSearchWord = QStringLiteral("(ab");
    c.C_SearchObject = &search;
    AddRegular_ExpressionAccentWord(&ed, QStringLiteral("[0-9]+"), 1);
    EXPECT_EQ(search.SearchMsg,
              QStringLiteral("[検索文字列]の正規表現が正しくありません。\r\n\r\n(ab\r\n\r\n"));
    search.SearchMsg.clear();
    AddRegular_ExpressionAccentWord(&ed, QStringLiteral("[0-9]+"), 2);
    AddRegular_ExpressionAccentWord(&ed, QStringLiteral("A.c"), 2);
    EXPECT_TRUE(search.SearchMsg.isEmpty());
    // Three additions give two entries: the second "[0-9]+" repeats a listed pattern, so it is
    // dropped and the entry keeps its first index, 1. "A.c" was added later but stands in front,
    // so list positions do not follow the order of adding.
    ASSERT_EQ(c.C_Regular_ExpressionAccentWordCount, 2);
    EXPECT_EQ(c.C_Regular_ExpressionAccentWords[0].AccentWord, QStringLiteral("A.c"));
    EXPECT_EQ(c.C_Regular_ExpressionAccentWords[1].AccentInfoIndex, 1);

    c.C_UseAccent_Add = true;
    // One string carries both marks, split at the blank: "<!-- -->" gives a start mark of 4
    // characters and a stop mark of 3.
    SetAccentRange(c, QStringLiteral("<!-- -->"), 3);
    EXPECT_EQ(c.C_AccentRangeStart, QStringLiteral("<!--"));
    EXPECT_EQ(c.C_AccentRangeStop, QStringLiteral("-->"));
    EXPECT_EQ(c.C_AccentRangeStartLen, 4);
    EXPECT_EQ(c.C_AccentRangeStopLen, 3);
    EXPECT_TRUE(c.C_UseAccentRange && c.C_ExistsAccentRange);
    // With these two entries beside the patterns from above, none of the three lists is empty
    // before the reset, so the checks after it cannot pass by default.
    AddAccentInfo(c, TAccentInfo{});
    AddAccentWord(c, QStringLiteral("w"), 0);
    ResetAccentInfo(c);
    EXPECT_TRUE(c.C_AccentInfos.empty() && c.C_AccentWords.empty() &&
                c.C_Regular_ExpressionAccentWords.empty());
    EXPECT_EQ(c.C_AccentInfoCount + c.C_AccentWordCount + c.C_Regular_ExpressionAccentWordCount, 0);
    EXPECT_TRUE(c.C_AccentRangeStart.isEmpty() && c.C_AccentRangeStop.isEmpty());
    EXPECT_EQ(c.C_AccentRangeStartLen + c.C_AccentRangeStopLen, 0);
    EXPECT_FALSE(c.C_UseAccentRange || c.C_ExistsAccentRange);
}

// Found and normal text get different font colours, so the recorded log tells which of them
// painted a piece. Colour values hold red in the lowest byte: 0x000000FF is logged as "#ff0000".
TEST(Paint, TheFoundFilePositionIsDrawnInTheFoundColoursAndErasedAgain) {
    PaintDoc d({NumberedLines(20)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    TSearch search;
    c.C_DefinedFontColors[fcFindText] = 0x000000FF;
    c.C_DefinedBackColors[fcFindText] = 0x0000FF00;
    c.C_DefinedFontColors[fcText] = 0;
    const QString found = QStringLiteral("#ff0000"), normal = QStringLiteral("#000000");
    const int32_t w = c.C_SpaceCharWidth;
    // Joins the pieces logged for row 3 in one colour and takes x from the first of them. The text
    // may hold blanks, so everything from the fourth field on is kept. With no such piece the
    // result is an empty text and x = -1.
    const auto drawn = [&](const QStringList& Log, const QString& Colour) {
        QString text;
        int32_t x = -1;
        for (const QString& t : RowEntries(Log, e, 3))
            if (t.startsWith(u"text ") && t.section(u' ', 2, 2) == Colour) {
                if (x < 0) x = t.section(u' ', 1, 1).section(u',', 0, 0).toInt();
                text += t.section(u' ', 3);
            }
        return std::make_pair(text, x);
    };
    // Without a search object nothing is drawn.
    EXPECT_TRUE(Entries(d.Recorded([&] { DrawFindFilePosWord(&e); }), QStringLiteral("text")).isEmpty());
    c.C_SearchObject = &search;
    search.SearchedLine = 3;
    search.SearchedIndex = 2;
    // Its text only: a length past the line end stops at the line end.
    for (const auto& [len, want] :
         {std::pair{3, QStringLiteral("ne ")}, std::pair{50, QStringLiteral("ne 3")}}) {
        search.SearchedLen = len;
        EXPECT_EQ(drawn(d.Recorded([&] { DrawFindFilePosWord(&e); }), found),
                  std::make_pair(want, e.FMarginXA + 2 * w));
    }
    // Also inside a selection, and on a paint while it is shown and no hit is current.
    search.SearchedLen = 3;
    SetSelectRange(&e, 0, 7 * 5, 0, 0, stSerial, true, false);
    EXPECT_EQ(drawn(d.Recorded([&] { DrawFindFilePosWord(&e); }), found).first, QStringLiteral("ne "));
    const QRegion all(0, 0, e.FClientWidth, e.FClientHeight);
    // The direct draws above do not make a paint repeat the hit; that depends on
    // C_FindFilePosShowing, and C_ProperSearched overrides it.
    EXPECT_TRUE(drawn(d.PaintRecorded(all), found).first.isEmpty());
    c.C_FindFilePosShowing = true;
    EXPECT_EQ(drawn(d.PaintRecorded(all), found).first, QStringLiteral("ne "));
    c.C_ProperSearched = true;
    EXPECT_TRUE(drawn(d.PaintRecorded(all), found).first.isEmpty());
    c.C_ProperSearched = false;
    // Erasing draws the text in the normal colours once; nothing while the hit is frozen.
    SetSelectType(&e, stNone);
    // A frozen hit keeps C_FindFilePosShowing set, so the first erase after the freeze still has
    // work to do. That erase clears the flag, which is why a further one draws nothing.
    c.C_IsFreezingHotFound = true;
    EXPECT_TRUE(Entries(d.Recorded([&] { EraseFindFilePosWord(&e); }), QStringLiteral("text")).isEmpty());
    EXPECT_TRUE(c.C_FindFilePosShowing);
    c.C_IsFreezingHotFound = false;
    EXPECT_EQ(drawn(d.Recorded([&] { EraseFindFilePosWord(&e); }), normal).first, QStringLiteral("ne "));
    EXPECT_FALSE(c.C_FindFilePosShowing);
    EXPECT_TRUE(Entries(d.Recorded([&] { EraseFindFilePosWord(&e); }), QStringLiteral("text")).isEmpty());
    // search is declared after d and is destroyed before it, so the document must let go of the
    // pointer first.
    c.C_SearchObject = nullptr;
}

} // namespace
