#include "M_ChangeCharCodes.h"

#include "platform/CodePages.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using u8 = unsigned char;

// True when the memory of `a` (up to its capacity) overlaps `len` bytes at `p`.
template <typename Array>
bool overlaps(const Array& a, const void* p, qsizetype len) {
    if (a.capacity() == 0 || !p) return false;
    const char* b = reinterpret_cast<const char*>(a.constData());
    const char* e = b + a.capacity() * qsizetype(sizeof(*a.constData()));
    const char* q = static_cast<const char*>(p);
    return q < e && q + len > b;
}

// True when `a` may be emptied and written into while the source is read: its memory is its
// own and not where the source lies. Reusing it lets a caller that converts piece after piece
// into one buffer touch no new memory.
template <typename Array>
bool reusable(const Array& a, const void* src, qsizetype srcBytes) {
    return a.isDetached() && !overlaps(a, src, srcBytes);
}

// An output buffer of bytes or code units written through a raw pointer: it starts at the
// source's length (or the destination's own room, which it reuses), grows by half of the source
// (at least 10) when a step needs more, and is cut to what was written at the end.
template <typename Array, typename Unit>
class Out {
public:
    Out(Array& dest, const void* src, qsizetype srcLen) : dest_(dest), grow_(std::max<qsizetype>(srcLen / 2, 10)) {
        if (reusable(dest, src, srcLen * qsizetype(sizeof(Unit)))) {
            a_ = std::move(dest);
            a_.resize(0);
        }  // else the source may live in dest's memory: it stays untouched until finish()
        a_.resize(std::max(a_.capacity(), srcLen + 16));
        base_ = reinterpret_cast<Unit*>(a_.data());
        p_ = base_;
        end_ = base_ + a_.size();
    }
    // Makes room for k more units.
    void need(qsizetype k) {
        if (end_ - p_ < k) more(k);
    }
    void put(Unit u) { *p_++ = u; }
    void put2(Unit a, Unit b) {
        p_[0] = a;
        p_[1] = b;
        p_ += 2;
    }
    void append(const Unit* s, qsizetype k) {
        need(k);
        std::memcpy(p_, s, static_cast<size_t>(k) * sizeof(Unit));
        p_ += k;
    }
    // Writes a line end of the given kind (CR LF, CR, LF, or nothing).
    void lineEnd(TLineEndCodeType t) {
        switch (t) {
        case leCRLF: put2(Unit(0x0D), Unit(0x0A)); break;
        case leCR: put(Unit(0x0D)); break;
        case leLF: put(Unit(0x0A)); break;
        default: break;
        }
    }
    // Hands the written units to the destination.
    void finish() {
        a_.truncate(p_ - base_);
        dest_ = std::move(a_);
    }

private:
    void more(qsizetype k) {
        const qsizetype used = p_ - base_;
        const qsizetype cap = a_.size() + std::max(grow_, k);
        a_.resize(cap);
        base_ = reinterpret_cast<Unit*>(a_.data());
        p_ = base_ + used;
        end_ = base_ + cap;
    }
    Array& dest_;
    Array a_;
    qsizetype grow_;
    Unit* base_;
    Unit* p_;
    Unit* end_;
};
using ByteOut = Out<QByteArray, u8>;
using UnitOut = Out<QString, char16_t>;

// What the byte filter does with a byte: copy it, or handle it as CR, LF or another control.
enum : u8 { kCopy = 0, kCR = 1, kLF = 2, kCtrl = 3 };
struct ByteClasses {
    u8 c[256];
    constexpr ByteClasses() : c{} {
        for (int b = 0; b < 256; ++b) c[b] = (b < 0x20 || b == 0x7F) ? kCtrl : kCopy;
        c[0x09] = kCopy;
        c[0x0D] = kCR;
        c[0x0A] = kLF;
    }
};
constexpr ByteClasses kByteClass;

// The index of the first byte from i on that the byte filter does not simply copy (a control
// byte other than TAB, or 7F); n when there is none. Sixteen bytes at a time where it can.
qsizetype skipCopied(const u8* s, qsizetype i, qsizetype n) {
    for (;;) {
#if defined(__SSE2__)
        const __m128i limit = _mm_set1_epi8(0x1F), del = _mm_set1_epi8(0x7F);
        while (i + 16 <= n) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i low = _mm_cmpeq_epi8(_mm_max_epu8(x, limit), limit);  // x <= 1F
            const int mask = _mm_movemask_epi8(_mm_or_si128(low, _mm_cmpeq_epi8(x, del)));
            if (mask) {
                i += __builtin_ctz(static_cast<unsigned>(mask));
                break;
            }
            i += 16;
        }
#endif
        while (i < n && kByteClass.c[s[i]] == kCopy && (s[i] != 0x09 || i + 16 > n)) ++i;
        if (i < n && s[i] == 0x09) {
            ++i;  // a TAB is copied: scan on
            continue;
        }
        return i;
    }
}

