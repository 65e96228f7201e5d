// The search and replace dialog "検索と置換" (TSearchForm): one modeless window for every kind of
// search, laid out by the kind it is opened for, which checks what the user entered, hands it to
// the program's search object, records it in "LastSearchData.mzd" and starts the run. Also what
// other windows ask of it, of the folder search's progress window and of the jump dialog.
// Invariant: while the dialog shows, the handle slot "Search" names this instance; the dialog is
// hidden and shown again, never made anew for a new search.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "editor/store/Editors_Types.h"
#include "foundation/AppWinFix.h"
#include "platform/EnumSet.h"
#include "search/SearchReplaceOption.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QAction;
class QKeyEvent;
class QListWidget;
class QPlainTextEdit;
class TM_Edit;
class QMenu;
class TChildEditorForm;
class TEditors;
class TIncDec;
class TM_ComboBox;
class TM_IntComboBox;
class TSearch;
class TSearchReplaceOptionSelectForm;
enum class TSearchType : uint8_t;

// The progress window of a folder search (SearchProgressF).
#include "search/SearchProgressF.h"

// The jump dialog (JumpF).
#include "search/dialogs/JumpF.h"

// The kind of search a command opens the search dialog for.
enum TSearchMenu : uint8_t {
    smNone,
    smSearch,
    smReplace,
    smInternalSearch,
    smExternalDefinedFile,
    smExternalFolder,
    smExternalSingleFile,
    smExternalSerialFile,
    smExternalDivideFile,
    smInternalSearch_WorkFiler,
    smSearch_AddInfo,
    smReplace_AddInfo
};

// Who opens the search dialog; each keeps the dialog's position under its own key.
enum TSearchFormShowType : uint8_t {
    sfsNone,
    sfsSearch_DSL,
    sfsSearch_Child,
    sfsSearch_FileOpen,
    sfsSearch_FileSerialOpen,
    sfsSearch_FileDividedOpen,
    sfsDiskSearch_Main,
    sfsDiskSearch_DSL,
    sfsDiskSearch_Child,
    sfsDefinedFileSearch_Main,
    sfsDefinedFileSearch_DSL,
    sfsDefinedFileSearch_Child,
    sfsFolderSearch_Main,
    sfsFolderSearch_DSL,
    sfsFolderSearch_Child,
    sfsSearch,
    sfsReplace,
    sfsSearch_Set,
    sfsReplace_Set,
    sfsSearchData,
    sfsViewer
};
// The key name under which show type T keeps the position; empty for sfsNone and sfsSearch.
QString SearchFormShowTypeKey(TSearchFormShowType T);

// What the dialog takes from the active document when it shows.
enum TOpenSearchDialogInfo : uint8_t { osdSearch, osdReplace, osdSkipCode };
using TOpenSearchDialogInfoSet = plat::EnumSet<TOpenSearchDialogInfo, 1>;

class TSearchForm;
class TFileViewerForm;


struct TSearchFormDatas {
    TSearchMenu SearchMenuKind = smNone; // the kind of the search dialog being opened, and of its run
    bool SearchReplacing = false;        // it is opened for replacing (kinds 3 to 9)
    TSearchMenu AddInfoMenuKind = smNone; // 10 or 11 while a dialog composes a search-information entry
    TSearchFormShowType NextSearchFormShowType = sfsNone; // who opens the dialog next
    QPointer<QWidget> NextSearchFormStandard;             // its reference window; none: the main window
    TSearchForm* ActiveSearchForm = nullptr;              // the dialog activated last; none after it closed
    TOpenSearchDialogInfoSet OpenSearchDialogInfo;        // take words and options from the active document
    bool SearchSetInfoShowing = false;   // the dialog shows a document's stored settings
    bool SearchFormExecuting = false;    // a run started from the dialog is in progress
    bool SearchFormExecuted = false;     // the dialog has run a search in this run
    TSearchDatas SearchData_Add;         // the entry composed for the search-information list
    TSearchForm* SearchForm = nullptr;                 // the main window's dialog, once made
    TJumpForm* JumpForm = nullptr;                     // the jump dialog, while it exists
    // Search commands
    bool ReplaceListUndoable = true; // the next replace-all from a menu can be undone
    uint8_t LastSearchMenu = 0;      // the search command run last: 1 find, 2 replace, 3 disk, 4 defined files, 5 folder
    uint8_t PreSearchMenu = 0;       // the one run before it
    // Histories and folders
    bool FSLDirListChanged = false; // the result-list folder history changed in this run
    QString CurrentSearchWordDir;   // the search-and-replace-word folder in use
};

