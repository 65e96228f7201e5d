// TToolbar_DoShowForm: which of the four toolbars show, whether their buttons are flat and whether the
// top toolbar wraps. "実行(&/)" applies the six switches at once (stored and laid out again).
// Invariant: the display settings change only through Execute.
#pragma once

#include "foundation/AppWinFix.h"

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QPushButton;

// Who opened the dialog: the name of its placement sub-key.
enum TToolbar_DoShowType : uint8_t { tbdsMain, tbdsDSL, tbdsChild };

class TToolbar_DoShowForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TToolbar_DoShowForm(QWidget* Owner = nullptr);

    QPushButton *ExecBtn = nullptr, *HelpBtn = nullptr, *CloseBtn = nullptr;
    QGroupBox* DoShowGroup = nullptr;
    QCheckBox *TopCheck = nullptr, *LeftCheck = nullptr, *RightCheck = nullptr, *BottomCheck = nullptr,
              *WrapToolBar_TopCheck = nullptr, *FlatBtnCheck = nullptr;
    QPushButton* ToolBtn_Btn = nullptr;
    QCheckBox* CloseAfterExecCheck = nullptr;
    bool ToolBar_DoShowResult = false;
    TToolbar_DoShowType Toolbar_DoShowType = tbdsMain;

    // The placement sub-key of a show type; empty for another value.
    static QString ShowTypeName(uint8_t Type);
    void ExecBtnClick();
    void CloseBtnClick();
    // The six switches become the display settings, are stored and the toolbars laid out again.
    void Execute();
    void ToolBtn_BtnClick();

  protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
};

// The request values for the next showing: the show type and the reference window (nil: the main window).
struct TToolbar_DoShowRequest {
    TToolbar_DoShowType ShowType = tbdsMain;
    QWidget* StandardForm = nullptr;
};
TToolbar_DoShowRequest& ToolBar_DoShowRequest();
