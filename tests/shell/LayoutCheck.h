// Judges the layout of one window as a user sees it: no two visible controls of one holder cover each
// other, no caption is cut, no control lies outside its holder, no control was left where Qt puts a
// child nobody placed, and an enlarged window's lists, memo boxes and editors grow with it.
#pragma once

#include "DialogTextCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <utility>

namespace layoutcheck {

// What a user reads or works: labels with a text or a picture, buttons, boxes, lists, bars, editors.
inline bool IsControl(const QWidget* W) {
    if (auto* l = qobject_cast<const QLabel*>(W)) return !l->text().isEmpty() || !l->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(W) || qobject_cast<const QComboBox*>(W) ||
           qobject_cast<const QLineEdit*>(W) || qobject_cast<const QAbstractSpinBox*>(W) ||
           qobject_cast<const QAbstractScrollArea*>(W) || qobject_cast<const QProgressBar*>(W) ||
           qobject_cast<const QGroupBox*>(W) || qobject_cast<const QTabWidget*>(W) ||
           qobject_cast<const QSlider*>(W) || W->inherits("TM_ButtonBase") || W->inherits("TCustomEditor");
}

// The controls that follow a window's size where a window anchors them: lists, memo boxes, editors.
inline bool IsGrower(const QWidget* W) {
    return qobject_cast<const QAbstractItemView*>(W) || qobject_cast<const QPlainTextEdit*>(W) ||
           qobject_cast<const QTextEdit*>(W) || W->inherits("TCustomEditor");
}

// A widget whose children are the window's own controls (not the parts of a compound control, whose
// own code places them: spin buttons, tab bars, scroll bars, a list's viewport).
inline bool IsHolder(const QWidget* W, const QWidget* Form) {
    if (W == Form || qobject_cast<const QGroupBox*>(W)) return true;
    if (W->objectName() == QLatin1String("qt_scrollarea_viewport")) return false;
    const char* c = W->metaObject()->className();
    return !std::strcmp(c, "QWidget") || !std::strcmp(c, "QFrame") || !std::strcmp(c, "TM_Panel");
}

inline QString NameOf(const QWidget* W) {
    return W->objectName().isEmpty() ? QString::fromLatin1(W->metaObject()->className()) : W->objectName();
}

inline QString RectText(const QRect& R) {
    return QStringLiteral("%1,%2 %3x%4").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height());
}

// Whether Layout (or a layout inside it) manages W.
inline bool Manages(QLayout* Layout, const QWidget* W) {
    if (!Layout) return false;
    for (int i = 0; i < Layout->count(); ++i) {
        QLayoutItem* item = Layout->itemAt(i);
        if (item->widget() == W) return true;
        if (item->layout() && Manages(item->layout(), W)) return true;
    }
    return false;
}

// The part of W a user sees drawn, in its holder's coordinates: a label's text where its alignment
// puts it, a check box's or radio button's mark and caption, otherwise the whole control.
inline QRect DrawnRect(const QWidget* W) {
    if (auto* l = qobject_cast<const QLabel*>(W); l && !l->text().isEmpty() && !l->wordWrap()) {
        const QString text = l->buddy() ? dialogtext::shownText(l->text()) : l->text();
        const QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const QSize need(dialogtext::widestLine(l->fontMetrics(), text), dialogtext::linesHeight(l->fontMetrics(), text));
        const QRect r = QStyle::alignedRect(l->layoutDirection(), l->alignment(), need.boundedTo(cr.size()), cr);
        return r.translated(l->pos());
    }
    if (qobject_cast<const QCheckBox*>(W) || qobject_cast<const QRadioButton*>(W)) {
        auto* b = static_cast<const QAbstractButton*>(W);
        const bool check = qobject_cast<const QCheckBox*>(W);
        const QStyle* s = W->style();
        const int need =
            s->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth) +
            s->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing) +
            dialogtext::widestLine(W->fontMetrics(), dialogtext::shownText(b->text()));
        return QRect(W->pos(), QSize(std::min(need, W->width()), W->height()));
    }
    return W->geometry();
}

// Pairs of controls a window lays over each other on purpose: "Window:A|B" with A and B the controls'
// names in either order.
using Allowed = std::set<QString>;

inline bool IsAllowed(const Allowed& Allow, const QString& Window, const QString& A, const QString& B) {
    return Allow.count(Window + u':' + A + u'|' + B) || Allow.count(Window + u':' + B + u'|' + A);
}

// The faults of Form as it shows now (its current tab pages only).
inline QStringList Faults(QWidget* Form, const QString& Window, const Allowed& Allow) {
    QStringList out;
    QList<QWidget*> holders{Form};
    for (QWidget* w : Form->findChildren<QWidget*>())
        if (!w->isWindow() && w->isVisibleTo(Form) && IsHolder(w, Form)) holders << w;
    for (QWidget* holder : holders) {
        QList<QWidget*> controls;
        for (QWidget* c : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (c->isWindow() || !c->isVisibleTo(Form)) continue;
            const bool control = IsControl(c);
            if (!control && !IsHolder(c, Form)) continue;
            const QString name = NameOf(c);
            if (c->geometry() == QRect(0, 0, 100, 30) && !Manages(holder->layout(), c))
                out << name + QStringLiteral(" was never placed (still at Qt's default 0,0 100x30 in ") +
                           NameOf(holder) + u')';
            if (!holder->rect().contains(c->geometry()))
                out << name + QStringLiteral(" lies outside ") + NameOf(holder) + QStringLiteral(": ") +
                           RectText(c->geometry()) + QStringLiteral(" in ") + RectText(holder->rect());
            if (!control) continue;
            if (const QString cut = dialogtext::cutText(c); !cut.isEmpty()) out << name + QStringLiteral(": ") + cut;
            controls << c;
        }
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                const QRect a = DrawnRect(controls[i]), b = DrawnRect(controls[j]);
                if (!a.intersects(b)) continue;
                const QString na = NameOf(controls[i]), nb = NameOf(controls[j]);
                if (IsAllowed(Allow, Window, na, nb)) continue;
                out << na + QStringLiteral(" and ") + nb + QStringLiteral(" cover each other in ") +
                           NameOf(holder) + QStringLiteral(": ") + RectText(a) + QStringLiteral(" / ") +
                           RectText(b);
            }
    }
    return out;
}

