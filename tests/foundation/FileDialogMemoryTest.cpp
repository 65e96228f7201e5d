/*
 * Checks what file dialogs remember under a name in the registry store, how filter strings are
 * taken apart, and how lists of extensions are read from text and from files. A filter is a row of
 * description and mask pairs separated by "|", and its positions count from 1. The store is usable
 * between RegisOpen and RegisClose.
 */
#include "Mireza_Regis.h"
#include "Mireza_Utils.h"

#include "TestSupport.h"
#include "platform/Exceptions.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

using testsupport::PathInHome;
using testsupport::WriteFile;

namespace {
// Writes the low byte first and adds no byte order mark, so a row that wants one puts it in front
// itself.
QByteArray utf16le(const QString& s) {
    QByteArray out;
    for (QChar c : s) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}
const QString kFilter = "テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*";
}  // namespace

TEST(FileDialogMemory, StoredPerNameWithDefaultsForANewName) {
    RegisOpen();
    // Filled with other values to prove that reading a new name overwrites them with the defaults,
    // empty texts and index 1.
    QString dir = "keep", ext = "keep", filter = "keep";
    int32_t index = 9;
    ReadReg_Dialog("SaveNewFile\\", dir, ext, filter, index);
    EXPECT_EQ(dir, "");
    EXPECT_EQ(ext, "");
    EXPECT_EQ(filter, "");
    EXPECT_EQ(index, 1);
    // Reading alone is enough to create the key for a new name.
    EXPECT_TRUE(AppRegistry()->KeyExists(MirezaRegis().ControlsPath + "SaveDialog\\SaveNewFile"));
    WriteReg_Dialog("SaveNewFile\\", "/home/u/文書", ".txt", "すべてのファイル(*.*)", 2);
    // A second name is written before the first is read back, so entries that shared a place would
    // be noticed.
    WriteReg_Dir_Ext("Website\\", "/w", ".htm");
    ReadReg_Dialog("SaveNewFile\\", dir, ext, filter, index);
    EXPECT_EQ(dir, "/home/u/文書");
    EXPECT_EQ(ext, ".txt");
    EXPECT_EQ(filter, "すべてのファイル(*.*)");
    EXPECT_EQ(index, 2);
    ReadReg_Dir_Ext("Website\\", dir, ext);
    EXPECT_EQ(dir, "/w");
    EXPECT_EQ(ext, ".htm");
    RegisClose();
    // Without the registry object the caller's values stay.
    dir = "mine";
    ReadReg_Dialog("SaveNewFile\\", dir, ext, filter, index);
    EXPECT_EQ(dir, "mine");
}

TEST(FileDialogMemory, FilterHelpers) {
    // Either half of a pair can match, the description or the mask. No match and empty text both
    // give 0.
    EXPECT_EQ(IndexOfFilter(kFilter, "すべてのファイル(*.*)"), 2);
    EXPECT_EQ(IndexOfFilter(kFilter, "*.txt"), 1);
    EXPECT_EQ(IndexOfFilter(kFilter, "*.*"), 2);
    EXPECT_EQ(IndexOfFilter(kFilter, "nowhere"), 0);
    EXPECT_EQ(IndexOfFilter(kFilter, ""), 0);
    struct Row {
        int index;
        const char* description;
    } rows[] = {{1, "テキストファイル(*.txt)"}, {2, "すべてのファイル(*.*)"}, {3, ""}, {0, ""}};
    // Positions outside the filter, here 0 and 3, clear the result.
    for (const Row& r : rows) {
        QString d = "x";
        GetFilterFromFilterIndex(kFilter, r.index, d);
        EXPECT_EQ(d, QString::fromUtf8(r.description)) << r.index;
    }
    // The extension comes from the bracket that holds a mask, so "(txt)" is passed over. Just the
    // first star is dropped, which leaves ".htm;*.html", and a missing closing bracket is
    // accepted.
    struct ExtRow {
        const char* description;
        const char* ext;
    } exts[] = {{"テキスト(*.txt)", ".txt"},
                {"HTML(*.htm;*.html)", ".htm;*.html"},
                {"Text (txt) files (*.txt)", ".txt"},
                {"none", ""},
                {"open (*.c", ".c"},
                {"(no dot)", ""}};
    for (const ExtRow& r : exts) {
        QString e = "x";
        GetExtFromFilter(QString::fromUtf8(r.description), e);
        EXPECT_EQ(e, QString::fromUtf8(r.ext)) << r.description;
    }
}

