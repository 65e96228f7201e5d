#include "CodePages.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <functional>

#include <iterator>
#include <random>
#include <thread>
#include <vector>

using namespace plat;

namespace {
QString u(std::initializer_list<char16_t> units) {
    QString s;
    for (char16_t c : units) s.append(QChar(c));
    return s;
}
std::string hex(const QString& s) {
    std::string r;
    char buf[8];
    for (QChar c : s) {
        snprintf(buf, sizeof buf, "%04X ", c.unicode());
        r += buf;
    }
    return r;
}
}  // namespace

TEST(CodePages, Cp932DecodesAsWindowsDoes) {
    struct Row {
        QByteArray bytes;
        QString text;
    } rows[] = {
        {"\x87\x40", u({0x2460})},                         // NEC special: circled one
        {"\xFA\x40", u({0x2170})},                         // IBM extension: small roman one
        {"\x5C", u({0x005C})},                             // backslash stays a backslash
        {"\x81\x60", u({0xFF5E})},                         // wave dash as Windows maps it
        {"\x82\xA0\x41", u({0x3042, 'A'})},                // hiragana a, then ASCII
        {"\xB1", u({0xFF71})},                             // half-width katakana
        {"\x85\x40", u({0x30FB})},                         // unassigned double-byte code
        {"\x81\x0D\x0A", u({0x30FB, 0x0D, 0x0A})},         // lead byte before a line end: line end kept
        {"A\x82", u({'A', 0x30FB})},                       // lead byte cut off at the end
        {"\x80\xA0\xFD\xFE\xFF", u({0x80, 0xF8F0, 0xF8F1, 0xF8F2, 0xF8F3})},
    };
    for (const Row& r : rows) {
        QString got = DecodeCodePage(CP_SJIS, r.bytes);
        EXPECT_EQ(got, r.text) << "bytes " << r.bytes.toHex().toStdString() << " gave " << hex(got);
    }
}

TEST(CodePages, Cp932EncodesAndMarksLostCharacters) {
    bool lost = true;
    EXPECT_EQ(EncodeCodePage(CP_SJIS, u({0x3042, 0x2460, 0x2170, 'a'}), &lost), QByteArray("\x82\xA0\x87\x40\xFA\x40" "a"));
    EXPECT_FALSE(lost);
    EXPECT_EQ(EncodeCodePage(CP_SJIS, u({'x', 0xD840, 0xDC0B, 'y'}), &lost), QByteArray("x?y"));
    EXPECT_TRUE(lost);
    EXPECT_EQ(EncodeCodePage(CP_SJIS, u({0x00E9}), &lost), QByteArray("?"));
    EXPECT_FALSE(CanEncode(CP_SJIS, u({0x00E9})));
    EXPECT_TRUE(CanEncode(CP_SJIS, u({0x65E5, 0x672C})));
    // The single bytes Windows gives code points of their own come back as the same bytes.
    QByteArray odd("\x80\xA0\xFD\xFE\xFF");
    EXPECT_EQ(EncodeCodePage(CP_SJIS, DecodeCodePage(CP_SJIS, odd)), odd);
}

TEST(CodePages, Cp932OneWayCharactersCountAsLost) {
    // Written as the bytes of another character, which is what reading them back gives.
    const struct {
        char16_t c;
        QByteArray bytes;
        char16_t back;
    } rows[] = {
        {0x301C, "\x81\x60", 0xFF5E}, {0x2212, "\x81\x7C", 0xFF0D}, {0x2016, "\x81\x61", 0x2225},
        {0x00A2, "\x81\x91", 0xFFE0}, {0x00A5, "\x5C", 0x005C},     {0x203E, "\x7E", 0x007E},
        {0x00A3, "\x81\x92", 0xFFE1}, {0x00AC, "\x81\xCA", 0xFFE2}, {0x2014, "\x81\x5C", 0x2015},
    };
    for (const auto& r : rows) {
        bool lost = false;
        EXPECT_EQ(EncodeCodePage(CP_SJIS, u({'a', r.c}), &lost), "a" + r.bytes) << hex(u({r.c}));
        EXPECT_TRUE(lost) << hex(u({r.c}));
        EXPECT_FALSE(CanEncode(CP_SJIS, u({r.c})));
        EXPECT_EQ(DecodeCodePage(CP_SJIS, r.bytes), u({r.back}));
    }
    // Every other character that encodes without loss reads back as itself.
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        const QString one = u({char16_t(c)});
        bool lost = false;
        const QByteArray b = EncodeCodePage(CP_SJIS, one, &lost);
        if (!lost) {
            ASSERT_EQ(DecodeCodePage(CP_SJIS, b), one) << hex(one);
        }
    }
}

