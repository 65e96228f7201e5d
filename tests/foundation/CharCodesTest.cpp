#include "M_CharCodes.h"

#include "EncodingTestUtil.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <gtest/gtest.h>
#include <random>

using namespace enctest;

namespace {

// Sets the two line-end switches for one scope and clears them after.
struct SwitchScope {
    SwitchScope(bool raw, bool work) {
        CharCodesSwitches().RawTextReading = raw;
        CharCodesSwitches().WorkFileInserting = work;
    }
    ~SwitchScope() { CharCodesSwitches() = TCharCodesSwitches(); }
};

}  // namespace

TEST(CharCodes, DetectsEncodingOfFiles) {
    struct Row {
        const char* what;
        QByteArray bytes;
        TCharacterCodeType expected;
    } rows[] = {
        {"empty", "", ccShift_JIS},
        {"one byte", hx("82"), ccShift_JIS},
        {"exactly FF FE", hx("FF FE"), ccUTF16LE_BOM},
        {"exactly FE FF", hx("FE FF"), ccUTF16BE_BOM},
        {"UTF-8 mark", hx("EF BB BF 82 A0"), ccUTF8_BOM},
        {"ASCII", "plain text\r\n", ccShift_JIS},
        {"UTF-16LE blank", hx("41 00 20 00"), ccUTF16LE},
        {"UTF-16BE blank", hx("00 41 00 20"), ccUTF16BE},
        {"odd length is never UTF-16", hx("41 00 20 00 42"), ccShift_JIS},
        {"UTF-16 without blank", hx("42 30 44 30"), ccShift_JIS},
        {"JIS", hx("1B 24 42 24 22 1B 28 42 0D 0A"), ccJIS},
        {"JIS katakana", hx("41 1B 28 49 31 1B 28 42"), ccJIS},
        {"JIS after Shift_JIS", hx("82 A0 1B 24 42 24 22 1B 28 42"), ccShift_JIS},
        {"UTF-8 three bytes", hx("41 E3 81 82 42"), ccUTF8},
        {"UTF-8 lead at end", hx("41 42 E3"), ccUTF8},
        {"lone C1 bytes", hx("41 85 0A 42 9F 0A"), ccUTF8},
        {"Shift_JIS kanji", hx("93 FA 96 7B 8C EA 0D 0A"), ccShift_JIS},
        {"Shift_JIS half-width kana", hx("B1 B2 B3 0D 0A"), ccShift_JIS},
        {"EUC-JP kanji at line end", hx("C6 FC CB DC B8 EC 0A"), ccEUC_JP},
        {"EUC-JP also valid Shift_JIS", hx("A4 A2 A4 A4"), ccShift_JIS},
        {"EUC-JP kana, not Shift_JIS", hx("8E B1 C6 FC CB DC B8 EC 0A"), ccEUC_JP},
        {"EUC-JP kana, also Shift_JIS", hx("8E B1 A4 A2 A5 A2 0A"), ccShift_JIS},
        // A byte that UTF-8 never holds makes the sample no UTF-8, however much else fits it.
        {"EUC-JP .SH header", hx("2E 53 48 20 CC BE C1 B0 0A"), ccShift_JIS},
        {"C0 lead", hx("41 C0 AF 0A"), ccShift_JIS},
        {"overlong three bytes", hx("41 E0 80 AF 0A"), ccShift_JIS},
        {"surrogate", hx("41 ED A0 80 0A"), ccShift_JIS},
        {"overlong four bytes", hx("41 F0 80 80 AF 0A"), ccShift_JIS},
        {"above U+10FFFF", hx("41 F4 90 80 80 0A"), ccShift_JIS},
        {"F5 lead", hx("41 F5 80 80 80 0A"), ccShift_JIS},
        {"EUC-JP, not Shift_JIS, F5 lead", hx("F5 A1 A1 A1 0A"), ccEUC_JP},
        {"UTF-8 four bytes", hx("41 F0 9F 98 80 0A"), ccUTF8},
        {"UTF-8 highest character", hx("41 F4 8F BF BF 0A"), ccUTF8},
        {"UTF-8 E0 and ED at their limits", hx("E0 A0 80 ED 9F BF 0A"), ccUTF8},
    };
    for (const Row& r : rows) {
        const QString path = testsupport::PathInHome(QStringLiteral("detect.txt"));
        testsupport::WriteFile(path, r.bytes);
        EXPECT_EQ(GetFileCharCode(path), r.expected) << r.what << ": " << dump(r.bytes);
        QFile::remove(path);
    }
}

