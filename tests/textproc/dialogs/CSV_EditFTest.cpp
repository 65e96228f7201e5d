// The CSV editing window driven as a user drives it: opened from the main window's menu, the target
// and output named in the file-name dialog, fields of a line picked in the viewer inserted through
// the insert dialog, an empty field added, and the job run; the output holds the chosen fields of
// every line. Also the checks before a run, the list edits, and the field option strings.
#include "textproc/dialogs/CSV_EditF.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidgetItem>
#include <climits>
#include <gtest/gtest.h>

#include "DocumentWindowFixture.h"
#include "ModalTestUtil.h"
#include "documents/FileViewerF.h"
#include "fileio/File_OpenF.h"
#include "editor/editing/EditorsControl.h"
#include "foundation/M_ChangeCharCodes.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/BinaryIO.h"
#include "PopupTestUtil.h"
#include "settings/ControlFontF.h"
#include "textproc/CSV_DelimiterF.h"
#include "foundation/M_IncDecs.h"
#include "textproc/dialogs/CSV_InsertF.h"
#include "textproc/dialogs/CSV_OptionF.h"
#include "textproc/dialogs/TP_SetFileF.h"
#include "settings/OtherFileNameOptionF.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewLayout.h"

using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

QByteArray SJis(const QString& Text) {
    QByteArray b;
    ToSJis(QStringView(Text), b);
    return b;
}

struct CSV_EditFTest : DocumentWindowFixture, ::testing::Test {
    TCSV_EditForm* f = nullptr;

    // The window starts from nothing kept by an earlier test.
    CSV_EditFTest() {
        QFile::remove(TCSV_EditForm::ListFileName());
        QFile::remove(TCSV_EditForm::ColumnFileName());
        AppRegistry()->DeleteKey(MirezaRegis().ControlsPath + QStringLiteral("CSV_Edit\\"));
        AppRegistry()->DeleteKey(MirezaRegis().ControlsPath + QStringLiteral("CSV_Insert\\"));
    }

    ~CSV_EditFTest() override {
        if (TCSV_EditForm* form = CSV_EditDatas().CSV_EditForm) form->close();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // Opens the window through the main window's menu item.
    void OpenFromMenu() {
        QAction* item = nullptr;
        for (QAction* a : main.menuBar()->findChildren<QAction*>(QStringLiteral("CSV_EditItem")))
            item = a;
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->text(), QStringLiteral("CSVファイル編集(&E)"));
        item->trigger();
        f = CSV_EditDatas().CSV_EditForm;
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        EXPECT_FALSE(f->isModal());
    }
    // Names target and output in the file-name dialog.
    void NameFiles(const QString& Target, const QString& Output) {
        whenShown<TTP_SetFileForm>([=](TTP_SetFileForm* d) {
            d->FileNameComboBox->setEditText(Target);
            d->OutputFileNameComboBox->setEditText(Output);
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(f->FileNameBtn, Qt::LeftButton);
    }
    // Picks line Line (0-based) of File in the viewer of the insert dialog, keeps the fields Wanted
    // (1-based) ticked and inserts them.
    void InsertFields(const QString& File, int Line, const QList<int>& Wanted,
                      QStringList* Listed = nullptr) {
        whenShown<TCSV_InsertForm>([=](TCSV_InsertForm* d) {
            d->FileNameComboBox->setEditText(File);
            whenShown<TFileViewerForm>([=](TFileViewerForm* v) {
                TCustomEditor* pane = v->FileViewer->MainEditor();
                for (int i = 0; i < Line; ++i)
                    QTest::keyClick(pane, Qt::Key_Down);
                QTest::mouseClick(v->GetBtn, Qt::LeftButton);
            });
            QTest::mouseClick(d->SetBtn, Qt::LeftButton);
            if (Listed)
                for (int i = 0; i < d->AddCSVListView->Count(); ++i)
                    *Listed << d->AddCSVListView->Item(i)->text(1);
            for (int i = 0; i < d->AddCSVListView->Count(); ++i)
                d->AddCSVListView->Item(i)->setCheckState(0, Wanted.contains(i + 1) ? Qt::Checked
                                                                                    : Qt::Unchecked);
            QTest::mouseClick(d->ExecBtn, Qt::LeftButton);
            QTest::mouseClick(d->CloseBtn, Qt::LeftButton);
        });
        QTest::mouseClick(f->InsertBtn, Qt::LeftButton);
    }
    void CloseWindow() {
        f->close();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        f = nullptr;
    }
    // The column-choice dialog through the header's pop-up menu.
    TListViewItemsForm* OpenColumnChoice() {
        auto* menu = f->findChild<QMenu*>(QStringLiteral("CSVListPopupMenu"));
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(10, 5),
                            f->CSVListView->header()->viewport()->mapToGlobal(QPoint(10, 5)));
        QApplication::sendEvent(f->CSVListView->header()->viewport(), &e);
        f->findChild<QAction*>(QStringLiteral("ShowListItemPopItem"))->trigger();
        menu->hide();
        QTest::qWait(50);
        return ListViewItemsDatas().ListViewItemsForm;
    }
    QStringList Column(int Column) const {
        QStringList out;
        for (int i = 0; i < f->RowCount(); ++i)
            out << f->Cell(i, Column);
        return out;
    }
};

// An ini text as the settings files hold it: UTF-16LE after its byte-order mark.
QByteArray Utf16Bom(const QString& Text) {
    QByteArray b("\xFF\xFE", 2);
    b.append(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2);
    return b;
}

// What a user sees of the window's settings and list, to tell whether anything changed.
QStringList Shown(const TCSV_EditForm* f) {
    QStringList s{f->ObjectNameLabel->text(),
                  f->OutputNameLabel->text(),
                  f->CharCodeNameLabel->text(),
                  f->DelimiterLabel->text(),
                  QString::number(f->LineEndCodeComboBox->currentIndex()),
                  QString::number(f->FileEndMethod()),
                  QString::number(f->FileEndLineCount()),
                  QString::number(f->StandardCharCodeCheck->isChecked()),
                  QString::number(f->StandardLineEndCodeCheck->isChecked()),
                  QString::number(f->StandardDelimiterCheck->isChecked()),
                  QString::number(f->ConfirmDeletePopItem->isChecked()),
                  QString::number(f->UsedCharCode)};
    for (int i = 0; i < f->RowCount(); ++i) {
        QString row = f->CSVListView->Item(i)->checkState(0) == Qt::Checked ? QStringLiteral("x") : QString();
        for (int k = 0; k < TCSV_EditForm::ceCount; ++k)
            row += u'|' + f->Cell(i, k);
        s << row;
    }
    return s;
}

} // namespace

TEST_F(CSV_EditFTest, EveryButtonBesideTheListShowsWholeAtTheDefaultAndTheLeastHeight) {
    OpenFromMenu();
    for (const int height : {460, f->minimumHeight()}) {
        SCOPED_TRACE(height);
        f->resize(548, height);
        QCoreApplication::processEvents();
        ASSERT_EQ(f->height(), height);
        QList<QPushButton*> bottom;
        for (const char* name : {"ExecBtn", "OutputBtn", "CloseBtn", "HelpBtn"})
            bottom << f->findChild<QPushButton*>(QString::fromLatin1(name));
        QRect previous;
        for (const char* name : {"InsertBtn", "StandardBtn", "OptionBtn", "EmptyBtn", "DeliteBtn", "ClearBtn",
                                 "SelectBtn", "UpBtn", "DownBtn", "ReadBtn", "WriteBtn"}) {
            auto* b = f->findChild<QPushButton*>(QString::fromLatin1(name));
            ASSERT_NE(b, nullptr) << name;
            EXPECT_TRUE(b->isVisible()) << name;
            EXPECT_TRUE(f->rect().contains(b->geometry())) << name;
            EXPECT_GE(b->height(), 19) << name;
            EXPECT_FALSE(b->geometry().intersects(previous)) << name;
            for (QPushButton* o : bottom) EXPECT_FALSE(b->geometry().intersects(o->geometry())) << name;
            previous = b->geometry();
        }
    }
}

