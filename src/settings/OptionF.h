// TOptionForm: the window-options holder, one per instance. It holds the current block of window
// options, reads and writes option set files ("Option.wrk" of a document, "UseOption_*.mzd" of the
// application data folder) and pushes the current block into a document's editor control.
// Invariant: a reader starts from the factory values, so a key missing from a file takes its default.
// Also the options dialog in its least form: the result-list sheet of the application options.
#pragma once

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/AppWinFix.h"
#include "editor/view/Editors_AccentDefaults.h"
#include "editor/view/Editors_Options.h"
#include "foundation/M_Types.h"

class TEditors;
class QWidget;
class QTabWidget;
class QPushButton;
class QLabel;
class QKeyEvent;
class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPainter;
class QSpinBox;
class QVBoxLayout;
class QMenu;
class QButtonGroup;
class QGroupBox;
class TM_ListView;
class TOptionColorBtn;
class TPopupOptionForm;
struct TOptionControlRow;
struct TColorSetRow;
class TCommonOptionForm;
class TAccentWordForm;
class TExt_OptionForm;
class TM_MemIniFile;

// One key of the option files in the order they are written, with the value a reader takes when the
// key is missing (Booleans as 0 and 1, colours as stored).
struct TOptionKey {
    const char* Name;
    int32_t Default;
};
// The 102 Booleans, the 33 colours and the integers of section "OptionInfo" (without the window-name
// values), each in the order of the file.
const std::vector<TOptionKey>& OptionBoolKeys();
const std::vector<TOptionKey>& OptionColorKeys();
const std::vector<TOptionKey>& OptionIntKeys();
// The built-in line-start and line-end lists ("レベル1").
QString DefaultLineTopProhibit();
QString DefaultLineEndProhibit();
// The number of built-in colour classes.
inline constexpr int32_t kAccentClassCount = 29;
// The registry name of built-in class I ("Text", "ControlCode0", ...).
const char* AccentClassName(int32_t I);
// The colour-list row of built-in class I (row 11 is a separator).
int32_t ClassRow(int32_t I);
// The value of an integer option in the width its field has (16-bit and byte values keep their low bits).
int32_t FitOptionWidth(const char* Name, int32_t Value);
// The space/tab conversion positions as their bit pattern and back.
int32_t GetIntSpacePos(TSpaceTabChangePoss Pos);
TSpaceTabChangePoss GetSpacePos(int32_t Value);

// The current block of window options the holder keeps: every value of an option file.
struct TWindowOptionValues {
    TWindowOptionValues();
    // The values of OptionBoolKeys, OptionColorKeys and OptionIntKeys, index for index.
    std::vector<uint8_t> Bools;
    std::vector<int32_t> Colors, Ints;
    TWindowNames WindowNames = TWindowNames::FromRaw(1031); // wnNumber, wnExt, wnFullPath, wnReadOnlyMark
    int32_t WindowShortFolderNameLen = 20, WindowShortFileNameLen = 20;
    QString WindowNameNumberForwardStr, WindowNameNumberBackwardStr = QStringLiteral(" ");
    QString WindowNameReadOnlyForwardStr = QStringLiteral("★"), WindowNameReadOnlyBackwardStr;
    QString TabString = QStringLiteral("2");
    QString LineTopName = QStringLiteral("レベル1"), LineEndName = QStringLiteral("レベル1");
    QString LineTopProhibit, LineEndProhibit;
    QString FontName = QStringLiteral("ＭＳ ゴシック");
    QString CharSetName = QStringLiteral("デフォルト");
    // The colour classes, one element per class (built-in classes first, then added groups), and the
    // built-in classes' last changed colours and default states.
    std::vector<uint8_t> FontsChecked;
    std::vector<int32_t> FontColors, BackColors;
    std::vector<uint16_t> SearchStyles;
    std::vector<int32_t> ChangedFontColors, ChangedBackColors;
    std::vector<uint16_t> ChangedSearchStyles;
    std::vector<uint8_t> DefaultStates;

    // The value of the Boolean, colour or integer key Name; raises std::out_of_range for an unknown key.
    bool Bool(const char* Name) const;
    void SetBool(const char* Name, bool Value);
    uint32_t Color(const char* Name) const;
    void SetColor(const char* Name, uint32_t Value);
    int32_t Int(const char* Name) const;
    void SetInt(const char* Name, int32_t Value);
    bool operator==(const TWindowOptionValues&) const = default;
};

