/*
 * Converts characters between their full-width and half-width forms and between the kana scripts,
 * classifies them, and turns control characters into text and back. The kana conversions rest on
 * one table of half-width letters, from which the opposite table is built on first use.
 * FoldWidthForCompare brings width variants to one form for the comparisons in M_StrUtils. The
 * quote routines for JIS bytes share a small state machine, because a byte there means a quote or
 * half a kanji depending on the last escape sequence. Results are built apart and moved to the
 * caller's string at the end.
 */
#include "M_Strings.h"

#include <array>

namespace {

// The class of an ASCII character 20-7E for the width conversions (-1 for none).
int asciiClass(char16_t c) {
    if (c >= 'A' && c <= 'Z') return ccAlphaLarge;
    if (c >= 'a' && c <= 'z') return ccAlphaSmall;
    if (c >= '0' && c <= '9') return ccNumber;
    if (c == ' ') return ccSpace;
    switch (c) {
    case ',': case '.': case ':': case ';': return ccComma;
    case '(': case ')': case '[': case ']': case '{': case '}': return ccBracket;
    default: break;
    }
    // Comes after the named groups and so takes the remaining printable characters. Control
    // characters and DEL get -1, which the callers must not use as a class.
    if (c > 0x20 && c < 0x7F) return ccSymbol;
    return -1;
}

// Full-width katakana U+30A1..30FC: the half-width letter and the sound mark (0 for none)
// they become; 0 for a letter without a half-width form.
struct HalfKana {
    char16_t letter;
    char16_t mark;
};
// The range runs up to the long vowel mark U+30FC, the last letter here with a half-width form.
constexpr char16_t kFirstKana = 0x30A1, kLastKana = 0x30FC;

// Half-width katakana U+FF66..FF9D and the full-width letters they stand for.
constexpr char16_t kHalfToFull[] = {
    0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3,  // ｦ ｧ-ｯ
    0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1,  // ｰ ｱ-ｵ ｶ-ｹ
    0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6,  // ｺ ｻ-ｿ ﾀ-ﾃ
    0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8,  // ﾄ ﾅ-ﾉ ﾊ-ﾍ
    0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9,  // ﾎ ﾏ-ﾓ ﾔ-ﾖ ﾗ
    0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3,                                  // ﾘ-ﾛ ﾜ ﾝ
};
// The table is indexed by letter minus U+FF66 and so needs exactly 56 entries; a missing or extra
// one would shift all letters behind it.
static_assert(sizeof kHalfToFull / sizeof kHalfToFull[0] == 0xFF9D - 0xFF66 + 1);

constexpr char16_t kVoiced = 0xFF9E, kSemiVoiced = 0xFF9F;

// The letters that can carry the voiced mark: U+FF73, then the rows from U+FF76 to U+FF84 and from
// U+FF8A to U+FF8E.
bool takesVoiced(char16_t h) {
    return h == 0xFF73 || (h >= 0xFF76 && h <= 0xFF84) || (h >= 0xFF8A && h <= 0xFF8E);
}
// The semi-voiced mark goes with this one row, whose letters take the voiced mark too.
bool takesSemiVoiced(char16_t h) { return h >= 0xFF8A && h <= 0xFF8E; }

// The reverse of kHalfToFull, extended by the marked letters. Unicode puts a voiced letter right
// behind its plain one and a semi-voiced letter two behind: U+30CF, U+30D0, U+30D1. Entries not
// filled in stay 0.
struct FullToHalfTable {
    std::array<HalfKana, kLastKana - kFirstKana + 1> t{};
    FullToHalfTable() {
        for (char16_t h = 0xFF66; h <= 0xFF9D; ++h) {
            const char16_t f = kHalfToFull[h - 0xFF66];
            t[f - kFirstKana] = {h, 0};
            // U+FF73 is left out because the letter behind U+30A6 is the small U+30A7, not the
            // voiced form. Its entry has been filled by then and would be overwritten.
            if (takesVoiced(h) && h != 0xFF73) t[f + 1 - kFirstKana] = {h, kVoiced};
            if (takesSemiVoiced(h)) t[f + 2 - kFirstKana] = {h, kSemiVoiced};
        }
        t[0x30F4 - kFirstKana] = {0xFF73, kVoiced};  // ヴ
        // This and the next four letters have no half-width form and borrow that of a related
        // letter, so converting back does not restore them: U+30EE becomes U+FF9C and then U+30EF.
        t[0x30EE - kFirstKana] = {0xFF9C, 0};        // ヮ
        t[0x30F0 - kFirstKana] = {0xFF72, 0};        // ヰ
        t[0x30F1 - kFirstKana] = {0xFF74, 0};        // ヱ
        t[0x30F5 - kFirstKana] = {0xFF76, 0};        // ヵ
        t[0x30F6 - kFirstKana] = {0xFF79, 0};        // ヶ
        // These four are written as letter and mark, but takesVoiced does not list their letters,
        // so the way back leaves two characters.
        t[0x30F7 - kFirstKana] = {0xFF9C, kVoiced};  // ヷ
        t[0x30F8 - kFirstKana] = {0xFF72, kVoiced};  // ヸ
        t[0x30F9 - kFirstKana] = {0xFF74, kVoiced};  // ヹ
        t[0x30FA - kFirstKana] = {0xFF66, kVoiced};  // ヺ
        // Katakana_ZenkakuToHankaku_Unicode therefore copies the middle dot; ZenToHan gets its
        // half-width form from otherHalfWidth.
        t[0x30FB - kFirstKana] = {0, 0};             // ・ stays
    }
    // Accepts all characters: one outside the table's range gives letter 0, which callers take as
    // "copy it unchanged".
    HalfKana at(char16_t c) const {
        return c >= kFirstKana && c <= kLastKana ? t[c - kFirstKana] : HalfKana{0, 0};
    }
};
const FullToHalfTable& fullToHalf() {
    static const FullToHalfTable table;
    return table;
}

// The full-width letter of a half-width one followed by `mark` (0 when they do not merge).
char16_t mergedKana(char16_t h, char16_t mark) {
    // U+FF76 with the voiced mark gives U+30AB + 1 = U+30AC. U+FF73 needs its own case, as its
    // voiced form does not follow it.
    if (mark == kVoiced && takesVoiced(h)) return h == 0xFF73 ? char16_t(0x30F4) : char16_t(kHalfToFull[h - 0xFF66] + 1);
    // U+FF8A with the semi-voiced mark gives U+30CF + 2 = U+30D1.
    if (mark == kSemiVoiced && takesSemiVoiced(h)) return kHalfToFull[h - 0xFF66] + 2;
    return 0;
}

// Replaces unit by unit, so the length never changes and surrogate halves reach f one at a time.
// The result is moved in last, which lets text be a view of result.
template <typename F>
void mapUnits(QStringView text, QString& result, F f) {
    QString out(text.size(), Qt::Uninitialized);
    const char16_t* s = reinterpret_cast<const char16_t*>(text.data());
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < text.size(); ++i) o[i] = f(s[i]);
    result = std::move(out);
}

