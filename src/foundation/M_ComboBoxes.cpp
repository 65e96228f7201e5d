/*
 * Gives one combo box a list that is set up late and the other an input that takes digits only. In
 * the number box SetNumberText is the centre: it turns the text into the stored value and writes
 * it back in its display form. The key handler calls it before a digit goes in, and the edit's
 * textEdited signal reaches it through Change, which then tells OnChange. Items are compared by
 * their digits, so commas do not make two entries differ. FLastCheckedText links key press and
 * release, so that a release does not repeat a check.
 */
#include "M_ComboBoxes.h"

#include "M_ComboBoxCtrls.h"
#include "M_Msgs.h"
#include "M_StdUtils.h"

#include "platform/Beep.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Draws every item with the program's one combo-box item drawing.
class TComboBoxItemDelegate : public QStyledItemDelegate {
public:
    // The combo box is the QObject parent and so deletes the delegate; combo_ is borrowed, not
    // owned.
    TComboBoxItemDelegate(QComboBox* combo) : QStyledItemDelegate(combo), combo_(combo) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ComboBoxDrawItem(combo_, painter, index.row(), option.rect, option.state);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The item height is 14 pixels unless the font needs more.
        s.setHeight(qMax(14, combo_->fontMetrics().height() + 1));
        return s;
    }

private:
    QComboBox* combo_;
};

QString DigitsOf(const QString& text) {
    QString digits;
    GetNumberOnly(text, digits);
    return digits;
}

QString WithCommas(const QString& text) {
    QString s;
    AddCommaToNumber(text, s);
    return s;
}

bool IsDigitKey(int key) { return key >= Qt::Key_0 && key <= Qt::Key_9; }

}  // namespace

TM_ComboBox::TM_ComboBox(QWidget* parent, bool Editable, bool Widen)
    : QComboBox(parent), WidenOnDropDown(Widen) {
    // Editable through its own line edit: the drop-down list (its view and item drawing) is made
    // at its first showing, so that a dialog with many history boxes opens without building lists
    // nobody looks at.
    if (Editable) {
        auto* edit = new QLineEdit(this);
        edit->setPalette(palette());
        setLineEdit(edit);
    }
    setInsertPolicy(QComboBox::NoInsert);
    adjustSize();
}

// The stored maximum is tested first because view() would create the list just to report the width
// of one that was never widened.
int TM_ComboBox::DroppedWidth() const { return FMaxItemWidth > 0 ? view()->minimumWidth() : 0; }

void TM_ComboBox::showPopup() {
    // This setup calls view(), which creates the list, so it waits for the first showing; the flag
    // keeps later showings from making another delegate.
    if (!delegateSet_) {
        setItemDelegate(new TComboBoxItemDelegate(this));
        // The list of an editable box scrolls as it needs.
        view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        delegateSet_ = true;
    }
    if (WidenOnDropDown) SetMaxWidthComboBox(this);
    // Runs before the list appears, so a handler can still change the items about to be shown.
    if (OnDropDown) OnDropDown(this);
    QComboBox::showPopup();
}

void TM_ComboBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(view() && view()->isVisible())) {
        // Enter is the dialog's: it neither enters the text into the list nor reaches the edit.
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

TM_IntComboBox::TM_IntComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // A number field takes no input-method text.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { Change(); });
}

void TM_IntComboBox::SetIntValue(int64_t V) {
    // The upper limit is applied first, so FIntMin wins if the two limits ever cross.
    if (V > FIntMax) V = FIntMax;
    if (V < FIntMin) V = FIntMin;
    FIntValue = V;
}

void TM_IntComboBox::SetIntMax(int64_t V) {
    if (V == FIntMax) return;
    FIntMax = V;
    if (FIntValue > V) FIntValue = V;
}

void TM_IntComboBox::SetIntMin(int64_t V) {
    if (V == FIntMin) return;
    FIntMin = V;
    if (FIntValue < V) FIntValue = V;
}

void TM_IntComboBox::SetThousands(bool V) {
    // The flag must be stored before SetNumberText runs, which reads it to choose the display
    // form.
    FThousands = V;
    SetNumberText();
    for (int i = 0; i < count(); ++i) {
        // Each item is reduced to its digits before commas go in, so switching on twice does not
        // double them.
        const QString digits = DigitsOf(itemText(i));
        setItemText(i, V ? WithCommas(digits) : digits);
    }
}

int TM_IntComboBox::IndexOf(const QString& S) const {
    const QString digits = DigitsOf(S);
    for (int i = 0; i < count(); ++i)
        if (DigitsOf(itemText(i)) == digits) return i;
    return -1;
}

