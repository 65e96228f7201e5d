/*
 * Checks conversions between Japanese byte encodings, Unicode byte encodings and UTF-16 held in a
 * QString. The helpers toUtf16 and fromUtf16 wrap ChangeCharCode, one for each direction, and a
 * table of characters with known bytes plus a longer Japanese text feed the round-trip tests.
 * Later tests call the single converters directly, with separate targets for CR LF, lone CR and
 * lone LF and flags for control characters, and pin down what malformed, cut-off or
 * self-overwriting input gives. The tests share no state, and expected bytes are mostly hex
 * strings read by hx, where blanks merely group the digits.
 */
#include "M_ChangeCharCodes.h"

#include "EncodingTestUtil.h"

#include <gtest/gtest.h>

using namespace enctest;

namespace {

// The same characters in every byte encoding.
struct Fixture {
    // Label printed when a check on this row fails.
    const char* what;
    QString text;
    // The jis form includes its mode switches: あ is 2422 between 1B2442 and the closing 1B2842,
    // whereas pure ASCII carries no escape.
    QByteArray sjis, jis, euc, utf8;
};

// Rows must convert exactly in both directions, so a character that code page 932 can't hold, or
// that decodes to a different one, does not belong here.
std::vector<Fixture> fixtures() {
    return {
        {"hiragana", QString::fromUtf8("あ"), hx("82A0"), hx("1B2442 2422 1B2842"), hx("A4A2"), hx("E38182")},
        {"half-width katakana", QString::fromUtf8("ｱ"), hx("B1"), hx("1B2849 31 1B2842"), hx("8EB1"), hx("EFBDB1")},
        {"ASCII and CR LF", QStringLiteral("A\r\n"), hx("41 0D 0A"), hx("41 0D 0A"), hx("41 0D 0A"), hx("41 0D 0A")},
        {"NEC special", QString::fromUtf8("①"), hx("8740"), hx("1B2442 2D21 1B2842"), hx("ADA1"), hx("E291A0")},
        {"kanji", QString::fromUtf8("日本"), hx("93FA 967B"), hx("1B2442 467C 4B5C 1B2842"), hx("C6FC CBDC"),
         hx("E697A5 E69CAC")},
        {"mixed modes", QString::fromUtf8("ｱあA"), hx("B1 82A0 41"), hx("1B2849 31 1B2442 2422 1B2842 41"),
         hx("8EB1 A4A2 41"), hx("EFBDB1 E38182 41")},
        {"wave dash as code page 932 has it", QString::fromUtf8("～"), hx("8160"), hx("1B2442 2141 1B2842"),
         hx("A1C1"), hx("EFBD9E")},
        {"IBM extension", QString::fromUtf8("髙"), hx("FBFC"), hx("1B2442 967E 1B2842"), hx("96FE"), hx("E9AB99")},
    };
}

// Mixes CR LF, lone LF, lone CR, a tab, half-width kana and code page 932 extension characters, so
// that one text exercises line ends and mode switches together. It must stay within code page 932,
// because the round trips go through Shift_JIS.
QString japaneseText() {
    return QString::fromUtf8(
        "吾輩は猫である。名前はまだ無い。\r\n"
        "どこで生れたかとんと見当がつかぬ。\tﾊﾝｶｸｶﾀｶﾅ･ｶﾞｷﾞ\n"
        "①②③ ㈱ №　全角空白、「括弧」～＼￥ABCｘｙｚ０１２\r"
        "髙橋 﨑 ― ∥ … ♪\r\n");
}

// For a UTF-16 target the result arrives in the string argument, and the byte destination is just
// a placeholder.
QString toUtf16(QByteArrayView bytes, TCharacterCodeType code) {
    QString text;
    QByteArray unused;
    ChangeCharCode(bytes, text, code, ccUTF16LE, unused);
    return text;
}

// ChangeCharCode takes its string by non-const reference and may rewrite it in place, hence the
// copy. The byte source stays empty because the text is the source here.
QByteArray fromUtf16(const QString& text, TCharacterCodeType code) {
    QString t = text;
    QByteArray out;
    ChangeCharCode({}, t, ccUTF16LE, code, out);
    return out;
}

}  // namespace

