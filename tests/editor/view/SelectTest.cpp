// Selection ends set from character indexes.
#include <gtest/gtest.h>

#include "ViewTestUtil.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Select.h"

namespace {

TEST(Select, TheStopTakesThePlaceOfItsIndex) {
    struct Case {
        int64_t index;
        int32_t over;
        int64_t wantIndex, wantLine;
        int32_t wantCharX;
    };
    // "abc\n" holds 0 .. 3, "de\n" 4 .. 6, the end mark 7.
    const Case cases[] = {
        {4, 0, 4, 1, 0},   // a line's first character
        {8, 2, 8, 1, 4},   // two columns past the end of "de"
        {100, 0, 7, 2, 0}, // beyond the text: its end
        {-5, 0, 0, 0, 0},  // before the text: its start
    };
    for (const Case& k : cases) {
        ViewDoc d;
        d.Build({QStringLiteral("abc\nde\n") + QChar(0xFFFF)});
        SetSelectStop(d.ed.get(), k.index, k.over, stSerial, false, false);
        const TCommonData& c = *d.c;
        EXPECT_EQ(c.C_SelectType, stSerial) << k.index;
        EXPECT_EQ(c.C_SelStopCharIndex, k.wantIndex) << k.index;
        EXPECT_EQ(c.C_SelStopCharY, k.wantLine) << k.index;
        EXPECT_EQ(c.C_SelStopCharX, k.wantCharX) << k.index;
        EXPECT_EQ(c.C_SelStopOverCharX, k.over) << k.index;
        EXPECT_EQ(c.C_SelStopX, GetPosX(d.ed.get(), k.wantCharX, k.wantLine, true)) << k.index;
    }
}

TEST(Select, AFrozenSelectionKeepsItsStop) {
    ViewDoc d;
    d.Build({QStringLiteral("abc\nde\n") + QChar(0xFFFF)});
    SetSelectStop(d.ed.get(), 2, 0, stSerial, true, false);
    d.c->C_IsFreezingSelection = true;
    SetSelectStop(d.ed.get(), 5, 0, stBox, true, false);
    EXPECT_EQ(d.c->C_SelStopCharIndex, 2);
    EXPECT_EQ(d.c->C_SelectType, stSerial);
}

} // namespace