TEST_F(CSV_EditFTest, SettingsSavedUnderANameWithoutExtensionComeBackWithTheirList) {
    OpenFromMenu();
    const QString p = PathInHome(QStringLiteral("data/p.csv"));
    f->ObjectNameLabel->setText(p);
    f->OutputNameLabel->setText(PathInHome(QStringLiteral("data/out.csv")));
    f->CharCodeNameLabel->setText(QStringLiteral("UTF-8"));
    f->UseDelimiter = '\t';
    f->SetDelimiterLabel();
    f->LineEndCodeComboBox->setCurrentIndex(3);
    f->StandardLineEndCodeCheck->setChecked(true);
    f->StandardDelimiterCheck->setChecked(true);
    f->FileEndMethodRadio1->setChecked(true);
    // A count beyond 32 bits.
    f->SetFileEndLineCount(5000000000);
    f->ConfirmDeletePopItem->setChecked(false);
    f->UsedCharCode = ccEUC_JP;
    std::vector<TAddCSVFieldInfo> fields{{3, QStringLiteral("例")}, {1, QStringLiteral("\"a,b\"")}};
    f->InsertCSVDatas(p, ccUTF8, '\t', &fields, true);
    f->AddEmpty();
    f->CSVListView->Item(1)->setCheckState(0, Qt::Unchecked);
    const QStringList saved = Shown(f);
    ASSERT_EQ(f->RowCount(), 3);

    const QString dir = PathInHome(QStringLiteral("sets"));
    QDir().mkpath(dir);
    whenShown<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->windowTitle(), GetCaption(QStringLiteral("「CSVファイル編集」の設定を保存")));
        AnswerFileDialog(d, dir + QStringLiteral("/x"));
    });
    QTest::mouseClick(f->WriteBtn, Qt::LeftButton);
    // The name without extension was offered ".cfe"; the list went beside it.
    const QByteArray cfe = ReadFile(dir + QStringLiteral("/x.cfe"));
    ASSERT_TRUE(cfe.startsWith("\xFF\xFE"));
    EXPECT_FALSE(ReadFile(dir + QStringLiteral("/x.cfel")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/x")));

    // Everything changed, then read back.
    f->CSVListView->clear();
    f->ObjectNameLabel->clear();
    f->OutputNameLabel->clear();
    f->CharCodeNameLabel->clear();
    f->UseDelimiter = ',';
    f->SetDelimiterLabel();
    f->LineEndCodeComboBox->setCurrentIndex(1);
    f->StandardLineEndCodeCheck->setChecked(false);
    f->StandardDelimiterCheck->setChecked(false);
    f->FileEndMethodRadio0->setChecked(true);
    f->SetFileEndLineCount(0);
    f->ConfirmDeletePopItem->setChecked(true);
    f->UsedCharCode = ccNone;
    const QStringList names = f->FileNameList;
    responder.Shown.clear();
    whenShown<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->windowTitle(), GetCaption(QStringLiteral("「CSVファイル編集」の設定を読み込む")));
        AnswerFileDialog(d, dir + QStringLiteral("/x.cfe"));
    });
    QTest::mouseClick(f->ReadBtn, Qt::LeftButton);
    EXPECT_TRUE(responder.Shown.empty()) << responder.LastText().toStdString();
    EXPECT_EQ(Shown(f), saved);
    EXPECT_EQ(f->CSVListView->ItemIndex(), 0);
    // A settings file's list carries no file names: the window's own stay.
    EXPECT_EQ(f->FileNameList, names);
}

TEST_F(CSV_EditFTest, ForeignOrDamagedSettingsChangeNothingAndAreReported) {
    OpenFromMenu();
    const QString dir = PathInHome(QStringLiteral("sets"));
    QDir().mkpath(dir);
    const QString good = dir + QStringLiteral("/good.cfe");
    f->ObjectNameLabel->setText(PathInHome(QStringLiteral("t.csv")));
    std::vector<TAddCSVFieldInfo> fields{{2, QStringLiteral("b")}};
    f->InsertCSVDatas(PathInHome(QStringLiteral("t.csv")), ccShift_JIS, ',', &fields, true);
    f->SaveCSV_EditInfos(good);
    const QByteArray goodList = ReadFile(good + u'l');
    ASSERT_FALSE(goodList.isEmpty());
    // What the window shows before each attempt: different from the good file's.
    f->ObjectNameLabel->setText(QStringLiteral("before"));
    f->AddEmpty();
    const QStringList before = Shown(f);

    const QString ini = QStringLiteral("[Common]\r\nObjectFileName=after\r\n");
    QByteArray rowsBeyondTheEnd = goodList;
    rowsBeyondTheEnd[0] = char(100);
    QByteArray badCheck = goodList;
    badCheck[4] = char(2);
    struct Case {
        const char* what;
        QByteArray cfe, cfel;
        bool listNamed;
        QString says;
    };
    const Case cases[] = {
        {"another kind of settings", Utf16Bom(QStringLiteral("[TP_File_Info]\r\nFileListCount=0\r\n")),
         goodList, false, QStringLiteral("設定ファイルではありません")},
        {"a line end out of range", Utf16Bom(ini + QStringLiteral("LineEndCodeType=9\r\n")), goodList, false,
         QStringLiteral("壊れている")},
        {"a delimiter out of range", Utf16Bom(ini + QStringLiteral("UseDelimiter=300\r\n")), goodList, false,
         QStringLiteral("壊れている")},
        {"more rows than the list holds", Utf16Bom(ini), rowsBeyondTheEnd, true,
         QStringLiteral("壊れている")},
        {"a list cut inside a row", Utf16Bom(ini), goodList.left(40), true, QStringLiteral("壊れている")},
        {"a check state of 2", Utf16Bom(ini), badCheck, true, QStringLiteral("壊れている")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = dir + QStringLiteral("/bad.cfe");
        WriteFile(name, c.cfe);
        WriteFile(name + u'l', c.cfel);
        responder.Shown.clear();
        EXPECT_FALSE(f->LoadCSV_EditInfos(name));
        ASSERT_EQ(responder.Shown.size(), 1u);
        EXPECT_TRUE(responder.LastText().contains(c.says)) << responder.LastText().toStdString();
        EXPECT_TRUE(responder.LastText().contains(QStringLiteral("bad.cfe")));
        EXPECT_EQ(responder.LastText().contains(QStringLiteral("bad.cfel")), c.listNamed);
        EXPECT_EQ(Shown(f), before);
    }
    // Without the byte-order mark the settings are refused, and the list beside them is still taken.
    const QString noMark = dir + QStringLiteral("/nomark.cfe");
    WriteFile(noMark, ini.toUtf8());
    WriteFile(noMark + u'l', goodList);
    responder.Shown.clear();
    EXPECT_FALSE(f->LoadCSV_EditInfos(noMark));
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("UTF-16LE(BOM)ではありません")));
    EXPECT_EQ(f->ObjectNameLabel->text(), QStringLiteral("before"));
    ASSERT_EQ(f->RowCount(), 1);
    EXPECT_EQ(f->Cell(0, TCSV_EditForm::ceExample), QStringLiteral("b"));
    // The good pair still reads.
    responder.Shown.clear();
    EXPECT_TRUE(f->LoadCSV_EditInfos(good));
    EXPECT_TRUE(responder.Shown.empty());
    EXPECT_EQ(f->ObjectNameLabel->text(), PathInHome(QStringLiteral("t.csv")));
    EXPECT_EQ(f->RowCount(), 1);
}