// Long UTF-8 text is passed many bytes at a time; a byte that breaks it, or one that the byte-wise scan
// would pass, must be judged the same wherever it stands (at every place of a block and across blocks).
TEST(CharCodes, LongUtf8TextJudgedTheSameWhereverItsOddBytesStand) {
    const QByteArray base = QStringLiteral("日本語のテキストab漢字とかなc。").repeated(8).toUtf8();
    EXPECT_EQ(GetCharCodeFromSample(base), ccUTF8);
    for (qsizetype cut = 2; cut < base.size(); ++cut)
        ASSERT_EQ(GetCharCodeFromSample(base.left(cut)), ccUTF8) << "cut at " << cut;
    for (qsizetype k = 0; k < base.size(); ++k) {
        QByteArray broken = base;
        broken[k] = char(0xFF);
        ASSERT_NE(GetCharCodeFromSample(broken), ccUTF8) << "FF at " << k;
    }
    const struct {
        const char* bytes;
        bool utf8;
    } inserts[] = {
        {"C3 A9", true},          // two bytes
        {"F0 9F 98 80", true},    // four bytes
        {"E0 A0 80", true},       // E0 at its limit
        {"85", true},             // a lone C1 byte passes
        {"1B 5B 30 6D", true},    // ESC that starts no JIS sequence
        {"1B 24 42", false},      // a JIS escape
        {"E0 80 AF", false},      // overlong
        {"ED A0 80", false},      // surrogate
        {"E3 81", false},         // a character cut short
        {"81 A2", false},         // continuation bytes without a lead (A0 and above)
    };
    for (const auto& ins : inserts) {
        for (qsizetype k = 0; k <= base.size(); ++k) {
            // Only between characters.
            if (k < base.size() && (uint8_t(base[k]) & 0xC0) == 0x80) continue;
            QByteArray text = base;
            text.insert(k, hx(ins.bytes));
            const bool atEnd = k == base.size() && QByteArray(ins.bytes) == "E3 81";
            ASSERT_EQ(GetCharCodeFromSample(text) == ccUTF8, ins.utf8 || atEnd) << ins.bytes << " at " << k;
        }
    }
    // ASCII with one three-byte character anywhere is UTF-8; ASCII alone is not.
    const QByteArray ascii(200, 'a');
    EXPECT_EQ(GetCharCodeFromSample(ascii), ccShift_JIS);
    for (qsizetype k = 0; k <= ascii.size(); ++k)
        ASSERT_EQ(GetCharCodeFromSample(QByteArray(ascii).insert(k, hx("E3 81 82"))), ccUTF8) << k;
}

TEST(CharCodes, DetectionNeverRaisesAndReadsOnlyTheFirstMebibyte) {
    EXPECT_EQ(GetFileCharCode(testsupport::PathInHome(QStringLiteral("missing.txt"))), ccNone);
    EXPECT_EQ(GetFileCharCode(QString()), ccNone);
    EXPECT_EQ(GetFileCharCode(testsupport::Home()), ccNone);  // a folder

    QByteArray big(1048576, 'a');
    big += hx("E3 81 82");  // UTF-8 behind the sample
    const QString path = testsupport::PathInHome(QStringLiteral("big.txt"));
    testsupport::WriteFile(path, big);
    EXPECT_EQ(GetFileCharCode(path), ccShift_JIS);
    big.truncate(1048576 - 3);
    big += hx("E3 81 82");  // the same character just inside it
    testsupport::WriteFile(path, big);
    EXPECT_EQ(GetFileCharCode(path), ccUTF8);
}

