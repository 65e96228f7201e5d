// The moves through a large file shown a part at a time: the offset arithmetic shared by the
// document window's strip and the file viewer, and the strip's commands of the document window.
// Invariant: a move never reads a part that starts at or past the end of the file; every offset
// a move computes is a whole MiB or the start of the last part.
#pragma once

#include <Qt>
#include <cstdint>

constexpr int64_t PartMiB = 1048576;

// X rounded up to a whole MiB (a division that truncates toward zero, so a negative X stays <= 0).
int64_t RoundUpToMiB(int64_t X);
// The offset of eighth N (0..8) of a file of FileSize bytes: the eighth rounded down to a whole MiB.
int64_t FilePart8Offset(int64_t FileSize, int32_t N);
// The offset of the previous part; -1 when the part is the first whole one.
int64_t PriorPartOffset(int64_t OffSet, int64_t ReadSize, int32_t Multiplier);
// The offset of the next part; a move past the end gives the last part. A part that already reaches
// the end gives the last part again with ReReadLast, else -1.
int64_t NextPartOffset(int64_t OffSet, int64_t ReadSize, int64_t FileSize, int32_t Multiplier, bool ReReadLast);
// The offset of the last part; -1 when the part already reaches the end.
int64_t EndPartOffset(int64_t OffSet, int64_t ReadSize, int64_t FileSize);

// What a position button of a strip does on release with the modifiers Shift.
enum TPartButton : uint8_t { pbTop, pb4_1, pb2_1, pb4_3, pbEnd };
struct TPartButtonAction {
    enum : uint8_t { pbaNone, pbaTop, pbaEighth, pbaEnd } Kind = pbaNone;
    int32_t Eighth = 0;
};
TPartButtonAction PartButtonAction(TPartButton Button, Qt::KeyboardModifiers Shift);

// Set while a strip move runs; a move asked for meanwhile, in any window, does nothing.
bool& FilePartMoving();
