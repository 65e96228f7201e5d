#include "CodePages.h"
#include "CodePageChecks.h"

#include "Exceptions.h"

#include <iconv.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

namespace plat {

namespace {

const char* iconvName(int codePage) {
    switch (codePage) {
    case CP_SJIS: return "CP932";
    case CP_UTF7: return "UTF-7";
    case CP_UTF8: return "UTF-8";
    default: return nullptr;
    }
}

std::atomic<int> openConverters{0};

// The converters one thread opened; they are closed when the thread ends.
struct ConverterCache {
    std::map<std::pair<int, bool>, iconv_t> converters;
    ~ConverterCache() {
        for (const auto& entry : converters) {
            iconv_close(entry.second);
            --openConverters;
        }
    }
};

// Converters are opened once per direction and reset before each use; everything runs on
// the user-interface thread, but a cache per thread keeps benchmarks on other threads safe.
iconv_t converter(int codePage, bool toUtf16) {
    thread_local ConverterCache threadCache;
    auto& cache = threadCache.converters;
    auto key = std::make_pair(codePage, toUtf16);
    auto it = cache.find(key);
    if (it != cache.end()) {
        iconv(it->second, nullptr, nullptr, nullptr, nullptr);
        return it->second;
    }
    const char* name = iconvName(codePage);
    if (!name) throw Exception(QStringLiteral("コードページ %1 は変換できません。").arg(codePage));
    iconv_t cd = toUtf16 ? iconv_open("UTF-16LE", name) : iconv_open(name, "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw Exception(QStringLiteral("コードページ %1 の変換を準備できませんでした。").arg(codePage));
    cache.emplace(key, cd);
    ++openConverters;
    return cd;
}

// Single bytes that code page 932 gives a code point of its own but glibc leaves undefined.
char16_t sjisSingleByteExtra(unsigned char b) {
    switch (b) {
    case 0x80: return 0x0080;
    case 0xA0: return 0xF8F0;
    case 0xFD: return 0xF8F1;
    case 0xFE: return 0xF8F2;
    case 0xFF: return 0xF8F3;
    default: return 0;
    }
}

int sjisSingleByteExtraReverse(char16_t c) {
    switch (c) {
    case 0x0080: return 0x80;
    case 0xF8F0: return 0xA0;
    case 0xF8F1: return 0xFD;
    case 0xF8F2: return 0xFE;
    case 0xF8F3: return 0xFF;
    default: return -1;
    }
}

// Characters that code page 932 writes as the bytes of another character, so reading them back
// gives that other one (U+301C comes back as U+FF5E): they cannot be kept in code page 932.
bool sjisOneWay(char16_t c) {
    switch (c) {
    case 0x00A2: case 0x00A3: case 0x00A5: case 0x00AC: case 0x2014:
    case 0x2016: case 0x203E: case 0x2212: case 0x301C: return true;
    default: return false;
    }
}

bool hasSjisOneWay(QStringView text) {
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0xA2 && (c <= 0xAC || (c >= 0x2014 && c <= 0x2212) || c == 0x301C) && sjisOneWay(c)) return true;
    }
    return false;
}

}  // namespace

bool IsSupportedCodePage(int codePage) { return iconvName(codePage) != nullptr; }

int OpenConverterCount() { return openConverters.load(); }