TEST(ChangeCharCodes, FixturesConvertBothWays) {
    for (const Fixture& f : fixtures()) {
        // UTF-8 with and without BOM share the same expected bytes: the conversion itself puts no
        // EF BB BF in front.
        const std::pair<TCharacterCodeType, QByteArray> forms[] = {
            {ccShift_JIS, f.sjis}, {ccJIS, f.jis}, {ccEUC_JP, f.euc}, {ccUTF8, f.utf8}, {ccUTF8_BOM, f.utf8}};
        for (const auto& [code, bytes] : forms) {
            EXPECT_EQ(toUtf16(bytes, code), f.text) << f.what << " from code " << int(code);
            EXPECT_EQ(fromUtf16(f.text, code), bytes) << f.what << " to code " << int(code);
            // Covers each ordered pair of encodings, including an encoding to itself, which must
            // give the bytes back unchanged.
            for (const auto& [other, otherBytes] : forms) {
                QString unused;
                QByteArray out;
                ChangeCharCode(bytes, unused, code, other, out);
                EXPECT_EQ(out, otherBytes) << f.what << " " << int(code) << " -> " << int(other) << " gave " << dump(out);
            }
        }
        // UTF-16 in both byte orders.
        QString be = f.text;
        QByteArray unused;
        // Between UTF-16 forms the string is both source and destination, so its units are swapped
        // in place.
        ChangeCharCode({}, be, ccUTF16LE, ccUTF16BE, unused);
        QString le = be;
        // Goes back under the BOM variants on purpose: they name the same byte orders as the plain
        // codes and must swap the same way.
        ChangeCharCode({}, le, ccUTF16BE_BOM, ccUTF16LE_BOM, unused);
        EXPECT_EQ(le, f.text) << f.what;
        QString fromSjisBe;
        ChangeCharCode(f.sjis, fromSjisBe, ccShift_JIS, ccUTF16BE, unused);
        EXPECT_EQ(fromSjisBe, be) << f.what;
    }
}

TEST(ChangeCharCodes, JapaneseTextRoundTripsThroughEveryEncoding) {
    const QString text = japaneseText();
    for (TCharacterCodeType code : {ccShift_JIS, ccJIS, ccEUC_JP, ccUTF8, ccUTF8_BOM, ccUTF7}) {
        const QByteArray bytes = fromUtf16(text, code);
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(toUtf16(bytes, code), text) << "code " << int(code);
        // Through Shift_JIS and back gives the same bytes.
        QString unused;
        QByteArray sjis, back;
        // Comparing bytes, not just text, also fixes the spelling of the output, for example where
        // the JIS escapes are placed.
        ChangeCharCode(bytes, unused, code, ccShift_JIS, sjis);
        ChangeCharCode(sjis, unused, ccShift_JIS, code, back);
        EXPECT_EQ(back, bytes) << "code " << int(code);
    }
    for (TCharacterCodeType code : {ccUTF16BE, ccUTF16BE_BOM}) {
        // This character takes a surrogate pair and has no code page 932 form, so it is added just
        // for the UTF-16 round trip.
        QString t = text + QString::fromUtf8("𠮟");
        QByteArray unused;
        ChangeCharCode({}, t, ccUTF16LE_BOM, code, unused);
        ChangeCharCode({}, t, code, ccUTF16LE, unused);
        EXPECT_EQ(t, text + QString::fromUtf8("𠮟"));
    }
    // Characters outside code page 932 keep their form in the Unicode encodings.
    const QString wide = QString::fromUtf8("𠮟る é ∑ 한");
    for (TCharacterCodeType code : {ccUTF8, ccUTF7}) EXPECT_EQ(toUtf16(fromUtf16(wide, code), code), wide);
    // The replacement is counted per character, not per UTF-16 unit: the surrogate pair gives one
    // question mark and é the other.
    EXPECT_EQ(fromUtf16(QString::fromUtf8("a𠮟é"), ccShift_JIS), QByteArray("a??"));
}

