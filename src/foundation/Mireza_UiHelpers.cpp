/*
 * Supplies name stamps, label buttons, two-part pop-up menus and line-number texts to the
 * program's windows. A label button is driven by an event filter that SetLabelButtonLooks
 * installs: it turns mouse events into calls of the look functions, which keep their state in the
 * label's own text, colour and position. A list's context menu first has its marked items enabled
 * from the list's rows and selection, then one side of its separator is shown.
 */
#include "Mireza_UiHelpers.h"

#include "M_ListView_Ope.h"
#include "foundation/CommonOptionDatas.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QTreeView>

void GetNewFileNameAsDate(const QString& Stamp, QString& Name) {
    const TCommonOptionValues* options = CommonOptionDatas().CommonOptionForm;
    const uint8_t type = options ? options->FNewFileAsDateType : 0;
    // Cut by position, two characters a field: "250131094507" gives 25, 01, 31, 09, 45 and 07, so
    // form 5 yields "0131_094507". A part beyond the end of a short stamp is empty.
    const QString yy = Stamp.mid(0, 2), mm = Stamp.mid(2, 2), dd = Stamp.mid(4, 2), hh = Stamp.mid(6, 2),
                  nn = Stamp.mid(8, 2), ss = Stamp.mid(10, 2);
    const QString u = QStringLiteral("_");
    switch (type) {
    case 2: Name = yy + mm + dd + u + hh + nn + ss; break;
    case 3: Name = yy + u + mm + u + dd + u + hh + u + nn + u + ss; break;
    case 4: Name = mm + dd + hh + nn + ss; break;
    case 5: Name = mm + dd + u + hh + nn + ss; break;
    case 6: Name = mm + u + dd + u + hh + u + nn + u + ss; break;
    case 7: Name = dd + hh + nn + ss; break;
    case 8: Name = dd + u + hh + nn + ss; break;
    case 9: Name = dd + u + hh + u + nn + u + ss; break;
    case 10: Name = hh + nn + ss; break;
    case 11: Name = hh + u + nn + u + ss; break;
    // Also reached with type 0, which stands in while there is no option form.
    default: Name = Stamp; break;
    }
}

namespace {
// These texts double as state: the press and release functions compare the label's text with them,
// so a label given other text would fall into their else branch.
const QString kDown = QStringLiteral(" ▽ "), kUp = QStringLiteral(" △ "), kDownPressed = QStringLiteral(" ▼ "),
              kUpPressed = QStringLiteral(" ▲ ");

void setTextColor(QLabel* label, const QColor& color) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}
void setWindowTextColor(QLabel* label) {
    setTextColor(label, QApplication::palette().color(QPalette::WindowText));
}
void clearStyle(QLabel* label) {
    QFont f = label->font();
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    label->setFont(f);
}
// Works from the label's present position, so a shift by 1 is undone by a shift by -1 even if the
// label was moved elsewhere in between.
void shift(QLabel* label, int d) {
    label->move(label->x() + d, label->y() + d);
}
}  // namespace

void ShowBtnsLabelInit(QLabel* Label, bool Shown) {
    Label->setText(Shown ? kDown : kUp);
}
// Under the mouse the arrow is the opposite of the resting one, which previews what a click will
// do.
void ShowBtnsLabelMouseEnter(QLabel* Label, bool Shown) {
    Label->setText(Shown ? kUp : kDown);
    setTextColor(Label, Qt::red);
}
void ShowBtnsLabelMouseLeave(QLabel* Label, bool Shown) {
    Label->setText(Shown ? kDown : kUp);
    setWindowTextColor(Label);
}
// Goes by the arrow now on the label, not by Shown. With the buttons shown, entering gives " △ ",
// the press turns it into " ▼ " and the release brings " △ " back.
void ShowBtnsLabelMouseDown(QLabel* Label) {
    Label->setText(Label->text() == kDown ? kUpPressed : kDownPressed);
    shift(Label, 1);
}
void ShowBtnsLabelMouseUp(QLabel* Label) {
    Label->setText(Label->text() == kDownPressed ? kUp : kDown);
    setWindowTextColor(Label);
    shift(Label, -1);
}

void TextLabelMouseEnter(QLabel* Label) {
    Label->setText(QStringLiteral("閉じる　"));
    setTextColor(Label, Qt::red);
}
void TextLabelMouseLeave(QLabel* Label) {
    Label->setText(QStringLiteral("テキスト"));
    setWindowTextColor(Label);
}
void TextLabelMouseDown(QLabel* Label) {
    shift(Label, 1);
}
void TextLabelMouseUp(QLabel* Label) {
    shift(Label, -1);
    Label->setText(QStringLiteral("テキスト"));
    setWindowTextColor(Label);
}

