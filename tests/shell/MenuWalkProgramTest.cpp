// The program itself, walked item by item as a user would try every command: first the main window
// without a document, then a document window's menu bar and each group of its pop-up menu, without
// and with a selection, the tab and status-bar pop-ups, the result list's menu bar and pop-up, the
// file viewer's, and the pop-ups of the tool windows (without a chosen row, then with one). Every
// enabled item, when picked, must do something the user can see: change the document, its view or
// the windows, show a dialog, a message or a menu, sound the warning beep or hand something to the
// desktop. The items that end the program, close the document under test or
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
#include "editor/editing/Editors_WorkFiles.h"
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
#include "shell/Mireza_Menus.h"
#include "shell/Mireza_SmallDialogs.h"
#include "documents/FileViewerF.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/view/Editors_Jump.h"
#include "tools/BookMarkF.h"
#include "editor/editing/BookMarkList.h"
#include "editor/store/Search_Datas.h"
#include <QDir>
#include <QMap>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include "tools/WindowsListF.h"
#include "workfolders/WorkFilerF.h"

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
    {"Tab_Close_Self_PopItem", "closes the document the walk works on"},
    {"Tab_Close_Same_Ext_PopItem", "closes the documents of the walked one's extension, the walked one too"},
    {"FV_CloseItem", "closes the viewer the walk works on (its own tests cover it)"},
    {"FV_ClosePopItem", "the pop-up twin of closing the viewer"},
    {"UpdateActiveFileItem", "repaints the document as it stands: the screen stays the same (its own test covers it)"},
};

// Items disabled by design in the state the walk leaves them in, with the reason; the walk fails on
// any other item that stays disabled where it could act.
const struct {
    const char* Name;
    const char* Reason;
} kDisabledByDesign[] = {
    {"DSL_MoveLastEditPosItem", "the result list is never edited: it has no last edit"},
    {"DSL_ViewReplaceWordFileItem", "the result list's run replaced nothing"},
    {"DSL_RW_ViewReplaceWordFileItem", "the result list's run replaced nothing"},
    {"DSL_FindDirShow_Replace_StayItem", "the result list is never replaced"},
    {"DSL_FindDirShow_ReplaceFindItem", "the result list is never replaced"},
    {"DSL_FindDirShow_ReplaceAllItem", "the result list is never replaced"},
    {"DSL_CopySearchWordItem", "the walk's list holds no hit of a search made in it"},
    {"DSL_SW_CopySearchWordItem", "the walk's list holds no hit of a search made in it"},
    {"DSL_SearchSetInfoItem", "the walk's list comes from a folder run, which has no search set-up to show"},
    {"DSL_SW_SearchSetInfoItem", "the walk's list comes from a folder run, which has no search set-up to show"},
    {"DSL_DoAccentSearchedWordItem", "the walk's list keeps no search word to highlight"},
    {"DSL_ViewSearchWordPopItem", "the walk's run took no word from a file"},
    {"DSL_ViewReplaceWordPopItem", "the walk's run took no word from a file"},
    {"DSL_SW_ViewSearchWordFileItem", "the walk's run took no word from a file"},
    {"DSL_ViewSearchWordFileItem", "the walk's run took no word from a file"},
    {"DSL_OriginalSearchInfoPopItem", "the walk's list holds its run's own search settings"},
    {"RestoreWindowItem", "the walk's document has no earlier pane layout to go back to"},
    {"DSL_RestoreWindowItem", "the walk's list has no earlier pane layout to go back to"},
    {"FV_RestoreWindowItem", "the walk's viewer has no earlier pane layout to go back to"},
    {"FV_CombineWindow_PopItem", "the walk keeps the viewer in one pane"},
    {"FV_NextDividedWindow_PopItem", "the walk keeps the viewer in one pane"},
    {"FV_ViewSearchWordFileItem", "the walk's viewer search took no word from a file"},
    {"FV_SW_ViewSearchWordFileItem", "the walk's viewer search took no word from a file"},
    {"FV_CSV_FieldItem", "the walk's viewer shows a plain text, never arranged in columns"},
    // The walk's viewer shows its file whole: there is no other block to move to.
    {"FV_OpenFilePartTopItem", "the walk's viewer shows its file whole"},
    {"FV_OpenFilePartTop_PopItem", "the walk's viewer shows its file whole"},
    {"FV_OpenFilePartPriorItem", "the walk's viewer shows its file whole"},
    {"FV_OpenFilePartPrior_PopItem", "the walk's viewer shows its file whole"},
    {"FV_OpenFilePartNextItem", "the walk's viewer shows its file whole"},
    {"FV_OpenFilePartNext_PopItem", "the walk's viewer shows its file whole"},
    {"FV_OpenFilePartEndItem", "the walk's viewer shows its file whole"},
    {"FV_OpenFilePartEnd_PopItem", "the walk's viewer shows its file whole"},
};

