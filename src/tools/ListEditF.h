// The list editor "…リストの編集" (TListEditForm): shows the items of one drop-down history of a
// dialog as numbered rows, lets the user add, replace, delete and reorder them, and on OK writes
// the rows back into the box. The row operations and the write-back are plain code (TListEditRows).
// Invariant: row i always shows the number i + 1; the owning box is touched only by Execute.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "foundation/AppWinFix.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class TFileViewerForm;
class TM_ListView;

// Which history the editor works on (the ordinals are the program's list numbers).
enum TListType : uint8_t {
    ltNone = 0,
    ltFOP_FileName = 1, ltFOP_OtherName = 2, ltFOP_WF_CharNum = 3,
    ltFO_FileName = 4, ltFO_OtherName = 5, ltFO_WF_CharNum = 6,
    ltFOS_OpenFileName = 7, ltFOS_AddFileName = 8, ltFOS_WF_CharNum = 9,
    ltFOD_OpenFileName = 10, ltFOD_StartFileName = 11, ltFOD_StopFileName = 12, ltFOD_WF_CharNum = 13,
    ltFSA_FileName = 14, ltFSSA_FileName = 15, ltFSD_FileName = 16, ltDSL_FileName = 17,
    ltIWDS_WorkFolder = 18, ltFile = 19, ltDirectory = 20, ltSearch = 21, ltReplace = 22, ltGO_FileName = 23,
    ltFRBO_ChangeFolder = 24, ltFRBO_FileTopAddStr = 25, ltFRBO_FileEndAddStr = 26, ltFRBO_ChangeExt = 27,
    ltSearchDirName_F = 28, ltSearchFileName_F = 29, ltSearchDirName_M = 30, ltSearchFileMask = 31,
    ltJump = 32, ltJump2 = 33, ltExtractFileMask = 34, ltSelectFolder = 35,
    ltCO_TabFontName = 36, ltCO_CommonWorkDir = 37, ltCO_NewFileDir = 38, ltCO_NewFileName = 39,
    ltCO_NewFileTopStr = 40, ltCO_NewFileExt = 41, ltCO_DSL_FontName = 42, ltCO_AppDataDir = 43,
    ltO_FontName = 44, ltO_TabStop = 45, ltO_ExtOption = 46, ltExt_Ext = 47, ltExt_OptionFile = 48,
    ltTP_CompareFormat = 49, ltTP_WorkDir = 50, ltTP_WorkDir2 = 51,
    ltTP_RLBM_Number_Pre = 52, ltTP_RLBM_Number_Back = 53, ltTP_RLBM_Pre = 54, ltTP_RLBM_Back = 55,
    ltTP_RLM_Number_Pre = 56, ltTP_RLM_Number_Back = 57, ltTP_RLM_Pre = 58, ltTP_RLM_Back = 59,
    ltTP_RLM_LN_Back = 60, ltTP_RFM_Number_Pre = 61, ltTP_RFM_Number_Back = 62, ltTP_RFM_Pre = 63,
    ltTP_RFM_Back = 64, ltTP_RandomSeed = 65, ltTP_RandomSeedStr = 66,
    ltTP_Set_FileName = 67, ltTP_Set_OutputFileName = 68,
    ltOFNO_Folder = 69, ltOFNO_FileName = 70, ltOFNO_Forward = 71, ltOFNO_Backward = 72,
    ltOFNO_Alphabet = 73, ltOFNO_Ext = 74, ltCSV_Ins_FileName = 75,
    ltTBL_All = 76, ltTBL_Top = 77, ltTBL_Left = 78, ltTBL_Right = 79, ltTBL_Bottom = 80,
    ltComp_AFile = 81, ltComp_BFile = 82, ltComp_SkipChars = 83,
    ltSearch_SkipChars = 84, ltSearch_CRLF_SubStr = 85, ltSearch_CR_SubStr = 86, ltSearch_LF_SubStr = 87,
    ltDefinedAnalysisCharCount = 88, ltSaveSearchOption = 89, ltCloneFormat = 90
};