TEST(ChangeCharCodes, LoadedAndSavedFilesComeBackByteForByte) {
    const QString text = japaneseText();
    QByteArray sjis = fromUtf16(text, ccShift_JIS);
    QByteArray euc = fromUtf16(text, ccEUC_JP);
    QByteArray jis = fromUtf16(text, ccJIS);
    // Bytes as another program would write them: user-defined characters, and JIS ending in kanji
    // mode is not needed here: every mode switch is written only when the mode changes.
    QString loaded;
    QByteArray saved;
    // The three line-end arguments are the targets for CR LF, lone CR and lone LF, in that order.
    // Mapping each to itself, with control characters kept, leaves the file's bytes recoverable.
    SJis_UTF16LE(sjis, leCRLF, leCR, leLF, true, true, loaded);
    ToSJis(loaded, saved);
    EXPECT_EQ(saved, sjis);
    EUCjp_UTF16LE(euc, leCRLF, leCR, leLF, true, true, loaded);
    EXPECT_EQ(loaded, text);
    ToEUCjp(loaded, saved);
    EXPECT_EQ(saved, euc);
    Jis_UTF16LE(jis, leCRLF, leCR, leLF, true, true, loaded);
    EXPECT_EQ(loaded, text);
    ToJis(loaded, saved);
    EXPECT_EQ(saved, jis);
    // The user-defined area of code page 932 survives EUC-JP and JIS as well.
    const QByteArray userDefined = hx("F040 F9FC 82A0");
    for (TCharacterCodeType code : {ccEUC_JP, ccJIS}) {
        QString unused;
        QByteArray there, back;
        ChangeCharCode(userDefined, unused, ccShift_JIS, code, there);
        ChangeCharCode(there, unused, code, ccShift_JIS, back);
        EXPECT_EQ(back, userDefined) << int(code);
        EXPECT_EQ(toUtf16(there, code), toUtf16(userDefined, ccShift_JIS));
    }
}

TEST(ChangeCharCodes, JapaneseByteConverterCases) {
    // Malformed rows can be traced by hand. After ESC $ ( the Q is 51 and pairs with 24, giving
    // 9943; the leftover 22 pairs with 00 and gives 817E. For an even first byte the rule is half
    // of it plus 70, then the second byte plus 7E.
    struct Row {
        const char* what;
        void (*conv)(QByteArrayView, TLineEndCodeType, TLineEndCodeType, TLineEndCodeType, bool, QByteArray&);
        QByteArray src, expected;
    } rows[] = {
        {"plain ASCII to JIS", Shift_JisToJis, "ab c\t", "ab c\t"},
        {"ESC $ @", JisToShift_Jis, hx("1B2440 2422 1B2842"), hx("82A0")},
        {"ESC & @ ESC $ B", JisToShift_Jis, hx("1B2640 1B2442 2422 1B284A 41"), hx("82A0 41")},
        {"ESC $ ( D consumed whole; JIS X 0212 is marked", JisToShift_Jis, hx("1B242844 3021 1B2842 41"),
         hx("8145 41")},
        {"ESC $ ( Q: Q starts the pair", JisToShift_Jis, hx("1B242851 2422"), hx("9943 817E")},
        {"CR in kanji mode is no line end", JisToShift_Jis, hx("1B2442 0D0A 1B2842 0D0A"), hx("372A 0D0A")},
        {"unknown escape kept as ESC", JisToShift_Jis, hx("1B5B 41"), hx("1B5B 41")},
        {"escape cut off", JisToShift_Jis, hx("41 1B28"), hx("41")},
        {"kanji lead at the end pairs with 00", JisToShift_Jis, hx("1B2442 24"), hx("82 7E")},
        {"Shift_JIS lead at the end pairs with 00", Shift_JisToJis, hx("82"), hx("1B2442 23E1 1B2842")},
        {"80 and FD-FF dropped", Shift_JisToJis, hx("41 80 FD FE FF 42"), hx("41 42")},
        {"control switches back to ASCII", Shift_JisToJis, hx("B1 07"), hx("1B2849 31 1B2842 07")},
        {"EUC kana", EUC_jpToShift_Jis, hx("8EB1"), hx("B1")},
        {"EUC three bytes: JIS X 0212 marked", EUC_jpToShift_Jis, hx("8FB0A1 A4A2"), hx("8145 82A0")},
        {"EUC lone 80 at the end", EUC_jpToShift_Jis, hx("41 80"), hx("41 80")},
        {"EUC lone 90 at the end", EUC_jpToShift_Jis, hx("41 90"), hx("41 10")},
        {"EUC kanji cut off", EUC_jpToShift_Jis, hx("A4A2 A4"), hx("82A0 827E")},
        {"Shift_JIS kana to EUC", Shift_JisToEUC_jp, hx("B1"), hx("8EB1")},
        {"Shift_JIS 80 and FD to EUC", Shift_JisToEUC_jp, hx("80 FD 41"), hx("41")},
    };
    for (const Row& r : rows) {
        QByteArray out;
        // Line ends map to themselves and controls are kept, so differences in the output come
        // from the character conversion alone.
        r.conv(r.src, leCRLF, leCR, leLF, true, out);
        EXPECT_EQ(out, r.expected) << r.what << ": got " << dump(out);
    }
}

