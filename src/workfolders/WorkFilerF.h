// The work-file panel "ベルダファイラー": one row per work file of the individual work folders (open
// here, open in another instance or closed), its 38 columns, its numbering kept across runs, the
// look-ups the other windows use, the multi-file save, and the window around the list (upper
// controls, label buttons, pop-up sections, sort label, layout file and settings).
// The rows are kept in WorkFileListView; the list control shows them and gives back their order,
// selection and ticks after a sort, a drag or a click.
// Invariant: SkipSaveFile means something only while SavePluralFiles_Doing is set. Every cell is
// reached through WF_ItemOrders (column id -> display column; 0 is the caption).
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "IndWorkDirF.h"
#include "foundation/AppWinFix.h"
#include "foundation/M_Types.h"
#include "foundation/Mireza_Types.h"

#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QKeyEvent;
class QMouseEvent;
class QPoint;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidgetItem;
class TM_LabelButton;
class TM_ListView;
class TEditProgressForm;

// Who shows the panel; the name of each is its sub-key under "PosSize".
enum TWorkFilerShowType : uint8_t {
    wfsMain, wfsDSL, wfsChild, wfsChild_HScale, wfsChild_HScale_Ruler, wfsFormDblClick, wfsSaveFiles_Main,
    wfsSaveFiles_DSL, wfsSaveFiles_Child
};
QString WorkFilerShowTypeName(TWorkFilerShowType Type);

struct TWorkFilerForm : public TDlgForm {
    bool Showing = false;               // the panel is showing
    bool SavePluralFiles_Doing = false; // a save of several files is running
    bool SkipSaveFile = false;          // the user skipped the current file
    // The panel's operation in progress: 0 none, 1 opening, 2 closing, 3 renaming, 4 saving several
    // rows, 5 searching the selected rows.
    uint8_t From_WF_Type = 0;
    // The panel's rows (caption and sub-items) and the column number of each logical column.
    struct TRow {
        QString Caption;
        QStringList SubItems;
        bool Checked = false;  // ticked in the multi-save choosing step
        bool Selected = false; // selected in the list
    };
    std::vector<TRow> WorkFileListView;
    int32_t ItemIndex = -1; // the current row; -1 none
    // Column ids (what a column shows) and the layout arrays.
    static constexpr int32_t kColumnCount = 38, kStoredColumnCount = 32, kTimeColumnCount = 6;
    static constexpr int32_t kNoCol = 0, kDelCheckCol = 1, kTabCol = 5, kNameCol = 6, kExtCol = 7, kCodeCol = 8,
                             kWfcCodeCol = 9, kLineEndCol = 10, kCharsCol = 11, kReturnsCol = 12, kLinesCol = 13,
                             kWrapCol = 14, kReadOnlyCol = 15, kBookMarkCol = 16, kSearchCol = 17, kEditCol = 18,
                             kOpenTimeCol = 19, kCloseTimeCol = 20, kCreateTimeCol = 21, kAccessTimeCol = 22,
                             kEditTimeCol = 23, kSaveTimeCol = 24, kOpenCountCol = 25, kOpenTotalCol = 26,
                             kActiveTotalCol = 27, kVersionCol = 28, kFolderCol = 29, kWorkFolderCol = 31,
                             kRawTimeCol = 32;
    std::array<int32_t, kColumnCount> WF_ItemOrders{};
    std::vector<uint8_t> WF_YearTypes = std::vector<uint8_t>(kTimeColumnCount, 0);
    std::vector<uint8_t> WF_HourTypes = std::vector<uint8_t>(kTimeColumnCount, 1);
    // Display-name settings of the "ファイル名" column (the number and read-only bits are never used).
    uint16_t WF_WindowNames = 0;
    int32_t WF_WindowShortFolderNameLen = 20, WF_WindowShortFileNameLen = 20;
    QString WF_WindowNameNumberForwardStr, WF_WindowNameNumberBackwardStr = QStringLiteral(" "),
        WF_WindowNameReadOnlyForwardStr = QStringLiteral("★"), WF_WindowNameReadOnlyBackwardStr;
    bool OpenFileFromWorkFiler = false;    // the panel itself is opening a file
    bool DoSetWorkFileFolderIndex = false; // the one-time numbering restore ran
    bool Msg_CanOperateWFF = true;         // Check_CanOperate tells an empty choice
    int32_t SortColumnIndex = -1;          // the remembered sort column (display column), -1 none
    QString SortCaption;                   // the sort label's text
    bool FFirstSort = true;                // the next sort of "No" shows ascending

