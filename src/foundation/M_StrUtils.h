// Small text routines: lines and multi-line captions, the next parameter of a command line,
// blanks and short forms, string tests, comparison with the Windows flags (the program's own
// width, kana, case and symbol folding, then Japanese collation), sorted string lists and
// NUL-terminated text pointers. Stateless; 1-based positions where a routine takes one.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

class QFontMetrics;

// Comparison flags as the Windows comparison takes them.
enum : uint32_t {
    NORM_IGNORECASE = 0x00000001,
    NORM_IGNORENONSPACE = 0x00000002,
    NORM_IGNORESYMBOLS = 0x00000004,
    LINGUISTIC_IGNORECASE = 0x00000010,
    LINGUISTIC_IGNOREDIACRITIC = 0x00000020,
    SORT_STRINGSORT = 0x00001000,
    NORM_IGNOREKANATYPE = 0x00010000,
    NORM_IGNOREWIDTH = 0x00020000,
};
// The locale identifier of Japanese; the only locale comparisons use.
inline constexpr uint32_t LOCALE_JAPANESE = 0x0411;

// From the 1-based From up to and including the next line end (a NUL ends the line before it).
void GetLineFromStr(QStringView S, int32_t From, QString& Line);
// The line at P up to NUL, CR or LF; P moves behind its line end (CR LF and LF CR count as one).
void ReadLine(const char16_t*& P, int32_t Capacity, bool SkipEmpty, QString& Line);
// Every Key character replaced by LF.
void GetCaption_LF_Decode(QStringView S, char16_t Key, QString& Result);
// 1 plus the number of LF characters.
int32_t GetCaptionLineCount(QStringView S);
// The N-th (from 0) LF-separated line; the last line for N beyond it.
void GetCaptionLineStr(QStringView S, int32_t N, QString& Line);
// The widest line of the caption in the font; 0 for an empty text.
int32_t GetCaption_Width(QStringView S, const QFontMetrics& Canvas);
// Line count times (height of "A" + 1).
int32_t GetCaption_Height(QStringView S, const QFontMetrics& Canvas);

// Takes the next parameter of a command line (quotes removed) and returns the position behind it.
const char16_t* GetParamStr_S(const char16_t* P, QString& Param);

// Deletes Count characters at the 1-based Index and inserts Sub there.
void Replace(QString& S, int32_t Index, int32_t Count, QStringView Sub);
// N blanks.
void GetSpace(int32_t N, QString& S);
// The first N characters and Suffix when Text has N characters or more; else Text.
void ShortenStr(QStringView Text, QStringView Suffix, int32_t N, QString& Result);
// True for a non-empty text of TAB, blank and U+3000 only.
bool IsStrSpace(QStringView S);
// True for a non-empty text of 0-9 and commas only.
bool IsNumberStr(QStringView S);
// True for 0x or 0X followed by at least one hexadecimal digit and nothing else.
bool Is16NumberStr(QStringView S);
// The comparison of two Shift_JIS texts with the Windows flags: -1, 0 or 1.
int32_t CompStrA(const QByteArray& S1, const QByteArray& S2, uint32_t Flags, uint32_t Locale);
// The comparison of two texts with the Windows flags: -1, 0 or 1.
int32_t CompStrW(QStringView S1, QStringView S2, uint32_t Flags, uint32_t Locale);
// The index of the first item equal to S (case-sensitive); -1 when there is none.
int32_t IndexOfStrings(QStringView S, const QStringList* List);
// The first index from From on whose item sorts after S (ordinal); the count when none does.
int32_t GetSortOrder(const QStringList& List, QStringView S, int32_t From);
// Sorts the items L..R in place by ordinal, case-sensitive comparison.
void StringListSort(QStringList& List, int32_t L, int32_t R);
// Adds the pieces of S between delimiters (empty ones too, but not a trailing empty one).
void SetStringsFromDelimiterStr(QStringList& List, QStringView S, char16_t Delimiter);

// True for any non-null pointer.
bool CheckPChar(const char16_t* P);
bool CheckPChar(const char* P);
// The number of units before the first NUL; 0 for null.
int64_t PCharLen(const char16_t* P);
int64_t PCharLen(const char* P);
// Exactly Count units from P, NULs included; empty for null P or Count 0.
void GetStringFromPChar(const char16_t* P, QString& S, int64_t Count);
void GetStringFromPChar(const char* P, QByteArray& S, int64_t Count);
