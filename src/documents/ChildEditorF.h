// TChildEditorForm: the window of one open document, in a sub-window of the main window's MDI area.
// It hosts the editor control ChildEditor over the document, gives the document its work folder,
// restores it from the work files of an earlier run or loads its file, keeps the window's own state
// in the work folder's "FileInfo.dat" and registers the document with the rest of the program.
// Invariant: a new document never takes a folder that already exists as its work folder.
#pragma once

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/AppWinFix.h"
#include "foundation/M_Types.h"
#include "foundation/Mireza_Types.h"
#include "ChildEditorF_Menus.h"
#include "settings/OptionF.h"
#include "editor/store/Editors_Types.h"
#include "platform/LineEnds.h"

class QLabel;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QAction;
class QTimer;
struct TCaretPosInfo;
enum TSelectType : uint8_t;
class QCheckBox;
class QPushButton;
class TEditorMainForm;
class TEditors;
struct TCommonData;

// What closing does with the work files.
enum TOpeWorkFileType : uint8_t { owfNone, owfSave, owfDelete };
// Which parts of a colour item follow the defaults.
enum TDefaultState : uint8_t { dsFont, dsBack, dsStyle };
using TDefaultStates = TSet<TDefaultState, uint8_t>;
// The kind of document a window opens: a file, an empty document, a new file.
enum TOpenEmptyFileType : uint8_t { oefNone, oefEmpty, oefNewFile };

// The transfer channels, in the order of their fields and keys.
inline constexpr std::array<const char*, 4> kTransferChannels{"Clipboard", "CommonWorkFile", "WorkFile",
                                                              "MemoFile"};
// The line-end operations of a channel, in the order of their fields.
inline constexpr std::array<const char*, 4> kTransferOperations{"CopySerial", "CopyBox", "PasteSerial", "PasteBox"};

class TChildEditorForm : public TCustomChildForm, public TOptionWindow {
    Q_OBJECT
  public:
    // ---- What the window-options holder pushes into and asks of the window.
    TEditors* OptionEditors() override { return ChildEditor; }
    QString OptionFileName() override { return ChildName; }
    QString OptionFile() override { return OptionName; }
    bool OptionFirstOpened() override { return FirstOpened; }
    bool OptionFileOpening() override { return FileOpening; }
    void SetOptionWorking(bool Working) override { CHI_Working = Working; }
    void SetOptionWindowNames() override { SetWindowNames(); }
    void SetOptionUseCharSet(int32_t CharSet) override { UseCharSet = CharSet; }
    void SetOptionDefaultStates(const std::vector<uint8_t>& States) override;
    int32_t OptionUseCharSet() override { return UseCharSet; }
    std::vector<uint8_t> OptionDefaultStates() override;
    // Creates the window with its editor control and runs FormCreate on the current-open values.
    explicit TChildEditorForm(QWidget* Parent = nullptr);
    ~TChildEditorForm() override;

    // The document record of ChildEditor's first pane; nil without the control.
    TCommonData* Common() const;

    // ---- creation and work folder
    // The creation sequence: work folder, restore or load, options, registrations.
    void FormCreate();
    // Creates the work folder AUseWorkDir (a name ending in "/") in every folder of the current
    // individual work folder and sets the record's work-folder fields.
    void MakeWorkDir(const QString& AUseWorkDir);
    // Writes [DataInfo] "FileName", "IndWorkDirName", "IndWorkDirStr" into the main work folder.
    void SetFileNameInWorkFileDir();
    // Fills AFileInfo from the window and its record.
    void SetFileInfoFromSelf(TFileInfo& AFileInfo);
    // The record's line-end settings from UseLineEndCodeType.
    void SetUseLineEndCode();
    // After a save under a new name: the document goes on in the encoding and with the line ends it
    // was written with, as the file now holds them, and the status bar and lists say so.
    void TakeSavedFormat(TCharacterCodeType ACharCode, int32_t ALineEndCodeSet);
    // The transfer methods' built-in defaults.
    void SetLineEndCode_InitInfo();
    void Set_CR_LF_InitInfo();
    void SetCtrlCode_InitInfo();
    // The transfer methods' defaults kept in the registry (nothing without the key).
    void RegisRead_LineEndCodeSetMethod_Init();
    void RegisRead_CR_LF_Method_Init();
    void RegisRead_CtrlCodeSet_Init();
    // Copies CR_LF_Method_DragDrop into the record.
    void Set_CR_LF_Method_DragDrop();

    // ---- state files ("FileInfo.dat" of the main work folder)
    // The whole editor state: list information, SaveFileInfo, bookmarks.
    void SaveEditorInfo();
    // SaveEditorInfo, then "Finished" := true.
    void DoSaveEditorInfo();
    void SaveFileInfo();
    void SaveFormInfo();
    void SaveFormInfoA();
    void SaveFormInfoB();
    void SetFinished(bool Value);
    void LoadFormInfo();
    // After the options holder applied options to this window.
    void SaveOptionInfo(bool Opening) override;
    // 0 never edited, 1 edited and saved, 2 unsaved changes.
    uint8_t GetEditType();
    // The save points of deactivation.
    void SaveWhenDeactive();
    void SaveWhenDeactiveA();
    // Writes what the document holds beyond its work files (the caret's line, changed blocks, the
    // journal's place and the window's state) into them. While an operation runs or before the first
    // paint it only tries again after the next pause.
    void CommitWorkFiles();
    // How long typing rests before the edits are written into the work files.
    static constexpr int kCommitPauseMs = 2000;
    // Whether edits wait for that pause to end (or for an operation to finish) to be written.
    bool CommitPending() const;
    // Turns the commit after the pause on or off in every window (on unless a program measuring what
    // it costs turns it off); the commit before a command stays.
    static void SetPauseCommit(bool On);

