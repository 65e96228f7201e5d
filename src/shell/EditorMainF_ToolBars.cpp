/*
 * Builds the main window's four toolbars, fills them from the stored button lists and ties each
 * button to the menu item that has the same image index. SetWindowControl creates the bars once
 * and on request rebuilds their buttons, which start out disabled; SetMainToolBtnInfo then
 * connects them to whichever menu is current and copies its item states. The settings dialog is
 * reached through a replaceable maker function, and an accepted dialog leads to saving, rebuilding
 * and binding again, in that order. Dialog entry points share the AppWorking flag, so a second one
 * cannot start while the first is running.
 */
#include "EditorMainF_ToolBars.h"

#include "EditorMainF.h"
#include "Mireza_Commands.h"
#include "Mireza_Datas.h"
#include "Mireza_Menus.h"
#include "Mireza_ToolBtns.h"
#include "Regis_Dlgs.h"
#include "Toolbar_DoShowF.h"
#include "WrapToolBar.h"

#include "documents/ChildEditorF.h"
#include "foundation/AppWinFix.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/dialogs/DiskSearchListF.h"
#include "EditorMainF_DiskSearchList.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/store/Editors_Types.h"
#include "foundation/M_MenuCtrls.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "settings/ToolbarF.h"
#include "tools/ListEditF.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The only link between a button and its command: BuildButtons stores the image index under this
// property and SetMainToolBtnInfoA looks the menu item up by it.
const char* const kImageProp = "ImageIndex";
const char* const kSpacerCaption = "空白";

// Within Level the walk ends at its first match; a match in a sub-menu before it is replaced by it.
bool FindImage(const QList<QAction*>& Level, int32_t Image, QAction*& Found) {
    bool found = false;
    for (QAction* a : Level) {
        if (QMenu* sub = a->menu()) {
            // The recursive call comes first in the expression so that the sub-menu is walked even
            // when found is already true; with the operands swapped, short-circuiting would skip
            // it and a later match could not replace an earlier one.
            found = FindImage(sub->actions(), Image, Found) || found;
        } else if (!a->isSeparator() && ActionImageIndex(a) == Image) {
            Found = a;
            return true;
        }
    }
    return found;
}

// Mouse releases on a toolbar and its buttons.
class TToolBarMouseWatcher : public QObject {
  public:
    explicit TToolBarMouseWatcher(TEditorMainForm* Main) : QObject(Main), main_(Main) {}
    // The release is only observed: the filter returns false, directly or through the base class,
    // so the button or toolbar still handles the event itself.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(Event);
            // A release a button ignored reaches the toolbar as well: it counts once.
            if (e == last_ && e->timestamp() == lastTime_) return false;
            // Recorded before the call below, because that call can open a modal dialog and so
            // process further events before it returns.
            last_ = e;
            lastTime_ = e->timestamp();
            main_->ToolBar_TopMouseUp(e->button(), e->buttons(), e->modifiers());
        }
        return QObject::eventFilter(Watched, Event);
    }

  private:
    TEditorMainForm* main_;
    // Kept for comparison only and not to be dereferenced, since the event is gone once its
    // delivery ends. A later event may occupy the same address, which is why the timestamp is
    // compared too.
    const QEvent* last_ = nullptr;
    quint64 lastTime_ = 0;
};

// Discards every button of Bar, last first.
void DiscardButtons(QToolBar* Bar) {
    // A copy of the list, so removing actions from the bar does not disturb the loop. Deleting the
    // action also ends its connections and, for a spacer, deletes the widget it owns.
    const QList<QAction*> actions = Bar->actions();
    for (qsizetype i = actions.size() - 1; i >= 0; --i) {
        Bar->removeAction(actions[i]);
        delete actions[i];
    }
}