namespace {

// Decodes through iconv, with the replacements for what it cannot decode.
void decodeByIconv(int codePage, QByteArrayView bytes, QString& out) {
    iconv_t cd = converter(codePage, true);
    const qsizetype start = out.size();
    // Every supported code page gives at most one UTF-16 unit per input byte, plus room for
    // a UTF-7 shift sequence that ends in a character of two units.
    out.resize(start + bytes.size() + 2);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* outBase = reinterpret_cast<char*>(out.data() + start);
    char* op = outBase;
    size_t outLeft = static_cast<size_t>(bytes.size() + 2) * 2;
    auto put = [&](char16_t c) {
        std::memcpy(op, &c, 2);
        op += 2;
        outLeft -= 2;
    };
    while (inLeft > 0) {
        size_t r = iconv(cd, &in, &inLeft, &op, &outLeft);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {  // cannot happen with the bound above; guard anyway
            qsizetype used = (op - outBase) / 2;
            out.resize(out.size() + static_cast<qsizetype>(inLeft) + 16);
            outBase = reinterpret_cast<char*>(out.data() + start);
            op = outBase + used * 2;
            outLeft = static_cast<size_t>(out.size() - start - used) * 2;
            continue;
        }
        const unsigned char b = static_cast<unsigned char>(*in);
        if (codePage == CP_SJIS) {
            if (char16_t extra = sjisSingleByteExtra(b)) {
                put(extra);
                ++in, --inLeft;
            } else if (IsSjisLeadByte(b) && inLeft >= 2 && IsSjisTrailByte(static_cast<unsigned char>(in[1]))) {
                put(0x30FB);  // a double-byte code with no character
                in += 2, inLeft -= 2;
            } else {
                put(0x30FB);  // a lead byte alone: what follows is read on its own
                ++in, --inLeft;
            }
        } else {
            put(0xFFFD);
            ++in, --inLeft;
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(start + (op - outBase) / 2);
}

// What iconv and its replacements make of each byte of code page 932 and of each lead byte with
// the byte after it, asked of them once: decoding by these tables gives what decoding by iconv
// gives, many times faster.
struct SjisTables {
    char16_t single[256] = {};   // a byte that is no lead byte, or a lead byte at the end
    char16_t pair[64][256] = {}; // a lead byte and the next byte as one character; 0: the lead stands alone
    static int leadIndex(unsigned char b) { return b <= 0x9F ? b - 0x81 : b - 0xE0 + 31; }

    SjisTables() {
        QString s;
        for (int b = 0; b < 256; ++b) {
            const char one = char(b);
            s.resize(0);
            decodeByIconv(CP_SJIS, QByteArrayView(&one, 1), s);
            single[b] = s.size() == 1 ? s.at(0).unicode() : char16_t(0x30FB);
            if (!IsSjisLeadByte(static_cast<unsigned char>(b))) continue;
            for (int t = 0; t < 256; ++t) {
                if (!IsSjisTrailByte(static_cast<unsigned char>(t))) continue;  // the lead stands alone
                const char two[2] = {char(b), char(t)};
                s.resize(0);
                decodeByIconv(CP_SJIS, QByteArrayView(two, 2), s);
                pair[leadIndex(static_cast<unsigned char>(b))][t] =
                    s.size() == 1 ? s.at(0).unicode() : char16_t(0);
            }
        }
    }
};

const SjisTables& sjisTables() {
    static const SjisTables t;
    return t;
}

// The character that starts at p[i] (i < n), moving i past its bytes.
inline char16_t nextSjisChar(const SjisTables& t, const unsigned char* p, qsizetype n, qsizetype& i) {
    const unsigned char b = p[i];
    if (b >= 0x80 && IsSjisLeadByte(b) && i + 1 < n) {
        if (const char16_t c = t.pair[SjisTables::leadIndex(b)][p[i + 1]]) {
            i += 2;
            return c;
        }
        ++i;
        return 0x30FB;  // a lead byte alone: what follows is read on its own
    }
    ++i;
    return t.single[b];
}

// Makes room for `units` more units behind the text or bytes of `out`. A text that starts empty gets
// exactly that room (a block of text does not take the next power of two); appending to a text
// keeps the growth by halves that repeated appends need.
template <typename Text>
void makeRoom(Text& out, qsizetype units) {
    const qsizetype want = out.size() + units;
    if (out.isEmpty() && out.capacity() < want) out.reserve(want);
    out.resize(want);
}

void decodeSjis(QByteArrayView bytes, QString& out) {
    const SjisTables& t = sjisTables();
    const qsizetype start = out.size();
    makeRoom(out, bytes.size());
    char16_t* o = reinterpret_cast<char16_t*>(out.data()) + start;
    char16_t* const o0 = o;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) *o++ = nextSjisChar(t, p, n, i);
    out.resize(start + (o - o0));
}

// UTF-8 as the system's decoder reads it: each well-formed character becomes its one or two
// units, each byte that starts none becomes U+FFFD on its own; ASCII runs are copied 8 at a time.
// Exact (when given) := false when a byte was replaced; well-formed bytes encode back to themselves.
void decodeUtf8(QByteArrayView bytes, QString& out, bool* exact) {
    const qsizetype start = out.size();
    makeRoom(out, bytes.size());
    char16_t* o = reinterpret_cast<char16_t*>(out.data()) + start;
    char16_t* const o0 = o;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        if (n - i >= 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if ((w & 0x8080808080808080ull) == 0) {
                for (int k = 0; k < 8; ++k) o[k] = p[i + k];
                o += 8;
                i += 8;
                continue;
            }
        }
        const unsigned char b = p[i];
        if (b < 0x80) {
            *o++ = b;
            ++i;
            continue;
        }
        // Three-byte characters (all of Japanese) whose lead needs no range check of the second byte.
        if (b >= 0xE1 && b <= 0xEF && b != 0xED && n - i >= 3 && (p[i + 1] & 0xC0) == 0x80 &&
            (p[i + 2] & 0xC0) == 0x80) {
            *o++ = char16_t(((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F));
            i += 3;
            continue;
        }
        const int len = Utf8CharLen(p + i, n - i);
        if (len == 0) {
            if (exact) *exact = false;
            *o++ = 0xFFFD;
            ++i;
            continue;
        }
        char32_t c = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len; ++k) c = (c << 6) | (p[i + k] & 0x3F);
        if (c >= 0x10000) {
            *o++ = char16_t(0xD800 + ((c - 0x10000) >> 10));
            *o++ = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            *o++ = char16_t(c);
        }
        i += len;
    }
    out.resize(start + (o - o0));
}

}  // namespace

