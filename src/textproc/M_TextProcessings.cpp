/*
 * Provides the text routines behind sorting, removing duplicates and counting lines: cutting raw
 * chunks at line or CSV record ends, finding fields, packing a line as key, zero, rest and 0x7F
 * and restoring it, and comparing keys as text or as binary values. Templates serve bytes and both
 * UTF-16 byte orders, told apart by a TUnits table; positions in these scans are 1-based. Settings
 * and run state live in the objects returned by TextProcessingDatas and TextProcessingSizes. A
 * sort code selects the comparison and, except for the random code, its lowest bit the direction.
 * Random_Begin belongs before GetRandomInt and Random_End after it.
 */
#include "M_TextProcessings.h"

#include "TP_ProgressF.h"

#include "foundation/M_ChangeCharCodes.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/M_StrUtils.h"
#include "foundation/M_Strings.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Clock.h"
#include "platform/CodePages.h"
#include "platform/Exceptions.h"
#include "platform/ProgramIdentity.h"
#include "mtrandom.h"
#include "sfmtrandom.h"

#include <QCoreApplication>
#include <QFile>
#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The object is created on the first call and lives until the program ends. Callers get a
// reference to the one shared instance, so a setting changed here is seen by the comparisons and
// scans at once.
TTextProcessingDatas& TextProcessingDatas() {
    static TTextProcessingDatas D;
    return D;
}

TTextProcessingSizes& TextProcessingSizes() {
    static TTextProcessingSizes S;
    return S;
}

// ---- Sort codes

namespace {
// Indexed by the ordinal of TCompareStrType, up to cftFrmInt64. The codes are even, which leaves
// bit 0 free for descending order; an odd entry would read as a descending sort.
constexpr uint8_t kSortCodes[] = {0,   2,   4,   6,   10,  20,  22,  50,  52, 100,
                                  102, 104, 106, 108, 110, 112, 114, 116, 118};
// Runs parallel to kSortCodes: SortCodeTitle finds the index in one table and reads the other with
// it, so an entry has to be added to both at the same place.
const char* const kSortTitles[] = {"コード単位",
                                   "コード単位(大小区別なし)",
                                   "文字",
                                   "文字(大小区別なし)",
                                   "文字(比較オプション)",
                                   "順番",
                                   "数値",
                                   "文字長",
                                   "文字長",
                                   "金額",
                                   "日付",
                                   "正の整数(4ﾊﾞｲﾄ)",
                                   "整数A(4ﾊﾞｲﾄ)",
                                   "整数B(8ﾊﾞｲﾄ)",
                                   "実数A(8ﾊﾞｲﾄ)",
                                   "実数B(10ﾊﾞｲﾄ)",
                                   "１６進数A(4ﾊﾞｲﾄ)",
                                   "１６進数B(8ﾊﾞｲﾄ)",
                                   "書式付整数(8ﾊﾞｲﾄ)"};
} // namespace

uint8_t SortCodeOf(TCompareStrType Kind) {
    // A kind past the end of the table falls back to code 0, comparison by code unit, instead of
    // reading beyond it.
    return Kind <= cftFrmInt64 ? kSortCodes[Kind] : 0;
}

bool IsBinarySortCode(uint8_t SortCode) {
    return SortCode >= 100 && SortCode <= 119;
}

bool IsDescendingSortCode(uint8_t SortCode) {
    // The random code has to be excluded first, because its lowest bit says nothing about a
    // direction.
    return SortCode != kRandomSortCode && (SortCode & 1u);
}

// Process types 2 and 5 sort, and for them SortIndex chooses ascending, descending (1) or random
// (2). Other types take the plain even code. A kind with code 104 becomes 105 for a descending
// sort and stays 104 when the job does not sort.
uint8_t JobSortCode(uint8_t ProcessType, int32_t SortIndex, TCompareStrType Kind) {
    const bool sort = ProcessType == 2 || ProcessType == 5;
    if (sort && SortIndex == 2) return kRandomSortCode;
    if (!sort) return SortCodeOf(Kind);
    return static_cast<uint8_t>(SortCodeOf(Kind) + (SortIndex == 1 ? 1 : 0));
}

// The line end is given as single bytes even for the UTF-16 codes, so it names the characters and
// not their encoded form. A code not listed yields an empty array, unlike GetLineEndCodeStr, which
// falls back to CR LF.
QByteArray JobLineEnd(TCharacterCodeType Code) {
    switch (Code) {
    case ccEUC_JP:
        return QByteArrayLiteral("\n");
    case ccUTF16BE:
    case ccUTF16BE_BOM:
        return QByteArrayLiteral("\r");
    case ccShift_JIS:
    case ccJIS:
    case ccUTF16LE:
    case ccUTF16LE_BOM:
    case ccUTF8:
    case ccUTF8_BOM:
    case ccUTF7:
        return QByteArrayLiteral("\r\n");
    default:
        return {};
    }
}

QString SortCodeTitle(uint8_t SortCode) {
    // Clearing bit 0 lets both directions find the same table entry: 105 looks up 104 and gets the
    // descending prefix. The random code and unknown codes give an empty string.
    const uint8_t Base = SortCode & 0xFEu;
    for (int k = 0; k <= cftFrmInt64; ++k) {
        if (kSortCodes[k] != Base || SortCode == kRandomSortCode) continue;
        return QString::fromUtf8(IsDescendingSortCode(SortCode) ? " 降順 - " : " 昇順 - ") +
               QString::fromUtf8(kSortTitles[k]);
    }
    return {};
}

// ---- Units of the three raw forms

namespace {
template <class U> struct TUnits {
    U CR, LF, QT, NUL, DEL, ESC;
    int Size; // bytes per unit
};
constexpr TUnits<uint8_t> kByte{0x0D, 0x0A, 0x22, 0x00, 0x7F, 0x1B, 1};
constexpr TUnits<char16_t> kLE{0x000D, 0x000A, 0x0022, 0x0000, 0x007F, 0x001B, 2};
// Big-endian text is scanned as it was read, without swapping each unit, so the constants are
// swapped instead: CR, stored as the bytes 00 0D, loads as 0x0D00.
constexpr TUnits<char16_t> kBE{0x0D00, 0x0A00, 0x2200, 0x0000, 0x7F00, 0x1B00, 2};

const uint8_t* Bytes(const char* S) {
    return reinterpret_cast<const uint8_t*>(S);
}

// The JIS escape state of a scan: only the ASCII mode lets a quote or a delimiter count.
struct TJisMode {
    // JIS text writes two-byte characters with bytes from the ASCII range, so a 0x22 there may be
    // half of a character. A scan that ignored the mode would open quotes that do not exist.
    bool Ascii = true;
    // At an ESC with two bytes after it (1-based I, S as bytes): takes the mode and moves I to the
    // escape's last byte; false for any other byte.
    bool Escape(const uint8_t* S, int32_t& I, int32_t Len) {
        // An ESC with fewer than two bytes behind it is not taken as a sequence, which keeps the
        // reads of S[I] and S[I + 1] inside the buffer.
        if (S[I - 1] != 0x1B || I + 2 > Len) return false;
        const uint8_t A = S[I], B = S[I + 1];
        if (A == 0x24 && (B == 0x40 || B == 0x42 || B == 0x44))
            Ascii = false;
        else if (A == 0x28 && B == 0x49)
            Ascii = false;
        else
            Ascii = true;
        I += 2;
        return true;
    }
    // A control byte other than ESC (line ends included) or 0x7F switches back to ASCII.
    void Control(uint8_t C) {
        if ((C < 0x20 && C != 0x1B) || C == 0x7F) Ascii = true;
    }
};

// Returns how many units of a chunk to process now, searching backwards for the last line end so
// that no line is split. For "ab", LF, "cd", CR the final CR is left out of the search, since an
// LF may follow in the next chunk, and the result is 3. With no line end at all the whole chunk is
// taken.
template <class U> int32_t PlainCut(const U* S, int32_t Len, const TUnits<U>& K) {
    if (Len <= 0) return Len;
    const bool FinalCR = S[Len - 1] == K.CR;
    for (int32_t I = FinalCR ? Len - 1 : Len; I >= 1; --I)
        if (S[I - 1] == K.CR || S[I - 1] == K.LF) return I;
    // No other line end: a final CR still waits for its LF in the next chunk.
    return FinalCR && Len > 1 ? Len - 1 : Len;
}

// Walks one chunk and reports its line ends and quotes to the Set_GetReadStrs_DblQuart functions,
// which decide where to cut. A negative LineCount on entry marks the last chunk; on return it
// holds the count. For a,"x LF y" LF b," the LF at 5 is inside quotes and the one at 8 ends a
// record, so 8 units are kept with 2 lines and 1 record.
template <class U>
int32_t DblQuartCut(const U* S, int32_t Len, bool UseDblQuart, int32_t& LineCount, int32_t& RecordCount,
                    const TUnits<U>& K, bool Jis) {
    const bool Last = LineCount < 0;
    // A CR at the end of a chunk may be the first half of CR LF. It is left for the next chunk, as
    // counting it here would make two line ends out of one.
    if (!Last && Len > 0 && S[Len - 1] == K.CR) --Len;
    TReadStrsScan St;
    Set_GetReadStrs_DblQuart_Begin(St, Len, Last);
    TJisMode Mode;
    const uint8_t* B = reinterpret_cast<const uint8_t*>(S);
    for (int32_t I = 1; I <= Len; ++I) {
        ++St.CharsSinceLineEnd;
        ++St.CharsSinceQuote;
        if (Jis && Mode.Escape(B, I, Len)) continue;
        const U C = S[I - 1];
        if (C == K.CR || C == K.LF) {
            // CR LF is one line end, and the position reported is that of its LF, so a cut there
            // keeps the pair together.
            if (C == K.CR && I < Len && S[I] == K.LF) ++I;
            if (Jis) Mode.Ascii = true;
            Set_GetReadStrs_DblQuart_CRLF(St, I);
        } else if (C == K.QT && UseDblQuart && (!Jis || Mode.Ascii)) {
            Set_GetReadStrs_DblQuart_0x22(St);
        } else if (Jis) {
            Mode.Control(uint8_t(C));
        }
    }
    return Set_GetReadStrs_DblQuart_End(St, LineCount, RecordCount);
}
} // namespace

int32_t GetReadStrs(const char* S, int32_t Len) {
    return PlainCut(Bytes(S), Len, kByte);
}
int32_t GetReadWideStrs_LE(const char16_t* S, int32_t Len) {
    return PlainCut(S, Len, kLE);
}
int32_t GetReadWideStrs_BE(const char16_t* S, int32_t Len) {
    return PlainCut(S, Len, kBE);
}

// The line end positions start at Len, so a chunk in which no line end is found is kept whole when
// Set_GetReadStrs_DblQuart_End returns one of them.
void Set_GetReadStrs_DblQuart_Begin(TReadStrsScan& St, int32_t Len, bool LastChunk) {
    St = TReadStrsScan{};
    St.LastChunk = LastChunk;
    St.Len = Len;
    St.LastLineEnd = Len;
    St.LastOutsideLineEnd = Len;
}

