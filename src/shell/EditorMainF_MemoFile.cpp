// The memo-file menu of the main window: one item per memo of the current memo folder, titled from
// the folder's "MemoFileInfo.dat", copying a selection into a memo and pasting a memo back.
// Invariant: the memo-folder lock, the memo and information file locks, the busy marks and a
// document's paste CR-LF flags are held only while one command runs and are released on every way
// out of it. A line of the information file is read up to 1024 characters; longer lines are cut there.
#include "EditorMainF.h"

#include "Mireza_Datas.h"
#include "Mireza_SmallDialogs.h"

#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Save.h"
#include "editor/store/Editors_Utils.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_Files.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/CommonOptionDatas.h"
#include "search/dialogs/DiskSearchListF.h"
#include "editor/editing/DiskSearchLists.h"
#include "workfolders/MemoFileF.h"

#include <QAction>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace {

// The limit of 26 memos matches the letters of the captions: memo 0 gets character 65, "A", and
// memo 25 gets character 90, "Z".
constexpr int32_t kMaxMemoItems = 26, kMaxInfoLine = 1024;
const QString kInfoName = QStringLiteral("MemoFileInfo.dat");

// Adds the closing slash when it is absent, so file names can be appended directly. An unset
// folder stays empty and does not become "/", which is what lets callers test the result with
// isEmpty.
QString MemoDir() {
    QString dir = MirezaDatas().CurrentMemoFileDir;
    if (!dir.isEmpty() && !dir.endsWith(u'/')) dir += u'/';
    return dir;
}

// K counts from zero while menu items count from one: the item numbered 1 carries the letter A and
// stands for MemoFile0.wrk.
QString MemoFileName(int32_t K) { return MemoDir() + QStringLiteral("MemoFile") + QString::number(K) + QStringLiteral(".wrk"); }

// "&" + the letter of memo K + "：".
QString UntitledCaption(int32_t K) { return u'&' + QChar(char16_t(65 + K)) + QStringLiteral("："); }

// Tries a real open, so a file that exists but cannot be read counts as absent. The folder test
// comes first because without a folder Name would be relative and could match a file in the
// working directory.
bool CanRead(const QString& Name) {
    QFile f(Name);
    return !MemoDir().isEmpty() && f.open(QIODevice::ReadOnly);
}

// Memo K of an item (its number less one).
int32_t MemoOf(const QAction* Item) { return Item ? Item->data().toInt() - 1 : -1; }

// The lock of the memo folder and the busy marks of the instance and a document, for one command.
struct TMemoCommand {
    // A copy of the folder name, so the destructor unlocks the folder that was locked even if
    // CurrentMemoFileDir is rewritten while the command runs, as SaveMemoFileInfo may do.
    QString dir;
    bool* doc = nullptr;
    // Create it only after the busy checks have passed: the destructor clears the marks without
    // looking at their earlier state, so one made during another command would end that command's
    // marks. Doc may be null, and then only the instance is marked.
    TMemoCommand(const QString& Dir, bool* Doc) : dir(Dir), doc(Doc) {
        RegisWrite_MemoFileDirUsing(dir, OwnAppHandle());
        MirezaDatas().AppWorking = true;
        if (doc) *doc = true;
    }
    ~TMemoCommand() {
        RegisWrite_MemoFileDirUsing(dir, 0);
        if (doc) *doc = false;
        MirezaDatas().AppWorking = false;
    }
    TMemoCommand(const TMemoCommand&) = delete;
    TMemoCommand& operator=(const TMemoCommand&) = delete;
};

// Releases this instance's lock on one memo or information file.
struct TMemoFileHold {
    // Empty means that nothing is held. Callers fill it in only after IsMemoFileUsing has let them
    // pass, so a lock that belongs to another instance is not cleared here.
    QString name;
    ~TMemoFileHold() {
        if (!name.isEmpty()) RegisWrite_MemoFileUsing(name, 0);
    }
};

} // namespace

