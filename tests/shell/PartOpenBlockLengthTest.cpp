// The partial open dialog's block length: its box and list button follow the "指定" check box, by a
// click and when the dialog is filled from a document that shows a part of a file.
#include "../documents/DocumentWindowFixture.h"

#include <gtest/gtest.h>
#include "fileio/File_PartOpenF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

void clickCheck(QCheckBox* Check) {
    QTest::mouseClick(Check, Qt::LeftButton, {}, QPoint(6, Check->height() / 2));
}

} // namespace

TEST(PartOpenBlockLength, TheBoxFollowsTheDefineCheckByClickAndFromAPartWindow) {
    DocumentWindowFixture f;
    const QString common = QString::number(MirezaDatas().AlwaysUseStrMassLength);
    f.main.FileOpenPartItemClick();
    TFile_PartOpenForm* d = File_PartOpenDatas().File_PartOpenForm;
    ASSERT_TRUE(d);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    EXPECT_FALSE(d->WF_CharNumDefineCheck->isChecked());
    EXPECT_FALSE(d->WF_CharNumComboBox->isEnabled());
    EXPECT_FALSE(d->WF_CharNumListEditBtn->isEnabled());

    clickCheck(d->WF_CharNumDefineCheck);
    EXPECT_TRUE(d->WF_CharNumComboBox->isEnabled());
    EXPECT_TRUE(d->WF_CharNumListEditBtn->isEnabled());
    d->WF_CharNumComboBox->setEditText(QStringLiteral("4096"));
    clickCheck(d->WF_CharNumDefineCheck);
    EXPECT_FALSE(d->WF_CharNumComboBox->isEnabled());
    EXPECT_FALSE(d->WF_CharNumListEditBtn->isEnabled());
    EXPECT_EQ(d->WF_CharNumComboBox->currentText(), common);

    // A document showing a part with a block length of its own fills the dialog with it, enabled.
    TChildEditorForm* w = f.Open(QStringLiteral("docs/part.txt"), "abc\r\n");
    ASSERT_TRUE(w);
    w->ChildPartOriginalFileName = testsupport::PathInHome(QStringLiteral("docs/part.txt"));
    w->ChildPartUseFileName = w->ChildName;
    w->ChildPartOffSet = 0;
    w->ChildPartReadSize = 4096;
    w->ChildPartWF_CharNum = 3000;
    w->ChildPartWF_CharNumDefine = true;
    f.main.FileOpenPartItemClick();
    ASSERT_EQ(File_PartOpenDatas().File_PartOpenForm, d);
    EXPECT_TRUE(d->WF_CharNumDefineCheck->isChecked());
    EXPECT_TRUE(d->WF_CharNumComboBox->isEnabled());
    EXPECT_TRUE(d->WF_CharNumListEditBtn->isEnabled());
    EXPECT_EQ(d->WF_CharNumComboBox->currentText(), QStringLiteral("3000"));
    d->close();
}
