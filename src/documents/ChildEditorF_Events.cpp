// The document window's answers to its editor control's events: the caret, undo and insert-mode
// reports go to the main window's status bar and undo items; text, word-wrap, bookmark and
// division changes mark the window's state for saving; selection drags name their source window.
// Invariant: every handler does nothing without the editor control.
#include "ChildEditorF.h"

#include <QLabel>
#include <QPointer>

#include "editor/editing/BookMarkList.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_BookMark.h"
#include "editor/store/Editors.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"
#include "foundation/M_FileTimes.h"
#include "tools/BookMarkF.h"
#include "tools/WindowsListF.h"
#include "workfolders/WorkFilerF.h"

#include <QDir>

namespace {
// The document window a selection drag started in; none while no drag runs.
QPointer<TChildEditorForm>& SelectDragSourceForm() {
    // QPointer turns null by itself when the window it names is destroyed, so a window closed in
    // mid-drag leaves no dangling pointer for ChildEditorWhitchSelectDragStarted to follow. The
    // static is shared by all document windows, since the pane asking for the source may belong to
    // another window than the one the drag began in.
    static QPointer<TChildEditorForm> form;
    return form;
}
} // namespace

// Connects the editor control's callbacks to this window's handlers. It must run after ChildEditor
// is created: with a null control it returns and binds nothing. The lambdas capture the raw this
// pointer, so the control must not raise events once the window is gone. Arguments the handlers
// don't need, such as the sender, are dropped here.
void TChildEditorForm::BindChildEditorEvents() {
    TEditors* e = ChildEditor;
    if (!e) return;
    e->OnCaretPosChanged = [this](TEditors*, TCaretPosInfo& Info) { ChildEditorCaretPosChanged(Info); };
    e->OnDiskFileUsing = [this](TEditors*, const QString& Name, TFileUsingType Type) { ChildEditorDiskFileUsing(Name, Type); };
    // IsUsing is passed by reference all the way through, because the handler's answer has to
    // reach the control in the caller's own variable.
    e->OnIsDiskFileUsing = [this](TEditors*, const QString& Name, bool& IsUsing) { ChildEditorIsDiskFileUsing(Name, IsUsing); };
    e->OnPainted = [this](TEditors*) { ChildEditorPainted(); };
    e->OnMovedCursor = [this](TEditors*) { ChildEditorMovedCursor(); };
    e->OnWordWrapped = [this](TCustomEditor*, bool Wrapped) { ChildEditorWordWrapped(Wrapped); };
    e->OnFileChanged = [this](TEditors*, bool Changed) { ChildEditorFileChanged(Changed); };
    e->OnUndoChanged = [this](TEditors*) { ChildEditorUndoChanged(); };
    e->OnInsertModeChanged = [this](TEditors*, bool Insert) { ChildEditorInsertModeChanged(Insert); };
    e->OnSelectChanged = [this](TEditors*, TSelectType Type) { ChildEditorSelectChanged(Type); };
    e->OnNextSearched = [this](TEditors*, bool Drawed) { ChildEditorNextSearched(Drawed); };
    e->OnWindowDivideStateChanged = [this](QWidget*) { ChildEditorWindowDivideStateChanged(); };
    // The linked-scroll and linked-caret callbacks capture nothing: they go straight to the main
    // window, which is looked up at each call, and the request is dropped when there is none.
    e->OnHorzScrollWithOther = [](TEditors*, int32_t DeltaCharX, TTimerActive TimerActive, bool IncreaseScroll,
                                  bool PageScrolling) {
        if (TEditorMainForm* main = EditorMainForm())
            main->DoHorzScrollWith(DeltaCharX, TimerActive, IncreaseScroll, PageScrolling);
    };
    e->OnVertScrollWithOther = [](TEditors*, int64_t DeltaCharY, TTimerActive TimerActive, bool IncreaseScroll,
                                  bool PageScrolling) {
        if (TEditorMainForm* main = EditorMainForm())
            main->DoVertScrollWith(DeltaCharY, TimerActive, IncreaseScroll, PageScrolling);
    };
    e->OnMoveCurCharXWithOther = [](TEditors*, int32_t DeltaCharX) {
        if (TEditorMainForm* main = EditorMainForm()) main->DoMoveCurCharXWith(DeltaCharX);
    };
    e->OnMoveCurCharYWithOther = [](TEditors*, int64_t DeltaCharY) {
        if (TEditorMainForm* main = EditorMainForm()) main->DoMoveCurCharYWith(DeltaCharY);
    };
    // The control uses the returned value as its answer; without a main window it is false, so no
    // linked scrolling is offered.
    e->OnCanScrollWithOther = [](TEditors*) {
        TEditorMainForm* main = EditorMainForm();
        return main && main->CouldScrollWith();
    };
    e->OnBookMarkAdd = [this](TEditors*, const QString& Id, const QString& Name, uint32_t Access, double Created,
                              double Accessed) { ChildEditorBookMarkAdd(Id, Name, Access, Created, Accessed); };
    e->OnBookMarkDelete = [this](TEditors*, int32_t Index, bool IsSingle) { ChildEditorBookMarkDelete(Index, IsSingle); };
    e->OnBookMarkDeleteAll = [this](TEditors*) { ChildEditorBookMarkDeleteAll(); };
    e->OnBookMarkSet = [this](TEditors*, int32_t Count, int32_t ACount) { ChildEditorBookMarkSet(Count, ACount); };
    e->OnEsActivate = [this](TEditors*, int32_t EditorNumber) { ChildEditorEsActivate(EditorNumber); };
    e->OnSelectDragStarted = [this](TEditors*, uint8_t AShift) { ChildEditorSelectDragStarted(AShift); };
    e->OnSelectDragStop = [this](TEditors*) { ChildEditorSelectDragStop(); };
    e->OnWhitchSelectDragStarted = [this](TEditors*) { return ChildEditorWhitchSelectDragStarted(); };
}

