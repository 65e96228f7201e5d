// The program itself, walked item by item as a user would try every command: first the main window
// without a document, then a document window's menu bar and each group of its pop-up menu, without
// and with a selection. Every enabled item, when picked, must do something the user can see: change
// the document, its view or the windows, show a dialog, a message or a menu, sound the warning beep
// or hand something to the desktop. The items that end the program, close the document under test or
// start another program instance are left out (listed below with the reason).
#include "EditorMainF.h"
#include "EndConfirmation.h"
#include "foundation/Mireza_Datas.h"
#include "shell/Mireza_Datas.h"
#include "Mireza_Run.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/view/Editors_Keys.h"
#include "editor/view/Editors_Select.h"
#include "platform/Beep.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "platform/Launcher.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DiskSearchListF.h"
#include "shell/EditorMainF_DiskSearchList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Items the walk does not pick, with the reason.
const struct {
    const char* Name;
    const char* Reason;
} kExempt[] = {
    {"ExitItem", "ends the program (the walk ends it itself)"},
    {"AppQuitItem", "ends the program"},
    {"HaltItem", "ends the program at once, without its end's questions"},
    {"CloseWindowItem", "closes the document the walk works on (its own tests cover it)"},
    {"CloseWindowPopItem", "the pop-up twin of closing the document"},
    {"CloseAllWindowItem", "closes every document, the walked one too"},
    {"AppExecItem", "starts a second instance of the program"},
};

QString Exempted(const QString& Name) {
    QString plain = Name;
    if (plain.startsWith(QLatin1String("CHI_"))) plain = plain.mid(4);
    for (const auto& e : kExempt)
        if (plain == QLatin1String(e.Name)) return QString::fromUtf8(e.Reason);
    return {};
}

// Launches and help topics the program hands to the desktop, counted instead of run.
struct CountingLauncher : plat::ILauncher {
    int Count = 0;
    bool StartProgram(const QString&, const QStringList&, const QString&) override { return ++Count, true; }
    bool OpenDocument(const QUrl&) override { return ++Count, true; }
    bool ShowHelpFile(int) override { return ++Count, true; }
};

struct Walker {
    TEditorMainForm* Main = nullptr;
    ScriptedResponder Answers; // every question answered with its default button
    CountingLauncher Launcher;
    int Beeps = 0, Modals = 0, Popups = 0;
    QPointer<TChildEditorForm> Doc;
    QStringList Failures, Picked;
    QSet<QAction*> Done;
    QTimer Closer;

