// Joined files: the list of the joined-open dialog (adding, duplicates, moves, checks), the ".osf"
// settings files byte for byte, and a joined open of files in different encodings and line ends.
#include "fileio/OpenSerialFilesF.h"
#include "fileio/OpenDividedFilesF.h"

#include "../documents/DocumentWindowFixture.h"
#include "../shell/ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_IncDecs.h"
#include "shell/EditorMainF_Serial.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace testsupport;

namespace {

QString In(const QString& name) {
    return PathInHome(QStringLiteral("files/") + name);
}

// Builds the form in which the settings files are stored: the mark FF FE, then each 16-bit unit
// with its low byte first. "あ" (U+3042) becomes 42 30. A character outside the basic plane is
// written as its two surrogates.
QByteArray Utf16(const QString& text) {
    QByteArray b("\xFF\xFE", 2);
    for (QChar c : text) b += char(c.unicode() & 0xFF), b += char(c.unicode() >> 8);
    return b;
}

// Adds a row for file Name (created with Bytes) with encoding item Item and line-end set Set.
void AddRow(TOpenSerialFilesForm& f, const QString& Name, const QByteArray& Bytes, int Item, int32_t Set) {
    // The file is written before its name is added, so the row refers to a file that exists.
    WriteFile(In(Name), Bytes);
    f.AddFileNameComboBox->setEditText(In(Name));
    f.AddCharCodeComboBox->setCurrentIndex(Item);
    // -10 stands for the check box and is not put into the field itself. Set -10 gives a checked
    // box and -1 in the field; Set 213 gives a cleared box and 213.
    f.LineEndCode_InvalidCheck->setChecked(Set == -10);
    f.UseLineEndCodeSet = Set == -10 ? -1 : Set;
    // Calls the form directly and not through the button, so the dialog need not be shown.
    f.Add();
}

QStringList Column(const TOpenSerialFilesForm& f, int col) {
    QStringList out;
    for (int i = 0; i < f.OpenFilesListView->topLevelItemCount(); ++i)
        out << f.OpenFilesListView->topLevelItem(i)->text(col);
    return out;
}

// Leaves every row checked. CheckSelectItems works on the selection, hence selectAll; DidCheck is
// state the form keeps between calls, and it is cleared so that the outcome does not depend on an
// earlier call.
void CheckAll(TOpenSerialFilesForm& f) {
    f.OpenFilesListView->selectAll();
    f.DidCheck = false;
    f.CheckSelectItems();
}

}  // namespace