TEST(CSV_EditListFile, EndsAfterWholePartsAreKeptCutValuesAreDamage) {
    // One row, the ten widths, the font, then two file names.
    QByteArray bytes;
    plat::BinaryWriter w(bytes);
    const auto text = [&](const QString& S) {
        w.U16(uint16_t(S.size()));
        w.Utf16(S);
    };
    w.I32(1);
    w.U8(0);
    for (int k = 1; k < TCSV_EditForm::ceCount; ++k)
        text(QStringLiteral("c%1").arg(k));
    const qsizetype rowsEnd = bytes.size();
    for (int k = 0; k < TCSV_EditForm::ceCount; ++k)
        w.U16(uint16_t(10 + k));
    const qsizetype widthsEnd = bytes.size();
    text(QStringLiteral("Sans"));
    w.U16(12);
    const qsizetype fontEnd = bytes.size();
    w.I32(2);
    text(QStringLiteral("/a.csv"));
    text(QStringLiteral("/b.csv"));
    struct Case {
        qsizetype size;
        bool whole;
        size_t widths;
        bool font, names;
    };
    const Case cases[] = {
        {bytes.size(), true, 10, true, true},  {rowsEnd, true, 0, false, false},
        {rowsEnd + 6, true, 3, false, false},  {rowsEnd + 5, false, 0, false, false},
        {widthsEnd, true, 10, false, false},   {widthsEnd + 4, false, 0, false, false},
        {fontEnd, true, 10, true, false},      {bytes.size() - 2, false, 0, false, false},
        {rowsEnd - 1, false, 0, false, false}, {3, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        TCSV_EditForm::TListFileData d;
        EXPECT_EQ(TCSV_EditForm::ParseFile_CSV_List(bytes.left(c.size), true, d), c.whole);
        if (!c.whole) continue;
        ASSERT_EQ(d.Rows.size(), 1u);
        EXPECT_FALSE(d.Rows[0].Checked);
        EXPECT_EQ(d.Rows[0].Texts[8], QStringLiteral("c9"));
        EXPECT_EQ(d.Widths.size(), c.widths);
        EXPECT_EQ(d.HasFont, c.font);
        EXPECT_EQ(d.HasFileNames, c.names);
        if (c.names) {
            EXPECT_EQ(d.FileNames, (QStringList{"/a.csv", "/b.csv"}));
        }
    }
    // Without file names the same bytes are whole: what follows the font is not read.
    TCSV_EditForm::TListFileData d;
    EXPECT_TRUE(TCSV_EditForm::ParseFile_CSV_List(bytes.left(fontEnd + 3), false, d));
    EXPECT_FALSE(d.HasFileNames);
}

TEST_F(CSV_EditFTest, FromTheMenuToAnOutputOfTheChosenFieldsOfEveryLine) {
    const QString a = PathInHome(QStringLiteral("in/a.csv"));
    const QString out = PathInHome(QStringLiteral("out/joined.csv"));
    const QByteArray second = SJis(QStringLiteral("日本語のテキスト"));
    WriteFile(a, "a,\"b,c\",,d\r\n\"x\r\ny\"," + second + ",3,4\r\n");
    QDir().mkpath(PathInHome(QStringLiteral("out")));
    OpenFromMenu();
    NameFiles(a, out);
    EXPECT_EQ(f->ObjectNameLabel->text(), a);
    EXPECT_EQ(f->OutputNameLabel->text(), out);
    EXPECT_EQ(f->CharCodeNameLabel->text(), QStringLiteral("Shift_JIS"));
    EXPECT_EQ(f->LineEndCodeComboBox->currentText(), QStringLiteral("文字コード → CRLF"));

    // The first line split: the quoted field keeps its quotes and its delimiter, the empty one is there.
    QStringList listed;
    InsertFields(a, 0, {2, 4}, &listed);
    EXPECT_EQ(listed, (QStringList{"a", "\"b,c\"", "", "d"}));
    ASSERT_EQ(f->RowCount(), 2);
    EXPECT_EQ(Column(TCSV_EditForm::ceField), (QStringList{"2", "4"}));
    EXPECT_EQ(Column(TCSV_EditForm::ceStandard), (QStringList{"●", ""}));
    EXPECT_EQ(Column(TCSV_EditForm::ceFN), (QStringList{"1", "1"}));
    EXPECT_EQ(Column(TCSV_EditForm::ceDelimiter), (QStringList{"0x2C", "0x2C"}));
    EXPECT_EQ(Column(TCSV_EditForm::ceFileName), (QStringList{"a.csv", "a.csv"}));
    // An empty field before the current row, which is the first inserted one.
    QTest::mouseClick(f->EmptyBtn, Qt::LeftButton);
    EXPECT_EQ(Column(TCSV_EditForm::ceExample), (QStringList{"[空項目]", "\"b,c\"", "d"}));
    EXPECT_EQ(Column(TCSV_EditForm::ceNo), (QStringList{"1", "2", "3"}));

    responder.Shown.clear();
    QTest::mouseClick(f->ExecBtn, Qt::LeftButton);
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_EQ(responder.LastText(), QStringLiteral("CSVファイル編集は\r\n最後まで無事に実行しました。"));
    EXPECT_EQ(ReadFile(out), ",\"b,c\",d\r\n," + second + ",4\r\n");
    EXPECT_EQ(ReadFile(a), "a,\"b,c\",,d\r\n\"x\r\ny\"," + second + ",3,4\r\n");
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(MirezaDatas().AppWorking);

    // Closed and opened again, the list and the names come back.
    f->close();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(CSV_EditDatas().CSV_EditForm, nullptr);
    OpenFromMenu();
    EXPECT_EQ(f->ObjectNameLabel->text(), a);
    EXPECT_EQ(f->OutputNameLabel->text(), out);
    EXPECT_EQ(Column(TCSV_EditForm::ceExample), (QStringList{"[空項目]", "\"b,c\"", "d"}));
    EXPECT_EQ(Column(TCSV_EditForm::ceStandard), (QStringList{"", "●", ""}));
    EXPECT_EQ(f->FileNameList, QStringList{a});
}

TEST_F(CSV_EditFTest, ChecksBeforeARunInTheirOrder) {
    const QString a = PathInHome(QStringLiteral("a.csv"));
    WriteFile(a, "1,2\r\n");
    OpenFromMenu();
    const auto run = [&] {
        responder.Shown.clear();
        QTest::mouseClick(f->ExecBtn, Qt::LeftButton);
        return responder.Shown.empty() ? QString() : responder.Shown.front().Text;
    };
    EXPECT_EQ(run(), QStringLiteral("対象ファイルが指定されていません。"));
    f->ObjectNameLabel->setText(a);
    EXPECT_EQ(run(), QStringLiteral("出力ファイルが指定されていません。"));
    f->OutputNameLabel->setText(PathInHome(QStringLiteral("o.csv")));
    EXPECT_EQ(run(), QStringLiteral("CSVリストにデータが一つもありません。"));
    std::vector<TAddCSVFieldInfo> fields{{1, "1"}, {2, "2"}};
    f->InsertCSVDatas(a, ccShift_JIS, ',', &fields, true);
    for (int i = 0; i < f->RowCount(); ++i)
        f->CSVListView->Item(i)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(run(), QStringLiteral("CSVリストで一行も選択されていません。"));
    f->CSVListView->Item(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(run(),
              QStringLiteral("CSVリストで基準ファイルは、\r\nチェックが付いている行を指定してください。"));
    // An empty field marked as the standard file while the line count follows the standard file.
    f->CSVListView->SetItemIndex(0);
    f->InsertCSVDatas(QString(), ccNone, ',', nullptr, false);
    f->CSVListView->SetItemIndex(0);
    QTest::mouseClick(f->StandardBtn, Qt::LeftButton);
    EXPECT_EQ(run(), QStringLiteral(
                         "CSVリストで[空項目]の行が基準ファイルに指定されています。\r\nこの場合は、\r\n"
                         "　その他 ＞ 出力ファイル行数 ＞ 方法 ＞ 指定行数\r\nを選択、指定してください。"));
    // The same list under a given count of two lines runs without a standard file.
    f->FileEndMethodRadio1->setChecked(true);
    EXPECT_EQ(f->Cell(0, TCSV_EditForm::ceStandard), QStringLiteral("○"));
    f->FileEndEdit->setText(QStringLiteral("2"));
    EXPECT_EQ(run(), QStringLiteral("CSVファイル編集は\r\n最後まで無事に実行しました。"));
    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("o.csv"))), ",2\r\n,\r\n");
    // An output that is one of the inputs is refused: the job would replace what it reads.
    f->OutputNameLabel->setText(a);
    EXPECT_EQ(run(), QStringLiteral("対象ファイルと出力ファイルは同じ名前にすることはできません。"));
    EXPECT_EQ(ReadFile(a), "1,2\r\n");
}

