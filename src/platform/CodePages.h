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

// True for the code pages this layer converts.
bool IsSupportedCodePage(int codePage);
// Decodes bytes of the code page to UTF-16. Throws Exception for an unsupported code page.
QString DecodeCodePage(int codePage, QByteArrayView bytes);
// Appends the decoded bytes to `out` (no reallocation when `out` has room).
void DecodeCodePageAppend(int codePage, QByteArrayView bytes, QString& out);
// Encodes UTF-16 to the code page; `usedDefaultChar` tells whether any "?" stands for a character
// the code page cannot hold. Throws Exception for an unsupported code page.
QByteArray EncodeCodePage(int codePage, QStringView text, bool* usedDefaultChar = nullptr);
// Appends the encoded text to `out`.
void EncodeCodePageAppend(int codePage, QStringView text, QByteArray& out, bool* usedDefaultChar = nullptr);
// Appends the bytes of code page 932 re-encoded in UTF-8 to `out`, in one pass, exactly as decoding
// them to UTF-16 and encoding that in UTF-8 would.
void Sjis_Utf8Append(QByteArrayView bytes, QByteArray& out);
// True when every character of the text has a form in the code page.
bool CanEncode(int codePage, QStringView text);

}  // namespace plat