// A file dialog's entries: a last "|" adds none, and an empty filter still offers every file.
TEST(FileDialogMemory, DialogEntriesOfAFilter) {
    const QString all = "すべてのファイル(*)";
    // With masks, the bracketed part of the description is replaced by the real mask of the pair,
    // with blanks for ";" and * for *.*. So "C/C++(*.c;*.h)" gains the *.cpp that its description
    // left out.
    const struct {
        QString Filter;
        bool WithMasks;
        QStringList Entries;
    } rows[] = {
        {kFilter + "|", false, {"テキストファイル(*.txt)", "すべてのファイル(*.*)"}},
        {kFilter + "|", true, {"テキストファイル (*.txt)", "すべてのファイル (*)"}},
        {"C/C++(*.c;*.h)|*.c;*.cpp;*.h|", true, {"C/C++ (*.c *.cpp *.h)"}},
        {"", false, {all}},
        {"", true, {all}},
        {"|", true, {all}},
        {"no mask", false, {all}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Filter.toStdString() + (r.WithMasks ? " with masks" : ""));
        EXPECT_EQ(FileDialogFilters(r.Filter, r.WithMasks), r.Entries);
    }
}

TEST(FileDialogMemory, ExtensionLists) {
    // Each line gives one extension after comments, blanks and characters such as * / and ? are
    // removed, so "t x t" becomes a second "txt" and is dropped. Duplicates are compared with
    // case, which keeps "TXT".
    struct Row {
        QString text;
        QStringList exts;
    } rows[] = {
        {"", {}},
        {"txt\r\n.htm // comment\r\nt x t", {"txt", ".htm"}},
        {"txt\ntxt\nTXT", {"txt", "TXT"}},
        {"*.c\r\na/b\r\n\"q\"|<>?:\\", {".c", "ab", "q"}},
        {QString("𠀋x") + "\n//only comment\n", {"𠀋x"}},
    };
    for (const Row& r : rows) {
        // The old entry must be gone afterwards, as the list is replaced and not extended.
        QStringList exts{"old"};
        SetFileExts(r.text, exts);
        EXPECT_EQ(exts, r.exts) << r.text.toStdString();
    }
}

TEST(FileDialogMemory, ExtensionListFileLines) {
    // The byte order mark is optional. LF CR counts as one line break but CR CR as two, so
    // "a\n\rb\r\r" gives a, b and one empty line, and a break at the very end adds no further
    // line.
    struct Row {
        QByteArray bytes;
        QStringList lines;
    } rows[] = {
        {QByteArray("\xFF\xFE", 2) + utf16le("a\r\nb"), {"a", "b"}},
        {utf16le("a\n\rb\r\r"), {"a", "b", ""}},
        {utf16le("a\n\nb\n"), {"a", "", "b"}},
    };
    for (const Row& r : rows) {
        const QString path = PathInHome("exts.txt");
        WriteFile(path, r.bytes);
        EXPECT_EQ(ReadFileExtsLines(path), r.lines) << r.bytes.toHex().constData();
    }
    QPlainTextEdit memo;
    // The file still holds the bytes of the last row, so this depends on the order of the rows.
    ReadFileExtsFromFile(&memo, PathInHome("exts.txt"));
    EXPECT_EQ(memo.toPlainText(), "a\n\nb");
    EXPECT_THROW(ReadFileExtsLines(PathInHome("missing.txt")), EFileError);
}
