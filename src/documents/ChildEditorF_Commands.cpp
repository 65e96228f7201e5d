/*
 * Binds the document window's menu items to code and runs the commands that mostly pass on to the
 * main window or the active pane. ChildMenuHandlers looks item names up in TempMenu() with
 * TagOfItem and returns a map from tag to callable. A simple command then goes through Forward,
 * which asks CommandAllowed before touching anything, or through OnActivePane, which has its own
 * busy test. The busy state is written by SetWorking and held for a scope by TChildWorking. The
 * menu-open handlers only refresh enabled states and check marks.
 */
#include "ChildEditorF_Commands.h"

#include "ChildEditorF.h"
#include "foundation/CommonOptionDatas.h"

#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_KeyDown.h"
#include "shell/SelectTextF.h"
#include "fileio/File_OpenF.h"
#include "fileio/OpenDividedFilesF.h"
#include "fileio/OpenSerialFilesF.h"
#include "foundation/M_MenuCtrls.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "settings/Ext_OptionF.h"
#include "settings/OptionF.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Options.h"
#include "shell/EditorMainF_Panels.h"
#include "shell/EditorMainF_Divide.h"
#include "shell/EditorMainF_ShortCut.h"
#include "shell/EditorMainF_DiskSearchFiles.h"
#include "shell/EditorMainF_DiskSearchList.h"
#include "tools/CopyFileNameF.h"
#include "tools/Expl_OpenDirF.h"
#include "workfolders/WorkFilerF.h"
#include "tools/InternetF.h"
#include "shell/Toolbar_DoShowF.h"
#include "settings/Mireza_Commands.h"
#include "shell/Mireza_Datas.h"

#include "ChildEditorF_Items.h"
#include "shell/EditorMainF_Help.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {

