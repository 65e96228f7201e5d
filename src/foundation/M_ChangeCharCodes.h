// Conversion of text between the program's encodings. Shift_JIS, JIS and EUC-JP convert among
// themselves by the program's own arithmetic; everything to or from UTF-16, UTF-8 and UTF-7 goes
// through code page 932 or the Unicode code pages of the platform layer. JIS and EUC-JP always
// pass through Shift_JIS: one mapping for the same bytes everywhere, so a load and a save of a
// JIS or EUC-JP file give back its bytes. None of the converters raises for malformed input.
#pragma once

#include "M_Types.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Code pages the program uses, one per byte encoding.
enum : uint16_t { CP_SHIFT_JIS = 932, CP_EUC_JP = 20932, CP_JIS = 50222, CP_UTF7 = 65000, CP_UTF8 = 65001 };

// The general conversion from FromCode to ToCode: byte sources come from Src, UTF-16 ones from
// Text; byte results go to Dest (cleared first), UTF-16 results to Text. Line ends are kept.
void ChangeCharCode(QByteArrayView Src, QString& Text, TCharacterCodeType FromCode, TCharacterCodeType ToCode,
                    QByteArray& Dest);
// Shift_JIS bytes converted to ToCode and stamped with its code page; other codes leave Dest.
void Shift_JIS_CharCode(QByteArrayView Src, TCharacterCodeType ToCode, RawByteString& Dest);

// Bytes of CodePage converted to Shift_JIS; an unknown code page leaves Dest as it was.
void ToSJis(QByteArrayView Data, int CodePage, QByteArray& Dest);
// Bytes of CodePage converted to JIS; an unknown code page gives an empty Dest.
void ToJis(QByteArrayView Data, int CodePage, QByteArray& Dest);
// Bytes of CodePage converted to EUC-JP; an unknown code page gives an empty Dest.
void ToEUCjp(QByteArrayView Data, int CodePage, QByteArray& Dest);
// Bytes of CodePage converted to UTF-8; an unknown code page leaves Dest as it was.
void ToUTF8(QByteArrayView Data, int CodePage, QByteArray& Dest);
// Bytes of CodePage converted to UTF-7; an unknown code page leaves Dest as it was.
void ToUTF7(QByteArrayView Data, int CodePage, QByteArray& Dest);
// Bytes of CodePage decoded to UTF-16; an unknown code page leaves Text as it was.
void ToUTF16(QByteArrayView Data, int CodePage, QString& Text);

// UTF-16 text encoded in Shift_JIS ("?" for characters code page 932 cannot hold).
void ToSJis(QStringView Text, QByteArray& Dest);
// UTF-16 text encoded in JIS.
void ToJis(QStringView Text, QByteArray& Dest);
// UTF-16 text encoded in EUC-JP.
void ToEUCjp(QStringView Text, QByteArray& Dest);
// UTF-16 text encoded in UTF-8.
void ToUTF8(QStringView Text, QByteArray& Dest);
// UTF-16 text encoded in UTF-7.
void ToUTF7(QStringView Text, QByteArray& Dest);

// File bytes to editor text: line ends rewritten to the given kinds, C0 controls kept only with
// KeepC0 (C1 controls are always kept by these four), then decoded.
void SJis_UTF16LE(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                  bool KeepC0, bool KeepC1, QString& Dest);
void EUCjp_UTF16LE(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                   bool KeepC0, bool KeepC1, QString& Dest);
void UTF7_UTF16LE(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                  bool KeepC0, bool KeepC1, QString& Dest);
void UTF8_UTF16LE(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                  bool KeepC0, bool KeepC1, QString& Dest);
// JIS bytes decoded to UTF-16, then line ends and both control filters applied to the text.
void Jis_UTF16LE(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                 bool KeepC0, bool KeepC1, QString& Dest);
// File bytes of a byte encoding (Shift_JIS, JIS, EUC-JP, UTF-8 with or without BOM, UTF-7) to
// editor text by the routine of that encoding above; false for any other code, Dest untouched.
bool Bytes_UTF16LE(TCharacterCodeType Code, QByteArrayView Src, TLineEndCodeType CRLFType,
                   TLineEndCodeType CRType, TLineEndCodeType LFType, bool KeepC0, bool KeepC1, QString& Dest);
