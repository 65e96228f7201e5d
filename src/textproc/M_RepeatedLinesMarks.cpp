/*
 * Builds the output text of one line of a mark job, in 8-bit text or in UTF-16 from the same
 * templates. The public functions choose the character and string types and hand over to MarkLine
 * or FieldMarkLine; a typed null pointer then picks the matching texts and conversions. MarkLine
 * assembles block start, line mark, line text and block end, and calls FieldMarkLine for marked
 * field records. The counters and InBlock are the caller's variables and carry the state from line
 * to line, so lines must be passed in output order. Before 8-bit output, ChangeCharCode_RLM_Str
 * has to fill the 8-bit texts.
 */
#include "M_RepeatedLinesMarks.h"

#include "M_TextProcessings.h"

#include "foundation/M_ChangeCharCodes.h"
#include "foundation/M_StdUtils.h"
#include "search/M_Searchs.h"

#include <array>
#include <utility>

namespace {
// The thirteen texts in their declared order, as pairs of the 8-bit and the UTF-16 field.
template <class Info> auto TextPairs(Info& I) {
    // Clearing, escape expansion and encoding all walk this table. A text added to the struct but
    // not here would be left out of the three, and a pair that is not a twin would receive another
    // text's conversion.
    return std::array<std::pair<decltype(&I.RLBM_Pre_Str), decltype(&I.RLBM_Pre_StrW)>, 13>{{
        {&I.RLBM_Number_PreStr, &I.RLBM_Number_PreStrW},
        {&I.RLBM_Number_BackStr, &I.RLBM_Number_BackStrW},
        {&I.RLBM_Pre_Str, &I.RLBM_Pre_StrW},
        {&I.RLBM_Back_Str, &I.RLBM_Back_StrW},
        {&I.RLM_Number_PreStr, &I.RLM_Number_PreStrW},
        {&I.RLM_Number_BackStr, &I.RLM_Number_BackStrW},
        {&I.RLM_Pre_Str, &I.RLM_Pre_StrW},
        {&I.RLM_Back_Str, &I.RLM_Back_StrW},
        {&I.RLM_LN_Back_Str, &I.RLM_LN_Back_StrW},
        {&I.RFM_Number_PreStr, &I.RFM_Number_PreStrW},
        {&I.RFM_Number_BackStr, &I.RFM_Number_BackStrW},
        {&I.RFM_Pre_Str, &I.RFM_Pre_StrW},
        {&I.RFM_Back_Str, &I.RFM_Back_StrW},
    }};
}

// The texts of one width, picked from the info by the string type S.
template <class S> struct TMarkTexts {
    // These are references into the info, so the struct must not outlive it. The initialiser lists
    // in TextsOf fill them by position, and as they share one type, a swapped pair would compile
    // unnoticed.
    const S &RLBM_NPre, &RLBM_NBack, &RLBM_Pre, &RLBM_Back;
    const S &RLM_NPre, &RLM_NBack, &RLM_Pre, &RLM_Back, &RLM_LN_Back;
    const S &RFM_NPre, &RFM_NBack, &RFM_Pre, &RFM_Back;
};

// The unnamed pointer is never read; its type alone selects the overload, since functions cannot
// be overloaded by return type.
TMarkTexts<QByteArray> TextsOf(const TRepeatedLinesMarkInfo& I, const QByteArray*) {
    return {I.RLBM_Number_PreStr, I.RLBM_Number_BackStr, I.RLBM_Pre_Str,       I.RLBM_Back_Str,
            I.RLM_Number_PreStr,  I.RLM_Number_BackStr,  I.RLM_Pre_Str,        I.RLM_Back_Str,
            I.RLM_LN_Back_Str,    I.RFM_Number_PreStr,   I.RFM_Number_BackStr, I.RFM_Pre_Str,
            I.RFM_Back_Str};
}
TMarkTexts<QString> TextsOf(const TRepeatedLinesMarkInfo& I, const QString*) {
    return {I.RLBM_Number_PreStrW, I.RLBM_Number_BackStrW, I.RLBM_Pre_StrW,       I.RLBM_Back_StrW,
            I.RLM_Number_PreStrW,  I.RLM_Number_BackStrW,  I.RLM_Pre_StrW,        I.RLM_Back_StrW,
            I.RLM_LN_Back_StrW,    I.RFM_Number_PreStrW,   I.RFM_Number_BackStrW, I.RFM_Pre_StrW,
            I.RFM_Back_StrW};
}

// A number text in the width of S (digits and commas are ASCII in every 8-bit encoding).
QByteArray Widen(const QString& T, const QByteArray*) {
    return T.toLatin1();
}
QString Widen(const QString& T, const QString*) {
    return T;
}

// With Increment, Count is raised in the caller's variable before it is formatted, so numbering
// that starts from 0 shows 1 first. Count 1233 with thousands, "[" and "]" gives "[1,234]" and
// leaves 1234 behind.
template <class S>
S CountText(bool UseThousand, const S& PreStr, const S& BackStr, int64_t& Count, bool Increment) {
    return PreStr +
           Widen(GetRepeatedCountStr0(UseThousand, Count, Increment), static_cast<const S*>(nullptr)) +
           BackStr;
}

// Number N and mark text M in the order the forward flag gives; N alone without the text.
template <class S> S NumberAndText(const S& N, bool UseText, bool Forward, const S& Text) {
    // "[1]" and the text "* " give "[1]* " forward and "* [1]" otherwise. When numbering is off, N
    // is empty and the text stands alone.
    if (!UseText) return N;
    return Forward ? N + Text : Text + N;
}

// The key of a field record, its rest (after the key's NUL run, through the 0x7F).
template <class U> struct TFieldParts {
    const U* Key;
    const U* KeyEnd;
    const U* Rest;
    const U* RestEnd; // at the 0x7F
};
// No length is passed, so the record must hold a NUL after the key and a 0x7F after the NUL run;
// the loops stop at nothing else. An empty key gives Key equal to KeyEnd. The pointers refer to
// the caller's buffer.
template <class U> TFieldParts<U> SplitField(const U* P) {
    TFieldParts<U> R{};
    R.Key = P;
    while (*P != 0)
        ++P;
    R.KeyEnd = P;
    while (*P == 0)
        ++P;
    R.Rest = P;
    while (*P != 0x7F)
        ++P;
    R.RestEnd = P;
    return R;
}

// Both overloads copy the units from A up to but not including B, so the result does not depend on
// the record's buffer.
QByteArray FromUnits(const char* A, const char* B) {
    return QByteArray(A, B - A);
}
QString FromUnits(const char16_t* A, const char16_t* B) {
    return QString(reinterpret_cast<const QChar*>(A), B - A);
}

// Gives the 8-bit and the UTF-16 rebuild one name for the templates; the UTF-16 one has no use for
// IsJIS.
QByteArray RestoreLine(const char* P, char Delimiter, int32_t FieldNo, bool IsJIS) {
    return Restore_Line_PC(P, Delimiter, FieldNo, IsJIS);
}
QString RestoreLine(const char16_t* P, char16_t Delimiter, int32_t FieldNo, bool) {
    return Restore_Line_PWC(P, Delimiter, FieldNo);
}

template <class U, class S>
S FieldMarkLine(const U* P, U Delimiter, int32_t FieldNo, const TRepeatedLinesMarkInfo& Info,
                int64_t& FieldMarkNo, bool IsJIS) {
    // Without field marks the counter FieldMarkNo stays as it is.
    if (!Info.RFM_Use) return RestoreLine(P, Delimiter, FieldNo, IsJIS);
    const TMarkTexts<S> T = TextsOf(Info, static_cast<const S*>(nullptr));
    const TFieldParts<U> F = SplitField(P);
    S N;
    if (Info.RFM_Number) N = CountText(Info.RFM_Thousand, T.RFM_NPre, T.RFM_NBack, FieldMarkNo, true);
    S Key = NumberAndText(N, Info.RFM_Pre_Use, Info.RFM_Number_Forward, T.RFM_Pre);
    // RFM_Empty leaves out the old key, so the marks replace it. Otherwise, with number 3 in "<"
    // and ">", forward order, the text "*" and the key "abc", the new key is "<3>*abc".
    if (!Info.RFM_Empty) Key += FromUnits(F.Key, F.KeyEnd);
    if (Info.RFM_Back_Use) Key += T.RFM_Back;
    // The new record: key, NUL, the old rest through its 0x7F.
    std::basic_string<U> Record(reinterpret_cast<const U*>(Key.constData()), size_t(Key.size()));
    // One NUL is enough to end the key, however long the old run was.
    Record.push_back(U(0));
    // The + 1 takes the closing 0x7F along, which ends the record.
    Record.append(F.Rest, F.RestEnd + 1);
    return RestoreLine(Record.c_str(), Delimiter, FieldNo, IsJIS);
}

template <class U, class S>
S MarkLine(const TRepeatedLinesMarkInfo& Info, const U* P, U Delimiter, int32_t FieldNo, const S& LineEnd,
           bool IsField, bool MarkMode, bool IsRepeated, bool NextRepeated, bool& InBlock,
           int64_t& LineNumber, int64_t& LineMarkNo, int64_t& BlockNo, int64_t& FieldMarkNo,
           int32_t FileCount, int32_t FileNo, bool IsJIS) {
    const bool Marked = MarkMode && IsRepeated;
    // Leaves before any counter or InBlock is touched. When MarkMode is off, RL_Only_Output has no
    // effect and the line is written as plain text.
    if (!Marked && MarkMode && Info.RL_Only_Output) return S();
    S Text;
    if (!IsField) {
        const U* E = P;
        while (*E != 0)
            ++E;
        Text = FromUnits(P, E);
    } else if (Marked) {
        // The text is built before the marks around it are, and even when RLM_Empty later drops
        // it, so field numbering advances all the same.
        Text = FieldMarkLine<U, S>(P, Delimiter, FieldNo, Info, FieldMarkNo, IsJIS);
    } else {
        Text = RestoreLine(P, Delimiter, FieldNo, IsJIS);
    }
    if (!Marked) return Text + LineEnd;
    const TMarkTexts<S> T = TextsOf(Info, static_cast<const S*>(nullptr));
    S Out;
    // Opens a block at its first marked line. A line with no repeated successor opens one only
    // with RLBM_Singular; without it InBlock stays false, and the end text below is skipped too.
    // For two repeated lines, the first call has NextRepeated true and opens, the second has it
    // false and closes.
    if (Info.RLBM_Use && !InBlock && (Info.RLBM_Singular || NextRepeated)) {
        InBlock = true;
        S B;
        if (Info.RLBM_Number) B = CountText(Info.RLBM_Thousand, T.RLBM_NPre, T.RLBM_NBack, BlockNo, true);
        Out += NumberAndText(B, Info.RLBM_Pre_Use, Info.RLBM_Number_Forward, T.RLBM_Pre);
    }
    if (Info.RLM_Use) {
        S L;
        if (Info.RLM_Number) L = CountText(Info.RLM_Thousand, T.RLM_NPre, T.RLM_NBack, LineMarkNo, true);
        Out += NumberAndText(L, Info.RLM_Pre_Use, Info.RLM_Number_Forward, T.RLM_Pre);
        if (Info.RLM_LineNumber) {
            if (FileCount > 1) Out += Widen(QString::number(FileNo) + u'-', static_cast<const S*>(nullptr));
            // LineNumber is passed without increment: it is the caller's position in the input,
            // not a count of marks.
            Out += CountText(Info.RLM_LN_Thousand, S(), T.RLM_LN_Back, LineNumber, false);
        }
    }
    // RLM_Empty counts only while line marks are in use; otherwise the text is written.
    if (!(Info.RLM_Use && Info.RLM_Empty)) Out += Text;
    if (Info.RLM_Use && Info.RLM_Back_Use) Out += T.RLM_Back;
    Out += LineEnd;
    // The end text comes after LineEnd, so it follows the line's break. Resetting InBlock lets the
    // next marked line open a new block; a single line may open and close in this same call.
    if (Info.RLBM_Use && InBlock && !NextRepeated) {
        if (Info.RLBM_Back_Use) Out += T.RLBM_Back;
        InBlock = false;
    }
    return Out;
}
} // namespace