// The half-width forms of the other width variants (not katakana, not full-width ASCII).
char16_t otherHalfWidth(char16_t c) {
    // 0 means that there is no such form. The combining and the separate sound marks both go to
    // the one half-width mark.
    switch (c) {
    case 0x3000: return 0x0020;
    case 0x3002: return 0xFF61;
    case 0x300C: return 0xFF62;
    case 0x300D: return 0xFF63;
    case 0x3001: return 0xFF64;
    case 0x30FB: return 0xFF65;
    case 0x30FC: return 0xFF70;
    case 0x3099: case 0x309B: return 0xFF9E;
    case 0x309A: case 0x309C: return 0xFF9F;
    case 0xFF5F: return 0x2985;
    case 0xFF60: return 0x2986;
    case 0xFFE0: return 0x00A2;
    case 0xFFE1: return 0x00A3;
    case 0xFFE2: return 0x00AC;
    case 0xFFE3: return 0x00AF;
    case 0xFFE4: return 0x00A6;
    case 0xFFE5: return 0x00A5;
    case 0xFFE6: return 0x20A9;
    case 0x2502: return 0xFFE8;
    case 0x25A0: return 0xFFED;
    case 0x25CB: return 0xFFEE;
    case 0x3164: return 0xFFA0;
    default: break;
    }
    if (c >= 0x2190 && c <= 0x2193) return 0xFFE9 + (c - 0x2190);
    // Hangul compatibility letters and their half-width forms, block by block.
    if (c >= 0x3131 && c <= 0x314E) return 0xFFA1 + (c - 0x3131);
    // The half-width vowels lie in runs of six with gaps between them: U+3154 ends at U+FFC7 and
    // U+3155 starts at U+FFCA, so one offset for all would go wrong.
    if (c >= 0x314F && c <= 0x3154) return 0xFFC2 + (c - 0x314F);
    if (c >= 0x3155 && c <= 0x315A) return 0xFFCA + (c - 0x3155);
    if (c >= 0x315B && c <= 0x3160) return 0xFFD2 + (c - 0x315B);
    if (c >= 0x3161 && c <= 0x3163) return 0xFFDA + (c - 0x3161);
    return 0;
}