    // What other instances' requests ask of the panel.
    bool OpenedByOtherApp = false;      // another instance's request opened the file shown
    // The check state of the panel's menu item ConfirmDelete_Size_PopItem (ask before deleting large
    // work files).
    bool ConfirmDelete_Size_Checked = true;
    // Takes the file CloseFileName names (deleting the value), sets FileNameType and closes that document.
    virtual void CloseWorkFileFolder();
    // The number of the instance shown as having AFileName open; -1 when none.
    int32_t GetAppNumFromWFL(const QString& AFileName) const;
    // Reloads the individual work folder list into the folder box and selects the current entry
    // (inserted at the top when the list lacks it).
    virtual void SetWorkDirComboBoxFirst();
    // The user picked or typed an entry in the folder box: it becomes the current entry.
    void WorkDirComboBoxChange();
    // The folder box lists the entries of the list held now, the current entry selected.
    void FillWorkDirComboBox();
    // The individual work folder list window, while it exists.
    QPointer<TIndWorkDirForm> IndWorkDirForm;
    // "編集(&E)": shows the individual work folder list window (made on first use).
    void WorkDirEditBtnClick();
    // The pop-up's edit items: shows the list window again, or (A = 2 with the upper controls and
    // "操作 4" shown first) as "編集(&E)" does; nothing while busy or in the multiple-save layout.
    void WorkFolder_Edit(int32_t A);
    // Takes over the list window's result: the ticked entries become the folder list (stored, the
    // work-file list rebuilt and the other instances told when it changed) and its choice the
    // current entry.
    void WorkDirEdit_Execute();
    // The row of the work files of FileName; -1 when the panel lists none.
    // Records the save time of the document FileName in its row.
    virtual void SetSaveTime(const QString& FileName, double& SaveTime);

    // Closing documents: the least the document windows and the main window ask of the panel.
    // Column kinds of the rows (WF_ItemOrders gives each kind's column; column 0 is the caption).
    static constexpr int32_t kFileSetColumn = 2, kOpenColumn = 4, kFullNameColumn = 30;
    bool From_WF_Direct_Closing = false; // the panel closes one document directly
    QString DirectClosingFileName;       // the document it activates afterwards
    // The text of row Row's column of kind Kind; empty outside the rows.
    QString Cell(int32_t Row, int32_t Kind) const;
    void SetCell(int32_t Row, int32_t Kind, const QString& Text);
    // The row whose full name is AFileName; -1 when none.
    int32_t GetWorkFileListIndex(const QString& AFileName) const;
    // Records NewName as the work file's document name in its work folder.
    virtual void ChangeFileName(const QString& NowName, const QString& NewName, const QString& AIndWorkDirName,
                                const QString& AMainUseWorkDir);
    // Asks for a name for an unnamed document and records it; empty when none was given.
    virtual QString NameNewFile(const QString& NowName, const QString& AIndWorkDirName,
                                const QString& AMainUseWorkDir);
    // Deletes AFileName's bookmark record and the program's own entries of the work folder AIndWorkDir;
    // the row of AFileName goes when its information file went. False when the folder kept something.
    virtual bool DeleteIndWorkDir(const QString& AFileName, const QString& AIndWorkDir);
    // Sets or clears the direct-closing state and forgets its file name.
    void Reset_From_WF_Direct_Closing(bool Value);

