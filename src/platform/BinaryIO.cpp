/*
 * Builds integer fields byte by byte with shifts and carries doubles through their 64-bit
 * patterns. On the reading side the typed reads get their bytes from Take, which checks the bounds
 * before it moves the position. Seek and CheckCount also check first, so a read, seek or count
 * that raises EReadError leaves the position where it was.
 */
#include "BinaryIO.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cstring>

namespace plat {

// Ext80 copies a long double's memory as it lies, so it needs both conditions: low byte first, and
// the 64-bit-mantissa format in the first ten bytes.
static_assert(std::endian::native == std::endian::little, "the byte order of fields assumes a little-endian machine");
static_assert(LDBL_MANT_DIG == 64 && sizeof(long double) >= 10, "long double must be the x86 extended real");

namespace {
QString withName(const QString& name, const QString& text) {
    return name.isEmpty() ? text : name + QLatin1Char('\n') + text;
}
}  // namespace

// ---- writer ----

void BinaryWriter::U8(uint8_t v) { out_.append(static_cast<char>(v)); }

void BinaryWriter::U16(uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out_.append(b, 2);
}

// The lowest byte goes out first: 0x12345678 is appended as 78 56 34 12.
void BinaryWriter::U32(uint32_t v) {
    char b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    out_.append(b, 4);
}

void BinaryWriter::U64(uint64_t v) {
    char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    out_.append(b, 8);
}

void BinaryWriter::F64(double v) { U64(std::bit_cast<uint64_t>(v)); }

void BinaryWriter::Ext80(long double v) {
    // The first ten bytes of an x86 long double are the extended real; the rest is padding.
    const auto bytes = std::bit_cast<std::array<unsigned char, sizeof(long double)>>(v);
    out_.append(reinterpret_cast<const char*>(bytes.data()), 10);
}

void BinaryWriter::Bytes(QByteArrayView bytes) { out_.append(bytes.data(), bytes.size()); }

void BinaryWriter::Utf16(QStringView text) {
    const qsizetype start = out_.size();
    out_.resize(start + text.size() * 2);
    // Taken only after the resize, which may move the buffer.
    char* p = out_.data() + start;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        // The units are already in the file's byte order.
        if (!text.isEmpty()) std::memcpy(p, text.utf16(), size_t(text.size()) * 2);
        return;
    }
    for (QChar c : text) {
        const char16_t u = c.unicode();
        *p++ = static_cast<char>(u & 0xFF);
        *p++ = static_cast<char>(u >> 8);
    }
}

// A zero or negative count appends nothing.
void BinaryWriter::Pad(int64_t count, uint8_t value) {
    if (count > 0) out_.append(static_cast<qsizetype>(count), static_cast<char>(value));
}

// ---- reader ----

void BinaryReader::Fail(int64_t wanted) const {
    // pos_ has not moved yet, so the message gives the start of the failed read.
    throw EReadError(withName(name_, QStringLiteral("データが壊れています。位置 %1 から %2 バイトを読もうとしましたが、"
                                                    "残りは %3 バイトしかありません。")
                                         .arg(pos_)
                                         .arg(wanted)
                                         .arg(Remaining())));
}

const uint8_t* BinaryReader::Take(int64_t count) {
    // Comparing with the bytes left, rather than adding count to pos_, cannot overflow on a huge
    // count from damaged data.
    if (count < 0 || count > Remaining()) Fail(count);
    const auto* p = reinterpret_cast<const uint8_t*>(data_.data()) + pos_;
    pos_ += count;
    return p;
}

uint8_t BinaryReader::U8() { return *Take(1); }

uint16_t BinaryReader::U16() {
    const uint8_t* p = Take(2);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t BinaryReader::U32() {
    const uint8_t* p = Take(4);
    uint32_t v = 0;
    // Starts at the highest byte: 78 56 34 12 grows through 0x12, 0x1234 and 0x123456 to
    // 0x12345678.
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

uint64_t BinaryReader::U64() {
    const uint8_t* p = Take(8);
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

double BinaryReader::F64() { return std::bit_cast<double>(U64()); }

long double BinaryReader::Ext80() {
    const uint8_t* p = Take(10);
    // Zeroed so that the padding behind the ten copied bytes has a defined value.
    std::array<unsigned char, sizeof(long double)> bytes{};
    std::memcpy(bytes.data(), p, 10);
    return std::bit_cast<long double>(bytes);
}

QByteArray BinaryReader::Bytes(int64_t count) {
    const uint8_t* p = Take(count);
    // Makes a deep copy, so the result stays valid after the reader's data is gone.
    return QByteArray(reinterpret_cast<const char*>(p), static_cast<qsizetype>(count));
}

QString BinaryReader::Utf16(int64_t units) {
    // Halving the bytes left keeps units * 2 from overflowing. With 5 bytes left, 2 units pass and
    // 3 fail, reported as 6 bytes; a negative count, or one too large to double, is reported as it
    // is.
    if (units < 0 || units > Remaining() / 2) Fail(units < 0 || units > INT64_MAX / 2 ? units : units * 2);
    const uint8_t* p = Take(units * 2);
    QString s(static_cast<qsizetype>(units), Qt::Uninitialized);
    QChar* d = s.data();
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        if (units > 0) std::memcpy(d, p, size_t(units) * 2);
        return s;
    }
    for (int64_t i = 0; i < units; ++i) d[i] = QChar(static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8)));
    return s;
}

void BinaryReader::Skip(int64_t count) { Take(count); }

void BinaryReader::Seek(int64_t pos) {
    // A position equal to Size() is allowed and leaves the reader at its end.
    if (pos < 0 || pos > Size())
        throw EReadError(withName(name_, QStringLiteral("データが壊れています。位置 %1 はデータの範囲 (%2 バイト) の外です。")
                                             .arg(pos)
                                             .arg(Size())));
    pos_ = pos;
}

int64_t BinaryReader::CheckCount(int64_t count, int64_t itemSize) {
    // Keeps the division below from dividing by zero; such items count as one byte each.
    if (itemSize < 1) itemSize = 1;
    // Division avoids the overflow that count * itemSize could have: 10 bytes left and 4-byte
    // items allow a count of 2, while 3 raises. The position stays put, ready for reading the
    // items.
    if (count < 0 || count > Remaining() / itemSize)
        throw EReadError(withName(name_, QStringLiteral("データが壊れています。位置 %1 の件数 %2 (1 件 %3 バイト) は"
                                                        "残りの %4 バイトに収まりません。")
                                             .arg(pos_)
                                             .arg(count)
                                             .arg(itemSize)
                                             .arg(Remaining())));
    return count;
}

}  // namespace plat