bool keepsAllLineEnds(TLineEndCodeType crlf, TLineEndCodeType cr, TLineEndCodeType lf) {
    return crlf == leCRLF && cr == leCR && lf == leLF;
}

// Shift_JIS lead bytes of a double-byte character.
inline bool isSjisLead(u8 b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Shift_JIS bytes of the character written in place of one that Shift_JIS cannot hold (・).
constexpr u8 kNoCharLead = 0x81, kNoCharTrail = 0x45;

// Decodes bytes of a code page into `dest`, reusing its memory when it may.
void decodeInto(int codePage, QByteArrayView bytes, QString& dest) {
    if (reusable(dest, bytes.data(), bytes.size())) {
        dest.resize(0);
        plat::DecodeCodePageAppend(codePage, bytes, dest);
    } else {
        QString fresh;
        plat::DecodeCodePageAppend(codePage, bytes, fresh);
        dest = std::move(fresh);
    }
}

// Encodes text in a code page into `dest`, reusing its memory when it may.
void encodeInto(int codePage, QStringView text, QByteArray& dest) {
    if (reusable(dest, text.data(), text.size() * 2)) {
        dest.resize(0);
        plat::EncodeCodePageAppend(codePage, text, dest);
    } else {
        QByteArray fresh;
        plat::EncodeCodePageAppend(codePage, text, fresh);
        dest = std::move(fresh);
    }
}

QByteArray sjisFromUnicodeCodePage(QByteArrayView data, int codePage) {
    QString t = plat::DecodeCodePage(codePage, data);
    return plat::EncodeCodePage(CP_SHIFT_JIS, t);
}

QByteArray jisToSjis(QByteArrayView s) {
    QByteArray r;
    JisToShift_Jis(s, leCRLF, leCR, leLF, true, r);
    return r;
}
QByteArray eucToSjis(QByteArrayView s) {
    QByteArray r;
    EUC_jpToShift_Jis(s, leCRLF, leCR, leLF, true, r);
    return r;
}
QByteArray sjisToJis(QByteArrayView s) {
    QByteArray r;
    Shift_JisToJis(s, leCRLF, leCR, leLF, true, r);
    return r;
}
QByteArray sjisToEuc(QByteArrayView s) {
    QByteArray r;
    Shift_JisToEUC_jp(s, leCRLF, leCR, leLF, true, r);
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shift_JIS and JIS X 0208 arithmetic (each intermediate in int, each result wrapped to a byte)

void OtherCodeToShift_JIS(uint8_t& B1, uint8_t& B2) {
    const int r = static_cast<uint8_t>(B1 - 0x20);
    const int c = static_cast<uint8_t>(B2 - 0x20);
    B1 = static_cast<uint8_t>((r + 1) / 2 + (r <= 62 ? 0x80 : 0xC0));
    if (r & 1)
        B2 = static_cast<uint8_t>(c < 0x40 ? c + 0x3F : c + 0x40);
    else
        B2 = static_cast<uint8_t>(c + 0x9E);
}

void Shift_JisToOtherCode(uint8_t& B1, uint8_t& B2) {
    const int s1 = B1, s2 = B2;
    int first = s1 < 0xA0 ? 2 * (s1 - 0x70) - 1 : 2 * (s1 - 0xB0) - 1;
    int second;
    if (s2 >= 0x9F) {
        ++first;
        second = s2 - 0x7E;
    } else if (s2 >= 0x80) {
        second = s2 - 0x20;
    } else {
        second = s2 - 0x1F;
    }
    B1 = static_cast<uint8_t>(first);
    B2 = static_cast<uint8_t>(second);
}

// ---------------------------------------------------------------------------------------------
// Line-end and control filters

void Modify_AnsiString(QByteArrayView Src, int CodePage, TLineEndCodeType CRLFType, TLineEndCodeType CRType,
                       TLineEndCodeType LFType, bool KeepCtrl, RawByteString& Dest) {
    const u8* s = reinterpret_cast<const u8*>(Src.data());
    const qsizetype n = Src.size();
    ByteOut out(Dest.Bytes, s, n);
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = skipCopied(s, i, n);
        if (j > i) out.append(s + i, j - i);
        if (j >= n) break;
        out.need(2);
        switch (kByteClass.c[s[j]]) {
        case kCR:
            if (j + 1 < n && s[j + 1] == 0x0A) {
                out.lineEnd(CRLFType);
                ++j;
            } else {
                out.lineEnd(CRType);
            }
            break;
        case kLF: out.lineEnd(LFType); break;
        default:
            if (KeepCtrl) out.put(s[j]);
            break;
        }
        i = j + 1;
    }
    out.finish();
    Dest.CodePage = static_cast<uint16_t>(CodePage);
}

void Modify_UnicodeString(QStringView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType,
                          TLineEndCodeType LFType, bool KeepC0, bool KeepC1, QString& Dest) {
    const char16_t* s = reinterpret_cast<const char16_t*>(Src.data());
    const qsizetype n = Src.size();
    UnitOut out(Dest, s, n);
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        // Units that pass unchanged: TAB and everything from U+0020 up, bar U+007F-009F.
        while (j < n && ((s[j] >= 0x20 && s[j] < 0x7F) || s[j] > 0x9F || s[j] == 0x09)) ++j;
        if (j > i) out.append(s + i, j - i);
        if (j >= n) break;
        out.need(2);
        const char16_t c = s[j];
        if (c == 0x0D) {
            if (j + 1 < n && s[j + 1] == 0x0A) {
                out.lineEnd(CRLFType);
                ++j;
            } else {
                out.lineEnd(CRType);
            }
        } else if (c == 0x0A) {
            out.lineEnd(LFType);
        } else if (c >= 0x80) {
            if (KeepC1) out.put(c);
        } else if (KeepC0) {
            out.put(c);
        }
        i = j + 1;
    }
    out.finish();
}

