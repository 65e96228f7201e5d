/*
 * Checks and formats the text of a line edit that holds plain text, integers or decimals. A key
 * press runs from keyPressEvent to KeyDown, which does some keys itself, tells OnKeyDown, and
 * hands printable characters to InsertChar, where AcceptChar filters number fields. SetText,
 * FormatText and DoExit keep the stored number in step with the text shown; typed numbers meet the
 * limits only on leaving the edit. The derived edit adds a label that shows its megabytes as
 * gigabytes. Text that is no valid integer raises EConvertError, so key presses and exits run
 * inside ReportErrors.
 */
#include "M_Edits.h"

#include "M_Math.h"
#include "M_StdUtils.h"
#include "Mireza_Utils.h"
#include "platform/Beep.h"
#include "platform/Exceptions.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

const char* const UnitName = "M_Edits";

// The 64-bit integer of a decimal text with an optional sign; EConvertError otherwise.
int64_t StrToInt64(const QString& text) {
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok, 10);
    // toLongLong skips blanks around the number, so the comparison with the trimmed text is what
    // refuses "12 ". A value beyond 64 bits clears ok and raises as well.
    if (!ok || text.trimmed() != text) throw EConvertError(QStringLiteral("'%1' は有効な整数値ではありません。").arg(text));
    return v;
}

long double StrToFloatDef(const QString& text, long double def) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? static_cast<long double>(v) : def;
}

QString FloatToStr(long double v) { return QString::number(static_cast<double>(v), 'g', 15); }

QString WithCommas(const QString& text) {
    QString s;
    AddCommaToNumber(text, s);
    return s;
}

QString WithoutCommas(QString text) { return text.remove(u','); }

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

TM_Edit::TM_Edit(QWidget* parent) : QLineEdit(parent) {}

void TM_Edit::SetAlignment(Qt::Alignment V) {
    if (V == FAlignment) return;
    FAlignment = V;
    setAlignment(V);
}

void TM_Edit::SetThousands(bool V) {
    if (V == FThousands) return;
    FThousands = V;
    if (V) FormatText();
}

void TM_Edit::SetOnlyNumber(bool V) {
    FOnlyNumber = V;
    // Number fields take digits only: the input method stays off for them.
    setAttribute(Qt::WA_InputMethodEnabled, !V);
}

void TM_Edit::SetIntValue(int64_t V) {
    if (V > FIntMax) V = FIntMax;
    if (V < FIntMin) V = FIntMin;
    // An unchanged value returns before the text is touched, so the caret and the user's
    // formatting stay as they are.
    if (V == FIntValue) return;
    FIntValue = V;
    SetText(QString::number(V));
}

void TM_Edit::SetIntMax(int64_t V) {
    if (V == FIntMax) return;
    FIntMax = V;
    // Only the stored value is pulled inside the new limit; the shown text stays until it is next
    // set or the edit is left.
    if (FIntValue > V) FIntValue = V;
}

void TM_Edit::SetIntMin(int64_t V) {
    if (V == FIntMin) return;
    FIntMin = V;
    if (FIntValue < V) FIntValue = V;
}

void TM_Edit::SetFloatValue(long double V) {
    if (V > FFloatMax) V = FFloatMax;
    if (V < FFloatMin) V = FFloatMin;
    if (V == FFloatValue) return;
    FFloatValue = V;
    SetText(FloatToStr(V));
}

void TM_Edit::SetFloatMax(long double V) {
    if (V == FFloatMax) return;
    FFloatMax = V;
    if (FFloatValue > V) FFloatValue = V;
}

void TM_Edit::SetFloatMin(long double V) {
    if (V == FFloatMin) return;
    FFloatMin = V;
    if (FFloatValue < V) FFloatValue = V;
}

QString TM_Edit::Text() const {
    const QString shown = QLineEdit::text();
    return FThousands ? WithoutCommas(shown) : shown;
}