// Groups of items disabled by design in the walk's state, by the start of their names.
const struct {
    const char* Prefix;
    const char* Reason;
} kDisabledGroups[] = {
    {"DSL_App", "the instance items need a second instance; the walk runs one"},
    {"DSL_Pop_App", "the instance items need a second instance; the walk runs one"},
};
// Divide items that need a divided list or viewer: the walk keeps them in one pane (the panes' items
// are tested with the list's and the viewer's panes).
const char* const kDividedOnly[] = {"CombineWindowItem",    "SingleWindowItem",   "NextDividedWindowItem",
                                    "PriorDividedWindowItem", "DivideUpHorzItem",   "DivideDownHorzItem",
                                    "DivideLeftVertItem",    "DivideRightVertItem"};
// File-set items: no file set is saved in the walk's home.
const char* const kFileSetItems[] = {"OpenSavedFileSetItem",    "ReleaseFileSetItem",    "SaveCurrentFileSetItem",
                                     "OpenFileSetPopItem",      "ReleaseFileSetPopItem", "SaveFileSetPopItem",
                                     "OpenSavedFileSetPopItem", "CloseFileSetPopItem"};


QString Plain(const QString& Name) {
    for (const char* prefix : {"DSL_Pop_", "CHI_", "DSL_", "FV_"})
        if (Name.startsWith(QLatin1String(prefix))) return Name.mid(int(strlen(prefix)));
    return Name;
}

QString Exempted(const QString& Name) {
    const QString plain = Plain(Name);
    for (const auto& e : kExempt)
        if (plain == QLatin1String(e.Name) || Name == QLatin1String(e.Name)) return QString::fromUtf8(e.Reason);
    return {};
}

QString DisabledByDesign(const QString& Name) {
    for (const auto& e : kDisabledByDesign)
        if (Name == QLatin1String(e.Name)) return QString::fromUtf8(e.Reason);
    for (const auto& g : kDisabledGroups)
        if (Name.startsWith(QLatin1String(g.Prefix))) return QString::fromUtf8(g.Reason);
    if (Name.startsWith(QLatin1String("DSL_")) || Name.startsWith(QLatin1String("FV_")))
        for (const char* d : kDividedOnly)
            if (Plain(Name) == QLatin1String(d)) return QStringLiteral("the walk keeps the list in one pane");
    for (const char* f : kFileSetItems)
        if (Plain(Name) == QLatin1String(f)) return QStringLiteral("no file set is saved in the walk's home");
    return {};
}

// Launches and help topics the program hands to the desktop, counted instead of run.
struct CountingLauncher : plat::ILauncher {
    int Count = 0;
    bool StartProgram(const QString&, const QStringList&, const QString&) override { return ++Count, true; }
    bool OpenDocument(const QUrl&) override { return ++Count, true; }
    bool ShowHelpFile(int) override { return ++Count, true; }
};

// What the walked items act on: the document, the result list, the file viewer or a tool window.
enum TTarget { tgDocument, tgList, tgViewer, tgTool };

struct Walker {
    TEditorMainForm* Main = nullptr;
    TTarget Target = tgDocument;
    QPointer<QWidget> Tool;                 // the tool window whose pop-up is walked
    std::function<void()> ShowTool;         // shows it again after an item closed it
    bool ToolRowChosen = false;             // the tool window's first row is chosen, else none is
    ScriptedResponder Answers; // every question answered with its default button
    CountingLauncher Launcher;
    int Beeps = 0, Modals = 0, Popups = 0;
    QPointer<TChildEditorForm> Doc;
    QString DocName; // the walked document's file, opened again when an item closed it
    QStringList Failures, Picked;
    QSet<QAction*> Done;
    // Items found disabled (by name, with where) and the names found enabled at least once: an item
    // disabled in every state the walk tried fails unless it is disabled by design.
    QMap<QString, QString> Disabled;
    QSet<QString> NeverEnabled;
    QTimer Closer;
    QPointer<QMenu> Walking; // the menu being walked

