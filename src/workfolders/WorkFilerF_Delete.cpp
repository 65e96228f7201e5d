// Deleting work files from the panel: the single delete with the questions its settings ask, the delete
// of the selection, the deletes other windows request, the file-set entry and the "？" mark. Only the
// program's own entries of a work folder are ever deleted, never a real file; a file some instance has
// open (also one opened while the questions were up) keeps its work folder; the row goes only when the
// work file's information file went.
#include "WorkFilerF.h"

#include "documents/ChildEditorF.h"
#include "editor/store/Editors.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_FileSets.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Regis_Dlgs.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>

namespace {

constexpr const char* kUnit = "WorkFilerF";

// Consent is mrYes alone; every other result counts as a refusal, and the callers then leave the
// file untouched.
bool Ask(const QString& Text, QWidget* Owner) {
    DoBeep();
    return MessageDlgCenterPos(Text, mtConfirmation, mbYesNo, mbYes, Owner) == mrYes;
}

void Inform(const QString& Text, QWidget* Owner) {
    MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, Owner);
}

// The size question's limit in millions of characters and whether it is asked.
bool SizeConfirm(const TWorkFilerForm& Panel, int64_t& Limit) {
    // The limit comes from the common options, or is 500 while that form does not exist. The unit
    // is a million characters, so 500 stands for 500,000,000. Whether the question is asked at all
    // is the panel's own setting and does not depend on the form.
    const TCommonOptionValues* options = CommonOptionDatas().CommonOptionForm;
    Limit = options ? options->FWFF_DeleteCharNum : 500;
    return Panel.ConfirmDelete_Size_Checked;
}

// The folder named without its trailing separator, for a message.
QString Shown(const QString& Dir) {
    // At least one character stays, so a root "/" is still shown as "/", while "/work/a//" becomes
    // "/work/a".
    QString d = Dir;
    while (d.size() > 1 && d.endsWith(u'/'))
        d.chop(1);
    return d;
}

} // namespace

// Gives true when the delete may go on. Nothing is closed here: a file that this instance has
// open, by its open mark or by one of its child windows, is refused with a message asking the user
// to close it and try again.
bool TWorkFilerForm::DoExeWhileClosing(int32_t Index) {
    const QString name = Cell(Index, kFullNameColumn);
    const TEditorMainForm* main = EditorMainForm();
    if (!IsOpeningByThisApp(name) && !(main && main->GetChildFormFrom(name))) return true;
    Inform(Cell(Index, kNameCol) + QStringLiteral("\r\n\r\nこのファイルは今開いています。\r\n"
                                                  "ファイルを閉じてから、もう一度実行してください。"),
           MsgOwner());
    return false;
}