// JIS cut anywhere: the first piece up to the character boundary before the cut, the rest with the
// mode switch in effect there put in front, convert together to what the whole converts to.
TEST(ChangeCharCodes, JisConvertedInPiecesCarriesTheMode) {
    // The sources put cuts inside pairs, inside escapes, between CR and LF, and behind an
    // unfinished last pair.
    const QByteArray sources[] = {
        hx("41 1B2442 2422 3441 0D0A 2422 1B2842 0D0A 42"),
        hx("1B2849 3132 0D0A 33 1B284A 41 0A 1B2842 42"),
        hx("1B2640 1B2442 2422 2422 1B2842 41"),
        hx("1B242851 2422 4421 2422 1B2842 41"), // ESC $ ( not followed by D: kanji
        hx("1B242844 3021 3021 1B2842 41"),
        hx("41 1B 0A 1B5B 41 1B2442 24"),
    };
    for (const QByteArray& src : sources) {
        QByteArray whole;
        JisToShift_Jis(src, leCRLF, leCR, leLF, true, whole);
        const auto* p = reinterpret_cast<const uint8_t*>(src.constData());
        // Both ends count as cuts: at 0 the first piece is empty, at the full size the rest can be
        // empty.
        for (int64_t k = 0; k <= src.size(); ++k) {
            int64_t safe = -1;
            // Asks for the last boundary at or before the cut. In the first source a cut at 5
            // falls between 24 and 22, so the boundary has to lie before the 24.
            JisStateAfter(p, k, QByteArray(), &safe);
            ASSERT_LE(safe, k);
            // The mode is asked for again at the boundary, since the cut may lie beyond it, inside
            // an escape that is not yet complete.
            const QByteArray state = JisStateAfter(p, safe, QByteArray());
            QByteArray first, rest;
            JisToShift_Jis(src.first(safe), leCRLF, leCR, leLF, true, first);
            // Without the mode switch in front, a rest beginning with 2422 would be read as two
            // ASCII characters instead of one kana.
            JisToShift_Jis(state + src.sliced(safe), leCRLF, leCR, leLF, true, rest);
            EXPECT_EQ(first + rest, whole) << dump(src) << " cut at " << k << ": got " << dump(first + rest);
        }
    }
}

