// The text-processing engine: the job state that the dialog, the job driver and the engines share,
// the sort codes, and the reading of raw file text into lines, records and fields.
// Raw text comes in three forms: 8-bit bytes (Shift_JIS, JIS, EUC-JP, UTF-8, UTF-7), UTF-16LE units
// and UTF-16BE units held as read (LF is 0x0A00, CR 0x0D00, the double quote 0x2200). Positions are
// 1-based indexes into the buffer (S[1] is the first unit), lengths are in the buffer's units.
// Everything runs on the user-interface thread.
#pragma once

#include "foundation/M_Types.h"

#include "basernd.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// ---- Job state

// One unit word of a formatted-integer compare format.
struct TTP_CompareFormats {
    QByteArray TP_CF_Str;  // the unit word
    int64_t TP_CF_Num = 0; // the number written before the word in the format
    int64_t TP_CF_Fig = 1; // the multiplier of a number followed by the word
};

// The program-wide variables of a text-processing job (set by the dialog's OK handler unless said).
struct TTextProcessingDatas {
    bool TP_Completed = false;            // set by the engine: the run was not stopped
    uint8_t TP_ProcessLevel = 0;          // 0 whole run, 1 divided sort only, 2 merge only
    bool TP_DivideSortFinished = false;   // the level-1 work reached its end
    bool TP_MergeFinished = false;        // the level-2 work reached its end
    QString TP_DivideProcessNo_UseStr;    // the divided files a level-1 run handled, for the report
    QString TP_DivideProcessNoStr;        // the part-number text typed in the dialog
    int32_t TP_DivideProcessNoFrom = -10; // its range (SetDivideProcessNoRange); -10 invalid
    int32_t TP_DivideProcessNoTo = -10;   // -1: up to the last part
    uint8_t TP_RandomMethod = 0;          // 0 run-time generator, 1 MT19937, 2 SFMT19937
    uint32_t TP_RandomSeed = 0;
    bool TP_RandomSeedEveryTime = false; // re-seed before every further repetition
    int32_t TP_RepeatCount = 1;          // random repetitions of the run, and the current one
    int32_t TP_RepeatNo = 1;
    std::vector<TTP_CompareFormats> TP_CompareFormatList; // formatted-integer compare (codes 118/119)
    QByteArray TP_CompareFormatMinusStr;                  // a number introduced by it is negative
    QByteArray TP_PlusSignStr;                            // the plus word of the formatted-integer format
    uint32_t TP_CompareLocale = 0x400; // LOCALE_USER_DEFAULT, or LOCALE_SYSTEM_DEFAULT (0x800)
    uint32_t TP_WaitShort = 500;       // pauses in ms (500, 1000, 2000 × the work-time percentage / 100)
    uint32_t TP_WaitNormal = 1000;
    uint32_t TP_WaitLong = 2000;
    QString TP_AddLineEndStr;     // the line end added to a last line without one; empty: by encoding
    bool TP_Stop = false;         // stop request of the progress window, polled by the engine
    QString TP_LineErrorFileName; // the file whose lines are read, for error texts
    QString TP_FirstResultStr;    // the first result text of a random run
    // The run's generators (Random_Begin .. Random_End) and the run-time generator's state.
    std::unique_ptr<TRnd> MTObj, SFMTObj;
    uint32_t RandSeed = 0;
};

TTextProcessingDatas& TextProcessingDatas();

// Sizes that make boundary cases slow; the program's values are these, tests may lower them.
struct TTextProcessingSizes {
    int32_t ReadSize = 2097152;        // bytes of one chunk read from a file
    int32_t QuoteLineEndLimit = 1000;  // line ends inside one pair of quotes before it is given up
    int32_t QuoteCharLimit = 100000;   // characters after an opening quote before it is given up
    int32_t LongLineLimit = 100000;    // a longer physical line makes the record count unreliable
    int32_t RecordSizeLimit = 1048576; // bytes of one line for the CSV-aware line ends
    int32_t CountLineLimitA = 1048576; // characters of a counted 8-bit line
    int32_t CountLineLimitW = 524288;  // units of a counted UTF-16 line
    int32_t ProgressIntervalMs = 200;  // progress of the line count
    int32_t RandomPassLimit = 100001;  // random order: below this many entries one pass draws them all
    int32_t OutputBufferSize = 1048576; // bytes of output gathered before a write
    int64_t LineLimit = 2147483647;     // a run holding this many lines is refused
};