// The page tabs of Tabs a user cannot read whole: behind the row's ends (reached only through the
// scroll arrows) or shortened with an ellipsis.
inline QStringList TabRowFaults(QTabWidget* Tabs) {
    QStringList out;
    const QTabBar* bar = Tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i)) continue;
        const QRect r = bar->tabRect(i);
        const QString text = bar->tabText(i);
        const int need = bar->fontMetrics().horizontalAdvance(QString(text).remove(u'&'));
        if (r.left() < 0 || r.right() >= bar->width() || r.width() < need)
            out << NameOf(Tabs) + QStringLiteral(": the tab \"") + text + QStringLiteral("\" is not shown whole: ") +
                       RectText(r) + QStringLiteral(" in a row ") + QString::number(bar->width()) +
                       QStringLiteral(" wide");
    }
    return out;
}

// The faults of Form on every page of each of its page controls (the page shown last stays shown).
inline QStringList FaultsOnEveryPage(QWidget* Form, const QString& Window, const Allowed& Allow) {
    QStringList found = Faults(Form, Window, Allow);
    for (QTabWidget* tabs : Form->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(Form)) continue;
        found << TabRowFaults(tabs);
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || i == current) continue;
            tabs->setCurrentIndex(i);
            found << Faults(Form, Window, Allow);
        }
        tabs->setCurrentIndex(current);
    }
    found.removeDuplicates();
    return found;
}

// Lets posted layout requests and resize events run.
inline void Settle() {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Whether Window can be made larger by the user.
inline bool Resizable(const QWidget* Window) {
    if (Window->layout() && Window->layout()->sizeConstraint() == QLayout::SetFixedSize) return false;
    return Window->maximumWidth() > Window->width() || Window->maximumHeight() > Window->height();
}

// Enlarges Window (Resize makes it as large as asked) and returns what did not follow: the largest
// list, memo box or editor of Subject must grow in each direction Subject grew, every other one in
// at least one; then the faults of the enlarged window. The size is given back afterwards.
inline QStringList GrowthFaults(QWidget* Window, QWidget* Subject, const QString& Name, const Allowed& Allow,
                                const std::function<void(const QSize&)>& Resize) {
    QStringList out;
    const QSize before = Window->size();
    QList<QWidget*> growers;
    for (QWidget* w : Subject->findChildren<QWidget*>())
        if (!w->isWindow() && w->isVisibleTo(Subject) && IsGrower(w) &&
            !(w->parentWidget() && qobject_cast<QComboBox*>(w->parentWidget())) && w->window() == Subject->window())
            growers << w;
    // A grower inside another one (an editor's parts, a list's viewport) is judged as part of it.
    growers.erase(std::remove_if(growers.begin(), growers.end(),
                                 [&](QWidget* w) {
                                     for (QWidget* p = w->parentWidget(); p && p != Subject; p = p->parentWidget())
                                         if (growers.contains(p)) return true;
                                     return false;
                                 }),
                  growers.end());
    QList<QSize> sizes;
    for (QWidget* g : growers)
        sizes << g->size();
    const QSize target(std::min(Window->maximumWidth(), before.width() + 240),
                       std::min(Window->maximumHeight(), before.height() + 160));
    const QSize subjectBefore = Subject->size();
    Resize(target);
    Settle();
    const QSize after = Window->size();
    // The directions the judged widget itself grew (a docked panel keeps its height in a taller window).
    const bool wider = Subject->width() > subjectBefore.width() + 40,
               taller = Subject->height() > subjectBefore.height() + 40;
    if (wider || taller) {
        qsizetype largest = -1;
        for (qsizetype i = 0; i < growers.size(); ++i)
            if (largest < 0 || sizes[i].width() * sizes[i].height() >
                                   sizes[largest].width() * sizes[largest].height())
                largest = i;
        for (qsizetype i = 0; i < growers.size(); ++i) {
            const QSize now = growers[i]->size();
            const bool grewW = now.width() > sizes[i].width(), grewH = now.height() > sizes[i].height();
            const QString what = NameOf(growers[i]) + QStringLiteral(" stays ") +
                                 QStringLiteral("%1x%2 (now %3x%4) in a window enlarged from %5x%6 to %7x%8")
                                     .arg(sizes[i].width())
                                     .arg(sizes[i].height())
                                     .arg(now.width())
                                     .arg(now.height())
                                     .arg(before.width())
                                     .arg(before.height())
                                     .arg(after.width())
                                     .arg(after.height());
            if (i == largest ? ((wider && !grewW) || (taller && !grewH)) : !(grewW || grewH)) out << what;
        }
        for (const QString& f : FaultsOnEveryPage(Subject, Name, Allow))
            out << QStringLiteral("enlarged: ") + f;
    }
    Resize(before);
    Settle();
    return out;
}

} // namespace layoutcheck
