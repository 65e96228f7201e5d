/*
 * Keeps the open documents, their tab strip, the window list and the menu bar in step.
 * FWindowTabStr, the document names in tab order, is the shared record: entry i belongs to tab i,
 * so code that inserts, removes or moves one does the same to the other with the strip's signals
 * blocked, then renumbers the captions and lists. A click on a tab travels through the strip's
 * currentChanged to the MDI area, whose activation signal deactivates the old document and
 * activates the new one. Commands go through ActivateFile, which activates the window itself. The
 * strip and its connections are made with the first document, so methods here can run while there
 * is no strip.
 */
#include "EditorMainF_Windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <array>

#include "EditorMainF.h"
#include "Mireza_Datas.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/UnitEditor.h"
#include "editor/view/Editors_Options.h"
#include "fileio/File_OpenF.h"
#include "fileio/File_PartOpenF.h"
#include "fileio/OpenDividedFilesF.h"
#include "fileio/OpenSerialFilesF.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/ProgramIdentity.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "settings/OptionF.h"
#include "search/dialogs/DiskSearchListF.h"
#include "tools/WindowsListF.h"
#include "workfolders/WorkFilerF.h"

// Gives the zero-based place for a new tab, where Count is the number of tabs before it is added.
// With 3 tabs and tab 1 current, types 0 and 4 give 3, type 1 gives 0, type 2 gives 1 and type 3
// gives 2. In an empty strip CurrentIndex is -1 and types 2 and 3 both give 0.
int32_t TabInsertIndex(uint8_t OpenTabPosType, int32_t Count, int32_t CurrentIndex) {
    switch (OpenTabPosType) {
    case 0:
    case 4: return Count;
    case 1: return 0;
    case 2: return std::max(CurrentIndex, 0);
    // After the current tab, counting the new one among the tabs.
    case 3: return std::max(0, std::min(CurrentIndex + 1, Count));
    // A negative result tells PlaceNewTab to add no tab at all.
    default: return -1;
    }
}

// Steps back by Step, stops at the first tab when fewer tabs are left, and wraps from the first to
// the last. With 10 tabs and Step 4, tab 6 leads to 2, then 0, then 9. A Step of 0 goes straight
// to the first tab.
int32_t Prior2Index(int32_t Current, int32_t Count, int32_t Step) {
    if (Step > 0 && Current >= Step) return Current - Step;
    return Current == 0 ? Count - 1 : 0;
}

// The mirror of Prior2Index: with 10 tabs and Step 4, tab 3 leads to 7, then to the last tab 9,
// then round to 0. A Step of 0 goes straight to the last tab.
int32_t Next2Index(int32_t Current, int32_t Count, int32_t Step) {
    if (Step > 0 && Current < Count - Step) return Current + Step;
    return Current == Count - 1 ? 0 : Count - 1;
}

namespace {

// Watches the tab strip's mouse for the main window: the press notes the current tab, the release of
// the left button on the tab that was already current closes its document, the right button opens
// the tab menu.
class TTabStripWatcher : public QObject {
  public:
    // The main window is the parent and so deletes the watcher; main_ therefore stays valid as
    // long as the watcher lives.
    explicit TTabStripWatcher(TEditorMainForm* Main) : QObject(Main), main_(Main) {}

