/*
 * Connects the editor's progress window, file dialogs and folder prompt to the application's real
 * windows by filling the function slots of three host objects. InstallEditorWindowHosts is the
 * entry. The progress slots look their windows up through the shared data accessors at each call,
 * so a window may come or go after the install. The two dialog functions take a TFileDialogAnswer,
 * show a form modally and fill the answer in only when the user confirmed.
 */
#include "Mireza_EditorWindowHosts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <initializer_list>
#include <memory>

#include "Mireza_Datas.h"
#include "documents/FileViewerF.h"
#include "editor/editing/Editors_FileOpe.h"
#include "editor/store/EditProgressF.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Undo.h"
#include "editor/store/Search_Datas.h"
#include "editor/store/SetDirF.h"
#include "fileio/File_OpenF.h"
#include "fileio/File_SaveF.h"
#include "Mireza_FolderPicks.h"
#include "foundation/AppWinFix.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_FormCtrls.h"
#include "search/dialogs/DiskSearchFilesF.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DiskSearchListF.h"
#include "workfolders/WorkFilerF.h"

namespace {

// Null for a missing viewer and for a hidden one alike. Only ViewerShowing goes through here; the
// caption and file-name slots below work on a hidden viewer too.
TFileViewerForm* ShowingViewer() {
    TFileViewerForm* viewer = FileViewerDatas().FileViewerForm;
    return viewer && viewer->Showing ? viewer : nullptr;
}

// None of the lambdas captures a window pointer. Each fetches the pointer anew and tests it,
// because a stored one would dangle once its form is released.
void InstallProgressHost() {
    TEditProgressHost& h = EditProgressHost();
    h.ViewerShowing = [] { return ShowingViewer() != nullptr; };
    h.ViewerCaption = [] {
        TFileViewerForm* viewer = FileViewerDatas().FileViewerForm;
        return viewer ? viewer->Caption : QString();
    };
    h.SetViewerCaption = [](const QString& Caption) {
        if (TFileViewerForm* viewer = FileViewerDatas().FileViewerForm) viewer->Caption = Caption;
    };
    h.ViewerFileName = [] {
        TFileViewerForm* viewer = FileViewerDatas().FileViewerForm;
        return viewer ? viewer->ViewFileName : QString();
    };
    // The list's working flag counts only while IsFileSearchListFocus holds; the pointer test must
    // stay ahead of the read of DSL_Working.
    h.ResultListWorking = [] {
        const TDiskSearchListForm* list = DiskSearchDatas().DiskSearchListForm;
        return IsFileSearchListFocus() && list && list->DSL_Working;
    };
    // An empty optional means there is no result list, which a caller can tell apart from a list
    // whose caption is empty.
    h.ResultListCaption = []() -> std::optional<QString> {
        if (const TDiskSearchListForm* list = DiskSearchDatas().DiskSearchListForm)
            return list->GetDSLCaption();
        return std::nullopt;
    };
    // Any one of three jobs is enough: a serial replace, a work-file panel whose From_WF_Type is
    // 4, or a showing files form whose From_DSFF_Type is not 0. The panel counts here even when
    // hidden, unlike in SkipCurrentFile.
    h.ManyFilesWorking = [] {
        const TSearch* search = SearchState().SearchObject;
        const TWorkFilerForm* filer = WorkFilerDatas().WorkFilerForm;
        const TDiskSearchFilesForm* files = DiskSearchDatas().DiskSearchFilesForm;
        return (search && search->Replace_Serial_Doing) || (filer && filer->From_WF_Type == 4) ||
               (files && files->Showing && files->From_DSFF_Type != 0);
    };
    // Three answers: nullopt when no showing panel is saving several files, false when such a save
    // runs and the current file is wanted, true when the current file is to be skipped.
    h.SkipCurrentFile = []() -> std::optional<bool> {
        const TWorkFilerForm* filer = WorkFilerDatas().WorkFilerForm;
        if (filer && filer->Showing && filer->SavePluralFiles_Doing) return filer->SkipSaveFile;
        return std::nullopt;
    };
}

// Answer goes both ways: its CharCode and FileName are the dialog's starting values, and all four
// fields are overwritten on success. After a cancel it is returned exactly as it came in.
bool AskSaveName(TCustomEditor* Editor, TFileDialogAnswer& Answer) {
    std::unique_ptr<TFile_SaveForm> form(new TFile_SaveForm(GetOwnerHandle(Editor)));
    form->DialogParent = Editor;
    form->TempCaption = QStringLiteral("名前をつけて保存");
    form->ResultCharCode = Answer.CharCode;
    form->ResultFileName = Answer.FileName;
    form->exec();
    if (!form->File_SaveResult) return false;
    Answer.FileName = form->ResultFileName;
    Answer.CharCode = form->ResultCharCode;
    Answer.LineEndCodeSet = form->ResultLineEndCodeSet;
    Answer.CtrlCodeSet = form->ResultCtrlCodeSet;
    return true;
}

// The open dialog for one file, with the choices that do not apply to an insert turned off.
bool AskInsertFile(TCustomEditor* Editor, bool IsSerial, TFileDialogAnswer& Answer) {
    // Editor and its FCommon must both be set; they are dereferenced without a test.
    const TCommonData& c = *Editor->FCommon;
    TFileOpeDatas& d = FileOpeDatas();
    // Runs on every way out, an exception included. Clearing the shared pointer makes the next
    // call build a new form, so the controls disabled and hidden below do not carry over to a
    // later use of the dialog.
    TAtExit release{[&] {
        FormRelease(d.File_OpenForm);
        d.File_OpenForm = nullptr;
    }};
    // Both globals are set before the form is created, so that its constructor can already see
    // them.
    TempFileOpenShowType = IsSerial ? fosChild_Insert : fosChild_InsertBox;
    TempStandardForm_FileOpen = nullptr;
    if (!d.File_OpenForm) d.File_OpenForm = new TFile_OpenForm(GetOwnerHandle(Editor));
    TFile_OpenForm& f = *d.File_OpenForm;
    f.OpenSingleFile = false;
    // The element type is spelled out because the controls are of different widget classes, from
    // which no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.OtherFileNameOptBtn, f.WF_CharCodeStaticText, f.WF_CharCodeComboBox, f.EncodeUTF8Check,
             f.WF_CharNumStaticText, f.WF_CharNumComboBox, f.WF_CharNumListEditBtn, f.WF_CharNumDefineCheck,
             f.ReadOnlyCheck, f.OptionStaticText, f.OptionBtn})
        w->setEnabled(false);
    f.SearchBtn->setVisible(false);
    f.ShowOpenDlgCheck->setVisible(false);
    f.OkBtn->setText(QStringLiteral("OK(&/)"));
    f.OpenFileType = ftPlane;
    f.FirstShowDlg = true;
    f.DialogParent = Editor;
    // The caption joins the insert shape and the typing mode: a serial insert with C_InsertKey on
    // reads "カーソル位置に読み込む - 連続挿入 - 単独ファイル", a box insert with it off has "箱型上書き" in the middle.
    f.TempCaption = QStringLiteral("カーソル位置に読み込む - ") +
                    (IsSerial ? QStringLiteral("連続") : QStringLiteral("箱型")) +
                    (c.C_InsertKey ? QStringLiteral("挿入") : QStringLiteral("上書き")) +
                    QStringLiteral(" - 単独ファイル");
    // The file name the form already shows is kept only if it names an existing file with a
    // recognised encoding. The isFile test comes first, so GetFileCharCode is not asked about an
    // empty name or a folder.
    const QString named = f.FileNameComboBox->currentText();
    const TCharacterCodeType found =
        !named.isEmpty() && QFileInfo(named).isFile() ? GetFileCharCode(named) : ccNone;
    // The range test relies on the declared order of the TCharacterCodeType values: whatever
    // stands between ccShift_JIS and ccUTF7 counts as recognised.
    if (found >= ccShift_JIS && found <= ccUTF7) {
        QString codeName;
        GetCharCodeName(found, false, codeName);
        // Entry 0, the automatic choice, is relabelled with the encoding just found and selected,
        // so the user sees what automatic will mean for this file.
        f.CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + codeName);
        f.CharCodeComboBox->setCurrentIndex(0);
    } else {
        f.FileNameComboBox->setEditText(QString());
    }
    f.UseCharCode = c.C_CurrentCharCode;
    f.exec();
    if (!f.File_OpenResult) return false;
    // The results must be copied out here, since the exit guard releases the form as soon as the
    // function returns.
    Answer.FileName = f.ResultFileName;
    Answer.CharCode = f.ResultCharCode;
    Answer.LineEndCodeSet = f.ResultLineEndCodeSet;
    Answer.CtrlCodeSet = f.ResultCtrlCodeSet;
    return true;
}

} // namespace

void InstallEditorWindowHosts() {
    InstallProgressHost();
    TFileDialogHost& files = FileDialogHost();
    files.AskSaveName = &AskSaveName;
    files.AskInsertFile = &AskInsertFile;
    // The folder prompt of a missing folder picks in the program's folder window.
    SetDirHost().PickFolder = [](QString& Dir, const QString& Comment, QWidget* Owner) {
        // Calls GetFolderC directly, so the GetFolderType option has no say here; "SetDir" is the
        // place where the window keeps its settings for this prompt.
        return GetFolderC(Dir, Comment, QStringLiteral("SetDir"), Owner);
    };
}
