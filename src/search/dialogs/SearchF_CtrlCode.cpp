// Control characters in the search dialog's word boxes: typed with Ctrl in the C0 or C1 input mode
// (F5 cycles the mode), the character at the caret shown in the caption, the whole text shown with
// visible control characters (F6), and control characters turned into pattern escapes (F7).
#include "SearchF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_Strings.h"
#include "foundation/Mireza_Utils.h"
#include "documents/FileViewerF.h"
#include "search/dialogs/CtrlCodeVisibleF.h"

namespace {

// Key, mouse and focus events of the two word boxes enter through CtrlCodeComboBoxEvent, which
// finds the box and passes a key first to CtrlCodeComboBoxKeyDown and, if that leaves it unused,
// to CtrlCodeComboBoxKeyPress. CtrlInputType is the state they share: 0 leaves Ctrl keys to the
// line edit, 1 and 2 turn them into characters of the box's text. The caption is rebuilt from
// OriginalCaption at each change, so that must hold the plain caption before events arrive.
constexpr const char* kUnit = "SearchF";

// The character a key typed with Ctrl gives (0 to 31); -1 when the key gives none.
int ControlCharacterOf(const QKeyEvent* Key) {
    // Shift is left out of the mask, so Ctrl+Shift combinations count too, while Alt or Meta
    // beside Ctrl rules the key out.
    const Qt::KeyboardModifiers m = Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (m != Qt::ControlModifier) return -1;
    if (const QString t = Key->text(); t.size() == 1 && t[0].unicode() < 0x20) return t[0].unicode();
    const int k = Key->key();
    // Used when the event carries no control character as text: the key codes from @ to _ lie 0x40
    // above their control characters, so Ctrl+A gives 0x41 - 0x40 = 1.
    if (k >= Qt::Key_At && k <= Qt::Key_Underscore) return k - Qt::Key_At;
    return -1;
}

// The caret and selection of a line edit, to be put back after a question or an unchanged text.
struct TCaretState {
    int Caret = 0, SelStart = -1, SelLength = 0;
    explicit TCaretState(const QLineEdit* Edit)
        : Caret(Edit->cursorPosition()), SelStart(Edit->selectionStart()),
          SelLength(int(Edit->selectedText().size())) {}
    void Restore(QLineEdit* Edit) const {
        if (SelLength <= 0)
            Edit->setCursorPosition(Caret);
        else if (Caret == SelStart)
            Edit->setSelection(SelStart + SelLength, -SelLength);
        else
            Edit->setSelection(SelStart, SelLength);
    }
};

} // namespace

// Remember may be true only while the title carries no suffix; otherwise the suffix would become
// part of OriginalCaption and show twice.
void TSearchForm::ShowCtrlCaption(bool Remember) {
    if (Remember) OriginalCaption = windowTitle();
    QString caption = OriginalCaption;
    if (CtrlInputType == 1)
        caption += QStringLiteral("：制御コードC0(0x00～0x1F)");
    else if (CtrlInputType == 2)
        caption += QStringLiteral("：制御コードC1(0x80～0x9F)");
    setWindowTitle(caption);
}

void TSearchForm::ShowCharAtCaption(QComboBox* Box) {
    ShowCtrlCaption(false);
    const QString text = Box->currentText();
    if (text.isEmpty() || !Box->lineEdit()) return;
    const qsizetype p = Box->lineEdit()->cursorPosition();
    // A caret behind the last character reads as code 0 and so takes the control-character branch
    // below.
    const char16_t c = p < text.size() ? text[p].unicode() : 0;
    QString shown;
    // A character outside the 16-bit range fills two units; both are taken, since half a pair
    // cannot be displayed.
    if (QChar::isHighSurrogate(c) && p + 1 < text.size()) {
        shown = text.mid(p, 2);
    } else if (c < 0x20 || (c >= 0x80 && c <= 0x9F) || c == 0x20 || c == 0x3000) {
        const char16_t one[1] = {c};
        CtrlToStrUse(QStringView(one, 1), true, true, shown);
    } else {
        shown = QString(QChar(c));
    }
    setWindowTitle(windowTitle() + QStringLiteral("：") + shown);
}

void TSearchForm::ShowComboBoxText(QComboBox* Box) {
    QString visible;
    CtrlToStrUse(Box->currentText(), true, true, visible);
    // One window serves whichever dialog asked last; DialogParent records that dialog, and
    // ReleaseSideWindows relies on it.
    TCtrlCodeVisibleForm* form = CtrlCodeVisibleForm();
    if (!form) form = new TCtrlCodeVisibleForm(this);
    form->ShowCtrlStrEdit->setText(visible);
    form->DialogParent = this;
    form->ObjectComboBox = Box;
    // Showing a window that is already visible triggers no show event, so its show step is called
    // directly.
    if (form->isVisible())
        form->FormShow();
    else
        form->show();
}

void TSearchForm::VisualizeCtrlCode(QComboBox* Box) {
    QLineEdit* edit = Box->lineEdit();
    if (!edit) return;
    const TCaretState kept(edit);
    const QString text = Box->currentText();
    QString escaped;
    CtrlToStr_RegEx(text, escaped);
    if (escaped != text) {
        Box->setEditText(escaped);
        // Escapes lengthen the text, so the old caret position no longer fits and the caret goes
        // to the start.
        edit->setCursorPosition(0);
        // The escapes mean control characters only when the word is read as a pattern, so that
        // option is switched on with them.
        Regular_ExpressionCheck->setChecked(true);
        return;
    }
    kept.Restore(edit);
}