// One button per entry of List, in list order: a command's button starts disabled, a spacer is 8 pixels.
void BuildButtons(QToolBar* Bar, const TToolBtnList& List, QObject* Watcher) {
    for (const TMenuItem* item : List) {
        QAction* a = nullptr;
        if (!item) {
            auto* spacer = new QWidget(Bar);
            spacer->setFixedSize(8, 8);
            spacer->setObjectName(QStringLiteral("ToolBtnSpacer"));
            a = Bar->addWidget(spacer);
            a->setText(QString::fromUtf8(kSpacerCaption));
            // The -1 must be stored explicitly: a missing property would read as 0, which counts
            // as a real image index and could bind the spacer to a menu item.
            a->setProperty(kImageProp, -1);
            // Spacers get no event filter. A plain widget ignores mouse releases, so a click on
            // one travels up to the toolbar, which is watched itself.
            continue;
        }
        a = new QAction(item->Hint, Bar);
        a->setObjectName(QStringLiteral("ToolBtn_") + item->Name);
        a->setToolTip(item->Hint);
        a->setProperty(kImageProp, item->ImageIndex);
        a->setEnabled(false);
        Bar->addAction(a);
        if (QWidget* button = Bar->widgetForAction(a)) button->installEventFilter(Watcher);
    }
}

} // namespace

// Unlike FindImage, the walk over the top items does not stop at a match, so the last one wins:
// with image 5 in both the first and the second menu, the item of the second is returned. A
// negative image means none and gives null.
QAction* FindItemOfImage(const QList<QAction*>& Items, int32_t Image) {
    if (Image < 0) return nullptr;
    QAction* found = nullptr;
    for (QAction* top : Items) {
        if (QMenu* sub = top->menu())
            FindImage(sub->actions(), Image, found);
        else if (!top->isSeparator() && ActionImageIndex(top) == Image)
            found = top;
    }
    return found;
}

namespace {

// FindImage for every image at once: Blocked holds the images an earlier item of an enclosing level
// matched, whose walk ended there.
void CollectImages(const QList<QAction*>& Level, const QList<int32_t>& Blocked, QHash<int32_t, QAction*>& Found) {
    // A copy for this level alone. What a sub-menu matches is not passed back, so a later item of
    // this level can still replace it: in [sub-menu with 5, C with 5] C wins, while in [A with 5,
    // sub-menu with 5] A blocks the sub-menu's item.
    QList<int32_t> matched = Blocked;
    for (QAction* a : Level) {
        if (QMenu* sub = a->menu()) {
            CollectImages(sub->actions(), matched, Found);
        } else if (!a->isSeparator()) {
            const int32_t image = ActionImageIndex(a);
            if (image < 0 || matched.contains(image)) continue;
            Found.insert(image, a);
            matched.append(image);
        }
    }
}

} // namespace

// Gives for each image the item FindItemOfImage would return, in a single walk. Each top menu
// starts with nothing blocked, so its matches overwrite those of the menus before it. The two
// functions must be changed together.
QHash<int32_t, QAction*> ItemsOfImages(const QList<QAction*>& Items) {
    QHash<int32_t, QAction*> found;
    for (QAction* top : Items) {
        if (QMenu* sub = top->menu()) {
            CollectImages(sub->actions(), {}, found);
        } else if (!top->isSeparator()) {
            const int32_t image = ActionImageIndex(top);
            if (image >= 0) found.insert(image, top);
        }
    }
    return found;
}

QList<QAction*> ToolBarButtons(const QToolBar* Bar) {
    return Bar ? Bar->actions() : QList<QAction*>();
}

// Returned by reference so that InstallToolbarDialog can assign it. Until then the maker is empty,
// and ToolBar_TopMouseUp tests for that before offering the dialog.
TToolbarDialogMaker& ToolbarDialogMaker() {
    static TToolbarDialogMaker maker;
    return maker;
}

namespace {

// The settings' dialog behind the main window's interface; "選択" is edited in the list editor.
class TToolbarFormDialog final : public TToolbarDialog {
  public:
    // The hook is called from inside the form, so it looks the main window up at that moment and
    // does nothing if there is none. TempStandardForm_ListEdit is set before the list editor is
    // shown.
    explicit TToolbarFormDialog(QWidget* Owner) : form_(new TToolbarForm(Owner)) {
        form_->EditSelectList = [](TToolbarForm* Form, uint8_t ListType) {
            TEditorMainForm* main = EditorMainForm();
            if (!main) return;
            TempStandardForm_ListEdit = Form;
            main->ShowListEditForm(ListType, Form->SelectListEditBtn, Form);
        };
    }
    // If the form was already destroyed elsewhere, the QPointer is null and the delete does
    // nothing.
    ~TToolbarFormDialog() override { delete form_.data(); }
    void ShowModal() override {
        // The settings are copied into the form only here, so the caller must set DialogParent,
        // PosType and ShowType before calling ShowModal.
        form_->DialogParent = DialogParent;
        form_->PosType = PosType;
        form_->ToolbarShowType = TToolbarShowType(ShowType);
        form_->exec();
        // exec runs its own event loop, during which the form can be destroyed; a vanished form
        // counts as not accepted.
        ToolbarResult = form_ && form_->ToolbarResult;
    }
    void Execute() override {
        if (form_) form_->Execute();
    }