TEST(SerialFilesList, AddDuplicatesAndMoves) {
    DocumentWindowFixture fx;
    TOpenSerialFilesForm f;
    // Turns off the question before a deletion, so that the Delete key at the end of this test
    // acts at once.
    f.ConfirmDelete = false;
    AddRow(f, QStringLiteral("A"), "a", 1, -10);
    AddRow(f, QStringLiteral("B"), "b", 1, -10);
    // A file already in the list is refused, naming its row.
    AddRow(f, QStringLiteral("A"), "a", 1, -10);
    // The third call is refused, so the list still holds two rows and the message names row 1,
    // where A already is.
    EXPECT_EQ(f.OpenFilesListView->topLevelItemCount(), 2);
    EXPECT_TRUE(fx.responder.LastText().contains(QStringLiteral("第 1 行目に存在します。")));
    EXPECT_EQ(f.OpenFilesListView->topLevelItem(0)->checkState(0), Qt::Unchecked);  // added rows start unchecked
    f.CanDuplicateCheck->setChecked(true);
    // With duplicates allowed, the rows become A, B, A, C, B; the rest of the test builds on this
    // order.
    for (const char* n : {"A", "C", "B"}) AddRow(f, QString::fromLatin1(n), "x", 1, -10);
    const QStringList names = {In("A"), In("B"), In("A"), In("C"), In("B")};
    ASSERT_EQ(Column(f, TOpenSerialFilesForm::colFileName), names);

    struct Row {
        bool upper;
        QStringList kept;
    };
    // With upper true the first of each name stays: rows 1, 2 and 4, giving A, B, C. With false
    // the last stays: rows 3, 4 and 5, giving A, C, B.
    for (const Row& r : {Row{true, {In("A"), In("B"), In("C")}}, Row{false, {In("A"), In("C"), In("B")}}}) {
        TOpenSerialFilesForm g;
        g.CanDuplicateCheck->setChecked(true);
        for (const QString& n : names) {
            g.AddFileNameComboBox->setEditText(n);
            g.Add();
        }
        // The deletion is started with a current row set, as it would be from the list.
        g.OpenFilesListView->setCurrentItem(g.OpenFilesListView->topLevelItem(0));
        ScriptedResponder answers;
        g.DeleteDuplicateLines(r.upper);
        EXPECT_EQ(Column(g, TOpenSerialFilesForm::colFileName), r.kept) << r.upper;
        // The number column is rewritten after the deletion, so it has no gaps.
        EXPECT_EQ(Column(g, TOpenSerialFilesForm::colNo), QStringList({"1", "2", "3"}));
        // Two boxes: one before the deletion and the closing report, which gives 5 rows before and
        // 2 removed.
        ASSERT_EQ(answers.Shown.size(), 2u);
        EXPECT_TRUE(answers.LastText().contains(QStringLiteral("実行前の行数：     5 行")));
        EXPECT_TRUE(answers.LastText().contains(QStringLiteral("削除した重複行：     2 行")));
    }

    // Rows 4 and 5 selected and dropped on row 1 go to the top; with Ctrl to the end.
    QTreeWidget* list = f.OpenFilesListView;
    list->clearSelection();
    list->topLevelItem(3)->setSelected(true);
    list->topLevelItem(4)->setSelected(true);
    // The argument is a zero-based row. C and B, in that order, go before the first A: A B A C B
    // becomes C B A B A.
    f.MoveSelectedRows(0);
    EXPECT_EQ(Column(f, TOpenSerialFilesForm::colFileName), QStringList({In("C"), In("B"), In("A"), In("B"), In("A")}));
    EXPECT_EQ(Column(f, TOpenSerialFilesForm::colNo), QStringList({"1", "2", "3", "4", "5"}));
    // -1 means the end. The selection is not set again, so this also shows that the moved rows
    // stay selected: they return to the end and the list is A B A C B once more.
    f.MoveSelectedRows(-1);
    EXPECT_EQ(Column(f, TOpenSerialFilesForm::colFileName), QStringList({In("A"), In("B"), In("A"), In("C"), In("B")}));
    // Keys of the list: U and D move the current row, Delete deletes it.
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(3));
    QTest::keyClick(list, Qt::Key_U);
    // C goes from index 3 to index 2 and stays the current row, which is why the Delete key that
    // follows removes C and not its neighbour.
    EXPECT_EQ(list->topLevelItem(2)->text(TOpenSerialFilesForm::colFileName), In("C"));
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(Column(f, TOpenSerialFilesForm::colFileName), QStringList({In("A"), In("B"), In("A"), In("B")}));
}

// "開始順番" takes whole numbers from 0 to 100, typed or stepped with the up-down beside it.
TEST(SerialFilesList, TheStartNumberTakesWholeNumbersUpTo100) {
    DocumentWindowFixture fx;
    TOpenSerialFilesForm f;
    f.show();
    QCoreApplication::processEvents();
    auto* upDown = f.findChild<TIncDec*>(QStringLiteral("StartNumUpDown"));
    ASSERT_NE(upDown, nullptr);
    ASSERT_TRUE(upDown->isVisible());
    // Two pixels inside the upper button's edge; the point below is the same for the lower button.
    // With a Size() of 18 and a height of 40 the clicks would land at 16 and 24.
    const QPoint up(upDown->width() / 2, upDown->Size() - 2);
    const QPoint down(upDown->width() / 2, upDown->height() - upDown->Size() + 2);
    // Presses, then calls the timer's tick by hand instead of waiting for it, so the number of
    // steps is exact. One tick makes one step; the press alone adds none.
    const auto hold = [upDown](QPoint At, int Ticks) {
        QTest::mousePress(upDown, Qt::LeftButton, Qt::NoModifier, At);
        for (int i = 0; i < Ticks; ++i) upDown->TimerTick();
        QTest::mouseRelease(upDown, Qt::LeftButton, Qt::NoModifier, At);
    };
    hold(up, 2);
    EXPECT_EQ(f.StartNumEdit->text(), QStringLiteral("2"));
    f.StartNumEdit->setText(QStringLiteral("99"));
    // Three ticks from 99 would give 102; the value stops at the upper limit.
    hold(up, 3);
    EXPECT_EQ(f.StartNumEdit->text(), QStringLiteral("100"));
    hold(down, 1);
    EXPECT_EQ(f.StartNumEdit->text(), QStringLiteral("99"));
    f.StartNumEdit->clear();
    // Typed key by key: "2" is taken, "x" is refused, "5" gives 25, and "0" is refused because 250
    // is above 100.
    QTest::keyClicks(f.StartNumEdit, QStringLiteral("2x50"));
    EXPECT_EQ(f.StartNumEdit->text(), QStringLiteral("25"));
    hold(down, 1);
    EXPECT_EQ(f.StartNumEdit->text(), QStringLiteral("24"));
}