void DecodeCodePageAppend(int codePage, QByteArrayView bytes, QString& out, bool* exact) {
    if (exact) *exact = true;
    const qsizetype start = out.size();
    if (codePage == CP_SJIS) decodeSjis(bytes, out);
    else if (codePage == CP_UTF8) decodeUtf8(bytes, out, exact);
    else decodeByIconv(codePage, bytes, out);
    if (exact && codePage == CP_SJIS)
        *exact = SjisBytesExact(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    else if (exact && codePage != CP_UTF8)
        *exact = EncodesAs(codePage, QStringView(out).mid(start), bytes);
}

QString DecodeCodePage(int codePage, QByteArrayView bytes) {
    QString s;
    DecodeCodePageAppend(codePage, bytes, s);
    return s;
}

namespace {

// UTF-16 to UTF-8 as the system's encoder writes it: a surrogate pair becomes its four bytes, a
// surrogate without its partner becomes U+FFFD; ASCII runs are copied four units at a time.
void encodeUtf8(QStringView text, QByteArray& out, bool* usedDefaultChar) {
    const qsizetype start = out.size();
    const qsizetype n = text.size();
    // A unit gives at most three bytes, a pair of units four; the 8 bytes of slack beyond are those
    // the buffer always had (callers that append to it again find room without moving it).
    makeRoom(out, n * 3 + 8);
    unsigned char* o = reinterpret_cast<unsigned char*>(out.data()) + start;
    unsigned char* const o0 = o;
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    qsizetype i = 0;
    while (i < n) {
        if (n - i >= 4) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if ((w & 0xFF80FF80FF80FF80ull) == 0) {
                o[0] = static_cast<unsigned char>(p[i]);
                o[1] = static_cast<unsigned char>(p[i + 1]);
                o[2] = static_cast<unsigned char>(p[i + 2]);
                o[3] = static_cast<unsigned char>(p[i + 3]);
                o += 4;
                i += 4;
                continue;
            }
        }
        const char16_t c = p[i];
        if (c < 0x80) {
            *o++ = static_cast<unsigned char>(c);
            ++i;
        } else if (c < 0x800) {
            *o++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
            ++i;
        } else if (c < 0xD800 || c > 0xDFFF) {
            *o++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *o++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
            ++i;
        } else if (c <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (p[i + 1] - 0xDC00);
            *o++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            i += 2;
        } else {
            *o++ = 0xEF; // a surrogate alone
            *o++ = 0xBF;
            *o++ = 0xBD;
            if (usedDefaultChar) *usedDefaultChar = true;
            ++i;
        }
    }
    out.resize(start + (o - o0));
}

// Encodes through iconv, with the replacements for what it cannot encode.
void encodeByIconv(int codePage, QStringView text, QByteArray& out, bool* usedDefaultChar) {
    iconv_t cd = converter(codePage, false);
    const qsizetype start = out.size();
    // Bytes per UTF-16 unit: at most 2 in code page 932, 3 in UTF-8, and about 8/3 in UTF-7
    // plus its shift characters.
    const qsizetype per = codePage == CP_SJIS ? 2 : (codePage == CP_UTF8 ? 3 : 4);
    out.resize(start + text.size() * per + 8);
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.data()));
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    char* outBase = out.data() + start;
    char* op = outBase;
    size_t outLeft = static_cast<size_t>(out.size() - start);
    auto putRaw = [&](const char* s, size_t n) {
        std::memcpy(op, s, n);
        op += n;
        outLeft -= n;
    };
    for (;;) {
        size_t r = iconv(cd, inLeft ? &in : nullptr, inLeft ? &inLeft : nullptr, &op, &outLeft);
        if (r != static_cast<size_t>(-1)) {
            if (inLeft == 0) {
                iconv(cd, nullptr, nullptr, &op, &outLeft);  // close a UTF-7 shift sequence
                break;
            }
            continue;
        }
        if (errno == E2BIG) {
            qsizetype used = op - outBase;
            out.resize(out.size() + static_cast<qsizetype>(inLeft) * 4 + 16);
            outBase = out.data() + start;
            op = outBase + used;
            outLeft = static_cast<size_t>(out.size() - start - used);
            continue;
        }
        char16_t c;
        std::memcpy(&c, in, 2);
        size_t units = 1;
        if (QChar::isHighSurrogate(c) && inLeft >= 4) {
            char16_t low;
            std::memcpy(&low, in + 2, 2);
            if (QChar::isLowSurrogate(low)) units = 2;
        }
        if (codePage == CP_SJIS && sjisSingleByteExtraReverse(c) >= 0) {
            char b = static_cast<char>(sjisSingleByteExtraReverse(c));
            putRaw(&b, 1);
        } else if (codePage == CP_SJIS) {
            putRaw("?", 1);
            if (usedDefaultChar) *usedDefaultChar = true;
        } else {
            // A lone surrogate: UTF-8 and UTF-7 write the replacement character.
            iconv(cd, nullptr, nullptr, &op, &outLeft);
            static const char16_t repl = 0xFFFD;
            char* rin = reinterpret_cast<char*>(const_cast<char16_t*>(&repl));
            size_t rleft = 2;
            iconv(cd, &rin, &rleft, &op, &outLeft);
            if (usedDefaultChar) *usedDefaultChar = true;
        }
        in += units * 2;
        inLeft -= units * 2;
        if (codePage == CP_SJIS) iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(start + (op - outBase));
}

