// The main window's compare command: the two chosen documents compared with both names locked,
// nothing compared and no lock left when another instance holds one of them; and the viewing
// command's dialog handing its choice to the viewer.
#include "EditorMainF_Panels.h"

#include "../documents/DocumentWindowFixture.h"
#include "documents/FileViewerF.h"
#include "fileio/File_PartOpenF.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>

namespace {
// Records the comparisons asked for instead of running them.
struct RecordingWindows : TPanelWindows {
    // The pair keeps the argument order, so a test can tell which document was passed first.
    std::vector<std::pair<TEditors*, TEditors*>> compared;
    // The object registers itself on construction and sets the hook back to null on destruction,
    // so it has to outlive every command a test runs through it.
    RecordingWindows() { SetPanelWindows(this); }
    ~RecordingWindows() override { SetPanelWindows(nullptr); }
    void CompareFile(TEditors* A, TEditors* B, uint8_t) override { compared.emplace_back(A, B); }
    std::vector<QString> shown;
    bool ShowWorkFiler(TWorkFilerShowType, QWidget*) override {
        shown.push_back(QStringLiteral("WorkFiler"));
        return true;
    }
    bool ShowCompareFileSet() override {
        shown.push_back(QStringLiteral("CompareFileSet"));
        return true;
    }
    // The type and the object names of both widgets go into one string, with an empty name for a
    // null widget. Type 3 with the widgets used below gives "ListEdit 3 ListEditBtn OwnerDialog".
    bool ListEdit(uint8_t AType, QWidget* AControl, QWidget* AForm) override {
        shown.push_back(QStringLiteral("ListEdit %1 %2 %3")
                            .arg(AType)
                            .arg(AControl ? AControl->objectName() : QString())
                            .arg(AForm ? AForm->objectName() : QString()));
        return true;
    }
};

// The main menu's item Name.
QAction* MainItem(TEditorMainForm& Main, const char* Name) {
    // The search is recursive, so items inside submenus are found too; null comes back when no
    // name matches.
    for (QAction* a : Main.menuBar()->findChildren<QAction*>())
        if (a->objectName() == QLatin1String(Name)) return a;
    return nullptr;
}
} // namespace

// Another instance holding the lock of the file named by its argument until it is ended.
MRZA_CHILD_ROLE(CompareLockHolder) {
    // This body runs in a separate process, started by the compare test below with the file name
    // as its first argument.
    ScriptedResponder responder;
    plat::InstanceChannel channel;
    channel.Listen();
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = 0;
    RegisOpen();
    // The call does more than ask: when the file is free it also takes the lock, which is why a
    // result of false is reported as "locked".
    const bool refused = IsFileUsing(args.value(0), true);
    std::printf(refused ? "refused\n" : "locked\n");
    // Output to a pipe is buffered, and the process does not exit by itself, so without the flush
    // the waiting parent would not see the line.
    std::fflush(stdout);
    // The event loop keeps the process alive, and with it the lock, until the parent kills it.
    return QCoreApplication::exec();
}

TEST(CompareFiles, ComparesTheChosenDocumentsAndLeavesNoLock) {
    DocumentWindowFixture f;
    RecordingWindows windows;
    TChildEditorForm* a = f.Open(QStringLiteral("cmp/a.txt"));
    TChildEditorForm* b = f.Open(QStringLiteral("cmp/b.txt"));
    ASSERT_TRUE(a && b);
    // Fewer than two chosen windows: nothing.
    f.main.FUseCompareFileName_A = a->ChildName;
    // A path that was never opened, so only one of the two names matches a document window.
    f.main.FUseCompareFileName_B = testsupport::PathInHome(QStringLiteral("cmp/none.txt"));
    f.main.ExecuteCompareFileWith();
    EXPECT_TRUE(windows.compared.empty());

    f.main.FUseCompareFileName_B = b->ChildName;
    f.main.ExecuteCompareFileWith();
    ASSERT_EQ(windows.compared.size(), 1u);
    EXPECT_EQ(windows.compared[0].first, a->ChildEditor);
    EXPECT_EQ(windows.compared[0].second, b->ChildEditor);
    // Zero means that no instance is recorded as using the file, so both locks taken for the
    // comparison were given back.
    EXPECT_EQ(RegisRead_FileUsing(a->ChildName), 0u);
    EXPECT_EQ(RegisRead_FileUsing(b->ChildName), 0u);
    EXPECT_FALSE(MirezaDatas().AppWorking);

    // The second document is in use by another instance: refused, the first not left locked.
    testsupport::ChildProcess other("CompareLockHolder", {b->ChildName});
    // Waiting for this line ensures that the other process holds the lock before the command runs;
    // otherwise the outcome would depend on timing.
    ASSERT_TRUE(other.WaitForLine("locked"));
    const size_t notices = f.responder.Shown.size();
    f.main.ExecuteCompareFileWith();
    // Still the one comparison from the successful run above; the refused one adds nothing.
    EXPECT_EQ(windows.compared.size(), 1u);
    EXPECT_EQ(f.responder.Shown.size(), notices + 1);
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("で操作中です。")));
    EXPECT_EQ(RegisRead_FileUsing(a->ChildName), 0u);
    // The record for the second file belongs to the other process, so undoing the refused attempt
    // must leave it in place while releasing the first file.
    EXPECT_NE(RegisRead_FileUsing(b->ChildName), 0u);
    EXPECT_FALSE(MirezaDatas().AppWorking);
    other.Kill();
}

