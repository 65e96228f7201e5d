// TFileViewerForm: the window that shows a file read-only, one block of it at a time, in its editor
// control FileViewer, and moves through the file block by block; other windows read whether it
// shows, its caption and the file.
// Invariant: the viewer never holds more of the file than one block of at most ViewReadSize bytes;
// its work files live in a private folder of its own, so that two viewers never share blocks; a
// modeless viewer puts IsFileViewing and AppWorking back when it closes.
#pragma once

#include "ChildEditorF_Menus.h"
#include "foundation/AppWinFix.h"
#include "foundation/M_Types.h"
#include "platform/LineEnds.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <vector>

class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QAction;
class TEditors;
struct TCaretPosInfo;

// The registry sub-key of each show type (TViewFileType, in order); empty for vfNone.
extern const char* const ViewFileTypeNames[40];
constexpr uint8_t vfNone = 0, vfFileOpenPart = 1, vfFileOpen = 2, vfDropFile = 26, vfViewer = 37;
// Word files of the search dialog and the file-name picker
constexpr uint8_t vfDefinedSearchFile = 33, vfDefinedSearchFile_F = 34;
// The text-processing list and its set-file dialog
constexpr uint8_t vfTextProcessing_1 = 8, vfTextProcessing_2 = 9, vfTP_SetFile = 10;
// Word files of the result list's search settings
constexpr uint8_t vfFSL_ViewFile = 16, vfDSL_SearchWord = 24;
// Word files of the search option list and of the search-information list; the found-files list
constexpr uint8_t vfSearchOption = 21, vfSearchData_SW = 17, vfSearchData_RW = 18, vfDSL_ViewFile = 25;
// The joined-open list and its add page, the selection append dialog, the two save confirmations
constexpr uint8_t vfFileOpenSerial_1 = 3, vfFileOpenSerial_2 = 4, vfFileSaveSelAdd = 6, vfSave_Single_Confirm = 19,
                  vfSave_Plural_Confirm = 20;
constexpr uint8_t vfSearch_SW = 14, vfSearch_RW = 15, vfGetOpenFileName = 28, vfSearchForm_Search = 38,
                  vfSearchForm_Replace = 39;

// The encoding "文字コード変更(&M)" turns to after Code: Shift_JIS, JIS, EUC-JP, the four UTF-16,
// UTF-8, UTF-8 with mark, UTF-7, and back to Shift_JIS.
TCharacterCodeType NextViewCharCode(TCharacterCodeType Code);
// The text of the caret label for the caret info P.
QString ViewerCaretText(const TCaretPosInfo& P);
// The text of the character label for the character at the caret and the one after it.
QString ViewerCharacterText(uint16_t CurWChar, uint16_t NextWChar);

// What the viewer's enabling rule reads.
struct TFileViewerMenuState {
    TSelectType SelectType = stNone;    // C_SelectType
    bool Clipboard = false;             // the clipboard holds text
    bool SearchObject = false;          // the main window has a search object
    bool SearchObjectWordFile = false;  // the document record's search object takes its word from a file
    bool ProperSearched = false;        // C_ProperSearched
    TSearchDatas SearchData;            // C_SearchData
    bool DoDrawSearchedWord = false;    // C_DoDrawSearchedWord
};
// The enabled state of every item the viewer's menu and find rules name (names without "FV_"), in
// the order they are applied; the copies in the search menus and the pop-up menu follow them.
std::vector<TChildItemState> FileViewerMenuEnabledStates(const TFileViewerMenuState& State);

class TFileViewerForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TFileViewerForm(QWidget* Owner = nullptr);
    ~TFileViewerForm() override;

    bool Showing = false;            // the viewer is showing
    TEditors* FileViewer = nullptr;  // its editor control
    QString Caption;                 // its window caption
    QString ViewFileName;            // the viewed file's full path
    uint8_t ViewWordFileKind = 0;    // the viewed file gives the search word (1) or the replace word (2)

    TFileViewerForm* UseFileViewerForm = nullptr;  // the viewer window the opener passed
    uint8_t OpenType = 0;                          // 0 modal, else modeless
    uint8_t GetType = 0;                           // 1: the opener wants the line the user chose
    QPointer<QWidget> ViewParentControl;           // the window that opened it
    bool UseAppWorking = false;                    // the busy state put back when a modeless viewer closes
    bool GetResult = false;                        // the user chose a line
    QString CurrentLineW;                          // that line's text

    // ---- the block shown
    int32_t CurrentFilePosNum = 0;  // the eighth Alt+Ctrl+PgUp/PgDn shows next (0..8)
    int64_t ViewFileSize = 0;       // the file's size at the last load
    bool IsWordWrap = false;
    uint8_t ViewWorkFileCharCodeType = 0;
    bool ViewEncodeUTF8 = false;
    TCharacterCodeType ViewCharCode = ccNone;
    int32_t ViewLineEndCodeSet = -1;
    bool ViewIsInvalidLineEndCode = plat::kDefaultIsInvalidLineEndCode;
    uint8_t ViewCtrlCodeSet = 3;
    int64_t ViewOffSet = 0, ViewReadSize = 0x100000;
    int32_t ViewWF_CharNum = 2048;
    bool ViewWF_CharNumDefine = false;
    uint8_t ViewFileType = vfNone;
    // The viewer's own work folder (private, removed with the viewer).
    QString ViewWorkDir;

    // ---- controls
    QLabel *TextLabel = nullptr, *ShowBtnsLabel = nullptr, *CharCodeLabel = nullptr, *FilePosLabel = nullptr,
           *CaretLabel = nullptr, *CharacterLabel = nullptr;
    std::vector<QPushButton*> FileBtns;  // the twelve speed buttons
    QPushButton *GetBtn = nullptr, *CancelBtn = nullptr;
    QPushButton* SWFileSwitchBtn = nullptr; // shown only while a search-word file is viewed
    QMenuBar* FileViewMenu = nullptr;
    QWidget* FileBtnsPanel = nullptr;
    bool ShowFileOpeBtn = true;  // "ファイル操作ボタン表示" is checked
    bool IsMaximized = false;    // the viewer was maximised when it last closed

    // Takes the file and the part from the program-wide values of a partial open and resets them.
    void SetViewFileInfo();
    // Loads the block the View* fields describe (nothing when the file does not exist).
    void ShowFile(const QString& AFileName, bool DoFocus);
    // Names the file shown (ViewFileName) and the way the viewer is shown (OpenType) in TempCaption
    // and the title.
    void SetFileCaption();
    // Block navigation; each first checks that the file can be opened.
    void OpenFilePart(int64_t AOffSet);
    void OpenFilePartTop();
    void OpenFilePartEnd();
    void FilePart8_N(int32_t N);
    void FilePriorBtnMouseUp(Qt::KeyboardModifiers Shift);
    void FileNextBtnMouseUp(Qt::KeyboardModifiers Shift);
    // The block MB megabytes forward or back, at most one MiB before the end.
    void OpenFileBlock(int64_t MB, bool Forward);
    // 0 the first block, 1 to 7 the eighths, 8 the last block.
    void ViewFilePos(int32_t N);
    // The caret to display line N eighths into the block (N clamped to 0..8).
    void ViewFileLineA(int32_t N);
    // The caret one eighth of the block down or up.
    void ViewFileLine(bool Down);
    // The position label, the caret at the top of the block.
    void ShowIndicators();
    // The caret and character labels for P.
    void DrawCaretPos(const TCaretPosInfo& P);
    // The text wraps as IsWordWrap says; the wrap's beep sounds unless Quiet.
    void SetWordWrap(bool Quiet = false);
    // The speed buttons follow ShowFileOpeBtn.
    void SetFileBtns();
    // "文字コード変更(&M)" and "UTF-7に変更(&S)".
    void ChangeCharCodeItemClick();
    void ChangeUTF7ItemClick();
    // The keys of the editor's pre-key event; a handled key becomes 0.
    void FileViewerPreKeyDown(uint16_t& Key, uint8_t Shift);
    // Shows the first block of a dropped file.
    void DropFile(const QString& AFileName);
    // A strip button or label released with Shift.
    void ControlReleased(const QString& Name, Qt::KeyboardModifiers Shift);
    // "ファイルを見る(&V)" and "Set": the partial open dialog changes what the viewer shows.
    void FileViewItemClick();
    // The item of the viewer's menu named Name; nil when none.
    QAction* FileViewMenuItem(const QString& Name) const;

    void done(int Result) override;

    // Menus, their enable rules and the viewer's commands
    QMenu* FileViewPopupMenu = nullptr;
    QAction* FV_Border_PopItem = nullptr;  // the pop-up's halves: before it no selection, after it a selection
    int32_t FontNameIndex = 0;              // the checked font item (4: the one chosen in the font dialog)
    QString ViewFontName = QStringLiteral("ＭＳ ゴシック"), ViewCharSetName = QStringLiteral("デフォルト");
    // The state the enabling rule reads, from the editor, the clipboard and the main window.
    TFileViewerMenuState MenuState() const;
    // Every item of the rule (and its copies) follows the current state.
    void SetMenuItem_Enabled();
    // True for a viewer the search dialog opened on its word file: it offers no search of its own.
    bool FromSearchForm() const { return ViewFileType == vfSearchForm_Search || ViewFileType == vfSearchForm_Replace; }
    // The find items ("次を検索(&N)", "検索文字列を強調する(&S)" and copies) follow the search data.
    void SetFindMenuItem_Enabled();
    // The block moves ("ファイル先頭の部分(&T)" ... "ファイル最後の部分(&E)") are on only where another
    // block of the file can be shown; "今のファイルを開く(&O)" only in a modeless viewer.
    void SetFilePartItems_Enabled();
    // Each item takes the main window's key of the same command; copies take their item's key.
    void SetShortCut();
    // "コピー(&C)" (More false) and "追加コピー(&D)" (More true) of the active pane's selection.
    void CopyItemClick(bool More);
    // The option commands: ask a number in its range, apply it, rewrite the item's caption.
    void FontSizeItemClick();
    void LineSpaceItemClick();
    void CharSpaceItemClick();
    void WordWrapLengthItemClick();
    // "フォント名(&N)" items 0..3 and 4 ("選択：" + ViewFontName).
    void FontNameItemClick(int32_t Index);
    // "フォント選択(&S)": the fifth font item is checked and used, with the font the font dialog
    // confirms (the one before when it is cancelled).
    void GetViewFontName();
    void WordWrapItemClick();
    // The captions of the option items show the current values.
    void SetOptionCaptions();
    // "検索情報表示(&V)": shows or hides the search-direction menu and keeps the choice.
    void DoShowSearchMenuItemClick();
    // "検索文字強調(&K)": search hits may be highlighted or not.
    void CanDrawSearchedWordItemClick();
    // A right press on the editor: a command by the area, or the pop-up half for the selection.
    void FileViewerRightMouseDown(TRightMouseDownType RightDown, TShiftState Shift, int32_t X, int32_t Y);
    // "ファイルを見る(&V)" from a label: FocusType 2 the encoding, 3 the position.
    void LabelViewItemClick(uint8_t FocusType);

    // The column view of the editor, kept across block loads (same fields as the document record's).
    bool View_CSV_Form{};
    bool View_CSV_Key_Mode{};
    uint16_t View_CSV_Delimiter{};
    uint16_t View_CSV_DelimiterWidth{};
    int32_t View_CSV_FieldIndex{};
    int32_t View_CSV_FieldCount{};
    int32_t View_CSV_FirstField{};
    int32_t View_CSV_LastField{};
    int32_t View_CSV_AllWidth{};
    std::vector<TCSV_FieldInfo> View_CSV_FieldInfoes{};
    std::vector<int32_t> View_CSV_ShowFieldIndexes{};
    int32_t View_CSV_CurrentField{};
    int32_t View_CSV_FixedField{};
    uint8_t View_CSV_FieldNameAlignType{};
    bool View_CSV_ShowDelimiter{};
    bool View_CSV_ShowLineEndCode{};
    bool View_CSV_ShowEOF{};
    bool View_CSV_ShowHorzLine{};
    bool View_CSV_ShowVertLine{};
    bool View_CSV_DoDrawSearchedWord{};
    TColor View_CSV_HorzLineColor{};
    TColor View_CSV_VertLineColor{};
    TColor View_CSV_HeaderBackColor{};
    TColor View_CSV_HeaderFontColor{};
    TColor View_CSV_ActiveHeaderBackColor{};
    TColor View_CSV_ActiveHeaderFontColor{};
    TColor View_CSV_ActiveHeaderFocusRectColor{};
    bool View_CSV_ActiveHeaderFocusRectShow{};
    plat::EnumSet<TCSV_FieldNameOption, 1> View_CSV_FieldNameOption{};
    int32_t View_CSV_HorzScrollMargin{};
    int32_t View_CSV_FieldHorzMargin{};
    int32_t View_CSV_FieldVertMargin{};
    int32_t View_CSV_ModifyFieldWidthLineNum{};
    // The column view to the View_CSV_ fields and back; the load also spaces the rows by the field margin.
    void SaveCSVInfoes_FileViewer();
    void LoadCSVInfoes_FileViewer();