    // ---- options
    // Chooses the option set of a new or loaded document by OptionSelectMethod and applies it.
    void ApplyOptionToOpeningFile();

    // ---- showing, activation, names and size
    void FormShow();
    void FormActivate();
    void FormDeactivate();
    // Refreshes the document's rows in the tool windows and adds up the active time.
    void SetItemInfo(bool Value);
    // Gives the window's document the new name AFileName everywhere.
    void ChangeWindowName(const QString& AFileName);
    // The title with the window's position in the window order.
    void SetWindowNames();
    void SetWindowNamesA(int32_t AIndex);
    // Size the window to the MDI area in the normal or maximised state.
    void Normalize();
    void Maximize();
    void Resize(Qt::WindowState Value);
    void SaveSizeInfo();
    void RestoreSizeInfo();
    // The window's own menu, made from the command table with every name prefixed "CHI_"; the main
    // window shows its menus while the window is active. Items without a command here are disabled.
    QMenuBar* ChildEditorMenu = nullptr;
    void MakeChildEditorMenu();
    // The frame in the MDI area was maximised, restored or minimised.
    void SubWindowStateChanged();
    // The MDI sub-window that frames this window; nil before it is placed in the area.
    QMdiSubWindow* SubWindow() const;

    // ---- the form's controls
    TEditors* ChildEditor = nullptr;

    // ---- fields (after creation as FormCreate leaves them)
    bool FirstPainted = false;
    bool Undo_Redoing = false;
    QString AfterName;
    TOpeWorkFileType OpeWorkFileType = owfNone;
    int32_t SaveSplitPosX = -1, SaveSplitPosXB = -1, SaveSplitPosY = -1, SaveSplitPosYB = -1, SaveWidth = -1,
            SaveHeight = -1;
    bool CHI_Working = false;
    QString SearchRegPath;
    bool DoCheck = false;
    // The store refused the work folder as damaged when the document was restored: nothing is ever
    // written into it.
    bool RestoreRefused = false;
    bool FileInfoChanged = false;
    bool FirstOpened = false;
    bool IsFileSet = false;
    bool BookMarkInfoChanged = false;
    bool ShortCutChanged = true;
    bool SavedEditorInfo = false;
    int32_t SizeChangeCount = 0;
    uint8_t UseLineEndCodeType = 0;
    uint32_t AccessCount = 1;
    int64_t TickCounts = 0;
    int64_t StartTickCount = 0;
    int64_t TotalActiveTimes = 0;
    uint32_t NewActiveTimes = 0;
    int64_t StartActiveTickCount = 0;
    double ChildOpenTime = 0, ChildCloseTime = 0, ChildSaveTime = 0;
    QString OptionName;
    int8_t OptionPage = 0, OptionChildPage = -1;
    QString ChildName;
    TCharacterCodeType ChildCharCode = ccNone;
    uint8_t ChildWorkFileCharCodeType = 0;
    bool ChildEncodeUTF8 = false;
    int32_t ChildLineEndCodeSet = -1;
    int32_t ChildPartLineEndCodeSet = -1;
    bool ChildPartIsInvalidLineEndCode = plat::kDefaultIsInvalidLineEndCode;
    uint8_t ChildPartCtrlCodeSet = 3;
    int64_t ChildPartOffSet = 0, ChildPartReadSize = -1;
    QString ChildPartOriginalFileName, ChildPartUseFileName;
    int32_t ChildPartWF_CharNum = 2048;
    bool ChildPartWF_CharNumDefine = false;
    int64_t ChildFileSize = 0;
    int64_t ChildSearchWordCount = -1;
    double ChildSearchBeginTime = -1.0;
    QString CaretStr;
    QString IndWorkDir;
    int32_t UseCharSet = 0;
    bool DoCompareFileWith = false;
    bool FileOpening = false;
    char16_t ProhibitLevel = 1;
    std::vector<TDefaultStates> SelfDefaultStates;
    TWindowNames UseWindowNames;
    int32_t UseWindowShortFolderNameLen = 20, UseWindowShortFileNameLen = 20;
    QString UseWindowNameNumberForwardStr, UseWindowNameNumberBackwardStr, UseWindowNameReadOnlyForwardStr,
        UseWindowNameReadOnlyBackwardStr, UseWindowName;
    bool Closed = false;
    // The menu item "ファイル操作ボタン表示(&S)" is checked.
    bool CHI_ShowFileOpeBtnsChecked = true;

