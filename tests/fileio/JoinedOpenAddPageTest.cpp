// The joined-open dialog's add page and representative page as a user drives them: the rows shown
// at the first showing, the encodings detected from the add box's history, the line-end labels and
// the work-file encoding that follow the representative encoding, and a list of unchecked rows.
#include "fileio/OpenSerialFilesF.h"

#include "../documents/DocumentWindowFixture.h"
#include "../shell/ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "shell/EditorMainF_Serial.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString In(const QString& name) {
    return PathInHome(QStringLiteral("files/") + name);
}

QStringList Labels(const TOpenSerialFilesForm& f) {
    return {f.LineEndCodeCRLF_Label->text(), f.LineEndCodeCR_Label->text(), f.LineEndCodeLF_Label->text()};
}

// Picks entry Text of Box's drop-down history as a user does: the list opened, the entry taken with Return.
void PickFromHistory(QComboBox* Box, const QString& Text) {
    const int at = Box->findText(Text);
    ASSERT_GE(at, 0) << Text.toStdString();
    Box->setFocus();
    Box->showPopup();
    Box->view()->setCurrentIndex(Box->model()->index(at, 0));
    QTest::keyClick(Box->view(), Qt::Key_Return);
}

const QByteArray kSjis("\x82\xA0\r\n", 4);  // "あ" in Shift_JIS
const QByteArray kUtf8 = QByteArray("\xEF\xBB\xBF") + QStringLiteral("い\n").toUtf8();

}  // namespace

TEST(JoinedOpenAddPage, FirstShowingLoadsTheFirstRowAndMakesItCurrent) {
    DocumentWindowFixture fx;
    const QString a = In(QStringLiteral("a.txt")), b = In(QStringLiteral("b.txt"));
    WriteFile(a, kSjis);
    WriteFile(b, kUtf8);
    {
        TOpenSerialFilesForm f;
        for (const QString& n : {a, b}) {
            f.AddFileNameComboBox->setEditText(n);
            f.Add();
        }
        f.RegisWrite();
    }
    TOpenSerialFilesForm f;
    f.ConfirmDelete = false;
    f.AddFileNameComboBox->setEditText(QString());
    ASSERT_EQ(f.OpenFilesListView->topLevelItemCount(), 2);
    f.show();
    ScriptedResponder told;
    EXPECT_EQ(f.height(), 500);
    EXPECT_EQ(f.AddFileNameComboBox->currentText(), a);
    EXPECT_EQ(f.AddCharCodeComboBox->itemText(0), QStringLiteral("自動 → Shift_JIS"));
    // The row commands act on the first row at once.
    QTest::mouseClick(f.DownBtn, Qt::LeftButton);
    EXPECT_TRUE(told.Shown.empty()) << told.LastText().toStdString();
    EXPECT_EQ(f.OpenFilesListView->topLevelItem(1)->text(TOpenSerialFilesForm::colFileName), a);
    f.close();
}

TEST(JoinedOpenAddPage, TheAddBoxHistoryAndItsEncodingBox) {
    DocumentWindowFixture fx;
    const QString a = In(QStringLiteral("a.txt")), b = In(QStringLiteral("b.txt"));
    WriteFile(a, kSjis);
    WriteFile(b, kUtf8);
    TOpenSerialFilesForm f;
    f.show();
    f.AddFileNameComboBox->addItems({b, a});
    f.AddFileNameComboBox->setEditText(a);
    QTest::mouseClick(f.GetCharCodeBtn, Qt::LeftButton);
    ASSERT_EQ(f.AddCharCodeComboBox->itemText(0), QStringLiteral("自動 → Shift_JIS"));

    // Taking the other file from the history detects it; the row added then has its encoding.
    PickFromHistory(f.AddFileNameComboBox, b);
    EXPECT_EQ(f.AddFileNameComboBox->currentText(), b);
    EXPECT_EQ(f.AddCharCodeComboBox->itemText(0), QStringLiteral("自動 → UTF-8(BOM)"));
    QTest::mouseClick(f.AddBtn, Qt::LeftButton);
    ASSERT_EQ(f.OpenFilesListView->topLevelItemCount(), 1);
    EXPECT_EQ(f.OpenFilesListView->topLevelItem(0)->text(TOpenSerialFilesForm::colCharCode),
              QStringLiteral("UTF-8(BOM)"));

    // Typing a name detects nothing.
    f.AddFileNameComboBox->lineEdit()->selectAll();
    QTest::keyClicks(f.AddFileNameComboBox->lineEdit(), a);
    EXPECT_EQ(f.AddCharCodeComboBox->itemText(0), QStringLiteral("自動 → UTF-8(BOM)"));

    // A change of the add-encoding box rewrites the labels by that encoding's line end.
    f.LineEndCode_InvalidCheck->setChecked(false);
    f.UseLineEndCodeSet = 100;  // CR LF kept, CR and LF to the encoding's own
    PickFromHistory(f.AddCharCodeComboBox, QStringLiteral("EUC-JP"));
    EXPECT_EQ(Labels(f), QStringList({"CRLF", "LF", "LF"}));
    PickFromHistory(f.AddCharCodeComboBox, QStringLiteral("UTF-16BE"));
    EXPECT_EQ(Labels(f), QStringList({"CRLF", "CR", "CR"}));
    f.close();
}