    // Rebuilds the whole list from the work folders and sweeps orphaned work-file folders while this
    // instance is the first one of its first activation. ADoCheck does not change the result.
    virtual void SetWorkFileListView(bool ADoCheck);
    // Whether the orphan sweep may run now (the registry's first-instance mark names a handle).
    virtual bool SweepAllowed() const;
    // Appends a row for AFileName's work file filled from AFileInfo.
    void AddWorkFileList(const QString& ADir, const QString& AFileName, const TFileInfo& AFileInfo);
    // Fills row AIndex from AFileInfo; DoSet (a new row) also writes the number, the marks, the access time.
    void SetWorkFileListItem(const QString& ADir, const TFileInfo* AFileInfo, int32_t AIndex, bool DoSet);
    // The "改行" cell of AFileName's row for the encoding and line-end kind.
    void SetLineEndCodeType(const QString& AFileName, TCharacterCodeType ACharCode, uint8_t AUseLineEndCodeType);
    // Row AIndex now stands for AFileName: full path, folder, kind and display name.
    void ChangeFileNameTo(int32_t AIndex, const QString& AFileName);
    // AFileName became the active document of this instance: the row marked active before gets "○",
    // AFileName's row "●", both this instance's number; with Scroll the two rows come into view.
    void ActivateWorkFileItem(const QString& AFileName, bool Scroll);
    // The row of the active document takes its counts and marks; with Accessed its latest and edit
    // times. OpenSpan and ActiveSpan are this run's open and active times.
    void RefreshWorkFileItem(const TFileInfo& AFileInfo, bool Accessed, int64_t OpenSpan, int64_t ActiveSpan);
    // Adds AChange to the bookmark count of AFileName's row (an empty cell counts 0; 0 or less empties it).
    void ChangeBookMark_WorkFileList(const QString& AFileName, int32_t AChange);
    // The display name of row I; of every row.
    void SetFileName(int32_t I);
    void ChangeWindowNames();
    // The row whose number (caption without separators) is ANum; -1 when none.
    int32_t GetWorkFileListIndexFrom(int64_t ANum) const;
    // Whether the "App" text names this instance (empty or unreadable text counts as this instance).
    static bool IsSameApp(const QString& AppNumberS);
    // The operable rows of kind AType (1, 2 current row; 11, 12 selected; 13 ticked); 0 for others.
    int32_t CanOperate_WFF(int32_t AType) const;
    // CanOperate_WFF above 0; otherwise tells so (unless Msg_CanOperateWFF is false).
    bool Check_CanOperate(int32_t AType, QWidget* Owner);
    // For the individual work folder dialog: the work-file folders of an entry, how many are open, the
    // newest creation time; the entry's index in the folder list; the instance number holding a work
    // file of a folder open; whether a folder of the entry is used by an open document.
    int32_t GetWorkFileFolderNumber(const QString& AIndWorkDirName, int32_t& OpenNumber, TDateTime& AFolderCreateTime);
    static int32_t GetWorkFolderIndex(const QString& AIndWorkDirName);
    int32_t GetAppNumber_OpenWFF_In(const QString& AWorkFolder) const;
    static bool ExistsOpeningFileIn(const QString& AIndWorkDirName);
    // The numbering kept per file under "FileIndex" of the panel's key; written at shutdown.
    void RegisWrite_FileIndex();
    void RegisRead_FileIndex();
    void RegisWrite_Closing();
    // Once per panel: restores the numbering, the open times, sorts and selects the first row.
    void SetWorkFileListViewB();
    // Brings the active window's active time up to date and writes every open document's open time.
    void SetOpenTimes();
    // Makes AFileName's window active (else the last tab) and marks "●" / "○" by tab.
    void SetActiveIndex(const QString& AFileName);
    // Sorts the rows by display column Column (with the list's sort kinds); the sort label follows.
    virtual void SortByColumn(int32_t Column);
    std::array<bool, kColumnCount> SortAscending{}; // the last direction of each display column
    // The design caption of column id Id.
    static QString ColumnCaption(int32_t Id);
    // The panel's registry key ("Controls\WorkFiler\" below the data key).
    static QString RegPath();
    // Another instance closed its window of a file so that this one opens it; the next selection
    // of the list goes to the active document.
    bool OtherAppWindowOpened = false;
    // Unless a save of several files or a search over work files runs (From_WF_Type 4 or more):
    // rebuilds the list, marks the document being opened and the file set.
    void SetWorkFileListViewA();
    // Puts "●" into the open cell of the first row of the document being opened (CurrentChildName).
    void SetWorkFileListView_Active();
    // Puts "FS" into the file-set cell of every row the stored file set lists.
    void SetWorkFileList_FileSet();

