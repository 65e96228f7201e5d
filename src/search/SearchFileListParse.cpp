// Reading the found-files list: lines split from both ends, ranges read in pieces, the totals and
// the range controls' arithmetic.
#include "SearchFileListParse.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>

#include "foundation/M_CharCodes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Utils.h"

bool ParseSearchFileListLine(QStringView Line, TSearchFileFields& Fields) {
    while (!Line.isEmpty() && (Line.back() == u'\n' || Line.back() == u'\r'))
        Line.chop(1);
    // Every field, the last one too, is closed by a comma.
    if (!Line.endsWith(u',')) return false;
    Line.chop(1);
    qsizetype from = 0;
    for (int i = 0; i <= 6; ++i) {
        const qsizetype comma = Line.indexOf(u',', from);
        if (comma < 0) return false;
        Fields[size_t(i)] = Line.mid(from, comma - from).toString();
        from = comma + 1;
    }
    qsizetype to = Line.size();
    for (int i = 13; i >= 9; --i) {
        const qsizetype comma = Line.lastIndexOf(u',', to - 1);
        if (comma < from) return false;
        Fields[size_t(i)] = Line.mid(comma + 1, to - comma - 1).toString();
        to = comma;
    }
    // What is left is the file name, a comma and the folder; the folder begins with "/", a name
    // never holds one.
    const QStringView middle = Line.mid(from, to - from);
    qsizetype split = middle.indexOf(QStringView(u",/"));
    if (split < 0) split = middle.lastIndexOf(u',');
    if (split < 0) return false;
    Fields[7] = middle.left(split).toString();
    Fields[8] = middle.mid(split + 1).toString();
    return true;
}

namespace {

// Whether the UTF-16LE unit at P is a CR or an LF.
bool IsLineEnd(const char* P) { return P[1] == 0 && (P[0] == '\n' || P[0] == '\r'); }

// The text of Units UTF-16LE units at P.
QString UnitsOf(const char* P, qsizetype Units) {
    QString s(Units, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(P, Units, s.data());
    return s;
}

} // namespace

TSearchFileListRead ReadSearchFileListLines(const QString& FileName, int64_t First, int64_t Count,
                                            std::vector<QString>& Lines, int64_t PieceSize) {
    Lines.clear();
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) return sflCannotOpen;
    if (First < 1 || Count < 1) return sflOk;
    PieceSize = std::max<int64_t>(PieceSize & ~int64_t(1), 2);
    QByteArray buf;       // the unread tail of the last piece and the new piece
    int64_t lineNo = 1;   // the number of the line that starts at buf's beginning
    bool atEnd = false;
    while (!atEnd) {
        const QByteArray piece = f.read(PieceSize);
        atEnd = piece.size() < PieceSize || f.atEnd();
        buf += piece;
        const char* p = buf.constData();
        const qsizetype units = buf.size() / 2;
        qsizetype start = 0, u = 0;
        while (u < units) {
            if (!IsLineEnd(p + 2 * u)) {
                ++u;
                continue;
            }
            qsizetype next = u + 1;
            if (p[2 * u] == '\r') {
                if (next == units && !atEnd) break; // its LF may begin the next piece
                if (next < units && IsLineEnd(p + 2 * next) && p[2 * next] == '\n') ++next;
            }
            if (lineNo >= First) {
                Lines.push_back(UnitsOf(p + 2 * start, u - start));
                if (int64_t(Lines.size()) >= Count) return sflOk;
            }
            ++lineNo;
            start = u = next;
        }
        if (atEnd) {
            if (start < units && lineNo >= First) Lines.push_back(UnitsOf(p + 2 * start, units - start));
            return buf.size() % 2 ? sflDamaged : sflOk;
        }
        buf.remove(0, 2 * start);
    }
    return sflOk;
}

void ReadSearchFileInfo(const QString& FileName, int64_t& Count, double& Time) {
    Count = 0;
    Time = 0;
    if (!QFile::exists(FileName)) return;
    try {
        const TM_MemIniFile ini(FileName);
        const QString sec = QStringLiteral("DataInfo");
        Count = std::max<int64_t>(ini.ReadInt64(sec, QStringLiteral("SearchFileCount"), 0), 0);
        bool ok = false;
        const double t = ini.ReadString(sec, QStringLiteral("SearchFileDateTime"), QStringLiteral("0.0")).toDouble(&ok);
        Time = ok ? t : 0;
    } catch (const std::exception&) {
        Count = 0;
        Time = 0;
    }
}

