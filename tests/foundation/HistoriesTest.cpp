/*
 * Checks how the entries of a combo box are kept in history files and ordered in the list, and how
 * font size and integer texts are handled. A history is UTF-16LE text without a mark, one entry
 * per line; the tests write raw bytes, load them into a box and compare entries, or save a box and
 * compare bytes. Damaged files are refused as a whole, reported through a message that
 * ScriptedResponder records, and removed. The bounds kHistoryMaxEntries and kHistoryMaxEntryLength
 * hold for loading and saving alike, so that a saved history reads back without a message.
 */
#include "Mireza_Utils.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <gtest/gtest.h>

using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {
// Writes each 16-bit unit low byte first, for example U+6700 as 00 67. Units are not checked, so
// lone surrogates and NULs pass through and damaged files can be built from strings.
QByteArray utf16le(const QString& s) {
    QByteArray out;
    for (QChar c : s) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}
QStringList entries(const QComboBox& box) {
    QStringList l;
    for (int i = 0; i < box.count(); ++i) l << box.itemText(i);
    return l;
}
}  // namespace

TEST(Histories, SavedAsUtf16LeWithoutMarkEachEntryEndedByCrLf) {
    const QString path = PathInHome("ComboBox/Search_SearchComboBox.cbl");
    QComboBox box;
    // Spaces around an entry are kept, and an empty entry becomes a bare line end.
    box.addItems({"最新", " blank ", ""});
    SaveTextComboBox(&box, path);
    EXPECT_EQ(ReadFile(path), utf16le("最新\r\n blank \r\n\r\n"));
    // An empty list writes no bytes at all, not even a line end.
    box.clear();
    SaveTextComboBox(&box, path);
    EXPECT_EQ(ReadFile(path), QByteArray());
    // The folder does not exist, and the failed write is thrown to the caller instead of being
    // passed over.
    EXPECT_THROW(SaveTextComboBox(&box, PathInHome("x") + "/missing/dir/a.cbl"), EFileError);
}

TEST(Histories, LoadSplitsLikeAStringList) {
    // CR LF, CR and LF each end a line, and a last line needs no end. The end after the last entry
    // adds no empty entry, so "a\r\n\r\n" gives "a" and one empty entry. A leading FF FE is not
    // skipped; it stays in the first entry as U+FEFF.
    struct Row {
        QByteArray bytes;
        QStringList expected;
    } rows[] = {
        {utf16le("a\r\nb\r\n"), {"a", "b"}},
        {utf16le("a\rb\nc"), {"a", "b", "c"}},
        {utf16le("a\r\n\r\n"), {"a", ""}},
        {utf16le(""), {}},
        {QByteArray("\xFF\xFE", 2) + utf16le("x\r\n"), {QString(QChar(0xFEFF)) + "x"}},
    };
    for (const Row& r : rows) {
        const QString path = PathInHome("h.cbl");
        WriteFile(path, r.bytes);
        QComboBox box;
        // Loading replaces the list, so this entry must be gone afterwards.
        box.addItem("old");
        LoadTextComboBox(&box, path);
        EXPECT_EQ(entries(box), r.expected) << r.bytes.toHex().constData();
        EXPECT_EQ(box.currentIndex(), r.expected.isEmpty() ? -1 : 0);
    }
    QComboBox box;
    box.addItem("old");
    // A file that does not exist counts as an empty history.
    LoadTextComboBox(&box, PathInHome("none.cbl"));
    EXPECT_EQ(box.count(), 0);
}

