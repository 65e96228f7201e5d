// Character data and folding of the pattern engine: Unicode 6.2.0 category, script, block and case
// folding per code point, the property names patterns may use, width and kana folding, the reading of
// one folded code point and the comparisons built on it. Invariant: a folded reading never moves the
// caller past a source character before its whole folding has been handed out (Len 0 until then).
#pragma once

#include "platform/EnumSet.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

using UCChar = char32_t;
using UCharArray = std::vector<UCChar>;

// Property values: major categories, general categories, scripts, then blocks; a pattern names a
// value by its enumerator without "up".
enum TUnicodeProperty : int16_t {
    upC,
    upL,
    upM,
    upN,
    upP,
    upS,
    upZ,
    upCc,
    upCf,
    upCn,
    upCo,
    upCs,
    upLC,
    upLl,
    upLm,
    upLo,
    upLt,
    upLu,
    upMc,
    upMe,
    upMn,
    upNd,
    upNl,
    upNo,
    upPc,
    upPd,
    upPe,
    upPf,
    upPi,
    upPo,
    upPs,
    upSc,
    upSk,
    upSm,
    upSo,
    upZl,
    upZp,
    upZs,
    upUnKnown,
    upArabic,
    upImperialAramaic,
    upArmenian,
    upAvestan,
    upBalinese,
    upBamum,
    upBatak,
    upBengali,
    upBopomofo,
    upBrahmi,
    upBraille,
    upBuginese,
    upBuhid,
    upChakma,
    upCanadianAboriginal,
    upCarian,
    upCham,
    upCherokee,
    upCoptic,
    upCypriot,
    upCyrillic,
    upDevanagari,
    upDeseret,
    upEgyptianHieroglyphs,
    upEthiopic,
    upGeorgian,
    upGlagolitic,
    upGothic,
    upGreek,
    upGujarati,
    upGurmukhi,
    upHangul,
    upHan,
    upHanunoo,
    upHebrew,
    upHiragana,
    upKatakanaOrHiragana,
    upOldItalic,
    upJavanese,
    upKayahLi,
    upKatakana,
    upKharoshthi,
    upKhmer,
    upKannada,
    upKaithi,
    upTaiTham,
    upLao,
    upLatin,
    upLepcha,
    upLimbu,
    upLinearB,
    upLisu,
    upLycian,
    upLydian,
    upMandaic,
    upMeroiticCursive,
    upMeroiticHieroglyphs,
    upMalayalam,
    upMongolian,
    upMeeteiMayek,
    upMyanmar,
    upNko,
    upOgham,
    upOlChiki,
    upOldTurkic,
    upOriya,
    upOsmanya,
    upPhagsPa,
    upInscriptionalPahlavi,
    upPhoenician,
    upMiao,
    upInscriptionalParthian,
    upRejang,
    upRunic,
    upSamaritan,
    upOldSouthArabian,
    upSaurashtra,
    upShavian,
    upSharada,
    upSinhala,
    upSoraSompeng,
    upSundanese,
    upSylotiNagri,
    upSyriac,
    upTagbanwa,
    upTakri,
    upTaiLe,
    upNewTaiLue,
    upTamil,
    upTaiViet,
    upTelugu,
    upTifinagh,
    upTagalog,
    upThaana,
    upThai,
    upTibetan,
    upUgaritic,
    upVai,
    upOldPersian,
    upCuneiform,
    upYi,
    upInherited,
    upCommon,
    upInBasicLatin,
    upInLatin1Supplement,
    upInLatinExtendedA,
    upInLatinExtendedB,
    upInIPAExtensions,
    upInSpacingModifierLetters,
    upInCombiningDiacriticalMarks,
    upInGreekandCoptic,
    upInCyrillic,
    upInCyrillicSupplement,
    upInArmenian,
    upInHebrew,
    upInArabic,
    upInSyriac,
    upInArabicSupplement,
    upInThaana,
    upInNKo,
    upInSamaritan,
    upInMandaic,
    upInArabicExtendedA,
    upInDevanagari,
    upInBengali,
    upInGurmukhi,
    upInGujarati,
    upInOriya,
    upInTamil,
    upInTelugu,
    upInKannada,
    upInMalayalam,
    upInSinhala,
    upInThai,
    upInLao,
    upInTibetan,
    upInMyanmar,
    upInGeorgian,
    upInHangulJamo,
    upInEthiopic,
    upInEthiopicSupplement,
    upInCherokee,
    upInUnifiedCanadianAboriginalSyllabics,
    upInOgham,
    upInRunic,
    upInTagalog,
    upInHanunoo,
    upInBuhid,
    upInTagbanwa,
    upInKhmer,
    upInMongolian,
    upInUnifiedCanadianAboriginalSyllabicsExtended,
    upInLimbu,
    upInTaiLe,
    upInNewTaiLue,
    upInKhmerSymbols,
    upInBuginese,
    upInTaiTham,
    upInBalinese,
    upInSundanese,
    upInBatak,
    upInLepcha,
    upInOlChiki,
    upInSundaneseSupplement,
    upInVedicExtensions,
    upInPhoneticExtensions,
    upInPhoneticExtensionsSupplement,
    upInCombiningDiacriticalMarksSupplement,
    upInLatinExtendedAdditional,
    upInGreekExtended,
    upInGeneralPunctuation,
    upInSuperscriptsandSubscripts,
    upInCurrencySymbols,
    upInCombiningDiacriticalMarksforSymbols,
    upInLetterlikeSymbols,
    upInNumberForms,
    upInArrows,
    upInMathematicalOperators,
    upInMiscellaneousTechnical,
    upInControlPictures,
    upInOpticalCharacterRecognition,
    upInEnclosedAlphanumerics,
    upInBoxDrawing,
    upInBlockElements,
    upInGeometricShapes,
    upInMiscellaneousSymbols,
    upInDingbats,
    upInMiscellaneousMathematicalSymbolsA,
    upInSupplementalArrowsA,
    upInBraillePatterns,
    upInSupplementalArrowsB,
    upInMiscellaneousMathematicalSymbolsB,
    upInSupplementalMathematicalOperators,
    upInMiscellaneousSymbolsandArrows,
    upInGlagolitic,
    upInLatinExtendedC,
    upInCoptic,
    upInGeorgianSupplement,
    upInTifinagh,
    upInEthiopicExtended,
    upInCyrillicExtendedA,
    upInSupplementalPunctuation,
    upInCJKRadicalsSupplement,
    upInKangxiRadicals,
    upInIdeographicDescriptionCharacters,
    upInCJKSymbolsandPunctuation,
    upInHiragana,
    upInKatakana,
    upInBopomofo,
    upInHangulCompatibilityJamo,
    upInKanbun,
    upInBopomofoExtended,
    upInCJKStrokes,
    upInKatakanaPhoneticExtensions,
    upInEnclosedCJKLettersandMonths,
    upInCJKCompatibility,
    upInCJKUnifiedIdeographsExtensionA,
    upInYijingHexagramSymbols,
    upInCJKUnifiedIdeographs,
    upInYiSyllables,
    upInYiRadicals,
    upInLisu,
    upInVai,
    upInCyrillicExtendedB,
    upInBamum,
    upInModifierToneLetters,
    upInLatinExtendedD,
    upInSylotiNagri,
    upInCommonIndicNumberForms,
    upInPhagspa,
    upInSaurashtra,
    upInDevanagariExtended,
    upInKayahLi,
    upInRejang,
    upInHangulJamoExtendedA,
    upInJavanese,
    upInCham,
    upInMyanmarExtendedA,
    upInTaiViet,
    upInMeeteiMayekExtensions,
    upInEthiopicExtendedA,
    upInMeeteiMayek,
    upInHangulSyllables,
    upInHangulJamoExtendedB,
    upInHighSurrogates,
    upInHighPrivateUseSurrogates,
    upInLowSurrogates,
    upInPrivateUseArea,
    upInCJKCompatibilityIdeographs,
    upInAlphabeticPresentationForms,
    upInArabicPresentationFormsA,
    upInVariationSelectors,
    upInVerticalForms,
    upInCombiningHalfMarks,
    upInCJKCompatibilityForms,
    upInSmallFormVariants,
    upInArabicPresentationFormsB,
    upInHalfwidthandFullwidthForms,
    upInSpecials,
    upInLinearBSyllabary,
    upInLinearBIdeograms,
    upInAegeanNumbers,
    upInAncientGreekNumbers,
    upInAncientSymbols,
    upInPhaistosDisc,
    upInLycian,
    upInCarian,
    upInOldItalic,
    upInGothic,
    upInUgaritic,
    upInOldPersian,
    upInDeseret,
    upInShavian,
    upInOsmanya,
    upInCypriotSyllabary,
    upInImperialAramaic,
    upInPhoenician,
    upInLydian,
    upInMeroiticHieroglyphs,
    upInMeroiticCursive,
    upInKharoshthi,
    upInOldSouthArabian,
    upInAvestan,
    upInInscriptionalParthian,
    upInInscriptionalPahlavi,
    upInOldTurkic,
    upInRumiNumeralSymbols,
    upInBrahmi,
    upInKaithi,
    upInSoraSompeng,
    upInChakma,
    upInSharada,
    upInTakri,
    upInCuneiform,
    upInCuneiformNumbersandPunctuation,
    upInEgyptianHieroglyphs,
    upInBamumSupplement,
    upInMiao,
    upInKanaSupplement,
    upInByzantineMusicalSymbols,
    upInMusicalSymbols,
    upInAncientGreekMusicalNotation,
    upInTaiXuanJingSymbols,
    upInCountingRodNumerals,
    upInMathematicalAlphanumericSymbols,
    upInArabicMathematicalAlphabeticSymbols,
    upInMahjongTiles,
    upInDominoTiles,
    upInPlayingCards,
    upInEnclosedAlphanumericSupplement,
    upInEnclosedIdeographicSupplement,
    upInMiscellaneousSymbolsAndPictographs,
    upInEmoticons,
    upInTransportAndMapSymbols,
    upInAlchemicalSymbols,
    upInCJKUnifiedIdeographsExtensionB,
    upInCJKUnifiedIdeographsExtensionC,
    upInCJKUnifiedIdeographsExtensionD,
    upInCJKCompatibilityIdeographsSupplement,
    upInTags,
    upInVariationSelectorsSupplement,
    upInSupplementaryPrivateUseAreaA,
    upInSupplementaryPrivateUseAreaB,
};
constexpr int UnicodePropertyCount = 362;
constexpr int UnicodeCategoryFirst = upCc;    // 7 + stored category number
constexpr int UnicodeScriptFirst = upUnKnown; // 38 + stored script number
constexpr int UnicodeBlockFirst = upInBasicLatin;