// The search dialogs' program-wide values.
inline TSearchFormDatas& SearchFormDatas() {
    static TSearchFormDatas datas;
    return datas;
}
// The kind the search dialog is about to run (its menu kind and replace flag); ADefault for others.
TSearchType GetSearchType(TSearchType ADefault);

// The search dialog whose name is FormName ("SearchForm", "FV_SearchForm") and which is its own
// UseSearchForm; nil when none.
TSearchForm* ExistsSearchForm(const QString& FormName);
// Closes the dialog ActiveSearchForm names when it shows (the single-folder and defined-file search
// dialogs come with their own windows).
void CloseBeforeOpenSearchForm(bool CloseFolderForm, bool CloseDefinedFileForm);
// False when no search dialog shows; else tells, centred on Caller, that Caller cannot close while
// the dialog shows, and returns true.
bool IsSearchFormShowing(QWidget* Caller);

class TSearchForm : public TDlgForm {
    Q_OBJECT
  public:
    // Builds every control and page; the height is fixed at 286 until a kind lays it out.
    explicit TSearchForm(QWidget* Owner = nullptr);
    ~TSearchForm() override;

    // Puts the saved search-word (IsSearch) or replace-word file into its box; true when it is there.
    virtual bool Set_SearchDoing_SearchWord(bool IsSearch);

    // ---- Fields
    QString FileRegPath, FileExtRegPath;
    int32_t FStartType = 0;   // 0 cursor, 1 top of range, 2 end of range
    bool Showed = false, DoCheck = false;
    int32_t CtrlInputType = 0;
    bool DoAutoSaveSearchOption = true, DoAutoShowOptionList = true;
    QString Search_Caption;
    bool SearchResult = false;
    uint8_t SearchFileType = 0;   // 2 when opened while the file viewer showed
    bool DoAdd_SearchInfo = false;
    QString OriginalCaption;
    QString SearchOptionDir;
    TSearchForm* UseSearchForm = nullptr;
    TSearchFormShowType SearchFormShowType = sfsNone;