protected:
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

public:
    // The column position kept across block loads
    int32_t View_CSV_CurrentX{};        // the pane's fixed column position (pixels)
    int32_t View_CSV_CurrentScrollX{};  // the pane's horizontal scroll (pixels)

private:
    // The file can be opened (its message otherwise).
    bool CanOpen();
    void MakeControls();
    void MakeMenus();
    void MakePopupMenu();
    void RegisRead();
    void RegisWrite();

public:
    // Search commands (FileViewerF_Search)
    void FV_FindItemClick();
    void FV_FindNextItemClick();
    void FV_ChangeFindDirItemClick();
    // The search information of the viewer's document: its highlighting switched, the
    // search-information window, the rack applied to it or filled from it.
    void FV_DoAccentSearchedWordItemClick();
    void FV_SearchInfoListItemClick();
    void FV_RackSearchInfoApplyItemClick();
    void FV_RackSearchInfoSaveItemClick();
    // The last hit: frozen or released, copied to the clipboard, the caret to its start or end.
    void FV_FreezeHotFoundItemClick();
    void FV_CopySearchWordItemClick();
    void FV_MoveTopSearchWordItemClick();
    void FV_MoveBottomSearchWordItemClick();
    // Connects the search items whose commands the program has.
    void MakeSearchItems();
};

