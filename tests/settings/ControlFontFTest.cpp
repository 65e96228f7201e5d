// The list-font dialog as a calling dialog opens it: the first name and "8" for a font it does not
// list, OK that keeps the dialog open and relabels Cancel, a size that is no number, and the
// "OK_Close" box found again at the next opening for the same caller.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/Mireza_Regis.h"
#include "settings/ControlFontF.h"

namespace {

struct ListFont : ::testing::Test {
    ScriptedResponder responder;
    QWidget caller;
    QFont font{QStringLiteral("どこにもない書体"), 99};
    void SetUp() override {
        RegisOpen();
        caller.resize(300, 200);
        caller.show();
    }
    void TearDown() override {
        if (TControlFontForm* f = ControlFontDatas().ControlFontForm) {
            f->close();
            QCoreApplication::processEvents();
        }
        RegisClose();
    }
    TControlFontForm* Open() {
        ShowControlFontForm(&caller, QStringLiteral("ウィンドウ一覧表"), &font, nullptr, &caller,
                            QStringLiteral("WindowsList"));
        TControlFontForm* f = ControlFontDatas().ControlFontForm;
        if (f) (void)QTest::qWaitForWindowExposed(f);
        return f;
    }
};

TEST_F(ListFont, OkAppliesKeepsTheDialogOpenUnlessAskedAndAWrongSizeIsReported) {
    TControlFontForm* f = Open();
    ASSERT_TRUE(f);
    // A font the lists do not hold selects their first name and "8".
    EXPECT_EQ(f->FontNameComboBox->currentText(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(f->FontSizeComboBox->currentText(), QStringLiteral("8"));
    EXPECT_FALSE(f->OK_CloseCheck->isChecked());

    // OK without "OKで閉じる(&C)": the font changes, the dialog stays and Cancel reads "閉じる".
    f->FontSizeComboBox->lineEdit()->selectAll();
    QTest::keyClicks(f->FontSizeComboBox->lineEdit(), QStringLiteral("12"));
    QTest::mouseClick(f->OkBtn, Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->ControlFontResult);
    EXPECT_EQ(f->CancelBtn->text(), QStringLiteral("閉じる"));
    EXPECT_EQ(font.pointSize(), 12);

    // A size that is no number is reported; the name has already changed, the size stays.
    f->FontNameComboBox->setCurrentIndex(1);
    f->FontSizeComboBox->lineEdit()->selectAll();
    QTest::keyClicks(f->FontSizeComboBox->lineEdit(), QStringLiteral("abc"));
    const size_t before = responder.Shown.size();
    QTest::mouseClick(f->OkBtn, Qt::LeftButton);
    ASSERT_EQ(responder.Shown.size(), before + 1);
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("ControlFontF"))) << responder.LastText().toStdString();
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_TRUE(f->isVisible());

    // With the box ticked OK closes, and the next opening for this caller finds it ticked.
    f->OK_CloseCheck->setChecked(true);
    f->FontSizeComboBox->setCurrentText(QStringLiteral("10"));
    QTest::mouseClick(f->OkBtn, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ControlFontDatas().ControlFontForm && ControlFontDatas().ControlFontForm->isVisible());
    EXPECT_EQ(font.pointSize(), 10);
    TControlFontForm* again = Open();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->OK_CloseCheck->isChecked());
    EXPECT_EQ(again->FontSizeComboBox->currentText(), QStringLiteral("10"));
}

} // namespace