void ResetRepeatedLinesMarkInfo(TRepeatedLinesMarkInfo& Info) {
    // The array is a temporary, but its pointers lead into Info, so the clearing reaches the
    // caller's texts.
    for (auto& [A, W] : TextPairs(Info)) {
        A->clear();
        W->clear();
    }
}

void CopyRepeatedLinesMarkInfo(const TRepeatedLinesMarkInfo& Source, TRepeatedLinesMarkInfo& Dest) {
    Dest = Source;
}

// Works in place on the UTF-16 texts, so a second call would treat the already expanded text as
// input again.
void ReplaceCode(TRepeatedLinesMarkInfo& Info) {
    for (auto& Pair : TextPairs(Info)) {
        QString R;
        DoChangeCode_Word(*Pair.second, 2, R);
        // The search form keeps a line break as one 0x7F; a mark writes it as the CR LF it stands for.
        R.replace(QChar(0x7F), QStringLiteral("\r\n"));
        *Pair.second = R;
    }
}

void ChangeCharCode_RLM_Str(TRepeatedLinesMarkInfo& Info, TCharacterCodeType CharCode) {
    // Expansion has to come first, so that the encoders receive the real control characters and
    // not the escapes. As this rewrites the UTF-16 texts, the function should run once for each
    // filling of them.
    ReplaceCode(Info);
    for (auto& [A, W] : TextPairs(Info)) {
        switch (CharCode) {
        case ccJIS:
            ToJis(*W, *A);
            break;
        case ccEUC_JP:
            ToEUCjp(*W, *A);
            break;
        case ccUTF8:
        case ccUTF8_BOM:
            ToUTF8(*W, *A);
            break;
        case ccUTF7:
            ToUTF7(*W, *A);
            break;
        default:
            // Shift_JIS jobs write these; UTF-16 jobs write the UTF-16 twins.
            ToSJis(*W, *A);
            break;
        }
    }
}

