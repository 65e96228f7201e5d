/*
 * Picks the numbers out of matching names in one pass, then sorts them and drops repeats.
 */
#include "NumberedNames.h"

#include <QString>
#include <algorithm>

std::vector<int32_t> NumberedNames(const QStringList& Names, QStringView Prefix, QStringView Suffix, int32_t First,
                                   int32_t Last) {
    std::vector<int32_t> numbers;
    for (const QString& name : Names) {
        // Without the length test, "abc" would match prefix "ab" and suffix "bc" overlapping.
        if (name.size() <= Prefix.size() + Suffix.size() || !name.startsWith(Prefix, Qt::CaseInsensitive) ||
            !name.endsWith(Suffix, Qt::CaseInsensitive))
            continue;
        const QStringView digits = QStringView(name).mid(Prefix.size(), name.size() - Prefix.size() - Suffix.size());
        bool ok = false;
        const int32_t n = digits.toInt(&ok);
        // Comparing with the number's own text rejects "07", which toInt reads as 7.
        if (ok && n >= First && n <= Last && digits == QString::number(n)) numbers.push_back(n);
    }
    // Names differing in case can repeat a number; unique drops only neighbours, so sorting comes
    // first.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}