    // ---- transfer methods (one byte each)
    uint8_t LineEndCodeIndex_CRLF = 1, LineEndCodeIndex_CR = 2, LineEndCodeIndex_LF = 3;
    uint8_t LineEndCodeSetMethod_Dlg_Page = 0;
    // LineEndCodeSetMethod_ + channel + "_" + operation, channel by channel (kTransferChannels), each
    // in the order of kTransferOperations.
    std::array<uint8_t, 16> LineEndCodeSetMethod{};
    // CR_LF_Method_DragDrop, _CommonWorkFile, _WorkFile, _MemoFile.
    std::array<uint8_t, 4> CR_LF_Method{};
    uint8_t CtrlCodeSet_Dlg_Page = 0;
    // CtrlCodeSet_ + channel + "_Copy" / "_Paste", channel by channel, Copy before Paste.
    std::array<uint8_t, 8> CtrlCodeSet{};

    // The file was read into the document.
    bool DocumentLoaded = false;
    // The document came back from the work files of an earlier run.
    bool Restored() const { return restored_; }

    // Saving (ChildEditorF_Save)
    // The overwrite, clone, save-as, selection and append commands, with their finish messages.
    void CHI_FileSaveItemClick();
    void CHI_SaveCloneItemClick();
    void CHI_FileSaveAsItemClick();
    void CHI_SaveAsFileSelItemClick();
    void CHI_SaveAsFileSelMoreItemClick();
    // Inserts a file chosen in the open dialog at the caret, as a stream or a box.
    void CHI_InsertFileSerial_SingleItemClick();
    void CHI_InsertFileBox_SingleItemClick();
    // Closes the window from its own items.
    void CHI_CloseWindowItemClick();
    void PowerClose();
    // The check marks of the finish messages of the overwrite and the clone save.
    void Msg_Finish_OverWriteItemClick();
    void Msg_Finish_SaveClonePopItemClick();
    // The save-as dialog for the active pane; an unnamed document takes the chosen name. True when saved.
    bool FileSaveAs();
    // The selection saved (Append false) or appended; with Guard the busy test and the working flags
    // apply. 0 nothing saved, 1 saved to a file of its own, 2 appended.
    uint8_t SaveAsFileSelText(bool Append, bool Guard);

