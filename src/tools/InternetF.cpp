#include "InternetF.h"

#include <QStringList>

#include "Expl_OpenDirF.h"

QByteArray WebSiteFileBytes(const std::vector<TWebSiteRow>& Rows) {
    QStringList lines;
    for (const TWebSiteRow& row : Rows)
        lines << row.No << row.Name << row.Address;
    return ListFileBytes(lines);
}

std::optional<std::vector<TWebSiteRow>> ParseWebSiteFile(const QByteArray& Bytes) {
    if (Bytes.size() <= 2 || uint8_t(Bytes[0]) != 0xFF || uint8_t(Bytes[1]) != 0xFE) return std::nullopt;
    QString text;
    text.reserve((Bytes.size() - 2) / 2);
    for (qsizetype i = 2; i + 1 < Bytes.size(); i += 2)
        text.append(QChar(char16_t(uint8_t(Bytes[i]) | (uint16_t(uint8_t(Bytes[i + 1])) << 8))));
    const QStringList lines = ListFileLines(text);
    std::vector<TWebSiteRow> rows;
    QStringList numbers;
    // A number line without both its name and its address makes no row.
    for (qsizetype n = 0; n + 2 < lines.size(); n += 3) {
        rows.push_back({lines[n], lines[n + 1], lines[n + 2]});
        numbers.push_back(lines[n]);
    }
    numbers = FreeRowNumbers(numbers);
    for (size_t r = 0; r < rows.size(); ++r)
        rows[r].No = numbers[qsizetype(r)];
    return rows;
}

int32_t GetWebNameIndex(const std::vector<TWebSiteRow>& Rows, const QString& AWebName) {
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].Name == AWebName) return int32_t(i);
    return -1;
}

int32_t GetWebAddressIndex(const std::vector<TWebSiteRow>& Rows, const QString& AWebAddress) {
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].Address.compare(AWebAddress, Qt::CaseInsensitive) == 0) return int32_t(i);
    return -1;
}
