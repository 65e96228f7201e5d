// The set-file dialog of the text-processing list: the checks of OK in their order, the encoding
// entries, the composed output names, and adding a row through it.
#include "TextProcessingFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ModalTestUtil.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Msgs.h"
#include "textproc/dialogs/TP_SetFileF.h"

namespace {
QString U(const char* s) {
    return QString::fromUtf8(s);
}

using TP_SetFileFTest = TextProcessingFixture;

TEST_F(TP_SetFileFTest, OkChecksInTheirOrder) {
    const QString a = testsupport::PathInHome(U("a.txt")), b = testsupport::PathInHome(U("b.txt"));
    testsupport::WriteFile(a, "x\r\n");
    testsupport::WriteFile(b, "y\r\n");
    Open();
    QTest::mouseClick(f->FileChangeBtn, Qt::LeftButton); // multiple files
    ASSERT_FALSE(f->IsSingleFile);
    f->AddFile_ListView(a, testsupport::PathInHome(U("a_out.txt")), ccShift_JIS);

    TTP_SetFileForm form(f);
    form.SetFileType = 0;
    form.show();
    struct Step {
        QString Input, Output;
        const char* Message; // the start of the refusal
        QWidget* Focus;
    };
    const Step steps[] = {
        {QString(), U("/x/o.txt"), "対象ファイルが設定されていません。", form.FileNameComboBox},
        {b, QString(), "出力ファイルが設定されていません。", form.OutputFileNameComboBox},
        {b, b, "対象ファイルと出力ファイルは", form.OutputFileNameComboBox},
        {a, U("/x/o.txt"), "同名ファイルがファイルリストに\r\n対象ファイル", form.FileNameComboBox},
        {b, testsupport::PathInHome(U("a_out.txt")), "同名ファイルがファイルリストに\r\n出力ファイル",
         form.OutputFileNameComboBox},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Message);
        form.FileNameComboBox->setEditText(s.Input);
        form.OutputFileNameComboBox->setEditText(s.Output);
        QTest::mouseClick(form.OkBtn, Qt::LeftButton);
        EXPECT_TRUE(responder.LastText().contains(U(s.Message))) << responder.LastText().toStdString();
        EXPECT_FALSE(form.TP_SetFileResult);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.focusWidget() == s.Focus || s.Focus->isAncestorOf(form.focusWidget()));
    }
    // Changing the listed row to its own names passes checks 4 and 5.
    form.SetFileType = 1;
    f->FilesListView->ItemIndex_Power(0);
    form.FileNameComboBox->setEditText(a);
    form.OutputFileNameComboBox->setEditText(testsupport::PathInHome(U("a_out.txt")));
    const size_t shown = responder.Shown.size();
    QTest::mouseClick(form.OkBtn, Qt::LeftButton);
    EXPECT_TRUE(form.TP_SetFileResult);
    EXPECT_EQ(responder.Shown.size(), shown);
}

TEST_F(TP_SetFileFTest, EncodingEntriesAndTheAutomaticEntry) {
    const QString a = testsupport::PathInHome(U("u.txt"));
    testsupport::WriteFile(a, "\xEF\xBB\xBFtext\r\n");
    Open();
    TTP_SetFileForm form(f);
    form.FileNameComboBox->setEditText(a);
    form.show();
    EXPECT_TRUE(form.CharCodeComboBox->itemText(0).startsWith(U("自動 → ")))
        << form.CharCodeComboBox->itemText(0).toStdString();
    EXPECT_EQ(form.GetUseCharCode(), ccUTF8_BOM);
    // Shift_JIS chosen, then the automatic entry again: automatic.
    form.CharCodeComboBox->setCurrentIndex(1);
    form.CharCodeComboBoxChange();
    EXPECT_EQ(form.GetUseCharCode(), ccShift_JIS);
    form.CharCodeComboBox->setCurrentIndex(0);
    form.CharCodeComboBoxChange();
    EXPECT_EQ(form.GetUseCharCode(), ccAuto);
}

TEST_F(TP_SetFileFTest, ComposedOutputEqualToTheInputGetsA) {
    TOtherFileName_Infos info;
    EXPECT_EQ(OutputNameFor(U("/a/b.txt"), info), U("/a/b_A.txt"));
    EXPECT_EQ(OutputNameFor(U("/a/b"), info), U("/a/b_A"));
}

TEST_F(TP_SetFileFTest, AddingARowThroughTheDialog) {
    const QString a = testsupport::PathInHome(U("a.txt"));
    testsupport::WriteFile(a, QByteArray(2048, 'a'));
    Open();
    whenShown<TTP_SetFileForm>([&](TTP_SetFileForm* form) {
        EXPECT_EQ(form->windowTitle(), GetCaption(U("テキスト処理：対象、出力ファイル名 ： 追加")));
        form->FileNameComboBox->setEditText(a);
        form->OutputFileNameComboBox->setEditText(testsupport::PathInHome(U("out.txt")));
        QTest::mouseClick(form->OkBtn, Qt::LeftButton);
    });
    f->FilesListView->setFocus();
    QTest::keyClick(f->FilesListView, Qt::Key_Insert);
    ASSERT_EQ(f->FilesListView->Count(), 1);
    EXPECT_EQ(Cell(0, 1), a);
    EXPECT_EQ(Cell(0, 2), testsupport::PathInHome(U("out.txt")));
    EXPECT_EQ(Cell(0, 4), U("2 KB"));
}

} // namespace