    // ---- Command routing and menu states (ChildEditorF_Commands, ChildEditorF_Menus)
    // The pop-up menu of the editor control; its groups are closed by the separators named in
    // ChildPopupGroupEnds.
    QMenu* ChildPopupMenu = nullptr;
    // Builds ChildPopupMenu from the command table with the window's handlers.
    void MakeChildPopupMenu();
    // AppWorking and CHI_Working := IsTrue.
    void SetWorking(bool IsTrue);
    // Whether a command may run: repaints first with cmU, then the guard, then (cmE) the editor
    // control and the main window; nothing changes when it refuses.
    bool CommandAllowed(TChildGuard Guard, uint8_t Marks);
    // CommandAllowed, then Pending (the dialog's pending parameters), then Call on the main window.
    void Forward(TChildGuard Guard, uint8_t Marks, const std::function<void()>& Pending,
                 const std::function<void(TEditorMainForm&)>& Call);
    // The forwarders whose main-window operations exist.
    void CHI_FileNewItemClick();
    void CHI_FileOpenItemClick();
    void CHI_OpenSerialFilesItemClick();
    void CHI_OpenDividedFilesItemClick();
    void CHI_ExitItemClick();
    void CHI_UseOptionItemClick();
    void CHI_Ext_OptionItemClick();
    void CHI_NextWindowItemClick();
    void CHI_PriorWindowItemClick();
    void CHI_AppExecItemClick();
    void CHI_HelpAboutItemClick();
    void CHI_SelectTextItemClick();
    void CHI_FreezeSelectionItemClick();
    void CHI_MoveCursorSelectTopItemClick();
    void CHI_MoveCursorSelectBottomItemClick();
    void CHI_MoveCursorLineToWindowTopItemClick();
    void CHI_MoveCursorLineToWindowBottomItemClick();
    void CHI_MoveCursorToWindowTopItemClick();
    void CHI_MoveCursorToWindowBottomItemClick();
    void CHI_TagJumpItemClick();
    void CHI_HideDiskSearchListItemClick();
    void CHI_WindowsListItemClick();
    void CHI_WorkFilerItemClick();
    void CHI_MoveTW_DSL_ItemClick();
    // The status bar's line-end and control-code menus, opened at the mouse cursor.
    void CHI_LineEndCodeItemClick();
    void CHI_CtrlCodeItemClick();
    // Handlers run when a top-level menu of the window opens.
    void CHI_EditItemClick();
    void CHI_WindowItemClick();
    void CHI_AppItemClick();
    void CHI_HelpItemClick();
    void CHI_CSVItemClick();
    // The hidden key-binding items: the active pane's key handlers.
    void CHI_MoveUpItemClick();
    void CHI_MoveDownItemClick();
    void CHI_MoveLeftItemClick();
    void CHI_MoveRightItemClick();
    void CHI_MoveHomeItemClick();
    void CHI_MoveEndItemClick();
    void CHI_MovePageUpItemClick();
    void CHI_MovePageDownItemClick();
    void CHI_MoveFileTopItemClick();
    void CHI_MoveFileEndItemClick();
    void CHI_EnterItemClick();
    void CHI_SelectItemClick();
    // "Select(&S)" carries its check mark: the key-binding movements extend the selection.
    bool SelectChecked = false;
    // Shift plus ssShift while "Select(&S)" is checked.
    TShiftState KeyDown_ShiftState(TShiftState Shift) const;
    // The window's state as the enabling rule reads it.
    TChildMenuState ChildMenuState() const;
    // Enabled states of the menu and pop-up items from the document's state.
    void SetMenuItem_Enabled_Child();
    void SetMenuItem_Checked_Child();
    void SetAppMenuItem_Enabled_Child(bool Value);
    void SetToolBarToChildEditorMenu();
    void SetShortCut_Child();
    void DecreaseChildMenuItems();
    // The item of the window's menu or pop-up named Name; nil when none.
    QAction* ChildMenuItem(const QString& Name) const;
    // The items of both menus by name, filled once the menus are made.
    QHash<QString, QAction*> FMenuItemsByName;
    // Shows only the pop-up items of Group.
    void ShowPopupGroup(TChildPopupGroup Group);
    // The right click of the editor control: a pop-up group or a command by where it was.
    void ChildEditorRightMouseDown(TRightMouseDownType RightDown, TShiftState Shift, int32_t X, int32_t Y);
    bool PopupMenu_TabControl_Child(const QPoint& P, bool IsActive);
    // The strip above the editor control.
    QWidget* FileBtnsPanel = nullptr;
    QLabel *ShowBtnsLabel = nullptr, *TextLabel = nullptr, *CharCodeLabel = nullptr, *FilePosLabel = nullptr,
           *CaretLabel = nullptr;
    QPushButton* SearchWordBtn = nullptr;
    std::vector<QPushButton*> FileBtns;
    void HideFileBtns();
    void SetFileBtns();
    void SetFileBtns_Search_Doing();
    void ShowPartFileLabels();
    // Builds the strip (hidden) above the editor control.
    void MakeFileStrip();
    // The strip for the document the window holds: a part of a file or a whole one.
    void ApplyFileStrip();
    // Memory of an inactive window
    // Drops the document's resident blocks (kept in their swap files) unless an operation runs.
    void ReleaseBlocks();
    // Reads the caret's block back when it was dropped.
    void ReloadCaretBlock();
    // Closing
    // Decides whether the window may close (CanClose) and what becomes of its work folder
    // (OpeWorkFileType, AfterName); sets Closed := CanClose.
    void FormCloseQuery(bool& CanClose);
    // Saves the state, takes the document out of the tabs and lists, keeps, renames or deletes the
    // work folder and activates the next window; Closed := true.
    void FormClose();
    // Gives the main window its own menu back when the last document window is gone.
    void FormDestroy();
    // Applies OpeWorkFileType to the work folder.
    void QuestionNewFile();
    // Closes the window unless it is busy; its close question runs.
    void ChildFormClose();
    // The close item of the window's menu.
    void CHI_CloseItemClick();
    // The window closes because its document could not be loaded: its work folder stays as it is.
    bool LoadFailedClosing = false;

  protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    bool shownOnce_ = false;
    bool restored_ = false;
    bool loadedFromFile_ = false;
    bool lastCanUndo_ = false, lastCanRedo_ = false;
    // The journal's counts last seen: a step recorded since makes the work files out of date.
    int32_t seenUndoCount_ = 0, seenRedoCount_ = 0;
    int64_t seenFileChangeCount_ = 0;
    // Single-shot, restarted by every step: its end writes the edits into the work files.
    QTimer* commitTimer_ = nullptr;
    // (Re)starts the pause after which CommitWorkFiles runs.
    void ScheduleCommit();
    // Creates the work folder AUseWorkDir in each of Dirs and sets the record's folder fields.
    bool MakeWorkDirFolders(const QStringList& Dirs, const QString& AUseWorkDir);
    // The closing steps of the creation, which run also after a failure.
    void FormCreateFinish(bool Restored);
    // The question after a rename changed the extension; true when it was answered Yes.
    bool AskExtensionOptionChange();
    bool WorkDirExists() const;
    QString FileInfoName() const;
    // This window is the main window's active document window.
    bool isActiveDocument() const;