void TM_Edit::SetText(const QString& V) {
    QString v = V;
    if (FOnlyNumber) {
        if (v.isEmpty()) v = QStringLiteral("0");
        // Overlong input loses its leading characters. Without a point the last 18 are kept, which
        // fit in 64 bits; with a point at index 22 the first 3 go, leaving 19 before it.
        if (v.size() >= 20) {
            const qsizetype dot = v.indexOf(u'.');
            if (dot < 0) v = v.right(18);
            else if (dot > 19) v = v.mid(dot - 19);
        }
        // V must come without commas, which the integer conversion refuses. It raises before
        // SetEditText, so the old text and value survive a bad input.
        if (FIntNumber) FIntValue = StrToInt64(v);
        else FFloatValue = StrToFloatDef(v, 0);
        if (FThousands) SetThousandComma(v);
    }
    SetEditText(v);
}

void TM_Edit::SetEditText(const QString& V) { QLineEdit::setText(V); }

void TM_Edit::FormatText() {
    if (!FOnlyNumber) return;
    QString t = QLineEdit::text();
    // A sign or point on its own is the start of a number still being typed; converting it as an
    // integer would raise, so it is left alone.
    if (t == u"+" || t == u"-" || t == u".") return;
    const int len = static_cast<int>(t.size());
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selEnd = hasSelectedText() ? selectionEnd() : cursorPosition();
    // Positions are kept as distances from the end, since new commas shift what lies to their
    // right. With "1234" and the caret after the 1, the distance is 3, and in "1,234" it gives
    // position 2, just past the comma.
    const int startFromEnd = len - selStart;
    const int endFromEnd = len - selEnd;
    if (t.isEmpty()) t = QStringLiteral("0");
    t.remove(u',');
    if (FIntNumber) FIntValue = StrToInt64(t);
    if (FThousands) t = WithCommas(t);
    SetEditText(t);
    const int newLen = static_cast<int>(t.size());
    // The bounds matter when the text gets shorter than the distance, as when leading characters
    // vanish; the caret then goes to the start.
    const int start = qBound(0, newLen - startFromEnd, newLen);
    const int end = qBound(0, newLen - endFromEnd, newLen);
    if (start == end) setCursorPosition(start);
    else setSelection(start, end - start);
}

void TM_Edit::DoExit() {
    if (FOnlyNumber) {
        QString t = QLineEdit::text();
        if (t.isEmpty()) t = QStringLiteral("0");
        t.remove(u',');
        if (FIntNumber) {
            // A lone "-" in an integer field raises here, which leaves the text as typed and
            // OnExit uncalled.
            int64_t v = StrToInt64(t);
            if (v > FIntMax) v = FIntMax;
            else if (v < FIntMin) v = FIntMin;
            FIntValue = v;
            t = QString::number(v);
        } else {
            long double v = StrToFloatDef(t, 0);
            // A decimal inside the limits keeps the user's own writing, such as "1.50"; only a
            // value that had to be limited is written anew.
            if (v > FFloatMax || v < FFloatMin) {
                v = v > FFloatMax ? FFloatMax : FFloatMin;
                t = FloatToStr(v);
            }
            FFloatValue = v;
        }
        if (FThousands) t = WithCommas(t);
        SetEditText(t);
    }
    if (OnExit) OnExit(this);
}

void TM_Edit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Must follow the base handler, which sets the caret or selection in its own way.
    selectAll();
}

void TM_Edit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Only leaving the edit for another control of its window is an exit; switching windows or
    // opening a menu or message box is not (an error box would otherwise report again and again).
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    ReportErrors(UnitName, "TM_Edit.DoExit", window(), [&] { DoExit(); });
}

void TM_Edit::keyReleaseEvent(QKeyEvent* event) {
    int key = event->key();
    if (OnKeyUp) OnKeyUp(this, key, event->modifiers());
    QLineEdit::keyReleaseEvent(event);
}

void TM_Edit::keyPressEvent(QKeyEvent* event) {
    // Ignoring the event passes Tab on to the parent, and neither KeyDown nor OnKeyDown sees it.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    ReportErrors(UnitName, "TM_Edit.KeyDown", window(), [&] { KeyDown(event); });
}

