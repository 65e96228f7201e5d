// The partial open dialog driven by real clicks: the other name made by the stored rules and hidden
// while it is off, the system open dialog started in the folder the user picks or the one it
// remembers, and what closing stores while a viewer the dialog opened still shows.
#include "fileio/File_PartOpenF.h"

#include "../documents/DocumentWindowFixture.h"
#include "FileDialogSteps.h"
#include "editor/store/LineEndCodeSetF.h"
#include "../shell/ModalTestUtil.h"
#include "foundation/M_ComCtrls.h"
#include "shell/Regis_Dlgs.h"
#include "tools/Expl_OpenDirF.h"
#include "TestSupport.h"
#include "documents/FileViewerF.h"
#include "foundation/M_Edits.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A file of Lines lines of 64 bytes.
QString TextFile(const QString& Name, int Lines) {
    const QString path = PathInHome(QStringLiteral("part/") + Name);
    QByteArray bytes;
    for (int i = 0; i < Lines; ++i) bytes += QByteArray(62, 'x') + "\r\n";
    WriteFile(path, bytes);
    return path;
}

QString Stored(const QString& Key, const QString& Name) {
    TRegistry* reg = AppRegistry();
    if (!reg->OpenKey(Key, false) || !reg->ValueExists(Name)) return QStringLiteral("<none>");
    return reg->ReadString(Name);
}

bool StoredBool(const QString& Key, const QString& Name) {
    TRegistry* reg = AppRegistry();
    return reg->OpenKey(Key, false) && reg->ValueExists(Name) && reg->ReadBool(Name);
}

} // namespace

TEST(PartOpenDialog, TheOtherNameComesFromTheRulesAndHidesWhileOff) {
    DocumentWindowFixture fx;
    const QString file = TextFile(QStringLiteral("log.txt"), 100);
    QString common;
    {
        TFile_PartOpenForm f(&fx.main);
        common = f.SelfRegPath_Common;
        f.OtherFileName_Info.OtherFileName_Option = TOtherFileName_Options{ofnoBackward};
        f.OtherFileName_Info.OtherFileName_BackwardStr = QStringLiteral("_見る");
        f.show();
        EXPECT_FALSE(f.OtherNameComboBox->isEnabled());
        EXPECT_FALSE(f.OtherReferBtn->isEnabled());
        QTest::mouseClick(f.OtherEnableCheck, Qt::LeftButton);
        ASSERT_TRUE(f.OtherReferBtn->isEnabled());
        // Without a file name the rules have nothing to work on.
        QTest::mouseClick(f.OtherReferBtn, Qt::LeftButton);
        EXPECT_EQ(fx.responder.LastText(),
                  QStringLiteral("「ファイル名」が設定されていません。\r\n「他の名前」より先に設定してください。"));
        f.FileNameComboBox->setEditText(file + QStringLiteral(".gone"));
        QTest::mouseClick(f.OtherReferBtn, Qt::LeftButton);
        EXPECT_TRUE(fx.responder.LastText().startsWith(QStringLiteral("「ファイル名」で指定の外部ファイルが存在しません。")));
        EXPECT_TRUE(f.OtherNameComboBox->currentText().isEmpty());
        f.FileNameComboBox->setEditText(file);
        QTest::mouseClick(f.OtherReferBtn, Qt::LeftButton);
        const QString other = PathInHome(QStringLiteral("part/log_見る.txt"));
        EXPECT_EQ(f.OtherNameComboBox->currentText(), other);
        // Turned off, the box shows nothing but keeps the name for when it is on again.
        QTest::mouseClick(f.OtherEnableCheck, Qt::LeftButton);
        EXPECT_TRUE(f.OtherNameComboBox->currentText().isEmpty());
        QTest::mouseClick(f.OtherEnableCheck, Qt::LeftButton);
        EXPECT_EQ(f.OtherNameComboBox->currentText(), other);
        QTest::mouseClick(f.RefFolderCheck, Qt::LeftButton);
        QTest::mouseClick(f.CloseBtn, Qt::LeftButton);
    }
    EXPECT_TRUE(StoredBool(common, QStringLiteral("RefFolder")));
    EXPECT_TRUE(StoredBool(common, QStringLiteral("OtherEnable")));
    TFile_PartOpenForm g(&fx.main);
    EXPECT_TRUE(g.RefFolderCheck->isChecked());
    EXPECT_TRUE(g.OtherFileName_Info.OtherFileName_Option.Contains(ofnoBackward));
    EXPECT_EQ(g.OtherFileName_Info.OtherFileName_BackwardStr, QStringLiteral("_見る"));
    // Rules that make no name leave "設定(&H)" to the system dialog.
    g.OtherFileName_Info.OtherFileName_Option = TOtherFileName_Options{ofnoDefine};
    g.RefFolderCheck->setChecked(false);
    g.show();
    const QString chosen = PathInHome(QStringLiteral("part/named.txt"));
    ModalScript script({FileDialogStep("OpenDialog", chosen)});
    QTest::mouseClick(g.OtherReferBtn, Qt::LeftButton);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(g.OtherNameComboBox->currentText(), chosen);
    g.close();
}

