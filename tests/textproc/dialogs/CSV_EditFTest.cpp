// The CSV editing window driven as a user drives it: opened from the main window's menu, the target
// and output named in the file-name dialog, fields of a line picked in the viewer inserted through
// the insert dialog, an empty field added, and the job run; the output holds the chosen fields of
// every line. Also the checks before a run, the list edits, and the field option strings.
#include "textproc/dialogs/CSV_EditF.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include "DocumentWindowFixture.h"
#include "ModalTestUtil.h"
#include "documents/FileViewerF.h"
#include "editor/editing/EditorsControl.h"
#include "foundation/M_ChangeCharCodes.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "textproc/dialogs/CSV_InsertF.h"
#include "textproc/dialogs/TP_SetFileF.h"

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
    QStringList Column(int Column) const {
        QStringList out;
        for (int i = 0; i < f->RowCount(); ++i)
            out << f->Cell(i, Column);
        return out;
    }
};

} // namespace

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