// A file is judged as its whole sample (its first mebibyte) is, also when its first bytes already
// point one way: a byte behind them that the whole sample's tests see (a zero of UTF-16, a JIS
// escape cut by the first bytes' end, a character that only UTF-8 or EUC-JP holds) still counts.
TEST(CharCodes, AFileIsJudgedAsItsWholeSampleWhereverItsDecidingBytesStand) {
    const QString path = testsupport::PathInHome(QStringLiteral("sample.txt"));
    const auto judgedAsSample = [&](const QByteArray& bytes) {
        testsupport::WriteFile(path, bytes);
        return GetFileCharCode(path) == GetCharCodeFromSample(bytes.left(1048576));
    };
    const QByteArray filler = QByteArray("text line 1234\r\n").repeated(80000);
    const char* const deciders[] = {"93 FA 96 7B", "C6 FC CB DC", "E3 81 82", "1B 24 42 24 22 1B 28 42",
                                    "1B 5B 30 6D", "85", "FF", "A4 A2", "8E B1", "00", "20 00", "00 20"};
    // At the start, around the end of the first 64 KiB, and far behind them in a file of more than the
    // sample.
    std::vector<std::pair<qsizetype, qsizetype>> places = {{0, 70000}, {100, 70001}, {500000, 1048576 + 100},
                                                           {1048576 + 10, 1048576 + 100}};
    for (qsizetype k = 65536 - 20; k <= 65536 + 4; ++k) {
        places.emplace_back(k, 70000);
        places.emplace_back(k, 70001);
    }
    for (const char* decider : deciders) {
        for (const auto& [at, size] : places) {
            QByteArray bytes = filler.left(size);
            bytes.replace(at, qMin<qsizetype>(hx(decider).size(), size - at), hx(decider).left(size - at));
            ASSERT_TRUE(judgedAsSample(bytes)) << decider << " at " << at << " in " << size;
            // The same behind a Shift_JIS start that the first bytes decide.
            bytes.replace(10, 4, hx("93 FA 96 7B"));
            ASSERT_TRUE(judgedAsSample(bytes)) << "Shift_JIS, then " << decider << " at " << at << " in " << size;
        }
    }
    // Random mixtures of those bytes, most of them near the end of the first bytes.
    std::mt19937 random(20261216);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = filler.left(65536 + qsizetype(random() % 8000));
        const int count = 1 + int(random() % 4);
        for (int i = 0; i < count; ++i) {
            const QByteArray d = hx(deciders[random() % std::size(deciders)]);
            const qsizetype at = random() % 2 ? 65536 - 40 + qsizetype(random() % 60) : qsizetype(random() % bytes.size());
            if (at + d.size() <= bytes.size()) bytes.replace(at, d.size(), d);
        }
        ASSERT_TRUE(judgedAsSample(bytes)) << "round " << round << ": " << dump(bytes.mid(65536 - 48, 96));
    }
}

TEST(CharCodes, SampleEscapeFlagFollowsTheLatestTest) {
    // An ESC that starts no JIS sequence does not make the text JIS.
    EXPECT_EQ(GetCharCodeFromSample(hx("1B 5B 30 6D 41")), ccShift_JIS);
    // The escape found by the UTF-8 scan stops it; undecided plus escape gives JIS.
    EXPECT_EQ(GetCharCodeFromSample(hx("1B 24 40 30 21 1B 28 4A")), ccJIS);
    // ESC & @ ESC $ B is one sequence.
    EXPECT_EQ(GetCharCodeFromSample(hx("1B 26 40 1B 24 42 30 21")), ccJIS);
    // A cut-off sequence at the end of the sample is not an escape.
    EXPECT_EQ(GetCharCodeFromSample(hx("41 1B 24")), ccShift_JIS);
    // The Shift_JIS/EUC-JP scan stops at 80 before any escape: the flag of the UTF-8 scan decides.
    EXPECT_EQ(GetCharCodeFromSample(hx("80 1B 24 42 24 22 1B 28 42")), ccJIS);
}

