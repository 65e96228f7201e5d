// The divided-open and divided-save dialogs with real clicks: the file choosers, the line-end
// button, the place kept per use, and the question when the target name is another document's.
#include "fileio/OpenDividedFilesF.h"
#include "fileio/SaveDividedFileF.h"

#include "../documents/DocumentWindowFixture.h"
#include "../shell/ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "shell/EditorMainF_Serial.h"
#include "workfolders/WorkFilerF.h"
#include "documents/FileViewerF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString Out(const QString& name) { return PathInHome(QStringLiteral("pieces/") + name); }

void ClickLater(QPushButton* b) { QTimer::singleShot(0, b, [b] { b->click(); }); }

// A chooser step that picks Name and confirms.
ModalScript::Step Choose(const QString& Dialog, const QString& Name) {
    return {Dialog, [Name](QWidget* d) {
                AnswerFileDialog(static_cast<QFileDialog*>(d), Name);
            }};
}

// A step that closes the line-end dialog unchanged.
ModalScript::Step CloseLineEnds(bool* Seen) {
    return {QStringLiteral("LineEndCodeSetForm"), [Seen](QWidget* d) {
                *Seen = true;
                QTimer::singleShot(0, d, [d] { static_cast<QDialog*>(d)->reject(); });
            }};
}

}  // namespace