TTextProcessingSizes& TextProcessingSizes();

// The comparison kinds of the dialog, in its order.
enum TCompareStrType : uint8_t {
    cftCode,
    cftICode,
    cftChar,
    cftIChar,
    cftChar_Opt,
    cftOrder,
    cftNumber,
    cftLength_1,
    cftLength_2,
    cftMoney,
    cftDateTime,
    cftDWORD,
    cftInteger,
    cftInt64,
    cftDouble,
    cftExtended,
    cftNum16_4,
    cftNum16_8,
    cftFrmInt64,
};

// The sort code of random order (no comparison).
constexpr uint8_t kRandomSortCode = 255;
// The even (ascending) sort code of a comparison kind.
uint8_t SortCodeOf(TCompareStrType Kind);
// True for the codes of a fixed-size binary key (100 .. 119).
bool IsBinarySortCode(uint8_t SortCode);
// True for a descending code (odd, below 255).
bool IsDescendingSortCode(uint8_t SortCode);
// The sort code of a job: process type (0 .. 5), the sort order's index (0 ascending, 1 descending,
// 2 random) and the compare type. Delete and mark jobs compare ascending, with the compare type
// chosen (options included, which every byte encoding reads decoded).
uint8_t JobSortCode(uint8_t ProcessType, int32_t SortIndex, TCompareStrType Kind);
// The line end a job writes for an encoding as the dialog names it: LF for EUC-JP, CR for UTF-16BE,
// CR LF for the others; empty for no encoding, automatic or binary.
QByteArray JobLineEnd(TCharacterCodeType Code);
// The title suffix of a sort code (" 昇順 - 文字" ...); empty for random order and unknown codes.
QString SortCodeTitle(uint8_t SortCode);

// ---- Chunk cuts

// The length of a chunk to keep up to its last line end (a final CR is left for the next chunk);
// Len when it holds no line end.
int32_t GetReadStrs(const char* S, int32_t Len);
int32_t GetReadWideStrs_LE(const char16_t* S, int32_t Len);
int32_t GetReadWideStrs_BE(const char16_t* S, int32_t Len);

// The state of a CSV-aware chunk scan.
struct TReadStrsScan {
    bool LastChunk = false;
    bool InQuote = false, GivenUp = false, LongLine = false;
    bool Unreliable = false; // a quote was given up somewhere in the chunk
    int32_t Len = 0;
    int32_t LastLineEnd = 0;        // last line end of any kind (Len when none)
    int32_t LastOutsideLineEnd = 0; // last line end outside quotes (Len when none)
    bool OutsideLineEndSeen = false;
    int32_t LastChunkLineEnd = 0; // last line end in a last chunk (0 when none)
    int32_t CharsSinceLineEnd = 0, CharsSinceQuote = 0, LineEndsSinceQuote = 0;
    int32_t LineCount = 0, RecordCount = 0;
    int32_t OutsideLineCount = 0, OutsideRecordCount = 0; // the counts at the last line end outside quotes
};
void Set_GetReadStrs_DblQuart_Begin(TReadStrsScan& St, int32_t Len, bool LastChunk);
void Set_GetReadStrs_DblQuart_CRLF(TReadStrsScan& St, int32_t Pos);
void Set_GetReadStrs_DblQuart_0x22(TReadStrsScan& St);
// The length to keep; sets LineCount and RecordCount (-1 when the record count is unreliable).
int32_t Set_GetReadStrs_DblQuart_End(TReadStrsScan& St, int32_t& LineCount, int32_t& RecordCount);

// Cuts a chunk at a record end and counts its lines and records; LineCount < 0 on entry marks the
// last chunk of the file. RecordCount -1: record counting is unreliable for this file.
int32_t GetReadStrs_DblQuart(const char* S, int32_t Len, bool UseDblQuart, int32_t& LineCount,
                             int32_t& RecordCount);