QString GetRepeatedCountStr0(bool UseThousand, int64_t& Count, bool Increment) {
    // Raising the count before formatting makes the returned text and the caller's variable agree.
    if (Increment) ++Count;
    if (!UseThousand) return QString::number(Count);
    QString S;
    ThousandFormat(static_cast<long double>(Count), S);
    return S;
}

QByteArray GetRepeatedCountStr(bool UseThousand, const QByteArray& PreStr, const QByteArray& BackStr,
                               int64_t& Count, bool Increment) {
    return CountText(UseThousand, PreStr, BackStr, Count, Increment);
}

QString GetRepeatedCountStrW(bool UseThousand, const QString& PreStr, const QString& BackStr, int64_t& Count,
                             bool Increment) {
    return CountText(UseThousand, PreStr, BackStr, Count, Increment);
}

QByteArray Restore_Line_PC_FieldMark(const char* P, char Delimiter, int32_t FieldNo,
                                     const TRepeatedLinesMarkInfo& Info, int64_t& FieldMarkNo, bool IsJIS) {
    // The types are spelled out because S appears only in the return type and cannot be deduced.
    return FieldMarkLine<char, QByteArray>(P, Delimiter, FieldNo, Info, FieldMarkNo, IsJIS);
}

QString Restore_Line_PWC_FieldMark(const char16_t* P, char16_t Delimiter, int32_t FieldNo,
                                   const TRepeatedLinesMarkInfo& Info, int64_t& FieldMarkNo) {
    return FieldMarkLine<char16_t, QString>(P, Delimiter, FieldNo, Info, FieldMarkNo, false);
}

