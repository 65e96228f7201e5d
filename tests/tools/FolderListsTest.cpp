// The file manager's folder lists: the list files, the registry list by number, and the window of
// the folder for opening a file, driven with real keys and clicks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Regis.h"
#include "tools/Expl_OpenDirF.h"

namespace {

QString historyItemsKey() {
    return MirezaRegis().ControlsPath + QStringLiteral("Explorer_History\\Items\\");
}

// Stores rows the way the history is kept: "Count" and the folders by number.
void storeHistory(const QStringList& Dirs) {
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg && reg->OpenKey(historyItemsKey(), true));
    reg->WriteInteger(QStringLiteral("Count"), int32_t(Dirs.size()));
    for (int i = 0; i < Dirs.size(); ++i)
        reg->WriteString(QString::number(i + 1), Dirs[i]);
    reg->CloseKey();
}

QString utf16(const QByteArray& Bytes) {
    QString s;
    for (qsizetype i = 0; i + 1 < Bytes.size(); i += 2)
        s.append(QChar(char16_t(uint8_t(Bytes[i]) | (uint16_t(uint8_t(Bytes[i + 1])) << 8))));
    return s;
}

} // namespace

void PrintTo(const TFolderListRow& Row, std::ostream* Out) {
    *Out << (Row.No + u' ' + Row.Dir).toStdString();
}

TEST(FolderListFile, WritesTwoLinesPerRowAndReadsItBack) {
    const std::vector<TFolderListRow> rows{{"1", "/a"}, {"2", QStringLiteral("/b/日本")}};
    const QByteArray bytes = FolderListFileBytes(rows);
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(uint8_t(bytes[0]), 0xFF);
    EXPECT_EQ(uint8_t(bytes[1]), 0xFE);
    const QString text = utf16(bytes.mid(2));
    EXPECT_EQ(text, QStringLiteral("1\r\n/a\r\n2\r\n/b/日本\r\n"));
    EXPECT_EQ(ParseFolderListText(text), rows);
    // An empty list is an empty file, without the mark.
    EXPECT_TRUE(FolderListFileBytes({}).isEmpty());
}

TEST(FolderListFile, ParsingKeepsEveryRowThatHasAFolder) {
    struct Case {
        const char16_t* text;
        std::vector<TFolderListRow> rows;
    } cases[] = {
        // The last folder line without CR LF still counts.
        {u"1\r\n/a\r\n2\r\n/b", {{"1", "/a"}, {"2", "/b"}}},
        // A lone CR ends a line too; an empty line ends the list.
        {u"1\r/a\r\n\r\n2\r\n/b\r\n", {{"1", "/a"}}},
        // A number line without its folder is dropped.
        {u"1\r\n/a\r\n2\r\n", {{"1", "/a"}}},
        // Repeated numbers and non-numbers take the next free numbers, so none is lost by number.
        {u"1\r\n/a\r\n1\r\n/b\r\nx\r\n/c\r\n3\r\n/d\r\n",
         {{"1", "/a"}, {"4", "/b"}, {"5", "/c"}, {"3", "/d"}}},
        // A surrogate pair in a folder stays whole.
        {u"1\r\n/\U00020BB7\r\n", {{"1", QString::fromUtf16(u"/\U00020BB7")}}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ParseFolderListText(text), c.rows);
    }
}

TEST(FolderListRegistry, VanishedFoldersAreDroppedAndRowsRenumbered) {
    RegisOpen();
    QTemporaryDir tmp;
    const QString a = tmp.filePath("a"), b = tmp.filePath("b"), c = tmp.filePath("c");
    for (const QString& d : {a, b, c})
        ASSERT_TRUE(QDir().mkpath(d));
    storeHistory({a, b, c});
    ASSERT_TRUE(QDir(b).removeRecursively());
    const std::vector<TFolderListRow> expected{{"1", a}, {"2", c}};
    EXPECT_EQ(ReadFolderListItems(historyItemsKey()), expected);

    // Rows stored by their numbers come back in number order, whatever the order on screen; a
    // number beyond the row count is not lost.
    ASSERT_TRUE(QDir().mkpath(b));
    WriteFolderListItems(historyItemsKey(), {{"3", c}, {"1", a}, {"7", b}, {"2", b + "x"}});
    const std::vector<TFolderListRow> back{{"1", a}, {"2", c}, {"3", b}};
    EXPECT_EQ(ReadFolderListItems(historyItemsKey()), back);
    RegisClose();
}

