// The open dialog driven by clicks and typing: its result fields, its refusals, Cancel and the close
// box, and where it first appears.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../shell/ModalTestUtil.h"
#include "File_OpenF.h"
#include "editor/store/LineEndCodeSetF.h"
#include "M_FileNames.h"
#include "M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Regis.h"
#include "Mireza_Utils.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"

namespace {

struct Dialog {
    QWidget main;
    ScriptedResponder answers;
    QPointer<TFile_OpenForm> form;
    QString file;

    Dialog() {
        RegisOpen();
        main.setGeometry(100, 120, 800, 600);
        main.show();
        MirezaDatas().MainForm = &main;
        file = testsupport::Home() + QStringLiteral("/a.txt");
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write("abc\r\ndef\r\n");
        f.close();
        TempFileOpenShowType = fosMain;
        TempStandardForm_FileOpen = nullptr;
        UseVirtualFileName = false;
        form = new TFile_OpenForm(&main);
        form->OpenSingleFile = true;
        form->OpenFileType = ftPlane;
        form->show();
        QCoreApplication::processEvents();
    }
    ~Dialog() {
        delete form.data();
        MirezaDatas().MainForm = nullptr;
        RegisClose();
    }
    void Type(QComboBox* box, const QString& text) {
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), text);
    }
    // Clicks a check box or radio button on its indicator, where the click counts.
    static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    static void SetChecked(QAbstractButton* b, bool on) {
        if (b->isChecked() != on) Click(b);
    }
    void Ok() { QTest::mouseClick(form->OkBtn, Qt::LeftButton); }
    bool FocusOn(QWidget* w) const {
        QWidget* f = form->focusWidget();
        return f == w || (f && w->isAncestorOf(f));
    }
};

TEST(File_OpenForm, ResultFieldsFollowTheControls) {
    struct Case {
        bool invalid;
        bool define;
        QString charNum;
        int method;
        QString other;  // "=" stands for the file name itself
        int32_t lineEnd;
        int32_t wfCharNum;
        bool otherKept;
    };
    const int32_t common = MirezaDatas().AlwaysUseStrMassLength;
    const Case cases[] = {
        {true, false, QString(), 0, QString(), -10, common, false},
        {false, false, QString(), 0, QStringLiteral("b.txt"), -1, common, false},
        {false, true, QStringLiteral("256"), 1, QStringLiteral("b.txt"), -1, 256, true},
        {true, true, QStringLiteral("10240"), 1, QStringLiteral("="), -10, 10240, false},
        {false, true, QStringLiteral("4096"), 1, QString(), -1, 4096, false},
    };
    for (const Case& c : cases) {
        Dialog d;
        TFile_OpenForm& f = *d.form;
        d.Type(f.FileNameComboBox, d.file);
        Dialog::SetChecked(f.LineEndCode_InvalidCheck, c.invalid);
        Dialog::SetChecked(f.WF_CharNumDefineCheck, c.define);
        if (c.define) d.Type(f.WF_CharNumComboBox, c.charNum);
        Dialog::Click(f.OpenNameButtons->button(c.method));
        ASSERT_EQ(f.OtherNameComboBox->isEnabled(), c.method == 1);
        if (c.method == 1) d.Type(f.OtherNameComboBox, c.other == u"=" ? d.file : c.other);
        Dialog::SetChecked(f.ReadOnlyCheck, true);
        Dialog::SetChecked(f.CtrlCode_0_Check, true);
        Dialog::SetChecked(f.CtrlCode_1_Check, false);
        d.Ok();
        SCOPED_TRACE(c.charNum.toStdString() + " method " + std::to_string(c.method));
        EXPECT_TRUE(d.answers.Shown.empty()) << d.answers.LastText().toStdString();
        EXPECT_TRUE(f.File_OpenResult);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.ResultFileName, d.file);
        EXPECT_EQ(f.ResultOtherName, c.otherKept ? c.other : QString());
        EXPECT_EQ(f.ResultCharCode, ccShift_JIS);
        EXPECT_EQ(f.ResultLineEndCodeSet, c.lineEnd);
        EXPECT_EQ(f.ResultWF_CharNum, c.wfCharNum);
        EXPECT_EQ(f.ResultWF_CharNumDefine, c.define);
        EXPECT_EQ(f.ResultCtrlCodeSet, 1);
        EXPECT_TRUE(f.IsReadOnly);
    }
}

