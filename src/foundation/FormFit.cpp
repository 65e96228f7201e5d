#include "FormFit.h"

#include "M_Panels.h"
#include "M_WinPoses.h"

#include <QAbstractButton>
#include <QEvent>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QGridLayout>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// How far one control may reach into the next and still count as standing before it.
constexpr int kTouch = 4;
// The most of a container's room beyond its last control that is kept as a margin when it grows.
constexpr int kEdge = 8;

QString withoutMnemonics(QString Text) {
    for (qsizetype i = 0; i < Text.size(); ++i)
        if (Text[i] == u'&') Text.remove(i, 1); // "&&" keeps one '&'
    return Text;
}

// A container whose children the form itself placed (by pixels or by a layout).
bool isPlainContainer(const QWidget* W) {
    if (qobject_cast<const QGroupBox*>(W) || qobject_cast<const TM_Panel*>(W)) return true;
    const char* cls = W->metaObject()->className();
    return std::strcmp(cls, "QWidget") == 0 || std::strcmp(cls, "QFrame") == 0;
}

// A container that places its pages itself.
bool isPagingContainer(const QWidget* W) {
    return qobject_cast<const QTabWidget*>(W) || qobject_cast<const QStackedWidget*>(W) ||
           qobject_cast<const QSplitter*>(W);
}

QList<QWidget*> placedChildren(const QWidget* Container) {
    QList<QWidget*> out;
    for (QObject* o : Container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !w->isHidden()) out << w;
    }
    return out;
}

// Raises W's size limits so that a layout gives it at least Need.
void allowAtLeast(QWidget* W, const QSize& Need) {
    if (W->maximumWidth() < Need.width()) W->setMaximumWidth(Need.width());
    if (W->maximumHeight() < Need.height()) W->setMaximumHeight(Need.height());
    // An explicit minimum replaces the control's own least size in a layout.
    if (W->minimumWidth() > 0 && W->minimumWidth() < Need.width()) W->setMinimumWidth(Need.width());
    if (W->minimumHeight() > 0 && W->minimumHeight() < Need.height()) W->setMinimumHeight(Need.height());
}

// Raises W's minimum to Need where Need is more than W's present size (its children grew).
void growMinimum(QWidget* W, const QSize& Need) {
    QSize least = W->minimumSize();
    if (Need.width() > W->width()) least.setWidth(std::max(least.width(), Need.width()));
    if (Need.height() > W->height()) least.setHeight(std::max(least.height(), Need.height()));
    if (least != W->minimumSize()) W->setMinimumSize(least);
}

// One control of a pixel-placed container: where it was and the size it now takes.
struct Placed {
    QWidget* W;
    QRect Old;
    QSize Size;
    QPoint Pos;
};

int lo(const QRect& R, bool Horz) {
    return Horz ? R.left() : R.top();
}
int hi(const QRect& R, bool Horz) {
    return Horz ? R.left() + R.width() : R.top() + R.height();
}
bool crossOverlap(const QRect& A, const QRect& B, bool Horz) {
    return Horz ? A.top() < B.top() + B.height() && B.top() < A.top() + A.height()
                : A.left() < B.left() + B.width() && B.left() < A.left() + A.width();
}

// Moves the controls along one axis so that each keeps its gap to every control before it on the
// same row (column) after those grew; controls that started level stay level.
void spread(std::vector<Placed>& Items, bool Horz) {
    std::vector<size_t> order(Items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return lo(Items[a].Old, Horz) < lo(Items[b].Old, Horz); });
    std::vector<int> newLo(Items.size());
    for (size_t g = 0; g < order.size();) {
        size_t end = g;
        const int level = lo(Items[order[g]].Old, Horz);
        while (end < order.size() && lo(Items[order[end]].Old, Horz) == level)
            ++end;
        int at = level;
        for (size_t k = g; k < end; ++k) {
            const Placed& b = Items[order[k]];
            for (size_t m = 0; m < g; ++m) {
                const size_t j = order[m];
                const Placed& a = Items[j];
                if (level < hi(a.Old, Horz) - kTouch || !crossOverlap(a.Old, b.Old, Horz)) continue;
                const int gap = level - hi(a.Old, Horz);
                const int len = Horz ? a.Size.width() : a.Size.height();
                at = std::max(at, newLo[j] + len + gap);
            }
        }
        for (size_t k = g; k < end; ++k)
            newLo[order[k]] = at;
        g = end;
    }
    for (size_t i = 0; i < Items.size(); ++i) {
        if (Horz)
            Items[i].Pos.setX(newLo[i]);
        else
            Items[i].Pos.setY(newLo[i]);
    }
}

QSize fitContainer(QWidget* Container);

// The size a child needs, its own children fitted first.
QSize childNeed(QWidget* W) {
    QSize need = TextFitSize(W);
    if (isPlainContainer(W) || isPagingContainer(W)) need = need.expandedTo(fitContainer(W));
    return need;
}