void appendHex(QString& out, uint32_t v, int minDigits, bool upper) {
    QString h = QString::number(v, 16);
    if (upper) h = h.toUpper();
    // Pads to minDigits but never cuts: with 2, the value 9 gives "09" and 0x3000 gives "3000".
    if (h.size() < minDigits) out += QString(minDigits - h.size(), u'0');
    out += h;
}

int hexValue(char16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Callers use the negative value as the test for "no hexadecimal digit".
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Width and kana conversions

void HankakuToZenkaku_Unicode(QStringView Text, TChangeChars Classes, QString& Result) {
    mapUnits(Text, Result, [Classes](char16_t c) -> char16_t {
        const int k = asciiClass(c);
        // The test for a negative class has to come before the cast, so that -1 is not looked up
        // in the set.
        if (k < 0 || !Classes.Contains(static_cast<TChangeChar>(k))) return c;
        // The blank does not follow the common distance: 0x20 + 0xFEE0 would be U+FF00, not the
        // ideographic blank.
        if (c == ' ') return 0x3000;
        // The backslash becomes the full-width yen sign, and ZenkakuToHankaku_Unicode turns that
        // sign back into a backslash.
        if (c == '\\') return 0xFFE5;
        // The other characters lie at a fixed distance: "A" is 0x41, and 0x41 + 0xFEE0 = 0xFF21.
        return c + 0xFEE0;
    });
}

void ZenkakuToHankaku_Unicode(QStringView Text, TChangeChars Classes, QString& Result) {
    mapUnits(Text, Result, [Classes](char16_t c) -> char16_t {
        if (c == 0x3000) return Classes.Contains(ccSpace) ? char16_t(' ') : c;
        if (c == 0xFFE5) return Classes.Contains(ccSymbol) ? char16_t('\\') : c;
        if (c >= 0xFF01 && c <= 0xFF5E) {
            const char16_t a = c - 0xFEE0;
            // a lies between 0x21 and 0x7E here, where asciiClass always finds a class, so no test
            // for -1 is needed.
            return Classes.Contains(static_cast<TChangeChar>(asciiClass(a))) ? a : c;
        }
        return c;
    });
}

void HiraganaToKatakana_Unicode(QStringView Text, QString& Result) {
    mapUnits(Text, Result, [](char16_t c) -> char16_t {
        // The two scripts lie 0x60 apart: U+3042 becomes U+30A2. The iteration marks U+309D and
        // U+309E move too; the sound marks between them and the letters stay.
        return ((c >= 0x3041 && c <= 0x3094) || c == 0x309D || c == 0x309E) ? char16_t(c + 0x60) : c;
    });
}

void KatakanaToHiragana_Unicode(QStringView Text, QString& Result) {
    mapUnits(Text, Result, [](char16_t c) -> char16_t {
        // Stops at U+30F4, so the small U+30F5 and U+30F6 and the long vowel mark stay katakana.
        return ((c >= 0x30A1 && c <= 0x30F4) || c == 0x30FD || c == 0x30FE) ? char16_t(c - 0x60) : c;
    });
}

void Katakana_HankakuToZenkaku_Unicode(QStringView Text, QString& Result) {
    const char16_t* s = reinterpret_cast<const char16_t*>(Text.data());
    const qsizetype n = Text.size();
    QString out(n * 2, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    char16_t* const start = o;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        // Everything outside the half-width letters is copied, including a sound mark that did not
        // merge with a letter before it.
        if (c < 0xFF66 || c > 0xFF9D) {
            *o++ = c;
            continue;
        }
        if (i + 1 < n) {
            if (char16_t merged = mergedKana(c, s[i + 1])) {
                *o++ = merged;
                // Steps over the mark, which is now part of the merged letter; otherwise it would
                // be written once more.
                ++i;
                continue;
            }
        }
        *o++ = kHalfToFull[c - 0xFF66];
    }
    // Merging makes the text shorter, so the buffer is cut to what was written.
    out.truncate(o - start);
    Result = std::move(out);
}

void Katakana_ZenkakuToHankaku_Unicode(QStringView Text, QString& Result) {
    const char16_t* s = reinterpret_cast<const char16_t*>(Text.data());
    const qsizetype n = Text.size();
    // A voiced letter becomes a letter and a mark, so two units for each input unit is the most
    // that can be written; the raw pointer below relies on this room.
    QString out(n * 2, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    char16_t* const start = o;
    const FullToHalfTable& table = fullToHalf();
    for (qsizetype i = 0; i < n; ++i) {
        const HalfKana h = table.at(s[i]);
        if (!h.letter) {
            *o++ = s[i];
            continue;
        }
        *o++ = h.letter;
        if (h.mark) *o++ = h.mark;
    }
    out.truncate(o - start);
    Result = std::move(out);
}

// Converts without a choice of classes: full-width ASCII first, then katakana through the table,
// then the remaining variants through otherHalfWidth. A character that none of them covers is
// copied.
void ZenToHan(QStringView Text, QString& Result) {
    const char16_t* s = reinterpret_cast<const char16_t*>(Text.data());
    // The text ends at the first NUL; anything behind it is left out of the result.
    qsizetype n = 0;
    while (n < Text.size() && s[n] != 0) ++n;
    QString out(n * 2, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    char16_t* const start = o;
    const FullToHalfTable& table = fullToHalf();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        // Unlike in ZenkakuToHankaku_Unicode, the full-width yen sign is not turned into a
        // backslash; it falls through to otherHalfWidth and becomes U+00A5.
        if (c >= 0xFF01 && c <= 0xFF5E) {
            *o++ = c - 0xFEE0;
            continue;
        }
        // Katakana with a half-width form of their own (not ヮ, ヰ, ヱ, ヵ, ヶ, ヸ, ヹ).
        if (c >= kFirstKana && c <= 0x30FA && c != 0x30EE && c != 0x30F0 && c != 0x30F1 && c != 0x30F5 &&
            c != 0x30F6 && c != 0x30F8 && c != 0x30F9) {
            const HalfKana h = table.at(c);
            if (h.letter) {
                *o++ = h.letter;
                if (h.mark) *o++ = h.mark;
                continue;
            }
        }
        // The letters excluded above arrive here too, get 0 and stay full-width, though the table
        // has a substitute for them.
        const char16_t other = otherHalfWidth(c);
        *o++ = other ? other : c;
    }
    out.truncate(o - start);
    Result = std::move(out);
}

QString FoldWidthForCompare(QStringView Text) {
    // Half-width katakana merge into full-width letters first, then every full-width ASCII form
    // and the other half-width forms fold to one form each.
    QString kana;
    // Has to come before the switch below, which rewrites the half-width sound marks: U+FF76
    // U+FF9E must merge into U+30AC while the mark can still be recognised.
    Katakana_HankakuToZenkaku_Unicode(Text, kana);
    char16_t* p = reinterpret_cast<char16_t*>(kana.data());
    for (qsizetype i = 0; i < kana.size(); ++i) {
        const char16_t c = p[i];
        if (c >= 0xFF01 && c <= 0xFF5E) {
            p[i] = c - 0xFEE0;
            continue;
        }
        switch (c) {
        case 0x3000: p[i] = 0x20; break;
        case 0xFF61: p[i] = 0x3002; break;
        case 0xFF62: p[i] = 0x300C; break;
        case 0xFF63: p[i] = 0x300D; break;
        case 0xFF64: p[i] = 0x3001; break;
        case 0xFF65: p[i] = 0x30FB; break;
        // Just marks that found no letter are left here. They become the separate sound marks,
        // which foldForCompare removes when diacritics are ignored.
        case 0xFF9E: p[i] = 0x309B; break;
        case 0xFF9F: p[i] = 0x309C; break;
        case 0xFFE0: p[i] = 0xA2; break;
        case 0xFFE1: p[i] = 0xA3; break;
        case 0xFFE2: p[i] = 0xAC; break;
        case 0xFFE3: p[i] = 0xAF; break;
        case 0xFFE4: p[i] = 0xA6; break;
        // The yen sign stays a yen sign, not a backslash as in ZenkakuToHankaku_Unicode, so a
        // comparison keeps the two apart.
        case 0xFFE5: p[i] = 0xA5; break;
        case 0xFFE6: p[i] = 0x20A9; break;
        default: break;
        }
    }
    return kana;
}

// ---------------------------------------------------------------------------------------------
// Character classes

int32_t GetUniCodeType(char16_t C) {
    if (C >= 0xFF66 && C <= 0xFF9F) return 1;
    // The range tests come first, so the middle dot and the long vowel mark count as katakana (2),
    // and the sound marks up to U+309C fall under hiragana (3).
    if (C >= 0x30A1 && C <= 0x30FE) return 2;
    if (C >= 0x3041 && C <= 0x309E) return 3;
    if (C >= '0' && C <= '9') return 4;
    if (C >= 0xFF10 && C <= 0xFF19) return 5;
    if (C >= 'A' && C <= 'Z') return 6;
    if (C >= 0xFF21 && C <= 0xFF3A) return 7;
    if (C >= 'a' && C <= 'z') return 8;
    if (C >= 0xFF41 && C <= 0xFF5A) return 9;
    if ((C >= 0xC0 && C <= 0xDF) || (C >= 0x391 && C <= 0x3A9) || (C >= 0x410 && C <= 0x42F)) return 10;
    if ((C >= 0xE0 && C <= 0xFF) || (C >= 0x3B1 && C <= 0x3C9) || (C >= 0x430 && C <= 0x44F)) return 11;
    switch (C) {
    case 0x09: return 12;
    case 0x0D: return 13;
    case 0x1A: return 14;
    case 0x20: return 15;
    case 0x3000: return 16;
    // The same type as full-width symbols, which matches the conversions, where this sign pairs
    // with the backslash.
    case 0xFFE5: return 18;
    case 0xFF61: case 0xFF64: return 19;
    case 0x3001: case 0x3002: return 20;
    case 0xFF62: case 0xFF63: return 21;
    case 0x300C: case 0x300D: return 22;
    default: break;
    }
    if (C > 0x20 && C < 0x7F) {
        // Letters, digits and the blank have returned by now, so symbols, punctuation and brackets
        // are what is left.
        switch (asciiClass(C)) {
        case ccSymbol: return 17;
        case ccComma: return 19;
        case ccBracket: return 21;
        default: return 0;
        }
    }
    if (C >= 0xFF01 && C <= 0xFF5E) {
        // Shifted to ASCII so that one classification serves both widths; the full-width type is
        // one higher: a comma gives 19 and its full-width form 20.
        switch (asciiClass(C - 0xFEE0)) {
        case ccSymbol: return 18;
        case ccComma: return 20;
        case ccBracket: return 22;
        default: return 0;
        }
    }
    // Kanji, for example, end up here.
    return 0;
}

// The underscore counts as a letter, so HankakuSymbol leaves out 0x5F.
bool HankakuAlphabet(char16_t C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }

bool HankakuSymbol(char16_t C) {
    // Control characters, the blank and DEL count as symbols. Together with HankakuAlphabet and
    // the ten digits this covers 00 to 7F without overlap.
    return C <= 0x2F || (C >= 0x3A && C <= 0x40) || (C >= 0x5B && C <= 0x5E) || C == 0x60 || (C >= 0x7B && C <= 0x7F);
}

char16_t LowerCaseChar(char16_t C) { return (C >= 'A' && C <= 'Z') ? char16_t(C + 0x20) : C; }

// ---------------------------------------------------------------------------------------------
// Control characters as text

void CtrlToStr(QStringView Text, const QString& Prefix, const QString& Suffix, bool Upper, bool ShowBlank,
               bool ShowIdeographicBlank, QString& Result) {
    QString out;
    out.reserve(Text.size());
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = Text[i].unicode();
        // A high surrogate and the unit behind it are copied together without being examined; one
        // at the very end is handled as a single character.
        if (QChar::isHighSurrogate(c) && i + 1 < n) {
            out += Text.mid(i, 2);
            ++i;
            continue;
        }
        // ShowBlank and ShowIdeographicBlank can take just the two blanks out of the set; the
        // control characters are always shown.
        const bool shown = (c <= 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x3000) &&
                           !(c == 0x20 && !ShowBlank) && !(c == 0x3000 && !ShowIdeographicBlank);
        if (!shown) {
            out += QChar(c);
            continue;
        }
        QString piece = Prefix;
        appendHex(piece, c, 2, true);
        piece += Suffix;
        // The letter case applies to Prefix and Suffix as well, not just to the digits.
        out += Upper ? piece.toUpper() : piece.toLower();
    }
    Result = std::move(out);
}

void CtrlToStrUse(QStringView Text, bool ShowBlank, bool ShowIdeographicBlank, QString& Result) {
    // A TAB becomes [09], and U+3000 becomes [3000] when it is to be shown.
    CtrlToStr(Text, QStringLiteral("["), QStringLiteral("]"), true, ShowBlank, ShowIdeographicBlank, Result);
}

void CtrlToStr_RegEx(QStringView Text, QString& Result) {
    QString out;
    out.reserve(Text.size());
    for (QChar ch : Text) {
        const char16_t c = ch.unicode();
        // Blanks stay as they are. The highest value converted is 9F, so two digits always suffice
        // after \x.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            out += QStringLiteral("\\x");
            appendHex(out, c, 2, true);
        } else {
            out += ch;
        }
    }
    Result = std::move(out);
}