namespace {
// A part of a file shows the caret's place, as the status bar gave it, on its strip.
void ShowPartCaret(TChildEditorForm& Form) {
    // A negative ChildPartReadSize means the window shows a whole file, which has no strip to
    // fill. The comparison with the present text spares setText and adjustSize on each repaint or
    // caret report that changes nothing.
    if (Form.ChildPartReadSize < 0 || !Form.CaretLabel || Form.CaretLabel->text() == Form.CaretStr) return;
    Form.CaretLabel->setText(Form.CaretStr);
    Form.CaretLabel->adjustSize();
}
} // namespace

// The line-end and control-code strings are brought up to date before DrawCaretPos, so that the
// main window holds this document's values when it draws. ShowPartCaret comes last because it
// copies CaretStr, which has to be the text for this caret position and not the one before.
void TChildEditorForm::ChildEditorCaretPosChanged(TCaretPosInfo& I) {
    if (!ChildEditor) return;
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    SetCurrentUseLineEndCodeStr();
    SetCurrentUseCtrlCodeStr();
    main->DrawCaretPos(I.ScaleIndex, I.Index, I.Line, I.WrapIndex, I.ReturnLine, I.PageLine, I.Page, I.PageNum,
                       I.CharIndex, I.TotalChars, I.TotalLine, I.TotalReturn, I.CurWChar, I.NextWChar);
    main->FCurrentCharIndex = I.CharIndex;
    // Before the first paint the strip is left alone; ChildEditorPainted then shows the latest
    // CaretStr.
    if (FirstPainted) ShowPartCaret(*this);
}

// Runs at every paint, not only the first. FirstPainted is never reset here, and from then on
// caret reports update the strip and caret moves count as changes to the file information.
void TChildEditorForm::ChildEditorPainted() {
    if (!ChildEditor) return;
    FirstPainted = true;
    ShowPartCaret(*this);
}

void TChildEditorForm::ChildEditorMovedCursor() {
    // Moves made before the first paint, while the window is still being set up, don't mark the
    // file information as changed.
    if (ChildEditor && FirstPainted) FileInfoChanged = true;
}

void TChildEditorForm::ChildEditorWordWrapped(bool) {
    if (ChildEditor) FileInfoChanged = true;
}

void TChildEditorForm::ChildEditorFileChanged(bool Changed) {
    if (!ChildEditor) return;
    // The state kept in the work folder is out of date whether or not the window shows yet.
    SavedEditorInfo = false;
    ScheduleCommit();
    DidChangeFile(Changed);
}

// Brings the save items in line with the text's state. A hidden window, or one without main window
// or menu, is skipped, so its FileInfoChanged keeps its value. FileInfoChanged is assigned, not
// merged: a report with Changed false also clears a mark left by a caret move or a word wrap.
void TChildEditorForm::DidChangeFile(bool Changed) {
    if (!isVisible() || !EditorMainForm() || !ChildEditorMenu) return;
    SavedEditorInfo = false;
    FileInfoChanged = Changed;
    if (QAction* a = ChildMenuItem(QStringLiteral("CHI_FileSaveItem"))) a->setEnabled(Changed);
    // Unlike the item above, this one is enabled even when this document has no change.
    if (QAction* a = ChildMenuItem(QStringLiteral("CHI_SaveFilesItem"))) a->setEnabled(true);
    SetToolBarToChildEditorMenu();
}

