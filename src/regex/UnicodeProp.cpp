/*
 * Answers character questions for the pattern engine from one lookup structure that is built on
 * first use out of range lists and then only read. Category, script and case-folding queries go
 * through GetUnicodeCharType to a shared record, while blocks have a binary search of their own.
 * GetREChar builds on these: it hands out one folded code point per call and keeps the rest of a
 * longer folding in a buffer owned by the caller. The option-aware comparisons read text and
 * pattern through it in step, and REStrPos tries them at successive positions. The string
 * conversions and class tests further down use the same tables directly.
 */
#include "UnicodeProp.h"

#include "UnicodeTables.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace {

// The index of each text is the numeric value of its enumerator, so index 12, "LC", is upLC. Names
// and enumerators have to be inserted, removed or reordered together, or patterns would silently
// select a neighbouring property. The texts carry the spelling that UnicodePropertyName returns;
// lookups use a lower-case copy.
const char* const PropertyNameTexts[UnicodePropertyCount] = {
    "C",
    "L",
    "M",
    "N",
    "P",
    "S",
    "Z",
    "Cc",
    "Cf",
    "Cn",
    "Co",
    "Cs",
    "LC",
    "Ll",
    "Lm",
    "Lo",
    "Lt",
    "Lu",
    "Mc",
    "Me",
    "Mn",
    "Nd",
    "Nl",
    "No",
    "Pc",
    "Pd",
    "Pe",
    "Pf",
    "Pi",
    "Po",
    "Ps",
    "Sc",
    "Sk",
    "Sm",
    "So",
    "Zl",
    "Zp",
    "Zs",
    "unKnown",
    "Arabic",
    "ImperialAramaic",
    "Armenian",
    "Avestan",
    "Balinese",
    "Bamum",
    "Batak",
    "Bengali",
    "Bopomofo",
    "Brahmi",
    "Braille",
    "Buginese",
    "Buhid",
    "Chakma",
    "CanadianAboriginal",
    "Carian",
    "Cham",
    "Cherokee",
    "Coptic",
    "Cypriot",
    "Cyrillic",
    "Devanagari",
    "Deseret",
    "EgyptianHieroglyphs",
    "Ethiopic",
    "Georgian",
    "Glagolitic",
    "Gothic",
    "Greek",
    "Gujarati",
    "Gurmukhi",
    "Hangul",
    "Han",
    "Hanunoo",
    "Hebrew",
    "Hiragana",
    "KatakanaOrHiragana",
    "OldItalic",
    "Javanese",
    "KayahLi",
    "Katakana",
    "Kharoshthi",
    "Khmer",
    "Kannada",
    "Kaithi",
    "TaiTham",
    "Lao",
    "Latin",
    "Lepcha",
    "Limbu",
    "LinearB",
    "Lisu",
    "Lycian",
    "Lydian",
    "Mandaic",
    "MeroiticCursive",
    "MeroiticHieroglyphs",
    "Malayalam",
    "Mongolian",
    "MeeteiMayek",
    "Myanmar",
    "Nko",
    "Ogham",
    "OlChiki",
    "OldTurkic",
    "Oriya",
    "Osmanya",
    "PhagsPa",
    "InscriptionalPahlavi",
    "Phoenician",
    "Miao",
    "InscriptionalParthian",
    "Rejang",
    "Runic",
    "Samaritan",
    "OldSouthArabian",
    "Saurashtra",
    "Shavian",
    "Sharada",
    "Sinhala",
    "SoraSompeng",
    "Sundanese",
    "SylotiNagri",
    "Syriac",
    "Tagbanwa",
    "Takri",
    "TaiLe",
    "NewTaiLue",
    "Tamil",
    "TaiViet",
    "Telugu",
    "Tifinagh",
    "Tagalog",
    "Thaana",
    "Thai",
    "Tibetan",
    "Ugaritic",
    "Vai",
    "OldPersian",
    "Cuneiform",
    "Yi",
    "Inherited",
    "Common",
    "InBasicLatin",
    "InLatin1Supplement",
    "InLatinExtendedA",
    "InLatinExtendedB",
    "InIPAExtensions",
    "InSpacingModifierLetters",
    "InCombiningDiacriticalMarks",
    "InGreekandCoptic",
    "InCyrillic",
    "InCyrillicSupplement",
    "InArmenian",
    "InHebrew",
    "InArabic",
    "InSyriac",
    "InArabicSupplement",
    "InThaana",
    "InNKo",
    "InSamaritan",
    "InMandaic",
    "InArabicExtendedA",
    "InDevanagari",
    "InBengali",
    "InGurmukhi",
    "InGujarati",
    "InOriya",
    "InTamil",
    "InTelugu",
    "InKannada",
    "InMalayalam",
    "InSinhala",
    "InThai",
    "InLao",
    "InTibetan",
    "InMyanmar",
    "InGeorgian",
    "InHangulJamo",
    "InEthiopic",
    "InEthiopicSupplement",
    "InCherokee",
    "InUnifiedCanadianAboriginalSyllabics",
    "InOgham",
    "InRunic",
    "InTagalog",
    "InHanunoo",
    "InBuhid",
    "InTagbanwa",
    "InKhmer",
    "InMongolian",
    "InUnifiedCanadianAboriginalSyllabicsExtended",
    "InLimbu",
    "InTaiLe",
    "InNewTaiLue",
    "InKhmerSymbols",
    "InBuginese",
    "InTaiTham",
    "InBalinese",
    "InSundanese",
    "InBatak",
    "InLepcha",
    "InOlChiki",
    "InSundaneseSupplement",
    "InVedicExtensions",
    "InPhoneticExtensions",
    "InPhoneticExtensionsSupplement",
    "InCombiningDiacriticalMarksSupplement",
    "InLatinExtendedAdditional",
    "InGreekExtended",
    "InGeneralPunctuation",
    "InSuperscriptsandSubscripts",
    "InCurrencySymbols",
    "InCombiningDiacriticalMarksforSymbols",
    "InLetterlikeSymbols",
    "InNumberForms",
    "InArrows",
    "InMathematicalOperators",
    "InMiscellaneousTechnical",
    "InControlPictures",
    "InOpticalCharacterRecognition",
    "InEnclosedAlphanumerics",
    "InBoxDrawing",
    "InBlockElements",
    "InGeometricShapes",
    "InMiscellaneousSymbols",
    "InDingbats",
    "InMiscellaneousMathematicalSymbolsA",
    "InSupplementalArrowsA",
    "InBraillePatterns",
    "InSupplementalArrowsB",
    "InMiscellaneousMathematicalSymbolsB",
    "InSupplementalMathematicalOperators",
    "InMiscellaneousSymbolsandArrows",
    "InGlagolitic",
    "InLatinExtendedC",
    "InCoptic",
    "InGeorgianSupplement",
    "InTifinagh",
    "InEthiopicExtended",
    "InCyrillicExtendedA",
    "InSupplementalPunctuation",
    "InCJKRadicalsSupplement",
    "InKangxiRadicals",
    "InIdeographicDescriptionCharacters",
    "InCJKSymbolsandPunctuation",
    "InHiragana",
    "InKatakana",
    "InBopomofo",
    "InHangulCompatibilityJamo",
    "InKanbun",
    "InBopomofoExtended",
    "InCJKStrokes",
    "InKatakanaPhoneticExtensions",
    "InEnclosedCJKLettersandMonths",
    "InCJKCompatibility",
    "InCJKUnifiedIdeographsExtensionA",
    "InYijingHexagramSymbols",
    "InCJKUnifiedIdeographs",
    "InYiSyllables",
    "InYiRadicals",
    "InLisu",
    "InVai",
    "InCyrillicExtendedB",
    "InBamum",
    "InModifierToneLetters",
    "InLatinExtendedD",
    "InSylotiNagri",
    "InCommonIndicNumberForms",
    "InPhagspa",
    "InSaurashtra",
    "InDevanagariExtended",
    "InKayahLi",
    "InRejang",
    "InHangulJamoExtendedA",
    "InJavanese",
    "InCham",
    "InMyanmarExtendedA",
    "InTaiViet",
    "InMeeteiMayekExtensions",
    "InEthiopicExtendedA",
    "InMeeteiMayek",
    "InHangulSyllables",
    "InHangulJamoExtendedB",
    "InHighSurrogates",
    "InHighPrivateUseSurrogates",
    "InLowSurrogates",
    "InPrivateUseArea",
    "InCJKCompatibilityIdeographs",
    "InAlphabeticPresentationForms",
    "InArabicPresentationFormsA",
    "InVariationSelectors",
    "InVerticalForms",
    "InCombiningHalfMarks",
    "InCJKCompatibilityForms",
    "InSmallFormVariants",
    "InArabicPresentationFormsB",
    "InHalfwidthandFullwidthForms",
    "InSpecials",
    "InLinearBSyllabary",
    "InLinearBIdeograms",
    "InAegeanNumbers",
    "InAncientGreekNumbers",
    "InAncientSymbols",
    "InPhaistosDisc",
    "InLycian",
    "InCarian",
    "InOldItalic",
    "InGothic",
    "InUgaritic",
    "InOldPersian",
    "InDeseret",
    "InShavian",
    "InOsmanya",
    "InCypriotSyllabary",
    "InImperialAramaic",
    "InPhoenician",
    "InLydian",
    "InMeroiticHieroglyphs",
    "InMeroiticCursive",
    "InKharoshthi",
    "InOldSouthArabian",
    "InAvestan",
    "InInscriptionalParthian",
    "InInscriptionalPahlavi",
    "InOldTurkic",
    "InRumiNumeralSymbols",
    "InBrahmi",
    "InKaithi",
    "InSoraSompeng",
    "InChakma",
    "InSharada",
    "InTakri",
    "InCuneiform",
    "InCuneiformNumbersandPunctuation",
    "InEgyptianHieroglyphs",
    "InBamumSupplement",
    "InMiao",
    "InKanaSupplement",
    "InByzantineMusicalSymbols",
    "InMusicalSymbols",
    "InAncientGreekMusicalNotation",
    "InTaiXuanJingSymbols",
    "InCountingRodNumerals",
    "InMathematicalAlphanumericSymbols",
    "InArabicMathematicalAlphabeticSymbols",
    "InMahjongTiles",
    "InDominoTiles",
    "InPlayingCards",
    "InEnclosedAlphanumericSupplement",
    "InEnclosedIdeographicSupplement",
    "InMiscellaneousSymbolsAndPictographs",
    "InEmoticons",
    "InTransportAndMapSymbols",
    "InAlchemicalSymbols",
    "InCJKUnifiedIdeographsExtensionB",
    "InCJKUnifiedIdeographsExtensionC",
    "InCJKUnifiedIdeographsExtensionD",
    "InCJKCompatibilityIdeographsSupplement",
    "InTags",
    "InVariationSelectorsSupplement",
    "InSupplementaryPrivateUseAreaA",
    "InSupplementaryPrivateUseAreaB",
};

