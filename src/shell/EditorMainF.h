// TEditorMainForm: the main window: the menus, toolbars and status bar of the active document, the
// document windows with their tab strip and window order, the open, save and close commands, the
// search commands and the docked folder-search result list, the requests of other instances, the
// life cycle from start to the close chain, and what the editing windows ask of it: which editor
// control the commands act on (GetEditors with its kind EditorsType), freezing that control's
// selection, moving its caret to an end of the selection, and opening the single text-selection
// window.
// Invariant: EditorsType is 0 exactly when the last GetEditors found no editor control.
#pragma once

#include <QPointer>
#include <QRect>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "AppWinFix.h"
#include "foundation/M_Types.h"
#include "foundation/Mireza_Types.h"
#include "Mireza_Datas.h"
#include "platform/LineEnds.h"

class QAction;
class QCheckBox;
class QFont;
class QTreeView;
class TM_ListView;
class TEditorStatusBar;
enum TTimerActive : uint8_t;
class QMdiArea;
class QMenuBar;
class QMenu;
class QTabBar;
class QTabWidget;
class QToolBar;
class TChildEditorForm;
class TOpenSerialFilesForm;
class TCustomEditor;
class TEditors;
class TSearch;
enum class TSearchType : uint8_t;
enum TSearchWindowType : uint8_t;
struct TSearchDatas;
struct TEdgeRect;
struct TSerialFilesListInfo;
struct TDropFileInfo;
struct TCommonData;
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

    // The editor control that editing commands act on: the file viewer's, the result list's or the
    // active document window's; nil when there is none. Sets EditorsType (3, 2, 1; 0 none).
    TEditors* GetEditors();
    // Freezes (result 1) or unfreezes (result 2) the selection of GetEditors' control after asking;
    // 0 when nothing changed (no selection, or No). The question is centred on Control.
    uint8_t DoFreezeSelection(QWidget* Control);
    // The caret of GetEditors' control to the start (IsTop) or the end of its selection.
    void MoveCursorSelect(bool IsTop);
    // Opens the text-selection window as the single instance (a showing one is closed first), owned
    // by Owner, with Control as its DialogParent, modeless; nothing while the instance is busy.
    void SelectText(QWidget* Owner, QWidget* Control);
    // The main menu's text selection and selection freeze, for the text GetEditors names.
    void SelectTextItemClick();
    void FreezeSelectionItemClick();

    // ---- What other instances' requests and the application's message filter ask of the main
    // window.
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
    virtual void OpenFile(const QString& AFileName, const QString& AWindowName,
                          TCharacterCodeType CharCode = ccAuto, int32_t ALineEndCodeSet = -1,
                          uint8_t ACtrlCodeSet = 3,
                          bool AIsInvalidLineEndCode = plat::kDefaultIsInvalidLineEndCode);
    // Closes the open document DocName; true when one was open and had a file name.
    virtual bool CloseFile(const QString& DocName);
    // Whether the document window of DocName is busy; false when there is none.
    virtual bool IsWorking(const QString& DocName);
    // The document name of the active document window with an editor; empty when there is none.
    virtual QString ActiveChildDocName();
    // Saves the active document window's state as on deactivation.
    virtual void SaveWhenDeactiveA();
    // Saves the instance's shared state as on deactivation: the folder-search result list.
    virtual void SaveAppInfoWhenDeactive();
    // Reloads the state all instances share after another one was deactivated or closed: the
    // memo-file menu, the file-set items and the window-arrangement items.
    void LoadAppInfoWhenActive();
    // Re-reads settings that another instance changed and applies them.
    virtual void RegisRead_MemoFileDir();
    virtual void RegisRead_ToolBar();
    virtual void ToolBarChanged();
    virtual void RegisRead_ShortCut();
    virtual void SetShortCutKeys();
    virtual void SetMemoFileItemInfos();
    virtual void RegisRead_UseTempMaxWindow();
    // Enables or disables the commands across instances in every menu.
    virtual void DoSetAppMenuItem_Enabled(bool Enabled);
    // Fits the window-state controls and the child windows to a new size.
    virtual void SetWindowControl(bool Initial);
    virtual void ModifyChildFormPosition() {}
    // The open commands, as if chosen from the menu.
    virtual void FileOpenItemClick();
    virtual void OpenSerialFilesItemClick();
    virtual void OpenDividedFilesItemClick();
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
    // Makes Next the active document: the one active until now is deactivated, and Next's activation
    // (its menus, tool buttons, status bar and records) runs unless it already ran since Next came to
    // the front. Every way a document comes to the front goes through here.
    void ActivateChild(TChildEditorForm* Next);
    // The document whose activation ran last and still holds; nil after a deactivation.
    QPointer<TChildEditorForm> FActivatedChild;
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
    // The extension table from the menu or the work-file panel's menu; shown modally over AControl.
    void Ext_OptionItemClick();
    void DSL_Ext_OptionItemClick();
    void Ext_Option_Do();
    void SetExt_OptionFile(QWidget* AControl);
    void PopupMenu_UseOptionA(const QPoint& Pos);
    // ---- The common options dialog (EditorMainF_Options)
    // "共通オプション(&M)" of the main window: the dialog placed for the main window.
    void CommonOptionItemClick();
    // The guarded showing (refused while busy or while another instance shows the dialog); the busy
    // flag, the result list's folder lock and the tab strip's watcher are restored on every way out.
    void ShowCommonOption();
    // Shows the dialog modally and applies what it returns, here and in the instances the user picks.
    void SetCommonOption();
    // Moves the data folder's contents from OldDir to NewDir (copy, check, then the old folder's own
    // entries deleted; an empty or missing OldDir gives the shipped defaults). False, with OldDir
    // back in use and a message, when the folders nest or the copy failed.
    bool MoveAppDataDirFile(const QString& OldDir, const QString& NewDir);
    // Offers the applied change to the other instances ("共通オプションの設定").
    void SetCommonOption_OtherApp();
    // The dialog's new-file name is disabled while a document that was never named is open.
    void SetEnabled_NewFileNameComboBox();
    // ---- The window-options dialog (EditorMainF_Options)
    // "個別オプション(&O)": the dialog on its settings page.
    void IndividualOptionItemClick();
    // The dialog on its settings page placed over AControl (AOptionShowType 2: for a file being
    // opened); DoMenu: called from a menu, refused while busy. Executes the options on OK.
    void ShowIndividualOption(QWidget* AControl, bool DoMenu, uint8_t AOptionShowType);
    // The dialog on the page AName for the active document.
    void OpenOptionForm(const QString& AName, bool DoMenu);
    // The page items ("スクロールバー(&S)" ... "禁則処理(&P)"): Index 0 to 8.
    void OptionPageItemClick(int Index);
    // The inner page control of page Index of the dialog; none for a page without sub-pages.
    QTabWidget* GetChildPageControl(int Index) const;
    // Focus to the active pane of the active document.
    void ActivateChildForm();
    // Closes the document window of the tab at TabIndex_Popup.
    void CloseTabDocument();
    // A document window shown for the first time takes its place in the window order.
    void PlaceNewTab(TChildEditorForm* Child);
    // A closing document window leaves the window order.
    void RemoveWindowTab(TChildEditorForm* Child);
    // The tab menu for tab AIndex; false without an active document window or for a negative index.
    bool PopupMenu_FileNameTabControl(int32_t AIndex);
    // Where tab AIndex's menu opens, on the screen: the tab's bottom left with the strip at the top,
    // else its top left; (-9999, -9999) without the strip or for a negative index.
    QPoint GetTabRectPt(int32_t AIndex) const;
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
    // The shared state the last instance saves when it closes: the folder-search result list.
    virtual void SaveAppInfoWhenClose();
    // The menu loop of the window's menus: entered when the first of them opens, from the menu bar
    // (IsPopup false: pop-ups then open at the mouse) or as a pop-up; left when the last one closed.
    void WMEnterMenuLoop(bool IsPopup);
    void WMExitMenuLoop();
    // The window's state as a system command finds it.
    TMainWindowState CurrentMainWindowState() const;
    // Whether a multi-file save is running (a close is refused meanwhile).
    bool IsSaveFilesRunning() const;

    bool Created = false;           // the first activation has been handled
    bool FormCreated = false;       // FormCreate has ended: the window takes part in activations
    bool ActivatedWhileCreating = false; // a box shown while creating made the application active
    bool AppClosing = false;        // the close has passed its checks
    bool WorkFileListRefreshAsked = false; // a rebuild of the work-file panel's list is pending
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
    // Saves the result list's text under a name asked for (nothing while the list or the program is busy).
    void DSL_FileSaveAsItemClick();
    // Saves the result list's selection as a new file, or appends it (Append): 0 nothing saved, 1 saved
    // as a new file, 2 appended; a menu command (FromMenu) does nothing while the program is busy.
    uint8_t SaveAsFileSelText_DSL(bool Append, bool FromMenu);
    // The result list's menu items: the selection saved, or appended, then the end announced when set.
    void DSL_SaveAsFileSelItemClick();
    void DSL_SaveAsFileSelMoreItemClick();
    // AppWorking and, when the result-list window exists, its DSL_Working := Value.
    void SetDSLWorking(bool Value);
    // Copies the result list's selection to the clipboard (More: appended to its text); a box
    // selection goes with line-end code set 2. With DoMenu nothing runs while this instance or the
    // list is busy.
    void DSL_Copy(bool IsShift_JIS, bool More, bool DoMenu);
    // Writes the result list's selection to the common work file of a common work folder the user
    // chooses (Append: added to it), holding that folder's lock and the list folder's while it writes.
    void CopyCommonWorkFileSel(bool Append, bool FromMenu);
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
    // "FSLとの往来(&T)": from the result list to the active document's text, or from the document's text
    // to the result list; nothing when neither has the focus.
    void MoveTW_DSL_ItemClick();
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
    // The status bar's control-code menu: the active document window's control-code method command
    // (nothing without a document window with an editor control).
    void CtrlCodeSet_PopItemClick();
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
    // None: a right click on the bars is the program's own (tab menu, window list, tool buttons).
    QMenu* createPopupMenu() override;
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
    void DoVertScrollWith(int64_t DeltaCharY, TTimerActive TimerActive, bool IncreaseScroll, bool PageScrolling);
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
    // Gives the keyboard to the active document's pane when it rests on nothing that takes keys of
    // its own (nothing, the main window, the document area, a document's frame or the tab strip);
    // a control of the document or another panel that has it keeps it.
    void FocusActivePane();
    // Asks for the work-file panel's list to be rebuilt once the running command is over (after a
    // document was opened, saved, renamed or closed); many asks make one rebuild.
    void KeepWorkFileListCurrent();
    // Rebuilds the work-file panel's list now, keeping its selection, current row and sort by file
    // name; nothing while the panel or the instance is busy (the rebuild then waits for them).
    void RefreshWorkFileList();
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
    // Once per run, when no other instance runs: tells which documents an ended instance left in
    // their work folders with edits their files do not hold, and how to get them back.
    void TellLeftChangedDocuments();
    bool LeftChangesTold = false;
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

    // ---- Shortcut keys (EditorMainF_ShortCut)
    // The key TempMenu holds for command ATag; 0 when none.
    uint16_t GetShortCutFrom(int32_t ATag);
    // Every command item below AItem takes TempMenu's key of its Tag.
    void SetShortCut(QMenu* AItem);
    void SetMainMenu_ShortCut(const QList<QAction*>& AMenu);
    void SetPopupMenu_ShortCut(QMenu* AMenu);
    // The no-document menus and their pop-up take TempMenu's keys.
    void SetMainEditorMenu_ShortCut();
    void SetShortCut_DSL();
    // Every document window copies the keys at its next activation, the active one at once.
    void SetShortCutChanged_Child();
    // The result list copies the keys at once when showing, else when next shown.
    void SetShortCutChanged_DSL();
    // The shortcut-key dialog from the main window's or the result list's menu.
    void SetShortCutKeyItemClick();
    void DSL_SetShortCutKeyItemClick();
    // Shows the dialog unless the instance is busy; its keys, once applied, are stored and copied
    // into every menu.
    void SetShortCutKey_Do();
    void SetShortCutKey(uint8_t ACommandType, uint8_t ACommandMenu);
    uint8_t ShortCutKeyShowType = 0;  // TShortCutKeyShowType of the next dialog

    // ---- Toolbars (EditorMainF_ToolBars)
    // The four toolbars (positions 0 top, 1 left, 2 right, 3 bottom); made at the first layout.
    QToolBar* ToolBar_Top = nullptr;
    QToolBar* ToolBar_Left = nullptr;
    QToolBar* ToolBar_Right = nullptr;
    QToolBar* ToolBar_Bottom = nullptr;
    // The toolbar of a position; nil for another number.
    QToolBar* ToolBarOf(int32_t Pos) const;
    // The layout with the buttons built again (DoSetButton) or kept.
    void SetMainToolBar(bool DoSetButton);
    void SetWindowTab();
    // Binds every button of the four toolbars to the item of the same image number below AItem.
    void SetMainToolBtnInfo(const QList<QAction*>& AItem);
    void SetMainToolBtnInfoA(QToolBar* AToolBar, const QList<QAction*>& AItem);
    // The no-document state: check marks of the main menu and the buttons bound to it.
    void SetToolBtnToMainEditorMenu();
    void SetMenuItem_Checked_Main();
    // The check marks of the result list's menu: search information, hit highlight, dropped files to
    // the viewer and the temporary maximum window.
    void SetMenuItem_Checked_DSL();
    // A maximised active document window is fitted to the client area again.
    void Maximize_ChildEditorForms();
    void ToolBarChanged_DSL();
    // The tool-button dialog: AType 0 all toolbars, 1 top, 2 left, 3 right, 4 bottom.
    void SetToolBtns_Main(uint8_t AType);
    void SetToolBtns_DSL(uint8_t AType);
    void SetToolBtns(uint8_t AType);
    void SetToolBar(uint8_t AType);
    uint8_t ToolBtnsShowType = 0;  // who opens the tool-button dialog next (0 main, 1 result list, 2 document)
    // The toolbar-display dialog.
    void ToolBar_DoShowItemClick();
    void DSL_ToolBar_DoShowItemClick();
    void ToolBar_DoShow_Do();
    void SetToolBar_DoShow();
    // A right-button release on a toolbar with no key or other button held opens the tool-button dialog.
    void ToolBar_TopMouseUp(Qt::MouseButton Button, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers);

    // ---- Document window arrangement (EditorMainF_Arrange)
    int32_t FWidth = 0, FHeight = 0, FWidth0 = 0, FHeight0 = 0;
    int32_t FNormalCount = 0, FUsualHeight = 0;
    void ArrangeCascadeItemClick();
    void ArrangeVertItemClick();
    void ArrangeHorzItemClick();
    void ArrangeTileHItemClick();
    void ArrangeTileVItemClick();
    void WindowMinimizeItemClick();
    void RestoreMinWinItemClick();
    void CurrentWindowMaxSizeItemClick();
    void AllWindowMaxSizeItemClick();
    void IncludeMinWinsItemClick() {}
    void ArrangeCascade();
    void ArrangeVert();
    void ArrangeHorz();
    void ArrangeTileH();
    void ArrangeTileV();
    void MinimizeAll();
    void RestoreMinimizedWindows();
    void CurrentWindowMaximize();
    void SetWindowMaxSize();
    void AllWindowMaximize();
    // The MDI area's inner (FWidth, FHeight) and outer (FWidth0, FHeight0) sizes.
    void CalcMDIClientSize();
    void CalcMDISize();
    // The number of windows an arrangement shares the area among (the minimised ones are lined up first).
    int32_t GetArrangeCount(int32_t Count);
    int32_t GetArrangeHeight();
    // Lines the minimised document windows up in rows from the bottom of the area, in window order.
    void ArrangeMinimize();
    // One window of a side-by-side pair: AForm restored to normal and placed at (ALeft, 0), AWidth ×
    // AHeight; ALeft advances by AWidth. The stacked pair: at (0, ATop); ATop advances by AHeight.
    void ArrangeHorzB(TChildEditorForm* AForm, int32_t& ALeft, int32_t& AHeight, int32_t& AWidth);
    void ArrangeVertB(TChildEditorForm* AForm, int32_t& ATop, int32_t& AHeight, int32_t& AWidth);
    // Some document window is maximised.
    bool ChildMaximized();
    // The active document window's arrangement items are enabled when more than Count windows are open.
    void ArrangeChildWindowBtns(int32_t Count);

    // ---- Divided-window commands (EditorMainF_Divide)
    void DivideSingleWindow(TEditors* AEditors, uint8_t AState, bool DoMenu);
    void DivideWindow(TEditors* AEditors, uint8_t AState, bool DoMenu);
    void CombineWindow(TEditors* AEditors, bool DoMenu);
    void RestoreWindow(TEditors* AEditors, bool DoMenu);
    void NextDividedWindow(TEditors* AEditors, bool DoMenu);
    void PriorDividedWindow(TEditors* AEditors, bool DoMenu);
    // The divide items of the window that owns AEditors follow its divide state.
    void ChangeWindowItem(TEditors* AEditors);

    // ---- Commands across instances (EditorMainF_Instances)
    // Shows the instance-selection dialog with ACaption (ANumInput 0 none, 1 count across, 2 count down);
    // true when the user confirmed. The dialog stays for DoSetToApp and AppSelectNum until released.
    bool ShowSelectAppForm(const QString& ACaption, uint8_t ANumInput);
    // Whether the instance AHandle was ticked in the selection dialog that is held.
    bool DoSetToApp(quint64 AHandle) const;
    int32_t AppSelectNum() const;
    void ReleaseSelectAppForm();
    // Posts AMsg to the other instances the user ticks (nothing asked with one instance).
    void PassToOtherApps(const QString& ACaption, uint32_t AMsg);
    void SetShortCutKey_OtherApp();
    void SetToolBar_OtherApp();
    // The instance arrangements (AStyle a TAppArrangeStyle) over the area the user confirms.
    void AppArrange(uint8_t AStyle);
    void AppArrangeCascadeItemClick();
    void AppArrangeVertItemClick();
    void AppArrangeHorzItemClick();
    void AppArrangeTileHItemClick();
    void AppArrangeTileVItemClick();
    void AppArrangeTile_HNItemClick();
    void AppArrangeTile_VNItemClick();
    void AppSameSizePosItemClick();
    // The area of an arrangement: the area dialog's rectangle, or the work area when it is cancelled.
    QRect SetArrangeSize();
    // Moves the instance AHandle to the bounds (request 0x741A); nothing when it no longer runs.
    void DoSendArrangeInfo(quint64 AHandle, int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
    // Minimises the instance AHandle (request 0x7418).
    void DoMinimize(quint64 AHandle);
    bool SelfMinimize = false;
    QObject* FSelectAppForm = nullptr;  // the held instance-selection dialog
    // Quits this instance alone, or the instances the user ticks (this one last).
    void AppQuitItemClick();
    void AppQuit_Plural();
    // Brings the next (previous) instance in number order that is not minimised to the front.
    void AppNextItemClick();
    void AppPrevItemClick();
    void AppNext();
    void AppPrev();
    // Maximises, minimises or restores the instances the user ticks (request AMsg).
    void AppMaximizeItemClick();
    void AppMinimizeItemClick();
    void AppRestoreItemClick();
    void AppWinChange(const QString& ACaption, uint32_t AMsg);
    // Opens the window-place dialog for the main window (AShowType 0) or the result list's command (1).
    void WindowPlaceItemClick();
    void DSL_WindowPlaceItemClick();
    void WindowPlace_Do(uint8_t AShowType);
    // The temporary maximum rectangle from the area dialog, and its use switched after asking; every
    // instance re-reads it (request 0x7414).
    void SetUseTempMaxWindowItemClick();
    void DoUseTempMaxWindowItemClick();
    bool DoUseTempMaxWindowExec();
    void ChangeMaximize();
    // The instance menu opening: the last item shows whether the temporary maximum is used.
    void AppItemClick();
    void BindAppMenu();
    // List dialog launchers (EditorMainF_ListDialogs)
    // Opens the list-font dialog for AFont of the window AParent (AListView: its list, or none);
    // AControl is the control it was opened from.
    void ShowSetControlFontForm(QWidget* AParent, const QString& ACaption, QFont* AFont, QTreeView* AListView,
                                QWidget* AControl, const QString& ARegisName);
    // The output-name dialog on the record of the dialog of AOptionType, over AControl (modal);
    // true when it was closed with OK.
    bool ShowOtherFileNameOptionForm(uint8_t AOptionType, QWidget* AControl);
    // Opens the time-format dialog for the time columns of AView.
    void ShowSetListViewTimesForm(QWidget* AParent, const QString& ATitle, std::span<uint8_t> AHourTypes,
                                  std::span<uint8_t> AYearTypes, TColumnInfoArray* AColumnInfos,
                                  int32_t ATimeItemCount, int32_t AShowItemCount, QTreeView* AView,
                                  const QString& ARegisName);
    // Opens the column dialog for the columns of AView.
    void ShowSetListViewItemsForm(QWidget* AParent, const QString& ATitle, std::span<int32_t> AItemOrders,
                                  TColumnInfoArray* AColumnInfos, int32_t AShowColumnCount, QTreeView* AView,
                                  const QString& ARegisName);
    // Shows the file-comparison window, making it first when there is none.
    void ShowCompareFileForm();
    // Every shown column of AListView takes the width its caption and texts need; hidden ones stay hidden.
    void ModifyColumnWidth(QTreeView* AListView);
    // Forced end, folder, web, file-name, help and save-as-lines commands
    // "強制終了(&Q)": after its questions the process ends at once; false when the user kept it.
    bool DoHalt();
    void HaltItemClick();
    // Opens the special folder CSIDL (desktop 0, documents 5) in the file manager.
    void Expl_Exec(int CSIDL);
    // Opens ADir (the desktop when it is gone) in the file manager; AsRoot has no counterpart here.
    void Expl_Open(const QString& ADir, bool AsRoot);
    // Expl_Open for an existing folder, else the notice that it does not exist.
    void Expl_OpenA(const QString& ADir, QWidget* AControl);
    // Expl_OpenA with the text of column AColIndex (1-based among the sub-items) of the list's selected
    // row, else the notice that no row is selected; AsRoot has no counterpart here.
    void Expl_Open_Do(TM_ListView* AListView, int32_t AColIndex, bool AsRoot, QWidget* AControl);
    // Opens ADir, else the last drop folder, the folder used last or the desktop, the first that exists.
    void ViewFolder(const QString& ADir);
    void Expl_DeskTopItemClick();
    void Expl_DocumentItemClick();
    void Expl_ActiveItemClick();
    void Expl_PrevItemClick();
    // Starts the browser on WebAddress (none for one blank); true when it started.
    bool ShowWebPage(const QString& WebAddress, bool ByIE);
    // Opens the local HTML file whose address the clipboard holds; says why when there is none.
    void DoShowHTML();
    // "HTML → WebPage(&W)": the active document's HTML file in the browser; without a document the
    // user is told what the command needs.
    void ShowWebPageItemClick();
    // Opens the active document's file with the desktop's program for it.
    void App_FileItemClick();
    // Asks and switches the view mode for dropped files.
    void DoDropToViewFileExec();
    void DoDropToViewFileItemClick();
    // The help menu opening: the view-mode item shows its state.
    void HelpItemClick();
    // Help at the main window's context (1000), or at the active document's.
    void ShowHelp();
    void MEditorHelpItemClick();
    void Help_PopItemClick();
    // Shows the save-as-lines window for the active document (AEditorsType 1) or the result list (2).
    void DoSaveAsLines(uint8_t AEditorsType);
    // F1 and the help menu's opening.
    void BindHelpMenu();
    // Cursor, saved-position and clipboard-erase commands
    // The caret of AEditors' active pane to the start (end) of the text, guarded busy.
    void JumpFileTop(TEditors* AEditors);
    void JumpFileEnd(TEditors* AEditors);
    // Asks, then keeps the caret position (without columns past the line end) as the saved one.
    void SaveCurrentPos(TEditors* AEditors);
    // The caret back to the saved position; tells when there is none or it lies past the text.
    void JumpSavePos(TEditors* AEditors);
    void SaveCurrentPosItemClick();
    void JumpSavePosItemClick();
    // GetEditors' caret line scrolled to the first (last) visible line, or its caret moved to the
    // first (last) visible line; guarded busy.
    void MoveCursorLineToWindowTopItemClick();
    void MoveCursorLineToWindowBottomItemClick();
    void MoveCursorToWindowTopItemClick();
    void MoveCursorToWindowBottomItemClick();
    // Asks, then empties the clipboard unless another instance holds it.
    void EraseClipboardTextItemClick();
    void DoEraseClipboardText();
    // HasText := whether the clipboard holds text; the clipboard commands follow it.
    void HasClipboardText();
    void SetMenuEnabled_HasText(bool Value);
    // Sets the active document window's write protection the other way, without asking.
    void SetReadOnlyB();
    // The active pane of GetEditors' control selects the whole text, unless the instance is busy.
    void SelectAllItemClick();

    // Memo-file menu: item 0 cancels, item k + 1 is memo k ("&" + letter + "：" + title); the titles
    // are kept in the memo folder's "MemoFileInfo.dat".
    QMenu* MemoFilePopupMenu = nullptr;
    // The menu with the cancel item and Count untitled memo items.
    void SetMemoFileItems(int32_t Count);
    void AddMemoFileItem(int32_t A);
    // Memo K's item shows Title.
    void SetCaptionMemoFileItems(int32_t K, const QString& Title);
    // Whether memo N's file can be read; when not, its item loses its title.
    bool IsExistsMemoFile(QAction* Item, int32_t N);
    // The menu from the information file; false when it is missing, empty or shorter than three lines.
    bool LoadMemoFileInfo();
    // The information file from the menu (UTF-16LE, no mark, no final line end). With Changed, only
    // that memo's caption comes from the menu: the other memos first take the captions the file holds
    // now (another instance may have titled them), so that none of their titles is lost.
    void SaveMemoFileInfo(int32_t Changed = -1);
    // The menu's items but Kept take the captions of the information file (when it is usable).
    void TakeOtherMemoFileTitles(int32_t Kept);
    // Opens the memo menu for AType (1 copy, 2 stream paste, 3 box paste) when a menu was entered or
    // the setting asks for it.
    void ShowMemoFilePopupMenu(uint8_t AType);
    // The screen point where a pop-up opens: the mouse after a menu, else the caret.
    QPoint GetPosAtPopupMenuSelecting();
    // Runs the operation of MemoFileType on the chosen item.
    void MemoFilePopItemClick(QAction* Item);
    void MemoFile_CopySelItemClick(QAction* Item);
    void MemoFile_PasteSerialItemClick(QAction* Item);
    void MemoFile_PasteBoxItemClick(QAction* Item);
    // Partial open, viewing, comparing and the work-file panel (EditorMainF_Panels)
    // "部分的にファイルを開く": the modeless partial open dialog, filled from a part's window.
    void FileOpenPartItemClick();
    // The partial open dialog for the opener AShowType (a TFilePartOpenShowType), unless busy.
    void FilePartOpen_Do(uint8_t AShowType);
    void ShowFilePartOpenForm();
    // "ファイルを見る": the dialog chooses a file, the viewer shows it.
    void FileViewItemClick();
    // The same for the opener AShowType (a TFilePartOpenShowType), unless busy.
    void FileView_Do(uint8_t AShowType);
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
    // Search and replace dialog
    // Opens the search dialog named AFormName for Control (nil: this window): an existing one is
    // shown again or focused; else ASearchForm, or a new one made the main window's. False.
    bool DoSearch(const QString& AFormName, class TSearchForm* ASearchForm, QWidget* Control);
    // The Find and Replace commands: the dialog for a search or a replace in the active document.
    void FindItemClick();
    void ReplaceItemClick();
    // The file-search commands: each sets the search dialog's next showing, then starts its search.
    void DiskFindItemClick();
    void DSL_DiskFindItemClick();
    void DefinedSearchFileItemClick();
    // "テキスト処理(&P)": the text-processing dialog, shown modally.
    void TextProcessingItemClick();
    void ShowTextProcessingForm();
    // "CSVファイル編集(&E)": the CSV editing window, unless the instance is busy.
    void CSV_EditItemClick();
    // Shows the CSV editing window without waiting, unless another instance shows its own.
    void ShowCSV_EditForm();
    void DSL_DefinedSearchFileItemClick();
    void SearchFolderItemClick();
    void DSL_SearchFolderItemClick();
    // Asks, for the document window AForm, how a replace-all lists its changes and whether it can be
    // undone; true when confirmed (the choices are then the program's); false for any other window.
    bool SetReplaceListShowType(QWidget* AForm);
    // Fixed word-wrap width, recent files, other files of the active folder, inserted files
    // Asks for AForm's fixed wrap width and mode; true when the wrapping must be redone.
    bool WordWrap_WordWrapLengthSet(TChildEditorForm* AForm);
    // "最近開いたファイル(&R)": shows the recent-files window (unless another instance shows it).
    void RecentOpenFileItemClick();
    void OpenRecentFiles();
    // The open dialog filled with AFileName and its values; false after the notice when the file
    // cannot be read, or while busy.
    bool OpenFile_Same(const QString& AFileName, TCharacterCodeType ACharCode, uint8_t AWorkFileCharCodeType,
                       bool AEncodeUTF8, int32_t ALineEndCodeSet);
    // "同じファイル(&S)", "すべてのファイル（&A)", "同じ拡張子のファイル(&E)" for the active document.
    void OpenFileActiveDir_SameItemClick();
    void OpenFileActiveDir_AllItemClick();
    void OpenFileActiveDir_ExtItemClick();
    // The open dialog on the active document's folder, with its extension (SameExt) or all files.
    void OpenFileActiveDir_Ext(bool SameExt);
    // "単独ファイル(&S)" and "単独ファイル-箱型(&S)": the current editor control inserts a chosen file.
    void InsertFileSerial_SingleItemClick();
    void InsertFileBox_SingleItemClick();
    // The hit of the last search command becomes the selection; a notice when there is none.
    void SelectSearchWord();
    // The caret to the start or just past the end of the last hit or the last replacement (nothing
    // for a replacement before any was made).
    void MoveTopSearchWord();
    void MoveBottomSearchWord();
    void MoveTopReplaceWord();
    void MoveBottomReplaceWord();
    void MoveSearchWordEnd(TEditors* AEditor, bool IsSearchWord, const char* Routine, int64_t APos);
    // Freezes or releases the hot-search hit of GetEditors' document (read-only while frozen); 0
    // nothing, 1 frozen, 2 released.
    uint8_t DoFreezeHotFound(QWidget* Control);
    // Asks, then copies the last hit (or the selected found word) to the clipboard under its lock.
    void DoCopySearchWord(QWidget* Control);
    // "ファイル比較(&C)": the compare-settings window, unless the instance is busy.
    void CompareFilesItemClick();
    void ShowCompareFileSetForm();
    // The list editor on the history AType of the dialog AForm, placed over AControl (modal).
    void ShowListEditForm(uint8_t AType, QWidget* AControl, QWidget* AForm);
    // The status bar's line-end menu: the active document window's conversion-method commands
    // (nothing without a document window with an editor control), and the help.
    void LineEndCodeSet_PopItemClick();
    void CR_LF_Method_PopItemClick();
    void LineEndCode_Help_PopItemClick();
    // Joined and divided files (EditorMainF_Serial)
    // Frees the files of a joined or divided open.
    void Free_SerialFiles();
    // The joined-open and divided-open dialogs in mode TOpenSerialFiles, and what follows them.
    void DoOpenSerialFilesForm(uint8_t Mode);
    void DoOpenDividedFilesForm(uint8_t Mode);
    // Adds files dropped on the joined-open dialog AForm to its list: names the list holds are left
    // out unless "重複可" is checked, so are files that may not be opened; the others become selected
    // rows with their encoding, before the current row when AInsert (dropped on a list with rows),
    // else at the end (AKeys: Shift at the top, Ctrl at the end, both before the current row).
    void Do_WMDropFiles_OpenSerialFiles(const QStringList& AFileNames, TOpenSerialFilesForm* AForm,
                                        Qt::KeyboardModifiers AKeys, bool AInsert);
    // The open commands for the opener AShowType (a TFileSerialOpenShowType or TFileDividedOpenShowType).
    void OpenSerialFiles_Do(uint8_t AShowType);
    void OpenDividedFiles_Do(uint8_t AShowType);
    // The document window's insert items: the dialogs inserting at the caret of AEditors.
    void InsertFileSerial_Plural(TEditors* AEditors);
    void InsertFileBox_Plural(TEditors* AEditors);
    void InsertFileSerial_Divided(TEditors* AEditors);
    void InsertFileBox_Divided(TEditors* AEditors);
    // The divided-save dialog and the save of AEditor's document; true when every piece was written.
    bool SaveDividedFile(TCustomEditor* AEditor, TFileType AFileType, QWidget* AControl);
    // Opens FSerialFiles as the document Name, or pastes them at the current control's caret.
    void OpenOrInsertSerialFiles(uint8_t Mode, const QString& Name, TCharacterCodeType CharCode, uint8_t CtrlCodeSet,
                                 bool InvalidLineEnd, bool Opened, uint8_t InsertType);
    // Places AForm centred over the main window, never above or left of the screen's origin.
    void SetFormPos(QWidget* AForm);
    // Disk search targets
    // Gives (or takes back) the search object this window's documents and work files to search.
    void InstallDiskSearchHost(bool Install);

    // ---- Memo-file settings and the File menu's refresh (EditorMainF_MemoFile, EditorMainF_FileMenu)
    // "メモファイル設定(&J)" of the main menu: the settings opened from the main window.
    void TempMemoFileSetItemClick();
    // The settings dialog for the pending show type, unless the instance is busy.
    void MemoFileSet_Do();
    // The settings dialog (with DoCheck: only when not busy, marked busy meanwhile); applied
    // settings rewrite and reread the memo information file.
    void SetMemoFileItemsA(bool DoCheck);
    // Deletes the files of every memo (1 to 26) that has no titled item.
    void DeleteUnnecessaryMemoFile();
    // The File menu opens: its file-set items follow whether a set is saved.
    void FileItemClick();
    void SetFileItems();
    // The folder files are opened from
    // Asks for a folder to open files from; ADir := it when one was chosen and exists.
    void Set_OpenDir(QString& ADir);
    // The folder the user chose to open files from, over AParentForm; empty when none was chosen.
    QString GetFolderWhenOpenFile(QWidget* AParentForm);
    // Search commands (EditorMainF_Search, EditorMainF_SearchInfo)
    bool SearchProcessing = false;  // a search command runs
    bool SearchInfoApplying = false; // an apply routine switches the highlighting
    // Sets the search object to ASearchType in ASearchWindowType and opens the dialog fitting where
    // the user is (viewer, result list, document window); DoMenu applies the busy guards. False.
    bool SetSearchObject(TSearchType ASearchType, TSearchWindowType ASearchWindowType, bool DoMenu);
    // SetSearchObject for a replace in a document window.
    bool MainReplace(TEditors* AEditors);
    // SetSearchObject for a search in the result list.
    void DSL_Find();
    // The disk search of the kind DiskFindObjectType names; the slot DiskSearchUsing is cleared after.
    void DoDiskFind();
    // The defined-files and folder search launchers; their slots are cleared after.
    void DefinedSearchFile_Do();
    void SearchFolder_Do();
    // DiskSearchFileType when the search object exists, else 0.
    uint8_t GetDiskSearchFileType() const;
    // The result list's find next and direction items.
    void FindNextItemClick();
    void ChangeFindDirItemClick();
    // Repeats the last search in GetEditors' control (the repeat step while the key is held); the
    // focus goes back to AForm.
    void DoFindNext(QWidget* AForm, TSearchWindowType ASearchWindowType);
    // Reverses the search direction of AEditors' document and redraws the direction item.
    void ChangeFindDir(TEditors* AEditors, TSearchWindowType ASearchWindowType);
    void DoChangeFindDir(TSearchWindowType ASearchWindowType);
    // Whether the search object exists and is set to replace.
    bool DoReplace() const;
    // Replaces the hit at the caret of the document window AForm (a beep without a proper hit).
    void Replace_Stay(QWidget* AForm);
    // Replaces the hit and searches on (the repeat step while the key is held).
    void Replace_FindNext(QWidget* AForm);
    void ReplaceAtHit(QWidget* AForm, bool FindNext);
    // Replaces every hit in the document window AForm after the list question; true when a count of
    // zero or more came back.
    bool Replace_All(QWidget* AForm);
    // The shown texts of the search-information line of AEditors' document; empty where nothing shows.
    void GetSearchDirMenuItemCaption(TEditors* AEditors, QString& Result);
    void GetSearchStr(TEditors* AEditors, QString& Result);
    void GetSearchOptionStr(TEditors* AEditors, QString& Result);
    void GetSearchStrAll(TEditors* AEditors, QString& Result);
    void GetReplaceStr(TEditors* AEditors, QString& Result);
    void GetReplaceStrAll(TEditors* AEditors, QString& Result);
    // Refreshes captions and visibility of the three items of the window kind and redraws the bar.
    void DrawSearchDirMenuItem(TSearchWindowType ASearchWindowType, bool DoDraw);
    void SetSearchDirStrMenuItem();
    // Paints the three items of the search-information line into Painter's rectangle R.
    void DrawItem_FindDirShow(QAction* Item, TEditors* AEditors, class QPainter* Painter, const QRect& R);
    void DrawItem_SearchWord(QAction* Item, uint8_t AEditorType, class QPainter* Painter, const QRect& R);
    void DrawItem_ReplaceWord(QAction* Item, uint8_t AEditorType, class QPainter* Painter, const QRect& R);
    // The editors of an editor type: 1 the active document window's, 2 the list's, 3 the viewer's.
    TEditors* EditorsOfType(uint8_t AEditorType);
    // Makes ASearchData the current setting of AEditors' document (AEditorType 1, 2 or 3).
    void ApplySearchDataTo(TEditors* AEditors, const TSearchDatas& ASearchData, uint8_t AEditorType);
    // The rack := AEditors' document's search setting; and back.
    void SearchInfoSave(QWidget* AControl, TEditors* AEditors, TSearchWindowType ASearchWindowType);
    void SearchInfoApply(QWidget* AControl, TEditors* AEditors, uint8_t AEditorType);
    // Switches the highlighting of hits by the check of AccentItem; true when done.
    bool SetDoAccentSearchedWord(uint8_t AType, TEditors* AEditors, bool* PWorking, QAction* AccentItem,
                                 QAction* FindNextItem, QAction* FindItem);
    // The list's search-information line shown (Value) or hidden.
    void DSL_ShowSearchMenuItem(bool Value);
    // Makes ASearchData the list's current setting, with the list menu's states.
    void DSL_SearchInfoApply(const TSearchDatas& ASearchData);
    // Shows the list's search-word (IsSearchWord) or replace-word file in the file viewer; nothing
    // when the list's word is not a file.
    void DSL_ViewSearchWordFile(bool IsSearchWord);
    // The help topics of the search-information line.
    void FindDirShow_Help();
    void SW_Help();
    void RW_Help();
    void SearchInfo_Help();
    void SearchNext_Help();
    // The painter of the search-information line over the menu bar (made on first use).
    QWidget* FSearchInfoPainter = nullptr;
    // Jump dialog
    // Releases a showing jump dialog (then waits 500 ms) and shows a new one, modeless, over AOwner.
    void JumpPos(QWidget* AOwner, QWidget* AUseControl);
    // The edit menu's jump command for the editor control the commands act on.
    void JumpPosItemClick();
    // Search folder dialog
    // Creates the search folder dialog when it does not exist and shows it modeless.
    void SearchSingleFolder();
    // Search-information window
    // Shows the search-information window for a window kind (a window of another kind is replaced);
    // nothing while busy or while another instance shows its own.
    void ShowSearchDataForm(QWidget* AParent, TEditors* AEditors, TSearchWindowType ASearchWindowType);
    void SearchInfoListItemClick();
    // Defined search file list
    // Adds files dropped on a dialog's list (ADropFormType dfDefinedSearchFile): names the list holds
    // are counted as duplicates, files that may not be opened are left out, the others become rows
    // (AKeys: Shift at the top, Ctrl at the end, both or AInsert before the current row) and the
    // counts are reported.
    void Do_WMDropFiles(const QStringList& AFileNames, uint8_t ADropFormType, TM_ListView* AListView,
                        Qt::KeyboardModifiers AKeys, bool AInsert);
    // The same for the text-processing dialog's file list (inputs already listed are duplicates).
    void Do_WMDropFiles_TextProcessing(const QStringList& AFileNames, TM_ListView* AListView,
                                       Qt::KeyboardModifiers AKeys, bool AInsert);
    // Last hit and replacement items
    // The main menu's items: the caret to the start or just past the end of the last hit or replacement.
    void MoveTopSearchWordItemClick();
    void MoveBottomSearchWordItemClick();
    void MoveTopReplaceWordItemClick();
    void MoveBottomReplaceWordItemClick();
    // The result list's items: its caret to the start or just past the end of the last hit.
    void DSL_MoveTopSearchWordItemClick();
    void DSL_MoveBottomSearchWordItemClick();
    // Adds the four items to the search menu and their twins to the search-word and replace-word menus.
    void MakeSearchWordItems();
};

// The dialog whose list takes dropped files in Do_WMDropFiles.
inline constexpr uint8_t dfOpenSerialFile = 0, dfDefinedSearchFile = 1, dfTextProcessing = 2;

// Takes the fixed wrap width Fix, the wrap choice and the quick choice into c; true when the
// document must be wrapped again (ModeChanged: between word and quick wrapping).
bool ApplyWordWrapLength_Fix(TCommonData& c, int32_t Fix, bool DoWordWrap, bool Quick, bool& ModeChanged);

// The window bounds moved fully into the work area (left and top edges win over right and bottom).
QRect FitIntoWorkArea(const QRect& Bounds, const QRect& Work);
// The bounds of a maximised main window in the work area Work with the frame width Frame: the whole
// area with the frame outside it, or, with UseTemp, the rectangle T with the frame outside only where
// T touches the area's edge. Rectangles as left, top, right, bottom with the right and bottom outside.
TEdgeRect MaximizedBounds(const TEdgeRect& Work, int32_t Frame, bool UseTemp, const TEdgeRect& T);

// The instance's main window, or nil before it exists.
TEditorMainForm* EditorMainForm();