TEST(CharCodes, SampleEightyFStepOfTheEucScan) {
    const struct {
        const char* bytes;
        TCharacterCodeType expected;
    } rows[] = {
        // 8F FD/FE with a third byte A1-FE stops with EUC-JP; the A1 40 behind it would say Shift_JIS.
        {"8F FE A1 40", ccEUC_JP},
        {"8F FD FE 40", ccEUC_JP},
        // Without that third byte the scan goes on with FD itself, and the rest decides.
        {"8F FD 41", ccShift_JIS},
        {"8F FE A0 41", ccShift_JIS},
    };
    for (const auto& r : rows) EXPECT_EQ(GetCharCodeFromSample(hx(r.bytes)), r.expected) << r.bytes;
}

TEST(CharCodes, NamesAndComboIndexes) {
    QString name;
    const char* names[] = {"", "自動選択", "Shift_JIS", "JIS", "EUC-JP", "UTF-16LE", "UTF-16LE(BOM)",
                           "UTF-16BE", "UTF-16BE(BOM)", "UTF-8", "UTF-8(BOM)", "UTF-7", ""};
    for (int v = 0; v <= 12; ++v) {
        GetCharCodeName(static_cast<TCharacterCodeType>(v), false, name);
        EXPECT_EQ(name, QString::fromUtf8(names[v])) << v;
        if (v >= 1 && v <= 11) {
            EXPECT_EQ(GetCharCodeFrom(name), v);
        }
    }
    GetCharCodeName(ccUTF16LE_BOM, true, name);
    EXPECT_EQ(name, QStringLiteral("Unicode"));
    EXPECT_EQ(GetCharCodeFrom(QStringLiteral("Unicode")), ccNone);
    EXPECT_EQ(GetCharCodeFrom(QStringLiteral("utf-8")), ccNone);

    struct IndexRow {
        int index;
        bool hasAuto;
        TCharacterCodeType code;
    } idx[] = {{0, true, ccAuto},  {1, true, ccShift_JIS}, {10, true, ccUTF7},        {11, true, ccShift_JIS},
               {-1, true, ccShift_JIS}, {0, false, ccShift_JIS}, {9, false, ccUTF7}, {-1, false, ccAuto},
               {10, false, ccShift_JIS}};
    for (const auto& r : idx) EXPECT_EQ(GetCharCodeFromIndex(r.index, r.hasAuto), r.code) << r.index << r.hasAuto;
    EXPECT_EQ(GetCharCodeIndex(ccAuto, false), -1);
    EXPECT_EQ(GetCharCodeIndex(ccAuto, true), 0);
    EXPECT_EQ(GetCharCodeIndex(ccNone, true), 1);
    EXPECT_EQ(GetCharCodeIndex(ccBinary, false), 0);
    EXPECT_EQ(GetCharCodeIndex(ccUTF7, true), 10);

    const char* le[] = {"", "自動", "CRLF", "CR", "LF", ""};
    for (int v = 0; v <= 5; ++v) {
        GetLineEndCodeTypeName(static_cast<TLineEndCodeType>(v), name);
        EXPECT_EQ(name, QString::fromUtf8(le[v]));
    }
}