    // ---- Controls
    QGroupBox* BtnGroup = nullptr;
    QPushButton *SwitchBtn = nullptr, *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
    QCheckBox *OkCloseCheck = nullptr, *DoNotExecCheck = nullptr, *IsDiskReplaceCheck = nullptr;
    QPushButton *MenuBtn = nullptr, *OptionListBtn = nullptr, *TempSaveBtn = nullptr;
    QMenu* SearchPopupMenu = nullptr;
    QAction *SF_OKPopItem = nullptr, *SF_SwitchPopItem = nullptr, *SF_HelpPopItem = nullptr;
    QTabWidget* Search_PageControl = nullptr;
    QWidget *Base_TabSheet = nullptr, *Opt1_TabSheet = nullptr, *Opt2_TabSheet = nullptr, *FSL_TabSheet = nullptr,
            *FileReplace_TabSheet = nullptr, *FileOpt1_TabSheet = nullptr, *FileOpt2_TabSheet = nullptr;
    // Base page
    QGroupBox* SearchWordGroup = nullptr;
    TM_ComboBox* SearchComboBox = nullptr;
    QCheckBox* SearchFileCheck = nullptr;
    QPushButton *SetSearchWordFileBtn = nullptr, *ReferSearchWordFileBtn = nullptr, *ViewSearchWordFileBtn = nullptr,
                *SearchListEditBtn = nullptr;
    QGroupBox* ReplaceWordGroup = nullptr;
    TM_ComboBox* ReplaceComboBox = nullptr;
    QCheckBox* ReplaceFileCheck = nullptr;
    QPushButton *SetReplaceWordFileBtn = nullptr, *ReferReplaceWordFileBtn = nullptr,
                *ViewReplaceWordFileBtn = nullptr, *ReplaceListEditBtn = nullptr;
    QGroupBox* SearchOptionGroup = nullptr;
    QCheckBox *CharacterCheck = nullptr, *WordCheck = nullptr, *Regular_ExpressionCheck = nullptr,
              *EnglishCheck = nullptr, *CanDrawSearchedWordCheck = nullptr, *Replace_SearchCodeCheck = nullptr;
    QGroupBox* ReplaceOptionGroup = nullptr;
    QCheckBox *ReplaceConfirmCheck = nullptr, *ReplaceAllCheck = nullptr, *ReplaceUndoableCheck = nullptr,
              *Replace_ReplaceCodeCheck = nullptr, *ReplaceRegExpCheck = nullptr;
    QGroupBox* SearchRangeGroup = nullptr;
    QLabel* SearchRangeLabel = nullptr;
    QGroupBox* SearchPosGroup = nullptr;
    QRadioButton *StartCursorRadio = nullptr, *StartTopRadio = nullptr, *StartBottomRadio = nullptr;
    QGroupBox* SearchDirGroup = nullptr;
    QRadioButton *BackwardRadio = nullptr, *ForwardRadio = nullptr;
    QGroupBox* SearchObjectGroup = nullptr;
    QComboBox* SearchObjectComboBox = nullptr;
    QCheckBox* DiskSearchAllCheck = nullptr;
    QGroupBox* FileNameGroup = nullptr;
    TM_ComboBox* FileComboBox = nullptr;
    QPushButton* FileListEditBtn = nullptr;
    // Page オプション1
    QGroupBox* SearchAnalysisRangeGroup = nullptr;
    TM_IntComboBox* DefinedAnalysisCharCountComboBox = nullptr;
    TIncDec* DefinedAnalysisCharCountIncDec = nullptr;
    QPushButton* DefinedAnalysisCharCountEditListBtn = nullptr;
    QGroupBox* RegExpOptionGroup = nullptr;
    QCheckBox *roNoneCheck = nullptr, *roIgnoreCaseCheck = nullptr, *roMultiLineCheck = nullptr,
              *roExplicitCaptureCheck = nullptr, *roCompiledCheck = nullptr, *roSingleLineCheck = nullptr,
              *roIgnorePatternSpaceCheck = nullptr;
    QGroupBox *DeleteCodeGroup = nullptr, *SearchWordDeleteGroup = nullptr, *ReplaceWordDeleteGroup = nullptr;
    QCheckBox *SWD_CRLF_Check = nullptr, *SWD_CR_Check = nullptr, *SWD_LF_Check = nullptr;
    QCheckBox *RWD_CRLF_Check = nullptr, *RWD_CR_Check = nullptr, *RWD_LF_Check = nullptr;
    QGroupBox* SearchWordDirGroup = nullptr;
    TM_ComboBox* SearchWordDirComboBox = nullptr;
    QPushButton *SearchWordDirReferBtn = nullptr, *SearchWordDirEditListBtn = nullptr;
    // Page オプション2
    QGroupBox* SkipGroup = nullptr;
    QCheckBox* DoSkipCheck = nullptr;
    QCheckBox *CRLF_Check = nullptr, *CR_Check = nullptr, *LF_Check = nullptr, *Space_Check = nullptr,
              *Space2_Check = nullptr, *Tab_Check = nullptr, *C0_Check = nullptr, *C1_Check = nullptr,
              *Hyphen_Check = nullptr, *CRLF_Multi_Check = nullptr, *CR_Multi_Check = nullptr,
              *LF_Multi_Check = nullptr, *MultiLineOnly_Check = nullptr, *SkipCharsUsable_Check = nullptr;
    TM_ComboBox* SkipCharsComboBox = nullptr;
    QPushButton* SkipCharsListEditBtn = nullptr;
    // Page ファイル検索
    QGroupBox *FSL_Group = nullptr, *FSLDirGroup = nullptr;
    TM_ComboBox* FSLDirComboBox = nullptr;
    QPushButton *FSLDirRefBtn = nullptr, *FSLDirEditBtn = nullptr;
    QGroupBox* FSL_ReplaceListShowTypeGroup = nullptr;
    QButtonGroup* FSL_ReplaceListShowTypeButtons = nullptr;
    QGroupBox* CharCodeGroup = nullptr;
    QComboBox* CharCodeComboBox = nullptr;
    QGroupBox* LEC_SubstituteGroup = nullptr;
    TM_ComboBox *CRLF_SubStrComboBox = nullptr, *CR_SubStrComboBox = nullptr, *LF_SubStrComboBox = nullptr;
    // Page ファイル置換
    QGroupBox* FileReplaceBackupOption_Group = nullptr;
    QCheckBox *FRBO_MakeBackupFileCheck = nullptr, *FRBO_FolderChangeCheck = nullptr,
              *FRBO_FileTopAddStrCheck = nullptr, *FRBO_FileEndAddStrCheck = nullptr, *FRBO_ExtChangeCheck = nullptr;
    TM_ComboBox *FRBO_ChangeFolderComboBox = nullptr, *FRBO_FileTopAddStrComboBox = nullptr,
                *FRBO_FileEndAddStrComboBox = nullptr, *FRBO_ChangeExtComboBox = nullptr;
    // Pages ファイル条件1 and ファイル条件2
    QComboBox *SizeUnitComboBox = nullptr, *FileSizeRangeComboBox = nullptr;
    QCheckBox* NoSearchCharCodeCheck = nullptr;
    QListWidget* NoSearchCharCodeCheckListBox = nullptr;

