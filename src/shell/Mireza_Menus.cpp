/*
 * Turns the template menu's items into Qt actions and menus, and later finds those actions again
 * or renews their keys. MakeAction builds a single command and MakeMenu recurses through
 * sub-items; the public builders are thin layers over these two. Tag, image number and stored
 * shortcut travel with each action as dynamic properties, which the Action... readers and the
 * search by Tag depend on.
 */
#include "Mireza_Menus.h"

#include "EditorMainF_ShortCut.h"
#include "Mireza_Commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <utility>

const int32_t MainPopupMenuTags[10] = {101, 102, 109, 119, 0, 132, 0, 314, 0, 118};

namespace {

// Writers and readers meet only through these property names; Qt reports no error for a name that
// does not match, it just yields an invalid value.
const char* const kTagProp = "Tag";
const char* const kImageProp = "ImageIndex";
const char* const kShortCutProp = "ShortCut";
const char* const kConnectedProp = "Connected";

// The key is kept twice: the stored number for ActionShortCut and the key sequence that Qt reacts
// to. Changing keys through this function keeps the two in step.
void SetShortCut(QAction* a, uint16_t shortCut) {
    a->setProperty(kShortCutProp, uint32_t(shortCut));
    a->setShortcut(ShortCutToKeySequence(shortCut));
}

void Mark(QAction* a, const TMenuItem& item) {
    a->setObjectName(item.Name);
    a->setProperty(kTagProp, item.Tag);
    a->setProperty(kImageProp, item.ImageIndex);
    a->setStatusTip(item.Hint);
    a->setVisible(item.Visible);
}

// One hook shared by all actions. It is read when an action triggers, so a hook set after the
// menus were built still applies to them.
std::function<void()>& BeforeCommand() {
    static std::function<void()> hook;
    return hook;
}

QAction* MakeAction(QObject* parent, const TMenuItem& item, const TCommandHandlers& handlers) {
    auto* a = new QAction(item.Caption, parent);
    Mark(a, item);
    a->setToolTip(item.Hint);
    SetShortCut(a, item.ShortCut);
    auto it = handlers.find(item.Tag);
    // An empty std::function in the map counts as no handler, since calling one would throw.
    if (it != handlers.end() && it->second) {
        // The action holds its own copy of the handler, so the caller's map need not outlive the
        // menus.
        const std::function<void()> run = it->second;
        QObject::connect(a, &QAction::triggered, a, [run] {
            if (const std::function<void()>& before = BeforeCommand()) before();
            run();
        });
        // Kept apart from the enabled state, so that ActionConnected still tells the truth after
        // someone disables the action.
        a->setProperty(kConnectedProp, true);
    } else {
        a->setEnabled(false);
    }
    return a;
}

// A Qt menu of Item's sub-items; disabled when none of them can run.
QMenu* MakeMenu(QWidget* parent, const TMenuItem& item, const TCommandHandlers& handlers) {
    auto* m = new QMenu(item.Caption, parent);
    m->setObjectName(item.Name);
    Mark(m->menuAction(), item);
    bool anyEnabled = false;
    for (int32_t i = 0; i < item.Count(); ++i) {
        const TMenuItem& sub = *item.Item(i);
        QAction* a = nullptr;
        if (sub.Caption == QLatin1String("-")) {
            m->addSeparator();
            continue;
        }
        if (sub.Count() > 0) {
            // The recursive call has already settled the sub-menu's own enabled state, so enabling
            // works its way up from the innermost items.
            a = m->addMenu(MakeMenu(m, sub, handlers));
        } else {
            a = MakeAction(m, sub, handlers);
            m->addAction(a);
        }
        // Both tests are needed: an enabled item that is hidden gives the user nothing to run and
        // must not keep the menu enabled. Separators never get this far.
        anyEnabled = anyEnabled || (a->isEnabled() && a->isVisible());
    }
    m->menuAction()->setEnabled(anyEnabled);
    return m;
}

// A sub-menu's own Tag is not compared, only the items inside it. Disabled and hidden items are
// found as well.
QAction* FindIn(const QList<QAction*>& actions, int32_t tag) {
    for (QAction* a : actions) {
        if (QMenu* sub = a->menu()) {
            if (QAction* found = FindIn(sub->actions(), tag)) return found;
        } else if (!a->isSeparator() && ActionTag(a) == tag) {
            return a;
        }
    }
    return nullptr;
}

// Separators and invisible items keep what they have; every other command item takes TempMenu's key of
// its Tag, none for Tag 0.
void CopyKeys(const TMenuItem& temp, const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        if (QMenu* sub = a->menu())
            CopyKeys(temp, sub->actions());
        else if (!a->isSeparator() && a->isVisible() && a->text() != QLatin1String("-"))
            SetShortCut(a, GetShortCutFrom(temp, ActionTag(a)));
    }
}

} // namespace