    Walker() {
        plat::SetLauncher(&Launcher);
        plat::SetBeepHook([this](uint32_t) { ++Beeps; });
        // Whatever a command shows modally or pops up is seen and closed at once, also when it comes
        // late, from a timer of the command's own: the closer runs for the whole walk.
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
        f << QString::number(quintptr(focus)) << QString::number(quintptr(QApplication::activeWindow()));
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
        const auto paneState = [&](TEditors* E) {
            if (!E || !E->ActiveEditor() || !E->FCommon) return;
            const TCommonData* c = E->FCommon;
            TCustomEditor* pane = E->ActiveEditor();
            f << QString::number(c->C_CurCharIndex) << QString::number(int(c->C_SelectType))
              << QString::number(c->C_SelStartCharIndex) << QString::number(c->C_LastCharIndex)
              << QString::number(c->C_SaveCharIndex) << QString::number(c->C_IsFreezingSelection)
              << QString::number(c->C_IsFreezingHotFound) << QString::number(c->C_DoShowSearchDirMenuItem)
              << QString::number(c->C_DoDrawSearchedWord) << QString::number(c->C_SearchData.sdForwardSearching)
              // The search settings the menu bar shows: the words, the kind and the option letters.
              << c->C_SearchData.sdUseOriginalSearchWord << c->C_SearchData.sdUseOriginalReplaceWord
              << QString::number(c->C_SearchData.sdSearchType)
              << QString::number(c->C_SearchData.sdCharacterSearching) + QString::number(c->C_SearchData.sdWordSearching) +
                     QString::number(c->C_SearchData.sdEnglishSearching) +
                     QString::number(c->C_SearchData.sdRegular_ExpressionSearching) +
                     QString::number(c->C_SearchData.sdSkipCodeSearching) + QString::number(c->C_SearchData.sdSkipCRLFSearching)
              << QString::number(E->WindowDivideState()) << QString::number(quintptr(pane))
              << QString::number(pane->FVisibleFirstLine) << QString::number(pane->FVisibleFirstChar);
        };
        if (TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm) {
            f << QString::number(form->Showing);
            paneState(form->List());
        }
        for (const char* name : {"DSL_SelectItem", "DSL_FindDirShowItem"})
            if (QAction* a = DSLItem(Main, name)) f << QString::number(a->isChecked()) << QString::number(a->isVisible());
        if (TFileViewerForm* v = FileViewerDatas().FileViewerForm) {
            f << QString::number(v->Showing) << v->ViewFileName << rect(v->geometry());
            paneState(v->FileViewer);
        }
        f << SearchState().SearchData_Temp.sdOriginalSearchWord << QString::number(SearchState().SearchData_Temp.sdSearchType);
        // The check marks of the menu walked.
        if (Walking)
            for (QAction* a : Walking->findChildren<QAction*>())
                if (a->isCheckable()) f << QString::number(a->isChecked());
        // The tool window walked: its rows, its current row and its columns.
        if (Tool) f << QString::number(Tool->isVisible());
        if (Tool)
            for (QAbstractItemView* v : Tool->findChildren<QAbstractItemView*>()) {
                if (!v->model()) continue;
                f << QString::number(v->model()->rowCount()) << QString::number(v->currentIndex().row());
                for (int r = 0; r < v->model()->rowCount(); ++r)
                    for (int c = 0; c < v->model()->columnCount(); ++c)
                        f << v->model()->index(r, c).data().toString();
                if (auto* t = qobject_cast<QTreeView*>(v))
                    for (int c = 0; t->header() && c < t->header()->count(); ++c) f << QString::number(t->columnWidth(c));
                if (auto* t = qobject_cast<QTableView*>(v))
                    for (int c = 0; t->horizontalHeader() && c < t->horizontalHeader()->count(); ++c)
                        f << QString::number(t->columnWidth(c));
            }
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
        KeepDocument();
        if (Target == tgList) {
            CloseOtherDocuments();
            ResetList(Selection);
            return;
        }
        if (Target == tgViewer) {
            CloseOtherDocuments();
            ResetViewer(Selection);
            return;
        }
        // A bookmark at the document's start, away from where its caret is put, for the bookmark list's row.
        if (Target == tgTool && ToolRowChosen && Doc && Doc->Common() && Doc->Common()->C_BookMarkCount == 0) {
            Doc->ChildEditor->ActiveCharIndex(0);
            Doc->ChildEditor->AddBookMark(QStringLiteral("walk0000"), QStringLiteral("walk"));
        }
        if (Target == tgTool && ShowTool && (!Tool || !Tool->isVisible())) ShowTool();
        // A user right-clicks on a row of the tool window (its first row the chosen one) or on the
        // list below its rows (none chosen).
        if (Target == tgTool && Tool)
            for (QAbstractItemView* v : Tool->findChildren<QAbstractItemView*>()) {
                if (!v->model() || !v->selectionModel()) continue;
                if (!ToolRowChosen) {
                    v->selectionModel()->clear();
                } else if (v->model()->rowCount() > 0 && !v->currentIndex().isValid()) {
                    v->setCurrentIndex(v->model()->index(0, 0));
                }
            }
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
        Activate(Target == tgTool && Tool ? Tool.data() : static_cast<QWidget*>(Main));
        if (Target != tgTool) pane->setFocus();
        QCoreApplication::processEvents();
    }