// Two separate tests decide whether the saved state is stale. Typing a second character leaves
// CanUndo true, so the first test sees nothing, but C_UndoCount goes from 1 to 2 and the second
// test catches it. The seen and last values are stored only after the comparisons; stored earlier,
// they would hide every change.
void TChildEditorForm::ChildEditorUndoChanged() {
    TEditors* e = ChildEditor;
    if (!e) return;
    // A pane raises the event also when it only gains the focus: only a change of what can be undone
    // or redone makes the state unsaved.
    if (e->CanUndo != lastCanUndo_ || e->CanRedo != lastCanRedo_) SavedEditorInfo = false;
    // Every step recorded (a typed key among them) leaves the work files behind until the next pause.
    if (const TCommonData* c = Common();
        c && (c->C_UndoCount != seenUndoCount_ || c->C_RedoCount != seenRedoCount_ ||
              c->C_FileChangeCount != seenFileChangeCount_)) {
        seenUndoCount_ = c->C_UndoCount;
        seenRedoCount_ = c->C_RedoCount;
        seenFileChangeCount_ = c->C_FileChangeCount;
        SavedEditorInfo = false;
        ScheduleCommit();
    }
    lastCanUndo_ = e->CanUndo;
    lastCanRedo_ = e->CanRedo;
    // The undo items belong to the main window and show one document at a time, so a window behind
    // the active one must not overwrite them.
    if (TEditorMainForm* main = EditorMainForm(); main && main->ActiveChildForm() == this)
        main->ChangeUndoState(e->CanUndo, e->CanRedo);
}

void TChildEditorForm::ChildEditorInsertModeChanged(bool Insert) {
    if (!ChildEditor) return;
    if (TEditorMainForm* main = EditorMainForm()) main->ChangeInsertMode(Insert);
}

// The selection type is ignored: the menu and toolbar are worked out again from the document's
// present state.
void TChildEditorForm::ChildEditorSelectChanged(TSelectType) {
    if (!ChildEditor) return;
    SetMenuItem_Enabled_Child();
    SetToolBarToChildEditorMenu();
}

void TChildEditorForm::ChildEditorNextSearched(bool Drawed) {
    // The menu and toolbar are refreshed only if the freeze item's enabled state differs from
    // Drawed, which keeps repeated searches from rebuilding them each time.
    if (ChildEditor) SetEnabled_FreezeSelectionItem(Drawed);
}

void TChildEditorForm::ChildEditorWindowDivideStateChanged() {
    if (!ChildEditor || !isVisible()) return;
    // A layout chosen from a menu is kept with the document's file information.
    if (ShellDatas().SelelectedDivideMenu) FileInfoChanged = true;
    // The flag is program-wide and serves for one division change. Left set, it would make the
    // next change count as chosen from a menu, in whichever window it happened.
    ShellDatas().SelelectedDivideMenu = false;
    // The divide items and the toolbar show the active document's layout: a window behind it that
    // is laid out again leaves them alone, and takes them over when it comes to the front.
    TEditorMainForm* main = EditorMainForm();
    if (main && main->ActiveChildForm() == this) {
        main->ChangeWindowItem(ChildEditor);
        SetToolBarToChildEditorMenu();
    }
    SaveSizeInfo();
}

void TChildEditorForm::ChildEditorBookMarkAdd(const QString& ABookMarkID, const QString& ABookMarkName,
                                              uint32_t ABookMarkAccess, double ABookMarkCreateTime,
                                              double ABookMarkAccessTime) {
    if (!ChildEditor) return;
    FileInfoChanged = true;
    if (TBookMarkList* window = BookMarkDatas().BookMarkForm; window && Common()) {
        const TCommonData& c = *Common();
        // The record is filled from the document with index -1, naming no existing bookmark, and
        // the fields of the new one are then overwritten from the event's arguments. A document
        // without a work folder gets 0 as its creation time.
        TBookMarkInfo info = TBookMarkList::GetBookMarkListInfo(
            c, -1,
            c.C_MainUseWorkDir.isEmpty()
                ? 0
                : FileCreateTimeFrom(QDir(c.C_MainUseWorkDir).filePath(QStringLiteral("FileInfo.dat"))));
        info.BookMarkID = ABookMarkID;
        info.BookMarkName = ABookMarkName;
        info.BookMarkAccess = ABookMarkAccess;
        info.BookMarkCreateTime = ABookMarkCreateTime;
        info.BookMarkAccessTime = ABookMarkAccessTime;
        info.FileName = ChildName;
        // A negative index means that no row has this name and file yet; the test keeps a bookmark
        // from being listed twice.
        if (window->GetBookMarkListViewIndex(ABookMarkName, ChildName) < 0) window->AddBookMarkList(info);
        if (TBookMarkForm* w = BookMarkWindow()) w->ActiveBookMark(ChildName);
    }
    ChangeBookMarkCounts(1);
    BookMarkInfoChanged = true;
}

