/*
 * Runs the commands that split an editor control into panes and keeps the menu items for them in
 * step with the control's divide state. Each command passes through RunDivide, which drops a call
 * without a control or one from a menu while the program is busy, and then calls the control's own
 * routine. ChangeWindowItem finds the window that owns the control and enables its items from the
 * name and state tables. The handler maps and the built menu ask for the control at the moment of
 * use, so one set of commands follows whichever control is current. The arrangement commands share
 * only the lookup of command numbers by item name.
 */
#include "EditorMainF_Divide.h"

#include "EditorMainF.h"
#include "editor/store/Editors_ListInfo.h"
#include "Mireza_Commands.h"
#include "Mireza_Datas.h"

#include "documents/ChildEditorF.h"
#include "documents/FileViewerF.h"
#include "editor/editing/EditorsControl.h"
#include "foundation/Mireza_Utils.h"
#include "editor/editing/DiskSearchLists.h"
#include "search/dialogs/DiskSearchListF.h"
#include "shell/EditorMainF_DiskSearchList.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>

// The position of a name is its row in kEnabled, so a name inserted or moved here needs the same
// change there. The extern declaration in the header gives this const array external linkage;
// without it the array would be local to this unit.
const char* const DivideItemNames[20] = {
    "DivideWindowItem",     "DivideHorzItem",       "DivideUpHorzItem",      "DivideDownHorzItem",
    "DivideVertItem",       "DivideLeftVertItem",   "DivideRightVertItem",   "CombineWindowItem",
    "SingleWindowItem",     "DoubleWindowItem",     "HDoubleWindowItem",     "VDoubleWindowItem",
    "TripleWindowItem",     "LeftDoubleWindowItem", "RightDoubleWindowItem", "UpDoubleWindowItem",
    "DownDoubleWindowItem", "HTripleWindowItem",    "VTripleWindowItem",     "CrossWindowItem",
};

namespace {

// One row per item of DivideItemNames; the columns are wdSingle, wdVDouble, wdHDouble, wdRightDouble,
// wdLeftDouble, wdDownDouble, wdUpDouble and the three states without further division.
const char* const kEnabled[20] = {
    "11111110", "11100000", "01000100", "01000010", "11100000", "00110000", "00101000", "01111111",
    "01111111", "10000000", "10000000", "10000000", "10000000", "10000000", "10000000", "10000000",
    "10000000", "10000000", "10000000", "10000000",
};

// Turns a divide state into a character position of a kEnabled row. The cases follow the column
// order of that table, not the numeric values of the enum. The three-in-a-row layouts, the cross
// and any unknown value share column 7, where only combining and the single window are enabled.
int ColumnOf(uint8_t State) {
    switch (TWindowDivideState(State)) {
    case wdSingle: return 0;
    case wdVDouble: return 1;
    case wdHDouble: return 2;
    case wdRightDouble: return 3;
    case wdLeftDouble: return 4;
    case wdDownDouble: return 5;
    case wdUpDouble: return 6;
    default: return 7;
    }
}

// Searches the command menu depth first for an item without children that has this name, and gives
// its command number. An item with children is never matched itself, only searched. Zero means not
// found, so callers treat it as "no command".
int32_t TagOf(const char* Name) {
    // A std::function is used because a lambda cannot call itself by name.
    std::function<int32_t(const TMenuItem&)> find = [&](const TMenuItem& m) -> int32_t {
        for (int32_t i = 0; i < m.Count(); ++i) {
            const TMenuItem& it = *m.Item(i);
            if (it.Count() == 0 && it.Name == QLatin1String(Name)) return it.Tag;
            // A zero from a branch lets the loop go on to the next sibling; the first non-zero
            // number ends the whole search.
            if (const int32_t t = find(it)) return t;
        }
        return 0;
    };
    return find(TempMenu());
}

// A divide command: refused while busy when chosen from a menu; failures reported under Routine.
template <typename Body>
void RunDivide(TEditorMainForm* Main, const char* Routine, TEditors* AEditors, bool DoMenu, Body&& body) {
    // Nothing is reported for a missing control: the current window may simply have none.
    if (!AEditors) return;
    // Calls made by the program itself (DoMenu false) go through even while it is busy.
    if (DoMenu && IsAppWorking()) return;
    ReportErrors("EditorMainF", Routine, Main, std::forward<Body>(body));
}

} // namespace