// What iconv and its replacements make of each character of the Basic Multilingual Plane in code
// page 932, asked of them once: encoding by this table gives what encoding by iconv gives.
struct SjisEncodeTable {
    static constexpr uint16_t lost = 0xFFFF; // written as "?"; no lead byte is 0xFF
    uint16_t code[0x10000] = {};             // below 0x100 one byte, else lead byte * 256 + trail byte

    SjisEncodeTable() {
        QByteArray b;
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF) continue; // surrogates are encoded by their own rule
            const char16_t one = char16_t(c);
            bool used = false;
            b.resize(0);
            encodeByIconv(CP_SJIS, QStringView(&one, 1), b, &used);
            const unsigned char b0 = b.size() > 0 ? static_cast<unsigned char>(b[0]) : 0;
            const unsigned char b1 = b.size() > 1 ? static_cast<unsigned char>(b[1]) : 0;
            code[c] = used ? lost : b.size() == 2 ? uint16_t(b0 << 8 | b1) : b0;
        }
    }
};

const SjisEncodeTable& sjisEncodeTable() {
    static const SjisEncodeTable t;
    return t;
}

void encodeSjis(QStringView text, QByteArray& out, bool* usedDefaultChar) {
    const SjisEncodeTable& t = sjisEncodeTable();
    const qsizetype start = out.size();
    const qsizetype n = text.size();
    makeRoom(out, n * 2 + 8); // the same slack as for UTF-8
    char* o = out.data() + start;
    char* const o0 = o;
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    bool lost = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= 0xD800 && c <= 0xDFFF) {
            // a character beyond the Basic Multilingual Plane, or a surrogate alone: one "?";
            // iconv leaves out the tag characters U+E0000 .. U+E007F without a word
            if (c <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
                ++i;
                if (c == 0xDB40 && p[i] <= 0xDC7F) continue;
            }
            *o++ = '?';
            lost = true;
            continue;
        }
        const uint16_t code = t.code[c];
        if (code < 0x100) {
            *o++ = static_cast<char>(code);
        } else if (code == SjisEncodeTable::lost) {
            *o++ = '?';
            lost = true;
        } else {
            *o++ = static_cast<char>(code >> 8);
            *o++ = static_cast<char>(code & 0xFF);
        }
    }
    out.resize(start + (o - o0));
    if (usedDefaultChar) *usedDefaultChar = lost;
}

} // namespace