    // ---- the window
    explicit TWorkFilerForm(QWidget* Owner = nullptr);
    ~TWorkFilerForm() override;
    // Controls (their object names are these member names; the list is "WorkFileListView").
    TM_LabelButton *SelectAll_LabelBtn = nullptr, *ShowControl_LabelBtn = nullptr, *Menu1_LabelBtn = nullptr,
                   *Menu2_LabelBtn = nullptr, *Menu3_LabelBtn = nullptr, *Menu4_LabelBtn = nullptr;
    QLabel *ListLabel = nullptr, *SortLabel = nullptr;
    TM_ListView* ListView = nullptr;
    QTabWidget* WFF_PageControl = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr,
            *TabSheet5 = nullptr;
    QCheckBox *OpenByClickCheck = nullptr, *CloseByClickCheck = nullptr, *ConfirmSaveWhenCloseCheck = nullptr;
    QComboBox* WorkDirComboBox = nullptr;
    QPushButton *HelpBtn = nullptr, *CloseBtn = nullptr;
    QMenu* WorkFilerPopupMenu = nullptr;
    QTimer* Timer1 = nullptr;
    // Pop-up items with a state of their own.
    QAction *OpenByClickPopItem = nullptr, *CloseByClickPopItem = nullptr, *ConfirmSaveWhenClosePopItem = nullptr,
            *SelectQuitPopItem = nullptr, *DeleteSelectMsgPopItem = nullptr, *ConfirmDelete_Size_PopItem = nullptr;
    std::array<QAction*, 5> ConfirmDeletePopItems{}; // all, none, as defined, "？", "FS"

    // State of the window.
    bool Created = false, DidShow = false, FWorkFileFolderOpened = false, DoSetWorkFileListItem = true;
    int32_t TempItemIndex = -1;
    QString TempSortCaption = QStringLiteral("▼ No"), TempTopItemCaption;
    std::vector<bool> SelectItems;
    int32_t SelectItemCount = -1;
    bool ListDoubleClicked = false, Dragging = false, DoOpenByClick = false, DoCloseByClick = false,
         DidOpenByClick = false, DidCloseByClick = false, DoCheck = false, SelectQuit = false,
         DoConfirm_DeleteSelect = true, ControlBtnsShowing = false, FLabelCaptionChanged = false;
    std::array<bool, 5> ConfirmDelete{false, false, true, true, true};
    QString From_WF_Direct_Closing_FileName;
    bool From_WF_SkipFile = false;
    TWorkFilerShowType WorkFilerShowType = wfsMain;
    QString OriginalCaption, SelfRegPath_FileIndex;
    std::vector<TColumnInfo> WF_ColumnInfos;