TEST(ChangeCharCodes, LineEndsAndControlsInEveryConverter) {
    using Conv = void (*)(QByteArrayView, TLineEndCodeType, TLineEndCodeType, TLineEndCodeType, bool, QByteArray&);
    const QByteArray src = hx("41 07 09 42 0D 0A 43 0D 44 0A 45");
    // Converters whose ASCII output is the ASCII input.
    for (Conv conv : {Conv(JisToShift_Jis), Conv(Shift_JisToJis), Conv(EUC_jpToShift_Jis), Conv(Shift_JisToEUC_jp)}) {
        QByteArray out;
        // With keeping switched off the 07 goes but the tab stays, and the three kinds of line end
        // all become 0A.
        conv(src, leLF, leLF, leLF, false, out);
        EXPECT_EQ(out, hx("41 09 42 0A 43 0A 44 0A 45")) << dump(out);
        // Here leNone removes the lone CR, so 43 and 44 become neighbours, while CR LF stays and
        // the lone LF turns into 0D.
        conv(src, leCRLF, leNone, leCR, true, out);
        EXPECT_EQ(out, hx("41 07 09 42 0D0A 43 44 0D 45")) << dump(out);
    }
    RawByteString raw;
    // 7F is filtered like the controls below 20, but 80 and FF stay because they may belong to a
    // multi-byte character. Of 0D 0D 0A the first CR stands alone and becomes 0A; the other two
    // bytes are one line end and become 0D.
    Modify_AnsiString(hx("00 1F 7F 80 FF 0D 0D 0A"), CP_UTF8, leCR, leLF, leLF, false, raw);
    EXPECT_EQ(raw.Bytes, hx("80 FF 0A 0D"));
    EXPECT_EQ(raw.CodePage, CP_UTF8);

    QString text;
    // The first flag keeps C0 controls and 7F, the second keeps 80 to 9F. The next call reverses
    // both, and A0 lies just outside the second range.
    Modify_UnicodeString(u16({0x00, 0x09, 0x1B, 0x7F, 0x80, 0x9F, 0xA0, 0x0D, 0x0A}), leLF, leCR, leLF, false,
                         true, text);
    EXPECT_EQ(text, u16({0x09, 0x80, 0x9F, 0xA0, 0x0A}));
    Modify_UnicodeString(u16({0x00, 0x7F, 0x80, 0x9F, 0x0D}), leLF, leCRLF, leLF, true, false, text);
    EXPECT_EQ(text, u16({0x00, 0x7F, 0x0D, 0x0A}));

    // The readers into editor text.
    const QByteArray file = hx("82A0 07 0D0A 41 0D 42 0A");
    SJis_UTF16LE(file, leLF, leLF, leLF, false, false, text);
    EXPECT_EQ(text, QString::fromUtf8("あ\nA\nB\n"));
    SJis_UTF16LE(file, leCRLF, leCR, leLF, true, false, text);
    // The replace inserts the CR LF that follows the bell, so the expected text is あ, bell, CR LF,
    // A, CR, B, LF.
    EXPECT_EQ(text, QString::fromUtf8("あ\aA\rB\n").replace(QLatin1String("\a"), QStringLiteral("\a\r\n")));
    EUCjp_UTF16LE(hx("A4A2 07 0D0A 8EB1 0D"), leCR, leLF, leCR, false, false, text);
    EXPECT_EQ(text, QString::fromUtf8("あ\rｱ\n"));
    UTF8_UTF16LE(hx("E38182 07 C2 85 0D0A"), leLF, leCR, leLF, false, false, text);
    EXPECT_EQ(text, u16({0x3042, 0x85, 0x0A}));  // C1 stays in these readers
    Jis_UTF16LE(hx("1B2442 2422 1B2842 07 1B5B 80 0D0A"), leLF, leCR, leLF, false, false, text);
    EXPECT_EQ(text, u16({0x3042, '[', 0x0A}));  // the ESC kept by the decoder goes with the C0 filter, 80 with C1
    UTF7_UTF16LE("+MEI-\r\n", leCR, leCR, leCR, true, true, text);
    EXPECT_EQ(text, u16({0x3042, 0x0D}));
    QByteArray bytes;
    // The writing direction applies the same rules: 07 is dropped, CR LF becomes 0D, and the lone
    // 0A grows to 0D 0A.
    UTF16LE_UTF8(u16({0x3042, 0x07, 0x0D, 0x0A, 0x0A}), leCR, leCR, leCRLF, false, false, bytes);
    EXPECT_EQ(bytes, hx("E38182 0D 0D0A"));
}