  private:
    QPointer<TToolbarForm> form_;
};

} // namespace

void InstallToolbarDialog() {
    ToolbarDialogMaker() = [](QWidget* Owner) { return std::make_unique<TToolbarFormDialog>(Owner); };
}

// The numbering 0 top, 1 left, 2 right, 3 bottom is also the order of the lists, shown and wraps
// arrays in SetWindowControl; a change here must be made there too.
QToolBar* TEditorMainForm::ToolBarOf(int32_t Pos) const {
    switch (Pos) {
    case 0: return ToolBar_Top;
    case 1: return ToolBar_Left;
    case 2: return ToolBar_Right;
    case 3: return ToolBar_Bottom;
    default: return nullptr;
    }
}

void TEditorMainForm::SetMainToolBar(bool DoSetButton) {
    SetWindowControl(DoSetButton);
}

// Passing false keeps the existing buttons and their menu connections; only layout, look and
// visibility are applied again.
void TEditorMainForm::SetWindowTab() {
    SetWindowControl(false);
}

void TEditorMainForm::SetWindowControl(bool DoSetButton) {
    const TCommonOptionForm* o = CommonOptionForm();
    if (!o) return;
    ReportErrors("EditorMainF", "SetWindowControl", this, [&] {
        const TToolBtnDatas& d = ToolBtnDatas();
        // ToolBar_Top stands for all four: while it is null none has been made, and later calls
        // reuse the same bars.
        if (!ToolBar_Top) {
            auto* watcher = new TToolBarMouseWatcher(this);
            // The name is how later calls find the watcher again, as no member keeps it; newly
            // built buttons need it as their event filter.
            watcher->setObjectName(QStringLiteral("ToolBarMouseWatcher"));
            const struct {
                QToolBar** bar;
                const char* name;
                Qt::ToolBarArea area;
            } bars[] = {{&ToolBar_Top, "ToolBar_Top", Qt::TopToolBarArea},
                        {&ToolBar_Left, "ToolBar_Left", Qt::LeftToolBarArea},
                        {&ToolBar_Right, "ToolBar_Right", Qt::RightToolBarArea},
                        {&ToolBar_Bottom, "ToolBar_Bottom", Qt::BottomToolBarArea}};
            for (const auto& b : bars) {
                auto* bar = new TWrapToolBar(this);
                bar->setObjectName(QString::fromLatin1(b.name));
                bar->setMovable(false);
                bar->setFloatable(false);
                bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
                // Keeps a right click from bringing up QMainWindow's own menu for hiding toolbars,
                // leaving the right button to the watcher.
                bar->setContextMenuPolicy(Qt::PreventContextMenu);
                bar->installEventFilter(watcher);
                addToolBar(b.area, bar);
                *b.bar = bar;
            }
            // The top toolbar comes before the tab strip when that was made first.
            if (auto* strip = findChild<QToolBar*>(QStringLiteral("FileNameTabToolBar"))) insertToolBar(strip, ToolBar_Top);
        }
        QObject* watcher = findChild<QObject*>(QStringLiteral("ToolBarMouseWatcher"), Qt::FindDirectChildrenOnly);
        const TToolBtnList* lists[] = {&d.ShowToolBtnList_Top, &d.ShowToolBtnList_Left, &d.ShowToolBtnList_Right,
                                       &d.ShowToolBtnList_Bottom};
        const bool shown[] = {d.ToolBarShow_Top, d.ToolBarShow_Left, d.ToolBarShow_Right, d.ToolBarShow_Bottom};
        // The top toolbar wraps as the setting says, the left one always, the right and bottom ones never.
        const bool wraps[] = {d.ToolBarWrap_Top, true, false, false};
        for (int32_t pos = 0; pos < 4; ++pos) {
            QToolBar* bar = ToolBarOf(pos);
            if (DoSetButton) {
                DiscardButtons(bar);
                BuildButtons(bar, *lists[pos], watcher);
            }
            // The right toolbar keeps raised buttons; the others are flat as the setting says.
            const bool flat = pos == 2 || d.ToolBarFlatBtn;
            // Auto-raise draws a button's frame only while the mouse is over it; position 2 has it
            // on whatever the setting. This has to follow BuildButtons, since new buttons do not
            // carry the look over from the discarded ones.
            for (QToolButton* b : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) b->setAutoRaise(flat);
            if (auto* wrapping = qobject_cast<TWrapToolBar*>(bar)) wrapping->SetWrap(wraps[pos]);
            bar->setVisible(shown[pos]);
        }
        // The tab strip: below the top toolbar on a line of its own, at the bottom, or hidden.
        if (QToolBar* strip = findChild<QToolBar*>(QStringLiteral("FileNameTabToolBar"))) {
            // Position 1 is the bottom and 2 is hidden; every other value means the top. A hidden
            // strip is still moved to the top area.
            const Qt::ToolBarArea area = o->FWindowTabPos == 1 ? Qt::BottomToolBarArea : Qt::TopToolBarArea;
            // Added again only when the area differs, because addToolBar would otherwise move the
            // strip to the end of the area it is already in.
            if (toolBarArea(strip) != area) addToolBar(area, strip);
            if (!toolBarBreak(strip)) insertToolBarBreak(strip);
            strip->setVisible(o->FWindowTabPos != 2);
        }
        ToolBarChanged_DSL();
        TChildEditorForm* active = ActiveChildForm();
        if (active && active->ChildEditor) {
            if (CommonOptionDatas().AutoModifyChildWinSize_ToolBar) Maximize_ChildEditorForms();
            // New buttons are bound to the active document window's menu at once.
            active->SetToolBarToChildEditorMenu();
        }
    });
}

