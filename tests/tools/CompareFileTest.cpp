// The file comparison's settings dialog and comparison window over real document windows: OK's
// refusals, the line-end rule reaching a real comparison, the arrangements, the stored values, the
// file-using marks of another instance, and the comparison window's guards during a run.
#include "tools/CompareFileF.h"
#include "tools/CompareFileSetF.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

#include "../documents/DocumentWindowFixture.h"
#include "editor/editing/CompareFileSetF.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF_Arrange.h"
#include "shell/EditorMainF_Panels.h"
#include "shell/Mireza_AppDirs.h"
#include "tools/WindowsListF.h"

namespace {

// A document window over the file Name (in the test's home) holding Bytes.
TChildEditorForm* OpenWith(DocumentWindowFixture& F, const QString& Name, const QByteArray& Bytes) {
    const QString file = testsupport::PathInHome(Name);
    testsupport::WriteFile(file, Bytes);
    MirezaDatas().CurrentChildName = file;
    ShellDatas().CurrentLoadFileName = file;
    ShellDatas().CurrentChildCharCode = ccAuto;
    ShellDatas().OpenEmptyFileType = oefNone;
    TChildEditorForm* w = F.main.CreateChildEditor();
    QCoreApplication::processEvents();
    return w && w->Common() ? w : nullptr;
}

// The settings dialog as the main window's command shows it.
TCompareFileSetForm* ShowSettings(DocumentWindowFixture& F) {
    F.main.CompareFilesItemClick();
    TCompareFileSetForm* d = CompareFileSetDatas().CompareFileSetForm;
    EXPECT_TRUE(d && d->isVisible());
    return d;
}

// Both program-wide windows gone, so that every test starts from their creation.
struct CompareFixture : DocumentWindowFixture {
    CompareFixture() { CompareFileDatas() = TCompareFileDatas(); }
    ~CompareFixture() {
        delete CompareFileSetDatas().CompareFileSetForm.data();
        delete std::exchange(CompareFileFormDatas().CompareFileForm, nullptr);
    }
};

QAction* MainItem(TEditorMainForm& Main, const char* Name) {
    return Main.menuBar()->findChild<QAction*>(QLatin1String(Name));
}

} // namespace

TEST(CompareFileSet, OkRefusesMissingEqualAndClosedNames) {
    const QString open1 = QStringLiteral("/d/a.txt"), open2 = QStringLiteral("/d/b.txt");
    const auto isOpen = [&](const QString& N) { return N == open1 || N == open2; };
    const struct {
        QString A, B, Refusal;
    } cases[] = {
        {QString(), open2, QStringLiteral("二つのファイル名を選択してください。")},
        {open1, QString(), QStringLiteral("二つのファイル名を選択してください。")},
        {open1, open1, QStringLiteral("二つのファイルは同じです。\r\n異なるファイルを指定してください。")},
        // Names differ by case only: two files on this platform, the second not open.
        {open1, QStringLiteral("/d/A.txt"), QStringLiteral("/d/A.txt\r\nは今開いていません。")},
        {QStringLiteral("/d/c.txt"), open2, QStringLiteral("/d/c.txt\r\nは今開いていません。")},
        {open1, open2, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareFileSetRefusal(c.A, c.B, isOpen), c.Refusal)
            << c.A.toStdString() << " " << c.B.toStdString();
}

TEST(CompareFileSet, ARefusalKeepsTheDialogAndStoresNothing) {
    CompareFixture f;
    TChildEditorForm* a = f.Open(QStringLiteral("cmp/a.txt"));
    ASSERT_TRUE(a);
    TCompareFileSetForm* d = ShowSettings(f);
    ASSERT_TRUE(d);
    d->AFileComboBox->setEditText(a->ChildName);
    d->BFileComboBox->setEditText(a->ChildName);
    const size_t shown = f.responder.Shown.size();
    QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    ASSERT_EQ(f.responder.Shown.size(), shown + 1);
    EXPECT_EQ(f.responder.LastText(),
              QStringLiteral("二つのファイルは同じです。\r\n異なるファイルを指定してください。"));
    EXPECT_EQ(f.responder.Shown.back().DlgType, mtError);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->AFileComboBox->count(), 0);
    EXPECT_TRUE(f.main.FUseCompareFileName_A.isEmpty());
    EXPECT_FALSE(MainItem(f.main, "ExecuteCompareFileWithItem")->isEnabled());
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("CompareFileSet\\Common"), true));
    EXPECT_FALSE(reg->ValueExists(QStringLiteral("A")));
    EXPECT_FALSE(reg->ValueExists(QStringLiteral("ArrangeType")));
}