    // ---- Showing, modes and closing
    // Sets the mode for SearchMenuKind with replace flag R (or the add-information kind).
    void ShowFormBySearchMenu(bool R);
    // Lays the dialog out from the six flags.
    void ShowFormCommon(bool Internal, bool Replace, bool Disk, bool FileGroup, bool ReplaceCheck, bool FileConditions);
    // The layout of the add-information kinds.
    void ShowFormCommonA(bool Internal, bool Replace, bool Disk, bool FileGroup, bool ReplaceCheck,
                         bool FileConditions);
    void ShowForm_Search(bool R);
    void ShowForm_Replace(bool R);
    void ShowForm_InternalSearch(bool R);
    void ShowForm_ExternalDefinedFile(bool R);
    void ShowForm_ExternalFolder(bool R);
    void ShowForm_ExternalFile(bool R);
    void ShowForm_ExternalSingleFile(bool R) { ShowForm_ExternalFile(R); }
    void ShowForm_ExternalSerialFile(bool R) { ShowForm_ExternalFile(R); }
    void ShowForm_ExternalDivideFile(bool R) { ShowForm_ExternalFile(R); }
    void ShowForm_Search_AddInfo(bool R);
    void ShowForm_Replace_AddInfo(bool R);
    void Assist_InternalSearch();
    // "内部ファイル" + "検索" or "置換" + " - " + the object box's target.
    QString GetTitle_InternalSearch(bool R) const;
    // The caption with the undo suffix "（Undo不可）" added or removed.
    QString GetReplaceCaption_Modify() const;
    void ShowReplaceCaption();
    void SetSelfHeight_SearchObjectComboBox();
    void ShowFileNameGroup(bool DoShow);
    void ChangeRadioCaption();
    // Clears the height limits, sets the height and holds it (Fixed: as the only height).
    void SetHeight(bool Fixed, int32_t AHeight);
    void RegisRead();
    void RegisWrite();
    void ReadOptions() { RegisRead(); }
    void WriteOptions() { RegisWrite(); }
    void RegisRead_Pos_Size(const QString& Key);
    void RegisWrite_Pos_Size(const QString& Key);
    // The show steps, as the window system calls them.
    void FormShow();
    void FormActivate();
    void FormClose();
    void CancelBtnClick();
    void IsDiskReplaceCheckClick();
    void SearchObjectComboBoxChange();
    void StartRadioClick();
    void DirRadioClick();
    void Opt1_TabSheetShow();
    void HelpBtnClick();
    // Whether control W shows when the dialog shows (its page visible, it and its groups not hidden).
    bool IsShown(const QWidget* W) const;
    // Shows page Page (its tab made visible and current).
    void ShowPage(QWidget* Page);