// Looks the name up for its row and the state for its column. "DivideUpHorzItem" is row 2,
// "01000100": with wdVDouble (column 1) it is enabled, with wdHDouble (column 2) it is not. A name
// outside the table gives false.
bool DivideItemEnabled(const QString& Name, uint8_t State) {
    for (int i = 0; i < 20; ++i)
        if (Name == QLatin1String(DivideItemNames[i])) return kEnabled[i][ColumnOf(State)] == '1';
    return false;
}

// Puts the control into a whole layout at once, whatever its present one, where DivideWindow
// splits from the present state. The change method is set before the state, so it is already in
// place when the layout changes, and the items are refreshed last because they depend on the new
// state.
void TEditorMainForm::DivideSingleWindow(TEditors* AEditors, uint8_t AState, bool DoMenu) {
    RunDivide(this, "DivideSingleWindow", AEditors, DoMenu, [&] {
        ShellDatas().SelelectedDivideMenu = true;
        AEditors->SetChangeWindowMethod(cwmDirectly);
        AEditors->SetWindowDivideState(TWindowDivideState(AState));
        ChangeWindowItem(AEditors);
    });
}

void TEditorMainForm::DivideWindow(TEditors* AEditors, uint8_t AState, bool DoMenu) {
    RunDivide(this, "DivideWindow", AEditors, DoMenu, [&] {
        ShellDatas().SelelectedDivideMenu = true;
        AEditors->DivideWindow(TDivideWindow(AState));
    });
}

// Sets the change method before the panes are joined, as the other layout commands do, but leaves
// SelelectedDivideMenu untouched.
void TEditorMainForm::CombineWindow(TEditors* AEditors, bool DoMenu) {
    RunDivide(this, "CombineWindow", AEditors, DoMenu, [&] {
        AEditors->SetChangeWindowMethod(cwmDelBorder);
        AEditors->CombineWindow();
    });
}

// Goes back to the layout the control has recorded. Whether there is one worth going back to is
// decided in ChangeWindowItem, which enables the item; this routine does not test it again.
void TEditorMainForm::RestoreWindow(TEditors* AEditors, bool DoMenu) {
    RunDivide(this, "RestoreWindow", AEditors, DoMenu, [&] {
        ShellDatas().SelelectedDivideMenu = true;
        AEditors->SetChangeWindowMethod(cwmRestore);
        AEditors->RestoreWindow();
    });
}

void TEditorMainForm::NextDividedWindow(TEditors* AEditors, bool DoMenu) {
    RunDivide(this, "NextDividedWindow", AEditors, DoMenu, [&] { AEditors->NextDividedWindow(); });
}

void TEditorMainForm::PriorDividedWindow(TEditors* AEditors, bool DoMenu) {
    RunDivide(this, "PriorDividedWindow", AEditors, DoMenu, [&] { AEditors->PriorDividedWindow(); });
}

