#include "M_CharCodes.h"

#include "platform/LargeBuffer.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstring>
#include <optional>
#include <emmintrin.h>

TCharCodesSwitches& CharCodesSwitches() {
    static TCharCodesSwitches switches;
    return switches;
}

// ---------------------------------------------------------------------------------------------
// Detection

namespace {

using u8 = unsigned char;

// Walks a sample; a byte beyond the end is absent and every test that needs it fails.
class Sample {
public:
    explicit Sample(QByteArrayView s) : p_(reinterpret_cast<const u8*>(s.data())), n_(s.size()) {}
    qsizetype size() const { return n_; }
    bool has(qsizetype i) const { return i >= 0 && i < n_; }
    int at(qsizetype i) const { return has(i) ? p_[i] : -1; }
    bool in(qsizetype i, int lo, int hi) const {
        int b = at(i);
        return b >= lo && b <= hi;
    }
    const u8* data() const { return p_; }

private:
    const u8* p_;
    qsizetype n_;
};

// True when the bytes behind the ESC at `i` form one of the JIS escape sequences.
bool jisEscapeAt(const Sample& s, qsizetype i) {
    static const char* const seqs[] = {"$@", "$B", "$(D", "$(O", "$(P", "$(Q", "&@\x1B$B", "(@", "(B", "(I", "(J"};
    for (const char* seq : seqs) {
        qsizetype k = 0;
        for (; seq[k]; ++k)
            if (s.at(i + 1 + k) != static_cast<u8>(seq[k])) break;
        if (!seq[k]) return true;
    }
    return false;
}

enum class JpVerdict { Undecided, ShiftJis, EucJp, Neutral };

// The first place from Start (a character boundary) up to which P holds only ASCII other than ESC and
// three-byte characters led by E1..EC or EE..EF, read 64 bytes at a time; always a character boundary.
// Such bytes are what the scan below passes one by one; Count grows by their three-byte characters.
qsizetype utf8PlainRun(const u8* p, qsizetype n, qsizetype start, qsizetype& count) {
    qsizetype i = start, boundary = start;
    uint64_t carry = 0; // continuation bytes the previous block's last characters still owe
    const __m128i esc = _mm_set1_epi8(0x1B), contTop = _mm_set1_epi8(char(0xC0)), leadLow = _mm_set1_epi8(char(0xE0)),
                  leadHigh = _mm_set1_epi8(char(0xF0)), ed = _mm_set1_epi8(char(0xED));
    while (n - i >= 64) {
        uint64_t high = 0, cont = 0, lead = 0, escs = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16 * k));
            const int shift = 16 * k;
            high |= uint64_t(uint32_t(_mm_movemask_epi8(b))) << shift;
            // Signed: 80..BF lie below C0; E1..EF above E0 and below F0.
            cont |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmplt_epi8(b, contTop)))) << shift;
            const __m128i l = _mm_andnot_si128(_mm_cmpeq_epi8(b, ed),
                                               _mm_and_si128(_mm_cmpgt_epi8(b, leadLow), _mm_cmplt_epi8(b, leadHigh)));
            lead |= uint64_t(uint32_t(_mm_movemask_epi8(l))) << shift;
            escs |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(b, esc)))) << shift;
        }
        if (escs || (high & ~cont & ~lead) || cont != ((lead << 1) | (lead << 2) | carry)) break;
        count += __builtin_popcountll(lead);
        carry = (lead >> 62 & 1) | (lead >> 63 ? 3 : 0);
        i += 64;
        boundary = lead >> 63 ? i - 1 : lead >> 62 & 1 ? i - 2 : i;
    }
    return boundary;
}

