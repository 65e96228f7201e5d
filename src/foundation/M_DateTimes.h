// Date-times as the program stores them (a double of days since 1899-12-30, the time of day as
// the fraction, before that date the fraction counting forward from the day's start), the compact
// time stamps that name new files, and date parsing with a fixed short date format.
// Invariant: the Japanese defaults ("yyyy/MM/dd", "H:mm:ss") hold whatever the machine's locale.
#pragma once

#include "Exceptions.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <cstdint>

using TDateTime = double;

// The local date-time as a day count (0 for an invalid one).
TDateTime DateTimeFromQDateTime(const QDateTime& Value);
// The local day counts of many instants (the file times of a walk), the same as DateTimeFromQDateTime
// gives: the local offset is looked up once for each stretch of time in which the zone keeps it.
class TLocalDayCounts {
public:
    TLocalDayCounts();
    // The instant MSecs (milliseconds since 1970 UTC) as a local day count.
    TDateTime FromMSecsSinceEpoch(int64_t MSecs);

private:
    bool FUsable = false;                 // the zone is the one QDateTime's local time uses
    int64_t FFrom = 1, FTo = 0, FOffset = 0; // [FFrom, FTo) keeps the offset FOffset (milliseconds)
};
// The first day count of the year 1 and the first one after the year 9999.
constexpr TDateTime kMinDateTime = -693593.0, kMaxDateTime = 2958466.0;
// The day count as a local date-time, to the millisecond; an invalid one outside the years 1 to 9999.
QDateTime QDateTimeFromDateTime(TDateTime Value);

// The current local time as "yymmddhhnnss".
void GetDateTimeNowStr(QString& S);
// The time Now (the current local time by default) as "yymmddhhnnsszzz" read as a number, in base 36.
void GetDateTimeNowStr36(QString& S, const QDateTime& Now = QDateTime::currentDateTime());
// N in Base (2 to 36), digits 0-9 then a-z, most significant first, no padding; 0 gives "0".
void GetStr36(int32_t Base, QString& S, int64_t N);

// True when every character of S may occur in a date or time text (true for an empty text).
bool CheckStrAsDateTime(QStringView S);
// S read with ShortDateFormat as the date format; raises EConvertError for an invalid text.
TDateTime StrToDateTimeEx(QStringView S, QStringView ShortDateFormat);
// As StrToDateTimeEx, Default for an invalid text.
TDateTime StrToDateTimeDefEx(QStringView S, QStringView ShortDateFormat, TDateTime Default);
// S read with the date format "yyyy/MM/dd"; raises EConvertError for an invalid text.
TDateTime StrToDateTimeUse(QStringView S);
// As StrToDateTimeUse, Default for an invalid text.
TDateTime StrToDateTimeDefUse(QStringView S, TDateTime Default);
// -1, 0 or 1: the later day is greater; on one day the larger time fraction (by magnitude).
int32_t CompareDateTime(TDateTime A, TDateTime B);