void TM_IntComboBox::DeleteDoubleItems() {
    // Walking from the end keeps the indexes still to be visited valid after a removal, and the
    // earliest of several equal items survives: "1,000", "5", "1000" becomes "1,000", "5".
    for (int i = count() - 1; i >= 1; --i) {
        const QString digits = DigitsOf(itemText(i));
        for (int j = 0; j < i; ++j) {
            if (DigitsOf(itemText(j)) == digits) {
                removeItem(i);
                break;
            }
        }
    }
}

bool TM_IntComboBox::SetNumberText() {
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    // Recorded before the checks, so a text refused with a message is not refused a second time
    // when the key is released.
    FLastCheckedText = text;
    if (text.isEmpty()) return true;
    // The caret is remembered as the number of digits before it, since commas may appear or vanish
    // when the text is rewritten.
    int caretDigits = 0;
    const int caret = edit->cursorPosition();
    for (int i = 0; i < caret && i < text.size(); ++i)
        if (text.at(i).isDigit() && text.at(i).unicode() < 128) ++caretDigits;
    const QString digits = DigitsOf(text);
    if (digits.isEmpty()) return false;
    // Refused by length alone, before any conversion; FIntValue keeps the last accepted number.
    if (digits.size() >= 20) {
        plat::MessageBeep(plat::MB_OK);
        MessageDlgCenterPos(QStringLiteral("入力しようとした数値が\r\n最大桁数19を超えています。\r\n入力可能な最大数値は\r\n"
                                           "9,223,372,036,854,775,807\r\nです。\r\n最大桁数は19桁です。"),
                            mtError, mbOKOnly, mbOK, this);
        return false;
    }
    // Two texts of 19 digits sort in the same order as their numbers, so the limit is tested
    // without converting a value that would overflow.
    if (digits.size() == 19 && digits > QStringLiteral("9223372036854775807")) {
        plat::MessageBeep(plat::MB_OK);
        MessageDlgCenterPos(QStringLiteral("入力しようとした数値が\r\n最大数値\r\n9,223,372,036,854,775,807\r\n"
                                           "を超えています。\r\n最大桁数は19桁です。"),
                            mtError, mbOKOnly, mbOK, this);
        return false;
    }
    FIntValue = digits.toLongLong();
    const QString shown = FThousands ? WithCommas(digits) : digits;
    // setText does not emit textEdited, so this rewrite does not lead back into Change.
    edit->setText(shown);
    // Steps forward until as many digits as before have been passed. With "12345" and the caret
    // after the 3, caretDigits is 3, and in "12,345" the loop stops at position 4, again after the
    // 3.
    int pos = 0;
    for (int seen = 0; pos < shown.size() && seen < caretDigits; ++pos)
        if (shown.at(pos) != u',') ++seen;
    edit->setCursorPosition(pos);
    FLastCheckedText = shown;
    return true;
}

void TM_IntComboBox::Change() {
    // The result is not used: OnChange is told of a refused text too, and IntValue then still
    // holds the last accepted number.
    SetNumberText();
    if (OnChange) OnChange(this);
}

void TM_IntComboBox::keyPressEvent(QKeyEvent* event) {
    QLineEdit* edit = lineEdit();
    const int key = event->key();
    // The keypad flag is masked out so that digits from the number pad count as plain digits.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool digit = IsDigitKey(key) && mods == Qt::NoModifier;
    bool selectionDeleted = false;
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete || digit) {
        if (edit->hasSelectedText()) {
            edit->del();  // the caret stays at the selection's start
            selectionDeleted = true;
        }
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        // Deleting a selection is the key's whole work; otherwise one character goes.
        if (selectionDeleted) {
            event->accept();
            return;
        }
        if (key == Qt::Key_Delete && FThousands) {
            const int caret = edit->cursorPosition();
            // A comma is stepped over instead of deleted, because reformatting would put it
            // straight back and the key would seem dead. In "1,234" with the caret after the 1,
            // the first Delete moves past the comma and the next one removes the 2.
            if (caret < edit->text().size() && edit->text().at(caret) == u',') {
                edit->setCursorPosition(caret + 1);
                event->accept();
                return;
            }
        }
        QComboBox::keyPressEvent(event);
        return;
    }
    if (digit) {
        // The present text is checked before the digit goes in. An empty text passes, so a first
        // digit can be typed; a refused text takes no further digit.
        if (SetNumberText()) edit->insert(event->text().left(1));
        event->accept();
        return;
    }
    const QString text = event->text();
    // Control characters (below 32, and 127) and Ctrl or Alt combinations fall through to
    // QComboBox, so shortcuts such as copy keep working.
    if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127 &&
        !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();  // no character other than digits is typed
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(view() && view()->isVisible())) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TM_IntComboBox::keyReleaseEvent(QKeyEvent* event) {
    // A digit's text was checked as it was typed; the release checks it again only if it changed.
    if (IsDigitKey(event->key()) && lineEdit()->text() != FLastCheckedText) {
        SetNumberText();
        return;
    }
    QComboBox::keyReleaseEvent(event);
}