// Two-stage table over U+0000..U+10FFFF: a page group per 128-code-point page, then a record number.
struct TUnicodeData {
    std::vector<uint16_t> Pages;  // 8704 entries: page group
    std::vector<uint16_t> Groups; // 128 record numbers per page group
    std::vector<TUnicodeCharTypeRec> Records;
    QHash<QString, int> Names; // lower-case name -> property

    // Expands the range lists into flat arrays with one slot per code point, then compresses these
    // in two steps: equal property triples share a record, and equal runs of 128 record numbers
    // share a page group. The large arrays are local and are released once the tables are built.
    TUnicodeData() {
        // Code points outside the ranges keep these defaults: category Cn, script number 0 and no
        // folding.
        std::vector<uint8_t> cat(0x110000, ucCn), scr(0x110000, 0);
        std::vector<int16_t> fold(0x110000, -1);
        for (int i = 0; i < UnicodeCategoryRangesCount; ++i) {
            const auto& r = UnicodeCategoryRanges[i];
            // Last is inclusive, hence the + 1 for the exclusive end that std::fill expects.
            std::fill(cat.begin() + r.First, cat.begin() + r.Last + 1, r.Value);
        }
        for (int i = 0; i < UnicodeScriptRangesCount; ++i) {
            const auto& r = UnicodeScriptRanges[i];
            std::fill(scr.begin() + r.First, scr.begin() + r.Last + 1, r.Value);
        }
        // What is stored is the row number in UnicodeFoldCases, not the folded character, since a
        // folding may have up to three characters. The 16-bit signed type limits the row number to
        // 32767 and leaves -1 free for "none".
        for (int i = 0; i < UnicodeFoldCaseCount; ++i)
            fold[UnicodeFoldCases[i].Code] = static_cast<int16_t>(i);
        std::map<uint64_t, uint16_t> recordOf;
        // A whole page serves as the key, so long stretches with uniform properties collapse into
        // a single group.
        std::map<std::vector<uint16_t>, uint16_t> groupOf;
        Pages.resize(0x110000 / 128);
        std::vector<uint16_t> page(128);
        // Real keys use no bit above 47, so the all-ones value differs from any of them and the
        // first code point is sure to go through the map.
        uint64_t lastKey = ~uint64_t(0);
        uint16_t lastRecord = 0;
        for (int p = 0; p < 0x110000 / 128; ++p) {
            for (int k = 0; k < 128; ++k) {
                const int cp = p * 128 + k;
                // The category sits from bit 40, the script from bit 32 and the folding index in
                // the low 16 bits. The cast to uint16_t turns -1 into 0xFFFF; without it, sign
                // extension would overwrite the script and category bits.
                const uint64_t key =
                    (uint64_t(cat[cp]) << 40) | (uint64_t(scr[cp]) << 32) | uint16_t(fold[cp]);
                // Neighbours mostly share their record: the map is asked only when the key changes.
                if (key != lastKey) {
                    auto it = recordOf.find(key);
                    if (it == recordOf.end()) {
                        // The new record's number is the size before the push_back below, so the
                        // two statements must keep this order.
                        it = recordOf.emplace(key, static_cast<uint16_t>(Records.size())).first;
                        Records.push_back({scr[cp], cat[cp], fold[cp]});
                    }
                    lastKey = key;
                    lastRecord = it->second;
                }
                page[k] = lastRecord;
            }
            auto g = groupOf.find(page);
            if (g == groupOf.end()) {
                // The group number counts blocks of 128 entries and is taken before the page is
                // appended: with 256 entries present, the new page becomes group 2 and starts at
                // index 256.
                g = groupOf.emplace(page, static_cast<uint16_t>(Groups.size() / 128)).first;
                Groups.insert(Groups.end(), page.begin(), page.end());
            }
            Pages[p] = g->second;
        }
        // Keys are lower-cased here and again in FindPropertyName; both sides must use the same
        // conversion for a name to be found.
        for (int i = 0; i < UnicodePropertyCount; ++i)
            Names.insert(QString::fromLatin1(PropertyNameTexts[i]).toLower(), i);
        // An alias for LC that has no text of its own in PropertyNameTexts, so translating upLC
        // back gives "LC".
        Names.insert(QStringLiteral("l&"), upLC);
    }
};

