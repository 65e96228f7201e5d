// Conversion between bytes in a Windows code page and UTF-16, for the code pages the program
// hands to the system: 932 (Shift_JIS with the NEC and IBM extensions), 65000 (UTF-7) and
// 65001 (UTF-8). EUC-JP and JIS are not code pages here: the foundation converts them itself.
// Decoding never fails: bytes the code page cannot decode become U+30FB (code page 932) or
// U+FFFD (UTF-8); encoding gives "?" for a character the code page cannot hold.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace plat {

enum : int { CP_SJIS = 932, CP_UTF7 = 65000, CP_UTF8 = 65001 };

// Code page 932: a lead byte and a trail byte behind it form one double-byte character; a lead
// byte before any other byte, or at the end, is a character of its own.
constexpr bool IsSjisLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
constexpr bool IsSjisTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// UTF-8: the bytes of the well-formed character at the start of `p[0..n)`, or 0 when none starts
// there (the byte is then read as U+FFFD on its own, as the decoder reads it).
constexpr int Utf8CharLen(const unsigned char* p, long long n)
{
    const unsigned char b = p[0];
    if (b < 0x80) return 1;
    int len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        lo = b == 0xE0 ? 0xA0 : 0x80;  // no overlong form
        hi = b == 0xED ? 0x9F : 0xBF;  // no surrogate
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        lo = b == 0xF0 ? 0x90 : 0x80;
        hi = b == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (n < len || p[1] < lo || p[1] > hi) return 0;
    for (int k = 2; k < len; ++k)
        if ((p[k] & 0xC0) != 0x80) return 0;
    return len;
}

// True for the code pages this layer converts.
bool IsSupportedCodePage(int codePage);
// The number of converters open on all threads; a thread's converters are closed when it ends.
int OpenConverterCount();
// Decodes bytes of the code page to UTF-16. Throws Exception for an unsupported code page.
QString DecodeCodePage(int codePage, QByteArrayView bytes);
// Appends the decoded bytes to `out` (no reallocation when `out` has room); `exact`, when given,
// tells whether encoding the appended text again gives the same bytes.
void DecodeCodePageAppend(int codePage, QByteArrayView bytes, QString& out, bool* exact = nullptr);
// Encodes UTF-16 to the code page; `usedDefaultChar` tells whether any "?" stands for a character
// the code page cannot hold, or (code page 932) a character was written as the bytes of another
// one, as U+301C is written as those of U+FF5E. Throws Exception for an unsupported code page.
QByteArray EncodeCodePage(int codePage, QStringView text, bool* usedDefaultChar = nullptr);
// Appends the encoded text to `out`.
void EncodeCodePageAppend(int codePage, QStringView text, QByteArray& out, bool* usedDefaultChar = nullptr);
// Appends the bytes of code page 932 re-encoded in UTF-8 to `out`, in one pass, exactly as decoding
// them to UTF-16 and encoding that in UTF-8 would.
void Sjis_Utf8Append(QByteArrayView bytes, QByteArray& out);
// True when encoding the text in the code page gives exactly `bytes` (without a copy of the whole).
bool EncodesAs(int codePage, QStringView text, QByteArrayView bytes);
// True when every character of the text has a form in the code page that reads back as itself.
bool CanEncode(int codePage, QStringView text);
// True when decoding the bytes of code page 932 and encoding the text again gives the same bytes: no
// lead byte stands alone and every double-byte code is the one its character is written as.
bool SjisBytesExact(const unsigned char* p, long long n);

}  // namespace plat
