/*
 * Converts between text, QDateTime and a day count held in a double, and makes compact time
 * stamps. Text goes through tryParse, which splits it at the first blank and uses parseDate and
 * parseTime; the public parsers differ in the date format and in what they do on failure. Day
 * counts are built one way, whole days plus a time fraction that points away from zero, and
 * QDateTimeFromDateTime and CompareDateTime take them apart with trunc and fabs to match.
 * TLocalDayCounts keeps one offset range between calls, so it gains most when neighbouring
 * instants follow each other.
 */
#include "M_DateTimes.h"

#include <QStringList>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

// The order of year, month and day in a short date format ("YMD", "MDY", ...) and its separator.
void dateOrder(QStringView format, QString& order, QChar& separator) {
    // Only the first occurrence of each letter counts, so "yyyy/MM/dd" gives "YMD" with '/'. The
    // first other character that is not a blank becomes the separator.
    order.clear();
    separator = u'/';
    bool sepFound = false;
    for (QChar c : format) {
        QChar u = c.toUpper();
        if (u == u'Y' || u == u'M' || u == u'D') {
            if (!order.contains(u)) order += u;
        } else if (!sepFound && c != u' ') {
            separator = c;
            sepFound = true;
        }
    }
    // Missing letters are appended, so order holds exactly three and parseDate can index it: "M-d"
    // gives "MDY" with '-'.
    for (QChar u : {QChar(u'Y'), QChar(u'M'), QChar(u'D')})
        if (!order.contains(u)) order += u;
}

bool allDigits(QStringView s) {
    // An empty piece fails, which is how a doubled separator as in "2024//5" gets refused.
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// A two-digit year taken within 50 years of the current one.
int fullYear(int year, qsizetype digits) {
    if (digits > 2) return year;
    int now = QDate::currentDate().year();
    // Starts in the current century, then shifts by one if that lands too far away. With 2025 as
    // the current year, 75 gives 2075 and stays, while 76 gives 2076, past the limit, and becomes
    // 1976.
    int y = now - now % 100 + year;
    if (y > now + 50)
        y -= 100;
    else if (y < now - 50)
        y += 100;
    return y;
}

bool parseDate(QStringView text, QStringView format, QDate& date) {
    QString order;
    QChar sep;
    dateOrder(format, order, sep);
    QList<QStringView> parts = text.split(sep);
    for (QStringView p : parts)
        if (!allDigits(p) || p.size() > 4) return false;
    // The current year is the default that remains when the text has only two parts.
    int y = QDate::currentDate().year(), m = 0, d = 0;
    if (parts.size() == 3) {
        for (int i = 0; i < 3; ++i) {
            int v = parts[i].toInt();
            if (order[i] == u'Y')
                y = fullYear(v, parts[i].size());
            else if (order[i] == u'M')
                m = v;
            else
                d = v;
        }
    } else if (parts.size() == 2) {
        // Without the year the order is "MD" or "DM", which tells how to read a two-part date.
        QString md = order;
        md.remove(u'Y');
        for (int i = 0; i < 2; ++i)
            (md[i] == u'M' ? m : d) = parts[i].toInt();
    } else {
        return false;
    }
    // Month and day ranges are left to QDate: month 13 or 30 February gives an invalid date and so
    // a failed parse.
    date = QDate(y, m, d);
    return date.isValid();
}

// "H:mm[:ss[.zzz]]" with an optional AM/PM (or 午前/午後) before or after it.
bool parseTime(QStringView text, int& ms) {
    QString t = text.toString().simplified();
    int half = 0; // 1 am, 2 pm
    struct Mark {
        const char16_t* text;
        int half;
    } marks[] = {{u"午前", 1}, {u"午後", 2}, {u"AM", 1}, {u"PM", 2}, {u"A", 1}, {u"P", 2}};
    // The order of the table matters: with "A" ahead of "AM", the text "AM 3:00" would lose only
    // its first letter and the leftover "M" would fail the digit check.
    for (const Mark& mk : marks) {
        QString m = QStringView(mk.text).toString();
        if (t.endsWith(m, Qt::CaseInsensitive)) {
            t.chop(m.size());
            half = mk.half;
            break;
        }
        if (t.startsWith(m, Qt::CaseInsensitive)) {
            t.remove(0, m.size());
            half = mk.half;
            break;
        }
    }
    t = t.trimmed();
    QStringList parts = t.split(u':');
    // A lone number is a time only with a half-day mark: "3 PM" is 15:00, but "3" is refused.
    if (parts.size() > 3 || (parts.size() == 1 && half == 0)) return false;
    int h = 0, mi = 0, s = 0, z = 0;
    for (int i = 0; i < parts.size(); ++i) {
        QString p = parts[i];
        if (i == parts.size() - 1 && i == 2 && p.contains(u'.')) {
            QString frac = p.section(u'.', 1);
            p = p.section(u'.', 0, 0);
            if (!allDigits(frac) || frac.size() > 3) return false;
            // Padding on the right makes the digits a decimal fraction: ".5" becomes "500", which
            // is 500 ms, not 5.
            z = frac.leftJustified(3, u'0').toInt();
        }
        if (!allDigits(p) || p.size() > 2) return false;
        (i == 0 ? h : i == 1 ? mi : s) = p.toInt();
    }
    // On the twelve-hour clock 12 counts as 0 before the afternoon is added, so 12 AM is 0:00 and
    // 12 PM is 12:00. An hour of 0 or 13 with a mark is refused.
    if (half != 0) {
        if (h < 1 || h > 12) return false;
        if (h == 12) h = 0;
        if (half == 2) h += 12;
    }
    if (h > 23 || mi > 59 || s > 59) return false;
    // Written only on success, so a failed attempt leaves the caller's ms alone. "1:02:03.5" gives
    // 3,723,500.
    ms = ((h * 60 + mi) * 60 + s) * 1000 + z;
    return true;
}

bool tryParse(QStringView S, QStringView format, TDateTime& result) {
    QString s = S.toString().trimmed();
    if (s.isEmpty()) return false;
    qsizetype blank = s.indexOf(u' ');
    QString first = blank < 0 ? s : s.left(blank);
    QString rest = blank < 0 ? QString() : s.mid(blank + 1);
    int days = 0;
    int ms = 0;
    // The whole text is tried as a time first, because a mark may follow a blank: "3 PM" has no
    // colon, and its first piece alone would be taken for a date.
    if (first.contains(u':') || parseTime(s, ms)) {
        if (!parseTime(s, ms)) return false; // a time alone is that time on day 0
    } else {
        QDate date;
        if (!parseDate(first, format, date)) return false;
        days = static_cast<int>(kEpoch.daysTo(date));
        if (!rest.trimmed().isEmpty() && !parseTime(rest, ms)) return false;
    }
    double frac = ms / kMsPerDay;
    // Before day 0 the fraction is subtracted so that trunc still finds the day: 6:00 on
    // 1899-12-29 is day -1 and gives -1.25.
    result = days >= 0 ? days + frac : days - frac;
    return true;
}

} // namespace

