/*
 * Checks the conversions of durations, dates and file times to and from text, day counts and
 * packed integers. A day count is a double with 0 at 1899-12-30: whole days before the point, the
 * time of day as the fraction. Most tests run rows of input and expected output through one
 * function. The file test sets a known time on a real file first, and the last test switches the
 * time zone of the process and puts it back.
 */
#include "M_DateTimes.h"
#include "M_FileTimes.h"
#include "M_TimeStrs.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <utime.h>

namespace {
QString S(const char16_t* s) {
    return QString::fromUtf16(s);
}
} // namespace

TEST(TimeStrs, Durations) {
    // Milliseconds are cut off, not rounded, so 59999 gives 59. The leading unit is unpadded and
    // the later ones have two digits: 3723000 ms is 1 h, 2 min and 3 s, so 1:02:03. Hours do not
    // roll over into days.
    struct Row {
        int64_t ms;
        const char16_t* plain;
        const char16_t* japanese;
    } rows[] = {
        {0, u"0", u"0 秒"},
        {5000, u"5", u"5 秒"},
        {59999, u"59", u"59 秒"},
        {63000, u"1:03", u"1 分 03 秒"},
        {3600000, u"1:00:00", u"1 時間 00 分 00 秒"},
        {3723000, u"1:02:03", u"1 時間 02 分 03 秒"},
        {int64_t(100) * 3600000 + 5000, u"100:00:05", u"100 時間 00 分 05 秒"},
    };
    for (const Row& r : rows) {
        QString s;
        GetTimeStrFrom(s, r.ms);
        EXPECT_EQ(s, S(r.plain)) << r.ms;
        GetTimeStrFromA(true, s, r.ms);
        EXPECT_EQ(s, S(r.japanese)) << r.ms;
    }
}

TEST(TimeStrs, PastTime) {
    // Here days are split off, numbers are padded with a blank to two places, and leading units
    // that are zero are left out. The largest uint32_t, 4294967295 ms, is 4294967 whole seconds,
    // which is 49 days, 17 hours, 2 minutes and 47 seconds.
    struct Row {
        uint32_t ms;
        const char16_t* text;
    } rows[] = {
        {90061000, u" 1 日  1 時間  1 分  1 秒"},
        {3600000, u" 1 時間  0 分  0 秒"},
        {61999, u" 1 分  1 秒"},
        {0, u" 0 秒"},
        {59999, u"59 秒"},
        {4294967295u, u"49 日 17 時間  2 分 47 秒"},
    };
    for (const Row& r : rows) {
        QString s;
        GetPastTimeStr(r.ms, s);
        EXPECT_EQ(s, S(r.text)) << r.ms;
    }
}

TEST(DateTimes, Base36AndTimeStamps) {
    // Digits above 9 are lower-case letters: 71 is 1 * 36 + 35, hence "1z".
    struct Row {
        int64_t n;
        const char* text;
    } rows[] = {{35, "z"}, {36, "10"}, {0, "0"}, {71, "1z"}};
    for (const Row& r : rows) {
        QString s;
        GetStr36(36, s, r.n);
        EXPECT_EQ(s, QString::fromLatin1(r.text));
    }
    QString s;
    GetStr36(2, s, 5);
    EXPECT_EQ(s, QStringLiteral("101"));
    GetDateTimeNowStr36(s, QDateTime(QDate(2026, 12, 13), QTime(3, 2, 1, 123)));
    QString expected;
    // The stamp is the decimal number made of yy MM dd HH mm ss zzz, here 26 12 13 03 02 01 123,
    // written in base 36.
    GetStr36(36, expected, INT64_C(261213030201123));
    EXPECT_EQ(s, expected);
    EXPECT_EQ(s.toLongLong(nullptr, 36), INT64_C(261213030201123));
    GetDateTimeNowStr(s);
    // The text depends on the clock, so just its length is checked.
    EXPECT_EQ(s.size(), 12);
}