    // The design columns; the layout file "WorkFileList.mzd" read into the list and written from it.
    void SetWF_ColumnInfos();
    void LoadWF_ColumnInfos();
    void SaveWF_ColumnInfos();
    // The "Common" settings under the panel's key.
    void RegisRead_Set();
    void RegisWrite_Set();
    // Shows the rows in the list control; takes back their order, selection and ticks.
    void RefreshListView();
    void TakeListViewRows();
    // Remembers the sort label, the top row and the selection; puts them back.
    void Save_WF_Info();
    void Restore_WF_InfoA();
    void Restore_WF_Info();
    // At the main window's activation after the rebuild: re-sort and select the remembered row.
    void SetItemIndex();
    // ACaption plus three blanks and the current individual work folder when it is the design caption.
    QString GetTempCaption(const QString& ACaption) const;
    // Lays out the upper controls (multiple-save, hidden or shown).
    void SetControlsWhenShowingCheck();
    // Hides or shows the upper controls ("隠す").
    void HideWFFPageControl(bool Value);
    // Shows pop-up section K (1 to 4) at Pos.
    void ShowPopupSection(int32_t K, const QPoint& Pos);
    // The pop-up's row commands offered only while the list has rows (without a current or selected
    // row they show the select-a-row prompt), and the file-set items as the stored set allows; set
    // when the pop-up is about to show.
    void SetPopupMenu_Enabled();
    static const std::vector<const char*>& RowPopItems();
    // Shows the panel with show type ShowType (kept as TempWorkFilerShowType) against Reference (none:
    // the main window).
    void ShowPanel(TWorkFilerShowType ShowType, QWidget* Reference = nullptr);
    // The pop-up menu's view-setting items.
    void ModifyColumnWidthItemClick();
    void RenumberItemClick();
    void ShowItemsItemClick();
    void ShowTimesItemClick();
    void FontItemClick();
    // The file-name column's window-name setting ("ファイル名(&U)").
    void FileNamePosItemClick();

    // The row operations the keys, clicks and double clicks of the list lead to.
    // Opens the current row's document (restored from its work folder, or shown by the instance that has it).
    virtual void OpenWorkFile();
    // Opens every selected row in list order; one or none selected: OpenWorkFile.
    virtual void OpenWorkFiles();
    // Opens row AIndex's document.
    void OpenWorkFileA(int32_t AIndex);
    // Closes the current row's document when this instance has it open (its work files stay).
    virtual void CloseWorkFile();
    void CloseWorkFileA(int32_t AIndex);
    // Closes every selected row this instance has open.
    virtual void CloseWorkFiles();
    void CloseWorkFilesA();
    // Opens the row's real file through the open dialog; another file of the row's folder through the
    // standard open dialog (every file, or the row's extension).
    virtual void OpenFile_Same();
    // The current row's real file read-only in the file viewer, its folder in the file manager, or
    // its name in the copy dialog; without a current row the select-a-row prompt.
    void ActiveFileInfoPopItemClick();
    void ShowFolderPopItemClick();
    void CopyFileNamePopItemClick();
    virtual void OpenFile_DirAll() { OpenFile_DirExtA(false); }
    virtual void OpenFile_DirExt() { OpenFile_DirExtA(true); }
    void OpenFile_DirExtA(bool SameExt);
    // Closes (AType 1) or deletes without asking (AType 2) the work files of the entry AWorkDir.
    void Close_Delete_WFF_In(const QString& AWorkDir, uint8_t AType);
    void Close_WFF_In(const QString& AWorkDir) { Close_Delete_WFF_In(AWorkDir, 1); }
    void Delete_WFF_In(const QString& AWorkDir) { Close_Delete_WFF_In(AWorkDir, 2); }
    // Selects (DoSelect) or clears the rows of the entry AWorkDir; OnlyObjectWorkDir clears all others.
    void SelectEx_WFF_In(const QString& AWorkDir, bool DoSelect, bool OnlyObjectWorkDir);
    // The prompt for a command that needs a current row.
    void SelectItemDlg();
    // Deletes the current row's work file after the questions the delete settings ask.
    virtual void DeleteWorkFile();
    // Deletes the selected rows that no instance has open, last to first; AConfirm asks first.
    virtual void DeleteSelectItems() { DeleteSelectItems(true); }
    void DeleteSelectItems(bool AConfirm);
    // Deletes the work file of the document AFileName without asking (a document window's request).
    bool DeleteFromWorkFiler(const QString& AFileName);
    // Deletes row AIndex's work file without asking; true when its row went. Nothing of a file some
    // instance has open, of a folder another instance works in, nor anything but the program's own entries.
    bool DeleteWorkFileA(int32_t AIndex);
    // Removes AFileName from the stored file set; the key goes with its last member.
    void DeleteReg_FileSet(const QString& AFileName);
    // True unless row Index is open in this instance (then it says so).
    bool DoExeWhileClosing(int32_t Index);
    void DeleteWorkFileItem(int32_t AIndex);
    // The "？" mark of the selected rows; of one document (its window's field when open here, else its
    // information file).
    void SetDeleteConfirm(bool AValue);
    void SetDelCheck(const QString& AFileName, bool AValue, bool AOpen);
    // The owner of the panel's questions: the panel when showing, else the main window.
    QWidget* MsgOwner();
    // Scrolls row Row into view when the panel shows.
    void ShowRow(int32_t Row);
    // "検索・置換" (key F): opens the search dialog for a search or replace over the selected rows of
    // this instance (the upper controls hidden, From_WF_Type 5 until the dialog closes or the run ends).
    virtual void DiskSearchFrom_WF();
    // Hides the upper controls, when they show, before a search over the selected rows.
    void HideUpperControls();

