/*
 * Paints, measures and reorders combo-box items for the boxes that share these functions. The
 * history functions all end in one private helper and differ only in how they look for the entry:
 * by its digits, by exact text or ignoring case. Widening runs one way, from the measured text
 * width to a maximum stored on the box and a minimum width set on its view. Parking a text uses a
 * string that the caller owns and passes in again later.
 */
#include "M_ComboBoxCtrls.h"

#include "M_StrUtils.h"

#include <QAbstractItemView>
#include <QFontMetrics>

namespace {

// Moves the item at index to the top, or inserts text there when index is −1; selects the top.
void MoveToTop(QComboBox* combo, int index, const QString& text) {
    if (index < 0) {
        combo->insertItem(0, text);
    } else if (index > 0) {
        // Text and data are copied out first because removeItem destroys the entry. An item
        // already at index 0 needs no move and is only selected.
        const QString itemText = combo->itemText(index);
        const QVariant data = combo->itemData(index);
        combo->removeItem(index);
        combo->insertItem(0, itemText, data);
    }
    combo->setCurrentIndex(0);
}

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
    return items;
}

}  // namespace

void ComboBoxDrawItem(QComboBox* Control, QPainter* Canvas, int Index, const QRect& Rect, QStyle::State State) {
    if (!Control || !Canvas) return;
    const bool selected = State & QStyle::State_Selected;
    const bool focused = State & QStyle::State_HasFocus;
    const QPalette& pal = Control->palette();
    Canvas->save();
    Canvas->fillRect(Rect, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    Canvas->setPen((selected || focused) ? Qt::white : Qt::black);
    Canvas->setFont(Control->font());
    const QFontMetrics fm(Control->font());
    // drawText takes the y of the baseline, not of the top, so the ascent is added: a rect top of
    // 20 and an ascent of 11 give y 32.
    Canvas->drawText(Rect.left() + 2, Rect.top() + 1 + fm.ascent(), Control->itemText(Index));
    Canvas->restore();
}

int GetMaxWidth(const QComboBox* Combo) {
    if (!Combo) return 0;
    const QFontMetrics fm(Combo->font());
    int widest = 0;
    for (int i = 0; i < Combo->count(); ++i) widest = qMax(widest, fm.horizontalAdvance(Combo->itemText(i)));
    if (Combo->count() > Combo->maxVisibleItems())
        return widest + Combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Combo) + 10;
    return widest + 10;
}

void SetMaxWidthComboBox(TM_ComboBox* Combo) {
    if (!Combo) return;
    ModifyMaxWidthComboBox(Combo, GetMaxWidth(Combo));
}

void ModifyMaxWidthComboBox(TM_ComboBox* Combo, int Width) {
    if (!Combo) return;
    // The stored maximum changes together with the view's minimum, so a smaller Width leaves the
    // list as it is: after 200 has been set, a call with 150 does nothing.
    if (Width >= Combo->width() && Width > Combo->MaxItemWidth()) {
        Combo->SetMaxItemWidth(Width);
        Combo->view()->setMinimumWidth(Width);
    }
}

void SetIntTextComboBox(TM_IntComboBox* IntCombo) {
    if (!IntCombo) return;
    const QString text = IntCombo->currentText();
    if (text.isEmpty()) return;
    MoveToTop(IntCombo, IntCombo->IndexOf(text), text);
}

void SetTextComboBox(QComboBox* Combo, bool CaseSensitive) {
    if (!Combo) return;
    SetComboBoxText(Combo, Combo->currentText(), CaseSensitive);
}

void SetComboBoxText(QComboBox* Combo, const QString& Text, bool CaseSensitive) {
    if (!Combo || Text.isEmpty()) return;
    int index;
    if (Combo->count() > 0 && Combo->itemText(0) == Text) {
        index = 0;  // already on top: the usual case, found without walking a long history
    } else if (CaseSensitive) {
        const QStringList items = Items(Combo);
        index = IndexOfStrings(Text, &items);
    } else {
        // MatchFixedString ignores case by default, so "ABC" finds "abc", and the spelling already
        // in the list is the one that moves up.
        index = Combo->findText(Text, Qt::MatchFixedString);
    }
    MoveToTop(Combo, index, Text);
}

void SetComboBoxText_Enabled(QComboBox* Combo, QString& SavedText) {
    if (!Combo) return;
    if (Combo->isEnabled()) {
        if (Combo->currentText().isEmpty()) Combo->setEditText(SavedText);
    } else {
        SavedText = Combo->currentText();
        Combo->setEditText(QString());
    }
}

void RestoreComboBoxText(QComboBox* Combo, const QString& Text) {
    if (!Combo) return;
    if (Combo->currentText().isEmpty() && !Combo->isEnabled()) Combo->setEditText(Text);
}