void TM_Edit::KeyDown(QKeyEvent* event) {
    int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool number = FOnlyNumber;
    bool handled = false;  // the key's own work is done here, the platform adds nothing

    if (key == Qt::Key_Backspace && number) {
        if (cursorPosition() > 0 || hasSelectedText()) {
            // Backspace selects the character before the caret and becomes Delete, so both keys
            // share one path with its reformatting: "1,234" loses the 4 and "1,23" is rewritten as
            // "123".
            if (!hasSelectedText()) cursorBackward(true, 1);
            key = Qt::Key_Delete;  // handled as Delete below
        } else {
            // With nothing before the caret the key is cleared: OnKeyDown is still called, with 0,
            // and the event ends after it.
            key = 0;
        }
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (FReturnBeep) plat::MessageBeep(plat::MB_ICONQUESTION);
    } else if (number && FIntNumber &&
               (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
        // The arrows step by 1 and the page keys by 1000; Ctrl makes that ten times and Ctrl+Alt a
        // hundred times as much, so Ctrl+PageUp adds 10,000.
        int64_t step = (key == Qt::Key_Up || key == Qt::Key_Down) ? 1 : 1000;
        if (mods == (Qt::ControlModifier | Qt::AltModifier)) step *= 100;
        else if (mods == Qt::ControlModifier) step *= 10;
        const bool up = key == Qt::Key_Up || key == Qt::Key_PageUp;
        // The distance to the limit is tested before stepping, so the value stops at the limit:
        // with a maximum of 100, a value of 95 and a step of 10, 95 > 90 gives 100.
        if (up && FIntValue < FIntMax) SetIntValue(FIntValue > FIntMax - step ? FIntMax : FIntValue + step);
        else if (!up && FIntValue > FIntMin) SetIntValue(FIntValue < FIntMin + step ? FIntMin : FIntValue - step);
        handled = true;
    } else if (mods == Qt::ControlModifier && (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X)) {
        if (key == Qt::Key_C) copy();
        else if (key == Qt::Key_V) paste();
        else cut();
        handled = true;
    }

    // Called after the stepping and clipboard keys have done their work but before a deletion or a
    // typed character changes the text. In a number field a Backspace arrives here as Delete.
    if (OnKeyDown) OnKeyDown(this, key, mods);
    if (key == 0 || handled) {
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter goes on to the dialog's default button.
        event->ignore();
        return;
    }
    if (key == Qt::Key_Delete) {
        del();
        // The text is reformatted once the deletion is done.
        FThousandsDelete = FThousands;
        if (FThousandsDelete) {
            FThousandsDelete = false;
            FormatText();
        }
        event->accept();
        return;
    }
    const QString text = event->text();
    // Single printable characters without Ctrl or Alt go through the filter; cursor keys and the
    // remaining shortcuts are left to QLineEdit.
    if (text.size() == 1 && text.at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        QChar c = text.at(0);
        InsertChar(event, c);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool TM_Edit::AcceptChar(QChar c) {
    const QString shown = QLineEdit::text();
    const int selEnd = hasSelectedText() ? selectionEnd() : cursorPosition();
    if (IsDigit(c)) {
        const qsizetype dot = shown.indexOf(u'.');
        // The limit counts characters, not digits: 19 digits carry 6 commas, hence 25 when they
        // are shown.
        if (FIntNumber || dot < 0) return shown.size() < (FThousands ? 25 : 19);
        const int p = static_cast<int>(dot) + 1;  // 1-based place of the "."
        // Only the part before the point is limited. Digits typed after the point are accepted at
        // any length, and those before it until 19 characters (25 with commas) stand there.
        return !(selEnd <= dot && p >= (FThousands ? 26 : 20));
    }
    // One sign is allowed, and only at the very start with nothing selected.
    if (c == u'+' || c == u'-')
        return selEnd == 0 && !hasSelectedText() && !shown.contains(u'+') && !shown.contains(u'-');
    if (c == u'.') {
        if (FIntNumber) return false;
        const qsizetype dot = shown.indexOf(u'.');
        // This check changes the text itself: the old point is removed here and the caller then
        // inserts the new one. "12.34" with the caret at the end becomes "1234", the caret moves
        // from 5 to 4, and the result is "1234.".
        if (dot >= 0) {
            // Typing "." moves the decimal point to the caret.
            int end = selEnd;
            QString t = shown;
            t.remove(dot, 1);
            if (dot < end) --end;
            SetEditText(t);
            setCursorPosition(end);
        }
        return true;
    }
    return false;
}

void TM_Edit::InsertChar(QKeyEvent* event, QChar c) {
    if (OnKeyPress) OnKeyPress(this, c);
    // A null character ends the key here without any insertion.
    if (c.isNull()) return;
    if (FOnlyNumber) {
        if (!AcceptChar(c)) return;
        insert(QString(c));
        if (FThousands) FormatText();
        return;
    }
    // An unchanged character takes QLineEdit's normal path; one that differs from the event's text
    // has to be inserted directly, as the event still carries the old one.
    if (c == event->text().at(0)) QLineEdit::keyPressEvent(event);
    else insert(QString(c));
}

TM_Edit_MB::TM_Edit_MB(QWidget* parent) : TM_Edit(parent) {
    SetOnlyNumber(true);
    SetIntNumber(true);
    // textChanged fires for typing as well as for setText, so the caption follows both.
    connect(this, &QLineEdit::textChanged, this, [this] { UpdateCaption(); });
}

void TM_Edit_MB::SetGBLabel(QLabel* V) {
    FGBLabel = V;
    UpdateCaption();
}

QString TM_Edit_MB::GigaByteCaption(int64_t MegaBytes) {
    // The caption stops at 2,097,152 MB, which is 2,048 GB, however large the number. Below that
    // the remainder is shown apart: 1536 gives "1 GB + 512 MB", while 2048 gives just "2 GB".
    const int64_t v = qMin<int64_t>(MegaBytes, 2097152);
    QString caption = WithCommas(QString::number(v / 1024)) + QStringLiteral(" GB");
    if (v % 1024 > 0) caption += QStringLiteral(" + ") + WithCommas(QString::number(v % 1024)) + QStringLiteral(" MB");
    return caption;
}

void TM_Edit_MB::UpdateCaption() {
    if (!FGBLabel) return;
    bool ok = false;
    const QString t = Text();
    int64_t v = t.isEmpty() ? 0 : t.toLongLong(&ok);
    // ok stays false for an empty text as well as for one that is no number, such as a lone "-";
    // both show "0 GB".
    if (!ok) v = 0;
    FGBLabel->setText(GigaByteCaption(v));
}

void TM_Edit_MB::SetEditText(const QString& V) {
    TM_Edit::SetEditText(V);
    // QLineEdit emits no textChanged when the new text equals the old, so the caption is refreshed
    // here as well.
    UpdateCaption();
}

void TM_Edit_MB::KeyDown(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Left || key == Qt::Key_Right) &&
        (mods == Qt::AltModifier || mods == (Qt::ControlModifier | Qt::AltModifier))) {
        int step = key == Qt::Key_Left ? -1 : 1;
        // The step keeps its sign: Ctrl+Alt+Left gives -10 and Alt+Right gives 1. The event still
        // goes on to the base KeyDown afterwards, so OnKeyDown hears of these keys too.
        if (mods & Qt::ControlModifier) step *= 10;
        QString s;
        Get_GigaByteStr(Text(), step, s);
        SetText(s);
    }
    TM_Edit::KeyDown(event);
}

int TM_Edit_MB::Label_Left() const { return FGBLabel ? FGBLabel->x() : -10; }

void TM_Edit_MB::SetLabel_Left(int V) {
    if (!FGBLabel || FGBLabel->x() == V + x()) return;
    FGBLabel->move(V + x(), FGBLabel->y());
    FGBLabel->update();
}

int TM_Edit_MB::Label_Top() const { return FGBLabel ? FGBLabel->y() : height() + 10; }

void TM_Edit_MB::SetLabel_Top(int V) {
    // V counts from the top of the edit: with the edit at y 20, a V of 30 puts the label at y 50
    // in its parent. A label already there is not moved.
    if (!FGBLabel || FGBLabel->y() == V + y()) return;
    FGBLabel->move(FGBLabel->x(), V + y());
    FGBLabel->update();
}
