// The file-name picker driven by clicks and typing: "実在" on and off, the encoding items after a
// detection, Cancel, the confirmation of a file that does not exist, and where it first appears.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "GetOpenFileNameF.h"
#include "M_CharCodes.h"
#include "M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Regis.h"
#include "Mireza_Utils.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"

namespace {

QString CommonKey() { return MirezaRegis().ControlsPath + QStringLiteral("GetOpenFileName\\Common\\"); }

struct Picker {
    QWidget main;
    ScriptedResponder answers;
    QPointer<TGetOpenFileNameForm> form;
    QString file;  // a UTF-8 file with mark

    explicit Picker(int32_t RememberedItem = -1) {
        RegisOpen();
        main.setGeometry(100, 120, 800, 600);
        main.show();
        MirezaDatas().MainForm = &main;
        file = testsupport::Home() + QStringLiteral("/word.txt");
        testsupport::WriteFile(file, QByteArray("\xEF\xBB\xBF") + QStringLiteral("検索語").toUtf8());
        if (RememberedItem >= 0) {
            TRegistry* reg = AppRegistry();
            reg->OpenKey(CommonKey(), true);
            reg->WriteInteger(QStringLiteral("CharCode"), RememberedItem);
            reg->CloseKey();
        }
        TempGetOpenFileNameShowType = gofnsReplaceWord;
        TempStandardForm_GetOpenFileName = nullptr;
        form = new TGetOpenFileNameForm(&main);
        form->show();
        QCoreApplication::processEvents();
    }
    ~Picker() {
        delete form.data();
        MirezaDatas().MainForm = nullptr;
        RegisClose();
    }
    void Type(const QString& text) {
        form->FileNameComboBox->lineEdit()->clear();
        QTest::keyClicks(form->FileNameComboBox->lineEdit(), text);
    }
    void SetExists(bool on) {
        if (form->FileExistsCheck->isChecked() != on)
            QTest::mouseClick(form->FileExistsCheck, Qt::LeftButton, {}, QPoint(6, form->FileExistsCheck->height() / 2));
    }
    bool CommonHasFileName() const {
        TRegistry* reg = AppRegistry();
        const bool has = reg->OpenKey(CommonKey(), false) && reg->ValueExists(QStringLiteral("FileName"));
        reg->CloseKey();
        return has;
    }
};

TEST(GetOpenFileNameForm, OkFollowsTheExistsCheck) {
    struct Case {
        bool exists;       // "実在"
        const char* name;  // "@" stands for the readable file
        bool result;       // the dialog closed with a result
        bool told;         // a box told why not
    };
    const Case cases[] = {
        {false, "", true, false},          {false, "/nowhere/none.txt", true, false},
        {false, "@", true, false},         {true, "", false, true},
        {true, "/nowhere/none.txt", false, true}, {true, "@", true, false},
    };
    for (const Case& c : cases) {
        Picker p;
        const QString name = QLatin1String(c.name) == QLatin1String("@") ? p.file : QString::fromUtf8(c.name);
        SCOPED_TRACE(name.toStdString() + (c.exists ? " exists" : " free"));
        p.SetExists(c.exists);
        p.Type(name);
        QTest::keyClick(p.form->FileNameComboBox->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(p.form->GetOpenFileNameResult, c.result);
        EXPECT_EQ(p.form->isVisible(), !c.result);
        EXPECT_EQ(!p.answers.Shown.empty(), c.told) << p.answers.LastText().toStdString();
        if (c.result) {
            EXPECT_EQ(p.form->ResultFileName, name);
        } else {
            QWidget* focus = p.form->focusWidget();
            EXPECT_TRUE(focus && (focus == p.form->FileNameComboBox || p.form->FileNameComboBox->isAncestorOf(focus)));
        }
        // Only a checked name is remembered as the last one.
        EXPECT_EQ(p.CommonHasFileName(), c.exists && c.result);
    }
    {
        Picker p;
        EXPECT_TRUE(p.form->FileExistsCheck->isChecked());  // checked at creation
        p.Type(QString());
        QTest::mouseClick(p.form->OkBtn, Qt::LeftButton);
        EXPECT_EQ(p.answers.LastText(), QStringLiteral("ファイル名を設定してください。"));
    }
}

TEST(GetOpenFileNameForm, TheRememberedItemCountsAtTheFirstDetectionOnly) {
    const int32_t utf8Bom = GetCharCodeIndex(ccUTF8_BOM, true);
    const int32_t sjis = GetCharCodeIndex(ccShift_JIS, true);
    struct Case {
        int32_t remembered;
        int32_t afterFirst;  // the item selected after the first detection
    };
    for (const Case& c : {Case{sjis, sjis}, Case{utf8Bom, 0}, Case{0, 0}}) {
        Picker p(c.remembered);
        SCOPED_TRACE(c.remembered);
        EXPECT_EQ(p.form->CharCodeComboBox->currentIndex(), 0);  // not selected at show
        p.Type(p.file);
        QTest::mouseClick(p.form->GetCharCodeBtn, Qt::LeftButton);
        EXPECT_EQ(p.form->CharCodeComboBox->itemText(0), QStringLiteral("自動 → UTF-8(BOM)"));
        EXPECT_EQ(p.form->CharCodeComboBox->currentIndex(), c.afterFirst);
        EXPECT_EQ(p.form->AutoCharCode, ccUTF8_BOM);
        QTest::mouseClick(p.form->GetCharCodeBtn, Qt::LeftButton);
        EXPECT_EQ(p.form->CharCodeComboBox->currentIndex(), 0);
        EXPECT_TRUE(p.answers.Shown.empty());
    }
    {
        Picker p;
        p.Type(testsupport::Home() + QStringLiteral("/none.txt"));
        QTest::mouseClick(p.form->GetCharCodeBtn, Qt::LeftButton);
        EXPECT_TRUE(p.answers.LastText().endsWith(QStringLiteral("\r\nは外部ファイルが存在しません。")));
        EXPECT_EQ(p.form->CharCodeComboBox->itemText(0), QStringLiteral("自動判別"));
    }
}

TEST(GetOpenFileNameForm, CancelAndTheCloseBoxGiveNone) {
    for (const bool closeBox : {false, true}) {
        Picker p;
        p.Type(p.file);
        QTest::mouseClick(p.form->GetCharCodeBtn, Qt::LeftButton);
        if (closeBox)
            p.form->close();
        else
            QTest::mouseClick(p.form->CancelBtn, Qt::LeftButton);
        EXPECT_FALSE(p.form->GetOpenFileNameResult);
        EXPECT_EQ(p.form->ResultCharCode, ccNone);
        EXPECT_FALSE(p.form->isVisible());
        // The name still joins the history.
        const QStringList history = HistoryLinesFromBytes(
            testsupport::ReadFile(GetComboBoxListDir() + QStringLiteral("GOFN_FileNameComboBox.cbl")));
        ASSERT_FALSE(history.isEmpty());
        EXPECT_EQ(history.first(), p.file);
    }
}

TEST(GetOpenFileNameForm, AFileThatDoesNotExistIsTakenOnlyWhenConfirmed) {
    const QString missing = testsupport::Home() + QStringLiteral("/sub/new.txt");
    for (const int answer : {int(mrNo), int(mrYes)}) {
        Picker p;
        p.SetExists(false);
        p.answers.Answer({answer});
        p.form->TakeChosenFile(missing, 1, QString());
        ASSERT_EQ(p.answers.Shown.size(), 1u);
        EXPECT_TRUE(p.answers.Shown[0].Text.endsWith(QStringLiteral("\r\n上記のファイルは実在しませんが、\r\nよろしいですか?")));
        EXPECT_EQ(p.form->FileNameComboBox->currentText(), answer == mrYes ? missing : QString());
        EXPECT_EQ(p.form->CharCodeComboBox->itemText(0), QStringLiteral("自動判別"));  // no detection
    }
    {
        // With "実在" the file must be readable; a readable one is detected at once.
        Picker p;
        p.form->TakeChosenFile(missing, 1, QString());
        EXPECT_EQ(p.answers.Shown.size(), 1u);
        EXPECT_TRUE(p.form->FileNameComboBox->currentText().isEmpty());
        p.form->TakeChosenFile(p.file, 1, QString());
        EXPECT_EQ(p.form->FileNameComboBox->currentText(), p.file);
        EXPECT_EQ(p.form->CharCodeComboBox->itemText(0), QStringLiteral("自動 → UTF-8(BOM)"));
    }
}

TEST(GetOpenFileNameForm, ADialogClosingOnATypedHistoryNameLeavesTheNameAlone) {
    // The dialog's destruction takes the focus from the name box, which then takes the history entry
    // typed into it; the half-destroyed dialog must not detect that file (a sanitizer build reports it).
    Picker p;
    const QString other = testsupport::Home() + QStringLiteral("/other.txt");
    testsupport::WriteFile(other, QByteArray("other"));
    p.form->FileNameComboBox->addItems({p.file, other});
    p.form->FileNameComboBox->setCurrentIndex(0);
    QApplication::setActiveWindow(p.form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.form));
    p.Type(other);
    ASSERT_TRUE(p.form->FileNameComboBox->lineEdit()->hasFocus());
    ASSERT_EQ(p.form->FileNameComboBox->currentIndex(), 0);
    delete p.form.data();
    EXPECT_TRUE(p.answers.Shown.empty()) << p.answers.LastText().toStdString();
}

TEST(GetOpenFileNameForm, FirstShowingSitsBelowRightOfTheReferenceWindowAndKeepsItsPlace) {
    QRect kept;
    {
        Picker p;
        const QRect ref = GetWindowRect(&p.main);
        const QRect self = GetWindowRect(p.form);
        // The design size, grown only as far as the captions need in the font at hand, 40 right of
        // and 60 below the reference, moved back only as far as the screen needs.
        EXPECT_EQ(p.form->size(), QSize(470, 200).expandedTo(p.form->minimumSize()));
        QRect screen;
        GetScreenClientRect(screen);
        EXPECT_EQ(self.topLeft(), PosInScreen(QRect(ref.topLeft() + QPoint(40, 60), self.size()), screen));
        p.form->move(p.form->pos() + QPoint(-30, 10));
        kept = GetWindowRect(p.form);
        p.form->reject();
        // A later showing for the same caller comes back there.
        auto again = std::make_unique<TGetOpenFileNameForm>(&p.main);
        again->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(GetWindowRect(again.get()).topLeft(), kept.topLeft());
    }
}

} // namespace
