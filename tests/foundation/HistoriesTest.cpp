#include "Mireza_Utils.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "platform/Exceptions.h"

#include <QComboBox>
#include <QFile>
#include <gtest/gtest.h>

using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {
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
    box.addItems({"最新", " blank ", ""});
    SaveTextComboBox(&box, path);
    EXPECT_EQ(ReadFile(path), utf16le("最新\r\n blank \r\n\r\n"));
    box.clear();
    SaveTextComboBox(&box, path);
    EXPECT_EQ(ReadFile(path), QByteArray());
    EXPECT_THROW(SaveTextComboBox(&box, PathInHome("x") + "/missing/dir/a.cbl"), EFileError);
}

TEST(Histories, LoadSplitsLikeAStringList) {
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
        box.addItem("old");
        LoadTextComboBox(&box, path);
        EXPECT_EQ(entries(box), r.expected) << r.bytes.toHex().constData();
        EXPECT_EQ(box.currentIndex(), r.expected.isEmpty() ? -1 : 0);
    }
    QComboBox box;
    box.addItem("old");
    LoadTextComboBox(&box, PathInHome("none.cbl"));
    EXPECT_EQ(box.count(), 0);
}

TEST(Histories, ClearDeletesTheFile) {
    const QString path = PathInHome("c.cbl");
    WriteFile(path, utf16le("a\r\n"));
    QComboBox box;
    box.addItem("a");
    ClearTextComboBox(&box, path);
    EXPECT_EQ(box.count(), 0);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Histories, LatestEntryOnTop) {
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
        box.setCurrentIndex(2);
        if (QString(r.op) == "top") SetTopItem_ComboBox(&box, r.text, r.caseSensitive);
        else AddList_ComboBox(r.text, &box, QString(r.op) == "addEmpty", r.caseSensitive);
        EXPECT_EQ(entries(box), r.expected) << r.op << " " << r.text.toStdString();
        // An empty text that is not allowed leaves the list and its selection alone.
        EXPECT_EQ(box.currentIndex(), QString(r.op) == "add" && r.text.isEmpty() ? 2 : 0);
    }
}

TEST(Histories, FontSizeListsAndIntegerCheck) {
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
    EXPECT_THROW(ChangeFontSizeComboBox(&bad, "Other"), EConvertError);

    ScriptedResponder responder;
    for (const char* ok : {"0", "15"}) CheckIntText(nullptr, "間隔", ok);
    EXPECT_TRUE(responder.Shown.empty());
    for (const char* bad : {"-1", "1.5", ""}) CheckIntText(nullptr, "間隔", bad);
    ASSERT_EQ(responder.Shown.size(), 3u);
    EXPECT_EQ(responder.Shown[0].Text, QString("間隔： -1\r\n\r\n0 以上の整数を指定してください。"));
}