    // ---- Running
    void OkBtnClick() { Exec_OK(); }
    // Enter without Shift, Ctrl or Alt confirms; true when the key was used.
    bool InputKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void Exec_OK();
    bool Exec();
    bool Execute();
    bool ExecuteA(TEditors* Editors);
    virtual bool Exec_Search(TEditors* Editors);
    virtual bool Exec_Replace(TChildEditorForm* AForm);
    virtual bool Exec_DiskSearch(bool IsReplace);
    virtual bool Exec_DefinedFileSearch(bool IsReplace);
    virtual bool Exec_FolderSearch(bool IsReplace);
    virtual bool Exec_Search_OpenDlg(bool IsReplace);
    void SetInfoes_SearchSingleFolder();
    void AddSearchOptionFromSearchForm();
    void AddSearchOption(const QString& FileName);
    // The option lists: both made (and read) the first time; the one SearchOptionListAll selects is
    // shown beside this dialog, the other closed. Refused while busy when NoIfAppWorking.
    void ShowSearchOptonList_Do(bool NoIfAppWorking);
    // The same from the menu or button: the list window serving the selected mode first writes its list.
    void ShowSearchOptonList(bool NoIfAppWorking);
    void CreateSearchOptionLists();
    void Add_SearchInfo();

    // ---- Settings transfer
    void SetSearchInfo();
    void SetSearchData(TEditors* Editors);
    void SaveToResultSearchData();
    void SaveToSearchData_Add();
    void SetSearchDataFromActiveEditor();
    void SetSearchOption();

    // The item of the replace-list show type group; -1 when none is chosen.
    int32_t ReplaceListShowTypeIndex() const;
    void SetReplaceListShowTypeIndex(int32_t Index);

    // File masks of a search over files
    // ExtractWorkDir of the search object: "|" and a double quotation mark before the common work
    // folder and each registered work folder, so that a search over files leaves them out.
    void SetExtractWorkDir();

