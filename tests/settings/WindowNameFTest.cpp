// The window-name dialog driven with real clicks: the sample's name for each setting, the enabling
// of the dependent controls, and the callers that may not offer the number and the read-only mark.
#include "settings/WindowNameF.h"

#include "ModalTestUtil.h"
#include "TestSupport.h"
#include "foundation/Mireza_Regis.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Dialog {
    TWindowNameForm form;
    Dialog() {
        RegisOpen();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    ~Dialog() { RegisClose(); }
    // The sample's name for the setting, as the test button shows it.
    QString Name(TWindowNames Names, int32_t Length = 6) {
        form.SetInit(Names, Length, Length, QString(), QStringLiteral(" "), QStringLiteral("★"), QString());
        QTest::mouseClick(form.TestBtn, Qt::LeftButton);
        return form.AfterTestLabel->text();
    }
};

} // namespace

TEST(WindowNameForm, TheSampleIsNamedByTheSetting) {
    Dialog d;
    EXPECT_EQ(d.form.PreTestLabel->text(),
              QStringLiteral("/Documents and Settings/Mireza/Data/WindowNameTest.txt"));
    // The sample is read-only: the mark shows whenever its box is on.
    const struct {
        TWindowNames names;
        const char* expected;
    } rows[] = {
        {{}, "WindowNameTest"},
        {{wnExt}, "WindowNameTest.txt"},
        {{wnFullPath, wnExt}, "/Documents and Settings/Mireza/Data/WindowNameTest.txt"},
        {{wnFullPath, wnExt, wnRevPath}, "WindowNameTest.txt<Data<Mireza<Documents and Settings</"},
        {{wnFullPath, wnExt, wnRevFilePath}, "WindowNameTest.txt</Documents and Settings/Mireza/Data/"},
        {{wnFullPath, wnExt, wnShortFolderName}, "/Docu..gs/Mireza/Data/WindowNameTest.txt"},
        {{wnDrive, wnTopFolder, wnLastFolder}, "/Documents and Settings/../Data/WindowNameTest"},
        {{wnLastFolder}, "/Data/WindowNameTest"},
        {{wnRevPath, wnDrive, wnTopFolder, wnLastFolder}, "WindowNameTest<Data<..<Documents and Settings</"},
        {{wnRevPath, wnLastFolder}, "WindowNameTest<Data<"},
        {{wnRevFilePath, wnDrive, wnLastFolder}, "WindowNameTest</../Data/"},
        {{wnShortFileName}, "Wind..st"},
        {{wnNumber, wnReadOnlyMark, wnExt}, "3 ★WindowNameTest.txt"},
        // The partial-path boxes do nothing beside the full path.
        {{wnFullPath, wnDrive, wnTopFolder, wnLastFolder},
         "/Documents and Settings/Mireza/Data/WindowNameTest"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(d.Name(r.names), QString::fromUtf8(r.expected)) << r.names.ToRaw();

    // A file in the root folder, and names of exactly and one beyond the shortening length.
    d.form.PreTestLabel->setText(QStringLiteral("/x.txt"));
    EXPECT_EQ(d.Name({wnFullPath, wnExt}), QStringLiteral("/x.txt"));
    EXPECT_EQ(d.Name({wnTopFolder}), QStringLiteral("/x"));
    d.form.PreTestLabel->setText(QStringLiteral("/d/abcdef.txt"));
    EXPECT_EQ(d.Name({wnShortFileName}), QStringLiteral("abcdef"));
    d.form.PreTestLabel->setText(QStringLiteral("/d/abcdefg.txt"));
    EXPECT_EQ(d.Name({wnShortFileName}), QStringLiteral("abcd..fg"));
}

TEST(WindowNameForm, BoxesEnableTheirControlsAndOkReturnsTheControls) {
    Dialog d;
    TWindowNameForm& f = d.form;
    f.SetInit({wnFullPath}, 20, 20, QString(), QStringLiteral(" "), QStringLiteral("★"), QString());
    // The state SetInit left: only the partial path boxes follow the (checked) full path.
    EXPECT_FALSE(f.NumberForwardEdit->isEnabled());
    EXPECT_FALSE(f.NumberForwardLabel->isEnabled());
    EXPECT_FALSE(f.DriveCheck->isEnabled());
    EXPECT_FALSE(f.ShortFolderNameLenEdit->isEnabled());
    EXPECT_FALSE(f.ShortFileNameLenLabel->isEnabled());
    EXPECT_FALSE(f.ReadOnlyForwardEdit->isEnabled());
    EXPECT_TRUE(f.ReadOnlyForwardLabel->isEnabled());
    EXPECT_TRUE(f.ExtCheck->isEnabled());
    EXPECT_TRUE(f.TypeRadioGroup->isEnabled());

    for (QCheckBox* box :
         {f.NumberCheck, f.FullPathCheck, f.ShortFolderNameCheck, f.ShortFileNameCheck, f.ReadOnlyMarkCheck})
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_TRUE(f.NumberForwardEdit->isEnabled());
    EXPECT_TRUE(f.NumberBackwardLabel->isEnabled());
    EXPECT_TRUE(f.DriveCheck->isEnabled());
    EXPECT_TRUE(f.LastFolderCheck->isEnabled());
    EXPECT_TRUE(f.ShortFolderNameLenEdit->isEnabled());
    EXPECT_TRUE(f.ShortFileNameLenEdit->isEnabled());
    EXPECT_TRUE(f.ReadOnlyBackwardEdit->isEnabled());

    // A length beyond the range is held at 128; OK takes the controls, never the read-only flag.
    f.ShortFileNameLenEdit->setFocus();
    f.ShortFileNameLenEdit->selectAll();
    QTest::keyClicks(f.ShortFileNameLenEdit, QStringLiteral("500"));
    f.TypeButtons->button(2)->click();
    f.NumberForwardEdit->setText(QStringLiteral("["));
    QTest::mouseClick(f.OkBtn, Qt::LeftButton);
    EXPECT_TRUE(f.WindowNameResult);
    EXPECT_EQ(f.ResultWindowNames,
              (TWindowNames{wnNumber, wnShortFolderName, wnShortFileName, wnReadOnlyMark, wnRevFilePath}));
    EXPECT_LE(f.ResultWindowShortFileNameLen, 128);
    EXPECT_EQ(f.ResultWindowNameNumberForwardStr, QStringLiteral("["));
}

TEST(WindowNameForm, OwnersWithoutNumbersNeverGetThemAndCancelKeepsTheSetting) {
    RegisOpen();
    QWidget caller;
    caller.resize(300, 200);
    caller.show();
    // The bookmark window's call: both boxes are off and disabled; OK gives a set without them.
    TWindowNameSetting s;
    s.Names = {wnNumber, wnReadOnlyMark, wnExt};
    bool sawDisabled = false;
    whenShown<TWindowNameForm>([&](TWindowNameForm* f) {
        sawDisabled = !f->NumberCheck->isEnabled() && !f->NumberCheck->isChecked() &&
                      !f->ReadOnlyMarkCheck->isEnabled() && !f->ReadOnlyMarkCheck->isChecked();
        QTest::mouseClick(f->FullPathCheck, Qt::LeftButton, {}, QPoint(6, f->FullPathCheck->height() / 2));
        QTest::mouseClick(f->OkBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(
        EditWindowNameSetting(&caller, wnsBookMark_FileName, QStringLiteral("T"), QStringLiteral("R"), s));
    EXPECT_TRUE(sawDisabled);
    EXPECT_EQ(s.Names, (TWindowNames{wnExt, wnFullPath}));
    EXPECT_FALSE(WindowNameDatas().WindowNameForm); // released after use

    // The window list's call cancelled: nothing changes but the two removed options.
    s.Names = {wnExt, wnReadOnlyMark};
    s.ShortFileNameLen = 9;
    whenShown<TWindowNameForm>([&](TWindowNameForm* f) {
        QTest::mouseClick(f->ExtCheck, Qt::LeftButton, {}, QPoint(6, f->ExtCheck->height() / 2));
        QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(EditWindowNameSetting(&caller, wnsWindowList, QStringLiteral("T"), QStringLiteral("R"), s));
    EXPECT_EQ(s.Names, (TWindowNames{wnExt}));
    EXPECT_EQ(s.ShortFileNameLen, 9);

    // An option dialog's call offers both.
    whenShown<TWindowNameForm>([&](TWindowNameForm* f) {
        EXPECT_TRUE(f->NumberCheck->isEnabled());
        EXPECT_TRUE(f->ReadOnlyMarkCheck->isEnabled());
        QTest::mouseClick(f->NumberCheck, Qt::LeftButton, {}, QPoint(6, f->NumberCheck->height() / 2));
        QTest::mouseClick(f->OkBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(
        EditWindowNameSetting(&caller, wnsOption_WindowName, QStringLiteral("T"), QStringLiteral("R"), s));
    EXPECT_TRUE(s.Names.Contains(wnNumber));
    RegisClose();
}