// ---------------------------------------------------------------------------------------------
// The Japanese byte converters

void JisToShift_Jis(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                    bool KeepCtrl, QByteArray& Dest) {
    // Kanji0212: JIS X 0212 after ESC $ ( D; Shift_JIS has no room for it (see below).
    enum Mode { Ascii, Roman, Kanji, Kanji0212, Kana } mode = Ascii;
    const u8* s = reinterpret_cast<const u8*>(Src.data());
    const qsizetype n = Src.size();
    auto at = [&](qsizetype k) -> int { return k < n ? s[k] : -1; };
    ByteOut out(Dest, s, n);
    qsizetype i = 0;
    while (i < n) {
        out.need(4);
        const u8 c = s[i];
        if (c == 0x1B) {
            if (n - i - 1 < 2) {  // an escape cut off by the end: it and its next byte go
                i += 2;
                continue;
            }
            const u8 b = s[i + 1];
            if (b == '$') {
                if (at(i + 2) == '(' && at(i + 3) == 'D') {
                    mode = Kanji0212;
                    i += 4;
                } else {
                    mode = Kanji;
                    i += 3;
                }
                continue;
            }
            if (b == '&') {
                if (at(i + 2) == '@' && at(i + 3) == 0x1B && at(i + 4) == '$' && at(i + 5) == 'B') {
                    mode = Kanji;
                    i += 6;
                } else {
                    i += 2;
                }
                continue;
            }
            if (b == '(') {
                switch (s[i + 2]) {
                case 'B': mode = Ascii; break;
                case 'J': mode = Roman; break;
                case 'I': mode = Kana; break;
                default: break;
                }
                i += 3;
                continue;
            }
            if (KeepCtrl) out.put(c);
            ++i;
            continue;
        }
        switch (mode) {
        case Ascii:
        case Roman:
            if (c == 0x0D) {
                if (at(i + 1) == 0x0A) {
                    out.lineEnd(CRLFType);
                    ++i;
                } else {
                    out.lineEnd(CRType);
                }
            } else if (c == 0x0A) {
                out.lineEnd(LFType);
            } else if (KeepCtrl || kByteClass.c[c] == kCopy) {
                out.put(c);
            }
            ++i;
            break;
        case Kanji: {
            uint8_t b1 = c, b2 = i + 1 < n ? s[i + 1] : 0;
            OtherCodeToShift_JIS(b1, b2);
            out.put2(b1, b2);
            i += 2;
            break;
        }
        case Kanji0212:
            // A JIS X 0212 character has no Shift_JIS form; reading it as the JIS X 0208
            // character of the same row and cell would show a wrong character, so it is
            // marked as one that cannot be held.
            out.put2(kNoCharLead, kNoCharTrail);
            i += 2;
            break;
        case Kana:
            out.put(static_cast<u8>(c + 0x80));
            ++i;
            break;
        }
    }
    out.finish();
}

namespace {

// JIS bytes: the length of the escape sequence at `p[i]` (0x1B) as the JIS decoder reads it, 0 when
// the end of the data cuts it; `mode` := 1 when it selects the double-byte set, 0 when it selects a
// single-byte one, unchanged when it selects nothing.
int JisEscape(const uint8_t* p, int64_t n, int64_t i, int& mode) {
    if (n - i < 3) return 0;
    const uint8_t b = p[i + 1];
    if (b == '$') {
        if (p[i + 2] == '(') {
            if (n - i < 4) return 0;
            if (p[i + 3] == 'D') {
                mode = 1;
                return 4;
            }
        }
        mode = 1;
        return 3;
    }
    if (b == '&') {
        if (n - i < 6) return 0;
        if (p[i + 2] == '@' && p[i + 3] == 0x1B && p[i + 4] == '$' && p[i + 5] == 'B') {
            mode = 1;
            return 6;
        }
        return 2;
    }
    if (b == '(') {
        const uint8_t f = p[i + 2];
        if (f == 'B' || f == 'J' || f == 'I') mode = 0;
        return 3;
    }
    return 1;
}

}  // namespace