// AItem holds the top-level items of the menu to bind to. Bars that do not exist yet are skipped,
// so this may run before the first SetWindowControl.
void TEditorMainForm::SetMainToolBtnInfo(const QList<QAction*>& AItem) {
    ReportErrors("EditorMainF", "SetMainToolBtnInfo", this, [&] {
        for (int32_t pos = 0; pos < 4; ++pos)
            if (QToolBar* bar = ToolBarOf(pos)) SetMainToolBtnInfoA(bar, AItem);
    });
}

void TEditorMainForm::SetMainToolBtnInfoA(QToolBar* AToolBar, const QList<QAction*>& AItem) {
    const QList<QAction*> buttons = AToolBar->actions();
    if (buttons.isEmpty()) return;
    // The menus are walked once for all the buttons.
    const QHash<int32_t, QAction*> items = ItemsOfImages(AItem);
    for (QAction* button : buttons) {
        const int32_t image = button->property(kImageProp).toInt();
        QAction* item = image < 0 ? nullptr : items.value(image);
        // A button whose image is not in this menu keeps the connection and state it had.
        if (!item) continue;
        // Drops the receivers from earlier bindings. Without this, a button bound twice would run
        // two items on one click.
        QObject::disconnect(button, &QAction::triggered, nullptr, nullptr);
        // The item runs when the button is clicked, while the item lives.
        QObject::connect(button, &QAction::triggered, item, [item] { item->trigger(); });
        // Enabled and checked are copied once and do not follow the item afterwards, so the
        // binding has to be run again after the menu's state changes.
        button->setEnabled(item->isEnabled());
        button->setCheckable(item->isCheckable());
        button->setChecked(item->isCheckable() && item->isChecked());
    }
    // A button repaints itself when its action changes; the others stay as they are drawn.
}