void SetBeforeCommand(std::function<void()> Hook) {
    BeforeCommand() = std::move(Hook);
}

void BuildMainEditorMenu(QMenuBar* Bar, const TMenuItem& Temp, const TCommandHandlers& Handlers) {
    // Template items before index tmFile are left out of the bar.
    for (int32_t i = tmFile; i < Temp.Count(); ++i) {
        QMenu* m = MakeMenu(Bar, *Temp.Item(i), Handlers);
        // A command menu stays open to show what the program holds even while nothing in it runs.
        m->menuAction()->setEnabled(true);
        Bar->addMenu(m);
    }
}

void BuildMainPopupMenu(QMenu* Menu, const TMenuItem& Temp, const TCommandHandlers& Handlers) {
    for (int32_t tag : MainPopupMenuTags) {
        // A Tag the template does not know also ends up as a separator, the same as a 0 in the
        // table.
        const TMenuItem* item = tag > 0 ? FindCommandByTag(Temp, tag) : nullptr;
        if (!item) {
            Menu->addSeparator();
            continue;
        }
        QAction* a = MakeAction(Menu, *item, Handlers);
        QString name = item->Name;
        // Cuts the four letters of "Item" before adding the new ending: "OpenItem" would become
        // "OpenPopItem". A name without that ending is simply extended.
        if (name.endsWith(QLatin1String("Item"))) name.chop(4);
        a->setObjectName(name + QStringLiteral("PopItem"));
        Menu->addAction(a);
    }
}

void CopyShortCutsFrom(const TMenuItem& Temp, QMenuBar* Bar, QMenu* Menu) {
    if (Bar) CopyKeys(Temp, Bar->actions());
    if (Menu) CopyKeys(Temp, Menu->actions());
}

QAction* MakeCommandAction(QObject* Parent, const TMenuItem& Item, const TCommandHandlers& Handlers) {
    return MakeAction(Parent, Item, Handlers);
}

QMenu* MakeCommandMenu(QWidget* Parent, const TMenuItem& Item, const TCommandHandlers& Handlers) {
    return MakeMenu(Parent, Item, Handlers);
}

bool ActionConnected(const QAction* Action) {
    return Action && Action->property(kConnectedProp).toBool();
}

int32_t ActionTag(const QAction* Action) {
    return Action ? Action->property(kTagProp).toInt() : 0;
}

int32_t ActionImageIndex(const QAction* Action) {
    if (!Action) return -1;
    // A missing property would convert to 0, which could be taken for an image number, so it is
    // answered with -1 instead.
    const QVariant v = Action->property(kImageProp);
    return v.isValid() ? v.toInt() : -1;
}

uint16_t ActionShortCut(const QAction* Action) {
    return Action ? uint16_t(Action->property(kShortCutProp).toUInt()) : 0;
}

QAction* FindCommandAction(const QMenuBar* Bar, int32_t Tag) {
    // Tag 0 is refused because ActionTag gives 0 for an action without a number, and the search
    // would return the first such action.
    return Bar && Tag > 0 ? FindIn(Bar->actions(), Tag) : nullptr;
}

QAction* FindCommandAction(const QMenu* Menu, int32_t Tag) {
    return Menu && Tag > 0 ? FindIn(Menu->actions(), Tag) : nullptr;
}