TEST(ChangeCharCodes, TruncatedInputKeepsEverythingBeforeIt) {
    const QString head = QString::fromUtf8("日本語");
    struct Row {
        TCharacterCodeType code;
        QByteArray cut;  // a multi-byte sequence cut off
    } rows[] = {{ccShift_JIS, hx("82")}, {ccEUC_JP, hx("A4")}, {ccEUC_JP, hx("8E")}, {ccEUC_JP, hx("8F B0")},
                {ccJIS, hx("1B 24")},    {ccUTF8, hx("E3 81")}, {ccUTF7, "+ME"}};
    for (const Row& r : rows) {
        const QByteArray whole = fromUtf16(head, r.code);
        // JIS ends in ASCII mode; cut the final escape off so that the cut-off part is in kanji mode.
        const QByteArray bytes = (r.code == ccJIS ? whole.left(whole.size() - 3) : whole) + r.cut;
        const QString text = toUtf16(bytes, r.code);
        EXPECT_TRUE(text.startsWith(head)) << int(r.code) << " " << dump(text);
        // What the cut-off tail decodes to is left open, but it may add at most two units.
        EXPECT_LE(text.size(), head.size() + 2);
    }
}

TEST(ChangeCharCodes, SurrogatePairsStayWholeInBothByteOrders) {
    // Big-endian units as read from a file, a pair in order, one reversed, and two pairs in a row.
    const QString be = u16({0x42D8, 0x9FDF, 0x9FDF, 0x42D8, 0x41, 0x00, 0x42D8, 0x9FDF, 0x3DD8, 0x00DE});
    QString t = be;
    QByteArray unused;
    ChangeCharCode({}, t, ccUTF16BE, ccUTF16LE, unused);
    EXPECT_EQ(t, u16({0xD842, 0xDF9F, 0xD842, 0xDF9F, 0x4100, 0x0000, 0xD842, 0xDF9F, 0xD83D, 0xDE00})) << dump(t);

    QString le = u16({0xD842, 0xDF9F, 'a'});
    ChangeCharCode({}, le, ccUTF16LE_BOM, ccUTF16BE_BOM, unused);
    EXPECT_EQ(le, u16({0x42D8, 0x9FDF, 0x6100}));

    // A range that ends inside a pair leaves the unit behind it alone.
    QString part = u16({0x9FDF, 0x42D8, 0x4100});
    // Positions count from 1, so just the first unit is swapped. It becomes the low half DF9F, and
    // its partner 42D8 lies outside the range and must be neither swapped nor moved.
    ChangeUnicode_BE_LE(part, 1, 1);
    EXPECT_EQ(part, u16({0xDF9F, 0x42D8, 0x4100}));
    char16_t buf[] = {0x9FDF, 0x42D8};
    ChangeWideChar_BE_LE(buf, 2);
    EXPECT_EQ(buf[0], 0xD842);
    EXPECT_EQ(buf[1], 0xDF9F);
    // A null pointer must be tolerated even with a nonzero count.
    ChangeWideChar_BE_LE(nullptr, 5);
    char16_t a = 0x1234, b = 0x5678;
    ChangeUnicodeChar(a);
    EXPECT_EQ(a, 0x3412);
    // The exchange trades whole units and swaps no bytes: a takes over 5678 as it was in b.
    ExChangeUnicodeChars(a, b);
    EXPECT_EQ(a, 0x5678);
}