int32_t GetReadStrs_DblQuart_JIS(const char* S, int32_t Len, bool UseDblQuart, int32_t& LineCount,
                                 int32_t& RecordCount);
int32_t GetReadWideStrs_LE_DblQuart(const char16_t* S, int32_t Len, bool UseDblQuart, int32_t& LineCount,
                                    int32_t& RecordCount);
int32_t GetReadWideStrs_BE_DblQuart(const char16_t* S, int32_t Len, bool UseDblQuart, int32_t& LineCount,
                                    int32_t& RecordCount);

// ---- Line and record ends (UTF-16 forms on little-endian units)

// The position of the next line end's last unit from Start; Len when there is none.
int32_t GetLineEndPos(const char* S, int32_t Start, int32_t Len, bool& IsCRLF);
int32_t GetWideLineEndPos(const char16_t* S, int32_t Start, int32_t Len, bool& IsCRLF);
// As GetLineEndPos, line ends inside double quotes stepped over; raises the errors of Check_DblQuart_Line.
int32_t GetLineEndPos_DblQuart(const char* S, int32_t Start, int32_t Len, bool& IsCRLF);
int32_t GetLineEndPos_DblQuart_JIS(const char* S, int32_t Start, int32_t Len, bool& IsCRLF);
int32_t GetWideLineEndPos_DblQuart(const char16_t* S, int32_t Start, int32_t Len, bool& IsCRLF);
// True; raises Exception for an odd number of quotes (InQuote) or a line of more than the record limit.
bool Check_DblQuart_Line(bool InQuote, int64_t Size);

// The record end from Start with the place of field FieldNo (1 first); a negative FieldNo ends the scan
// at the first delimiter outside quotes and returns its position. FieldEnd 0: the field is missing.
int32_t GetLineEnd_Delimiter_Pos_DblQuart(const char* S, int32_t Start, int32_t Len, int32_t FieldNo,
                                          char Delimiter, bool& Quoted, bool& IsCRLF, int32_t& FieldStart,
                                          int32_t& FieldEnd);
int32_t GetLineEnd_Delimiter_Pos_DblQuart_JIS(const char* S, int32_t Start, int32_t Len, int32_t FieldNo,
                                              char Delimiter, bool& Quoted, bool& IsCRLF, int32_t& FieldStart,
                                              int32_t& FieldEnd);
int32_t GetWideLineEnd_Delimiter_Pos_DblQuart(const char16_t* S, int32_t Start, int32_t Len, int32_t FieldNo,
                                              char16_t Delimiter, bool& Quoted, bool& IsCRLF,
                                              int32_t& FieldStart, int32_t& FieldEnd);

// ---- Line records

// Appends the record of the line Src[LineStart .. LineEnd] to Dest at Count (Dest sized by the caller):
// the line and NUL, or the field, NUL, the rest of the line and 0x7F.
void Modify_Line_PC(char* Dest, const char* Src, int32_t& Count, bool IsField, int32_t FieldStart,
                    int32_t FieldEnd, int32_t LineStart, int32_t LineEnd, bool IsJIS);
void Modify_Line_PWC(char16_t* Dest, const char16_t* Src, int32_t& Count, bool IsField, int32_t FieldStart,
                     int32_t FieldEnd, int32_t LineStart, int32_t LineEnd);
// The line rebuilt from a field record, the key put back as field FieldNo.
QByteArray Restore_Line_PC(const char* P, char Delimiter, int32_t FieldNo, bool IsJIS);
QString Restore_Line_PWC(const char16_t* P, char16_t Delimiter, int32_t FieldNo);
// The record's first Start units, its key, the NUL run after it and one further unit.
QByteArray GetCSV_Line_Str(const char* P, uint8_t Start);
QString GetCSV_Line_WStr(const char16_t* P, uint8_t Start);
// Offset plus the units from P + Offset up to the first Terminator.
int32_t GetLineLen(const char* P, char Terminator, uint8_t Offset);
int32_t GetLineLenW(const char16_t* P, char16_t Terminator, int32_t Offset);
// The record through its terminator.
QByteArray GetLineStr(const char* P, char Terminator, uint8_t Offset);
QString GetLineWStr(const char16_t* P, char16_t Terminator, int32_t Offset);
// The units of a field record before its 0x7F.
int32_t GetFieldLineLen(const char* P);
int32_t GetFieldLineLenW(const char16_t* P);

