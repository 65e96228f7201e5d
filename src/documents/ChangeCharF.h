// The modeless "文字変換" dialog: converts the characters of the selection in the editor the commands
// aim at (half/full width by class, case, kana, tabs and spaces), recorded for undo or not, with its
// questions in order, and remembers the last choice.
// Invariant: the dialog sets the program-wide undoable flag before it calls the pane's conversion;
// AppWorking is cleared and the dialog enabled again on every way out of a conversion.
#pragma once

#include <array>

#include "editor/editing/Editors_CharConv.h"
#include "foundation/AppWinFix.h"
#include "foundation/M_Types.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class TEditors;

class TChangeCharForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TChangeCharForm(QWidget* Owner = nullptr);
    ~TChangeCharForm() override;

    QCheckBox* CloseWithExecCheck = nullptr;
    QCheckBox* UndoableCheck = nullptr;
    QPushButton* ExecuteBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* AllSetBtn = nullptr;
    // The kinds in the order of TChangeCharType.
    std::array<QRadioButton*, 10> KindRadios{};
    // The class boxes with the class each sets.
    std::array<QCheckBox*, 7> CharChecks{};

    bool AllSet = false;
    TEditors* UseEditors = nullptr;
    uint8_t UseEditorsType = 0;
    bool ChangeCharResult = false;
    TChangeCharType ChangeType = ctHankaku_Zenkaku;
    TChangeChars ChangeSet;

    // The target follows the editor the commands aim at; the stored choice is shown.
    void DoShowSelf();
    void SetFileName();
    void RegisRead();
    // Stores the kind and the classes (the Common key holds only these until the next deactivation).
    void RegisWrite();
    // Stores the two check boxes.
    void RegisWrite_Checks();
    void Set_Controls_From_ChangeType_ChangeSet();
    void Set_ChangeType_ChangeSet();
    // The class boxes are usable only for the two width kinds.
    void SetCharKindGroup();
    void SetCaption_UndoableCheck();
    // "実行(&/)": the questions, then the conversion.
    void Execute();
    // Asks before a conversion that cannot be undone; true on Yes.
    bool DoChangeCharTypeDoNotUndoing();
    void DidExecute(bool Confirm);

protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
};

// The open dialog; none while it is closed.
TChangeCharForm*& ChangeCharForm();
