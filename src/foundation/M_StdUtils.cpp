/*
 * Converts between numbers, code points and their texts, orders names and derives seed numbers
 * from texts and times. The functions hold no state; the text routines write to a caller's string,
 * and several build on one another: ThousandFormat and SetThousandComma end in AddCommaToNumber,
 * and three filters share keepOnly. Unsuitable input usually passes through unchanged or gives 0,
 * while StrToIntA raises instead. ModifyNumber16 produces the "$" form that StrToIntA reads.
 */
#include "M_StdUtils.h"

#include "M_StrUtils.h"
#include "platform/Exceptions.h"

#include <cmath>

bool UpperSurrogatesPair(char16_t C) { return C >= 0xD800 && C <= 0xDBFF; }
bool UpperSurrogatesPair(QChar C) { return UpperSurrogatesPair(C.unicode()); }
bool LowerSurrogatesPair(char16_t C) { return C >= 0xDC00 && C <= 0xDFFF; }
bool LowerSurrogatesPair(QChar C) { return LowerSurrogatesPair(C.unicode()); }

int64_t EncodeSurrogatesPair(char16_t High, char16_t Low) {
    if (!UpperSurrogatesPair(High) || !LowerSurrogatesPair(Low)) return 0;
    // Each half carries ten bits: D83D DE00 gives 3D * 400 + 200 + 10000 = 1F600, all hexadecimal.
    // Valid pairs start at 10000, so the 0 above cannot be mistaken for one.
    return (int64_t(High) - 0xD800) * 0x400 + (int64_t(Low) - 0xDC00) + 0x10000;
}

void SurrogatesPairFormat(char16_t High, char16_t Low, QString& S) {
    UnicodeFormat(QString::number(EncodeSurrogatesPair(High, Low), 16).toUpper(), S);
}

void UnicodeFormat(QStringView Text, QString& S) {
    QStringView t = Text;
    if (t.startsWith(u'$'))
        t = t.mid(1);
    else if (t.startsWith(u"0x") || t.startsWith(u"0X"))
        t = t.mid(2);
    S = QStringLiteral("U+") + t.toString();
}

void ThousandFormat(long double Value, QString& S) {
    const long double r = std::round(Value);  // halves away from zero
    // Format 'f' with no decimals never writes an exponent, which AddCommaToNumber would take for
    // a text that is no number.
    QString digits = QString::number(static_cast<double>(r), 'f', 0);
    // A value such as -0.4 rounds to negative zero, which would print with its sign.
    if (digits == QLatin1String("-0")) digits = QStringLiteral("0");
    AddCommaToNumber(digits, S);
}

void AddCommaToNumber(QStringView Text, QString& S) {
    const qsizetype n = Text.size();
    qsizetype intLen = 0;
    // Measures the part before the point, signs included; any other character means no number, and
    // the text is handed back as it came.
    while (intLen < n && Text[intLen] != u'.') {
        const QChar c = Text[intLen];
        if (!(c == u'+' || c == u'-' || (c >= u'0' && c <= u'9'))) {
            S = Text.toString();
            return;
        }
        ++intLen;
    }
    if (n == 0 || intLen <= 3) {
        S = Text.toString();
        return;
    }
    for (qsizetype i = intLen; i < n; ++i) {
        const QChar c = Text[i];
        if (c != u'.' && !(c >= u'0' && c <= u'9')) {
            S = Text.toString();
            return;
        }
    }
    QString out;
    out.reserve(n + intLen / 3);
    // The first group takes what is left over from groups of three: "1234567.89" has 7 integer
    // characters, so first is 1 and the result is "1,234,567.89".
    qsizetype first = intLen % 3;
    if (first == 0) first = 3;
    out += Text.left(first);
    for (qsizetype i = first; i < intLen; i += 3) {
        // A sign counts as a character of the integer part, so "-123" splits into "-" and "123";
        // this test prevents "-,123".
        if (out.back().isDigit()) out += u',';
        out += Text.mid(i, 3);
    }
    out += Text.mid(intLen);
    S = std::move(out);
}

void SetThousandComma(QString& Text) {
    QString s;
    AddCommaToNumber(Text, s);
    Text = std::move(s);
}

namespace {
// Copies the characters that the predicate accepts, in their order, without checking that the rest
// forms a number.
template <typename Keep>
QString keepOnly(QStringView text, Keep keep) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (keep(c)) out += c;
    return out;
}
}  // namespace

