// The divided run of a text-processing job, for inputs larger than memory: the lines of all inputs are
// cut, in order, into 2^n parts; each part (or each of its child parts with a second division) is
// sorted in memory and written as a sorted run file in a work folder; the run files are merged into
// the output, repeated lines found across parts. Delete and mark jobs keep one bit per input line for
// the merge's decisions and write their outputs in input order by reading the inputs again. A run may
// only make a range of parts (level 1) or only merge (level 2); "TP_DivideFileInfo.wrk" keeps what a
// later level-1 run needs to start in the middle of the inputs.
//
// Run file ("SortFile#" + part index + ".wrk", "ChildSortFile#" + child index + ".wrk"), little-endian:
// the part's first line index over all inputs (Int64; sorted jobs, part files only), the line count
// (Int64), then per record in sorted order its line index relative to that base (Int64; sorted jobs),
// its length R in units (Int32) and its R units (key, flag unit, text, terminator).
#pragma once

#include "M_RepeatedLinesMarks.h"
#include "M_TextProcessings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Runs a delete, mark or sort job (process types 0 .. 5) divided into ADivideCount parts, each of
// AChildDivideCount child parts (1: no second division), merging with run buffers of ACacheSize bytes
// (ACacheSize2 for the child runs). TP_ProcessLevel chooses the whole run, the divided sort of the
// parts TP_DivideProcessNoFrom .. TP_DivideProcessNoTo, or the merge. Result: as for TextProcessing;
// -1 when ATotalLineCount is 0, stopped or failed (no output then replaces its target).
int64_t TextProcessing_Divide(uint8_t AProcessType, bool AAscending, bool AIsBinaryKey, bool AIsSort,
                              bool AUseDblQuart, bool AHeader, bool ADeleteEmptyFieldLine,
                              TCompareStrType ACompareStrType, const TRepeatedLinesMarkInfo* ARLM_Info,
                              int32_t AFieldIndex, int32_t AFieldCount, char ADelimiter,
                              uint32_t ACompareStrOption, const QStringList& AFileNameList,
                              const QStringList& BFileNameList, TCharacterCodeType ACharCode,
                              const std::vector<bool>& AHasQuotedLineEnds, int64_t ATotalFileSize,
                              int64_t ATotalLineCount, const QByteArray& ALineEnd, const QString& AWorkDir,
                              const QString& AWorkDir2, int32_t AOutputFileCount, uint8_t ASortType,
                              uint8_t ADelPriority, uint8_t AShowLevel, bool ADeleteRepeatedLines,
                              bool ADeleteEmptyLine, int32_t ADivideCount, int32_t AChildDivideCount,
                              int32_t ACacheSize, int32_t ACacheSize2, int32_t AShowTime100);

// The file names of the work files in a work folder.
QString DividedRunFileName(const QString& WorkDir, int32_t Index);
QString ChildRunFileName(const QString& WorkDir, int32_t Index);
QString DivideFileInfoName(const QString& WorkDir);
