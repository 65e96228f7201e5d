/*
 * Feeds short literals to the string helpers and compares each result exactly, mostly through
 * tables whose rows pair an input with its expected output. The tests cover width and kana
 * conversion, character typing, control characters as text, tab widths and double quotes. Most
 * helpers write into a caller's variable, which is often reused between calls, so a helper that
 * appended instead of replacing would fail here. The expectations pin the odd cases too: kana that
 * cannot come back, cut-off escapes and quote bytes inside JIS kanji.
 */
#include "M_Strings.h"

#include "EncodingTestUtil.h"

#include <gtest/gtest.h>

using namespace enctest;

namespace {
QString s(const char* utf8) { return QString::fromUtf8(utf8); }
// The round trip below needs this set: a character whose class is missing passes through a width
// conversion unchanged.
const TChangeChars kAllClasses =
    TChangeChars{ccAlphaLarge, ccAlphaSmall, ccNumber, ccKatakana, ccSpace, ccSymbol, ccComma, ccBracket};
}  // namespace

TEST(Strings, WidthConversionsFollowTheClasses) {
    QString r;
    // Only the digit and the space change; A and b stay narrow because neither letter class was
    // passed.
    HankakuToZenkaku_Unicode(QStringLiteral("A1 b"), TChangeChars{ccNumber, ccSpace}, r);
    EXPECT_EQ(r, s("A１　b"));
    // The backslash widens to the full-width yen sign, not to the full-width backslash.
    HankakuToZenkaku_Unicode(QStringLiteral("\\ Az,.([{~"), kAllClasses, r);
    EXPECT_EQ(r, s("￥　Ａｚ，．（［｛～"));
    HankakuToZenkaku_Unicode(QStringLiteral("a,(!"), TChangeChars{ccComma}, r);
    EXPECT_EQ(r, s("a，(!"));

    // Both full-width signs narrow to a backslash, so the yen sign made when widening still
    // returns to where it began, but a full-width backslash would not survive the opposite trip.
    ZenkakuToHankaku_Unicode(s("＼￥"), TChangeChars{ccSymbol}, r);
    EXPECT_EQ(r, QStringLiteral("\\\\"));
    ZenkakuToHankaku_Unicode(s("＼￥"), TChangeChars{ccNumber}, r);
    EXPECT_EQ(r, s("＼￥"));
    ZenkakuToHankaku_Unicode(s("Ａｂ１　（，！"), TChangeChars{ccAlphaLarge, ccBracket, ccSpace}, r);
    EXPECT_EQ(r, s("Aｂ１ (，！"));
    // Every ASCII character comes back through both conversions; surrogates are left alone.
    QString ascii;
    for (char16_t c = 0x20; c < 0x7F; ++c) ascii += QChar(c);
    ascii += s("𠮟");
    QString wide, back;
    // The equal sizes show that one unit goes in and one comes out: 95 ASCII characters plus the
    // two units of the surrogate pair stay 97 units.
    HankakuToZenkaku_Unicode(ascii, kAllClasses, wide);
    EXPECT_EQ(wide.size(), ascii.size());
    ZenkakuToHankaku_Unicode(wide, kAllClasses, back);
    EXPECT_EQ(back, ascii);
}