TEST(DateTimes, DateTextCharacters) {
    // The check looks at single characters, not at the layout: empty text and full-width digits
    // pass, while a dot or an "x" fails.
    EXPECT_TRUE(CheckStrAsDateTime(u"2024/01/02 12:00 PM"));
    EXPECT_TRUE(CheckStrAsDateTime(u"平成2年"));
    EXPECT_TRUE(CheckStrAsDateTime(u""));
    EXPECT_TRUE(CheckStrAsDateTime(u"２０２４／０１：ａｍ"));
    EXPECT_FALSE(CheckStrAsDateTime(u"2024.01.02"));
    EXPECT_FALSE(CheckStrAsDateTime(u"2024/01/02x"));
}

TEST(DateTimes, ParsingWithAFixedDateFormat) {
    const TDateTime jan2 = 45293; // 2024-01-02
    struct Row {
        const char16_t* text;
        const char16_t* format;
        // Before day 0 the fraction still runs forward from midnight: 1899/12/29 6:00 is day -1
        // with a fraction of 0.25, written -1.25 and not -0.75.
        double expected;
    } rows[] = {
        {u"2024/01/02", u"yyyy/MM/dd", jan2},
        {u"2024/1/2 12:00", u"yyyy/MM/dd", jan2 + 0.5},
        {u"2024/01/02 6:00:00 PM", u"yyyy/MM/dd", jan2 + 0.75},
        {u"2024/01/02 午前 6:00", u"yyyy/MM/dd", jan2 + 0.25},
        {u"02-01-2024", u"dd-MM-yyyy", jan2},
        {u"01/02/2024", u"MM/dd/yyyy", jan2},
        {u"1899/12/30", u"yyyy/MM/dd", 0},
        {u"1899/12/29 6:00", u"yyyy/MM/dd", -1.25},
    };
    for (const Row& r : rows) {
        // The tolerance of 1e-9 days is below a tenth of a millisecond.
        EXPECT_NEAR(StrToDateTimeEx(S(r.text), S(r.format)), r.expected, 1e-9) << S(r.text).toStdString();
    }
    EXPECT_DOUBLE_EQ(StrToDateTimeUse(u"2024/01/02"), jan2);
    for (const char16_t* bad :
         {u"", u"2024/13/01", u"2024/02/30", u"abc", u"2024/01/02 25:00", u"2024.01.02"}) {
        // The same bad text throws in one function and gives the caller's default in the other.
        EXPECT_THROW(StrToDateTimeUse(S(bad)), EConvertError) << S(bad).toStdString();
        EXPECT_EQ(StrToDateTimeDefUse(S(bad), -7), -7);
    }
}