// Rebuilds the menu from nothing, so all titles are lost and callers put them back. Item 0 is the
// heading and the memos follow it: Count 3 gives items 0 to 3, and Count 0 leaves the heading
// alone.
void TEditorMainForm::SetMemoFileItems(int32_t Count) {
    if (!MemoFilePopupMenu) {
        MemoFilePopupMenu = new QMenu(this);
        MemoFilePopupMenu->setObjectName(QStringLiteral("MemoFilePopupMenu"));
    }
    // actions() returns a list of its own, so removing and deleting items does not disturb the
    // loop.
    for (QAction* a : MemoFilePopupMenu->actions()) {
        MemoFilePopupMenu->removeAction(a);
        delete a;
    }
    for (int32_t a = 0; a <= std::min(Count, kMaxMemoItems); ++a) AddMemoFileItem(a);
}

void TEditorMainForm::AddMemoFileItem(int32_t A) {
    if (!MemoFilePopupMenu) SetMemoFileItems(0);
    auto* item = new QAction(MemoFilePopupMenu);
    item->setObjectName(QStringLiteral("MemoFile") + QString::number(A) + QStringLiteral("_PopItem"));
    // The number stored here is what MemoOf reads back, less one, when the item is clicked.
    item->setData(A);
    // The heading gets no handler, so choosing it only closes the menu; this is how it serves as
    // the cancel entry.
    if (A > 0) {
        item->setText(UntitledCaption(A - 1));
        connect(item, &QAction::triggered, this, [this, item] { MemoFilePopItemClick(item); });
    }
    MemoFilePopupMenu->addAction(item);
}

void TEditorMainForm::SetCaptionMemoFileItems(int32_t K, const QString& Title) {
    if (!MemoFilePopupMenu) return;
    const QList<QAction*> items = MemoFilePopupMenu->actions();
    // K + 1 steps over the heading. A memo beyond the end of the menu is ignored.
    if (K + 1 < items.size()) items[K + 1]->setText(UntitledCaption(K) + Title);
}

// A memo that cannot be read also loses its title in the menu, so the item no longer promises
// contents.
bool TEditorMainForm::IsExistsMemoFile(QAction* Item, int32_t N) {
    if (CanRead(MemoFileName(N))) return true;
    if (Item) Item->setText(UntitledCaption(N));
    return false;
}

namespace {

// The captions the information file of the memo folder holds, one per memo in menu order: at most
// 26, each cut at 1024 characters, a memo whose file cannot be read without its title. False when
// the file is missing or empty.
bool ReadMemoFileInfo(QStringList& Lines) {
    Lines.clear();
    const QString dir = MemoDir();
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) return false;
    QFile f(dir + kInfoName);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    // The file holds two bytes per character and an odd last byte is dropped: 7 bytes give 3
    // characters, and a single byte gives none, which counts as empty.
    const qsizetype units = bytes.size() / 2;
    if (units == 0) return false;
    const QString text(reinterpret_cast<const QChar*>(bytes.constData()), units);
    const auto addLine = [&](QString line) {
        if (Lines.size() >= kMaxMemoItems) return;
        const int32_t k = int32_t(Lines.size());
        if (line.size() > kMaxInfoLine) line.truncate(kMaxInfoLine);
        // A line belongs to a memo by its position alone, so the third line is the caption of memo
        // 2. The title is replaced here when that memo's file cannot be read.
        if (!CanRead(MemoFileName(k))) line = UntitledCaption(k);
        Lines << line;
    };
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A carriage return ends a line and takes a following line feed with it; a line feed on
        // its own stays in the caption. Empty lines in the middle are kept, since dropping one
        // would shift every later caption to the wrong memo.
        if (ch == u'\r') {
            addLine(line);
            line.clear();
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            line += ch;
        }
    }
    // Adds a last line that has no line end. Text that closes with a line end does not gain an
    // empty memo.
    if (!line.isEmpty()) addLine(line);
    return true;
}

} // namespace

// With no usable file the menu is left as it was. With too few lines the menu is rebuilt and the
// result is still false, on which SetMemoFileItemInfos replaces it with the standard number of
// untitled items.
bool TEditorMainForm::LoadMemoFileInfo() {
    QStringList lines;
    if (!ReadMemoFileInfo(lines)) return false;
    SetMemoFileItems(0);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        AddMemoFileItem(int32_t(i + 1));
        MemoFilePopupMenu->actions().back()->setText(lines[i]);
    }
    return lines.size() >= ShellDatas().MinMemoFileCount;
}