// The local static is constructed by the first call, and C++ guarantees that concurrent first
// callers wait for that one construction. Later calls just return the constant object, so the
// first property query carries the whole building cost.
const TUnicodeData& Data() {
    static const TUnicodeData data;
    return data;
}

// Stands in for values beyond U+10FFFF, so GetUnicodeCharType can return a reference for whatever
// it is given. It reads as unassigned, script number 0, without folding.
const TUnicodeCharTypeRec NoneRecord = {0, ucCn, -1};

inline bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
inline bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Binary search, which requires UnicodeKanaCompose to be sorted by ascending Base. The result
// points into that table; nullptr means either that the base is not listed or that its entry for
// the requested mark is 0.
const char16_t* KanaComposeOf(char16_t base, bool semi) {
    int lo = 0, hi = UnicodeKanaComposeCount - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const auto& r = UnicodeKanaCompose[mid];
        if (r.Base == base) {
            const char16_t* v = semi ? &r.SemiVoiced : &r.Voiced;
            return *v ? v : nullptr;
        }
        if (r.Base < base)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return nullptr;
}

// The voiced (or semi-voiced) form of a full-width kana, or the kana itself when it has none.
char16_t ComposeKana(char16_t base, bool semi) {
    const char16_t* v = KanaComposeOf(base, semi);
    return v ? *v : base;
}