void ChangeStrToCtrlCode(QStringView Text, QString& Result) {
    QString out;
    out.reserve(Text.size());
    const qsizetype n = Text.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = Text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n) {
            out += Text.mid(i, 2);
            i += 2;
        } else if (c != '\\') {
            out += QChar(c);
            ++i;
        } else if (i + 1 >= n) {
            ++i;  // a backslash at the very end
        } else {
            const char16_t next = Text[i + 1].unicode();
            if ((next == 'x' || next == 'X') && i + 2 < n && hexValue(Text[i + 2].unicode()) >= 0) {
                // Takes one or two digits and no more: \x41 gives "A", \x9z gives a TAB and "z",
                // and \x0D5 gives CR and "5".
                int v = hexValue(Text[i + 2].unicode());
                i += 3;
                if (i < n && hexValue(Text[i].unicode()) >= 0) {
                    v = v * 16 + hexValue(Text[i].unicode());
                    ++i;
                }
                out += QChar(char16_t(v));
            } else if (next == 'x' || next == 'X') {
                // Steps over the backslash alone, so \xg gives "xg".
                ++i;  // the x is read as an ordinary character
            } else {
                // Any other character stands for itself: \n gives the letter "n", and a doubled
                // backslash gives one.
                out += QChar(next);
                i += 2;
            }
        }
    }
    Result = std::move(out);
}

