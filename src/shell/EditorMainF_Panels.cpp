/*
 * Opens the compare, list-editor, work-file, partial-open and file-view windows behind the main
 * window's commands and hands the user's choices on. Compare, list-editor and work-file requests
 * go through the replaceable TPanelWindows object that PanelWindows returns, while partial open
 * and file view build their dialog directly. Several commands pass arguments through shared
 * variables, which must be written before the showing method is called. Comparing two documents
 * holds the busy flag and claims both file names, and local destructors give these up in reverse
 * order.
 */
#include "EditorMainF_Panels.h"

#include "workfolders/WorkFilerF.h"

#include "EditorMainF.h"
#include "Mireza_Datas.h"
#include "Mireza_SmallDialogs.h"

#include "documents/ChildEditorF.h"
#include "documents/FileViewerF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_Compare.h"
#include "fileio/File_PartOpenF.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/CommonOptionDatas.h"
#include "tools/CompareFileF.h"
#include "tools/CompareFileSetF.h"
#include "tools/ListEditF.h"
#include "tools/WindowsListF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <memory>

// The leading :: in the body selects the free function; without it the method would call itself.
void TPanelWindows::CompareFile(TEditors* A, TEditors* B, uint8_t FromPos) {
    ::CompareFile(A, B, FromPos);
}

// FromPos is written only when true is returned, so a caller can preset its default and ignore a
// false result.
bool TPanelWindows::CompareFormFromPos(uint8_t& FromPos) {
    const TCompareFileForm* form = CompareFileFormDatas().CompareFileForm;
    if (!form || !form->isVisible()) return false;
    FromPos = form->FromPos();
    return true;
}

bool TPanelWindows::ShowCompareFileSet() {
    // A QPointer turns null when the form is destroyed, so a closed and deleted window is built
    // anew here, while a living one is reused with its state.
    QPointer<TCompareFileSetForm>& form = CompareFileSetDatas().CompareFileSetForm;
    if (!form) {
        ShellDatas().FilesComparing = false;
        form = new TCompareFileSetForm(GetOwnerHandle(nullptr));
    }
    if (TWindowsListForm* list = WindowsListDatas().WindowsListForm; list && list->isVisible()) list->close();
    form->ShowModeless();
    return true;
}

namespace {
// The window the opener of the work-file panel places it against.
QPointer<QWidget>& WorkFilerReference() {
    // Also a QPointer: if the reference window is destroyed before the panel is shown, the panel
    // receives nullptr and not a dangling address.
    static QPointer<QWidget> reference;
    return reference;
}
} // namespace

bool TPanelWindows::ShowWorkFiler(TWorkFilerShowType Type, QWidget* Reference) {
    TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    if (!panel) return false;
    panel->ShowPanel(Type, Reference);
    return true;
}

// Rejects ltNone and ordinals above ltCloneFormat before anything is built, since AType is cast to
// TListType further down. Execute runs only when the dialog reports a result, and that same result
// is returned.
bool TPanelWindows::ListEdit(uint8_t AType, QWidget* AControl, QWidget* AForm) {
    if (AType == ltNone || AType > ltCloneFormat) return false;
    // Released in every case, also on an exception.
    auto editor = std::make_unique<TListEditForm>(GetOwnerHandle(AControl));
    editor->DialogParent = AControl;
    editor->OwnerForm = AForm;
    editor->ShowListEdit(TListType(AType));
    editor->exec();
    if (editor->ListEditResult) editor->Execute();
    return editor->ListEditResult;
}

namespace {
TPanelWindows& OwnPanelWindows() {
    static TPanelWindows own;
    return own;
}
// A function-local static, so the holder is set up on first use, whatever order other files
// initialize in. It does not own what it points to.
TPanelWindows*& PanelWindowsHolder() {
    static TPanelWindows* holder = &OwnPanelWindows();
    return holder;
}
} // namespace

TPanelWindows& PanelWindows() {
    TPanelWindows*& holder = PanelWindowsHolder();
    return holder ? *holder : OwnPanelWindows();
}

// The caller keeps ownership of Windows and has to pass nullptr before destroying it, or later
// commands would reach a dead object.
void SetPanelWindows(TPanelWindows* Windows) {
    PanelWindowsHolder() = Windows ? Windows : &OwnPanelWindows();
}

// ---- partial open

void TEditorMainForm::FileOpenPartItemClick() {
    FilePartOpen_Do(fposMain);
}

// The show type and opener are stored even when the busy test then refuses the command.
void TEditorMainForm::FilePartOpen_Do(uint8_t AShowType) {
    TempFilePartOpenShowType = AShowType;
    TempStandardForm_FilePartOpen = nullptr;
    repaint();
    if (IsAppWorking()) return;
    ShowFilePartOpenForm();
}