// Width and kana folding of one code point that is not a half-width katakana pair.
inline UCChar FoldWidthKana(UCChar c, TRECompareOptions options) {
    if (options.Contains(coIgnoreWidth)) {
        if (c >= 0x20 && c <= 0x7E) {
            if (c == 0x20)
                c = 0x3000;
            else if (c != 0x5C)
                c += 0xFEE0;
        } else if (c >= 0xFF61 && c <= 0xFF9F) {
            // The table begins at U+FF61, so U+FF61 is index 0 and U+FF9F index 62.
            c = UnicodeNarrowToWide[c - 0xFF61];
        } else if (c == 0x309B || c == 0x309C) {
            // The spacing sound marks read as the combining ones, as the wide form of a pattern has them.
            c = c == 0x309B ? 0x3099 : 0x309A;
        }
    }
    if (options.Contains(coIgnoreKana)) c = ToKatakanaChar(c);
    return c;
}

} // namespace

// The returned reference is to static storage and stays valid after the call. For cp = 0x3042 the
// page is 0x3042 >> 7 = 96 and the slot within its group is 0x3042 & 127 = 66.
const TUnicodeCharTypeRec& GetUnicodeCharType(UCChar cp) {
    // Without this bound, Pages would be indexed past its 8704 entries.
    if (cp >= 0x110000) return NoneRecord;
    const TUnicodeData& d = Data();
    return d.Records[d.Groups[size_t(d.Pages[cp >> 7]) * 128 + (cp & 127)]];
}

// Relies on the order of TUnicodeCategory, where the members of a major category are adjacent and
// each limit tested here is the last of its group. For ucNd (14), the test against ucMn (13) fails
// and the one against ucNo (16) succeeds, giving upN. A category added out of place would be filed
// under the wrong letter.
TUnicodeProperty UnicodeMajorCategory(uint8_t category) {
    if (category <= ucCs) return upC;
    if (category <= ucLu) return upL;
    if (category <= ucMn) return upM;
    if (category <= ucNo) return upN;
    if (category <= ucPs) return upP;
    if (category <= ucSo) return upS;
    return upZ;
}

// Puts the whole folding, first character included, into the buffer for a caller that loops over
// Count, as ToFoldCase does. GetREChar uses the same structure differently: it stores only the
// characters after the first, together with the source length, which is set to 0 here.
void GetUnicodeFoldCase(UCChar cp, TUnicodeMultiChar& buffer) {
    buffer.Index = 0;
    buffer.SourceLen = 0;
    const int16_t f = GetUnicodeCharType(cp).FoldCase;
    if (f < 0) {
        buffer.Count = 1;
        buffer.Chars[0] = cp;
        buffer.Chars[1] = buffer.Chars[2] = 0;
        return;
    }
    const TUnicodeFoldRec& r = UnicodeFoldCases[f];
    buffer.Count = 0;
    // A row holds up to three characters padded with zeros, so Count ends as the position of the
    // last non-zero one: a row of s, s, 0 gives 2.
    for (int i = 0; i < 3; ++i) {
        buffer.Chars[i] = r.Fold[i];
        if (r.Fold[i]) buffer.Count = i + 1;
    }
}

void ClearUnicodeMultiChar(TUnicodeMultiChar& buffer) {
    buffer = TUnicodeMultiChar{};
}

// The index found in the range table is added to UnicodeBlockFirst, so the ranges must stand in
// the same order as the block enumerators, and also ascend without overlap for the binary search.
// The upper bound 219 is the last row index and has to follow any change in the number of blocks.
TUnicodeProperty GetUnicodeBlock(UCChar cp) {
    int lo = 0, hi = 219;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (cp < UnicodeBlockRanges[mid].First)
            hi = mid - 1;
        else if (cp > UnicodeBlockRanges[mid].Last)
            lo = mid + 1;
        else
            return static_cast<TUnicodeProperty>(UnicodeBlockFirst + mid);
    }
    return upInBasicLatin;
}

// The tests run from the highest value range downwards, each relying on the earlier ones having
// taken the values above it. Blocks come first because they need no character record.
bool IsUnicodeProperty(UCChar cp, int prop) {
    if (prop >= UnicodeBlockFirst) return GetUnicodeBlock(cp) == prop;
    const TUnicodeCharTypeRec& r = GetUnicodeCharType(cp);
    if (prop >= UnicodeScriptFirst) return UnicodeScriptFirst + r.Script == prop;
    if (prop <= upZ) return UnicodeMajorCategory(r.Category) == prop;
    // LC is a union of three stored categories and needs its own test: the general formula below
    // would look for the category number ucLC instead of Ll, Lt and Lu.
    if (prop == upLC) return r.Category == ucLl || r.Category == ucLt || r.Category == ucLu;
    // Adding the stored number to the first category enumerator gives the property value, for
    // instance 7 + ucNd (14) = 21 = upNd.
    return UnicodeCategoryFirst + r.Category == prop;
}

// Carries over the four options that affect how characters compare; the others are dropped. When
// none of the four is set the result is empty, which lets GetREChar return the code point without
// folding.
TRECompareOptions REOptionsToRECompareOptions(TREOptions options) {
    TRECompareOptions r;
    if (options.Contains(TREOption::roIgnoreCase)) r.Include(coIgnoreCase);
    if (options.Contains(TREOption::roIgnoreWidth)) r.Include(coIgnoreWidth);
    if (options.Contains(TREOption::roIgnoreKana)) r.Include(coIgnoreKana);
    if (options.Contains(TREOption::roASCIIOnly)) r.Include(coASCIIOnly);
    return r;
}

int FindPropertyName(QStringView name) {
    const auto& names = Data().Names;
    auto it = names.constFind(name.toString().toLower());
    return it == names.constEnd() ? -1 : it.value();
}

