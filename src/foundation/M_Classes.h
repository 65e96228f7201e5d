// Block lists: per-line values for very large texts, kept in fixed blocks of 131,072 entries that
// are opened one at a time as the list grows. Invariant: a block, once opened, never moves, so the
// address of a slot (Get_ItemP) stays valid until Clear.
#pragma once

#include "Exceptions.h"
#include "Tuning.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// The error of an index whose block does not exist, or of Add on a list without a block.
class EListError : public Exception {
  public:
    using Exception::Exception;
};

// Raises EListError for the index.
[[noreturn]] void ListIndexError(int64_t index);

// The common storage of the value and string block lists: blocks of ListArraySize entries.
template <typename T> class TBlockList {
  public:
    TBlockList() = default;
    TBlockList(const TBlockList&) = delete;
    TBlockList& operator=(const TBlockList&) = delete;
    virtual ~TBlockList() = default;

    // Opens a new block of empty entries and makes it the newest.
    void AddA() {
        FList.push_back(std::make_unique<T[]>(static_cast<size_t>(FListArraySize)));
        PListArray = FList.back().get();
        ++FListCount;
        FListArrayCount = 0;
    }
    // Appends Data, opening a block first when the newest one is full.
    void Add(const T& Data) {
        if (PListArray == nullptr) ListIndexError(FCount);
        if (FListArrayCount >= FListArraySize) AddA();
        PListArray[FListArrayCount] = Data;
        ++FListArrayCount;
        ++FCount;
    }
    // The element at Index (an index inside an existing block beyond the count reads empty).
    const T& Get_Item(int32_t Index) const { return *slot(Index); }
    // Stores Data at Index.
    void Set_Item(int32_t Index, const T& Data) { *slot(Index) = Data; }
    const T& Items(int32_t Index) const { return Get_Item(Index); }
    // Releases every block and sets all counts to 0.
    void Clear() {
        FList.clear();
        PListArray = nullptr;
        FListCount = 0;
        FListArrayCount = 0;
        FCount = 0;
    }

    int32_t ListArraySize() const { return FListArraySize; }
    int32_t ListCount() const { return FListCount; }
    int32_t ListArrayCount() const { return FListArrayCount; }

  protected:
    T* slot(int64_t Index) const {
        if (Index < 0) ListIndexError(Index);
        int64_t block = Index / FListArraySize;
        if (block >= static_cast<int64_t>(FList.size())) ListIndexError(Index);
        return &FList[static_cast<size_t>(block)][static_cast<size_t>(Index % FListArraySize)];
    }

    std::vector<std::unique_ptr<T[]>> FList;
    T* PListArray = nullptr;
    const int32_t FListArraySize = plat::Tuned().ListArraySize; // 131,072 in the program
    int32_t FListCount = 0;
    int32_t FListArrayCount = 0;
    int32_t FCount = 0;
};

// Byte strings.
class TAnsiStrList : public TBlockList<QByteArray> {
  public:
    int32_t StrCount() const { return FCount; }
    // The slot of Index, for changing the string in place.
    QByteArray* Get_ItemP(int32_t Index) { return slot(Index); }
    // Sets the byte at the 1-based position Index of the string at StrIndex.
    void Set_Str_Char(int32_t StrIndex, int32_t Index, char Ch);
};

// UTF-16 strings.
class TWideStrList : public TBlockList<QString> {
  public:
    int32_t WStrCount() const { return FCount; }
    // The slot of Index, for changing the string in place.
    QString* Get_ItemP(int32_t Index) { return slot(Index); }
    // Sets the code unit at the 1-based position Index of the string at StrIndex.
    void Set_Str_Char(int32_t StrIndex, int32_t Index, char16_t Ch);
};

// Pointers to byte texts owned by the caller.
class TPAnsiCharList : public TBlockList<const char*> {
  public:
    int32_t PAnsiCharCount() const { return FCount; }
};

// Pointers to UTF-16 texts owned by the caller.
class TPWideCharList : public TBlockList<const char16_t*> {
  public:
    int32_t PWideCharCount() const { return FCount; }
};