// Pos is the last unit of the line end. Outside quotes it closes a record, and the counts are
// saved with the position so that a later cut there returns matching numbers. Inside quotes it
// counts as a line only, until one of the limits is passed.
void Set_GetReadStrs_DblQuart_CRLF(TReadStrsScan& St, int32_t Pos) {
    const TTextProcessingSizes& Z = TextProcessingSizes();
    ++St.LineCount;
    St.LastLineEnd = Pos;
    if (St.LastChunk) St.LastChunkLineEnd = Pos;
    if (St.CharsSinceLineEnd > Z.LongLineLimit) St.LongLine = true;
    St.CharsSinceLineEnd = 0;
    if (St.InQuote) {
        ++St.LineEndsSinceQuote;
        // A quote that stays open over too many lines or characters is taken for a stray one. The
        // scan leaves the quote, counts the lines passed in it as records and marks the chunk
        // unreliable, which later turns the record count into -1.
        if (St.LineEndsSinceQuote > Z.QuoteLineEndLimit || St.CharsSinceQuote > Z.QuoteCharLimit) {
            St.GivenUp = St.Unreliable = true;
            St.InQuote = false;
            St.RecordCount += St.LineEndsSinceQuote;
            St.LineEndsSinceQuote = St.CharsSinceQuote = 0;
        }
    } else {
        ++St.RecordCount;
        St.LastOutsideLineEnd = Pos;
        St.OutsideLineEndSeen = true;
        St.OutsideLineCount = St.LineCount;
        St.OutsideRecordCount = St.RecordCount;
    }
}

void Set_GetReadStrs_DblQuart_0x22(TReadStrsScan& St) {
    // A doubled quote inside a field toggles twice and leaves the state as it was, so it needs no
    // case of its own.
    St.InQuote = !St.InQuote;
    St.GivenUp = false;
    St.LineEndsSinceQuote = St.CharsSinceQuote = 0;
}

// Turns the scan state into the number of units to keep. RecordCount -1 tells the caller that the
// records of this chunk cannot be counted; the line count stays usable. The last chunk is kept to
// its end, other chunks are cut at the last record end if the quotes could be followed.
int32_t Set_GetReadStrs_DblQuart_End(TReadStrsScan& St, int32_t& LineCount, int32_t& RecordCount) {
    // A quote given up anywhere in the chunk leaves its records uncertain, even when a later quote
    // cleared the flag.
    const bool Unsure = St.LongLine || St.Unreliable;
    if (St.LastChunk) {
        LineCount = St.LineCount;
        RecordCount = St.RecordCount;
        // Text after the final line end is one more line and record: "a", LF, "b" has its line end
        // at 2 of 3 units and counts as two.
        if (St.LastChunkLineEnd < St.Len) {
            ++LineCount;
            ++RecordCount;
        }
        if (Unsure || St.InQuote) RecordCount = -1;
        return St.Len;
    }
    if (!Unsure && St.OutsideLineEndSeen) {
        // Cut at the last record end; a record still open there (even in quotes) starts the next chunk.
        LineCount = St.OutsideLineCount;
        RecordCount = St.OutsideRecordCount;
        return St.LastOutsideLineEnd;
    }
    LineCount = St.LineCount;
    if (!Unsure && !St.InQuote) {
        // No record ends here: the whole chunk is kept, and the next one starts outside quotes as this
        // one ends.
        RecordCount = St.RecordCount;
        return St.Len;
    }
    // The quotes are uncertain or still open with no record end seen, so the cut falls back to the
    // last plain line end.
    RecordCount = -1;
    return St.LastLineEnd;
}

int32_t GetReadStrs_DblQuart(const char* S, int32_t Len, bool UseDblQuart, int32_t& LineCount,
                             int32_t& RecordCount) {
    return DblQuartCut(Bytes(S), Len, UseDblQuart, LineCount, RecordCount, kByte, false);
}
int32_t GetReadStrs_DblQuart_JIS(const char* S, int32_t Len, bool UseDblQuart, int32_t& LineCount,
                                 int32_t& RecordCount) {
    return DblQuartCut(Bytes(S), Len, UseDblQuart, LineCount, RecordCount, kByte, true);
}
int32_t GetReadWideStrs_LE_DblQuart(const char16_t* S, int32_t Len, bool UseDblQuart, int32_t& LineCount,
                                    int32_t& RecordCount) {
    return DblQuartCut(S, Len, UseDblQuart, LineCount, RecordCount, kLE, false);
}
int32_t GetReadWideStrs_BE_DblQuart(const char16_t* S, int32_t Len, bool UseDblQuart, int32_t& LineCount,
                                    int32_t& RecordCount) {
    return DblQuartCut(S, Len, UseDblQuart, LineCount, RecordCount, kBE, false);
}

// ---- Line and record ends

bool Check_DblQuart_Line(bool InQuote, int64_t Size) {
    if (InQuote)
        throw Exception(
            QStringLiteral("CSVファイルとして処理していますが、\r\nダブルクォートの数が奇数個です。\r\n"
                           "CSVファイルのダブルクォートは\r\n必ず偶数個でなければなりません。"));
    const int32_t Limit = TextProcessingSizes().RecordSizeLimit;
    if (Size > Limit) {
        QString N;
        ThousandFormat(Limit, N);
        throw Exception(QStringLiteral("1行の文字列のサイズが") + N +
                        QStringLiteral("バイトを超えています。"));
    }
    return true;
}

namespace {
// Gives the position of the last unit of the line end, or Len when the text stops without one, so
// the next line starts at the result plus 1. For "ab", CR, LF, "cd" and Start 1 the result is 4
// with IsCRLF set; Start 5 then gives 6 with IsCRLF false.
template <class U> int32_t LineEnd(const U* S, int32_t Start, int32_t Len, bool& IsCRLF, const TUnits<U>& K) {
    IsCRLF = false;
    for (int32_t I = Start; I <= Len; ++I) {
        const U C = S[I - 1];
        if (C == K.LF) return I;
        if (C == K.CR) {
            if (I < Len && S[I] == K.LF) {
                IsCRLF = true;
                return I + 1;
            }
            return I;
        }
    }
    return Len;
}

// Like LineEnd, but line ends inside quotes belong to the record. In "a LF b",c LF the LF at 3 is
// passed over and 8 is returned. The record size is checked on the way out, so an oversized record
// or an open quote ends in an exception and not in a position.
template <class U>
int32_t RecordEnd(const U* S, int32_t Start, int32_t Len, bool& IsCRLF, const TUnits<U>& K, bool Jis) {
    IsCRLF = false;
    bool InQuote = false;
    TJisMode Mode;
    const uint8_t* B = reinterpret_cast<const uint8_t*>(S);
    for (int32_t I = Start; I <= Len; ++I) {
        if (Jis && Mode.Escape(B, I, Len)) continue;
        const U C = S[I - 1];
        if (C == K.QT && (!Jis || Mode.Ascii)) {
            InQuote = !InQuote;
        } else if (C == K.CR || C == K.LF) {
            // A line end sets JIS text back to ASCII even within quotes; otherwise a closing quote
            // on the next line could be missed.
            if (Jis) Mode.Ascii = true;
            if (InQuote) continue;
            if (C == K.CR && I < Len && S[I] == K.LF) {
                IsCRLF = true;
                ++I;
            }
            Check_DblQuart_Line(false, int64_t(I - Start) * K.Size);
            return I;
        } else if (Jis) {
            Mode.Control(uint8_t(C));
        }
    }
    Check_DblQuart_Line(InQuote, int64_t(Len + 1 - Start) * K.Size);
    return Len;
}

// Finds field FieldNo, counted from 1, and the end of its record. For a,"b,c",d LF and field 2 the
// delimiter at 2 opens the field at 3, the comma at 5 is quoted, and the one at 8 closes it:
// FieldStart 3, FieldEnd 7, Quoted true, result 10. With FieldNo -2 the search stops at 8. A
// record with too few fields leaves FieldStart and FieldEnd at 0.
template <class U>
int32_t FieldPos(const U* S, int32_t Start, int32_t Len, int32_t FieldNo, U Delimiter, bool& Quoted,
                 bool& IsCRLF, int32_t& FieldStart, int32_t& FieldEnd, const TUnits<U>& K, bool Jis) {
    FieldStart = FieldEnd = 0;
    IsCRLF = Quoted = false;
    const int32_t N = FieldNo < 0 ? -FieldNo : FieldNo;
    bool Open = false, Closed = false, InQuote = false;
    int32_t Delims = 0;
    // An empty field ends one before its start: in a,,b field 2 has FieldStart 3 and FieldEnd 2.
    // FieldEnd can be 0 for an empty first field, hence the test before S is read.
    auto Close = [&](int32_t End) {
        FieldEnd = End;
        Quoted = End >= 1 && S[End - 1] == K.QT;
        Open = false;
        Closed = true;
    };
    // The first field has no delimiter in front of it that could open it, so it is open from the
    // start.
    if (N == 1) {
        FieldStart = Start;
        Open = true;
    }
    TJisMode Mode;
    const uint8_t* B = reinterpret_cast<const uint8_t*>(S);
    for (int32_t I = Start; I <= Len; ++I) {
        if (Jis && Mode.Escape(B, I, Len)) continue;
        const U C = S[I - 1];
        if (C == K.QT && (!Jis || Mode.Ascii)) {
            InQuote = !InQuote;
        } else if (C == Delimiter && !InQuote && (!Jis || Mode.Ascii) && !Closed) {
            ++Delims;
            if (Delims == N - 1) {
                FieldStart = I + 1;
                Open = true;
            } else if (Delims == N && Open) {
                Close(I - 1);
                // A caller with a negative FieldNo wants the field alone, so the rest of the
                // record is not scanned and its quotes are not checked.
                if (FieldNo < 0) {
                    Check_DblQuart_Line(false, int64_t(I - Start) * K.Size);
                    return I;
                }
            }
        } else if (C == K.CR || C == K.LF) {
            if (Jis) Mode.Ascii = true;
            // Inside quotes the line end is data; both the field and the record go on.
            if (InQuote) continue;
            int32_t End = I;
            if (C == K.CR && I < Len && S[I] == K.LF) {
                IsCRLF = true;
                End = I + 1;
            }
            if (Open && Delims + 1 == N) Close(I - 1);
            Check_DblQuart_Line(false, int64_t(End - Start) * K.Size);
            return End;
        } else if (Jis) {
            Mode.Control(uint8_t(C));
        }
    }
    Check_DblQuart_Line(InQuote, int64_t(Len + 1 - Start) * K.Size);
    // The data ends without a line end while the wanted field is still open, so the field reaches
    // to the last unit.
    if (Open) Close(Len);
    return Len;
}
} // namespace