// Counts the lookup keys, the "l&" alias included, so the result is no upper bound for the
// argument of UnicodePropertyName; that bound is UnicodePropertyCount.
int PropertyNameCount() {
    return static_cast<int>(Data().Names.size());
}

QString UnicodePropertyName(int prop) {
    // A value outside the table, such as the -1 that FindPropertyName returns for an unknown name,
    // gives a null string.
    if (prop < 0 || prop >= UnicodePropertyCount) return QString();
    return QString::fromLatin1(PropertyNameTexts[prop]);
}

// Compares whole names, so "space" and "spaceperl" do not interfere whatever their order.
// pckSpaceVertical and pckSpaceHorizontal have no entry and cannot be obtained by name.
TREPosixClassKind FindPosixClassName(QStringView name) {
    static const struct {
        const char* Name;
        TREPosixClassKind Kind;
    } kinds[] = {{"alnum", pckAlnum}, {"alpha", pckAlpha},      {"ascii", pckAscii},
                 {"blank", pckBlank}, {"cntrl", pckCntrl},      {"digit", pckDigit},
                 {"graph", pckGraph}, {"lower", pckLower},      {"print", pckPrint},
                 {"punct", pckPunct}, {"space", pckSpace},      {"spaceperl", pckSpacePerl},
                 {"upper", pckUpper}, {"xdigit", pckXdigit},    {"word", pckWord},
                 {"any", pckAny},     {"assigned", pckAssigned}};
    for (const auto& k : kinds)
        if (name.compare(QLatin1String(k.Name), Qt::CaseInsensitive) == 0) return k.Kind;
    return pckNone;
}

// P must point at a readable unit. With a null PEnd the unit after a high surrogate is read
// without a bound check, so the text must have one there, for example a terminating zero. A
// surrogate without its partner is returned as its own value, below 0x10000, which lets callers
// derive the length from the result.
UCChar ToUChar(const char16_t* P, const char16_t* PEnd) {
    const UCChar c = P[0];
    if (IsHighSurrogate(c) && (!PEnd || P + 1 < PEnd) && IsLowSurrogate(P[1]))
        return 0x10000 + ((c - 0xD800) << 10) + (P[1] - 0xDC00);
    return c;
}

// Reverses the calculation in ToUChar: 0x1F600 - 0x10000 = 0xF600, whose upper part 0x3D gives
// D83D and whose low ten bits 0x200 give DE00. A lone surrogate value is appended unchanged as one
// unit.
void AppendUChar(QString& s, UCChar cp) {
    if (cp >= 0x10000) {
        s.append(QChar(char16_t(0xD800 + ((cp - 0x10000) >> 10))));
        s.append(QChar(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF))));
    } else {
        s.append(QChar(char16_t(cp)));
    }
}

QString UCharArrayToString(const UCharArray& chars) {
    QString s;
    s.reserve(static_cast<qsizetype>(chars.size()));
    for (UCChar c : chars)
        AppendUChar(s, c);
    return s;
}

// Callers add Len to P and call again with the same buffer until it is drained. For a source
// character that folds to "ss", the first call returns s with Len 0 and the second returns s with
// Len 1, so P stays on the character until its folding is used up. A scan needs a buffer of its
// own that starts out empty; leftovers would be returned in place of the character at P.
UCChar GetREChar(const char16_t* P, int& Len, TRECompareOptions options, TUnicodeMultiChar& buffer,
                 const char16_t* PEnd) {
    // Pending characters come first, and P is not read for them. They were case-folded when stored
    // and still need width and kana folding.
    if (buffer.Count > 0) {
        const UCChar c = buffer.Chars[buffer.Index++];
        --buffer.Count;
        // The source length is released along with the last pending character.
        Len = buffer.Count == 0 ? buffer.SourceLen : 0;
        return FoldWidthKana(c, options);
    }
    UCChar c = P[0];
    Len = 1;
    if (IsHighSurrogate(c) && (!PEnd || P + 1 < PEnd) && IsLowSurrogate(P[1])) {
        c = 0x10000 + ((c - 0xD800) << 10) + (P[1] - 0xDC00);
        Len = 2;
    }
    if (options.Empty()) return c;
    if (options.Contains(coIgnoreCase)) {
        // ASCII is folded arithmetically without a table lookup. coASCIIOnly blocks the case
        // folding of other characters only; width and kana folding further down still apply to
        // them.
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z') c += 32;
        } else if (!options.Contains(coASCIIOnly)) {
            const int16_t f = GetUnicodeCharType(c).FoldCase;
            if (f >= 0) {
                const TUnicodeFoldRec& r = UnicodeFoldCases[f];
                c = r.Fold[0];
                if (r.Fold[1]) {
                    buffer.Index = 0;
                    // The first folded character is returned by this call, so the buffer receives
                    // just the second and third: a folding of two leaves one pending, a folding of
                    // three leaves two.
                    buffer.Count = r.Fold[2] ? 2 : 1;
                    buffer.Chars[0] = r.Fold[1];
                    buffer.Chars[1] = r.Fold[2];
                    // The length has to be saved before Len is cleared, otherwise the last pending
                    // character would report 0 and the caller would never advance.
                    buffer.SourceLen = Len;
                    Len = 0;
                }
            }
        }
    }
    // Half-width katakana is handled here rather than in FoldWidthKana because its sound mark is a
    // separate unit that needs a look ahead. U+FF76 followed by U+FF9E is read as the single
    // U+30AC with Len 2. RECharStep has to report the same length for such a pair.
    if (options.Contains(coIgnoreWidth) && c >= 0xFF61 && c <= 0xFF9F) {
        c = UnicodeNarrowToWide[c - 0xFF61];
        if (!PEnd || P + 1 < PEnd) {
            if (P[1] == 0xFF9E || P[1] == 0xFF9F) {
                c = ComposeKana(char16_t(c), P[1] == 0xFF9F);
                Len = 2;
            }
        }
        if (options.Contains(coIgnoreKana)) c = ToKatakanaChar(c);
        return c;
    }
    return FoldWidthKana(c, options);
}