// Sets the enabled state of the divide items in the window that owns AEditors. It first picks one
// owner, then reads items through a finder that adds that window's prefix. A null control matches
// no owner and so takes the branch that disables the items in all the windows. Finders may return
// null, hence the test at each use.
void TEditorMainForm::ChangeWindowItem(TEditors* AEditors) {
    TChildEditorForm* active = ActiveChildForm();
    // A viewer shown modally is not the main viewer: the control names its own window.
    TFileViewerForm* owner = FileViewerOf(AEditors);
    // When the control belongs to no viewer, the main viewer is still needed so that its items can
    // be disabled.
    TFileViewerForm* viewer = owner ? owner : FileViewerDatas().FileViewerForm;
    const auto childItem = [active](const QString& Name) {
        return active ? active->ChildMenuItem(QStringLiteral("CHI_") + Name) : nullptr;
    };
    const auto viewerItem = [viewer](const QString& Name) {
        return viewer ? viewer->findChild<QAction*>(QStringLiteral("FV_") + Name) : nullptr;
    };
    TDiskSearchListForm* listForm = DiskSearchDatas().DiskSearchListForm;
    // The byte array made by toUtf8 lives until the end of the full expression, so the pointer
    // stays valid during the DSLItem call but must not be kept after it.
    const auto listItem = [this](const QString& Name) { return DSLItem(this, (QStringLiteral("DSL_") + Name).toUtf8().constData()); };
    const auto listPopItem = [this](const QString& Name) {
        return DSLItem(this, (QStringLiteral("DSL_Pop_") + Name).toUtf8().constData());
    };
    // The window that owns the control; a later match wins (1 a document window, 2 the result list,
    // 3 the viewer).
    int kind = 0;
    // Each test also demands that the window's menu exists. Together they guarantee that a
    // non-zero kind means a non-null control and a non-null owner, which the code after the early
    // return relies on.
    if (AEditors && active && active->ChildEditor == AEditors && active->ChildEditorMenu) kind = 1;
    if (AEditors && listForm && static_cast<TEditors*>(listForm->List()) == AEditors && DiskSearchDatas().DSLMenu)
        kind = 2;
    if (AEditors && viewer && viewer->Showing && viewer->FileViewer == AEditors && viewer->FileViewMenu) kind = 3;
    const char* const paneItems[] = {"RestoreWindowItem", "NextDividedWindowItem", "PriorDividedWindowItem"};
    if (kind == 0) {
        // No window owns the control: nothing of dividing is offered anywhere.
        for (const auto& find : {std::function<QAction*(const QString&)>(childItem),
                                 std::function<QAction*(const QString&)>(viewerItem),
                                 std::function<QAction*(const QString&)>(listItem),
                                 std::function<QAction*(const QString&)>(listPopItem)}) {
            for (const char* name : DivideItemNames)
                if (QAction* a = find(QLatin1String(name))) a->setEnabled(false);
            for (const char* name : paneItems)
                if (QAction* a = find(QLatin1String(name))) a->setEnabled(false);
        }
        if (viewer) viewer->SetFindMenuItem_Enabled();
        // Leaving here is necessary: the lines below dereference AEditors, which may be null in
        // this case.
        return;
    }
    // The lambdas have different types, so each branch is wrapped in a std::function to give the
    // conditional one common type.
    const std::function<QAction*(const QString&)> item =
        kind == 1   ? std::function<QAction*(const QString&)>(childItem)
        : kind == 2 ? std::function<QAction*(const QString&)>(listItem)
                    : std::function<QAction*(const QString&)>(viewerItem);
    const uint8_t state = AEditors->WindowDivideState();
    const bool divided = state != wdSingle;
    // Going back needs a layout to go back to.
    if (QAction* a = item(QStringLiteral("RestoreWindowItem"))) {
        // The layout recorded last is one to go back to when it differs from the panes' own.
        const TRestoreWindow& r = AEditors->FRestoreWindow;
        // The item is disabled only if the record is invalid or both its states equal the present
        // one. With both recorded as wdVDouble it is off while the control is in wdVDouble, and on
        // once the control is in wdSingle.
        a->setEnabled(IsValidRestoreWindow(r) && (r.State != state || r.AWindowDivideState != state));
    }
    // Moving between panes needs at least two of them.
    for (const char* name : {"NextDividedWindowItem", "PriorDividedWindowItem"})
        if (QAction* a = item(QLatin1String(name))) a->setEnabled(divided);
    for (const char* name : DivideItemNames)
        if (QAction* a = item(QLatin1String(name))) a->setEnabled(DivideItemEnabled(QLatin1String(name), state));
    // The pop-up copies take the states of their items.
    if (kind == 2) {
        // Runs after the main items are set, since it copies their result instead of working it
        // out again. The pane items follow in a second loop because they are not in
        // DivideItemNames.
        for (const char* name : DivideItemNames)
            if (QAction* pop = listPopItem(QLatin1String(name)))
                if (QAction* a = item(QLatin1String(name))) pop->setEnabled(a->isEnabled());
        for (const char* name : paneItems)
            if (QAction* pop = listPopItem(QLatin1String(name)))
                if (QAction* a = item(QLatin1String(name))) pop->setEnabled(a->isEnabled());
        // The toolbar is updated after the items, so it sees their new states; the same order
        // holds for the viewer and the document window below.
        listForm->SetToolBarToDSLMenu();
    }
    if (kind == 3) viewer->SetFindMenuItem_Enabled();
    if (kind == 1) active->SetToolBarToChildEditorMenu();
}