TEST_F(CSV_EditFTest, InsertingBeforeARowDeletingAndTheFileNumbers) {
    OpenFromMenu();
    const QString p = PathInHome(QStringLiteral("p.csv")), q = PathInHome(QStringLiteral("q.csv"));
    std::vector<TAddCSVFieldInfo> five{{1, "p1"}, {2, "p2"}, {3, "p3"}, {4, "p4"}, {5, "p5"}};
    f->InsertCSVDatas(p, ccShift_JIS, ',', &five, true);
    // Three fields before row 2 of five: rows 2 to 4 are the new ones in their order, selected.
    f->CSVListView->SetItemIndex(1);
    std::vector<TAddCSVFieldInfo> three{{1, "q1"}, {2, "q2"}, {3, "q3"}};
    f->InsertCSVDatas(q, ccUTF8, '\t', &three, false);
    EXPECT_EQ(Column(TCSV_EditForm::ceExample),
              (QStringList{"p1", "q1", "q2", "q3", "p2", "p3", "p4", "p5"}));
    EXPECT_EQ(Column(TCSV_EditForm::ceFN), (QStringList{"1", "2", "2", "2", "1", "1", "1", "1"}));
    EXPECT_EQ(f->Cell(1, TCSV_EditForm::ceDelimiter), QStringLiteral("0x9"));
    EXPECT_EQ(f->CSVListView->ItemIndex(), 1);
    QList<int> selected;
    for (int i = 0; i < f->RowCount(); ++i)
        if (f->CSVListView->Item(i)->isSelected()) selected << i;
    EXPECT_EQ(selected, (QList<int>{1, 2, 3}));

    // Deleting every row of p: p leaves the file list and q's rows become file 1. Deleting the
    // standard row hands the mark to the row that becomes current.
    f->ConfirmDeletePopItem->setChecked(false);
    EXPECT_EQ(f->Cell(0, TCSV_EditForm::ceStandard), QStringLiteral("●"));
    for (int n = 0; n < 5; ++n) {
        const int row = Column(TCSV_EditForm::ceExample).indexOf(QStringLiteral("p%1").arg(n + 1));
        f->CSVListView->SetItemIndex(row);
        QTest::keyClick(f->CSVListView, Qt::Key_Delete);
    }
    EXPECT_EQ(Column(TCSV_EditForm::ceExample), (QStringList{"q1", "q2", "q3"}));
    EXPECT_EQ(Column(TCSV_EditForm::ceFN), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(f->FileNameList, QStringList{q});
    EXPECT_EQ(Column(TCSV_EditForm::ceStandard).join(QString()), QStringLiteral("●"));
    EXPECT_EQ(Column(TCSV_EditForm::ceNo), (QStringList{"1", "2", "3"}));
}

TEST(CSV_EditFieldOption, StringsParsedWithAndWithoutExpansion) {
    struct Case {
        QString option;
        bool expand;
        uint8_t quote;
        bool crlfOn;
        QByteArray crlf, codeA;
        char codeACh;
    };
    const Case cases[] = {
        {QStringLiteral("０"), true, 0, false, "\\n", "", 0},
        {QStringLiteral("１\t○"), true, 1, true, "", "", 0},
        {QStringLiteral("５\t×\\n"), false, 5, false, "\\n", "", 0},
        {QStringLiteral("３\t○ \t\t\t○0x2c\t;"), true, 3, true, " ", ";", ','},
        {QString(), true, 0, false, "\\n", "", 0},
        // A quote item other than a full-width 0 to 5 gives type 0.
        {QStringLiteral("６\t○"), true, 0, true, "", "", 0},
        {QStringLiteral("12\t○"), true, 0, true, "", "", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.option.toStdString() + (k.expand ? " expanded" : ""));
        TCSVFile_EditInfo info;
        TCSV_EditForm::CalcFieldOption(k.option, info, k.expand);
        EXPECT_EQ(info.DblQuartType, k.quote);
        EXPECT_EQ(info.CSVOption.Contains(coCRLF), k.crlfOn);
        EXPECT_EQ(info.CRLF_S, k.crlf);
        EXPECT_EQ(info.CR_S, QByteArray("\\r"));
        EXPECT_EQ(info.LF_S, QByteArray("\\l"));
        EXPECT_EQ(info.CodeA_S, k.codeA);
        EXPECT_EQ(info.CodeA_S0.isEmpty(), k.codeACh == 0);
    }
    // Expanded, the escape is no longer its two characters.
    TCSVFile_EditInfo info;
    TCSV_EditForm::CalcFieldOption(QStringLiteral("５\t×\\n"), info, true);
    EXPECT_FALSE(info.CSVOption.Contains(coCRLF));
    EXPECT_NE(info.CRLF_S, QByteArray("\\n"));
    EXPECT_FALSE(info.CRLF_S.isEmpty());
}

namespace {

// A layout of the ten columns in the order Orders, each display column captioned as its field.
QByteArray LayoutBytes(const std::vector<uint8_t>& Orders) {
    static const char* const captions[] = {"No",         "基準",   "FN",         "項目",       "項目例",
                                           "オプション", "区切り", "文字コード", "ファイル名", "フォルダ名"};
    TListViewLayout layout;
    layout.ItemOrders = Orders;
    layout.Columns.resize(Orders.size());
    for (size_t k = 0; k < Orders.size(); ++k)
        layout.Columns[Orders[k] % Orders.size()] = {QString::fromUtf8(captions[k]), uint8_t(k == 3 ? 1 : 0),
                                                     int32_t(40 + k)};
    return ListViewLayoutBytes(layout);
}

} // namespace

TEST_F(CSV_EditFTest, ReorderedColumnsShowTheirFieldsAndTheListFileKeepsFieldOrder) {
    // The field number and its example change places on screen.
    const std::vector<uint8_t> orders{0, 1, 2, 4, 3, 5, 6, 7, 8, 9};
    WriteFile(TCSV_EditForm::ColumnFileName(), LayoutBytes(orders));
    responder.Shown.clear();
    OpenFromMenu();
    EXPECT_TRUE(responder.Shown.empty()) << responder.LastText().toStdString();
    EXPECT_EQ(f->CSVListView->headerItem()->text(3), QStringLiteral("項目例"));
    EXPECT_EQ(f->CSVListView->headerItem()->text(4), QStringLiteral("項目"));
    EXPECT_EQ(f->CSVListView->columnWidth(4), 43);
    const QString p = PathInHome(QStringLiteral("p.csv"));
    std::vector<TAddCSVFieldInfo> fields{{7, QStringLiteral("seven")}};
    f->InsertCSVDatas(p, ccShift_JIS, ',', &fields, true);
    EXPECT_EQ(f->CSVListView->Item(0)->text(3), QStringLiteral("seven"));
    EXPECT_EQ(f->CSVListView->Item(0)->text(4), QStringLiteral("7"));
    CloseWindow();

    // The work list holds the fields in their own order, whatever the screen shows.
    TCSV_EditForm::TListFileData data;
    ASSERT_TRUE(TCSV_EditForm::ParseFile_CSV_List(ReadFile(TCSV_EditForm::ListFileName()), true, data));
    ASSERT_EQ(data.Rows.size(), 1u);
    EXPECT_EQ(data.Rows[0].Texts[TCSV_EditForm::ceField - 1], QStringLiteral("7"));
    EXPECT_EQ(data.Rows[0].Texts[TCSV_EditForm::ceExample - 1], QStringLiteral("seven"));
    TListViewLayout kept;
    ASSERT_TRUE(ReadListViewLayoutFile(TCSV_EditForm::ColumnFileName(), TCSV_EditForm::ceCount, 0, kept));
    EXPECT_EQ(kept.ItemOrders, orders);

    OpenFromMenu();
    EXPECT_EQ(f->Cell(0, TCSV_EditForm::ceField), QStringLiteral("7"));
    EXPECT_EQ(f->Cell(0, TCSV_EditForm::ceExample), QStringLiteral("seven"));
    EXPECT_EQ(f->CSVListView->Item(0)->text(3), QStringLiteral("seven"));
}

TEST_F(CSV_EditFTest, ADamagedColumnLayoutIsReportedAndTheDesignColumnsStay) {
    QByteArray cut = LayoutBytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    cut.chop(3);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"the row number not first", LayoutBytes({1, 0, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"a column twice", LayoutBytes({0, 1, 2, 3, 3, 5, 6, 7, 8, 9})},
        {"a column beyond the ten", LayoutBytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 10})},
        {"a width cut in two", cut},
        {"the order alone, cut", QByteArray("\x00\x01\x02", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(TCSV_EditForm::ColumnFileName(), c.bytes);
        responder.Shown.clear();
        OpenFromMenu();
        EXPECT_EQ(responder.Shown.size(), 1u);
        EXPECT_EQ(f->CSV_E_ItemOrders, (std::array<int32_t, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(f->CSVListView->headerItem()->text(3), QStringLiteral("項目"));
        EXPECT_EQ(f->CSVListView->headerItem()->text(9), QStringLiteral("フォルダ名"));
        CloseWindow();
    }
}

TEST_F(CSV_EditFTest, TheListMenuShowsTheHeaderPartOnTheHeaderAndTheRowsPartBelowIt) {
    OpenFromMenu();
    std::vector<TAddCSVFieldInfo> fields{{1, QStringLiteral("a")}};
    f->InsertCSVDatas(PathInHome(QStringLiteral("p.csv")), ccShift_JIS, ',', &fields, true);
    auto* menu = f->findChild<QMenu*>(QStringLiteral("CSVListPopupMenu"));
    ASSERT_NE(menu, nullptr);
    const auto action = [&](const char* Name) { return f->findChild<QAction*>(QString::fromLatin1(Name)); };
    // Opens the menu where a right click at Pos of Widget would, and tells which parts show.
    const auto popup = [&](QWidget* Widget, QPoint Pos) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, Pos, Widget->mapToGlobal(Pos));
        QApplication::sendEvent(Widget, &e);
        QTest::qWait(20);
        const bool m1 = action("M1_CancelPopItem")->isVisible(), m2 = action("M2_CancelPopItem")->isVisible();
        menu->hide();
        return std::pair{m1, m2};
    };
    const QRect row = f->CSVListView->visualItemRect(f->CSVListView->Item(0));
    EXPECT_EQ(popup(f->CSVListView->viewport(), row.center()), std::pair(false, true));
    EXPECT_EQ(popup(f->CSVListView->header()->viewport(), QPoint(10, 5)), std::pair(true, false));

    // The rows part's commands are the buttons' commands.
    popup(f->CSVListView->viewport(), row.center());
    EXPECT_TRUE(action("OptionPopItem")->isEnabled());
    EXPECT_TRUE(action("ReadPopItem")->isEnabled());
    action("EmptyPopItem")->trigger();
    QTest::qWait(20);
    EXPECT_EQ(Column(TCSV_EditForm::ceExample), (QStringList{"[空項目]", "a"}));
    // The header part fits the columns to what they hold.
    EXPECT_EQ(f->CSVListView->columnWidth(9), 300);
    popup(f->CSVListView->header()->viewport(), QPoint(10, 5));
    action("ModifyColumnWidthPopItem")->trigger();
    QTest::qWait(20);
    EXPECT_LT(f->CSVListView->columnWidth(9), 300);
}

TEST_F(CSV_EditFTest, ColumnsReorderedInTheColumnDialogKeepEachFieldInItsPlace) {
    OpenFromMenu();
    std::vector<TAddCSVFieldInfo> fields{{5, QStringLiteral("five")}};
    f->InsertCSVDatas(PathInHome(QStringLiteral("p.csv")), ccShift_JIS, ',', &fields, true);
    TListViewItemsForm* d = OpenColumnChoice();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle().endsWith(QStringLiteral("CSVリストの項目表示設定")), true)
        << d->windowTitle().toStdString();
    // The example moves before the field number.
    d->ItemOrderListView->SetItemIndex(4);
    QTest::mouseClick(d->UpBtn, Qt::LeftButton);
    QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    EXPECT_EQ(f->CSV_E_ItemOrders, (std::array<int32_t, 10>{0, 1, 2, 4, 3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(f->CSVListView->headerItem()->text(3), QStringLiteral("項目データ例"));
    EXPECT_EQ(f->CSVListView->Item(0)->text(3), QStringLiteral("five"));
    EXPECT_EQ(f->Cell(0, TCSV_EditForm::ceField), QStringLiteral("5"));
    EXPECT_EQ(f->Cell(0, TCSV_EditForm::ceExample), QStringLiteral("five"));
    // The dialog works on the window's own order: it closes with the window.
    CloseWindow();
    EXPECT_EQ(ListViewItemsDatas().ListViewItemsForm, nullptr);
}

namespace {

// The horizontal middle of the dark pixels (the text) in Rect of Image; 0 when there are none.
double InkMiddle(const QImage& Image, QRect Rect) {
    int least = INT_MAX, most = INT_MIN;
    for (int y = Rect.top(); y <= Rect.bottom(); ++y)
        for (int x = Rect.left(); x <= Rect.right(); ++x)
            if (qGray(Image.pixel(x, y)) < 96) {
                least = std::min(least, x);
                most = std::max(most, x);
            }
    return least > most ? 0 : (least + most) / 2.0;
}

} // namespace

TEST_F(CSV_EditFTest, TheStandardColumnIsCentredAndTheColumnChoiceNamesTheExampleInFull) {
    OpenFromMenu();
    const auto header = [&](int C) { return f->CSVListView->headerItem()->text(C); };
    const auto centred = [&](int C) {
        return (Qt::Alignment(f->CSVListView->headerItem()->textAlignment(C)) & Qt::AlignHCenter) != 0;
    };
    // The list's own captions, "基準" alone centred; the column infos name the example in full.
    ASSERT_EQ(f->CSV_E_ColumnInfos.size(), size_t(TCSV_EditForm::ceCount));
    for (int k = 0; k < TCSV_EditForm::ceCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(centred(k), k == TCSV_EditForm::ceStandard);
        EXPECT_EQ(f->CSV_E_ColumnInfos[size_t(k)].Alignment & Qt::AlignHorizontal_Mask,
                  k == TCSV_EditForm::ceStandard ? Qt::AlignHCenter : Qt::AlignLeft);
        EXPECT_EQ(f->CSV_E_ColumnInfos[size_t(k)].Caption,
                  k == TCSV_EditForm::ceExample ? QStringLiteral("項目データ例") : header(k));
    }
    EXPECT_EQ(header(TCSV_EditForm::ceExample), QStringLiteral("項目例"));

    // The standard mark stands in the middle of its cell.
    std::vector<TAddCSVFieldInfo> fields{{1, QStringLiteral("a")}};
    f->InsertCSVDatas(PathInHome(QStringLiteral("p.csv")), ccShift_JIS, ',', &fields, true);
    ASSERT_EQ(f->Cell(0, TCSV_EditForm::ceStandard), QStringLiteral("●"));
    f->CSVListView->clearSelection();
    QTreeWidgetItem* row = f->CSVListView->Item(0);
    const QRect cell = f->CSVListView->visualRect(f->CSVListView->indexFromItem(row, TCSV_EditForm::ceStandard));
    const double middle = InkMiddle(f->CSVListView->viewport()->grab().toImage(), cell);
    EXPECT_NEAR(middle, cell.center().x(), 4.0) << cell.left() << ".." << cell.right();

    // The stored layout keeps the alignment and reads back.
    CloseWindow();
    TListViewLayout kept;
    ASSERT_TRUE(ReadListViewLayoutFile(TCSV_EditForm::ColumnFileName(), TCSV_EditForm::ceCount, 0, kept));
    EXPECT_EQ(kept.Columns[TCSV_EditForm::ceStandard].Alignment, 2);
    EXPECT_EQ(kept.Columns[TCSV_EditForm::ceExample].Alignment, 0);
    OpenFromMenu();
    EXPECT_TRUE(centred(TCSV_EditForm::ceStandard));
    EXPECT_EQ(header(TCSV_EditForm::ceExample), QStringLiteral("項目例"));

    // The column choice lists the full caption and puts it on the list; it is kept and read back too.
    TListViewItemsForm* d = OpenColumnChoice();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ItemOrderListView->Item(TCSV_EditForm::ceExample)->text(1), QStringLiteral("項目データ例"));
    QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    EXPECT_EQ(header(TCSV_EditForm::ceExample), QStringLiteral("項目データ例"));
    EXPECT_TRUE(centred(TCSV_EditForm::ceStandard));
    CloseWindow();
    OpenFromMenu();
    EXPECT_EQ(header(TCSV_EditForm::ceExample), QStringLiteral("項目データ例"));
    EXPECT_TRUE(centred(TCSV_EditForm::ceStandard));
    EXPECT_FALSE(centred(TCSV_EditForm::ceExample));
}

TEST_F(CSV_EditFTest, ADamagedWorkListIsReportedAtShowAndLeftAsItIs) {
    // Two rows announced, one there.
    QByteArray bytes;
    plat::BinaryWriter w(bytes);
    w.I32(2);
    w.U8(1);
    for (int k = 1; k < TCSV_EditForm::ceCount; ++k) {
        w.U16(1);
        w.Utf16(QStringLiteral("x"));
    }
    bytes.append(QByteArray(19, '\0'));
    bytes.chop(1);
    WriteFile(TCSV_EditForm::ListFileName(), bytes);
    responder.Shown.clear();
    OpenFromMenu();
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("CSV_Edit_List_Files.mzd")));
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("壊れている")));
    EXPECT_EQ(f->RowCount(), 0);
    EXPECT_EQ(ReadFile(TCSV_EditForm::ListFileName()), bytes);
}