TEST(CompareFileSet, StoredValuesComeBackAndANameNoLongerOpenStaysOut) {
    CompareFixture f;
    TChildEditorForm* a = f.Open(QStringLiteral("cmp/a.txt"));
    TChildEditorForm* b = f.Open(QStringLiteral("cmp/b.txt"));
    ASSERT_TRUE(a && b);
    TCompareFileSetForm* d = ShowSettings(f);
    ASSERT_TRUE(d);
    // The defaults.
    EXPECT_TRUE(d->CurrentRadioBtn->isChecked());
    EXPECT_TRUE(d->CompareLineEndCodeCheck->isChecked());
    EXPECT_TRUE(d->IsSameCurrentLineEndCodeCheck->isChecked());
    EXPECT_TRUE(d->Alphabet_Check->isChecked());
    EXPECT_FALSE(d->SkipCode_Use_Check->isChecked());
    d->AFileComboBox->setEditText(a->ChildName);
    d->BFileComboBox->setEditText(b->ChildName);
    d->VertRadioBtn->setChecked(true);
    d->CR_ComboBox->setCurrentIndex(5);
    d->Space2_Check->setChecked(true);
    d->Alphabet_Check->setChecked(false);
    d->SkipCharsComboBox->setEditText(QStringLiteral("\\t-"));
    QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(MainItem(f.main, "ExecuteCompareFileWithItem")->isEnabled());
    EXPECT_EQ(f.main.FUseCompareFileName_A, a->ChildName);
    EXPECT_EQ(f.main.FUseCompareFileName_B, b->ChildName);
    EXPECT_FALSE(CompareFileDatas().CompareFile_Alphabet);
    EXPECT_EQ(CompareFileDatas().CompareFile_LineEndCode_CR, 5);

    // B's document closes; the dialog shows again with A only and everything else as confirmed.
    const QString bName = b->ChildName;
    ASSERT_TRUE(f.main.CloseFile(bName));
    QCoreApplication::processEvents();
    ASSERT_FALSE(IsOpeningByThisApp(bName));
    d = ShowSettings(f);
    EXPECT_EQ(d->AFileComboBox->currentText(), a->ChildName);
    EXPECT_EQ(d->BFileComboBox->currentText(), QString());
    EXPECT_TRUE(d->VertRadioBtn->isChecked());
    EXPECT_EQ(d->CR_ComboBox->currentIndex(), 5);
    EXPECT_TRUE(d->Space2_Check->isChecked());
    EXPECT_FALSE(d->Alphabet_Check->isChecked());
    EXPECT_EQ(d->SkipCharsComboBox->currentText(), QStringLiteral("\\t-"));
    // The histories hold the confirmed names, newest first.
    EXPECT_EQ(d->AFileComboBox->itemText(0), a->ChildName);
    EXPECT_EQ(d->BFileComboBox->itemText(0), bName);
}

TEST(CompareFileSet, TheLineEndChoicesReachARealComparison) {
    CompareFixture f;
    TChildEditorForm* a = OpenWith(f, QStringLiteral("cmp/cr.txt"), "x\ry\rz");
    TChildEditorForm* crlf = OpenWith(f, QStringLiteral("cmp/crlf.txt"), "x\r\ny\r\nz");
    TChildEditorForm* lf = OpenWith(f, QStringLiteral("cmp/lf.txt"), "x\ny\nz");
    ASSERT_TRUE(a && crlf && lf);
    const QString same = QStringLiteral("最後まで異なる文字は見つかりませんでした。");
    const QString differ = QStringLiteral("異なる文字が見つかりました。");
    const struct {
        bool Compare;
        int CR_Rule;
        TChildEditorForm* B;
        QString Outcome;
    } cases[] = {
        // Line ends not compared: any equals any.
        {false, 4, lf, same},
        {false, 4, crlf, same},
        // A's CR equals only B's CR LF.
        {true, 4, crlf, same},
        {true, 4, lf, differ},
        {true, 6, lf, same},
        {true, 6, crlf, differ},
    };
    for (const auto& c : cases) {
        TCompareFileSetForm* d = ShowSettings(f);
        ASSERT_TRUE(d);
        d->AFileComboBox->setEditText(a->ChildName);
        d->BFileComboBox->setEditText(c.B->ChildName);
        d->CompareLineEndCodeCheck->setChecked(c.Compare);
        EXPECT_EQ(d->CR_ComboBox->isEnabled(), c.Compare);
        d->IsSameCurrentLineEndCodeCheck->setChecked(false);
        d->CR_ComboBox->setCurrentIndex(c.CR_Rule);
        d->OkBtnClick();
        ASSERT_FALSE(d->isVisible());
        TCompareFileForm* w = CompareFileFormDatas().CompareFileForm;
        ASSERT_TRUE(w && w->isVisible());
        w->CompareFilePosCombo->setCurrentIndex(0);
        QTest::mouseClick(w->ExeBtn, Qt::LeftButton);
        EXPECT_EQ(f.responder.LastText(), c.Outcome)
            << c.Compare << " " << c.CR_Rule << " " << c.B->ChildName.toStdString();
        EXPECT_FALSE(ShellDatas().FilesComparing);
    }
}