// Connect a command: one row with the command table's item name and the window's handler.
const std::vector<TChildCommandRow> kRows{
    // File menu
    {"FileNewItem", &TChildEditorForm::CHI_FileNewItemClick},
    {"FileOpenItem", &TChildEditorForm::CHI_FileOpenItemClick},
    {"FileOpenPartItem", &TChildEditorForm::CHI_FileOpenPartItemClick},
    {"FileViewItem", &TChildEditorForm::CHI_FileViewItemClick},
    {"OpenSerialFilesItem", &TChildEditorForm::CHI_OpenSerialFilesItemClick},
    {"OpenDividedFilesItem", &TChildEditorForm::CHI_OpenDividedFilesItemClick},
    {"ExitItem", &TChildEditorForm::CHI_ExitItemClick},
    {"FileSaveItem", &TChildEditorForm::CHI_FileSaveItemClick},
    {"SaveCloneItem", &TChildEditorForm::CHI_SaveCloneItemClick},
    {"FileSaveAsItem", &TChildEditorForm::CHI_FileSaveAsItemClick},
    {"SaveAsFileSelItem", &TChildEditorForm::CHI_SaveAsFileSelItemClick},
    {"SaveAsFileSelMoreItem", &TChildEditorForm::CHI_SaveAsFileSelMoreItemClick},
    {"SaveAsLinesItem", &TChildEditorForm::CHI_SaveAsLinesItemClick},
    {"InsertFileSerial_SingleItem", &TChildEditorForm::CHI_InsertFileSerial_SingleItemClick},
    {"InsertFileBox_SingleItem", &TChildEditorForm::CHI_InsertFileBox_SingleItemClick},
    {"InsertFileSerial_PluralItem", &TChildEditorForm::CHI_InsertFileSerial_PluralItemClick},
    {"InsertFileSerial_DividedItem", &TChildEditorForm::CHI_InsertFileSerial_DividedItemClick},
    {"InsertFileBox_PluralItem", &TChildEditorForm::CHI_InsertFileBox_PluralItemClick},
    {"InsertFileBox_DividedItem", &TChildEditorForm::CHI_InsertFileBox_DividedItemClick},
    {"SaveDividedFileItem", &TChildEditorForm::CHI_SaveDividedFileItemClick},
    {"CloseWindowItem", &TChildEditorForm::CHI_CloseWindowItemClick},
    {"SaveFilesItem", &TChildEditorForm::CHI_SaveFilesItemClick},
    {"RecentOpenFileItem", &TChildEditorForm::CHI_RecentOpenFileItemClick},
    {"OpenFileActiveDir_AllItem", &TChildEditorForm::CHI_OpenFileActiveDir_AllItemClick},
    {"OpenFileActiveDir_ExtItem", &TChildEditorForm::CHI_OpenFileActiveDir_ExtItemClick},
    {"OpenFileActiveDir_SameItem", &TChildEditorForm::CHI_OpenFileActiveDir_SameItemClick},
    // Work-file menu
    {"CopyCommonWorkFileSelItem", &TChildEditorForm::CHI_CopyCommonWorkFileSelItemClick},
    {"CopyCommonWorkFileSelMoreItem", &TChildEditorForm::CHI_CopyCommonWorkFileSelMoreItemClick},
    {"CutCommonWorkFileSelItem", &TChildEditorForm::CHI_CutCommonWorkFileSelItemClick},
    {"CutCommonWorkFileSelMoreItem", &TChildEditorForm::CHI_CutCommonWorkFileSelMoreItemClick},
    {"PasteSerialFromCommonWorkFileItem", &TChildEditorForm::CHI_PasteSerialFromCommonWorkFileItemClick},
    {"PasteBoxFromCommonWorkFileItem", &TChildEditorForm::CHI_PasteBoxFromCommonWorkFileItemClick},
    {"CopyWorkFileSelItem", &TChildEditorForm::CHI_CopyWorkFileSelItemClick},
    {"CopyWorkFileSelMoreItem", &TChildEditorForm::CHI_CopyWorkFileSelMoreItemClick},
    {"CutWorkFileSelItem", &TChildEditorForm::CHI_CutWorkFileSelItemClick},
    {"CutWorkFileSelMoreItem", &TChildEditorForm::CHI_CutWorkFileSelMoreItemClick},
    {"PasteSerialFromWorkFileItem", &TChildEditorForm::CHI_PasteSerialFromWorkFileItemClick},
    {"PasteBoxFromWorkFileItem", &TChildEditorForm::CHI_PasteBoxFromWorkFileItemClick},
    {"CopyMemoFileSelItem", &TChildEditorForm::CHI_CopyMemoFileSelItemClick},
    {"PasteSerialFromMemoFileItem", &TChildEditorForm::CHI_PasteSerialFromMemoFileItemClick},
    {"PasteBoxFromMemoFileItem", &TChildEditorForm::CHI_PasteBoxFromMemoFileItemClick},
    {"MemoFileSetItem", &TChildEditorForm::CHI_MemoFileSetItemClick},
    // Edit menu
    {"UndoItem", &TChildEditorForm::CHI_UndoItemClick},
    {"RedoItem", &TChildEditorForm::CHI_RedoItemClick},
    {"CutItem", &TChildEditorForm::CHI_CutItemClick},
    {"CutMoreItem", &TChildEditorForm::CHI_CutMoreItemClick},
    {"CopyItem", &TChildEditorForm::CHI_CopyItemClick},
    {"CopyMoreItem", &TChildEditorForm::CHI_CopyMoreItemClick},
    {"SerialPasteItem", &TChildEditorForm::CHI_SerialPasteItemClick},
    {"BoxPasteItem", &TChildEditorForm::CHI_BoxPasteItemClick},
    {"DeleteItem", &TChildEditorForm::CHI_DeleteItemClick},
    {"DeleteCanNotUndoItem", &TChildEditorForm::CHI_DeleteCanNotUndoItemClick},
    {"DoubleLineItem", &TChildEditorForm::CHI_DoubleLineItemClick},
    {"DeleteLineItem", &TChildEditorForm::CHI_DeleteLineItemClick},
    {"InsertTabToLineTopItem", &TChildEditorForm::CHI_InsertTabToLineTopItemClick},
    {"InsertSpaceToLineTopItem", &TChildEditorForm::CHI_InsertSpaceToLineTopItemClick},
    {"DeleteTabFromLineTopItem", &TChildEditorForm::CHI_DeleteTabFromLineTopItemClick},
    {"DeleteSpaceFromLineTopItem", &TChildEditorForm::CHI_DeleteSpaceFromLineTopItemClick},
    {"ResetUndoItem", &TChildEditorForm::CHI_ResetUndoItemClick},
    {"ReadOnlyItem", &TChildEditorForm::CHI_ReadOnlyItemClick},
    {"FindItem", &TChildEditorForm::CHI_FindItemClick},
    {"ReplaceItem", &TChildEditorForm::CHI_ReplaceItemClick},
    {"DiskFindItem", &TChildEditorForm::CHI_DiskFindItemClick},
    {"DefinedSearchFileItem", &TChildEditorForm::CHI_DefinedSearchFileItemClick},
    {"SearchFolderItem", &TChildEditorForm::CHI_SearchFolderItemClick},
    {"FindNextItem", &TChildEditorForm::CHI_FindNextItemClick},
    {"ChangeFindDirItem", &TChildEditorForm::CHI_ChangeFindDirItemClick},
    {"Replace_StayItem", &TChildEditorForm::CHI_Replace_StayItemClick},
    {"Replace_FindNextItem", &TChildEditorForm::CHI_Replace_FindNextItemClick},
    {"ReplaceAllItem", &TChildEditorForm::CHI_ReplaceAllItemClick},
    {"DoAccentSearchedWordItem", &TChildEditorForm::CHI_DoAccentSearchedWordItemClick},
    {"DoShowSearchMenuItem", &TChildEditorForm::CHI_DoShowSearchMenuItemClick},
    {"RackSearchInfoApplyItem", &TChildEditorForm::CHI_RackSearchInfoApplyItemClick},
    {"RackSearchInfoSaveItem", &TChildEditorForm::CHI_RackSearchInfoSaveItemClick},
    {"SearchInfoListItem", &TChildEditorForm::CHI_SearchInfoListItemClick},
    {"ViewSearchWordFileItem", &TChildEditorForm::CHI_ViewSearchWordFileItemClick},
    {"ViewReplaceWordFileItem", &TChildEditorForm::CHI_ViewReplaceWordFileItemClick},
    {"SelectTextItem", &TChildEditorForm::CHI_SelectTextItemClick},
    {"FreezeSelectionItem", &TChildEditorForm::CHI_FreezeSelectionItemClick},
    {"ChangeCharItem", &TChildEditorForm::CHI_ChangeCharItemClick},
    {"MoveCursorSelectTopItem", &TChildEditorForm::CHI_MoveCursorSelectTopItemClick},
    {"MoveCursorSelectBottomItem", &TChildEditorForm::CHI_MoveCursorSelectBottomItemClick},
    {"MoveCursorLineToWindowTopItem", &TChildEditorForm::CHI_MoveCursorLineToWindowTopItemClick},
    {"MoveCursorLineToWindowBottomItem", &TChildEditorForm::CHI_MoveCursorLineToWindowBottomItemClick},
    {"MoveCursorToWindowTopItem", &TChildEditorForm::CHI_MoveCursorToWindowTopItemClick},
    {"MoveCursorToWindowBottomItem", &TChildEditorForm::CHI_MoveCursorToWindowBottomItemClick},
    {"TagJumpItem", &TChildEditorForm::CHI_TagJumpItemClick},
    {"CSV_ArrangeItem", &TChildEditorForm::CHI_CSV_ArrangeItemClick},
    {"CSV_FieldOperateItem", &TChildEditorForm::CHI_CSV_FieldOperateItemClick},
    {"HideDiskSearchListItem", &TChildEditorForm::CHI_HideDiskSearchListItemClick},
    {"DeleteBookMarkItem", &TChildEditorForm::CHI_DeleteBookMarkItemClick},
    {"DeleteSelectBookMarkItem", &TChildEditorForm::CHI_DeleteSelectBookMarkItemClick},
    {"LineEndCodeItem", &TChildEditorForm::CHI_LineEndCodeItemClick},
    {"CtrlCodeItem", &TChildEditorForm::CHI_CtrlCodeItemClick},
    {"BookMarkItem", &TChildEditorForm::CHI_BookMarkItemClick},
    {"LineEndCodeSetMethodItem", &TChildEditorForm::CHI_LineEndCodeSetMethodItemClick},
    {"CR_LF_MethodItem", &TChildEditorForm::CHI_CR_LF_MethodItemClick},
    {"CtrlCodeEditMethodItem", &TChildEditorForm::CHI_CtrlCodeEditMethodItemClick},
    {"FileTopItem", &TChildEditorForm::CHI_FileTopItemClick},
    {"FileEndItem", &TChildEditorForm::CHI_FileEndItemClick},
    {"MoveLastEditPosItem", &TChildEditorForm::CHI_MoveLastEditPosItemClick},
    {"SaveCurrentPosItem", &TChildEditorForm::CHI_SaveCurrentPosItemClick},
    {"JumpSavePosItem", &TChildEditorForm::CHI_JumpSavePosItemClick},
    {"JumpPosItem", &TChildEditorForm::CHI_JumpPosItemClick},
    {"EraseClipboardTextItem", &TChildEditorForm::CHI_EraseClipboardTextItemClick},
    {"SelectAllItem", &TChildEditorForm::CHI_SelectAllItemClick},
    // Key-binding items
    {"MoveUpItem", &TChildEditorForm::CHI_MoveUpItemClick},
    {"MoveDownItem", &TChildEditorForm::CHI_MoveDownItemClick},
    {"MoveLeftItem", &TChildEditorForm::CHI_MoveLeftItemClick},
    {"MoveRightItem", &TChildEditorForm::CHI_MoveRightItemClick},
    {"MoveHomeItem", &TChildEditorForm::CHI_MoveHomeItemClick},
    {"MoveEndItem", &TChildEditorForm::CHI_MoveEndItemClick},
    {"MovePageUpItem", &TChildEditorForm::CHI_MovePageUpItemClick},
    {"MovePageDownItem", &TChildEditorForm::CHI_MovePageDownItemClick},
    {"MoveFileTopItem", &TChildEditorForm::CHI_MoveFileTopItemClick},
    {"MoveFileEndItem", &TChildEditorForm::CHI_MoveFileEndItemClick},
    {"EnterItem", &TChildEditorForm::CHI_EnterItemClick},
    {"SelectItem", &TChildEditorForm::CHI_SelectItemClick},
    // Options menu
    {"UseOptionItem", &TChildEditorForm::CHI_UseOptionItemClick},
    {"Ext_OptionItem", &TChildEditorForm::CHI_Ext_OptionItemClick},
    // Window menu
    {"NextWindowItem", &TChildEditorForm::CHI_NextWindowItemClick},
    {"PriorWindowItem", &TChildEditorForm::CHI_PriorWindowItemClick},
    {"WindowsListItem", &TChildEditorForm::CHI_WindowsListItemClick},
    {"WorkFilerItem", &TChildEditorForm::CHI_WorkFilerItemClick},
    {"MoveTW_DSL_Item", &TChildEditorForm::CHI_MoveTW_DSL_ItemClick},
    // Instance menu
    {"AppExecItem", &TChildEditorForm::CHI_AppExecItemClick},
    // Help menu
    {"HelpAboutItem", &TChildEditorForm::CHI_HelpAboutItemClick},
    {"ShowWebPageItem", &TChildEditorForm::CHI_ShowWebPageItemClick},
};

} // namespace