    // The walked document open again, in front, when an item closed it (closing a file set closes it too).
    void KeepDocument() {
        if (Doc || DocName.isEmpty() || !Main) return;
        Main->OpenFile(DocName, DocName);
        (void)QTest::qWaitFor([this] {
            TChildEditorForm* d = Main->GetChildFormFrom(DocName);
            return d && d->DocumentLoaded;
        }, 5000);
        Doc = Main->GetChildFormFrom(DocName);
        QCoreApplication::processEvents();
    }

    // W the active window, as after a user's click into it (a closed dialog leaves none active).
    static void Activate(QWidget* W) {
        if (!W || QApplication::activeWindow() == W) return;
        W->activateWindow();
        (void)QTest::qWaitForWindowActive(W, 1000);
    }

    void CloseOtherDocuments() {
        for (TChildEditorForm* w : Main->ChildForms())
            if (w != Doc.data())
                if (QMdiSubWindow* sub = w->SubWindow()) {
                    w->Closed = true;
                    sub->close();
                }
        QCoreApplication::processEvents();
    }

    // A folder run's result list naming the walked document, shown and active: made anew when an item
    // hid or emptied it.
    void MakeList() {
        TSearch& s = *Main->FSearch;
        const QString dir = QDir(qEnvironmentVariable("MRZA_HOME")).filePath(QStringLiteral("fsl/1/"));
        QDir().mkpath(dir);
        MirezaDatas().CurrentFSLDir = dir;
        // The list's append copies are offered once the common work file holds text; the walk
        // cancels the folder question of the copies, so that none of them makes it.
        if (const QString shared = CommonWorkFileName(); !shared.isEmpty() && QFileInfo(shared).size() <= 0) {
            QDir().mkpath(QFileInfo(shared).absolutePath());
            QFile f(shared);
            if (f.open(QIODevice::WriteOnly)) f.write("x");
        }
        s.SearchFileWorkDir = dir;
        s.OriginalSearchWord = QStringLiteral("100");
        s.SearchType = TSearchType::stDiskSearch;
        s.TotalSearchedWordCount = 0;
        s.HaveFileCount = 0;
        s.PrepareDSL();
        s.StartDSL();
        s.ResultSearchData.sdOriginalSearchWord = s.ResultSearchData.sdUseOriginalSearchWord = QStringLiteral("100");
        s.ResultSearchData.sdSearchType = int32_t(TSearchType::stSearch);
        WriteSearchData(s.ResultSearchData, dir + QStringLiteral("DSL_Search_Data.dat"));
        s.ResetSearchFileRecord();
        s.CreateSearchFileLists();
        const QString path = Doc ? Doc->ChildName : QString();
        s.DSF_SearchCount = 0;
        s.SearchedWordCount = 0;
        s.DSF_FileName = QFileInfo(path).fileName();
        s.DSF_DirName = QFileInfo(path).absolutePath() + u'/';
        s.DSF_DidSearchType = 1;
        s.SearchedFileName = path;
        for (int64_t line : {0, 10, 20, 30, 40, 50, 60, 70}) {
            s.SearchedLine = line;
            s.SearchedIndex = 0;
            s.SearchedLenA = 3;
            s.AddSearchListAA(QStringLiteral("100"), QString(), QString(), 100);
            ++s.SearchedWordCount;
            ++s.TotalSearchedWordCount;
        }
        ++s.HaveFileCount;
        s.AddSearchListA();
        s.DiskSearch_SaveSearchFileInfo(false);
        s.CloseSearchFileLists();
        s.SearchFinishDSL();
        s.WriteSearchFileInfo();
        s.ShowDSL();
        QCoreApplication::processEvents();
    }