// Damaged histories: each is told once, naming the file, and dropped; the box is left empty and the
// file removed, so that the damage is not written back.
TEST(Histories, ADamagedHistoryIsToldOnceAndDropped) {
    // Random units as a damaged disk or another program leaves them (a fixed seed: the same bytes
    // every run).
    QByteArray junk(1024 * 1024, Qt::Uninitialized);
    quint32 seed = 12345;
    for (char& c : junk) {
        seed = seed * 1103515245u + 12345u;
        // Unsigned arithmetic wraps around by definition, so the sequence is the same everywhere.
        // The upper bits are used because the low bits of such a generator repeat after a short
        // period.
        c = char(seed >> 16);
    }
    // Exactly at the limit; the row that adds "x" is one character over it, just as "too many
    // entries" is one entry over.
    const QString longest(kHistoryMaxEntryLength, QChar(u'あ'));
    // One row per kind of damage. "a\r\nbc" is 10 bytes, so chopping one leaves 9, an odd count
    // that ends inside a unit. A high surrogate must be followed by a low one, so a line end or
    // the end of the file after it is damage too.
    struct Row {
        const char* what;
        QByteArray bytes;
    } rows[] = {
        {"junk", junk},
        {"cut in a unit", utf16le("a\r\nbc").chopped(1)},
        {"a NUL", utf16le(QString("a\r\nb") + QChar(0) + "c\r\n")},
        {"a lone low surrogate", utf16le(QString("a") + QChar(0xDC00) + "\r\n")},
        {"a high surrogate before a line end", utf16le(QString("a") + QChar(0xD800) + "\r\nb\r\n")},
        {"a high surrogate at the end", utf16le(QString("a\r\nb") + QChar(0xD83D))},
        {"an entry too long", utf16le("a\r\n" + longest + "x\r\n")},
        {"too many entries", utf16le(QString("x\n").repeated(kHistoryMaxEntries + 1))},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row has its own file name, because a file is reported once per run and a shared
        // name would silence the later rows.
        const QString path = PathInHome(QStringLiteral("ComboBox/") + r.what + ".cbl");
        WriteFile(path, r.bytes);
        ScriptedResponder responder;
        QComboBox box;
        box.addItem("old");
        LoadTextComboBox(&box, path);
        EXPECT_EQ(box.count(), 0);
        EXPECT_FALSE(QFile::exists(path));
        // Stops here on failure, because the next check reads Shown[0].
        ASSERT_EQ(responder.Shown.size(), 1u);
        EXPECT_EQ(responder.Shown[0].Text,
                  PathInHome("ComboBox/") + "\r\n" + r.what +
                      ".cbl\r\n\r\nこの履歴ファイルは壊れているため、読み込みませんでした。\r\n"
                      "履歴は空になり、これから新しく記録されます。");
        // Damaged again in the same run: dropped without a second word.
        WriteFile(path, r.bytes);
        // The file is still dropped and the box emptied; the message alone is held back.
        LoadTextComboBox(&box, path);
        EXPECT_EQ(box.count(), 0);
        EXPECT_EQ(responder.Shown.size(), 1u);
        EXPECT_FALSE(QFile::exists(path));
    }
}

// A damaged history is found without reading it to the end.
TEST(Histories, TheReadStopsAtTheFirstDamage) {
    // The NUL unit sits at byte 6, right after the first entry, with 4 MiB behind it that need not
    // be read.
    QByteArray bytes = utf16le("a\r\n") + QByteArray(2, '\0') + QByteArray(4 * 1024 * 1024, 'a');
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    QStringList entries{"old"};
    EXPECT_FALSE(ReadHistoryEntries(device, kHistoryMaxEntries, entries));
    // The entry read before the damage is not handed out, and the old content is cleared as well.
    EXPECT_TRUE(entries.isEmpty());
    // The position shows how much was read; the bound leaves room for reading in blocks.
    EXPECT_LE(device.pos(), 128 * 1024);
}

// Histories at the bounds, and ones a box of fewer entries cannot hold, as their entries say.
TEST(Histories, HistoriesWithinTheBoundsReadBackByteForByte) {
    const QString longest(kHistoryMaxEntryLength, QChar(u'字'));
    QStringList many;
    // One digit per entry keeps the list at the limit of count while far from the limit of length;
    // repeated entries are allowed.
    for (int i = 0; i < kHistoryMaxEntries; ++i) many << QString::number(i % 10);
    // The third row holds a complete surrogate pair, which is valid where a lone half is not,
    // along with a tab and outer spaces. The last one starts with empty entries, which must not be
    // lost.
    const QStringList rows[] = {
        {longest, "b"},
        many,
        {QString("絵") + QChar(0xD83D) + QChar(0xDE00), "\t tab "},
        {"", "", "c"},
    };
    for (const QStringList& lines : rows) {
        const QString path = PathInHome("ComboBox/ok.cbl");
        const QByteArray bytes = HistoryBytesFromLines(lines);
        WriteFile(path, bytes);
        ScriptedResponder responder;
        QComboBox box;
        LoadTextComboBox(&box, path);
        EXPECT_TRUE(responder.Shown.empty());
        EXPECT_EQ(entries(box), lines);
        // Saving what was loaded must give the same bytes, so opening and closing a box does not
        // alter its history.
        SaveTextComboBox(&box, path);
        EXPECT_EQ(ReadFile(path), bytes);
    }
    // A list beyond the bounds is saved as far as a history holds it: the latest entries, none longer
    // than the longest, and so it reads back without a word.
    {
        QComboBox box;
        // This entry is one character too long and is left out, neither cut nor counted. The
        // entries of "many" then fill the history exactly, and "oldest" falls off the end.
        box.addItem(longest + "x");
        box.addItems(many);
        box.addItem("oldest");
        const QString path = PathInHome("ComboBox/bounded.cbl");
        SaveTextComboBox(&box, path);
        EXPECT_EQ(ReadFile(path), HistoryBytesFromLines(many));
        ScriptedResponder responder;
        LoadTextComboBox(&box, path);
        EXPECT_TRUE(responder.Shown.empty());
        EXPECT_EQ(entries(box), many);
    }
    // A box that holds fewer entries than the history has finds it damaged.
    const QString path = PathInHome("ComboBox/three.cbl");
    WriteFile(path, utf16le("a\r\nb\r\nc\r\n"));
    ScriptedResponder responder;
    QComboBox box;
    // The box's own maximum is a bound as well: three entries do not fit into two, and the history
    // is refused rather than cut.
    box.setMaxCount(2);
    LoadTextComboBox(&box, path);
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(responder.Shown.size(), 1u);
}