  public:
    // ---- Editor events, editing commands, transfer methods and their status texts
    // Binds ChildEditor's events to the handlers below (nothing without the control).
    void BindChildEditorEvents();
    void ChildEditorCaretPosChanged(TCaretPosInfo& CaretPosInfo);
    void ChildEditorPainted();
    void ChildEditorMovedCursor();
    void ChildEditorWordWrapped(bool WordWrapped);
    void ChildEditorFileChanged(bool Changed);
    // The save flags and the save items after the document changed (only while showing with the menu).
    void DidChangeFile(bool Changed);
    void ChildEditorUndoChanged();
    void ChildEditorInsertModeChanged(bool Insert);
    void ChildEditorSelectChanged(TSelectType ASelectType);
    void ChildEditorNextSearched(bool Drawed);
    void ChildEditorWindowDivideStateChanged();
    void ChildEditorBookMarkAdd(const QString& ABookMarkID, const QString& ABookMarkName, uint32_t ABookMarkAccess,
                                double ABookMarkCreateTime, double ABookMarkAccessTime);
    void ChildEditorBookMarkDelete(int32_t Index, bool IsSingle);
    void ChildEditorBookMarkDeleteAll();
    void ChildEditorBookMarkSet(int32_t ABookMarkCount, int32_t ACount);
    // Adds AChange to the document's bookmark count in the work-file panel and the window list.
    void ChangeBookMarkCounts(int32_t AChange);
    void ChildEditorEsActivate(int32_t EditorNumber);
    void ChildEditorSelectDragStarted(uint8_t AShift);
    void ChildEditorSelectDragStop();
    // The editor control of the window a selection drag started in; nil when no drag runs.
    TEditors* ChildEditorWhitchSelectDragStarted();
    // The main window's line-end text ("[LF]  ", "[CR]  ", "[CRLF]", "<CRLF>") of the document.
    void SetCurrentUseLineEndCodeStr();
    // The main window's control-code text ("通常", "制御 0", "制御 1") of the document.
    void SetCurrentUseCtrlCodeStr();
    // Replace-all in the active pane forward or backward; the number of replacements.
    int64_t SearchOpenFile(bool IsForward);

    // Editing commands of the "編集(&E)" menu.
    void CHI_UndoItemClick();
    void CHI_RedoItemClick();
    void CHI_CutItemClick();
    void CHI_CutMoreItemClick();
    void CHI_CopyItemClick();
    void CHI_CopyMoreItemClick();
    void CHI_SerialPasteItemClick();
    void CHI_BoxPasteItemClick();
    void CHI_DeleteItemClick();
    void CHI_DeleteCanNotUndoItemClick();
    void CHI_DoubleLineItemClick();
    void CHI_DeleteLineItemClick();
    void CHI_InsertTabToLineTopItemClick();
    void CHI_InsertSpaceToLineTopItemClick();
    void CHI_DeleteTabFromLineTopItemClick();
    void CHI_DeleteSpaceFromLineTopItemClick();
    void CHI_ResetUndoItemClick();
    void CHI_ReadOnlyItemClick();
    // Undo (IsUndo) or redo of the active pane; Guarded applies the busy test and the working flags.
    void Undo(bool IsUndo, bool Guarded);
    // Cut or copy of the selection to the clipboard (More appends); the selection goes only after its copy.
    void Cut(bool More, bool Guarded);
    void Copy(bool More, bool Guarded);
    // Stream (Serial) or box paste of the clipboard's text.
    void Paste(bool Serial, const char* Routine);
    // Deletes the selection (with or without undo after asking), else the character at the caret.
    void CHI_Delete(bool WithUndo);
    // Whether the selection allows the line-start commands; tells the user why not.
    bool IsLinesSelecting();
    // Whether a box is selected.
    bool IsBoxSelecting();
    // Asks, then switches the write protection (refused while the selection is frozen).
    void SetReadOnly();
    // Switches the write protection without asking and shows its marks.
    void SetReadOnlyA();
    // Refreshes the menus when the freeze item's state no longer matches Drawed.
    void SetEnabled_FreezeSelectionItem(bool Drawed);

    // Transfer methods: the line-end value a channel passes to the editor.
    int32_t GetLineEndCodeSet_Serial(const QString& ChannelName, uint8_t Method);
    int32_t GetLineEndCodeSet_Box(const QString& ChannelName, uint8_t Method);
    int32_t GetLineEndCodeSet_Clipboard_CopySerial();
    int32_t GetLineEndCodeSet_Clipboard_CopyBox();
    int32_t GetLineEndCodeSet_Clipboard_PasteSerial();
    int32_t GetLineEndCodeSet_Clipboard_PasteBox();
    int32_t GetLineEndCodeSet_CommonWorkFile_CopySerial();
    int32_t GetLineEndCodeSet_CommonWorkFile_CopyBox();
    int32_t GetLineEndCodeSet_CommonWorkFile_PasteSerial();
    int32_t GetLineEndCodeSet_CommonWorkFile_PasteBox();
    int32_t GetLineEndCodeSet_WorkFile_CopySerial();
    int32_t GetLineEndCodeSet_WorkFile_CopyBox();
    int32_t GetLineEndCodeSet_WorkFile_PasteSerial();
    int32_t GetLineEndCodeSet_WorkFile_PasteBox();
    int32_t GetLineEndCodeSet_MemoFile_CopySerial();
    int32_t GetLineEndCodeSet_MemoFile_CopyBox();
    int32_t GetLineEndCodeSet_MemoFile_PasteSerial();
    int32_t GetLineEndCodeSet_MemoFile_PasteBox();
    // The control-code set of channel Channel (0 Clipboard .. 3 MemoFile) for copying or pasting.
    uint8_t CtrlCodeSetOf(int32_t Channel, bool Paste) const;
    // The record's paste flags for a CR-LF method (nothing without the control).
    void Set_DoChange_CRLF_Set(uint8_t CR_LF_Method);
    // The window's methods as the defaults of every window created later.
    void RegisWrite_LineEndCodeSetMethod_Init();
    void RegisWrite_CR_LF_Method_Init();
    void RegisWrite_CtrlCodeSet_Init();

