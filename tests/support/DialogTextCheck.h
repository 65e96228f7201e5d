// Checks that a dialog shows the whole caption of each label, button, check box, radio button and
// group box in its font, and that each such control lies inside the window that holds it.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cstring>

namespace dialogtext {

// The text a control draws: mnemonic markers gone where the control treats them as such.
inline QString shownText(QString Text) {
    for (qsizetype i = 0; i < Text.size(); ++i)
        if (Text[i] == u'&') Text.remove(i, 1);
    return Text;
}

inline int widestLine(const QFontMetrics& Fm, const QString& Text) {
    int w = 0;
    for (const QString& line : Text.split(u'\n'))
        w = std::max(w, Fm.horizontalAdvance(line));
    return w;
}

// The height of Text's lines as drawn (a character from a fallback font may set it).
inline int linesHeight(const QFontMetrics& Fm, const QString& Text) {
    return Fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, Text).height();
}

// What does not show of W's caption; empty when all of it shows.
inline QString cutText(QWidget* W) {
    const QFontMetrics fm = W->fontMetrics();
    const QStyle* style = W->style();
    const auto verdict = [&](const QString& Text, int Need, int Have, int NeedH, int HaveH) -> QString {
        if (Need <= Have && NeedH <= HaveH) return {};
        return QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
            .arg(Text)
            .arg(Need)
            .arg(NeedH)
            .arg(Have)
            .arg(HaveH);
    };
    if (auto* label = qobject_cast<QLabel*>(W)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return {};
        if (!label->buddy() && shownText(label->text()) != label->text())
            return QStringLiteral("\"%1\" shows its mnemonic as '&'").arg(label->text());
        const QString text = label->buddy() ? shownText(label->text()) : label->text();
        const QRect cr = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                        -label->margin());
        if (label->wordWrap())
            return verdict(text, 0, 0, label->heightForWidth(label->width()), label->height());
        return verdict(text, widestLine(fm, text), cr.width(), linesHeight(fm, text), cr.height());
    }
    if (auto* group = qobject_cast<QGroupBox*>(W)) {
        if (group->title().isEmpty()) return {};
        QFont bold = group->font();
        bold.setBold(true);
        const QString text = shownText(group->title());
        const int need = std::max(fm.horizontalAdvance(text), QFontMetrics(bold).horizontalAdvance(text)) +
                         8 + (group->isCheckable() ? style->pixelMetric(QStyle::PM_IndicatorWidth) : 0);
        return verdict(text, need, group->width(), linesHeight(fm, text), group->height());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(W)) {
        if (button->text().isEmpty()) return {};
        const QString text = shownText(button->text());
        const int advance = widestLine(fm, text);
        if (qobject_cast<QCheckBox*>(W) || qobject_cast<QRadioButton*>(W)) {
            const bool check = qobject_cast<QCheckBox*>(W);
            const int indicator =
                style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth) +
                style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                         : QStyle::PM_RadioButtonLabelSpacing);
            return verdict(text, indicator + advance, button->width(), linesHeight(fm, text),
                           button->height());
        }
        if (auto* tool = qobject_cast<QToolButton*>(W);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return {};
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, W);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return verdict(text, advance + icon + 2 * frame + 4, button->width(), linesHeight(fm, text),
                       button->height());
    }
    return {};
}

// Each failure of Form: a caption cut short or a control outside its holder.
inline QStringList Faults(QWidget* Form) {
    QStringList out;
    for (QWidget* w : Form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(Form) || w->isWindow()) continue;
        const bool captioned =
            qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w);
        if (!captioned) continue;
        // Parts of compound controls (spin buttons, tab bars, scroll arrows) are not the form's own.
        if (!qobject_cast<QGroupBox*>(w->parentWidget()) && w->parentWidget() != Form &&
            std::strcmp(w->parentWidget()->metaObject()->className(), "QWidget") != 0 &&
            std::strcmp(w->parentWidget()->metaObject()->className(), "QFrame") != 0 &&
            std::strcmp(w->parentWidget()->metaObject()->className(), "TM_Panel") != 0)
            continue;
        const QString name =
            w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        if (const QString cut = cutText(w); !cut.isEmpty()) out << name + QStringLiteral(": ") + cut;
        for (QWidget* p = w; p != Form; p = p->parentWidget()) {
            const QRect inside = p->parentWidget()->rect();
            if (!inside.contains(p->geometry()))
                out << name + QStringLiteral(" lies outside its holder: %1,%2 %3x%4 in %5x%6")
                                  .arg(p->x())
                                  .arg(p->y())
                                  .arg(p->width())
                                  .arg(p->height())
                                  .arg(inside.width())
                                  .arg(inside.height());
        }
    }
    return out;
}

// The faults of Form on every page of each of its page controls (the page shown last stays shown).
inline QStringList FaultsOnEveryPage(QWidget* Form) {
    QStringList found = Faults(Form);
    for (QTabWidget* tabs : Form->findChildren<QTabWidget*>()) {
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i)) continue;
            tabs->setCurrentIndex(i);
            found << Faults(Form);
        }
        tabs->setCurrentIndex(current);
    }
    found.removeDuplicates();
    return found;
}

} // namespace dialogtext
