// TEditorMainForm: the main window. For now it holds what the editing windows ask of it: which
// editor control the commands act on (GetEditors with its kind EditorsType), freezing that
// control's selection, moving its caret to an end of the selection, and opening the single
// text-selection window.
// Invariant: EditorsType is 0 exactly when the last GetEditors found no editor control.
#pragma once

#include <QPointer>
#include <QRect>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "AppWinFix.h"
#include "foundation/M_Types.h"
#include "Mireza_Datas.h"

class QAction;
class QCheckBox;
class TEditorStatusBar;
enum TTimerActive : uint8_t;
class QMdiArea;
class QMenuBar;
class QMenu;
class QTabBar;
class TChildEditorForm;
class TCustomEditor;
class TEditors;
class TSearch;
struct TEdgeRect;
struct TSerialFilesListInfo;
struct TDropFileInfo;
enum TFileType : uint8_t;

// The main window's state before a system command.
enum TMainWindowState : uint8_t { mwsNormal, mwsMinimized, mwsMaximized, mwsTempMaxWindow };

// Window commands that requests carry out on the main window.
constexpr uint32_t SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030, SC_CLOSE = 0xF060, SC_RESTORE = 0xF120;

class TEditorMainForm : public TCustomMainForm {
    Q_OBJECT
  public:
    // Becomes the instance's main window (MirezaDatas().MainForm).
    explicit TEditorMainForm(QWidget* Parent = nullptr);
    ~TEditorMainForm() override;

    // The editor control that editing commands act on: the active document window's; nil when
    // there is none. Sets EditorsType (1 a document window, 0 none).
    TEditors* GetEditors();
    // Freezes (result 1) or unfreezes (result 2) the selection of GetEditors' control after asking;
    // 0 when nothing changed (no selection, or No). The question is centred on Control.
    uint8_t DoFreezeSelection(QWidget* Control);
    // The caret of GetEditors' control to the start (IsTop) or the end of its selection.
    void MoveCursorSelect(bool IsTop);
    // Opens the text-selection window as the single instance (a showing one is closed first), owned
    // by Owner, with Control as its DialogParent, modeless.
    void SelectText(QWidget* Owner, QWidget* Control);

    // ---- What other instances' requests and the application's message filter ask of the main
    // window. The window-state routines act on this window; the others belong to the commands of
    // later work, which completes them (until then they do nothing, and nothing is open).
    // Restores the application when it is minimised.
    void Application_Restore();
    // Carries out a window command (SC_RESTORE, SC_MAXIMIZE, SC_MINIMIZE) on this window.
    void SysCommand(uint32_t Command);
    // Runs the memo-file item "MemoFile" + number + "_PopItem" that the key code Key picks (1-9 from
    // the keys 1-9, 1-26 from A-Z, the code less 0x60 from 0x61-0x7A); nothing when there is none.
    void OpeMemoFile(uint16_t Key);
    // Asks the window to close once the current message is handled.
    virtual void AppQuit();
    // Opens the file AFileName as the document AWindowName, or brings its window to the front when
    // it is open here already; another instance holding the document is asked first.
    virtual void OpenFile(const QString& AFileName, const QString& AWindowName, TCharacterCodeType CharCode = ccAuto,
                          int32_t ALineEndCodeSet = -1, uint8_t ACtrlCodeSet = 3, bool AIsInvalidLineEndCode = true);
    // Closes the open document DocName; true when one was open and had a file name.
    virtual bool CloseFile(const QString& DocName);
    // Whether the document window of DocName is busy; false when there is none.
    virtual bool IsWorking(const QString& DocName);
    // The document name of the active document window with an editor; empty when there is none.
    virtual QString ActiveChildDocName();
    // Saves the active document window's state as on deactivation; the instance's shared state too.
    virtual void SaveWhenDeactiveA() {}
    virtual void SaveAppInfoWhenDeactive() {}
    // Re-reads settings that another instance changed and applies them.
    virtual void RegisRead_MemoFileDir() {}
    virtual void SetMemoFileItemInfos() {}
    virtual void RegisRead_ToolBar() {}
    virtual void ToolBarChanged() {}
    virtual void RegisRead_ShortCut() {}
    virtual void SetShortCutKeys() {}
    virtual void RegisRead_UseTempMaxWindow() {}
    // Enables or disables the commands across instances in every menu.
    virtual void DoSetAppMenuItem_Enabled(bool Enabled);
    // Fits the window-state controls and the child windows to a new size.
    virtual void SetWindowControl(bool Initial);
    virtual void ModifyChildFormPosition() {}
    // The open commands, as if chosen from the menu.
    virtual void FileOpenItemClick();
    virtual void OpenSerialFilesItemClick() {}
    virtual void OpenDividedFilesItemClick() {}
    // Activates the next (previous) window tab.
    virtual void MoveCurrentNext();
    virtual void MoveCurrentPrior();
    // The focus kind: 0 the main window, 1 a document window, 2 the result list.
    uint8_t FCurrentFocus = 0;