void GetNumberOnly(QStringView Text, QString& S) {
    S = keepOnly(Text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void RemoveCommaFromNumber(QStringView Text, QString& S) {
    S = keepOnly(Text, [](QChar c) { return c != u','; });
}

void ExtractNumber(QStringView Text, bool AllowPoint, QString& S) {
    // Signs are kept wherever they stand: "a1-2.5" gives "1-25", or "1-2.5" with AllowPoint.
    S = keepOnly(Text, [AllowPoint](QChar c) {
        return c == u'+' || c == u'-' || (c >= u'0' && c <= u'9') || (AllowPoint && c == u'.');
    });
}

void ModifyNumber16(QStringView Text, QString& S) {
    bool minus = false;
    QString kept;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (c == u'-') {
            // A minus anywhere in the text makes the result negative; its place is not checked.
            minus = true;
        } else if ((c >= u'1' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')) {
            kept += c;
        } else if (c == u'0') {
            // The 0 of a "0x" prefix is no digit of the number: "-0x1F" gives "-$1F", while "0A0"
            // keeps both zeros.
            const bool beforeX = i + 1 < Text.size() && (Text[i + 1] == u'x' || Text[i + 1] == u'X');
            if (!beforeX) kept += c;
        }
    }
    S = (minus ? QStringLiteral("-$") : QStringLiteral("$")) + kept;
}

int32_t StrToIntA(const QString& Text) {
    // Just the empty text means 0; a text of blanks goes on, is empty after trimming and raises.
    if (Text.isEmpty()) return 0;
    QStringView t = QStringView(Text).trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith(u"0x") || t.startsWith(u"0X")) {
        base = 16;
        t = t.mid(2);
    }
    // One sign has been taken off already; toLongLong would accept another, so "--5" has to be
    // refused here.
    bool ok = !t.isEmpty() && !t.startsWith(u'+') && !t.startsWith(u'-');
    const qint64 v = ok ? t.toLongLong(&ok, base) : 0;
    const qint64 value = negative ? -v : v;
    // Hexadecimal may use all 32 bits, decimal stops at INT32_MAX: "$FFFFFFFF" passes and the cast
    // below makes it -1, while "4294967295" raises.
    if (!ok || value < INT32_MIN || value > (base == 16 ? qint64(UINT32_MAX) : qint64(INT32_MAX)))
        throw EConvertError(QStringLiteral("'%1' は有効な整数値ではありません。").arg(Text));
    return static_cast<int32_t>(value);
}

namespace {
// ASCII digits only; full-width digits are compared as ordinary characters.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Compares two runs of digits by value, however long they are.
int compareDigitRuns(QStringView a, QStringView b) {
    while (a.size() > 1 && a[0] == u'0') a = a.mid(1);
    while (b.size() > 1 && b[0] == u'0') b = b.mid(1);
    // Without leading zeros the longer run is the larger number, and runs of equal length order by
    // their characters. Nothing is converted, so no run can overflow.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}
}  // namespace

int32_t CompareStrNumName(QStringView S1, QStringView S2, bool CaseSensitive) {
    const QString a = CaseSensitive ? S1.toString() : S1.toString().toLower();
    const QString b = CaseSensitive ? S2.toString() : S2.toString().toLower();
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const QChar c = a[i], d = b[j];
        if (!isDigit(c) || !isDigit(d)) {
            if (c != d) return c.unicode() < d.unicode() ? -1 : 1;
            ++i, ++j;
            continue;
        }
        qsizetype ie = i, je = j;
        while (ie < a.size() && isDigit(a[ie])) ++ie;
        while (je < b.size() && isDigit(b[je])) ++je;
        // Whole runs are compared once both sides stand on a digit: "a2" against "a10" compares 2
        // with 10 and gives -1, where plain character order would give 1.
        if (int r = compareDigitRuns(QStringView(a).mid(i, ie - i), QStringView(b).mid(j, je - j))) return r;
        i = ie, j = je;
    }
    // Reached when one text ends without a difference: "a1" comes before "a1b", and also before
    // "a01", whose run has the same value.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

int32_t CompareIntStr(QStringView S1, QStringView S2) {
    // Length first puts digit texts without leading zeros in numeric order: "9" before "10".
    if (S1.size() != S2.size()) return S1.size() < S2.size() ? -1 : 1;
    return CompStrW(S1, S2, NORM_IGNORECASE, LOCALE_JAPANESE);
}

int32_t GetRandomNumberFromStr(QStringView Text) {
    const QByteArray b = Text.toUtf8();
    // Unsigned, because the sum may wrap, which is undefined for signed integers. "ABCD" gives 65
    // * 66 * 67 + 68 = 287498; a last group of one or two bytes multiplies just those.
    uint32_t sum = 0;
    for (qsizetype i = 0; i < b.size(); i += 3) {
        uint32_t product = 1;
        for (qsizetype k = i; k < i + 3 && k < b.size(); ++k) product *= static_cast<unsigned char>(b[k]);
        sum += product;
    }
    return static_cast<int32_t>(sum);
}

int32_t GetRandomNumberFromStrPlus(QStringView Text) {
    const QByteArray b = Text.toUtf8();
    uint32_t sum = 0;
    // The order of the bytes does not matter: "AB" and "BA" both give 131.
    for (char c : b) sum += static_cast<unsigned char>(c);
    return static_cast<int32_t>(sum);
}

int32_t GetRandomNumberFromDateTime(const QDate& ADate, const QTime& ATime) {
    // A month counts as 30 days, so 31 January and 1 February of a year give the same day number.
    // The arithmetic is done in 64 bits and cut to 32 at the end.
    const int64_t days = int64_t(ADate.year()) * 365 + ADate.month() * 30 + ADate.day() - 584396;
    return static_cast<int32_t>(days * 1440 + ATime.hour() * 60 + ATime.minute());
}