// Merges the file's captions into the menu, leaving memo Kept alone. Surplus items go from the
// end, but not past the item of Kept, because items are found by position. With five memos in the
// menu and three lines in the file, Kept 1 removes items 5 and 4, while Kept 4 removes nothing.
void TEditorMainForm::TakeOtherMemoFileTitles(int32_t Kept) {
    QStringList lines;
    if (!MemoFilePopupMenu || !ReadMemoFileInfo(lines) || lines.size() < ShellDatas().MinMemoFileCount) return;
    const QList<QAction*> items = MemoFilePopupMenu->actions();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == Kept) continue;
        if (i + 1 < items.size()) {
            items[i + 1]->setText(lines[i]);
        } else {
            AddMemoFileItem(int32_t(i + 1));
            MemoFilePopupMenu->actions().back()->setText(lines[i]);
        }
    }
    // Memos the other instance's settings took away go, all but the one just written. The items go
    // later: one of them may be the item whose click runs now.
    for (qsizetype i = items.size() - 1; i > std::max<qsizetype>(lines.size(), Kept + 1); --i) {
        MemoFilePopupMenu->removeAction(items[i]);
        items[i]->deleteLater();
    }
}

// Writes the menu's captions as the information file. A Changed below zero skips the merge, so the
// whole menu overwrites what the file held; this suits the settings dialog, where any caption may
// have changed.
void TEditorMainForm::SaveMemoFileInfo(int32_t Changed) {
    if (!MemoFilePopupMenu || MemoFilePopupMenu->actions().size() < 2) return;
    QString dir;
    CheckDir(MirezaDatas().CurrentMemoFileDir, QStringLiteral("メモファイルフォルダ"), this, dir);
    if (dir.isEmpty()) return;
    // The checked folder is stored before any memo is looked up, because MemoFileName and MemoDir
    // build their paths from it.
    MirezaDatas().CurrentMemoFileDir = dir.endsWith(u'/') ? dir : dir + u'/';
    // Another instance may have titled other memos since this menu was read: only memo Changed
    // takes this menu's caption, the others keep what the file holds now.
    if (Changed >= 0) TakeOtherMemoFileTitles(Changed);
    const QList<QAction*> items = MemoFilePopupMenu->actions();
    // The first caption stands outside the loop so that line ends come only between captions and
    // none follows the last.
    QString text = CanRead(MemoFileName(0)) ? items[1]->text() : UntitledCaption(0);
    for (qsizetype i = 2; i < items.size(); ++i) {
        const int32_t k = int32_t(i - 1);
        if (!CanRead(MemoFileName(k))) items[i]->setText(UntitledCaption(k));
        text += QStringLiteral("\r\n") + items[i]->text();
    }
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    // Each character is written low byte first with no mark at the start of the file: "A" becomes
    // 41 00 and the wide colon FF1A becomes 1A FF. ReadMemoFileInfo relies on this width of two
    // bytes.
    for (QChar ch : text) {
        bytes.append(char(ch.unicode() & 0xFF));
        bytes.append(char(ch.unicode() >> 8));
    }
    WriteFileReplacing(MemoDir() + kInfoName, bytes);
}

void TEditorMainForm::SetMemoFileItemInfos() {
    if (!LoadMemoFileInfo()) SetMemoFileItems(ShellDatas().StandardMemoFileCount);
}

// Picks the menu's position in screen coordinates: the mouse when the command came from a menu,
// else the lower left of the caret, else a point near the middle of the main window. For a window
// of 800 by 600 that last point is 300, 200 inside it.
QPoint TEditorMainForm::GetPosAtPopupMenuSelecting() {
    TShellDatas& s = ShellDatas();
    QPoint result = mapToGlobal(QPoint(width() / 2 - 100, height() / 2 - 100));
    // The window the pop-up belongs to: the result list when it has the focus, else the document's.
    QWidget* area = nullptr;
    TCustomEditor* pane = nullptr;
    if (IsFileSearchListFocus()) {
        TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
        area = form;
        pane = form && form->List() ? form->List()->ActiveEditor() : nullptr;
    } else if (TChildEditorForm* child = ActiveChildForm(); child && child->ChildEditor) {
        area = child;
        pane = child->ChildEditor->ActiveEditor();
    }
    if (s.MenuSelected) {
        QPoint p = QCursor::pos();
        if (area) {
            // Kept inside that window's client area.
            const QPoint local = area->mapFromGlobal(p);
            const QPoint clamped(std::clamp(local.x(), 0, area->width()),
                                 std::clamp(local.y(), 0, area->height()));
            // The position is mapped back only if clamping moved it. In an area 400 wide, a mouse
            // at local x 450 is brought to 400.
            if (clamped != local) p = area->mapToGlobal(clamped);
        }
        result = p;
    } else if (pane) {
        const QRect caret = static_cast<QWidget*>(pane)->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        result = pane->mapToGlobal(caret.bottomLeft());
    }
    // The mark counts for one opening only; left set, it would send a later keyboard command to
    // the mouse position.
    s.MenuSelected = false;
    return result;
}