    Walker() {
        plat::SetLauncher(&Launcher);
        plat::SetBeepHook([this](uint32_t) { ++Beeps; });
        // Whatever a command shows modally or pops up is seen and closed at once.
        QObject::connect(&Closer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                ++Modals;
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                else
                    w->close();
            }
            if (QWidget* p = QApplication::activePopupWidget()) {
                ++Popups;
                p->close();
            }
        });
        Closer.setInterval(10);
    }
    ~Walker() {
        plat::SetBeepHook({});
        plat::SetLauncher(nullptr);
    }

    static QString FileSize(const QString& Name) {
        return Name.isEmpty() ? QString() : QString::number(QFileInfo(Name).size());
    }

    // What a user could see change: the windows, the documents, their views and the program's files.
    QString Fingerprint() const {
        QStringList f;
        const auto rect = [](const QRect& r) { return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
        f << QString::number(int(Main->windowState())) << rect(Main->geometry());
        QWidget* focus = QApplication::focusWidget();
        f << QString::number(quintptr(focus));
        f << QApplication::clipboard()->text();
        f << QString::number(Main->MDIClient->subWindowList().size())
          << QString::number(quintptr(Main->MDIClient->activeSubWindow()));
        for (QMdiSubWindow* sub : Main->MDIClient->subWindowList())
            f << rect(sub->geometry()) << QString::number(int(sub->windowState())) << QString::number(sub->isVisible());
        for (TChildEditorForm* w : Main->ChildForms()) {
            const TCommonData* c = w->Common();
            if (!c) continue;
            TCustomEditor* pane = w->ChildEditor->ActiveEditor();
            f << w->ChildName << QString::number(c->C_CurCharIndex) << QString::number(c->C_CurOverCharX)
              << QString::number(int(c->C_SelectType)) << QString::number(c->C_SelStartCharIndex)
              << QString::number(c->C_LastCharIndex) << QString::number(c->C_UndoCount)
              << QString::number(c->C_RedoCount) << QString::number(c->C_IsReadOnly)
              << QString::number(c->C_BookMarkCount) << QString::number(c->C_WordWrap)
              << QString::number(c->C_DoShowSearchDirMenuItem) << QString::number(c->C_DoDrawSearchedWord)
              << QString::number(c->C_IsFreezingSelection) << QString::number(c->C_SaveCharIndex)
              << QString::number(c->C_InputCtrlCodeType) << QString::number(c->C_FileChangeCount)
              << QString::number(w->SelectChecked) << FileSize(c->C_WorkFileName)
              << QString::number(c->C_WordWrapLength) << QString::number(c->C_ShowOption.Contains(soWordWrap))
              << QString::number(c->C_IsFreezingHotFound)
              << QString::number(w->ChildEditor->WindowDivideState());
            for (TCustomEditor* p : w->ChildEditor->findChildren<TCustomEditor*>())
                if (p->isVisible()) f << rect(p->geometry());
            if (pane) f << QString::number(pane->FVisibleFirstLine) << QString::number(pane->FVisibleFirstChar);
        }
        f << FileSize(MirezaDatas().CommonWorkFileName) << QString::number(ShellDatas().DoDropToViewFile)
          << QString::number(ShellDatas().DoUseTempMaxWindow) << QString::number(Main->FIncludeMinWins)
          << QString::number(DiskSearchDatas().DiskSearchListShowing)
          << QString::number(Main->FSearch && Main->FSearch->ForwardSearching)
          << QString::number(ShellDatas().ExistsFileSet);
        for (QToolBar* bar : Main->findChildren<QToolBar*>()) f << QString::number(bar->isVisible());
        if (QStatusBar* bar = Main->statusBar()) f << QString::number(bar->isVisible());
        return f.join(u'|');
    }

    static QSet<QWidget*> ShownWindows() {
        QSet<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMenu*>(w)) shown.insert(w);
        return shown;
    }

    // The document as every item finds it: in front, in a window of its own size, the caret in its
    // middle, nothing selected (or lines 1 to 5 selected).
    void ResetDocument(bool Selection) {
        // Without a document the result list stays hidden, as at start.
        if (!Doc && DiskSearchDatas().DiskSearchListShowing) HideDiskSearchList(Main, false, false);
        // Documents an item opened (a new one, an opened file) close again without questions.
        for (TChildEditorForm* w : Main->ChildForms())
            if (w != Doc.data())
                if (QMdiSubWindow* sub = w->SubWindow()) {
                    w->Closed = true;
                    sub->close();
                }
        QCoreApplication::processEvents();
        if (!Doc || !Doc->ChildEditor) return;
        // A window of its own size and place, so that arranging or maximising it shows.
        if (QMdiSubWindow* sub = Doc->SubWindow()) {
            sub->showNormal();
            sub->setGeometry(QRect(20, 20, 520, 420));
            Main->MDIClient->setActiveSubWindow(sub);
        }
        TCustomEditor* pane = Doc->ChildEditor->ActiveEditor();
        TCommonData& c = *Doc->Common();
        c.C_IsReadOnly = false;
        // The saved position and the last edit lie where the caret does not.
        c.C_SaveCharIndex = 0;
        c.C_LastEditedCharIndex = 0;
        c.C_LastEditedOverCharX = 0;
        // Unwrapped, so that each wrap item changes the view.
        if (c.C_ShowOption.Contains(soWordWrap)) {
            Answers.Answer({mrYes});
            Doc->CHI_WordWrap(4);
        }
        // One pane, so that each divide item changes the layout.
        if (Doc->ChildEditor->WindowDivideState() != wdSingle)
            Main->DivideSingleWindow(Doc->ChildEditor, wdSingle, false);
        if (c.C_IsFreezingSelection) c.C_IsFreezingSelection = false;
        if (c.C_SelectType != stNone) CancelSelecting(pane);
        SetVisibleFirstLine(pane, 30);
        Doc->ChildEditor->ActiveCharIndex(40 * 4);
        if (Selection) SetSelectRange(pane, 1 * 4, 6 * 4, 0, 0, stSerial, true, false);
        pane->setFocus();
        QCoreApplication::processEvents();
    }

    // Picks A (found in Where) and tells whether the user could see it do something.
    void Pick(QAction* A, const QString& Where) {
        const QString name = A->objectName();
        Done.insert(A);
        Picked << name;
        const QString fingerprint = Fingerprint();
        const QSet<QWidget*> windows = ShownWindows();
        const size_t messages = Answers.Shown.size();
        const int beeps = Beeps, launches = Launcher.Count, modals = Modals, popups = Popups;
        Closer.start();
        A->trigger();
        QTest::qWait(40);
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget() && !QApplication::activePopupWidget(); }, 3000);
        Closer.stop();
        bool newWindow = false;
        for (QWidget* w : ShownWindows())
            if (!windows.contains(w)) {
                newWindow = true;
                w->close();
            }
        QCoreApplication::processEvents();
        const bool reacted = newWindow || Answers.Shown.size() != messages || Beeps != beeps ||
                             Launcher.Count != launches || Modals != modals || Popups != popups ||
                             Fingerprint() != fingerprint;
        if (!reacted) Failures << Where + QStringLiteral(" > ") + A->text() + QStringLiteral(" [") + name + u']';
    }

    // Walks Menu as it shows when opened, picking each enabled item not picked before.
    void Walk(QMenu* Menu, const QString& Where, bool Selection) {
        ResetDocument(Selection);
        emit Menu->aboutToShow();
        // Guarded from the start: an item may rebuild the menu, and its old items go.
        QList<QPointer<QAction>> items;
        for (QAction* a : Menu->actions())
            items << a;
        for (const QPointer<QAction>& a : items) {
            if (!a || a->isSeparator() || !a->isVisible()) continue;
            if (QMenu* sub = a->menu()) {
                if (a->isEnabled()) Walk(sub, Where + QStringLiteral(" > ") + sub->title(), Selection);
                continue;
            }
            ResetDocument(Selection);
            emit Menu->aboutToShow();
            if (!a || !a->isEnabled() || Done.contains(a) || a->text().isEmpty()) continue;
            if (!Exempted(a->objectName()).isEmpty()) continue;
            // A title item of a pop-up closes it, as cancelling does.
            if (a->text().contains(QStringLiteral("キャンセル"))) continue;
            Pick(a, Where);
        }
    }

    void WalkBar(bool Selection) {
        // The bar changes its menus as the active window changes: each top item is guarded.
        QList<QPointer<QAction>> tops;
        for (QAction* top : Main->menuBar()->actions())
            tops << top;
        for (const QPointer<QAction>& top : tops)
            if (QMenu* m = top ? top->menu() : nullptr; m && top->isVisible() && top->isEnabled())
                Walk(m, m->title(), Selection);
    }
};