    // ---- Document windows and the window order (EditorMainF_Windows).
    // The active document window; nil when none.
    QPointer<TChildEditorForm> FActiveChild;
    // The active document window: FActiveChild, else the MDI area's active one; nil when none.
    TChildEditorForm* ActiveChildForm() const;
    // The document windows in the MDI area's creation order.
    QList<TChildEditorForm*> ChildForms() const;
    // Creates the document window of the current-open values in the MDI area and shows it.
    TChildEditorForm* CreateChildEditor();
    // The document names in window order; one tab of FileNameTabControl per entry, in that order.
    QStringList FWindowTabStr;
    QTabBar* FileNameTabControl = nullptr;
    bool FTabMoving = false, MouseTabChanged = false;
    int32_t TabIndex_Popup = -1;
    // 1-based position of AFileName in the window order; count + 1 when absent.
    int32_t GetWindowIndex(const QString& AFileName) const;
    // The document window of AFileName; nil when none.
    TChildEditorForm* GetChildFormFrom(const QString& AFileName) const;
    // The tab caption of AFileName at position AIndex.
    QString GetTabName(const QString& AFileName, int32_t AIndex) const;
    // Every tab caption formed again.
    void ResetWindowTabFileName();
    // The menu bar shows ChildMenu's menus (the active document window's); nil gives back the
    // window's own menus.
    void MergeChildMenu(QMenuBar* ChildMenu);
    QList<QAction*> FMainMenuActions;
    // The tabs take the colours and font styles of the common options: the current tab its own.
    void FileNameTabControlDrawTab();
    // Activates the document at position AIndex, wrapping around.
    void ActivateFile(int32_t AIndex);
    void MoveCurrentTop();
    void MoveCurrentPrior2();
    void MoveCurrentNext2();
    void MoveCurrentLast();
    void TabScroll(int32_t Delta);
    void ScrollTop();
    void ScrollPrior2();
    void ScrollPrior();
    void ScrollNext();
    void ScrollNext2();
    void ScrollLast();
    void MoveTabTop();
    void MoveTabPrior2();
    void MoveTabPrior();
    void MoveTabNext();
    void MoveTabNext2();
    void MoveTabLast();
    void MoveTab(int32_t NewIndex);
    void MoveTabA(int32_t AIndex, int32_t NewIndex, bool DoActivate);
    // Renumbers the window list and the work-file panel from the window order.
    void WindowsListMove(int32_t FromIndex, int32_t ToIndex);
    void SetChildWindowName(int32_t AIndex);
    void SetAllWindowNames();
    // The main window's caption with the option choice's name.
    void SetCaption_Option();
    // The name of the current OptionSelectMethod; empty for a value without one.
    QString GetUseOptionName() const;
    void SetOptionSelectMethod(uint8_t Index);
    // The choice menu of OptionSelectMethod ("(&0)今後使うオプション：キャンセル" and thirteen items).
    QMenu* UseOptionPopupMenu = nullptr;
    // Opens UseOptionPopupMenu at the mouse with the current choice checked.
    void UseOptionItemClick();
    void PopupMenu_UseOptionA(const QPoint& Pos);
    // Closes the document window of the tab at TabIndex_Popup.
    void CloseTabDocument();
    // A document window shown for the first time takes its place in the window order.
    void PlaceNewTab(TChildEditorForm* Child);
    // A closing document window leaves the window order.
    void RemoveWindowTab(TChildEditorForm* Child);
    // The tab menu for tab AIndex; false without an active document window or for a negative index.
    bool PopupMenu_FileNameTabControl(int32_t AIndex);
    QMenu* TabPopupMenu = nullptr;

