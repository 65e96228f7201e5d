// The bookmark window's commands: adding a bookmark at the caret, jumping to one (also through the
// instance that shows its file), deleting one or all, and the refusals they tell.
#include "BookMarkF.h"
#include "foundation/Mireza_UiHelpers.h"

#include <QMenu>
#include <QPushButton>
#include <QTreeWidgetItem>

#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_BookMark.h"
#include "editor/store/Editors_Types.h"
#include "editor/view/Editors_Jump.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Beep.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_AppMessages.h"
#include "shell/Mireza_SmallDialogs.h"
#include "workfolders/WorkFilerF.h"

namespace {
// Sets a flag for a scope and clears it on every way out.
struct TFlagScope {
    // The scope keeps a reference, so the flag must outlive it. The destructor writes false and
    // not the former value, so a second scope on the same flag would end the first one's
    // protection early; DoJumpFrom therefore tests CHI_Working before it makes one.
    bool& Flag;
    explicit TFlagScope(bool& F) : Flag(F) { Flag = true; }
    ~TFlagScope() { Flag = false; }
};
} // namespace

// Removes one row and, with IsSingle, the bookmark in its document as well. CheckCanDelete first
// asks CanDeleteBookMark, which tells the user about a refusal; DeleteFileBookMarks passes false
// for both and so drops rows alone.
void TBookMarkForm::DeleteBookMarkList(int32_t DelIndex, TDoEdit_BookMark DoEdit_BookMarkType,
                                       bool CheckCanDelete, bool IsSingle) {
    if (DelIndex < 0 || DelIndex >= RowCount()) return;
    // Name and file are copied before anything is deleted: once the row is gone, DelIndex points
    // at another bookmark. The last step finds the row again by this pair and not by the index.
    const QString name = Cell(DelIndex, bfName), file = Cell(DelIndex, bfFullPath);
    if (CheckCanDelete && !CanDeleteBookMark(name, file)) return;
    if (IsSingle)
        if (TEditorMainForm* main = EditorMainForm())
            main->DeleteEditorsBookMark(file, Cell(DelIndex, bfID), DoEdit_BookMarkType, name);
    // The document's own deletion may already have taken the row.
    DeleteListViewItem(GetBookMarkListViewIndex(name, file));
}

void TBookMarkForm::DeleteFileBookMarks(const QString& AFileName) {
    // Running from the last row up keeps the indexes still to be visited valid. If rows 1 and 3
    // match, removing 3 leaves row 1 where it was.
    for (int32_t i = RowCount() - 1; i >= 0; --i)
        if (Cell(i, bfFullPath) == AFileName) DeleteBookMarkList(i, bkNone, false, false);
}

// Deletion needs the document to be open and writable, and each refusal is told here, so callers
// just stop or skip. An empty bookmark name leaves the name out of the text; AllDelete uses that
// to ask once for a whole file.
bool TBookMarkForm::CanDeleteBookMark(const QString& ABookMarkName, const QString& AFileName) {
    TEditorMainForm* main = EditorMainForm();
    bool readOnly = false;
    if (!main || !main->IsExistsChildEditor_BM(AFileName, readOnly)) {
        QString text = GetMsg_Dir_FileName(AFileName) +
                       QStringLiteral("\r\n は開いていません。\r\n\r\n開いていないファイルのしおり");
        if (!ABookMarkName.isEmpty()) text += QStringLiteral(" 「") + ABookMarkName + QStringLiteral(" 」");
        text += QStringLiteral("\r\nは削除できません。\r\n\r\n開いてから削除してください。");
        MessageDlgCenterPos(text, mtInformation, mbOKOnly, mbOK, this);
        return false;
    }
    if (readOnly) {
        Msg_DoNot_BookMark(AFileName, false, this);
        return false;
    }
    return true;
}