int32_t GetLineEndPos(const char* S, int32_t Start, int32_t Len, bool& IsCRLF) {
    return LineEnd(Bytes(S), Start, Len, IsCRLF, kByte);
}
int32_t GetWideLineEndPos(const char16_t* S, int32_t Start, int32_t Len, bool& IsCRLF) {
    return LineEnd(S, Start, Len, IsCRLF, kLE);
}
int32_t GetLineEndPos_DblQuart(const char* S, int32_t Start, int32_t Len, bool& IsCRLF) {
    return RecordEnd(Bytes(S), Start, Len, IsCRLF, kByte, false);
}
int32_t GetLineEndPos_DblQuart_JIS(const char* S, int32_t Start, int32_t Len, bool& IsCRLF) {
    return RecordEnd(Bytes(S), Start, Len, IsCRLF, kByte, true);
}
int32_t GetWideLineEndPos_DblQuart(const char16_t* S, int32_t Start, int32_t Len, bool& IsCRLF) {
    return RecordEnd(S, Start, Len, IsCRLF, kLE, false);
}

int32_t GetLineEnd_Delimiter_Pos_DblQuart(const char* S, int32_t Start, int32_t Len, int32_t FieldNo,
                                          char Delimiter, bool& Quoted, bool& IsCRLF, int32_t& FieldStart,
                                          int32_t& FieldEnd) {
    return FieldPos(Bytes(S), Start, Len, FieldNo, uint8_t(Delimiter), Quoted, IsCRLF, FieldStart, FieldEnd,
                    kByte, false);
}
int32_t GetLineEnd_Delimiter_Pos_DblQuart_JIS(const char* S, int32_t Start, int32_t Len, int32_t FieldNo,
                                              char Delimiter, bool& Quoted, bool& IsCRLF, int32_t& FieldStart,
                                              int32_t& FieldEnd) {
    return FieldPos(Bytes(S), Start, Len, FieldNo, uint8_t(Delimiter), Quoted, IsCRLF, FieldStart, FieldEnd,
                    kByte, true);
}
int32_t GetWideLineEnd_Delimiter_Pos_DblQuart(const char16_t* S, int32_t Start, int32_t Len, int32_t FieldNo,
                                              char16_t Delimiter, bool& Quoted, bool& IsCRLF,
                                              int32_t& FieldStart, int32_t& FieldEnd) {
    return FieldPos(S, Start, Len, FieldNo, Delimiter, Quoted, IsCRLF, FieldStart, FieldEnd, kLE, false);
}

// ---- Line records

namespace {
// From and To are 1-based and inclusive, and Count is the number of units already in Dest, moved
// on by the copy. An empty range such as 3 to 2 copies nothing. Dest has to be large enough; no
// size is known here.
template <class U> void CopyRange(U* Dest, const U* Src, int32_t& Count, int32_t From, int32_t To) {
    if (From < 1 || To < From) return;
    std::memcpy(Dest + Count, Src + From - 1, sizeof(U) * size_t(To - From + 1));
    Count += To - From + 1;
}

// Appends one line in the form the sort uses, with the key first. A whole line becomes the line
// and a zero. With a field it is key, zero, the line without the key, 0x7F: a,b,c with field 2
// turns into b, zero, "a,", ",c", 0x7F. RestoreLine reverses this, so both have to agree on the
// layout.
template <class U>
void ModifyLine(U* Dest, const U* Src, int32_t& Count, bool IsField, int32_t FieldStart, int32_t FieldEnd,
                int32_t LineStart, int32_t LineEnd, bool IsJIS) {
    if (!IsField) {
        CopyRange(Dest, Src, Count, LineStart, LineEnd);
        Dest[Count++] = 0;
        return;
    }
    // The record lacks the field: the key is empty, and a second zero comes before the unchanged
    // line. An empty line gets just one zero and the 0x7F.
    if (FieldStart == 0 && FieldEnd == 0) {
        Dest[Count++] = 0;
        if (LineStart > 0 && LineEnd >= LineStart) {
            Dest[Count++] = 0;
            CopyRange(Dest, Src, Count, LineStart, LineEnd);
        }
        Dest[Count++] = 0x7F;
        return;
    }
    int32_t KeyEnd = FieldEnd;
    U Escape = 0;
    // A JIS field may end with the escape back to a single-byte set. It is taken off the key, so
    // that equal texts compare equal, and written back after the front part, where the text that
    // follows still needs it.
    if (IsJIS && FieldEnd > 2 && FieldEnd - 2 >= FieldStart && Src[FieldEnd - 3] == 0x1B &&
        Src[FieldEnd - 2] == 0x28 && (Src[FieldEnd - 1] == 0x42 || Src[FieldEnd - 1] == 0x4A)) {
        Escape = Src[FieldEnd - 1];
        KeyEnd -= 3;
    }
    CopyRange(Dest, Src, Count, FieldStart, KeyEnd);
    Dest[Count++] = 0;
    if (LineStart > 0) CopyRange(Dest, Src, Count, LineStart, FieldStart - 1);
    // The rest after the field, also after an empty first field at the buffer's start (FieldEnd 0).
    if (Escape) {
        Dest[Count++] = 0x1B;
        Dest[Count++] = 0x28;
        Dest[Count++] = Escape;
    }
    CopyRange(Dest, Src, Count, FieldEnd + 1, LineEnd);
    Dest[Count++] = 0x7F;
}

// Puts the key back where it was cut out: it copies the rest up to delimiter number FieldNo - 1,
// then the key, then what remains. For b, zero, "a,,c", 0x7F and field 2 it copies "a,", "b" and
// ",c". Neither a zero nor 0x7F may occur within the text, as they separate the parts.
template <class U, class R> R RestoreLine(const U* P, U Delimiter, int32_t FieldNo, bool IsJIS) {
    const U* Key = P;
    while (*P != 0)
        ++P;
    const U* KeyEnd = P;
    // Skips one zero or two; the second one marks a record without the field.
    while (*P == 0)
        ++P;
    const U* Rest = P;
    while (*P != 0x7F)
        ++P;
    const U* RestEnd = P;
    R Out;
    auto Append = [&Out](const U* A, const U* B) {
        if constexpr (sizeof(U) == 1)
            Out.append(reinterpret_cast<const char*>(A), B - A);
        else
            Out.append(reinterpret_cast<const QChar*>(A), B - A);
    };
    // Key and rest are both empty: the record was an empty line.
    if (Key == KeyEnd && Rest == RestEnd) return Out;
    const U* Q = Rest;
    if (FieldNo > 1) {
        int32_t Delims = 0;
        bool InQuote = false, Ascii = true;
        // If the rest has too few delimiters the loop copies all of it and the empty key adds
        // nothing, so a line without the field comes back unchanged. Delimiters in quotes or in
        // two-byte JIS text are not counted, as in FieldPos.
        while (Q < RestEnd && Delims < FieldNo - 1) {
            const U C = *Q;
            if (IsJIS && C == 0x1B && RestEnd - Q >= 3) {
                Ascii = Q[1] == 0x28 && (Q[2] == 0x42 || Q[2] == 0x4A);
                Q += 3;
                continue;
            }
            ++Q;
            if (IsJIS && C < 0x20 && C != 0x1B) Ascii = true;
            if (!Ascii) continue;
            if (C == 0x22)
                InQuote = !InQuote;
            else if (C == Delimiter && !InQuote)
                ++Delims;
        }
        Append(Rest, Q);
    }
    Append(Key, KeyEnd);
    Append(Q, RestEnd);
    return Out;
}
} // namespace

void Modify_Line_PC(char* Dest, const char* Src, int32_t& Count, bool IsField, int32_t FieldStart,
                    int32_t FieldEnd, int32_t LineStart, int32_t LineEnd, bool IsJIS) {
    ModifyLine(reinterpret_cast<uint8_t*>(Dest), Bytes(Src), Count, IsField, FieldStart, FieldEnd, LineStart,
               LineEnd, IsJIS);
}
void Modify_Line_PWC(char16_t* Dest, const char16_t* Src, int32_t& Count, bool IsField, int32_t FieldStart,
                     int32_t FieldEnd, int32_t LineStart, int32_t LineEnd) {
    ModifyLine(Dest, Src, Count, IsField, FieldStart, FieldEnd, LineStart, LineEnd, false);
}
QByteArray Restore_Line_PC(const char* P, char Delimiter, int32_t FieldNo, bool IsJIS) {
    return RestoreLine<uint8_t, QByteArray>(Bytes(P), uint8_t(Delimiter), FieldNo, IsJIS);
}
QString Restore_Line_PWC(const char16_t* P, char16_t Delimiter, int32_t FieldNo) {
    return RestoreLine<char16_t, QString>(P, Delimiter, FieldNo, false);
}

namespace {
// Counts the key, the zeros after it and the first unit of the rest: b, zero, a gives 3. That one
// unit shows whether text or 0x7F follows. The first Start units are passed over untested, so a
// zero among them does not end the key.
template <class U> int32_t CsvHeadLen(const U* P, uint8_t Start) {
    int32_t N = Start;
    while (P[N] != 0)
        ++N;
    while (P[N] == 0)
        ++N;
    return N + 1;
}
// The result is counted from P and includes Offset, which merely sets where the search begins. The
// terminator has to be present, since nothing else stops the loop.
template <class U> int32_t UnitsTo(const U* P, U Terminator, int32_t Offset) {
    int32_t N = Offset;
    while (P[N] != Terminator)
        ++N;
    return N;
}
} // namespace

QByteArray GetCSV_Line_Str(const char* P, uint8_t Start) {
    return QByteArray(P, CsvHeadLen(P, Start));
}
QString GetCSV_Line_WStr(const char16_t* P, uint8_t Start) {
    return QString(reinterpret_cast<const QChar*>(P), CsvHeadLen(P, Start));
}
int32_t GetLineLen(const char* P, char Terminator, uint8_t Offset) {
    return UnitsTo(P, Terminator, Offset);
}
int32_t GetLineLenW(const char16_t* P, char16_t Terminator, int32_t Offset) {
    return UnitsTo(P, Terminator, Offset);
}
QByteArray GetLineStr(const char* P, char Terminator, uint8_t Offset) {
    // The added 1 takes the terminator along, so the copy is still a complete record.
    return QByteArray(P, GetLineLen(P, Terminator, Offset) + 1);
}
QString GetLineWStr(const char16_t* P, char16_t Terminator, int32_t Offset) {
    return QString(reinterpret_cast<const QChar*>(P), GetLineLenW(P, Terminator, Offset) + 1);
}
int32_t GetFieldLineLen(const char* P) {
    return UnitsTo(P, char(0x7F), 0);
}
int32_t GetFieldLineLenW(const char16_t* P) {
    return UnitsTo(P, char16_t(0x7F), 0);
}

// ---- Line counting