TEST(Histories, ClearDeletesTheFile) {
    const QString path = PathInHome("c.cbl");
    WriteFile(path, utf16le("a\r\n"));
    QComboBox box;
    box.addItem("a");
    // Clears the list and its file together, so the entries do not come back on the next load.
    ClearTextComboBox(&box, path);
    EXPECT_EQ(box.count(), 0);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Histories, LatestEntryOnTop) {
    // An entry already in the list moves to the top instead of appearing twice. When case is
    // ignored, "B" finds "b" and the spelling in the list stays; when case counts, "B" is added as
    // a new entry.
    struct Row {
        const char* op;  // "top" SetTopItem, "add" AddList, "addEmpty" AddList allowing empty
        QString text;
        bool caseSensitive;
        QStringList expected;
    } rows[] = {
        {"top", "b", true, {"b", "a", "c"}},     {"top", "a", true, {"a", "b", "c"}},
        {"top", "B", true, {"B", "a", "b", "c"}}, {"top", "B", false, {"b", "a", "c"}},
        {"add", "c", true, {"c", "a", "b"}},     {"add", "", true, {"a", "b", "c"}},
        {"addEmpty", "", true, {"", "a", "b", "c"}}, {"add", "new", false, {"new", "a", "b", "c"}},
    };
    for (const Row& r : rows) {
        QComboBox box;
        box.setEditable(true);
        box.addItems({"a", "b", "c"});
        // Starts on the last entry, so that a selection moved to the top can be told from one left
        // alone.
        box.setCurrentIndex(2);
        if (QString(r.op) == "top") SetTopItem_ComboBox(&box, r.text, r.caseSensitive);
        else AddList_ComboBox(r.text, &box, QString(r.op) == "addEmpty", r.caseSensitive);
        EXPECT_EQ(entries(box), r.expected) << r.op << " " << r.text.toStdString();
        // An empty text that is not allowed leaves the list and its selection alone.
        EXPECT_EQ(box.currentIndex(), QString(r.op) == "add" && r.text.isEmpty() ? 2 : 0);
    }
}

TEST(Histories, FontSizeListsAndIntegerCheck) {
    // The font picks the list of sizes, ignoring case in its name, and the current text picks the
    // entry. A size not in the list goes to one that is: 31 to 32, 100 to the largest, 72, and 3
    // to 5. An empty text gives 10.
    struct Row {
        const char* font;
        const char* current;
        const char* selected;
        int count;
    } rows[] = {{"ＭＳ ゴシック", "31", "32", 30}, {"Terminal", "11", "14", 5}, {"terminal", "40", "20", 5},
                {"System", "8", "13", 1},          {"Other", "", "10", 30},     {"Other", "100", "72", 30},
                {"Other", "3", "5", 30}};
    for (const Row& r : rows) {
        QComboBox box;
        box.setEditable(true);
        box.setEditText(QString::fromUtf8(r.current));
        ChangeFontSizeComboBox(&box, QString::fromUtf8(r.font));
        EXPECT_EQ(box.currentText(), r.selected) << r.font << " " << r.current;
        EXPECT_EQ(box.count(), r.count);
    }
    QComboBox bad;
    bad.setEditable(true);
    bad.setEditText("x");
    // An empty text has a default, but one that is not a number throws.
    EXPECT_THROW(ChangeFontSizeComboBox(&bad, "Other"), EConvertError);

    ScriptedResponder responder;
    for (const char* ok : {"0", "15"}) CheckIntText(nullptr, "間隔", ok);
    EXPECT_TRUE(responder.Shown.empty());
    // Zero is accepted; a negative number, a fraction and an empty text are each answered by one
    // message.
    for (const char* bad : {"-1", "1.5", ""}) CheckIntText(nullptr, "間隔", bad);
    ASSERT_EQ(responder.Shown.size(), 3u);
    EXPECT_EQ(responder.Shown[0].Text, QString("間隔： -1\r\n\r\n0 以上の整数を指定してください。"));
}