// Signed 32-bit integers.
class TIntList : public TBlockList<int32_t> {
  public:
    int32_t IntCount() const { return FCount; }
};

// Booleans packed 8 to a byte (bit 0 first) in blocks of 131,072 bytes; Index is 32- or 64-bit.
template <typename TIndex> class TBitBoolListBase {
  public:
    TBitBoolListBase() = default;
    TBitBoolListBase(const TBitBoolListBase&) = delete;
    TBitBoolListBase& operator=(const TBitBoolListBase&) = delete;

    // Opens a new zeroed block; its first byte counts as started.
    void AddA() {
        FList.push_back(std::make_unique<uint8_t[]>(static_cast<size_t>(FListArraySize)));
        PListArray = FList.back().get();
        ++FListCount;
        FListArrayCount = 1;
        FBitCount = 1;
    }
    // Appends a Boolean at index Count(), starting a byte (or block) ahead of need.
    void Add(bool Data) {
        if (PListArray == nullptr) ListIndexError(FBoolCount);
        if (FBitCount >= 8) {
            if (FListArrayCount >= FListArraySize) {
                AddA();
            } else {
                ++FListArrayCount;
                FBitCount = 0;
            }
        }
        ++FBitCount;
        Set_Item(FBoolCount, Data);
        ++FBoolCount;
    }
    // The Boolean at Index.
    bool Get_Item(TIndex Index) const {
        int bit = 0;
        const uint8_t byte = *byteOf(Index, bit);  // sets bit: read it only after this statement
        return (byte >> bit) & 1;
    }
    // Stores the Boolean at Index.
    void Set_Item(TIndex Index, bool Data) {
        int bit = 0;
        uint8_t* b = byteOf(Index, bit);
        if (Data)
            *b = static_cast<uint8_t>(*b | (1u << bit));
        else
            *b = static_cast<uint8_t>(*b & ~(1u << bit));
    }
    bool Items(TIndex Index) const { return Get_Item(Index); }
    // Releases every block and sets all counts to 0.
    void Clear() {
        FList.clear();
        PListArray = nullptr;
        FListCount = 0;
        FListArrayCount = 0;
        FBitCount = 0;
        FBoolCount = 0;
    }
    // The byte that holds Boolean Index (block (Index div 8) div size, byte (Index div 8) mod size).
    const uint8_t* ByteOf(TIndex Index) const {
        int bit = 0;
        return byteOf(Index, bit);
    }

    int32_t ListArraySize() const { return FListArraySize; }
    int32_t ListCount() const { return FListCount; }
    int32_t ListArrayCount() const { return FListArrayCount; }
    int32_t BitCount() const { return FBitCount; }

  protected:
    uint8_t* byteOf(TIndex Index, int& bit) const {
        if (Index < 0) ListIndexError(Index);
        int64_t byteIndex = static_cast<int64_t>(Index) / 8;
        int64_t block = byteIndex / FListArraySize;
        if (block >= static_cast<int64_t>(FList.size())) ListIndexError(Index);
        bit = static_cast<int>(static_cast<int64_t>(Index) % 8);
        return &FList[static_cast<size_t>(block)][static_cast<size_t>(byteIndex % FListArraySize)];
    }

    std::vector<std::unique_ptr<uint8_t[]>> FList;
    uint8_t* PListArray = nullptr;
    const int32_t FListArraySize = plat::Tuned().ListArraySize; // 131,072 in the program
    int32_t FListCount = 0;
    int32_t FListArrayCount = 0;
    TIndex FBoolCount = 0;
    int32_t FBitCount = 0;
};

// Booleans with 32-bit indexes.
class TBitBoolList : public TBitBoolListBase<int32_t> {
  public:
    int32_t BitBoolCount() const { return FBoolCount; }
};

// Booleans with 64-bit indexes.
class TBitBoolList64 : public TBitBoolListBase<int64_t> {
  public:
    int64_t BitBool64Count() const { return FBoolCount; }
};