void TWorkFilerForm::DeleteWorkFile() {
    if (IsAppWorking()) return;
    // A return inside this lambda ends the lambda alone. As it is the last step of the method,
    // leaving it early at any question means that nothing was deleted.
    ReportErrors(kUnit, "DeleteWorkFile", MsgOwner(), [&] {
        TakeListViewRows();
        if (WorkFileListView.empty()) return;
        // The test for a negative index has to come first, because -1 cast to size_t would be a
        // huge number. With rows but no current one the user is told to select.
        if (ItemIndex < 0 || size_t(ItemIndex) >= WorkFileListView.size()) {
            SelectItemDlg();
            return;
        }
        // Type 2 accepts the current row when its App cell is empty or holds this instance's
        // number; a row that belongs to another instance stops here.
        if (!Check_CanOperate(2, MsgOwner())) return;
        // The index is kept in a local, so the questions and the delete below refer to the same
        // row number even if ItemIndex changes while a dialog is up.
        const int32_t row = ItemIndex;
        ShowRow(row);
        const QString name = Cell(row, kFullNameColumn);
        TEditorMainForm* main = EditorMainForm();
        // These checks come before the questions, so the user is not asked about a file that
        // cannot be deleted at the moment.
        if (main && (main->IsOpeningByOtherApp_Msg_WFF(name) || main->IsWorking(name))) return;
        const QString head = Cell(row, kNameCol) + QStringLiteral("\r\n\r\n");
        QWidget* owner = MsgOwner();
        const QString question = QStringLiteral("このベルダファイルを削除しますか？");
        // The settings are tried in a fixed order and lead to one question at most.
        // ConfirmDelete[0] asks for every file; without it, ConfirmDelete[1] skips all questions;
        // with neither, the file-set, "？" and size questions follow, and the first that applies
        // ends the search. A file-set member that also carries "？" is asked about once, as a
        // member, when both settings are on.
        if (ConfirmDelete[0]) {
            if (!Ask(head + question, owner)) return;
        } else if (!ConfirmDelete[1]) {
            bool asked = false;
            if (ConfirmDelete[4] && Cell(row, kFileSetColumn) == QStringLiteral("FS")) {
                if (!Ask(head + QStringLiteral("このファイルはファイルセットのひとつです。\r\nベルダファイル"
                                               "を削除しますか？"),
                         owner))
                    return;
                asked = true;
            }
            if (!asked && ConfirmDelete[3] && Cell(row, kDelCheckCol) == QStringLiteral("？")) {
                if (!Ask(head + question, owner)) return;
                asked = true;
            }
            int64_t limit = 0;
            if (!asked && SizeConfirm(*this, limit)) {
                // The cell holds grouped digits, so the commas must go before the conversion; a
                // text that is no number converts to 0 and raises no question. With a limit of
                // 500, "500,000,001" is asked about, but "500,000,000" is not, since the
                // comparison is strict.
                QString chars = Cell(row, kCharsCol);
                chars.remove(u',');
                if (chars.toLongLong() > limit * 1000000) {
                    const QString shown =
                        QLocale(QLocale::Japanese).toString(limit) + QStringLiteral(" Ｍ個");
                    if (!Ask(head + QStringLiteral("このベルダファイルの文字数は ") + shown +
                                 QStringLiteral("を超えています。\r\n大きいファイルですが、削除しますか？"),
                             owner))
                        return;
                }
            }
        }
        // Tested after the questions, because a document may have been opened while a dialog was
        // waiting.
        if (!DoExeWhileClosing(row)) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard takes the wait cursor back on every way out, an exception included; override
        // cursors stack in Qt, so each set needs its own restore.
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        DeleteWorkFileA(row);
    });
}

// The delete by file name for other windows. None of the panel's confirmation questions are asked,
// but the checks for open and busy files are the same as in DeleteWorkFile. The row found becomes
// the current one before the checks, so it stays selected when the delete is refused.
bool TWorkFilerForm::DeleteFromWorkFiler(const QString& AFileName) {
    ReportErrors(kUnit, "DeleteFromWorkFiler", MsgOwner(), [&] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        TakeListViewRows();
        // A panel that never listed the work files lists them first.
        if (GetWorkFileListIndex(AFileName) < 0) SetWorkFileListViewA();
        // Looked up again because the listing above may have filled the rows; a name that is still
        // unknown ends the request silently.
        const int32_t row = GetWorkFileListIndex(AFileName);
        if (row < 0) return;
        ItemIndex = row;
        ShowRow(row);
        if (main->IsOpeningByOtherApp_Msg_WFF(AFileName) || main->IsWorking(AFileName)) return;
        if (!DoExeWhileClosing(row)) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        DeleteWorkFileA(row);
    });
    return false;
}