// ---------------------------------------------------------------------------------------------
// Tab widths

void GetTabWidthsFromStr(QStringView Text, std::vector<int32_t>& Widths) {
    // Cleared first, so that a return from inside the loop leaves an empty list, never part of
    // one. An empty Text is read as "2".
    Widths.clear();
    const QString text = Text.isEmpty() ? QStringLiteral("2") : Text.toString();
    std::vector<int32_t> result;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c == u' ' || c == u',') {
            ++i;
            continue;
        }
        // One foreign character rejects the whole list: "4;8" gives no widths, although the 4 was
        // read.
        if (c < u'0' || c > u'9') return;
        qsizetype j = i;
        int64_t v = 0;
        while (j < n && text[j] >= u'0' && text[j] <= u'9') {
            v = v * 10 + (text[j].unicode() - '0');
            ++j;
            // The limit also keeps v far inside 64 bits, so the sum above cannot overflow.
            if (j - i > 10) return;  // longer than ten digits: not a tab width list
        }
        // Widths are capped at 32: "4, 100" gives 4 and 32.
        result.push_back(static_cast<int32_t>(std::min<int64_t>(v, 32)));
        i = j;
    }
    Widths = std::move(result);
}

// ---------------------------------------------------------------------------------------------
// Double quotes

bool SandwichedByDblQuart(const QByteArray& S) { return S.size() >= 2 && S.front() == '"' && S.back() == '"'; }

