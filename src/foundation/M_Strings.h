// Japanese character conversions (width, hiragana/katakana, half-width katakana), character
// classes of UTF-16 code units, the escaped forms of control characters, tab-width lists and
// the double-quote helpers of CSV fields. All functions are pure; surrogate code units are never
// changed by the conversions, and only the katakana width conversions change a text's length.
#pragma once

#include "M_Types.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

// ASCII characters whose class is in Classes become their full-width forms (same length).
void HankakuToZenkaku_Unicode(QStringView Text, TChangeChars Classes, QString& Result);
// Full-width forms whose ASCII class is in Classes become ASCII (U+FF3C and U+FFE5 a backslash).
void ZenkakuToHankaku_Unicode(QStringView Text, TChangeChars Classes, QString& Result);
// Hiragana become katakana.
void HiraganaToKatakana_Unicode(QStringView Text, QString& Result);
// Katakana become hiragana (ヵ, ヶ and ー stay).
void KatakanaToHiragana_Unicode(QStringView Text, QString& Result);
// Half-width katakana become full-width, a following sound mark merging into a voiced letter.
void Katakana_HankakuToZenkaku_Unicode(QStringView Text, QString& Result);
// Full-width katakana become half-width; a voiced letter becomes its letter and a sound mark.
void Katakana_ZenkakuToHankaku_Unicode(QStringView Text, QString& Result);
// The character class 0-22 of a code unit, as caret movement and word selection use it.
int32_t GetUniCodeType(char16_t C);
// True for A-Z, a-z and the underscore.
bool HankakuAlphabet(char16_t C);
// True for controls, the blank and the ASCII symbols other than the underscore.
bool HankakuSymbol(char16_t C);
// A-Z lowered; every other code unit unchanged.
char16_t LowerCaseChar(char16_t C);
// The text up to its first NUL with every character that has a half-width form replaced by it
// (full-width ASCII, ideographic blank, katakana with their sound marks, U+FFE5 to U+00A5, ...).
void ZenToHan(QStringView Text, QString& Result);
// Folds every width variant to one form (full-width katakana, ASCII, ...) for comparisons.
QString FoldWidthForCompare(QStringView Text);

// Code units 00-20, 7F-9F and U+3000 written as Prefix + hexadecimal code + Suffix.
void CtrlToStr(QStringView Text, const QString& Prefix, const QString& Suffix, bool Upper, bool ShowBlank,
               bool ShowIdeographicBlank, QString& Result);
// CtrlToStr with "[" and "]" in upper case: a TAB shows as [09].
void CtrlToStrUse(QStringView Text, bool ShowBlank, bool ShowIdeographicBlank, QString& Result);
// Code units below 20 and in 7F-9F written as "\x" and two upper-case hexadecimal digits.
void CtrlToStr_RegEx(QStringView Text, QString& Result);
// The escapes of a search text read back: \xH or \xHH gives that code, \c gives c.
void ChangeStrToCtrlCode(QStringView Text, QString& Result);

// The tab widths of a list of numbers separated by blanks or commas (each at most 32); empty
// when the text holds anything else. An empty text counts as "2".
void GetTabWidthsFromStr(QStringView Text, std::vector<int32_t>& Widths);

// True when S has two characters or more and begins and ends with a double quote.
bool SandwichedByDblQuart(const QByteArray& S);
bool SandwichedByDblQuartW(QStringView S);
// The same test in a JIS stream, counting only quotes read in ASCII mode.
bool SandwichedByDblQuart_JIS(const QByteArray& S);
// Every double quote doubled.
void Duplicate_DoubleQuart(const QByteArray& S, QByteArray& Result);
void Duplicate_DoubleQuartW(QStringView S, QString& Result);
// Every double quote read in ASCII mode of a JIS stream doubled.
void Duplicate_DoubleQuart_JIS(const QByteArray& S, QByteArray& Result);
// The quoting choice stored as "０" to "５": 0 to 5, any other text 0.
int32_t GetDblQuartType(QStringView S);
// The stored text of a quoting choice; "０" outside 0-5.
void GetDblQuartTypeStr(int32_t Type, QString& S);
// S enclosed in double quotes.
void ModifyCommandLine(QStringView S, QString& Result);
