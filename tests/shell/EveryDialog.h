// Every dialog the program makes, each made as the program makes it (its owner pending, then
// constructed over the main window); the tests that walk all dialogs share this table.
#pragma once

#include "foundation/AppWinFix.h"
#include "foundation/M_FormCtrls.h"

#include "documents/CR_LF_MethodF.h"
#include "documents/ChangeCharF.h"
#include "documents/CtrlCodeSetF.h"
#include "documents/FileViewerF.h"
#include "documents/LineEndCodeSetMethodF.h"
#include "shell/SelectTextF.h"
#include "editor/store/EditProgressF.h"
#include "editor/store/LineEndCodeSetF.h"
#include "editor/store/SetDirF.h"
#include "fileio/CharCode_SelectF.h"
#include "fileio/CloneFileNameF.h"
#include "fileio/DropFileF.h"
#include "fileio/File_OpenF.h"
#include "fileio/File_PartOpenF.h"
#include "fileio/File_SaveF.h"
#include "fileio/File_SaveSelAddF.h"
#include "fileio/GetOpenFileNameF.h"
#include "fileio/Lines_FileNameF.h"
#include "fileio/OpenDividedFilesF.h"
#include "fileio/OpenSameFileF.h"
#include "fileio/OpenSerialFilesF.h"
#include "fileio/SaveAsLinesF.h"
#include "fileio/SaveDividedFileF.h"
#include "fileio/Save_Plural_ConfirmF.h"
#include "fileio/Save_Plural_DoF.h"
#include "fileio/Save_Single_ConfirmF.h"
#include "search/dialogs/CtrlCodeVisibleF.h"
#include "search/dialogs/DefinedSearchFileF.h"
#include "search/dialogs/DiskSearchFilesF.h"
#include "search/dialogs/FileTimeF.h"
#include "search/dialogs/JumpF.h"
#include "search/dialogs/OpenSameSearchFileF.h"
#include "search/dialogs/ReplaceListShowTypeF.h"
#include "search/dialogs/SaveSearchOptionF.h"
#include "search/dialogs/SearchDataF.h"
#include "search/dialogs/SearchF.h"
#include "search/dialogs/SearchFolderF.h"
#include "search/SearchMessageF.h"
#include "search/dialogs/SearchOptionF.h"
#include "search/SearchProgressF.h"
#include "search/dialogs/SearchReplaceOptionSelectF.h"
#include "settings/ControlFontF.h"
#include "settings/ColorF.h"
#include "settings/CommonOptionF.h"
#include "settings/CommonOptionF_Dialog.h"
#include "settings/FileTypeF.h"
#include "settings/FontF.h"
#include "settings/OtherFileNameOptionF.h"
#include "settings/GetStringF.h"
#include "settings/InputCountF.h"
#include "settings/WordWrapLength_FixF.h"
#include "shell/AboutBoxF.h"
#include "shell/ArrangeWindowF.h"
#include "shell/ClosingChangedFileF.h"
#include "shell/ConfirmWhenClosingF.h"
#include "shell/SelectAppF.h"
#include "shell/Toolbar_DoShowF.h"
#include "shell/WhileSaveFileAllF.h"
#include "shell/WindowPlaceF.h"
#include "textproc/CSV_DelimiterF.h"
#include "textproc/CSV_FieldF.h"
#include "tools/FolderF.h"
#include "tools/ListEditF.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewTimesF.h"
#include "tools/CompareFileF.h"
#include "tools/CompareFileSetF.h"
#include "tools/WindowsListF.h"
#include "tools/BookMarkF.h"
#include "settings/WindowNameF.h"
#include "workfolders/MemoFileF.h"
#include "workfolders/WorkFilerF.h"
#include "workfolders/WorkFolderListEditF.h"
#include "settings/AccentWordF.h"
#include "settings/Ext_OptionF.h"
#include "settings/OptionF.h"
#include "settings/PopupOptionF.h"
#include "settings/ProhibitSetF.h"
#include "settings/ShortCutKeyF.h"
#include "settings/ToolbarF.h"
#include "textproc/TP_ProgressF.h"
#include "textproc/dialogs/CSV_EditF.h"
#include "textproc/dialogs/CSV_InsertF.h"
#include "textproc/dialogs/CSV_OptionF.h"
#include "textproc/dialogs/CSV_SetChangeCodeF.h"
#include "textproc/dialogs/TP_SetFileF.h"
#include "textproc/dialogs/TextProcessingF.h"
#include "tools/CopyFileNameF.h"
#include "tools/Expl_OpenDirF.h"
#include "tools/InternetF.h"
#include "tools/SetWebBrowserF.h"
#include "tools/SetWebInfoF.h"
#include "tools/WebBrowserF.h"
#include "workfolders/CopyWorkFileNameF.h"
#include "workfolders/IndWorkDirF.h"
#include "workfolders/IndWorkDirListEditF.h"
#include "workfolders/IndWorkDirSetF.h"
#include "workfolders/InitWorkDirF.h"
#include "workfolders/WorkDirF.h"