// The length test keeps a lone quote from counting as both the opening and the closing one.
bool SandwichedByDblQuartW(QStringView S) { return S.size() >= 2 && S.front() == u'"' && S.back() == u'"'; }

namespace {
// Tells how the next byte is to be read. None holds at the start and after a control character;
// the value 0x22 is a quote in Ascii mode only, since in Kanji mode it can be half a character.
enum class JisMode { None, Ascii, Kanji, Kana };

// The mode an escape sequence at `i` selects; false when the bytes after it are not one.
bool jisEscapeMode(const QByteArray& s, qsizetype i, JisMode& mode) {
    // The sequence is ESC and two more bytes. On false, mode keeps its value, and the callers
    // decide whether to reset it.
    if (s.size() - i - 1 < 2) return false;
    const char a = s[i + 1], b = s[i + 2];
    if (a == '$' && (b == '@' || b == 'B' || b == 'D')) mode = JisMode::Kanji;
    else if (a == '(' && b == 'I') mode = JisMode::Kana;
    else if (a == '(' && (b == 'B' || b == 'J')) mode = JisMode::Ascii;
    else return false;
    return true;
}
// ESC (0x1B) is left out, because the callers handle it before they ask.
bool isJisControl(unsigned char b) { return b <= 0x1A || (b >= 0x1C && b <= 0x1F) || b == 0x7F; }
}  // namespace