// Builds a map from command number to action. Submenu headings such as "DoubleWindowItem" get no
// entry, since they only open a menu. The handlers keep the plain Main pointer, so the map must
// not be used after the main window is gone.
TCommandHandlers DivideMenuHandlers(TEditorMainForm* Main, std::function<TEditors*()> Editors) {
    TCommandHandlers h;
    const auto add = [&](const char* name, std::function<void(TEditors*)> run) {
        // A name without a command number is left out, which avoids filing handlers under zero.
        // Editors is copied into the handler and called on each run, not while the map is built.
        if (const int32_t tag = TagOf(name)) h[tag] = [Editors, run] { run(Editors()); };
    };
    const std::pair<const char*, TWindowDivideState> layouts[] = {
        {"SingleWindowItem", wdSingle},         {"VDoubleWindowItem", wdVDouble},
        {"HDoubleWindowItem", wdHDouble},       {"LeftDoubleWindowItem", wdLeftDouble},
        {"RightDoubleWindowItem", wdRightDouble}, {"UpDoubleWindowItem", wdUpDouble},
        {"DownDoubleWindowItem", wdDownDouble}, {"HTripleWindowItem", wdHTriple},
        {"VTripleWindowItem", wdVTriple},       {"CrossWindowItem", wdCross},
    };
    for (const auto& [name, state] : layouts)
        add(name, [Main, s = state](TEditors* e) { Main->DivideSingleWindow(e, s, true); });
    const std::pair<const char*, TDivideWindow> divisions[] = {
        {"DivideVertItem", dwDivideVert}, {"DivideLeftVertItem", dwDivideLeft}, {"DivideRightVertItem", dwDivideRight},
        {"DivideHorzItem", dwDivideHorz}, {"DivideUpHorzItem", dwDivideUp},     {"DivideDownHorzItem", dwDivideDown},
    };
    for (const auto& [name, d] : divisions)
        add(name, [Main, d = d](TEditors* e) { Main->DivideWindow(e, d, true); });
    add("CombineWindowItem", [Main](TEditors* e) { Main->CombineWindow(e, true); });
    add("RestoreWindowItem", [Main](TEditors* e) { Main->RestoreWindow(e, true); });
    add("NextDividedWindowItem", [Main](TEditors* e) { Main->NextDividedWindow(e, true); });
    add("PriorDividedWindowItem", [Main](TEditors* e) { Main->PriorDividedWindow(e, true); });
    return h;
}