// UTF-16 text encoded in UTF-8, then line ends and C0 controls rewritten on the bytes.
void UTF16LE_UTF8(QStringView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                  bool KeepC0, bool KeepC1, QByteArray& Dest);

// Bytes with line ends rewritten and C0 controls other than TAB dropped unless KeepCtrl; Dest is
// stamped with CodePage.
void Modify_AnsiString(QByteArrayView Src, int CodePage, TLineEndCodeType CRLFType, TLineEndCodeType CRType,
                       TLineEndCodeType LFType, bool KeepCtrl, RawByteString& Dest);
// Text with line ends rewritten; C0 controls (other than TAB) and U+007F kept only with KeepC0,
// U+0080-009F only with KeepC1.
void Modify_UnicodeString(QStringView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType,
                          TLineEndCodeType LFType, bool KeepC0, bool KeepC1, QString& Dest);

// JIS bytes to Shift_JIS (modes ASCII, JIS Roman, kanji, half-width katakana).
void JisToShift_Jis(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                    bool KeepCtrl, QByteArray& Dest);
// The mode switch (escape sequence) in effect after the JIS bytes p[0..n) when they start under
// the mode switch State (empty: the starting ASCII mode), as JisToShift_Jis reads them; SafeEnd :=
// the bytes that end on a character boundary. Text decoded in pieces carries the mode this way:
// each piece after the first is decoded with the switch in effect before it put in front.
QByteArray JisStateAfter(const uint8_t* p, int64_t n, QByteArray State, int64_t* SafeEnd = nullptr);
// Shift_JIS bytes to JIS, writing a mode switch only where the mode changes and ending in ASCII.
void Shift_JisToJis(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                    bool KeepCtrl, QByteArray& Dest);
// EUC-JP bytes to Shift_JIS.
void EUC_jpToShift_Jis(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType,
                       TLineEndCodeType LFType, bool KeepCtrl, QByteArray& Dest);
// Shift_JIS bytes to EUC-JP.
void Shift_JisToEUC_jp(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType,
                       TLineEndCodeType LFType, bool KeepCtrl, QByteArray& Dest);
// A JIS X 0208 pair (row and cell each plus 20 hex) turned into a Shift_JIS pair, in place.
void OtherCodeToShift_JIS(uint8_t& B1, uint8_t& B2);
// A Shift_JIS pair turned into a JIS X 0208 pair, in place.
void Shift_JisToOtherCode(uint8_t& B1, uint8_t& B2);

// The two bytes of one code unit exchanged.
void ChangeUnicodeChar(char16_t& C);
// Two code units exchanged.
void ExChangeUnicodeChars(char16_t& A, char16_t& B);
// Units FromIndex..ToIndex (1-based, inclusive) byte-swapped from little- to big-endian.
void ChangeUnicode_LE_BE(QString& S, int32_t FromIndex, int32_t ToIndex);
void Unicode_LE_BE(QString& S);
// Units FromIndex..ToIndex byte-swapped from big- to little-endian; a surrogate pair comes out
// high surrogate first whichever order it arrived in.
void ChangeUnicode_BE_LE(QString& S, int32_t FromIndex, int32_t ToIndex);
void Unicode_BE_LE(QString& S);
// Count units of a raw buffer from big- to little-endian, as ChangeUnicode_BE_LE; nothing for null.
void ChangeWideChar_BE_LE(char16_t* Buffer, int32_t Count);

// The code page of a non-empty byte string set without converting it.
void CodePageSet(RawByteString& S, uint16_t CodePage);
// The code page of an encoding set on a byte string (other encodings leave it alone).
void CodePageSet_CharCode(RawByteString& S, TCharacterCodeType Code);
// The code page of a byte encoding; 0 for the UTF-16 values and the others.
uint16_t CodePageOf(TCharacterCodeType Code);