    uint8_t EditorsType = 0;
    // The files a joined or divided open reads into the next document window, and whether that
    // window is to read them.
    std::unique_ptr<std::vector<TSerialFilesListInfo>> FSerialFiles;
    bool FOpeningSerialFiles = false;
    // The document's bookmarks to and from its "BookMark.wrk" (EditorMainF_BookMark).
    void SaveBookMarkInfo(TEditors* AEditors);
    void LoadBookMarkInfo(TEditors* AEditors);
    // The editor control of the active document window (document windows set it when activated).
    QPointer<TEditors> ActiveChildEditors;

    // ---- Life cycle: creation, showing, activation, system commands and the closing chain.
    // Creates what the window holds and reads its settings; a failure sets FormCreateFailed after
    // reporting "EditorMainF -> FormCreate".
    void FormCreate();
    // The initial values of the window's fields and of the program-wide values it owns.
    void InitDatas();
    // Disables the items a search-word editing instance does not offer.
    void DecreaseMainMenuItems();
    void FormShow();
    // Every activation of the window; the first one fits the window into the work area.
    void FormActivate();
    // The instance becomes active or loses activation.
    void AppActivate();
    void AppDeactivate();
    // The close request (system command SC_CLOSE): true when the close goes on.
    bool CloseRequest();
    // The closing check: CanClose false keeps the window open.
    void FormCloseQuery(bool& CanClose);
    // The closing work once the window may close.
    void FormClose();
    // The desktop session ends: the closing chain runs with the question of the session's end first;
    // false when the instance stays (the session is then asked to wait).
    bool QueryEndSession();
    // Asks every other visible window of the instance to close; true when at least one was asked.
    bool CloseAllDialogBox();
    bool CloseAllDialogBoxA();
    // Asks every top-level window but this one to close, first to last.
    void CloseFormAll();
    // Clears this instance's handle slots AppChange, AppClose, AppDeactive and its activation flags.
    void ResetApp_Regis();
    // Starts another instance of the program (the run's driver may name another program).
    static void AppExecItemClick();
    // The shared panel state the last instance saves when it closes.
    virtual void SaveAppInfoWhenClose() {}
    // The window's state as a system command finds it.
    TMainWindowState CurrentMainWindowState() const;
    // Whether a multi-file save is running (a close is refused meanwhile).
    bool IsSaveFilesRunning() const;

    bool Created = false;           // the first activation has been handled
    bool AppClosing = false;        // the close has passed its checks
    bool FQueryEndSession = false;  // the desktop session is ending
    TMainWindowState MainWindowState = mwsNormal;
    bool SearchWordEditing = false;
    quint64 SearchWordCallerHandle = 0;
    QString SearchWordFileName;
    bool SearchWordFileOpened = false;
    QMdiArea* MDIClient = nullptr;
    QMenu* MainPopupMenu = nullptr;
    QPointer<QWidget> FirstPaintWatched;  // the client whose first paint the run's driver hears of

    // Saving (EditorMainF_Save)
    // Saves the active document: AType 1 overwrite, 2 clone, 3 one document of a multi-file save;
    // DoType takes the question's answer, MethodType the internal method (0 overwrite, 1 save as,
    // 2 serial name). True when the document was written.
    bool FileSaveActiveFile(uint8_t AType, uint8_t& DoType, QString& SerialNumberFormat, uint8_t& MethodType);
    // The new file name the user chose for NowName; empty when cancelled.
    // Places AForm at this window's top left, inside the work area.
    void SetPosForm_LeftTop(QWidget* AForm);
    // Saves AEditor's document under a name asked for (AFileType ftPlane, ftClosing, ftDiskSearch);
    // true when a file was written.
    bool SaveAsMenu(TCustomEditor* AEditor, uint8_t AFileType, QWidget* AControl);
    // Reopens the active document under NewName at the same tab position.
    void ChangeFileName(const QString& NewName);
    // Saves AEditor's selection as a new file; true when a file was written.
    bool SaveAsFileSel(TCustomEditor* AEditor, QWidget* AControl);
    // Appends AEditor's selection to a file: 0 nothing saved, 1 saved as a new file, 2 appended.
    uint8_t SaveAsFileSelAdd(TCustomEditor* AEditor, QWidget* AControl);
    // The result list's save-as and selection saves (the list window is not built yet: nothing).
    void DSL_FileSaveAsItemClick();
    uint8_t SaveAsFileSelText_DSL(bool Append, bool FromMenu);
    // The multi-file save through the work-file panel.
    void SaveFilesItemClick();
    void DSL_SaveFilesItemClick();
    void SaveFiles_Do();
    // The no-document menu's overwrite item does nothing.
    void FileSaveItemClick() {}
    // A document is closed to be reopened under another name.

