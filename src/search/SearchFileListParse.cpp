// Reading the found-files list: lines split from both ends, ranges read in pieces, the totals and
// the range controls' arithmetic.
#include "SearchFileListParse.h"

#include <QDateTime>
#include <QFile>
#include <QSysInfo>
#include <QTimeZone>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>

#include "foundation/M_CharCodes.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Utils.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The first CR or LF of p[From..To), or To; eight units at a time where the processor allows.
qsizetype FindLineBreak(const char16_t* p, qsizetype From, qsizetype To) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(short(u'\r')), lf = _mm_set1_epi16(short(u'\n'));
    for (; From + 8 <= To; From += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + From));
        const unsigned m = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf))));
        if (m != 0) return From + std::countr_zero(m) / 2;
    }
#endif
    for (; From < To; ++From)
        if (p[From] == u'\r' || p[From] == u'\n') return From;
    return To;
}

// The commas of p[0..N).
qsizetype CountCommas(const char16_t* p, qsizetype N) {
    qsizetype count = 0, i = 0;
#if defined(__SSE2__)
    // Eight counters of 16 bits, each taking at most one comma a step: summed every 8,192 steps.
    const __m128i comma = _mm_set1_epi16(short(u',')), ones = _mm_set1_epi16(1);
    while (i + 8 <= N) {
        __m128i counts = _mm_setzero_si128();
        for (int steps = 0; steps < 8192 && i + 8 <= N; ++steps, i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            counts = _mm_sub_epi16(counts, _mm_cmpeq_epi16(v, comma));
        }
        alignas(16) int32_t sums[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_madd_epi16(counts, ones));
        count += qsizetype(sums[0]) + sums[1] + sums[2] + sums[3];
    }
#endif
    for (; i < N; ++i)
        count += p[i] == u',';
    return count;
}

} // namespace

bool ParseSearchFileListLine(QStringView Line, TSearchFileFieldViews& Fields) {
    while (!Line.isEmpty() && (Line.back() == u'\n' || Line.back() == u'\r'))
        Line.chop(1);
    // Every field, the last one too, is closed by a comma.
    if (!Line.endsWith(u',')) return false;
    Line.chop(1);
    // The fields are found by plain scans: all but the names are a few characters long, and a line
    // is read once for every row loaded.
    const char16_t* p = Line.utf16();
    const qsizetype size = Line.size();
    qsizetype from = 0;
    for (int i = 0; i <= 6; ++i) {
        qsizetype comma = from;
        while (comma < size && p[comma] != u',')
            ++comma;
        if (comma == size) return false;
        Fields[size_t(i)] = Line.sliced(from, comma - from);
        from = comma + 1;
    }
    qsizetype to = size;
    for (int i = 13; i >= 9; --i) {
        qsizetype comma = to - 1;
        while (comma >= from && p[comma] != u',')
            --comma;
        if (comma < from) return false;
        Fields[size_t(i)] = Line.sliced(comma + 1, to - comma - 1);
        to = comma;
    }
    // What is left is the file name, a comma and the folder; the folder begins with "/", a name
    // never holds one. Without such a comma the last one splits them.
    qsizetype split = -1;
    for (qsizetype c = from; c < to; ++c)
        if (p[c] == u',') {
            split = c;
            if (c + 1 < to && p[c + 1] == u'/') break;
        }
    if (split < 0) return false;
    Fields[7] = Line.sliced(from, split - from);
    Fields[8] = Line.sliced(split + 1, to - split - 1);
    return true;
}

bool IsSearchFileListLine(QStringView Line) {
    while (!Line.isEmpty() && (Line.back() == u'\n' || Line.back() == u'\r'))
        Line.chop(1);
    // The split above takes seven commas from the start, five from the end and one between them,
    // each closing a field, besides the comma that closes the last field.
    return Line.endsWith(u',') && CountCommas(Line.utf16(), Line.size()) >= 14;
}

bool ParseSearchFileListLine(QStringView Line, TSearchFileFields& Fields) {
    TSearchFileFieldViews views;
    if (!ParseSearchFileListLine(Line, views)) return false;
    for (size_t i = 0; i < views.size(); ++i)
        Fields[i] = views[i].toString();
    return true;
}

