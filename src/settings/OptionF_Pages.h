// The pages of the window-options dialog as tables: which pages and groups there are, and for every
// option control its kind, the option it edits, where it sits, its caption and the value a reset to
// the initial settings gives. The dialog builds its pages from these tables, takes every control into
// the dialog copy by one rule per kind and resets every control by one rule per kind; a group or page
// reset is the reset of every control inside it. Also the placement rules of the reset pop-up and of
// the colour picker as plain functions.
// Invariant: every control named here carries its name as object name, and each option of the tables
// has exactly one control.
#pragma once

#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

// The kind of an option control; each kind has one take rule and one reset rule.
enum TOptionControlKind : uint8_t {
    ockCheck,      // check box: a Boolean option
    ockUpDown,     // up-down with its edit and label: an integer option
    ockIncDec,     // spin control with its field and label: an integer option
    ockColor,      // colour button: a colour option
    ockRadioGroup, // radio group: an integer option, the item index
    ockComboBox,   // list combo box with its label: an integer option, the item index
};

struct TOptionControlRow {
    const char* Name; // the control's object name
    TOptionControlKind Kind;
    const char* Key;             // the option (a key of TWindowOptionValues)
    const char* Parent;          // the object name of the group or page it sits in
    const char* Caption;         // check box or group caption, label caption, or a colour button's place name
    int32_t Initial;             // the value of a reset to the initial settings (colours as TColor)
    int32_t Min = 0, Max = 0;    // the range of a number
    const char* Items = nullptr; // the items of a radio group or combo box, separated by "|"
    const char* Label = nullptr; // the label's object name when it is not the base name + "StaticText"
    bool Beside = false;         // placed on the line of the control before it
};
const std::vector<TOptionControlRow>& OptionControlRows();
// The row of the control named Name; nullptr when none.
const TOptionControlRow* OptionControlRow(const QString& Name);
// The base name of a number or list row ("PageLine" of "PageLineUpDown") and the object names of its
// edit field and label.
QString OptionRowBase(const TOptionControlRow& Row);
QString OptionRowEdit(const TOptionControlRow& Row);
QString OptionRowLabel(const TOptionControlRow& Row);

// A page or group: its object name, the object name of the page or group it sits in (none for a page
// of the dialog; the inner page control for a sub-page) and its caption.
struct TOptionPlaceRow {
    const char* Name;
    const char* Parent;
    const char* Caption;
};
// The pages of the dialog in their order, then the sub-pages in theirs.
const std::vector<TOptionPlaceRow>& OptionPageRows();
// The groups in their order.
const std::vector<TOptionPlaceRow>& OptionGroupRows();

// The help context of the page PageName with its shown sub-page SubPageName (empty when none).
int32_t OptionHelpContext(const QString& PageName, const QString& SubPageName);

// Where the reset pop-up of the size Popup goes for a control at Control (screen coordinates) in the
// work area Work. ForDialog: the control is the dialog itself, GivenY the y of the click on screen.
// MoveDialogLeft becomes the new left edge of the dialog when it has to move, else stays -1.
QPoint PopupOptionPos(const QRect& Control, const QSize& Popup, const QRect& Work, bool ForDialog, int GivenY,
                      int& MoveDialogLeft);
// Where the colour picker of the size Picker goes for a button at Button (screen coordinates).
QPoint ColorPickerPos(const QRect& Button, const QSize& Picker, const QRect& Work);
// The text-block size (thousands of characters) that satisfies size × 1000 ≥ 3 × LineLength, within
// 1 to 20480.
int32_t StrMassLengthFor(int64_t LineLength);

// A colour button of the dialog: it shows its colour (system colours as the palette has them).
class TOptionColorBtn : public QPushButton {
  public:
    explicit TOptionColorBtn(QWidget* Parent = nullptr);
    uint32_t BtnFaceColor() const { return color_; }
    void SetBtnFaceColor(uint32_t Color);
    // The colour on screen of a stored colour value.
    static QColor ScreenColor(uint32_t Color, const QPalette& Palette);

  protected:
    void paintEvent(QPaintEvent* Event) override;

  private:
    uint32_t color_ = 0;
};