    void ResetList(bool Selection) {
        KeepDocument();
        TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
        TDiskSearchLists* list = form ? form->List() : nullptr;
        if (!list) return;
        if (!form->Showing || list->FCommon->C_LastCharIndex < 40) MakeList();
        if (list->WindowDivideState() != wdSingle) Main->DivideSingleWindow(list, wdSingle, false);
        TCustomEditor* pane = list->ActiveEditor();
        TCommonData& c = *list->FCommon;
        if (c.C_IsFreezingSelection) c.C_IsFreezingSelection = false;
        if (c.C_SelectType != stNone) CancelSelecting(pane);
        // The saved position and the search line (a tag jump leaves it at the caret) lie where the caret
        // is not.
        c.C_SaveCharIndex = 0;
        c.C_SearchCharIndex = 0;
        if (QAction* select = DSLItem(Main, "DSL_SelectItem"); select && select->isChecked()) select->setChecked(false);
        pane->setFocus();
        JumpA(pane, 0, 6);
        // Inside its line, so that the line's start and end are elsewhere.
        list->ActiveCharIndex(c.C_CurCharIndex + 2);
        if (Selection) SetSelectRange(pane, 0, 8, 0, 0, stSerial, true, false);
        Activate(Main);
        pane->setFocus();
        // As a click into the list: the window active, the run's search settings taken up.
        form->DiskSearchListEsActivate();
        form->SetMenuItem_Enabled_DSL();
        QCoreApplication::processEvents();
    }

