// "他のファイル名オプション" of the open and partial-open dialogs: the output-name dialog opens on the
// dialog's own rules, OK changes them, and "設定" then makes the other name from them.
#include "fileio/File_OpenF.h"
#include "fileio/File_PartOpenF.h"

#include "../documents/DocumentWindowFixture.h"
#include "../shell/ModalTestUtil.h"
#include "TestSupport.h"
#include "foundation/M_ComboBoxes.h"
#include "settings/OtherFileNameOptionF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The next output-name dialog: checks its caption and that the instance counts as working, then
// puts Forward before the name, ticks that part alone and confirms (or cancels).
void EditRulesNext(const QString& Caption, const QString& Forward, bool Confirm, bool* Seen) {
    whenShown<TOtherFileNameOptionForm>([=](TOtherFileNameOptionForm* f) {
        *Seen = true;
        EXPECT_TRUE(f->windowTitle().contains(Caption)) << f->windowTitle().toStdString();
        EXPECT_TRUE(MirezaDatas().AppWorking);
        f->DefineCheck->setChecked(false);
        f->ForwardCheck->setChecked(true);
        f->ForwardComboBox->setEditText(Forward);
        QTest::mouseClick(Confirm ? f->OKBtn : f->CancelBtn, Qt::LeftButton);
    });
}

} // namespace

TEST(OtherNameRules, OpenDialogButtonAndF7EditTheDialogsOwnRules) {
    DocumentWindowFixture fx;
    const QString file = PathInHome(QStringLiteral("rules/a.txt"));
    WriteFile(file, "abc\r\n");
    TFile_OpenForm f(&fx.main);
    f.OpenSingleFile = true;
    f.OtherFileName_Info.OtherFileName_Option = TOtherFileName_Options{ofnoDefine};
    f.show();
    ASSERT_TRUE(f.OtherFileNameOptBtn->isEnabled());
    bool seen = false;
    EditRulesNext(QStringLiteral("ファイルを開く：他のファイル名"), QStringLiteral("new_"), true, &seen);
    QTest::mouseClick(f.OtherFileNameOptBtn, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(MirezaDatas().AppWorking);
    EXPECT_EQ(f.OtherFileName_Info.OtherFileName_Option.ToRaw(), (TOtherFileName_Options{ofnoForward}).ToRaw());
    EXPECT_EQ(f.OtherFileName_Info.OtherFileName_ForwardStr, QStringLiteral("new_"));
    // F7 opens it too; Cancel keeps the rules.
    seen = false;
    EditRulesNext(QStringLiteral("ファイルを開く：他のファイル名"), QStringLiteral("zz_"), false, &seen);
    QTest::keyClick(&f, Qt::Key_F7);
    EXPECT_TRUE(seen);
    EXPECT_EQ(f.OtherFileName_Info.OtherFileName_ForwardStr, QStringLiteral("new_"));
    // "設定" makes the other name from the changed rules.
    f.FileNameComboBox->setEditText(file);
    f.SetOpenNameIndex(1);
    f.SetOtherControl(true);
    QTest::mouseClick(f.OtherNameBtn, Qt::LeftButton);
    EXPECT_EQ(f.OtherNameComboBox->currentText(), PathInHome(QStringLiteral("rules/new_a.txt")));
    f.close();
}

TEST(OtherNameRules, PartOpenDialogButtonEditsItsRules) {
    DocumentWindowFixture fx;
    TFile_PartOpenForm f(&fx.main);
    File_PartOpenDatas().File_PartOpenForm = &f;
    f.OtherFileName_Info.OtherFileName_Option = TOtherFileName_Options{};
    f.show();
    ASSERT_TRUE(f.OtherFileNameOptBtn->isEnabled());
    bool seen = false;
    EditRulesNext(QStringLiteral("部分的にファイルを開く：他のファイル名"), QStringLiteral("part_"), true, &seen);
    QTest::mouseClick(f.OtherFileNameOptBtn, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(f.OtherFileName_Info.OtherFileName_ForwardStr, QStringLiteral("part_"));
    EXPECT_TRUE(f.OtherFileName_Info.OtherFileName_Option.Contains(ofnoForward));
    f.close();
}