TEST(CharCodes, LineEndDefaultsAndSets) {
    QString s;
    struct Row {
        TCharacterCodeType code;
        TLineEndCodeType type;
        const char* str;
        int current;
    } rows[] = {{ccNone, leCRLF, "\r\n", 123},     {ccShift_JIS, leCRLF, "\r\n", 123},
                {ccEUC_JP, leLF, "\n", 121},       {ccUTF16BE, leCR, "\r", 113},
                {ccUTF16BE_BOM, leCR, "\r", 113},  {ccUTF16LE_BOM, leCRLF, "\r\n", 123},
                {ccBinary, leCRLF, "\r\n", 123}};
    for (const Row& r : rows) {
        EXPECT_EQ(GetLineEndCodeTypeFrom(r.code), r.type) << int(r.code);
        GetLineEndCodeStrFrom(r.code, s);
        EXPECT_EQ(s, QString::fromLatin1(r.str));
        EXPECT_EQ(GetLineEndCodeSet_Current(r.code), r.current);
    }
    EXPECT_EQ(ModifyLineEndCodeSet(-10), 111);
    EXPECT_EQ(ModifyLineEndCodeSet(-1), 123);
    EXPECT_EQ(ModifyLineEndCodeSet(321), 321);
    EXPECT_EQ(GetLineEndCodeOrder(-1, leCR), 2);
    EXPECT_EQ(GetLineEndCodeOrder(-10, leLF), 1);
    EXPECT_EQ(GetLineEndCodeOrder(312, leCRLF), 3);
    EXPECT_EQ(GetLineEndCodeTypeFrom(ccEUC_JP, 123, leCRLF), leCRLF);
    EXPECT_EQ(GetLineEndCodeTypeFrom(ccEUC_JP, 23, leCRLF), leLF);
    EXPECT_EQ(GetLineEndCodeTypeFrom(23, leCRLF), leAuto);
    EXPECT_EQ(GetLineEndCodeSetFrom(leCRLF, leCRLF, leLF), 113);
    EXPECT_EQ(GetLineEndCodeSetFrom(leAuto, leCR, leLF), 23);
    EXPECT_EQ(GetLineEndCodeSetFrom(char16_t(0x0A), 5), 333);
    EXPECT_EQ(GetLineEndCodeSetFrom(char16_t(0x0D), 5), 222);
    EXPECT_EQ(GetLineEndCodeSetFrom(char16_t(0x7F), 5), 111);
    EXPECT_EQ(GetLineEndCodeSetFrom(char16_t('a'), 5), 5);
    EXPECT_EQ(GetLineEndCodeTypeFromOrder(ccUTF16BE, 0), leCR);
    EXPECT_EQ(GetLineEndCodeTypeFromOrder(ccUTF16BE, 3), leLF);
    EXPECT_EQ(GetLineEndCodeType_Box(0x0A, ccShift_JIS, 0), leLF);
    EXPECT_EQ(GetLineEndCodeType_Box(0x0D, ccShift_JIS, 0), leCR);
    EXPECT_EQ(GetLineEndCodeType_Box(0x7F, ccShift_JIS, 0), leCRLF);
    EXPECT_EQ(GetLineEndCodeType_Box(0x0A, ccEUC_JP, 1), leLF);
    EXPECT_EQ(GetLineEndCodeType_Box(0x0A, ccEUC_JP, 2), leCRLF);
    EXPECT_EQ(GetLineEndCodeType_Box(0x0A, ccEUC_JP, 3), leCR);
    EXPECT_EQ(GetLineEndCodeType_Box(0x0D, ccEUC_JP, 4), leLF);
    EXPECT_EQ(GetLineEndCodeType_Box(0x0D, ccEUC_JP, 9), leCRLF);
}