// Stored category numbers (UnicodeCategory of a code point).
enum TUnicodeCategory : uint8_t {
    ucCc,
    ucCf,
    ucCn,
    ucCo,
    ucCs,
    ucLC,
    ucLl,
    ucLm,
    ucLo,
    ucLt,
    ucLu,
    ucMc,
    ucMe,
    ucMn,
    ucNd,
    ucNl,
    ucNo,
    ucPc,
    ucPd,
    ucPe,
    ucPf,
    ucPi,
    ucPo,
    ucPs,
    ucSc,
    ucSk,
    ucSm,
    ucSo,
    ucZl,
    ucZp,
    ucZs
};

// Engine options of a pattern (two bytes).
enum class TREOption : uint8_t {
    roNone,
    roIgnoreCase,
    roMultiLine,
    roNamedGroupOnly,
    roSingleLine,
    roExtended,
    roIgnoreWidth,
    roIgnoreKana,
    roDefinedCharClassLegacy,
    roAutoCallout,
    roASCIICharClass,
    roASCIIOnly
};
using TREOptions = plat::EnumSet<TREOption, 2>;

enum TRECompareOption : uint8_t { coIgnoreCase, coIgnoreWidth, coIgnoreKana, coASCIIOnly };
using TRECompareOptions = plat::EnumSet<TRECompareOption, 1>;

