// Surrogate-pair tests and formatting, number texts (thousands separators, digits only,
// hexadecimal normalisation), the natural order of names and the seed numbers of the text
// processing random functions. Number texts use "," and "." whatever the machine's locale.
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <cstdint>

// True for a leading (high) surrogate D800-DBFF.
bool UpperSurrogatesPair(char16_t C);
bool UpperSurrogatesPair(QChar C);
// True for a trailing (low) surrogate DC00-DFFF.
bool LowerSurrogatesPair(char16_t C);
bool LowerSurrogatesPair(QChar C);
// The code point of a surrogate pair; 0 when the two units are not one.
int64_t EncodeSurrogatesPair(char16_t High, char16_t Low);
// "U+" and the pair's code point in upper-case hexadecimal ("U+0" for an invalid pair).
void SurrogatesPairFormat(char16_t High, char16_t Low, QString& S);
// "U+" followed by Text without a leading "$", "0x" or "0X".
void UnicodeFormat(QStringView Text, QString& S);

// The value rounded to an integer with thousands separators.
void ThousandFormat(long double Value, QString& S);
// Commas inserted every three digits into the integer part; a text that is no number unchanged.
void AddCommaToNumber(QStringView Text, QString& S);
// AddCommaToNumber in place.
void SetThousandComma(QString& Text);
// Only the digits 0-9 of Text.
void GetNumberOnly(QStringView Text, QString& S);
// Text without commas.
void RemoveCommaFromNumber(QStringView Text, QString& S);
// Only +, - and 0-9 (and "." when AllowPoint is set).
void ExtractNumber(QStringView Text, bool AllowPoint, QString& S);
// A hexadecimal text normalised for conversion: "-" when negative, "$" and the digits.
void ModifyNumber16(QStringView Text, QString& S);
// 0 for an empty text, else the integer (decimal, or hexadecimal after "$", "0x");
// raises EConvertError for a text that is not one.
int32_t StrToIntA(const QString& Text);

// The natural order of two names (runs of digits compare by value): -1, 0 or 1.
int32_t CompareStrNumName(QStringView S1, QStringView S2, bool CaseSensitive);
// The shorter text first; texts of equal length by case-insensitive Japanese comparison.
int32_t CompareIntStr(QStringView S1, QStringView S2);

// The sum of the products of the text's UTF-8 bytes taken in groups of three (32-bit, wrapping).
int32_t GetRandomNumberFromStr(QStringView Text);
// The sum of the text's UTF-8 bytes.
int32_t GetRandomNumberFromStrPlus(QStringView Text);
// (year*365 + month*30 + day - 584396) * 1440 + hour*60 + minute.
int32_t GetRandomNumberFromDateTime(const QDate& ADate, const QTime& ATime);
