/*
 * Checks the lookups between list positions, character set numbers and Japanese names, including
 * the fallbacks: an unknown name or position gives 1, an unknown number gives position 0.
 */
#include "M_CharSetOpe.h"

#include <gtest/gtest.h>

TEST(CharSetOpe, TableLookupsBothWays) {
    EXPECT_EQ(GetCharSetFromName(QString::fromUtf8("日本語")), 128);
    EXPECT_EQ(GetCharSetFromName(QStringLiteral("Klingon")), 1);
    EXPECT_EQ(GetCharSetIndex(77), 17);
    EXPECT_EQ(GetCharSetIndex(999), 0);
    EXPECT_EQ(GetCharSetFrom(18), 255);
    EXPECT_EQ(GetCharSetFrom(19), 1);
    EXPECT_EQ(GetCharSetFrom(-1), 1);
    QString name;
    GetCharSetNameFrom(6, name);
    EXPECT_EQ(name, QString::fromUtf8("繁体中国語(Big-5)"));
    GetCharSetNameFrom(40, name);
    EXPECT_EQ(name, QString::fromUtf8("デフォルト"));
    // The round trip fails if two positions share a name or a number.
    for (int i = 0; i <= 18; ++i) {
        GetCharSetNameFrom(i, name);
        EXPECT_EQ(GetCharSetIndex(GetCharSetFromName(name)), i) << i;
    }
}