bool SandwichedByDblQuart_JIS(const QByteArray& S) {
    JisMode mode = JisMode::None;
    // started is set by the opening quote; closed tells whether the last character read was a
    // quote that can end the text, so later characters withdraw it.
    bool started = false, closed = false;
    const qsizetype n = S.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(S[i]);
        if (b == 0x1B) {
            if (jisEscapeMode(S, i, mode)) {
                i += 3;
            } else {
                // An unknown sequence resets the mode, while an ESC too close to the end leaves it
                // as it was.
                if (n - i - 1 >= 2) mode = JisMode::None;
                ++i;
            }
            continue;
        }
        if (b >= 0x80) {
            closed = false;
            ++i;
            continue;
        }
        if (isJisControl(b)) {
            if (!started) return false;
            mode = JisMode::None;
            closed = false;
            ++i;
            continue;
        }
        if (!started) {
            // A text that begins without an escape sequence is read as ASCII.
            if (mode == JisMode::None) mode = JisMode::Ascii;
            if (mode != JisMode::Ascii || b != '"') return false;
            started = true;
            ++i;
            continue;
        }
        if (mode == JisMode::Kanji) {
            closed = false;
            // A kanji takes two bytes: 24 22 is one character, and its second byte, though equal
            // to the quote's code, does not close the text.
            i += 2;
            continue;
        }
        // Overwritten for each character: "a" in quotes ends true, but one more letter behind it
        // makes it false again. An escape sequence at the end changes nothing.
        closed = mode == JisMode::Ascii && b == '"';
        ++i;
    }
    return closed;
}

