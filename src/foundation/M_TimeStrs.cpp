#include "M_TimeStrs.h"

void GetTimeStrFromA(bool Japanese, QString& S, int64_t Milliseconds) {
    int64_t s = Milliseconds / 1000;
    int64_t hours = s / 3600, minutes = (s % 3600) / 60, seconds = s % 60;
    const bool hasHours = hours > 0;
    const bool hasMinutes = hasHours || minutes > 0;
    if (!hasMinutes) {
        S = QString::number(seconds);
        if (Japanese) S += QStringLiteral(" 秒");
        return;
    }
    const QString sec = QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
    const QString min =
        hasHours ? QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0')) : QString::number(minutes);
    S = Japanese ? min + QStringLiteral(" 分 ") + sec + QStringLiteral(" 秒") : min + u':' + sec;
    if (hasHours)
        S = QString::number(hours) + (Japanese ? QStringLiteral(" 時間 ") : QStringLiteral(":")) + S;
}

void GetTimeStrFrom(QString& S, int64_t Milliseconds) {
    GetTimeStrFromA(false, S, Milliseconds);
}

void GetPastTimeStr(uint32_t Milliseconds, QString& S) {
    const uint32_t s = Milliseconds / 1000;
    auto two = [](uint32_t v) { return QStringLiteral("%1").arg(v, 2); };
    if (Milliseconds >= 86400000u) {
        S = two(Milliseconds / 86400000u) + QStringLiteral(" 日 ") + two(s % 86400 / 3600) +
            QStringLiteral(" 時間 ") + two(s % 3600 / 60) + QStringLiteral(" 分 ") + two(s % 60) +
            QStringLiteral(" 秒");
    } else if (Milliseconds >= 3600000u) {
        S = two(Milliseconds / 3600000u) + QStringLiteral(" 時間 ") + two(s % 3600 / 60) +
            QStringLiteral(" 分 ") + two(s % 60) + QStringLiteral(" 秒");
    } else if (Milliseconds >= 60000u) {
        S = two(Milliseconds / 60000u) + QStringLiteral(" 分 ") + two(s % 60) + QStringLiteral(" 秒");
    } else {
        S = two(s) + QStringLiteral(" 秒");
    }
}