#include <functional>
#include <vector>

// Left out, with the reason:
// - TEditorMainForm, TChildEditorForm, TDiskSearchListForm: the main window, the document window and
//   the search-result panel are laid out by their own layouts and docks, not as dialogs.
// - TSizeForm, TExForm, TDlgForm, TSaveConfirmForm: bases only, never shown by themselves.
// - TOptionForm, TCommonOptionForm, TRecentFilesForm: hold settings
//   and state only; they make no window (the common options' window is TCommonOptionDialog).

namespace everydialog {

// The number of receivers of a signal of any object: QObject::receivers is protected, and reached
// through a pointer to it taken in a derived class (no cast of the object).
struct SignalPeek : QObject {
    // Signal is the string that the SIGNAL() macro makes, since QObject::receivers expects that
    // form and not a bare name. The result counts connections, not distinct receivers: one slot
    // connected twice to the signal gives 2.
    static int Receivers(const QObject* O, const char* Signal) {
        // Access to a protected member is checked against the class it is named through, so it has
        // to be SignalPeek here; written as QObject::receivers the line would not compile. The
        // member is still declared in QObject, so the pointer has a type that can be applied to
        // any QObject, and O need not be a SignalPeek.
        constexpr auto receivers = &SignalPeek::receivers;
        return (O->*receivers)(Signal);
    }
};

// One entry of a dialog table. The entry holds no window, only the means to make one, so a table
// can exist before there is a main window or even an application object.
struct Row {
    // Only the pointer is stored, so the text must live as long as the row; the tables below pass
    // string literals, which do. The name identifies the row rather than the class:
    // TSearchOptionForm stands in the table under two names.
    const char* Name;
    // Each call constructs a new dialog and returns it as a plain QWidget, so a walk can treat all
    // rows alike. A caller that needs the concrete class has to cast. Main is handed to the
    // dialog's constructor.
    std::function<QWidget*(QWidget* Main)> Make;
};

// Each dialog made as the program makes it: its owner pending, then constructed.
template <class Form> Row row(const char* Name) {
    // The lambda captures nothing and runs only when Make is called, so building a table
    // constructs no dialog. Form must derive from QWidget and be constructible from a single
    // QWidget pointer; a dialog that needs further arguments gets its row written out by hand, as
    // SearchOption and CommonOption do.
    return {Name, [](QWidget* Main) -> QWidget* {
                // This has to come before the new: the owner must already be pending while the
                // constructor of Form runs. A handwritten row that needs the owner keeps the same
                // order.
                GetOwnerHandle(Main);
                return new Form(Main);
            }};
}

// Being inline, the table is one object shared by all sources that include this header, not a copy
// in each. Its rows hold std::function objects and are filled at run time during start-up, so
// initialisers of globals in other sources should not count on finding them ready. The array takes
// its size from the list, so a new dialog needs one more row and no count to update.
inline const Row kRows[] = {
    row<TCR_LF_MethodForm>("CR_LF_Method"),
    row<TChangeCharForm>("ChangeChar"),
    row<TCtrlCodeSetForm>("CtrlCodeSet"),
    row<TFileViewerForm>("FileViewer"),
    row<TLineEndCodeSetMethodForm>("LineEndCodeSetMethod"),
    row<TSelectTextForm>("SelectText"),
    row<TEditProgressForm>("EditProgress"),
    row<TLineEndCodeSetForm>("LineEndCodeSet"),
    row<TSetDirForm>("SetDir"),
    row<TCharCode_SelectForm>("CharCode_Select"),
    row<TCloneFileNameForm>("CloneFileName"),
    row<TDropFileForm>("DropFile"),
    row<TFile_OpenForm>("File_Open"),
    row<TFile_PartOpenForm>("File_PartOpen"),
    row<TFile_SaveForm>("File_Save"),
    row<TFile_SaveSelAddForm>("File_SaveSelAdd"),
    row<TGetOpenFileNameForm>("GetOpenFileName"),
    row<TLines_FileNameForm>("Lines_FileName"),
    row<TOpenDividedFilesForm>("OpenDividedFiles"),
    row<TOpenSameFileForm>("OpenSameFile"),
    row<TOpenSerialFilesForm>("OpenSerialFiles"),
    row<TSaveAsLinesForm>("SaveAsLines"),
    row<TSaveDividedFileForm>("SaveDividedFile"),
    row<TSave_Plural_ConfirmForm>("Save_Plural_Confirm"),
    row<TSave_Plural_DoForm>("Save_Plural_Do"),
    row<TSave_Single_ConfirmForm>("Save_Single_Confirm"),
    row<TCtrlCodeVisibleForm>("CtrlCodeVisible"),
    row<TDefinedSearchFileForm>("DefinedSearchFile"),
    row<TDiskSearchFilesForm>("DiskSearchFiles"),
    row<TFileTimeForm>("FileTime"),
    row<TJumpForm>("Jump"),
    row<TOpenSameSearchFileForm>("OpenSameSearchFile"),
    row<TReplaceListShowTypeForm>("ReplaceListShowType"),
    row<TSaveSearchOptionForm>("SaveSearchOption"),
    row<TSearchDataForm>("SearchData"),
    row<TSearchForm>("Search"),
    row<TSearchFolderForm>("SearchFolder"),
    row<TSearchMessageForm>("SearchMessage"),
    {"SearchOption",
     [](QWidget* Main) -> QWidget* {
         // The constructor takes a flag ahead of the parent, which the row template cannot supply.
         // Each value of the flag gets a row of its own, so a walk meets the dialog in both forms.
         GetOwnerHandle(Main);
         return new TSearchOptionForm(false, Main);
     }},
    {"SearchOption_All",
     [](QWidget* Main) -> QWidget* {
         // Same class as the row before, now with the flag true; the separate name tells the two
         // apart in a test's output.
         GetOwnerHandle(Main);
         return new TSearchOptionForm(true, Main);
     }},
    row<TSearchProgressForm>("SearchProgress"),
    row<TSearchReplaceOptionSelectForm>("SearchReplaceOptionSelect"),
    row<TControlFontForm>("ControlFont"),
    row<TGetStringForm>("GetString"),
    row<TInputCountForm>("InputCount"),
    row<TWordWrapLength_FixForm>("WordWrapLength_Fix"),
    row<TFileTypeForm>("FileType"),
    {"CommonOption",
     [](QWidget* Main) -> QWidget* {
         // The dialog is given a pointer to its settings holder and lives on after this lambda
         // returns, so the fallback must be static; a plain local would leave that pointer
         // dangling. It is constructed at the first call of this row, even when the program's own
         // holder is then used, and all later calls share it.
         static TCommonOptionForm holder;
         GetOwnerHandle(Main);
         // The program's holder is preferred when there is one. If CommonOptionForm() gives null,
         // as it may in a test that has not set the options up, the static holder takes its place
         // and the dialog still gets a valid object.
         return new TCommonOptionDialog(CommonOptionForm() ? CommonOptionForm() : &holder, Main);
     }},
    row<TColorForm>("Color"),
    row<TFontForm>("Font"),
    row<TOtherFileNameOptionForm>("OtherFileNameOption"),
    row<TAboutBoxForm>("AboutBox"),
    row<TArrangeWindowForm>("ArrangeWindow"),
    row<TClosingChangedFileForm>("ClosingChangedFile"),
    row<TConfirmWhenClosingForm>("ConfirmWhenClosing"),
    row<TSelectAppForm>("SelectApp"),
    row<TToolbar_DoShowForm>("Toolbar_DoShow"),
    row<TWhileSaveFileAllForm>("WhileSaveFileAll"),
    row<TWindowPlaceForm>("WindowPlace"),
    row<TCSV_DelimiterForm>("CSV_Delimiter"),
    row<TCSV_FieldForm>("CSV_Field"),
    row<TFolderForm>("Folder"),
    row<TListEditForm>("ListEdit"),
    row<TListViewItemsForm>("ListViewItems"),
    row<TListViewTimesForm>("ListViewTimes"),
    row<TWindowsListForm>("WindowsList"),
    row<TCompareFileSetForm>("CompareFileSet"),
    row<TCompareFileForm>("CompareFile"),
    row<TWindowNameForm>("WindowName"),
    row<TBookMarkForm>("BookMark"),
    row<TMemoFileForm>("MemoFile"),
    row<TWorkFolderListEditForm>("WorkFolderListEdit"),
    row<TWorkFilerForm>("WorkFiler"),
};

// Dialogs of the program's tools and settings that the walks add to the table above.
inline const std::vector<Row>& ExtraRows() {
    // Built on the first call and kept, so unlike kRows this table does not depend on the order of
    // start-up. The Ext_OptionSet row differs from the rest: each call makes a TExt_OptionForm
    // over Main first, because the set form takes one as its argument, and returns only the set
    // form. It also makes both without calling GetOwnerHandle.
    static const std::vector<Row> rows = {
        row<TExt_OptionForm>("Ext_Option"),
        {"Ext_OptionSet",
         [](QWidget* Main) -> QWidget* { return new TExt_OptionSetForm(new TExt_OptionForm(Main), true); }},
        row<TCSV_InsertForm>("CSV_Insert"),
        row<TCSV_EditForm>("CSV_Edit"),
        row<TCSV_OptionForm>("CSV_Option"),
        row<TCSV_SetChangeCodeForm>("CSV_SetChangeCode"),
        row<TTP_SetFileForm>("TP_SetFile"),
        row<TTP_ProgressForm>("TP_Progress"),
        row<TTextProcessingForm>("TextProcessing"),
        row<TCopyFileNameForm>("CopyFileName"),
        row<TWorkDirForm>("WorkDir"),
        row<TIndWorkDirForm>("IndWorkDir"),
        row<TIndWorkDirSetForm>("IndWorkDirSet"),
        row<TIndWorkDirListEditForm>("IndWorkDirListEdit"),
        row<TInitWorkDirForm>("InitWorkDir"),
        row<TCopyWorkFileNameForm>("CopyWorkFileName"),
        row<TInternetForm>("Internet"),
        row<TSetWebInfoForm>("SetWebInfo"),
        row<TSetWebBrowserForm>("SetWebBrowser"),
        row<TWebBrowserForm>("WebBrowser"),
        row<TExpl_OpenDirForm>("Expl_OpenDir"),
        row<TShortCutKeyForm>("ShortCutKey"),
        row<TToolbarForm>("Toolbar"),
        row<TPopupOptionForm>("PopupOption"),
        row<TProhibitSetForm>("ProhibitSet"),
        row<TConfirmOptionForm>("ConfirmOption"),
    };
    // The vector is static, so the returned reference stays valid between calls and callers may
    // keep it or iterate over it directly.
    return rows;
}

} // namespace everydialog