// Rows dragged within the list move before the row dropped on (Shift: to the top, Ctrl: to the
// end), keeping their file numbers, options and the standard mark, and are numbered anew.
TEST_F(CSV_EditFTest, DraggedRowsMoveWithTheirFileNumbersAndTheStandardMark) {
    OpenFromMenu();
    std::vector<TAddCSVFieldInfo> p{{1, "p1"}, {2, "p2"}}, q{{1, "q1"}, {2, "q2"}};
    f->InsertCSVDatas(PathInHome(QStringLiteral("p.csv")), ccShift_JIS, ',', &p, true);
    f->InsertCSVDatas(PathInHome(QStringLiteral("q.csv")), ccShift_JIS, ';', &q, true);
    f->SetCell(3, TCSV_EditForm::ceOption, QStringLiteral("１"));
    ASSERT_EQ(Column(TCSV_EditForm::ceExample), (QStringList{"p1", "p2", "q1", "q2"}));
    ASSERT_EQ(Column(TCSV_EditForm::ceStandard), (QStringList{"●", "", "", ""}));
    // Drops the selected rows Rows on row Target with the keys Keys.
    const auto drag = [&](QList<int> Rows, int Target, Qt::KeyboardModifiers Keys) {
        f->CSVListView->clearSelection();
        for (int r : Rows)
            f->CSVListView->Item(r)->setSelected(true);
        QMimeData data;
        data.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray("x"));
        const QPoint at(10, f->CSVListView->visualItemRect(f->CSVListView->Item(Target)).center().y());
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Keys);
        // The drop as the list's viewport hands it to the window (a sent drop event skips the filters).
        QObject& window = *f;
        window.eventFilter(f->CSVListView->viewport(), &drop);
    };
    drag({0, 3}, 2, Qt::NoModifier);
    EXPECT_EQ(Column(TCSV_EditForm::ceExample), (QStringList{"p2", "p1", "q2", "q1"}));
    EXPECT_EQ(Column(TCSV_EditForm::ceFN), (QStringList{"1", "1", "2", "2"}));
    EXPECT_EQ(Column(TCSV_EditForm::ceStandard), (QStringList{"", "●", "", ""}));
    EXPECT_EQ(Column(TCSV_EditForm::ceOption), (QStringList{"", "", "１", ""}));
    EXPECT_EQ(Column(TCSV_EditForm::ceNo), (QStringList{"1", "2", "3", "4"}));
    drag({3}, 2, Qt::ShiftModifier);
    EXPECT_EQ(Column(TCSV_EditForm::ceExample), (QStringList{"q1", "p2", "p1", "q2"}));
    drag({0, 1}, 2, Qt::ControlModifier);
    EXPECT_EQ(Column(TCSV_EditForm::ceExample), (QStringList{"p1", "q2", "q1", "p2"}));
    EXPECT_EQ(Column(TCSV_EditForm::ceDelimiter), (QStringList{"0x2C", "0x3B", "0x3B", "0x2C"}));
}

