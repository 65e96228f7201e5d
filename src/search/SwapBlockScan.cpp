#include "SwapBlockScan.h"

#include <cstring>
#include <utility>
#include <vector>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_SwapText.h"
#include "editor/view/Editors_BlockText.h"
#include "platform/CodePages.h"
#include "regex/UnicodeProp.h"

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

// Whether some character other than C itself (and the other case of an ASCII letter) holds C in its
// case folding, so that a text may match C without holding it; per code point. Case belongs to the
// first two planes only.
const std::vector<bool>& FoldTargets() {
    static const std::vector<bool> table = [] {
        std::vector<bool> hit(0x110000, false);
        QString one;
        for (char32_t u = 0; u < 0x20000; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF) continue;
            one.clear();
            AppendUChar(one, UCChar(u));
            const QString f = ToFoldCase(one, false);
            const char16_t* p = reinterpret_cast<const char16_t*>(f.utf16());
            const char16_t* end = p + f.size();
            while (p < end) {
                const UCChar c = ToUChar(p, end);
                p += c >= 0x10000 ? 2 : 1;
                const bool pair = u < 0x80 && c < 0x80 && QChar(char16_t(u)).isLetter() && (u | 0x20) == (c | 0x20);
                if (c != UCChar(u) && !pair && c < 0x110000) hit[size_t(c)] = true;
            }
        }
        return hit;
    }();
    return table;
}

// The buffers of the last walk, kept for the next one: a walk reads blocks of megabytes, and memory
// taken afresh for each is slower to fill than the reading itself.
struct TScanBuffers {
    QByteArray cur, next, seam;
};
TScanBuffers& SpareBuffers() {
    thread_local TScanBuffers spare;
    return spare;
}

// How many bytes of P[0..N) equal 0x0A, 0x0D or 0x7F, eight at a time.
int64_t CountLineEndBytes(const unsigned char* p, int64_t n) {
    constexpr uint64_t ones = 0x0101010101010101ULL, low7 = 0x7F7F7F7F7F7F7F7FULL;
    // Bit 7 of each byte of the result: the byte of X is zero.
    const auto zeros = [](uint64_t x) { return ~(((x & low7) + low7) | x | low7); };
    int64_t count = 0, i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x;
        std::memcpy(&x, p + i, 8);
        count += __builtin_popcountll(zeros(x ^ (ones * 0x0A)) | zeros(x ^ (ones * 0x0D)) | zeros(x ^ (ones * 0x7F)));
    }
    for (; i < n; ++i)
        count += p[i] == 0x0A || p[i] == 0x0D || p[i] == 0x7F;
    return count;
}

} // namespace

bool TSwapBlockScan::LineEnds(TCharacterCodeType Code, const QByteArray& Bytes, TSwapLineEnds& Out) {
    Out = {};
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes.constData());
    if (Code == ccUTF16LE_BOM) {
        const qsizetype units = Bytes.size() / 2;
        for (qsizetype i = 0; i < units; ++i)
            if (p[2 * i + 1] == 0 && (p[2 * i] == 0x0A || p[2 * i] == 0x0D || p[2 * i] == 0x7F)) {
                ++Out.Ends;
                Out.TailChars = units - i - 1;
            }
        return true;
    }
    if (Code != ccUTF8 && Code != ccShift_JIS) return false;
    const int64_t n = Bytes.size();
    Out.Ends = CountLineEndBytes(p, n);
    if (Out.Ends == 0) return true;
    int64_t last = n - 1;
    while (p[last] != 0x0A && p[last] != 0x0D && p[last] != 0x7F)
        --last;
    // The characters after it as the loader reads them: the last block's end sentinel is the end mark.
    QByteArrayView tail(Bytes.constData() + last + 1, n - last - 1);
    const bool sentinel = !tail.isEmpty() && uint8_t(tail.back()) == 0x1A;
    if (sentinel) tail.chop(1);
    Out.TailChars = (tail.isEmpty() ? 0 : plat::DecodeCodePage(Code == ccUTF8 ? plat::CP_UTF8 : plat::CP_SJIS, tail).size()) +
                    (sentinel ? 1 : 0);
    return true;
}