// The previous layout values: what was in force when the dialog was filled, to tell whether a change
// needs the text wrapped anew.
struct TPreOptionValues {
    int32_t PreWordWrapLength = 80, PreWordWrapLength_Fix = 80;
    bool PreWordWrap_WindowWidth = false, PreWordWrap = false;
    uint16_t PreFontSize = 12;
    uint8_t PreSpaceCharMethod = 0;
    bool PreProhibit = true, PreReturnProhibit = true, PreWordWrapProhibit = true;
    bool PreInWordWrapLineProhibit = false, PreInWordWrapLineProhibit_Tab = false;
    QString PreTabString, PreLineTopProhibit, PreLineEndProhibit, PreFontName;
    uint16_t PreSearchStyles = 0;
    uint16_t PreCharSpace = 0;
};

// How the dialog was opened; each way keeps its own placement under "PosSize".
enum TOptionShowType : uint8_t {
    osMain,
    osChild,
    osChild_ScrollBar,
    osChild_Window,
    osChild_Show,
    osChild_Font,
    osChild_Color,
    osChild_File,
    osChild_Edit,
    osChild_Cursor,
    osChild_Prohibit,
};
// The sub-key of "PosSize" of a show type ("Main", "Child", "Child_ScrollBar", ...).
QString OptionShowTypeName(TOptionShowType Type);

// A document window as the holder pushes options into it.
class TOptionWindow {
  public:
    virtual ~TOptionWindow() = default;
    // Its editor control; the document's file name; its option file in the work folder.
    virtual TEditors* OptionEditors() = 0;
    virtual QString OptionFileName() = 0;
    virtual QString OptionFile() = 0;
    // The window opened its file just now; it is still opening it.
    virtual bool OptionFirstOpened() = 0;
    virtual bool OptionFileOpening() = 0;
    // Marks the window busy (CHI_Working).
    virtual void SetOptionWorking(bool Working) = 0;
    // Renames the window from its document's window-name values.
    virtual void SetOptionWindowNames() = 0;
    // The window's font character set; the default states of the built-in colour classes.
    virtual void SetOptionUseCharSet(int32_t CharSet) = 0;
    virtual void SetOptionDefaultStates(const std::vector<uint8_t>& States) = 0;
    virtual int32_t OptionUseCharSet() { return 1; }
    virtual std::vector<uint8_t> OptionDefaultStates() { return {}; }
    // Saves the colour set and the option file of the document (Opening: while it opens).
    virtual void SaveOptionInfo(bool Opening) = 0;
};

// A row of the work-file panel: its file name, whether the file is open, selected and focused.
struct TWorkFileRow {
    QString FileName;
    bool Open = false, Selected = false, Focused = false;
};

// What the holder needs of the main window and of the windows it owns. The application installs it;
// without one the holder counts no window and changes none.
class TOptionHost {
  public:
    virtual ~TOptionHost() = default;
    // The main window, the reference of the dialog's placement.
    virtual QWidget* MainWindow() = 0;
    // Open text windows; whether one is the active window.
    virtual int32_t UseMDIChildCount() = 0;
    virtual bool TextWindowActive() = 0;
    // The work-file panel exists; the number of rows of its list.
    virtual bool WorkFilerExists() = 0;
    virtual int32_t WorkFilerCount() = 0;
    // Takes the choice of the option set for new documents (the main window's menu and caption).
    virtual void SetOptionSelectMethod(uint8_t Index) = 0;
    // The name of the option set in use.
    virtual QString GetUseOptionName() = 0;
    // Refreshes the status bar and the caret position display.
    virtual void RefreshStatus() = 0;
    // An option set is being applied to a file that is opening.
    virtual bool DiskFileOpening() = 0;
    // A window is made anew for its file's new name, and whether it was wrapped.
    virtual bool FileRenaming() { return false; }
    virtual bool IsWordWrap_FileRenaming() { return false; }
    // The file names of the open text windows in tab order; the window of a file; the active one.
    virtual QStringList OpenWindowFiles() { return {}; }
    virtual TOptionWindow* WindowOf(const QString& /*FileName*/) { return nullptr; }
    virtual TOptionWindow* ActiveWindow() { return nullptr; }
    // Opens the file (or brings its window to the front) with automatic encoding; closes its window.
    virtual void OpenFile(const QString& /*FileName*/) {}
    virtual void CloseFile(const QString& /*FileName*/) {}
    // The work-file panel's rows; selects exactly the rows of FileNames and focuses Focused.
    virtual std::vector<TWorkFileRow> WorkFileRows() { return {}; }
    virtual void SelectWorkFiles(const QStringList& /*FileNames*/, const QString& /*Focused*/) {}
    // The main window's menu of the set for new documents, at Pos.
    virtual void PopupUseOptionMenu(const QPoint& /*Pos*/) {}
    // Refreshes the main window's caption (it names the set in use while "タイトルに表示" is ticked).
    virtual void SetCaption_Option() {}
    // The list editor for history AType of a box of AForm, beside AControl.
    virtual void ShowListEditForm(uint8_t /*AType*/, QWidget* /*AControl*/, QWidget* /*AForm*/) {}
    // The extension table, shown modally over AControl.
    virtual void ShowExt_OptionFile(QWidget* /*AControl*/) {}
};