// Searches depth first and returns the Tag of the first leaf called Name. A submenu never matches
// by its own name, but its items are searched. The result 0 stands for not found, and callers skip
// the item, so a usable command needs a tag other than 0.
int32_t TagOfItem(const TMenuItem& Root, const QString& Name) {
    for (int32_t i = 0; i < Root.Count(); ++i) {
        const TMenuItem& item = *Root.Item(i);
        if (item.Count() == 0 && item.Name == Name) return item.Tag;
        if (const int32_t tag = TagOfItem(item, Name)) return tag;
    }
    return 0;
}

const std::vector<TChildCommandRow>& ChildCommandRows() {
    return kRows;
}

// The returned callables keep Form as a bare pointer, so they must not be called once the window
// is destroyed. TempMenu() has to be filled before, as an item that is not found there gets no
// entry.
TCommandHandlers ChildMenuHandlers(TChildEditorForm* Form) {
    TCommandHandlers handlers;
    for (const TChildCommandRow& row : kRows) {
        const int32_t tag = TagOfItem(TempMenu(), QString::fromUtf8(row.Item));
        // In debug builds a row whose name is missing from the menu stops here, naming the row; in
        // release builds the assertion is compiled out and the row is skipped by the next line.
        Q_ASSERT_X(tag > 0, "ChildMenuHandlers", row.Item);
        if (tag <= 0) continue;
        const auto handler = row.Handler;
        handlers[tag] = [Form, handler] { (Form->*handler)(); };
    }
    // The file-set items and closing every window act on the main window.
    using TMainHandler = void (TEditorMainForm::*)();
    // Rows of the same kind for commands that have no row in kRows. The table is local and gone
    // after the return, so the lambdas below take the member pointer by value.
    const std::pair<const char*, TMainHandler> mainRows[] = {
        {"OpenFiles_FinishItem", &TEditorMainForm::OpenFiles_FinishItemClick},
        {"OpenSavedFileSetItem", &TEditorMainForm::OpenSavedFileSetItemClick},
        {"CloseFileSetItem", &TEditorMainForm::CloseFileSetItemClick},
        {"SaveCurrentFileSetItem", &TEditorMainForm::SaveCurrentFileSetItemClick},
        {"ReleaseFileSetItem", &TEditorMainForm::ReleaseFileSetItemClick},
        {"CloseAllWindowItem", &TEditorMainForm::CloseAllWindowItemClick},
        {"HaltItem", &TEditorMainForm::HaltItemClick},
        {"Expl_DeskTopItem", &TEditorMainForm::Expl_DeskTopItemClick},
        {"Expl_DocumentItem", &TEditorMainForm::Expl_DocumentItemClick},
        {"Expl_ActiveItem", &TEditorMainForm::Expl_ActiveItemClick},
        {"Expl_PrevItem", &TEditorMainForm::Expl_PrevItemClick},
        {"DoDropToViewFileItem", &TEditorMainForm::DoDropToViewFileItemClick},
        {"ShowHTMLItem", &TEditorMainForm::DoShowHTML},
        {"CompareFilesItem", &TEditorMainForm::CompareFilesItemClick},
        {"ExecuteCompareFileWithItem", &TEditorMainForm::ExecuteCompareFileWithItemClick},
        {"TextProcessingItem", &TEditorMainForm::TextProcessingItemClick},
        {"CSV_EditItem", &TEditorMainForm::CSV_EditItemClick},
        {"App_FileItem", &TEditorMainForm::App_FileItemClick},
    };
    for (const auto& [item, handler] : mainRows) {
        const int32_t tag = TagOfItem(TempMenu(), QString::fromUtf8(item));
        // A tag already bound by kRows keeps the window's own handler. A missing item is passed
        // over without an assertion, unlike in the loop above.
        if (tag <= 0 || handlers.count(tag)) continue;
        handlers[tag] = [handler] {
            if (TEditorMainForm* main = EditorMainForm()) (main->*handler)();
        };
    }
    // The folder lists and the file-name copy of this window's file.
    if (const int32_t tag = TagOfItem(TempMenu(), QStringLiteral("Expl_SelectItem")))
        handlers[tag] = [] { Expl_OpenDir(EditorMainForm(), 1); };
    // These assignments do not test for an earlier entry: had the tag been bound above, the later
    // handler would take its place. Arguments 1 and 2 tell Expl_OpenDir which of the two items
    // called.
    if (const int32_t tag = TagOfItem(TempMenu(), QStringLiteral("Expl_HistoryItem")))
        handlers[tag] = [] { Expl_OpenDir(EditorMainForm(), 2); };
    if (const int32_t tag = TagOfItem(TempMenu(), QStringLiteral("InternetItem")))
        handlers[tag] = [] { ShowInternetForm(EditorMainForm()); };
    if (const int32_t tag = TagOfItem(TempMenu(), QStringLiteral("CopyFileNameItem")))
        handlers[tag] = [Form] { CHI_CopyFileNameItemClick(Form); };
    if (const int32_t tag = TagOfItem(TempMenu(), QStringLiteral("IncludeMinWinsItem")))
        handlers[tag] = [Form] { CHI_IncludeMinWinsItemClick(Form); };
    // Each pair joins an item with the Windows shell folder number that it hands to Expl_Exec,
    // favourites or recent files. The number is copied into the callable because the pairs exist
    // only during the loop.
    for (const auto& [item, csidl] : {std::pair{"Expl_FavoriteItem", int(CSIDL_FAVORITES)},
                                      std::pair{"Expl_RecentItem", int(CSIDL_RECENT)}})
        if (const int32_t tag = TagOfItem(TempMenu(), QString::fromLatin1(item)))
            handlers[tag] = [csidl] {
                if (TEditorMainForm* main = EditorMainForm()) main->Expl_Exec(csidl);
            };
    // The divide commands act on this window's control; the arrangements on the main window.
    if (TEditorMainForm* main = EditorMainForm()) {
        // merge moves over only entries whose tag is not bound yet, so the handlers above win over
        // the divide and arrange ones. The control is fetched through a lambda when it is asked
        // for, since ChildEditor may be null or another object by then.
        handlers.merge(DivideMenuHandlers(main, [Form]() -> TEditors* { return Form->ChildEditor; }));
        handlers.merge(ArrangeMenuHandlers(main));
        // In this block the callables hold main itself, not a fresh lookup as above, so they count
        // on the main window still existing when the command runs.
        if (const int32_t tag = TagOfItem(TempMenu(), QStringLiteral("ToolBar_DoShowItem")))
            handlers[tag] = [Form, main] {
                // The request is written before the call, which takes no argument for the caller:
                // it records that a document window asked, and which one.
                ToolBar_DoShowRequest() = {tbdsChild, Form};
                main->ToolBar_DoShow_Do();
            };
        // The tool-button dialog for all toolbars or one of them, opened from this window.
        const char* const toolBtnItems[] = {"ToolBarBtn_All_Item", "ToolBarBtn_Top_Item", "ToolBarBtn_Left_Item",
                                            "ToolBarBtn_Right_Item", "ToolBarBtn_Bottom_Item"};
        // The place in toolBtnItems is also the argument to SetToolBtns: 0 for all toolbars, 1
        // top, 2 left, 3 right, 4 bottom. Reordering the names would open the dialog for another
        // bar. n is captured by value, as it changes with each turn.
        for (uint8_t n = 0; n < 5; ++n)
            if (const int32_t tag = TagOfItem(TempMenu(), QString::fromLatin1(toolBtnItems[n])))
                handlers[tag] = [main, n] {
                    main->ToolBtnsShowType = 2;
                    main->SetToolBtns(n);
                };
        if (const int32_t tag = TagOfItem(TempMenu(), QStringLiteral("SetShortCutKeyItem")))
            handlers[tag] = [main] {
                main->ShortCutKeyShowType = scksChild;
                main->SetShortCutKey_Do();
            };
        // The window options on the settings page over this window, or on one page.
        if (const int32_t tag = TagOfItem(TempMenu(), QStringLiteral("IndividualOptionItem")))
            handlers[tag] = [Form, main] {
                // Both shared fields are written at each call, so that nothing an earlier caller
                // of the options left there is carried into this one.
                OptionDatas().TempOptionShowType = osChild;
                OptionDatas().TempStandardForm_Opt = nullptr;
                main->ShowIndividualOption(Form, true, 0);
            };
        // CHI_CommonOptionItemClick: the common options placed for a document window.
        if (const int32_t tag = TagOfItem(TempMenu(), QStringLiteral("CommonOptionItem")))
            handlers[tag] = [main] {
                CommonOptionDatas().TempCommonOptionShowType = cosChild;
                main->ShowCommonOption();
            };
        // OptionPageItemName gives the item name for page n, and the same n goes to
        // OptionPageItemClick; pages 0 to 8 are covered, and one whose item is not in the menu is
        // left out.
        for (int n = 0; n < 9; ++n)
            if (const int32_t tag = TagOfItem(TempMenu(), QString::fromLatin1(OptionPageItemName(n))))
                handlers[tag] = [main, n] { main->OptionPageItemClick(n); };
    }
    return handlers;
}