QSize fitPaging(QWidget* Container) {
    for (QWidget* page : Container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!page->isWindow() && isPlainContainer(page)) growMinimum(page, fitContainer(page));
    if (auto* tabs = qobject_cast<QTabWidget*>(Container))
        for (QWidget* stack : tabs->findChildren<QStackedWidget*>(Qt::FindDirectChildrenOnly))
            fitPaging(stack);
    if (Container->layout()) Container->layout()->invalidate();
    Container->updateGeometry();
    return Container->minimumSizeHint().expandedTo(QSize(0, 0));
}

// Drops the sizes Layout and the layouts nested in it keep: a control's new least size reaches only
// the top layout until the posted layout request is handled, and the nested rows would still
// answer with the old one.
void invalidateAll(QLayout* Layout) {
    for (int i = 0; i < Layout->count(); ++i)
        if (QLayout* inner = Layout->itemAt(i)->layout()) invalidateAll(inner);
    Layout->invalidate();
}

QSize fitLaidOut(QWidget* Container) {
    for (QWidget* ch : placedChildren(Container)) {
        const QSize need = childNeed(ch);
        allowAtLeast(ch, need);
        // A pixel-placed container tells its layout what its children need through its minimum.
        if (!ch->layout() && isPlainContainer(ch)) growMinimum(ch, need);
    }
    QLayout* layout = Container->layout();
    invalidateAll(layout);
    Container->updateGeometry();
    if (Container->isWindow()) return layout->totalMinimumSize();
    return Container->minimumSizeHint().expandedTo(QSize(0, 0));
}

QSize fitPixelPlaced(QWidget* Container) {
    std::vector<Placed> items;
    for (QWidget* ch : placedChildren(Container)) {
        const QRect old = ch->geometry();
        items.push_back({ch, old, old.size().expandedTo(childNeed(ch)), old.topLeft()});
    }
    if (items.empty()) return Container->size();
    spread(items, true);
    spread(items, false);
    int oldRight = 0, oldBottom = 0, newRight = 0, newBottom = 0;
    for (const Placed& p : items) {
        oldRight = std::max(oldRight, hi(p.Old, true));
        oldBottom = std::max(oldBottom, hi(p.Old, false));
        newRight = std::max(newRight, p.Pos.x() + p.Size.width());
        newBottom = std::max(newBottom, p.Pos.y() + p.Size.height());
        const QRect now(p.Pos, p.Size);
        if (now != p.Old) p.W->setGeometry(now);
    }
    // The room left beyond the last control takes up growth; a margin of up to kEdge stays.
    const QSize size = Container->size();
    const int rightMargin = std::clamp(size.width() - oldRight, 0, kEdge);
    const int bottomMargin = std::clamp(size.height() - oldBottom, 0, kEdge);
    return {std::max(size.width(), newRight + rightMargin),
            std::max(size.height(), newBottom + bottomMargin)};
}

// Fits Container's children and returns the least size Container needs for them.
QSize fitContainer(QWidget* Container) {
    if (isPagingContainer(Container)) return fitPaging(Container);
    if (Container->layout()) return fitLaidOut(Container);
    return fitPixelPlaced(Container).expandedTo(TextFitSize(Container));
}

} // namespace

QSize TextFitSize(const QWidget* Control) {
    if (auto* label = qobject_cast<const QLabel*>(Control)) {
        if (label->text().isEmpty() && label->pixmap().isNull()) return {0, 0};
        if (label->wordWrap() && !label->text().isEmpty()) return {0, label->heightForWidth(label->width())};
        return label->sizeHint();
    }
    if (auto* push = qobject_cast<const QPushButton*>(Control)) {
        if (push->text().isEmpty()) return {0, 0};
        // A caption that fits with a little air stays as it is; one that does not gets the style's
        // margins (not the style's least width of a push button, which is for buttons of its own).
        const QStyle* style = push->style();
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
        const QFontMetrics fm = push->fontMetrics();
        int w = fm.horizontalAdvance(withoutMnemonics(push->text())) + 2 * frame + 4;
        if (!push->icon().isNull()) w += push->iconSize().width() + 4;
        if (push->menu()) w += style->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, push);
        if (w > push->width()) w += 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) - 4;
        const int h =
            std::max(fm.height(), push->icon().isNull() ? 0 : push->iconSize().height()) + 2 * frame;
        return {w, h};
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(Control))
        return button->text().isEmpty() ? QSize(0, 0) : button->sizeHint();
    if (auto* group = qobject_cast<const QGroupBox*>(Control)) {
        if (group->title().isEmpty()) return {0, 0};
        const QSize hint = group->minimumSizeHint();
        return group->layout() ? hint : QSize(hint.width(), 0);
    }
    return {0, 0};
}