  protected:
    // One watcher serves both the tab bar and the tool bar around it, told apart by the cast.
    // Returning true ends the event here; returning false lets the widget handle it afterwards.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        auto* bar = qobject_cast<QTabBar*>(Watched);
        if (!bar) {
            // The strip beside the last tab: a right click there opens the window list.
            if (Event->type() != QEvent::MouseButtonRelease || !qobject_cast<QToolBar*>(Watched)) return false;
            auto* me = static_cast<QMouseEvent*>(Event);
            const bool noKeys = (me->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
            if (me->button() != Qt::RightButton || !noKeys) return false;
            // Answered here: the main window's own pop-up menu is not for the strip.
            main_->FileNameTabControlRightClick(-1);
            return true;
        }
        if (Event->type() == QEvent::MouseButtonPress) {
            // FileNameTabControlMouseDown, with the tab current before the press.
            main_->MouseTabChanged = false;
            // The filter runs before the tab bar sees the press, so currentIndex is still the old
            // tab. Pressing tab 2 while tab 1 is current notes 1, and the release on tab 2 then
            // does not match and closes nothing.
            ShellDatas().TabIndexAtMouseDown = bar->currentIndex();
        } else if (Event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(Event);
            const bool noKeys = (me->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
            const int32_t tab = bar->tabAt(me->position().toPoint());
            if (me->button() == Qt::LeftButton && noKeys) {
                // Closing needs both the press and the release on the tab that was current
                // throughout. MouseTabChanged is set by the currentChanged handler, so a press
                // that switched documents is ruled out even if the indexes happen to agree.
                if (!main_->MouseTabChanged && main_->ActiveChildForm() && !MirezaDatas().AppWorking && tab >= 0 &&
                    tab == bar->currentIndex() && ShellDatas().TabIndexAtMouseDown == tab) {
                    main_->TabIndex_Popup = tab;
                    // Queued, so that the tab bar finishes its own handling of the release before
                    // closing the document removes the tab. TabIndex_Popup carries the tab number
                    // across to that later call.
                    QMetaObject::invokeMethod(main_, [m = main_] { m->CloseTabDocument(); }, Qt::QueuedConnection);
                }
                main_->MouseTabChanged = false;
            } else if (me->button() == Qt::RightButton && noKeys) {
                // The tab menu (or the window list) is the click's one answer: the release goes no
                // further, to the strip or the main window.
                main_->FileNameTabControlRightClick(tab);
                return true;
            }
        }
        return false;
    }

  private:
    TEditorMainForm* main_;
};

} // namespace

// Gives the keyboard to the active document's pane, but only when the focus rests nowhere useful.
// It runs from zero timers after a switch, so the state may have changed meanwhile: a closing
// program, an inactive window or an open dialog or pop-up leaves the focus alone.
void TEditorMainForm::FocusActivePane() {
    if (AppClosing || !isActiveWindow() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    TChildEditorForm* child = ActiveChildForm();
    if (!child || child->Closed || !child->ChildEditor) return;
    TCustomEditor* pane = child->ChildEditor->ActiveEditor();
    if (!pane) pane = child->ChildEditor->MainEditor();
    if (!pane || !pane->isVisible()) return;
    QWidget* focused = QApplication::focusWidget();
    // A focus already somewhere inside the document is kept, even if it is not on the pane itself.
    if (focused == pane || (focused && child->isAncestorOf(focused))) return;
    // Resting means no focus, the main window itself, the MDI area or anything in it, or the tab
    // strip with its tool bar. A focus in another panel was put there by the user and is not taken
    // away.
    const bool resting = !focused || focused == this || focused == MDIClient ||
                         (MDIClient && MDIClient->isAncestorOf(focused)) ||
                         (FileNameTabControl && (focused == FileNameTabControl ||
                                                 FileNameTabControl->parentWidget() == focused ||
                                                 FileNameTabControl->isAncestorOf(focused)));
    if (resting) pane->setFocus(Qt::OtherFocusReason);
}

// The old document is deactivated before the new one is activated. When Next is still FActiveChild
// but FActivatedChild has been reset, as happens after the area named no window, only the
// activation is run again.
void TEditorMainForm::ActivateChild(TChildEditorForm* Next) {
    if (!Next || (Next == FActiveChild && Next == FActivatedChild)) return;
    if (FActiveChild && FActiveChild != Next) FActiveChild->FormDeactivate();
    Next->FormActivate();
}

// The recorded active document comes first; the MDI area is asked only when none is recorded. The
// result can be null, and callers must check it.
TChildEditorForm* TEditorMainForm::ActiveChildForm() const {
    if (FActiveChild) return FActiveChild;
    if (!MDIClient) return nullptr;
    if (QMdiSubWindow* sub = MDIClient->activeSubWindow()) return qobject_cast<TChildEditorForm*>(sub->widget());
    return nullptr;
}

// The list is in creation order, not tab order, so an index into it is not a tab index. Go through
// FWindowTabStr and GetChildFormFrom to get from a tab to its document.
QList<TChildEditorForm*> TEditorMainForm::ChildForms() const {
    QList<TChildEditorForm*> forms;
    if (!MDIClient) return forms;
    for (QMdiSubWindow* sub : MDIClient->subWindowList(QMdiArea::CreationOrder))
        if (auto* f = qobject_cast<TChildEditorForm*>(sub->widget())) forms.append(f);
    return forms;
}

// Makes a document window and brings it to the front, building the tab strip and its signal
// connections the first time. Returns null without an MDI area or when the document gave up while
// loading, so the result must be checked. The tab itself is added by PlaceNewTab.
TChildEditorForm* TEditorMainForm::CreateChildEditor() {
    if (!MDIClient) return nullptr;
    if (!FileNameTabControl) {
        auto* strip = new QToolBar(this);
        strip->setObjectName(QStringLiteral("FileNameTabToolBar"));
        strip->setMovable(false);
        FileNameTabControl = new QTabBar(strip);
        FileNameTabControl->setObjectName(QStringLiteral("FileNameTabControl"));
        FileNameTabControl->setExpanding(false);
        FileNameTabControl->setUsesScrollButtons(true);
        FileNameTabControl->setDrawBase(false);
        strip->addWidget(FileNameTabControl);
        addToolBar(Qt::TopToolBarArea, strip);
        SetWindowTab();
        if (TCommonOptionForm* o = CommonOptionForm()) o->SetWindowTabs();
        auto* watcher = new TTabStripWatcher(this);
        watcher->setObjectName(QStringLiteral("TabStripWatcher"));
        FileNameTabControl->installEventFilter(watcher);
        strip->installEventFilter(watcher);
        // FileNameTabControlChange: the document of the new current tab comes to the front.
        connect(FileNameTabControl, &QTabBar::currentChanged, this, [this](int Index) {
            FileNameTabControlDrawTab();
            // Index is -1 when the strip has no current tab, and it is checked against
            // FWindowTabStr because that list is what it is used on.
            if (Index < 0 || Index >= FWindowTabStr.size()) return;
            if (TChildEditorForm* f = GetChildFormFrom(FWindowTabStr[Index]))
                if (QMdiSubWindow* sub = f->SubWindow()) MDIClient->setActiveSubWindow(sub);
            SetWindowsListItemIndex();
            // Seen by the watcher at the release of the same click, which then knows that the
            // click switched tabs and must not close the document.
            MouseTabChanged = true;
            // The zero delay lets the current mouse event finish first; otherwise its own focus
            // handling could come after and undo this.
            QTimer::singleShot(0, this, [this] { FocusActivePane(); });
        });
        // The MDI area's activation is the document windows' activation and deactivation.
        connect(MDIClient, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* Sub) {
            auto* next = Sub ? qobject_cast<TChildEditorForm*>(Sub->widget()) : nullptr;
            if (next) {
                // The document is recorded as in front before it is activated, so its caret block
                // is already reloaded when FormActivate runs.
                SetInFrontChild(next);
                ActivateChild(next);
                QTimer::singleShot(0, this, [this] { FocusActivePane(); });
                return;
            }
            // The area names no window also while another top-level window (a dialog) is active: the
            // document in front is deactivated and activated again when the area names it anew, and
            // its menus stay; only without a document window do the main window's menus come back.
            if (FActiveChild) FActiveChild->FormDeactivate();
            // Reset so that ActivateChild does not return early when the area later names the same
            // window again.
            FActivatedChild = nullptr;
            bool documents = false;
            // Closed or hidden document windows may still be in the area's list; they do not
            // count, so the main menus return once no usable document is left.
            for (QMdiSubWindow* s : MDIClient->subWindowList())
                if (auto* f = qobject_cast<TChildEditorForm*>(s->widget()); f && !f->Closed && s->isVisible())
                    documents = true;
            if (!documents) {
                MergeChildMenu(nullptr);
                SetToolBtnToMainEditorMenu();
            }
        });
        // The document in front takes its menus back whenever one of its panes gets the focus (after the
        // result list's menus were in the bar, the area names the same window and reports nothing).
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
            TChildEditorForm* child = ActiveChildForm();
            // A focus change inside another panel, or to no widget, leaves the menu bar as it is.
            if (!Now || !child || child->Closed || !child->ChildEditorMenu || !child->isAncestorOf(Now)) return;
            // Commands act on the document from now on, whoever put its menus back in the bar.
            FCurrentFocus = 1;
            // Moving between panes of one document fires this as well; equal action lists mean
            // that its menus are already shown and nothing needs rebuilding.
            if (menuBar()->actions() == child->ChildEditorMenu->actions()) return;
            MergeChildMenu(child->ChildEditorMenu);
            child->SetMenuItem_Enabled_Child();
            child->SetToolBarToChildEditorMenu();
        });
        TabPopupMenu = new QMenu(this);
        TabPopupMenu->setObjectName(QStringLiteral("TabPopupMenu"));
        // The items get no text here. PopupMenu_FileNameTabControl finds them by these object
        // names and writes captions with the clicked tab's number, so the names in both places
        // must agree.
        for (const char* name : {"Tab_Cancel_PopItem", "Tab_Close_Self_PopItem", "Tab_Close_Forward_PopItem",
                                 "Tab_Close_Backward_PopItem", "Tab_Close_Same_Ext_PopItem",
                                 "Tab_Close_Different_Ext_PopItem"}) {
            QAction* a = TabPopupMenu->addAction(QString());
            a->setObjectName(QString::fromLatin1(name));
        }
        AddTabCloseItems();
    }
    // The form has no parent at first and must be deleted by hand if it is given up. From
    // addSubWindow on, the sub-window owns it and deletes it along with itself on close.
    auto* form = new TChildEditorForm();
    // A document given up while it was made (its work folder had no room for it) gets no window.
    if (form->LoadFailedClosing) {
        delete form;
        return nullptr;
    }
    QMdiSubWindow* sub = MDIClient->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    form->SetWindowNames();
    // The window size for a new document: maximised, the MDI area's size, or as the others are.
    const TCommonOptionForm* o = CommonOptionForm();
    // Without the options 1 is used, which ends in Normalize. A 2 maximises only if
    // ChildMaximized() holds and otherwise also ends in Normalize; values above 2 just show the
    // window.
    const uint8_t size = o ? o->FTextWindowSize : 1;
    if (size == 0 || (size == 2 && ChildMaximized()))
        form->Maximize();
    else if (size <= 2)
        form->Normalize();
    else
        sub->show();
    MDIClient->setActiveSubWindow(sub);
    // The activation signal may already have done this; SetInFrontChild returns at once for the
    // document that is in front.
    SetInFrontChild(form);
    // The first document's tab strip changes the main window's layout: it is applied now, so that
    // the document's first paint has its final size and no second layout and paint follow it.
    if (QLayout* l = layout()) l->activate();
    return form;
}