TEST(File_OpenForm, RefusalsTellWhyAndFocusTheBoxToCorrect) {
    {
        Dialog d;
        d.Ok();
        EXPECT_EQ(d.answers.LastText(), QStringLiteral("ファイル名を設定してください。"));
        EXPECT_TRUE(d.FocusOn(d.form->FileNameComboBox));
        EXPECT_FALSE(d.form->File_OpenResult);
        EXPECT_TRUE(d.form->isVisible());
    }
    for (const QString& bad : {QStringLiteral("255"), QStringLiteral("10241"), QStringLiteral("abc")}) {
        Dialog d;
        d.Type(d.form->FileNameComboBox, d.file);
        Dialog::SetChecked(d.form->WF_CharNumDefineCheck, true);
        d.Type(d.form->WF_CharNumComboBox, bad);
        d.Ok();
        EXPECT_EQ(d.answers.Shown.size(), 1u) << bad.toStdString();
        EXPECT_TRUE(d.FocusOn(d.form->WF_CharNumComboBox)) << bad.toStdString();
        EXPECT_FALSE(d.form->File_OpenResult);
        EXPECT_TRUE(d.form->isVisible());
    }
    {
        Dialog d;
        d.Type(d.form->FileNameComboBox, testsupport::Home() + QStringLiteral("/missing.txt"));
        d.Ok();
        ASSERT_FALSE(d.answers.Shown.empty());
        EXPECT_TRUE(d.FocusOn(d.form->FileNameComboBox));
        EXPECT_FALSE(d.form->File_OpenResult);
        EXPECT_TRUE(d.form->isVisible());
    }
}

TEST(File_OpenForm, EmptyFileQuestionNoKeepsTheDialogYesOpensAVirtualFile) {
    const QString missing = testsupport::Home() + QStringLiteral("/new.txt");
    for (const int answer : {int(mrNo), int(mrYes)}) {
        Dialog d;
        d.answers.Answer({answer});
        d.Type(d.form->FileNameComboBox, missing);
        Dialog::Click(d.form->OpenNameButtons->button(2));
        d.Ok();
        ASSERT_EQ(d.answers.Shown.size(), 1u);
        EXPECT_TRUE(d.answers.Shown[0].Text.contains(QStringLiteral("この名前で空のファイルを作成しますか？")));
        EXPECT_EQ(d.form->File_OpenResult, answer == mrYes);
        EXPECT_EQ(d.form->isVisible(), answer == mrNo);
        if (answer == mrYes) {
            EXPECT_TRUE(UseVirtualFileName);
            EXPECT_EQ(d.form->ResultCharCode, ccAuto);
        }
    }
    UseVirtualFileName = false;
}

TEST(File_OpenForm, CancelAndTheCloseBoxGiveNoResultButKeepTheHistory) {
    for (const bool closeBox : {false, true}) {
        Dialog d;
        d.Type(d.form->FileNameComboBox, d.file);
        if (closeBox)
            d.form->close();
        else
            QTest::mouseClick(d.form->CancelBtn, Qt::LeftButton);
        EXPECT_FALSE(d.form->File_OpenResult);
        EXPECT_EQ(d.form->ResultCharCode, ccNone);
        EXPECT_FALSE(d.form->isVisible());
        QFile h(GetComboBoxListDir() + QStringLiteral("FO_FileNameComboBox.cbl"));
        ASSERT_TRUE(h.open(QIODevice::ReadOnly));
        const QStringList lines = HistoryLinesFromBytes(h.readAll());
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first(), d.file);
    }
}

TEST(File_OpenForm, FirstShowingSitsBelowRightOfTheReferenceWindow) {
    Dialog d;
    const QRect ref = GetWindowRect(&d.main);
    const QRect self = GetWindowRect(d.form);
    // The design size, grown only as far as the captions need in the font at hand.
    EXPECT_EQ(d.form->size(), QSize(650, 365).expandedTo(d.form->minimumSize()));
    // 40 right of and 60 below the reference, moved back only as far as the screen needs.
    QRect screen;
    GetScreenClientRect(screen);
    EXPECT_EQ(self.topLeft(), PosInScreen(QRect(ref.topLeft() + QPoint(40, 60), self.size()), screen));
}

