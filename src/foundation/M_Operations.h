// TBoolByBit: a small growable array of Booleans, one bit each in one byte buffer (Boolean i is
// bit i mod 8 of byte i div 8). Invariant: the buffer holds exactly ceil(count / 8) bytes, and
// resizing keeps the bytes it had, so bits beyond a shrunken count come back on growth.
#pragma once

#include <cstdint>
#include <vector>

class TBoolByBit {
  public:
    // Eight Booleans, all false.
    TBoolByBit();

    // Sets the number of Booleans; the buffer keeps its old bytes, new bytes are 0.
    void SetBoolsLength(int32_t ACount);
    // Sets every Boolean from FromIndex to ToIndex inclusive (nothing when FromIndex > ToIndex).
    void SetBools(int32_t FromIndex, int32_t ToIndex, bool Value);
    // Sets Boolean Index.
    void SetBool(int32_t Index, bool Value);
    // Reads Boolean Index.
    bool GetBool(int32_t Index) const;

    bool Bools(int32_t Index) const { return GetBool(Index); }
    int32_t BoolsCount() const { return FBoolsCount; }
    const uint8_t* BoolsBuf() const { return FBuf.data(); }
    int32_t BoolsBufCount() const { return FBufCount; }

  private:
    void SetBoolA(int32_t Index, bool Value);

    std::vector<uint8_t> FBuf;
    int32_t FBufCount = 0;
    int32_t FBoolsCount = 0;
};