TSearchFileListRead ReadSearchFileListLines(const QString& FileName, int64_t First, int64_t Count,
                                            std::vector<QString>& Lines, int64_t PieceSize) {
    Lines.clear();
    return ReadSearchFileListLines(
        FileName, First, Count, [&](QStringView Line) { Lines.push_back(Line.toString()); }, PieceSize);
}

TSearchFileListRead ReadSearchFileListLines(const QString& FileName, int64_t First, int64_t Count,
                                            const std::function<void(QStringView)>& Take, int64_t PieceSize) {
    // Pieces are read straight into the buffer below, with no buffer of the file's own.
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return sflCannotOpen;
    if (First < 1 || Count < 1) return sflOk;
    PieceSize = std::max<int64_t>(PieceSize & ~int64_t(1), 2);
    // One buffer for the whole read: the unfinished line of the last piece moved to its start, the
    // next piece read behind it. It grows only for a line longer than a piece, and then at least
    // doubles, so that a line of any length is copied a bounded number of times over.
    std::unique_ptr<char16_t[]> buf;
    size_t capacity = 0; // units
    int64_t bytes = 0;  // bytes held in buf (odd only when the file is cut inside a character)
    int64_t lineNo = 1; // the number of the line that starts at buf's beginning
    int64_t taken = 0;
    // The units before scanned hold no line break of the line at buf's beginning: the search for
    // its end goes on from there rather than from the line's start.
    qsizetype scanned = 0;
    bool atEnd = false;
    while (!atEnd) {
        const size_t need = size_t((bytes + PieceSize + 1) / 2);
        if (capacity < need) {
            const size_t grownTo = capacity == 0 ? need : std::max(need, 2 * capacity);
            std::unique_ptr<char16_t[]> grown(new char16_t[grownTo]);
            if (bytes > 0) std::memcpy(grown.get(), buf.get(), size_t(bytes));
            buf = std::move(grown);
            capacity = grownTo;
        }
        char* raw = reinterpret_cast<char*>(buf.get());
        const int64_t before = bytes;
        const int64_t got = std::max<int64_t>(f.read(raw + bytes, PieceSize), 0);
        // A read gives less than asked only at the end of the file (asking whether the file is at
        // its end would look up its size on every piece; a file ending with a whole piece ends at
        // the next read, which gives nothing).
        atEnd = got < PieceSize;
        bytes += got;
        const qsizetype units = qsizetype(bytes / 2);
        if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
            qFromLittleEndian<char16_t>(buf.get() + before / 2, units - before / 2, buf.get() + before / 2);
        const char16_t* p = buf.get();
        qsizetype start = 0;
        while (start < units) {
            const qsizetype end = FindLineBreak(p, std::max(start, scanned), units);
            if (end == units) { // the line goes on in the next piece
                scanned = units;
                break;
            }
            qsizetype after = end + 1;
            if (p[end] == u'\r') {
                if (after == units && !atEnd) { // its LF may begin the next piece
                    scanned = end;
                    break;
                }
                if (after < units && p[after] == u'\n') ++after;
            }
            if (lineNo >= First) {
                Take(QStringView(p + start, end - start));
                if (++taken >= Count) return sflOk;
            }
            ++lineNo;
            start = after;
        }
        if (atEnd) {
            if (start < units && lineNo >= First) Take(QStringView(p + start, units - start));
            return bytes % 2 ? sflDamaged : sflOk;
        }
        if (start > 0) std::memmove(raw, raw + 2 * start, size_t(bytes - 2 * start));
        bytes -= 2 * start;
        scanned = std::max<qsizetype>(scanned - start, 0);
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

// ---------------------------------------------------------------- the row texts

struct TSearchFileRowTexts::TCache {
    // A text made from a field, kept while the next rows bring the same field.
    struct TLast {
        QString Field, Text;
        bool Set = false;
        template <typename Make> const QString& Get(QStringView F, Make&& M) {
            if (!Set || F != Field) {
                Field = F.toString();
                Text = M(F);
                Set = true;
            }
            return Text;
        }
    };
    TLast Hits, Mark, Kind, Folder, Ext, Date[2], Raw;
    std::array<QString, 16> CodeNames;
    std::array<bool, 16> CodeNamed{};

    // The local zone as QDateTime sees it, and the spans of days (Julian day numbers, first and
    // last) on which it keeps one offset: there a wall-clock time is written as it is.
    QTimeZone Zone = QTimeZone::systemTimeZone();
    bool Fixed = false;  // the zone never changes its offset
    bool Usable = false; // its changes are known
    std::map<int64_t, int64_t> Steady;
    int64_t Unsteady = std::numeric_limits<int64_t>::min(); // the last day found near a change

    TCache() {
        if (!Zone.isValid()) return;
        const QDateTime now = QDateTime::currentDateTime();
        if (now.offsetFromUtc() != Zone.offsetFromUtc(now)) return; // not the zone QDateTime uses
        Fixed = !Zone.hasTransitions() && !Zone.hasDaylightTime();
        Usable = Zone.hasTransitions();
    }

    // Whether the local clock keeps its offset from the day before Day to the day after it. (The
    // zone's changes are looked up only for years from 1900 to 2199: far from now the lookup of a
    // zone given by a rule is slow, and such dates take the long way.)
    bool SteadyDay(const QDate& Day) {
        if (Fixed) return true;
        if (!Usable) return false;
        const int64_t jd = Day.toJulianDay();
        if (jd == Unsteady) return false;
        auto it = Steady.upper_bound(jd);
        if (it != Steady.begin() && jd <= std::prev(it)->second) return true;
        const QDateTime from(Day.addDays(-1), QTime(0, 0), Qt::UTC), to(Day.addDays(2), QTime(0, 0), Qt::UTC);
        const QTimeZone::OffsetData next = Zone.nextTransition(from);
        const QTimeZone::OffsetData prev = Zone.previousTransition(to);
        const QDateTime noon(Day, QTime(12, 0));
        if ((next.atUtc.isValid() && next.atUtc < to) || (prev.atUtc.isValid() && prev.atUtc >= from) ||
            !noon.isValid() || noon.offsetFromUtc() != Zone.offsetFromUtc(noon)) {
            Unsteady = jd;
            return false;
        }
        const int64_t lo = prev.atUtc.isValid() ? prev.atUtc.date().toJulianDay() + 2 : std::numeric_limits<int64_t>::min();
        const int64_t hi = next.atUtc.isValid() ? next.atUtc.date().toJulianDay() - 2 : std::numeric_limits<int64_t>::max();
        Steady[std::min(lo, jd)] = std::max(hi, jd);
        return true;
    }
};

TSearchFileRowTexts::TSearchFileRowTexts(const std::array<uint8_t, 2>& YearTypes,
                                         const std::array<uint8_t, 2>& HourTypes)
    : FYearTypes(YearTypes), FHourTypes(HourTypes), F(std::make_unique<TCache>()) {}

TSearchFileRowTexts::~TSearchFileRowTexts() = default;

namespace {

// The number of Field with thousands separators; 0 for a field that is no whole number.
QString Thousands(QStringView Field) {
    // Up to 15 digits: the digits themselves, grouped (what the general path gives exactly).
    if (!Field.isEmpty() && Field.size() <= 15 &&
        std::all_of(Field.begin(), Field.end(), [](QChar C) { return C >= u'0' && C <= u'9'; })) {
        qsizetype lead = 0;
        while (lead + 1 < Field.size() && Field[lead] == u'0')
            ++lead;
        const QStringView digits = Field.sliced(lead);
        const qsizetype n = digits.size();
        QString s(n + (n - 1) / 3, Qt::Uninitialized);
        QChar* out = s.data();
        for (qsizetype i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) *out++ = u',';
            *out++ = digits[i];
        }
        return s;
    }
    bool ok = false;
    const qlonglong v = Field.toLongLong(&ok);
    QString s;
    ThousandFormat(ok ? v : 0, s);
    return s;
}

// The calendar date and time of day of a day count, split as QDateTimeFromDateTime splits it before
// it asks the time zone; false where that gives no date.
bool SplitDayCount(double Value, QDate& Date, QTime& Time) {
    if (!(Value >= kMinDateTime && Value < kMaxDateTime)) return false;
    const double whole = std::trunc(Value);
    int64_t ms = std::llround(std::fabs(Value - whole) * 86400000.0);
    int64_t days = static_cast<int64_t>(whole);
    if (ms >= 86400000) {
        ms -= 86400000;
        days += 1;
    }
    Date = QDate(1899, 12, 30).addDays(days);
    Time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
    return true;
}

// Writes V with at least Width digits at Out; returns the position after them.
char16_t* PutDigits(char16_t* Out, int V, int Width) {
    char16_t tmp[8];
    int n = 0;
    do {
        tmp[n++] = char16_t(u'0' + V % 10);
        V /= 10;
    } while (V > 0 || n < Width);
    while (n > 0)
        *Out++ = tmp[--n];
    return Out;
}

} // namespace

QString TSearchFileRowTexts::DateText(QStringView Field, uint8_t Year, uint8_t Hour) {
    bool ok = false;
    const double v = Field.toDouble(&ok);
    if (!ok || Field.isEmpty()) return QString();
    QDate d;
    QTime t;
    if (SplitDayCount(v, d, t) && d.year() >= 1900 && d.year() < 2200 && F->SteadyDay(d)) {
        // "yyyy/MM/dd H:mm:ss", the date alone at midnight.
        char16_t buf[24];
        char16_t* o = PutDigits(buf, d.year(), 4);
        *o++ = u'/';
        o = PutDigits(o, d.month(), 2);
        *o++ = u'/';
        o = PutDigits(o, d.day(), 2);
        if (t.msecsSinceStartOfDay() != 0) {
            *o++ = u' ';
            o = PutDigits(o, t.hour(), 1);
            *o++ = u':';
            o = PutDigits(o, t.minute(), 2);
            *o++ = u':';
            o = PutDigits(o, t.second(), 2);
        }
        QString s(reinterpret_cast<const QChar*>(buf), o - buf);
        SetTimeStr(s, Year, Hour);
        return s;
    }
    QString s = DateTimeToStr(v);
    SetTimeStr(s, Year, Hour);
    return s;
}

void TSearchFileRowTexts::Make(const TSearchFileFieldViews& Fv, int64_t No, std::array<QString, 17>& T) {
    TCache& c = *F;
    T[0] = QString::number(No);
    T[1] = Thousands(Fv[0]);
    T[2] = c.Hits.Get(Fv[1], Thousands);
    T[3] = Thousands(Fv[2]);
    const auto same = [](QStringView V) { return V.toString(); };
    T[4] = c.Mark.Get(Fv[5], same);
    T[5] = c.Kind.Get(Fv[6], same);
    T[6] = Fv[7].toString();
    T[7] = c.Folder.Get(Fv[8], same);
    const qsizetype dot = Fv[7].lastIndexOf(u'.');
    T[8] = dot < 0 ? QString() : c.Ext.Get(Fv[7].sliced(dot + 1), [](QStringView V) { return V.toString().toUpper(); });
    bool ok = false;
    const int code = Fv[9].toInt(&ok);
    T[9].clear();
    if (ok && code >= 0 && code <= int(ccBinary)) {
        if (size_t(code) < c.CodeNames.size()) {
            if (!c.CodeNamed[size_t(code)]) {
                GetCharCodeName(TCharacterCodeType(code), false, c.CodeNames[size_t(code)]);
                c.CodeNamed[size_t(code)] = true;
            }
            T[9] = c.CodeNames[size_t(code)];
        } else {
            GetCharCodeName(TCharacterCodeType(code), false, T[9]);
        }
    }
    T[10] = Thousands(Fv[10]);
    T[11].clear();
    T[12].clear();
    if (Fv[6] == u"外") T[11] = Thousands(Fv[11]);
    else if (Fv[6] == u"内") T[12] = Thousands(Fv[11]);
    for (size_t k = 0; k < 2; ++k)
        T[13 + k] = c.Date[k].Get(Fv[12 + k], [&](QStringView V) { return DateText(V, FYearTypes[k], FHourTypes[k]); });
    T[15] = Fv[12].toString();
    T[16] = c.Raw.Get(Fv[13], same);
}

void TSearchFileRowTexts::SetStyles(const std::array<uint8_t, 2>& YearTypes, const std::array<uint8_t, 2>& HourTypes) {
    if (YearTypes == FYearTypes && HourTypes == FHourTypes) return;
    FYearTypes = YearTypes;
    FHourTypes = HourTypes;
    for (TCache::TLast& d : F->Date)
        d.Set = false;
}

std::shared_ptr<TSearchFileRowTexts> SharedSearchFileRowTexts() {
    static std::shared_ptr<TSearchFileRowTexts> texts;
    static QByteArray zone;
    const QByteArray now = QTimeZone::systemTimeZoneId();
    if (!texts || now != zone) {
        texts = std::make_shared<TSearchFileRowTexts>(std::array<uint8_t, 2>{0, 0}, std::array<uint8_t, 2>{1, 1});
        zone = now;
    }
    return texts;
}

std::array<QString, 17> SearchFileColumnTexts(const TSearchFileFields& F, int64_t No,
                                              const std::array<uint8_t, 2>& YearTypes,
                                              const std::array<uint8_t, 2>& HourTypes) {
    TSearchFileFieldViews views;
    for (size_t i = 0; i < views.size(); ++i)
        views[i] = F[i];
    std::array<QString, 17> t;
    TSearchFileRowTexts(YearTypes, HourTypes).Make(views, No, t);
    return t;
}

// ---------------------------------------------------------------- the rows of a range

TSearchFileRows::TSearchFileRows(std::shared_ptr<TSearchFileRowTexts> Texts, const std::array<uint8_t, 2>& YearTypes,
                                 const std::array<uint8_t, 2>& HourTypes)
    : FTexts(std::move(Texts)), FYearTypes(YearTypes), FHourTypes(HourTypes) {}

TSearchFileRows::~TSearchFileRows() = default;

TSearchFileListRead TSearchFileRows::Read(const QString& FileName, int64_t First, int64_t Count, int64_t& Damaged) {
    // The rows held leave; their storage takes the new lines, so that paging through a list by
    // ranges of one size finds its memory in place.
    FLines.resize(0);
    FAt.clear();
    FMade.clear();
    FAt.reserve(size_t(std::clamp<int64_t>(Count, 0, 1 << 20)));
    const TSearchFileListRead status = ReadSearchFileListLines(FileName, First, Count, [&](QStringView Line) {
        if (!IsSearchFileListLine(Line)) {
            ++Damaged;
            return;
        }
        // Room for the whole range, guessed from its first line (with a margin), is made at once
        // rather than by growing the text line by line; a guess too small still grows.
        if (FAt.empty())
            FLines.reserve(qsizetype(std::clamp<int64_t>((Line.size() + 2) * Count / 4 * 5, 0, int64_t(1) << 22)));
        FAt.emplace_back(FLines.size(), Line.size());
        FLines.append(Line);
    });
    FMade.resize(FAt.size());
    // Storage left over from a far longer range is given back.
    if (FLines.capacity() > 4 * FLines.size() + 1048576) FLines.squeeze();
    return status;
}

bool TSearchFileRows::Fields(int32_t Row, TSearchFileFieldViews& F) const {
    const auto [at, length] = FAt[size_t(Row)];
    return ParseSearchFileListLine(QStringView(FLines).sliced(at, length), F);
}

const QString& TSearchFileRows::Text(int32_t Row, int32_t Column) {
    static const QString none;
    if (Row < 0 || Row >= Count() || Column < 0 || Column >= 17) return none;
    std::unique_ptr<std::array<QString, 17>>& made = FMade[size_t(Row)];
    if (!made) {
        TSearchFileFieldViews f;
        if (!Fields(Row, f)) return none; // cannot be: every kept line was checked when it was read
        made = std::make_unique<std::array<QString, 17>>();
        FTexts->SetStyles(FYearTypes, FHourTypes);
        FTexts->Make(f, int64_t(Row) + 1, *made);
    }
    return (*made)[size_t(Column)];
}

void TSearchFileRows::SetStyles(const std::array<uint8_t, 2>& YearTypes, const std::array<uint8_t, 2>& HourTypes) {
    if (YearTypes == FYearTypes && HourTypes == FHourTypes) return;
    FYearTypes = YearTypes;
    FHourTypes = HourTypes;
    FTexts->SetStyles(FYearTypes, FHourTypes);
    for (int32_t r = 0; r < Count(); ++r) {
        std::array<QString, 17>* made = FMade[size_t(r)].get();
        TSearchFileFieldViews f;
        if (!made || !Fields(r, f)) continue;
        for (size_t k = 0; k < 2; ++k)
            (*made)[13 + k] = FTexts->DateText(f[12 + k], FYearTypes[k], FHourTypes[k]);
    }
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