    // Option files, histories and folders, and the kind switch
    bool WriteSearchReplaceOption(const QString& AFileName, TSearchReplaceOptionSet AOptions);
    bool ReadSearchReplaceOption(const QString& AFileName, TSearchReplaceOptionSet AOptions);
    bool InitSearchReplaceOption(TSearchReplaceOptionSet AOptions);
    // Lets the user name the file (start folder ADir, else the option folder), then writes or reads it.
    bool SetFileName_WriteSearchReplaceOption(const QString& ADir, TSearchReplaceOptionSet AOptions);
    bool SetFileName_ReadSearchReplaceOption(const QString& ADir, TSearchReplaceOptionSet AOptions);
    // The two letters that begin the option files of the dialog's kind.
    void GetFileNameTopStr(QString& TopStr) const;
    bool CheckFileNameTopStr(QString& FileName, bool AddTopStr) const;
    // Opens the page selection window for Action (0 reset, 1 save, 2 load).
    bool ShowSearchReplaceOptionSelectForm(uint8_t Action);
    void BuildOptionFileMenu();
    void ReadWritePopupMenuPopup();
    void WriteTempSearchInfoPopItemClick();
    void ReadTempSearchInfoPopItemClick();
    void ReadAutoSavedSearchOptionPopItemClick();
    void ShowAutoSaveFolderPopItemClick();
    QMenu* ReadWritePopupMenu = nullptr;
    QAction *WriteSearchReplaceOptonPopItem = nullptr, *ReadSearchReplaceOptionPopItem = nullptr,
            *InitSearchReplaceOptionPopItem = nullptr, *AutoSaveSearchOptionPopItem = nullptr,
            *ReadAutoSavedSearchOptionPopItem = nullptr, *ShowOptonListPopItem = nullptr,
            *AutoShowOptionListPopItem = nullptr, *WriteTempSearchInfoPopItem = nullptr,
            *ReadTempSearchInfoPopItem = nullptr, *ShowAutoSaveFolderPopItem = nullptr;
    QPointer<TSearchReplaceOptionSelectForm> SearchReplaceOptionSelectForm;
    // Histories of the boxes (one file each in the history folder) and the two folders.
    void BuildHistoryControls();
    void LoadTextComboBoxes();
    void SetTextComboBoxes();
    void SaveTextComboBoxes();
    void SetComboBoxText();
    void SetSearchWordDirComboBox();
    void SetTopItem_FSLDirComboBox(const QString& Dir);
    void SetTopItem_SearchWordDirComboBox(const QString& Dir);
    void AddFSLDir();
    void AddSearchWordDir();
    // False (focus back, message) when the word-folder box names no existing folder.
    bool SearchWordDirComboBoxExit();
    void EditDirComboBox(uint8_t WorkDirType);
    void FRBO_ChangeFolderReferBtnClick();
    // The list editor of kind AType over Box, then Box's history written.
    void ListEditBtnClick(uint8_t AType, QWidget* Button, QComboBox* Box);
    void DefinedAnalysisCharCountComboBoxChangeA();
    void DefinedAnalysisCharCountIncDecCountChangeA();
    QPushButton *CRLF_SubStrListEditBtn = nullptr, *CR_SubStrListEditBtn = nullptr, *LF_SubStrListEditBtn = nullptr,
                *FRBO_ChangeFolderReferBtn = nullptr, *FRBO_ChangeFolderEditBtn = nullptr,
                *FRBO_FileTopAddStrEditBtn = nullptr, *FRBO_FileEndAddStrEditBtn = nullptr,
                *FRBO_ChangeExtEditBtn = nullptr;
    // The kind switch: its menu, enabled by the window kind in use, and the switch itself.
    void BuildSwitchMenu();
    void SwitchBtnClick();
    // Enables "AS" and "AR" for the window kind EditorsType (0 none, 1 document, 2 result list, 3 viewer).
    void SetSwitchMenuEnabled(uint8_t EditorsType);
    void SwitchItemClick(uint8_t Kind);
    void CloseSearchOptionForm();
    void SearchMenu_FromSelf(uint8_t Kind);
    void DoSearchMenu_FromSelf(uint8_t Kind);
    QMenu* SwitchPopupMenu = nullptr;
    QAction* SwitchItems[9] = {};
    // Word files and the word-editing instance
    QAction *SF_ViewSearchWordFileItem = nullptr, *SF_SetSearchWordFileItem = nullptr,
            *SF_ReferSearchWordFileItem = nullptr, *SF_CopyToSearchWordFileItem = nullptr,
            *SF_SaveToSearchWordFileItem = nullptr;
    QAction *SF_ViewReplaceWordFileItem = nullptr, *SF_SetReplaceWordFileItem = nullptr,
            *SF_ReferReplaceWordFileItem = nullptr, *SF_CopyToReplaceWordFileItem = nullptr,
            *SF_SaveToReplaceWordFileItem = nullptr;
    QPointer<TFileViewerForm> Search_FileViewerForm; // the viewer of a word file, while it exists
    quint64 SearchWordEditorHandle = 0; // the word-editing instance this dialog started last
    quint64 SearchWordSender = 0;       // the sender of the hand-back being handled
    // Adds the word-file items to the pop-up menu and connects the "V", "R" and "F" buttons.
    void BuildWordFileItems();
    void ViewSearchWordFileBtnClick();
    void ViewReplaceWordFileBtnClick();
    // Shows the word file of Kind (1 search, 2 replace) in the dialog's viewer; refuses a bad name.
    void DoViewFile(int32_t Kind);
    void SetSearchWordFileBtnClick();
    void SetReplaceWordFileBtnClick();
    // Starts this program as the word-editing instance for Word; true when it started.
    bool Exec_MirezaEditor(const QString& Kind, const QString& Word, bool IsFile);
    void ReferSearchWordFileBtnClick();
    void ReferReplaceWordFileBtnClick();
    // Lets the user pick the word file of Kind in the file-name picker.
    void SetFileName(int32_t Kind);
    void SF_CopyToSearchWordFileItemClick();
    void SF_CopyToReplaceWordFileItemClick();
    void SF_SaveToSearchWordFileItemClick();
    void SF_SaveToReplaceWordFileItemClick();
    // Writes the clipboard's text, or the selection of the pane in use, to the word file of Kind.
    void DoCopyToFile(int32_t Kind, const QString& FileName);
    void DoSaveToFile(int32_t Kind, const QString& FileName);
    // Completes FileName and asks what Mode (1 copy, 2 selection) needs; Code gets the chosen encoding.
    bool CheckCopy_SaveToFile(int32_t Kind, int32_t Mode, TCharacterCodeType& Code, QString& FileName);
    // FileName completed with the word folder, ".txt" and a date-and-time name where parts are empty.
    QString CheckFileName(const QString& FileName) const;
    // Enables the word-file items by page and search kind.
    void SearchPopupMenuPopup();
    void SearchComboBoxChange();
    void ReplaceComboBoxChange();