// ---- Line counting

// The lines of a file in CharCode (records through RecordCount: line ends in quotes not counted when
// UseDblQuart and reliable, else the line count); -1 when stopped or failed.
int64_t CalcLineCount(bool UseDblQuart, const QString& FileName, TCharacterCodeType CharCode,
                      uint8_t ShowMode, int64_t& RecordCount);
// Counts the lines of one chunk (CodeKind 1 8-bit SA, 2 UTF-16LE SW, 3 UTF-16BE SW) into LineCount;
// false (after the error box) for a NUL, a 0x7F or a line over the limit.
bool CalclStrLineCount(const char* SA, const char16_t* SW, uint8_t CodeKind, int64_t& LineCount,
                       int32_t Count);

// ---- Line comparisons (keys end at NUL; UTF-16 keys are little-endian). Each gives -1, 0 or 1.

// Byte order with double-byte characters of code page 932 kept whole; a single-byte character
// sorts before a double-byte one.
int32_t CompCharA(const char* P1, const char* P2);
// As CompCharA, ASCII letters compared without case.
int32_t CompICharA(const char* P1, const char* P2);
// Unit order with a surrogate pair sorting after every other unit.
int32_t CompCharW(const char16_t* P1, const char16_t* P2);
int32_t CompICharW(const char16_t* P1, const char16_t* P2);
// Natural number order: only the numbers of the keys count (an empty key first).
int32_t CompareOrder(const char* P1, const char* P2);
int32_t CompareOrderW(const char16_t* P1, const char16_t* P2);
// Moves P to the next digit (or the key's end); the units skipped.
int32_t SkipToNumChar(const char*& P);
int32_t SkipToNumWChar(const char16_t*& P);
// Reads one number at P (commas skipped, leading zeros dropped, at most 128 digits) and steps over
// the character that ends it; Len gets the digit count. "0" for a number without digits.
QByteArray GetNumStrFrom(const char*& P, int32_t& Len);
QByteArray GetNumWStrFrom(const char16_t*& P, int32_t& Len);
// Two digit strings of Len1 and Len2 digits: the shorter first, else digit by digit.
int32_t CompareNumStr(const char*& P1, const char*& P2, int32_t& Len1, int32_t& Len2);
int32_t CompareNumWStr(const char*& P1, const char*& P2, int32_t& Len1, int32_t& Len2);
// The keys' numeric values (JIS escapes at the start skipped; commas ignored; not a number:
// -1,030,792,151,039).
int32_t CompareNumericalValue(const char* P1, const char* P2, TCharacterCodeType CharCode);
int32_t CompareNumericalValueW(const char16_t* P1, const char16_t* P2);
int32_t CompareNumericalStr(const QByteArray& S1, const QByteArray& S2);
// The value CompareNumericalStr reads from a text ("." is the decimal point on every machine).
long double NumericalValueOf(const QByteArray& S);
// Steps P over the escape sequences at its start.
void SkipJIS_Code(const char*& P);
// Key lengths in characters of the encoding, a multi-unit character counting Weight.
int32_t CompareLineLength(const char* P1, const char* P2, int32_t Weight, TCharacterCodeType CharCode);
int32_t CompareLineLengthW(const char16_t* P1, const char16_t* P2, int32_t Weight);
int32_t GetLineLength_Shift_JIS(const char* P, int32_t Weight);
int32_t GetLineLength_EUC_JP(const char* P, int32_t Weight);
int32_t GetLineLength_JIS(const char* P, int32_t Weight);
int32_t GetLineLength_UTF8(const char* P, int32_t Weight);
int32_t GetLineLength_UTF16LE(const char16_t* P, int32_t Weight);
// The mode an escape sequence sets (P at its ESC, left at the last byte examined): 2 two-byte,
// 1 ASCII or kana, 0 another one-byte set, 10 not recognised.
int32_t GetCodeType_JIS(const char*& P);

