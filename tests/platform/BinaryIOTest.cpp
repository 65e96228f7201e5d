/*
 * Pins down the byte layout and the failure behaviour of BinaryWriter and BinaryReader, and the
 * bit layout of EnumSet. The writer appends to a QByteArray it is given, and the reader walks over
 * such bytes with a position that moves only when a read succeeds. Sets meet the two through ToRaw
 * and FromRaw, which turn them into plain integers that can be written and read like any other
 * field.
 */
#include "BinaryIO.h"
#include "EnumSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace plat;

// Every field kind written once: the bytes are what a little-endian record on disk holds.
TEST(BinaryIO, FieldsHaveTheirLittleEndianBytes) {
    QByteArray out;
    BinaryWriter w(out);
    w.U8(0xAB);
    w.U16(0x1234);
    w.U32(0x89ABCDEF);
    w.U64(0x0102030405060708ULL);
    w.I8(-1);
    w.I16(-2);
    w.I32(-3);
    w.I64(-4);
    w.F64(1.0);
    // Ten bytes, with the mantissa first: its leading 1 is stored explicitly, so 1.0 gives
    // 0000000000000080, followed by the exponent word 3FFF as FF3F.
    w.Ext80(1.0L);
    // Neither a length nor a terminator is written, only the two units as 6100 and 4230. The
    // reader must therefore be told the count, in units and not in bytes.
    w.Utf16(u"a\u3042");
    w.Pad(3, 0xCC);
    w.Bytes("xyz");
    const QByteArray expected = QByteArray::fromHex("AB"
                                                    "3412"
                                                    "EFCDAB89"
                                                    "0807060504030201"
                                                    "FF"
                                                    "FEFF"
                                                    "FDFFFFFF"
                                                    "FCFFFFFFFFFFFFFF"
                                                    "000000000000F03F"
                                                    "0000000000000080FF3F"
                                                    "61004230"
                                                    "CCCCCC"
                                                    "78797A");
    EXPECT_EQ(out.toHex(), expected.toHex());
    EXPECT_EQ(w.Size(), expected.size());

    // Nothing in the bytes tells the fields apart, so the reads must follow the order and widths
    // of the writes exactly.
    BinaryReader r(out);
    EXPECT_EQ(r.U8(), 0xAB);
    EXPECT_EQ(r.U16(), 0x1234);
    EXPECT_EQ(r.U32(), 0x89ABCDEFu);
    EXPECT_EQ(r.U64(), 0x0102030405060708ULL);
    EXPECT_EQ(r.I8(), -1);
    EXPECT_EQ(r.I16(), -2);
    EXPECT_EQ(r.I32(), -3);
    EXPECT_EQ(r.I64(), -4);
    EXPECT_EQ(r.F64(), 1.0);
    EXPECT_EQ(r.Ext80(), 1.0L);
    EXPECT_EQ(r.Utf16(2), QStringView(u"a\u3042").toString());
    r.Skip(3);
    EXPECT_EQ(r.Bytes(3), QByteArray("xyz"));
    EXPECT_TRUE(r.AtEnd());
}

TEST(BinaryIO, WriterAppendsToWhatIsThere) {
    QByteArray out("AB");
    BinaryWriter w(out);
    // The low byte goes first, so 0x0A0D lands as 0D 0A, which is "\r\n" behind the "AB" already
    // there.
    w.U16(0x0A0D);
    EXPECT_EQ(out, QByteArray("AB\r\n"));
}