// Deletes the work file of one row without asking and gives true only when the row was taken out.
// The order matters: the marks are set first, the open test comes under their protection, then the
// registry entries and folders go, and the row goes last. The guards release the marks in reverse
// order on every exit.
bool TWorkFilerForm::DeleteWorkFileA(int32_t AIndex) {
    bool deleted = false;
    ReportErrors(kUnit, "DeleteWorkFileA", MsgOwner(), [&] {
        if (AIndex < 0 || size_t(AIndex) >= WorkFileListView.size()) return;
        if (isVisible()) {
            ShowRow(AIndex);
            Delay(50);
        }
        // Copied out of the row now, because the row may already be erased when the closing
        // message needs the name.
        const QString name = Cell(AIndex, kFullNameColumn);
        // The marks: another instance neither lists nor counts work files, nor takes this file, meanwhile.
        const quint64 own = OwnAppHandle();
        if (IsWFFDialogUsing(true)) return;
        // The mark is cleared only while it still holds this instance's handle, so a mark that
        // another instance has set in the meantime survives. The guard is made after the test
        // above, so a refusal there clears nothing.
        const auto releaseDialog = qScopeGuard([own] {
            if (RegisRead_WFFDialogUsing() == own) RegisWrite_WFFDialogUsing(0);
        });
        if (IsFileUsing(name, true)) return;
        // Same rule as for the dialog mark, for this one file. Name and handle are captured by
        // value, so the guard depends on no cell of the row.
        const auto releaseFile = qScopeGuard([name, own] {
            if (RegisRead_FileUsing(name) == own) RegisWrite_FileUsing(name, 0);
        });
        RegisWrite_WorkingFileName(name);
        const auto releaseWorking = qScopeGuard([] { RegisDelete_WorkingFileName(); });
        // An instance may have opened the file while the questions were up.
        if (IsOpening(name)) {
            Inform(GetMsg_Dir_FileName(name) +
                       QStringLiteral("\r\nは今開かれているので、ベルダファイルを削除しませんでした。"),
                   MsgOwner());
            return;
        }
        // An empty FS cell means the file is no member, and the registry is left alone. The entry
        // goes before the folders are touched.
        if (!Cell(AIndex, kFileSetColumn).isEmpty()) DeleteReg_FileSet(name);
        QString entry, entryText, subFolder;
        // One file can have several work folders, joined by "<+>": "a/<+>b/" gives "a/" and "b/".
        // Skipping empty parts makes an empty answer an empty list, which the next test relies on.
        // The first folder is the one with the information file.
        const QStringList folders = GetWorkFileFolderName(name, entry, entryText, subFolder)
                                        .split(QStringLiteral("<+>"), Qt::SkipEmptyParts);
        // The throw unwinds the guards above, so the marks are released, and the row stays in the
        // list.
        if (folders.isEmpty())
            throw std::runtime_error(
                (GetMsg_Dir_FileName(name) + QStringLiteral("\r\nのワークファイルフォルダが見つかりません。"))
                    .toStdString());
        QStringList kept;
        for (qsizetype i = 0; i < folders.size(); ++i) {
            const QString& dir = folders[i];
            // Bookmarks belong to the file and not to a folder, so they are removed once, with the
            // first folder, even if that folder is missing on disk.
            if (i == 0) DeleteReg_BookMark(name);
            if (!QFileInfo(dir).isDir()) continue;
            DeleteOwnWorkFolder(dir);
            // A folder that still exists after its own entries were deleted holds something else
            // and is named to the user at the end.
            if (QFileInfo(dir).exists()) kept << Shown(dir);
        }
        // The information file decides about the row. If it could not be deleted, the row stays
        // and the result is false; if only foreign files are left in the folder, the row goes and
        // the result is true. The name is appended without a separator, so the folder text must
        // end with one.
        if (!QFileInfo::exists(folders.first() + QStringLiteral("FileInfo.dat"))) {
            DeleteWorkFileItem(AIndex);
            deleted = true;
        }
        if (!kept.isEmpty())
            Inform(GetMsg_Dir_FileName(name) +
                       QStringLiteral("\r\nのワークファイルフォルダには他のファイルがあるため、次のフォルダは"
                                      "削除しませんでした。\r\n\r\n") +
                       kept.join(QStringLiteral("\r\n")),
                   MsgOwner());
    });
    return deleted;
}