namespace {
QString Thousands(int64_t V) {
    QString S;
    ThousandFormat(static_cast<long double>(V), S);
    return S;
}

bool IsSpecial(uint8_t C, const TUnits<uint8_t>& K) {
    return C == K.CR || C == K.LF || C == K.NUL || C == K.DEL;
}
bool IsSpecial(char16_t C, const TUnits<char16_t>& K) {
    return C == K.CR || C == K.LF || C == K.NUL || C == K.DEL;
}

// The number of units from the 0-based From, below To, before the first line end, NUL or 0x7F.
template <class U> int32_t PlainRun(const U* S, int32_t From, int32_t To, const TUnits<U>& K) {
    int32_t N = From;
#if defined(__SSE2__)
    constexpr int Step = 16 / int(sizeof(U));
    const bool Bytewise = sizeof(U) == 1;
    const __m128i A = Bytewise ? _mm_set1_epi8(char(K.CR)) : _mm_set1_epi16(short(K.CR));
    const __m128i B = Bytewise ? _mm_set1_epi8(char(K.LF)) : _mm_set1_epi16(short(K.LF));
    const __m128i D = Bytewise ? _mm_set1_epi8(char(K.DEL)) : _mm_set1_epi16(short(K.DEL));
    const __m128i Z = _mm_setzero_si128();
    // Only blocks that lie wholly below To are loaded, so no byte past the range is read; the
    // plain loop below handles what is left.
    while (N + Step <= To) {
        const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(S + N));
        const __m128i M = Bytewise ? _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(V, A), _mm_cmpeq_epi8(V, B)),
                                                  _mm_or_si128(_mm_cmpeq_epi8(V, D), _mm_cmpeq_epi8(V, Z)))
                                   : _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(V, A), _mm_cmpeq_epi16(V, B)),
                                                  _mm_or_si128(_mm_cmpeq_epi16(V, D), _mm_cmpeq_epi16(V, Z)));
        const int Mask = _mm_movemask_epi8(M);
        // The mask has one bit per byte, so the bit number is divided by the unit size: a hit in
        // the fourth 16-bit unit sets bits 6 and 7, and 6 / 2 gives unit 3.
        if (Mask) return N + __builtin_ctz(unsigned(Mask)) / int(sizeof(U)) - From;
        N += Step;
    }
#endif
    while (N < To && !IsSpecial(S[N], K))
        ++N;
    return N - From;
}

// Adds the lines of one chunk to LineCount, which is not reset, so the line number in an error
// message counts from the start of the file. NUL and 0x7F are refused because the packed line form
// uses them as separators. On failure Error holds the message and the result is false.
template <class U>
bool CountLines(const U* S, int32_t Count, int64_t& LineCount, int32_t Limit, const TUnits<U>& K,
                QString& Error) {
    int64_t Chars = 0;
    auto Head = [&](int64_t LineNo) {
        return TextProcessingDatas().TP_LineErrorFileName + QStringLiteral("\r\n行数：") + Thousands(LineNo) +
               QStringLiteral(" 行目\r\n");
    };
    auto Forbidden = [&](const QString& Code, const QString& Name) {
        Error = Head(LineCount + 1) + Name + QStringLiteral("が見つかりました。\r\n") + Code +
                QStringLiteral(
                    "を含むテキストファイルは処理できません。\r\n削除するか他の文字に置換してから、\r\n"
                    "もう一度実行してください。");
        return false;
    };
    auto TooLong = [&](int64_t LineNo, bool Ended) {
        Error = Head(LineNo) + QStringLiteral("1行の文字数は") + Thousands(Chars) + QStringLiteral(" 個") +
                (Ended ? QStringLiteral("です。") : QStringLiteral("以上あります。")) +
                QStringLiteral("\r\n1行の許容最大文字数") + Thousands(Limit) +
                QStringLiteral(" 個を超えています。");
        return false;
    };
    for (int32_t I = 1; I <= Count; ++I) {
        // Ordinary units are skipped in blocks, short of the chunk's last unit and of the limit.
        const int64_t Room = std::max<int64_t>(0, Limit - Chars);
        // With a limit of 1,000 and an empty line so far, at most 1,000 units are skipped; the
        // next one goes through the checks below, so an overlong line is reported there and not at
        // its distant end.
        const int32_t Plain = PlainRun(S, I - 1, int32_t(std::min<int64_t>(Count - 1, I - 1 + Room)), K);
        Chars += Plain;
        I += Plain;
        const U C = S[I - 1];
        if (C == K.NUL) return Forbidden(QStringLiteral("0x00"), QStringLiteral("0x00（Null）"));
        if (C == K.DEL) return Forbidden(QStringLiteral("0x7F"), QStringLiteral("0x7F"));
        ++Chars;
        const bool IsEnd = C == K.CR || C == K.LF;
        // CR LF adds one to Chars and not two, as the LF is stepped over here.
        if (IsEnd && C == K.CR && I < Count && S[I] == K.LF) ++I;
        // The end of the chunk closes a line just as a line end does; PlainRun stops one unit
        // short of it so that this test is reached.
        if (IsEnd || I == Count) {
            ++LineCount;
            if (Chars > Limit) return TooLong(LineCount, true);
            Chars = 0;
        } else if (Chars > Limit) {
            return TooLong(LineCount + 1, false);
        }
    }
    return true;
}
} // namespace

// CodeKind 2 reads SW as little-endian units and 3 as big-endian ones; other values read the bytes
// in SA. Count is in units of the buffer used. The pointer of the other form is not touched and
// may be null.
bool CalclStrLineCount(const char* SA, const char16_t* SW, uint8_t CodeKind, int64_t& LineCount,
                       int32_t Count) {
    const TTextProcessingSizes& Z = TextProcessingSizes();
    QString Error;
    bool Ok;
    if (CodeKind == 2)
        Ok = CountLines(SW, Count, LineCount, Z.CountLineLimitW, kLE, Error);
    else if (CodeKind == 3)
        Ok = CountLines(SW, Count, LineCount, Z.CountLineLimitW, kBE, Error);
    else
        Ok = CountLines(Bytes(SA), Count, LineCount, Z.CountLineLimitA, kByte, Error);
    // The message is thrown inside ReportErrors so that it takes the same route as other errors;
    // the caller learns of it through the false result.
    if (!Ok) ReportErrors("M_TextProcessings", "CalclStrLineCount", nullptr, [&] { throw Exception(Error); });
    return Ok;
}