// "MRZA_TEST_MENU_WALK" names the file the failures are written to; the program's command line
// (the process's arguments) holds the document, or nothing for the walk without one.
int RunMenuWalk() {
    const QString report = qEnvironmentVariable("MRZA_TEST_MENU_WALK");
    static Walker walker;
    struct Driver : TRunDriver {
        QString Report;
        void FirstActivated(TEditorMainForm* form) override {
            auto* poll = new QTimer(form);
            QObject::connect(poll, &QTimer::timeout, form, [this, form, poll] {
                const bool withDocument = RunDatas().Arguments.size() > 1;
                TChildEditorForm* doc = form->ActiveChildForm();
                if (ShellDatas().SerialDropFiles || (withDocument && (!doc || !doc->DocumentLoaded))) return;
                poll->stop();
                form->activateWindow();
                (void)QTest::qWaitForWindowActive(form);
                walker.Main = form;
                walker.Doc = doc;
                if (!withDocument) {
                    walker.WalkBar(false);
                    walker.Walk(form->MainPopupMenu, QStringLiteral("pop-up"), false);
                } else {
                    for (bool selection : {false, true}) {
                        walker.WalkBar(selection);
                        for (int g = pgEdit; g <= pgSelect; ++g) {
                            if (!walker.Doc) break;
                            walker.Doc->ShowPopupGroup(TChildPopupGroup(g));
                            // A right click on a plain text leaves out the delimited-text items.
                            for (const char* name : {"CHI_CSV_ArrangePopItem", "CHI_CSV_Arrange_DialogPopItem",
                                                     "CHI_CSV_ArrangeInfo_DeletePopItem"})
                                if (QAction* a = walker.Doc->ChildMenuItem(QString::fromUtf8(name))) a->setVisible(false);
                            walker.Walk(walker.Doc->ChildPopupMenu, QStringLiteral("pop-up %1").arg(g), selection);
                        }
                    }
                }
                QFile out(Report);
                if (out.open(QIODevice::WriteOnly))
                    out.write((walker.Failures.join(u'\n') + QStringLiteral("\n#picked ") +
                               QString::number(walker.Picked.size()))
                                  .toUtf8());
                AnswerClosingConfirmations(form);
                QTimer::singleShot(100, form, [form] { form->close(); });
            });
            poll->start(20);
        }
    } driver;
    driver.Report = report;
    // The application is made already: the program takes this process's arguments.
    QByteArray program("mrza");
    char* argv[] = {program.data(), nullptr};
    return Run_mrza(1, argv, &driver);
}

} // namespace