// InBlock, LineMarkNo, BlockNo and FieldMarkNo must be the same variables throughout a job; fresh
// ones would restart the numbering or lose the end of an open block. LineNumber is only read.
QByteArray GetRepeatedLineMarkStr(const TRepeatedLinesMarkInfo& Info, const char* P, char Delimiter,
                                  int32_t FieldNo, const QByteArray& LineEnd, bool IsField, bool MarkMode,
                                  bool IsRepeated, bool NextRepeated, bool& InBlock, int64_t& LineNumber,
                                  int64_t& LineMarkNo, int64_t& BlockNo, int64_t& FieldMarkNo,
                                  int32_t FileCount, int32_t FileNo, bool IsJIS) {
    return MarkLine<char, QByteArray>(Info, P, Delimiter, FieldNo, LineEnd, IsField, MarkMode, IsRepeated,
                                      NextRepeated, InBlock, LineNumber, LineMarkNo, BlockNo, FieldMarkNo,
                                      FileCount, FileNo, IsJIS);
}

QString GetRepeatedLineMarkStrW(const TRepeatedLinesMarkInfo& Info, const char16_t* P, char16_t Delimiter,
                                int32_t FieldNo, const QString& LineEnd, bool IsField, bool MarkMode,
                                bool IsRepeated, bool NextRepeated, bool& InBlock, int64_t& LineNumber,
                                int64_t& LineMarkNo, int64_t& BlockNo, int64_t& FieldMarkNo,
                                int32_t FileCount, int32_t FileNo) {
    // Passes false for IsJIS, which the UTF-16 path ignores.
    return MarkLine<char16_t, QString>(Info, P, Delimiter, FieldNo, LineEnd, IsField, MarkMode, IsRepeated,
                                       NextRepeated, InBlock, LineNumber, LineMarkNo, BlockNo, FieldMarkNo,
                                       FileCount, FileNo, false);
}