// Pairs item names with member functions of the main window that take no arguments, then files
// each under its command number. Unlike the divide commands, these get no busy test or error
// reporting here; that is left to the methods themselves.
TCommandHandlers ArrangeMenuHandlers(TEditorMainForm* Main) {
    using TMainHandler = void (TEditorMainForm::*)();
    const std::pair<const char*, TMainHandler> rows[] = {
        {"ArrangeCascadeItem", &TEditorMainForm::ArrangeCascadeItemClick},
        {"ArrangeVertItem", &TEditorMainForm::ArrangeVertItemClick},
        {"ArrangeHorzItem", &TEditorMainForm::ArrangeHorzItemClick},
        {"ArrangeTileHItem", &TEditorMainForm::ArrangeTileHItemClick},
        {"ArrangeTileVItem", &TEditorMainForm::ArrangeTileVItemClick},
        {"WindowMinimizeItem", &TEditorMainForm::WindowMinimizeItemClick},
        {"RestoreMinWinItem", &TEditorMainForm::RestoreMinWinItemClick},
        {"CurrentWindowMaxSizeItem", &TEditorMainForm::CurrentWindowMaxSizeItemClick},
        {"AllWindowMaxSizeItem", &TEditorMainForm::AllWindowMaxSizeItemClick},
        // "最小化ｳｨﾝﾄﾞｳもすべて含んで整列(&L)" runs by its command number (IncludeMinWinsExec): it
        // switches whether minimised windows take part in an arrangement.
        {"AppArrangeCascadeItem", &TEditorMainForm::AppArrangeCascadeItemClick},
        {"AppArrangeVertItem", &TEditorMainForm::AppArrangeVertItemClick},
        {"AppArrangeHorzItem", &TEditorMainForm::AppArrangeHorzItemClick},
        {"AppArrangeTileHItem", &TEditorMainForm::AppArrangeTileHItemClick},
        {"AppArrangeTileVItem", &TEditorMainForm::AppArrangeTileVItemClick},
        {"AppArrangeTile_HNItem", &TEditorMainForm::AppArrangeTile_HNItemClick},
        {"AppArrangeTile_VNItem", &TEditorMainForm::AppArrangeTile_VNItemClick},
        {"AppSameSizePosItem", &TEditorMainForm::AppSameSizePosItemClick},
        {"AppQuitItem", &TEditorMainForm::AppQuitItemClick},
        {"AppNextItem", &TEditorMainForm::AppNextItemClick},
        {"AppPrevItem", &TEditorMainForm::AppPrevItemClick},
        {"AppMaximizeItem", &TEditorMainForm::AppMaximizeItemClick},
        {"AppMinimizeItem", &TEditorMainForm::AppMinimizeItemClick},
        {"AppRestoreItem", &TEditorMainForm::AppRestoreItemClick},
        {"WindowPlaceItem", &TEditorMainForm::WindowPlaceItemClick},
        {"SetUseTempMaxWindowItem", &TEditorMainForm::SetUseTempMaxWindowItemClick},
        {"DoUseTempMaxWindowItem", &TEditorMainForm::DoUseTempMaxWindowItemClick},
    };
    TCommandHandlers h;
    for (const auto& [name, handler] : rows)
        if (const int32_t tag = TagOf(name)) h[tag] = [Main, handler] { (Main->*handler)(); };
    return h;
}