    // ---- Command routing (EditorMainF_Commands)
    // The clipboard held text when the menus were last brought up to date.
    bool HasText = false;
    // The window arrangements include minimised document windows.
    bool FIncludeMinWins = false;
    // The active pane of GetEditors' control; nil when none.
    TCustomEditor* GetActiveEditor();
    // The control a dialog opened from the menu belongs to: the viewer's control, the result list or
    // this window.
    QWidget* GetCurrentForm();
    // The result list is the current text; it is showing and holds text.
    bool IsFileSearchListFocus() const;
    bool ExistsFileSearchListData() const;
    // A document window with its editor control is active and has the focus.
    bool IsCurrentEditorFocus() const;
    // The selected window tab; -1 without the tab strip.
    int32_t CurrentTabIndex() const;
    // Index among the document windows of the one named AFileName; -1 when none.
    int32_t GetMDIChildIndex(const QString& AFileName) const;
    // The document window of the AIndex-th tab; FActiveChild for a negative index or an unknown name.
    TChildEditorForm* GetTabOrderForm(int32_t AIndex) const;
    // Repaints the active document window's editor control.
    void PaintActiveEditor();
    // The instance items of the main menu enabled or disabled.
    void SetAppMenuItem_Enabled_Main(bool Value);
    // A property dialog this instance opened is still on screen.
    bool IsFilePropertyDlgShowing();
    // Repaints the window and, unless the instance is busy, shows the About box.
    void HelpAboutClick();
    // Adds the folder of AFileName to the folder history.
    void RegisWrite_OpenDir(const QString& AFileName);
    // ---- The window list (EditorMainF_Windows)
    // Makes the instance's window list once.
    void CreateWindowsListForm();
    // The window list with its tab-operation strip, opened from the main window's command.
    void WindowsListItemClick();
    // Shows the window list (restored, raised or shown at the current tab's row), the strip as ShowPanel says.
    void ShowWindowsListForm(QWidget* AControl, bool ShowPanel);
    // The window list's current row becomes the row of the current tab.
    void SetWindowsListItemIndex();
    // A right click on the tab strip at tab AIndex (-1 beside the tabs): the tab menu, else the window list.
    void FileNameTabControlRightClick(int32_t AIndex);
    // Runs button Button (TWindowTabButton) of the window list's strip in mode ChangeType (TWindowChangeType).
    void WindowsListTabOperation(uint8_t ChangeType, uint8_t Button);
    // The document window in front keeps its blocks in memory; the one it replaces drops them.
    QPointer<TChildEditorForm> FInFrontChild;
    void SetInFrontChild(TChildEditorForm* Next);
    // The web browser's program file from the favourite-sites settings (empty when that file is gone).
    void SetBrowserName();
    // The chosen browser, else the system's own; tells the user how to choose one when there is none.
    QString GetBrowserName();
    void ShowBrowserMsg();
    // Opens the help on the control-code methods.
    void CtrlCode_Help_PopItemClick();
    // Closing documents, bookmarks, file sets
    bool IsNewFileClosingForReopen = false; // a new document closes so that it can open again
    bool DoStop = false;                    // the stop of a save of several documents was confirmed
    // The save the close question offers for the document of Child (the save-as dialog on its active
    // pane); true when the file was written.
    virtual bool SaveAsMenu_Closing(TChildEditorForm* Child);
    // Asks for a new file name with the save dialog, proposing NowName; empty when cancelled.
    virtual QString GetNewFileName_Save(const QString& NowName);
    // Closes every document window (menu: DoMenu; program end: DoFinish); true when none is left.
    bool CloseAllFiles(bool DoMenu, bool DoFinish);
    void CloseAllWindowItemClick();
    void ExitItemClick();
    // Closes the documents ACloseType names, deciding once what happens to the changed ones.
    void CloseFiles_Defined(TCloseFilesType ACloseType);
    // The tabs ACloseType concerns: first and last index (-1 when none) and their count.
    void GetClosingFilesRange(TCloseFilesType ACloseType, int32_t& AFirst, int32_t& ACount, int32_t& ALast) const;
    // The extension filter of ACloseType: the reference extension, same or different, filter on.
    void Get_Ext_IsSameExt(TCloseFilesType ACloseType, QString& AExt, bool& IsSame, bool& DoFilter) const;
    // The changed documents among those ACloseType closes; ACloseCount becomes the count that pass the
    // filter. -1 when there is no range.
    int32_t GetChangeFileCount(TCloseFilesType ACloseType, int32_t& ACloseCount) const;
    // The chosen ConfirmWhenClosingType, or -1 when the confirmation was cancelled.
    int32_t GetConfirmWhenClosingMethod(TCloseFilesType ACloseType, int32_t ACloseCount, int32_t AChangeCount);
    QString GetCloseTypeStr(TCloseFilesType ACloseType, bool ForCaption) const;
    // Saves the changed documents ACloseType concerns; false when skipped, stopped or invalid.
    bool SaveChangedFiles(TCloseFilesType ACloseType);
    void CloseChildForm_Serial(const QString& AFileName, bool DoConfirmSave);
    void ActivateFile_CloseFiles(const QString& ActiveFileName);
    void TabPopupMenuPopup();
    void Tab_Close_Self_PopItemClick();
    void Tab_Close_All_PopItemClick();
    void Tab_Close_NonActive_PopItemClick();
    void Tab_Close_Forward_PopItemClick();
    void Tab_Close_Backward_PopItemClick();
    void Tab_Close_Active_Same_Ext_PopItemClick();
    void Tab_Close_Active_Different_Ext_PopItemClick();
    void Tab_Close_Same_Ext_PopItemClick();
    void Tab_Close_Different_Ext_PopItemClick();
    void Tab_DoShowConfirmWhenClosingForm_PopItemClick();
    void Tab_Help_PopItemClick();
    // Adds the close family's items of the tab menu that the strip does not make and connects them all.
    void AddTabCloseItems();
    // Bookmarks: the bookmark window, a bookmark deleted in open windows, open windows by name.
    void BookMarkItemClick();
    void ShowBookMarkForm();
    void DeleteEditorsBookMark(const QString& AFileName, const QString& ABookMarkID, uint8_t DoEdit_BookMarkType,
                               const QString& ABookMarkName);
    bool IsExistsChildEditor(const QString& AWindowName);
    bool IsExistsChildEditor_BM(const QString& AWindowName, bool& AReadOnly);
    // File sets and the documents open at the last exit.
    void OpenSavedFileSetItemClick();
    void CloseFileSetItemClick();
    void SaveCurrentFileSetItemClick();
    void ReleaseFileSetItemClick();
    void CheckExistsFileSet();
    void SaveFiles_Finish();
    void OpenFiles_Finish();
    void OpenFiles_FinishItemClick();
    // Search object
    TSearch* FSearch = nullptr;  // the program's one search object, from creation to closing
    // Frees the search object, writing its settings back (nothing when there is none).
    void ReleaseSearchObject();