// Tracks which document is in front, apart from which one is active: a null Next is ignored, so a
// dialog taking the activation does not make the document drop its blocks.
void TEditorMainForm::SetInFrontChild(TChildEditorForm* Next) {
    if (!Next || FInFrontChild == Next) return;
    // The document that goes back drops its blocks once the repaints of the switch are done; what
    // still shows of it reads them again when it paints.
    if (TChildEditorForm* before = FInFrontChild)
        QTimer::singleShot(0, before, [this, before] {
            // Checked again when the timer fires, since the user may have switched back by then.
            // The document is also the timer's context object, so nothing runs if it has been
            // destroyed.
            if (FInFrontChild != before) before->ReleaseBlocks();
        });
    FInFrontChild = Next;
    Next->ReloadCaretBlock();
}

// Gives a newly opened document its tab. It must have its ChildName by now, because that name is
// the entry by which all later lookups find it.
void TEditorMainForm::PlaceNewTab(TChildEditorForm* Child) {
    const TShellDatas& s = ShellDatas();
    if (!FileNameTabControl) return;
    // The document takes over an existing tab, so neither the strip nor the order changes and only
    // the caption is set anew.
    if (s.Close_Open_TabIndex >= 0) {
        if (s.Close_Open_TabIndex < FileNameTabControl->count())
            FileNameTabControl->setTabText(s.Close_Open_TabIndex, GetTabName(Child->ChildName, s.Close_Open_TabIndex));
        return;
    }
    // A name already in the order gets no second tab: lookups use the name and would find just the
    // first.
    if (!s.NextActiveFileName.isEmpty() || FWindowTabStr.contains(Child->ChildName)) return;
    const int32_t current = FileNameTabControl->currentIndex();
    const int32_t at = TabInsertIndex(MirezaDatas().OpenTabPosType, int32_t(FWindowTabStr.size()), current);
    if (at < 0) return;
    {
        // Inserting and selecting the tab would otherwise fire currentChanged and activate windows
        // halfway through. The list entry and the tab must go in at the same index.
        const QSignalBlocker block(FileNameTabControl);
        FWindowTabStr.insert(at, Child->ChildName);
        FileNameTabControl->insertTab(at, QString());
        FileNameTabControl->setCurrentIndex(at);
    }
    // Tabs behind the new one have moved up by one: a tab inserted at index 1 turns the old
    // numbers 2 and 3 into 3 and 4, so captions, window titles and list rows are all renumbered.
    ResetWindowTabFileName();
    SetAllWindowNames();
    WindowsListMove(int32_t(FWindowTabStr.size()) - 1, at);
}