TEST(CodePages, Utf8InvalidBytesBecomeReplacementCharacters) {
    EXPECT_EQ(DecodeCodePage(CP_UTF8, QByteArray("a\xE3\x81\x82" "b")), u({'a', 0x3042, 'b'}));
    EXPECT_EQ(DecodeCodePage(CP_UTF8, QByteArray("a\xFF" "b")), u({'a', 0xFFFD, 'b'}));
    EXPECT_EQ(DecodeCodePage(CP_UTF8, QByteArray("a\xE3\x81")), u({'a', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(DecodeCodePage(CP_UTF8, QByteArray("\xF0\xA0\x80\x8B")), u({0xD840, 0xDC0B}));
    EXPECT_EQ(EncodeCodePage(CP_UTF8, u({0xD840, 0xDC0B})), QByteArray("\xF0\xA0\x80\x8B"));
    EXPECT_EQ(EncodeCodePage(CP_UTF8, u({'a', 0xD840, 'b'})), QByteArray("a\xEF\xBF\xBD" "b"));
}

TEST(CodePages, Utf7RoundTrips) {
    const QString samples[] = {
        QStringLiteral("plain ASCII text"),
        QStringLiteral("日本語のテキスト、ＡＢＣ"),
        QStringLiteral("mixed 日本 and + plus - minus"),
        u({0xD840, 0xDC0B, 'a', 0x3042}),
        QString(),
    };
    for (const QString& s : samples) {
        QByteArray b = EncodeCodePage(CP_UTF7, s);
        for (char c : b) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
        EXPECT_EQ(DecodeCodePage(CP_UTF7, b), s) << b.toStdString();
    }
    EXPECT_EQ(DecodeCodePage(CP_UTF7, QByteArray("Hi Mom -+Jjo--!")), QStringLiteral("Hi Mom -☺-!"));
}

TEST(CodePages, UnsupportedCodePageIsRefused) {
    EXPECT_FALSE(IsSupportedCodePage(20932));
    EXPECT_THROW(DecodeCodePage(20932, QByteArray("a")), std::exception);
    EXPECT_THROW(EncodeCodePage(50222, QStringLiteral("a")), std::exception);
}

TEST(CodePages, LargeBuffersConvertWhole) {
    QString big;
    for (int i = 0; i < 200000; ++i) big += QStringLiteral("あいうabc\r\n");
    QByteArray sjis = EncodeCodePage(CP_SJIS, big);
    EXPECT_EQ(sjis.size(), 200000 * 11);
    EXPECT_EQ(DecodeCodePage(CP_SJIS, sjis), big);
    EXPECT_EQ(DecodeCodePage(CP_UTF8, EncodeCodePage(CP_UTF8, big)), big);
}

// A thread that converted closes its converters when it ends; the others keep theirs.
TEST(CodePages, ConvertersOfAThreadAreClosedWhenItEnds) {
    DecodeCodePage(CP_SJIS, "a");  // this thread's converter stays open throughout
    const int before = OpenConverterCount();
    int during = 0;
    std::thread worker([&] {
        EncodeCodePage(CP_UTF7, u"あ");
        DecodeCodePage(CP_UTF7, "+MEI-");
        during = OpenConverterCount();
    });
    worker.join();
    EXPECT_EQ(during, before + 2);
    EXPECT_EQ(OpenConverterCount(), before);
    EXPECT_EQ(DecodeCodePage(CP_SJIS, "\x82\xA0"), u"あ");
}

TEST(CodePages, Cp932ToUtf8InOnePassEqualsTheWayThroughUtf16) {
    // valid characters, the single bytes glibc leaves undefined, lone lead bytes and codes without a
    // character, at random places of random strings
    const QByteArray pool[] = {"A", "\x82\xa0", "\x88\x9f", "\xb1", "\x80", "\xa0", "\xfd", "\xff",
                               "\x81", "\x85\x40", "\xeb\x40", "\r\n", "\x5c", "\x87\x40", "\xed\x40"};
    std::mt19937 rng(932);
    for (int round = 0; round < 500; ++round) {
        QByteArray bytes;
        const int parts = int(rng() % 60);
        for (int k = 0; k < parts; ++k) bytes += pool[rng() % std::size(pool)];
        QByteArray oneStep = "keep";  // appended to
        plat::Sjis_Utf8Append(bytes, oneStep);
        const QByteArray twoSteps =
            "keep" + plat::EncodeCodePage(plat::CP_UTF8, plat::DecodeCodePage(plat::CP_SJIS, bytes));
        ASSERT_EQ(oneStep.toHex(), twoSteps.toHex()) << bytes.toHex().toStdString();
    }
}

TEST(CodePages, Cp932ToUtf8OfEveryPairAndByteEqualsTheWayThroughUtf16) {
    // Every byte after every lead byte (trail bytes and the bytes that leave the lead alone), each
    // byte on its own, a lead byte at the very end, and every ASCII byte in runs longer than eight.
    std::vector<QByteArray> cases;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        QByteArray all;
        for (int b = 0; b < 256; ++b) {
            all += char(lead);
            all += char(b);
            all += 'x';
        }
        cases.push_back(all);
        cases.push_back(QByteArray("abcdefghij") + char(lead));
    }
    QByteArray ascii;
    for (int b = 0; b < 0x80; ++b) ascii += char(b);
    cases.push_back(ascii + ascii + "\x82\xa0" + ascii.mid(3));
    for (const QByteArray& bytes : cases) {
        QByteArray oneStep;
        plat::Sjis_Utf8Append(bytes, oneStep);
        const QByteArray twoSteps = plat::EncodeCodePage(plat::CP_UTF8, plat::DecodeCodePage(plat::CP_SJIS, bytes));
        ASSERT_EQ(oneStep.toHex(), twoSteps.toHex()) << bytes.left(16).toHex().toStdString();
    }
}

namespace {
// Bytes decoded by iconv itself from `charset`; where iconv refuses a byte, `refused` appends what
// the layer makes of it and returns how many bytes that takes.
QString DecodeByIconvWith(const char* charset, const QByteArray& bytes,
                          const std::function<size_t(const char* in, size_t inLeft, QString& out)>& refused) {
    iconv_t cd = iconv_open("UTF-16LE", charset);
    QString out;
    std::vector<char16_t> buf(size_t(bytes.size()) + 4);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0) {
        char* op = reinterpret_cast<char*>(buf.data());
        size_t outLeft = buf.size() * 2;
        const size_t r = iconv(cd, &in, &inLeft, &op, &outLeft);
        out.append(reinterpret_cast<const QChar*>(buf.data()), (op - reinterpret_cast<char*>(buf.data())) / 2);
        if (r != size_t(-1)) break;
        const size_t used = refused(in, inLeft, out);
        in += used;
        inLeft -= used;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

// Code page 932 decoded by iconv itself, with the replacements the layer makes for what it cannot decode.
QString DecodeByIconv(const QByteArray& bytes) {
    return DecodeByIconvWith("CP932", bytes, [](const char* in, size_t inLeft, QString& out) -> size_t {
        auto lead = [](unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
        auto trail = [](unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); };
        const unsigned char b = static_cast<unsigned char>(*in);
        const char16_t extra = b == 0x80   ? 0x0080
                               : b == 0xA0 ? 0xF8F0
                               : b >= 0xFD ? char16_t(0xF8F1 + (b - 0xFD))
                                           : 0;
        const bool pair = !extra && lead(b) && inLeft >= 2 && trail(static_cast<unsigned char>(in[1]));
        out.append(QChar(extra ? extra : char16_t(0x30FB)));
        return pair ? 2 : 1;
    });
}

// UTF-8 decoded by iconv itself, each byte it refuses becoming U+FFFD on its own.
QString DecodeUtf8ByIconv(const QByteArray& bytes) {
    return DecodeByIconvWith("UTF-8", bytes, [](const char*, size_t, QString& out) -> size_t {
        out.append(QChar(0xFFFD));
        return 1;
    });
}
}  // namespace

TEST(CodePages, Cp932DecodesAsIconvDoesForEveryByteAndPair) {
    // every single byte, every lead byte with every next byte, and random strings of them
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all += char(b);
        all += '\n';
        for (int t = 0; t < 256; ++t) {
            all += char(b);
            all += char(t);
            all += '\n';
        }
    }
    EXPECT_EQ(hex(DecodeCodePage(CP_SJIS, all)), hex(DecodeByIconv(all)));
    std::mt19937 rng(3932);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        const int n = int(rng() % 64);
        for (int k = 0; k < n; ++k) bytes += char(rng() % 3 == 0 ? 0x81 + rng() % 0x1F : rng());
        ASSERT_EQ(hex(DecodeCodePage(CP_SJIS, bytes)), hex(DecodeByIconv(bytes)))
            << bytes.toHex().toStdString();
    }
}

TEST(CodePages, Utf8DecodesAsIconvDoes) {
    // every lead byte with every second byte and the edges of the third and fourth, then random
    // strings weighted towards lead and continuation bytes, with ASCII runs for the 8-byte path
    QByteArray all;
    const char edges[] = {char(0x7F), char(0x80), char(0x8F), char(0x90), char(0x9F), char(0xA0), char(0xBF), char(0xC0), 'a'};
    for (int b = 0; b < 256; ++b)
        for (int t = 0; t < 256; ++t)
            for (char e : edges) {
                all += char(b);
                all += char(t);
                all += e;
                all += char(0x80);
                all += ' ';
            }
    EXPECT_EQ(hex(DecodeCodePage(CP_UTF8, all)), hex(DecodeUtf8ByIconv(all)));
    std::mt19937 rng(65001);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        const int n = int(rng() % 40);
        for (int k = 0; k < n; ++k) {
            const unsigned r = rng() % 4;
            bytes += r == 0 ? char(0x80 + rng() % 0x40) : r == 1 ? char(0xC0 + rng() % 0x40) : r == 2 ? char(rng()) : 'x';
        }
        ASSERT_EQ(hex(DecodeCodePage(CP_UTF8, bytes)), hex(DecodeUtf8ByIconv(bytes))) << bytes.toHex().toStdString();
    }
    const QByteArray bom = QByteArray("\xEF\xBB\xBF", 3) + "abcdefghij\xF0\x9F\x98\x80";
    EXPECT_EQ(hex(DecodeCodePage(CP_UTF8, bom)), hex(DecodeUtf8ByIconv(bom)));
}

