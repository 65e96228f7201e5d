// The tool-button dialog "ツールバーボタン" (TToolbarForm): edits working copies of the four toolbars'
// button lists (top, left, right, bottom), picks commands by kind, adds, inserts, moves and deletes
// buttons and spaces, and exchanges layouts through toolbar-button files and the named sets of "選択".
// Invariant: row i of ToolbarListBox stands for entry i of TempToolBtnList; the shown lists change only
// in Execute, and a working entry is a command item of TempMenu or nil (a space).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "Mireza_ToolBtns.h"
#include "foundation/AppWinFix.h"

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;
class TM_ComboBox;

// Who opened the dialog: the main window, the result list or a document window.
enum TToolbarShowType : uint8_t { tbsMain, tbsDSL, tbsChild };

// The target of the files and of "選択": all four toolbars, or one position.
enum TToolbarTarget : uint8_t { tbtAll, tbtTop, tbtLeft, tbtRight, tbtBottom };

// The words of a position 0 top .. 3 bottom ("上部", "左部", "右部", "下部").
QString ToolBarPositionWord(int32_t Pos);
// The bytes of a toolbar-button file: for each position of Positions its block, the begin mark
// (p + 1) * 10000, one value per entry (the image number, -1 for a space) and the end mark + 1.
QByteArray ToolBtnFileBytes(const std::vector<std::pair<int32_t, const TToolBtnList*>>& Positions);

class TToolbarForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TToolbarForm(QWidget* Owner = nullptr);
    ~TToolbarForm() override;

    // ---- controls
    QCheckBox *All_ToolBarCheck = nullptr, *ToolBar_DoShowCheck = nullptr, *WrapToolBar_TopCheck = nullptr;
    TM_ComboBox *PosComboBox = nullptr, *KindComboBox = nullptr, *SelectListComboBox = nullptr;
    QListWidget *CommandListBox = nullptr, *ToolbarListBox = nullptr;
    QLabel *Command_Line_Total_Label = nullptr, *Toolbar_Line_Total_Label = nullptr;
    QPushButton *AddBtn = nullptr, *InsertBtn = nullptr, *SpaceBtn = nullptr, *DeleteBtn = nullptr,
                *UpBtn = nullptr, *DownBtn = nullptr, *InitBtn = nullptr, *CurrentBtn = nullptr,
                *LoadBtn = nullptr, *SaveBtn = nullptr, *SelectListEditBtn = nullptr, *OKBtn = nullptr,
                *CancelBtn = nullptr, *HelpBtn = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu *CommandPopupMenu = nullptr, *ToolbarPopupMenu = nullptr;

    // ---- state
    QString RegS, TitleS, ExtS;
    TToolBtnList TempToolBtnList_Top, TempToolBtnList_Left, TempToolBtnList_Right, TempToolBtnList_Bottom;
    TToolBtnList* TempToolBtnList = nullptr;  // the working list of the chosen position
    TToolBtnList* ShowToolBtnList = nullptr;  // the shown list of the chosen position
    std::vector<TMenuItem*> FCommandMenuList; // the commands of the kind shown, in list order
    QStringList ToolBtnSetList_All, ToolBtnSetList_Top, ToolBtnSetList_Left, ToolBtnSetList_Right,
        ToolBtnSetList_Bottom;
    int32_t ItemIndex_All = 0, ItemIndex_Top = 0, ItemIndex_Left = 0, ItemIndex_Right = 0,
            ItemIndex_Bottom = 0;
    uint8_t PosType = 0; // 0 all toolbars, 1 top, 2 left, 3 right, 4 bottom (set by the caller)
    bool ToolbarResult = false;
    TToolbarShowType ToolbarShowType = tbsMain;
    // Opens the list editor of the list type (76 all .. 80 bottom) on "選択"; set by the application.
    std::function<void(TToolbarForm* Form, uint8_t ListType)> EditSelectList;

    // Copies every working list into the shown list of its position (an empty one is refused with an
    // error and that shown list stays); the top toolbar's wrap flag takes "上部 ： 折り返す(&C)".
    void Execute();
    // RegS, TitleS and ExtS for the current target.
    void SetToolBar_Strs();
    // The current target: all four toolbars while "全部(&M)" is on, else the chosen position.
    TToolbarTarget Target() const;
    // The working list of position 0 .. 3.
    TToolBtnList& WorkingList(int32_t Pos);

    // ---- what the buttons, keys, menus and drops do
    // Adds the selected commands (Mode 0 top, 1 before the current row, 2 end, 3 at DropRow, -1 below
    // the last row) or a space (Mode 5) and selects the new rows; a beep without a selected command.
    void Add_Insert(uint8_t Mode, int DropRow = -1);
    // Deletes the current row; the same index (or the last row) becomes current.
    void Delete();
    // Deletes the selected rows after the user agreed.
    void DeleteSelect();
    // Deletes repeated buttons (same Hint; spaces never repeat), keeping the upper or the lower one.
    void DeleteDuplicateLines(bool KeepUpper);
    // Moves the current row one up or down.
    void UpDown(bool Up);
    // Moves the selected rows, in order, before row Target (-1: to the end); they stay selected.
    void MoveSelectItemsTo(int Target);
    // Fills the working list(s) of the target from the file; a file that cannot be a toolbar-button
    // file (length not a multiple of 4) is reported and changes nothing. False when nothing was read.
    bool LoadToolBarButton(const QString& FileName);
    // Writes the working list(s) of the target to the file; false when it could not be written.
    bool SaveToolBarButton(const QString& FileName);
    // OK: refuses while a working list is empty, else closes with ToolbarResult.
    void OKBtnClick();
    void InitBtnClick();
    void CurrentBtnClick();
    void LoadBtnClick();
    void SaveBtnClick();
    void SelectListComboBoxChange();
    void SelectListEditBtnClick();
    void All_ToolBarCheckClick();
    void ToolBar_DoShowCheckClick();
    // The working list, "表示(&P)", "選択" (with Reload) and the button list follow the chosen position.
    void PosComboBoxChanged(bool Reload);
    void SetCommandListBox();
    void SetToolBarListBox();
    // The set-name list of the target.
    QStringList& ToolBtnSetList(TToolbarTarget ATarget);
    // The application data folder's set-name list files, read (a missing one: "Nothing") and written.
    void Load_ToolBtnSetLists();
    void Save_ToolBtnSetLists();

  protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
    void changeEvent(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

  private:
    void RegisRead();
    void RegisWrite();
    void SetCaption();
    void SetOriginal();
    void SetToolBtnListFromShowBtnList();
    void Change_SelectListComboBox();
    void SetItemIndex_SelectListComboBox();
    void ShowCounters();
    void ToolbarPopupMenuPopup();
    void CalcListBoxScrollWidth();
    void SelectRows(int First, int Count, int Current);
    void RefillRows();
    std::vector<int> SelectedRows(const QListWidget* List) const;
    int32_t& ItemIndex(TToolbarTarget ATarget);
    bool CheckToolBtn();
    bool CommandListKey(int Key, Qt::KeyboardModifiers Modifiers);
    bool ToolbarListKey(int Key, Qt::KeyboardModifiers Modifiers);
    bool DragEvent(QEvent* Event);
    void ResetDrag();
    void BuildControls();

    int DragScrollCode = -1, DragLinePos = -2; // -2: no drop line drawn
    int commandDragRow_ = -1;       // the command list's current row when a drag of commands began
    bool commandsDropped_ = false;  // that drag was dropped on the button list
    bool Setting = false;
};