  protected:
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  public:
    // ---- Status bar and following the active document (EditorMainF_StatusBar, EditorMainF_ScrollWith)
    // The bar of eight panels; panels 0 to 6 show the active document's caret and modes.
    TEditorStatusBar* EditorStatusBar = nullptr;
    // TCaretPosType: 0 cpNormal, 1 cpReal, 2 cpCharIndex.
    uint8_t FCaretPosType = 0;
    int64_t FCurrentCharIndex = 0;
    QString FCurrentUseLineEndCodeStr, FCurrentUseCtrlCodeStr;
    QMenu* LineEndCodePopupMenu = nullptr;
    QMenu* CtrlCodePopupMenu = nullptr;
    // Creates the bar and its three menus (once).
    void MakeEditorStatusBar();
    // Font, height, panel widths and visibility from the common options.
    void SetStatusBar();
    // Panels 0 to 6 from a caret report of the active document.
    void DrawCaretPos(long double ScaleIndex, long double Index, long double Line, long double WrapIndex,
                      long double WrapLine, long double PageLine, long double Page, long double PageLines,
                      long double CharIndex, long double TotalChars, long double TotalLine, long double TotalReturn,
                      char16_t CurWChar, char16_t NextWChar);
    // Asks the active document's editor control to report its caret again.
    void DrawEditorCaretPos();
    void DrawStatusBar_Option();
    void DrawStatusBar_UseLineEndCode();
    void DrawStatusBar_CtrlCode();
    // Empties every panel.
    void ResetEditorStatusBar();
    // Panel 3: "挿入" or "上書き".
    void ChangeInsertMode(bool DoInsert);
    // The active document window's undo items follow the editor.
    void ChangeUndoState(bool CanUndo, bool CanRedo);
    // A mouse button went down on the bar at X (Double: a double click).
    void EditorStatusBarMouseDown(Qt::MouseButton Button, bool Double, int32_t X);
    void EditorStatusBarMouseUp();
    void PopupMenu_UseLineEndCode(const QPoint& Pos);
    void PopupMenu_CtrlCode(const QPoint& Pos);
    void LineEndCodeTypeItemClick(QAction* Item);
    void InputCtrlCodeItemClick(QAction* Item);
    void InputCtrlCodeList_PopItemClick(QAction* Item);
    void ShowCtrlCodeList_PopItemClick(QAction* Item);
    void SetInputCtrlCodePopItem_Checked(int32_t AIndex);
    // Enables a dialog's C1 check box unless the current editors' work files are Shift_JIS.
    void SetCtrlCode_1_Check(QCheckBox* ACheckBox, bool IsTrue);
    // The other document windows follow the active one's scrolling and caret.
    void DoHorzScrollWith(int32_t DeltaCharX, TTimerActive TimerActive, bool IncreaseScroll, bool PageScrolling);
    void DoMoveCurCharXWith(int32_t DeltaCharX);
    void DoMoveCurCharYWith(int64_t DeltaCharY);
    // True when every other showing document window can follow.
    bool CouldScrollWith();