enum TREPosixClassKind : uint8_t {
    pckNone,
    pckAlnum,
    pckAlpha,
    pckAscii,
    pckBlank,
    pckCntrl,
    pckDigit,
    pckGraph,
    pckLower,
    pckPrint,
    pckUpper,
    pckPunct,
    pckSpace,
    pckSpacePerl,
    pckSpaceVertical,
    pckSpaceHorizontal,
    pckXdigit,
    pckWord,
    pckAny,
    pckAssigned
};

// One shared record of per-code-point data.
struct TUnicodeCharTypeRec {
    uint8_t Script;
    uint8_t Category;
    int16_t FoldCase; // index into the folding table, -1 none
};

// Pending code points of a case folding that yields more than one character; zero before a scan.
struct TUnicodeMultiChar {
    int Count = 0;     // pending code points left
    int Index = 0;     // next pending one
    int SourceLen = 0; // units of the source character, handed to the caller with the last one
    UCChar Chars[3] = {0, 0, 0};
};

// The data record of cp (two table reads).
const TUnicodeCharTypeRec& GetUnicodeCharType(UCChar cp);
// The stored category number of cp.
inline uint8_t UnicodeCategory(UCChar cp) {
    return GetUnicodeCharType(cp).Category;
}
// The major category (upC .. upZ) of a stored category number.
TUnicodeProperty UnicodeMajorCategory(uint8_t category);
// Fills buffer with the full case folding of cp (count 1 and cp itself when it has none).
void GetUnicodeFoldCase(UCChar cp, TUnicodeMultiChar& buffer);
// Empties a fold buffer.
void ClearUnicodeMultiChar(TUnicodeMultiChar& buffer);
// The block of cp; InBasicLatin for a code point in no block.
TUnicodeProperty GetUnicodeBlock(UCChar cp);
// True when cp has property prop (major or general category, script or block).
bool IsUnicodeProperty(UCChar cp, int prop);
// The compare options that a set of engine options implies.
TRECompareOptions REOptionsToRECompareOptions(TREOptions options);