void TEditorMainForm::SetMenuItem_Checked_Main() {
    const TShellDatas& s = ShellDatas();
    for (const auto& [tag, value] : {std::pair{214, s.DoDropToViewFile}, std::pair{202, s.DoUseTempMaxWindow}}) {
        // FMainMenuActions takes precedence when it has entries; otherwise the actions now in the
        // menu bar are used.
        const QList<QAction*> tops = FMainMenuActions.isEmpty() ? menuBar()->actions() : FMainMenuActions;
        for (QAction* top : tops)
            if (QAction* a = FindCommandAction(top->menu(), tag)) {
                a->setCheckable(true);
                a->setChecked(value);
            }
    }
}

// The order matters: the enabled and checked states of the menu items are settled first, because
// SetMainToolBtnInfo copies them to the buttons. Command 131 is enabled only while the search list
// form exists, is showing and the action is connected.
void TEditorMainForm::SetToolBtnToMainEditorMenu() {
    const QList<QAction*> tops = FMainMenuActions.isEmpty() ? menuBar()->actions() : FMainMenuActions;
    const TDiskSearchListForm* list = DiskSearchDatas().DiskSearchListForm;
    for (QAction* top : tops)
        if (QAction* a = FindCommandAction(top->menu(), 131)) a->setEnabled(list && list->Showing && ActionConnected(a));
    SetMenuItem_Checked_Main();
    SetMainToolBtnInfo(tops);
}

// Does nothing unless the active document window is maximized. All document windows are first
// restored, then the active one is maximized last, so it ends up as the maximized one.
void TEditorMainForm::Maximize_ChildEditorForms() {
    TChildEditorForm* active = ActiveChildForm();
    QMdiSubWindow* sub = active && active->ChildEditor ? active->SubWindow() : nullptr;
    if (!sub || !sub->isMaximized()) return;
    sub->showNormal();
    for (TChildEditorForm* f : ChildForms())
        if (f->ChildEditor && f->SubWindow()) f->SubWindow()->showNormal();
    sub->showMaximized();
}

void TEditorMainForm::SetMenuItem_Checked_DSL() {
    TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
    if (!form || !DiskSearchDatas().DSLMenu) return;
    const TShellDatas& s = ShellDatas();
    const TDiskSearchLists* list = form->List();
    // Null while the form has no list. The first two items take their checks from it and are then
    // left alone; the last two depend on ShellDatas and are set regardless.
    const TCommonData* c = list ? list->FCommon : nullptr;
    if (QAction* a = DSLItem(this, "DSL_DoShowSearchMenuItem"); a && c)
        SetMenuItem_Check(a, c->C_DoShowSearchDirMenuItem, QStringLiteral("検索情報表示(&V)"));
    // Checked only while it can be chosen, as the list's menu enabling leaves it.
    if (QAction* a = DSLItem(this, "DSL_DoAccentSearchedWordItem"); a && c)
        SetMenuItem_Check(a, a->isEnabled() && c->C_DoDrawSearchedWord,
                          QStringLiteral("検索文字列を強調する(&S)"));
    if (QAction* a = DSLItem(this, "DSL_DoDropToViewFileItem"))
        SetMenuItem_Check(a, s.DoDropToViewFile, QStringLiteral("ドロップファイルでファイルを見る(&D)"));
    if (QAction* a = DSLItem(this, "DSL_DoUseTempMaxWindowItem"))
        SetMenuItem_Check(a, s.DoUseTempMaxWindow, QStringLiteral("一時的な最大化を使う(&R)"));
}

// Binds the buttons to the search list's menu only while that form is showing and FCurrentFocus is
// 2; otherwise they keep their present binding.
void TEditorMainForm::ToolBarChanged_DSL() {
    TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
    if (form && form->Showing && FCurrentFocus == 2) form->SetToolBarToDSLMenu();
}

// The leading :: calls the free function of the same name; without it the method would call itself
// endlessly.
void TEditorMainForm::RegisRead_ToolBar() {
    ::RegisRead_ToolBar();
}

void TEditorMainForm::ToolBarChanged() {
    ReportErrors("EditorMainF", "ToolBarChanged", this, [&] {
        SetMainToolBar(true);
        // Rebuilt buttons are disabled until bound. SetWindowControl binds them for an active
        // document, so the main menu is needed only when no document window is open.
        if (ChildForms().isEmpty()) SetToolBtnToMainEditorMenu();
        // Repeated although SetWindowControl made the same call, because there the active
        // document's menu was bound after it.
        ToolBarChanged_DSL();
    });
}