TEST(CharCodes, WorkFileCodes) {
    EXPECT_EQ(GetWorkFileCharCodeFromIndex(ccUTF8, 1, false), ccShift_JIS);
    EXPECT_EQ(GetWorkFileCharCodeFromIndex(ccShift_JIS, 3, false), ccUTF8);
    EXPECT_EQ(GetWorkFileCharCodeFromIndex(ccShift_JIS, 2, true), ccUTF16LE_BOM);
    EXPECT_EQ(GetWorkFileCharCodeFromIndex(ccEUC_JP, 0, true), ccShift_JIS);
    EXPECT_EQ(GetWorkFileCharCodeFromIndex(ccUTF8_BOM, 0, false), ccUTF8);
    EXPECT_EQ(GetWorkFileCharCodeFromIndex(ccUTF7, 0, true), ccUTF8);
    EXPECT_EQ(GetWorkFileCharCodeFromIndex(ccUTF16BE, 0, false), ccUTF16LE_BOM);
    EXPECT_EQ(GetWorkFileCharCodeFromIndex(ccBinary, 0, true), ccUTF16LE_BOM);
    EXPECT_EQ(GetWorkFileCharCodeFrom(0), ccUTF16LE_BOM);
    EXPECT_EQ(GetWorkFileCharCodeFrom(1), ccShift_JIS);
    EXPECT_EQ(GetWorkFileCharCodeFrom(3), ccUTF8);

    QComboBox box;
    box.addItems({QStringLiteral("自動"), QStringLiteral("Shift_JIS"), QStringLiteral("Unicode"), QStringLiteral("UTF-8")});
    box.setCurrentIndex(0);
    EXPECT_EQ(GetWorkFileCharCode(&box, ccUTF16LE, false), ccUTF16LE_BOM);
    EXPECT_EQ(box.itemText(0), QStringLiteral("自動 → Unicode"));
    EXPECT_EQ(box.currentIndex(), 0);
    box.setCurrentIndex(3);
    EXPECT_EQ(GetWorkFileCharCode(&box, ccUTF16LE, false), ccUTF8);
    EXPECT_EQ(box.itemText(0), QStringLiteral("自動 → Unicode"));
}

TEST(CharCodes, ChangeLineEndCodeUnderBothSwitches) {
    const QString src = u16({'a', 0x0D, 0x0A, 'b'});
    struct Row {
        bool raw, work;
        TLineEndCodeType crlf, cr, lf;
        QString src, expected;
    } rows[] = {
        {false, false, leLF, leCR, leCRLF, src, u16({'a', 0x0D, 0x7F, 'b'})},
        {true, false, leLF, leCR, leCRLF, src, u16({'a', 0x0A, 'b'})},
        {true, false, leCRLF, leCR, leLF, src, u16({'a', 0x0D, 0x0A, 'b'})},
        {true, true, leCRLF, leCR, leLF, src, u16({'a', 0x7F, 'b'})},
        {true, false, leCRLF, leCR, leLF, u16({'x', 0x7F, 'y'}), u16({'x', 'y'})},
        {true, true, leCRLF, leCR, leLF, u16({'x', 0x7F, 'y'}), u16({'x', 0x7F, 'y'})},
        {false, false, leLF, leCR, leLF, u16({'x', 0x7F, 'y'}), u16({'x', 0x0A, 'y'})},
        {false, false, leCRLF, leNone, leAuto, u16({'x', 0x0D, 0x0A, 'y'}), u16({'x', 'y'})},
        {false, true, leCRLF, leCRLF, leCRLF, u16({0x0D, 0x0A, 0x7F}), u16({0x7F, 0x7F, 0x7F})},
    };
    for (const Row& r : rows) {
        SwitchScope scope(r.raw, r.work);
        QString dest;
        ChangeLineEndCode_Unicode(r.src, 1, r.crlf, r.cr, r.lf, dest);
        EXPECT_EQ(dest, r.expected) << "raw " << r.raw << " work " << r.work << " src " << dump(r.src) << " got "
                                    << dump(dest);
    }
    QString dest;
    ChangeLineEndCode_Unicode(src, 5, leLF, leLF, leLF, dest);
    EXPECT_EQ(dest, src);
    // Units before StartIndex are not touched.
    ChangeLineEndCode_Unicode(u16({0x0A, 0x0A, 0x0A}), 3, leCR, leCR, leCR, dest);
    EXPECT_EQ(dest, u16({0x0A, 0x0A, 0x0D}));
}
