// The in-memory run of a text-processing job: every line of every input is held in large blocks (one
// per read chunk, records addressed by their offset in the block), then repeated lines are removed or
// marked, the lines sorted, written in a random order, or each input converted to another encoding.
// Outputs are written to a temporary file beside the target and replace it only when complete, so a
// stop or a failure leaves every target as it was. Runs on the user-interface thread and pumps
// events between steps; the progress window TP_ProgressForm() shows the run and its stop button sets
// TP_Stop.
#pragma once

#include "M_RepeatedLinesMarks.h"
#include "M_TextProcessings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The lines a run holds at most (one below 2^31).
constexpr int64_t kTextProcessingLineLimit = 2147483647;

// Runs one job (process types 0 .. 6). Result: the repeated lines removed, plus the empty lines removed
// when ADeleteEmptyLine (plus the header lines taken out for a random order with AHeader); 0 for an
// encoding change; -1 when stopped, failed, refused or without a progress window. TP_Completed tells
// whether it ran to its end.
int64_t TextProcessing(uint8_t AProcessType, bool AAscending, bool AIsBinaryKey, bool AIsSort,
                       bool AUseDblQuart, bool AHeader, bool ADeleteEmptyFieldLine,
                       TCompareStrType ACompareStrType, const TRepeatedLinesMarkInfo* ARLM_Info,
                       int32_t AFieldIndex, int32_t AFieldCount, char ADelimiter, uint32_t ACompareStrOption,
                       const QStringList& AFileNameList, const QStringList& BFileNameList,
                       const QStringList& ACharCodeNameList, TCharacterCodeType ACharCode,
                       const std::vector<bool>& AHasQuotedLineEnds, int64_t ATotalFileSize,
                       int64_t ATotalLineCount, const QByteArray& ALineEnd, int32_t AOutputFileCount,
                       uint8_t ASortType, uint8_t ADelPriority, uint8_t AShowLevel, bool ADeleteRepeatedLines,
                       bool ADeleteEmptyLine, int32_t AShowTime100);

// The memory in bytes a one-pass job of LineCount lines and FileSize bytes needs: KeySize is the byte
// size of its binary key (0 for text keys), Random its random order, ProcessType its type.
long double GetNeedMemory(int64_t LineCount, int64_t FileSize, int32_t KeySize, bool Random,
                          uint8_t ProcessType);

// The characters the last encoding change could not hold in its target ("?" written), per output in
// the order of the outputs; empty when none.
struct TUnconvertedCount {
    QString FileName;
    int64_t Count = 0;
};
const std::vector<TUnconvertedCount>& TP_UnconvertedCounts();
// Those counts as one line for the user ("「?」に置き換えた文字 → …"); empty when none.
QString TP_UnconvertedText();
// The bytes of each input of the last encoding change that stand for no character of the input's code
// (read as U+30FB, U+FFFD or a stand-in that no other code holds), in the order of the inputs; empty
// when none. The outputs hold what was read in their place.
const std::vector<TUnconvertedCount>& TP_UndecodableCounts();
// Those counts as lines for the user, each naming its input; empty when none.
QString TP_UndecodableText();