void TBookMarkForm::Add() {
    if (IsAppWorking()) return;
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    // A return inside the lambda leaves the lambda alone; it ends the command here because nothing
    // follows the call.
    ReportErrors("BookMarkF", "Add", this, [&] {
        // The bookmark goes to the active document, whichever window has the focus.
        TChildEditorForm* child = main->ActiveChildForm();
        if (!child || !child->ChildEditor || !child->Common()) return;
        const TCommonData& c = *child->Common();
        if (c.C_IsReadOnly) {
            Msg_DoNot_BookMark(c.C_CurrentFileName, true, this);
            return;
        }
        TCustomEditor* pane = child->ChildEditor->ActiveEditor();
        if (!pane) return;
        const QString file = c.C_CurrentFileName;
        // The first suggestion comes from the text at the caret. Each later round suggests what
        // was typed last, because name takes the typed text before the checks run.
        QString name = pane->GetCurPosWord(20);
        for (;;) {
            bool ok = false;
            QString typed;
            GetText(QStringLiteral("しおり名"), name, ok, 1, this, typed);
            // Cancelling and confirming an empty text both end the command with nothing added.
            if (!ok || typed.isEmpty()) return;
            name = typed;
            const QString quoted = u'"' + name + u'"';
            // Within one file a name must be unique, since jumping and deleting find their row by
            // the pair of name and file.
            if (GetBookMarkListViewIndex(name, file) >= 0) {
                DoMessageBeep(plat::MB_ICONASTERISK);
                MessageDlgCenterPos(
                    quoted + QStringLiteral(
                                 "\r\nは同じファイル内で既に使われています。\r\n他の名前に変えてください。"),
                    mtInformation, mbOKOnly, mbOK, this);
                continue;
            }
            // The same name in other files is allowed after a question: Yes goes on, No asks for
            // another name, and any other way of ending the dialog gives up.
            const int32_t used = GetUseCount_SameBookMarkName(name, file);
            if (used > 0) {
                DoMessageBeep(plat::MB_ICONASTERISK);
                const int answer = MessageDlgCenterPos(
                    quoted + QStringLiteral("\r\nは他の ") + QString::number(used) +
                        QStringLiteral(" 個のファイルで既に使われています。\r\nできるかぎり、同じ名前を使わな"
                                       "いのが望ましいのですが、\r\nこの名前でいいですか？"),
                    mtConfirmation, mbYesNo, mbYes, this);
                if (answer == mrNo) continue;
                if (answer != mrYes) return;
            }
            break;
        }
        // The id is made from the current time and stored with the name; later deletions and jumps
        // pass it along with the name.
        QString id;
        GetDateTimeNowStr36(id);
        // The document gets the bookmark before the list is looked at. If a row has to be added
        // below, it takes the last index of the raised count: with four bookmarks after adding,
        // index 3.
        child->ChildEditor->AddBookMark(id, name);
        // The document window lists the new bookmark; a list holder without it gets the row here.
        if (GetBookMarkListViewIndex(name, file) < 0)
            AddBookMarkList_AIndex(pane, child->Common()->C_BookMarkCount - 1);
        ActiveBookMark(MirezaDatas().CurrentChildName.isEmpty() ? file : MirezaDatas().CurrentChildName);
        repaint();
        AdjustListViewColumnWidth(BookMarkListView, 0);
        ShowItemIndex_ListView(BookMarkListView, RowCount() - 1);
    });
}