// Builds the menu under Parent with the prefix on each object name, which is how ChangeWindowItem
// finds the items again. A name changed here must also change in DivideItemNames, or the item's
// state is no longer updated.
QMenu* MakeDivideMenu(QWidget* Parent, const QString& Prefix, std::function<TEditors*()> Editors) {
    auto* divide = new QMenu(QStringLiteral("分割(&D)"), Parent);
    divide->setObjectName(Prefix + QStringLiteral("DivideItem"));
    // The action of a submenu carries the name too, because the enabling code looks for a QAction
    // and not for a QMenu.
    divide->menuAction()->setObjectName(divide->objectName());
    // Each command runs through the main window on the control at the time of the click.
    const auto run = [Editors](void (TEditorMainForm::*Routine)(TEditors*, bool)) {
        return [Editors, Routine] {
            if (TEditorMainForm* main = EditorMainForm()) (main->*Routine)(Editors(), true);
        };
    };
    const auto item = [&](QMenu* Menu, const char* Name, const char* Caption, std::function<void()> Handler) {
        const QString caption = QString::fromUtf8(Caption);
        QAction* a = Menu->addAction(caption);
        a->setObjectName(Prefix + QLatin1String(Name));
        // The item takes the key of the main window's item of the same command.
        a->setProperty("Tag", TagOf(Name));
        // Its toolbar button is the main window's button of the same command.
        const TMenuItem* command = FindCommandByName(TempMenu(), QLatin1String(Name));
        // An index of -1 marks an item whose command is not in the command menu.
        a->setProperty("ImageIndex", command ? command->ImageIndex : -1);
        a->setProperty("Connected", true);
        // The status tip drops a shortcut mark at the end of the caption: "上下に分割(&V)" becomes
        // "上下に分割".
        a->setStatusTip(QString(caption).remove(QRegularExpression(QStringLiteral("\\(&.\\)$"))));
        // Parent is the context object, so the connection ends when that window is destroyed.
        QObject::connect(a, &QAction::triggered, Parent, [Handler] { Handler(); });
    };
    const auto sub = [&](QMenu* Menu, const char* Name, const char* Caption) {
        QMenu* m = Menu->addMenu(QString::fromUtf8(Caption));
        m->setObjectName(Prefix + QLatin1String(Name));
        m->menuAction()->setObjectName(m->objectName());
        return m;
    };
    // The layout is fixed when the menu is built, while the main window and the control are looked
    // up at the click. Without a main window the click does nothing.
    const auto layout = [Editors](uint8_t State) {
        return [Editors, State] {
            if (TEditorMainForm* main = EditorMainForm()) main->DivideSingleWindow(Editors(), State, true);
        };
    };
    const auto division = [Editors](uint8_t State) {
        return [Editors, State] {
            if (TEditorMainForm* main = EditorMainForm()) main->DivideWindow(Editors(), State, true);
        };
    };
    item(divide, "RestoreWindowItem", "ひとつ前に戻す(&R)", run(&TEditorMainForm::RestoreWindow));
    divide->addSeparator();
    QMenu* parts = sub(divide, "DivideWindowItem", "分割(&B)");
    item(parts, "DivideVertItem", "上下に分割(&V)", division(dwDivideVert));
    item(parts, "DivideLeftVertItem", "左部を上下に分割(&L)", division(dwDivideLeft));
    item(parts, "DivideRightVertItem", "右部を上下に分割(&R)", division(dwDivideRight));
    parts->addSeparator();
    item(parts, "DivideHorzItem", "左右に分割(&H)", division(dwDivideHorz));
    item(parts, "DivideUpHorzItem", "上部を左右に分割(&U)", division(dwDivideUp));
    item(parts, "DivideDownHorzItem", "下部を左右に分割(&D)", division(dwDivideDown));
    item(divide, "CombineWindowItem", "分割解除(&U)", run(&TEditorMainForm::CombineWindow));
    divide->addSeparator();
    item(divide, "SingleWindowItem", "一つのｳｨﾝﾄﾞｳ(&S)", layout(wdSingle));
    QMenu* two = sub(divide, "DoubleWindowItem", "二つに分割(&D)");
    item(two, "VDoubleWindowItem", "上下に2分割(&U)", layout(wdVDouble));
    item(two, "HDoubleWindowItem", "左右に2分割(&L)", layout(wdHDouble));
    QMenu* three = sub(divide, "TripleWindowItem", "三つに分割(&T)");
    item(three, "LeftDoubleWindowItem", "左側を上下に分割 - 3分割(&L)", layout(wdLeftDouble));
    item(three, "RightDoubleWindowItem", "右側を上下に分割 - 3分割(&R)", layout(wdRightDouble));
    three->addSeparator();
    item(three, "UpDoubleWindowItem", "上部を左右に分割 - 3分割(&U)", layout(wdUpDouble));
    item(three, "DownDoubleWindowItem", "下部を左右に分割 - 3分割(&D)", layout(wdDownDouble));
    three->addSeparator();
    item(three, "HTripleWindowItem", "横方向に三つに分割(&H)", layout(wdHTriple));
    item(three, "VTripleWindowItem", "縦方向に三つに分割(&V)", layout(wdVTriple));
    item(divide, "CrossWindowItem", "四つに分割(&F)", layout(wdCross));
    divide->addSeparator();
    item(divide, "NextDividedWindowItem", "次の分割ウィンドウ(&N)", run(&TEditorMainForm::NextDividedWindow));
    item(divide, "PriorDividedWindowItem", "前の分割ウィンドウ(&P)", run(&TEditorMainForm::PriorDividedWindow));
    // Refreshing when the top menu opens also covers its submenus, which are reached through it,
    // so their items show the state of the control that is current at that moment.
    QObject::connect(divide, &QMenu::aboutToShow, Parent, [Editors] {
        if (TEditorMainForm* main = EditorMainForm()) main->ChangeWindowItem(Editors());
    });
    return divide;
}
