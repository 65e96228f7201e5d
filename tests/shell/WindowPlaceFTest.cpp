// The window-place list: position texts both ways, the default list, unique names, renumbering on delete,
// where each entry puts the window, and the list file with keys a shorter list leaves behind.
#include "WindowPlaceF.h"

#include "TestSupport.h"
#include "foundation/M_IniFiles.h"

#include <gtest/gtest.h>

TEST(WindowPlaceList, PositionTextsBothWays) {
    EXPECT_EQ(GetPos_Size_Str(10, 20, 800, 600), QStringLiteral("10-20-800-600"));
    EXPECT_EQ(GetPos_Size_Str(-8, 20, 800, 600), QStringLiteral("-8-20-800-600"));
    EXPECT_EQ(GetPos_Size_Str(10, -20, 800, 600), QStringLiteral("10--20-800-600"));
    const struct {
        const char* text;
        int32_t l, t, w, h;
    } rows[] = {
        {"10-20-800-600", 10, 20, 800, 600}, {"-8--20-800-600", -8, -20, 800, 600}, {"12-34", 12, 34, 0, 0},
        {"1-2-3-4-5", 1, 2, 3, 4},           {"1-2x-3-4", 1, 2, 0, 0},             {"", 0, 0, 0, 0},
        {"99999999999-5-6-7", 0, 5, 6, 7},   {"-2147483648-0-1-1", INT32_MIN, 0, 1, 1},
    };
    for (const auto& r : rows) {
        int32_t l = -1, t = -1, w = -1, h = -1;
        SetPos_SizeFrom(QString::fromLatin1(r.text), l, t, w, h);
        EXPECT_EQ(l, r.l) << r.text;
        EXPECT_EQ(t, r.t) << r.text;
        EXPECT_EQ(w, r.w) << r.text;
        EXPECT_EQ(h, r.h) << r.text;
    }
}

TEST(WindowPlaceList, DefaultsNamesAndRenumbering) {
    const QRect work(0, 0, 1600, 1000);
    TWindowPlaceList list = DefaultWindowPlaceList(work);
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[0].PosSize, QStringLiteral("200-125-1200-750"));
    EXPECT_EQ(list[8].Name, QStringLiteral("全面"));
    for (int i = 10; i <= 14; ++i)
        list.push_back({QString::number(i), QStringLiteral("C"), QStringLiteral("User%1").arg(i), QStringLiteral("1-2-3-4")});
    EXPECT_EQ(GetNameIndex(list, QStringLiteral("user12")), 11);
    EXPECT_EQ(GetNameIndex(list, QStringLiteral("USER12"), 11), -1);  // changing an entry keeps its own name
    EXPECT_EQ(GetNameIndex(list, QStringLiteral("User15")), -1);
    DeleteWindowPlaceEntry(list, 11);  // number 12
    QStringList numbers;
    for (const auto& e : list) numbers << e.No;
    EXPECT_EQ(numbers.join(u','), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13"));
    EXPECT_EQ(list.back().Name, QStringLiteral("User14"));
}

TEST(WindowPlaceList, WhereEachEntryPutsTheWindow) {
    const QRect work(0, 0, 1600, 1000), cur(100, 100, 400, 300);
    const QSize min(120, 80);
    EXPECT_EQ(WindowPlaceBounds(2, {}, cur, work, min), QRect(600, 350, 400, 300));
    EXPECT_EQ(WindowPlaceBounds(4, {}, cur, work, min), QRect(1200, 100, 400, 300));
    EXPECT_EQ(WindowPlaceBounds(7, {}, cur, work, min), QRect(0, 100, 1600, 300));
    EXPECT_EQ(WindowPlaceBounds(9, {}, cur, work, min), work);
    EXPECT_EQ(WindowPlaceBounds(1, QStringLiteral("-8--20-800-600"), cur, work, min), QRect(-8, -20, 800, 600));
    // A text without a size gives the smallest window, not one of no size.
    EXPECT_EQ(WindowPlaceBounds(12, QStringLiteral("12-34"), cur, work, min), QRect(12, 34, 120, 80));
    EXPECT_EQ(WindowPlaceBounds(0, QStringLiteral("1-1-1-1"), cur, work, min), cur);
}

TEST(WindowPlaceList, TheListFileKeepsKeysAShorterListLeaves) {
    const QString file = testsupport::PathInHome(QStringLiteral("places.swp"));
    TWindowPlaceList five = DefaultWindowPlaceList(QRect(0, 0, 800, 600));
    five.resize(5);
    SaveWindowPlaceListA(file, five);
    TWindowPlaceList three(five.begin(), five.begin() + 3);
    three[2].Name = QStringLiteral("左-端");
    SaveWindowPlaceListA(file, three);
    const TM_MemIniFile ini(file);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Common"), QStringLiteral("Count"), 0), 3);
    EXPECT_EQ(ini.ReadString(QStringLiteral("List"), QStringLiteral("5_Name"), QString()), QStringLiteral("上端"));
    TWindowPlaceList loaded;
    ASSERT_TRUE(LoadWindowPlaceListA(file, loaded));
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[2].Name, QStringLiteral("左-端"));
    EXPECT_EQ(loaded[0].PosSize, five[0].PosSize);
    // A file without the UTF-16LE mark is refused and the list stays.
    testsupport::WriteFile(file, QByteArray("[Common]\r\nCount=1\r\n"));
    EXPECT_FALSE(LoadWindowPlaceListA(file, loaded));
    EXPECT_EQ(loaded.size(), 3u);
}