// A file-name history of junk (random units, without line ends for long stretches) is told once and
// dropped: the dialog stays within the screen, and its close writes only what the user typed. A
// width stored by a dialog once grown that wide is not taken again.
TEST(File_OpenForm, AJunkHistoryIsToldAndDroppedAndAnOverwideStoredSizeIsNotTaken) {
    const QString history = GetComboBoxListDir() + QStringLiteral("FO_FileNameComboBox.cbl");
    QByteArray junk(256 * 1024, Qt::Uninitialized);
    quint32 seed = 7;
    for (char& c : junk) {
        seed = seed * 1103515245u + 12345u;
        c = char(seed >> 16);
    }
    // The size the dialog takes in the font at hand with no history and no stored size.
    QSize designed;
    {
        Dialog clean;
        designed = clean.form->size();
    }
    testsupport::WriteFile(history, junk);
    RegisOpen();
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("OpenFile\\PosSize\\Main\\"), true));
    reg->WriteInteger(QStringLiteral("Width"), 32767);
    reg->WriteInteger(QStringLiteral("Height"), 365);
    RegisClose();
    {
        Dialog d;
        ASSERT_EQ(d.answers.Shown.size(), 1u);
        EXPECT_TRUE(d.answers.Shown[0].Text.startsWith(GetMsg_Dir_FileName(history)));
        EXPECT_TRUE(d.answers.Shown[0].Text.contains(QStringLiteral("この履歴ファイルは壊れているため")));
        EXPECT_EQ(d.form->FileNameComboBox->count(), 0);
        EXPECT_EQ(d.form->size(), designed);
        d.Type(d.form->FileNameComboBox, d.file);
        QTest::mouseClick(d.form->CancelBtn, Qt::LeftButton);
    }
    EXPECT_EQ(testsupport::ReadFile(history), HistoryBytesFromLines({testsupport::Home() + QStringLiteral("/a.txt")}));
    // Opened again: nothing more is told, the typed name is there.
    Dialog again;
    EXPECT_TRUE(again.answers.Shown.empty());
    EXPECT_EQ(again.form->FileNameComboBox->count(), 1);
}

// A valid history with an entry longer than the screen is wide keeps that entry, and the dialog keeps
// its size: the entry does not widen the box past the screen.
TEST(File_OpenForm, ALongEntryOfTheHistoryDoesNotWidenTheDialog) {
    QSize designed;
    {
        Dialog clean;
        designed = clean.form->size();
    }
    const QString history = GetComboBoxListDir() + QStringLiteral("FO_FileNameComboBox.cbl");
    const QString longName = QStringLiteral("/tmp/") + QStringLiteral("長い名前").repeated(700) + QStringLiteral(".txt");
    testsupport::WriteFile(history, HistoryBytesFromLines({longName, QStringLiteral("/tmp/b.txt")}));
    Dialog d;
    EXPECT_TRUE(d.answers.Shown.empty());
    ASSERT_EQ(d.form->FileNameComboBox->count(), 2);
    EXPECT_EQ(d.form->FileNameComboBox->itemText(0), longName);
    EXPECT_EQ(d.form->width(), designed.width());
}

TEST(File_OpenForm, TheLineEndButtonSetsTheLineEndsToOpenWith) {
    // The line ends chosen in their dialog are the result unless the line ends are not told apart.
    for (const bool invalid : {false, true}) {
        Dialog d;
        TFile_OpenForm& f = *d.form;
        d.Type(f.FileNameComboBox, d.file);
        Dialog::SetChecked(f.LineEndCode_InvalidCheck, invalid);
        // With the line ends not told apart there is nothing to choose.
        EXPECT_EQ(f.LineEndCodeBtn->isEnabled(), !invalid);
        if (!invalid) {
            whenShown<TLineEndCodeSetForm>([](TLineEndCodeSetForm* l) {
                QTest::mouseClick(l->findChild<QPushButton*>(QStringLiteral("LF_AllBtn")), Qt::LeftButton);
                QTest::mouseClick(l->findChild<QPushButton*>(QStringLiteral("OkBtn")), Qt::LeftButton);
            });
        }
        QTest::mouseClick(f.LineEndCodeBtn, Qt::LeftButton);
        d.Ok();
        EXPECT_TRUE(d.answers.Shown.empty()) << d.answers.LastText().toStdString();
        ASSERT_TRUE(f.File_OpenResult);
        EXPECT_EQ(f.ResultLineEndCodeSet, invalid ? -10 : 333) << invalid;
    }
}

TEST(File_OpenForm, LineEndsAreKeptUntilTheUserAsksForCrLfAndThenStayAsked) {
    {
        // Nothing stored: the file's own line ends.
        Dialog d;
        TFile_OpenForm& f = *d.form;
        EXPECT_FALSE(f.LineEndCode_InvalidCheck->isChecked());
        d.Type(f.FileNameComboBox, d.file);
        d.Ok();
        ASSERT_TRUE(f.File_OpenResult);
        EXPECT_EQ(f.ResultLineEndCodeSet, -1);
        EXPECT_FALSE(f.LineEndCode_InvalidCheck->isChecked());
    }
    {
        Dialog d;
        TFile_OpenForm& f = *d.form;
        EXPECT_FALSE(f.LineEndCode_InvalidCheck->isChecked());
        d.Type(f.FileNameComboBox, d.file);
        Dialog::SetChecked(f.LineEndCode_InvalidCheck, true);
        d.Ok();
        ASSERT_TRUE(f.File_OpenResult);
        EXPECT_EQ(f.ResultLineEndCodeSet, -10);
    }
    // The stored choice comes back with the next dialog.
    Dialog d;
    EXPECT_TRUE(d.form->LineEndCode_InvalidCheck->isChecked());
}

}  // namespace
