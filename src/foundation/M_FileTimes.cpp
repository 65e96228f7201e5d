/*
 * Reads file times and converts them to TDateTime, passing through a packed 32-bit DOS value.
 * GetLocalFileTime packs and FileDateToDateTime unpacks; -1 marks failure in packed form and
 * becomes 0 as a TDateTime. FileTimeToDateTime handles 100-ns counts separately.
 */
#include "M_FileTimes.h"

#include <QFileInfo>

namespace {

// A local date-time packed as DOS date (high 16 bits) and time (low 16 bits); -1 outside 1980-2107.
int32_t packDos(const QDateTime& utcOrLocal) {
    if (!utcOrLocal.isValid()) return -1;
    QDateTime t = utcOrLocal.toLocalTime();
    QDate d = t.date();
    QTime tm = t.time();
    if (d.year() < 1980 || d.year() > 2107) return -1;
    uint32_t date = static_cast<uint32_t>(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());
    // Seconds are halved to fit five bits, so 13:45:31 is stored with 15 and reads back as
    // 13:45:30.
    uint32_t time = static_cast<uint32_t>((tm.hour() << 11) | (tm.minute() << 5) | (tm.second() / 2));
    // From 2044 on the year offset reaches 64 and sets the sign bit, so valid results can be
    // negative. Test for -1 exactly; it would need month 15, so no real date yields it.
    return static_cast<int32_t>((date << 16) | time);
}

} // namespace

int32_t GetLocalFileTime(const QString& FileName, int32_t Which) {
    if (FileName.isEmpty()) return -1;
    QFileInfo fi(FileName);
    // For a symbolic link this asks about the target, so a dangling link gives -1.
    if (!fi.exists()) return -1;
    QDateTime t;
    switch (Which) {
    case 0:
        // Without a recorded birth time the last write is the earliest time known of the file.
        t = fi.birthTime();
        if (!t.isValid()) t = fi.lastModified();
        break;
    case 1:
        t = fi.lastRead();
        break;
    case 2:
        t = fi.lastModified();
        break;
    default:
        return -1;
    }
    return packDos(t);
}

int32_t FileCreateAge(const QString& FileName) {
    return GetLocalFileTime(FileName, 0);
}

int32_t FileWriteAge(const QString& FileName) {
    return GetLocalFileTime(FileName, 2);
}

TDateTime FileDateToDateTime(int32_t FileDate) {
    if (FileDate == -1) return 0;
    uint32_t v = static_cast<uint32_t>(FileDate);
    uint32_t date = v >> 16, time = v & 0xFFFF;
    QDate d(static_cast<int>((date >> 9) + 1980), static_cast<int>((date >> 5) & 0x0F),
            static_cast<int>(date & 0x1F));
    QTime tm(static_cast<int>(time >> 11), static_cast<int>((time >> 5) & 0x3F),
             static_cast<int>((time & 0x1F) * 2));
    // Month 0, day 0 or 62 seconds fit the bit fields but are no date or time; such values,
    // FileDate 0 among them, give 0.
    if (!d.isValid() || !tm.isValid()) return 0;
    return DateTimeFromQDateTime(QDateTime(d, tm));
}

TDateTime FileCreateTimeFrom(const QString& FileName) {
    return FileDateToDateTime(FileCreateAge(FileName));
}

TDateTime FileWriteTimeFrom(const QString& FileName) {
    return FileDateToDateTime(FileWriteAge(FileName));
}

TDateTime FileTimeToDateTime(int64_t FileTime) {
    // 100-ns units since 1601-01-01 UTC; 11,644,473,600 seconds lie between 1601 and 1970.
    if (FileTime < 0) return 0;
    // Dividing by 10000 gives milliseconds and drops finer parts; 116444736000000000 becomes 0,
    // the start of 1970.
    const int64_t msSince1970 = FileTime / 10000 - INT64_C(11644473600000);
    QDateTime t = QDateTime::fromMSecsSinceEpoch(msSince1970, Qt::UTC);
    if (!t.isValid()) return 0;
    return DateTimeFromQDateTime(t);
}
