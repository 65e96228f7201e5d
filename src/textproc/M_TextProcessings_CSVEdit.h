// The delimited-file column join: one output file whose columns are fields of one or more input
// files, taken line by line (a quoted field may hold line ends), with per-column replacements of line
// ends and of three chosen characters and per-column handling of enclosing double quotes.
// Invariant: input 0 is the standard file; under method 0 the output has as many lines as it has
// records. The output is written beside the target and replaces it only when the job is complete:
// an error or a stop leaves an existing output as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "foundation/M_Types.h"

class QWidget;

// The job.
struct TCSVFile_EditDatas {
    QString OriginalFileName;             // shown on the progress window
    QString OutputFileName;               // the file to create
    TCharacterCodeType CharCode = ccNone; // the output's encoding; all inputs are converted to it
    QByteArray LineEndCode;               // the line end written unless the standard line gives it
    bool UseStandardLineEndCode = false;
    uint8_t FileLineEndType = 0; // not used by the job
    uint8_t Delimiter = ',';     // written between output columns
    uint8_t FileEndMethod = 0;   // 0 the standard file's end, 1 FileEndLineCount lines
    int64_t FileEndLineCount = 0;
};

// One input file; its index in the list is its file number.
struct TCSVFileInfo {
    QString FileName;
    TCharacterCodeType CharCode = ccNone;
    uint8_t Delimiter = ',';
};

enum TCSVOption : uint8_t { coCRLF, coCR, coLF, coCodeA, coCodeB, coCodeC };
using TCSVOptions = TSet<TCSVOption, uint8_t>;

// One output column. The byte members serve byte outputs (already in the output's encoding), the
// UTF-16 members UTF-16 outputs.
struct TCSVFile_EditInfo {
    int32_t FileNumber = -1; // -1: an empty column
    int32_t FieldIndex = 0;  // 1-based
    // 0 nothing; 1 enclose in quotes; 2 as 1, and "" for an empty field; 3 double inner quotes and
    // enclose; 4 as 3, and "" for an empty field; 5 remove enclosing quotes.
    uint8_t DblQuartType = 0;
    TCSVOptions CSVOption;
    QByteArray CRLF_S, CR_S, LF_S;
    QByteArray CodeA_S0, CodeB_S0, CodeC_S0; // the characters as typed ("0x2c")
    QByteArray CodeA_S, CodeB_S, CodeC_S;
    char CodeA_Ch = 0, CodeB_Ch = 0, CodeC_Ch = 0;
    int32_t Len_CRLF = 0, Len_CR = 0, Len_LF = 0, Len_CodeA = 0, Len_CodeB = 0, Len_CodeC = 0;
    QString CRLF_WS, CR_WS, LF_WS;
    char16_t CodeA_WCh = 0, CodeB_WCh = 0, CodeC_WCh = 0;
    QString CodeA_WS, CodeB_WS, CodeC_WS;
    int32_t LenW_CRLF = 0, LenW_CR = 0, LenW_LF = 0, LenW_CodeA = 0, LenW_CodeB = 0, LenW_CodeC = 0;
};

// Whether output in Code is built as UTF-16 (else as bytes).
bool IsCSVEditWide(TCharacterCodeType Code);

// Runs the job: -1 error (reported in an error box unless the output could not be made or an input
// not opened), 0 stopped by the user, 1 done. Owner is the calling window; the progress window,
// shown for large jobs, reports to it.
int32_t CSVFile_Editing(const TCSVFile_EditDatas& Datas, std::vector<TCSVFile_EditInfo>& AList,
                        std::vector<TCSVFileInfo>& BList, QWidget* Owner);