QString TSwapBlockScan::ExactPart(const QString& Lit, TRECompareOptions Options, bool& Fold) {
    Fold = false;
    const bool caseBlind = Options.Contains(coIgnoreCase), asciiOnly = Options.Contains(coASCIIOnly);
    const bool widthKana = Options.Contains(coIgnoreWidth) || Options.Contains(coIgnoreKana);
    QString best, run;
    bool runFold = false;
    const char16_t* p = reinterpret_cast<const char16_t*>(Lit.utf16());
    const char16_t* end = p + Lit.size();
    while (p < end) {
        const UCChar c = ToUChar(p, end);
        const int units = c >= 0x10000 ? 2 : 1;
        const bool letter = c < 0x80 && ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
        // 0: the text may hold something else for it; 1: exactly it; 2: it or its other ASCII case.
        int kind = 1;
        if (widthKana)
            kind = (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ? 1 : 0;
        else if (caseBlind && !asciiOnly && FoldTargets()[size_t(c)])
            kind = 0;
        else if (caseBlind && letter)
            kind = 2;
        if (kind == 0) {
            run.clear();
            runFold = false;
        } else {
            run.append(QStringView(p, units));
            runFold = runFold || kind == 2;
            if (run.size() > best.size()) {
                best = run;
                Fold = runFold;
            }
        }
        p += units;
    }
    return best;
}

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

TSwapBlockScan::TSwapBlockScan(TCustomEditor* Editor, const QString& W, bool Fold, int32_t Reach)
    : e_(Editor), w_(W), fold_(Fold), reach_(std::max(0, Reach)) {
    usable_ = !W.isEmpty() && !e_->FCommon->C_Compressed;
    TScanBuffers& spare = SpareBuffers();
    cur_.swap(spare.cur);
    next_.swap(spare.next);
    seam_.swap(spare.seam);
}

TSwapBlockScan::~TSwapBlockScan() {
    TScanBuffers& spare = SpareBuffers();
    cur_.swap(spare.cur);
    next_.swap(spare.next);
    seam_.swap(spare.seam);
}

bool TSwapBlockScan::SwappedOut(int32_t K) const {
    const TCommonData& c = *e_->FCommon;
    const PStrMass m = c.C_Lines->Get(K);
    return m->MassStr.isEmpty() && m->MassFileNameNum >= 0 && !(c.C_CurLineChanged && K == c.C_CurMassIndex);
}

bool TSwapBlockScan::ReadRaw(int32_t K, QByteArray& Bytes) {
    if (&Bytes == &cur_ && K == curK_) return true;
    if (K == nextK_) {
        std::swap(Bytes, next_);
        nextK_ = -1;
    } else {
        TCharacterCodeType code = ccNone;
        if (&Bytes == &cur_) curK_ = -1;
        if (!ReadSwapTextBytes(e_, e_->FCommon->C_Lines->Get(K), Bytes, code)) return false;
        code_ = code;
        if (tally_ && !tally_->contains(K))
            if (TSwapLineEnds ends; LineEnds(code, Bytes, ends)) tally_->emplace(K, ends);
    }
    if (&Bytes == &cur_) curK_ = K;
    return true;
}

bool TSwapBlockScan::Read(int32_t K, QByteArray& Bytes) {
    if (!ReadRaw(K, Bytes)) return false;
    if (!coded_) {
        coded_ = true;
        usable_ = WordBytes(code_, w_, word_);
        // Without a letter in the word, the comparison without case is the plain one.
        if (usable_ && fold_ && !HasAsciiLetter(word_)) fold_ = false;
    }
    return usable_;
}

bool TSwapBlockScan::Skips(int32_t K, bool CrossBorder) {
    if (!usable_) return false;
    TCommonData& c = *e_->FCommon;
    if (K < 0 || K >= c.C_Lines->Count() || !SwappedOut(K)) return false;
    // A walk going backward read this block as the one after the last: keep it as that.
    if (curK_ == K + 1 && nextK_ != K + 1) {
        std::swap(cur_, next_);
        nextK_ = K + 1;
        curK_ = -1;
    }
    if (!Read(K, cur_)) return false;
    if (Holds(cur_.constData(), cur_.size(), word_, fold_)) return false;
    if (!CrossBorder || K + 1 >= c.C_Lines->Count()) return true;
    if (word_.size() < 2 && reach_ == 0) return true;
    // A hit running into the next block: its bytes are a tail of this block's and a head of the next's
    // (for a pattern, the literal may lie anywhere in the part of the next block its matcher is shown).
    // A next block too short to hold that part lets the hit run on into a third: no skipping then.
    const int64_t reachChars = std::max<int64_t>(int64_t(w_.size()) - 1, reach_);
    if (c.C_Lines->Get(K + 1)->CharCount < reachChars) return false;
    if (!SwappedOut(K + 1) || !Read(K + 1, next_)) return false;
    nextK_ = K + 1;
    const qsizetype part = word_.size() - 1;
    // A character takes at most three bytes in any swap code.
    const qsizetype ahead = std::max<qsizetype>(part, qsizetype(std::min<int64_t>(int64_t(reach_) * 3, next_.size())));
    seam_.clear();
    seam_.append(QByteArrayView(cur_).last(std::min(part, cur_.size())));
    seam_.append(QByteArrayView(next_).first(std::min(ahead, next_.size())));
    return !Holds(seam_.constData(), seam_.size(), word_, fold_);
}

void TSwapBlockScan::Decode(const QByteArray& Bytes, int64_t Max, QString& Out) const {
    const qsizetype at = Out.size();
    if (code_ == ccUTF16LE_BOM) {
        const qsizetype units = std::min<qsizetype>(Bytes.size() / 2, qsizetype(Max));
        Out.resize(at + units);
        std::memcpy(Out.data() + at, Bytes.constData(), size_t(units) * 2);
        return;
    }
    // The loader's reading: the last block's end sentinel stands for the end mark.
    QByteArrayView body(Bytes);
    const bool sentinel = !body.isEmpty() && uint8_t(body.back()) == 0x1A;
    if (sentinel) body.chop(1);
    // A character takes at most two bytes in Shift_JIS and three per unit in UTF-8: the first Max
    // characters are whole in that many bytes.
    const int64_t most = Max * (code_ == ccUTF8 ? 3 : 2);
    const bool whole = most >= body.size();
    if (!whole) body.truncate(qsizetype(most));
    plat::DecodeCodePageAppend(code_ == ccUTF8 ? plat::CP_UTF8 : plat::CP_SJIS, body, Out);
    if (sentinel && whole) Out.append(QChar(EOF_CHAR));
    if (Out.size() - at > Max) Out.truncate(at + qsizetype(Max));
}

void TSwapBlockScan::Window(int32_t K, int64_t Top, int64_t End, int32_t Range, QString& Out) {
    TCommonData& c = *e_->FCommon;
    const PStrMass m = c.C_Lines->Get(K);
    const int64_t count = std::max(0, m->CharCount);
    Out.resize(0);  // keeps the memory of the last block's text
    if (SwappedOut(K) && ReadRaw(K, cur_)) {
        Decode(cur_, count, Out);
    } else {
        const TBlockText b(e_, K);
        Out.append(b.Text());
    }
    const int64_t need = std::min<int64_t>(std::max(0, Range), End - (Top + Out.size()));
    if (need <= 0 || K + 1 >= c.C_Lines->Count()) return;
    const qsizetype at = Out.size();
    if (SwappedOut(K + 1) && ReadRaw(K + 1, next_)) {
        nextK_ = K + 1;
        Decode(next_, need, Out);
    } else {
        Out.append(GetNextStrFromMassStr(e_, K + 1, int32_t(need)));
        if (Out.size() - at > need) Out.truncate(at + qsizetype(need));
    }
    // The end mark never belongs to a hit.
    if (Out.size() > at && Out.back() == QChar(EOF_CHAR)) Out.chop(1);
}