// The show type of the next viewer shown (its opener sets it).
uint8_t& TempViewFileType();
// The window the next viewer shown keeps its place against (its opener sets it; none: the main window).
QPointer<QWidget>& TempStandardForm_FileViewer();

struct TFileViewerDatas {
    TFileViewerForm* FileViewerForm = nullptr; // the main viewer, once made
    TFileViewerForm* ActiveFileViewer = nullptr;
    // A viewer shows a search-word or replace-word file: its client size is kept apart.
    bool IsSearchWordFileViewing = false;
    // The next file shown is the file of the search word (1) or the replace word (2): it is shown
    // without the line ends the search deletes from that word.
    uint8_t NextWordFileKind = 0;
};

// The document windows' program-wide values.
inline TFileViewerDatas& FileViewerDatas() {
    static TFileViewerDatas datas;
    return datas;
}

// The viewer the main window's commands act on: the viewer activated last while it is the active
// window, else the main viewer while it shows; nil when neither.
TFileViewerForm* CommandFileViewer();
// The viewer shown or activated last while it still shows (a modal viewer too), else the main viewer
// while it shows; nil when neither. A viewer's own commands that go through the program-wide routines
// act on it.
TFileViewerForm* ShownFileViewer();
// The viewer window whose editor control is Editors; nil for any other control.
TFileViewerForm* FileViewerOf(const TEditors* Editors);