QByteArray JisStateAfter(const uint8_t* p, int64_t n, QByteArray state, int64_t* safeEnd) {
    int mode = 0;
    if (!state.isEmpty())
        JisEscape(reinterpret_cast<const uint8_t*>(state.constData()), state.size(), 0, mode);
    // A boundary is safe only when the bytes before it hold every byte the decoder looked at to
    // read them: some escapes are read by the bytes after them.
    int64_t i = 0, safe = 0, need = 0;
    while (i < n) {
        if (p[i] == 0x1B) {
            int next = -1;
            const int len = JisEscape(p, n, i, next);
            if (len == 0) break;
            if (len == 1)
                need = i + 3;
            else if (len == 2)
                need = i + 6;
            else if (len == 3 && p[i + 1] == '$' && p[i + 2] == '(')
                need = i + 4;
            if (next >= 0) {
                mode = next;
                state = QByteArray(reinterpret_cast<const char*>(p + i), len);
                // ESC $ ( followed by anything but D selects kanji as ESC $ B does; put in front of
                // the next piece it would read that piece's first byte as its fourth.
                if (len == 3 && p[i + 1] == '$' && p[i + 2] == '(') state = QByteArrayLiteral("\x1B$B");
            }
            i += len;
        } else {
            const int64_t len = mode == 1 ? 2 : 1;
            if (i + len > n) break;
            i += len;
        }
        if (i >= need) safe = i;
    }
    if (safeEnd) *safeEnd = safe;
    return state;
}

void Shift_JisToJis(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                    bool KeepCtrl, QByteArray& Dest) {
    enum Mode { Ascii, Kanji, Kana } mode = Ascii;
    const u8* s = reinterpret_cast<const u8*>(Src.data());
    const qsizetype n = Src.size();
    ByteOut out(Dest, s, n + n / 4);
    auto to = [&](Mode m) {
        if (mode == m) return;
        mode = m;
        out.put(0x1B);
        switch (m) {
        case Ascii: out.put2('(', 'B'); break;
        case Kanji: out.put2('$', 'B'); break;
        case Kana: out.put2('(', 'I'); break;
        }
    };
    qsizetype i = 0;
    while (i < n) {
        out.need(8);
        const u8 c = s[i];
        if ((c >= 0x20 && c <= 0x7E) || c == 0x09) {
            to(Ascii);
            // A run of ASCII is copied whole.
            qsizetype j = i + 1;
            while (j < n && ((s[j] >= 0x20 && s[j] <= 0x7E) || s[j] == 0x09)) ++j;
            out.append(s + i, j - i);
            i = j;
        } else if (c == 0x0A) {
            to(Ascii);
            out.lineEnd(LFType);
            ++i;
        } else if (c == 0x0D) {
            to(Ascii);
            if (i + 1 < n && s[i + 1] == 0x0A) {
                out.lineEnd(CRLFType);
                i += 2;
            } else {
                out.lineEnd(CRType);
                ++i;
            }
        } else if (isSjisLead(c)) {
            to(Kanji);
            uint8_t b1 = c, b2 = i + 1 < n ? s[i + 1] : 0;
            Shift_JisToOtherCode(b1, b2);
            out.put2(b1, b2);
            i += 2;
        } else if (c >= 0xA0 && c <= 0xDF) {
            to(Kana);
            out.put(static_cast<u8>(c - 0x80));
            ++i;
        } else if (c == 0x80 || c >= 0xFD) {
            ++i;
        } else {  // another control byte
            if (KeepCtrl) {
                to(Ascii);
                out.put(c);
            }
            ++i;
        }
    }
    out.need(3);
    to(Ascii);
    out.finish();
}

void EUC_jpToShift_Jis(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType,
                       TLineEndCodeType LFType, bool KeepCtrl, QByteArray& Dest) {
    const u8* s = reinterpret_cast<const u8*>(Src.data());
    const qsizetype n = Src.size();
    auto at = [&](qsizetype k) -> u8 { return k < n ? s[k] : 0; };
    ByteOut out(Dest, s, n);
    qsizetype i = 0;
    while (i < n) {
        out.need(4);
        const u8 c = s[i];
        if (c >= 0xA1 && c != 0xFF) {
            uint8_t b1 = c - 0x80, b2 = at(i + 1);
            if (b2 > 0x80) b2 -= 0x80;
            OtherCodeToShift_JIS(b1, b2);
            out.put2(b1, b2);
            i += 2;
        } else if ((c >= 0x20 && c <= 0x7E) || c == 0x09) {
            qsizetype j = i + 1;
            while (j < n && ((s[j] >= 0x20 && s[j] <= 0x7E) || s[j] == 0x09)) ++j;
            out.append(s + i, j - i);
            i = j;
        } else if (c == 0x0A) {
            out.lineEnd(LFType);
            ++i;
        } else if (c == 0x0D) {
            if (at(i + 1) == 0x0A && i + 1 < n) {
                out.lineEnd(CRLFType);
                i += 2;
            } else {
                out.lineEnd(CRType);
                ++i;
            }
        } else if (c == 0x8E) {
            out.put(at(i + 1));
            i += 2;
        } else if (c == 0x8F) {
            // JIS X 0212 (three bytes): Shift_JIS has no form for it, and taking its last two
            // bytes as JIS X 0208 would show another character; it is marked instead.
            out.put2(kNoCharLead, kNoCharTrail);
            i += 3;
        } else if (c >= 0x80) {  // 80-8D, 90-A0, FF
            if (i + 1 < n) {
                uint8_t b1 = c, b2 = s[i + 1];
                if (b1 > 0xA0) b1 -= 0x80;
                if (b2 > 0xA0) b2 -= 0x80;
                OtherCodeToShift_JIS(b1, b2);
                out.put2(b1, b2);
                i += 2;
            } else {
                out.put(c == 0x80 ? c : static_cast<u8>(c - 0x80));
                ++i;
            }
        } else {
            if (KeepCtrl) out.put(c);
            ++i;
        }
    }
    out.finish();
}

