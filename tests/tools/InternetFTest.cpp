// The favourite-site file both ways (its exact bytes, a last address without CR LF, rows a damaged
// file leaves incomplete, numbers that repeat or are no numbers) and the look-ups by name and by
// address.
#include "tools/InternetF.h"

#include <gtest/gtest.h>

namespace {

// UTF-16LE bytes of Text after the byte-order mark.
QByteArray Fws(const QString& Text) {
    QByteArray b("\xFF\xFE", 2);
    for (const QChar c : Text) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

} // namespace

TEST(FavouriteSites, TheFileHoldsThreeLinesPerSiteAfterItsMark) {
    const std::vector<TWebSiteRow> rows{
        {QStringLiteral("1"), QStringLiteral("検索"), QStringLiteral("https://a.jp/")},
        {QStringLiteral("2"), QStringLiteral("𠮷野"), QStringLiteral("http://b.jp/?q=1")}};
    const QByteArray bytes = WebSiteFileBytes(rows);
    EXPECT_EQ(bytes, Fws(QStringLiteral("1\r\n検索\r\nhttps://a.jp/\r\n2\r\n𠮷野\r\nhttp://b.jp/?q=1\r\n")));
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(ParseWebSiteFile(bytes), rows);
}

TEST(FavouriteSites, ReadingTakesWhatTheFileHolds) {
    using Rows = std::vector<TWebSiteRow>;
    const struct {
        QByteArray Bytes;
        std::optional<Rows> Read;
    } cases[] = {
        // The last address without CR LF is the rest of the text.
        {Fws(QStringLiteral("1\r\nA\r\nhttp://a/\r\n2\r\nB\r\nhttp://b/")),
         Rows{{"1", "A", "http://a/"}, {"2", "B", "http://b/"}}},
        // A number without its address, and a number followed by an empty line, make no row.
        {Fws(QStringLiteral("1\r\nA\r\nhttp://a/\r\n2\r\nB")), Rows{{"1", "A", "http://a/"}}},
        {Fws(QStringLiteral("1\r\n\r\nhttp://a/\r\n")), Rows{}},
        // Repeated and non-numeric numbers take the next free ones.
        {Fws(QStringLiteral("3\r\nA\r\na\r\n3\r\nB\r\nb\r\nx\r\nC\r\nc\r\n")),
         Rows{{"3", "A", "a"}, {"4", "B", "b"}, {"5", "C", "c"}}},
        // Nothing changes for a file of no more than its mark, or without the mark.
        {QByteArray("\xFF\xFE", 2), std::nullopt},
        {QByteArray("1\r\nA\r\na\r\n"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseWebSiteFile(c.Bytes), c.Read) << c.Bytes.toHex().toStdString();
}

TEST(FavouriteSites, NamesCompareExactlyAndAddressesIgnoringCase) {
    const std::vector<TWebSiteRow> rows{{"1", "Site", "https://A.jp/x"}, {"2", "site", "https://b.jp/"}};
    EXPECT_EQ(GetWebNameIndex(rows, QStringLiteral("site")), 1);
    EXPECT_EQ(GetWebNameIndex(rows, QStringLiteral("SITE")), -1);
    EXPECT_EQ(GetWebAddressIndex(rows, QStringLiteral("https://a.JP/x")), 0);
    EXPECT_EQ(GetWebAddressIndex(rows, QStringLiteral("https://a.jp/X/")), -1);
}