  private:
    bool firstPainted_ = false;
    bool shown_ = false;

  public:
    // ---- Opening (EditorMainF_Open)
    // Stores the creation values and creates the document window as FActiveChild, the instance busy
    // meanwhile; nil when no window could be made.
    TChildEditorForm* CreateChildEditor(TCharacterCodeType CharCode, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet,
                                        bool AIsInvalidLineEndCode, const QString& AWindowName,
                                        const QString& AFileName);
    // 0 do not open, 1 the other instance shows the file, 2 the other instance closed it, 3 open.
    uint8_t GetFileOpenType(const QString& AFileName);
    // The handle of the instance busy with AFileName (this one's own when it is busy here); 0 none.
    quint64 IsFileWorking(const QString& AFileName);
    // CloseFile, a short wait, then the document's work files go.
    void Close_DeleteFile(const QString& AFileName);
    // True, after telling the user, when another instance has AFileName open.
    bool IsOpeningByOtherApp_Msg_Open(const QString& AFileName, bool IsOpenFilePart);
    bool IsOpeningByOtherApp_Msg_WFF(const QString& AFileName);
    bool IsOpeningByOtherApp_Msg_Close(const QString& AFileName);
    // The "open" command from the main menu and from the result list's menu.
    void DSL_FileOpenItemClick();
    void FileOpen_Do();
    // The system open dialog of the kind AFileType; then OpenFileA. True when something was opened.
    bool OpenFile_Dlg(TFileType AFileType, const QString& ADir, const QString& AExt);
    // The program's open dialog (shown when ShowDlg) and the open it asks for; true when something
    // was opened.
    bool OpenFileA(TFileType AFileType, const QString& AFileName, TCharacterCodeType ACharCode,
                   uint8_t AWorkFileCharCodeType, bool AEncodeUTF8, int32_t ALineEndCodeSet, bool ShowDlg);
    // A new empty document named by the time or by the counter (DoMenu: started from the menu).
    void FileNewItemClick();
    void FileNew(bool DoMenu);
    // Opens the files of the command line this instance was started with (once).
    void OpenParamFileName();
    // The window takes dropped files from now on.
    void InstallFileDrops();
    // Opens (or in view mode views) the files dropped on the main window.
    void WMDropFiles(const QStringList& FileNames);
    // Opens the listed files one by one with the progress window and the same-name question.
    void DropFiles(const QList<TDropFileInfo>& AList);
    // How to open AFileName that is in use (AUseType 1 open, 2 work files): AOpenName and AMethod
    // (0 open, 1 under AOpenName, 2 replace, 3 nothing).
    void WhatOpenFileName(const QString& AOpeName, uint8_t AUseType, QString& AOpenName, const QString& AFileName,
                          uint8_t& AMethod);
    // Re-reads another byte range of AFileName into the window of its part APartFileName.
    void OpenFilePart(const QString& AFileName, QString APartFileName, uint8_t AWorkFileCharCodeType,
                      bool AEncodeUTF8, TCharacterCodeType ACharCode, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet,
                      bool AIsInvalidLineEndCode, int64_t AOffSet, int64_t AReadSize, int32_t AWF_CharNum,
                      bool AWF_CharNumDefine);
    // The program's open dialog asking only for another document name for AFileName; the name (empty
    // when refused) with its encoding in ACharCode.
    QString GetAnotherOpenFileName(const QString& AFileName, TCharacterCodeType& ACharCode);
    QString GetAnotherOpenFileName(const QString& AFileName);
    // The active document's encodings after a re-read, and its row in the lists.
    void SetList_CharCodeNameA(QWidget* AForm, TCharacterCodeType ACharCode, TCharacterCodeType AWorkFileCharCode);
    // A closing document with unsaved changes asks the four-way changed-file question (false: it goes
    // straight to the work-folder question).
    bool DoQuestionWhitchSave = true;
    // The dialog's reference form and whether the result list's menu started the command.
    bool FileOpenFromDSL = false;
    // The stamp of the last new document named by the time.
    QString LastNewFileStamp;