void EncodeCodePageAppend(int codePage, QStringView text, QByteArray& out, bool* usedDefaultChar) {
    if (usedDefaultChar) *usedDefaultChar = false;
    if (codePage == CP_UTF8)
        encodeUtf8(text, out, usedDefaultChar);
    else if (codePage == CP_SJIS)
        encodeSjis(text, out, usedDefaultChar);
    else
        encodeByIconv(codePage, text, out, usedDefaultChar);
    if (codePage == CP_SJIS && usedDefaultChar && !*usedDefaultChar && hasSjisOneWay(text)) *usedDefaultChar = true;
}

namespace {

// Every character of code page 932 as its UTF-8 bytes, made once from the decoding tables: the
// bytes in the low end of a word (unused bytes zero) and their count in its top byte, so that a
// character is written as one four-byte store. A pair entry of zero: the lead byte stands alone.
struct SjisUtf8Table {
    static_assert(std::endian::native == std::endian::little, "a word is stored low byte first");
    uint32_t single[256] = {};
    uint32_t pair[64][256] = {};

    static uint32_t utf8Of(char16_t c) {
        if (c < 0x80) return uint32_t(c) | 1u << 24;
        if (c < 0x800) return uint32_t(0xC0 | (c >> 6)) | uint32_t(0x80 | (c & 0x3F)) << 8 | 2u << 24;
        return uint32_t(0xE0 | (c >> 12)) | uint32_t(0x80 | ((c >> 6) & 0x3F)) << 8 |
               uint32_t(0x80 | (c & 0x3F)) << 16 | 3u << 24;
    }
    SjisUtf8Table() {
        const SjisTables& t = sjisTables();
        for (int b = 0; b < 256; ++b) single[b] = utf8Of(t.single[b]);
        for (int l = 0; l < 64; ++l)
            for (int b = 0; b < 256; ++b)
                if (const char16_t c = t.pair[l][b]) pair[l][b] = utf8Of(c);
    }
};

const SjisUtf8Table& sjisUtf8Table() {
    static const SjisUtf8Table t;
    return t;
}

} // namespace

void Sjis_Utf8Append(QByteArrayView bytes, QByteArray& out) {
    // Each character as the tables decode it, in UTF-8 (code page 932 has only characters of the
    // Basic Multilingual Plane, none of them a surrogate). Runs of ASCII are copied eight bytes at
    // a time; every other character is one look-up and one store.
    const SjisUtf8Table& t = sjisUtf8Table();
    const qsizetype start = out.size();
    // A byte gives at most three bytes of UTF-8; one more, since each character is stored as four.
    out.resize(start + bytes.size() * 3 + 1);
    char* o = out.data() + start;
    char* const o0 = o;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        if (n - i >= 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if ((w & 0x8080808080808080ull) == 0) {
                std::memcpy(o, &w, 8);
                o += 8;
                i += 8;
                continue;
            }
        }
        const unsigned char b = p[i];
        uint32_t u;
        if (b >= 0x81 && IsSjisLeadByte(b) && i + 1 < n) {
            u = t.pair[SjisTables::leadIndex(b)][p[i + 1]];
            if (u >> 24 == 3) {
                // Most pairs are three bytes of UTF-8: the next character's place does not wait
                // for the look-up.
                std::memcpy(o, &u, 4);
                o += 3;
                i += 2;
                asm("" : "+r"(o));  // keeps the branch apart from the general step below
                continue;
            }
            if (u != 0) {
                i += 2;
            } else {
                u = SjisUtf8Table::utf8Of(0x30FB);  // a lead byte alone: what follows is read on its own
                ++i;
            }
        } else {
            u = t.single[b];
            ++i;
        }
        std::memcpy(o, &u, 4);  // the count byte is overwritten by what comes next, or cut off
        o += u >> 24;
    }
    out.resize(start + (o - o0));
}