void TBookMarkForm::SetPopupMenu_Enabled() {
    const TEditorMainForm* main = EditorMainForm();
    const bool document = main && main->ActiveChildForm();
    // A current item can remain in the list without being selected, so both are tested. Jump makes
    // the same double test before it acts.
    const bool row = BookMarkListView->ItemIndex() >= 0 && !BookMarkListView->selectedItems().isEmpty();
    const auto set = [this](const char* Name, bool Enabled) {
        if (QAction* a = BookMarkPopupMenu->findChild<QAction*>(QString::fromLatin1(Name))) a->setEnabled(Enabled);
    };
    set("AddPopItem", document);
    set("JumpPopItem", row);
    // Deleting needs rows to delete.
    const bool rows = RowCount() > 0;
    set("DeletePopItem", rows);
    set("AllDeletePopItem", rows);
    const auto item = [this](const char* Name) {
        return BookMarkPopupMenu->findChild<QAction*>(QString::fromLatin1(Name));
    };
    // The items are handed over with the same split as above: jumping depends on a chosen row, the
    // two deleting items on there being rows at all.
    SetListItemsNeed({item("JumpPopItem")}, lnChosen);
    SetListItemsNeed({item("DeletePopItem"), item("AllDeletePopItem")}, lnRows);
}

// With SelectQuit the window closes before the jump. Jump still reads the current row and the
// selection afterwards, so closing must leave both in place.
void TBookMarkForm::Jump_A() {
    if (SelectQuit)
        close();
    else
        BookMarkListView->setFocus();
    Jump();
}

void TBookMarkForm::Jump() {
    if (IsAppWorking()) return;
    // Puts From_BMF_Type back to 0 on every way out, the early returns in the lambda included. The
    // value is 1 just while a jump from this window runs.
    struct Type {
        uint8_t& t;
        ~Type() { t = 0; }
    } type{From_BMF_Type};
    From_BMF_Type = 1;
    ReportErrors("BookMarkF", "Jump", this, [&] {
        const int32_t row = BookMarkListView->ItemIndex();
        if (row < 0 || BookMarkListView->selectedItems().isEmpty()) return;
        // SaveItemIndex has to run before the two Temp fields are read. They are copied because
        // JumpFrom can open a document and so change the list; SetItemIndex follows once that is
        // over.
        SaveItemIndex();
        const QString name = TempBookMarkName, file = TempFileName;
        const uint8_t r = JumpFrom(name, file);
        SetItemIndex();
        // Types 2 and 3 were already dealt with in JumpFrom. Type 1 goes on to the handover to
        // another instance, and every other value ends here.
        if (r != 1) return;
        QString other;
        quint64 handle = 0;
        RegisRead_Active_App_File(other, handle);
        // Without the test for the own handle the program would post the jump to itself; a handle
        // whose window has gone also ends the handover.
        if (handle == 0 || handle == OwnAppHandle() || !WindowExists(handle)) return;
        // The name is stored before the message is posted, because the message carries nothing but
        // 0 and the receiver could otherwise run before the name is there.
        RegisWrite_Jump_BookMark(name, other);
        Post_Msg(handle, UM_Jump_BookMark, 0);
        RegisForegroundWindow(OwnAppHandle());
        RegisForegroundWindow(handle);
    });
}

uint8_t TBookMarkForm::JumpFrom(const QString& ABookMarkName, const QString& AFileName) {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return 0;
    const uint8_t r = main->GetFileOpenType(AFileName);
    if (r == 2 || r == 3) {
        // The document is opened first, as DoJumpFrom works on whichever document is active.
        main->OpenFile(AFileName, AFileName, ccAuto, -1, 3, true);
        DoJumpFrom(ABookMarkName, AFileName);
    }
    return r;
}

