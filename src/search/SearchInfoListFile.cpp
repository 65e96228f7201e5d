/*
 * Turns the section of a search-information list file into rows of texts and back. The reader
 * first scans the section's key names to learn which row numbers exist, then asks for each value
 * of those rows by its composed key, so gaps in the file yield no empty rows. The writer numbers
 * the rows afresh from 1. Both go through the same key builder and the same name table, which
 * keeps what is written readable.
 */
#include "SearchInfoListFile.h"

#include "foundation/M_IniFiles.h"

#include <QSet>

// The position here is the position of the value in a row, and kSearchInfoRangeIndex,
// kSearchInfoRegExpIndex and kSearchInfoTimeIndex point into it. Moving or inserting a name shifts
// what those three defaults apply to, and changing a spelling makes existing files fall back to
// defaults.
const std::array<const char*, kSearchInfoValueCount> kSearchInfoBaseNames = {"No",
                                                                             "SearchType",
                                                                             "SearchWord",
                                                                             "ReplaceWord",
                                                                             "Character",
                                                                             "English",
                                                                             "Word",
                                                                             "Regular_Expression",
                                                                             "SWRW_Rep_Ctrl",
                                                                             "ReplaceRegular_Expression",
                                                                             "Replace:Undo",
                                                                             "SearchAnalysisRangeCharCount",
                                                                             "RegExpOption_Set",
                                                                             "SWRW_Del_CRLF",
                                                                             "Skip",
                                                                             "SkipCode",
                                                                             "SkipChars",
                                                                             "SkipCRLF",
                                                                             "StartTimeA"};

namespace {
const QString kSection = QStringLiteral("SI_File_Info");
const QString kCount = QStringLiteral("SearchInfoListCount");

// Row 3 with base name "Word" gives "3_Word".
QString Key(int32_t N, const char* Base) {
    return QString::number(N) + u'_' + QString::fromLatin1(Base);
}
} // namespace

TSearchInfoListTexts ReadSearchInfoListTexts(const TM_MemIniFile& Ini, const QString& Now) {
    TSearchInfoListTexts result;
    const int32_t count = Ini.ReadInteger(kSection, kCount, 0);
    // A negative count needs its own test: no row number passes the range check below, and 0
    // present rows is not less than, say, -2.
    if (count < 0) result.Damaged = true;
    // The row numbers that have at least one value: a count beyond them names rows that are not there.
    QSet<int32_t> present;
    for (const QString& name : Ini.ReadSection(kSection)) {
        // Only the first underscore separates the number, because base names contain underscores
        // too: "12_SWRW_Del_CRLF" gives 12. Keys without a leading number, such as the count
        // itself, leave ok false.
        const qsizetype bar = name.indexOf(u'_');
        bool ok = false;
        const int32_t n = bar > 0 ? name.left(bar).toInt(&ok) : 0;
        if (ok && n >= 1 && n <= count) present.insert(n);
    }
    // Numbers are unique and lie in 1 to count, so fewer than count means a gap: count 5 with rows
    // 1, 2 and 4 present reads three rows and reports damage.
    if (present.size() < count) result.Damaged = true;
    QList<int32_t> numbers(present.begin(), present.end());
    // A QSet has no defined order, so the rows' order comes from this sort.
    std::sort(numbers.begin(), numbers.end());
    for (const int32_t n : numbers) {
        QStringList v;
        v.reserve(kSearchInfoValueCount);
        for (int32_t i = 0; i < kSearchInfoValueCount; ++i) {
            QString def;
            if (i == 0) def = QString::number(n);
            else if (i == kSearchInfoRangeIndex) def = QStringLiteral("10000");
            else if (i == kSearchInfoRegExpIndex) def = QStringLiteral("N");
            else if (i == kSearchInfoTimeIndex) def = Now;
            QString text;
            Ini.ReadStringEx(kSection, Key(n, kSearchInfoBaseNames[size_t(i)]), def, text);
            v << text;
        }
        result.Rows.push_back(std::move(v));
    }
    return result;
}

void WriteSearchInfoListTexts(TM_MemIniFile& Ini, const std::vector<QStringList>& Rows) {
    int32_t n = 0;
    for (const QStringList& row : Rows) {
        ++n;
        // The first value is the new number, whatever the row held there; a row with too few
        // values writes empty texts for the rest.
        for (int32_t i = 0; i < kSearchInfoValueCount; ++i)
            Ini.WriteStringEx(kSection, Key(n, kSearchInfoBaseNames[size_t(i)]),
                              i == 0 ? QString::number(n) : row.value(i));
    }
    // Rows left in the file by a longer list have numbers above this count, which the reader
    // skips.
    Ini.WriteInteger(kSection, kCount, n);
}
