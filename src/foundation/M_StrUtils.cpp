/*
 * Cuts lines and parameters out of texts, measures captions, and compares, searches and sorts
 * strings. Comparison runs through CompStrW, which folds both texts as the flags ask, using the
 * width and kana conversions of M_Strings, and then collates them; CompStrA and IndexOfStrings
 * build on it. GetSortOrder and StringListSort use plain code unit order instead, so these two
 * belong together. The sole state is a pair of collators created on first use.
 */
#include "M_StrUtils.h"

#include "M_Strings.h"
#include "platform/CodePages.h"

#include <QCollator>
#include <QFontMetrics>
#include <QLocale>

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// Lines and captions

void GetLineFromStr(QStringView S, int32_t From, QString& Line) {
    // Cleared before S is read, so S must not be a view of Line. A From outside the text leaves
    // Line empty.
    Line.clear();
    if (From < 1 || From > S.size()) return;
    const qsizetype start = From - 1;
    qsizetype i = start;
    const qsizetype n = S.size();
    while (i < n) {
        const char16_t c = S[i].unicode();
        if (c == 0) break;
        if (c == 0x0A) {
            ++i;
            break;
        }
        if (c == 0x0D) {
            ++i;
            // The line end is part of the result, so a caller can advance by its length:
            // "ab\r\ncd" from 1 gives 4 characters, and the next line starts at 5.
            if (i < n && S[i].unicode() == 0x0A) ++i;
            break;
        }
        ++i;
    }
    Line = S.mid(start, i - start).toString();
}

void ReadLine(const char16_t*& P, int32_t Capacity, bool SkipEmpty, QString& Line) {
    Line.clear();
    if (!P) return;
    for (;;) {
        // At the end Line stays empty and P stays on the NUL. Without SkipEmpty a blank line gives
        // an empty Line as well, but P has then moved.
        if (*P == 0) return;
        QString line;
        line.reserve(std::max(Capacity, 1));
        const char16_t* start = P;
        while (*P != 0 && *P != 0x0D && *P != 0x0A) ++P;
        line = QStringView(start, P - start).toString();
        if (*P == 0x0D) {
            ++P;
            if (*P == 0x0A) ++P;
        } else if (*P == 0x0A) {
            ++P;
            // Either order of the two characters is one line end, while LF LF is two and so
            // contains an empty line.
            if (*P == 0x0D) ++P;
        }
        if (!line.isEmpty() || !SkipEmpty) {
            Line = std::move(line);
            return;
        }
    }
}

void GetCaption_LF_Decode(QStringView S, char16_t Key, QString& Result) {
    QString r = S.toString();
    r.replace(QChar(Key), QChar(u'\n'));
    Result = std::move(r);
}

int32_t GetCaptionLineCount(QStringView S) { return 1 + static_cast<int32_t>(S.count(u'\n')); }

void GetCaptionLineStr(QStringView S, int32_t N, QString& Line) {
    const auto lines = S.split(u'\n');
    // A negative N gives the first line.
    const qsizetype k = std::clamp<qsizetype>(N, 0, lines.size() - 1);
    Line = lines[k].toString();
}

int32_t GetCaption_Width(QStringView S, const QFontMetrics& Canvas) {
    if (S.isEmpty()) return 0;
    int32_t w = 0;
    // split keeps empty lines, which measure 0 and cannot widen the result.
    for (QStringView line : S.split(u'\n')) w = std::max(w, static_cast<int32_t>(Canvas.horizontalAdvance(line.toString())));
    return w;
}

int32_t GetCaption_Height(QStringView S, const QFontMetrics& Canvas) {
    // One letter stands for the height of all lines, so the result depends on the line count and
    // the font, not on the text.
    return GetCaptionLineCount(S) * (Canvas.boundingRect(QStringLiteral("A")).height() + 1);
}

// ---------------------------------------------------------------------------------------------
// Command line

const char16_t* GetParamStr_S(const char16_t* P, QString& Param) {
    Param.clear();
    if (!P) return P;
    for (;;) {
        while (*P != 0 && *P <= 0x20) ++P;
        if (P[0] == u'"' && P[1] == u'"')
            P += 2;
        else
            break;
    }
    QString param;
    // The comparison also fails on the NUL, which ends the last parameter.
    while (*P > 0x20) {
        if (*P == u'"') {
            ++P;
            while (*P != 0 && *P != u'"') param += QChar(*P++);
            // An unclosed quote runs up to the NUL, blanks included; this test keeps P from
            // stepping past the terminator.
            if (*P != 0) ++P;
        } else {
            param += QChar(*P++);
        }
    }
    Param = std::move(param);
    return P;
}