// ---- working flags and guards

void TChildEditorForm::SetWorking(bool IsTrue) {
    // AppWorking holds off commands in the whole program, CHI_Working those of this window. Both
    // are plain flags and not counters: when an inner scope ends, they are down for the outer one
    // too, so scopes must not be nested.
    MirezaDatas().AppWorking = IsTrue;
    CHI_Working = IsTrue;
}

// A scope guard for a running command: made after the busy tests have passed, since those would
// otherwise see the flags it sets.
TChildWorking::TChildWorking(TChildEditorForm* Form) : form_(Form) {
    form_->SetWorking(true);
}

// Runs on every way out of the scope, exceptions included. The window must still exist at that
// point, so a command must not delete its own window while the guard is alive.
TChildWorking::~TChildWorking() {
    form_->SetWorking(false);
}

// Marks is a set of bits: cmU asks for a repaint, even for a command that is then refused, and cmE
// requires an editor control. A true result also means that the main window exists, which Forward
// relies on.
bool TChildEditorForm::CommandAllowed(TChildGuard Guard, uint8_t Marks) {
    if (Marks & cmU) update();
    // The three guards differ in strictness. While IsAppWorking() holds but CHI_Working does not,
    // cgBusy refuses and cgWindow lets the command through; with CHI_Working set both refuse;
    // cgNone never refuses for being busy.
    switch (Guard) {
    case cgBusy:
        if (IsAppWorking() || CHI_Working) return false;
        break;
    case cgWindow:
        if (CHI_Working) return false;
        break;
    case cgNone:
        break;
    }
    if ((Marks & cmE) && !ChildEditor) return false;
    return EditorMainForm() != nullptr;
}

