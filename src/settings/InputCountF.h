// TInputCountForm: the modal numeric input ("数値データの入力"). The opener sets the caption, the
// range text, the bounds and the start value, shows it and reads CountResult and the value; the
// opener releases it.
// Invariant: the value read after OK always lies within the bounds the opener set.
#pragma once

#include "foundation/AppWinFix.h"

#include <QSpinBox>
#include <cstdint>

class QLabel;
class QPushButton;

// The number edit with its up-down control: the arrows stay within the bounds, while a number typed
// past a bound is kept as typed until OK moves it to that bound.
class TCountEdit : public QSpinBox {
  public:
    explicit TCountEdit(QWidget* Parent = nullptr);
    // The bounds of the number; the edit itself takes any number of up to nine digits.
    void SetBounds(int32_t Min, int32_t Max);
    int32_t Min() const { return min_; }
    int32_t Max() const { return max_; }
    void stepBy(int Steps) override;

  protected:
    StepEnabled stepEnabled() const override;

  private:
    int32_t min_ = 0, max_ = 100;
};

// What the number is for; each keeps its own place ("FontSize", "LineSpace", "CharSpace",
// "WordWrapLength"). icsNone: no stored place, the dialog sits over ParentControl.
enum TInputCountShowType : int32_t { icsNone = -1, icsFontSize = 0, icsLineSpace, icsCharSpace, icsWordWrapLength };
// The sub-key of the show type's place; empty for icsNone.
QString InputCountShowTypeName(TInputCountShowType Type);

// Set by the opener before showing: the show type and the window the place is relative to (nil:
// the main window). The showing takes both and resets them.
TInputCountShowType& TempInputCountShowType();
QWidget*& TempStandardForm_InputCount();

class TInputCountForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TInputCountForm(QWidget* Owner = nullptr);

    // OK: a value outside the bounds becomes the nearer bound; CountResult; closes.
    void OKBtnClick();
    // Closes without a value.
    void CancelBtnClick();

    TCountEdit* CountEdit = nullptr;  // the edit with its up-down control
    QLabel* CountStaticText = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;
    bool CountResult = false;
    QWidget* ParentControl = nullptr;  // the window the dialog is placed over
    TInputCountShowType InputCountShowType = icsNone;

    void done(int Result) override;

  protected:
    void showEvent(QShowEvent* Event) override;
};

// Asks for a number from Min to Max in Unit, starting at Current, with the caption Title + " " +
// Unit, over Owner, placed where the dialog of ShowType was last; the number confirmed, or -1 when
// the user cancelled.
int32_t GetCount(QWidget* Owner, const QString& Title, const QString& Unit, int32_t Min, int32_t Max,
                 int32_t Current, TInputCountShowType ShowType = icsNone);
