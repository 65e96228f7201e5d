#include "Editors_SwapText.h"

#include <QFileInfo>
#include <cstring>
#include <exception>
#include <string_view>

#include "ByteRuns.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_UndoFiles.h"
#include "platform/BinaryIO.h"
#include "platform/FileReader.h"

namespace {

// The UTF-16 units of well-formed UTF-8 text, control bytes one each; -1 when a byte starts no
// well-formed character (the decoder would replace it).
int64_t Utf8Units(const uint8_t* p, int64_t n) {
    int64_t units = 0, i = 0;
    while (i < n) {
        const TUtf8Run r = ScanUtf8Run(p, n, i, false);
        if (!r.Valid) return -1;
        units += r.Chars;
        i = r.End;
        if (i >= n) break;
        if (p[i] >= 0x20 && p[i] != 0x7F) return -1;
        ++units;
        ++i;
    }
    return units;
}

// Where the first Units UTF-16 units of the well-formed UTF-8 text p[0..n) end; -1 when that is
// inside a surrogate pair.
int64_t Utf8Prefix(const uint8_t* p, int64_t n, int64_t units) {
    int64_t i = 0, u = 0;
    while (u < units && i < n) {
        const TUtf8Run r = ScanUtf8Run(p, n, i, false);
        if (u + r.Chars <= units) {
            u += r.Chars;
            i = r.End;
            if (u < units && i < n) {
                ++u; // the control byte that ended the run
                ++i;
            }
            continue;
        }
        // the end lies inside this run: its characters one by one
        while (u < units) {
            const uint8_t b = p[i];
            const int64_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            const int64_t w = len == 4 ? 2 : 1;
            if (u + w > units) return -1;
            u += w;
            i += len;
        }
    }
    return i;
}

} // namespace

bool ReadSwapTextBytes(TCustomEditor* Editor, PStrMass Mass, QByteArray& Bytes, TCharacterCodeType& Code) {
    if (!Editor || !Editor->FCommon || !Mass || !Mass->MassStr.isEmpty() || Mass->MassFileNameNum < 0)
        return false;
    const TCommonData& c = *Editor->FCommon;
    if (c.C_Compressed) return false;
    // The work code as the loader reads it: an unset one is Shift_JIS.
    Code = c.C_WorkFileCharCode == ccUTF8 || c.C_WorkFileCharCode == ccUTF16LE_BOM ? c.C_WorkFileCharCode
                                                                                    : ccShift_JIS;
    const int64_t unit = Code == ccUTF16LE_BOM ? 2 : 1;
    try {
        plat::FileReader f(GetWorkStrFileName(&c, Mass->MassFileNameNum, false));
        const int64_t size = f.Size();
        char head[4];
        if (f.Read(head, 4) != 4) return false;
        const int64_t h = plat::BinaryReader(QByteArray::fromRawData(head, 4), f.Path()).I32() * unit;
        if (h < 0 || 4 + h > size) return false;
        Bytes.resize(qsizetype(h));
        if (f.Read(Bytes.data(), h) != h) return false;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool ReadSwapTextUtf8(TCustomEditor* Editor, PStrMass Mass, int64_t MaxUnits, bool ChangeCRLF,
                      QByteArray& Bytes, int64_t& Taken, int64_t& Units) {
    Taken = Units = 0;
    if (!Editor || !Editor->FCommon || !Mass || !Mass->MassStr.isEmpty() || Mass->MassFileNameNum < 0)
        return false;
    TCharacterCodeType code = ccNone;
    if (Editor->FCommon->C_WorkFileCharCode != ccUTF8 || !ReadSwapTextBytes(Editor, Mass, Bytes, code))
        return false;
    const auto* p = reinterpret_cast<const uint8_t*>(Bytes.constData());
    const int64_t n = Bytes.size();
    // the text the loader decodes: all but the end sentinel of the last block
    const bool sentinel = n > 0 && p[n - 1] == 0x1A;
    const int64_t body = sentinel ? n - 1 : n;
    if (Utf8Units(p, body) != Mass->CharCount - (sentinel ? 1 : 0)) return false;
    const std::string_view text(Bytes.constData(), size_t(body));
    if (text.find("\xEF\xBF\xBF") != std::string_view::npos) return false;
    Taken = Mass->CharCount - (sentinel ? 1 : 0);
    if (MaxUnits < Taken) {
        const int64_t end = Utf8Prefix(p, body, std::max<int64_t>(0, MaxUnits));
        if (end < 0) return false;
        Taken = std::max<int64_t>(0, MaxUnits);
        Bytes.truncate(qsizetype(end));
    } else if (sentinel) {
        return false; // the copy reaches the end of the text: the walk ends it there
    }
    const int64_t kept = Bytes.size();
    Units = Taken;
    const qsizetype codes = ChangeCRLF ? Bytes.count(char(LEC_CRLF)) : 0;
    if (codes > 0) {
        QByteArray wide(Bytes.size() + codes, Qt::Uninitialized);
        char* o = wide.data();
        const char* s = Bytes.constData();
        const char* const end = s + kept;
        while (s < end) {
            const auto* q = static_cast<const char*>(std::memchr(s, LEC_CRLF, size_t(end - s)));
            const char* stop = q ? q : end;
            std::memcpy(o, s, size_t(stop - s));
            o += stop - s;
            s = stop;
            if (s < end) {
                *o++ = '\r';
                *o++ = '\n';
                ++s;
            }
        }
        Bytes = std::move(wide);
        Units += codes;
    }
    return true;
}

int64_t WriteJournalBytes(TCustomEditor* Editor, QFile*& F, const QByteArray& Bytes, int64_t& Pos, bool* NewPart) {
    constexpr qsizetype kPiece = 262144;
    for (qsizetype at = 0; at < Bytes.size(); at += kPiece) {
        const QByteArray piece =
            QByteArray::fromRawData(Bytes.constData() + at, std::min<qsizetype>(kPiece, Bytes.size() - at));
        int64_t n = piece.size();
        if (Write_AnsiChar(Editor, F, piece, Pos, n) && NewPart) *NewPart = true;
    }
    return Bytes.size();
}