// Runs a command in three steps: the test, then Pending, then Call. Guard and Marks go to
// CommandAllowed as they are. A refused command ends silently, without a message or beep.
void TChildEditorForm::Forward(TChildGuard Guard, uint8_t Marks, const std::function<void()>& Pending,
                               const std::function<void(TEditorMainForm&)>& Call) {
    if (!CommandAllowed(Guard, Marks)) return;
    // Pending writes shared fields meant for the command that is called next. It comes after the
    // test, so a refused command leaves no settings behind for whoever opens the dialog later; a
    // null Pending means there is nothing to prepare.
    if (Pending) Pending();
    Call(*EditorMainForm());
}

// ---- forwarders

namespace {
// The open dialog places itself for a document window.
std::function<void()> FileOpenPending(uint8_t ShowType) {
    // Nothing is written when this function is called; the returned callable holds ShowType by
    // value and sets the fields only when Forward gets to it, that is, after the guard.
    return [ShowType] {
        TempStandardForm_FileOpen = nullptr;
        TempFileOpenShowType = ShowType;
    };
}
} // namespace

void TChildEditorForm::CHI_FileNewItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.FileNewItemClick(); });
}

void TChildEditorForm::CHI_FileOpenItemClick() {
    Forward(cgBusy, 0, FileOpenPending(fosChild_Open), [](TEditorMainForm& m) { m.FileOpenItemClick(); });
}