// Applies the same case folding as GetREChar but writes the complete folding at once, so the
// result can be longer than the input; the reserved size is just a starting estimate.
QString ToFoldCase(QStringView s, bool asciiOnly) {
    QString r;
    r.reserve(s.size());
    const char16_t* p = s.utf16();
    const char16_t* e = p + s.size();
    TUnicodeMultiChar buf;
    while (p < e) {
        const UCChar c = ToUChar(p, e);
        // ToUChar yields 0x10000 or more only when it combined a pair, so an unpaired surrogate
        // advances by one unit.
        p += c >= 0x10000 ? 2 : 1;
        if (c < 0x80) {
            r.append(QChar(char16_t(c >= 'A' && c <= 'Z' ? c + 32 : c)));
        } else if (asciiOnly) {
            AppendUChar(r, c);
        } else {
            GetUnicodeFoldCase(c, buf);
            for (int i = 0; i < buf.Count; ++i)
                AppendUChar(r, buf.Chars[i]);
        }
    }
    return r;
}

// Repeats the width mapping of FoldWidthKana for one character. The two must agree, or a value
// converted here would not equal the same character read by GetREChar under coIgnoreWidth.
UCChar ToWideChar(UCChar c) {
    if (c >= 0x20 && c <= 0x7E) return c == 0x20 ? 0x3000 : c == 0x5C ? c : c + 0xFEE0;
    if (c == 0x309B) return 0x3099;
    if (c == 0x309C) return 0x309A;
    if (c >= 0xFF61 && c <= 0xFF9F) return UnicodeNarrowToWide[c - 0xFF61];
    return c;
}

QString ToWide(QStringView s) {
    QString r;
    r.reserve(s.size());
    const char16_t* p = s.utf16();
    const char16_t* e = p + s.size();
    // Works unit by unit, which is enough because no mapping touches the surrogate range; both
    // halves of a pair are copied through.
    for (; p < e; ++p) {
        char16_t c = *p;
        if (c >= 0xFF61 && c <= 0xFF9F) {
            c = UnicodeNarrowToWide[c - 0xFF61];
            if (p + 1 < e && (p[1] == 0xFF9E || p[1] == 0xFF9F)) {
                c = ComposeKana(c, p[1] == 0xFF9F);
                // The sound mark has been taken into the composed kana and must not be converted
                // again as a character of its own.
                ++p;
            }
            r.append(QChar(c));
        } else {
            r.append(QChar(char16_t(ToWideChar(c))));
        }
    }
    return r;
}

namespace {
// Half-width form of a full-width katakana or punctuation, 0 when none.
char16_t HalfFormOf(char16_t c) {
    for (int i = 0; i < 63; ++i)
        if (UnicodeNarrowToWide[i] == c) return char16_t(0xFF61 + i);
    return 0;
}
// The base and mark (0, U+3099 or U+309A) of a composed kana, or c itself without a mark.
char16_t DecomposeKana(char16_t c, char16_t& mark) {
    mark = 0;
    for (int i = 0; i < UnicodeKanaComposeCount; ++i) {
        const auto& r = UnicodeKanaCompose[i];
        if (r.Voiced == c) {
            mark = 0x3099;
            return r.Base;
        }
        if (r.SemiVoiced == c) {
            mark = 0x309A;
            return r.Base;
        }
    }
    return c;
}
} // namespace

UCChar ToHalfChar(UCChar c) {
    if (c == 0x3000) return 0x20;
    // The full-width yen sign becomes 0x5C, while the full-width backslash U+FF3C is kept below.
    // ToWideChar leaves 0x5C alone, so this step is not undone by converting back.
    if (c == 0xFFE5) return 0x5C;
    if (c >= 0xFF01 && c <= 0xFF5E) return c == 0xFF3C ? c : c - 0xFEE0;
    if (c == 0x309B) return 0xFF9E;
    if (c == 0x309C) return 0xFF9F;
    if (c >= 0x3000 && c <= 0x30FF) {
        char16_t mark;
        const char16_t base = DecomposeKana(char16_t(c), mark);
        // A kana with a sound mark needs two half-width units and cannot be returned as one code
        // point, so it falls through and comes back unchanged. ToHalf is the function that splits
        // it.
        if (mark == 0) {
            const char16_t h = HalfFormOf(base);
            if (h) return h;
        }
    }
    return c;
}

// One input unit can give two: U+30AC becomes U+FF76 U+FF9E, and U+30D1 becomes U+FF8A U+FF9F. The
// result may therefore outgrow the reserved size, in which case the string reallocates.
QString ToHalf(QStringView s) {
    QString r;
    r.reserve(s.size() + 4);
    for (QChar qc : s) {
        const char16_t c = qc.unicode();
        // The ideographic space and the two spacing sound marks lie in this range but have direct
        // mappings in ToHalfChar, so they are left to the last line of the loop.
        if (c >= 0x3000 && c <= 0x30FF && c != 0x3000 && c != 0x309B && c != 0x309C) {
            char16_t mark;
            const char16_t base = DecomposeKana(c, mark);
            const char16_t h = HalfFormOf(base);
            if (h) {
                r.append(QChar(h));
                if (mark) r.append(QChar(char16_t(mark == 0x3099 ? 0xFF9E : 0xFF9F)));
                continue;
            }
            // The bases of these three, U+30F0, U+30F1 and U+30FD, have no half-width form. The
            // base therefore stays full-width and only the mark is written in half width.
            if (c == 0x30F8 || c == 0x30F9 || c == 0x30FE) {
                r.append(QChar(char16_t(c == 0x30F8 ? 0x30F0 : c == 0x30F9 ? 0x30F1 : 0x30FD)));
                r.append(QChar(char16_t(0xFF9E)));
                continue;
            }
            // Appends c and not base, so a voiced hiragana, which has no half-width form, stays
            // composed.
            r.append(QChar(c));
            continue;
        }
        r.append(QChar(char16_t(ToHalfChar(c))));
    }
    return r;
}

