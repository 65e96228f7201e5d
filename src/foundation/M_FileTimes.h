// File times: the creation, access and last-write times of a file as packed DOS date-times (local
// time, two-second precision) and as day counts. Invariant: a file is only looked up, never opened.
#pragma once

#include "M_DateTimes.h"

#include <QString>
#include <cstdint>

// The file's time (0 creation, 1 last access, 2 last write) as a local packed DOS date-time; -1 when missing.
int32_t GetLocalFileTime(const QString& FileName, int32_t Which);
// The creation time as a packed DOS date-time; -1 when missing.
int32_t FileCreateAge(const QString& FileName);
// The last-write time as a packed DOS date-time; -1 when missing.
int32_t FileWriteAge(const QString& FileName);
// The creation time as a day count (two-second precision); 0 when missing.
TDateTime FileCreateTimeFrom(const QString& FileName);
// The last-write time as a day count (two-second precision); 0 when missing.
TDateTime FileWriteTimeFrom(const QString& FileName);
// A UTC file time (100-ns units since 1601-01-01) as a local day count to the millisecond; 0 on failure.
TDateTime FileTimeToDateTime(int64_t FileTime);
// A packed DOS date-time as a day count; 0 when it is not a valid date.
TDateTime FileDateToDateTime(int32_t FileDate);