// The property value of a pattern name (case-insensitive, "L&" for LC), -1 when unknown.
int FindPropertyName(QStringView name);
// Number of names the property list holds.
int PropertyNameCount();
// The pattern name of a property value.
QString UnicodePropertyName(int prop);
// The POSIX class of a name (case-insensitive), pckNone when unknown.
TREPosixClassKind FindPosixClassName(QStringView name);

// The code point at P (a surrogate pair combined when its low half lies before PEnd).
UCChar ToUChar(const char16_t* P, const char16_t* PEnd = nullptr);
// UTF-16 text of an array of code points.
QString UCharArrayToString(const UCharArray& chars);
// Appends cp to s as UTF-16.
void AppendUChar(QString& s, UCChar cp);
// One code point at P folded under options; Len = units to move past (0 while folding is pending).
UCChar GetREChar(const char16_t* P, int& Len, TRECompareOptions options, TUnicodeMultiChar& buffer,
                 const char16_t* PEnd = nullptr);

// Whole-string conversions.
QString ToFoldCase(QStringView s, bool asciiOnly);
QString ToHalf(QStringView s);
QString ToWide(QStringView s);
QString ToHiragana(QStringView s);
QString ToKatakana(QStringView s);
// Single-code-point forms used when classes are built (a result of several characters leaves cp).
UCChar ToWideChar(UCChar cp);
UCChar ToHalfChar(UCChar cp);
UCChar ToHiraganaChar(UCChar cp);
UCChar ToKatakanaChar(UCChar cp);

// Class tests on one code point.
bool IsWordU(UCChar cp);
bool IsAlnumU(UCChar cp);
bool IsGraphU(UCChar cp);
bool IsPrintU(UCChar cp);
// POSIX class membership of an ASCII code point.
bool IsPosixClassA(UCChar cp, TREPosixClassKind kind, bool ignoreCase);

// Comparisons: 0 when S2 (MaxLen units) compares equal at S1 (text up to S1End), else the difference
// of the first unequal code points; Len = units consumed from S1.
int REStrLComp(const char16_t* S1, const char16_t* S1End, const char16_t* S2, int MaxLen);
int REStrLIAComp(const char16_t* S1, const char16_t* S1End, const char16_t* S2, int MaxLen);
int REStrLIComp(const char16_t* S1, const char16_t* S1End, const char16_t* S2, int MaxLen, int& Len);
int REStrLJComp(const char16_t* S1, const char16_t* S1End, const char16_t* S2, int MaxLen,
                TRECompareOptions options, int& Len);
// Compares under options with the comparison that fits them; Len = units consumed from S1.
int REStrCompOptions(const char16_t* S1, const char16_t* S1End, const char16_t* S2, int MaxLen,
                     TRECompareOptions options, int& Len);
// Units of the character at P as a folded reading sees it (a surrogate pair, or under width folding
// a half-width kana with its sound mark); a search never starts a match inside one.
int RECharStep(const char16_t* P, const char16_t* PEnd, TRECompareOptions options);
// First position in S1 .. S1 + Len1 where S2 (Len2 units) compares equal under options; nullptr none.
const char16_t* REStrPos(const char16_t* S1, int Len1, const char16_t* S2, TRECompareOptions options,
                         int& MatchLen, int Len2);
// Moves P over Count combining sequences (a non-mark and the marks after it), not beyond PEnd.
void CharNextForCombiningSequence(const char16_t*& P, int Count, const char16_t* PEnd);