void TEditorMainForm::ShowMemoFilePopupMenu(uint8_t AType) {
    update();
    TShellDatas& s = ShellDatas();
    // Stored before the menu opens, because MemoFilePopItemClick reads it to decide what the
    // chosen item does.
    s.MemoFileType = AType;
    if (!s.MenuSelected && !s.DoShowMemoFileMenu) return;
    ReportErrors("EditorMainF", "ShowMemoFilePopupMenu", this, [&] {
        if (!MemoFilePopupMenu) SetMemoFileItemInfos();
        const QPoint at = GetPosAtPopupMenuSelecting();
        static const char16_t* const kOperations[] = {u"選択部分をメモファイルにコピー", u"メモファイルから貼り付け",
                                                      u"メモファイルから箱型貼り付け"};
        // Types 1 to 3 pick the heading's text at index AType - 1, so type 2 shows the plain
        // paste. The heading is set anew at each opening because one menu serves all three
        // operations.
        if (AType >= 1 && AType <= 3 && !MemoFilePopupMenu->actions().isEmpty())
            MemoFilePopupMenu->actions().front()->setText(QStringLiteral("&0：") + QString::fromUtf16(kOperations[AType - 1]) +
                                                          QStringLiteral("：キャンセル"));
        MemoFilePopupMenu->exec(at);
    });
    s.MenuSelected = false;
}

// Runs the operation the menu was opened for and clears the type and the menu mark on both ways
// out. An exception is passed on after the clearing, so a failed command does not leave its type
// for the next click.
void TEditorMainForm::MemoFilePopItemClick(QAction* Item) {
    TShellDatas& s = ShellDatas();
    try {
        switch (s.MemoFileType) {
        case 1: MemoFile_CopySelItemClick(Item); break;
        case 2: MemoFile_PasteSerialItemClick(Item); break;
        case 3: MemoFile_PasteBoxItemClick(Item); break;
        default: break;
        }
    } catch (...) {
        s.MemoFileType = 0;
        s.MenuSelected = false;
        throw;
    }
    s.MemoFileType = 0;
    s.MenuSelected = false;
}