// Keeps one dialog and shows it without blocking, so it may already be open when this runs. An
// active document that is part of a file overwrites the fields; otherwise a visible dialog keeps
// the name typed so far and a hidden one starts with an empty name.
void TEditorMainForm::ShowFilePartOpenForm() {
    ReportErrors("EditorMainF", "ShowFilePartOpenForm", this, [&] {
        TFile_PartOpenDatas& d = File_PartOpenDatas();
        if (!d.File_PartOpenForm) d.File_PartOpenForm = new TFile_PartOpenForm(GetOwnerHandle(this));
        TFile_PartOpenForm* f = d.File_PartOpenForm;
        f->UseFileViewerForm = FileViewerDatas().FileViewerForm;
        f->OpenPartDlgType = 0;
        f->DialogParent = this;
        // A part of a file fills the dialog with its own settings.
        TChildEditorForm* child = ActiveChildForm();
        // ChildPartReadSize is -1 for a document that is not a part of a file; any other value
        // means the part fields read below apply.
        if (child && child->ChildEditor && child->ChildPartReadSize != -1) {
            const TCommonData& c = *child->Common();
            f->FileNameComboBox->setEditText(child->ChildPartOriginalFileName);
            f->OtherNameComboBox->setEditText(child->ChildPartUseFileName);
            f->WF_CharCodeComboBox->setCurrentIndex(child->ChildWorkFileCharCodeType);
            f->EncodeUTF8Check->setChecked(child->ChildEncodeUTF8);
            f->UseOffSet = child->ChildPartOffSet;
            f->UseReadSize = child->ChildPartReadSize;
            f->ReadOnlyCheck->setChecked(c.C_ReadOnly);
            f->CurrentCharCode = c.C_CurrentCharCode;
            f->UseLineEndCodeSet = child->ChildPartLineEndCodeSet;
            f->IsInvalidLineEndCode = child->ChildPartIsInvalidLineEndCode;
            f->WF_CharNumComboBox->setEditText(QString::number(child->ChildPartWF_CharNum));
            f->WF_CharNumDefineCheck->setChecked(child->ChildPartWF_CharNumDefine);
            // Called by hand because setChecked emits toggled but not clicked, so a handler for
            // clicks would not run by itself.
            f->WF_CharNumDefineCheckClick();
        } else if (!f->isVisible()) {
            f->FileNameComboBox->setEditText(QString());
        }
        f->OptionBtn->setText(GetUseOptionName());
        f->show();
        f->raise();
        f->activateWindow();
        // Taken after the fields are filled, so the original values equal the ones the dialog
        // starts with.
        f->OriginalOffSet = f->UseOffSet;
        f->OriginalReadSize = f->UseReadSize;
    });
}

// ---- viewing a file

void TEditorMainForm::FileViewItemClick() {
    FileView_Do(fposMain_View);
}

void TEditorMainForm::FileView_Do(uint8_t AShowType) {
    TempFilePartOpenShowType = AShowType;
    TempStandardForm_FilePartOpen = nullptr;
    repaint();
    if (IsAppWorking()) return;
    ShowFileViewForm(FileViewerDatas().FileViewerForm, 2, this, 0, 1048576, ccAuto, QString(), 0, 1);
}