TEST(JoinedOpenAddPage, TheRepresentativeEncodingRewritesLabelsAndWorkFileEncoding) {
    DocumentWindowFixture fx;
    TOpenSerialFilesForm f;
    f.show();
    f.LineEndCode_InvalidCheck->setChecked(false);
    f.UseLineEndCodeSet = 100;  // CR LF kept, CR and LF to the encoding's own
    f.WF_CharCodeComboBox->setCurrentIndex(0);
    f.EncodeUTF8Check->setChecked(false);
    struct Case {
        QString item;
        QStringList labels;
        QString workFile;
        TCharacterCodeType code;
    };
    for (const Case& c : {Case{QStringLiteral("EUC-JP"), {"CRLF", "LF", "LF"}, QStringLiteral("自動 → Shift_JIS"), ccShift_JIS},
                          Case{QStringLiteral("UTF-8"), {"CRLF", "CRLF", "CRLF"}, QStringLiteral("自動 → UTF-8"), ccUTF8},
                          Case{QStringLiteral("UTF-16BE"), {"CRLF", "CR", "CR"}, QStringLiteral("自動 → Unicode"),
                               ccUTF16LE_BOM}}) {
        PickFromHistory(f.UseCharCodeComboBox, c.item);
        EXPECT_EQ(Labels(f), c.labels) << c.item.toStdString();
        EXPECT_EQ(f.WF_CharCodeComboBox->itemText(0), c.workFile) << c.item.toStdString();
        EXPECT_EQ(f.WorkFileCharCode, c.code) << c.item.toStdString();
    }
    // "UTF-8" alone recomputes the work-file encoding of a Unicode file.
    QTest::mouseClick(f.EncodeUTF8Check, Qt::LeftButton);
    EXPECT_EQ(f.WF_CharCodeComboBox->itemText(0), QStringLiteral("自動 → UTF-8"));
    EXPECT_EQ(f.WorkFileCharCode, ccUTF8);
    f.close();
}

TEST(JoinedOpenAddPage, OnlyUncheckedRowsOpenAnEmptyJoinedDocument) {
    DocumentWindowFixture fx;
    const QString a = In(QStringLiteral("a.txt"));
    WriteFile(a, kSjis);
    const QString docName = PathInHome(QStringLiteral("docs/empty.txt"));
    {
        // A list without rows is refused by both buttons.
        TOpenSerialFilesForm f;
        f.OpenFilesListView->clear();
        f.OpenFileNameComboBox->setEditText(docName);
        for (bool search : {false, true}) {
            ScriptedResponder r;
            EXPECT_FALSE(f.Check(search));
            EXPECT_EQ(r.LastText(), QStringLiteral("つなぐファイルリストにデータが一つも設定されていません。"));
        }
    }
    ModalScript open({{QStringLiteral("OpenSerialFilesForm"), [&](QWidget* d) {
                           auto* f = static_cast<TOpenSerialFilesForm*>(d);
                           f->OpenFilesListView->clear();
                           f->OpenFileNameComboBox->setEditText(docName);
                           f->AddFileNameComboBox->setEditText(a);
                           f->Add();  // added rows are unchecked
                           QTimer::singleShot(0, f->OkBtn, [f] { QTest::mouseClick(f->OkBtn, Qt::LeftButton); });
                       }}});
    ScriptedResponder told;
    fx.main.DoOpenSerialFilesForm(osfNone);
    EXPECT_TRUE(open.Done());
    // The reader's notice that there was nothing to read; no refusal.
    ASSERT_EQ(told.Shown.size(), 1u);
    EXPECT_EQ(told.LastText(), QStringLiteral("読み込むファイルが存在しません。"));
    const int at = fx.main.GetMDIChildIndex(docName);
    ASSERT_GE(at, 0);
    EXPECT_EQ(DocText(fx.main.ChildForms()[at]), QString());
    EXPECT_FALSE(fx.main.FSerialFiles);
    EXPECT_FALSE(IsFileUsing(docName, false));
}