// ---------------------------------------------------------------------------------------------
// Strings and lists

void Replace(QString& S, int32_t Index, int32_t Count, QStringView Sub) {
    // An Index below 1 inserts at the front and one past the end appends, both without deleting.
    // "abcd" with Index 2, Count 2 and "X" gives "aXd".
    qsizetype at = std::clamp<qsizetype>(Index - 1, 0, S.size());
    if (Index >= 1 && Count > 0 && Index <= S.size()) S.remove(at, Count);
    S.insert(at, Sub);
}

void GetSpace(int32_t N, QString& S) { S = N > 0 ? QString(N, u' ') : QString(); }

void ShortenStr(QStringView Text, QStringView Suffix, int32_t N, QString& Result) {
    // A negative N sets no limit and returns the text whole.
    if (N >= 0 && Text.size() >= N)
        Result = Text.left(N).toString() + Suffix.toString();
    else
        Result = Text.toString();
}

bool IsStrSpace(QStringView S) {
    if (S.isEmpty()) return false;
    for (QChar c : S)
        if (c != u'\t' && c != u' ' && c.unicode() != 0x3000) return false;
    return true;
}

bool IsNumberStr(QStringView S) {
    if (S.isEmpty()) return false;
    // The place of the commas is not checked: "1,2" passes, and so does a comma alone.
    for (QChar c : S)
        if (!((c >= u'0' && c <= u'9') || c == u',')) return false;
    return true;
}

bool Is16NumberStr(QStringView S) {
    if (S.size() <= 2 || S[0] != u'0' || (S[1] != u'x' && S[1] != u'X')) return false;
    for (QChar c : S.mid(2))
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
    return true;
}