std::array<QString, 17> SearchFileColumnTexts(const TSearchFileFields& F, int64_t No,
                                              const std::array<uint8_t, 2>& YearTypes,
                                              const std::array<uint8_t, 2>& HourTypes) {
    std::array<QString, 17> t;
    const auto thousands = [](const QString& Field) {
        bool ok = false;
        const qlonglong v = Field.toLongLong(&ok);
        QString s;
        ThousandFormat(ok ? v : 0, s);
        return s;
    };
    const auto date = [](const QString& Field, uint8_t Year, uint8_t Hour) {
        bool ok = false;
        const double v = Field.toDouble(&ok);
        if (!ok || Field.isEmpty()) return QString();
        QString s = DateTimeToStr(v);
        SetTimeStr(s, Year, Hour);
        return s;
    };
    t[0] = QString::number(No);
    t[1] = thousands(F[0]);
    t[2] = thousands(F[1]);
    t[3] = thousands(F[2]);
    t[4] = F[5];
    t[5] = F[6];
    t[6] = F[7];
    t[7] = F[8];
    t[8] = GetFileNameExt(F[7]).toUpper();
    bool ok = false;
    const int code = F[9].toInt(&ok);
    if (ok && code >= 0 && code <= int(ccBinary)) GetCharCodeName(TCharacterCodeType(code), false, t[9]);
    t[10] = thousands(F[10]);
    if (F[6] == u"外") t[11] = thousands(F[11]);
    else if (F[6] == u"内") t[12] = thousands(F[11]);
    t[13] = date(F[12], YearTypes[0], HourTypes[0]);
    t[14] = date(F[13], YearTypes[1], HourTypes[1]);
    t[15] = F[12];
    t[16] = F[13];
    return t;
}

// ---------------------------------------------------------------- the range

namespace {
int64_t Clamp(int64_t V, int64_t Lo, int64_t Hi) { return std::max(Lo, std::min(V, Hi)); }
} // namespace

void TFoundFilesRange::Set_Begin_Show_Positions() {
    const int64_t t = std::max<int64_t>(TotalFileCount, 0);
    Begin = Clamp(BeginFileCount, 1, std::max<int64_t>(t, 1));
    Count = Clamp(ShowFileCount, 0, t);
}

int64_t TFoundFilesRange::ShowFileRange() {
    const int64_t t = std::max<int64_t>(TotalFileCount, 0);
    Begin = Clamp(Begin, 1, std::max<int64_t>(t, 1));
    Count = std::max<int64_t>(std::min(Count, t - Begin + 1), 0);
    const int64_t e = std::min(Begin + Count - 1, t);
    Count = std::max<int64_t>(std::min(Count, e - Begin + 1), 0);
    return e;
}

int64_t TFoundFilesRange::ShowCaption() {
    const int64_t t = std::max<int64_t>(TotalFileCount, 0);
    ShowFileCount = std::max<int64_t>(std::min(ShowFileCount, t - BeginFileCount + 1), 0);
    Count = ShowFileCount;
    return std::min(BeginFileCount + ShowFileCount - 1, t);
}

bool TFoundFilesRange::DoLoadSearchFileInfo(int64_t Total, double Time) {
    TotalFileCount = Total;
    const bool isNew = Time == 0 || SearchFileTime == 0 || Time != SearchFileTime;
    if (isNew) {
        BeginFileCount = 1;
        ShowFileCount = std::min(TotalFileCount, DefaultCount);
        Set_Begin_Show_Positions();
        ShowCaption();
        ShowFileRange();
    }
    SearchFileTime = Time;
    return isNew;
}

void TFoundFilesRange::Top() {
    Begin = 1;
    ShowFileRange();
}

void TFoundFilesRange::Prev() {
    Begin = Begin - Count > 0 ? Begin - Count : 1;
    ShowFileRange();
}

void TFoundFilesRange::Next() {
    Begin = std::min(Begin + Count, TotalFileCount - Count + 1);
    ShowFileRange();
}

void TFoundFilesRange::End() {
    Begin = TotalFileCount - Count + 1;
    ShowFileRange();
}

void TFoundFilesRange::All() {
    Begin = 1;
    BeginFileCount = 1;
    ShowFileCount = TotalFileCount <= AllLimit ? std::max<int64_t>(TotalFileCount, 0) : AllLimit;
    Count = ShowFileCount;
    ShowFileRange();
}

void TFoundFilesRange::Read() {
    BeginFileCount = Begin;
    ShowFileCount = Count;
    ShowCaption();
    ShowFileRange();
}
