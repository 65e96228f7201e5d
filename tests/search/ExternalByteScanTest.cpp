// The look at a file's bytes before it is decoded: the words whose bytes it may search for, the word
// found wherever the pieces are cut, and the line ends counted from bytes as the decoded text counts them.
#include <gtest/gtest.h>

#include <random>

#include "ExternalByteScan.h"
#include "M_ChangeCharCodes.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

QByteArray Utf16(const QString& Text, bool BigEndian) {
    QByteArray out;
    for (const QChar c : Text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        out += BigEndian ? QByteArray{&hi, 1} + QByteArray{&lo, 1} : QByteArray{&lo, 1} + QByteArray{&hi, 1};
    }
    return out;
}

QByteArray Bytes(TCharacterCodeType Code, const QString& Text) {
    QByteArray out;
    switch (Code) {
    case ccShift_JIS: ToSJis(Text, out); return out;
    case ccUTF8: ToUTF8(Text, out); return out;
    default: return Utf16(Text, Code == ccUTF16BE);
    }
}

// Feeds Data to Scan in pieces cut at Cuts (ascending).
void FeedCut(TExternalByteScan& Scan, const QByteArray& Data, const std::vector<qsizetype>& Cuts) {
    qsizetype from = 0;
    for (const qsizetype c : Cuts) {
        Scan.Feed(QByteArrayView(Data).sliced(from, c - from));
        from = c;
    }
    Scan.Feed(QByteArrayView(Data).sliced(from));
}
} // namespace

TEST(ExternalByteScan, WordsThatABytesSearchCouldMissAreTurnedDown) {
    struct Case {
        TCharacterCodeType code;
        const char* word;
        bool usable;
    };
    const Case cases[] = {
        {ccShift_JIS, "目印の言葉", true},
        {ccShift_JIS, "ab", true},
        {ccShift_JIS, "∵", false},   // also read from the bytes of its other code numbers
        {ccShift_JIS, "・", false},  // also what undecodable bytes are read as
        {ccShift_JIS, "\xE3\x80\x9C", false},  // written as the bytes of another character
        {ccUTF8, "目印", true},
        {ccUTF8, "\xEF\xBF\xBD", false},
        {ccUTF8_BOM, "目", true},
        {ccUTF8_BOM, "𠀋", false},  // a pair of units is left to the full search
        {ccUTF16LE_BOM, "目印", true},
        {ccUTF16BE, "目印", true},
        {ccUTF8, "a\nb", false},    // a line end of the word
        {ccUTF8, "a\x7F", false},
        {ccUTF16LE, "a\rb", false},
        {ccUTF8, "", false},
        {ccJIS, "目印", false},  // the encodings with a state or read through another
        {ccEUC_JP, "目印", false},
        {ccUTF7, "目印", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int(c.code) << " word " << c.word);
        EXPECT_EQ(TExternalByteScan(c.code, U(c.word), false).Usable(), c.usable);
    }
}

TEST(ExternalByteScan, FindsTheWordWhereverThePiecesAreCut) {
    struct Case {
        TCharacterCodeType code;
        const char* word;
        bool fold;
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {ccShift_JIS, "目印の言葉", false, "この行に目印の言葉があります\r\n", true},
        {ccShift_JIS, "目印の言葉", false, "この行に目印の言があります\r\n", false},
        {ccUTF8, "目印の言葉", false, "この行に目印の言葉", true},
        {ccUTF16LE, "目印の言葉", false, "目印の言葉があります", true},
        {ccUTF16BE, "目印の言葉", false, "この行に目印の言葉", true},
        {ccUTF16BE, "ab", false, "xaBx", false},
        // ASCII letters of a word searched without case match either case, in every encoding
        {ccUTF16BE, "AB", true, "xaBx", true},
        {ccUTF8, "AB", true, "漢字Ab", true},
        {ccShift_JIS, "AB", true, "漢字aB", true},
        {ccShift_JIS, "AB", false, "漢字aB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int(c.code) << " text " << c.text);
        const QByteArray data = Bytes(c.code, U(c.text));
        for (qsizetype a = 0; a <= data.size(); ++a) {
            for (qsizetype b = a; b <= data.size(); b += 3) {
                TExternalByteScan scan(c.code, U(c.word), c.fold);
                ASSERT_TRUE(scan.Usable());
                FeedCut(scan, data, {a, b});
                ASSERT_EQ(scan.Found(), c.found) << "cut at " << a << " and " << b;
            }
        }
    }
    // The word's bytes in the other byte order are not the word.
    TExternalByteScan other(ccUTF16LE, U("目印"), false);
    other.Feed(Utf16(U("目印"), true));
    EXPECT_FALSE(other.Found());
}

TEST(ExternalByteScan, LineEndsOfTheBytesAreThoseOfTheDecodedText) {
    // Random bytes rich in line ends, lead and trail bytes and bytes that do not decode, cut anywhere:
    // the count from the bytes must be the decoded text's, where a CR LF pair is one line end.
    const uint8_t alphabet[] = {0x0A, 0x0D, 0x7F, 0x00, 'a',  0x40, 0x81, 0x9F, 0xE0,
                                0xFC, 0x80, 0xA0, 0xBF, 0xC2, 0xE3, 0xED, 0xF0, 0xFF};
    std::mt19937 rng(49);
    for (const TCharacterCodeType code : {ccShift_JIS, ccUTF8, ccUTF16LE, ccUTF16BE}) {
        // The later rounds are longer and sparse in line ends, so that whole runs of 64 bytes hold none
        // or only part of a CR LF pair.
        for (int round = 0; round < 600; ++round) {
            const bool sparse = round >= 400;
            QByteArray data(qsizetype(rng() % (sparse ? 600 : 80)), Qt::Uninitialized);
            for (char& ch : data) {
                ch = char(alphabet[rng() % sizeof alphabet]);
                while (sparse && (ch == 0x0A || ch == 0x0D || ch == 0x7F) && rng() % 24 != 0)
                    ch = char(alphabet[rng() % sizeof alphabet]);
            }
            QString text;
            if (code == ccUTF16LE || code == ccUTF16BE) {
                for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
                    const uint8_t a = uint8_t(data[i]), b = uint8_t(data[i + 1]);
                    text += QChar(code == ccUTF16BE ? char16_t(a << 8 | b) : char16_t(b << 8 | a));
                }
            } else {
                ToUTF16(data, CodePageOf(code), text);
            }
            int64_t expected = 0;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const char16_t u = text[i].unicode();
                if (u == 0x0D || u == 0x7F || (u == 0x0A && (i == 0 || text[i - 1] != QChar(0x0D)))) ++expected;
            }
            std::vector<qsizetype> cuts;
            for (qsizetype i = 1; i < data.size(); ++i)
                if (rng() % (round % 2 ? 4 : 64) == 0) cuts.push_back(i);
            TExternalByteScan scan(code, U("zz"), false);
            FeedCut(scan, data, cuts);
            ASSERT_EQ(scan.LineEnds(), expected) << "code " << int(code) << " bytes " << data.toHex().toStdString();
        }
    }
}