void TChildEditorForm::CHI_OpenSerialFilesItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.OpenSerialFiles_Do(fsosChild_Open); });
}

void TChildEditorForm::CHI_OpenDividedFilesItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.OpenDividedFiles_Do(fdosChild_Open); });
}

void TChildEditorForm::CHI_ExitItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.ExitItemClick(); });
}

void TChildEditorForm::CHI_UseOptionItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.UseOptionItemClick(); });
}

void TChildEditorForm::CHI_Ext_OptionItemClick() {
    // The show type is set only if the form already exists; Ext_Option_Do is called in either
    // case.
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) {
        if (TExt_OptionForm* form = OptionDatas().Ext_OptionForm) form->Ext_OptionShowType = eosChild;
        m.Ext_Option_Do();
    });
}

void TChildEditorForm::CHI_NextWindowItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.MoveCurrentNext(); });
}

void TChildEditorForm::CHI_PriorWindowItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.MoveCurrentPrior(); });
}

// The one forwarder with cgNone: it works even while this window or the program is busy. It still
// needs a main window to exist, although AppExecItemClick is static and the reference goes unused.
void TChildEditorForm::CHI_AppExecItemClick() {
    Forward(cgNone, 0, nullptr, [](TEditorMainForm&) { TEditorMainForm::AppExecItemClick(); });
}

void TChildEditorForm::CHI_HelpAboutItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.HelpAboutClick(); });
}

void TChildEditorForm::CHI_SelectTextItemClick() {
    Forward(
        cgBusy, 0,
        [] {
            SelectTextDatas().ReferenceForm = nullptr;
            SelectTextDatas().SelectTextShowType = stsChild;
        },
        [this](TEditorMainForm& m) { m.SelectText(&m, this); });
}

void TChildEditorForm::CHI_FreezeSelectionItemClick() {
    // The window itself is passed on, so the main window need not work out from its active child
    // which document is meant.
    Forward(cgBusy, 0, nullptr, [this](TEditorMainForm& m) { m.DoFreezeSelection(this); });
}

void TChildEditorForm::CHI_MoveCursorSelectTopItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.MoveCursorSelect(true); });
}