void TSearchForm::_Input(QComboBox* Box, QChar C) {
    QLineEdit* edit = Box->lineEdit();
    if (!edit) return;
    const int p = edit->cursorPosition();
    QString text = Box->currentText();
    text.insert(p, C);
    Box->setEditText(text);
    // Setting the text moves the caret to the end, so it is put back behind the new character: a
    // tab typed into "ab" at position 1 leaves the caret at 2.
    edit->setCursorPosition(p + 1);
}

bool TSearchForm::CtrlCodeComboBoxKeyDown(QComboBox* Box, QKeyEvent* Key) {
    switch (Key->key()) {
    case Qt::Key_F5:
        // The mode runs 0, 1, 2 and back to 0.
        CtrlInputType = CtrlInputType >= 2 ? 0 : CtrlInputType + 1;
        ShowCtrlCaption(false);
        return true;
    case Qt::Key_F6:
        ReportErrors(kUnit, "ShowComboBoxText", this, [&] { ShowComboBoxText(Box); });
        return true;
    case Qt::Key_F7: {
        QLineEdit* edit = Box->lineEdit();
        if (!edit) return true;
        const TCaretState kept(edit);
        const bool yes = MessageDlgCenterPos(QStringLiteral("コンボボックス内のテキストに含まれる制御コードを\r\n"
                                                            "正規表現（\\x:16進法コード）に変換しますか？"),
                                             mtConfirmation, mbYesNo, mbYes, this) == mrYes;
        // Restored before the conversion, because VisualizeCtrlCode records the caret afresh and
        // keeps it when nothing needs escaping.
        kept.Restore(edit);
        if (yes) VisualizeCtrlCode(Box);
        return true;
    }
    default:
        // This runs before the key moves the caret; the key's release refreshes the caption with
        // the new position.
        ShowCharAtCaption(Box);
        return InputKeyDown(Key->key(), Key->modifiers());
    }
}

bool TSearchForm::CtrlCodeComboBoxKeyPress(QComboBox* Box, QKeyEvent* Key) {
    // Ctrl+Backspace types the character 127, which the boxes never take.
    if (Key->text() == QStringLiteral("\x7f") && Key->key() != Qt::Key_Delete) return true;
    // In mode 1 or 2 a control character is used up here, so Ctrl+C enters code 3 instead of
    // copying; in mode 0 it goes on to the line edit.
    const int c = ControlCharacterOf(Key);
    if (c < 0 || CtrlInputType == 0) return false;
    if (CtrlInputType == 1) {
        // Codes 0, 10 and 13 are swallowed without being inserted.
        if (c != 0 && c != 10 && c != 13) _Input(Box, QChar(char16_t(c)));
        return true;
    }
    // C1 codes are the C0 codes moved up by 0x80, so Ctrl+A gives 0x81; here none is left out.
    _Input(Box, QChar(char16_t(c + 0x80)));
    return true;
}

void TSearchForm::CtrlCodeComboBoxKeyUp(QComboBox* Box) { ShowCharAtCaption(Box); }

void TSearchForm::CtrlCodeComboBoxClick(QComboBox* Box) { ShowCharAtCaption(Box); }

void TSearchForm::CtrlCodeComboBoxEnter(QComboBox* /*Box*/) { ShowCtrlCaption(false); }

void TSearchForm::CtrlCodeComboBoxExit(QComboBox* /*Box*/) {}

bool TSearchForm::CtrlCodeComboBoxEvent(QObject* Watched, QEvent* Event) {
    QComboBox* box = nullptr;
    for (QComboBox* b : {static_cast<QComboBox*>(SearchComboBox), static_cast<QComboBox*>(ReplaceComboBox)})
        if (b && (Watched == b || Watched == b->lineEdit())) box = b;
    if (!box) return false;
    switch (Event->type()) {
    case QEvent::KeyPress: {
        // The line edit has the keys first; what it passes on to its box was handled already.
        if (Watched != box->lineEdit()) return false;
        auto* k = static_cast<QKeyEvent*>(Event);
        return CtrlCodeComboBoxKeyDown(box, k) || CtrlCodeComboBoxKeyPress(box, k);
    }
    case QEvent::KeyRelease:
        if (Watched == box->lineEdit()) CtrlCodeComboBoxKeyUp(box);
        // Returning false lets the line edit handle the event as well; the same holds for mouse
        // and focus events.
        return false;
    case QEvent::MouseButtonRelease:
        if (Watched == box->lineEdit()) CtrlCodeComboBoxClick(box);
        return false;
    case QEvent::FocusIn:
        if (Watched == box->lineEdit()) CtrlCodeComboBoxEnter(box);
        return false;
    case QEvent::FocusOut:
        if (Watched == box->lineEdit()) CtrlCodeComboBoxExit(box);
        return false;
    default:
        return false;
    }
}

void TSearchForm::ReleaseSideWindows() {
    // The window is deleted only if this dialog used it last; one taken over by another dialog
    // stays.
    if (TCtrlCodeVisibleForm* form = CtrlCodeVisibleForm(); form && form->DialogParent == this) delete form;
    delete Search_FileViewerForm.data();
}
