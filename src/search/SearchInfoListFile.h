// Search-information list files (".sil"): one UTF-16LE settings file, section "SI_File_Info", the
// n-th row's values under "n_" + a base name, then "SearchInfoListCount". This unit reads and writes
// the rows as texts; the search-information window turns them into its rows.
// Invariant: a row read holds exactly one text per base name, in the order of kSearchInfoBaseNames.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class TM_MemIniFile;

inline constexpr int32_t kSearchInfoValueCount = 19;
// The base names of a row's values, in row order ("No" first, "StartTimeA" last).
extern const std::array<const char*, kSearchInfoValueCount> kSearchInfoBaseNames;
// The position of the range count and of the start time among a row's values.
inline constexpr int32_t kSearchInfoRangeIndex = 11, kSearchInfoRegExpIndex = 12, kSearchInfoTimeIndex = 18;

// The rows of a list file as read.
struct TSearchInfoListTexts {
    std::vector<QStringList> Rows; // the rows present, in number order, missing values given their defaults
    bool Damaged = false;          // the count names rows that are not in the file
};

// The rows 1 to "SearchInfoListCount" of the file's section; a missing value gets its default (Now
// as text for the start time). Rows the count names but the file lacks are left out and reported.
TSearchInfoListTexts ReadSearchInfoListTexts(const TM_MemIniFile& Ini, const QString& Now);
// Writes the rows as rows 1, 2, ... and the count; other keys of the file stay as they were.
void WriteSearchInfoListTexts(TM_MemIniFile& Ini, const std::vector<QStringList>& Rows);