void TChildEditorForm::CHI_MoveCursorSelectBottomItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.MoveCursorSelect(false); });
}

void TChildEditorForm::CHI_MoveCursorLineToWindowTopItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.MoveCursorLineToWindowTopItemClick(); });
}

void TChildEditorForm::CHI_MoveCursorLineToWindowBottomItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.MoveCursorLineToWindowBottomItemClick(); });
}

void TChildEditorForm::CHI_MoveCursorToWindowTopItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.MoveCursorToWindowTopItemClick(); });
}

void TChildEditorForm::CHI_MoveCursorToWindowBottomItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.MoveCursorToWindowBottomItemClick(); });
}

void TChildEditorForm::CHI_TagJumpItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { TagJumpItemClick(&m); });
}

void TChildEditorForm::CHI_HideDiskSearchListItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { HideDiskSearchListItemClick(&m); });
}

void TChildEditorForm::CHI_WindowsListItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.WindowsListItemClick(); });
}

void TChildEditorForm::CHI_WorkFilerItemClick() {
    // The leading :: picks the free function and not a member of the same name. wfsChild and this
    // tell it that a document window asked, and which one.
    Forward(cgBusy, 0, nullptr, [this](TEditorMainForm& m) { ::ShowWorkFilerForm(&m, wfsChild, this); });
}

void TChildEditorForm::CHI_MoveTW_DSL_ItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.MoveTW_DSL_ItemClick(); });
}

void TChildEditorForm::CHI_LineEndCodeItemClick() {
    // QCursor::pos() is read when the command runs and is in screen coordinates: the popup gets
    // the place of the mouse, also when the command came from the keyboard.
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.PopupMenu_UseLineEndCode(QCursor::pos()); });
}

void TChildEditorForm::CHI_CtrlCodeItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.PopupMenu_CtrlCode(QCursor::pos()); });
}

// ---- menu-open handlers

void TChildEditorForm::CHI_EditItemClick() {
    if (!ChildEditor || !ChildEditorMenu) return;
    const TCommonData& c = *Common();
    // Either list is enough: 0 undo and 3 redo steps still enable the item. ActionConnected(a) has
    // to hold too, so an item for which it is false stays grey.
    if (QAction* a = ChildMenuItem(QStringLiteral("CHI_ResetUndoItem")))
        a->setEnabled((c.C_UndoCount > 0 || c.C_RedoCount > 0) && ActionConnected(a));
}

void TChildEditorForm::CHI_WindowItemClick() {
    // The arrangement of minimised windows is the main window's choice; its item shows it when the
    // main window keeps one.
    if (QAction* a = ChildMenuItem(QStringLiteral("CHI_IncludeMinWinsItem")))
        if (const TEditorMainForm* m = EditorMainForm())
            SetMenuItem_Check(a, m->FIncludeMinWins, QStringLiteral("最小化ｳｨﾝﾄﾞｳもすべて含んで整列(&L)"));
}

void TChildEditorForm::CHI_AppItemClick() {
    // The flag is shared data that can change outside this window, so the mark is set afresh each
    // time the menu opens.
    if (QAction* a = ChildMenuItem(QStringLiteral("CHI_DoUseTempMaxWindowItem")))
        SetMenuItem_Check(a, ShellDatas().DoUseTempMaxWindow, QStringLiteral("一時的な最大化を使う(&R)"));
}

// Unlike the edit menu's handler, this one disables its item when there is no control. ChildEditor
// is tested first because Common() is dereferenced after it.
void TChildEditorForm::CHI_CSVItemClick() {
    // Working on the fields needs the column view.
    if (QAction* a = ChildMenuItem(QStringLiteral("CHI_CSV_FieldOperateItem")))
        a->setEnabled(ChildEditor && Common()->C_CSV_Form && ActionConnected(a));
}

void TChildEditorForm::CHI_HelpItemClick() {
    if (QAction* a = ChildMenuItem(QStringLiteral("CHI_DoDropToViewFileItem")))
        SetMenuItem_Check(a, ShellDatas().DoDropToViewFile,
                          QStringLiteral("ドロップファイルでファイルを見る(&D)"));
}

// ---- key-binding items

TShiftState TChildEditorForm::KeyDown_ShiftState(TShiftState Shift) const {
    // SelectChecked works like a held Shift key for the move items: {ssCtrl} becomes {ssCtrl,
    // ssShift}, an empty set becomes {ssShift}. With it off the set comes back unchanged; an
    // ssShift already in it is never taken out.
    if (SelectChecked) Shift.Include(ssShift);
    return Shift;
}