TDateTime DateTimeFromQDateTime(const QDateTime& Value) {
    if (!Value.isValid()) return 0;
    QDateTime local = Value.toLocalTime();
    double days = static_cast<double>(kEpoch.daysTo(local.date()));
    double frac = local.time().msecsSinceStartOfDay() / kMsPerDay;
    return days >= 0 ? days + frac : days - frac;
}

TLocalDayCounts::TLocalDayCounts() {
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime now = QDateTime::currentDateTime();
    // The quick path is allowed only if the system zone gives the same offset for now as QDateTime
    // does and can either list its transitions or has no daylight time. Otherwise each call does
    // the full conversion.
    FUsable = zone.isValid() && now.offsetFromUtc() == zone.offsetFromUtc(now) &&
              (zone.hasTransitions() || !zone.hasDaylightTime());
}

TDateTime TLocalDayCounts::FromMSecsSinceEpoch(int64_t MSecs) {
    // The initial range [1, 0) is empty, so the first call misses. On a hit the offset is added
    // and the sum is read as UTC, which yields the local clock fields without a zone lookup.
    if (FUsable && FFrom <= MSecs && MSecs < FTo) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(MSecs + FOffset, Qt::UTC);
        const double days = static_cast<double>(kEpoch.daysTo(local.date()));
        const double frac = local.time().msecsSinceStartOfDay() / kMsPerDay;
        return days >= 0 ? days + frac : days - frac;
    }
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(MSecs);
    const TDateTime value = DateTimeFromQDateTime(at);
    if (!FUsable || !at.isValid()) return value;
    // The stretch around MSecs between two changes of the offset, kept when the offset gives the same
    // value. Only instants of the years 1900 to 2199 are kept: far from now the local time is not always
    // the zone's offset, and the lookup of a zone given by a rule is slow.
    const int64_t first = QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    const int64_t last = QDateTime(QDate(2200, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    if (MSecs < first || MSecs >= last) return value;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime utc = at.toUTC();
    const int64_t offset = int64_t(zone.offsetFromUtc(utc)) * 1000;
    // previousTransition looks strictly before its argument, so one millisecond is added to find a
    // change that happens exactly at MSecs.
    const QTimeZone::OffsetData prev = zone.previousTransition(utc.addMSecs(1));
    const QTimeZone::OffsetData next = zone.nextTransition(utc);
    const int64_t from = std::max<int64_t>(first, prev.atUtc.isValid() ? prev.atUtc.toMSecsSinceEpoch() : first);
    const int64_t to = std::min<int64_t>(last, next.atUtc.isValid() ? next.atUtc.toMSecsSinceEpoch() : last);
    // The range is stored only if it holds MSecs; the call below relies on this to take the quick
    // path and return instead of recursing further.
    if (from > MSecs || to <= MSecs) return value;
    FFrom = from;
    FTo = to;
    FOffset = offset;
    // Tests the new range by working out the same instant through it; if the result differs, the
    // range is made empty again and the next call starts afresh.
    if (FromMSecsSinceEpoch(MSecs) != value) FFrom = 1, FTo = 0;
    return value;
}

QDateTime QDateTimeFromDateTime(TDateTime Value) {
    // Day counts of the years 1 to 9999 only: others (and NaN) fit no date.
    if (!(Value >= kMinDateTime && Value < kMaxDateTime)) return QDateTime();
    double whole = std::trunc(Value);
    // fabs undoes the sign of the fraction: -1.25 splits into day -1 and 0.25, which is 6:00.
    // Rounding hides the small error of the double.
    int64_t ms = std::llround(std::fabs(Value - whole) * kMsPerDay);
    int64_t days = static_cast<int64_t>(whole);
    // A fraction just below 1 can round up to a full day, which QTime cannot hold, so it is
    // carried into the date.
    if (ms >= 86400000) {
        ms -= 86400000;
        days += 1;
    }
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

void GetDateTimeNowStr(QString& S) {
    S = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmss"));
}

void GetDateTimeNowStr36(QString& S, const QDateTime& Now) {
    // The stamp has 15 digits at most, so it fits in 64 bits.
    int64_t n = Now.toString(QStringLiteral("yyMMddHHmmsszzz")).toLongLong();
    GetStr36(36, S, n);
}

void GetStr36(int32_t Base, QString& S, int64_t N) {
    static const char16_t digits[] = u"0123456789abcdefghijklmnopqrstuvwxyz";
    if (Base < 2 || Base > 36) Base = 36;
    // The loop below yields no digits for 0, so this case is answered here.
    if (N == 0) {
        S = QStringLiteral("0");
        return;
    }
    bool negative = N < 0;
    // The sign is removed in unsigned arithmetic because the smallest int64_t has no positive
    // counterpart.
    uint64_t v = negative ? 0 - static_cast<uint64_t>(N) : static_cast<uint64_t>(N);
    QString out;
    while (v > 0) {
        // Remainders come out lowest digit first, hence prepend: 71 in base 36 gives 'z' (35),
        // then '1', so "1z".
        out.prepend(QChar(digits[v % static_cast<uint64_t>(Base)]));
        v /= static_cast<uint64_t>(Base);
    }
    if (negative) out.prepend(u'-');
    S = out;
}

bool CheckStrAsDateTime(QStringView S) {
    static const QString allowed =
        QStringView(u" -/"
                    u":0123456789AHMPSTahmpst\u3000／０１２３４５６７８９：ＡＨＭＰＳＴａｈｍｐｓｔ年"
                    u"月日時分秒午前後明治大正昭和平成")
            .toString();
    // Tests characters only, not their order or range, so "99:99" passes here and still fails to
    // parse.
    for (QChar c : S)
        if (!allowed.contains(c)) return false;
    return true;
}

TDateTime StrToDateTimeEx(QStringView S, QStringView ShortDateFormat) {
    TDateTime result = 0;
    if (!tryParse(S, ShortDateFormat, result))
        throw EConvertError(QStringLiteral("'%1' は正しい日付と時刻ではありません").arg(S.toString()));
    return result;
}

TDateTime StrToDateTimeDefEx(QStringView S, QStringView ShortDateFormat, TDateTime Default) {
    TDateTime result = 0;
    return tryParse(S, ShortDateFormat, result) ? result : Default;
}

TDateTime StrToDateTimeUse(QStringView S) {
    return StrToDateTimeEx(S, u"yyyy/MM/dd");
}

TDateTime StrToDateTimeDefUse(QStringView S, TDateTime Default) {
    return StrToDateTimeDefEx(S, u"yyyy/MM/dd", Default);
}

int32_t CompareDateTime(TDateTime A, TDateTime B) {
    if (A == B) return 0;
    // Comparing the doubles directly would reverse the times of a day before day 0: -1.75 (18:00)
    // is the smaller number but later than -1.25 (6:00). Days are therefore compared first, then
    // the sizes of the fractions.
    double dayA = std::trunc(A), dayB = std::trunc(B);
    if (dayA != dayB) return dayA > dayB ? 1 : -1;
    double fracA = std::fabs(A - dayA), fracB = std::fabs(B - dayB);
    if (fracA == fracB) return 0;
    return fracA > fracB ? 1 : -1;
}