// Takes the document's name out of the order and its tab off the strip, then renumbers the rest. A
// document that has no entry, for example because it never got a tab, changes nothing.
void TEditorMainForm::RemoveWindowTab(TChildEditorForm* Child) {
    const qsizetype i = FWindowTabStr.indexOf(Child->ChildName);
    if (i < 0) return;
    FWindowTabStr.removeAt(i);
    if (FileNameTabControl) {
        // Removing the current tab makes the strip choose another one; unblocked, that would
        // activate another document in the middle of this removal.
        const QSignalBlocker block(FileNameTabControl);
        FileNameTabControl->removeTab(int(i));
    }
    // Cleared so that ActiveChildForm no longer hands out the document that is going away.
    if (FActiveChild == Child) {
        FActiveChild = nullptr;
        ActiveChildEditors = nullptr;
    }
    ResetWindowTabFileName();
    for (TChildEditorForm* f : ChildForms())
        if (f != Child) f->SetWindowNames();
    if (TWindowsListForm* list = WindowsListDatas().WindowsListForm) list->DeleteWindowsList(Child->ChildName);
    WindowsListMove(int32_t(i), int32_t(i));
}

// Counts from one, unlike the tab indexes. A name without an entry gets the number it would have
// if appended: with 3 documents the first gives 1 and an unknown name gives 4.
int32_t TEditorMainForm::GetWindowIndex(const QString& AFileName) const {
    const qsizetype i = FWindowTabStr.indexOf(AFileName);
    return int32_t(i < 0 ? FWindowTabStr.size() + 1 : i + 1);
}

// Compares the whole name exactly, case included. Forms that have no editor are passed over, so
// null can also mean that the document is not ready yet.
TChildEditorForm* TEditorMainForm::GetChildFormFrom(const QString& AFileName) const {
    for (TChildEditorForm* f : ChildForms())
        if (f->ChildEditor && f->ChildName == AFileName) return f;
    return nullptr;
}

// Builds the caption of tab AIndex (zero-based, shown as AIndex + 1) from the name parts chosen in
// the options. Without the options it is the plain file name. The loop only decides whether the
// read-only mark is among the parts; a file with no open form keeps the options' choice.
QString TEditorMainForm::GetTabName(const QString& AFileName, int32_t AIndex) const {
    const TCommonOptionForm* o = CommonOptionForm();
    if (!o) return AFileName;
    TWindowNames names = o->FTabNames;
    const TShellDatas& s = ShellDatas();
    for (const TChildEditorForm* f : ChildForms()) {
        if (!f->ChildEditor) continue;
        // For a tab being taken over by another document, the mark follows how the file is being
        // opened: 1 shows it, 2 hides it, any other value leaves the options' choice.
        if (AIndex == s.Close_Open_TabIndex) {
            const uint8_t t = ChildEditorDatas().OpenReadOnlyType;
            if (t == 1) names.Include(wnReadOnly);
            if (t == 2) names.Exclude(wnReadOnly);
            break;
        }
        if (f->ChildName == AFileName) {
            if (f->Common()->C_IsReadOnly)
                names.Include(wnReadOnly);
            else
                names.Exclude(wnReadOnly);
            break;
        }
    }
    QString caption;
    GetShortenFileName(AFileName, names, AIndex + 1, o->FTabShortFolderNameLen, o->FTabShortFileNameLen,
                       o->FTabNameNumberForwardStr, o->FTabNameNumberBackwardStr, o->FTabNameReadOnlyForwardStr,
                       o->FTabNameReadOnlyBackwardStr, caption);
    return caption;
}

void TEditorMainForm::ResetWindowTabFileName() {
    if (!FileNameTabControl) return;
    // Bounded by both counts, so a moment when the order and the strip differ in length cannot
    // index past either.
    for (int32_t i = 0; i < FWindowTabStr.size() && i < FileNameTabControl->count(); ++i)
        FileNameTabControl->setTabText(i, GetTabName(FWindowTabStr[i], i));
    FileNameTabControlDrawTab();
}

// Puts a document's menus in the main window's bar, or the main window's own for null. The actions
// are shared, not copied: removeAction takes them off the bar without deleting them, and they
// remain with their owners.
void TEditorMainForm::MergeChildMenu(QMenuBar* ChildMenu) {
    QMenuBar* bar = menuBar();
    // The window's own menus are what the bar holds before any document window's are shown.
    if (FMainMenuActions.isEmpty()) FMainMenuActions = bar->actions();
    const QList<QAction*> next = ChildMenu ? ChildMenu->actions() : FMainMenuActions;
    // Nothing is rebuilt when the bar already shows these menus.
    if (bar->actions() == next) return;
    for (QAction* a : bar->actions()) bar->removeAction(a);
    bar->addActions(next);
}

namespace {

// The style-sheet lines of one tab state: background, weight, slant and underline.
QString TabStateStyle(const QColor& Back, TFontStyles Style) {
    // White with bold gives "background-color: #ffffff; font-weight: bold; font-style: normal;
    // text-decoration: none;". Each property is written out even when off, so the selected tab's
    // rule fully overrides the general one.
    return QStringLiteral("background-color: %1; font-weight: %2; font-style: %3; text-decoration: %4;")
        .arg(Back.name(), (Style & fsBold) ? QStringLiteral("bold") : QStringLiteral("normal"),
             (Style & fsItalic) ? QStringLiteral("italic") : QStringLiteral("normal"),
             (Style & fsUnderline) ? QStringLiteral("underline") : QStringLiteral("none"));
}

} // namespace

void TEditorMainForm::FileNameTabControlDrawTab() {
    const TCommonOptionForm* o = CommonOptionForm();
    // Without the common options the strip keeps its own look.
    if (!FileNameTabControl || !o) return;
    const QString sheet = QStringLiteral("QTabBar::tab { %1 } QTabBar::tab:selected { %2 }")
                              .arg(TabStateStyle(ColorOf(nullptr, o->FTabBackColor), o->FTabFontStyle),
                                   TabStateStyle(ColorOf(nullptr, o->FActiveTabBackColor),
                                                 o->FActiveTabFontStyle));
    // Setting a style sheet makes Qt restyle the widget, and this method runs on each tab change,
    // so an unchanged sheet is not set again.
    if (FileNameTabControl->styleSheet() != sheet) FileNameTabControl->setStyleSheet(sheet);
    const QColor active = ColorOf(nullptr, o->FActiveTabFontColor);
    const QColor other = ColorOf(nullptr, o->FTabFontColor);
    const int32_t current = FileNameTabControl->currentIndex();
    // The text colours are stored per tab, not in the sheet, so they have to be dealt out again
    // whenever the current tab changes or tabs are added.
    for (int32_t i = 0; i < FileNameTabControl->count(); ++i)
        FileNameTabControl->setTabTextColor(i, i == current ? active : other);
}