    // Partial open, viewing, comparing and the work-file panel (EditorMainF_Panels)
    // "部分的にファイルを開く": the modeless partial open dialog, filled from a part's window.
    void FileOpenPartItemClick();
    void ShowFilePartOpenForm();
    // "ファイルを見る": the dialog chooses a file, the viewer shows it.
    void FileViewItemClick();
    void FileView_Do();
    // The partial open dialog as a viewing dialog of type AType (2 choose, 3 change the viewer AForm).
    void ShowFileViewForm(class TFileViewerForm* AForm, uint8_t AType, QWidget* AControl, int64_t AReadSize,
                          int64_t AOffSet, TCharacterCodeType ACharCode, const QString& AFileName, uint8_t AFocusType,
                          uint8_t AOpenType);
    // The names of the two documents to compare, set by the compare-settings window.
    QString FUseCompareFileName_A, FUseCompareFileName_B;
    void ExecuteCompareFileWithItemClick();
    // Compares the two chosen documents with both names locked; no lock stays when either is refused.
    void ExecuteCompareFileWith();
    void WorkFilerItemClick();
    void ShowWorkFilerForm();
};

// The window bounds moved fully into the work area (left and top edges win over right and bottom).
QRect FitIntoWorkArea(const QRect& Bounds, const QRect& Work);
// The bounds of a maximised main window in the work area Work with the frame width Frame: the whole
// area with the frame outside it, or, with UseTemp, the rectangle T with the frame outside only where
// T touches the area's edge. Rectangles as left, top, right, bottom with the right and bottom outside.
TEdgeRect MaximizedBounds(const TEdgeRect& Work, int32_t Frame, bool UseTemp, const TEdgeRect& T);

// The instance's main window, or nil before it exists.
TEditorMainForm* EditorMainForm();
