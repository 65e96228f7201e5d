// TSelectAppForm: the choice of running instances a command acts on, one ticked item per registered
// instance (number, blank, program name), and for two arrangements a count across or down.
// Invariant: after Execute, AppHands holds the handle of every ticked item and 0 for the others.
#pragma once

#include "foundation/AppWinFix.h"

#include <QFont>
#include <QList>
#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

class TSelectAppForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TSelectAppForm(QWidget* Owner = nullptr);

    QLabel* SelectAppStaticText = nullptr;
    QListWidget* SelectAppCheckListBox = nullptr;
    QPushButton *SelectAllBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
    QLabel* NumStaticText = nullptr;
    QSpinBox* NumUpDown = nullptr;

    bool DoCheck = true;         // the tick the next "全部(&J)" gives
    bool DoInputNum = false;     // the count input shows
    bool SelectAppResult = false;
    int32_t NumResult = 1;
    QList<quint64> AppHands;     // one handle per item

    // One ticked item per value name of the instance-number table, in its order.
    void SetSelectAppCheckBox();
    void SelectAllBtnClick();
    void OKBtnClick();
    void CancelBtnClick();
    // Clears the handle of every item left unticked.
    void Execute();
    void RegisRead();
    void RegisWrite();

  protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  public:
    // The list's font
    QFont ListFont;  // the font the list shows, as the font dialog changes it
    // The list takes ListFont.
    void SetListFont();
    // Right button released over the list without Shift: the font dialog for the list.
    void SelectAppCheckListBoxMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
};