void TEditorMainForm::SetToolBtns_Main(uint8_t AType) {
    ToolBtnsShowType = 0;
    SetToolBtns(AType);
}

void TEditorMainForm::SetToolBtns_DSL(uint8_t AType) {
    ToolBtnsShowType = 1;
    SetToolBtns(AType);
}

void TEditorMainForm::SetToolBtns(uint8_t AType) {
    repaint();
    if (IsAppWorking()) return;
    ReportErrors("EditorMainF", "SetToolBtns", this, [&] {
        // The destructor clears the flag however SetToolBar ends, an exception included. Otherwise
        // AppWorking would stay set and the check above would refuse each later call.
        struct TBusy {
            TBusy() { MirezaDatas().AppWorking = true; }
            ~TBusy() { MirezaDatas().AppWorking = false; }
        } busy;
        SetToolBar(AType);
    });
}

void TEditorMainForm::SetToolBar(uint8_t AType) {
    if (IsDialogBoxOpening(QStringLiteral("Toolbar"), QStringLiteral("[ツールバーボタン]"))) return;
    std::unique_ptr<TToolbarDialog> dialog;
    if (const TToolbarDialogMaker& make = ToolbarDialogMaker()) dialog = make(GetOwnerHandle(this));
    if (!dialog)
        Error_CreateObject(QStringLiteral("EditorMainF"), QStringLiteral("SetToolBar"), QStringLiteral("TToolbarForm"));
    dialog->DialogParent = this;
    dialog->PosType = AType;
    dialog->ShowType = ToolBtnsShowType;
    dialog->ShowModal();
    repaint();
    // Copied because the dialog is destroyed before the result is last used. Execute needs the
    // dialog alive, so it runs before the reset.
    const bool applied = dialog->ToolbarResult;
    if (applied) dialog->Execute();
    dialog.reset();
    if (!applied) return;
    // Reached only after an accepted dialog; cancelling saves and rebuilds nothing. The bars are
    // rebuilt after the save, and SetToolBar_OtherApp follows only if GetAppCount exceeds 1.
    RegisWrite_ToolBar();
    ToolBarChanged();
    if (GetAppCount() > 1) SetToolBar_OtherApp();
}

// On a release, Buttons holds the buttons still down, without the released one. So only a right
// click with no other button and no modifier key passes.
void TEditorMainForm::ToolBar_TopMouseUp(Qt::MouseButton Button, Qt::MouseButtons Buttons,
                                         Qt::KeyboardModifiers Modifiers) {
    // The dialog is offered only where the program has one.
    if (Button != Qt::RightButton || Buttons != Qt::NoButton || Modifiers != Qt::NoModifier) return;
    if (!ToolbarDialogMaker()) return;
    SetToolBtns(0);
}

void TEditorMainForm::ToolBar_DoShowItemClick() {
    // The request is shared state, not an argument, so it must be set before the call below. It is
    // replaced even if that call returns early because the program is busy.
    ToolBar_DoShowRequest() = {tbdsMain, nullptr};
    ToolBar_DoShow_Do();
}

void TEditorMainForm::DSL_ToolBar_DoShowItemClick() {
    ToolBar_DoShowRequest() = {tbdsDSL, nullptr};
    ToolBar_DoShow_Do();
}

void TEditorMainForm::ToolBar_DoShow_Do() {
    repaint();
    if (IsAppWorking()) return;
    ReportErrors("EditorMainF", "ToolBar_DoShow_Do", this, [&] {
        struct TBusy {
            TBusy() { MirezaDatas().AppWorking = true; }
            ~TBusy() { MirezaDatas().AppWorking = false; }
        } busy;
        SetToolBar_DoShow();
    });
}

void TEditorMainForm::SetToolBar_DoShow() {
    auto* form = new TToolbar_DoShowForm(GetOwnerHandle(this));
    // The form is deleted when exec finishes, so the pointer must not be used after that call.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->DialogParent = this;
    form->exec();
}
