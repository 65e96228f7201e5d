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
        EncodeCodePage(CP_SJIS, u"あ");
        EncodeCodePage(CP_UTF8, u"あ");
        EncodeCodePage(CP_UTF7, u"あ");
        during = OpenConverterCount();
    });
    worker.join();
    EXPECT_EQ(during, before + 3);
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
