// The page "適用": the controls each range enables, clicked on the shown page, and the settings kept
// for a showing for the active window under the names they are read by.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "PopupTestUtil.h"
#include "QuietOptionHost.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Regis.h"
#include "platform/Registry.h"
#include "settings/OptionF.h"
#include "settings/OptionF_Apply.h"

namespace {

struct TActiveHost : TQuietHost {
    bool Active = false;
    bool TextWindowActive() override { return Active; }
};

struct ApplyPage : ::testing::Test {
    TActiveHost host;
    ScriptedResponder responder;
    std::unique_ptr<TOptionForm> form;
    void SetUp() override {
        RegisOpen();
        SetOptionHost(&host);
        form = std::make_unique<TOptionForm>();
    }
    void TearDown() override {
        form.reset();
        SetOptionHost(nullptr);
        RegisClose();
    }
    void Open(uint8_t Mode) {
        form->FOptionShowType = Mode;
        form->FormShow();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->SetActivePage(QStringLiteral("TabSheet_Apply"));
    }
    void ClickRange(int Index) {
        QAbstractButton* b = form->ApplicationButtons->button(Index);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
};

TEST(ApplyPageRules, WhatEachRangeEnables) {
    const struct {
        int32_t Range;
        bool Ext, Active;
        TApplyPageEnabling Expected; // opening, ext, active ext, combo, confirm, colours only
    } cases[] = {
        {0, true, true, {false, false, false, false, false, false}},
        {1, true, true, {false, false, false, false, false, true}},
        {2, true, true, {false, false, false, false, true, true}},
        {3, false, true, {true, true, false, false, true, true}},
        {3, true, false, {true, true, false, true, true, true}},
        {3, true, true, {true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Range << c.Ext << c.Active);
        EXPECT_EQ(ApplyPageEnabling(c.Range, c.Ext, c.Active), c.Expected);
    }
}

// Clicking "アクティブファイル" after all files with the active file's extension clears that switch,
// gives the typed extension back and disables the conditions.
TEST_F(ApplyPage, LeavingAllFilesClearsTheActiveExtensionSwitch) {
    host.Active = true;
    Open(0);
    ClickRange(3);
    EXPECT_TRUE(form->OptionOpeningGroup->isEnabled());
    EXPECT_FALSE(form->ExtOptionCombo->isEnabled());
    QTest::mouseClick(form->ExtOptionCheckBox, Qt::LeftButton, {},
                      QPoint(6, form->ExtOptionCheckBox->height() / 2));
    form->ExtOptionCombo->setEditText(QStringLiteral("txt;md"));
    ASSERT_TRUE(form->ActiveExtCheckBox->isEnabled());
    QTest::mouseClick(form->ActiveExtCheckBox, Qt::LeftButton, {},
                      QPoint(6, form->ActiveExtCheckBox->height() / 2));
    EXPECT_TRUE(form->ActiveExtCheck);
    ClickRange(1);
    EXPECT_EQ(form->ApplicationRadioGroup, 1);
    EXPECT_FALSE(form->ActiveExtCheck);
    EXPECT_FALSE(form->ActiveExtCheckBox->isChecked());
    EXPECT_EQ(form->ExtOptionCombo->currentText(), QStringLiteral("txt;md"));
    for (QWidget* w :
         {static_cast<QWidget*>(form->OptionOpeningGroup), static_cast<QWidget*>(form->ExtOptionCheckBox),
          static_cast<QWidget*>(form->ActiveExtCheckBox), static_cast<QWidget*>(form->ExtOptionCombo),
          static_cast<QWidget*>(form->OptionConfirmCheckBox)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(form->OnlyColorsCheckBox->isEnabled());
    EXPECT_FALSE(form->SaveApplyPageBtn->isVisible());
}

// "「適用」設定を保存" keeps the page under "Apply_Active" with the confirmation as "OptionComfirm", which
// the next showing for the active window reads back; OK keeps the page's general settings with
// "OptionConfirm".
TEST_F(ApplyPage, SettingsKeptForTheActiveWindowAndAfterOk) {
    Open(1);
    ASSERT_TRUE(form->SaveApplyPageBtn->isVisible());
    ClickRange(2);
    QTest::mouseClick(form->OptionConfirmCheckBox, Qt::LeftButton, {},
                      QPoint(6, form->OptionConfirmCheckBox->height() / 2));
    const bool confirm = form->OptionConfirmCheck;
    responder.Answer({mrYes});
    QTest::mouseClick(form->SaveApplyPageBtn, Qt::LeftButton);
    EXPECT_EQ(responder.LastText(), QStringLiteral("[適用]ページの設定を保存しますか？"));
    const QString active = MirezaRegis().DataPath + QStringLiteral("Option\\Apply_Active");
    EXPECT_EQ(plat::Registry::ReadInteger(active, u"ApplicationRange").value_or(-1), 2);
    EXPECT_EQ(plat::Registry::ReadInteger(active, u"OptionComfirm").value_or(-1), confirm ? 1 : 0);
    EXPECT_FALSE(plat::Registry::ValueExists(active, u"OptionConfirm"));
    form->hide();
    form->FormClose();
    form = std::make_unique<TOptionForm>();
    Open(1);
    EXPECT_EQ(form->ApplicationRadioGroup, 2);
    EXPECT_TRUE(form->ApplicationButtons->button(2)->isChecked());
    EXPECT_EQ(form->OptionConfirmCheckBox->isChecked(), confirm);
    form->RegisWriteA();
    const QString general = MirezaRegis().DataPath + QStringLiteral("Option\\Controls\\ApplyOption");
    EXPECT_EQ(plat::Registry::ReadInteger(general, u"OptionConfirm").value_or(-1), confirm ? 1 : 0);
}

} // namespace

// The confirmation asked before each file of a multi-file apply: its help button and F1 open its help.
TEST(ConfirmOption, HelpButtonAndF1OpenItsHelp) {
    HelpTopics help;
    TConfirmOptionForm confirm;
    confirm.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&confirm));
    QTest::mouseClick(confirm.HelpBtn, Qt::LeftButton);
    QTest::keyClick(&confirm, Qt::Key_F1);
    EXPECT_EQ(help.Topics, (QList<int>{60603000, 60603000}));
    confirm.DoQuit = false;
}