void Shift_JisToEUC_jp(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType,
                       TLineEndCodeType LFType, bool KeepCtrl, QByteArray& Dest) {
    const u8* s = reinterpret_cast<const u8*>(Src.data());
    const qsizetype n = Src.size();
    ByteOut out(Dest, s, n + n / 8);
    qsizetype i = 0;
    while (i < n) {
        out.need(4);
        const u8 c = s[i];
        if (isSjisLead(c)) {
            uint8_t b1 = c, b2 = i + 1 < n ? s[i + 1] : 0;
            Shift_JisToOtherCode(b1, b2);
            if (b1 < 0x80) b1 += 0x80;
            if (b2 < 0x80) b2 += 0x80;
            out.put2(b1, b2);
            i += 2;
        } else if ((c >= 0x20 && c <= 0x7E) || c == 0x09) {
            qsizetype j = i + 1;
            while (j < n && ((s[j] >= 0x20 && s[j] <= 0x7E) || s[j] == 0x09)) ++j;
            out.append(s + i, j - i);
            i = j;
        } else if (c >= 0xA0 && c <= 0xDF) {
            out.put2(0x8E, c);
            ++i;
        } else if (c == 0x0A) {
            out.lineEnd(LFType);
            ++i;
        } else if (c == 0x0D) {
            if (i + 1 < n && s[i + 1] == 0x0A) {
                out.lineEnd(CRLFType);
                i += 2;
            } else {
                out.lineEnd(CRType);
                ++i;
            }
        } else if (c == 0x80 || c >= 0xFD) {
            ++i;
        } else {
            if (KeepCtrl) out.put(c);
            ++i;
        }
    }
    out.finish();
}

// ---------------------------------------------------------------------------------------------
// From bytes in a code page

void ToSJis(QByteArrayView Data, int CodePage, QByteArray& Dest) {
    switch (CodePage) {
    case CP_SHIFT_JIS: Dest = Data.toByteArray(); break;
    case CP_EUC_JP: Dest = eucToSjis(Data); break;
    case CP_JIS: Dest = jisToSjis(Data); break;
    case CP_UTF7:
    case CP_UTF8: Dest = sjisFromUnicodeCodePage(Data, CodePage); break;
    default: break;
    }
}

void ToJis(QByteArrayView Data, int CodePage, QByteArray& Dest) {
    switch (CodePage) {
    case CP_SHIFT_JIS: Dest = sjisToJis(Data); break;
    case CP_EUC_JP: Dest = sjisToJis(eucToSjis(Data)); break;
    case CP_JIS: Dest = Data.toByteArray(); break;
    case CP_UTF7:
    case CP_UTF8: Dest = sjisToJis(sjisFromUnicodeCodePage(Data, CodePage)); break;
    default: Dest.clear(); break;
    }
}

void ToEUCjp(QByteArrayView Data, int CodePage, QByteArray& Dest) {
    switch (CodePage) {
    case CP_SHIFT_JIS: Dest = sjisToEuc(Data); break;
    case CP_EUC_JP: Dest = Data.toByteArray(); break;
    case CP_JIS: Dest = sjisToEuc(jisToSjis(Data)); break;
    case CP_UTF7:
    case CP_UTF8: Dest = sjisToEuc(sjisFromUnicodeCodePage(Data, CodePage)); break;
    default: Dest.clear(); break;
    }
}

namespace {
// Bytes of a code page re-encoded in a Unicode code page (65000 or 65001).
void toUnicodeCodePage(QByteArrayView data, int codePage, int target, QByteArray& dest) {
    if (codePage == target) {
        dest = data.toByteArray();
        return;
    }
    if (codePage == CP_SHIFT_JIS && target == CP_UTF8) {
        dest.resize(0);
        plat::Sjis_Utf8Append(data, dest);
        return;
    }
    QString t;
    switch (codePage) {
    case CP_SHIFT_JIS:
    case CP_UTF7:
    case CP_UTF8: t = plat::DecodeCodePage(codePage, data); break;
    case CP_EUC_JP: t = plat::DecodeCodePage(CP_SHIFT_JIS, eucToSjis(data)); break;
    case CP_JIS: t = plat::DecodeCodePage(CP_SHIFT_JIS, jisToSjis(data)); break;
    default: return;
    }
    dest = plat::EncodeCodePage(target, t);
}
}  // namespace