TEST(Strings, KanaConversions) {
    // A half-width sound mark merges only if a single voiced letter exists: ｶﾞ shrinks to ガ, while
    // ﾜﾞ becomes ワ with the mark left half-width. Half-width punctuation is not touched in either
    // direction. The hiragana pair skips ヵ, ヶ and ゕ but does convert ヴ and the repeat marks.
    struct Row {
        void (*conv)(QStringView, QString&);
        const char* in;
        const char* out;
    } rows[] = {
        {Katakana_HankakuToZenkaku_Unicode, "ｶﾞ", "ガ"},
        {Katakana_HankakuToZenkaku_Unicode, "ﾊﾟﾋﾞｳﾞ", "パビヴ"},
        {Katakana_HankakuToZenkaku_Unicode, "ﾜﾞ", "ワﾞ"},
        {Katakana_HankakuToZenkaku_Unicode, "ﾞｱ", "ﾞア"},
        {Katakana_HankakuToZenkaku_Unicode, "ｦｧｯｰﾝ｡｢｣､･ﾟ", "ヲァッーン｡｢｣､･ﾟ"},
        {Katakana_HankakuToZenkaku_Unicode, "ｶﾟﾏﾞ", "カﾟマﾞ"},
        {Katakana_ZenkakuToHankaku_Unicode, "ヴ", "ｳﾞ"},
        {Katakana_ZenkakuToHankaku_Unicode, "ヶヵヮヰヱ", "ｹｶﾜｲｴ"},
        {Katakana_ZenkakuToHankaku_Unicode, "ガパヷヸヹヺ", "ｶﾞﾊﾟﾜﾞｲﾞｴﾞｦﾞ"},
        {Katakana_ZenkakuToHankaku_Unicode, "・ヽヾ゛゜、。「」あ", "・ヽヾ゛゜、。「」あ"},
        {KatakanaToHiragana_Unicode, "ヵヶーアヴヽヾ", "ヵヶーあゔゝゞ"},
        {HiraganaToKatakana_Unicode, "ゝゞあゔゕ", "ヽヾアヴゕ"},
    };
    for (const Row& r : rows) {
        QString out;
        r.conv(s(r.in), out);
        EXPECT_EQ(out, s(r.out)) << r.in;
    }
    // Every full-width katakana with a half-width form comes back whole (ヷ and ヺ do not: a
    // sound mark behind ﾜ or ｦ merges with nothing).
    QString all;
    // ヮ, ヰ and ヱ are left out because they narrow to ﾜ, ｲ and ｴ and would come back as the
    // ordinary letters. The range ends at ヴ, since ヵ and ヶ behind it narrow to ｶ and ｹ in the same
    // way.
    for (char16_t c = 0x30A1; c <= 0x30F4; ++c)
        if (c != 0x30EE && c != 0x30F0 && c != 0x30F1)
            all += QChar(c);
    QString half, full;
    Katakana_ZenkakuToHankaku_Unicode(all, half);
    Katakana_HankakuToZenkaku_Unicode(half, full);
    EXPECT_EQ(full, all);
}

TEST(Strings, ZenToHanUsesTheProgramsOwnTable) {
    // The results differ from the class-based functions above: the full-width yen sign becomes
    // U+00A5 rather than a backslash, ヵヶヮ stay wide, and 「」、。・ do get narrowed. Arrows, shapes and
    // Korean letters have half-width partners here as well.
    struct Row {
        const char* in;
        const char* out;
    } rows[] = {
        {"ＡＢｃ１２　！＼～", "ABc12 !\\~"},
        {"￥￠￡￢", "¥¢£¬"},
        {"ガッコウ・ー「」、。", "ｶﾞｯｺｳ･ｰ｢｣､｡"},
        {"ヴヷヺ", "ｳﾞﾜﾞｦﾞ"},
        {"ヵヶヮあ漢", "ヵヶヮあ漢"},
        {"←↑→↓■○│", "￩￪￫￬￭￮￨"},
        {"ㄱㅏ", "ﾡￂ"},
    };
    for (const Row& r : rows) {
        QString out;
        ZenToHan(s(r.in), out);
        EXPECT_EQ(out, s(r.out)) << r.in;
    }
    QString out;
    ZenToHan(u16({0xFF21, 0, 0xFF22}), out);
    EXPECT_EQ(out, QStringLiteral("A"));  // read back up to the first NUL
}