    // Bookmark window command
    // Shows the bookmark window for this window; refused while the window is busy.
    void CHI_BookMarkItemClick();
    // Deletes the bookmark on the caret's character (a warning beep when there is none), journalled;
    // a write-protected document says so and keeps it.
    void CHI_DeleteBookMarkItemClick();
    // Deletes the bookmarks inside the selection, journalled; the same refusal.
    void CHI_DeleteSelectBookMarkItemClick();
    // CSV view state, help and the remaining document-window commands
    bool ChildPart_CSV_Form = false, ChildPart_CSV_Key_Mode = false;
    uint16_t ChildPart_CSV_Delimiter = 0, ChildPart_CSV_DelimiterWidth = 0;
    int32_t ChildPart_CSV_FieldIndex = 0, ChildPart_CSV_FieldCount = 0, ChildPart_CSV_FirstField = 0,
            ChildPart_CSV_LastField = 0, ChildPart_CSV_AllWidth = 0;
    std::vector<TCSV_FieldInfo> ChildPart_CSV_FieldInfoes;
    std::vector<int32_t> ChildPart_CSV_ShowFieldIndexes;
    int32_t ChildPart_CSV_CurrentField = 0, ChildPart_CSV_FixedField = 0;
    uint8_t ChildPart_CSV_FieldNameAlignType = 0;
    bool ChildPart_CSV_ShowDelimiter = false, ChildPart_CSV_ShowLineEndCode = false, ChildPart_CSV_ShowEOF = false,
         ChildPart_CSV_ShowHorzLine = false, ChildPart_CSV_ShowVertLine = false,
         ChildPart_CSV_DoDrawSearchedWord = false;
    TColor ChildPart_CSV_HorzLineColor = 0, ChildPart_CSV_VertLineColor = 0, ChildPart_CSV_HeaderBackColor = 0,
           ChildPart_CSV_HeaderFontColor = 0, ChildPart_CSV_ActiveHeaderBackColor = 0,
           ChildPart_CSV_ActiveHeaderFontColor = 0, ChildPart_CSV_ActiveHeaderFocusRectColor = 0;
    bool ChildPart_CSV_ActiveHeaderFocusRectShow = false;
    plat::EnumSet<TCSV_FieldNameOption, 1> ChildPart_CSV_FieldNameOption;
    int32_t ChildPart_CSV_HorzScrollMargin = 0, ChildPart_CSV_FieldHorzMargin = 0, ChildPart_CSV_FieldVertMargin = 0,
            ChildPart_CSV_ModifyFieldWidthLineNum = 0;
    int32_t ChildPart_CSV_CurrentX = 0, ChildPart_CSV_CurrentScrollX = 0;
    // The document's column-view settings into the window's fields, and back (nothing without a control).
    void SaveCSVInfoes_PartChildEditor();
    void LoadCSVInfoes_PartChildEditor();
    // Help at the window's context: 30102000 for a part of a file, else 1000.
    void ShowHelp();
    void CHI_MEditorHelpItemClick();
    // "HTML → WebPage(&W)": the document's HTML file in the browser, or why not.
    void DoShowWebPage();
    void CHI_ShowWebPageItemClick();
    // "テストA": the lengths of the search and replace words in use.
    void CHI_TestItemClick();
    void CHI_ScriptiItemClick();
    void CSV_ArrangePopItemClick();
    void CSV_ArrangeInfo_DeletePopItemClick();
    // Opens the CSV field window for this document: Operate 0 arranging, 1 field operations. A window
    // that shows another document is released first.
    void DoShowCSV_FieldForm(uint8_t Operate);
    void CHI_CSV_ArrangeItemClick();
    void CHI_CSV_FieldOperateItemClick();
    void CSV_Arrange_DialogPopItemClick();
    void Help_M1_PopItemClick();
    void Help_M2_PopItemClick();
    void Help_M3_PopItemClick();
    void Help_M4_PopItemClick();
    void Help_CSV_Header_PopItemClick();
    void Help_M5_PopItemClick();
    void Help_SelectPopItemClick();
    // "行を指定して保存(&L)": the save-as-lines window for this document.
    void CHI_SaveAsLinesItemClick();
    // The editor control's file-use events: the file's user recorded in the instances' Work key.
    void ChildEditorDiskFileUsing(const QString& FileName, TFileUsingType FileUsingType);
    void ChildEditorIsDiskFileUsing(const QString& FileName, bool& IsUsing);
    // Connects the column-view items of the pop-up menu that work without the column window.
    void BindCsvItems();
    // Work-file transfers: the common work file (a folder asked for and locked against other
    // instances), the document's own work file and the memo files.
    void CHI_CopyCommonWorkFileSelItemClick();
    void CHI_CopyCommonWorkFileSelMoreItemClick();
    void CHI_CutCommonWorkFileSelItemClick();
    void CHI_CutCommonWorkFileSelMoreItemClick();
    void CHI_PasteSerialFromCommonWorkFileItemClick();
    void CHI_PasteBoxFromCommonWorkFileItemClick();
    void CHI_CopyWorkFileSelItemClick();
    void CHI_CopyWorkFileSelMoreItemClick();
    void CHI_CutWorkFileSelItemClick();
    void CHI_CutWorkFileSelMoreItemClick();
    void CHI_PasteSerialFromWorkFileItemClick();
    void CHI_PasteBoxFromWorkFileItemClick();
    void CHI_CopyMemoFileSelItemClick();
    void CHI_PasteSerialFromMemoFileItemClick();
    void CHI_PasteBoxFromMemoFileItemClick();
    // Copy or cut of the selection into the common work file (More appends); Guarded applies the
    // busy test and sets the working flags. The folder lock is held only while the command runs.
    void CopyCommonWorkFileSel(bool More, bool Guarded);
    void CutCommonWorkFileSel(bool More, bool Guarded);
    // The same into the document's own work file (no folder, no lock).
    void CopyWorkFileSel(bool More, bool Guarded);
    void CutWorkFileSel(bool More, bool Guarded);