TEST(CompareFileSet, TheWindowListChoosesADocument) {
    CompareFixture f;
    TChildEditorForm* a = f.Open(QStringLiteral("cmp/a.txt"));
    TChildEditorForm* b = f.Open(QStringLiteral("cmp/b.txt"));
    ASSERT_TRUE(a && b);
    TCompareFileSetForm* d = ShowSettings(f);
    QTest::mouseClick(d->Refer_B_Btn, Qt::LeftButton);
    TWindowsListForm* list = WindowsListDatas().WindowsListForm;
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_TRUE(list->DoGetWindow);
    EXPECT_EQ(list->WindowListShowType, wlsCompareFile_B);
    EXPECT_EQ(d->WindowNameGetType, 2);
    list->SelectRow(list->GetWindowsListIndex(a->ChildName));
    list->SetWindowsListItem_Open(true);
    EXPECT_FALSE(list->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(d->BFileComboBox->currentText(), a->ChildName);
    EXPECT_EQ(d->CompareFileName_B, a->ChildName);
    EXPECT_EQ(d->CompareFileIndex_B, 0);
    EXPECT_EQ(d->WindowNameGetType, 0);
    EXPECT_TRUE(d->AFileComboBox->currentText().isEmpty());
    // The exchange button swaps the two texts.
    d->AFileComboBox->setEditText(b->ChildName);
    QTest::mouseClick(d->ChangeFileBtn, Qt::LeftButton);
    EXPECT_EQ(d->AFileComboBox->currentText(), a->ChildName);
    EXPECT_EQ(d->BFileComboBox->currentText(), b->ChildName);
}

TEST(CompareFileSet, ArrangementsPlaceAAndBOrKeepTheWindows) {
    CompareFixture f;
    TChildEditorForm* a = f.Open(QStringLiteral("cmp/a.txt"));
    TChildEditorForm* b = f.Open(QStringLiteral("cmp/b.txt"));
    TChildEditorForm* other = f.Open(QStringLiteral("cmp/c.txt"));
    ASSERT_TRUE(a && b && other);
    const auto confirm = [&](QRadioButton* TCompareFileSetForm::*Button) {
        TCompareFileSetForm* d = ShowSettings(f);
        d->AFileComboBox->setEditText(a->ChildName);
        d->BFileComboBox->setEditText(b->ChildName);
        (d->*Button)->setChecked(true);
        d->OkBtnClick();
        QCoreApplication::processEvents();
    };
    // As they are: a maximised window stays maximised; A ends active.
    b->SubWindow()->showMaximized();
    confirm(&TCompareFileSetForm::CurrentRadioBtn);
    EXPECT_TRUE(f.main.ChildMaximized());
    EXPECT_EQ(f.main.MDIClient->activeSubWindow(), a->SubWindow());

    // Side by side and stacked: the maximised window is restored first; A and B share the area.
    const auto sizes = [&f] {
        f.main.CalcMDISize();
        const TArrangeMetrics m = ArrangeMetrics(f.main.MDIClient);
        return std::pair{f.main.FWidth0 - m.DlgFrame - m.Edge, f.main.FHeight0 - m.DlgFrame - m.Edge};
    };
    confirm(&TCompareFileSetForm::HorzRadioBtn);
    const auto [w1, h1] = sizes();
    const int w2 = w1 / 2, h2 = h1 / 2;
    EXPECT_FALSE(b->SubWindow()->isMaximized());
    EXPECT_EQ(a->SubWindow()->geometry(), QRect(0, 0, w2, h1));
    EXPECT_EQ(b->SubWindow()->geometry(), QRect(w2, 0, w2, h1));

    other->SubWindow()->showMaximized();
    confirm(&TCompareFileSetForm::VertRadioBtn);
    EXPECT_FALSE(other->SubWindow()->isMaximized());
    EXPECT_EQ(a->SubWindow()->geometry(), QRect(0, 0, w1, h2));
    EXPECT_EQ(b->SubWindow()->geometry(), QRect(0, h2, w1, h2));
}

// Another instance holding the file-using mark of the file named by its argument until it is ended.
MRZA_CHILD_ROLE(CompareMarkHolder) {
    ScriptedResponder responder;
    plat::InstanceChannel channel;
    channel.Listen();
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = -1; // a later instance: the records of the first one stay
    RegisOpen();
    std::printf(IsFileUsing(args.value(0), true) ? "refused\n" : "locked\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

TEST(CompareFileSet, OkReleasesOnlyItsOwnMarksAndAHeldFileRefusesTheRun) {
    CompareFixture f;
    TChildEditorForm* a = OpenWith(f, QStringLiteral("cmp/a.txt"), "same");
    TChildEditorForm* b = OpenWith(f, QStringLiteral("cmp/b.txt"), "same");
    ASSERT_TRUE(a && b);
    testsupport::ChildProcess other("CompareMarkHolder", {a->ChildName});
    ASSERT_TRUE(other.WaitForLine("locked"));
    const quint64 holder = RegisRead_FileUsing(a->ChildName);
    ASSERT_NE(holder, 0u);
    ASSERT_NE(holder, OwnAppHandle());
    RegisWrite_FileUsing(b->ChildName, OwnAppHandle());

    TCompareFileSetForm* d = ShowSettings(f);
    d->AFileComboBox->setEditText(a->ChildName);
    d->BFileComboBox->setEditText(b->ChildName);
    d->OkBtnClick();
    ASSERT_FALSE(d->isVisible());
    EXPECT_EQ(RegisRead_FileUsing(a->ChildName), holder);
    EXPECT_EQ(RegisRead_FileUsing(b->ChildName), 0u);

    const size_t shown = f.responder.Shown.size();
    QTest::mouseClick(CompareFileFormDatas().CompareFileForm->ExeBtn, Qt::LeftButton);
    ASSERT_EQ(f.responder.Shown.size(), shown + 1);
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("で操作中です。")));
    EXPECT_EQ(RegisRead_FileUsing(a->ChildName), holder);
    EXPECT_EQ(RegisRead_FileUsing(b->ChildName), 0u);
    other.Kill();
}

TEST(CompareFileWindow, ItsButtonsWaitForARunAndClosingDuringOneAsks) {
    CompareFixture f;
    QAction* run = MainItem(f.main, "ExecuteCompareFileWithItem");
    ASSERT_TRUE(run);
    run->setShortcut(QKeySequence(QStringLiteral("Ctrl+F12")));
    f.main.ShowCompareFileForm();
    TCompareFileForm* w = CompareFileFormDatas().CompareFileForm;
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("ファイル比較    実行 = Ctrl+F12")));
    EXPECT_EQ(w->CompareFilePosCombo->count(), 6);
    EXPECT_EQ(w->CompareFilePosCombo->currentIndex(), 0);
    w->CompareFilePosCombo->setCurrentIndex(4);
    uint8_t fromPos = 0;
    EXPECT_TRUE(PanelWindows().CompareFormFromPos(fromPos));
    EXPECT_EQ(fromPos, 4);

    // During a run: the two buttons do nothing, and closing asks.
    ShellDatas().FilesComparing = true;
    w->SetBtnClick();
    EXPECT_EQ(CompareFileSetDatas().CompareFileSetForm, nullptr);
    f.responder.Answer({mrNo, mrYes});
    const size_t shown = f.responder.Shown.size();
    w->close();
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(f.responder.Shown.size(), shown + 1);
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("ダイアログボックスを閉じますか？"));
    w->close();
    EXPECT_FALSE(w->isVisible());
    ShellDatas().FilesComparing = false;
    EXPECT_FALSE(PanelWindows().CompareFormFromPos(fromPos));

    // Without a run: closing asks nothing, "設定(&P)" opens the settings.
    f.main.ShowCompareFileForm();
    w->SetBtnClick();
    EXPECT_TRUE(CompareFileSetDatas().CompareFileSetForm &&
                CompareFileSetDatas().CompareFileSetForm->isVisible());
    w->close();
    EXPECT_EQ(f.responder.Shown.size(), shown + 2);
    EXPECT_FALSE(w->isVisible());
}