void LabelMouseEnter(QLabel* Label) {
    setTextColor(Label, Qt::red);
    clearStyle(Label);
}
void LabelMouseLeave(QLabel* Label) {
    setWindowTextColor(Label);
    clearStyle(Label);
}
void LabelMouseDown(QLabel* Label) {
    shift(Label, 1);
    clearStyle(Label);
}
void LabelMouseUp(QLabel* Label) {
    shift(Label, -1);
    setWindowTextColor(Label);
    clearStyle(Label);
}

namespace {
// Applies the looks of one label button as the mouse comes, presses, releases and goes.
class TLabelButtonLooks : public QObject {
public:
    // The label becomes the parent, so the filter is deleted together with it and needs no other
    // owner.
    TLabelButtonLooks(QLabel* Label, TLabelButtonKind Kind, std::function<bool()> Shown)
        : QObject(Label), label_(Label), kind_(Kind), shown_(std::move(Shown)) {}

protected:
    // Returns false on every path, so the label and other filters still receive the event after
    // the looks have changed.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched != label_) return false;
        // Only the show-buttons label's looks under the mouse depend on whether its buttons show.
        const auto shown = [this] { return shown_ && shown_(); };
        switch (Event->type()) {
        case QEvent::Enter:
            if (kind_ == TLabelButtonKind::lbShowBtns) ShowBtnsLabelMouseEnter(label_, shown());
            if (kind_ == TLabelButtonKind::lbText) TextLabelMouseEnter(label_);
            if (kind_ == TLabelButtonKind::lbPlain) LabelMouseEnter(label_);
            break;
        case QEvent::Leave:
            if (kind_ == TLabelButtonKind::lbShowBtns) ShowBtnsLabelMouseLeave(label_, shown());
            if (kind_ == TLabelButtonKind::lbText) TextLabelMouseLeave(label_);
            if (kind_ == TLabelButtonKind::lbPlain) LabelMouseLeave(label_);
            break;
        case QEvent::MouseButtonPress:
            // A second mouse button pressed while the first is down would shift the label again,
            // though one release moves it back by a single pixel.
            if (pressed_) break;
            pressed_ = true;
            if (kind_ == TLabelButtonKind::lbShowBtns) ShowBtnsLabelMouseDown(label_);
            if (kind_ == TLabelButtonKind::lbText) TextLabelMouseDown(label_);
            if (kind_ == TLabelButtonKind::lbPlain) LabelMouseDown(label_);
            break;
        case QEvent::MouseButtonRelease:
            // Only a press moved the label: a release alone must not move it.
            if (!pressed_) break;
            pressed_ = false;
            if (kind_ == TLabelButtonKind::lbShowBtns) ShowBtnsLabelMouseUp(label_);
            if (kind_ == TLabelButtonKind::lbText) TextLabelMouseUp(label_);
            if (kind_ == TLabelButtonKind::lbPlain) LabelMouseUp(label_);
            break;
        default:
            break;
        }
        return false;
    }

public:
    // After this an empty callback makes shown() answer false without calling into the window.
    void Forget() { shown_ = nullptr; }

private:
    QLabel* label_;
    TLabelButtonKind kind_;
    std::function<bool()> shown_;
    bool pressed_ = false;
};
}  // namespace

void SetLabelButtonLooks(QLabel* Label, TLabelButtonKind Kind, std::function<bool()> Shown) {
    if (!Label) return;
    // Qt runs the filter installed last first, which is why earlier watchers find the label
    // already released.
    Label->installEventFilter(new TLabelButtonLooks(Label, Kind, std::move(Shown)));
}

void ForgetLabelButtonCallbacks(QWidget* Window) {
    if (!Window) return;
    // (the looks have no meta-object of their own: qobject_cast would take any object for them)
    for (QObject* o : Window->findChildren<QObject*>())
        if (auto* looks = dynamic_cast<TLabelButtonLooks*>(o)) looks->Forget();
}