namespace {
// Shows the hourglass while it lives (when the program has a window system).
struct TWaitCursor {
    // Evaluated once and kept, so the destructor restores a cursor exactly when the constructor
    // has set one.
    bool On = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    TWaitCursor() {
        if (On) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TWaitCursor() {
        if (On) QGuiApplication::restoreOverrideCursor();
    }
};

// Rounds up, so a file of 1 byte shows as 1 KB and one of 1,025 bytes as 2; zero stays 0.
int64_t KBUp(int64_t Bytes) {
    return (Bytes + 1023) / 1024;
}

QString CountProgressText(int64_t Done, int64_t Size, int64_t Lines) {
    // An empty file is done at once: 100 ％.
    const int64_t Percent = Size > 0 ? (Done * 100 + Size - 1) / Size : 100;
    return QString::number(Percent) + QStringLiteral(" ％  ：  ") + Thousands(KBUp(Done)) +
           QStringLiteral(" / ") + Thousands(KBUp(Size)) + QStringLiteral(" KB  ：  ") + Thousands(Lines) +
           QStringLiteral(" 行");
}
} // namespace

// Reads the file in chunks, has each cut at a line or record end, and goes back to the cut for the
// next read. The result is -1 when the user stops, the file cannot be opened or a forbidden
// character turns up, and RecordCount is then left untouched. If some chunk's records could not be
// counted, RecordCount receives the number of lines.
int64_t CalcLineCount(bool UseDblQuart, const QString& FileName, TCharacterCodeType CharCode,
                      uint8_t ShowMode, int64_t& RecordCount) {
    TTextProcessingDatas& D = TextProcessingDatas();
    const TTextProcessingSizes& Z = TextProcessingSizes();
    int64_t Result = -1;
    ReportErrors("M_TextProcessings", "CalcLineCount", nullptr, [&] {
        TTP_ProgressForm* F = TP_ProgressForm();
        if (F) F->ShowFileName(FileName, QString(), QString(), QString());
        // Has to be set before the counting starts, because CountLines builds its messages with
        // this name.
        D.TP_LineErrorFileName = FileName;
        TWaitCursor Cursor;
        QCoreApplication::processEvents();
        if (F) F->ShowResult(QString());
        if (D.TP_Stop) return;
        if (F) F->ShowWork(20000);
        if (!CanOpenFile_Msg(FileName, IsDoBeep(), nullptr)) return;
        QFile File(FileName);
        if (!File.open(QIODevice::ReadOnly)) return;
        const int64_t Size = File.size();
        const uint8_t Kind = GetCharCodeType(CharCode);
        const bool Wide = Kind == 2 || Kind == 3;
        const bool Jis = CharCode == ccJIS;
        // An even size keeps the two bytes of a UTF-16 unit in the same chunk.
        const int32_t ReadSize = Z.ReadSize & ~1;
        QByteArray Buffer(ReadSize, '\0');
        // One unit more than half the buffer, as room for the unit that stands in for a lone last
        // byte.
        std::vector<char16_t> Units(Wide ? size_t(ReadSize / 2 + 1) : 0);
        int64_t Pos = 0, Lines = 0, Records = 0;
        bool RecordsKept = true;
        int64_t LastShown = plat::MonotonicMs();
        if (ShowMode == 2 && F) F->ShowResult(CountProgressText(0, Size, 0));
        while (Pos < Size) {
            // Lets the window react during a long count; this is where a stop request can come in,
            // so the flag is tested right after.
            QCoreApplication::processEvents();
            if (D.TP_Stop) break;
            if (!File.seek(Pos)) break;
            const int64_t Got = File.read(Buffer.data(), std::min<int64_t>(ReadSize, Size - Pos));
            if (Got <= 0) break;
            const bool Last = Pos + Got >= Size;
            // LineCount -1 tells the quote-aware scans that this is the last chunk, which they
            // keep to its end. The RecordCount declared here hides the parameter of the same name
            // until the loop ends.
            int32_t Keep = 0, LineCount = Last ? -1 : 0, RecordCount = 0;
            int64_t KeepBytes = 0;
            if (!Wide) {
                const int32_t Len = int32_t(Got);
                if (UseDblQuart) {
                    Keep =
                        Jis ? GetReadStrs_DblQuart_JIS(Buffer.constData(), Len, true, LineCount, RecordCount)
                            : GetReadStrs_DblQuart(Buffer.constData(), Len, true, LineCount, RecordCount);
                } else {
                    Keep = Last ? Len : GetReadStrs(Buffer.constData(), Len);
                    // Keeping nothing would read the same position again without end, so the whole
                    // chunk is taken instead.
                    if (Keep <= 0) Keep = Len;
                    if (!CalclStrLineCount(Buffer.constData(), nullptr, 1, Lines, Keep)) {
                        D.TP_Stop = true;
                        break;
                    }
                }
                if (Keep <= 0) Keep = Len;
                KeepBytes = Keep;
            } else {
                int32_t Len = int32_t(Got / 2);
                std::memcpy(Units.data(), Buffer.constData(), size_t(Len) * 2);
                if (Got % 2) {
                    // A lone last byte is no whole unit: it stays in the count as an invalid character.
                    Units[size_t(Len++)] = Kind == 3 ? char16_t(0xFDFF) : char16_t(0xFFFD);
                }
                if (UseDblQuart) {
                    Keep = Kind == 3
                               ? GetReadWideStrs_BE_DblQuart(Units.data(), Len, true, LineCount, RecordCount)
                               : GetReadWideStrs_LE_DblQuart(Units.data(), Len, true, LineCount, RecordCount);
                } else {
                    Keep = Last ? Len
                                : (Kind == 3 ? GetReadWideStrs_BE(Units.data(), Len)
                                             : GetReadWideStrs_LE(Units.data(), Len));
                    if (Keep <= 0) Keep = Len;
                    if (!CalclStrLineCount(nullptr, Units.data(), Kind, Lines, Keep)) {
                        D.TP_Stop = true;
                        break;
                    }
                }
                if (Keep <= 0) Keep = Len;
                // Keep counts units. With an odd last byte the doubled value is one larger than
                // what was read, and the minimum corrects that.
                KeepBytes = std::min<int64_t>(int64_t(Keep) * 2, Got);
            }
            if (UseDblQuart) {
                Lines += LineCount;
                // One chunk with unknown records spoils the total, so adding stops for good.
                if (RecordsKept) {
                    if (RecordCount < 0)
                        RecordsKept = false;
                    else
                        Records += RecordCount;
                }
            }
            // Moves on by the kept bytes and not by those read, so the cut-off tail is read again
            // at the head of the next chunk.
            Pos += KeepBytes;
            if (ShowMode == 2) {
                const int64_t Now = plat::MonotonicMs();
                if (Now - LastShown >= Z.ProgressIntervalMs) {
                    LastShown = Now;
                    if (F) F->ShowResult(CountProgressText(Pos, Size, Lines));
                }
            } else if (F) {
                F->ShowResult(QString());
            }
        }
        if (ShowMode == 2 && !D.TP_Stop) {
            if (F) F->ShowResult(CountProgressText(Pos, Size, Lines));
            Delay(D.TP_WaitNormal);
        }
        if (D.TP_Stop) return;
        if (F) F->ShowInfo(F->InfoLabel, Size, Lines);
        Result = Lines;
        RecordCount = UseDblQuart && RecordsKept ? Records : Lines;
    });
    return Result;
}

// ---- Line comparisons

namespace {
int32_t Sign(int64_t V) {
    return V < 0 ? -1 : (V > 0 ? 1 : 0);
}

uint8_t UpperAscii(uint8_t C) {
    return (C >= 'a' && C <= 'z') ? uint8_t(C - 0x20) : C;
}
char16_t UpperAscii(char16_t C) {
    return (C >= u'a' && C <= u'z') ? char16_t(C - 0x20) : C;
}

// Compares NUL-terminated Shift_JIS keys character by character. Two-byte characters sort after
// single-byte ones, whatever the byte values: a lead byte 0x88 comes after the half-width kana
// 0xB1. Ignoring case covers the letters a to z and leaves trail bytes alone, since those can have
// the same values as letters.
int32_t CompCharAImpl(const char* A, const char* B, bool IgnoreCase) {
    const uint8_t* P1 = Bytes(A);
    const uint8_t* P2 = Bytes(B);
    for (;;) {
        uint8_t C1 = *P1, C2 = *P2;
        if (C1 != C2 && IgnoreCase) {
            C1 = UpperAscii(C1);
            C2 = UpperAscii(C2);
        }
        if (C1 != C2) {
            const bool L1 = plat::IsSjisLeadByte(C1), L2 = plat::IsSjisLeadByte(C2);
            if (L1 != L2) return L1 ? 1 : -1;
            return C1 < C2 ? -1 : 1;
        }
        if (C1 == 0) return 0;
        ++P1;
        ++P2;
        if (plat::IsSjisLeadByte(C1)) {
            // The trail bytes of one lead byte decide alone.
            if (*P1 != *P2) return *P1 < *P2 ? -1 : 1;
            // A lead byte followed directly by the terminator: both keys end here and are equal.
            // Going on would read past their ends.
            if (*P1 == 0) return 0;
            ++P1;
            ++P2;
        }
    }
}

bool IsHighSurrogate(char16_t C) {
    return C >= 0xD800 && C <= 0xDBFF;
}

// A high surrogate ranks above other units, which puts characters beyond U+FFFF last, as their
// code points demand. By plain unit value 0xD842 would come before the full-width letter 0xFF21.
int32_t CompCharWImpl(const char16_t* P1, const char16_t* P2, bool IgnoreCase) {
    for (;;) {
        char16_t C1 = *P1, C2 = *P2;
        if (C1 != C2 && IgnoreCase) {
            C1 = UpperAscii(C1);
            C2 = UpperAscii(C2);
        }
        if (C1 != C2) {
            const bool H1 = IsHighSurrogate(C1), H2 = IsHighSurrogate(C2);
            if (H1 != H2) return H1 ? 1 : -1;
            return C1 < C2 ? -1 : 1;
        }
        if (C1 == 0) return 0;
        ++P1;
        ++P2;
        if (IsHighSurrogate(C1)) {
            if (*P1 != *P2) return *P1 < *P2 ? -1 : 1;
            if (*P1 == 0) return 0;
            ++P1;
            ++P2;
        }
    }
}

constexpr int kMaxNumDigits = 128;

// Stops at the first ASCII digit or at the terminator and returns the number of units passed.
template <class U> int32_t SkipToNum(const U*& P) {
    int32_t N = 0;
    while (*P != 0 && !(*P >= U('0') && *P <= U('9'))) {
        ++P;
        ++N;
    }
    return N;
}

// Reads one number into Digits (at most 128), as GetNumStrFrom says; the digit count.
template <class U> int32_t ReadNum(const U*& P, char* Digits) {
    int32_t Len = 0;
    while (*P != 0) {
        const U C = *P;
        if (C == U(',')) {
            ++P;
            continue;
        }
        if (C >= U('0') && C <= U('9')) {
            // The buffer is full; the digit is not consumed, so the remaining digits are read as a
            // further number.
            if (Len == kMaxNumDigits) break;
            // Leading zeros are dropped, so 007 becomes 7 and the number of digits can stand for
            // the size. A number of zeros alone leaves Len at 0 and is given one 0 at the end.
            if (Len > 0 || C != U('0')) Digits[Len++] = char(C);
            ++P;
            continue;
        }
        ++P; // the character that ends the number
        break;
    }
    if (Len == 0) Digits[Len++] = '0';
    return Len;
}

// Without leading zeros the longer number is the larger one, so 99 comes before 100 with no
// conversion, and numbers beyond 64 bits work too.
int32_t CompareDigits(const char* D1, int32_t Len1, const char* D2, int32_t Len2) {
    if (Len1 != Len2) return Len1 < Len2 ? -1 : 1;
    const int R = std::memcmp(D1, D2, size_t(Len1));
    return R < 0 ? -1 : (R > 0 ? 1 : 0);
}

// Compares the numbers found in the two texts one pair after another and ignores the text between
// them: 2-10 comes after 2-9, as 2 equals 2 and 10 exceeds 9. An empty text comes first. When
// either text has no number left, the two count as equal.
template <class U> int32_t CompareOrderImpl(const U* P1, const U* P2) {
    const bool E1 = *P1 == 0, E2 = *P2 == 0;
    if (E1 || E2) return E1 == E2 ? 0 : (E1 ? -1 : 1);
    char D1[kMaxNumDigits], D2[kMaxNumDigits];
    for (;;) {
        SkipToNum(P1);
        SkipToNum(P2);
        if (*P1 == 0 || *P2 == 0) return 0;
        const int32_t L1 = ReadNum(P1, D1), L2 = ReadNum(P2, D2);
        if (const int32_t R = CompareDigits(D1, L1, D2, L2)) return R;
    }
}
} // namespace

int32_t CompCharA(const char* P1, const char* P2) {
    return CompCharAImpl(P1, P2, false);
}
int32_t CompICharA(const char* P1, const char* P2) {
    return CompCharAImpl(P1, P2, true);
}
int32_t CompCharW(const char16_t* P1, const char16_t* P2) {
    return CompCharWImpl(P1, P2, false);
}
int32_t CompICharW(const char16_t* P1, const char16_t* P2) {
    return CompCharWImpl(P1, P2, true);
}
int32_t CompareOrder(const char* P1, const char* P2) {
    return CompareOrderImpl(Bytes(P1), Bytes(P2));
}
int32_t CompareOrderW(const char16_t* P1, const char16_t* P2) {
    return CompareOrderImpl(P1, P2);
}

// The scan runs on a copy of the pointer as unsigned bytes; P is then moved by the count, so it
// stands on the digit found.
int32_t SkipToNumChar(const char*& P) {
    const uint8_t* B = Bytes(P);
    const int32_t N = SkipToNum(B);
    P += N;
    return N;
}
int32_t SkipToNumWChar(const char16_t*& P) {
    return SkipToNum(P);
}

QByteArray GetNumStrFrom(const char*& P, int32_t& Len) {
    char D[kMaxNumDigits];
    const uint8_t* B = Bytes(P);
    Len = ReadNum(B, D);
    P = reinterpret_cast<const char*>(B);
    return QByteArray(D, Len);
}
QByteArray GetNumWStrFrom(const char16_t*& P, int32_t& Len) {
    char D[kMaxNumDigits];
    Len = ReadNum(P, D);
    return QByteArray(D, Len);
}
int32_t CompareNumStr(const char*& P1, const char*& P2, int32_t& Len1, int32_t& Len2) {
    return CompareDigits(P1, Len1, P2, Len2);
}
int32_t CompareNumWStr(const char*& P1, const char*& P2, int32_t& Len1, int32_t& Len2) {
    return CompareDigits(P1, Len1, P2, Len2);
}

namespace {
// Stands for a text that is no number. Such texts equal each other and sort below numbers of
// ordinary size.
constexpr long double kNotANumberExtended = -1030792151039.0L;
} // namespace

namespace {
// Blanks around the number, one sign, digits with at most one point and an exponent; "." is the
// decimal point whatever the machine's locale. False for any other text.
bool TryNumericalValue(const QByteArray& S, long double& V) {
    const QByteArray T = S.trimmed();
    const char* B = T.constData();
    const char* E = B + T.size();
    // from_chars takes a minus sign but no plus, so a leading plus is removed here and a second
    // one refused.
    if (B != E && *B == '+') ++B;
    if (B == E || *B == '+') return false;
    // Letters other than e and E are refused beforehand, as from_chars would otherwise accept
    // words such as inf and nan as values.
    for (const char* P = B; P != E; ++P)
        if (!((*P >= '0' && *P <= '9') || *P == '.' || *P == '-' || *P == '+' || *P == 'e' || *P == 'E'))
            return false;
    const auto [End, Ec] = std::from_chars(B, E, V, std::chars_format::general);
    // The number has to reach to the end of the text, so 12-3 is not read as 12. A value out of
    // range is reported as an error and gives false as well.
    return Ec == std::errc() && End == E;
}
} // namespace

long double NumericalValueOf(const QByteArray& S) {
    long double V = 0;
    return TryNumericalValue(S, V) ? V : kNotANumberExtended;
}

// Commas are removed from copies, so 1,234 equals 1234 and the arguments stay as they were.
int32_t CompareNumericalStr(const QByteArray& S1, const QByteArray& S2) {
    const long double V1 = NumericalValueOf(QByteArray(S1).replace(',', QByteArray()));
    const long double V2 = NumericalValueOf(QByteArray(S2).replace(',', QByteArray()));
    return V1 < V2 ? -1 : (V1 > V2 ? 1 : 0);
}

// Passes over the three-byte escapes at the front of a JIS key, which would make a number
// unreadable. Both following bytes are tested, so the pointer does not jump beyond the terminator.
void SkipJIS_Code(const char*& P) {
    while (P[0] == 0x1B && P[1] != 0 && P[2] != 0)
        P += 3;
}

int32_t CompareNumericalValue(const char* P1, const char* P2, TCharacterCodeType CharCode) {
    if (CharCode == ccJIS) {
        SkipJIS_Code(P1);
        SkipJIS_Code(P2);
    }
    return CompareNumericalStr(QByteArray(P1), QByteArray(P2));
}

int32_t CompareNumericalValueW(const char16_t* P1, const char16_t* P2) {
    QByteArray S1, S2;
    ToSJis(QStringView(P1), S1);
    ToSJis(QStringView(P2), S2);
    return CompareNumericalStr(S1, S2);
}

// Weight is what a two-byte character counts: one kanji and one letter make 2 with Weight 1 and 3
// with Weight 2. Half-width kana are single bytes and count 1. A lead byte at the very end counts
// as one single byte.
int32_t GetLineLength_Shift_JIS(const char* P, int32_t Weight) {
    const uint8_t* B = Bytes(P);
    int32_t N = 0;
    while (*B) {
        if (plat::IsSjisLeadByte(*B) && B[1]) {
            B += 2;
            N += Weight;
        } else {
            ++B;
            ++N;
        }
    }
    return N;
}

namespace {
// Steps over up to Count bytes after the current one, never past the key's end.
void SkipTrail(const uint8_t*& B, int Count) {
    ++B;
    for (; Count > 0 && *B; --Count)
        ++B;
}
} // namespace

int32_t GetLineLength_EUC_JP(const char* P, int32_t Weight) {
    const uint8_t* B = Bytes(P);
    int32_t N = 0;
    while (*B) {
        const uint8_t C = *B;
        if (C <= 0x7F) {
            ++N;
            // placeholder
            ++B;
        } else if (C == 0x8E) {
            ++N;
            SkipTrail(B, 1);
        } else if (C == 0x8F) {
            // 0x8F starts a three-byte character, while 0x8E above introduces one half-width kana
            // and so counts 1 whatever the Weight.
            N += Weight;
            SkipTrail(B, 2);
        } else if (C >= 0xA1 && C <= 0xFE) {
            N += Weight;
            SkipTrail(B, 1);
        } else {
            ++B;
        }
    }
    return N;
}

int32_t GetCodeType_JIS(const char*& P) {
    const uint8_t* B = Bytes(P);
    auto Done = [&](int32_t Type) {
        P = reinterpret_cast<const char*>(B);
        return Type;
    };
    // B at ESC; each step looks at the next byte (a NUL is examined and ends the sequence).
    ++B;
    if (*B == '$') {
        ++B;
        if (*B == 0x40 || *B == 'B') return Done(2);
        if (*B == '(') {
            ++B;
            if (*B == 'D' || (*B >= 'O' && *B <= 'Q')) return Done(2);
        }
        return Done(10);
    }
    if (*B == '&') {
        const uint8_t Seq[] = {0x40, 0x1B, '$', 'B'};
        for (uint8_t S : Seq) {
            ++B;
            if (*B != S) return Done(10);
        }
        return Done(2);
    }
    if (*B == '(') {
        ++B;
        if (*B == 0) return Done(10);
        return Done((*B == 'B' || *B == 'I' || *B == 'J') ? 1 : 0);
    }
    return Done(10);
}

int32_t GetLineLength_JIS(const char* P, int32_t Weight) {
    int32_t N = 0, Mode = 0;
    while (*P) {
        const uint8_t C = uint8_t(*P);
        if (C == 0x1B) {
            Mode = GetCodeType_JIS(P);
            // An unknown or cut-off sequence ends the count here, since the width of what follows
            // cannot be told.
            if (Mode == 10 || *P == 0) break;
            ++P;
        } else if ((C >= 0x20 && C <= 0x7E) || C >= 0x80) {
            // In a two-byte set bytes are taken in pairs; the test of P[1] keeps a lone last byte
            // from stepping over the terminator.
            if (Mode == 2 && P[1]) {
                N += Weight;
                P += 2;
            } else {
                ++N;
                ++P;
            }
        } else {
            ++N;
            // A control character returns the text to the single-byte set, as a line end does in
            // the other JIS scans.
            Mode = 0;
            ++P;
        }
    }
    return N;
}

// The lead byte gives the number of trail bytes, which are passed over without a check: 0xE6 takes
// two more and adds Weight once. A trail byte without a lead byte counts nothing.
int32_t GetLineLength_UTF8(const char* P, int32_t Weight) {
    const uint8_t* B = Bytes(P);
    int32_t N = 0;
    while (*B) {
        const uint8_t C = *B;
        int Trail = -1;
        if (C <= 0x7F) {
            ++N;
            ++B;
            continue;
        }
        if (C >= 0xC0 && C <= 0xDF)
            Trail = 1;
        else if (C >= 0xE0 && C <= 0xEF)
            Trail = 2;
        else if (C >= 0xF0 && C <= 0xF7)
            Trail = 3;
        else if (C >= 0xF8 && C <= 0xFB)
            Trail = 4;
        else if (C >= 0xFC && C <= 0xFD)
            Trail = 5;
        if (Trail < 0) {
            ++B;
            continue;
        }
        N += Weight;
        SkipTrail(B, Trail);
    }
    return N;
}

int32_t GetLineLength_UTF16LE(const char16_t* P, int32_t Weight) {
    int32_t N = 0;
    while (*P) {
        if (IsHighSurrogate(*P) && P[1]) {
            N += Weight;
            P += 2;
        } else {
            ++N;
            ++P;
        }
    }
    return N;
}

int32_t CompareLineLength(const char* P1, const char* P2, int32_t Weight, TCharacterCodeType CharCode) {
    int32_t (*Length)(const char*, int32_t) = nullptr;
    switch (CharCode) {
    case ccShift_JIS:
        Length = GetLineLength_Shift_JIS;
        break;
    case ccEUC_JP:
        Length = GetLineLength_EUC_JP;
        break;
    case ccJIS:
        Length = GetLineLength_JIS;
        break;
    case ccUTF8:
    case ccUTF8_BOM:
        Length = GetLineLength_UTF8;
        break;
    default:
        // An encoding without a length function makes all keys equal.
        return 0;
    }
    return Sign(int64_t(Length(P1, Weight)) - Length(P2, Weight));
}

int32_t CompareLineLengthW(const char16_t* P1, const char16_t* P2, int32_t Weight) {
    return Sign(int64_t(GetLineLength_UTF16LE(P1, Weight)) - GetLineLength_UTF16LE(P2, Weight));
}

// ---- Sort dispatch

namespace {
// Compares by the numeric value of the units with no regard to characters; this is the order for
// codes 0 and 2. The terminator is the smallest value, so a key that begins another one comes
// first.
template <class U> int32_t UnitOrder(const U* P1, const U* P2, bool IgnoreCase) {
    for (;; ++P1, ++P2) {
        U C1 = *P1, C2 = *P2;
        if (IgnoreCase) {
            C1 = UpperAscii(C1);
            C2 = UpperAscii(C2);
        }
        if (C1 != C2) return C1 < C2 ? -1 : 1;
        if (C1 == 0) return 0;
    }
}

bool IsEmptyKey(const void* P, int Unit) {
    if (!P) return true;
    return Unit == 1 ? *static_cast<const char*>(P) == 0 : *static_cast<const char16_t*>(P) == 0;
}

// Tells whether a comparison result C fulfils the test asked for. Testing for greater in ascending
// order needs C > 0, in descending order C < 0, and testing for less reverses both. Equal keys
// give false in all four cases, so they are not exchanged.
bool Ordered(bool ATestGreater, bool AAscending, int32_t C) {
    return ATestGreater == AAscending ? C > 0 : C < 0;
}

// Two byte keys compared with the comparison options as the text they encode: Shift_JIS (and a
// code without a code page) as before, the other byte encodings decoded from their own bytes, so
// that "Ａ" in UTF-8 meets "A" under the width option just as it does in Shift_JIS.
int32_t CompareDecodedA(const char* P1, const char* P2, TCharacterCodeType ACharCode,
                        uint32_t ACompareStrOption) {
    const uint32_t Locale = TextProcessingDatas().TP_CompareLocale;
    const int CodePage = CodePageOf(ACharCode);
    if (CodePage == 0 || CodePage == CP_SHIFT_JIS)
        return CompStrA(QByteArray(P1), QByteArray(P2), ACompareStrOption, Locale);
    QString T1, T2;
    ToUTF16(QByteArrayView(P1), CodePage, T1);
    ToUTF16(QByteArrayView(P2), CodePage, T2);
    return CompStrW(T1, T2, ACompareStrOption, Locale);
}
} // namespace

// Compares two byte keys by the sort code without its direction bit; Ordered applies the direction
// afterwards. A null key counts as empty. Codes 50 and 52 both compare lengths, with two-byte
// characters counted once or twice. Binary codes are not handled here and give 0.
int32_t CompareKeysA(uint8_t ASortCode, const char* P1, const char* P2, TCharacterCodeType ACharCode,
                     uint32_t ACompareStrOption) {
    if (!P1) P1 = "";
    if (!P2) P2 = "";
    switch (ASortCode & 0xFE) {
    case 0:
        return UnitOrder(Bytes(P1), Bytes(P2), false);
    case 2:
        return UnitOrder(Bytes(P1), Bytes(P2), true);
    case 4:
        return CompCharA(P1, P2);
    case 6:
        return CompICharA(P1, P2);
    case 10:
        return CompareDecodedA(P1, P2, ACharCode, ACompareStrOption);
    case 20:
        return CompareOrder(P1, P2);
    case 22:
        return CompareNumericalValue(P1, P2, ACharCode);
    case 50:
        return CompareLineLength(P1, P2, 1, ACharCode);
    case 52:
        return CompareLineLength(P1, P2, 2, ACharCode);
    default:
        return 0;
    }
}

int32_t CompareKeysW(uint8_t ASortCode, const char16_t* P1, const char16_t* P2, uint32_t ACompareStrOption) {
    if (!P1) P1 = u"";
    if (!P2) P2 = u"";
    switch (ASortCode & 0xFE) {
    case 0:
        return UnitOrder(P1, P2, false);
    case 2:
        return UnitOrder(P1, P2, true);
    case 4:
        return CompCharW(P1, P2);
    case 6:
        return CompICharW(P1, P2);
    case 10:
        return CompStrW(QStringView(P1), QStringView(P2), ACompareStrOption,
                        TextProcessingDatas().TP_CompareLocale);
    case 20:
        return CompareOrderW(P1, P2);
    case 22:
        return CompareNumericalValueW(P1, P2);
    case 50:
        return CompareLineLengthW(P1, P2, 1);
    case 52:
        return CompareLineLengthW(P1, P2, 2);
    default:
        return 0;
    }
}

// In field mode a flag byte has to stand directly before each key, since two empty keys are told
// apart by it: an empty line comes before a line without the field, and that before an empty
// field. Null keys have no such byte, so the pair is left as it is.
bool Get_DoChange_PC(bool ATestGreater, bool AAscending, bool AFieldMode, uint8_t ASortCode, const char* P1,
                     const char* P2, TCharacterCodeType ACharCode, uint32_t ACompareStrOption) {
    if (IsEmptyKey(P1, 1) && IsEmptyKey(P2, 1)) {
        if (!AFieldMode || !P1 || !P2) return false;
        return Ordered(ATestGreater, AAscending, GetFieldEmptyTypeEx(P1 - 1) - GetFieldEmptyTypeEx(P2 - 1));
    }
    return Ordered(ATestGreater, AAscending, CompareKeysA(ASortCode, P1, P2, ACharCode, ACompareStrOption));
}

bool Get_DoChange_PWC(bool ATestGreater, bool AAscending, bool AFieldMode, uint8_t ASortCode,
                      const char16_t* P1, const char16_t* P2, uint32_t ACompareStrOption) {
    if (IsEmptyKey(P1, 2) && IsEmptyKey(P2, 2)) {
        if (!AFieldMode || !P1 || !P2) return false;
        return Ordered(ATestGreater, AAscending, GetFieldEmptyTypeWEx(P1 - 1) - GetFieldEmptyTypeWEx(P2 - 1));
    }
    return Ordered(ATestGreater, AAscending, CompareKeysW(ASortCode, P1, P2, ACompareStrOption));
}

// Two keys are duplicates when the comparison of the sort finds them equal, so a sort that ignores
// case also removes lines that differ in case alone.
bool Get_DoDelete_PC(uint8_t ASortCode, const char* P1, const char* P2, TCharacterCodeType ACharCode,
                     uint32_t ACompareStrOption) {
    return CompareKeysA(ASortCode, P1, P2, ACharCode, ACompareStrOption) == 0;
}

bool Get_DoDelete_PWC(uint8_t ASortCode, const char16_t* P1, const char16_t* P2, uint32_t ACompareStrOption) {
    return CompareKeysW(ASortCode, P1, P2, ACompareStrOption) == 0;
}

// ---- Binary keys

namespace {
// Copying avoids reading a number through a pointer that may not be aligned for it, as keys lie at
// arbitrary places in a record.
template <class T> T Load(const void* P) {
    T V{};
    std::memcpy(&V, P, sizeof(T));
    return V;
}

// The key takes 8 or 10 bytes as SortRealBKeySize says. The 10 bytes are those of the extended
// format; the rest of the long double stays zero.
long double LoadRealB(const void* P) {
    if (SortRealBKeySize() == 8) return Load<double>(P);
    long double V = 0;
    std::memcpy(&V, P, 10);
    return V;
}

template <class T> int32_t Cmp(T A, T B) {
    return A < B ? -1 : (A > B ? 1 : 0);
}

// The code determines how the bytes are read: 104 and 114 are unsigned and 106 is signed, so the
// bytes FF FF FF FF are the largest value for the first two and -1 for the third.
int32_t CompareValues(uint8_t ASortCode, const void* V1, const void* V2) {
    switch (ASortCode & 0xFE) {
    case 100:
    case 108:
    case 118:
        return Cmp(Load<int64_t>(V1), Load<int64_t>(V2));
    case 102:
        return CompareDateTime(Load<double>(V1), Load<double>(V2));
    case 104:
    case 114:
        return Cmp(Load<uint32_t>(V1), Load<uint32_t>(V2));
    case 106:
        return Cmp(Load<int32_t>(V1), Load<int32_t>(V2));
    case 110:
        return Cmp(Load<double>(V1), Load<double>(V2));
    case 112:
        return Cmp(LoadRealB(V1), LoadRealB(V2));
    case 116:
        return Cmp(Load<uint64_t>(V1), Load<uint64_t>(V2));
    default:
        return 0;
    }
}
} // namespace

bool Get_DoChange_BinaryDataA(bool ATestGreater, bool AAscending, uint8_t ASortCode, const void* V1,
                              const void* V2) {
    return Ordered(ATestGreater, AAscending, CompareValues(ASortCode, V1, V2));
}

// A record holds its key first and the flag byte right after it, at offset AKeySize. Values are
// compared only if both records have one; otherwise the flags decide. In ascending order an empty
// line (1) comes before a missing field (2), an empty field (3) and a real value (4).
bool Get_DoChange_BinaryData(bool ATestGreater, bool AAscending, bool AFieldMode, uint8_t ASortCode,
                             uint8_t AKeySize, const void* R1, const void* R2) {
    const TTP_LineInfos F1 = Get_TP_LineInfo(R1, AKeySize), F2 = Get_TP_LineInfo(R2, AKeySize);
    const TTP_LineInfo Needed = AFieldMode ? tpliField : tpliLine;
    if (F1.Contains(Needed) && F2.Contains(Needed))
        return Get_DoChange_BinaryDataA(ATestGreater, AAscending, ASortCode, R1, R2);
    return Ordered(ATestGreater, AAscending, GetFieldEmptyTypeFrom(F1) - GetFieldEmptyTypeFrom(F2));
}

// Reals are compared as numbers because 0.0 and -0.0 are equal but differ in their bytes. Other
// keys are equal when their bytes are, and a code without a binary key gives false.
bool Get_DoDelete(uint8_t ASortCode, const void* V1, const void* V2) {
    switch (ASortCode & 0xFE) {
    case 102:
    case 110:
        return Load<double>(V1) == Load<double>(V2);
    case 112:
        return LoadRealB(V1) == LoadRealB(V2);
    default: {
        const int32_t Size = GetDataSizeFrom(ASortCode);
        return Size > 0 && std::memcmp(V1, V2, size_t(Size)) == 0;
    }
    }
}

// The number of bytes a binary key takes in a record; 0 means that the code has none. It has to
// agree with what GetBinaryDataPtr writes and CompareValues reads.
int32_t GetDataSizeFrom(uint8_t ASortCode) {
    switch (ASortCode & 0xFE) {
    case 104:
    case 106:
    case 114:
        return 4;
    case 100:
    case 102:
    case 108:
    case 110:
    case 116:
    case 118:
        return 8;
    case 112:
        return SortRealBKeySize();
    default:
        return 0;
    }
}

namespace {
constexpr int64_t kNotANumber64 = -4026531839LL;
constexpr double kNotANumberDouble = -4026531839.0;
constexpr int32_t kNotANumber32 = -61439;

// A real read as CompareNumericalStr reads it; false when the text is none.
bool ReadReal(const QString& T, long double& V) {
    return TryNumericalValue(T.toLatin1(), V);
}

// A decimal text with up to four decimals times 10,000, rounded; false when it is none or too large.
bool ReadCurrency(const QString& T, int64_t& V) {
    long double R = 0;
    if (!ReadReal(T, R)) return false;
    R = R * 10000.0L;
    // Rounds half away from zero, with the sign handled apart because floor goes downwards:
    // 1.23456 becomes 12345.6 and then 12346, and -0.5 becomes -5000.
    R = R < 0 ? -std::floor(-R + 0.5L) : std::floor(R + 0.5L);
    // Checked before the cast, as converting a real outside the range of the integer type is
    // undefined. Written with a negation so that a NaN fails too.
    if (!(R >= -9223372036854775807.0L && R <= 9223372036854775807.0L)) return false;
    V = int64_t(R);
    return true;
}

// "-$1A" style text (ModifyNumber16) as Bits-wide two's complement; false past the width.
bool ReadHex(const QString& T, int Bits, uint64_t& V) {
    const bool Negative = T.startsWith(u'-');
    const int At = T.indexOf(u'$');
    const QString Digits = At >= 0 ? T.mid(At + 1) : T;
    // One digit holds four bits, so at most 8 digits are taken for 32 bits and 16 for 64.
    if (Digits.isEmpty() || Digits.size() > Bits / 4) return false;
    bool Ok = false;
    V = Digits.toULongLong(&Ok, 16);
    if (!Ok) return false;
    // Negation in unsigned arithmetic gives the two's complement: -$1A is 26 and becomes
    // 0xFFFFFFE6 after the mask to 32 bits.
    if (Negative) V = uint64_t(0) - V;
    if (Bits == 32) V &= 0xFFFFFFFFu;
    return true;
}
} // namespace

// Converts the text of a key, in Shift_JIS, to the binary value that ASortCode calls for. The
// result points to a static buffer that the next call overwrites, so it has to be copied at once
// and not used from two threads. Null means that the text holds no value. S is changed as well: it
// comes back in half-width form, without enclosing quotes and number commas.
const void* GetBinaryDataPtr(uint8_t ASortCode, QByteArray& S) {
    alignas(16) static unsigned char Buffer[16];
    // Cleared each time, so the bytes behind a short value do not carry over from the last call.
    std::memset(Buffer, 0, sizeof Buffer);
    QString Text, Half;
    ToUTF16(S, 932, Text);
    ZenToHan(Text, Half);
    if (Half.size() >= 2 && Half.startsWith(u'"') && Half.endsWith(u'"')) Half = Half.mid(1, Half.size() - 2);
    QString T;
    RemoveCommaFromNumber(Half, T);
    ToSJis(T, S);
    if (T.isEmpty()) return nullptr;
    auto Put = [](auto V) {
        std::memcpy(Buffer, &V, sizeof V);
        return static_cast<const void*>(Buffer);
    };
    QString N;
    switch (ASortCode & 0xFE) {
    case 100: {
        ExtractNumber(T, true, N);
        if (N.isEmpty()) return nullptr;
        int64_t V = 0;
        // Text that contains digits but cannot be read as an amount sorts as zero, while text
        // without digits has already returned null.
        if (!ReadCurrency(N, V)) V = 0;
        return Put(V);
    }
    case 102:
        if (CheckStrAsDateTime(T)) return Put(double(StrToDateTimeDefUse(T, kNotANumberDouble)));
        // A text that is no date still gets a value and not null, so it stays among the compared
        // keys, placed by this constant.
        return Put(kNotANumberDouble);
    case 104:
    case 106:
    case 108: {
        ExtractNumber(T, false, N);
        if (N.isEmpty()) return nullptr;
        bool Ok = false;
        if ((ASortCode & 0xFE) == 106) {
            const int32_t V = N.toInt(&Ok);
            // Here and for code 108 an unreadable number gets the constant for not a number; code
            // 104 uses 0, as its values are unsigned.
            return Put(Ok ? V : kNotANumber32);
        }
        const int64_t V = N.toLongLong(&Ok);
        if ((ASortCode & 0xFE) == 104) return Put(uint32_t(Ok ? uint64_t(V) : 0u));
        return Put(Ok ? V : kNotANumber64);
    }
    case 110: {
        long double V = 0;
        return Put(ReadReal(T, V) ? double(V) : kNotANumberDouble);
    }
    case 112: {
        long double V = 0;
        if (!ReadReal(T, V)) V = kNotANumberExtended;
        if (SortRealBKeySize() == 8) return Put(double(V));
        // Ten bytes are copied and not sizeof V, since the remaining bytes of a long double are
        // padding with no defined content.
        std::memcpy(Buffer, &V, 10);
        return Buffer;
    }
    case 114:
    case 116: {
        ModifyNumber16(T, N);
        const QString Digits = N.mid(N.indexOf(u'$') + 1);
        if (Digits.isEmpty()) return nullptr;
        const bool Wide = (ASortCode & 0xFE) == 116;
        uint64_t V = 0;
        if (!ReadHex(N, Wide ? 64 : 32, V)) V = 0;
        return Wide ? Put(V) : Put(uint32_t(V));
    }
    case 118:
        // Takes the rewritten S and not T, because the words in the format list are compared as
        // bytes.
        return Put(GetInt64FromFormatStr(S));
    default:
        return nullptr;
    }
}

// Reads numbers followed by unit words and adds each number times the factor of its word. With a
// list of h 3600, m 60, s 1 the text 1h30m gives 3600 + 1800 = 5400. Plus signs and commas are
// skipped, so 1,234 stays one number. The words have to appear in the order of the list.
int64_t GetInt64FromFormatStr(const QByteArray& S) {
    const TTextProcessingDatas& D = TextProcessingDatas();
    const std::vector<TTP_CompareFormats>& List = D.TP_CompareFormatList;
    int64_t Total = 0, Pending = 0;
    size_t Index = 0;
    bool Negative = false, NoDigitYet = true, MinusTest = true;
    enum { None, Digits, Word } Kind = None;
    QByteArray Run;
    int Pos = 0;
    // A leading minus settles the sign, and the test for the minus word is switched off. A text of
    // just the minus sign is left to the loop.
    if (S.size() >= 2 && S[0] == '-') {
        Negative = true;
        MinusTest = false;
        Pos = 1;
    }
    auto ReadDigits = [&] {
        bool Ok = false;
        const qlonglong V = Run.toLongLong(&Ok);
        // The run holds digits alone, so a failure here means a number too large for 64 bits; the
        // exception leaves the function without a result.
        if (!Ok)
            throw EConvertError(
                QStringLiteral("'%1' は有効な整数値ではありません。").arg(QString::fromLatin1(Run)));
        Pending = V;
    };
    auto Lookup = [&](const QByteArray& W) {
        for (size_t k = Index; k < List.size(); ++k) {
            if (List[k].TP_CF_Str == W) {
                Total += Pending * List[k].TP_CF_Fig;
                // The search for the next word starts after this entry, so each unit counts once.
                // A word that is not found adds nothing, and its number is dropped.
                Index = k + 1;
                break;
            }
        }
        Pending = 0;
    };
    for (; Pos < S.size(); ++Pos) {
        const char C = S[Pos];
        if (C == '+' || C == ',') {
            NoDigitYet = false;
            continue;
        }
        const bool IsDigit = C >= '0' && C <= '9';
        if (!IsDigit) {
            if (Kind == Digits) {
                ReadDigits();
                Run.clear();
            }
            Kind = Word;
        } else {
            if (Kind == Word) {
                const QByteArray W = Run.trimmed();
                // The minus word counts only in front of the first digit; later the same word is
                // an ordinary unit word.
                if (NoDigitYet && MinusTest && !D.TP_CompareFormatMinusStr.isEmpty() &&
                    W == D.TP_CompareFormatMinusStr)
                    Negative = true;
                Lookup(W);
                Run.clear();
            }
            Kind = Digits;
            NoDigitYet = false;
        }
        Run += C;
    }
    if (Kind == Digits) {
        ReadDigits();
        // A number at the end without a word takes the factor of the next entry: with the list
        // above 1h30 is also 5400. After the last entry the factor is 1.
        Total += Pending * (Index < List.size() ? List[Index].TP_CF_Fig : 1);
    } else if (Kind == Word) {
        Lookup(Run.trimmed());
    }
    return Negative ? -Total : Total;
}

// ---- Flag bytes

int32_t GetFieldEmptyTypeFrom(TTP_LineInfos Flags) {
    if (!Flags.Contains(tpliLine)) return 1;
    if (!Flags.Contains(tpliFieldExists)) return 2;
    return Flags.Contains(tpliField) ? 4 : 3;
}

int32_t GetFieldEmptyTypeEx(const void* P) {
    return GetFieldEmptyTypeFrom(TTP_LineInfos::FromRaw(*static_cast<const uint8_t*>(P)));
}

int32_t GetFieldEmptyTypeWEx(const char16_t* P) {
    // In wide records the flags take a whole unit, of which the low byte is used.
    return GetFieldEmptyTypeFrom(TTP_LineInfos::FromRaw(uint8_t(*P)));
}

TTP_LineInfos Get_TP_LineInfo(const void* P, uint8_t Offset) {
    return TTP_LineInfos::FromRaw(static_cast<const uint8_t*>(P)[Offset]);
}

// A field position of 0 means that the record has no such field. tpliField is set only together
// with tpliFieldExists, on which the steps of GetFieldEmptyTypeFrom rest.
void Set_TP_LineInfo(TTP_LineInfos& Flags, bool IsField, int32_t LineLen, int32_t FieldLen,
                     int32_t FieldEnd) {
    Flags = TTP_LineInfos();
    if (LineLen > 0) Flags.Include(tpliLine);
    if (IsField && FieldEnd > 0) {
        Flags.Include(tpliFieldExists);
        if (FieldLen > 0) Flags.Include(tpliField);
    }
}

// ---- The run's random generator

void Random_Begin() {
    TTextProcessingDatas& D = TextProcessingDatas();
    switch (D.TP_RandomMethod) {
    case 1:
    case 2: {
        const bool Mt = D.TP_RandomMethod == 1;
        std::unique_ptr<TRnd>& Obj = Mt ? D.MTObj : D.SFMTObj;
        if (!Obj) {
            try {
                if (Mt)
                    Obj = std::make_unique<TMTRnd>();
                else
                    Obj = std::make_unique<TSFMTRnd>();
            } catch (const std::bad_alloc&) {
                Error_CreateObject(QStringLiteral("M_TextProcessings"), QStringLiteral("Random_Begin"),
                                   Mt ? QStringLiteral("TMTRnd:MTObj") : QStringLiteral("TSFMTRnd:SFMTObj"));
            }
        }
        Obj->SetSeed(D.TP_RandomSeed);
        break;
    }
    default:
        D.RandSeed = D.TP_RandomSeed;
        break;
    }
}

int32_t GetRandomInt(int32_t Range) {
    TTextProcessingDatas& D = TextProcessingDatas();
    // Range itself is a possible result, hence the + 1. In unsigned arithmetic this does not
    // overflow for the largest Range either.
    const uint32_t N = uint32_t(Range) + 1u;
    switch (D.TP_RandomMethod) {
    case 1:
        return D.MTObj ? D.MTObj->Rand_Range(N) : 1;
    case 2:
        return D.SFMTObj ? D.SFMTObj->Rand_Range(N) : 1;
    default:
        D.RandSeed = D.RandSeed * 134775813u + 1u;
        // Scales the 32-bit state to 0 up to Range by taking the upper half of the product: with
        // Range 9 and a state of 0x80000000 the product is 5 times 2^32, so the result is 5. The
        // 64-bit type is needed to hold the product.
        return int32_t((uint64_t(D.RandSeed) * N) >> 32);
    }
}

// Frees the object that belongs to the current TP_RandomMethod, so the method must not change
// between Random_Begin and this call, or the object in use would stay behind.
void Random_End() {
    TTextProcessingDatas& D = TextProcessingDatas();
    if (D.TP_RandomMethod == 1)
        D.MTObj.reset();
    else if (D.TP_RandomMethod == 2)
        D.SFMTObj.reset();
    D.TP_FirstResultStr.clear();
}

// ---- Job helpers

QString GetLineEndCodeStr(TCharacterCodeType CharCode) {
    const QString& Add = TextProcessingDatas().TP_AddLineEndStr;
    // A line end set for the job takes precedence over the one that goes with the encoding.
    if (!Add.isEmpty()) return Add;
    switch (CharCode) {
    case ccEUC_JP:
        return QStringLiteral("\n");
    case ccUTF16BE:
    case ccUTF16BE_BOM:
        return QStringLiteral("\r");
    default:
        return QStringLiteral("\r\n");
    }
}

namespace {
// The digits of Part as a number: -1 for no digits, -10 for a number past an Integer.
int32_t PartNumber(QStringView Part) {
    QString Digits;
    for (QChar C : Part)
        if (C >= u'0' && C <= u'9') Digits += C;
    if (Digits.isEmpty()) return -1;
    bool Ok = false;
    const int32_t V = Digits.toInt(&Ok);
    return Ok ? V : -10;
}
} // namespace

// Reads a range such as 3-7. A single number gives both ends, a missing left side means 1 and a
// missing right side leaves Last at -1: -5 gives 1 and 5, 3- gives 3 and -1. A start of 0 gives 0
// and 0. Both are -10 when a number is too large or a text without a dash has no digits.
void SetDivideProcessNoRange(const QString& S, int32_t& First, int32_t& Last) {
    First = Last = -10;
    const int Dash = S.indexOf(u'-');
    if (Dash < 0) {
        const int32_t V = PartNumber(S);
        if (V >= 0) First = Last = V;
        return;
    }
    const int32_t Left = PartNumber(QStringView(S).left(Dash));
    First = Left == -1 ? 1 : Left;
    if (First == -10) return;
    if (First == 0) {
        Last = 0;
        return;
    }
    const int32_t Right = PartNumber(QStringView(S).mid(Dash + 1));
    Last = Right;
    if (Right == -10) First = -10;
}