// ---- Sort dispatch, binary keys and job helpers

// The flags of a line record (one byte; the low byte of a unit in UTF-16 records).
enum TTP_LineInfo : uint8_t { tpliCRLF, tpliCR, tpliLF, tpliLine, tpliField, tpliFieldExists };
using TTP_LineInfos = TSet<TTP_LineInfo, uint8_t>;

// The comparison of a text sort code (0 .. 52) on two keys; 0 for other codes.
int32_t CompareKeysA(uint8_t ASortCode, const char* P1, const char* P2, TCharacterCodeType ACharCode,
                     uint32_t ACompareStrOption);
int32_t CompareKeysW(uint8_t ASortCode, const char16_t* P1, const char16_t* P2, uint32_t ACompareStrOption);
// True when the two records are to be exchanged (ATestGreater) or ordered so (merge); empty keys in
// field mode order by their field-empty kind (the flag unit just before each key).
bool Get_DoChange_PC(bool ATestGreater, bool AAscending, bool AFieldMode, uint8_t ASortCode, const char* P1,
                     const char* P2, TCharacterCodeType ACharCode, uint32_t ACompareStrOption);
bool Get_DoChange_PWC(bool ATestGreater, bool AAscending, bool AFieldMode, uint8_t ASortCode,
                      const char16_t* P1, const char16_t* P2, uint32_t ACompareStrOption);
// True when the keys are equal under the code's comparison (repeated lines).
bool Get_DoDelete_PC(uint8_t ASortCode, const char* P1, const char* P2, TCharacterCodeType ACharCode,
                     uint32_t ACompareStrOption);
bool Get_DoDelete_PWC(uint8_t ASortCode, const char16_t* P1, const char16_t* P2, uint32_t ACompareStrOption);
// Records with a binary key of AKeySize bytes in front, then the flag byte.
bool Get_DoChange_BinaryData(bool ATestGreater, bool AAscending, bool AFieldMode, uint8_t ASortCode,
                             uint8_t AKeySize, const void* R1, const void* R2);
bool Get_DoChange_BinaryDataA(bool ATestGreater, bool AAscending, uint8_t ASortCode, const void* V1,
                              const void* V2);
bool Get_DoDelete(uint8_t ASortCode, const void* V1, const void* V2);
// The bytes of the binary key of a code (100 .. 119); 0 for the others.
int32_t GetDataSizeFrom(uint8_t ASortCode);
// The binary key of a text (cleaned in S), in a buffer valid until the next call; nullptr for a text
// that is or becomes empty. Raises EConvertError for a formatted integer beyond 64 bits.
const void* GetBinaryDataPtr(uint8_t ASortCode, QByteArray& S);
// A formatted integer: numbers times the multipliers of the unit words that follow them.
int64_t GetInt64FromFormatStr(const QByteArray& S);
// 1 empty line, 2 no such field, 3 an empty field, 4 a field with text.
int32_t GetFieldEmptyTypeFrom(TTP_LineInfos Flags);
int32_t GetFieldEmptyTypeEx(const void* P);
int32_t GetFieldEmptyTypeWEx(const char16_t* P);
TTP_LineInfos Get_TP_LineInfo(const void* P, uint8_t Offset);
void Set_TP_LineInfo(TTP_LineInfos& Flags, bool IsField, int32_t LineLen, int32_t FieldLen, int32_t FieldEnd);
// The run's generator, seeded with TP_RandomSeed; GetRandomInt draws in 0 .. Range (1 without its
// generator object); Random_End frees it.
void Random_Begin();
int32_t GetRandomInt(int32_t Range);
void Random_End();
// The line end added to a last line: TP_AddLineEndStr, else LF for EUC-JP, CR for UTF-16BE, CR LF.
QString GetLineEndCodeStr(TCharacterCodeType CharCode);
// The range of divided-file numbers a text names (-10 invalid, Last -1 up to the last file).
void SetDivideProcessNoRange(const QString& S, int32_t& First, int32_t& Last);