void FitFormToText(QWidget* Form) {
    if (!Form) return;
    const QRect before = GetWindowRect(Form);
    const QSize need = fitContainer(Form);
    if (Form->layout()) {
        // The layout's least size is the form's least size.
        Form->setMinimumSize(Form->minimumSize().expandedTo(need));
    } else {
        // A form placed by pixels keeps a least size only where it had one, now its grown size.
        if (Form->minimumWidth() > 0 && Form->width() < need.width()) Form->setMinimumWidth(need.width());
        if (Form->minimumHeight() > 0 && Form->height() < need.height())
            Form->setMinimumHeight(need.height());
    }
    Form->setMaximumSize(Form->maximumSize().expandedTo(need));
    const QSize size = Form->size().expandedTo(need);
    if (size != Form->size()) Form->resize(size);
    if (!Form->isWindow() || Form->size() == before.size()) return;
    // A window placed inside the screen stays inside it as far as its grown size allows.
    QRect screen;
    GetScreenClientRect(screen);
    const QRect after = GetWindowRect(Form);
    const bool wasInside = before.right() <= screen.right() && before.bottom() <= screen.bottom();
    if (wasInside && (after.right() > screen.right() || after.bottom() > screen.bottom()))
        Form->move(Form->pos() + PosInScreen(after, screen) - after.topLeft());
}

namespace {

// A control a label can hand its mnemonic's focus to.
bool takesFocus(const QWidget* W) {
    return !qobject_cast<const QLabel*>(W) && !W->isHidden() && (W->focusPolicy() & Qt::TabFocus);
}

// The first control of Item (a control, or the first one of a nested layout) that takes focus.
QWidget* firstControl(QLayoutItem* Item) {
    if (!Item) return nullptr;
    if (QWidget* w = Item->widget()) return takesFocus(w) ? w : nullptr;
    if (QLayout* l = Item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (QWidget* w = firstControl(l->itemAt(i))) return w;
    return nullptr;
}

// The layout below Top that holds W as an item of its own; none when W is not laid out there.
QLayout* holdingLayout(QLayout* Top, QWidget* W) {
    if (!Top) return nullptr;
    if (Top->indexOf(W) >= 0) return Top;
    for (int i = 0; i < Top->count(); ++i)
        if (QLayout* found = holdingLayout(Top->itemAt(i)->layout(), W)) return found;
    return nullptr;
}

// The control laid out after Label: the next one on its grid row (else below it in its column), or
// the next one of its box.
QWidget* laidOutAfter(QLabel* Label) {
    QLayout* layout = holdingLayout(Label->parentWidget()->layout(), Label);
    if (!layout) return nullptr;
    const int index = layout->indexOf(Label);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, col = 0, rows = 0, cols = 0;
        grid->getItemPosition(index, &row, &col, &rows, &cols);
        for (int c = col + cols; c < grid->columnCount(); ++c)
            if (QWidget* w = firstControl(grid->itemAtPosition(row, c))) return w;
        return firstControl(grid->itemAtPosition(row + rows, col));
    }
    for (int i = index + 1; i < layout->count(); ++i)
        if (QWidget* w = firstControl(layout->itemAt(i))) return w;
    return nullptr;
}

// The control Label stands before by its place: the nearest one to its right on its row, else the
// nearest one below it that it overlaps sideways; none when neither is there.
QWidget* placedAfter(const QLabel* Label) {
    const QRect l = Label->geometry();
    QWidget* best = nullptr;
    int bestDist = 0;
    for (QObject* o : Label->parentWidget()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !takesFocus(w)) continue;
        const QRect r = w->geometry();
        if (r.left() >= l.right() - kTouch && r.top() <= l.center().y() && l.center().y() <= r.bottom()) {
            const int dist = r.left() - l.right();
            if (!best || dist < bestDist) best = w, bestDist = dist;
        }
    }
    if (best) return best;
    for (QObject* o : Label->parentWidget()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !takesFocus(w)) continue;
        const QRect r = w->geometry();
        const bool overlaps = r.left() < l.right() && l.left() < r.right();
        if (overlaps && r.top() >= l.bottom() - kTouch) {
            const int dist = r.top() - l.bottom();
            if (!best || dist < bestDist) best = w, bestDist = dist;
        }
    }
    return best;
}

bool hasMnemonic(const QString& Text) {
    for (qsizetype i = 0; i + 1 < Text.size(); ++i) {
        if (Text[i] != u'&') continue;
        if (Text[i + 1] != u'&') return true;
        ++i;
    }
    return false;
}

} // namespace

void LinkLabelMnemonics(QWidget* Form) {
    if (!Form) return;
    for (QLabel* label : Form->findChildren<QLabel*>()) {
        if (label->buddy() || !label->parentWidget() || !hasMnemonic(label->text())) continue;
        QWidget* control = label->parentWidget()->layout() ? laidOutAfter(label) : placedAfter(label);
        if (control) label->setBuddy(control);
    }
}

namespace {
// Runs a form's own show handling first and fits the form afterwards; a filter runs before the
// handlers, so it hands the show event to the form itself and then ends the event's way there.
class TShowFitter : public QObject {
  public:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::Show || !Watched->isWidgetType()) return false;
        Watched->event(Event);
        LinkLabelMnemonics(static_cast<QWidget*>(Watched));
        FitFormToText(static_cast<QWidget*>(Watched));
        return true;
    }
};
} // namespace

void FitToTextOnEveryShow(QWidget* Form) {
    static TShowFitter* fitter = new TShowFitter;
    if (Form) Form->installEventFilter(fitter);
}