// Takes one row out of the list without touching the disk. An index out of range, such as the -1
// of a failed look-up, is ignored, and DeleteIndWorkDir relies on that.
void TWorkFilerForm::DeleteWorkFileItem(int32_t AIndex) {
    if (AIndex < 0 || size_t(AIndex) >= WorkFileListView.size()) return;
    // The rows numbered after the deleted one move down by one, so the numbers keep no gap.
    const int64_t no = ListItem_No(Cell(AIndex, kNoCol));
    // With the numbers 1 to 5, deleting number 3 turns 4 into 3 and 5 into 4. The highest number
    // has nothing above it and needs no pass, and a row without a valid number shifts nothing.
    // This runs before the erase, while the row's own number can still be read.
    if (no >= 1 && no < int64_t(WorkFileListView.size()))
        for (size_t i = 0; i < WorkFileListView.size(); ++i) {
            const int64_t other = ListItem_No(Cell(int32_t(i), kNoCol));
            if (other > no) SetCell(int32_t(i), kNoCol, QString::number(other - 1));
        }
    WorkFileListView.erase(WorkFileListView.begin() + AIndex);
    // The index stays where it is, so the following row becomes the current one. Past the end it
    // falls back to the last row: with 5 rows and index 4 it becomes 3, and with an emptied list
    // it becomes -1.
    if (ItemIndex >= int32_t(WorkFileListView.size())) ItemIndex = int32_t(WorkFileListView.size()) - 1;
    // An empty caption tells AddWorkFileList that the list starts afresh, and the next row added
    // restores the caption for "No".
    if (WorkFileListView.empty()) SortCaption.clear();
    if (ListView) RefreshListView();
}

// Here the folder comes without a trailing separator, unlike the folders in DeleteWorkFileA. The
// result tells whether the folder itself is gone, so it can be false although the row was removed.
// An empty folder name counts as done, after the bookmarks were dropped.
bool TWorkFilerForm::DeleteIndWorkDir(const QString& AFileName, const QString& AIndWorkDir) {
    if (!AFileName.isEmpty()) DeleteReg_BookMark(AFileName);
    if (AIndWorkDir.isEmpty()) return true;
    DeleteOwnWorkFolder(AIndWorkDir);
    if (!AFileName.isEmpty() && !QFileInfo::exists(AIndWorkDir + QStringLiteral("/FileInfo.dat")))
        DeleteWorkFileItem(GetWorkFileListIndex(AFileName));
    return !QFileInfo::exists(AIndWorkDir);
}

// Takes a file out of the saved file set and drops the whole set once no member is left. The
// members are values named "0" up to Count - 1.
void TWorkFilerForm::DeleteReg_FileSet(const QString& AFileName) {
    ReportErrors(kUnit, "DeleteReg_FileSet", MsgOwner(), [&] {
        TRegistry* reg = AppRegistry();
        if (!reg) return;
        const QString path = MirezaRegis().DataPath + QString::fromLatin1(kFileSetKey);
        // Stays true when there is no key at all, so the flag and the menu check below are cleared
        // in that case too.
        bool gone = true;
        if (reg->KeyExists(path) && reg->OpenKey(path, false)) {
            // The guard closes the key at the end of this block, which is before DeleteKey is
            // called on the same path.
            const auto closeKey = qScopeGuard([reg] { reg->CloseKey(); });
            const int32_t count =
                reg->ValueExists(QStringLiteral("Count")) ? reg->ReadInteger(QStringLiteral("Count")) : 0;
            // Starts at Count and loses one for each number that is missing, blank or just
            // blanked. With a Count of 3, one blank value, one missing value and the file itself,
            // it reaches 0 and the set is gone.
            int32_t remaining = count;
            for (int32_t k = 0; k < count; ++k) {
                const QString value = QString::number(k);
                if (!reg->ValueExists(value)) {
                    --remaining;
                    continue;
                }
                const QString member = reg->ReadString(value);
                if (member == AFileName) {
                    // The value is blanked and not removed, and Count is left alone, so the other
                    // members keep their numbers.
                    reg->WriteString(value, QString());
                    if (reg->ValueExists(QStringLiteral("ActiveFile")) &&
                        reg->ReadString(QStringLiteral("ActiveFile")) == AFileName)
                        reg->WriteString(QStringLiteral("ActiveFile"), QString());
                    --remaining;
                } else if (member.isEmpty()) {
                    --remaining;
                }
            }
            gone = remaining <= 0;
        }
        if (!gone) return;
        if (reg->KeyExists(path)) reg->DeleteKey(path);
        ShellDatas().ExistsFileSet = false;
        if (TEditorMainForm* main = EditorMainForm())
            for (QAction* a : main->findChildren<QAction*>(QStringLiteral("SaveCurrentFileSetItem")))
                a->setChecked(false);
    });
}