TEST(DividedOpenDialog, ChoosersLineEndsAndItsPlace) {
    DocumentWindowFixture fx;
    WriteFile(Out(QStringLiteral("report#0.txt")), "\x82\xA0\r\n");
    WriteFile(Out(QStringLiteral("report#1.txt")), "b\r\n");
    WriteFile(Out(QStringLiteral("other#4.txt")), "o\r\n");
    TOpenDividedFilesForm f;
    f.show();
    f.StartFileNameComboBox->setEditText(QString());
    f.StopFileNameComboBox->setEditText(Out(QStringLiteral("other#4.txt")));
    // "設定" of the line ends, enabled when "無効" is cleared, needs both names first.
    f.LineEndCode_InvalidCheck->setChecked(true);
    QTest::mouseClick(f.LineEndCode_InvalidCheck, Qt::LeftButton);
    ASSERT_TRUE(f.LineEndCodeBtn->isEnabled());
    fx.responder.Shown.clear();
    QTest::mouseClick(f.LineEndCodeBtn, Qt::LeftButton);
    EXPECT_EQ(fx.responder.LastText(), QStringLiteral("ファイル名を設定してください。"));

    // The first piece chosen: the last box, naming another set, follows; the encoding is detected.
    {
        ModalScript script({Choose(QStringLiteral("OpenDialog"), Out(QStringLiteral("report#0.txt")))});
        QTest::mouseClick(f.StartFileNameReferBtn, Qt::LeftButton);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(f.StartFileNameComboBox->currentText(), Out(QStringLiteral("report#0.txt")));
    EXPECT_EQ(f.StopFileNameComboBox->currentText(), Out(QStringLiteral("report#0.txt")));
    EXPECT_EQ(f.CharCodeComboBox->itemText(0), QStringLiteral("自動 → Shift_JIS"));
    // The last piece of the same set leaves the first box alone.
    {
        ModalScript script({Choose(QStringLiteral("OpenDialog"), Out(QStringLiteral("report#1.txt")))});
        QTest::mouseClick(f.StopFileNameReferBtn, Qt::LeftButton);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(f.StartFileNameComboBox->currentText(), Out(QStringLiteral("report#0.txt")));
    EXPECT_EQ(f.StopFileNameComboBox->currentText(), Out(QStringLiteral("report#1.txt")));
    // Both names given: the line-end dialog shows; "無効" turns every label to CRLF.
    bool shown = false;
    {
        ModalScript script({CloseLineEnds(&shown)});
        QTest::mouseClick(f.LineEndCodeBtn, Qt::LeftButton);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_TRUE(shown);
    f.UseLineEndCodeSet = 333;
    f.SetLineEndLabels();
    EXPECT_EQ(f.LineEndCodeCR_Label->text(), QStringLiteral("LF"));
    QTest::mouseClick(f.LineEndCode_InvalidCheck, Qt::LeftButton);
    EXPECT_TRUE(f.LineEndCode_InvalidCheck->isChecked());
    EXPECT_EQ(f.LineEndCodeCR_Label->text(), QStringLiteral("CRLF"));
    EXPECT_FALSE(f.LineEndCodeBtn->isEnabled());
    f.hide();

    // The dialog opened from the main window keeps the place it was left at.
    QPoint left;
    {
        ModalScript script({{QStringLiteral("OpenDividedFilesForm"), [&left](QWidget* d) {
                                 d->move(d->pos() - QPoint(17, 11));
                                 left = d->pos();
                                 ClickLater(static_cast<TOpenDividedFilesForm*>(d)->CloseBtn);
                             }}});
        fx.main.DoOpenDividedFilesForm(osfNone);
        EXPECT_TRUE(script.Done());
    }
    QPoint again;
    {
        ModalScript script({{QStringLiteral("OpenDividedFilesForm"), [&again](QWidget* d) {
                                 again = d->pos();
                                 ClickLater(static_cast<TOpenDividedFilesForm*>(d)->CloseBtn);
                             }}});
        fx.main.DoOpenDividedFilesForm(osfNone);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(again, left);
    EXPECT_FALSE(MirezaDatas().AppWorking);
}

TEST(DividedOpenDialog, KeysChooseViewAndOpen) {
    DocumentWindowFixture fx;
    WriteFile(Out(QStringLiteral("keys#1.txt")), "a\r\n");
    WriteFile(Out(QStringLiteral("keys#2.txt")), "b\r\n");
    WriteFile(Out(QStringLiteral("keys.txt")), "");
    TOpenDividedFilesForm f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (QComboBox* box : {f.OpenFileNameComboBox, f.StartFileNameComboBox, f.StopFileNameComboBox})
        box->setEditText(QString());
    // F4: the representative name from the chooser.
    {
        ModalScript script({Choose(QStringLiteral("OpenDialog"), Out(QStringLiteral("keys.txt")))});
        f.OpenFileNameComboBox->setFocus();
        QTest::keyClick(f.OpenFileNameComboBox->lineEdit(), Qt::Key_F4);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(f.OpenFileNameComboBox->currentText(), Out(QStringLiteral("keys.txt")));
    // Focus moves (and so the last piece box is known) only in the active window.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // F8 before either piece box had the focus, then with an empty last box.
    QTest::keyClick(f.OpenFileNameComboBox->lineEdit(), Qt::Key_F8);
    EXPECT_TRUE(fx.responder.LastText().startsWith(QStringLiteral("[ファイルを見る]ボタンを実行する前に")));
    f.StopFileNameComboBox->setFocus();
    QTest::keyClick(f.StopFileNameComboBox->lineEdit(), Qt::Key_F8);
    EXPECT_EQ(fx.responder.LastText(),
              QStringLiteral("[最後のファイル名]コンボボックスに\r\nファイル名が指定されていません。"));
    // The first box had the focus last: F8 shows its piece.
    f.StartFileNameComboBox->setEditText(Out(QStringLiteral("keys#1.txt")));
    f.StopFileNameComboBox->setEditText(Out(QStringLiteral("keys#2.txt")));
    f.StartFileNameComboBox->setFocus();
    QString viewed;
    whenShown<TFileViewerForm>([&](TFileViewerForm* v) {
        viewed = v->ViewFileName;
        v->reject();
    });
    QTest::keyClick(f.StartFileNameComboBox->lineEdit(), Qt::Key_F8);
    EXPECT_EQ(QFileInfo(viewed).fileName(), QStringLiteral("keys#1.txt"));
    // Enter on a check box opens nothing and presses no other button.
    f.ReadOnlyCheck->setFocus();
    QTest::keyClick(f.ReadOnlyCheck, Qt::Key_Return);
    EXPECT_FALSE(f.OpenDividedFilesResult);
    EXPECT_TRUE(f.isVisible());
    // Enter in the encoding box opens.
    f.CharCodeComboBox->setFocus();
    QTest::keyClick(f.CharCodeComboBox, Qt::Key_Return);
    EXPECT_TRUE(f.OpenDividedFilesResult) << fx.responder.LastText().toStdString();
    EXPECT_FALSE(f.isVisible());
}

TEST(DividedSaveDialog, ChooserLineEndsAndTheNameOfAnotherDocument) {
    DocumentWindowFixture fx;
    TChildEditorForm* a = fx.Open(QStringLiteral("docs/a.txt"));
    TChildEditorForm* b = fx.Open(QStringLiteral("docs/b.txt"));
    ASSERT_TRUE(a && b);
    TSaveDividedFileForm f;
    f.EditorCommonData = a->Common();
    f.OriginalFileName = a->Common()->C_CurrentFileName;
    f.OriginalCharCode = ccShift_JIS;
    f.show();

    // The chooser puts the name into the box; F4 in the box opens it too.
    {
        ModalScript script({Choose(QStringLiteral("SaveDialog"), Out(QStringLiteral("chosen.txt")))});
        QTest::mouseClick(f.ReferBtn, Qt::LeftButton);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(f.FileNameComboBox->currentText(), Out(QStringLiteral("chosen.txt")));
    {
        ModalScript script({Choose(QStringLiteral("SaveDialog"), Out(QStringLiteral("keyed.txt")))});
        QTest::keyClick(f.FileNameComboBox, Qt::Key_F4);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(f.FileNameComboBox->currentText(), Out(QStringLiteral("keyed.txt")));
    bool shown = false;
    {
        ModalScript script({CloseLineEnds(&shown)});
        f.LineEndCode_InvalidCheck->setChecked(false);
        f.SetLineEndLabels();
        QTest::mouseClick(f.LineEndCodeBtn, Qt::LeftButton);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_TRUE(shown);

    // The target is another open document's name: renaming is not possible, saving under it is.
    const QString other = b->Common()->C_CurrentFileName;
    f.FileNameComboBox->setEditText(other);
    f.ChangeFileNameCheck->setChecked(true);
    ASSERT_TRUE(WorkFilerDatas().WorkFilerForm);
    WorkFilerDatas().WorkFilerForm->ListOpenDocuments();
    fx.responder.Shown.clear();
    fx.responder.Answer({mrNo});
    QTest::mouseClick(f.OkBtn, Qt::LeftButton);
    ASSERT_FALSE(fx.responder.Shown.empty());
    EXPECT_TRUE(fx.responder.Shown.front().Text.contains(QStringLiteral("は既にワークファイルフォルダが存在しますので、")));
    EXPECT_FALSE(f.SaveDividedFileResult);
    EXPECT_TRUE(f.isVisible());
    // Yes: the pieces take the name, the document keeps its own; the existing file is asked about.
    fx.responder.Answer({mrYes, mrYes});
    QTest::mouseClick(f.OkBtn, Qt::LeftButton);
    EXPECT_TRUE(f.SaveDividedFileResult);
    EXPECT_FALSE(f.DoChangeFileName);
}
