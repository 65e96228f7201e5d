// The one little-endian reader and writer for every binary file of the program: fields are
// written and read one by one (integers, IEEE doubles, 10-byte extended reals, UTF-16LE text,
// raw bytes, padding), never as a copy of a struct. Invariant: a reader never reads outside its
// data; every read past the end and every count larger than the bytes left raises EReadError.
#pragma once

#include "Exceptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace plat {

// Appends little-endian fields to a byte array the caller owns.
class BinaryWriter {
public:
    // Writes are appended to `out`; the writer must not outlive it.
    explicit BinaryWriter(QByteArray& out) : out_(out) {}

    // Appends one unsigned byte.
    void U8(uint8_t v);
    // Appends 2 bytes, low byte first.
    void U16(uint16_t v);
    // Appends 4 bytes, low byte first.
    void U32(uint32_t v);
    // Appends 8 bytes, low byte first.
    void U64(uint64_t v);
    // Appends one signed byte (two's complement).
    void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
    // Appends a signed 16-bit integer (two's complement).
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    // Appends a signed 32-bit integer (two's complement).
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    // Appends a signed 64-bit integer (two's complement).
    void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
    // Appends an 8-byte IEEE double.
    void F64(double v);
    // Appends a 10-byte x86 extended real (64-bit mantissa, 15-bit exponent, sign).
    void Ext80(long double v);
    // Appends the bytes as they are.
    void Bytes(QByteArrayView bytes);
    // Appends the text's UTF-16 code units, low byte first; no length and no terminator.
    void Utf16(QStringView text);
    // Appends `count` padding bytes of the given value.
    void Pad(int64_t count, uint8_t value = 0);

    // Bytes in the target array (what was there before plus what this writer appended).
    qsizetype Size() const { return out_.size(); }

private:
    QByteArray& out_;
};

// Reads little-endian fields from a byte span, keeping a position; bounds-checked.
class BinaryReader {
public:
    // Reads `data`, which must outlive the reader; `name` (usually the file path) goes into messages.
    explicit BinaryReader(QByteArrayView data, QString name = {}) : data_(data), name_(std::move(name)) {}

    // Reads one unsigned byte.
    uint8_t U8();
    // Reads 2 bytes, low byte first.
    uint16_t U16();
    // Reads 4 bytes, low byte first.
    uint32_t U32();
    // Reads 8 bytes, low byte first.
    uint64_t U64();
    // Reads one signed byte.
    int8_t I8() { return static_cast<int8_t>(U8()); }
    // Reads a signed 16-bit integer.
    int16_t I16() { return static_cast<int16_t>(U16()); }
    // Reads a signed 32-bit integer.
    int32_t I32() { return static_cast<int32_t>(U32()); }
    // Reads a signed 64-bit integer.
    int64_t I64() { return static_cast<int64_t>(U64()); }
    // Reads an 8-byte IEEE double.
    double F64();
    // Reads a 10-byte x86 extended real.
    long double Ext80();
    // Reads `count` raw bytes.
    QByteArray Bytes(int64_t count);
    // Reads `units` UTF-16LE code units as text.
    QString Utf16(int64_t units);
    // Skips `count` bytes (padding or fields of no interest).
    void Skip(int64_t count);
    // Moves to an absolute position, at most the end.
    void Seek(int64_t pos);

    // Checks a count read from the data: `count` items of `itemSize` bytes each must fit in the
    // bytes left. Returns the count; raises EReadError for a negative or too large count.
    int64_t CheckCount(int64_t count, int64_t itemSize);

    // Position of the next read, from 0.
    int64_t Pos() const { return pos_; }
    // Total bytes of the data.
    int64_t Size() const { return data_.size(); }
    // Bytes not read yet.
    int64_t Remaining() const { return data_.size() - pos_; }
    // True when every byte was read.
    bool AtEnd() const { return pos_ >= data_.size(); }

private:
    // Returns a pointer to the next `count` bytes and advances; raises EReadError past the end.
    const uint8_t* Take(int64_t count);
    [[noreturn]] void Fail(int64_t wanted) const;

    QByteArrayView data_;
    QString name_;
    int64_t pos_ = 0;
};

}  // namespace plat
