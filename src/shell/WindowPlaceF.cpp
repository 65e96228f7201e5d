#include "WindowPlaceF.h"

#include "foundation/M_IniFiles.h"

#include <QFile>

#include <algorithm>

QString GetPos_Size_Str(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    return QStringLiteral("%1-%2-%3-%4").arg(ALeft).arg(ATop).arg(AWidth).arg(AHeight);
}

void SetPos_SizeFrom(const QString& AText, int32_t& ALeft, int32_t& ATop, int32_t& AWidth, int32_t& AHeight) {
    int32_t* fields[4] = {&ALeft, &ATop, &AWidth, &AHeight};
    for (int32_t* f : fields) *f = 0;
    qsizetype i = 0;
    const qsizetype n = AText.size();
    for (int field = 0; field < 4 && i < n; ++field) {
        bool negative = false;
        if (AText[i] == u'-') {
            negative = true;
            ++i;
        }
        const qsizetype start = i;
        while (i < n && AText[i] >= u'0' && AText[i] <= u'9') ++i;
        bool ok = false;
        const qlonglong v = AText.mid(start, i - start).toLongLong(&ok);
        const qlonglong signedV = negative ? -v : v;
        if (ok && i > start && signedV >= INT32_MIN && signedV <= INT32_MAX) *fields[field] = int32_t(signedV);
        if (i >= n || AText[i] != u'-') break;  // another character ends the reading
        ++i;                                   // the separator
    }
}

QString Get0(const QRect& Work) {
    const int32_t L = Work.left(), T = Work.top(), R = Work.right() + 1, B = Work.bottom() + 1;
    const int32_t W = (R - L) * 3 / 4, H = (B - T) * 3 / 4;
    return GetPos_Size_Str(L + (R - L - W) / 2, T + (B - T - H) / 2, W, H);
}

TWindowPlaceList DefaultWindowPlaceList(const QRect& Work) {
    TWindowPlaceList list{{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("通常"), Get0(Work)}};
    const char* const names[] = {"中央", "左端", "右端", "上端", "下端", "左右全幅", "上下全高", "全面"};
    for (int i = 0; i < 8; ++i)
        list.push_back({QString::number(i + 2), QStringLiteral("B"), QString::fromUtf8(names[i]), QString()});
    return list;
}

int32_t GetNameIndex(const TWindowPlaceList& AList, const QString& AName, int32_t ExceptIndex) {
    for (size_t i = 0; i < AList.size(); ++i)
        if (int32_t(i) != ExceptIndex && AList[i].Name.compare(AName, Qt::CaseInsensitive) == 0) return int32_t(i);
    return -1;
}

void DeleteWindowPlaceEntry(TWindowPlaceList& AList, int32_t Index) {
    if (Index < 0 || size_t(Index) >= AList.size()) return;
    const int32_t removed = AList[size_t(Index)].No.toInt();
    AList.erase(AList.begin() + Index);
    for (TWindowPlaceEntry& e : AList) {
        bool ok = false;
        const int32_t no = e.No.toInt(&ok);
        if (ok && no > removed) e.No = QString::number(no - 1);
    }
}

QRect WindowPlaceBounds(int32_t ANo, const QString& APosSize, const QRect& Current, const QRect& Work,
                        const QSize& MinSize) {
    const int32_t a = ANo - 1;
    const int32_t L = Work.left(), T = Work.top(), R = Work.right() + 1, B = Work.bottom() + 1;
    QRect g = Current;
    const int32_t W = g.width(), H = g.height();
    switch (a) {
    case 1: g.moveTo(L + (R - L - W) / 2, T + (B - T - H) / 2); break;
    case 2: g.moveLeft(L); break;
    case 3: g.moveLeft(R - W); break;
    case 4: g.moveTop(T); break;
    case 5: g.moveTop(B - H); break;
    case 6: g = QRect(L, g.top(), R - L, H); break;
    case 7: g = QRect(g.left(), T, W, B - T); break;
    case 8: g = QRect(L, T, R - L, B - T); break;
    default:
        if (a < 0) return Current;
        {
            int32_t l = 0, t = 0, w = 0, h = 0;
            SetPos_SizeFrom(APosSize, l, t, w, h);
            // A text without a size gives the smallest window rather than none.
            g = QRect(l, t, std::max(w, MinSize.width()), std::max(h, MinSize.height()));
        }
    }
    return g;
}

void SaveWindowPlaceListA(const QString& FileName, const TWindowPlaceList& AList) {
    TM_MemIniFile ini(FileName);
    if (!AList.empty()) {
        ini.WriteInteger(QStringLiteral("Common"), QStringLiteral("Count"), int32_t(AList.size()));
        for (size_t k = 0; k < AList.size(); ++k) {
            const QString p = QString::number(k + 1) + u'_';
            const TWindowPlaceEntry& e = AList[k];
            ini.WriteString(QStringLiteral("List"), p + QStringLiteral("No"), e.No);
            ini.WriteString(QStringLiteral("List"), p + QStringLiteral("Type"), e.Kind);
            ini.WriteString(QStringLiteral("List"), p + QStringLiteral("Name"), e.Name);
            ini.WriteString(QStringLiteral("List"), p + QStringLiteral("PosSize"), e.PosSize);
        }
    }
    ini.UpdateFile();
}

bool LoadWindowPlaceListA(const QString& FileName, TWindowPlaceList& AList) {
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) return false;
    if (f.read(2) != QByteArray("\xFF\xFE", 2)) return false;
    f.close();
    const TM_MemIniFile ini(FileName);
    AList.clear();
    const int32_t count = ini.ReadInteger(QStringLiteral("Common"), QStringLiteral("Count"), 0);
    for (int32_t k = 1; k <= count; ++k) {
        const QString p = QString::number(k) + u'_';
        TWindowPlaceEntry e{ini.ReadString(QStringLiteral("List"), p + QStringLiteral("No"), QString()),
                            ini.ReadString(QStringLiteral("List"), p + QStringLiteral("Type"), QString()),
                            ini.ReadString(QStringLiteral("List"), p + QStringLiteral("Name"), QString()),
                            ini.ReadString(QStringLiteral("List"), p + QStringLiteral("PosSize"), QString())};
        if (!e.Name.isEmpty()) AList.push_back(e);
    }
    return true;
}