namespace {

// The text as the flags ask it to be compared: width, kana, case, diacritics and symbols folded.
QString foldForCompare(QStringView s, uint32_t flags) {
    // Width comes first: half-width katakana have to become full-width letters before they can
    // equal hiragana converted in the next step.
    QString t = (flags & NORM_IGNOREWIDTH) ? FoldWidthForCompare(s) : s.toString();
    // Source and target may be the same string, because the conversion builds its result apart and
    // moves it in last.
    if (flags & NORM_IGNOREKANATYPE) HiraganaToKatakana_Unicode(t, t);
    if (flags & (NORM_IGNORECASE | LINGUISTIC_IGNORECASE)) t = t.toCaseFolded();
    if (flags & (NORM_IGNORENONSPACE | LINGUISTIC_IGNOREDIACRITIC)) {
        // Decomposing splits a letter from its marks, so that the marks can be removed: U+304C
        // becomes U+304B and U+3099, and U+304B remains. Form C afterwards rejoins whatever else
        // was taken apart.
        t = t.normalized(QString::NormalizationForm_D);
        t.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
        // The separate sound marks of kana are diacritics too.
        t.removeIf([](QChar c) { return c.unicode() == 0x309B || c.unicode() == 0x309C; });
        t = t.normalized(QString::NormalizationForm_C);
    }
    if (flags & NORM_IGNORESYMBOLS)
        t.removeIf([](QChar c) { return c.isPunct() || c.isSymbol() || c.isSpace(); });
    return t;
}

// Two ready collators, one for each case rule, so that no call has to change a shared one. They
// are returned by reference; a setting changed by a caller would hold for all later comparisons.
QCollator& japaneseCollator(bool caseSensitive) {
    static QCollator sensitive = [] {
        QCollator c{QLocale(QLocale::Japanese, QLocale::Japan)};
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    static QCollator insensitive = [] {
        QCollator c{QLocale(QLocale::Japanese, QLocale::Japan)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return caseSensitive ? sensitive : insensitive;
}

}  // namespace

namespace {

// The hyphen and the apostrophe, which the word sort passes over.
bool isWordSortMark(QChar c) {
    return c == u'-' || c == u'\'';
}

int32_t compareFolded(const QString& a, const QString& b, bool ignoreCase) {
    int r = japaneseCollator(!ignoreCase).compare(a, b);
    if (r == 0 && !ignoreCase && a != b) {
        // The collator may call texts equal that differ in code units it ignores; keep an order.
        r = QStringView(a).compare(b);
    }
    // A collator's result is defined by its sign alone; callers are promised -1, 0 or 1.
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

}  // namespace

int32_t CompStrW(QStringView S1, QStringView S2, uint32_t Flags, uint32_t) {
    // Both locale choices are the Japanese one here.
    const QString a = foldForCompare(S1, Flags), b = foldForCompare(S2, Flags);
    const bool ignoreCase = Flags & (NORM_IGNORECASE | LINGUISTIC_IGNORECASE);
    if (Flags & SORT_STRINGSORT) return compareFolded(a, b, ignoreCase);
    // The word sort: hyphens and apostrophes count only between texts that are equal without them,
    // where the text with fewer of them comes first.
    QString wa = a, wb = b;
    wa.removeIf(isWordSortMark);
    wb.removeIf(isWordSortMark);
    // "co-op" against "cop" compares "coop" with "cop" and is decided here; against "coop" the
    // texts tie, and the one mark in "co-op" puts it second.
    if (const int32_t r = compareFolded(wa, wb, ignoreCase); r != 0) return r;
    const qsizetype marksA = a.size() - wa.size(), marksB = b.size() - wb.size();
    if (marksA != marksB) return marksA < marksB ? -1 : 1;
    // Equal letters and equally many marks, but perhaps at other places or of the other kind, as
    // in "co-op" and "coo-p"; the full texts decide.
    return compareFolded(a, b, ignoreCase);
}

int32_t CompStrA(const QByteArray& S1, const QByteArray& S2, uint32_t Flags, uint32_t Locale) {
    // Both texts are decoded first, so Shift_JIS and Unicode callers get the same order.
    return CompStrW(plat::DecodeCodePage(plat::CP_SJIS, S1), plat::DecodeCodePage(plat::CP_SJIS, S2), Flags, Locale);
}

int32_t IndexOfStrings(QStringView S, const QStringList* List) {
    if (!List) return -1;
    // Flags 0 folds nothing, and ties of the collator are broken by code units, so 0 comes back
    // just for identical texts.
    for (qsizetype i = 0; i < List->size(); ++i)
        if (CompStrW(S, List->at(i), 0, LOCALE_JAPANESE) == 0) return static_cast<int32_t>(i);
    return -1;
}

// Gives the place to insert S in a list sorted by StringListSort. Equal items are passed over: for
// "c" in a, c, c, e the result is 3. A negative From starts at 0.
int32_t GetSortOrder(const QStringList& List, QStringView S, int32_t From) {
    for (qsizetype i = std::max(From, 0); i < List.size(); ++i)
        if (QStringView(List[i]).compare(S) > 0) return static_cast<int32_t>(i);
    return static_cast<int32_t>(List.size());
}

void StringListSort(QStringList& List, int32_t L, int32_t R) {
    L = std::max(L, 0);
    // R is inclusive, hence the + 1 in the end iterator below; out-of-range bounds are drawn in,
    // and fewer than two items need no work.
    R = std::min<int32_t>(R, static_cast<int32_t>(List.size()) - 1);
    if (L >= R) return;
    std::sort(List.begin() + L, List.begin() + R + 1,
              [](const QString& a, const QString& b) { return QStringView(a).compare(b) < 0; });
}

void SetStringsFromDelimiterStr(QStringList& List, QStringView S, char16_t Delimiter) {
    if (S.isEmpty()) return;
    auto pieces = S.split(QChar(Delimiter));
    // One trailing empty piece is dropped: "a,,b," adds "a", "" and "b", and "a,," adds "a" and
    // "". Items already in List stay.
    if (!pieces.isEmpty() && pieces.back().isEmpty()) pieces.pop_back();
    for (QStringView p : pieces) List.append(p.toString());
}

// ---------------------------------------------------------------------------------------------
// Text pointers

bool CheckPChar(const char16_t* P) { return P != nullptr; }
bool CheckPChar(const char* P) { return P != nullptr; }

// Counts code units, so a surrogate pair is 2. The text must end in a NUL, since nothing else
// stops the walk.
int64_t PCharLen(const char16_t* P) {
    if (!P) return 0;
    const char16_t* q = P;
    while (*q) ++q;
    return q - P;
}

int64_t PCharLen(const char* P) {
    if (!P) return 0;
    const char* q = P;
    while (*q) ++q;
    return q - P;
}

void GetStringFromPChar(const char16_t* P, QString& S, int64_t Count) {
    // Count is not checked against the text: P must have that many readable units. A negative
    // Count gives an empty string.
    S = (P && Count > 0) ? QStringView(P, static_cast<qsizetype>(Count)).toString() : QString();
}

void GetStringFromPChar(const char* P, QByteArray& S, int64_t Count) {
    S = (P && Count > 0) ? QByteArray(P, static_cast<qsizetype>(Count)) : QByteArray();
}
