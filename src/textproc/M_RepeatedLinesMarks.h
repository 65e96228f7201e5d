// Marks of repeated lines: the settings of a mark job and the building of one output line with its
// block texts, line mark, line number and field mark. The engines decide which lines are repeated and
// call GetRepeatedLineMarkStr / GetRepeatedLineMarkStrW line by line; the counters live with them.
// Every text exists as UTF-16 (name ending in W, filled by the dialog) and as 8-bit text in the job's
// encoding (filled by ChangeCharCode_RLM_Str before a job writes).
#pragma once

#include "foundation/M_Types.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

struct TRepeatedLinesMarkInfo {
    bool RLBM_Use = false;
    bool RLBM_Number = false;
    bool RLBM_Thousand = false;
    bool RLBM_Number_Forward = false;
    QByteArray RLBM_Number_PreStr;
    QString RLBM_Number_PreStrW;
    QByteArray RLBM_Number_BackStr;
    QString RLBM_Number_BackStrW;
    bool RLBM_Pre_Use = false;
    QByteArray RLBM_Pre_Str;
    QString RLBM_Pre_StrW;
    bool RLBM_Back_Use = false;
    QByteArray RLBM_Back_Str;
    QString RLBM_Back_StrW;
    bool RLBM_Singular = false;
    bool RLM_Use = false;
    bool RLM_Number = false;
    bool RLM_Thousand = false;
    bool RLM_Number_Forward = false;
    QByteArray RLM_Number_PreStr;
    QString RLM_Number_PreStrW;
    QByteArray RLM_Number_BackStr;
    QString RLM_Number_BackStrW;
    bool RLM_Pre_Use = false;
    QByteArray RLM_Pre_Str;
    QString RLM_Pre_StrW;
    bool RLM_Back_Use = false;
    QByteArray RLM_Back_Str;
    QString RLM_Back_StrW;
    bool RLM_Empty = false;
    bool RLM_LineNumber = false;
    bool RLM_LN_Thousand = false;
    QByteArray RLM_LN_Back_Str;
    QString RLM_LN_Back_StrW;
    bool RFM_Use = false;
    bool RFM_Number = false;
    bool RFM_Thousand = false;
    bool RFM_Number_Forward = false;
    QByteArray RFM_Number_PreStr;
    QString RFM_Number_PreStrW;
    QByteArray RFM_Number_BackStr;
    QString RFM_Number_BackStrW;
    bool RFM_Pre_Use = false;
    QByteArray RFM_Pre_Str;
    QString RFM_Pre_StrW;
    bool RFM_Back_Use = false;
    QByteArray RFM_Back_Str;
    QString RFM_Back_StrW;
    bool RFM_Empty = false;
    bool RL_Only_Output = false;
};

// Empties every text of Info; the flags stay.
void ResetRepeatedLinesMarkInfo(TRepeatedLinesMarkInfo& Info);
// Copies every field of Source into Dest.
void CopyRepeatedLinesMarkInfo(const TRepeatedLinesMarkInfo& Source, TRepeatedLinesMarkInfo& Dest);
// Expands the backslash escapes of the thirteen UTF-16 texts (\n a CR LF, \t a tab ...).
void ReplaceCode(TRepeatedLinesMarkInfo& Info);
// ReplaceCode, then every 8-bit text := its UTF-16 twin in CharCode (code page 932 for Shift_JIS and
// the encodings without an 8-bit form of their own).
void ChangeCharCode_RLM_Str(TRepeatedLinesMarkInfo& Info, TCharacterCodeType CharCode);

// Count (plus 1 first when Increment) in decimal, with thousands separators when UseThousand.
QString GetRepeatedCountStr0(bool UseThousand, int64_t& Count, bool Increment);
QByteArray GetRepeatedCountStr(bool UseThousand, const QByteArray& PreStr, const QByteArray& BackStr,
                               int64_t& Count, bool Increment);
QString GetRepeatedCountStrW(bool UseThousand, const QString& PreStr, const QString& BackStr, int64_t& Count,
                             bool Increment);

// The line of a field record rebuilt with the field mark in place of its key (unchanged without RFM_Use).
QByteArray Restore_Line_PC_FieldMark(const char* P, char Delimiter, int32_t FieldNo,
                                     const TRepeatedLinesMarkInfo& Info, int64_t& FieldMarkNo, bool IsJIS);
QString Restore_Line_PWC_FieldMark(const char16_t* P, char16_t Delimiter, int32_t FieldNo,
                                   const TRepeatedLinesMarkInfo& Info, int64_t& FieldMarkNo);

// The output of one line: P is the line's text (NUL-ended) or, with IsField, its field record. A marked
// line (MarkMode and IsRepeated) gets the block start, the line mark with its line number (FileNo "-"
// first when FileCount > 1), its text, the end text, LineEnd and the block end; any other line is its
// text and LineEnd, or nothing when only repeated lines are written.
QByteArray GetRepeatedLineMarkStr(const TRepeatedLinesMarkInfo& Info, const char* P, char Delimiter,
                                  int32_t FieldNo, const QByteArray& LineEnd, bool IsField, bool MarkMode,
                                  bool IsRepeated, bool NextRepeated, bool& InBlock, int64_t& LineNumber,
                                  int64_t& LineMarkNo, int64_t& BlockNo, int64_t& FieldMarkNo,
                                  int32_t FileCount, int32_t FileNo, bool IsJIS);
QString GetRepeatedLineMarkStrW(const TRepeatedLinesMarkInfo& Info, const char16_t* P, char16_t Delimiter,
                                int32_t FieldNo, const QString& LineEnd, bool IsField, bool MarkMode,
                                bool IsRepeated, bool NextRepeated, bool& InBlock, int64_t& LineNumber,
                                int64_t& LineMarkNo, int64_t& BlockNo, int64_t& FieldMarkNo,
                                int32_t FileCount, int32_t FileNo);