TEST(DateTimes, ConversionsAndComparison) {
    QDateTime t(QDate(2024, 1, 2), QTime(18, 0));
    EXPECT_DOUBLE_EQ(DateTimeFromQDateTime(t), 45293.75);
    EXPECT_EQ(QDateTimeFromDateTime(45293.75), t);
    EXPECT_EQ(QDateTimeFromDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(CompareDateTime(45293.5, 45293.75), -1);
    EXPECT_EQ(CompareDateTime(45293.5, 45293.5), 0);
    // The day decides before the fraction does, although 0.1 is less than 0.9.
    EXPECT_EQ(CompareDateTime(45294.1, 45293.9), 1);
    EXPECT_EQ(CompareDateTime(-1.75, -1.25), 1); // same day, later time (magnitude of the fraction)
}

TEST(FileTimes, PackedTimesOfAFile) {
    QString file = testsupport::PathInHome("f.txt");
    testsupport::WriteFile(file, "x");
    QDateTime when(QDate(2024, 3, 4), QTime(5, 6, 7));
    struct utimbuf tb {};
    tb.actime = tb.modtime = when.toSecsSinceEpoch();
    // The later checks mean nothing unless the file really has this time.
    ASSERT_EQ(::utime(QFile::encodeName(file).constData(), &tb), 0);
    int32_t age = FileWriteAge(file);
    // Seconds are stored halved to fit five bits, so 7 becomes 3 and reads back as 6. That is why
    // the day count below expects 5:06:06.
    int32_t expected = ((2024 - 1980) << 25) | (3 << 21) | (4 << 16) | (5 << 11) | (6 << 5) | 3;
    EXPECT_EQ(age, expected);
    EXPECT_EQ(GetLocalFileTime(file, 1), expected);
    EXPECT_DOUBLE_EQ(FileWriteTimeFrom(file),
                     DateTimeFromQDateTime(QDateTime(QDate(2024, 3, 4), QTime(5, 6, 6))));
    EXPECT_NE(FileCreateAge(file), -1);
    const QString missing = testsupport::PathInHome("none.txt");
    // A missing file gives -1 as a packed time but 0 as a day count.
    EXPECT_EQ(FileWriteAge(missing), -1);
    EXPECT_EQ(FileCreateTimeFrom(missing), 0);
    EXPECT_EQ(FileWriteTimeFrom(missing), 0);
}

TEST(FileTimes, FileTimeToDateTime) {
    // 1970-01-01 00:00:00.123 UTC as a file time.
    const int64_t ft = INT64_C(116444736000000000) + 1230000;
    // A file time counts steps of 100 ns, so 1230000 steps are 123 ms.
    QDateTime expected = QDateTime::fromMSecsSinceEpoch(123, Qt::UTC).toLocalTime();
    EXPECT_EQ(QDateTimeFromDateTime(FileTimeToDateTime(ft)), expected);
    EXPECT_EQ(FileTimeToDateTime(-5), 0);
}

// File times of a walk are turned into local day counts with the offset kept between the zone's
// changes: every instant, near a change or far from it, forwards and back, gives what the local-time
// conversion gives.
TEST(DateTimes, LocalDayCountsOfManyInstantsMatchTheLocalTime) {
    const QByteArray oldTz = qgetenv("TZ");
    // Kept apart from the value so that a variable that was not set is removed again at the end,
    // not left as empty text.
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    const char* zones[] = {"Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3", "<-03>3<-02>,M10.3.0/0,M2.3.0/0", "JST-9", "UTC"};
    std::vector<int64_t> instants;
    // These days hold the clock changes of the zones below: the last Sundays of March and October,
    // and the third Sundays of October and February.
    for (const QDate d : {QDate(2024, 3, 31), QDate(2024, 10, 27), QDate(2024, 10, 20), QDate(2024, 2, 18)}) {
        const int64_t midnight = QDateTime(d, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        // The step is 1 ms short of half an hour, so the samples slide off the round times while
        // crossing three days.
        for (int64_t ms = midnight - 86400000; ms <= midnight + 2 * 86400000; ms += 1799999)
            instants.push_back(ms);
    }
    for (const QDate d : {QDate(1, 1, 1), QDate(1850, 6, 1), QDate(1969, 12, 31), QDate(2100, 3, 28), QDate(9999, 12, 31)})
        instants.push_back(QDateTime(d, QTime(13, 14, 15, 678), Qt::UTC).toMSecsSinceEpoch());
    for (const char* tz : zones) {
        SCOPED_TRACE(tz);
        qputenv("TZ", tz);
        // The C library picks up a changed TZ through this call.
        tzset();
        // One object serves both passes, so the backward pass starts with whatever offset the
        // forward pass left. Each zone needs a new object, as a kept offset belongs to one zone.
        TLocalDayCounts counts;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < instants.size(); ++i) {
                const int64_t ms = instants[pass == 0 ? i : instants.size() - 1 - i];
                ASSERT_EQ(counts.FromMSecsSinceEpoch(ms), DateTimeFromQDateTime(QDateTime::fromMSecsSinceEpoch(ms))) << ms;
            }
    }
    if (hadTz) qputenv("TZ", oldTz);
    else qunsetenv("TZ");
    tzset();
}