void TWorkFilerForm::DeleteSelectItems(bool AConfirm) {
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "DeleteSelectItems", MsgOwner(), [&] {
        TakeListViewRows();
        // Type 12 asks for at least one selected row that is free or belongs to this instance; the
        // loop below still tests each row for itself.
        if (WorkFileListView.empty() || !Check_CanOperate(12, MsgOwner())) return;
        if (AConfirm && MessageDlgCenterPos(QStringLiteral("選択行をすべて削除しますか？"), mtConfirmation,
                                            mbYesNo, mbYes, MsgOwner()) != mrYes)
            return;
        std::vector<int32_t> rows;
        {
            // The inner block restores the normal cursor before the messages further down appear,
            // while rows lives on to choose the next selection.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i)
                if (WorkFileListView[size_t(i)].Selected && Cell(i, kOpenColumn).isEmpty() &&
                    IsSameApp(Cell(i, kAppColumn)) && !IsOpening(Cell(i, kFullNameColumn)))
                    rows.push_back(i);
            int32_t deleted = 0;
            // Deleted from the bottom up, because each erase shifts the rows below it: for rows 1,
            // 3 and 4 the order is 4, 3, 1, and the smaller indexes stay valid.
            for (auto it = rows.rbegin(); it != rows.rend(); ++it)
                if (DeleteWorkFileA(*it)) ++deleted;
            // Clearing the list here sends the code to the message that no row could be deleted.
            if (deleted == 0) rows.clear();
        }
        if (!rows.empty() && !WorkFileListView.empty() && rows.front() < int32_t(WorkFileListView.size())) {
            for (TRow& r : WorkFileListView)
                r.Selected = false;
            // The position of the first row tried now normally holds its successor. If 1, 3 and 4
            // of six rows went, index 1 shows the former row 2. If that position is past the end,
            // no new selection is made here.
            ItemIndex = rows.front();
            WorkFileListView[size_t(ItemIndex)].Selected = true;
            RefreshListView();
            if (isVisible()) ListView->setFocus();
        }
        if (rows.empty()) {
            Delay(500);
            Inform(QStringLiteral("1行も削除できませんでした。"), MsgOwner());
        } else if (AConfirm && DoConfirm_DeleteSelect) {
            Msg_SaveFinish(QStringLiteral("選択削除"), MsgOwner());
        }
    });
}

void TWorkFilerForm::SetDeleteConfirm(bool AValue) {
    ReportErrors(kUnit, "SetDeleteConfirm", MsgOwner(), [&] {
        TakeListViewRows();
        if (std::none_of(WorkFileListView.begin(), WorkFileListView.end(), [](const TRow& r) { return r.Selected; })) {
            SelectItemDlg();
            return;
        }
        for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i) {
            if (!WorkFileListView[size_t(i)].Selected) continue;
            SetCell(i, kDelCheckCol, AValue ? QStringLiteral("？") : QString());
            // The cell changes at once; whether the row has an open mark decides where SetDelCheck
            // looks first to store the value.
            SetDelCheck(Cell(i, kFullNameColumn), AValue, !Cell(i, kOpenColumn).isEmpty());
        }
    });
}

// Stores the "？" mark of one file. If the file is open in this instance, the document takes the
// value in DoCheck and the information file is not written here. If no such document is found, the
// value goes into the file's record on disk.
void TWorkFilerForm::SetDelCheck(const QString& AFileName, bool AValue, bool AOpen) {
    ReportErrors(kUnit, "SetDelCheck", MsgOwner(), [&] {
        TEditorMainForm* main = EditorMainForm();
        if (AOpen && main) {
            if (TChildEditorForm* f = main->GetChildFormFrom(AFileName); f && f->ChildEditor) {
                f->DoCheck = AValue;
                return;
            }
        }
        QString entry, entryText, subFolder;
        const QStringList folders = GetWorkFileFolderName(AFileName, entry, entryText, subFolder)
                                        .split(QStringLiteral("<+>"), Qt::SkipEmptyParts);
        if (folders.isEmpty()) return;
        // One missing folder is enough to write nothing; the record is touched only when every
        // folder of the file is there.
        for (const QString& dir : folders)
            if (!QFileInfo(dir).isDir()) return;
        WriteFileInfo_Bools(folders.first(), bfiDelCheck, AValue);
    });
}