// Brings the document of a tab to the front and makes the tab current. An index below 0 goes to
// the last tab and one past the end to the first, which is how the single-step commands wrap
// round.
void TEditorMainForm::ActivateFile(int32_t AIndex) {
    ReportErrors("EditorMainF", "ActivateFile", this, [&] {
        if (!FileNameTabControl || FileNameTabControl->count() == 0) return;
        const int32_t count = FileNameTabControl->count();
        if (AIndex < 0) AIndex = count - 1;
        if (AIndex >= count) AIndex = 0;
        // The document is open: its window comes to the front by its window-order entry.
        if (TChildEditorForm* f = GetChildFormFrom(FWindowTabStr.value(AIndex)))
            if (QMdiSubWindow* sub = f->SubWindow()) MDIClient->setActiveSubWindow(sub);
        {
            // The window has just been activated directly; the blocker keeps the currentChanged
            // handler from doing it again and from setting MouseTabChanged without a mouse click.
            const QSignalBlocker block(FileNameTabControl);
            FileNameTabControl->setCurrentIndex(AIndex);
        }
        SetWindowsListItemIndex();
    });
}

void TEditorMainForm::MoveCurrentTop() { ActivateFile(0); }
void TEditorMainForm::MoveCurrentLast() { ActivateFile(FileNameTabControl ? FileNameTabControl->count() - 1 : 0); }
// On the first tab this passes -1, which ActivateFile turns into the last tab.
void TEditorMainForm::MoveCurrentPrior() { ActivateFile(FileNameTabControl ? FileNameTabControl->currentIndex() - 1 : 0); }
void TEditorMainForm::MoveCurrentNext() { ActivateFile(FileNameTabControl ? FileNameTabControl->currentIndex() + 1 : 0); }

// The option FOpeTab2 is the step width. Without the options it is 0, so the command jumps to the
// first tab, or from there to the last.
void TEditorMainForm::MoveCurrentPrior2() {
    if (!FileNameTabControl) return;
    const TCommonOptionForm* o = CommonOptionForm();
    ActivateFile(Prior2Index(FileNameTabControl->currentIndex(), FileNameTabControl->count(), o ? o->FOpeTab2 : 0));
}

void TEditorMainForm::MoveCurrentNext2() {
    if (!FileNameTabControl) return;
    const TCommonOptionForm* o = CommonOptionForm();
    ActivateFile(Next2Index(FileNameTabControl->currentIndex(), FileNameTabControl->count(), o ? o->FOpeTab2 : 0));
}

// Negative Delta scrolls left, positive right, one arrow click per step; the current document is
// not touched.
void TEditorMainForm::TabScroll(int32_t Delta) {
    if (!FileNameTabControl || FileNameTabControl->count() == 0 || Delta == 0) return;
    // The strip's own scroll buttons move the visible tabs one step each, the current tab stays.
    const QList<QAbstractButton*> arrows = FileNameTabControl->findChildren<QAbstractButton*>();
    // Relies on the strip's only button children being its two arrows, the left one first. Buttons
    // added to the tabs, such as close buttons, would upset this lookup.
    QAbstractButton* left = arrows.value(0);
    QAbstractButton* right = arrows.value(1);
    if (!left || !right) return;
    // Clicking a disabled button does nothing, so steps beyond the end of the strip have no
    // effect.
    for (int32_t i = 0; i < std::abs(Delta); ++i) (Delta < 0 ? left : right)->click();
}

// As many steps as there are tabs is enough to reach the end from any position.
void TEditorMainForm::ScrollTop() { TabScroll(FileNameTabControl ? -FileNameTabControl->count() : 0); }
void TEditorMainForm::ScrollLast() { TabScroll(FileNameTabControl ? FileNameTabControl->count() : 0); }
void TEditorMainForm::ScrollPrior() { TabScroll(-1); }
void TEditorMainForm::ScrollNext() { TabScroll(1); }
void TEditorMainForm::ScrollPrior2() {
    if (const TCommonOptionForm* o = CommonOptionForm()) TabScroll(-int32_t(o->FOpeTab2));
}
void TEditorMainForm::ScrollNext2() {
    if (const TCommonOptionForm* o = CommonOptionForm()) TabScroll(o->FOpeTab2);
}

void TEditorMainForm::MoveTab(int32_t NewIndex) {
    if (FileNameTabControl) MoveTabA(FileNameTabControl->currentIndex(), NewIndex, true);
}
void TEditorMainForm::MoveTabTop() { MoveTab(0); }
void TEditorMainForm::MoveTabLast() { MoveTab(FileNameTabControl ? FileNameTabControl->count() - 1 : 0); }
// Unlike the commands that change the current tab, moving does not wrap: from the first tab the
// target -1 is clamped to 0, which equals the tab's own place, and nothing happens.
void TEditorMainForm::MoveTabPrior() { MoveTab(FileNameTabControl ? FileNameTabControl->currentIndex() - 1 : 0); }
void TEditorMainForm::MoveTabNext() { MoveTab(FileNameTabControl ? FileNameTabControl->currentIndex() + 1 : 0); }
void TEditorMainForm::MoveTabPrior2() {
    if (const TCommonOptionForm* o = CommonOptionForm(); o && FileNameTabControl)
        MoveTab(FileNameTabControl->currentIndex() - o->FOpeTab2);
}
void TEditorMainForm::MoveTabNext2() {
    if (const TCommonOptionForm* o = CommonOptionForm(); o && FileNameTabControl)
        MoveTab(FileNameTabControl->currentIndex() + o->FOpeTab2);
}