// Runs a new partial-open dialog modally, cut down to what viewing needs. With AType 2 the answer
// is read here and the file viewed; with other types this method is done once the dialog closes. A
// call made while FilePartOpenShowing is set is ignored.
void TEditorMainForm::ShowFileViewForm(TFileViewerForm* AForm, uint8_t AType, QWidget* AControl, int64_t AReadSize,
                                       int64_t AOffSet, TCharacterCodeType ACharCode, const QString& AFileName,
                                       uint8_t AFocusType, uint8_t AOpenType) {
    TFile_PartOpenDatas& d = File_PartOpenDatas();
    if (d.FilePartOpenShowing) return;
    QPointer<TFile_PartOpenForm> f;
    ReportErrors("EditorMainF", "ShowFileViewForm", this, [&] {
        f = new TFile_PartOpenForm(GetOwnerHandle(AControl));
        f->UseFileViewerForm = AForm;
        f->OpenPartDlgType = AType;
        f->FocusType = AFocusType;
        // The dialog class is shared with partial open, so controls for a second file name,
        // read-only and options are hidden; the work-file settings further down are fixed and
        // disabled instead.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 f->OtherNameStaticText, f->OtherNameComboBox, f->OtherNameListEditBtn, f->OtherReferBtn,
                 f->OtherFileNameOptBtn, f->ViewFileBtn, f->OtherEnableCheck, f->ReadOnlyCheck,
                 f->OptionUpdateCheck, f->OptionStaticText, f->OptionBtn})
            w->hide();
        f->CloseWhenOKCheck->setVisible(AType != 2);
        f->WF_CharCodeComboBox->setCurrentIndex(0);
        f->WF_CharCodeComboBox->setEnabled(false);
        f->WF_CharNumComboBox->setEditText(QString::number(MirezaDatas().AlwaysUseStrMassLength));
        f->WF_CharNumComboBox->setEnabled(false);
        f->WF_CharNumDefineCheck->setChecked(false);
        f->WF_CharNumDefineCheck->setEnabled(false);
        f->WF_CharNumListEditBtn->setEnabled(false);
        f->SetMaxReadSize_MB(100);
        f->DialogParent = AControl;
        f->FileNameComboBox->setEditText(AFileName);
        f->OriginalOffSet = f->UseOffSet = AOffSet;
        f->OriginalReadSize = f->UseReadSize = AReadSize;
        f->CurrentCharCode = ACharCode;
        f->exec();
        // f is tested again because the dialog may have been destroyed while exec was running; the
        // QPointer is then null.
        if (AType != 2 || !f) return;
        const bool confirmed = f->File_PartOpenResult && f->result() == QDialog::Accepted;
        // The answers are copied out first, because the dialog is released before the file is
        // viewed.
        const QString name = f->FileNameComboBox->currentText().trimmed();
        const TCharacterCodeType code = f->CurrentCharCode;
        const int32_t lineEndSet = f->ResultLineEndCodeSet;
        const uint8_t ctrlSet = f->ResultCtrlCodeSet;
        FormRelease(f);
        // Cleared so that the release after the block does not run a second time.
        f = nullptr;
        // A file cannot be viewed without a definite text code, so ccNone and ccBinary end here
        // like a cancelled dialog or an empty name.
        if (!confirmed || name.isEmpty() || code == ccNone || code == ccBinary) return;
        QString line;
        ViewFileEx(AForm, name, code, lineEndSet, AOpenType, ctrlSet, 0, this, QStringLiteral("FileViewForm"), line);
    });
    // f is still set here only if the block ended before reaching its own release.
    if (f && AType == 2) FormRelease(f);
}

// ---- comparing two documents

void TEditorMainForm::ExecuteCompareFileWithItemClick() {
    repaint();
    ExecuteCompareFileWith();
}

// Compares the open documents named by FUseCompareFileName_A and FUseCompareFileName_B. It ends
// without comparing when fewer than two documents are open, when a name has no window with an
// editor, or when a file is in use.
void TEditorMainForm::ExecuteCompareFileWith() {
    if (IsAppWorking()) return;
    TMirezaDatas& m = MirezaDatas();
    m.AppWorking = true;
    // Declared outside the block, so both flags are cleared after the file names have been
    // released, on each return below.
    struct Done {
        ~Done() {
            MirezaDatas().AppWorking = false;
            ShellDatas().FilesComparing = false;
        }
    } done;
    ReportErrors("EditorMainF", "ExecuteCompareFileWith", this, [&] {
        if (MirezaDatas().UseMDIChildCount < 2) return;
        TChildEditorForm *a = nullptr, *b = nullptr;
        for (TChildEditorForm* w : ChildForms()) {
            if (!w->ChildEditor) continue;
            // The first window with a matching name wins. Two equal names find the same window for
            // both sides.
            if (!a && w->ChildName == FUseCompareFileName_A) a = w;
            if (!b && w->ChildName == FUseCompareFileName_B) b = w;
        }
        if (!a || !b) return;
        // Both names are this instance's while they are compared; a refusal leaves neither locked.
        QStringList locked;
        // Must be declared after locked, since it refers to that list: destruction runs in
        // reverse, so the names are released while the list still exists.
        struct Release {
            QStringList& names;
            ~Release() {
                for (const QString& n : names)
                    RegisWrite_FileUsing(n, 0);
            }
        } release{locked};
        if (CommonOptionDatas().CommonOptionForm) {
            for (const QString& name : {FUseCompareFileName_A, FUseCompareFileName_B}) {
                // Equal names are claimed once; asking twice would meet this instance's own claim.
                if (locked.contains(name)) continue;
                if (IsFileUsing(name, true)) return;
                // Added only after the claim succeeded. If the first file is free and the second
                // is in use, the return above releases the first and leaves the second to its
                // holder.
                locked.append(name);
            }
        }
        ShellDatas().FilesComparing = true;
        // The stored start position is the default; a visible compare window overrides it, and its
        // value is then remembered for the next comparison.
        uint8_t fromPos = ShellDatas().CompareFromPosType;
        if (PanelWindows().CompareFormFromPos(fromPos)) ShellDatas().CompareFromPosType = fromPos;
        PanelWindows().CompareFile(a->ChildEditor, b->ChildEditor, fromPos);
    });
}