void TChildEditorForm::ChildEditorBookMarkDelete(int32_t Index, bool IsSingle) {
    if (!ChildEditor || !Common()) return;
    // A reference, not a copy: the count must be seen to fall while DeleteBookMarkList runs below.
    const TCommonData& c = *Common();
    FileInfoChanged = BookMarkInfoChanged = c.C_BookMarkCount > 0;
    TBookMarkList* window = BookMarkDatas().BookMarkForm;
    bool counted = false;
    if (window && Index >= 0 && size_t(Index) < c.C_BookMarkNames.size()) {
        const int32_t row = window->GetBookMarkListViewIndex(c.C_BookMarkNames[size_t(Index)], ChildName);
        // A single deletion (the character under the bookmark was typed over or deleted) leaves the
        // bookmark to its row: the bookmark window deletes it from the document with the row, and
        // that deletion tells the count cells itself.
        if (TBookMarkForm* form = BookMarkWindow(); form && IsSingle) {
            // With 3 bookmarks before and 2 after, the nested deletion has already lowered the
            // count cells, so counted becomes true and the final call is skipped. Without this the
            // cells would drop by two for one bookmark.
            const int32_t before = c.C_BookMarkCount;
            form->DeleteBookMarkList(row, bkNone, false, true);
            counted = c.C_BookMarkCount < before;
        } else {
            window->DeleteListViewItem(row);
        }
    }
    if (!counted) ChangeBookMarkCounts(-1);
}

void TChildEditorForm::ChildEditorBookMarkDeleteAll() {
    if (!ChildEditor || !Common()) return;
    FileInfoChanged = BookMarkInfoChanged = Common()->C_BookMarkCount > 0;
    if (TBookMarkForm* window = BookMarkWindow()) window->DeleteBookMarkListAll(ChildName);
    // Far below any count: both cells empty.
    ChangeBookMarkCounts(-1048576);
}

// The new bookmarks have the indexes from ABookMarkCount up to, but not including, ABookMarkCount
// + ACount: with 3 and 2, rows are added for 3 and 4. An ACount of 0 adds no row and leaves the
// count cells as they are.
void TChildEditorForm::ChildEditorBookMarkSet(int32_t ABookMarkCount, int32_t ACount) {
    if (!ChildEditor) return;
    FileInfoChanged = true;
    TBookMarkList* window = BookMarkDatas().BookMarkForm;
    if (window && ChildEditor->ActiveEditor())
        for (int32_t i = ABookMarkCount; i < ABookMarkCount + ACount; ++i)
            window->AddBookMarkList_AIndex(ChildEditor->ActiveEditor(), i);
    if (TBookMarkForm* w = BookMarkWindow()) w->ActiveBookMark(ChildName);
    // The cells count the bookmarks: all those set at once.
    if (ACount > 0) ChangeBookMarkCounts(ACount);
    BookMarkInfoChanged = ACount > 0;
}

// AChange is a difference, not a total. Each of the two lists may be closed, and is then passed
// over.
void TChildEditorForm::ChangeBookMarkCounts(int32_t AChange) {
    if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) panel->ChangeBookMark_WorkFileList(ChildName, AChange);
    if (TWindowsListForm* list = WindowsListDatas().WindowsListForm) list->ChangeBookMark_WindowsList(ChildName, AChange);
}