TEST(Strings, CharacterClasses) {
    // From 4 on, several types come in narrow and wide pairs: '5' is 4 and its full-width form 5,
    // '(' is 21 and its full-width form 22. Types 10 and 11 instead split accented Latin, Greek
    // and Cyrillic letters into upper and lower case. Line feed gets 0 like kanji, though carriage
    // return has a type of its own.
    struct Row {
        char16_t c;
        int type;
    } rows[] = {{0x0A, 0},   {0x0D, 13},  {0x09, 12},  {0x1A, 14},  {0x7F, 0},   {0x6F22, 0}, {0xFF65, 0},
                {0xFF66, 1}, {0xFF9E, 1}, {0xFF9F, 1}, {0x30A1, 2}, {0x30FE, 2}, {0x3041, 3}, {0x309E, 3},
                {'5', 4},    {0xFF15, 5}, {'Q', 6},    {0xFF31, 7}, {'q', 8},    {0xFF51, 9}, {0xC0, 10},
                {0x391, 10}, {0x42F, 10}, {0xE0, 11},  {0x3C9, 11}, {0x44F, 11}, {' ', 15},   {0x3000, 16},
                {'\\', 17},  {'~', 17},   {'_', 17},   {0xFF3C, 18}, {0xFFE5, 18}, {0xFF5E, 18}, {',', 19},
                {';', 19},   {0xFF61, 19}, {0xFF64, 19}, {0x3001, 20}, {0xFF0C, 20}, {0xFF1B, 20}, {'(', 21},
                {'}', 21},   {0xFF62, 21}, {0x300C, 22}, {0xFF08, 22}, {0xFF5D, 22}};
    for (const Row& r : rows) EXPECT_EQ(GetUniCodeType(r.c), r.type) << std::hex << int(r.c);
    // The predicates do not follow the type numbers: '_' has symbol type 17 above, yet it counts
    // as an alphabet character here and not as a symbol.
    EXPECT_TRUE(HankakuAlphabet('_'));
    EXPECT_FALSE(HankakuAlphabet('1'));
    EXPECT_TRUE(HankakuSymbol(0x00));
    EXPECT_TRUE(HankakuSymbol('`'));
    EXPECT_FALSE(HankakuSymbol('_'));
    EXPECT_FALSE(HankakuSymbol('a'));
    EXPECT_EQ(LowerCaseChar('Q'), u'q');
    EXPECT_EQ(LowerCaseChar(0xFF31), 0xFF31);
}

TEST(Strings, ControlCharactersAsTextAndBack) {
    QString r;
    CtrlToStrUse(QStringLiteral("\t \xE3"), false, false, r);
    EXPECT_EQ(r, QStringLiteral("[09] \xE3"));
    // With both flags on, the two spaces are spelled out too. The hex has at least two digits and
    // grows as needed, hence [20] beside [3000].
    CtrlToStrUse(u16({' ', 0x3000, 0x7F, 0x9F}), true, true, r);
    EXPECT_EQ(r, QStringLiteral("[20][3000][7F][9F]"));
    CtrlToStr(u16({0x1B, 0xD842, 0x0A}), QStringLiteral("<X"), QStringLiteral(">"), false, false, false, r);
    EXPECT_EQ(r, u16({'<', 'x', '1', 'b', '>', 0xD842, 0x0A}));  // a high surrogate takes the next unit with it
    CtrlToStr_RegEx(u16({0x01, ' ', 0x85, 'a'}), r);
    EXPECT_EQ(r, QStringLiteral("\\x01 \\x85a"));

    // After \x or \X one or two hex digits are taken, so \X0a1 gives a line feed and then 1. Any
    // other escape just loses its backslash, which is why \t becomes the letter t, and a lone
    // backslash at the end vanishes. A high surrogate shields the unit after it, so that backslash
    // is copied as text.
    struct Row {
        QString in, out;
    } rows[] = {
        {QStringLiteral("\\x41"), QStringLiteral("A")},
        {QStringLiteral("\\x4"), u16({0x04})},
        {QStringLiteral("\\x4G"), u16({0x04, 'G'})},
        {QStringLiteral("\\t"), QStringLiteral("t")},
        {QStringLiteral("\\xZ"), QStringLiteral("xZ")},
        {QStringLiteral("a\\\\b\\"), QStringLiteral("a\\b")},
        {QStringLiteral("\\X0a1"), QStringLiteral("\n1")},
        {u16({0xD842, '\\', 'n'}), u16({0xD842, '\\', 'n'})},
    };
    for (const Row& row : rows) {
        ChangeStrToCtrlCode(row.in, r);
        EXPECT_EQ(r, row.out) << row.in.toStdString();
    }
}