void ToUTF8(QByteArrayView Data, int CodePage, QByteArray& Dest) { toUnicodeCodePage(Data, CodePage, CP_UTF8, Dest); }

void ToUTF7(QByteArrayView Data, int CodePage, QByteArray& Dest) { toUnicodeCodePage(Data, CodePage, CP_UTF7, Dest); }

void ToUTF16(QByteArrayView Data, int CodePage, QString& Text) {
    switch (CodePage) {
    case CP_SHIFT_JIS:
    case CP_UTF7:
    case CP_UTF8: decodeInto(CodePage, Data, Text); break;
    case CP_EUC_JP: decodeInto(CP_SHIFT_JIS, eucToSjis(Data), Text); break;
    case CP_JIS: decodeInto(CP_SHIFT_JIS, jisToSjis(Data), Text); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// From UTF-16 text

void ToSJis(QStringView Text, QByteArray& Dest) { encodeInto(CP_SHIFT_JIS, Text, Dest); }
void ToJis(QStringView Text, QByteArray& Dest) { Dest = sjisToJis(plat::EncodeCodePage(CP_SHIFT_JIS, Text)); }
void ToEUCjp(QStringView Text, QByteArray& Dest) { Dest = sjisToEuc(plat::EncodeCodePage(CP_SHIFT_JIS, Text)); }
void ToUTF8(QStringView Text, QByteArray& Dest) { encodeInto(CP_UTF8, Text, Dest); }
void ToUTF7(QStringView Text, QByteArray& Dest) { encodeInto(CP_UTF7, Text, Dest); }

// ---------------------------------------------------------------------------------------------
// File bytes to editor text and back

namespace {

// Source bytes filtered per piece into a scratch buffer that stays small.
constexpr qsizetype kPieceBytes = 256 * 1024;

// Where the piece starting at `from` ends: just behind the first line end at or after
// from + kPieceBytes (a CR LF pair is never split), or at the end of the source.
qsizetype pieceEnd(const u8* s, qsizetype n, qsizetype from) {
    qsizetype i = from + kPieceBytes;
    if (i >= n) return n;
    for (; i < n; ++i) {
        if (s[i] == 0x0A) return i + 1;
        if (s[i] == 0x0D) return (i + 1 < n && s[i + 1] == 0x0A) ? i + 2 : i + 1;
    }
    return n;
}

// Line ends and C0 controls rewritten on the bytes, then the bytes decoded: `decodePiece`
// appends the text of some filtered bytes to the destination. When every kind of line end is
// written as one, each filtered piece ends in a line end, at which no multi-byte character
// and no UTF-7 shift sequence can be open, so pieces decode on their own as the whole would.
// EUC-JP is read whole: its three-byte sequences may reach across a line end.
template <typename DecodePiece>
void filterThenDecode(QByteArrayView src, int codePage, TLineEndCodeType crlf, TLineEndCodeType cr,
                      TLineEndCodeType lf, bool keepC0, QString& destination, DecodePiece decodePiece) {
    QString fresh;
    const bool reuse = reusable(destination, src.data(), src.size());
    QString& dest = reuse ? destination : fresh;
    dest.resize(0);
    struct Handover {  // a fresh result replaces the destination on every way out
        bool reuse;
        QString& fresh;
        QString& destination;
        ~Handover() {
            if (!reuse) destination = std::move(fresh);
        }
    } handover{reuse, fresh, destination};
    if (keepC0 && keepsAllLineEnds(crlf, cr, lf)) {
        decodePiece(src, dest);
        return;
    }
    auto writes = [](TLineEndCodeType t) { return t == leCRLF || t == leCR || t == leLF; };
    if (!writes(crlf) || !writes(cr) || !writes(lf) || codePage == CP_EUC_JP) {
        RawByteString filtered;
        Modify_AnsiString(src, codePage, crlf, cr, lf, keepC0, filtered);
        decodePiece(filtered.Bytes, dest);
        return;
    }
    dest.reserve(src.size() + 16);
    thread_local RawByteString scratch;
    const u8* s = reinterpret_cast<const u8*>(src.data());
    const qsizetype n = src.size();
    for (qsizetype from = 0; from < n;) {
        const qsizetype to = pieceEnd(s, n, from);
        Modify_AnsiString(src.sliced(from, to - from), codePage, crlf, cr, lf, keepC0, scratch);
        decodePiece(scratch.Bytes, dest);
        from = to;
    }
    if (scratch.Bytes.capacity() > 4 * kPieceBytes) scratch.Bytes = QByteArray();
}

void appendDecoded(int codePage, QByteArrayView bytes, QString& dest) {
    plat::DecodeCodePageAppend(codePage, bytes, dest);
}

}  // namespace

void SJis_UTF16LE(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                  bool KeepC0, bool, QString& Dest) {
    filterThenDecode(Src, CP_SHIFT_JIS, CRLFType, CRType, LFType, KeepC0, Dest,
                     [](QByteArrayView b, QString& d) { appendDecoded(CP_SHIFT_JIS, b, d); });
}

void EUCjp_UTF16LE(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                   bool KeepC0, bool, QString& Dest) {
    filterThenDecode(Src, CP_EUC_JP, CRLFType, CRType, LFType, KeepC0, Dest,
                     [](QByteArrayView b, QString& d) { appendDecoded(CP_SHIFT_JIS, eucToSjis(b), d); });
}

void UTF7_UTF16LE(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                  bool KeepC0, bool, QString& Dest) {
    filterThenDecode(Src, CP_UTF7, CRLFType, CRType, LFType, KeepC0, Dest,
                     [](QByteArrayView b, QString& d) { appendDecoded(CP_UTF7, b, d); });
}

void UTF8_UTF16LE(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                  bool KeepC0, bool, QString& Dest) {
    filterThenDecode(Src, CP_UTF8, CRLFType, CRType, LFType, KeepC0, Dest,
                     [](QByteArrayView b, QString& d) { appendDecoded(CP_UTF8, b, d); });
}

void Jis_UTF16LE(QByteArrayView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                 bool KeepC0, bool KeepC1, QString& Dest) {
    QString text;
    decodeInto(CP_SHIFT_JIS, jisToSjis(Src), text);
    Modify_UnicodeString(text, CRLFType, CRType, LFType, KeepC0, KeepC1, Dest);
}

void UTF16LE_UTF8(QStringView Src, TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType,
                  bool KeepC0, bool, QByteArray& Dest) {
    if (KeepC0 && keepsAllLineEnds(CRLFType, CRType, LFType)) {
        encodeInto(CP_UTF8, Src, Dest);
        return;
    }
    const QByteArray bytes = plat::EncodeCodePage(CP_UTF8, Src);
    RawByteString filtered;
    Modify_AnsiString(bytes, CP_UTF8, CRLFType, CRType, LFType, KeepC0, filtered);
    Dest = std::move(filtered.Bytes);
}

// ---------------------------------------------------------------------------------------------
// The general conversion

uint16_t CodePageOf(TCharacterCodeType Code) {
    switch (Code) {
    case ccShift_JIS: return CP_SHIFT_JIS;
    case ccJIS: return CP_JIS;
    case ccEUC_JP: return CP_EUC_JP;
    case ccUTF8:
    case ccUTF8_BOM: return CP_UTF8;
    case ccUTF7: return CP_UTF7;
    default: return 0;
    }
}

namespace {
bool isUtf16Le(TCharacterCodeType c) { return c == ccUTF16LE || c == ccUTF16LE_BOM; }
bool isUtf16Be(TCharacterCodeType c) { return c == ccUTF16BE || c == ccUTF16BE_BOM; }
}  // namespace

void ChangeCharCode(QByteArrayView Src, QString& Text, TCharacterCodeType FromCode, TCharacterCodeType ToCode,
                    QByteArray& Dest) {
    Dest.clear();
    if (isUtf16Be(FromCode)) {
        if (isUtf16Be(ToCode)) return;
        Unicode_BE_LE(Text);
        FromCode = ccUTF16LE;
    }
    if (isUtf16Le(FromCode)) {
        switch (ToCode) {
        case ccShift_JIS: ToSJis(Text, Dest); break;
        case ccJIS: ToJis(Text, Dest); break;
        case ccEUC_JP: ToEUCjp(Text, Dest); break;
        case ccUTF8:
        case ccUTF8_BOM: ToUTF8(Text, Dest); break;
        case ccUTF7: ToUTF7(Text, Dest); break;
        case ccUTF16BE:
        case ccUTF16BE_BOM: Unicode_LE_BE(Text); break;
        default: break;
        }
        return;
    }
    const uint16_t cp = CodePageOf(FromCode);
    if (cp == 0) return;
    const uint16_t toCp = CodePageOf(ToCode);
    if (toCp == cp) {
        Dest = Src.toByteArray();
        return;
    }
    switch (ToCode) {
    case ccShift_JIS: ToSJis(Src, cp, Dest); break;
    case ccJIS: ToJis(Src, cp, Dest); break;
    case ccEUC_JP: ToEUCjp(Src, cp, Dest); break;
    case ccUTF8:
    case ccUTF8_BOM: ToUTF8(Src, cp, Dest); break;
    case ccUTF7: ToUTF7(Src, cp, Dest); break;
    case ccUTF16LE:
    case ccUTF16LE_BOM: ToUTF16(Src, cp, Text); break;
    case ccUTF16BE:
    case ccUTF16BE_BOM:
        ToUTF16(Src, cp, Text);
        Unicode_LE_BE(Text);
        break;
    default: break;
    }
}

void Shift_JIS_CharCode(QByteArrayView Src, TCharacterCodeType ToCode, RawByteString& Dest) {
    switch (ToCode) {
    case ccShift_JIS: Dest.Bytes = Src.toByteArray(); break;
    case ccJIS: Dest.Bytes = sjisToJis(Src); break;
    case ccEUC_JP: Dest.Bytes = sjisToEuc(Src); break;
    case ccUTF8:
    case ccUTF8_BOM: ToUTF8(Src, CP_SHIFT_JIS, Dest.Bytes); break;
    case ccUTF7: ToUTF7(Src, CP_SHIFT_JIS, Dest.Bytes); break;
    default: break;
    }
    CodePageSet_CharCode(Dest, ToCode);
}

// ---------------------------------------------------------------------------------------------
// UTF-16 byte order

void ChangeUnicodeChar(char16_t& C) { C = static_cast<char16_t>((C >> 8) | (C << 8)); }

void ExChangeUnicodeChars(char16_t& A, char16_t& B) { std::swap(A, B); }

namespace {
inline char16_t swapped(char16_t c) { return static_cast<char16_t>((c >> 8) | (c << 8)); }

void leToBe(char16_t* p, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) p[i] = swapped(p[i]);
}

// Big- to little-endian over count units. A pair that arrives low surrogate first is put high
// surrogate first; a pair already in order is stepped over whole, so that the unit behind it
// (the high surrogate of the next pair) is never taken for its partner.
void beToLe(char16_t* p, qsizetype count) {
    qsizetype i = 0;
    while (i < count) {
        const char16_t c = swapped(p[i]);
        if (i + 1 < count && QChar::isSurrogate(c)) {
            const char16_t d = swapped(p[i + 1]);
            if (QChar::isHighSurrogate(c) && QChar::isLowSurrogate(d)) {
                p[i] = c;
                p[i + 1] = d;
                i += 2;
                continue;
            }
            if (QChar::isLowSurrogate(c) && QChar::isHighSurrogate(d)) {
                p[i] = d;
                p[i + 1] = c;
                i += 2;
                continue;
            }
        }
        p[i] = c;
        ++i;
    }
}

// The 0-based start and the length of the 1-based inclusive range From..To inside s.
bool clampRange(const QString& s, int32_t from, int32_t to, qsizetype& start, qsizetype& count) {
    const qsizetype f = std::max<qsizetype>(from, 1);
    const qsizetype t = std::min<qsizetype>(to, s.size());
    if (t < f) return false;
    start = f - 1;
    count = t - f + 1;
    return true;
}
}  // namespace

void ChangeUnicode_LE_BE(QString& S, int32_t FromIndex, int32_t ToIndex) {
    qsizetype start, count;
    if (!clampRange(S, FromIndex, ToIndex, start, count)) return;
    leToBe(reinterpret_cast<char16_t*>(S.data()) + start, count);
}

void Unicode_LE_BE(QString& S) {
    if (!S.isEmpty()) leToBe(reinterpret_cast<char16_t*>(S.data()), S.size());
}

void ChangeUnicode_BE_LE(QString& S, int32_t FromIndex, int32_t ToIndex) {
    qsizetype start, count;
    if (!clampRange(S, FromIndex, ToIndex, start, count)) return;
    beToLe(reinterpret_cast<char16_t*>(S.data()) + start, count);
}

void Unicode_BE_LE(QString& S) {
    if (!S.isEmpty()) beToLe(reinterpret_cast<char16_t*>(S.data()), S.size());
}

void ChangeWideChar_BE_LE(char16_t* Buffer, int32_t Count) {
    if (Buffer && Count > 0) beToLe(Buffer, Count);
}

// ---------------------------------------------------------------------------------------------
// Code-page tags

void CodePageSet(RawByteString& S, uint16_t CodePage) {
    if (!S.Bytes.isEmpty()) S.CodePage = CodePage;
}

void CodePageSet_CharCode(RawByteString& S, TCharacterCodeType Code) {
    if (const uint16_t cp = CodePageOf(Code)) CodePageSet(S, cp);
}

bool Bytes_UTF16LE(TCharacterCodeType Code, QByteArrayView Src, TLineEndCodeType CRLFType,
                   TLineEndCodeType CRType, TLineEndCodeType LFType, bool KeepC0, bool KeepC1, QString& Dest) {
    switch (Code) {
    case ccShift_JIS:
        SJis_UTF16LE(Src, CRLFType, CRType, LFType, KeepC0, KeepC1, Dest);
        return true;
    case ccJIS:
        Jis_UTF16LE(Src, CRLFType, CRType, LFType, KeepC0, KeepC1, Dest);
        return true;
    case ccEUC_JP:
        EUCjp_UTF16LE(Src, CRLFType, CRType, LFType, KeepC0, KeepC1, Dest);
        return true;
    case ccUTF8:
    case ccUTF8_BOM:
        UTF8_UTF16LE(Src, CRLFType, CRType, LFType, KeepC0, KeepC1, Dest);
        return true;
    case ccUTF7:
        UTF7_UTF16LE(Src, CRLFType, CRType, LFType, KeepC0, KeepC1, Dest);
        return true;
    default:
        return false;
    }
}