    // ---- renaming a work file
    // "名前変更": asks for a new name for the current row's document and hands its work file over to it;
    // refused while busy, for a file another instance has open or busy, and for a name in use.
    virtual void Rename();
    // Hands the work file of AFileName over to BFileName (row, records, bookmarks, window list, tab);
    // an open document is closed and, with DoOpen, opened again under the new name with its caret.
    void RenameA(const QString& AFileName, const QString& BFileName, bool DoOpen);
    // The new name for NowName from the main window's save dialog; empty when cancelled.
    virtual QString RenameIndWorkDir(const QString& NowName, bool Closing);
    // Rewrites the records of AFileName's work file for BFileName and, unless Closing, the names of
    // row AIndex, the window list and the tab; false (nothing changed) when a folder of it is missing.
    bool RenameIndWorkDirA(int32_t AIndex, const QString& AFileName, bool Closing, const QString& BFileName);
    // Writes "FileNamed" = true into the information file AFileInfo (made when missing).
    static void SetFileNamed(const QString& AFileInfo);

    // ---- copying and moving a closed work file into another individual work folder
    // "移 動(&M)" and "複 写(&P)": the target dialog in its move or copy kind, then CopyWorkFile.
    void MoveBtnClick();
    void CopyBtnClick();
    // Copies (ACopy) or moves the current row's work file after the checks and the target dialog.
    void CopyWorkFile(bool ACopy);
    // Whether the entry AIndWorkDirName is a single folder; tells the user otherwise.
    bool CheckIndWorkDir(const QString& AFileName, const QString& AIndWorkDirName);
    // The target dialog for AFileName of the entry AIndWorkDirName; false when cancelled.
    virtual bool AskCopyTarget(bool ACopy, const QString& AFileName, const QString& AIndWorkDirName,
                               QWidget* Owner, QString& AResultWorkDir, QString& AResultFileName);
    // Copies or moves the work file of AFileName into a new work-file folder of the entry AIndWorkDirName
    // for BFileName. A failure removes what it made and leaves the source and its row as they were.
    void CopyIndWorkDirA(const QString& AFileName, const QString& BFileName, bool ACopy,
                         const QString& AIndWorkDirName);
    // Copies the work-file folder ASourceFolder into ANewFolder (recording each entry made in AMade) and
    // rewrites the copy's records for ANewFileName; raises on the first entry not copied whole.
    void CopyWorkFileFolder(const QString& ASourceFolder, const QString& ANewFolder, const QString& ANewFileName,
                            const QString& AIndWorkDirName, bool ACopy, const QString& AText, QStringList& AMade);
    // Copies one file; Large ones with progress reporting. False when it was not copied whole.
    virtual bool CopyWorkFileItem(const QString& Source, const QString& Target, bool Large,
                                  TEditProgressForm* Progress);
    // The record of the work file in AFolder when its information file names AFileName (from the open
    // document when this instance has it open); false, AFileInfo unchanged, otherwise.
    bool GetFileInfoFromFileName(TFileInfo& AFileInfo, const QString& AFolder, const QString& AFileName);
    // A folder larger than this shows a progress window; a file larger than the other is copied in steps.
    int64_t CopyProgressSize = 20971520, CopySingleCallSize = 5242880;
    // Whether row Row is the active document's ("●" in its open cell).
    bool IsActiveRow(int32_t Row) const;
    // The mouse on the list: a click on the current row may open or close it, a double click does.
    void WorkFileListViewMouseDown(QMouseEvent* Event);
    void WorkFileListViewMouseUp(QMouseEvent* Event);
    // Rows dragged inside the list move before the row dropped on; true when the event was taken.
    bool WorkFileListViewDragEvent(QEvent* Event);
    int32_t DragScrollCode = -1;

  protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void done(int Result) override;
    void hideEvent(QHideEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  public:
    void FormShow();
    void FormActivate();
    void FormClose();
    void WorkFileListViewKeyDown(QKeyEvent* Event);
    void ColumnClick(int32_t Column);

    // Multi-save of the documents chosen in the panel. Rows are ticked (Checked) in the choosing
    // step and saved when selected; a row is operable when its "App" cell is empty or this instance's.
    static constexpr int32_t kAppColumn = 3;
    bool SaveFiles_Doing = false; // the rows show check boxes for choosing what to save
    bool DoSaveFiles = false;     // the save button confirmed the ticked rows
    int32_t SaveFileCount = 0;    // ticked operable rows at the confirmation
    uint8_t SavePluralMethod = 0; // the method and clone format chosen for the whole run
    QString SavePluralFormat;
    // Tab "複数保存": the tick button, its conditions and the save button.
    QPushButton *CheckBtn = nullptr, *SaveFiles_SaveBtn = nullptr;
    QCheckBox *CheckChangedCheck = nullptr, *CheckNoFileCheck = nullptr, *CheckSelectedCheck = nullptr,
              *CheckOpenedCheck = nullptr, *CheckOutsideCheck = nullptr;
    // Flips DoCheck and gives that tick to every row meeting the ticked conditions (or, with "条件外",
    // to every row not meeting them); tells when no row was given it.
    void CheckBtnClick();
    // Whether the work file of AFileName holds edits its file does not (a failure counts as no).
    bool IsFileChanged(const QString& AFileName);
    // The save button of the choosing step: confirms the ticked rows and closes the panel.
    void SaveBtnClick();
    // Whether the row's "App" cell is empty or names this instance.
    bool IsOperableRow(int32_t Row) const;
    // Adds a row for every open document the panel does not list yet ("開" ●, "App" this instance).
    void ListOpenDocuments();
    // Shows the panel modally in its multiple-save layout, the rows with check boxes; DoSaveFiles tells
    // the outcome. The panel is back in its usual layout afterwards.
    virtual void ShowModal_SaveFiles(QWidget* Parent);
    // The save button in the choosing step: refuses an empty list or no ticked operable row with a
    // notice; otherwise sets DoSaveFiles. True when the choice was taken.
    bool SaveBtnClick_SaveFiles(QWidget* Owner);
    // Asks for the method of the run (plural-save dialog) and saves the selected operable rows.
    void SavePluralFiles_Do(QWidget* Owner);
    // The panel's part of a save loop or a search over work files: its controls but "×" off (on), the
    // operation's kind forgotten at the end.
    void Start_DiskSearchFrom_WF();
    void Stop_DiskSearchFrom_WF();
    void Control_Enabled(bool AEnabled);
    // The panel is closed while a save loop or a search runs: asks whether to stop (in a save loop the
    // plural-save dialog's stop question) and stops the run and its progress window when told so.
    void Skip_Stop_Process(uint8_t AType);
    // Opens, saves (the method of the run) and closes again each selected operable row; tells the end.
    void SaveFiles(QWidget* Owner);
};

// The sort kind of column id Id.
TSortItemType WorkFileColumnSortType(int32_t Id);

struct TWorkFilerDatas {
    TWorkFilerForm* WorkFilerForm = nullptr; // the panel, once made
    TWorkFilerShowType TempWorkFilerShowType = wfsMain; // the show type the opener of the panel chose
};

// The work folders' program-wide values.
inline TWorkFilerDatas& WorkFilerDatas() {
    static TWorkFilerDatas datas;
    return datas;
}
