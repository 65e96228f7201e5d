#include "SwapBlockScan.h"

#include <cstring>
#include <utility>
#include <vector>

#include "Editors.h"
#include "Editors_SwapText.h"
#include "platform/CodePages.h"

namespace {

// How many byte sequences of code page 932 read as each UTF-16 unit (255 at most): single bytes,
// a lead byte read alone, and every lead byte with every trail byte.
const std::vector<uint8_t>& SjisSources() {
    static const std::vector<uint8_t> table = [] {
        std::vector<uint8_t> n(65536, 0);
        const auto add = [&](const QString& s) {
            for (const QChar ch : s)
                if (n[ch.unicode()] < 255) ++n[ch.unicode()];
        };
        for (int b = 0; b < 256; ++b) {
            const char one = char(b);
            add(plat::DecodeCodePage(plat::CP_SJIS, QByteArrayView(&one, 1)));
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!plat::IsSjisLeadByte(static_cast<unsigned char>(lead))) continue;
            for (int trail = 0; trail < 256; ++trail) {
                const char two[2] = {char(lead), char(trail)};
                const QString s = plat::DecodeCodePage(plat::CP_SJIS, QByteArrayView(two, 2));
                if (s.size() == 1) add(s);
            }
        }
        return n;
    }();
    return table;
}

inline unsigned char FoldByte(unsigned char b) { return b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - 0x20) : b; }

bool HasAsciiLetter(const QByteArray& b) {
    for (const char ch : b) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) return true;
    }
    return false;
}

} // namespace

bool TSwapBlockScan::WordBytes(TCharacterCodeType Code, const QString& W, QByteArray& Bytes) {
    Bytes.clear();
    if (W.isEmpty()) return false;
    for (const QChar ch : W)
        if (ch.unicode() == 0xFFFF) return false; // the end mark never belongs to a hit
    if (Code == ccUTF16LE_BOM) {
        Bytes = QByteArray(reinterpret_cast<const char*>(W.utf16()), W.size() * 2);
        return true;
    }
    if (Code == ccUTF8) {
        for (const QChar ch : W)
            if (ch.isSurrogate() || ch.unicode() == 0xFFFD) return false;
        Bytes = W.toUtf8();
        return true;
    }
    const std::vector<uint8_t>& sources = SjisSources();
    for (const QChar ch : W)
        if (sources[ch.unicode()] != 1) return false;
    bool lost = false;
    Bytes = plat::EncodeCodePage(plat::CP_SJIS, W, &lost);
    if (lost || plat::DecodeCodePage(plat::CP_SJIS, Bytes) != W) {
        Bytes.clear();
        return false;
    }
    return true;
}

bool TSwapBlockScan::Holds(const char* Hay, int64_t HayLen, const QByteArray& Needle, bool Fold) {
    const int64_t m = Needle.size();
    if (m == 0) return true;
    if (HayLen < m) return false;
    if (!Fold) return memmem(Hay, size_t(HayLen), Needle.constData(), size_t(m)) != nullptr;
    const auto* h = reinterpret_cast<const unsigned char*>(Hay);
    std::vector<unsigned char> n(static_cast<size_t>(m));
    for (int64_t i = 0; i < m; ++i)
        n[size_t(i)] = FoldByte(static_cast<unsigned char>(Needle[qsizetype(i)]));
    int64_t skip[256];
    for (int64_t& s : skip)
        s = m;
    for (int64_t i = 0; i + 1 < m; ++i)
        skip[n[size_t(i)]] = m - 1 - i;
    for (int64_t i = 0; i + m <= HayLen;) {
        const unsigned char last = FoldByte(h[i + m - 1]);
        if (last == n[size_t(m - 1)]) {
            int64_t k = 0;
            while (k + 1 < m && FoldByte(h[i + k]) == n[size_t(k)])
                ++k;
            if (k + 1 >= m) return true;
        }
        i += skip[last];
    }
    return false;
}

TSwapBlockScan::TSwapBlockScan(TCustomEditor* Editor, const QString& W, bool Fold)
    : e_(Editor), w_(W), fold_(Fold) {
    usable_ = e_ && e_->FCommon && e_->FCommon->C_Lines && !W.isEmpty() && !e_->FCommon->C_Compressed;
}

bool TSwapBlockScan::Read(int32_t K, QByteArray& Bytes) {
    if (K == nextK_) {
        std::swap(Bytes, next_);
        nextK_ = -1;
        return true;
    }
    TCharacterCodeType code = ccNone;
    if (!ReadSwapTextBytes(e_, e_->FCommon->C_Lines->Get(K), Bytes, code)) return false;
    if (!coded_ || code != code_) {
        coded_ = true;
        code_ = code;
        usable_ = WordBytes(code_, w_, word_);
        // Without a letter in the word, the comparison without case is the plain one.
        if (usable_ && fold_ && !HasAsciiLetter(word_)) fold_ = false;
    }
    return usable_;
}

bool TSwapBlockScan::Skips(int32_t K, bool CrossBorder) {
    if (!usable_) return false;
    TCommonData& c = *e_->FCommon;
    const auto swappedOut = [&](int32_t k) {
        const PStrMass m = c.C_Lines->Get(k);
        return m->MassStr.isEmpty() && m->MassFileNameNum >= 0 && !(c.C_CurLineChanged && k == c.C_CurMassIndex);
    };
    if (K < 0 || K >= c.C_Lines->Count() || !swappedOut(K)) return false;
    if (!Read(K, cur_)) return false;
    if (Holds(cur_.constData(), cur_.size(), word_, fold_)) return false;
    if (!CrossBorder || word_.size() < 2 || K + 1 >= c.C_Lines->Count()) return true;
    // A hit running into the next block: its bytes are a tail of this block's and a head of the next's.
    if (!swappedOut(K + 1) || !Read(K + 1, next_)) return false;
    nextK_ = K + 1;
    const qsizetype part = word_.size() - 1;
    seam_.clear();
    seam_.append(QByteArrayView(cur_).last(std::min(part, cur_.size())));
    seam_.append(QByteArrayView(next_).first(std::min(part, next_.size())));
    return !Holds(seam_.constData(), seam_.size(), word_, fold_);
}