TEST(Strings, TabWidths) {
    // Widths are capped at 32. Blank fields are skipped, but wholly empty text gives the single
    // width 2. A wrong separator or eleven digits empties the list, while ten digits are still
    // read and capped.
    struct Row {
        const char* in;
        std::vector<int32_t> out;
    } rows[] = {{"4, 8", {4, 8}}, {"40", {32}}, {"", {2}}, {"4;8", {}}, {" ,0,,12 ", {0, 12}},
                {"12345678901", {}}, {"9999999999", {32}}};
    for (const Row& r : rows) {
        // The 99 must be gone afterwards, even for input that yields no widths.
        std::vector<int32_t> w{99};
        GetTabWidthsFromStr(QString::fromLatin1(r.in), w);
        EXPECT_EQ(w, r.out) << r.in;
    }
}

TEST(Strings, DoubleQuotes) {
    EXPECT_FALSE(SandwichedByDblQuart("\""));
    EXPECT_TRUE(SandwichedByDblQuart("\"\""));
    EXPECT_TRUE(SandwichedByDblQuartW(u"\"a\""));
    EXPECT_FALSE(SandwichedByDblQuartW(u"\"a"));
    // ESC $ B (1B2442) starts two-byte kanji and ESC ( B (1B2842) returns to ASCII. A byte 22 is a
    // quote only in ASCII state, so the scan has to follow the escapes rather than look at the
    // first and last byte.
    struct JisRow {
        QByteArray in;
        bool sandwiched;
    } jis[] = {
        {QByteArray("\"abc\"") + hx("1B2842"), true},
        {hx("1B2442 3021 1B2842") + "\"a\"", false},   // first character a kanji
        {hx("1B2842") + "\"a\"", true},
        {"\"a" + hx("1B2442 2222 1B2842"), false},       // the quote byte inside kanji is not a quote
        {"\"a" + hx("1B2442 2422 1B2842") + "\"", true},
        {"\"a\"" + hx("B1"), false},
        {"\"a\"" + hx("0D"), false},
        {hx("1B2849") + "\"a\"", false},
        {"\"", false},
    };
    for (const JisRow& r : jis) EXPECT_EQ(SandwichedByDblQuart_JIS(r.in), r.sandwiched) << dump(r.in);

    QByteArray b;
    Duplicate_DoubleQuart("a\"b\"", b);
    EXPECT_EQ(b, QByteArray("a\"\"b\"\""));
    QString w;
    Duplicate_DoubleQuartW(u"\"", w);
    EXPECT_EQ(w, QStringLiteral("\"\""));
    // The four 22 bytes around and inside the kanji section are told apart by state: the outer two
    // are doubled, the kanji's two stay.
    Duplicate_DoubleQuart_JIS("\"a" + hx("1B2442 2222 1B2842") + "\"", b);
    EXPECT_EQ(b, "\"\"a" + hx("1B2442 2222 1B2842") + "\"\"");
    Duplicate_DoubleQuart_JIS(hx("0D") + "\"" + hx("1B2842") + "\"", b);
    EXPECT_EQ(b, hx("0D") + "\"" + hx("1B2842") + "\"\"");  // no doubling after a control until ESC ( B
    Duplicate_DoubleQuart_JIS(hx("B1") + "\"", b);
    EXPECT_EQ(b, hx("B1") + "\"");  // only the very first byte takes ASCII implicitly

    // Only full-width digits are read; ６ and the ASCII 3 both fall back to 0. The reverse call
    // turns the out-of-range 9 into ０.
    EXPECT_EQ(GetDblQuartType(s("３")), 3);
    EXPECT_EQ(GetDblQuartType(s("６")), 0);
    EXPECT_EQ(GetDblQuartType(u"3"), 0);
    GetDblQuartTypeStr(5, w);
    EXPECT_EQ(w, s("５"));
    GetDblQuartTypeStr(9, w);
    EXPECT_EQ(w, s("０"));
    ModifyCommandLine(u"a b", w);
    EXPECT_EQ(w, QStringLiteral("\"a b\""));
}
