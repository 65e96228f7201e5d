// A block read from its swap file ahead of its first use: the user-interface thread reads the first
// block of a load on a worker thread while the rest is still loading, so that the document's first
// paint does not read and decode it again. LoadMassInfo of a block whose swap file is still that very
// file (same path, device, inode, size and modification time) takes the kept text and flags instead.
// Invariant: at most one block is kept; it is given away once, and forgotten when its file is written.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "Editors_Types.h"

struct TPreparedBlock {
    QString Path;
    TCharacterCodeType Code = ccNone;
    int32_t LineCount = 0;
    QString Text;
    std::vector<TLineInfos> LineInfo;
    bool Exact = true;  // the bytes decode to text that encodes back to them
    uint64_t Dev = 0, Ino = 0;
    int64_t Size = -1, MtimeNs = 0;
};

// The text of a byte swap file's body in the work code Code (Shift_JIS or UTF-8), its end sentinel
// kept; *Exact (when given) turns false when the bytes do not encode back to themselves.
QString DecodeSwapText(QByteArrayView Bytes, TCharacterCodeType Code, bool* Exact);
// The same into Out, whose room is kept for the next block (its former text is replaced).
void DecodeSwapTextTo(QByteArrayView Bytes, TCharacterCodeType Code, bool* Exact, QString& Out);
// Reads and decodes the plain swap file Name of a block of LineCount rows in the byte work code Code
// into Out, with the file's identity. Raises on a damaged or unreadable file.
void PrepareBlock(const QString& Name, TCharacterCodeType Code, int32_t LineCount, TPreparedBlock& Out);
// Keeps Block, whose file is now at Path; replaces the block kept before.
void KeepPreparedBlock(TPreparedBlock&& Block, const QString& Path);
// The kept block when it is the one of swap file Name as that file is now, with the same code and
// rows; nothing otherwise. A block kept for Name is given away or dropped either way.
std::optional<TPreparedBlock> TakePreparedBlock(const QString& Name, TCharacterCodeType Code, int32_t LineCount);
// Drops the kept block when it is the one of swap file Name (about to be written).
void ForgetPreparedBlock(const QString& Name);
// Drops the kept block.
void DropPreparedBlock();