TEST(SerialFilesSettings, OsfFilesByteForByte) {
    DocumentWindowFixture fx;
    const QString osf = In(QStringLiteral("set.osf"));
    // This longer list is saved first to the same name, so that the save of three rows below has
    // to deal with entries already in the file.
    TOpenSerialFilesForm five;
    five.CanDuplicateCheck->setChecked(true);
    for (int i = 1; i <= 5; ++i) AddRow(five, QStringLiteral("f%1.txt").arg(i), "x", 1, -10);
    ASSERT_TRUE(five.SaveFileNames(osf));
    ::chmod(QFile::encodeName(osf).constData(), 0640);

    TOpenSerialFilesForm three;
    three.OpenFileNameComboBox->setEditText(QStringLiteral("/doc/代表.txt"));
    three.UseCharCodeComboBox->setCurrentIndex(8);
    three.UseLineEndCodeComboBox->setCurrentIndex(1);
    AddRow(three, QStringLiteral("a.txt"), "x", 1, -10);
    AddRow(three, QStringLiteral("b.txt"), "x", 8, 213);
    AddRow(three, QStringLiteral("c.txt"), "x", 5, -1);
    CheckAll(three);
    // One row is unchecked again, so that both values of the Check key occur in the file.
    three.OpenFilesListView->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // Writes over the file with five rows. The expected text below shows that existing keys are
    // updated in place and surplus ones are not removed.
    ASSERT_TRUE(three.SaveFileNames(osf));
    QString expected = QStringLiteral(
        "[Common]\r\nFileName=/doc/代表.txt\r\nCompress=0\r\nReadOnly=0\r\nStartNum=0\r\nContinue=0\r\n"
        "SaveWhenClosing=1\r\nUseCharCode_ItemIndex=8\r\nUseLineEndCode=1\r\nCtrlCode_0=1\r\nCtrlCode_1=1\r\n"
        "FileListCount=3\r\n\r\n[FileList]\r\n");
    // Columns are the check, the name and the encoding number, which is the item index plus one:
    // items 1, 8 and 5 are stored as 2, 9 and 6. The last two rows are left from the first save;
    // they are unchecked because nothing had checked them.
    const QString rows[5][3] = {{"1", In("a.txt"), "2"}, {"0", In("b.txt"), "9"}, {"1", In("c.txt"), "6"},
                                {"0", In("f4.txt"), "2"}, {"0", In("f5.txt"), "2"}};
    // The line-end value of each row in the same order; the last two again come from the first
    // save.
    const char* sets[5] = {"-10", "213", "-1", "-10", "-10"};
    // Each row gives four keys with its one-based number in front. For i = 1 they are 2_Check=0,
    // 2_FileName=, 2_CC-No=9 and 2_LEC_Set=213.
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1) + u'_';
        expected += n + QStringLiteral("Check=") + rows[i][0] + QStringLiteral("\r\n") + n + QStringLiteral("FileName=") +
                    rows[i][1] + QStringLiteral("\r\n") + n + QStringLiteral("CC-No=") + rows[i][2] +
                    QStringLiteral("\r\n") + n + QStringLiteral("LEC_Set=") + QLatin1String(sets[i]) +
                    QStringLiteral("\r\n");
    }
    expected += QStringLiteral("\r\n");
    // Compared as bytes, so the mark, the byte order and the line ends all count. The long tail
    // only makes a failure readable: it skips the two bytes of the mark and halves the length to
    // get characters.
    EXPECT_EQ(ReadFile(osf), Utf16(expected)) << QString::fromUtf16(reinterpret_cast<const char16_t*>(ReadFile(osf).constData() + 2), (ReadFile(osf).size() - 2) / 2).toStdString();
    // The mode 0640 set after the first save has survived the second one. Qt reports the owner's
    // rights a second time as those of the current user, hence both pairs of flags.
    EXPECT_EQ(QFile::permissions(osf) & 0x7777, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                    QFileDevice::ReadGroup);

    // Read back: three rows; "無効" follows "-10" only in first place.
    TOpenSerialFilesForm back;
    // Cleared beforehand, so that finding it checked after loading is the work of the load.
    back.LineEndCode_InvalidCheck->setChecked(false);
    ASSERT_TRUE(back.LoadSerialFileNames(osf));
    // FileListCount decides how many rows are read: the keys of rows 4 and 5 are in the file but
    // are ignored.
    EXPECT_EQ(Column(back, TOpenSerialFilesForm::colFileName), QStringList({In("a.txt"), In("b.txt"), In("c.txt")}));
    // Only the row with 213 shows CRLF being turned into something else; with -10 and -1 it stays
    // as it is.
    EXPECT_EQ(Column(back, TOpenSerialFilesForm::colCRLF), QStringList({"CRLF", "CR", "CRLF"}));
    EXPECT_EQ(back.OpenFilesListView->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(back.OpenFileNameComboBox->currentText(), QStringLiteral("/doc/代表.txt"));
    EXPECT_EQ(back.UseCharCodeComboBox->currentIndex(), 8);
    EXPECT_TRUE(back.LineEndCode_InvalidCheck->isChecked());

    const QString second = In(QStringLiteral("second.osf"));
    // Here -10 stands in the second row and 213 in the first. The box was checked by the previous
    // load, so it must be actively cleared now.
    WriteFile(second, Utf16(QStringLiteral("[Common]\r\nFileListCount=2\r\n\r\n[FileList]\r\n1_LEC_Set=213\r\n"
                                           "2_LEC_Set=-10\r\n")));
    ASSERT_TRUE(back.LoadSerialFileNames(second));
    EXPECT_FALSE(back.LineEndCode_InvalidCheck->isChecked());
    const QString bare = In(QStringLiteral("bare.osf"));
    // A count without any list section: two rows appear all the same, filled with defaults, namely
    // an empty name, encoding 0, line-end set -1 and a check mark.
    WriteFile(bare, Utf16(QStringLiteral("[Common]\r\nFileListCount=2\r\n")));
    ASSERT_TRUE(back.LoadSerialFileNames(bare));
    EXPECT_EQ(Column(back, TOpenSerialFilesForm::colFileName), QStringList({"", ""}));
    EXPECT_EQ(Column(back, TOpenSerialFilesForm::colCCNo), QStringList({"0", "0"}));
    EXPECT_EQ(Column(back, TOpenSerialFilesForm::colLECSet), QStringList({"-1", "-1"}));
    EXPECT_EQ(Column(back, TOpenSerialFilesForm::colLF), QStringList({"LF", "LF"}));
    EXPECT_EQ(back.OpenFilesListView->topLevelItem(0)->checkState(0), Qt::Checked);

    // A file without the UTF-16 mark is refused and the list stays.
    const QString utf8 = In(QStringLiteral("utf8.osf"));
    WriteFile(utf8, "[Common]\r\nFileListCount=1\r\n");
    // Remembered because boxes may have been shown before; the refusal has to add at least one.
    const size_t shown = fx.responder.Shown.size();
    EXPECT_FALSE(back.LoadSerialFileNames(utf8));
    EXPECT_GT(fx.responder.Shown.size(), shown);
    // The two rows are those of the previous load, so the list is not cleared before the file has
    // been accepted.
    EXPECT_EQ(back.OpenFilesListView->topLevelItemCount(), 2);

    // A read-only file is refused for writing and keeps its bytes and mode.
    ::chmod(QFile::encodeName(osf).constData(), 0444);
    const QByteArray before = ReadFile(osf);
    // The list with five rows is used, so a write that went through would change the bytes
    // compared below.
    EXPECT_FALSE(five.SaveFileNames(osf));
    EXPECT_TRUE(fx.responder.LastText().endsWith(QStringLiteral("は書き込み禁止です。")));
    EXPECT_EQ(ReadFile(osf), before);
    // The plain mode bits are read with stat, which lets them be compared directly with the octal
    // value given to chmod.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(osf).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST(SerialFilesOpen, ChecksExecuteAndJoinedOpen) {
    DocumentWindowFixture fx;
    // Three files in three encodings with three kinds of line ends.
    const QString a = In(QStringLiteral("a.txt")), b = In(QStringLiteral("b.txt")), c = In(QStringLiteral("c.txt"));
    QByteArray sjis;
    // The literal is split before each digit, as a hex escape takes in every hex digit that
    // follows: "\xA01" would be read as one number too large for a byte.
    sjis += "\x82\xA0" "1\r\n" "\x82\xA0" "2\r\n";  // "あ1", "あ2" in Shift_JIS
    WriteFile(a, sjis);
    WriteFile(b, QByteArray("\xEF\xBB\xBF") + QStringLiteral("い1\nい2\n").toUtf8());
    // No line end after the last line, so the joined document must not end with one either.
    WriteFile(c, Utf16(QStringLiteral("う1\rう2")));
    const QString docName = PathInHome(QStringLiteral("docs/joined.txt"));

    // The checks refuse an empty representative name; unchecked rows open an empty document
    // (JoinedOpenAddPage).
    {
        TOpenSerialFilesForm f;
        f.OpenFileNameComboBox->setEditText(docName);
        for (const QString& n : {a, b, c}) {
            f.AddFileNameComboBox->setEditText(n);
            // Item 0 means automatic detection, so the names expected in the encoding column come
            // from the files' bytes.
            f.AddCharCodeComboBox->setCurrentIndex(0);
            f.Add();
        }
        EXPECT_EQ(Column(f, TOpenSerialFilesForm::colCharCode),
                  QStringList({"Shift_JIS", "UTF-8(BOM)", "UTF-16LE(BOM)"}));
        // Takes the message boxes of this block in place of the fixture's responder.
        ScriptedResponder r;
        f.OpenFileNameComboBox->setEditText(QString());
        EXPECT_FALSE(f.Check(false));
        EXPECT_EQ(r.LastText(), QStringLiteral("代表ファイル名が設定されていません。"));

        // Line-end items: -10, the rows' own, the representative encoding's default, fixed ones.
        CheckAll(f);
        struct Row {
            int item;
            int representative;
            int32_t set;
        };
        // Item 0 gives -10 for each row. Item 2 depends on the representative encoding: 3, 6 and 1
        // give 333, 222 and 111. Items 3, 4 and 5 give 111, 222 and 333 whatever the encoding.
        for (const Row& row : {Row{0, 0, -10}, Row{2, 3, 333}, Row{2, 6, 222}, Row{2, 1, 111}, Row{3, 0, 111},
                               Row{4, 0, 222}, Row{5, 0, 333}}) {
            f.UseLineEndCodeComboBox->setCurrentIndex(row.item);
            f.UseCharCodeComboBox->setCurrentIndex(row.representative);
            // Has to come after both choices and before Execute, which fills the list with the
            // result.
            f.SetSerialFilesCharCode();
            std::vector<TSerialFilesListInfo> list;
            f.Execute(list);
            // Execute delivers the checked rows, and all three are checked at this point.
            ASSERT_EQ(list.size(), 3u);
            for (const auto& r2 : list) EXPECT_EQ(r2.SFL_LineEndCodeSet, row.set) << row.item << " " << row.representative;
        }
        // The representative encoding of item 0 is the first checked row's.
        f.UseCharCodeComboBox->setCurrentIndex(0);
        // With a.txt unchecked, b.txt becomes the first checked row, so its UTF-8 with a mark is
        // the encoding expected.
        f.OpenFilesListView->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        f.SetSerialFilesCharCode();
        EXPECT_EQ(f.SerialFilesCharCode, ccUTF8_BOM);
    }

    // Cancel leaves no list, no lock and no busy state.
    {
        ModalScript cancel({{QStringLiteral("OpenSerialFilesForm"),
                             [](QWidget* d) { static_cast<TOpenSerialFilesForm*>(d)->CloseBtn->click(); }}});
        // Returns only after the dialog has closed, so the script that closes it must exist before
        // this call.
        fx.main.DoOpenSerialFilesForm(osfNone);
        EXPECT_TRUE(cancel.Done());
        EXPECT_FALSE(MirezaDatas().AppWorking);
        EXPECT_FALSE(fx.main.FSerialFiles);
        EXPECT_FALSE(IsFileUsing(docName, false));
    }

    // A joined open of the three files, a missing fourth accepted, gives one document.
    ModalScript open({{QStringLiteral("OpenSerialFilesForm"), [&](QWidget* d) {
                           auto* f = static_cast<TOpenSerialFilesForm*>(d);
                           // Starts from an empty list, so that the document consists of the rows
                           // added here and no others.
                           f->OpenFilesListView->clear();
                           f->OpenFileNameComboBox->setEditText(docName);
                           f->UseLineEndCodeComboBox->setCurrentIndex(0);
                           for (const QString& n : {a, b, c}) {
                               f->AddFileNameComboBox->setEditText(n);
                               f->AddCharCodeComboBox->setCurrentIndex(0);
                               f->Add();
                           }
                           // The file exists while its row is added and is removed afterwards, so
                           // it is found missing on OK and not on adding.
                           WriteFile(In(QStringLiteral("gone.txt")), "x");
                           f->AddFileNameComboBox->setEditText(In(QStringLiteral("gone.txt")));
                           f->Add();
                           QFile::remove(In(QStringLiteral("gone.txt")));
                           // Needed because added rows start unchecked, and unchecked rows would
                           // be left out of the document.
                           CheckAll(*f);
                           // The click is queued and runs from the event loop once this handler
                           // has returned, so the dialog is not closed from within its own script
                           // step.
                           QTimer::singleShot(0, f->OkBtn, [f] { f->OkBtn->click(); });
                       }}});
    // Answers the question about the missing file. It must be set before the call, which does not
    // return until the open is finished.
    fx.responder.Answer({mrYes});
    fx.main.DoOpenSerialFilesForm(osfNone);
    EXPECT_TRUE(open.Done());
    EXPECT_TRUE(fx.responder.LastText().contains(QStringLiteral("は外部ファイルが存在しません。")));
    EXPECT_FALSE(MirezaDatas().AppWorking);
    EXPECT_FALSE(fx.main.FSerialFiles);
    // The name is free again after the open has succeeded, just as after Cancel.
    EXPECT_FALSE(IsFileUsing(docName, false));
    const int at = fx.main.GetMDIChildIndex(docName);
    ASSERT_GE(at, 0);
    const QString m = QString(QChar(CRLF_MARK));
    // The document holds one kind of line-end mark although the files used CRLF, LF and CR. Each
    // file follows the previous one directly, b.txt starting a new line only because a.txt ends
    // with one. The missing fourth adds no text.
    EXPECT_EQ(DocText(fx.main.ChildForms()[at]),
              QStringLiteral("あ1") + m + QStringLiteral("あ2") + m + QStringLiteral("い1") + m + QStringLiteral("い2") + m +
                  QStringLiteral("う1") + m + QStringLiteral("う2"));
}