// Moves one tab and its entry in the order, then renumbers everything shown from that order.
// Moving 0 to 2 in A B C D gives B C A D, and A, now at index 2, ends up in front. Targets outside
// the strip are clamped, but a source outside it is refused.
void TEditorMainForm::MoveTabA(int32_t AIndex, int32_t NewIndex, bool DoActivate) {
    // 1. and 2.
    if (!FileNameTabControl || FileNameTabControl->count() == 0 || AIndex == NewIndex) return;
    const int32_t last = FileNameTabControl->count() - 1;
    NewIndex = std::clamp(NewIndex, 0, last);
    if (NewIndex == AIndex || AIndex < 0 || AIndex > last) return;
    // 3.
    FTabMoving = true;
    try {
        // At this point NewIndex still names the document that is about to be displaced; the moved
        // one is brought to the front by the second ActivateFile below, after the order has
        // changed.
        if (DoActivate) ActivateFile(NewIndex);
        // 4.
        {
            // The strip and FWindowTabStr disagree between the next two lines, so no signal
            // handler may look a document up by tab index there.
            const QSignalBlocker block(FileNameTabControl);
            FileNameTabControl->moveTab(AIndex, NewIndex);
            FWindowTabStr.move(AIndex, NewIndex);
        }
        // 5.
        for (int32_t i = std::min(AIndex, NewIndex); i <= last; ++i)
            FileNameTabControl->setTabText(i, GetTabName(FWindowTabStr[i], i));
        FileNameTabControlDrawTab();
        // 6.
        SetAllWindowNames();
        WindowsListMove(AIndex, NewIndex);
        // 7.
        ActivateFile(std::min(NewIndex, last));
    } catch (...) {
        FTabMoving = false;
        throw;
    }
    // 8.
    FTabMoving = false;
}

// Both indexes are ignored: the rows are numbered afresh from FWindowTabStr, with entry 0 shown as
// 1. Callers must therefore have finished changing the order before they call this.
void TEditorMainForm::WindowsListMove(int32_t /*FromIndex*/, int32_t /*ToIndex*/) {
    // Every row takes its document's position in the window order; rows of other names keep theirs.
    if (TWindowsListForm* list = WindowsListDatas().WindowsListForm)
        for (int32_t i = 0; i < FWindowTabStr.size(); ++i) list->SetRowNumber(FWindowTabStr[i], i + 1);
    // The work-file panel's tab column follows the same order.
    if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm)
        for (int32_t row = 0; row < int32_t(panel->WorkFileListView.size()); ++row) {
            // The panel lists files by full name, and rows whose file is not in the order are left
            // as they are.
            const int32_t at = int32_t(FWindowTabStr.indexOf(panel->Cell(row, TWorkFilerForm::kFullNameColumn)));
            if (at >= 0) panel->SetCell(row, TWorkFilerForm::kTabCol, QString::number(at + 1));
        }
}

void TEditorMainForm::SetWindowsListItemIndex() {
    TWindowsListForm* list = WindowsListDatas().WindowsListForm;
    if (!list) return;
    // The list's row order need not be the tab order, so the list itself translates the current
    // tab into a row. Selecting only on a difference avoids a needless selection change.
    const int32_t row = list->CurListIndexFromTab();
    if (row != list->CurrentRow()) list->SelectRow(row);
}

// AIndex is the tab under the mouse, or -1 for a click beside the tabs. The tab menu refuses a
// negative index, which is what leads on to the window list.
void TEditorMainForm::FileNameTabControlRightClick(int32_t AIndex) {
    if (!FileNameTabControl || !ActiveChildForm() || MirezaDatas().AppWorking) return;
    if (PopupMenu_FileNameTabControl(AIndex)) return;
    // Away from every tab: the window list with its tab-operation strip.
    WindowsListDatas().TempStandardForm_WindowList = this;
    WindowsListDatas().TempWindowListShowType = wlsFileNameTab;
    ShowWindowsListForm(FileNameTabControl, true);
}

void TEditorMainForm::WindowsListItemClick() {
    repaint();
    if (MirezaDatas().AppWorking) return;
    WindowsListDatas().TempStandardForm_WindowList = this;
    WindowsListDatas().TempWindowListShowType = wlsMain;
    ShowWindowsListForm(this, true);
}

// Switches the focus between the document and the file search result list, in whichever direction
// applies. When neither has the focus, nothing happens.
void TEditorMainForm::MoveTW_DSL_ItemClick() {
    ReportErrors("EditorMainF", "MoveTW_DSL_ItemClick", this, [this] {
        if (IsFileSearchListFocus()) {
            // The list's folder stays this instance's while the focus leaves it.
            const QString dir = MirezaDatas().CurrentFSLDir;
            // The destructor writes 0 for the folder on every way out of this block, an exception
            // included, so the folder is not left marked as in use by this instance.
            struct TFolderHold {
                QString Dir;
                ~TFolderHold() { RegisWrite_FSLDirUsing(Dir, 0); }
            } hold{dir};
            RegisWrite_FSLDirUsing(dir, OwnAppHandle());
            TChildEditorForm* child = ActiveChildForm();
            if (child && child->ChildEditor && child->ChildEditor->ActiveEditor())
                child->ChildEditor->ActiveEditor()->setFocus();
        } else if (IsCurrentEditorFocus()) {
            const TDiskSearchListForm* list = DiskSearchDatas().DiskSearchListForm;
            if (list && list->Showing && list->DiskSearchList) {
                // The result list may be an editor group or a plain widget; for a group the focus
                // must go to its active pane, otherwise to the widget itself.
                auto* editors = qobject_cast<TEditors*>(list->DiskSearchList.data());
                if (editors && editors->ActiveEditor())
                    editors->ActiveEditor()->setFocus();
                else
                    list->DiskSearchList->setFocus();
            }
        }
    });
}