void Duplicate_DoubleQuart(const QByteArray& S, QByteArray& Result) {
    QByteArray r = S;
    // Only quotes inside the text are doubled; no enclosing ones are added.
    r.replace("\"", "\"\"");
    Result = std::move(r);
}

void Duplicate_DoubleQuartW(QStringView S, QString& Result) {
    QString r = S.toString();
    r.replace(u'"', QStringLiteral("\"\""));
    Result = std::move(r);
}

void Duplicate_DoubleQuart_JIS(const QByteArray& S, QByteArray& Result) {
    QByteArray out;
    out.reserve(S.size() + 8);
    JisMode mode = JisMode::None;
    const qsizetype n = S.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(S[i]);
        if (b == 0x1B) {
            if (jisEscapeMode(S, i, mode)) {
                // Copied whole, so the bytes that select the mode are not examined as text.
                out += S.mid(i, 3);
                i += 3;
            } else {
                if (n - i - 1 >= 2) mode = JisMode::None;
                out += char(b);
                ++i;
            }
            continue;
        }
        // Applies to the first byte alone; further on, an escape sequence has to select the mode.
        if (i == 0 && b >= 0x20 && b <= 0x7E && mode == JisMode::None) mode = JisMode::Ascii;
        if (isJisControl(b)) mode = JisMode::None;
        out += char(b);
        // The byte 0x22 inside a kanji is copied once, as doubling it would shift all byte pairs
        // behind it.
        if (b == '"' && mode == JisMode::Ascii) out += char(b);
        ++i;
    }
    Result = std::move(out);
}

int32_t GetDblQuartType(QStringView S) {
    // The full-width digits 0 to 5 give their value: U+FF13 gives 3. Other texts give 0, the same
    // as the digit 0.
    if (S.size() == 1 && S[0].unicode() >= 0xFF10 && S[0].unicode() <= 0xFF15) return S[0].unicode() - 0xFF10;
    return 0;
}

void GetDblQuartTypeStr(int32_t Type, QString& S) {
    // The reverse of GetDblQuartType; a Type outside 0 to 5 is written as 0, so the result can
    // always be read back.
    S = QString(QChar(char16_t(0xFF10 + (Type >= 0 && Type <= 5 ? Type : 0))));
}

void ModifyCommandLine(QStringView S, QString& Result) { Result = u'"' + S.toString() + u'"'; }