    // Jump and word-wrap commands
    void CHI_FileTopItemClick();
    void CHI_FileEndItemClick();
    void CHI_MoveLastEditPosItemClick();
    void CHI_UpdateActiveFileItemClick();
    void CHI_SaveCurrentPosItemClick();
    void CHI_JumpSavePosItemClick();
    void CHI_EraseClipboardTextItemClick();
    void CHI_SelectAllItemClick();
    void CHI_WordWrapWinWidth_ItemClick();
    void CHI_WordWrapFixedWidth_ItemClick();
    void CHI_WordWrapRelease_ItemClick();
    // Switches word wrap: 1 at the window width, 2 at the fixed width, 3 at a fixed width just set,
    // 4 off; asks first for a large document as the options say. Nothing when nothing would change.
    void CHI_WordWrap(uint8_t Kind);

    // Transfer-method dialogs: each shows modally for the active document window.
    void CHI_LineEndCodeSetMethodItemClick();
    void CHI_CR_LF_MethodItemClick();
    void CHI_CtrlCodeEditMethodItemClick();
    // Character conversion: opens the modeless dialog afresh for the editor the commands aim at.
    void CHI_ChangeCharItemClick();
    // Moves through a part of a file (ChildEditorF_Part)
    // Each re-reads another part into this window through the main window's OpenFilePart; nothing
    // for a whole document, while another move runs, or when the source file cannot be opened.
    void OpenFilePartTop();
    void FilePart8_N(int32_t N);
    void OpenFilePartEnd();
    void FilePriorBtnMouseUp(Qt::KeyboardModifiers Shift);
    void FileNextBtnMouseUp(Qt::KeyboardModifiers Shift);
    // A position button (0 "|<", 1 "1/4", 2 "1/2", 3 "3/4", 4 ">|") released with Shift.
    void FilePartBtnMouseUp(uint8_t Button, Qt::KeyboardModifiers Shift);
    // Re-reads the part at AOffSet into this window and refreshes the strip's labels.
    void OpenFilePart(int64_t AOffSet);
    // "部分的にファイルを開く" and "ファイルを見る" from the window's menu.
    void CHI_FileOpenPartItemClick();
    void CHI_FileViewItemClick();
    void CHI_OpenFilePartTopItemClick();
    void CHI_OpenFilePartPriorItemClick();
    void CHI_OpenFilePartNextItemClick();
    void CHI_OpenFilePartEndItemClick();
    void CHI_ShowFileOpeBtnsItemClick();
    void ShowBtnsLabelClick();
    void MoveFileCenterBtnClick();
    // Adds "部分ファイル操作(&E)" to the File menu and wires the strip's buttons and labels.
    void MakeFilePartMenu();
    // "部分ファイル操作(&E)" is visible only for a part of a file.
    void ShowFilePartMenu();
    // The common tests of a move; false stops it.
    bool FilePartReady(bool NeedEditor);
    // Search and replace dialog
    // Find and Replace: the search dialog for a search or a replace in this document.
    void CHI_FindItemClick();
    void CHI_ReplaceItemClick();
    // The file searches, started by the main window with the dialog placed for this window.
    void CHI_DiskFindItemClick();
    void CHI_DefinedSearchFileItemClick();
    void CHI_SearchFolderItemClick();
    void CHI_Find();
    void CHI_Replace();
    // Multi-save, fixed word-wrap width, recent files and the other files of this document's folder
    void CHI_SaveFilesItemClick();
    // "指定幅設定(&S)": asks for the fixed width, then wraps at it when it changed something.
    void CHI_WordWrapFixedWidthSet_ItemClick();
    // "折り返し(&R)" opening: its width items show the widths they would wrap at.
    void CHI_WordWrap_ItemClick();
    // Adds the sub-menu "折り返し(&R)" with its four items to the Edit menu.
    void MakeWordWrapMenu();
    // The search menu's commands on the last hit: select it, move to its ends or to the ends of the
    // last replacement, freeze it, copy its word.
    void CHI_SelectSearchWordItemClick();
    void CHI_MoveTopSearchWordItemClick();
    void CHI_MoveBottomSearchWordItemClick();
    void CHI_MoveTopReplaceWordItemClick();
    void CHI_MoveBottomReplaceWordItemClick();
    void CHI_FreezeHotFoundItemClick();
    void CHI_CopySearchWordItemClick();
    // Adds those items to the search menu.
    void MakeSearchWordItems();
    // Forwarders of the recent-files window and of the open dialog on this document's folder.
    void CHI_RecentOpenFileItemClick();
    void CHI_OpenFileActiveDir_AllItemClick();
    void CHI_OpenFileActiveDir_ExtItemClick();
    void CHI_OpenFileActiveDir_SameItemClick();
    // Joined and divided files (ChildEditorF_Serial)
    void CHI_InsertFileSerial_PluralItemClick();
    void CHI_InsertFileSerial_DividedItemClick();
    void CHI_InsertFileBox_PluralItemClick();
    void CHI_InsertFileBox_DividedItemClick();
    void CHI_SaveDividedFileItemClick();
    // Memo-file settings and the File menu's refresh (ChildEditorF_Transfer)
    void CHI_MemoFileSetItemClick();
    void CHI_FileItemClick();
    // Search menu and the search-information line (ChildEditorF_Search)
    void CHI_FindNextItemClick();
    void CHI_ChangeFindDirItemClick();
    void CHI_Replace_StayItemClick();
    void CHI_Replace_FindNextItemClick();
    void CHI_ReplaceAllItemClick();
    void CHI_DoAccentSearchedWordItemClick();
    void CHI_DoShowSearchMenuItemClick();
    void CHI_RackSearchInfoApplyItemClick();
    void CHI_RackSearchInfoSaveItemClick();
    void CHI_ViewSearchWordFileItemClick();
    void CHI_ViewReplaceWordFileItemClick();
    void CHI_FindDirShow_HelpItemClick();
    void CHI_SW_HelpItemClick();
    void CHI_RW_HelpItemClick();
    // The search dialog for the document's stored settings, by the kind of its last search.
    void CHI_SearchSetInfoItemClick();
    // Shows or hides the search-information line (it turns over) and records it for the document.
    void CHI_ShowSearchMenuItem();
    // Makes ASearchData the document's search setting; the replace items follow its kind.
    void CHI_SearchInfoApply(const TSearchDatas& ASearchData);
    // Shows the document's search-word (IsSearchWord) or replace-word file in the file viewer.
    void ViewSearchWordFile(bool IsSearchWord);
    // The search-word editing instance hands the document's file to the instance that asked for it;
    // true when the post was answered. A missing file is told and nothing is posted.
    bool Post_SearchWord(bool IsSearchWord);
    void SearchWordBtnClick();
    void ReplaceWordBtnClick();
    // Ends the search-word editing instance (its work files deleted when the box is ticked).
    void FinishBtnClick();
    void WriteSearch_Doing_App();
    void ReadSearch_Doing_App();
    QPushButton* ReplaceWordBtn = nullptr;
    QPushButton* FinishBtn = nullptr;
    QCheckBox* DeleteWorkFileCheck = nullptr;
    void MakeSearchDoingBtns();
    void PlaceSearchDoingBtns();
    // Fills the drop-downs of the search-information line and adds "検索設定情報(&K)".
    void MakeSearchInfoItems();
    // Jump dialog
    void CHI_JumpPosItemClick();
    // Search-information window
    // Shows the search-information window for this document.
    void CHI_SearchInfoListItemClick();
};