TEST(FileView, TheDialogsChoiceOpensTheViewer) {
    DocumentWindowFixture f;
    const QString file = testsupport::PathInHome(QStringLiteral("view/seen.txt"));
    testsupport::WriteFile(file, "seen\r\n");
    // Queued before the command because the dialog runs its own event loop inside FileView_Do; the
    // timer fires there, fills in the name and presses OK, which lets the call return. The path is
    // captured by value.
    QTimer::singleShot(0, [file] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TFile_PartOpenForm*>(w); d && d->isVisible()) {
                EXPECT_EQ(d->OpenPartDlgType, 2);
                // Nothing of the other name or of the opening itself is offered for viewing.
                for (QWidget* hidden : std::initializer_list<QWidget*>{
                         d->OtherNameStaticText, d->OtherNameComboBox, d->OtherNameListEditBtn, d->OtherReferBtn,
                         d->OtherFileNameOptBtn, d->OtherEnableCheck, d->ViewFileBtn, d->ReadOnlyCheck,
                         d->OptionBtn, d->OptionUpdateCheck})
                    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
                EXPECT_TRUE(d->RefFolderCheck->isVisible());
                d->FileNameComboBox->setEditText(file);
                d->OkBtnClick();
            }
    });
    f.main.FileView_Do(fposMain_View);
    TFileViewerForm* v = FileViewerDatas().FileViewerForm;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->ViewFileName, file);
    EXPECT_TRUE(v->isVisible());
    // The caret's place and character show before any key is pressed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(v->CaretLabel->text().contains(QStringLiteral("行："))) << v->CaretLabel->text().toStdString();
    // U+0073 is "s", the first character of "seen", so the caret stands at the start of the file.
    EXPECT_EQ(v->CharacterLabel->text(), QStringLiteral("U+0073 "));
    EXPECT_FALSE(File_PartOpenDatas().FilePartOpenShowing);
    v->close();
    // Runs deletions that closing has put off right away, while the fixture still exists, instead
    // of leaving them to a later event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ToolWindows, CommandsReachTheirWindowsAndWaitForThemInTheMenu) {
    DocumentWindowFixture f;
    RecordingWindows windows;
    // The comparison settings are offered; a comparison runs only once they were confirmed.
    QAction* compareFiles = MainItem(f.main, "CompareFilesItem");
    QAction* executeCompare = MainItem(f.main, "ExecuteCompareFileWithItem");
    ASSERT_TRUE(compareFiles && executeCompare);
    EXPECT_TRUE(compareFiles->isEnabled());
    EXPECT_FALSE(executeCompare->isEnabled());
    QAction* workFiler = MainItem(f.main, "WorkFilerItem");
    ASSERT_TRUE(workFiler);
    EXPECT_TRUE(workFiler->isEnabled());
    // The control is a child of a stack widget. Being declared second it is destroyed first and
    // detaches itself, so the parent does not delete it again.
    QWidget dialog, control(&dialog);
    dialog.setObjectName(QStringLiteral("OwnerDialog"));
    control.setObjectName(QStringLiteral("ListEditBtn"));
    f.main.ShowListEditForm(3, &control, &dialog);
    f.main.ShowWorkFilerForm();
    f.main.CompareFilesItemClick();
    // While the busy flag is set the settings form must not open. The single "CompareFileSet" in
    // the expected list comes from the menu click before it.
    MirezaDatas().AppWorking = true;
    f.main.ShowCompareFileSetForm();
    MirezaDatas().AppWorking = false;
    EXPECT_EQ(windows.shown, (std::vector<QString>{QStringLiteral("ListEdit 3 ListEditBtn OwnerDialog"),
                                                   QStringLiteral("WorkFiler"), QStringLiteral("CompareFileSet")}));
}

TEST(ToolWindows, LineEndMenuOpensTheActiveDocumentsMethodDialogs) {
    DocumentWindowFixture f;
    // Each lookup also checks that the item is enabled, which holds even before a document is
    // open, so the handler itself has to cope with having no document.
    const auto item = [&f](const char* Name) {
        QAction* a = f.main.LineEndCodePopupMenu->findChild<QAction*>(QString::fromUtf8(Name));
        EXPECT_TRUE(a && a->isEnabled()) << Name;
        return a;
    };
    // Without a document window nothing opens.
    item("LineEndCodeSet_PopItem")->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(f.Open(QStringLiteral("le/a.txt")));
    for (const char* name : {"LineEndCodeSet_PopItem", "CR_LF_Method_PopItem"}) {
        QString opened;
        // The trigger does not return while its modal dialog is open, so the timer is queued
        // first; it notes the class name and closes the dialog from inside that loop.
        QTimer::singleShot(0, [&opened] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = QString::fromUtf8(w->metaObject()->className());
                w->close();
            }
        });
        item(name)->trigger();
        // The expected class follows from the item's prefix: "CR_LF_Method_PopItem" starts with
        // "CR" and must open TCR_LF_MethodForm, the other item TLineEndCodeSetMethodForm.
        EXPECT_EQ(opened, QLatin1String(QByteArray(name).startsWith("CR") ? "TCR_LF_MethodForm" : "TLineEndCodeSetMethodForm"))
            << name;
    }
    const size_t notices = f.responder.Shown.size();
    item("LineEndCode_Help_PopItem")->trigger();
    // The help item goes through the message responder instead of a dialog of its own, and exactly
    // one notice is added.
    EXPECT_EQ(f.responder.Shown.size(), notices + 1);
}