// The UTF-8 scan: passes when the sample holds at least one well-formed sequence and nothing
// that UTF-8 cannot hold; `plain` tells that it ran to the end without finding one. `at` is where
// it failed (bytes up to 7 behind it were read), or the sample's size when it ran to the end.
bool utf8Scan(const Sample& s, bool& escFlag, bool& plain, qsizetype& at) {
    plain = false;
    qsizetype count = 0;
    const qsizetype n = s.size();
    const u8* p = s.data();
    qsizetype i = 0, retryAt = 0;
    while (i < n) {
        // Runs of plain text 64 bytes at a time; after a block that held anything else, one by one for
        // the next 64 bytes.
        if (i >= retryAt) {
            i = utf8PlainRun(p, n, i, count);
            retryAt = i + 64;
            if (i >= n) break;
        }
        // Eight ASCII bytes without an ESC at a time.
        if (n - i >= 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            const uint64_t esc = w ^ 0x1B1B1B1B1B1B1B1Bull;
            if (((w | ((esc - 0x0101010101010101ull) & ~esc)) & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const u8 c = p[i];
        if (c < 0x80 && c != 0x1B) {
            ++i;
            continue;
        }
        // A whole three-byte character whose lead needs no narrower range for its second byte.
        if (c >= 0xE1 && c <= 0xEF && c != 0xED && n - i >= 3 && (p[i + 1] & 0xC0) == 0x80 &&
            (p[i + 2] & 0xC0) == 0x80) {
            i += 3;
            ++count;
            continue;
        }
        at = i;
        if (c == 0x1B) {
            escFlag = jisEscapeAt(s, i);
            if (escFlag) return false;
            ++i;
            continue;
        }
        if (c <= 0x9F) {
            ++i;
            continue;
        }
        // C0 and C1 only start overlong forms; F5 and above start nothing that UTF-8 holds.
        if (c <= 0xC1 || c >= 0xF5) return false;
        const int follow = c <= 0xDF ? 1 : c <= 0xEF ? 2 : 3;
        // The second byte of E0, ED, F0 and F4 is narrower: no overlong form, no surrogate,
        // nothing above U+10FFFF.
        const int lo = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
        const int hi = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
        ++i;
        for (int k = 0; k < follow && i < n; ++k, ++i)
            if (p[i] < (k == 0 ? lo : 0x80) || p[i] > (k == 0 ? hi : 0xBF)) return false;
        ++count;
    }
    at = n;
    if (count > 0) return true;
    plain = true;
    return false;
}

// The scan of the two Japanese byte codes; `at` is where it gave its verdict (bytes up to 7 behind
// it were read), or the sample's size when the verdict is the tentative one of the whole sample.
JpVerdict sjisEucScan(const Sample& s, bool& escFlag, qsizetype& at) {
    JpVerdict tentative = JpVerdict::Undecided;
    const qsizetype n = s.size();
    const u8* p = s.data();
    qsizetype i = 0;
    while (i < n) {
        at = i;
        const u8 c = p[i];
        const qsizetype d = i + 1;
        if (c <= 0x7F && c != 0x1B) {
            tentative = JpVerdict::Neutral;
            ++i;
        } else if (c == 0x1B) {
            escFlag = jisEscapeAt(s, i);
            if (escFlag) return JpVerdict::Undecided;
            ++i;
        } else if (c == 0x80 || c == 0xA0 || c == 0xFF) {
            return JpVerdict::Undecided;
        } else if ((c >= 0x81 && c <= 0x8D) || (c >= 0x90 && c <= 0x9F)) {
            if (s.in(d, 0x40, 0x7E) || s.in(d, 0x80, 0xFC)) return JpVerdict::ShiftJis;
            ++i;
        } else if (c == 0x8E) {
            if (s.in(d, 0x40, 0x7E) || s.in(d, 0x80, 0xA0) || s.in(d, 0xE0, 0xFC)) return JpVerdict::ShiftJis;
            if (s.in(d, 0xA1, 0xDF)) {
                tentative = JpVerdict::Neutral;
                i += 2;
            } else {
                ++i;
            }
        } else if (c == 0x8F) {
            if (s.in(d, 0x40, 0x7E) || s.in(d, 0x80, 0xA0)) return JpVerdict::ShiftJis;
            if (s.in(d, 0xA1, 0xFC)) {
                tentative = JpVerdict::Neutral;
                i += 2;
            } else if (s.in(d, 0xFD, 0xFE) && s.in(d + 1, 0xA1, 0xFE)) {
                return JpVerdict::EucJp;
            } else {
                ++i;
            }
        } else if (c >= 0xA1 && c <= 0xDF) {
            if (s.in(d, 0xA1, 0xFE)) return JpVerdict::EucJp;
            if (s.in(d, 0x00, 0x7F) || s.in(d, 0x81, 0x9F)) return JpVerdict::ShiftJis;
            ++i;
        } else if (c >= 0xE0 && c <= 0xFC) {
            if (s.in(d, 0x40, 0x7E) || s.in(d, 0x80, 0xA0)) return JpVerdict::ShiftJis;
            if (s.in(d, 0xA1, 0xFC)) {
                tentative = JpVerdict::Neutral;
                i += 2;
            } else if (s.in(d, 0xFD, 0xFE)) {
                tentative = JpVerdict::EucJp;
                i += 2;
            } else {
                ++i;
            }
        } else {  // FD, FE
            if (s.in(d, 0xA1, 0xFE)) return JpVerdict::EucJp;
            ++i;
        }
    }
    at = n;
    return tentative;
}

// True when the whole sample follows the Shift_JIS grammar (a lead byte at the very end passes).
bool validShiftJis(const Sample& s) {
    const qsizetype n = s.size();
    const u8* p = s.data();
    qsizetype i = 0;
    while (i < n) {
        const u8 c = p[i];
        if (c <= 0x7F || (c >= 0xA1 && c <= 0xDF)) {
            ++i;
            continue;
        }
        if (c == 0x80 || c == 0xA0 || (c >= 0xF0 && c <= 0xF9)) return false;
        if (i + 1 >= n) return true;
        const u8 t = p[i + 1];
        bool ok;
        if (c <= 0xEF)
            ok = (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC);
        else if (c <= 0xFC)
            ok = t >= 0x40 && t <= 0xFC;
        else
            ok = t <= 0x7F || (t >= 0xA0 && t <= 0xDF);
        if (!ok) return false;
        i += 2;
    }
    return true;
}

bool isUtf16Blank(u8 b) { return b == 0x09 || b == 0x0A || b == 0x0D || b == 0x20; }

// How far behind the place of a verdict the scans read: an escape sequence's last byte.
constexpr qsizetype kLookAhead = 8;
// The first bytes of a file's sample that may decide it alone.
constexpr qsizetype kFirstBytes = 65536;

// The judgement of a sample that begins with Prefix and holds no zero byte anywhere, when Prefix
// alone decides it: both scans gave their verdicts far enough inside Prefix that the bytes behind it
// cannot change them, and the verdict needs no test of the whole sample (UTF-8 and EUC-JP do).
std::optional<TCharacterCodeType> judgedByPrefix(QByteArrayView prefix) {
    const Sample s(prefix);
    const qsizetype n = s.size();
    const u8* p = s.data();
    if (n < 3 * kLookAhead) return std::nullopt;
    if (p[0] == 0xFF && p[1] == 0xFE) return ccUTF16LE_BOM;
    if (p[0] == 0xFE && p[1] == 0xFF) return ccUTF16BE_BOM;
    if (p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return ccUTF8_BOM;
    bool escFlag = false;
    bool plain = false;
    qsizetype at = n;
    if (utf8Scan(s, escFlag, plain, at) || plain || at + kLookAhead > n) return std::nullopt;
    const JpVerdict verdict = sjisEucScan(s, escFlag, at);
    if (at + kLookAhead > n || verdict == JpVerdict::EucJp) return std::nullopt;
    return verdict == JpVerdict::Undecided && escFlag ? ccJIS : ccShift_JIS;
}

// The judgement of a file's sample of Want bytes from the first bytes, when they decide it: they are
// read, and the rest of the sample only looked through for zero bytes, in the same small buffer, so
// that the whole sample is not read into memory for a verdict its start already gave. The file is
// left at some place inside the sample.
std::optional<TCharacterCodeType> judgedByFirstBytes(QFile& f, qint64 want) {
    if (f.isSequential() || want <= kFirstBytes) return std::nullopt;
    QByteArray buffer(kFirstBytes, Qt::Uninitialized);
    if (f.read(buffer.data(), kFirstBytes) != kFirstBytes) return std::nullopt;
    if (std::memchr(buffer.constData(), 0, size_t(kFirstBytes))) return std::nullopt;
    const std::optional<TCharacterCodeType> code = judgedByPrefix(buffer);
    if (!code) return std::nullopt;
    for (qint64 seen = kFirstBytes; seen < want;) {
        const qint64 got = f.read(buffer.data(), qMin<qint64>(kFirstBytes, want - seen));
        // A sample that ends early is judged whole, as it is.
        if (got <= 0) return std::nullopt;
        if (std::memchr(buffer.constData(), 0, size_t(got))) return std::nullopt;
        seen += got;
    }
    return code;
}

}  // namespace

TCharacterCodeType GetCharCodeFromSample(QByteArrayView sampleBytes) {
    const Sample s(sampleBytes);
    const qsizetype n = s.size();
    if (n < 2) return ccShift_JIS;
    const u8* p = s.data();
    if (p[0] == 0xFF && p[1] == 0xFE) return ccUTF16LE_BOM;
    if (p[0] == 0xFE && p[1] == 0xFF) return ccUTF16BE_BOM;
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return ccUTF8_BOM;
    // Both UTF-16 tests need a zero byte: text without one (most Japanese text) skips them.
    if (n % 2 == 0 && std::memchr(p, 0, size_t(n))) {
        for (qsizetype k = 0; k < n; k += 2)
            if (p[k + 1] == 0x00 && isUtf16Blank(p[k])) return ccUTF16LE;
        for (qsizetype k = 0; k < n; k += 2)
            if (p[k] == 0x00 && isUtf16Blank(p[k + 1])) return ccUTF16BE;
    }
    bool escFlag = false;
    bool plain = false;
    qsizetype at = 0;
    if (utf8Scan(s, escFlag, plain, at)) return ccUTF8;
    TCharacterCodeType result;
    switch (sjisEucScan(s, escFlag, at)) {
    case JpVerdict::Undecided: result = escFlag ? ccJIS : ccShift_JIS; break;
    case JpVerdict::EucJp: result = ccEUC_JP; break;
    default: result = ccShift_JIS; break;
    }
    if (result == ccEUC_JP && validShiftJis(s)) result = ccShift_JIS;
    if (plain && result == ccShift_JIS && !validShiftJis(s)) result = ccUTF8;
    return result;
}

TCharacterCodeType GetFileCharCode(const QString& FileName) {
    // File attributes have no counterpart here, so nothing is cleared or restored.
    try {
        QFileInfo info(FileName);
        if (FileName.isEmpty() || !info.exists() || info.isDir()) return ccNone;
        QFile f(FileName);
        if (!f.open(QIODevice::ReadOnly)) return ccNone;
        const qint64 size = f.size();
        if (size < 2) return ccShift_JIS;
        const qint64 want = qMin(size, CHARCODE_SAMPLE_SIZE);
        if (const std::optional<TCharacterCodeType> code = judgedByFirstBytes(f, want)) return *code;
        if (!f.seek(0)) return ccNone;
        plat::LargeBuffer sample(static_cast<size_t>(want));
        const qint64 got = f.read(sample.get(), qint64(sample.size()));
        if (got < 2) return ccShift_JIS;
        return GetCharCodeFromSample(QByteArrayView(sample.get(), qsizetype(got)));
    } catch (...) {
        return ccNone;  // e.g. no memory for the sample: the caller treats the file as unreadable
    }
}

// ---------------------------------------------------------------------------------------------
// Names and combo indexes

namespace {
const char* const kCodeNames[] = {"",      "自動選択",      "Shift_JIS", "JIS",   "EUC-JP",     "UTF-16LE", "UTF-16LE(BOM)",
                                  "UTF-16BE", "UTF-16BE(BOM)", "UTF-8",     "UTF-8(BOM)", "UTF-7",    ""};
}

void GetCharCodeName(TCharacterCodeType Code, bool ShortUnicodeName, QString& Name) {
    if (Code == ccUTF16LE_BOM && ShortUnicodeName) {
        Name = QStringLiteral("Unicode");
        return;
    }
    Name = Code <= ccBinary ? QString::fromUtf8(kCodeNames[Code]) : QString();
}

TCharacterCodeType GetCharCodeFrom(const QString& Name) {
    for (int v = ccAuto; v <= ccUTF7; ++v)
        if (Name == QString::fromUtf8(kCodeNames[v])) return static_cast<TCharacterCodeType>(v);
    return ccNone;
}

TCharacterCodeType GetCharCodeFromIndex(int32_t Index, bool HasAutoItem) {
    const int64_t v = static_cast<int64_t>(Index) + (HasAutoItem ? 1 : 2);
    if (v < ccAuto || v > ccUTF7) return ccShift_JIS;
    return static_cast<TCharacterCodeType>(v);
}

int32_t GetCharCodeIndex(TCharacterCodeType Code, bool HasAutoItem) {
    if (Code == ccNone || Code == ccBinary || Code > ccBinary) Code = ccShift_JIS;
    return static_cast<int32_t>(Code) - (HasAutoItem ? 1 : 2);
}

void GetLineEndCodeTypeName(TLineEndCodeType LineEnd, QString& Name) {
    switch (LineEnd) {
    case leAuto: Name = QStringLiteral("自動"); break;
    case leCRLF: Name = QStringLiteral("CRLF"); break;
    case leCR: Name = QStringLiteral("CR"); break;
    case leLF: Name = QStringLiteral("LF"); break;
    default: Name.clear(); break;
    }
}

// ---------------------------------------------------------------------------------------------
// Line-end defaults and code sets

TLineEndCodeType GetLineEndCodeTypeFrom(TCharacterCodeType Code) {
    if (Code == ccEUC_JP) return leLF;
    if (Code == ccUTF16BE || Code == ccUTF16BE_BOM) return leCR;
    return leCRLF;
}

void GetLineEndCodeStrFrom(TCharacterCodeType Code, QString& LineEnd) {
    switch (GetLineEndCodeTypeFrom(Code)) {
    case leLF: LineEnd = QStringLiteral("\n"); break;
    case leCR: LineEnd = QStringLiteral("\r"); break;
    default: LineEnd = QStringLiteral("\r\n"); break;
    }
}

int32_t ModifyLineEndCodeSet(int32_t Set) {
    if (Set == -10) return 111;
    if (Set == -1) return 123;
    return Set;
}

int32_t GetLineEndCodeSet(int32_t CRLFOrder, int32_t CROrder, int32_t LFOrder) {
    return CRLFOrder * 100 + CROrder * 10 + LFOrder;
}

int32_t GetLineEndCodeOrder(TLineEndCodeType LineEnd) {
    switch (LineEnd) {
    case leCRLF: return 1;
    case leCR: return 2;
    case leLF: return 3;
    default: return 0;
    }
}

int32_t GetLineEndCodeOrder(int32_t Set, TLineEndCodeType Kind) {
    Set = ModifyLineEndCodeSet(Set);
    switch (Kind) {
    case leCRLF: return (Set / 100) % 10;
    case leCR: return (Set / 10) % 10;
    case leLF: return Set % 10;
    default: return 0;
    }
}

TLineEndCodeType GetLineEndCodeTypeFromOrder(int32_t Order) {
    switch (Order) {
    case 1: return leCRLF;
    case 2: return leCR;
    case 3: return leLF;
    default: return leAuto;
    }
}

TLineEndCodeType GetLineEndCodeTypeFromOrder(TCharacterCodeType Code, int32_t Order) {
    TLineEndCodeType t = GetLineEndCodeTypeFromOrder(Order);
    return t == leAuto ? GetLineEndCodeTypeFrom(Code) : t;
}

TLineEndCodeType GetLineEndCodeTypeFrom(int32_t Set, TLineEndCodeType Kind) {
    return GetLineEndCodeTypeFromOrder(GetLineEndCodeOrder(Set, Kind));
}

TLineEndCodeType GetLineEndCodeTypeFrom(TCharacterCodeType Code, int32_t Set, TLineEndCodeType Kind) {
    return GetLineEndCodeTypeFromOrder(Code, GetLineEndCodeOrder(Set, Kind));
}

int32_t GetLineEndCodeSetFrom(TLineEndCodeType CRLFType, TLineEndCodeType CRType, TLineEndCodeType LFType) {
    return GetLineEndCodeSet(GetLineEndCodeOrder(CRLFType), GetLineEndCodeOrder(CRType), GetLineEndCodeOrder(LFType));
}

int32_t GetLineEndCodeSetFrom(char16_t LineEndChar, int32_t Set) {
    switch (LineEndChar) {
    case 0x0A: return 333;
    case 0x0D: return 222;
    case CRLF_MARK: return 111;
    default: return Set;
    }
}

int32_t GetLineEndCodeSet_Current(TCharacterCodeType Code) {
    switch (GetLineEndCodeTypeFrom(Code)) {
    case leCR: return 113;
    case leLF: return 121;
    default: return 123;
    }
}

TLineEndCodeType GetLineEndCodeType_Box(char16_t LineEndChar, TCharacterCodeType Code, int32_t Choice) {
    switch (Choice) {
    case 0:
        if (LineEndChar == 0x0A) return leLF;
        if (LineEndChar == 0x0D) return leCR;
        return leCRLF;
    case 1: return GetLineEndCodeTypeFrom(Code);
    case 3: return leCR;
    case 4: return leLF;
    default: return leCRLF;
    }
}

// ---------------------------------------------------------------------------------------------
// Work-file code

TCharacterCodeType GetWorkFileCharCodeFromIndex(TCharacterCodeType FileCode, int32_t Index, bool PreferUTF8) {
    switch (Index) {
    case 1: return ccShift_JIS;
    case 3: return ccUTF8;
    case 0: break;
    default: return ccUTF16LE_BOM;
    }
    switch (FileCode) {
    case ccShift_JIS:
    case ccJIS:
    case ccEUC_JP: return ccShift_JIS;
    case ccUTF8:
    case ccUTF8_BOM: return ccUTF8;
    case ccUTF16LE:
    case ccUTF16LE_BOM:
    case ccUTF16BE:
    case ccUTF16BE_BOM:
    case ccUTF7: return PreferUTF8 ? ccUTF8 : ccUTF16LE_BOM;
    default: return ccUTF16LE_BOM;
    }
}

TCharacterCodeType GetWorkFileCharCode(QComboBox* ComboBox, TCharacterCodeType FileCode, bool PreferUTF8) {
    const int index = ComboBox ? ComboBox->currentIndex() : 0;
    const TCharacterCodeType result = GetWorkFileCharCodeFromIndex(FileCode, index, PreferUTF8);
    if (ComboBox && index == 0) {
        QString name;
        GetCharCodeName(result, true, name);
        ComboBox->setItemText(0, QStringLiteral("自動 → ") + name);
        ComboBox->setCurrentIndex(0);
    }
    return result;
}

TCharacterCodeType GetWorkFileCharCodeFrom(int32_t Index) {
    if (Index == 1) return ccShift_JIS;
    if (Index == 3) return ccUTF8;
    return ccUTF16LE_BOM;
}

// ---------------------------------------------------------------------------------------------
// Line-end rewriting

void ChangeLineEndCode_Unicode(QStringView Src, int32_t StartIndex, TLineEndCodeType CRLFType,
                               TLineEndCodeType CRType, TLineEndCodeType LFType, QString& Dest) {
    if (StartIndex < 1) StartIndex = 1;
    const qsizetype n = Src.size();
    if (n < StartIndex) {
        Dest = Src.toString();
        return;
    }
    const bool raw = CharCodesSwitches().RawTextReading;
    const bool crlfAsPair = raw && !CharCodesSwitches().WorkFileInserting;
    const qsizetype head = StartIndex - 1;
    // Every source unit gives at most two units (a CR LF pair).
    QString out(head + (n - head) * 2, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    const char16_t* s = reinterpret_cast<const char16_t*>(Src.data());
    std::copy(s, s + head, o);
    o += head;
    auto lineEnd = [&](TLineEndCodeType t) {
        switch (t) {
        case leCRLF:
            if (crlfAsPair) {
                *o++ = 0x0D;
                *o++ = 0x0A;
            } else {
                *o++ = CRLF_MARK;
            }
            break;
        case leCR: *o++ = 0x0D; break;
        case leLF: *o++ = 0x0A; break;
        default: break;
        }
    };
    for (qsizetype i = head; i < n; ++i) {
        const char16_t c = s[i];
        if (c > CRLF_MARK || (c != 0x0A && c != 0x0D && c != CRLF_MARK)) {
            *o++ = c;
        } else if (c == 0x0A) {
            lineEnd(LFType);
        } else if (c == 0x0D) {
            if (raw && i + 1 < n && s[i + 1] == 0x0A) {
                lineEnd(CRLFType);
                ++i;
            } else {
                lineEnd(CRType);
            }
        } else if (!raw || CharCodesSwitches().WorkFileInserting) {
            // In the program's own work files the mark is a saved CR LF, never a stray character.
            lineEnd(CRLFType);
        }
    }
    out.truncate(o - reinterpret_cast<char16_t*>(out.data()));
    Dest = std::move(out);
}
