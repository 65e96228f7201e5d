/*
 * Exercises lists that store their entries in fixed-size blocks, and Booleans packed eight to a
 * byte, mostly at the edges where an index or a length moves into the next block or byte. AddA
 * opens the first block and must come before Add; later blocks open by themselves once the last
 * one is full. Reading past the count gives an empty entry while the index still lies in an open
 * block, and throws EListError beyond that.
 */
#include "M_Classes.h"
#include "M_Operations.h"

#include <gtest/gtest.h>

TEST(BlockLists, SecondBlockOpensAtTheBoundary) {
    TIntList list;
    list.AddA();
    const int32_t size = list.ListArraySize();
    ASSERT_EQ(size, 131072);
    for (int32_t i = 0; i < size; ++i)
        list.Add(i);
    EXPECT_EQ(list.ListCount(), 1);
    // ListArrayCount covers the last block only: 131072 when it is full, then 1 after the next
    // Add, while IntCount goes on to 131073.
    EXPECT_EQ(list.ListArrayCount(), size);
    list.Add(-7);
    EXPECT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.ListArrayCount(), 1);
    EXPECT_EQ(list.IntCount(), size + 1);
    EXPECT_EQ(list.Items(size), -7);
    EXPECT_EQ(list.Items(size - 1), size - 1);
    // Inside an open block but beyond the count: an empty entry.
    EXPECT_EQ(list.Items(size + 5), 0);
    // Beyond every block: the list's index error.
    EXPECT_THROW(list.Items(2 * size), EListError);
}

TEST(BlockLists, AddWithoutBlockAndClearStartingAgain) {
    TWideStrList list;
    EXPECT_THROW(list.Add(QStringLiteral("x")), EListError);
    list.AddA();
    list.Add(QStringLiteral("abc"));
    list.Add(QStringLiteral("def"));
    QString* slot = list.Get_ItemP(1);
    // The character position counts from 1, so position 2 turns "def" into "dXf". The pointer
    // fetched before sees the change because it points at the stored string.
    list.Set_Str_Char(1, 2, u'X');
    EXPECT_EQ(*slot, QStringLiteral("dXf"));
    EXPECT_EQ(list.Items(0), QStringLiteral("abc"));
    EXPECT_TRUE(list.Items(2).isEmpty());
    list.Clear();
    EXPECT_EQ(list.WStrCount(), 0);
    EXPECT_EQ(list.ListCount(), 0);
    // Clear drops the blocks too, so AddA is needed again before Add.
    list.AddA();
    list.Add(QStringLiteral("again"));
    EXPECT_EQ(list.Items(0), QStringLiteral("again"));
    EXPECT_EQ(list.WStrCount(), 1);
}

TEST(BlockLists, SetStrCharDoesNotChangeASharedCopy) {
    TAnsiStrList list;
    list.AddA();
    QByteArray shared("hello");
    // QByteArray shares its data between copies, so the list must detach its entry before writing
    // into it.
    list.Add(shared);
    list.Set_Str_Char(0, 1, 'J');
    EXPECT_EQ(list.Items(0), QByteArray("Jello"));
    EXPECT_EQ(shared, QByteArray("hello"));
}

TEST(BitBoolLists, BitsPackLeastSignificantFirstAndCrossBlocks) {
    TBitBoolList list;
    list.AddA();
    list.Add(true);
    list.Add(false);
    list.Add(true);
    EXPECT_TRUE(list.Items(0));
    EXPECT_FALSE(list.Items(1));
    EXPECT_TRUE(list.Items(2));
    EXPECT_EQ(*list.ByteOf(0), 0b101);
    const int32_t perBlock = list.ListArraySize() * 8; // 1,048,576
    // Starts at 3 because three Booleans are already in; the loop fills the first block exactly.
    for (int32_t i = 3; i < perBlock; ++i)
        list.Add(i % 3 == 0);
    EXPECT_EQ(list.BitBoolCount(), perBlock);
    list.Add(true); // the 1,048,577th Boolean
    EXPECT_EQ(list.ListCount(), 2);
    EXPECT_TRUE(list.Items(perBlock));
    EXPECT_FALSE(list.Items(perBlock + 1));
    EXPECT_EQ(*list.ByteOf(perBlock), 1);
    EXPECT_FALSE(list.Items(perBlock - 2)); // 1,048,574 % 3 != 0
    EXPECT_TRUE(list.Items(perBlock - 1));  // 1,048,575 % 3 == 0
    EXPECT_EQ(*list.ByteOf(0), 0b01001101); // 0, 2, 3 and 6 set
    list.Set_Item(1, true);
    EXPECT_EQ(*list.ByteOf(0), 0b01001111);
}

TEST(BitBoolLists, SixtyFourBitIndexesUseSixtyFourBitArithmetic) {
    TBitBoolList64 list;
    list.AddA();
    list.Add(true);
    EXPECT_EQ(list.BitBool64Count(), 1);
    // An index past 2^31 lies in a block that does not exist here: the error names it, no wrap-around.
    const int64_t big = int64_t(3) << 31;
    // 3 << 31 is 6442450944. Cut to 32 bits it would become -2147483648, and the message would not
    // contain the full number.
    try {
        list.Items(big);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_TRUE(e.Message.contains(QString::number(big)));
    }
}

TEST(BoolByBit, LengthsAndBytes) {
    TBoolByBit b;
    EXPECT_EQ(b.BoolsCount(), 8);
    EXPECT_EQ(b.BoolsBufCount(), 1);
    struct Row {
        int32_t count, bytes;
    } rows[] = {{9, 2}, {16, 2}, {17, 3}, {0, 0}, {1, 1}};
    // Bytes are rounded up: 9 Booleans need 2, 17 need 3, and 0 need none.
    for (const Row& r : rows) {
        b.SetBoolsLength(r.count);
        EXPECT_EQ(b.BoolsCount(), r.count);
        EXPECT_EQ(b.BoolsBufCount(), r.bytes) << r.count;
    }
}

TEST(BoolByBit, ShrinkAndGrowKeepTheOldBits) {
    TBoolByBit b;
    b.SetBoolsLength(10);
    b.SetBool(9, true);
    b.SetBoolsLength(9);
    b.SetBoolsLength(10);
    // Lengths 9 and 10 both take two bytes, and shrinking leaves the unused bit 9 as it was.
    EXPECT_TRUE(b.GetBool(9));
    // Both ends are included: bits 0 to 9 fill the first byte and the two low bits of the second.
    b.SetBools(0, 9, true);
    EXPECT_EQ(b.BoolsBuf()[0], 0xFF);
    EXPECT_EQ(b.BoolsBuf()[1], 0x03);
    b.SetBools(3, 2, false); // empty range: nothing
    EXPECT_TRUE(b.GetBool(3));
    b.SetBools(2, 4, false);
    // Clearing bits 2 to 4 takes 0x1C from 0xFF, which leaves 0xE3.
    EXPECT_EQ(b.BoolsBuf()[0], 0xE3);
    // Growing past a new byte: the new byte is zero.
    b.SetBoolsLength(24);
    EXPECT_EQ(b.BoolsBuf()[2], 0);
}