TEST(SerialFilesOpen, MainMenuInsertItemsOpenTheDialogsForTheActiveDocument) {
    DocumentWindowFixture fx;
    // Runs pending events first, so that the menu has caught up with the current document. It may
    // return null after a failed expectation, so callers test the pointer before triggering.
    auto item = [&](const char* name) {
        QCoreApplication::processEvents();
        QAction* a = fx.main.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_TRUE(a && a->isEnabled()) << name;
        return a;
    };
    // Without a document the items are disabled and open nothing.
    QAction* plural = fx.main.menuBar()->findChild<QAction*>(QStringLiteral("InsertFileSerial_PluralItem"));
    ASSERT_TRUE(plural);
    EXPECT_FALSE(plural->isEnabled());
    // Triggering a disabled action does nothing, so no dialog opens here and no script is needed
    // to close one.
    plural->trigger();
    EXPECT_FALSE(MirezaDatas().AppWorking);

    TChildEditorForm* w = fx.Open();
    ASSERT_TRUE(w);
    // The active window and its editor are set by hand, so the items have a document to act on
    // without relying on window activation.
    fx.main.FActiveChild = w;
    fx.main.ActiveChildEditors = w->ChildEditor;
    for (const char* name : {"InsertFileSerial_PluralItem", "InsertFileBox_PluralItem"}) {
        // A new script for each item: Done() then shows that this item opened the dialog, and
        // Cancel ends it.
        ModalScript cancel({{QStringLiteral("OpenSerialFilesForm"),
                             [](QWidget* d) { static_cast<TOpenSerialFilesForm*>(d)->CloseBtn->click(); }}});
        if (QAction* a = item(name)) a->trigger();
        EXPECT_TRUE(cancel.Done()) << name;
        // Checked inside the loop, so the next item starts from an idle program.
        EXPECT_FALSE(MirezaDatas().AppWorking);
    }
    // The same round for the two items that lead to the other dialog; the script matches it by its
    // object name.
    for (const char* name : {"InsertFileSerial_DividedItem", "InsertFileBox_DividedItem"}) {
        ModalScript cancel({{QStringLiteral("OpenDividedFilesForm"),
                             [](QWidget* d) { static_cast<TOpenDividedFilesForm*>(d)->CloseBtn->click(); }}});
        if (QAction* a = item(name)) a->trigger();
        EXPECT_TRUE(cancel.Done()) << name;
        EXPECT_FALSE(MirezaDatas().AppWorking);
    }
}