namespace {
// UTF-16 encoded by iconv itself in `charset`; where iconv refuses a unit, `refused` appends what
// the layer makes of it (it is given the units left) and returns how many units that takes.
QByteArray EncodeByIconvWith(
    const char* charset, const QString& text,
    const std::function<size_t(const char16_t* in, size_t unitsLeft, QByteArray& out)>& refused) {
    iconv_t cd = iconv_open(charset, "UTF-16LE");
    QByteArray out;
    std::vector<char> buf(size_t(text.size()) * 4 + 8);
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.data()));
    size_t inLeft = size_t(text.size()) * 2;
    while (inLeft > 0) {
        char* op = buf.data();
        size_t outLeft = buf.size();
        const size_t r = iconv(cd, &in, &inLeft, &op, &outLeft);
        out.append(buf.data(), op - buf.data());
        if (r != size_t(-1)) break;
        const size_t used = refused(reinterpret_cast<const char16_t*>(in), inLeft / 2, out);
        in += used * 2;
        inLeft -= used * 2;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

// UTF-8 written by iconv itself, each unit it refuses becoming U+FFFD; `lost` tells whether any did.
QByteArray EncodeUtf8ByIconv(const QString& text, bool& lost) {
    lost = false;
    return EncodeByIconvWith(
        "UTF-8", text, [&lost](const char16_t* in, size_t left, QByteArray& out) -> size_t {
            lost = true;
            out.append("\xEF\xBF\xBD");
            return QChar::isHighSurrogate(in[0]) && left >= 2 && QChar::isLowSurrogate(in[1]) ? 2 : 1;
        });
}

// A unit of UTF-16 for the random strings: mostly the edges where the forms of UTF-8 change,
// surrogates and noncharacters, with ASCII often enough for the copy of four units at a time.
char16_t RandomUnit(std::mt19937& rng) {
    static const char16_t edges[] = {0x0000, 0x007F, 0x0080, 0x07FF, 0x0800, 0x0FFF, 0x1000, 0x3042,
                                     0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFDD0, 0xFDEF,
                                     0xFEFF, 0xFFFD, 0xFFFE, 0xFFFF, 0xDB40, 0xDC41};
    switch (rng() % 6) {
    case 0:
        return edges[rng() % std::size(edges)];
    case 1:
        return char16_t(0xD800 + rng() % 0x800);
    case 2:
        return char16_t(rng());
    default:
        return char16_t('a' + rng() % 26);
    }
}
} // namespace