// Hiragana and katakana lie 0x60 apart, so U+3042 becomes U+30A2. U+309D and U+309E are iteration
// marks with the same distance; the sound marks between U+3099 and U+309C must not be shifted.
UCChar ToKatakanaChar(UCChar c) {
    if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E) return c + 0x60;
    return c;
}

// Stops at U+30F6 because the katakana U+30F7 to U+30FA have no hiragana counterpart at the 0x60
// distance; they are returned as they are.
UCChar ToHiraganaChar(UCChar c) {
    if ((c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE) return c - 0x60;
    return c;
}

QString ToKatakana(QStringView s) {
    // The mapping is one unit to one unit, so the size is known in advance, and the loop writes
    // each of the uninitialized slots. Surrogate halves lie outside the mapped ranges and pass
    // through.
    QString r(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        r[i] = QChar(char16_t(ToKatakanaChar(s[i].unicode())));
    return r;
}

QString ToHiragana(QStringView s) {
    QString r(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        r[i] = QChar(char16_t(ToHiraganaChar(s[i].unicode())));
    return r;
}

// Letters, marks, decimal digits and connector punctuation, the group that holds the underscore.
// Other numbers do not count: superscript two, U+00B2, has category No and gives false.
bool IsWordU(UCChar cp) {
    const uint8_t c = UnicodeCategory(cp);
    if (c == ucNd || c == ucPc) return true;
    const TUnicodeProperty m = UnicodeMajorCategory(c);
    return m == upL || m == upM;
}

// The same set as IsWordU without connector punctuation, so the underscore is excluded.
bool IsAlnumU(UCChar cp) {
    const uint8_t c = UnicodeCategory(cp);
    if (c == ucNd) return true;
    const TUnicodeProperty m = UnicodeMajorCategory(c);
    return m == upL || m == upM;
}

bool IsGraphU(UCChar cp) {
    // Tab to carriage return and the space are settled before the table lookup, which is why the
    // separator test below needs to look only beyond ASCII. Format and private-use characters
    // still count as graphic.
    if ((cp >= 0x09 && cp <= 0x0D) || cp == 0x20) return false;
    const uint8_t c = UnicodeCategory(cp);
    if (cp > 0x7F && UnicodeMajorCategory(c) == upZ) return false;
    return !(c == ucCc || c == ucCn || c == ucCs);
}

bool IsPrintU(UCChar cp) {
    const uint8_t c = UnicodeCategory(cp);
    // U+0085 has category Cc and would be rejected below, so it is named here. Tab and line feed
    // are Cc as well and do give false.
    if (cp == 0x85 || UnicodeMajorCategory(c) == upZ) return true;
    return !(c == ucCc || c == ucCn || c == ucCs);
}

bool IsPosixClassA(UCChar c, TREPosixClassKind kind, bool ignoreCase) {
    // Comes before the switch, so pckAny, pckAssigned and pckAscii too are false for anything
    // beyond ASCII.
    if (c >= 0x80) return false;
    const bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z', digit = c >= '0' && c <= '9';
    switch (kind) {
    case pckAlnum:
        return upper || lower || digit;
    case pckAlpha:
        return upper || lower;
    case pckAscii:
        return true;
    case pckBlank:
        return c == 0x09 || c == 0x20;
    case pckCntrl:
        return c <= 0x1F || c == 0x7F;
    case pckDigit:
        return digit;
    case pckGraph:
        return c >= 0x21 && c <= 0x7F;
    case pckLower:
        // ignoreCase affects just this class and pckUpper, making both accept either case; the
        // remaining classes give the same answer with or without it.
        return lower || (ignoreCase && upper);
    case pckPrint:
        return c >= 0x20 && c <= 0x7F;
    case pckPunct:
        return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
               (c >= 0x7B && c <= 0x7E);
    case pckSpace:
        return (c >= 0x09 && c <= 0x0D) || c == 0x20;
    case pckSpacePerl:
        // Differs from pckSpace by leaving out the vertical tab, 0x0B.
        return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20;
    case pckSpaceVertical:
        return c >= 0x0A && c <= 0x0D;
    case pckSpaceHorizontal:
        return c == 0x09 || c == 0x20;
    case pckUpper:
        return upper || (ignoreCase && lower);
    case pckXdigit:
        return digit || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    case pckWord:
        return upper || lower || digit || c == '_';
    case pckAny:
    case pckAssigned:
        return true;
    case pckNone:
        return false;
    }
    return false;
}

// Compares UTF-16 units, and S2 must provide MaxLen of them. A MaxLen of 0 gives 0 at once, so an
// empty pattern matches anywhere.
int REStrLComp(const char16_t* S1, const char16_t* S1End, const char16_t* S2, int MaxLen) {
    for (int i = 0; i < MaxLen; ++i) {
        // The end is tested before S1[i] is read. Text that runs out first is always a negative
        // result; -1 covers a zero unit in S2, whose negation would otherwise look like a match.
        if (S1 + i >= S1End) return S2[i] ? -int(S2[i]) : -1;
        if (S1[i] != S2[i]) return int(S1[i]) - int(S2[i]);
    }
    return 0;
}

// Lower-cases A to Z on both sides while comparing and leaves other units as they are. One unit
// always corresponds to one unit, so a match is exactly MaxLen units long.
int REStrLIAComp(const char16_t* S1, const char16_t* S1End, const char16_t* S2, int MaxLen) {
    for (int i = 0; i < MaxLen; ++i) {
        if (S1 + i >= S1End) return S2[i] ? -int(S2[i]) : -1;
        char16_t a = S1[i], b = S2[i];
        if (a >= 'A' && a <= 'Z') a += 32;
        if (b >= 'A' && b <= 'Z') b += 32;
        if (a != b) return int(a) - int(b);
    }
    return 0;
}

// Reads both sides through GetREChar, each with its own buffer, so foldings of different lengths
// can line up. With a text character that folds to "ss" against the pattern "ss", the text side
// reports lengths 0 and 1, the pattern side 1 and 1, and the match ends with Len 1 although MaxLen
// is 2. On a mismatch Len stays 0.
int REStrLJComp(const char16_t* S1, const char16_t* S1End, const char16_t* S2, int MaxLen,
                TRECompareOptions options, int& Len) {
    TUnicodeMultiChar b1, b2;
    const char16_t* p1 = S1;
    const char16_t* p2 = S2;
    const char16_t* e2 = S2 + MaxLen;
    Len = 0;
    while (p2 < e2 || b2.Count > 0) {
        if (p1 >= S1End && b1.Count == 0) return -1;
        int l1, l2;
        const UCChar c1 = GetREChar(p1, l1, options, b1, S1End);
        const UCChar c2 = GetREChar(p2, l2, options, b2, e2);
        // Code points are at most 0x10FFFF, so the subtraction cannot overflow an int.
        if (c1 != c2) return int(c1) - int(c2);
        p1 += l1;
        p2 += l2;
    }
    // A folding of the text only partly used (the pattern ends inside it) is no match.
    if (b1.Count > 0) return 1;
    Len = static_cast<int>(p1 - S1);
    return 0;
}

int REStrLIComp(const char16_t* S1, const char16_t* S1End, const char16_t* S2, int MaxLen, int& Len) {
    return REStrLJComp(S1, S1End, S2, MaxLen, TRECompareOptions{coIgnoreCase}, Len);
}

int REStrCompOptions(const char16_t* S1, const char16_t* S1End, const char16_t* S2, int MaxLen,
                     TRECompareOptions options, int& Len) {
    if (options.Contains(coIgnoreWidth) || options.Contains(coIgnoreKana))
        return REStrLJComp(S1, S1End, S2, MaxLen, options, Len);
    // Correct for the two unit-by-unit comparisons, where a match covers as many units as the
    // pattern. REStrLIComp overwrites it with the length it measured. Len is meaningful only when
    // the result is 0, because the unit-by-unit paths leave MaxLen in it on a mismatch too.
    Len = MaxLen;
    if (!options.Contains(coIgnoreCase)) return REStrLComp(S1, S1End, S2, MaxLen);
    if (options.Contains(coASCIIOnly)) return REStrLIAComp(S1, S1End, S2, MaxLen);
    return REStrLIComp(S1, S1End, S2, MaxLen, Len);
}

int RECharStep(const char16_t* P, const char16_t* PEnd, TRECompareOptions options) {
    // Keeps P[1] from being read at the last unit, and keeps the step from going beyond PEnd.
    if (P + 1 >= PEnd) return 1;
    if (IsHighSurrogate(P[0]) && IsLowSurrogate(P[1])) return 2;
    if (options.Contains(coIgnoreWidth) && P[0] >= 0xFF61 && P[0] <= 0xFF9F &&
        (P[1] == 0xFF9E || P[1] == 0xFF9F))
        return 2;
    return 1;
}

const char16_t* REStrPos(const char16_t* S1, int Len1, const char16_t* S2, TRECompareOptions options,
                         int& MatchLen, int Len2) {
    const char16_t* end = S1 + Len1;
    // The end position is tried as well, so an empty S2 is found in an empty text; a non-empty S2
    // fails there because the text has run out. Stepping with RECharStep keeps a match from
    // beginning at a low surrogate or at a sound mark that belongs to the kana before it.
    for (const char16_t* p = S1; p <= end; p += p < end ? RECharStep(p, end, options) : 1) {
        int len = 0;
        if (REStrCompOptions(p, end, S2, Len2, options, len) == 0) {
            // The matched length comes from the comparison and can differ from Len2 when foldings
            // or half-width pairs are involved.
            MatchLen = len;
            return p;
        }
    }
    MatchLen = 0;
    return nullptr;
}

// For e, U+0301, x and a Count of 1, P moves two units and stops at x. Fewer sequences are passed
// when PEnd is reached first.
void CharNextForCombiningSequence(const char16_t*& P, int Count, const char16_t* PEnd) {
    for (int i = 0; i < Count && P < PEnd; ++i) {
        UCChar c = ToUChar(P, PEnd);
        // A sequence cannot begin with a mark, so P stays on it and the remaining count is
        // dropped. After the first round this does not occur, since the inner loop has consumed
        // the marks that follow.
        if (UnicodeMajorCategory(UnicodeCategory(c)) == upM) return;
        P += c >= 0x10000 ? 2 : 1;
        while (P < PEnd) {
            c = ToUChar(P, PEnd);
            if (UnicodeMajorCategory(UnicodeCategory(c)) != upM) break;
            P += c >= 0x10000 ? 2 : 1;
        }
    }
}