    // Control-code input in the word boxes
    // Caption := OriginalCaption (the current caption first when Remember) + the input mode's suffix.
    void ShowCtrlCaption(bool Remember);
    // Adds the character at Box's caret to the caption.
    void ShowCharAtCaption(QComboBox* Box);
    // Shows Box's text with visible control characters in the control-code window.
    void ShowComboBoxText(QComboBox* Box);
    // Writes the control characters of Box's text as pattern escapes ("\x" and two hex digits).
    void VisualizeCtrlCode(QComboBox* Box);
    // Inserts C before the character at Box's caret and moves the caret behind it.
    void _Input(QComboBox* Box, QChar C);
    // The word boxes' handlers; true when the key is used up.
    bool CtrlCodeComboBoxKeyDown(QComboBox* Box, QKeyEvent* Key);
    bool CtrlCodeComboBoxKeyPress(QComboBox* Box, QKeyEvent* Key);
    void CtrlCodeComboBoxKeyUp(QComboBox* Box);
    void CtrlCodeComboBoxClick(QComboBox* Box);
    void CtrlCodeComboBoxEnter(QComboBox* Box);
    void CtrlCodeComboBoxExit(QComboBox* Box);
    // Routes an event of a word box (or its line edit) to the handlers above; true when it is used up.
    bool CtrlCodeComboBoxEvent(QObject* Watched, QEvent* Event);
    // Releases the control-code window and the word-file viewer when the dialog closes.
    void ReleaseSideWindows();
    // File conditions of a search over files (pages ファイル条件1 and ファイル条件2)
    QGroupBox *FileSizeGroup = nullptr, *FileTimeGroup = nullptr, *FileAttrGroup = nullptr,
              *DoNotSearchFileExtGroup = nullptr, *NoSearchCharCodeGroup = nullptr;
    QCheckBox* FileSizeCheck = nullptr;
    TM_Edit *StartFileSizeEdit = nullptr, *StopFileSizeEdit = nullptr;
    QLabel *SizeUnitLabel = nullptr, *StopFileSizeLabel = nullptr;
    QCheckBox *FileTime_CreateCheck = nullptr, *FileTime_AccessCheck = nullptr, *FileTime_WriteCheck = nullptr;
    QPushButton *FileTime_CreateBtn = nullptr, *FileTime_AccessBtn = nullptr, *FileTime_WriteBtn = nullptr;
    QCheckBox *ReadOnlyCheck = nullptr, *HiddenCheck = nullptr, *SystemCheck = nullptr, *ArchiveCheck = nullptr;
    QCheckBox* DoNotSearchFileExtCheck = nullptr;
    QPlainTextEdit* DoNotSearchFileExtMemo = nullptr;
    QPushButton *SaveBtn = nullptr, *ReadBtn = nullptr, *SetInitBtn = nullptr, *CheckBtn = nullptr;
    // The three date ranges, set only by the range dialog (dates and times as days since 1899-12-30).
    bool UseFileTime_Create = false, UseFileTime_Access = false, UseFileTime_Write = false;
    bool HourMinute_Create = false, HourMinute_Access = false, HourMinute_Write = false;
    double StartDate_Create = 0, StartTime_Create = 0, StopDate_Create = 0, StopTime_Create = 0;
    double StartDate_Access = 0, StartTime_Access = 0, StopDate_Access = 0, StopTime_Access = 0;
    double StartDate_Write = 0, StartTime_Write = 0, StopDate_Write = 0, StopTime_Write = 0;
    uint8_t FileTimeRange_Create = 0, FileTimeRange_Access = 0, FileTimeRange_Write = 0;
    // Builds the controls of both pages in their design state.
    void BuildFileConditionPages();
    // Rewrites the key "FileOption" from both pages; nothing while neither page shows.
    void RegisWrite_FileOption();
    // The caption of a file-time check box for a range, with accelerator letter Letter.
    void SetFileTimeCaption(QCheckBox* ACheck, bool HourMinute, uint8_t FileTimeRange, double StartDate,
                            double StartTime, double StopDate, double StopTime, QChar Letter);
    // Opens the range dialog for time kind UseType (0 creation, 1 access, 2 write).
    void ShowFileTimeForm(uint8_t UseType);
    void FileTime_CreateBtnClick() { ShowFileTimeForm(0); }
    void FileTime_AccessBtnClick() { ShowFileTimeForm(1); }
    void FileTime_WriteBtnClick() { ShowFileTimeForm(2); }
    void ShowFileSize();
    void FileSizeCheckClick() { ShowFileSize(); }
    void FileOpt1_TabSheetShow() { ShowFileSize(); }
    void CalcTextWidth_CheckBoxes();
    void CalcTextWidth_CheckBox(QCheckBox* ACheckBox);
    void FileSizeRangeComboBoxChange();
    void StartFileSizeEditChange() { AllowFileSizeChange(); }
    void StopFileSizeEditChange() { AllowFileSizeChange(); }
    // The stop number follows the start number when it is smaller; texts that are no number stay.
    void AllowFileSizeChange();
    void DoNotSearchFileExtCheckClick();
    void FileOpt2_TabSheetShow();
    void SetDoNotSearchFileExtControls(bool Enabled);
    void ReadBtnClick();
    void SaveBtnClick();
    void SetInitBtnClick();
    // The memo takes the lines of the list file FileName.
    void ReadDoNotSearchFileExts(const QString& FileName);
    // Writes the memo's lines to FileName (nothing for an empty memo); false when it could not be written.
    bool WriteDoNotSearchFileExts(const QString& FileName);
    // The memo takes the built-in list.
    void ReadDoNotSearchFileExtsFromIntFile();
    // The memo takes the shipped initial list file, else the built-in list.
    void SetInitDoNotSearchFileExts();
    // Checks or unchecks all ten encodings, alternately.
    void CheckBtnClick();

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    // Escape and every other ending of the dialog close it in order.
    void done(int Result) override;
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void BuildControls();
    // Search_Caption with the instance prefix.
    void ShowCaption();
    // The main window's search object; nil when there is none.
    TSearch* Search() const;
    bool FInShow = false;
    bool FShowingNow = false;
};