TEST(PartOpenDialog, TheSystemDialogStartsInThePickedOrTheRememberedFolder) {
    DocumentWindowFixture fx;
    const QString big = TextFile(QStringLiteral("a/big.txt"), 3 * 16384 + 10);  // 3 MB and a bit
    const QString other = TextFile(QStringLiteral("b/other.txt"), 10);
    TFile_PartOpenForm f(&fx.main);
    f.show();
    f.ReadSizeEdit_MB->SetText(QStringLiteral("2"));
    f.ReadSizeChanged(true);
    QString shownIn;
    {
        ModalScript script({FileDialogStep("OpenDialog", big, &shownIn)});
        QTest::mouseClick(f.ReferBtn, Qt::LeftButton);
        ASSERT_TRUE(script.Done());
    }
    EXPECT_EQ(QDir(shownIn).canonicalPath(), QDir(GetAppDataDir()).canonicalPath());
    EXPECT_EQ(f.FileNameComboBox->currentText(), big);
    // The new file is measured and its part fitted with the size chosen before.
    EXPECT_EQ(f.FileSize_MBLabel->text(), QStringLiteral("4 MB"));
    EXPECT_EQ(f.ReadSizeEdit_MB->Text(), QStringLiteral("2"));
    EXPECT_EQ(f.LastPosEdit_MB->Text(), QStringLiteral("2"));
    // The next dialog starts where that file was.
    {
        ModalScript script({FileDialogStep("OpenDialog", QString(), &shownIn)});
        QTest::mouseClick(f.ReferBtn, Qt::LeftButton);
        ASSERT_TRUE(script.Done());
    }
    EXPECT_EQ(QDir(shownIn).canonicalPath(), QFileInfo(big).canonicalPath());
    EXPECT_EQ(f.FileNameComboBox->currentText(), big) << "a cancelled dialog changes nothing";
    // With "フォルダ指定く" the user first picks the folder to start in from the folders files were opened from.
    QTest::mouseClick(f.RefFolderCheck, Qt::LeftButton);
    {
        PickFolderNext(QFileInfo(other).absolutePath());
        ModalScript script({FileDialogStep("OpenDialog", other, &shownIn)});
        QTest::mouseClick(f.ReferBtn, Qt::LeftButton);
        ASSERT_TRUE(script.Done());
    }
    EXPECT_EQ(QDir(shownIn).canonicalPath(), QFileInfo(other).canonicalPath());
    EXPECT_EQ(f.FileNameComboBox->currentText(), other);
    EXPECT_EQ(f.FileSize_MBLabel->text(), QStringLiteral("1 MB"));
    f.close();
}

TEST(PartOpenDialog, ClosingWhileItsViewerShowsKeepsTheConfirmedValues) {
    DocumentWindowFixture fx;
    const QString file = TextFile(QStringLiteral("view.txt"), 3 * 16384);
    QString common;
    QPointer<TFileViewerForm> viewer;
    {
        TFile_PartOpenForm f(&fx.main);
        common = f.SelfRegPath_Common;
        f.show();
        f.FileNameComboBox->setEditText(file);
        f.SetDlgInfo();
        f.TopPosEdit_MB->SetText(QStringLiteral("1"));
        f.TopPosChanged(true);
        QTest::mouseClick(f.ViewFileBtn, Qt::LeftButton);
        viewer = FileViewerDatas().FileViewerForm;
        ASSERT_FALSE(viewer.isNull());
        ASSERT_TRUE(viewer->isVisible());
        EXPECT_TRUE(File_PartOpenDatas().FilePartViewerOpened);
        QTest::mouseClick(f.CtrlCode_1Check, Qt::LeftButton);
        QTest::mouseClick(f.CloseBtn, Qt::LeftButton);
    }
    // The confirmed values, not the options of closing.
    EXPECT_EQ(Stored(common, QStringLiteral("FileName")), file);
    EXPECT_EQ(Stored(common, QStringLiteral("TopPos")), QStringLiteral("1"));
    EXPECT_EQ(Stored(common, QStringLiteral("CtrlCode_1")), QStringLiteral("<none>"));
    // The viewer went with the dialog that owned it.
    if (viewer) viewer->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(File_PartOpenDatas().FilePartViewerOpened);
    MirezaDatas().AppWorking = false;
    {
        TFile_PartOpenForm f(&fx.main);
        f.show();
        f.CtrlCode_1Check->setChecked(false);
        QTest::mouseClick(f.CloseBtn, Qt::LeftButton);
    }
    EXPECT_TRUE(AppRegistry()->OpenKey(common, false));
    EXPECT_TRUE(AppRegistry()->ValueExists(QStringLiteral("CtrlCode_1")));
    EXPECT_FALSE(StoredBool(common, QStringLiteral("CtrlCode_1")));
    if (viewer) delete viewer.data();
}