void TEditorMainForm::MemoFile_CopySelItemClick(QAction* Item) {
    update();
    const int32_t k = MemoOf(Item);
    const QString dir = MemoDir();
    // These checks come before TMemoCommand is made, since it sets the very mark that IsAppWorking
    // is there to find.
    if (k < 0 || IsAppWorking() || dir.isEmpty() || IsCurrentMemoFileDirSetting(dir)) return;
    TEditors* editors = GetEditors();
    if (!editors || !editors->ActiveEditor() || !editors->CommonDatas()) return;
    TCommonData& c = *editors->CommonDatas();
    if (c.C_SelectType == stNone) {
        MessageDlgCenterPos(QStringLiteral("テキストが選択されていません。\r\n選択してからこのメニューを実行してください。"),
                            mtInformation, mbOKOnly, mbOK, this);
        return;
    }
    if (c.C_PWorking && *c.C_PWorking) return;
    // Read before the dialogs open, so the branch further down uses the type in force when the
    // command began.
    const uint8_t type = EditorsType;
    TMemoCommand command(dir, c.C_PWorking);
    ReportErrors("EditorMainF", "MemoFile_CopySelItemClick", this, [&] {
        if (Item->text().size() > 4 &&
            MessageDlgCenterPos(QStringLiteral("このメモファイルにはテキストが保存されています。\r\n上書きしますか？"),
                                mtConfirmation, mbYesNo, mbNo, this) != mrYes)
            return;
        TCustomEditor* pane = editors->ActiveEditor();
        QString proposal, title;
        // The selected line, up to the configured title length, is offered as the title.
        // Cancelling or leaving it empty ends the command before any file is touched.
        GetSelectLine(pane, ShellDatas().MemoFileTitleLen, proposal);
        bool ok = false;
        GetText(QStringLiteral("メモファイル名"), proposal, ok, 0, this, title);
        if (!ok || title.isEmpty()) return;
        const QString info = dir + kInfoName, memo = MemoFileName(k);
        TMemoFileHold infoHold, memoHold;
        if (IsMemoFileUsing(info, true)) return;
        infoHold.name = info;
        if (IsMemoFileUsing(memo, true)) return;
        memoHold.name = memo;
        {
            // The empty file must exist before the captions are saved: SaveMemoFileInfo strips the
            // title from a memo it cannot read, so a new memo would lose the title just entered.
            QFile empty(memo);
            if (empty.open(QIODevice::WriteOnly | QIODevice::Truncate)) empty.close();
            SetCaptionMemoFileItems(k, title);
            // The information file's lock moves from infoHold to this block, so it ends as soon as
            // the captions are saved and is not released a second time later. The memo's own lock
            // lasts until the text has been transferred.
            TMemoFileHold release{info};
            infoHold.name.clear();
            SaveMemoFileInfo(k);
        }
        const int32_t limit = CommonOptionDatas().CommonOptionForm ? CommonOptionDatas().CommonOptionForm->FCommonWorkFileSize : 2048;
        TChildEditorForm* child = ActiveChildForm();
        if (FCurrentFocus == 1 && type == 1 && child && child->ChildEditor) {
            const int32_t set = child->IsBoxSelecting() ? child->GetLineEndCodeSet_MemoFile_CopyBox()
                                                        : child->GetLineEndCodeSet_MemoFile_CopySerial();
            pane->SaveMemoFileSel(set, child->CtrlCodeSetOf(3, false), k, limit, ftMemoFile);
            // The menus and the toolbar follow the transfer.
            child->SetMenuItem_Enabled_Child();
            child->SetToolBarToChildEditorMenu();
        } else {
            const int32_t set = c.C_SelectType == stBox || c.C_SelectType == stHScale ? 2 : -1;
            const QString fsl = MirezaDatas().CurrentFSLDir;
            // The folder stays marked as used during the transfer, and the local struct clears the
            // mark when this branch is left, by an exception too. It keeps its own copy of the
            // name for that.
            RegisWrite_FSLDirUsing(fsl, OwnAppHandle());
            struct Release {
                QString dir;
                ~Release() { RegisWrite_FSLDirUsing(dir, 0); }
            } release{fsl};
            pane->SaveMemoFileSel(set, 3, k, limit, ftMemoFileDSL);
        }
    });
}

namespace {
// Shared body of both paste commands. Serial chooses the line-end set and the form of pasting, and
// Routine is the name given to ReportErrors.
void PasteMemo(TEditorMainForm& Main, QAction* Item, bool Serial, const char* Routine) {
    Main.update();
    const int32_t k = MemoOf(Item);
    const QString dir = MemoDir();
    if (k < 0 || IsAppWorking() || dir.isEmpty() || IsCurrentMemoFileDirSetting(dir)) return;
    TChildEditorForm* child = Main.ActiveChildForm();
    if (!child || !child->ChildEditor || !child->ChildEditor->ActiveEditor() || !child->Common()) return;
    TCommonData& c = *child->Common();
    if (c.C_PWorking && *c.C_PWorking) return;
    TMemoCommand command(dir, c.C_PWorking);
    ReportErrors("EditorMainF", Routine, &Main, [&] {
        const QString memo = MemoFileName(k);
        if (IsMemoFileUsing(memo, true)) return;
        TMemoFileHold memoHold{memo};
        // Made before the flags are set, so they are cleared on each later exit, including the
        // early return for a missing memo.
        struct ClearCRLF {
            TCommonData& c;
            ~ClearCRLF() { c.C_DoChange_CRLF_Set = {}; }
        } clear{c};
        child->Set_DoChange_CRLF_Set(child->CR_LF_Method[3]);
        if (!Main.IsExistsMemoFile(Item, k)) return;
        const int32_t set = Serial ? child->GetLineEndCodeSet_MemoFile_PasteSerial()
                                   : child->GetLineEndCodeSet_MemoFile_PasteBox();
        child->ChildEditor->ActiveEditor()->PasteFromMemoFile(set, child->CtrlCodeSetOf(3, true), k, Serial);
    });
}
} // namespace