TEST(CodePages, Utf8EncodesAsIconvDoes) {
    // the tricky units alone, between ASCII and in pairs of every kind
    const struct {
        std::initializer_list<char16_t> units;
        QByteArray bytes;
        bool lost;
    } rows[] = {
        {{0x0000}, QByteArray("\0", 1), false},
        {{0x007F, 0x0080}, "\x7F\xC2\x80", false},
        {{0x07FF, 0x0800}, "\xDF\xBF\xE0\xA0\x80", false},
        {{0xD7FF, 0xE000}, "\xED\x9F\xBF\xEE\x80\x80", false},
        {{0xFEFF, 'a'},
         "\xEF\xBB\xBF"
         "a",
         false},
        {{0xFFFE, 0xFFFF, 0xFDD0}, "\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xB7\x90", false},
        {{0xD800, 0xDC00}, "\xF0\x90\x80\x80", false},
        {{0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF", false},
        {{'a', 0xD800}, "a\xEF\xBF\xBD", true},
        {{0xDC00, 'a'},
         "\xEF\xBF\xBD"
         "a",
         true},
        {{0xDC00, 0xD800}, "\xEF\xBF\xBD\xEF\xBF\xBD", true},
        {{0xD800, 0xD800, 0xDC00}, "\xEF\xBF\xBD\xF0\x90\x80\x80", true},
        {{'a', 'b', 'c', 0xD83D, 0xDE00, 'd', 'e', 'f', 'g'},
         "abc\xF0\x9F\x98\x80"
         "defg",
         false},
        {{0xDB40, 0xDC01, 0xDB40, 0xDC7F}, "\xF3\xA0\x80\x81\xF3\xA0\x81\xBF", false},
    };
    for (const auto& r : rows) {
        const QString text = u(r.units);
        bool lost = !r.lost;
        EXPECT_EQ(EncodeCodePage(CP_UTF8, text, &lost).toHex(), r.bytes.toHex()) << hex(text);
        EXPECT_EQ(lost, r.lost) << hex(text);
        bool iconvLost = false;
        EXPECT_EQ(EncodeUtf8ByIconv(text, iconvLost).toHex(), r.bytes.toHex()) << hex(text);
        EXPECT_EQ(iconvLost, r.lost) << hex(text);
    }
    // every unit alone and behind a high surrogate, then millions of random units in short
    // strings, appended behind bytes already there
    QString all;
    for (char32_t c = 0; c < 0x10000; ++c)
        all += u({'a', char16_t(c), ' ', 0xD900, char16_t(c), ' '});
    bool lost = false, iconvLost = false;
    ASSERT_EQ(EncodeCodePage(CP_UTF8, all, &lost), EncodeUtf8ByIconv(all, iconvLost));
    EXPECT_EQ(lost, iconvLost);
    std::mt19937 rng(16008);
    for (int round = 0; round < 100000; ++round) {
        QString text;
        const int n = int(rng() % 40);
        for (int k = 0; k < n; ++k)
            text += QChar(RandomUnit(rng));
        QByteArray fast = "keep";
        EncodeCodePageAppend(CP_UTF8, text, fast, &lost);
        ASSERT_EQ(fast.toHex().toStdString(),
                  ("keep" + EncodeUtf8ByIconv(text, iconvLost)).toHex().toStdString())
            << hex(text);
        ASSERT_EQ(lost, iconvLost) << hex(text);
    }
}

TEST(CodePages, Utf8DecodesAsIconvDoesForMillionsOfRandomBytes) {
    // short strings of valid characters of every length, their pieces, overlong forms, encoded
    // surrogates, noncharacters, code points above U+10FFFF and stray bytes, glued at random
    static const char* const pool[] = {"a",
                                       "abcdefgh",
                                       "\x7F",
                                       "\xC2\x80",
                                       "\xDF\xBF",
                                       "\xE0\xA0\x80",
                                       "\xE3\x81\x82",
                                       "\xEF\xBF\xBF",
                                       "\xEF\xBF\xBE",
                                       "\xEF\xB7\x90",
                                       "\xEF\xBB\xBF",
                                       "\xED\x9F\xBF",
                                       "\xED\xA0\x80",
                                       "\xED\xBF\xBF",
                                       "\xF0\x90\x80\x80",
                                       "\xF4\x8F\xBF\xBF",
                                       "\xF4\x90\x80\x80",
                                       "\xF5\x80\x80\x80",
                                       "\xC0\xAF",
                                       "\xC1\xBF",
                                       "\xE0\x80\xAF",
                                       "\xE0\x9F\xBF",
                                       "\xF0\x80\x80\xAF",
                                       "\xF0\x8F\xBF\xBF",
                                       "\xF8\x88\x80\x80\x80",
                                       "\xFC\x84\x80\x80\x80\x80",
                                       "\xFE",
                                       "\xFF",
                                       "\x80",
                                       "\xBF",
                                       "\xC2",
                                       "\xE3\x81",
                                       "\xF0\x9F\x98",
                                       "\xE3"};
    std::mt19937 rng(65002);
    for (int round = 0; round < 100000; ++round) {
        QByteArray bytes;
        const int parts = int(rng() % 12);
        for (int k = 0; k < parts; ++k) {
            if (rng() % 8 == 0)
                bytes += char(rng());
            else
                bytes += pool[rng() % std::size(pool)];
        }
        QString fast = QStringLiteral("keep");
        bool exact = false;
        DecodeCodePageAppend(CP_UTF8, bytes, fast, &exact);
        ASSERT_EQ(hex(fast), hex(QStringLiteral("keep") + DecodeUtf8ByIconv(bytes)))
            << bytes.toHex().toStdString();
        // the decoder's word on the round trip is what encoding the text again gives
        ASSERT_EQ(exact, EncodeCodePage(CP_UTF8, QStringView(fast).mid(4)) == bytes) << bytes.toHex().toStdString();
    }
}

TEST(CodePages, Cp932DecodeTellsWhetherTheBytesComeBack) {
    const struct {
        QByteArray bytes;
        bool exact;
    } rows[] = {
        {"", true},
        {"abc\x82\xA0\xB1", true},      // ASCII, a kanji-page character, a half-width kana
        {"\x80\xA0\xFD\xFE\xFF", true}, // the single bytes of their own
        {"\x87\x90", false},              // NEC's ≒ is written as the JIS row's
        {"\xED\x40", false},              // an NEC-selected IBM character is written as IBM's
        {"\x82", false},                   // a lead byte at the end
        {"\x82\x20", false},              // a lead byte before a byte that trails none
        {"\x85\x40", false},              // a double-byte code with no character
    };
    for (const auto& r : rows) {
        QString text;
        bool exact = !r.exact;
        DecodeCodePageAppend(CP_SJIS, r.bytes, text, &exact);
        EXPECT_EQ(exact, r.exact) << r.bytes.toHex().toStdString();
        EXPECT_EQ(hex(text), hex(DecodeCodePage(CP_SJIS, r.bytes))) << r.bytes.toHex().toStdString();
    }
    std::mt19937 rng(9320);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        const int n = int(rng() % 16);
        for (int k = 0; k < n; ++k)
            bytes += char(rng() % 3 == 0 ? 0x81 + rng() % 0x1F : rng());
        QString text;
        bool exact = false;
        DecodeCodePageAppend(CP_SJIS, bytes, text, &exact);
        ASSERT_EQ(exact, EncodeCodePage(CP_SJIS, text) == bytes) << bytes.toHex().toStdString();
    }
}

TEST(CodePages, EncodesAsComparesWithoutPartingPairs) {
    // long texts, encoded in pieces inside: a pair across every place where a piece could end, and
    // a difference in the first, a middle and the last byte
    QString text;
    for (int k = 0; k < 40000; ++k)
        text += k % 7 == 0 ? u({0xD83D, 0xDE00}) : k % 3 == 0 ? QStringLiteral("あ") : QStringLiteral("a");
    for (int cp : {CP_UTF8, CP_SJIS, CP_UTF7}) {
        const QByteArray bytes = EncodeCodePage(cp, text);
        EXPECT_TRUE(EncodesAs(cp, text, bytes)) << cp;
        for (qsizetype at : {qsizetype(0), bytes.size() / 2, bytes.size() - 1}) {
            QByteArray other = bytes;
            other[at] = char(other[at] ^ 0x01);
            EXPECT_FALSE(EncodesAs(cp, text, other)) << cp << " at " << at;
        }
        EXPECT_FALSE(EncodesAs(cp, text, bytes.chopped(1))) << cp;
        EXPECT_FALSE(EncodesAs(cp, text, bytes + "a")) << cp;
        EXPECT_TRUE(EncodesAs(cp, QString(), QByteArray())) << cp;
        EXPECT_FALSE(EncodesAs(cp, QString(), "a")) << cp;
    }
    // a high surrogate at the end of every length of piece, the pair kept whole
    for (qsizetype n = 16380; n <= 16388; ++n) {
        const QString t = QString(n, u'x') + u({0xD83D, 0xDE00}) + QStringLiteral("yz");
        EXPECT_TRUE(EncodesAs(CP_UTF8, t, EncodeCodePage(CP_UTF8, t))) << n;
        EXPECT_TRUE(EncodesAs(CP_SJIS, t, EncodeCodePage(CP_SJIS, t))) << n;
    }
}

namespace {
// Code page 932 written by iconv itself, with the layer's replacements for what it refuses; `lost`
// tells whether any "?" stands for a character or a one-way character was written.
QByteArray EncodeCp932ByIconv(const QString& text, bool& lost) {
    lost = false;
    const QByteArray bytes =
        EncodeByIconvWith("CP932", text, [&lost](const char16_t* in, size_t left, QByteArray& out) -> size_t {
            const char16_t c = in[0];
            const int extra = c == 0x0080                  ? 0x80
                              : c == 0xF8F0                ? 0xA0
                              : c >= 0xF8F1 && c <= 0xF8F3 ? 0xFD + (c - 0xF8F1)
                                                           : -1;
            if (extra >= 0) {
                out.append(char(extra));
            } else {
                out.append('?');
                lost = true;
            }
            return QChar::isHighSurrogate(c) && left >= 2 && QChar::isLowSurrogate(in[1]) ? 2 : 1;
        });
    for (char16_t c : {0x00A2, 0x00A3, 0x00A5, 0x00AC, 0x2014, 0x2016, 0x203E, 0x2212, 0x301C})
        if (text.contains(QChar(c))) lost = true;
    return bytes;
}
} // namespace

TEST(CodePages, Cp932EncodesAsIconvDoes) {
    // Characters beyond the Basic Multilingual Plane are lost as one "?" each, but iconv leaves out
    // the tag characters without a word (kept so, as the earlier encoder wrote them).
    bool lost = false;
    EXPECT_EQ(EncodeCodePage(CP_SJIS, u({'a', 0xDB40, 0xDC01, 'b', 0xDB40, 0xDC80, 0xDB40, 0xDC7F}), &lost),
              "ab?");
    EXPECT_TRUE(lost);
    EXPECT_EQ(EncodeCodePage(CP_SJIS, u({0xDB40, 0xDC00, 0xDB40, 'c'}), &lost), "?c");
    EXPECT_TRUE(lost);
    EXPECT_EQ(EncodeCodePage(CP_SJIS, u({0xDB40, 0xDC20}), &lost), "");
    EXPECT_FALSE(lost);
    // every unit alone, each with what it counts as, then random strings of units
    for (char32_t c = 0; c < 0x10000; ++c) {
        const QString one = u({char16_t(c)});
        bool iconvLost = false;
        ASSERT_EQ(EncodeCodePage(CP_SJIS, one, &lost).toHex(), EncodeCp932ByIconv(one, iconvLost).toHex())
            << hex(one);
        ASSERT_EQ(lost, iconvLost) << hex(one);
    }
    std::mt19937 rng(932932);
    for (int round = 0; round < 100000; ++round) {
        QString text;
        const int n = int(rng() % 40);
        for (int k = 0; k < n; ++k)
            text += QChar(rng() % 3 == 0 ? char16_t(0x3000 + rng() % 0x100) : RandomUnit(rng));
        QByteArray fast = "keep";
        bool iconvLost = false;
        EncodeCodePageAppend(CP_SJIS, text, fast, &lost);
        ASSERT_EQ(fast.toHex().toStdString(),
                  ("keep" + EncodeCp932ByIconv(text, iconvLost)).toHex().toStdString())
            << hex(text);
        ASSERT_EQ(lost, iconvLost) << hex(text);
    }
}

TEST(CodePages, Cp932ExactBytesAreThoseThatEncodeBackTheSame) {
    // every lead byte with every next byte, alone, at the end and before ASCII, then random strings
    // weighted towards lead bytes with ASCII runs for the 8-byte path
    auto agrees = [](const QByteArray& bytes) {
        const bool exact =
            SjisBytesExact(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
        return exact == EncodesAs(CP_SJIS, DecodeCodePage(CP_SJIS, bytes), bytes);
    };
    for (int b = 0; b < 256; ++b) {
        ASSERT_TRUE(agrees(QByteArray(1, char(b)))) << b;
        for (int t = 0; t < 256; ++t) {
            const QByteArray pair{char(b), char(t)};
            ASSERT_TRUE(agrees(pair)) << b << " " << t;
            ASSERT_TRUE(agrees("abcdefgh" + pair + "ijklmnop")) << b << " " << t;
        }
    }
    std::mt19937 rng(932);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        const int n = int(rng() % 40);
        for (int k = 0; k < n; ++k) {
            const unsigned r = rng() % 4;
            bytes += r == 0   ? char(0x81 + rng() % 0x1F)
                     : r == 1 ? char(0xE0 + rng() % 0x1D)
                     : r == 2 ? char(rng())
                              : 'x';
        }
        ASSERT_TRUE(agrees(bytes)) << bytes.toHex().toStdString();
    }
    // Japanese text as editors write it holds, and the codes written otherwise do not.
    const QString text = QStringLiteral("日本語のテキスト、ｶﾀｶﾅ①髙");
    EXPECT_TRUE(EncodesAs(CP_SJIS, text, EncodeCodePage(CP_SJIS, text)));
    const QByteArray sjis = EncodeCodePage(CP_SJIS, text);
    EXPECT_TRUE(SjisBytesExact(reinterpret_cast<const unsigned char*>(sjis.constData()), sjis.size()));
    for (const QByteArray& bad :
         {QByteArray("\x87\x90"), QByteArray("\xED\x40"), QByteArray("\x85\x40"), QByteArray("ab\x82")})
        EXPECT_FALSE(SjisBytesExact(reinterpret_cast<const unsigned char*>(bad.constData()), bad.size()))
            << bad.toHex().toStdString();
}