// The output-name options of the file-name dialog are the window's own: set there, they compose
// the output from the target with the output button.
TEST_F(CSV_EditFTest, OutputNameOptionsComposeTheOutputFromTheTarget) {
    OpenFromMenu();
    const QString target = PathInHome(QStringLiteral("t.csv"));
    QString composed;
    whenShown<TTP_SetFileForm>([&](TTP_SetFileForm* d) {
        d->FileNameComboBox->setEditText(target);
        whenShown<TOtherFileNameOptionForm>([](TOtherFileNameOptionForm* o) {
            o->DefineCheck->setChecked(false);
            o->BackwardCheck->setChecked(true);
            o->BackWardComboBox->setEditText(QStringLiteral("_out"));
            QTest::mouseClick(o->OKBtn, Qt::LeftButton);
        });
        QTest::mouseClick(d->OutputFileNameOptBtn, Qt::LeftButton);
        QTest::mouseClick(d->OutputReferBtn, Qt::LeftButton);
        composed = d->OutputFileNameComboBox->currentText();
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(f->FileNameBtn, Qt::LeftButton);
    EXPECT_TRUE(f->OtherFileName_Info.OtherFileName_Option.Contains(ofnoBackward));
    EXPECT_EQ(composed, PathInHome(QStringLiteral("t_out.csv")));
}

// 参照 picks the input in the open dialog titled by what 実行 will do, remembers its folder and
// detects its encoding.
TEST_F(CSV_EditFTest, TheInsertDialogsReferButtonPicksTheFileAndItsEncoding) {
    OpenFromMenu();
    const QString file = PathInHome(QStringLiteral("pick/in.csv"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    WriteFile(file, SJis(QStringLiteral("日本,語\r\n")));
    QString title, name, code;
    whenShown<TCSV_InsertForm>([&](TCSV_InsertForm* d) {
        QTest::mouseClick(d->DoAddCheck, Qt::LeftButton);
        whenShown<QFileDialog>([&](QFileDialog* o) {
            title = o->windowTitle();
            AnswerFileDialog(o, file);
        });
        QTest::mouseClick(d->ReferBtn, Qt::LeftButton);
        name = d->FileNameComboBox->currentText();
        code = d->CharCodeComboBox->itemText(0);
        QTest::mouseClick(d->CloseBtn, Qt::LeftButton);
    });
    QTest::mouseClick(f->InsertBtn, Qt::LeftButton);
    EXPECT_TRUE(title.endsWith(QStringLiteral("CSVファイルを追加")));
    EXPECT_EQ(name, file);
    EXPECT_EQ(code, QStringLiteral("自動 → Shift_JIS"));
    QString dir, ext, filter;
    int32_t index = 0;
    ReadReg_Dialog(QStringLiteral("CSV_Insert\\"), dir, ext, filter, index);
    EXPECT_EQ(QDir(dir), QDir(QFileInfo(file).absolutePath()));
    EXPECT_EQ(ext, QStringLiteral(".csv"));
}

// The insert dialog comes back where it was beside the editing window, also after the window moved.
TEST_F(CSV_EditFTest, TheInsertDialogFollowsTheMovedEditingWindow) {
    OpenFromMenu();
    QPoint places[2];
    for (QPoint& place : places) {
        whenShown<TCSV_InsertForm>([&](TCSV_InsertForm* d) {
            place = d->frameGeometry().topLeft() - f->frameGeometry().topLeft();
            QTest::mouseClick(d->CloseBtn, Qt::LeftButton);
        });
        QTest::mouseClick(f->InsertBtn, Qt::LeftButton);
        f->move(f->pos() + QPoint(60, 40));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(places[1], places[0]);
}

// Both the editing window and one of its dialogs minimised: restoring the dialog brings the editing
// window back first, with the dialog in front.
TEST_F(CSV_EditFTest, RestoringAMinimisedDialogRestoresTheEditingWindowFirst) {
    OpenFromMenu();
    QTest::mouseClick(f->EmptyBtn, Qt::LeftButton); // a row for the field options
    const auto restore = [&](QDialog* d, bool& editRestored, bool& dialogRestored) {
        f->showMinimized();
        d->showMinimized();
        QCoreApplication::processEvents();
        d->showNormal();
        QCoreApplication::processEvents();
        editRestored = !f->isMinimized();
        dialogRestored = !d->isMinimized();
        d->close();
    };
    struct Case {
        const char* dialog;
        QPushButton* opener;
        bool editRestored = false, dialogRestored = false;
    };
    Case cases[] = {{"insert", f->InsertBtn}, {"field options", f->OptionBtn}};
    for (Case& c : cases) {
        if (c.opener == f->InsertBtn)
            whenShown<TCSV_InsertForm>([&](TCSV_InsertForm* d) { restore(d, c.editRestored, c.dialogRestored); });
        else
            whenShown<TCSV_OptionForm>([&](TCSV_OptionForm* d) { restore(d, c.editRestored, c.dialogRestored); });
        QTest::mouseClick(c.opener, Qt::LeftButton);
        EXPECT_TRUE(c.editRestored) << c.dialog;
        EXPECT_TRUE(c.dialogRestored) << c.dialog;
        f->showNormal();
        QCoreApplication::processEvents();
    }
}

// The document window's item opens the same window, which stays one.
TEST_F(CSV_EditFTest, TheDocumentWindowsItemOpensTheWindow) {
    TChildEditorForm* w = Open();
    ASSERT_NE(w, nullptr);
    QAction* item = w->ChildMenuItem(QStringLiteral("CHI_CSV_EditItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("CSVファイル編集(&E)"));
    item->trigger();
    f = CSV_EditDatas().CSV_EditForm;
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
    item->trigger();
    EXPECT_EQ(CSV_EditDatas().CSV_EditForm, f);
}

// The list's pop-up offers marking the standard file only with a current row, deleting only with
// rows (without a current one the deletion says which row is missing).
TEST_F(CSV_EditFTest, PopupRowItemsNeedRows) {
    OpenFromMenu();
    QMenu* menu = f->findChild<QMenu*>(QStringLiteral("CSVListPopupMenu"));
    ASSERT_NE(menu, nullptr);
    const auto offered = [&] {
        emit menu->aboutToShow();
        QStringList on;
        for (const char* n : {"StandardPopItem", "DeletePopItem", "EmptyPopItem"})
            if (menu->findChild<QAction*>(QLatin1String(n))->isEnabled()) on << QLatin1String(n);
        return on;
    };
    EXPECT_EQ(offered(), QStringList{"EmptyPopItem"});
    std::vector<TAddCSVFieldInfo> two{{1, "p1"}, {2, "p2"}};
    f->InsertCSVDatas(PathInHome(QStringLiteral("p.csv")), ccShift_JIS, ',', &two, true);
    f->CSVListView->SetItemIndex(1);
    EXPECT_EQ(offered(), (QStringList{"StandardPopItem", "DeletePopItem", "EmptyPopItem"}));
    f->CSVListView->SetItemIndex(-1);
    ASSERT_EQ(f->CSVListView->ItemIndex(), -1);
    EXPECT_EQ(offered(), (QStringList{"DeletePopItem", "EmptyPopItem"}));
    const size_t shown = responder.Shown.size();
    menu->findChild<QAction*>(QStringLiteral("DeletePopItem"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(responder.Shown.size(), shown + 1);
    EXPECT_EQ(responder.LastText(), QStringLiteral("CSVリストで対象となる行が選択されていません。"));
}

// The insert dialog's field list: its pop-up offers the list's settings over the column header and
// the commands over the rows, each part with its own help; the font chosen from the header part
// is the list's font the next time the dialog is made; F1 opens the dialog's help.
TEST_F(CSV_EditFTest, TheInsertDialogsListMenuByPlaceAndItsFontKept) {
    HelpTopics help;
    OpenFromMenu();
    QStringList header, rows;
    QFont chosen;
    whenShown<TCSV_InsertForm>([&](TCSV_InsertForm* d) {
        QMenu* menu = d->PopupMenu;
        TM_ListView* list = d->AddCSVListView;
        header = PopupItems(menu, list->header()->viewport(), QPoint(10, 5));
        Pick(menu, "Help_M1_PopItem");
        rows = PopupItems(menu, list->viewport(), QPoint(10, list->viewport()->height() / 2));
        Pick(menu, "Help_M2_PopItem");
        // The rows part's "選択" ticks every row, then unticks them, as the button does.
        d->SetFields(QStringLiteral("a,b\r"));
        ASSERT_EQ(list->Count(), 2);
        list->Item(1)->setCheckState(0, Qt::Unchecked);
        for (const Qt::CheckState expected : {Qt::Checked, Qt::Unchecked}) {
            PopupItems(menu, list->viewport(), list->visualItemRect(list->Item(0)).center());
            Pick(menu, "SelectPopItem");
            EXPECT_EQ(list->Item(0)->checkState(0), expected);
            EXPECT_EQ(list->Item(1)->checkState(0), expected);
        }
        QTest::keyClick(d, Qt::Key_F1);
        PopupItems(menu, list->header()->viewport(), QPoint(10, 5));
        Pick(menu, "FontPopItem");
        TControlFontForm* font = ControlFontDatas().ControlFontForm;
        ASSERT_NE(font, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(font));
        EXPECT_EQ(font->ObjectListView, list);
        font->FontSizeComboBox->setEditText(QStringLiteral("14"));
        QTest::mouseClick(font->OkBtn, Qt::LeftButton);
        chosen = list->font();
        QTest::mouseClick(d->CloseBtn, Qt::LeftButton);
    });
    QTest::mouseClick(f->InsertBtn, Qt::LeftButton);
    EXPECT_EQ(header, (QStringList{"M1_CancelPopItem", "ModifyColumnWidthPopItem", "FontPopItem",
                                   "Help_M1_PopItem"}));
    EXPECT_EQ(rows, (QStringList{"M2_CancelPopItem", "SetPopItem", "ChangePopItem", "SelectPopItem",
                                 "ExecPopItem", "ClosePopItem", "Help_M2_PopItem"}));
    EXPECT_EQ(help.Topics, (QList<int>{60914210, 60914220, 60914000}));
    EXPECT_EQ(chosen.pointSize(), 14);
    // Closing the editing window releases the insert dialog; the next one is made with that font.
    CloseWindow();
    OpenFromMenu();
    int size = 0;
    QString family;
    whenShown<TCSV_InsertForm>([&](TCSV_InsertForm* d) {
        size = d->AddCSVListView->font().pointSize();
        family = d->AddCSVListView->font().family();
        QTest::mouseClick(d->CloseBtn, Qt::LeftButton);
    });
    QTest::mouseClick(f->InsertBtn, Qt::LeftButton);
    EXPECT_EQ(size, 14);
    EXPECT_EQ(family, chosen.family());
}

// The given line count and its spin control mirror each other, within 0 and 102,400,000,000,000.
TEST_F(CSV_EditFTest, TheLineCountAndItsSpinMirrorEachOther) {
    OpenFromMenu();
    f->PageControl->setCurrentIndex(f->PageControl->indexOf(f->FileEndEdit->parentWidget()));
    TIncDec* spin = f->findChild<TIncDec*>(QStringLiteral("FileEndIncDec"));
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(spin));
    const QPoint up(spin->width() / 2, spin->Size() - 2),
        down(spin->width() / 2, spin->height() - spin->Size() + 2);
    ASSERT_EQ(spin->FMouseInButton(up.x(), up.y()), mpInc);
    ASSERT_EQ(spin->FMouseInButton(down.x(), down.y()), mpDec);
    // Held until it steps.
    const auto hold = [&](QPoint At, int64_t Until) {
        QTest::mousePress(spin, Qt::LeftButton, {}, At);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->FileEndLineCount() == Until; }, 5000));
        QTest::mouseRelease(spin, Qt::LeftButton, {}, At);
    };
    hold(up, 1);
    EXPECT_EQ(f->FileEndEdit->text(), QStringLiteral("1"));
    f->FileEndEdit->clear();
    QTest::keyClicks(f->FileEndEdit, QStringLiteral("1,234,567"));
    EXPECT_EQ(spin->Count(), 1234567);
    hold(down, 1234566);
    EXPECT_EQ(f->FileEndEdit->text(), QStringLiteral("1,234,566"));
    // At the top the spin stops; the count stays.
    f->FileEndEdit->setText(QStringLiteral("102,400,000,000,000"));
    EXPECT_EQ(spin->Count(), 102400000000000);
    QTest::mousePress(spin, Qt::LeftButton, {}, up);
    QTest::qWait(400);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(f->FileEndEdit->text(), QStringLiteral("102,400,000,000,000"));
    EXPECT_EQ(spin->Count(), 102400000000000);
}

// The output button's pop-up opens the output file as the button does: without an output name it
// asks for one; with one the open dialog comes up with the output named, and its OK opens it.
TEST_F(CSV_EditFTest, TheOutputButtonsMenuOpensTheOutputFile) {
    OpenFromMenu();
    QMenu* menu = f->findChild<QMenu*>(QStringLiteral("OutputPopupMenu"));
    ASSERT_NE(menu, nullptr);
    const QPoint at(5, 5);
    EXPECT_EQ(PopupItems(menu, f->OutputBtn, at), QStringList{"ShowOutputFilePopItem"});
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("出力ファイル表示(&H)"));
    responder.Shown.clear();
    Pick(menu, "ShowOutputFilePopItem");
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_EQ(responder.LastText(), QStringLiteral("ファイル名を設定してください。"));
    const QString a = PathInHome(QStringLiteral("in/a.csv")), out = PathInHome(QStringLiteral("out/b.csv"));
    WriteFile(a, "x\r\n");
    WriteFile(out, "made\r\n");
    NameFiles(a, out);
    const auto before = main.ChildForms().size();
    QString named;
    PopupItems(menu, f->OutputBtn, at);
    // The item's command runs once the menu has closed; the dialog it opens is answered then.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
    whenShown<TFile_OpenForm>([&](TFile_OpenForm* d) {
        named = d->FileNameComboBox->currentText();
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.ChildForms().size() == before + 1; }, 5000));
    EXPECT_EQ(named, out);
}

// The delimiter chooser's F1 opens its help.
TEST_F(CSV_EditFTest, TheDelimiterChoosersF1OpensItsHelp) {
    HelpTopics help;
    OpenFromMenu();
    whenShown<TCSV_DelimiterForm>([&](TCSV_DelimiterForm* d) {
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 3000));
        QTest::keyClick(d, Qt::Key_F1);
        QTest::mouseClick(d->CloseBtn, Qt::LeftButton);
    });
    QTest::mouseClick(f->DelimiterBtn, Qt::LeftButton);
    EXPECT_EQ(help.Topics, QList<int>{60917000});
}