void TEditorMainForm::MemoFile_PasteSerialItemClick(QAction* Item) {
    PasteMemo(*this, Item, true, "MemoFile_PasteSerialItemClick");
}

void TEditorMainForm::MemoFile_PasteBoxItemClick(QAction* Item) {
    PasteMemo(*this, Item, false, "MemoFile_PasteBoxItemClick");
}

// ---------------------------------------------------------------- settings

void TEditorMainForm::TempMemoFileSetItemClick() {
    MemoFileShowType() = mfsMain;
    MemoFileSet_Do();
}

void TEditorMainForm::MemoFileSet_Do() {
    repaint();
    if (IsAppWorking()) return;
    ShellDatas().MemoFileType = 0;
    SetMemoFileItemsA(true);
}

void TEditorMainForm::SetMemoFileItemsA(bool DoCheck) {
    // With DoCheck false the method also runs while the instance is marked as working, and it then
    // leaves that mark alone at the end, since its owner has to clear it.
    if (DoCheck && IsAppWorking()) return;
    const QString slot = QStringLiteral("MemoFile");
    if (IsDialogBoxOpening(slot, QStringLiteral("[メモファイル設定]"), true)) return;
    // Made only after the opening check has passed, so a call that is turned away does not clear
    // the handle of the dialog already open.
    struct TBusy {
        bool set;
        QString slot;
        ~TBusy() {
            RegisWrite_Handle(slot, 0);
            if (set) MirezaDatas().AppWorking = false;
        }
    } busy{DoCheck, slot};
    if (DoCheck) MirezaDatas().AppWorking = true;
    ReportErrors("EditorMainF", "SetMemoFileItemsA", this, [&] {
        bool applied = false;
        {
            // The dialog is released whatever happens after it was made.
            struct Release {
                QWidget* Form;
                ~Release() { FormRelease(Form); }
            } release{new TMemoFileForm(GetOwnerHandle(this))};
            TMemoFileForm& f = *static_cast<TMemoFileForm*>(release.Form);
            f.DialogParent = this;
            if (!MemoFilePopupMenu) SetMemoFileItemInfos();
            QStringList captions;
            // mid(1) leaves out the heading, so the dialog's list starts with memo 0.
            for (const QAction* item : MemoFilePopupMenu->actions().mid(1)) captions << item->text();
            f.SetMemoFileListView(captions);
            f.OnSetMenuItemCaptions = [this](const QStringList& Captions) {
                SetMemoFileItems(0);
                for (qsizetype i = 0; i < Captions.size(); ++i) {
                    AddMemoFileItem(int32_t(i + 1));
                    MemoFilePopupMenu->actions().back()->setText(Captions[i]);
                }
            };
            f.OnDeleteUnnecessaryMemoFile = [this] { DeleteUnnecessaryMemoFile(); };
            f.exec();
            // Execute is called only if the dialog was accepted, and both must succeed before
            // anything is saved. The dialog is released at the end of this block, ahead of the
            // saving.
            applied = f.MemoFileResult && f.Execute();
        }
        if (!applied) return;
        // Saving first and then reading back makes the menu show what the file now holds.
        SaveMemoFileInfo();
        LoadMemoFileInfo();
    });
}

// Removes the files of untitled memos. A number past the end of the menu counts as untitled too:
// with five memos in the menu, files 5 to 25 go. Without a menu this applies to all 26, so the
// menu must be filled before the call.
void TEditorMainForm::DeleteUnnecessaryMemoFile() {
    ReportErrors("EditorMainF", "DeleteUnnecessaryMemoFile", this, [&] {
        const QString dir = MemoDir();
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) return;
        const QList<QAction*> items = MemoFilePopupMenu ? MemoFilePopupMenu->actions() : QList<QAction*>();
        for (int32_t number = 1; number <= kMaxMemoItems; ++number) {
            // A caption longer than "&" + letter + "：" holds a title, however short.
            if (number < items.size() && items[number]->text().size() > 3) continue;
            const int32_t k = number - 1;
            QFile::remove(MemoFileName(k));
            QFile::remove(MemoFileName(k) + u'A');
            // The "#" after the number keeps memos apart: the pattern for memo 1 does not match
            // the files of memo 12.
            DeleteFiles(dir, QStringLiteral("MemoFile") + QString::number(k) + QStringLiteral("#*.*"), false, false);
        }
    });
}