// Which value set a reset takes: the initial values, the current block or the dialog copy.
enum TControlValue : uint8_t { cvInitial, cvCurrent, cvChange };

// The last answer of the confirmation of a multi-file apply run.
enum TConfirmOptionType : uint8_t { coNone, coNo, coYes, coAll, coQuit };

// "オプション適用の確認": asked before each file of a multi-file apply run; shown modeless, it stays up
// from one file to the next until All or Quit.
class TConfirmOptionForm : public TDlgForm {
  public:
    explicit TConfirmOptionForm(QWidget* Owner = nullptr);
    ~TConfirmOptionForm() override;
    QLabel *FolderLabel = nullptr, *FileLabel = nullptr;
    QPushButton *YesBtn = nullptr, *NoBtn = nullptr, *AllBtn = nullptr, *QuitBtn = nullptr,
                *HelpBtn = nullptr;
    // Closing the dialog counts as Quit.
    bool DoQuit = true;
    void Do_Yes();
    void Do_No();
    void Do_All();
    void Do_Quit();

  protected:
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
};

// Whether the extension of FileName (without period) is one of the items of List, separated by ";" or
// "|", compared whole and without regard to case; a file without extension never is.
bool ExtIsInList(const QString& FileName, const QString& List);
void SetOptionHost(TOptionHost* Host);
TOptionHost* OptionHost();

// The row of the colour list: its caption and check mark. Rows 11 and 30 are separators; added
// highlight-word groups start at row 31.
struct TFontCheckRow {
    QString Text;
    bool Checked = false;
};

