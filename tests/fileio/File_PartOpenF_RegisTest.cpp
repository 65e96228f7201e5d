// The partial open dialog keeps the confirmed part, its options and its histories from one showing to
// the next; a damaged stored value gives the default.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>

#include "File_PartOpenF.h"
#include "M_Edits.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Regis.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"

namespace {
constexpr int64_t MiB = 1048576;

// Opens the registry for one test and closes it on scope exit, also when an ASSERT returns early.
// It is declared first in each test, so it is destroyed last, after the dialogs that read and
// store through it.
struct Registry {
    Registry() { RegisOpen(); }
    ~Registry() { RegisClose(); }
};

// Each line is 62 characters plus CR LF, 64 bytes, so 6 * 16384 lines make exactly 6 MiB. A part
// at 2 MB with a size of 3 MB ends at 5 MB, inside the file.
QString BigFile() {
    const QString path = testsupport::PathInHome(QStringLiteral("part/big.txt"));
    QByteArray bytes;
    for (int i = 0; i < 6 * 16384; ++i) bytes += QByteArray(62, 'x') + "\r\n";
    testsupport::WriteFile(path, bytes);
    return path;
}
} // namespace

TEST(PartOpenSettings, ConfirmedPartAndOptionsComeBackAtTheNextShowing) {
    Registry registry;
    ScriptedResponder answers;
    const QString file = BigFile();
    {
        // The inner scope destroys this dialog before the next one is built, so the values checked
        // below can come only from what was stored.
        TFile_PartOpenForm f;
        f.OpenPartDlgType = 2;
        f.FileNameComboBox->setEditText(file);
        f.show();
        QCoreApplication::processEvents();
        f.SetDlgInfo();
        f.CharCodeComboBox->setCurrentIndex(1);
        f.TopPosEdit_MB->SetText(QStringLiteral("2"));
        f.ReadSizeEdit_MB->SetText(QStringLiteral("3"));
        f.CtrlCode_1Check->setChecked(false);
        f.CloseWhenOKCheck->setChecked(true);
        f.OkBtnClick();
        QCoreApplication::processEvents();
    }
    // Never shown: the constructor alone has to restore the values.
    TFile_PartOpenForm g;
    EXPECT_EQ(g.FileNameComboBox->currentText(), file);
    EXPECT_EQ(g.FileNameComboBox->findText(file), 0) << "the history holds the confirmed name";
    EXPECT_EQ(g.TopPosEdit_MB->Text(), QStringLiteral("2"));
    EXPECT_EQ(g.ReadSizeEdit_MB->Text(), QStringLiteral("3"));
    // The boxes hold whole megabytes, the fields bytes: "2" gives 2097152.
    EXPECT_EQ(g.UseOffSet, 2 * MiB);
    EXPECT_EQ(g.UseReadSize, 3 * MiB);
    EXPECT_EQ(g.CharCodeComboBox->currentIndex(), 1);
    EXPECT_FALSE(g.CtrlCode_1Check->isChecked());
    EXPECT_TRUE(g.CtrlCode_0Check->isChecked());
    EXPECT_TRUE(g.CloseWhenOKCheck->isChecked());
}

TEST(PartOpenSettings, DamagedStoredValuesGiveTheDefaults) {
    Registry registry;
    ScriptedResponder answers;
    {
        TFile_PartOpenForm f;  // makes the key paths
        TRegistry* reg = AppRegistry();
        ASSERT_TRUE(reg && reg->OpenKey(f.SelfRegPath_Common, true));
        reg->WriteString(QStringLiteral("FileName"), QString());
        reg->WriteInteger(QStringLiteral("CharCode"), 99);
        reg->WriteString(QStringLiteral("TopPos"), QStringLiteral("abc"));
        // Unlike "abc" this parses as a number, but a negative size must also fall back, here to 1
        // MB.
        reg->WriteString(QStringLiteral("ReadSize"), QStringLiteral("-4"));
        reg->WriteString(QStringLiteral("WF_CharNum"), QStringLiteral("多い"));
    }
    TFile_PartOpenForm g;
    EXPECT_EQ(g.CharCodeComboBox->currentIndex(), 0);
    EXPECT_EQ(g.TopPosEdit_MB->Text(), QStringLiteral("0"));
    EXPECT_EQ(g.ReadSizeEdit_MB->Text(), QStringLiteral("1"));
    EXPECT_EQ(g.UseOffSet, 0);
    EXPECT_EQ(g.UseReadSize, MiB);
    // Compared with the shared setting, not a literal, so the test follows a changed default.
    EXPECT_EQ(g.WF_CharNumComboBox->currentText(), QString::number(MirezaDatas().AlwaysUseStrMassLength));
}