// The 16-bit skip-code set of the dialog's check boxes (0 when AForm is no search dialog).
void SetSkipCodeInfo(QWidget* AForm, uint16_t& ASet);
// The search-word and replace-word delete-code bytes of the dialog's check boxes.
void SetDeleteCodeSet(QWidget* AForm, uint8_t& ASWSet, uint8_t& ARWSet);
// The pattern option byte of the dialog's check boxes.
void SetRegExpOptions(QWidget* AForm, uint8_t& AOptions);
// Shows the current options (the active document's stored ones, or the search object's) in AForm.
void SetCheckBoxes_SearchOption(TSearchForm* AForm);
// Whether search type T replaces; whether it searches files.
bool IsReplaceSearchType(TSearchType T);
bool IsDiskSearchType(TSearchType T);

// Option files, histories and the kind switch
// The default search-and-replace-word folder: the application data folder + "SearchWord".
QString DefaultSearchWordDir();
// Whether a switch to Kind is refused while the window kind EditorsType is in use.
bool SearchMenuSwitchRefused(uint8_t EditorsType, uint8_t Kind);
// A dialog a kind switch opened closes: unless it was confirmed, the switched search dialog comes
// back in the kind run before; the switch ends either way.
void ReturnFromSearchMenuSwitch(bool Confirmed);
// The arguments that start the word-editing instance for the dialog of instance Handle: "MIREZA_SEARCH",
// the handle, Kind ("search" or "replace"), "<F>" or "<T>", then Word as it stands, one argument.
QStringList SearchWordEditorArguments(quint64 Handle, const QString& Kind, const QString& Word, bool IsFile);
// File conditions of a search over files
// The 43 extensions a search over files leaves out when no list was stored, each followed by CR LF.
extern const QString kInitDoNotSearchFileExts;
// The size written for Number units of unit UnitIndex (0 B .. 3 GB): capped at 2 TiB, then at the
// largest byte count a search takes, rounded up to whole units.
int64_t FileOptionSizeNumber(int64_t Number, int32_t UnitIndex);
// Reads the key "FileOption" into S's file conditions (nothing for none); a date missing while its
// condition is on turns that condition off.
void SetSearchTermFromReadReg(TSearch* S);
// Fills S's excluded extensions from the stored list, else from the built-in one.
void SetDoNotSearchFileExtsFromRegis(TSearch* S);
// The key "FileOption" (with its trailing "\").
QString FileOptionRegPath();
