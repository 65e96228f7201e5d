#include "Editors_SwapText.h"

#include <QFileInfo>
#include <cstring>
#include <exception>
#include <string_view>

#include "ByteRuns.h"
#include "Editors.h"
#include "Editors_Assist.h"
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

} // namespace

bool ReadSwapTextUtf8(TCustomEditor* Editor, PStrMass Mass, bool ChangeCRLF, QByteArray& Bytes,
                      int64_t& Units) {
    Units = 0;
    if (!Editor || !Editor->FCommon || !Mass || !Mass->MassStr.isEmpty() || Mass->MassFileNameNum < 0)
        return false;
    TCommonData& c = *Editor->FCommon;
    if (c.C_WorkFileCharCode != ccUTF8 || c.C_Compressed) return false;
    try {
        const QString name = GetWorkStrFileName(&c, Mass->MassFileNameNum, false);
        if (!QFileInfo(name).isFile()) return false;
        plat::FileReader f(name);
        const int64_t size = f.Size();
        const QByteArray head = f.Read(4);
        if (head.size() < 4) return false;
        const int64_t h = plat::BinaryReader(head, name).I32();
        if (h < 0 || 4 + h > size) return false;
        Bytes.resize(qsizetype(h));
        if (f.Read(Bytes.data(), h) != h) return false;
    } catch (const std::exception&) {
        return false;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(Bytes.constData());
    const int64_t n = Bytes.size();
    if (n > 0 && p[n - 1] == 0x1A) return false;
    if (Utf8Units(p, n) != Mass->CharCount) return false;
    const std::string_view text(Bytes.constData(), size_t(n));
    if (text.find("\xEF\xBF\xBF") != std::string_view::npos) return false;
    Units = Mass->CharCount;
    const qsizetype codes = ChangeCRLF ? Bytes.count(char(LEC_CRLF)) : 0;
    if (codes > 0) {
        QByteArray wide(Bytes.size() + codes, Qt::Uninitialized);
        char* o = wide.data();
        const char* s = Bytes.constData();
        const char* const end = s + n;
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