TEST(BinaryIO, RealsRoundTripExactly) {
    const long double ext[] = {0.0L, -0.0L, 1.0L / 3.0L, -123456789.125L, std::numeric_limits<long double>::max(),
                               std::numeric_limits<long double>::denorm_min(),
                               std::numeric_limits<long double>::infinity()};
    for (long double v : ext) {
        QByteArray out;
        BinaryWriter(out).Ext80(v);
        ASSERT_EQ(out.size(), 10);
        BinaryReader r(out);
        const long double back = r.Ext80();
        EXPECT_EQ(back, v) << static_cast<double>(v);
        // -0.0 compares equal to 0.0, so the comparison above would miss a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
    // A value only the extended real holds: 1 + 2^-63 differs from 1 in the last mantissa bit.
    const long double fine = 1.0L + std::ldexp(1.0L, -63);
    QByteArray out;
    BinaryWriter(out).Ext80(fine);
    // The last mantissa bit shows up as 01 in the first byte. Passing through a double anywhere
    // would round it away and give 00.
    EXPECT_EQ(out.toHex(), QByteArray("0100000000000080ff3f"));
    EXPECT_EQ(BinaryReader(out).Ext80(), fine);

    const double dbl[] = {0.1, -2.5e-300, 45000.75, std::numeric_limits<double>::quiet_NaN()};
    for (double v : dbl) {
        QByteArray o;
        BinaryWriter(o).F64(v);
        const double back = BinaryReader(o).F64();
        // NaN is unequal to itself, so it can only be checked by kind.
        if (std::isnan(v))
            EXPECT_TRUE(std::isnan(back));
        else
            EXPECT_EQ(back, v);
    }
}

// Every kind of read that would pass the end raises EReadError, names the data and leaves the
// position where it was.
TEST(BinaryIO, ReadsPastTheEndRaiseReadError) {
    const QByteArray data = QByteArray::fromHex("010203");
    // Besides plain overruns, the rows cover negative sizes and a count whose byte size overflows:
    // INT64_MAX / 2 + 5 units is 2^62 + 4, and doubling that exceeds the int64_t range. A bounds
    // check done after the multiplication could let it pass.
    struct Row {
        const char* what;
        std::function<void(BinaryReader&)> read;
    } rows[] = {
        {"U32", [](BinaryReader& r) { r.U32(); }},
        {"U64", [](BinaryReader& r) { r.U64(); }},
        {"F64", [](BinaryReader& r) { r.F64(); }},
        {"Ext80", [](BinaryReader& r) { r.Ext80(); }},
        {"Bytes 4", [](BinaryReader& r) { r.Bytes(4); }},
        {"Bytes -1", [](BinaryReader& r) { r.Bytes(-1); }},
        {"Utf16 2", [](BinaryReader& r) { r.Utf16(2); }},
        {"Utf16 huge", [](BinaryReader& r) { r.Utf16(INT64_MAX / 2 + 5); }},
        {"Skip 4", [](BinaryReader& r) { r.Skip(4); }},
        {"Seek 4", [](BinaryReader& r) { r.Seek(4); }},
        {"Seek -1", [](BinaryReader& r) { r.Seek(-1); }},
    };
    for (const Row& row : rows) {
        // A fresh reader for each row, so that position 0 afterwards shows that the failed call
        // moved nothing. The name given here is what the message must begin with.
        BinaryReader r(data, QStringLiteral("/tmp/x.dat"));
        try {
            row.read(r);
            ADD_FAILURE() << row.what << " did not raise";
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Message.startsWith(QStringLiteral("/tmp/x.dat\n"))) << row.what;
            EXPECT_TRUE(e.Message.contains(QStringLiteral("データが壊れています"))) << row.what;
        }
        EXPECT_EQ(r.Pos(), 0) << row.what;
    }
    BinaryReader r(data);
    EXPECT_EQ(r.U16(), 0x0201);
    // One byte is left, too few for a U16. The failed read must not consume it, which the U8 after
    // it proves by returning 3.
    EXPECT_THROW(r.U16(), EReadError);
    EXPECT_EQ(r.U8(), 3);
    EXPECT_THROW(r.U8(), EReadError);
    r.Seek(3);  // the end itself is a valid position
    EXPECT_TRUE(r.AtEnd());
}