TEST(FolderListWindow, OpenFileKindHandsBackAnExistingFolderOnly) {
    RegisOpen();
    QTemporaryDir tmp;
    const QString a = tmp.filePath("a"), gone = tmp.filePath("gone");
    for (const QString& d : {a, gone})
        ASSERT_TRUE(QDir().mkpath(d));
    storeHistory({gone, a});
    ScriptedResponder boxes;
    bool checked = false;
    whenShown<TExpl_OpenDirForm>([&](TExpl_OpenDirForm* f) {
        EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral("ファイルを開いたフォルダ - 履歴")));
        EXPECT_EQ(f->ExplorerBtn->text(), QStringLiteral("OK(&H)"));
        EXPECT_FALSE(f->AddBtn->isEnabled());
        EXPECT_FALSE(f->ReadBtn->isEnabled());
        ASSERT_EQ(f->Expl_DirListView->Count(), 2);
        // The first row's folder vanishes while the window shows.
        ASSERT_TRUE(QDir(gone).removeRecursively());
        QTest::keyClick(f->Expl_DirListView, Qt::Key_Return);
        EXPECT_EQ(boxes.LastText(), QStringLiteral("選択したフォルダは存在しません。"));
        EXPECT_TRUE(f->isVisible());
        // Enter with Shift does nothing; plain Enter on the second row takes it.
        QTest::keyClick(f->Expl_DirListView, Qt::Key_Down);
        QTest::keyClick(f->Expl_DirListView, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_TRUE(f->isVisible());
        QTest::keyClick(f->Expl_DirListView, Qt::Key_Return);
        checked = true;
    });
    EXPECT_EQ(Expl_OpenFileDir(nullptr), a);
    EXPECT_TRUE(checked);
    EXPECT_EQ(boxes.Shown.size(), 1u);
    // Closing stored the list again: the vanished folder is gone and the rest renumbered.
    const std::vector<TFolderListRow> left{{"1", a}};
    EXPECT_EQ(ReadFolderListItems(historyItemsKey()), left);
    RegisClose();
}

TEST(FolderListWindow, SelectionKindAddsDeletesReordersAndSavesItsFile) {
    RegisOpen();
    QTemporaryDir tmp;
    const QString a = tmp.filePath("a"), b = tmp.filePath("b");
    for (const QString& d : {a, b})
        ASSERT_TRUE(QDir().mkpath(d));
    ScriptedResponder boxes;
    auto* f = new TExpl_OpenDirForm;
    f->Expl_Open_Type = 1;
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_TRUE(f->AddBtn->isEnabled());
    f->SetRows({{"1", a}, {"2", b}});
    // Adding a listed folder names its place and adds nothing.
    CommonOptionDatas().GetFolderType = 1;
    whenShown<QFileDialog>([&](QFileDialog* d) {
        d->setDirectory(b);
        static_cast<QDialog*>(d)->accept();
    });
    QTest::keyClick(f->Expl_DirListView, Qt::Key_A);
    EXPECT_EQ(boxes.LastText(), b + QStringLiteral("\r\nは既に2番目にあります。"));
    EXPECT_EQ(f->Expl_DirListView->Count(), 2);
    // Down on the first row swaps the numbers' places.
    f->Expl_DirListView->setFocus();
    ShowItemIndex_ListView(f->Expl_DirListView, 0);
    QTest::keyClick(f->Expl_DirListView, Qt::Key_D);
    const std::vector<TFolderListRow> moved{{"1", b}, {"2", a}};
    EXPECT_EQ(f->Rows(), moved);
    // Saving writes the rows in screen order; reading the file back gives them again.
    const QString file = tmp.filePath("list.oes");
    f->SaveFileA(file);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), FolderListFileBytes(moved));
    in.close();
    // Delete asks first; No keeps the row, Yes removes it.
    boxes.Answer({mrNo, mrYes});
    QTest::keyClick(f->Expl_DirListView, Qt::Key_Delete);
    EXPECT_EQ(f->Expl_DirListView->Count(), 2);
    QTest::keyClick(f->Expl_DirListView, Qt::Key_Delete);
    ASSERT_EQ(f->Expl_DirListView->Count(), 1);
    EXPECT_EQ(f->Expl_DirListView->Item(0)->text(0), QStringLiteral("1"));
    f->LoadFileA(file);
    EXPECT_EQ(f->Rows(), moved);
    // An empty list saves an empty file, which then cannot be read.
    f->SetRows({});
    f->SaveFileA(file);
    EXPECT_EQ(QFileInfo(file).size(), 0);
    const size_t before = boxes.Shown.size();
    f->LoadFileA(file);
    EXPECT_GT(boxes.Shown.size(), before);
    EXPECT_EQ(f->Expl_DirListView->Count(), 0);
    CommonOptionDatas().GetFolderType = 0;
    f->close();
    RegisClose();
}