// The window-options holder and its dialog ("個別オプション"). The main window makes it once, reads the
// stored defaults into it and keeps it; it is shown modally as often as asked.
class TOptionForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TOptionForm(QWidget* Owner = nullptr);
    ~TOptionForm() override;

    // The value blocks: stored defaults (the registry), the dialog copy, the current values (what is
    // pushed into a window) and the previous layout.
    TWindowOptionValues F, Temp, Cur;
    TPreOptionValues Pre;
    // The dialog's working colour arrays, which the colour page edits.
    std::vector<int32_t> FontColors, BackColors;
    std::vector<uint16_t> SearchStyles;
    std::vector<uint8_t> DefaultStates;
    // The colour list: 31 rows (two separators) and one row per added group.
    std::vector<TFontCheckRow> FontCheckList;

    // The holder's keys: Data\Option\ and its "Common" and "PosSize" sub-keys (TDlgForm's fields).
    QString SelfCaption;
    // The options dialog was confirmed; the per-file choice mode is on; it was confirmed in that mode.
    bool OptionResult = false, ShowWhenFileOpening = false, Ok_ShowWhenFileOpening = false;
    // Dialog mode: 0 from the main window, 1 a page for the active window, 2 the choice for an opening file.
    uint8_t FOptionShowType = 0;
    TOptionShowType OptionShowType = osMain;
    bool FOptionOpened = false, FirstCreated = false, FirstShown = false, FFirstSort = true;
    bool DoSetOptionListFirst = true, ListDoubleClicked = false, LevelRadioBtnClicked = false;
    bool FDrawFocusCursorLine = true, ExistsColorSetTempFile = false, FontSetChanged = false;
    int32_t FApplicationRange = 0, SetOptionListIndex = 1, ColumnIndex = 0, PreIndex = 0;
    uint8_t CurrentOptionType = 2;
    QString OptionName, OptionFileName, ExtOptionExt;

    // The dialog's own controls that this holder reads: "起動時「@現在」(&4)", "タイトルに表示(&5)", and
    // the apply page: its range, "開閉の区別", "拡張子(&U)" with its list, "色分けのみ(&J)", "確認(&N)",
    // "「適用」設定を確認".
    bool InitOption_SelectCheck = false;
    bool ShowTitle_OptionCheck = false;
    int32_t ApplicationRadioGroup = 0, OptionOpeningRadioGroup = 0;
    bool ExtOptionCheck = false, ActiveExtCheck = false, OnlyColorsCheck = false, OptionConfirmCheck = false;
    bool ConfirmApplyPageCheck = false;
    QString ExtOptionComboBox;
    // The file named in the per-file choice mode.
    QString ShowWhenFileOpeningName;

    // The page control and its pages; OK, Cancel, help and "すべての変更(&0)".
    QTabWidget* OptionPageControl = nullptr;
    QPushButton *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr, *ChangeAllBtn = nullptr;
    // Makes the page named Name (its object name) the active one.
    void SetActivePage(const QString& Name);
    QString ActivePageName() const;

    // ---- The registry (the values' key and the holder's own values)
    void RegisRead();
    void RegisRead_Common();
    void RegisWrite_Common();
    // The two boxes of the page "設定" show InitOption_SelectCheck and ShowTitle_OptionCheck.
    void ShowCommonChecks();
    // Opens the help at the page shown (also F1).
    void ShowHelp();
    void RegisWrite_OptionSelectMethod(uint8_t Method);
    void RegisRead_Bool();
    void RegisRead_Other();
    void RegisRead_Color();
    void RegisRead_FontColorSet_Defined();
    void RegisRead_FontColorSet_Defined_ToCurrent();
    void RegisWrite();
    void RegisWrite_Bool();
    void RegisWrite_Other();
    void RegisWrite_Color();
    void RegisWrite_FontColorSet_Defined();
    void RegisWriteA();
    // The apply settings kept for a showing on one page for the active window ("Apply_Active"): the
    // range starts at the active file unless another one was kept.
    void RegisRead_ApplyOption_Active();
    void RegisRead_Pos_Size(const QString& Name);
    void RegisWrite_Pos_Size(const QString& Name);

    // ---- Showing, OK and taking the values
    void FormShow();
    void FormClose();
    void ShowOptionItems();
    void OkBtnClick();
    void CancelBtnClick();
    // Takes the dialog's values after it closed with OK and applies them.
    void Execute();
    void ExecuteWhenFileOpening();
    void SetApplyOptionInfo();
    void StartShowWhenFileOpening(const QString& AFileName);
    void StopShowWhenFileOpening();
    void HideTabSheet(const QString& ATabSheetName);
    void SetOptionItemsB();
    // Shows the dialog modally (FormShow, then the user's answer, then FormClose); true on OK.
    bool ShowModalOptions();

    // ---- Block copies
    void SetCurrentOptionItems();
    void SetCurrentFontsToTempFonts();
    void SetCurrentFontsToOptionFonts();
    void SetCurrentToCommonOptionValues();
    // The line-break lists of the page from the dialog copy: each family selects the list holding the
    // copy's characters, or gets them as a new list under the copy's name.
    void SetProhibitItems();
    // The sample editor's text and its look from the font page.
    static QString ExampleText();
    void SetTextToExampleEditor();
    void SetInfoToExampleEditor();
    TEditors* ExampleEditor = nullptr;

    // ---- Option set files
    // The factory set "MZ_Init.opt" of the "Init" folder into the current block; a file that cannot
    // be opened is reported and leaves the block as it is.
    void SetInitOption();
    // Writes the current block as an option file, creating its folder; raises EFileError on failure.
    void WriteSpecialOption(const QString& FileName, bool DoSetColors);
    // Rewrites only the wrap keys of FileName from the editor control's document.
    void WriteSpecialOptionC(TEditors* AEditors, const QString& FileName);
    // Fills the current block from FileName (factory values for missing keys). True when it was read;
    // false when it is missing or refused (not UTF-16LE with a mark, or a damaged row count).
    bool ReadSpecialOption(const QString& FileName, bool DoSetColors);
    // The dialog's controls (through the dialog copy) into the current block.
    void SetCurrentValues();
    // The previous layout from the current block and the active window (Editors: its control, or none).
    void SetPreValues(TEditors* Editors = nullptr);
    // "Option.wrk" of a document: the same layout without the added highlight groups.
    void SaveOptionFile(const QString& FileName) { WriteSpecialOption(FileName, false); }
    bool LoadOptionFile(const QString& FileName) { return ReadSpecialOption(FileName, false); }
    // Pushes every value of the current block into the editor control through its setters, in the
    // order a document window takes them; CanWordWrap false keeps the text's wrapping as it is.
    void ApplyOptions(TEditors* Editors, bool CanWordWrap = true);
    // The same for a document window: marked busy and in use meanwhile, and its option file saved after.
    void ApplyOptions(TOptionWindow* ChildForm, bool CanWordWrap = true);
    // The apply range's windows and files.
    void ApplyOptionsToChildForm();
    void ApplyTo(TOptionWindow* ChildForm);
    // True when the run was quit.
    bool ApplyToWorkFile(const QString& FileName);
    void ApplyToAllFiles();
    void ApplyExtOptions();
    void ApplyToSelectedWFF();
    void Free_ConfirmOption();
    // The added highlight-word groups of the colour list into the editor control.
    void SetAccentWordsTo(TEditors* Editors);
    // "ChangedColors.wrk" of the document: the last changed colours of the built-in classes.
    void SaveChangedColors(TEditors* Editors);
    void LoadChangedColors(TEditors* Editors);
    // The selected row of the colour list.
    int32_t FontCheckListIndex = 0;
    // Reads FileName with colours and applies it when it could be read; false otherwise.
    bool ApplyOptionTo(TOptionWindow* ChildForm, const QString& FileName);
    // Applies the current block, the added groups taking their colours from it.
    void ApplyOptionToChildForm(TOptionWindow* ChildForm);
    // Loads the set ApplyOptionType names (the stored defaults where it cannot be read) and applies it.
    void SetApplyOptionTo(TOptionWindow* ChildForm);
    // Applies "UseOption_Prev.mzd"; the factory values when it cannot be read.
    void SetSameApplyOptionTo(TOptionWindow* ChildForm);
    // Takes the editor control's settings into the current block (values the control does not keep
    // stay as they are); false without a control.
    bool SetCurrentOptionFrom(TEditors* Editors);
    // The same for a document window, with its character set, its colour classes as its panes show
    // them (the last changed colours first while DoLoadChangedColors) and its highlight groups.
    bool SetCurrentOptionFrom(TOptionWindow* ChildForm);
    // The built-in classes of the current block from the window: a class in use as the active pane
    // draws it, one not in use from its default or its last changed colours by the default states.
    void SetFontsCheckListBox_Defined(TOptionWindow* ChildForm);
    // The colour list without its added groups.
    void ResetFontsCheckListBox();
    // The document's highlight groups become the added groups of the colour list and the registry.
    void SetAccentWordsFrom(TEditors* Editors);

    // ---- The page "適用" (OptionF_Apply): its controls show the fields above.
    QButtonGroup *ApplicationButtons = nullptr, *OptionOpeningButtons = nullptr;
    QGroupBox* OptionOpeningGroup = nullptr;
    QCheckBox *ExtOptionCheckBox = nullptr, *ActiveExtCheckBox = nullptr, *OnlyColorsCheckBox = nullptr,
              *OptionConfirmCheckBox = nullptr, *ConfirmApplyPageCheckBox = nullptr;
    QComboBox* ExtOptionCombo = nullptr;
    QPushButton *ExtOptionListEditBtn = nullptr, *SaveApplyPageBtn = nullptr;
    // The controls from the fields, then the enabling rules.
    void ShowApplyPage();
    void SetApplicationGroupInfo();
    void SetExtOptionInfo();
    // The extension box takes the active document's extension while "アクティブファイルと同じ(&I)" is
    // ticked, and gets the typed one back after.
    void SetExtOptionExt();
    QString SetExtOptionExtA();
    void RegisRead_ApplyOption();
    void RegisWrite_ApplyOption();
    void RegisWrite_Apply_Confirm();
    // "「適用」設定を保存": the page's settings for a showing for the active window, after asking.
    void RegisWrite_ApplyOption_Active();

    // ---- The option-set list of the page "設定" (OptionF_Sets)
    TM_ListView* OptionListView = nullptr;
    QLabel* SortLabel = nullptr;
    QPushButton *OptionBtn = nullptr, *SaveBtn = nullptr, *Ext_OptionBtn = nullptr;
    QMenu *CurrentOptionPopupMenu = nullptr, *OptionListPopupMenu = nullptr;
    // Over the list's column header the pop-up's items before M1_EndPopItem, over its rows those after it.
    QAction* M1_EndPopItem = nullptr;
    // "タイトルに表示(&5)" and "起動時「@現在」(&4)": they show and set the two flags above.
    QCheckBox *ShowTitle_OptionCheckBox = nullptr, *InitOption_SelectCheckBox = nullptr;
    // The list anew: the built-in rows, the stored rows, the extension rows.
    void SetOptionList();
    void SetOptionList_Init();
    void RegisRead_OptionList();
    void RegisWrite_OptionList();
    void AddExt_OptionToOptionListView();
    // Renames row AName (to BName with file BFileName); removes row AExt (an extension set's name).
    void ChangeOptionList(const QString& AName, const QString& BName, const QString& BFileName);
    void DeleteOptionList(const QString& AExt);
    // Appends a row unless its name is in the list already (told with DoMessage).
    void AddOptionList(bool CanUse, bool DoMessage, const QString& AName, const QString& AFileName);
    // The row of a name (without regard to case) or of a number; -1 when there is none.
    int32_t GetOptionListViewIndexFrom(const QString& AName) const;
    int32_t GetOptionListViewIndex(int32_t No) const;
    // The selected row, -1 when none; its number (0 when none).
    int32_t SelectedOptionRow() const;
    int32_t OptionRowNo(int32_t Index) const;
    // Loads the selected row's set into the dialog.
    void SetOptionToItems();
    void SetOptionItems();
    // Marks row Index as loaded, the row marked before as loadable.
    void SetActiveSymbol(int32_t Index);
    void SetSelfCaption();
    // Saves the dialog's values as built-in set No (file File) after asking.
    void SaveCurOption(const QString& Label, const QString& File, int32_t No);
    bool DoSaveOptionFileA(const QString& Title, const QString& File);
    void PopupCurrentPopupMenu();
    // Saves the dialog's values into an option file of the user's choice; the list stays.
    void SaveCurOption_Special();
    void OptionList_Add();
    void OptionList_Delete(bool Confirm);
    void SetInitItem_Active();
    // "保存(&K)": the dialog's values into the selected row's set, after asking.
    void SaveAsLineOption();
    // The extension table stored, then shown over this dialog.
    void ShowExt_OptionForm();
    // The list's font dialog.
    void OptionListFontClick();
    // The active window's values, the common set (the stored defaults when it cannot be read), the
    // stored defaults into the current block.
    bool SetOptionData_FileToCurrent();
    void SetOptionData_CommonToCurrent();
    void SetOptionData_CommonToCurrentA();
    // The marks a document window sets: row 1 when the first opens or the last closes, row 10 once
    // "UseOption_Prev.mzd" exists.
    void SetActiveFileSymbol(bool DoSet);
    void SetPreOpenSymbol();
    // ---- The colour page (OptionF_Colors)
    QListWidget* FontsCheckListBox = nullptr;
    TOptionColorBtn *FontColorBtn = nullptr, *BackColorBtn = nullptr;
    // Set while the colour list is filled or selected from code.
    bool FillingColorList = false;
    // The colour list from FontCheckList.
    void ShowFontsCheckList();
    // The selected row, and its class (row less the separators above it).
    int32_t GetFontsListIndex() const;
    int32_t GetUseFontsListIndex() const;
    void FontsCheckListBoxClick();
    // True when the key is swallowed.
    bool FontsCheckListBoxKeyDown(int Key);
    void FontsCheckListBoxClickCheck(int32_t Row);
    // Row's values into the page's controls.
    void SetFontColorStyles(int32_t Row);
    void SetFontStylesFrom(uint16_t Styles);
    void SetAccentOptionGroup_False();
    void SetFontColorBtn();
    void SetBackColorBtn();
    void SetSearchStylesCheck(QCheckBox* Box, int Bit);
    void SetDefaultStateCheck(QCheckBox* Box, int Bit);
    // The page's own controls inside a reset's scope from CurrentControlValue.
    void ResetColorPage(const std::function<bool(const QWidget*)>& InScope);
    // The whole colour list as a colour-set file (also a document's "FontColorSet.scs"); a file that
    // cannot be written is reported, a missing folder writes nothing.
    void SaveColorSetAs(const QString& FileName);
    // Reads a colour-set file into the page, replacing every group; a refused file changes nothing.
    bool LoadColorSet(const QString& FileName);
    // The first read of a showing keeps the set as it was in "ColorSet.tmp" first.
    void LoadColorSetKeepingFirst(const QString& FileName);
    void SaveColorsBtnClick();
    void LoadColorsBtnClick();
    // The registry key of group Name's words (all groups' key with none).
    QString AccentGroupKey(const QString& Name) const;
    // Removes group row Row with its words and its element of every colour array.
    void DeleteAccentWordsGroup(int32_t Row);
    void AccentWordsDeleteBtnClick();
    // The group dialog for a new group or the selected one; OK stores the group.
    void ShowAccentWordForm(bool DoAdd);
    void ReadAccentWordsFromRegis(TAccentWordForm* Form);
    void AddAccentWordsGroup(TAccentWordForm* Form, bool DoAdd);

    // ---- The pages (OptionF_Pages): one take rule and one reset rule per kind of control
    // Set while the dialog fills its controls itself; the take handlers do nothing meanwhile.
    bool Setting = false;
    // The control the reset pop-up was opened for (the dialog or ChangeAllBtn: every option) and the
    // value set last chosen there.
    QPointer<QWidget> CurrentControl;
    TControlValue CurrentControlValue = cvChange;
    TPopupOptionForm* PopupOptionForm = nullptr;
    int32_t CurrentCursorHorzLineType = 1;
    QComboBox *FontNameComboBox = nullptr, *FontSizeComboBox = nullptr, *TabStopComboBox = nullptr;
    QLabel *ProportionalLabel = nullptr, *CharSetLabel = nullptr;
    QWidget* LineCursorPanel = nullptr;
    // The controls show the dialog copy (the dialog was filled since it was made).
    bool ControlsFilled = false;
    // The control named Name.
    QWidget* OptionWidget(const QString& Name) const;
    // Every control as it stands into the dialog copy: what OK takes.
    void TakeAllControls();
    // Every control of the dialog from CurrentControlValue.
    void SetOptionForm();
    // Every control inside Scope (all with none) from CurrentControlValue.
    void ResetScope(QWidget* Scope);
    // The reset pop-up's choice for CurrentControl.
    void SetControlValue(TControlValue AType);
    // A mouse button released over an option control, its label, group or page: a right click without
    // Shift, Ctrl or Alt opens the reset pop-up titled Caption.
    void ControlMouseUp(QWidget* Control, Qt::MouseButton Button, const QString& Caption, const QPoint& Pos,
                        Qt::KeyboardModifiers Shift);
    void ShowPopupOptionOpe(QWidget* Control, const QPoint& Pos);
    void ChangeAllBtnClick();
    // The resets of one control by CurrentControlValue.
    void SetCheckBoxA(QCheckBox* Box, bool TempValue, bool InitValue, bool CurValue);
    void SetUpDownA(QSpinBox* UpDown, int32_t TempValue, int32_t InitValue, int32_t CurValue);
    void SetColorBtnA(TOptionColorBtn* Button, uint32_t TempValue, uint32_t CurValue, uint32_t InitValue);
    void SetIncDecA(QSpinBox* IncDec, int64_t InitValue, int64_t CurValue, int64_t TempValue);
    void SetComboBox(QComboBox* Combo, const QString& TempText, bool CaseSensitive, const QString& InitText,
                     const QString& CurText);
    void SetEdit(QLineEdit* Edit, const QString& TempText, const QString& InitText, const QString& CurText);
    void SetCharSetLabel(const QString& TempName, const QString& CurName, const QString& InitName);
    void SetPropLabel(bool TempValue, bool CurValue, bool InitValue);
    // The colour picker under Button; true with Variable set when a colour was chosen. SetColorBtnC
    // changes the button alone.
    bool SetColorBtnB(TOptionColorBtn* Button, uint32_t& Variable);
    void SetColorBtnC(TOptionColorBtn* Button);
    // The enabling rules, from the controls as they are.
    void SetEnabledRules();
    void CtrlKeyUpDownChanged(bool Flag);
    void PageVScaleChanged(bool Flag);
    void SetDoubleClickSelect(bool Flag);
    void SetProhibitGroupEnabled(bool Flag);
    void SetSpaceTabChange(int Type);
    void SetSpaceTabChangeItem(bool Flag);
    void SetCurSpaceTabChangePos();
    void SetHScrollNumInfo(int Type);
    void SetCursorHorzLineTypeGroup(int Type);
    // Leaving a number field: the cross-checks of the line length and the text-block size.
    void NumberEditExit(const QString& Name);
    // The small handlers.
    void SetProportionalLabel(bool Flag);
    void FontNameRefBtnClick();
    void ChangeFontSizeComboBox_Text();
    void FontSizeComboBoxExit();
    void FontNameComboBoxExit();
    void TabStopComboBoxExit();
    void SetWindowNameBtnClick();
    void ChangeCursorColorBtnClick();
    void ShowExampleBtnClick();
    void TabSheet_FontShow();
    void AllTabVisible();
    // The window-width wrap length beside the width in characters the active window's pane offers;
    // empty without an active text window.
    void ShowWordWrapLength_Win();
    void LoadTextComboBoxes();
    void SetTextComboBoxes();
    void SaveTextComboBoxes();
    // The cursor lines of the preview, drawn over a panel of Size whose text is FontHeight high.
    void DrawCursorLine(QPainter& Painter, const QSize& Size, int FontHeight) const;
    // The help context of the page and sub-page shown.
    int32_t HelpContext() const;

    // ---- The line-break lists (OptionF_Prohibit)
    QComboBox *LineTopProhibitComboBox = nullptr, *LineEndProhibitComboBox = nullptr;
    QLineEdit *LineTopProhibitEdit = nullptr, *LineEndProhibitEdit = nullptr;
    QStringList ProhibitLineTopStringList, ProhibitLineEndStringList;
    void SetInit_Prohibit();
    void RegisRead_Prohibit();
    void RegisWrite_Prohibit();
    // Reads or writes a ".prs" file; a damaged file is reported and changes nothing.
    void LoadProhibitStr(const QString& FileName);
    void SaveProhibitStr(const QString& FileName);
    void SetLineTopProhibit();
    void SetLineEndProhibit();
    void LineTopProhibitComboBoxChangeA();
    void LineEndProhibitComboBoxChangeA();
    void SetProhibitBtnEnabled();
    void ShowProhibitSetForm(bool Adding);
    void Prohibit_DeleteBtnClick();
    void Prohibit_LoadBtnClick();
    void Prohibit_SaveBtnClick();
    void ShowLineTopProhibit();
    void ShowLineEndProhibit();
    // The family chosen in "種類": 0 line start, 1 line end.
    int ProhibitLineType() const;

  protected:
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    QCheckBox* ColorBox(const char* Name) const;
    void BuildColorPage(QWidget* Page);
    void BuildSetPage(const std::function<QHBoxLayout*(const char*, bool)>& LineOf,
                      const std::function<QWidget*(const char*)>& BoxOf);
    void BuildApplyPage(const std::function<QHBoxLayout*(const char*, bool)>& LineOf,
                        const std::function<QWidget*(const char*)>& BoxOf);
    void OptionListKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void BuildAccentGroupButtons(QHBoxLayout* Line);
    void SelectColorRow(int32_t Row);
    void SetColorOfRow(bool Back);
    void FollowDefaultStates(int32_t J, int Bit);
    std::vector<TColorSetRow> ColorSetRowsNow() const;
    struct TPlace {
        QWidget* Target = nullptr;
        QString Caption;
    };
    // The widgets a right click opens the reset pop-up on: the control it stands for and its caption.
    QHash<QWidget*, TPlace> Places;
    void RegisterPlace(QWidget* Widget, QWidget* Target, const QString& Caption);
    void BuildPages(QVBoxLayout* Layout);
    void BuildSpecialControls(const std::function<QHBoxLayout*(const char*, bool)>& LineOf,
                              const std::function<QWidget*(const char*)>& BoxOf);
    void BuildProhibitPage(const std::function<QHBoxLayout*(const char*, bool)>& LineOf,
                           const std::function<QWidget*(const char*)>& BoxOf);
    void TakeControl(const TOptionControlRow& Row);
    void ControlTaken(const QString& Name);
    void ResetControl(const TOptionControlRow& Row);
    int32_t RowValue(const TOptionControlRow& Row, TControlValue AType) const;
    void SetEditTempValue(QSpinBox* Edit, const char* Key);
    int RadioIndex(QWidget* Group) const;
    void SetRadioIndex(QWidget* Group, int Index);
    void SetColorBtn(TOptionColorBtn* Button, const TOptionControlRow& Row);
    void SpaceTabChangeRadioClick(int Index);
    void LineTopOtherCheckClick(bool Top);
    void ListEditBtnClick(uint8_t ListType);
    void ApplyOptionsA(TEditors* Editors, bool CanWordWrap, TOptionWindow* Window);
    // Runs Apply over the files of the apply range that pass Take (open windows, then closed work files).
    void ApplyToFiles(const std::function<bool(const QString&)>& Take);
    void BuildFrame();
    void ReadSpecialOptionB(const TM_MemIniFile& Ini, bool DoSetColors, TWindowOptionValues& V);
    void WriteSpecialOptionB(TM_MemIniFile& Ini, bool DoSetColors);
    QString KeyPath(const QString& Sub) const;
    bool Closing = false;
};

struct TOptionDatas {
    TOptionForm* OptionForm = nullptr; // the window-options holder, once made
    // How the next showing of the dialog is opened, and the window it is placed against (none: the
    // main window).
    TOptionShowType TempOptionShowType = osMain;
    QWidget* TempStandardForm_Opt = nullptr;
    // Set while the dialog's values are taken: applying them records the changed colours.
    bool DoSaveChangedColors = false;
    // Set while the main window shows the dialog.
    bool DoLoadChangedColors = false;
    // The confirmation of a multi-file apply run while it lasts, and its last answer.
    TConfirmOptionForm* ConfirmOptionForm = nullptr;
    TConfirmOptionType ConfirmOptionType = coNone;
    // The set the per-file choice took: its type number (11: the file ApplyOptionFileName).
    uint8_t ApplyOptionType = 2;
    QString ApplyOptionFileName;
    TExt_OptionForm* Ext_OptionForm = nullptr; // the extension table, once made
    bool Use_Ext_Option = false;               // option sets by extension are in use
};
TOptionDatas& OptionDatas();