struct TCommonOptionValues;
// Whether switching word wrap for a document with these last character and line indexes asks
// first: over the options' limits (millions of characters, tens of thousands of lines, as 64-bit
// products), or always when a checked limit is 0.
bool WordWrapNeedsQuestion(const TCommonOptionValues& Options, int64_t LastCharIndex, int64_t LastReturnCharY);

// The program-wide values of the document windows.
struct TChildEditorDatas {
    // 1 the next document opens read-only, 2 writable, other: as the document itself says.
    uint8_t OpenReadOnlyType = 0;
    // Set for the time one document window's IsWordWrap is kept across a rename.
    bool IsWordWrap_FileRenaming = false;
};
TChildEditorDatas& ChildEditorDatas();

// ---- what other windows ask about the document windows
// The editor control of the main window's active document window; nil when there is none.
TEditors* GetActiveChildEditor();
// The selected tab's number (from 1) when a document window with an editor is active; else 0.
int32_t GetTabNumber();
// "No." + GetTabNumber, or empty for 0.
void GetTabNumberStr(QString& S);
// "No." + tab number + three blanks + the active document's file-name part; empty without one.
void GetActiveFileName(QString& S);
// Whether row Index of the work-file panel shows "●" in its open-state column.
bool IsActiveWorkFile(int32_t Index);
// Whether some document window holds a document that has no file name yet.
bool CheckIsNewFileOpening();
// Fills Info from the first open document window whose document is FileName; false when none holds it.
bool GetFileInfo(TFileInfo& Info, const QString& FileName);
// The information text of an open document (four lines).
void GetWorkFileInfoStr(TCommonData* CommonData, bool IsTextWindow, QString& S);
// The question text before a document is saved to FileName; empty without a record.
void GetMsgWhenSave(TCommonData* CommonData, const QString& FileName, bool IsTextWindow, QString& S);
