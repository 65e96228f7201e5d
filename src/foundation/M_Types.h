// Vocabulary types shared by the whole program: encodings, line-end kinds, character-class sets,
// the byte string that carries its code page, and the one set template of the project.
// Enumerator values are stored in files and registry values: never reorder or renumber them.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/EnumSet.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <type_traits>

// A set of enumerators, member n being bit n of an unsigned integer of the width `Bits` gives
// (uint8_t for a one-byte set, uint16_t for a 16-bit one), exactly as such sets are stored:
// the project's one set template under the name these types use.
template <typename E, typename Bits = uint8_t>
using TSet = plat::EnumSet<E, int(sizeof(Bits))>;

// The encoding of a file or text (one byte).
enum TCharacterCodeType : uint8_t {
    ccNone = 0,
    ccAuto = 1,
    ccShift_JIS = 2,
    ccJIS = 3,
    ccEUC_JP = 4,
    ccUTF16LE = 5,
    ccUTF16LE_BOM = 6,
    ccUTF16BE = 7,
    ccUTF16BE_BOM = 8,
    ccUTF8 = 9,
    ccUTF8_BOM = 10,
    ccUTF7 = 11,
    ccBinary = 12,
};

// A kind of line end (one byte).
enum TLineEndCodeType : uint8_t {
    leNone = 0,
    leAuto = 1,
    leCRLF = 2,
    leCR = 3,
    leLF = 4,
};

// A conversion of character type offered by the editor's commands (one byte).
enum TChangeCharType : uint8_t {
    ctHankaku_Zenkaku = 0,
    ctZenkaku_Hankaku = 1,
    ctSmall_Large = 2,
    ctLarge_Small = 3,
    ctKatakana_Hiragana = 4,
    ctHiragana_Katakana = 5,
    ctKatakana_Hankaku_Zenkaku = 6,
    ctKatakana_Zenkaku_Hankaku = 7,
    ctTab_Space = 8,
    ctSpace_Tab = 9,
};

// A class of ASCII characters that the width conversions act on.
enum TChangeChar : uint8_t {
    ccAlphaLarge = 0,
    ccAlphaSmall = 1,
    ccNumber = 2,
    ccKatakana = 3,
    ccSpace = 4,
    ccSymbol = 5,
    ccComma = 6,
    ccBracket = 7,
};
using TChangeChars = TSet<TChangeChar, uint8_t>;

// A surrogate pair: the leading (high) and the trailing (low) code unit.
struct TSurrogatesPair {
    char16_t UpperChar = 0;
    char16_t LowerChar = 0;
};

// The system's ANSI code page: always Shift_JIS (code page 932) for this program.
inline constexpr uint16_t CP_ACP_JAPANESE = 932;

// A byte string with the code page its bytes are in; a new one is in the ANSI code page.
struct RawByteString {
    QByteArray Bytes;
    uint16_t CodePage = CP_ACP_JAPANESE;
};

// A part of a document's shortened display name (bit n of the 16-bit set TWindowNames).
enum TWindowName : uint8_t {
    wnNumber = 0,
    wnExt = 1,
    wnFullPath = 2,
    wnShortFolderName = 3,
    wnShortFileName = 4,
    wnDrive = 5,
    wnTopFolder = 6,
    wnLastFolder = 7,
    wnRevFilePath = 8,
    wnRevPath = 9,
    wnReadOnlyMark = 10,
    wnReadOnly = 11,
};
using TWindowNames = TSet<TWindowName, uint16_t>;

// A step of deriving an output file name from an input file name.
enum TOtherFileName_Option : uint8_t {
    ofnoDefine = 0,
    ofnoDir = 1,
    ofnoFileName = 2,
    ofnoForward = 3,
    ofnoBackward = 4,
    ofnoAlphabet = 5,
    ofnoNumber = 6,
    ofnoExt = 7,
};
using TOtherFileName_Options = TSet<TOtherFileName_Option, uint8_t>;

// How an output file name is derived from an input file name.
struct TOtherFileName_Infos {
    QString OtherFileName_Dir;
    QString OtherFileName_FileName;
    QString OtherFileName_ForwardStr;
    QString OtherFileName_BackwardStr;
    QString OtherFileName_AlphabetStr;
    QString OtherFileName_NumberStr;
    QString OtherFileName_ExtStr;
    TOtherFileName_Options OtherFileName_Option;
};

// What a folder listing tells of one entry.
struct TFindData {
    uint32_t FileAttributes = 0;  // 0x01 read-only, 0x10 folder
    int64_t FileSize = 0;
    double LastWriteTime = 0;     // local day count
};

// The state of one folder listing (FindFirst to FindClose).
struct TFindState;

// One folder listing and its current entry.
struct TFindRec {
    QString Name;
    std::shared_ptr<TFindState> FindHandle;
    TFindData FindData;
};

// How a list-view column compares its texts when the list is sorted by it.
enum TSortItemType : uint8_t {
    siNone = 0,
    siStr = 1,
    siLS_Str = 2,
    siFileName = 3,
    siInteger = 4,
    siDecimal = 5,
    siTime = 6,
    siPastTime = 7,
};