// Needs CreateWindowsListForm to have run; without a list window it does nothing. AControl is not
// used.
void TEditorMainForm::ShowWindowsListForm(QWidget* /*AControl*/, bool ShowPanel) {
    ReportErrors("EditorMainF", "ShowWindowsListForm", this, [&] {
        TWindowsListForm* list = WindowsListDatas().WindowsListForm;
        if (!list) return;
        list->DialogParent = this;
        list->OpeWindowTabPanel->setVisible(ShowPanel);
        // Tested before isVisible, because Qt also counts a minimised window as visible, and raise
        // alone would not restore it.
        if (list->isMinimized()) {
            list->showNormal();
        } else if (list->isVisible()) {
            list->raise();
            list->activateWindow();
        } else {
            // The row is chosen only when the list was hidden; a list already on the screen keeps
            // its selection. Without a strip, -1 is passed.
            list->SelectRow(FileNameTabControl ? list->CurListIndexFromTab() : -1);
            list->show();
        }
    });
}

// The row is the kind of operation (0 changes the current tab, 1 scrolls the strip, 2 moves the
// tab) and the column the button, from first to last. So 2 and 3 run MoveTabNext, and 1 and 0 run
// ScrollTop. The columns must keep one order in all rows.
void TEditorMainForm::WindowsListTabOperation(uint8_t ChangeType, uint8_t Button) {
    using Command = void (TEditorMainForm::*)();
    // A table of arrays rather than a built-in two-dimensional one: GCC's bounds check takes the byte
    // offset of a row of member pointers for its index and reports every row after the first.
    static const std::array<std::array<Command, 6>, 3> commands = {{
        {&TEditorMainForm::MoveCurrentTop, &TEditorMainForm::MoveCurrentPrior2, &TEditorMainForm::MoveCurrentPrior,
         &TEditorMainForm::MoveCurrentNext, &TEditorMainForm::MoveCurrentNext2, &TEditorMainForm::MoveCurrentLast},
        {&TEditorMainForm::ScrollTop, &TEditorMainForm::ScrollPrior2, &TEditorMainForm::ScrollPrior,
         &TEditorMainForm::ScrollNext, &TEditorMainForm::ScrollNext2, &TEditorMainForm::ScrollLast},
        {&TEditorMainForm::MoveTabTop, &TEditorMainForm::MoveTabPrior2, &TEditorMainForm::MoveTabPrior,
         &TEditorMainForm::MoveTabNext, &TEditorMainForm::MoveTabNext2, &TEditorMainForm::MoveTabLast},
    }};
    // Both values are unsigned, so an upper check is enough; a pair outside the table is ignored.
    if (ChangeType < 3 && Button < 6) (this->*commands[ChangeType][Button])();
}

// Makes the window list at most once; it is a child of the main window, which deletes it, and is
// created hidden.
void TEditorMainForm::CreateWindowsListForm() {
    if (WindowsListDatas().WindowsListForm) return;
    auto* list = new TWindowsListForm(this);
    WindowsListDatas().WindowsListForm = list;
    // As a tool window it floats over the main window. Changing window flags hides a widget, so
    // this belongs before the first show.
    list->setWindowFlag(Qt::Tool);
}

void TEditorMainForm::SetChildWindowName(int32_t AIndex) {
    if (TChildEditorForm* f = GetChildFormFrom(FWindowTabStr.value(AIndex))) f->SetWindowNamesA(AIndex + 1);
}

void TEditorMainForm::SetAllWindowNames() {
    for (TChildEditorForm* f : ChildForms())
        if (f->ChildEditor) f->SetWindowNames();
}

// Runs later than the click that asked for it, so the noted index is checked against the order as
// it is now. The name at that index finds the document.
void TEditorMainForm::CloseTabDocument() {
    if (TabIndex_Popup < 0 || TabIndex_Popup >= FWindowTabStr.size()) return;
    TShellDatas& s = ShellDatas();
    // Set just around the close, so that code run by ChildFormClose can tell that a single tab is
    // being closed, and put back to cfNone afterwards.
    s.CurCloseType = cfSingle_Tab;
    if (TChildEditorForm* f = GetChildFormFrom(FWindowTabStr[TabIndex_Popup])) f->ChildFormClose();
    s.CurCloseType = cfNone;
    // Forgetting the tab makes a second call without a new click do nothing.
    TabIndex_Popup = -1;
}

// True means that the click on a tab has been answered; false leaves it to the caller, which then
// shows the window list.
bool TEditorMainForm::PopupMenu_FileNameTabControl(int32_t AIndex) {
    if (!ActiveChildForm() || AIndex < 0 || !FileNameTabControl || !TabPopupMenu) return false;
    // Noted before the menu opens, because popup() returns at once and the chosen item runs later,
    // with only this index to tell it which tab was meant.
    TabIndex_Popup = AIndex;
    const QPoint at = GetTabRectPt(AIndex);
    // The current tab's menu is its document window's own.
    if (AIndex == FileNameTabControl->currentIndex()) {
        if (TChildEditorForm* form = GetTabOrderForm(AIndex)) form->PopupMenu_TabControl_Child(at, true);
        return true;
    }
    // The captions are rewritten at each opening: for tab index 2 they all begin with "No.3",
    // matching the tab numbers that count from one.
    const QString no = QStringLiteral("No.") + QString::number(AIndex + 1);
    const std::pair<const char*, const char*> captions[] = {
        {"Tab_Cancel_PopItem", "：キャンセル(&E)"},
        {"Tab_Close_Self_PopItem", "を閉じる(&T)"},
        {"Tab_Close_Forward_PopItem", "から前（左側）を閉じる(&Y)"},
        {"Tab_Close_Backward_PopItem", "から後ろ（右側）を閉じる(&H)"},
        {"Tab_Close_Same_Ext_PopItem", "と同じ拡張子を閉じる(&I)"},
        {"Tab_Close_Different_Ext_PopItem", "と異なる拡張子を閉じる(&K)"},
    };
    for (const auto& [name, text] : captions)
        if (QAction* a = TabPopupMenu->findChild<QAction*>(QString::fromLatin1(name)))
            a->setText(no + QString::fromUtf8(text));
    TabPopupMenu->popup(at);
    return true;
}