// The list's name shown in the caption and column ("検索文字列"); empty for ltNone and ltDirectory.
// SelectionSave picks the selection wording of the save-as list.
QString ListTypeName(TListType AType, bool SelectionSave = false);
// The objectName of the owning dialog's drop-down box for the list; empty when none.
QString ListTypeBoxName(TListType AType);
// The registry sub-key of the list's placement ("Search", "FOP_FileName", "AnalysisCharCount").
QString ListTypeKeyName(TListType AType);

// The reference window of the editor's stored placement, set by the owning dialog before it opens
// the editor; none means the main window.
inline QPointer<QWidget> TempStandardForm_ListEdit;

// The rows of the list editor as plain data: the entry texts in order and the current row.
struct TListEditRows {
    QStringList Items;
    int Current = -1;  // −1: no current row

    // Inserts Text right after the current row (at the top without one) and makes it current;
    // false (nothing changed) for an empty text or one already listed (exact comparison).
    bool Add(const QString& Text);
    // The current row takes Text; false without a current row, for an empty text or one listed.
    bool Replace(const QString& Text);
    // Deletes the current row; the row now at its place (or the last one) becomes current.
    bool Delete();
    // Exchanges the current row with its neighbour above (Up) or below; it stays the current one.
    bool Move(bool Up);
    // The write-back: drops rows repeating an earlier one and returns the index the box selects
    // (the first row with the current row's text, row 0 without a current row; −1 when empty).
    int Finish();
};

// The list's font from (Write: to) the key Path's "FontName" and "FontSize" (default "ＭＳ Pゴシック" 9).
void ListEdit_ReadListFont(TM_ListView* View, const QString& Path);
void ListEdit_WriteListFont(TM_ListView* View, const QString& Path);

// Rewrites every row of a jump list to its digits, with thousands separators when Thousands.
void ListEdit_SetJumpRows(QStringList& Items, bool Thousands);

class TListEditForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TListEditForm(QWidget* Owner = nullptr);
    ~TListEditForm() override;

    TListType ListType = ltNone;
    QString ListName;
    QPointer<QWidget> OwnerForm;  // the dialog whose box is edited
    bool ListEditResult = false;   // true after OK
    bool IsToolBar = false;
    QPointer<TFileViewerForm> ListEdit_FileViewerForm;

    QLabel *InputStaticText = nullptr, *EditListStaticText = nullptr;
    QLineEdit* InputEdit = nullptr;
    TM_ListView* EditListView = nullptr;
    QPushButton *AddBtn = nullptr, *ReplaceBtn = nullptr, *DeleteBtn = nullptr, *BitBtn1 = nullptr,
                *BitBtn2 = nullptr, *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* EditListPopupMenu = nullptr;
    QAction *M1_EndPopItem = nullptr, *ViewFilePopItem = nullptr, *AddFilePopItem = nullptr,
            *JumpCommaPopItem = nullptr, *AddPopItem = nullptr, *ReplacePopItem = nullptr;

    // Takes the list kind, names it and fills the rows from the owning box.
    void ShowListEdit(TListType AType);
    // Writes the rows back into the owning box and selects the current row's entry there.
    void Execute();
    // The owning dialog's box of the list; none when the owner is gone.
    QComboBox* OwningBox() const;

    // The commands of the buttons, keys and pop-up items.
    void AddBtnClick();
    void ReplaceBtnClick();
    void DeleteBtnClick();
    void UpDownClick(bool Up);
    void OkBtnClick();
    void ViewFileClick();
    void AddFileClick();
    // A toolbar-set list: adds the name of a toolbar-button file of the application data folder.
    void AddToolBtnSetFile();
    void JumpCommaClick();

protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void done(int Result) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TListEditRows Rows() const;
    // The pop-up's items of this kind of list only, and those that need typed text enabled by it.
    void ShowTypeItems();
    void EditListPopupMenuPopup();
    // Shows Rows in the list, selecting and scrolling to its current row.
    void ShowRows(const TListEditRows& R, const std::vector<int>& Selected = {});
    // True when a row is current; otherwise tells the user (only when rows exist).
    bool NeedCurrent();
    void ListKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void ShowCurrentRowFile();

    int DragScrollCode = -1;
};