void TEditorMainForm::CompareFilesItemClick() {
    repaint();
    ShowCompareFileSetForm();
}

void TEditorMainForm::ShowCompareFileSetForm() {
    if (IsAppWorking()) return;
    ReportErrors("EditorMainF", "ShowCompareFileSetForm", this, [] { PanelWindows().ShowCompareFileSet(); });
}

// ---- the list editor

void TEditorMainForm::ShowListEditForm(uint8_t AType, QWidget* AControl, QWidget* AForm) {
    repaint();
    ReportErrors("EditorMainF", "ShowListEditForm", this,
                 [&] { PanelWindows().ListEdit(AType, AControl, AForm); });
    // The opener's reference serves this opening only; an opener that names none gets the main window.
    TempStandardForm_ListEdit = nullptr;
}

// Adding Box to the layout moves it from its parent into the row, so the row has to be created
// with that parent first. The caller places the returned row, not Box, in its own layout.
QWidget* BoxWithListEditButton(QComboBox* Box, const char* Name, QPushButton*& Button) {
    auto* row = new QWidget(Box->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    Button = new QPushButton(QStringLiteral("..."), row);
    Button->setObjectName(QString::fromLatin1(Name));
    // Keeps Enter in a dialog from pressing this button while it has the focus.
    Button->setAutoDefault(false);
    Button->setToolTip(QStringLiteral("リスト編集"));
    // At least 24 pixels wide: text of 9 pixels gives 21 and so 24, text of 20 gives 32.
    Button->setFixedWidth(std::max(24, Button->fontMetrics().horizontalAdvance(Button->text()) + 12));
    layout->addWidget(Box, 1);
    layout->addWidget(Button);
    return row;
}

void EditComboBoxHistory(uint8_t AType, QWidget* Button, QComboBox* Box, QWidget* Form, const QString& HistoryName) {
    TEditorMainForm* main = EditorMainForm();
    if (!main || !Box) return;
    // Has to be set before the call, which clears it again when the list editor is done.
    TempStandardForm_ListEdit = Form;
    main->ShowListEditForm(AType, Button, Form);
    ReportErrors("EditorMainF", "ListEditBtnClick", Form,
                 [&] { SaveTextComboBox(Box, GetComboBoxListDir() + HistoryName); });
}

// ---- the work-file panel

void TEditorMainForm::WorkFilerItemClick() {
    ::ShowWorkFilerForm(this, wfsMain, this);
}

void TEditorMainForm::ShowWorkFilerForm() {
    ReportErrors("EditorMainF", "ShowWorkFilerForm", this, [] {
        PanelWindows().ShowWorkFiler(WorkFilerDatas().TempWorkFilerShowType, WorkFilerReference());
    });
}

// Stores its arguments for the member function of the same name, which takes none and reads them
// back. Inside the class that member hides this function, so callers there need the leading ::.
void ShowWorkFilerForm(TEditorMainForm* Main, TWorkFilerShowType ShowType, QWidget* Reference) {
    if (!Main) return;
    WorkFilerDatas().TempWorkFilerShowType = ShowType;
    WorkFilerReference() = Reference ? Reference : Main;
    Main->ShowWorkFilerForm();
}

// ---- the status bar's line-end menu

void TEditorMainForm::LineEndCodeSet_PopItemClick() {
    // The popup commands act on the document active at the moment of the click and do nothing when
    // there is none or it has no editor.
    TChildEditorForm* child = ActiveChildForm();
    if (child && child->ChildEditor) child->CHI_LineEndCodeSetMethodItemClick();
}

void TEditorMainForm::CR_LF_Method_PopItemClick() {
    TChildEditorForm* child = ActiveChildForm();
    if (child && child->ChildEditor) child->CHI_CR_LF_MethodItemClick();
}

void TEditorMainForm::CtrlCodeSet_PopItemClick() {
    TChildEditorForm* child = ActiveChildForm();
    if (child && child->ChildEditor) child->CHI_CtrlCodeEditMethodItemClick();
}

void TEditorMainForm::LineEndCode_Help_PopItemClick() {
    DoShowHelp(30325000);
}