QByteArray EncodeCodePage(int codePage, QStringView text, bool* usedDefaultChar) {
    QByteArray b;
    EncodeCodePageAppend(codePage, text, b, usedDefaultChar);
    return b;
}

bool EncodesAs(int codePage, QStringView text, QByteArrayView bytes) {
    if (codePage != CP_UTF8 && codePage != CP_SJIS) return EncodeCodePage(codePage, text) == bytes;
    // Piece by piece, never parting a surrogate pair: these encodings carry no state across.
    constexpr qsizetype kPiece = 16384;
    QByteArray piece;
    qsizetype at = 0, done = 0;
    while (at < text.size()) {
        qsizetype n = std::min(kPiece, text.size() - at);
        if (at + n < text.size() && QChar::isHighSurrogate(text[at + n - 1].unicode())) --n;
        piece.resize(0);
        EncodeCodePageAppend(codePage, text.mid(at, n), piece);
        if (piece.size() > bytes.size() - done ||
            std::memcmp(piece.constData(), bytes.data() + done, size_t(piece.size())) != 0)
            return false;
        done += piece.size();
        at += n;
    }
    return done == bytes.size();
}

namespace {

// One bit per lead byte and following byte: set when the pair is a character that code page 932
// writes back as the same two bytes.
struct SjisExactPairs {
    uint64_t bits[64][4] = {};
    SjisExactPairs() {
        const SjisTables& d = sjisTables();
        const SjisEncodeTable& e = sjisEncodeTable();
        for (int b = 0x81; b <= 0xFC; ++b) {
            if (!IsSjisLeadByte(static_cast<unsigned char>(b))) continue;
            const int lead = SjisTables::leadIndex(static_cast<unsigned char>(b));
            for (int t = 0; t < 256; ++t) {
                const char16_t c = d.pair[lead][t];
                if (c != 0 && (c < 0xD800 || c > 0xDFFF) && e.code[c] == uint16_t(b << 8 | t))
                    bits[lead][t >> 6] |= uint64_t(1) << (t & 63);
            }
        }
    }
};

const SjisExactPairs& sjisExactPairs() {
    static const SjisExactPairs t;
    return t;
}

} // namespace

bool SjisBytesExact(const unsigned char* p, long long n) {
    // Single bytes always come back as themselves (those without a character of glibc's are mapped
    // both ways by the extras); only a lead byte needs a look at the byte after it.
    const SjisExactPairs& t = sjisExactPairs();
    long long i = 0;
    while (i < n) {
        if (n - i >= 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if ((w & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char b = p[i];
        if (b < 0x81 || !IsSjisLeadByte(b)) {
            ++i;
            continue;
        }
        if (i + 1 >= n) return false; // a lead byte at the end stands alone
        const unsigned char u = p[i + 1];
        if (!((t.bits[SjisTables::leadIndex(b)][u >> 6] >> (u & 63)) & 1)) return false;
        i += 2;
    }
    return true;
}

long long SjisUndecodableBytes(const unsigned char* p, long long n) {
    const SjisExactPairs& t = sjisExactPairs();
    long long lost = 0, i = 0;
    while (i < n) {
        if (n - i >= 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if ((w & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char b = p[i];
        if (b == 0x80 || b == 0xA0 || b >= 0xFD) {
            ++lost;
            ++i;
        } else if (b < 0x81 || !IsSjisLeadByte(b)) {
            ++i;
        } else if (i + 1 >= n || !IsSjisTrailByte(p[i + 1])) {
            ++lost;  // a lead byte standing alone
            ++i;
        } else {
            const unsigned char u = p[i + 1];
            if (!((t.bits[SjisTables::leadIndex(b)][u >> 6] >> (u & 63)) & 1)) lost += 2;
            i += 2;
        }
    }
    return lost;
}

long long Utf8UndecodableBytes(const unsigned char* p, long long n) {
    long long lost = 0, i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int len = Utf8CharLen(p + i, n - i);
        if (len == 0) {
            ++lost;
            ++i;
        } else {
            i += len;
        }
    }
    return lost;
}

bool CanEncode(int codePage, QStringView text) {
    bool lost = false;
    EncodeCodePage(codePage, text, &lost);
    return !lost;
}

}  // namespace plat