// Gives the screen point at which a tab's menu opens: below the tab when FWindowTabPos is 0,
// otherwise at its top left corner, which is also used without the options. With no strip or a
// negative index the point lies far off at -9999.
QPoint TEditorMainForm::GetTabRectPt(int32_t AIndex) const {
    if (!FileNameTabControl || AIndex < 0) return QPoint(-9999, -9999);
    const QRect r = FileNameTabControl->tabRect(AIndex);
    const TCommonOptionForm* o = CommonOptionForm();
    return FileNameTabControl->mapToGlobal(o && o->FWindowTabPos == 0 ? r.bottomLeft() : r.topLeft());
}

// The position in this table is the value of OptionSelectMethod, 0 to 12, and matches the order of
// the items in PopupMenu_UseOptionA; change both together. A value of 13 or more gives an empty
// name.
QString TEditorMainForm::GetUseOptionName() const {
    static const char* const names[] = {"＠現在", "＠現在1", "＠現在2", "＠共通", "＠初期", "＠前回", "現在",
                                        "現在1",  "現在2",  "共通",   "初期",   "前回",   "選択"};
    const uint8_t m = ShellDatas().OptionSelectMethod;
    return m < 13 ? QString::fromUtf8(names[m]) : QString();
}

void TEditorMainForm::SetOptionSelectMethod(uint8_t Index) {
    ReportErrors("EditorMainF", "SetOptionSelectMethod", this, [&] {
        // Stored first, since SetCaption_Option reads it back for the title, the status bar and
        // the button.
        ShellDatas().OptionSelectMethod = Index;
        if (TOptionForm* o = OptionDatas().OptionForm) o->RegisWrite_OptionSelectMethod(Index);
        SetCaption_Option();
    });
}

namespace {
// The option button of the first showing window of class Form; none while no such window shows.
template <class Form> QPushButton* ShowingOptionBtn() {
    // Null also results when a matching window shows but has no such button, so the caller can go
    // on to the next class.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible() && f->OptionBtn) return f->OptionBtn;
    return nullptr;
}
} // namespace

// Shows the chosen option set in the window title (when the option for it is on), in the status
// bar and on one dialog's button. Call it after OptionSelectMethod changes.
void TEditorMainForm::SetCaption_Option() {
    ReportErrors("EditorMainF", "SetCaption_Option", this, [&] {
        QString caption = ProgramIdentity().InternalName;
        const TOptionForm* o = OptionDatas().OptionForm;
        if (o && o->ShowTitle_OptionCheck) caption += u' ' + GetUseOptionName();
        MirezaDatas().TempCaption = caption;
        setWindowTitle(GetCaption(caption));
        DrawStatusBar_Option();
        // The first showing dialog that offers the choice names it on its button at once.
        QPushButton* button = ShowingOptionBtn<TFile_PartOpenForm>();
        if (!button) button = ShowingOptionBtn<TFile_OpenForm>();
        if (!button) button = ShowingOptionBtn<TOpenSerialFilesForm>();
        if (!button) button = ShowingOptionBtn<TOpenDividedFilesForm>();
        if (!button) button = ShowingOptionBtn<TOptionForm>();
        // Only one button is updated: the searches above stop at the first class that yields one,
        // in the order in which they are written.
        if (button) button->setText(GetUseOptionName());
    });
}

// The menu is built at the first call and reused. The cancel item has no handler, so choosing it
// just closes the menu.
void TEditorMainForm::PopupMenu_UseOptionA(const QPoint& Pos) {
    if (!UseOptionPopupMenu) {
        UseOptionPopupMenu = new QMenu(this);
        UseOptionPopupMenu->setObjectName(QStringLiteral("UseOptionPopupMenu"));
        QAction* cancel = UseOptionPopupMenu->addAction(QStringLiteral("(&0)今後使うオプション：キャンセル"));
        cancel->setObjectName(QStringLiteral("UseOption_CancelPopItem"));
        UseOptionPopupMenu->addSeparator();
        static const char* const items[][2] = {
            {"UseOption_ExtNowPopItem", "(&A)＠現在"},     {"UseOption_ExtNow1PopItem", "(&B)＠現在1"},
            {"UseOption_ExtNow2PopItem", "(&C)＠現在2"},   {"UseOption_ExtCommonPopItem", "(&D)＠共通"},
            {"UseOption_ExtInitPopItem", "(&E)＠初期"},    {"UseOption_ExtPrevPopItem", "(&F)＠前回"},
            {"UseOption_NowPopItem", "(&G)現在"},          {"UseOption_Now1PopItem", "(&H)現在1"},
            {"UseOption_Now2PopItem", "(&I)現在2"},        {"UseOption_CommonPopItem", "(&J)共通"},
            {"UseOption_InitPopItem", "(&K)初期"},         {"UseOption_PrevPopItem", "(&L)前回"},
            {"UseOption_SelectPopItem", "(&M)選択"},
        };
        // The loop number is at once the row in the table, the item's data and the value passed to
        // SetOptionSelectMethod, so the rows must stay in the order of the option values and the
        // count must match the table.
        for (int tag = 0; tag < 13; ++tag) {
            QAction* a = UseOptionPopupMenu->addAction(QString::fromUtf8(items[tag][1]));
            a->setObjectName(QString::fromLatin1(items[tag][0]));
            a->setData(tag);
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, tag] {
                repaint();
                SetOptionSelectMethod(uint8_t(tag));
            });
        }
    }
    // The check marks are set at each opening, because the choice can also change elsewhere and a
    // clicked item toggles its own mark. The cancel item and the separator are not checkable and
    // are skipped.
    for (QAction* a : UseOptionPopupMenu->actions())
        if (a->isCheckable()) a->setChecked(a->data().toInt() == ShellDatas().OptionSelectMethod);
    UseOptionPopupMenu->popup(Pos);
}

void TEditorMainForm::UseOptionItemClick() { PopupMenu_UseOptionA(QCursor::pos()); }