// Makes this window the active one if needed, then lines up the shared search object with this
// document. The pane number is ignored, as the control's own active pane is used. Nothing runs
// while the program is closing all its windows.
void TChildEditorForm::ChildEditorEsActivate(int32_t) {
    if (!ChildEditor || ShellDatas().ClosingAllToFinish) return;
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    if (main->ActiveChildForm() != this) FormActivate();
    TSearch* search = main->FSearch;
    TCommonData* c = Common();
    TCustomEditor* pane = ChildEditor->ActiveEditor();
    if (search && c && pane) {
        // A reference into the document's record, so the lines below read whatever the save or
        // restore has put there.
        TSearchDatas& d = c->C_SearchData;
        const bool named = d.sdIsSearchWordFile ? !d.sdOriginalSearchWordFile.isEmpty() : !d.sdOriginalSearchWord.isEmpty();
        if (named && (d.sdSearchWordTooLarge || !d.sdUseOriginalSearchWord.isEmpty())) {
            // A search the dialog ran in this run goes on in this document; otherwise the document's
            // own word comes back.
            using enum TSearchType;
            const uint8_t kind = search->SearchObjectType;
            // Disk searches of kind 2 and disk replaces of kind 7 don't apply to the file named in
            // WFF_SearchFileName. If that is this document, applies is false and its own word is
            // restored.
            const bool otherFile = search->WFF_SearchFileName != ChildName;
            const TSearchType t = search->SearchType;
            const bool applies =
                SearchFormDatas().SearchFormExecuted &&
                (t == stSearch || t == stReplace || (t == stDiskSearch && (kind <= 1 || (kind == 2 && otherFile))) ||
                 (t == stDiskReplace && (kind == 5 || kind == 6 || (kind == 7 && otherFile))));
            // During a serial replace the search data is neither saved nor restored, so that
            // activating the next document doesn't disturb the running replace.
            if (!search->Replace_Serial_Doing) {
                if (applies)
                    search->DoSaveSearchData(d);
                else
                    RestoreSearchData(pane);
            }
            if (const QAction* dir = ChildMenuItem(QStringLiteral("CHI_FindDirShowItem")); !dir || !dir->isVisible())
                main->DoChangeFindDir(swChildWindow);
            SetSearchDatasC(d.sdUseOriginalSearchWord, d.sdSearchWordTooLarge);
            if (d.sdReplaceSearching) SetSearchDatasC(d.sdUseOriginalReplaceWord, d.sdReplaceWordTooLarge);
            search->SetSearchWordInfo(true);
            SetSearchInfos(pane, search, true);
        }
    }
    // Done even when the document has no search word, since it doesn't depend on the search.
    main->HasClipboardText();
}

void TChildEditorForm::ChildEditorSelectDragStarted(uint8_t) {
    if (ChildEditor) SelectDragSourceForm() = this;
}

void TChildEditorForm::ChildEditorSelectDragStop() {
    if (ChildEditor) SelectDragSourceForm() = nullptr;
}

// Returns the control of the window where the drag began, possibly not this one, or null when no
// drag runs or that window has been destroyed.
TEditors* TChildEditorForm::ChildEditorWhitchSelectDragStarted() {
    TChildEditorForm* source = SelectDragSourceForm();
    return source ? source->ChildEditor : nullptr;
}

void TChildEditorForm::SetCurrentUseLineEndCodeStr() {
    TEditorMainForm* main = EditorMainForm();
    const TCommonData* c = Common();
    if (!main || !c) return;
    if (c->C_IsInvalidLineEndCode) {
        main->FCurrentUseLineEndCodeStr = QStringLiteral("<CRLF>");
        return;
    }
    // 0x7F is this program's mark for a CR and LF pair, not a character found in the text. The
    // shorter names are padded with two spaces so that all three strings are six characters long.
    // Any other value leaves the string as last set, perhaps by another window.
    switch (c->C_UseLineEndCode) {
    case 0x0A: main->FCurrentUseLineEndCodeStr = QStringLiteral("[LF]  "); break;
    case 0x0D: main->FCurrentUseLineEndCodeStr = QStringLiteral("[CR]  "); break;
    case 0x7F: main->FCurrentUseLineEndCodeStr = QStringLiteral("[CRLF]"); break;
    default: break;
    }
}

void TChildEditorForm::SetCurrentUseCtrlCodeStr() {
    TEditorMainForm* main = EditorMainForm();
    const TCommonData* c = Common();
    if (!main || !c) return;
    switch (c->C_InputCtrlCodeType) {
    case 0: main->FCurrentUseCtrlCodeStr = QStringLiteral("通常"); break;
    case 1: main->FCurrentUseCtrlCodeStr = QStringLiteral("制御 0"); break;
    case 2: main->FCurrentUseCtrlCodeStr = QStringLiteral("制御 1"); break;
    default: break;
    }
}

// Passes on the result of the replace-all routine for the chosen direction, run on the active
// pane. Without a pane it returns 0, which a caller can't tell from a run that itself returned 0.
int64_t TChildEditorForm::SearchOpenFile(bool IsForward) {
    if (!ChildEditor || !ChildEditor->ActiveEditor()) return 0;
    return IsForward ? ForwardReplaceAll(ChildEditor->ActiveEditor()) : BackwardReplaceAll(ChildEditor->ActiveEditor());
}