void SetVisible_MenuItem(const QList<QAction*>& Items, QAction* From, QAction* To, bool Visible) {
    const qsizetype n = Items.size();
    qsizetype first = 0;
    if (From) {
        const qsizetype at = Items.indexOf(From);
        // From itself stays untouched; a From that is not in the list leaves first at 0.
        if (at >= 0) first = at + 1;
    }
    qsizetype last = n;  // one past the last item set
    if (To) {
        // The search starts at first, so a To that stands before From is not found and the range
        // runs to the end. For items A, S, B, a null From with To = S covers A alone, and From = S
        // with a null To covers B alone.
        for (qsizetype i = first; i < n; ++i)
            if (Items[i] == To) {
                last = i;
                break;
            }
    }
    for (qsizetype i = first; i < last; ++i) Items[i]->setVisible(Visible);
}

void PopupMenu_M1(QMenu* Menu, QAction* Separator, const QPoint& Point) {
    const QList<QAction*> items = Menu->actions();
    // Everything is hidden first because the next call merely shows one side. Its bounds are
    // exclusive, so the separator stays hidden too.
    SetVisible_MenuItem(items, nullptr, nullptr, false);
    SetVisible_MenuItem(items, nullptr, Separator, true);
    Menu->popup(Point);
}

void PopupMenu_M2(QMenu* Menu, QAction* Separator, const QPoint& Point) {
    const QList<QAction*> items = Menu->actions();
    SetVisible_MenuItem(items, nullptr, nullptr, false);
    SetVisible_MenuItem(items, Separator, nullptr, true);
    Menu->popup(Point);
}

void SetListItemsNeed(const QList<QAction*>& Items, TListItemNeed Need) {
    for (QAction* a : Items)
        if (a) a->setProperty(kListItemNeedProperty, int(Need));
}

// Works on the actions' present state, so it has to run again before each pop-up. Rows are counted
// under the view's root index, and a missing model counts as an empty list.
void EnableListItems(QTreeView* ListView, QMenu* Menu) {
    QAbstractItemModel* model = ListView->model();
    const bool rows = model && model->rowCount(ListView->rootIndex()) > 0;
    QItemSelectionModel* selection = ListView->selectionModel();
    const bool chosen = rows && selection && !selection->selectedIndexes().isEmpty();
    for (QAction* a : Menu->actions()) {
        // Sub-menus are handled before the mark of the action that opens them, and an action
        // without a mark keeps the state it had.
        if (QMenu* sub = a->menu()) EnableListItems(ListView, sub);
        const QVariant need = a->property(kListItemNeedProperty);
        // A mark other than lnRows is treated as needing a chosen row.
        if (need.isValid()) a->setEnabled(need.toInt() == lnRows ? rows : chosen);
    }
}

void ListViewContextPopup(QTreeView* ListView, const QPoint& MousePos, bool& /*Handled*/, QMenu* Menu,
                          QAction* Separator) {
    EnableListItems(ListView, Menu);
    const QPoint screen = ListView->mapToGlobal(MousePos);
    // MousePos.y() equal to the header's height still counts as the header; the item part starts
    // one pixel lower.
    if (MousePos.y() > GetListViewHeaderHeight(ListView))
        PopupMenu_M2(Menu, Separator, screen);
    else
        PopupMenu_M1(Menu, Separator, screen);
}

QString GetSymbolFromZero(bool FromZero) {
    return FromZero ? QStringLiteral("0/") : QStringLiteral("1/");
}

int64_t GetBeginLine(bool FromZero) {
    return FromZero ? 0 : 1;
}

// Just the first character is tested and the second is skipped unseen: "0/120" gives true and
// "120", while "1/" is too short and gives false and "1".
void GetLineStr_SaveAsLines(const QString& Text, bool& FromZero, QString& LineText) {
    FromZero = false;
    LineText = QStringLiteral("1");
    if (Text.size() > 2) {
        FromZero = Text[0] == u'0';
        LineText = Text.mid(2);
    }
}

// Traced with ToZeroBased set: "1/25" gives 24, "0/25" stays 25, and "1/abc" falls back to 1 and
// so gives 0. The result is not checked against a line count.
int64_t GetLine_SaveAsLines(const QString& Text, bool& FromZero, bool ToZeroBased) {
    QString lineText;
    GetLineStr_SaveAsLines(Text, FromZero, lineText);
    bool ok = false;
    int64_t line = lineText.toLongLong(&ok);
    if (!ok) line = 1;
    if (ToZeroBased && !FromZero) --line;
    return line;
}

int64_t GetLine_SaveAsLines(const QString& Text) {
    bool fromZero = false;
    return GetLine_SaveAsLines(Text, fromZero, true);
}