MRZA_CHILD_ROLE(menu_walk) { return RunMenuWalk(); }

TEST(MenuWalkProgram, EveryEnabledItemDoesSomethingTheUserSees) {
    // A warning beep counts as an answer: the walk runs with beeps on, as a user who keeps them on.
    plat::Registry::WriteInteger(QStringLiteral("Software\\") + ProgramIdentity().InternalName +
                                     QStringLiteral("\\Data\\CommonOption\\Common"),
                                 u"DoBeep", 1);
    const QString doc = PathInHome(QStringLiteral("docs/walk.txt"));
    QByteArray text;
    for (int i = 0; i < 120; ++i) text += QByteArray::number(1000 + i).right(3) + "\r\n";
    WriteFile(doc, text);
    // The runs and the least number of items each must have picked.
    const std::pair<QStringList, int> runs[] = {{QStringList{}, 25}, {QStringList{doc}, 120}};
    for (const auto& [args, least] : runs) {
        SCOPED_TRACE(args.isEmpty() ? "without a document" : "with a document");
        const QString report = PathInHome(QStringLiteral("walk-report.txt"));
        QFile::remove(report);
        qputenv("MRZA_TEST_MENU_WALK", report.toLocal8Bit());
        EXPECT_EQ(RunChild("menu_walk", args, 240000), 0);
        const QString result = QString::fromUtf8(ReadFile(report));
        ASSERT_TRUE(result.contains(QStringLiteral("#picked "))) << "the walk did not end";
        const QStringList lines = result.split(u'\n');
        EXPECT_GE(lines.back().mid(8).toInt(), least) << "too few items were picked";
        const QStringList failures = lines.mid(0, lines.size() - 1).filter(QRegularExpression(QStringLiteral(".")));
        EXPECT_TRUE(failures.isEmpty()) << "items that did nothing:\n" << failures.join(u'\n').toStdString();
    }
}
