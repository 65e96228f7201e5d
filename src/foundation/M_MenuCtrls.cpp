/*
 * Sets the state of menu actions and resolves access keys shared within one menu.
 * InstallSharedMenuAccessKeys puts one event filter on the application, which therefore sees key
 * presses before the menus do. The filter takes a key only when exactly one of several carriers is
 * enabled; otherwise the menu handles it as usual.
 */
#include "M_MenuCtrls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

void SetMenuItem_Check(QAction* Item, bool Value, const QString& Text) {
    if (!Item) return;
    Item->setCheckable(true);
    Item->setChecked(Value);
    Item->setText((Value ? QStringLiteral("ON：") : QStringLiteral("OFF：")) + Text);
}

void DoMenuEnabled(QAction* Item, bool Value) {
    if (!Item) return;
    Item->setEnabled(Value);
    if (QMenu* sub = Item->menu()) {
        sub->setEnabled(Value);
        for (QAction* child : sub->actions()) DoMenuEnabled(child, Value);
    }
}

void SetMenuItemsEnabled(const QObject* Owner, std::initializer_list<std::pair<const char*, bool>> States) {
    for (const auto& [name, on] : States)
        if (QAction* a = Owner->findChild<QAction*>(QLatin1String(name))) a->setEnabled(on);
}

namespace {

// The access key of a caption (the character after a single "&"), upper-cased; none without one.
QChar AccessKeyOf(const QString& Caption) {
    // A doubled "&" is a literal one and is skipped as a pair, so "A&&B(&C)" gives C. Stopping one
    // short of the end keeps the look-ahead inside the text.
    for (qsizetype i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != u'&') continue;
        if (Caption[i + 1] != u'&') return Caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

// Watches the key presses of every menu of the application.
class TSharedAccessKeys : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::KeyPress) return false;
        auto* menu = qobject_cast<QMenu*>(Watched);
        if (!menu) return false;
        const auto* key = static_cast<QKeyEvent*>(Event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier) || key->text().size() != 1)
            return false;
        const QChar wanted = key->text()[0].toUpper();
        // This also keeps a null character out, which AccessKeyOf returns for captions without a
        // key.
        if (!wanted.isPrint() || wanted.isSpace()) return false;
        QAction* only = nullptr;
        int carriers = 0, enabled = 0;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible() || AccessKeyOf(a->text()) != wanted) continue;
            ++carriers;
            if (a->isEnabled()) {
                ++enabled;
                only = a;
            }
        }
        if (carriers < 2 || enabled != 1) return false;
        // Chosen as Return chooses it: a sub-menu opens, a command runs and the menus close.
        menu->setActiveAction(only);
        // This event passes through the filter again, but its text is empty, so the filter lets it
        // reach the menu.
        QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &choose);
        return true;
    }
};

} // namespace

void InstallSharedMenuAccessKeys() {
    static TSharedAccessKeys* keys = nullptr;
    // Without an application object keys stays null, so a later call can still install the filter.
    if (keys || !qApp) return;
    keys = new TSharedAccessKeys(qApp);
    qApp->installEventFilter(keys);
}