TEST(BinaryIO, CountsAreCheckedAgainstTheBytesLeft) {
    const QByteArray data(10, '\0');
    BinaryReader r(data);
    r.Skip(2);  // 8 bytes left
    // With 8 bytes left, 2 x 4 just fits and 3 x 4 = 12 does not. INT64_MAX / 2 + 1 is 2^62, and
    // twice that is 2^63, one more than int64_t holds, so the product must not be trusted to show
    // the overrun.
    struct Row {
        int64_t count, itemSize;
        bool fits;
    } rows[] = {
        {0, 4, true},   {2, 4, true},  {3, 4, false}, {8, 1, true},
        {9, 1, false},  {-1, 1, false}, {INT64_MAX, 2, false}, {INT64_MAX / 2 + 1, 2, false},
    };
    // All rows share one reader: 2 x 4 and later 8 x 1 each need all 8 bytes, so CheckCount must
    // not advance the position. It hands back the count when it fits.
    for (const Row& row : rows) {
        if (row.fits)
            EXPECT_EQ(r.CheckCount(row.count, row.itemSize), row.count) << row.count << "x" << row.itemSize;
        else
            EXPECT_THROW(r.CheckCount(row.count, row.itemSize), EReadError) << row.count << "x" << row.itemSize;
    }
}

namespace {
enum class Flag : uint8_t { A, B, C, D, E, F, G, H };
// 15, 31 and 63 are the top bits of sets of 2, 4 and 8 bytes, where a shift done in too narrow or
// a signed type would go wrong.
enum TWide { w0, w1, w15 = 15, w31 = 31, w63 = 63 };
}  // namespace

TEST(EnumSet, MembersAreBitsOfTheOrdinal) {
    using S = EnumSet<Flag, 1>;
    S s;
    EXPECT_TRUE(s.Empty());
    s.Include(Flag::A).Include(Flag::C).Include(Flag::H);
    // Ordinals 0, 2 and 7 give 0x01 + 0x04 + 0x80 = 0x85.
    EXPECT_EQ(s.ToRaw(), 0x85);
    EXPECT_TRUE(s.Contains(Flag::C));
    EXPECT_FALSE(s.Contains(Flag::B));
    // B is not a member, so excluding it must change nothing; a toggle in place of a clear would
    // set it. Only the 0x04 of C goes, leaving 0x81.
    s.Exclude(Flag::C).Exclude(Flag::B);
    EXPECT_EQ(s.ToRaw(), 0x81);
    EXPECT_EQ(s, (S{Flag::A, Flag::H}));
    EXPECT_NE(s, S{Flag::A});

    // x is 0x03 and y is 0x06, so they share only B (0x02), and the difference x - y keeps A
    // alone.
    const S x{Flag::A, Flag::B}, y{Flag::B, Flag::C};
    EXPECT_EQ((x | y).ToRaw(), 0x07);
    EXPECT_EQ((x & y).ToRaw(), 0x02);
    EXPECT_EQ((x - y).ToRaw(), 0x01);
    S z = x;
    z |= y;
    EXPECT_EQ(z, (S{Flag::A, Flag::B, Flag::C}));
}

TEST(EnumSet, WidthsAndRawBitsRoundTrip) {
    static_assert(sizeof(EnumSet<TWide, 2>::Raw) == 2 && sizeof(EnumSet<TWide, 4>::Raw) == 4 &&
                  sizeof(EnumSet<TWide, 8>::Raw) == 8);
    EXPECT_EQ((EnumSet<TWide, 2>{w0, w15}.ToRaw()), 0x8001);
    EXPECT_EQ((EnumSet<TWide, 4>{w31}.ToRaw()), 0x80000000u);
    EXPECT_EQ((EnumSet<TWide, 8>{w1, w63}.ToRaw()), 0x8000000000000002ULL);

    // Bits beyond the last enumerator, as a damaged or newer file may hold, survive unchanged.
    const auto s = EnumSet<Flag, 1>::FromRaw(0xF0);
    EXPECT_TRUE(s.Contains(Flag::E));
    EXPECT_EQ(s.ToRaw(), 0xF0);

    QByteArray out;
    BinaryWriter w(out);
    // The raw type must be as wide as the field in the record: 2 bytes here, with w1 and w15
    // making 0x8002, stored as 02 80.
    w.U16(EnumSet<TWide, 2>{w1, w15}.ToRaw());
    BinaryReader r(out);
    const EnumSet<TWide, 2> expected{w1, w15};
    using S2 = EnumSet<TWide, 2>;
    EXPECT_EQ(S2::FromRaw(r.U16()), expected);
}