TEST(ChangeCharCodes, GeneralConversionRules) {
    QString text;
    // Starts with old content so that the checks show it being replaced, or emptied when a code
    // names no convertible encoding.
    QByteArray dest = "old";
    ChangeCharCode(hx("EF BB BF 41"), text, ccUTF8, ccUTF8_BOM, dest);
    EXPECT_EQ(dest, hx("EF BB BF 41"));  // copied; no mark added or removed
    ChangeCharCode("abc", text, ccNone, ccShift_JIS, dest);
    EXPECT_TRUE(dest.isEmpty());
    ChangeCharCode("abc", text, ccShift_JIS, ccBinary, dest);
    EXPECT_TRUE(dest.isEmpty());
    text = u16({0x4100});
    ChangeCharCode({}, text, ccUTF16BE, ccAuto, dest);
    EXPECT_EQ(text, QStringLiteral("A"));  // swapped even though nothing is converted
    ChangeCharCode("+MEI-", text, ccUTF7, ccShift_JIS, dest);
    EXPECT_EQ(dest, hx("82A0"));

    RawByteString raw;
    // Sets the bytes and the code page together, so the two must be checked as a pair.
    Shift_JIS_CharCode(hx("82A0"), ccEUC_JP, raw);
    EXPECT_EQ(raw.Bytes, hx("A4A2"));
    EXPECT_EQ(raw.CodePage, CP_EUC_JP);
    Shift_JIS_CharCode(hx("82A0"), ccUTF8_BOM, raw);
    EXPECT_EQ(raw.Bytes, hx("E38182"));
    EXPECT_EQ(raw.CodePage, CP_UTF8);
    Shift_JIS_CharCode(hx("82A0"), ccUTF16LE, raw);  // not a byte code: left as it was
    EXPECT_EQ(raw.Bytes, hx("E38182"));
    EXPECT_EQ(raw.CodePage, CP_UTF8);
    RawByteString empty;
    // An empty string asked to be JIS ends up labelled Shift_JIS.
    CodePageSet(empty, CP_JIS);
    EXPECT_EQ(empty.CodePage, CP_SHIFT_JIS);

    QByteArray out = "kept";
    // The two functions differ for an unsupported code page: ToSJis leaves the destination alone,
    // while ToJis empties it.
    ToSJis(QByteArrayView("x"), 1252, out);
    EXPECT_EQ(out, QByteArray("kept"));
    ToJis(QByteArrayView("x"), 1252, out);
    EXPECT_TRUE(out.isEmpty());
    ToUTF8(hx("1B2442 2422 1B2842"), CP_JIS, out);
    EXPECT_EQ(out, hx("E38182"));
    ToUTF7(hx("82A0"), CP_SHIFT_JIS, out);
    // Compared after decoding, because UTF-7 can spell the same character in more than one way.
    EXPECT_EQ(toUtf16(out, ccUTF7), QString::fromUtf8("あ"));
    ToEUCjp(hx("E38182"), CP_UTF8, out);
    EXPECT_EQ(out, hx("A4A2"));

    uint8_t b1 = 0x24, b2 = 0x22;
    // Both bytes are converted in place. Half of 24 plus 70 is 82, and 22 plus 7E is A0; the
    // reverse call restores them.
    OtherCodeToShift_JIS(b1, b2);
    EXPECT_EQ(b1, 0x82);
    EXPECT_EQ(b2, 0xA0);
    Shift_JisToOtherCode(b1, b2);
    EXPECT_EQ(b1, 0x24);
    EXPECT_EQ(b2, 0x22);
}

TEST(ChangeCharCodes, LongInputsReadPieceByPieceAsWhole) {
    // Over a megabyte of lines with every kind of line end, controls, and malformed bytes right
    // before line ends, read through each reader with line ends rewritten.
    QByteArray sjis, utf8;
    const QByteArray sjisLines[] = {hx("93FA 967B 8CEA 0D0A"), hx("B1 B2 07 0A"), hx("41 82 0D"), hx("82 0A"),
                                    hx("0D 0A 0D 0D 0A")};
    const QByteArray utf8Lines[] = {hx("E697A5 0D0A"), hx("E3 81 0A"), hx("C2 85 07 0D"), hx("41 0A")};
    // Size is tested before a line is added, so the text ends just past 1200 KiB on a complete
    // line. The differing line lengths shift the line ends against regular piece boundaries.
    for (int k = 0; sjis.size() < 1200 * 1024; ++k) sjis += sjisLines[k % 5];
    for (int k = 0; utf8.size() < 1200 * 1024; ++k) utf8 += utf8Lines[k % 4];
    struct Types {
        TLineEndCodeType crlf, cr, lf;
        bool keepC0;
    } types[] = {{leLF, leCR, leLF, false}, {leCRLF, leCRLF, leCRLF, true}, {leCR, leNone, leLF, false}};
    // The rows cover line ends that shrink, grow and vanish, so the output length drifts away from
    // the input length in both directions.
    for (const Types& t : types) {
        RawByteString filtered;
        QString whole, pieces;
        // The reference result filters the bytes in one go and decodes afterwards. In 41 82 0D the
        // CR is therefore still a line end, although it follows a lead byte, and the reader has to
        // agree wherever its pieces end.
        Modify_AnsiString(sjis, CP_SHIFT_JIS, t.crlf, t.cr, t.lf, t.keepC0, filtered);
        ToUTF16(filtered.Bytes, CP_SHIFT_JIS, whole);
        SJis_UTF16LE(sjis, t.crlf, t.cr, t.lf, t.keepC0, false, pieces);
        EXPECT_EQ(pieces, whole);
        Modify_AnsiString(utf8, CP_UTF8, t.crlf, t.cr, t.lf, t.keepC0, filtered);
        ToUTF16(filtered.Bytes, CP_UTF8, whole);
        UTF8_UTF16LE(utf8, t.crlf, t.cr, t.lf, t.keepC0, false, pieces);
        EXPECT_EQ(pieces, whole);
    }
}