TEST(PartOpenDialog, EnterInTheNameEncodingAndSizeBoxesIsOkAndNowhereElse) {
    DocumentWindowFixture fx;
    const QString file = TextFile(QStringLiteral("enter.txt"), 100);
    const char* const names[] = {"file name", "encoding", "offset", "size", "last"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        TFile_PartOpenForm f;
        QWidget* const boxes[] = {f.FileNameComboBox->lineEdit(), f.CharCodeComboBox, f.TopPosEdit_MB,
                                  f.ReadSizeEdit_MB, f.LastPosEdit_MB};
        f.OpenPartDlgType = 2;
        f.FileNameComboBox->setEditText(file);
        f.show();
        QCoreApplication::processEvents();
        f.SetDlgInfo();
        boxes[i]->setFocus();
        QTest::keyClick(boxes[i], Qt::Key_Return);
        EXPECT_TRUE(f.File_PartOpenResult);
    }
    // Enter on a check box neither confirms nor presses another button (the name list editor).
    TFile_PartOpenForm f;
    f.OpenPartDlgType = 2;
    f.FileNameComboBox->setEditText(file);
    f.show();
    QCoreApplication::processEvents();
    f.ReadOnlyCheck->setFocus();
    QString modal; // a dialog Enter wrongly opened, closed again so the test goes on
    QTimer::singleShot(300, [&modal] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            modal = m->objectName();
            m->close();
        }
    });
    QTest::keyClick(f.ReadOnlyCheck, Qt::Key_Return);
    QTest::qWait(400);
    EXPECT_FALSE(f.File_PartOpenResult);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(modal, QString());
}

TEST(PartOpenDialog, LineEndsAreSetForTheNamedFileAndF4TakesATypedName) {
    DocumentWindowFixture fx;
    ScriptedResponder& answers = fx.responder;
    const QString file = TextFile(QStringLiteral("ends.txt"), 20);
    TFile_PartOpenForm f(&fx.main);
    f.show();
    // F4 in the name box takes a typed name: size, encoding and part as for a picked file.
    f.FileNameComboBox->setEditText(file);
    QTest::keyClick(f.FileNameComboBox, Qt::Key_F4);
    EXPECT_EQ(f.FileSize_MBLabel->text(), QStringLiteral("1 MB"));
    EXPECT_EQ(f.CharCodeComboBox->currentIndex(), 0);
    EXPECT_TRUE(f.CharCodeComboBox->itemText(0).startsWith(QStringLiteral("自動 → ")));
    // Line ends not told apart: all become CR LF and there is nothing to set.
    f.InvalidLineEndCodeCheck->setChecked(false);
    QTest::mouseClick(f.InvalidLineEndCodeCheck, Qt::LeftButton, {},
                      QPoint(6, f.InvalidLineEndCodeCheck->height() / 2));
    ASSERT_TRUE(f.InvalidLineEndCodeCheck->isChecked());
    EXPECT_FALSE(f.LineEndCodeBtn->isEnabled());
    for (QLabel* l : {f.LineEndCode_CRLF_Label, f.LineEndCode_CR_Label, f.LineEndCode_LF_Label})
        EXPECT_EQ(l->text(), QStringLiteral("CRLF"));
    QTest::mouseClick(f.InvalidLineEndCodeCheck, Qt::LeftButton, {},
                      QPoint(6, f.InvalidLineEndCodeCheck->height() / 2));
    ASSERT_TRUE(f.LineEndCodeBtn->isEnabled());
    // "設定(&K)" asks in the line-end dialog; every line end to LF.
    whenShown<TLineEndCodeSetForm>([](TLineEndCodeSetForm* l) {
        QTest::mouseClick(l->findChild<QPushButton*>(QStringLiteral("LF_AllBtn")), Qt::LeftButton);
        QTest::mouseClick(l->findChild<QPushButton*>(QStringLiteral("OkBtn")), Qt::LeftButton);
    });
    QTest::mouseClick(f.LineEndCodeBtn, Qt::LeftButton);
    EXPECT_EQ(f.UseLineEndCodeSet, 333);
    for (QLabel* l : {f.LineEndCode_CRLF_Label, f.LineEndCode_CR_Label, f.LineEndCode_LF_Label})
        EXPECT_EQ(l->text(), QStringLiteral("LF"));
    // Without a name it asks for one instead.
    const size_t shown = answers.Shown.size();
    f.FileNameComboBox->setEditText(QString());
    QTest::mouseClick(f.LineEndCodeBtn, Qt::LeftButton);
    ASSERT_EQ(answers.Shown.size(), shown + 1);
    EXPECT_EQ(answers.LastText(), QStringLiteral("ファイル名を設定してください。"));
    f.close();
}