    void ResetViewer(bool Selection) {
        KeepDocument();
        TFileViewerForm* v = FileViewerDatas().FileViewerForm;
        if (!v || !v->Showing) {
            QString line;
            ViewFile(Doc ? Doc->ChildName : QString(), ccAuto, -1, 1, 3, 0, nullptr, line);
            QCoreApplication::processEvents();
            v = FileViewerDatas().FileViewerForm;
        }
        if (!v || !v->FileViewer) return;
        TEditors* e = v->FileViewer;
        if (e->WindowDivideState() != wdSingle) Main->DivideSingleWindow(e, wdSingle, false);
        TCustomEditor* pane = e->ActiveEditor();
        TCommonData& c = *e->FCommon;
        if (c.C_IsFreezingSelection) c.C_IsFreezingSelection = false;
        if (c.C_SelectType != stNone) CancelSelecting(pane);
        c.C_SaveCharIndex = 0;
        c.C_IsFreezingHotFound = false;
        Activate(v);
        pane->setFocus();
        // A search made in the viewer, its hit (line 100) away from the caret; the rack keeps another
        // search, so that applying the rack and saving to it both show.
        if (c.C_SearchData.sdUseOriginalSearchWord != QLatin1String("100") || !c.C_ProperSearched) {
            TSearchDatas d;
            d.sdOriginalSearchWord = d.sdUseOriginalSearchWord = QStringLiteral("100");
            d.sdSearchType = int32_t(TSearchType::stSearch);
            Main->ApplySearchDataTo(e, d, 3);
            // Forward from the start (the direction item may have turned the search back).
            c.C_SearchData.sdForwardSearching = true;
            if (c.C_SearchObject) c.C_SearchObject->ForwardSearching = true;
            e->ActiveCharIndex(0);
            const uint8_t repeat = ShellDatas().RepeatCommandState;
            Main->DoFindNext(v, swViewFile);
            ShellDatas().RepeatCommandState = repeat;
            Activate(v);
            pane->setFocus();
            // What the search left queued runs before the caret and the selection are set.
            QCoreApplication::processEvents();
        }
        SearchState().SearchData_Temp.sdOriginalSearchWord = SearchState().SearchData_Temp.sdUseOriginalSearchWord =
            QStringLiteral("110");
        SearchState().SearchData_Temp.sdSearchType = int32_t(TSearchType::stSearch);
        // The caret in the middle of the window, as in the document.
        SetVisibleFirstLine(pane, 30);
        e->ActiveCharIndex(40 * 4);
        if (Selection) SetSelectRange(pane, 1 * 4, 6 * 4, 0, 0, stSerial, true, false);
        v->SetMenuItem_Enabled();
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
        A->trigger();
        QTest::qWait(40);
        const auto settled = [] { return !QApplication::activeModalWidget() && !QApplication::activePopupWidget(); };
        (void)QTest::qWaitFor(settled, 3000);
        // A command may answer a moment later, from a timer of its own: a short wait for a sign of it.
        const auto answered = [&] {
            if (Answers.Shown.size() != messages || Beeps != beeps || Launcher.Count != launches || Modals != modals ||
                Popups != popups)
                return true;
            for (QWidget* w : ShownWindows())
                if (!windows.contains(w)) return true;
            return Fingerprint() != fingerprint;
        };
        if (!answered()) {
            (void)QTest::qWaitFor(answered, 300);
            (void)QTest::qWaitFor(settled, 3000);
        }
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
        if (!reacted)
            Failures << Where + QStringLiteral(" > ") + A->text() + QStringLiteral(" [") + name + u']';
    }