namespace {
// Runs Key on the active pane of Form's editor control, guarded busy; a failure is reported under
// the handler's name Routine.
template <typename Key> void OnActivePane(TChildEditorForm* Form, const char* Routine, Key&& key) {
    // A busy program or window, a missing control and a missing pane all end the command silently.
    // The working flags are tested but not set here.
    if (IsAppWorking() || Form->CHI_Working || !Form->ChildEditor) return;
    if (TCustomEditor* pane = Form->ChildEditor->ActiveEditor())
        ReportErrors("ChildEditorF", Routine, Form, [&] { key(pane); });
}
// Windows virtual-key codes. 35, under the name VK_PRIOR_END, is the End key. Page up and page
// down have no entry, because KeyDown_Prior and KeyDown_Next take no key code.
constexpr uint16_t VK_PRIOR_END = 35, VK_HOME_KEY = 36, VK_LEFT_KEY = 37, VK_UP_KEY = 38, VK_RIGHT_KEY = 39,
                   VK_DOWN_KEY = 40;
} // namespace

// The up arrow as if typed: VK_UP_KEY with an empty shift set, or with ssShift while the select
// item is checked. The shift state is worked out when the key runs, on the pane that is active
// then. The other three arrows differ only in the code.
void TChildEditorForm::CHI_MoveUpItemClick() {
    OnActivePane(this, "CHI_MoveUpItemClick",
                 [this](TCustomEditor* p) { KeyDown_MoveCursor(p, VK_UP_KEY, KeyDown_ShiftState({})); });
}

void TChildEditorForm::CHI_MoveDownItemClick() {
    OnActivePane(this, "CHI_MoveDownItemClick",
                 [this](TCustomEditor* p) { KeyDown_MoveCursor(p, VK_DOWN_KEY, KeyDown_ShiftState({})); });
}

void TChildEditorForm::CHI_MoveLeftItemClick() {
    OnActivePane(this, "CHI_MoveLeftItemClick",
                 [this](TCustomEditor* p) { KeyDown_MoveCursor(p, VK_LEFT_KEY, KeyDown_ShiftState({})); });
}

void TChildEditorForm::CHI_MoveRightItemClick() {
    OnActivePane(this, "CHI_MoveRightItemClick",
                 [this](TCustomEditor* p) { KeyDown_MoveCursor(p, VK_RIGHT_KEY, KeyDown_ShiftState({})); });
}

// Home and End share KeyDown_Home_End and are told apart by the key code. The file top and file
// end items further down make the same calls with ssCtrl added.
void TChildEditorForm::CHI_MoveHomeItemClick() {
    OnActivePane(this, "CHI_MoveHomeItemClick",
                 [this](TCustomEditor* p) { KeyDown_Home_End(p, VK_HOME_KEY, KeyDown_ShiftState({})); });
}

void TChildEditorForm::CHI_MoveEndItemClick() {
    OnActivePane(this, "CHI_MoveEndItemClick",
                 [this](TCustomEditor* p) { KeyDown_Home_End(p, VK_PRIOR_END, KeyDown_ShiftState({})); });
}

void TChildEditorForm::CHI_MovePageUpItemClick() {
    OnActivePane(this, "CHI_MovePageUpItemClick",
                 [this](TCustomEditor* p) { KeyDown_Prior(p, KeyDown_ShiftState({})); });
}

void TChildEditorForm::CHI_MovePageDownItemClick() {
    OnActivePane(this, "CHI_MovePageDownItemClick",
                 [this](TCustomEditor* p) { KeyDown_Next(p, KeyDown_ShiftState({})); });
}

void TChildEditorForm::CHI_MoveFileTopItemClick() {
    // ssCtrl is put in before KeyDown_ShiftState, which can only add to it: with the select item
    // checked the call acts as Ctrl+Shift+Home, otherwise as Ctrl+Home.
    OnActivePane(this, "CHI_MoveFileTopItemClick", [this](TCustomEditor* p) {
        KeyDown_Home_End(p, VK_HOME_KEY, KeyDown_ShiftState({ssCtrl}));
    });
}

// Ctrl+End in the same way, or Ctrl+Shift+End with the select item checked.
void TChildEditorForm::CHI_MoveFileEndItemClick() {
    OnActivePane(this, "CHI_MoveFileEndItemClick", [this](TCustomEditor* p) {
        KeyDown_Home_End(p, VK_PRIOR_END, KeyDown_ShiftState({ssCtrl}));
    });
}

// The one key item that passes an empty shift set directly: the select state is for moves and does
// not turn Enter into Shift+Enter.
void TChildEditorForm::CHI_EnterItemClick() {
    OnActivePane(this, "CHI_EnterItemClick", [](TCustomEditor* p) { KeyDown_Return(p, {}); });
}

void TChildEditorForm::CHI_SelectItemClick() {
    // The item may be missing; SelectChecked is then still turned over, as the keys depend on the
    // flag and not on the mark.
    QAction* a = ChildMenuItem(QStringLiteral("CHI_SelectItem"));
    // A checkable item toggles itself before its handler runs: the mark always ends up showing the
    // window's own state.
    if (!IsAppWorking() && !CHI_Working) SelectChecked = !SelectChecked;
    // While busy the state is not changed, but the mark is still written, which takes back the
    // item's own toggle. Checkable is set first, because a mark shows only on a checkable action;
    // setChecked does not emit triggered(), so the handler is not entered again.
    if (a) {
        a->setCheckable(true);
        a->setChecked(SelectChecked);
    }
}