TEST(ChangeCharCodes, DestinationMayHoldTheSource) {
    // A converter given its own destination as the source still reads the source whole.
    QByteArray buf = hx("A4A2 8EB1 0D0A A4A4");
    EUC_jpToShift_Jis(buf, leLF, leLF, leLF, true, buf);
    EXPECT_EQ(buf, hx("82A0 B1 0A 82A2"));
    // The output is far longer than the source, 21 bytes from 6, so writing it over the source
    // while reading would destroy bytes not yet converted. Kana mode is entered straight from
    // kanji mode, but the line end first needs the switch to ASCII.
    Shift_JisToJis(buf, leCRLF, leCR, leLF, true, buf);
    EXPECT_EQ(buf, hx("1B2442 2422 1B2849 31 1B2842 0A 1B2442 2424 1B2842"));
    QString text = QStringLiteral("a\r\nb\x01");
    Modify_UnicodeString(text, leLF, leLF, leLF, false, false, text);
    EXPECT_EQ(text, QStringLiteral("a\nb"));
    // A destination reused for a second, shorter result holds only that result.
    QByteArray out;
    // Ten bytes first, then two, so leftovers of the longer result would show.
    ToSJis(QString::fromUtf8("あいうえお"), out);
    ToSJis(QString::fromUtf8("か"), out);
    EXPECT_EQ(out, hx("82A9"));
    // QByteArray copies share their memory until one is changed, so a converter reusing the buffer
    // of out has to detach first.
    QByteArray shared = out;  // shared memory is never written into
    ToSJis(QString::fromUtf8("き"), out);
    EXPECT_EQ(shared, hx("82A9"));
    EXPECT_EQ(out, hx("82AB"));
}

TEST(ChangeCharCodes, ByteFilterMatchesASimpleReading) {
    // Random bytes from an alphabet of the bytes the filter treats differently, at every alignment.
    const unsigned char alphabet[] = {0x09, 0x0A, 0x0D, 0x07, 0x7F, 'a', 0x82, 0xA0, 0x20, 0x00, 0x1F, 0xFF};
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    uint32_t seed = 12345;
    QByteArray src;
    for (int k = 0; k < 20000; ++k) {
        seed = seed * 1103515245u + 12345u;
        // Long runs of plain bytes now and then, so that the fast scan has work to do.
        const size_t pick = (seed >> 16) % 40;
        src += char(pick < sizeof alphabet ? alphabet[pick] : 'x');
    }
    for (bool keep : {false, true}) {
        QByteArray expected;
        for (qsizetype i = 0; i < src.size(); ++i) {
            const unsigned char b = static_cast<unsigned char>(src[i]);
            // The bound check makes a CR at the very end count as a lone one.
            if (b == 0x0D && i + 1 < src.size() && src[i + 1] == 0x0A) {
                expected += "\n";  // CR LF becomes LF below
                ++i;
            } else if (b == 0x0D) {
                expected += "\r\n";
            } else if (b == 0x0A) {
                // dropped
            } else if (b == 0x09 || (b >= 0x20 && b != 0x7F) || keep) {
                // The line-end branches come before this test, so the keep flag affects 00, 07, 1F
                // and 7F but leaves CR and LF alone.
                expected += char(b);
            }
        }
        RawByteString out;
        Modify_AnsiString(src, CP_SHIFT_JIS, leLF, leCRLF, leNone, keep, out);
        EXPECT_EQ(out.Bytes, expected) << "keep " << keep;
    }
}