void TBookMarkForm::DoJumpFrom(const QString& ABookMarkName, const QString& AFileName) {
    if (ABookMarkName.isEmpty() || AFileName.isEmpty()) return;
    TEditorMainForm* main = EditorMainForm();
    if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) {
        // A document opened just now for the jump: its row comes first.
        if (main && panel->GetWorkFileListIndex(AFileName) < 0) main->RefreshWorkFileList();
        // When the work panel exists, a file still absent from its list after the refresh gets no
        // jump. Without a panel this condition does not apply.
        if (panel->GetWorkFileListIndex(AFileName) < 0) return;
    }
    const int32_t row = GetBookMarkListViewIndex(ABookMarkName, AFileName);
    TChildEditorForm* child = main ? main->ActiveChildForm() : nullptr;
    // A document already busy with a jump is left alone, so jumps cannot nest in it.
    if (row < 0 || !child || !child->ChildEditor || child->CHI_Working) return;
    TFlagScope busy(child->CHI_Working);
    try {
        child->ChildEditor->update();
        TCustomEditor* pane = child->ChildEditor->ActiveEditor();
        if (!pane) return;
        // The result is the bookmark's index in the document, used below for its access time. A
        // negative one means no jump, and the count then stays as it was.
        const int32_t index = JumpBookMark(pane, Cell(row, bfID), ABookMarkName);
        if (index < 0 || Cell(row, bfAccessCount).isEmpty()) return;
        // The count lives in the cell as text: it is read as a number, raised by one and formatted
        // again, so 41 becomes 42.
        const int64_t count = ListItem_No(Cell(row, bfAccessCount));
        QString text;
        ThousandFormat(count + 1, text);
        SetCell(row, bfAccessCount, text);
        const TCommonData& c = *child->Common();
        // The time comes from the document and not from the clock. An index past the end gives 0:
        // with three stored times, index 3 is already outside.
        const double accessed =
            size_t(index) < c.C_BookMarkAccessTimes.size() ? c.C_BookMarkAccessTimes[size_t(index)] : 0;
        SetCell(row, bfAccessTime, TimeText(accessed, 1));
        SetCell(row, bfAccessTimeA, FloatToText(accessed));
        child->BookMarkInfoChanged = true;
    } catch (...) {
        // A failed jump ends silently.
    }
}

void TBookMarkForm::Delete() {
    if (IsAppWorking()) return;
    ReportErrors("BookMarkF", "Delete", this, [&] {
        if (RowCount() == 0) {
            DoMessageBeep(plat::MB_ICONEXCLAMATION);
            return;
        }
        // No is the preselected button, so a hasty Enter deletes nothing.
        if (MessageDlgCenterPos(QStringLiteral("削除しますか？"), mtConfirmation, mbYesNo, mbNo, this) !=
            mrYes)
            return;
        // The search runs from the bottom and stops at the first selected row, so one command
        // deletes at most one bookmark and never goes on over shifted rows.
        for (int32_t i = RowCount() - 1; i >= 0; --i) {
            if (!BookMarkListView->topLevelItem(i)->isSelected()) continue;
            if (isVisible()) BookMarkListView->scrollToItem(BookMarkListView->topLevelItem(i));
            DeleteBookMarkList(i, bkSingle, true, true);
            break;
        }
    });
}

void TBookMarkForm::AllDelete() {
    if (IsAppWorking()) return;
    // Set after the IsAppWorking test and held through the question and the deletions, then
    // cleared on each exit.
    TFlagScope working(MirezaDatas().AppWorking);
    ReportErrors("BookMarkF", "AllDelete", this, [&] {
        if (RowCount() == 0) {
            DoMessageBeep(plat::MB_ICONEXCLAMATION);
            return;
        }
        if (MessageDlgCenterPos(QStringLiteral("すべて削除しますか？"), mtConfirmation, mbYesNo, mbNo,
                                this) != mrYes)
            return;
        // The distinct files are collected before any deletion, because rows vanish while the
        // second loop runs.
        QStringList files;
        for (int32_t i = 0; i < RowCount(); ++i)
            if (!files.contains(Cell(i, bfFullPath))) files.append(Cell(i, bfFullPath));
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        for (const QString& file : files) {
            // A refused file is told and skipped, and the others go on: with three files and the
            // second read-only, the first and third are emptied.
            if (!CanDeleteBookMark(QString(), file)) continue;
            main->DeleteEditorsBookMark(file, QString(), bkAll, QString());
            DeleteBookMarkListAll(file);
        }
    });
}