TEST(PartOpenDialog, UpdateAppliesTheOptionSetAgainWhenThePartIsReopened) {
    DocumentWindowFixture fx;
    const QString file = TextFile(QStringLiteral("upd.txt"), 3 * 16384);
    const QString prev = GetAppDataDir() + QStringLiteral("/UseOption_Prev.mzd");
    TFile_PartOpenForm f(&fx.main);
    f.show();
    f.FileNameComboBox->setEditText(file);
    f.SetDlgInfo();
    f.CloseWhenOKCheck->setChecked(false);
    QTest::mouseClick(f.OkBtn, Qt::LeftButton);
    ASSERT_NE(fx.main.GetChildFormFrom(PathInHome(QStringLiteral("part/upd_P.txt"))), nullptr);
    // An option set applied to a document is recorded as the previous one; a reopen applies it only
    // with "更新".
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update);
        QFile::remove(prev);
        f.OptionUpdateCheck->setChecked(update);
        f.TopPosEdit_MB->SetText(update ? QStringLiteral("2") : QStringLiteral("1"));
        f.TopPosChanged(true);
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(QFile::exists(prev), update);
    }
    f.close();
}

// OK in the viewer use without a viewer to work for makes a viewer that shows modeless, and its
// title says so; that viewer, given back to the dialog, takes the next file and still says so.
TEST(PartOpenDialog, TheViewerItMakesSaysModelessInItsTitle) {
    DocumentWindowFixture fx;
    const QString first = TextFile(QStringLiteral("first.txt"), 4);
    const QString second = TextFile(QStringLiteral("second.txt"), 4);
    const auto title = [](const QString& File) {
        const QFileInfo info(File);
        return GetCaption(QStringLiteral("ファイルを見る（モードレス） - ") + info.fileName() + u'<' +
                          info.absolutePath() + u'/');
    };
    const auto shownViewer = []() -> TFileViewerForm* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<TFileViewerForm*>(w); v && v->isVisible()) return v;
        return nullptr;
    };
    TFile_PartOpenForm f(&fx.main);
    f.OpenPartDlgType = 3;
    f.show();
    f.CloseWhenOKCheck->setChecked(false);
    f.FileNameComboBox->setEditText(first);
    f.SetDlgInfo();
    QTest::mouseClick(f.OkBtn, Qt::LeftButton);
    QPointer<TFileViewerForm> viewer = shownViewer();
    ASSERT_FALSE(viewer.isNull());
    EXPECT_NE(viewer->OpenType, 0);
    EXPECT_EQ(viewer->windowTitle(), title(first));

    f.UseFileViewerForm = viewer;
    f.FileNameComboBox->setEditText(second);
    f.SetDlgInfo();
    QTest::mouseClick(f.OkBtn, Qt::LeftButton);
    EXPECT_EQ(shownViewer(), viewer.data());
    EXPECT_EQ(viewer->windowTitle(), title(second));
    if (viewer) {
        viewer->close();
        delete viewer.data();
    }
    MirezaDatas().AppWorking = false;
}

// Closing the dialog draws the active document again, whichever way it closes.
TEST(PartOpenDialog, ClosingDrawsTheActiveDocumentAgain) {
    DocumentWindowFixture fx;
    ASSERT_NE(fx.Open(), nullptr);
    QCoreApplication::processEvents();
    TEditors* editors = fx.main.ActiveChildEditors;
    ASSERT_NE(editors, nullptr);
    QWidget* pane = editors->ActiveEditor();
    ASSERT_NE(pane, nullptr);
    PaintCounter painted;
    pane->installEventFilter(&painted);
    for (const bool byCloseButton : {true, false}) {
        SCOPED_TRACE(byCloseButton ? "閉じる" : "hidden");
        // The dialog frees itself when it is closed.
        QPointer<TFile_PartOpenForm> f = new TFile_PartOpenForm(&fx.main);
        f->show();
        QCoreApplication::processEvents();
        painted.Paints.clear();
        if (byCloseButton)
            QTest::mouseClick(f->CloseBtn, Qt::LeftButton);
        else
            f->hide();
        QCoreApplication::processEvents();
        EXPECT_GT(painted.Paints[pane], 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete f.data();
        MirezaDatas().AppWorking = false;
    }
    pane->removeEventFilter(&painted);
}