    // Walks Menu as it shows when opened, picking each enabled item not picked before.
    void Walk(QMenu* Menu, const QString& Where, bool Selection) {
        if (!Walking) Walking = Menu;
        struct TWalkingEnd {
            Walker* W;
            QMenu* M;
            ~TWalkingEnd() {
                if (W->Walking == M) W->Walking = nullptr;
            }
        } walkingEnd{this, Menu};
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
            if (!a || Done.contains(a) || a->text().isEmpty()) continue;
            if (!Exempted(a->objectName()).isEmpty()) continue;
            // An item of a command table that runs nothing, or one left disabled without a reason.
            // (An item made from the command table carries its image number.)
            // (Without a document the main window's own menu shows the document commands unconnected.)
            if (Doc && a->property("ImageIndex").isValid() && ActionTag(a) > 0 && !ActionConnected(a) &&
                DisabledByDesign(a->objectName()).isEmpty()) {
                Done.insert(a);
                Failures << Where + QStringLiteral(" > ") + a->text() + QStringLiteral(" [") + a->objectName() +
                                QStringLiteral("] has no command");
                continue;
            }
            if (!a->isEnabled()) {
                // Items of the result list, the viewer and the tool windows must be enabled in some
                // state the walk tries, or be disabled by design.
                if (Target == tgDocument || NeverEnabled.contains(a->objectName()) ||
                    !DisabledByDesign(a->objectName()).isEmpty())
                    continue;
                Disabled.insert(a->objectName(), Where + QStringLiteral(" > ") + a->text());
                continue;
            }
            NeverEnabled.insert(a->objectName());
            // A title item of a pop-up closes it, as cancelling does.
            if (a->text().contains(QStringLiteral("キャンセル"))) continue;
            Pick(a, Where);
        }
    }

    void WalkBar(bool Selection, QMenuBar* Bar = nullptr, const QString& Where = QString()) {
        // The bar changes its menus as the active window changes: each top item is guarded.
        QList<QPointer<QAction>> tops;
        for (QAction* top : (Bar ? Bar : Main->menuBar())->actions())
            tops << top;
        for (const QPointer<QAction>& top : tops)
            if (QMenu* m = top ? top->menu() : nullptr; m && top->isVisible() && top->isEnabled())
                Walk(m, Where + m->title(), Selection);
    }

    // The items found disabled in every state and never enabled, as failures.
    void ReportNeverEnabled() {
        for (auto it = Disabled.cbegin(); it != Disabled.cend(); ++it)
            if (!NeverEnabled.contains(it.key()))
                Failures << it.value() + QStringLiteral(" [") + it.key() + QStringLiteral("] never enabled");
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
                walker.Closer.start();
                walker.Main = form;
                walker.Doc = doc;
                if (doc) walker.DocName = doc->ChildName;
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
                    // The tab's and the status bar's pop-ups.
                    if (walker.Doc) {
                        form->FileNameTabControlRightClick(0);
                        QCoreApplication::processEvents();
                        if (QWidget* p = QApplication::activePopupWidget()) p->close();
                        walker.Walk(form->TabPopupMenu, QStringLiteral("tab pop-up"), false);
                        for (QMenu* m : {form->LineEndCodePopupMenu, form->CtrlCodePopupMenu})
                            if (m) walker.Walk(m, QStringLiteral("status pop-up"), false);
                    }
                    // The result list: its bar and its whole pop-up.
                    walker.Target = tgList;
                    for (bool selection : {false, true}) {
                        walker.ResetList(selection);
                        walker.WalkBar(selection, nullptr, QStringLiteral("list: "));
                        for (QAction* a : DiskSearchDatas().DSLPopupMenu->actions()) a->setVisible(true);
                        walker.Walk(DiskSearchDatas().DSLPopupMenu, QStringLiteral("list pop-up"), selection);
                    }
                    if (TDiskSearchListForm* list = DiskSearchDatas().DiskSearchListForm; list && list->Showing)
                        HideDiskSearchList(form, false, false);
                    // The file viewer over the document: its bar and its pop-up.
                    walker.Target = tgViewer;
                    for (bool selection : {false, true}) {
                        walker.ResetViewer(selection);
                        if (TFileViewerForm* v = FileViewerDatas().FileViewerForm) {
                            walker.WalkBar(selection, v->FileViewMenu, QStringLiteral("viewer: "));
                            if (v->FileViewPopupMenu) {
                                for (QAction* a : v->FileViewPopupMenu->actions()) a->setVisible(true);
                                walker.Walk(v->FileViewPopupMenu, QStringLiteral("viewer pop-up"), selection);
                            }
                        }
                    }
                    if (TFileViewerForm* v = FileViewerDatas().FileViewerForm) v->close();
                    QCoreApplication::processEvents();
                    // The tool windows' pop-ups.
                    walker.Target = tgTool;
                    const std::pair<std::function<void()>, std::function<QMenu*()>> tools[] = {
                        {[form] { form->WorkFilerItemClick(); },
                         [] { TWorkFilerForm* w = WorkFilerDatas().WorkFilerForm; return w ? w->WorkFilerPopupMenu : nullptr; }},
                        {[form] { form->WindowsListItemClick(); },
                         [] { TWindowsListForm* w = WindowsListDatas().WindowsListForm; return w ? w->WindowsListPopupMenu : nullptr; }},
                        {[form] { form->BookMarkItemClick(); },
                         [] { auto* w = dynamic_cast<TBookMarkForm*>(BookMarkDatas().BookMarkForm); return w ? w->BookMarkPopupMenu : nullptr; }},
                    };
                    for (const auto& [show, menu] : tools) {
                        walker.ShowTool = show;
                        walker.Tool = nullptr;
                        show();
                        QCoreApplication::processEvents();
                        QMenu* m = menu();
                        if (!m) continue;
                        walker.Tool = m->parentWidget() ? m->parentWidget()->window() : nullptr;
                        // Without a chosen row, then with the first row (the walked document's) chosen.
                        for (bool chosen : {false, true}) {
                            walker.ToolRowChosen = chosen;
                            for (QAction* a : m->actions()) a->setVisible(true);
                            walker.Walk(m, QStringLiteral("tool pop-up ") + m->objectName() +
                                               (chosen ? QStringLiteral(" (a row chosen)") : QString()),
                                        false);
                        }
                        if (walker.Tool) walker.Tool->close();
                    }
                    walker.Target = tgDocument;
                }
                walker.Closer.stop();
                walker.ReportNeverEnabled();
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
