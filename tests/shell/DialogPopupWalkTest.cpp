// Every dialog and tool window the program makes, shown offscreen, with every pop-up menu reached as a
// user reaches it: a right click on each place that has one (a list's rows, its empty part and its
// header, any other control), and a click on each button that carries a menu. Each item the pop-up
// shows enabled is then picked with a real mouse click on a fresh dialog, and must do something the
// user can see: change the dialog's controls or its list, the menu's own check mark, show a message,
// a dialog or a window, write a file, fill the clipboard, sound the warning beep or hand something to
// the desktop. An item with nothing connected, an item never enabled in any place the walk tried and a
// menu no place shows fail too, unless named below with the reason.
#include "EditorMainF.h"
#include "EveryDialog.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"

#include "foundation/Mireza_UiHelpers.h"

#include "platform/Beep.h"
#include "platform/Launcher.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using everydialog::Row;

// Items not picked, by dialog and item name, with the reason.
const struct {
    const char* Dialog;
    const char* Item;
    const char* Reason;
} kNotPicked[] = {
    {"", "", ""},
    // The search dialog.
    {"Search", "SF_OKPopItem",
     "confirms the search kind the dialog was opened for; the walk makes the dialog without one, which no command does"},
    {"Search", "ShowOptonListPopItem",
     "brings the option list, which the dialog shows with itself, to the front; a window's order is not seen offscreen"},
    {"Search", "ReadTempSearchInfoPopItem",
     "reads back the options the walk's own 一時保存 wrote from a dialog just like it: nothing differs"},
    // CSV_Field
    {"CSV_Field", "R_CurrentRowItem",
     "brings the list's current row into view; a fresh list shows it already"},
    // The folder window.
    {"Folder", "RefreshPopItem",
     "reads the whole tree again; the tree follows the disk by itself, so a fresh window already shows "
     "what it would read"},
};

// Items disabled in every place the walk tries, by dialog and item name, with the reason.
const struct {
    const char* Dialog;
    const char* Item;
    const char* Reason;
} kDisabledByDesign[] = {
    // Range selection.
    {"SelectText", "始点に移動(&H)", "moves a document's caret: the walk's dialog has no document"},
    {"SelectText", "終点に移動(&H)", "moves a document's caret: the walk's dialog has no document"},
    {"SelectText", "ファイル先頭を始点に設定(&J)", "takes the document's start: the walk's dialog has no document"},
    {"SelectText", "ファイル最後を始点に設定(&U)", "takes the document's end: the walk's dialog has no document"},
    {"SelectText", "ファイル先頭を終点に設定(&J)", "takes the document's start: the walk's dialog has no document"},
    {"SelectText", "ファイル最後を終点に設定(&U)", "takes the document's end: the walk's dialog has no document"},
    {"ListEdit", "AddPopItem", "adds the typed text: the walk's entry box is empty"},
    // Work-file panel.
    {"WorkFiler", "M1_CurrentWorkDirPopItem", "shows the current entry's folders: the walk's home has no entry"},
    {"WorkFiler", "M2_CurrentWorkDirPopItem", "shows the current entry's folders: the walk's home has no entry"},
    // Bookmark list.
    {"BookMark", "AddPopItem", "adds a bookmark to the active document: the walk opens none"},
    // List editor.
    {"ListEdit", "ReplacePopItem", "replaces the chosen row by the typed text: the walk's list is empty"},
    {"", "", ""},
    // The search dialog and its option list.
    {"Search", "SF_Search_PopItem", "enabled while a document window is open; the walk opens none"},
    {"Search", "SF_Replace_PopItem", "enabled while a document window is open; the walk opens none"},
    {"Search", "SF_ViewReplaceWordFileItem", "enabled for a replace only; the walk's dialog searches"},
    {"Search", "SF_SetReplaceWordFileItem", "enabled for a replace only; the walk's dialog searches"},
    {"Search", "SF_ReferReplaceWordFileItem", "enabled for a replace only; the walk's dialog searches"},
    {"Search", "SF_CopyToReplaceWordFileItem", "enabled for a replace only; the walk's dialog searches"},
    {"Search", "SF_SaveToReplaceWordFileItem", "enabled for a replace only; the walk's dialog searches"},
    {"Search", "SetPopItem", "needs a row: the option list starts empty in the walk's home"},
    {"Search", "SaveSelectPopItem", "needs a row: the option list starts empty in the walk's home"},
    {"Search", "ViewSearchWordPopItem", "needs a row whose search word is a file"},
    {"Search", "ViewReplaceWordPopItem", "needs a row whose replace word is a file"},
    // The option lists made alone.
    {"SearchOption", "SetPopItem", "applies a row to the search dialog that opens the list; the walk makes the list alone"},
    {"SearchOption", "AddPopItem", "adds the options of the search dialog that opens the list; the walk makes the list alone"},
    {"SearchOption", "All_CurrentPopItem", "the search dialog that opens the list shows the other one; the walk makes the list alone"},
    {"SearchOption", "SaveSelectPopItem", "needs a row: the option list starts empty in the walk's home"},
    {"SearchOption", "ViewSearchWordPopItem", "needs a row whose search word is a file"},
    {"SearchOption", "ViewReplaceWordPopItem", "needs a row whose replace word is a file"},
    {"SearchOption_All", "SetPopItem", "applies a row to the search dialog that opens the list; the walk makes the list alone"},
    {"SearchOption_All", "AddPopItem", "adds the options of the search dialog that opens the list; the walk makes the list alone"},
    {"SearchOption_All", "All_CurrentPopItem", "the search dialog that opens the list shows the other one; the walk makes the list alone"},
    {"SearchOption_All", "SaveSelectPopItem", "needs a row: the option list starts empty in the walk's home"},
    {"SearchOption_All", "ViewSearchWordPopItem", "needs a row whose search word is a file"},
    {"SearchOption_All", "ViewReplaceWordPopItem", "needs a row whose replace word is a file"},
    // The search information list.
    {"SearchData", "SetPopItem", "needs a row and a document to apply it to: the list starts empty in the walk's home"},
    {"SearchData", "SelectAllPopItem", "needs a row: the list starts empty in the walk's home"},
    {"SearchData", "ViewSWPopItem", "needs a current row: the list starts empty in the walk's home"},
    {"SearchData", "ViewRWPopItem", "needs a current row: the list starts empty in the walk's home"},
    // The defined search files: the list starts empty in the walk's home.
    {"DefinedSearchFile", "DoSearchOnItem", "marks the selected rows"},
    {"DefinedSearchFile", "DoSearchOffItem", "marks the selected rows"},
    {"DefinedSearchFile", "SearchItem", "needs rows to search"},
    {"DefinedSearchFile", "ReplaceItem", "needs rows to replace in"},
    {"DefinedSearchFile", "CurrentSearchItem", "needs a current row"},
    {"DefinedSearchFile", "CurrentReplaceItem", "needs a current row"},
    {"DefinedSearchFile", "SelectAllItem", "needs rows"},
    {"DefinedSearchFile", "CheckItem", "ticks the selected rows"},
    {"DefinedSearchFile", "DeleteItem", "needs rows"},
    {"DefinedSearchFile", "DeleteSelectItem", "needs rows"},
    {"DefinedSearchFile", "ModifySelectCharCodeItem", "needs a selected file row"},
    // The found files: the list is empty until a folder search found some.
    {"DiskSearchFiles", "CopyFileNamePopItem", "needs a current row"},
    {"DiskSearchFiles", "SelectAllPopItem", "needs rows"},
    // The jump dialog.
    {"Jump", "SaveCurrentPosPopItem", "reads the caret of a document window; the walk opens none"},
    {"Jump", "DeleteDoubleLinePopItem", "needs a number twice in a box's list; the lists start empty"},
    // CSV_Field: made with no delimited document, its list shows placeholder fields and no row is selected.
    {"CSV_Field", "H_AutoArrangeItem", "arranges the chosen document; there is none"},
    {"CSV_Field", "R_ActiveFieldItem", "shows the document's current field; there is no document"},
    {"CSV_Field", "R_ShowItem", "acts on a document's fields shown in columns; there is none"},
    {"CSV_Field", "R_HideItem", "acts on a document's fields shown in columns; there is none"},
    {"CSV_Field", "R_AlignItem", "acts on a document's fields shown in columns; there is none"},
    {"CSV_Field", "R_WidthItem", "acts on a document's fields shown in columns; there is none"},
    {"CSV_Field", "R_ShowAllItem", "acts on a document's fields shown in columns; there is none"},
    {"CSV_Field", "R_RemoveAllItem", "removes a selection; a fresh list has no row selected"},
    {"CSV_Field", "R_RemoveUpItem", "removes a selection; a fresh list has no row selected"},
    {"CSV_Field", "R_RemoveDownItem", "removes a selection; a fresh list has no row selected"},
    // CSV_Edit: its list starts empty.
    {"CSV_Edit", "StandardPopItem", "marks the current row; the list starts empty"},
    {"CSV_Edit", "DeletePopItem", "deletes a row; the list starts empty"},
    // TextProcessing: its file list starts empty and a new home has no project.
    {"TextProcessing", "DeleteSelectPopItem", "deletes selected rows; the file list starts empty"},
    {"TextProcessing", "SelectAllPopItem", "selects the rows; the file list starts empty"},
    {"TextProcessing", "ChangeProjectNamePopItem", "renames the chosen project; a new home has none"},
    {"TextProcessing", "DeleteAllProjectNamePopItem", "deletes the projects; a new home has none"},
    {"TextProcessing", "ProjectWorkDirPopItem",
     "opens the chosen project's work folder; a new home has no project"},
    // OpenSerialFiles: its file list starts empty.
    {"OpenSerialFiles", "SelectAllPopItem", "selects the rows; the list starts empty"},
    {"OpenSerialFiles", "CheckPopItem", "checks the selected rows; the list starts empty"},
    {"OpenSerialFiles", "DeletePopItem", "deletes the current row; the list starts empty"},
    {"OpenSerialFiles", "DeleteSelectPopItem", "deletes the selected rows; the list starts empty"},
    {"OpenSerialFiles", "DeleteDuplicateUpperPopItem", "deletes duplicate rows; the list starts empty"},
    {"OpenSerialFiles", "DeleteDuplicateLowerPopItem", "deletes duplicate rows; the list starts empty"},
    {"OpenSerialFiles", "ModifySelectCharCodePopItem", "sets the rows' encoding; the list starts empty"},
    {"OpenSerialFiles", "ModifySelectLineEndCodePopItem", "sets the rows' line ends; the list starts empty"},
    // SaveAsLines: made without the document whose lines it saves; its list starts empty.
    {"SaveAsLines", "AddPopItem", "adds lines of the document it is opened for; the walk gives none"},
    {"SaveAsLines", "ChangePopItem", "changes the chosen file name; the list starts empty"},
    {"SaveAsLines", "DeletePopItem", "deletes the chosen file name; the list starts empty"},
    // Ext_Option: the table starts empty in a new home.
    {"Ext_Option", "SetPopItem", "sets up a row's options; the table starts empty"},
    {"Ext_Option", "DeletePopItem", "deletes the chosen row; the table starts empty"},
    // CommonOption: the file-type list is empty until a list is loaded or set up.
    {"CommonOption", "FileTypeDeletePopItem", "deletes the chosen file type; the list starts empty"},
    {"CommonOption", "FileTypeAllCheckPopItem", "checks every row; the list starts empty"},
    {"CommonOption", "FileTypeNoCheckPopItem", "unchecks every row; the list starts empty"},
    // Toolbar: made for no toolbar, its button list is empty (opened from the main window it lists that
    // toolbar's buttons).
    {"Toolbar", "MoveTopPopItem", "moves the selected buttons; the list is empty"},
    {"Toolbar", "MoveEndPopItem", "moves the selected buttons; the list is empty"},
    {"Toolbar", "DeletePopItem", "deletes the current button; the list is empty"},
    {"Toolbar", "DeleteSelectPopItem", "deletes the selected buttons; the list is empty"},
    {"Toolbar", "DeleteDuplicateUpPopItem", "deletes duplicate buttons; the list is empty"},
    {"Toolbar", "DeleteDuplicateDownPopItem", "deletes duplicate buttons; the list is empty"},
    {"Toolbar", "SelectAllPopItem", "selects the buttons; the list is empty"},
};

// Menus of a dialog that no right click or button shows, with the reason.
const struct {
    const char* Dialog;
    const char* Menu;
    const char* Reason;
} kNoPlace[] = {
    {"", "", ""},
    // CSV_Field
    {"CSV_Field", "AlignPopupMenu",
     "opens from the Align button of its 操作 page (a tab the walk does not bring forward) and from "
     "the row menu's Align, which needs a document's fields"},
    // TextProcessing
    {"TextProcessing", "ShortCutMenu",
     "holds the dialog's shortcut keys (F2 to F8, Ctrl+F10, Ctrl+F11); it never pops up"},
};

template <class Table> QString Reason(const Table& T, const char* Dialog, const QString& Name) {
    for (const auto& e : T)
        if (QLatin1String(e.Dialog) == QLatin1String(Dialog) && Name == QString::fromUtf8(e.Item))
            return QString::fromUtf8(e.Reason);
    return {};
}

QString NoPlaceReason(const char* Dialog, const QString& Menu) {
    for (const auto& e : kNoPlace)
        if (QLatin1String(e.Dialog) == QLatin1String(Dialog) && Menu == QString::fromUtf8(e.Menu))
            return QString::fromUtf8(e.Reason);
    return {};
}

using everydialog::SignalPeek;

// Launches and help topics are counted instead of run.
struct CountingLauncher : plat::ILauncher {
    int Count = 0;
    plat::ILauncher* Previous = plat::SetLauncher(this);
    ~CountingLauncher() override { plat::SetLauncher(Previous); }
    bool StartProgram(const QString&, const QStringList&, const QString&) override { return ++Count, true; }
    bool OpenDocument(const QUrl&) override { return ++Count, true; }
    bool ShowHelpFile(int) override { return ++Count, true; }
};

// Where a pop-up is asked for: a right click at a point of a control, or a click on a button.
struct Place {
    QString Path;    // the control, as the chain of object names from the dialog down
    QString Kind;    // "row", "empty", "header", "control" or "button"
};

// An item as the pop-up showed it: the chain of item names from the pop-up down, and its state.
struct Seen {
    QStringList Path;
    QString Name, Text;
    bool Enabled = false;
    bool Connected = false;   // a slot on the item or its group (else only the pop-up's caller can act on it)
    bool ListItem = false;    // enabled by what its list has (rows, a chosen row)
};

QString MenuName(QMenu* M) {
    return M->objectName().isEmpty() ? M->title() : M->objectName();
}

QString ChainOf(QWidget* W, QWidget* Top) {
    QStringList names;
    for (QWidget* w = W; w && w != Top; w = w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names.join(u'/');
}

QWidget* FindChain(QWidget* Top, const QString& Chain) {
    if (Chain.isEmpty()) return Top;
    for (QWidget* w : Top->findChildren<QWidget*>())
        if (ChainOf(w, Top) == Chain) return w;
    return nullptr;
}

// Brings W's tab pages to the front so that it is laid out and can be clicked.
void BringToFront(QWidget* W) {
    for (QWidget* p = W; p && p->parentWidget(); p = p->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget())) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(p);
            else
                stack->setCurrentWidget(p);
        }
    }
    QCoreApplication::processEvents();
}

// What the user could see of a dialog: its controls' contents, states and fonts.
QString Fingerprint(QWidget* Form) {
    QStringList f;
    const auto rect = [](const QRect& r) { return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    f << QString::number(Form->isVisible()) << rect(Form->geometry()) << Form->windowTitle();
    for (QWidget* w : Form->findChildren<QWidget*>()) {
        if (qobject_cast<QMenu*>(w)) continue;
        f << QString::fromLatin1(w->metaObject()->className()) + u':' + w->objectName()
          << QString::number(w->isVisibleTo(Form)) << QString::number(w->isEnabled()) << w->font().toString();
        if (auto* e = qobject_cast<QLineEdit*>(w)) f << e->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) f << b->text() << QString::number(b->isChecked());
        if (auto* c = qobject_cast<QComboBox*>(w)) f << QString::number(c->count()) << c->currentText() << QString::number(c->currentIndex());
        if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) f << s->text();
        if (auto* l = qobject_cast<QLabel*>(w)) f << l->text();
        if (auto* t = qobject_cast<QTextEdit*>(w)) f << t->toPlainText();
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) f << t->toPlainText();
        if (auto* t = qobject_cast<QTabWidget*>(w)) f << QString::number(t->currentIndex());
        if (auto* s = qobject_cast<QSplitter*>(w))
            for (int n : s->sizes()) f << QString::number(n);
        if (auto* h = qobject_cast<QHeaderView*>(w)) {
            f << QString::number(h->sortIndicatorSection()) << QString::number(int(h->sortIndicatorOrder()));
            for (int i = 0; i < h->count(); ++i)
                f << QString::number(h->sectionSize(i)) << QString::number(h->visualIndex(i)) << QString::number(h->isSectionHidden(i));
        }
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            QAbstractItemModel* m = v->model();
            // What the view shows starts at its root; a tree shows only its columns that are not hidden.
            const QModelIndex root = v->rootIndex();
            auto* tree = qobject_cast<QTreeView*>(v);
            f << QString::number(m->rowCount(root)) << QString::number(m->columnCount(root))
              << QString::number(v->currentIndex().row()) << QString::number(v->currentIndex().column())
              << v->currentIndex().data().toString();
            if (v->selectionModel())
                for (const QModelIndex& i : v->selectionModel()->selectedRows()) f << QString::number(i.row());
            // The rows of a tree's opened branches, each with whether it is open.
            if (tree) {
                int shown = 0;
                for (QModelIndex i = m->index(0, 0, root); i.isValid() && shown < 500; i = tree->indexBelow(i), ++shown)
                    f << QString::number(tree->isExpanded(i)) + u' ' + i.data().toString();
            }
            for (int r = 0; r < std::min(m->rowCount(root), 200); ++r)
                for (int c = 0; c < m->columnCount(root); ++c) {
                    if (tree && tree->isColumnHidden(c)) continue;
                    const QModelIndex i = m->index(r, c, root);
                    // Every role the item keeps: a list draws marks and colours from its own roles.
                    const QMap<int, QVariant> roles = m->itemData(i);
                    for (auto r = roles.begin(); r != roles.end(); ++r)
                        f << QString::number(r.key()) + u'=' + r.value().toString();
                    f << QString::number(m->rowCount(i));
                }
        }
    }
    for (QMenu* menu : Form->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (a->isCheckable()) f << a->objectName() + QString::number(a->isChecked());
    return f.join(u'\x1f');
}

// The files under the test's home, with their sizes and times.
QString HomeFiles() {
    QStringList f;
    QDirIterator it(testsupport::Home(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo i = it.nextFileInfo();
        f << i.filePath() + u' ' + QString::number(i.size()) + u' ' + QString::number(i.lastModified().toMSecsSinceEpoch());
    }
    f.sort();
    return f.join(u'\n');
}

QSet<QWidget*> ShownWindows() {
    QSet<QWidget*> s;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w)) s.insert(w);
    return s;
}

struct Walk {
    TEditorMainForm* Main = nullptr;
    const Row* R = nullptr;
    QPointer<QWidget> Form;
    ScriptedResponder Answers;
    CountingLauncher Launcher;
    int Beeps = 0, Modals = 0, Popups = 0;
    QTimer Driver;
    // What the driver does with the next pop-up: record its items, click the item at Click, or
    // nothing (a pop-up that comes unasked, or after the item, is closed and counted).
    enum { wNone, wRecord, wClick } Want = wNone;
    QStringList Click;   // the chain of item names to click, from the pop-up down
    int ClickLevel = 0;
    QPointer<QMenu> LastClicked;
    // The item's click is posted and lands a moment after the menu is found: till then the menu
    // stays up for it; Landed says whether it reached the item on its still-showing menu and
    // the item fired.
    bool ClickPending = false, Landed = false;
    QSet<QMenu*> OwnMenus;   // the menus the dialog made for itself
    QPointer<QMenu> Shown;   // the pop-up the place showed
    QString Before;          // the dialog's fingerprint while its pop-up was showing
    std::vector<Seen> Items;
    QStringList Failures;
    std::set<QString> Reached;   // the menus shown, by name

    Walk() {
        plat::SetBeepHook([this](uint32_t) { ++Beeps; });
        Driver.setInterval(5);
        QObject::connect(&Driver, &QTimer::timeout, [this] { Tick(); });
        Driver.start();
    }
    ~Walk() { plat::SetBeepHook({}); }

    void Record(QMenu* M, const QStringList& Path) {
        emit M->aboutToShow();
        for (QAction* a : M->actions()) {
            if (a->isSeparator() || !a->isVisible() || a->text().isEmpty()) continue;
            if (QMenu* sub = a->menu()) {
                Reached.insert(MenuName(sub));
                if (a->isEnabled()) Record(sub, Path + QStringList{a->objectName().isEmpty() ? a->text() : a->objectName()});
                continue;
            }
            const bool connected = SignalPeek::Receivers(a, SIGNAL(triggered(bool))) > 0 ||
                                   SignalPeek::Receivers(a, SIGNAL(triggered())) > 0 ||
                                   SignalPeek::Receivers(a, SIGNAL(toggled(bool))) > 0 || a->actionGroup() ||
                                   SignalPeek::Receivers(M, SIGNAL(triggered(QAction*))) > 0;
            // An item without a name is known by its text.
            Items.push_back({Path, a->objectName().isEmpty() ? a->text() : a->objectName(), a->text(), a->isEnabled(),
                             connected, a->property(kListItemNeedProperty).isValid()});
        }
    }

    QAction* Find(QMenu* M, const QString& Name) {
        for (QAction* a : M->actions())
            if (!a->isSeparator() && (a->objectName() == Name || (a->objectName().isEmpty() && a->text() == Name)))
                return a;
        return nullptr;
    }

    void Tick() {
        QWidget* popup = QApplication::activePopupWidget();
        auto* menu = qobject_cast<QMenu*>(popup);
        // Only the dialog's own menus are walked: the ones Qt makes on a right click (an edit box's,
        // a scroll bar's) are not.
        if (menu && Want != wNone && Form && !OwnMenus.contains(menu)) {
            ++Popups;
            menu->close();
            return;
        }
        if (menu && Want == wRecord) {
            Want = wNone;
            Shown = menu;
            Reached.insert(MenuName(menu));
            Items.clear();
            Record(menu, {});
            menu->close();
            return;
        }
        if (menu && Want == wClick) {
            // The menu clicked last stays up until its sub-menu opens.
            if (menu == LastClicked) return;
            if (ClickLevel == 0) {
                Shown = menu;
                if (Form) Before = Fingerprint(Form);
            }
            QAction* a = Find(menu, Click.value(ClickLevel));
            if (!a || !a->isEnabled()) {
                Want = wNone;
                Failures << QStringLiteral("%1: item %2 not found enabled on a second showing")
                                .arg(QLatin1String(R->Name), Click.join(u'>'));
                menu->close();
                return;
            }
            ++ClickLevel;
            LastClicked = menu;
            const bool last = ClickLevel == Click.size();
            if (last) {
                Want = wNone;
                ClickPending = true;
            }
            // Clicked after this tick returns: what the item opens runs its own event loop, in which
            // this timer must fire again to close it.
            QPointer<QMenu> m = menu;
            QPointer<QAction> item = a;
            QTimer::singleShot(0, menu, [this, m, item, last] {
                if (last) ClickPending = false;
                if (!m || !item || !m->isVisible()) return;
                QMetaObject::Connection fired;
                if (last) fired = QObject::connect(item, &QAction::triggered, [this] { Landed = true; });
                m->setActiveAction(item);
                QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(item).center());
                QObject::disconnect(fired);
            });
            return;
        }
        // The menu whose item is about to be clicked is not one that came unasked.
        if (popup && ClickPending && popup == LastClicked) return;
        if (popup) {
            ++Popups;
            popup->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != Form) {
            ++Modals;
            // A folder that must be given gets the test's home.
            if (auto* folder = qobject_cast<TSetDirForm*>(modal)) {
                folder->DirEdit->setText(testsupport::Home());
                folder->OKBtn->click();
            } else if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            else
                modal->close();
        }
    }

    void Make() {
        if (Form) {
            Form->hide();
            delete Form.data();
        }
        QCoreApplication::processEvents();
        Form = R->Make(Main);
        Form->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* folder = qobject_cast<TFolderForm*>(Form.data());
        if (folder) BeforeFolderShows(folder);
        Form->show();
        (void)QTest::qWaitForWindowExposed(Form);
        if (folder) AfterFolderShows(folder);
        OwnMenus.clear();
        for (QMenu* m : Form->findChildren<QMenu*>()) OwnMenus.insert(m);
    }

    // The folder window's tree shows folders the test owns, not the machine's: a few folders with
    // sub-folders in the test's home, shown from their parent, the window started in the top one.
    // The model reads folders in a thread; each folder the window shows is awaited before judging.
    QString TreeTop() const { return testsupport::Home() + QStringLiteral("/walk-folders"); }
    QString TreeStart() const { return TreeTop() + QStringLiteral("/tree"); }
    QSet<QString> FoldersLoaded;
    int LateFiles = 0;

    void BeforeFolderShows(TFolderForm* F) {
        for (const char* sub : {"a/a1", "a/a2/a21", "b"})
            QDir().mkpath(TreeStart() + u'/' + QLatin1String(sub));
        FoldersLoaded.clear();
        auto* model = qobject_cast<QFileSystemModel*>(F->FolderShellTreeView->model());
        QObject::connect(model, &QFileSystemModel::directoryLoaded, F,
                         [this](const QString& Dir) { FoldersLoaded.insert(QDir::cleanPath(Dir)); });
        F->InitDir = TreeStart();
        F->FolderShellTreeView->setRootIndex(model->index(TreeTop()));
    }

    void AfterFolderShows(TFolderForm* F) {
        // The start folder opened, as a user opens it before reaching for its menu.
        F->FolderShellTreeView->expand(F->FolderShellTreeView->currentIndex());
        if (!QTest::qWaitFor([this] { return FoldersLoaded.contains(TreeTop()) && FoldersLoaded.contains(TreeStart()); },
                             30000))
            Failures << QStringLiteral("Folder: the test's folders were never read into the tree");
        QCoreApplication::processEvents();
        // A file that came after the window listed its folder: a refresh of the list shows it.
        QFile late(TreeStart() + QStringLiteral("/late-%1.txt").arg(++LateFiles));
        if (late.open(QIODevice::WriteOnly)) late.write("x");
    }

    // The places of the dialog where a pop-up is asked for.
    std::vector<Place> Places() {
        std::vector<Place> places;
        QList<QWidget*> widgets = Form->findChildren<QWidget*>();
        widgets.prepend(Form);
        for (QWidget* w : widgets) {
            // Menu bars are walked with their windows' menus, not as pop-ups.
            if (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w) || qobject_cast<QMenuBar*>(w->parentWidget())) continue;
            const QString chain = ChainOf(w, Form);
            if (auto* b = qobject_cast<QPushButton*>(w); b && b->menu()) places.push_back({chain, QStringLiteral("button")});
            if (auto* b = qobject_cast<QToolButton*>(w); b && b->menu()) places.push_back({chain, QStringLiteral("button")});
            const bool custom = w->contextMenuPolicy() == Qt::CustomContextMenu &&
                                SignalPeek::Receivers(w, SIGNAL(customContextMenuRequested(QPoint))) > 0;
            const bool actions = w->contextMenuPolicy() == Qt::ActionsContextMenu && !w->actions().isEmpty();
            if (!custom && !actions) continue;
            if (qobject_cast<QHeaderView*>(w))
                places.push_back({chain, QStringLiteral("header")});
            else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
                if (v->model() && v->model()->rowCount(v->rootIndex()) > 0) places.push_back({chain, QStringLiteral("row")});
                places.push_back({chain, QStringLiteral("empty")});
            } else
                places.push_back({chain, QStringLiteral("control")});
        }
        return places;
    }

    // Asks for the pop-up of P as the user does; false when the place is gone.
    bool Ask(const Place& P) {
        QWidget* w = FindChain(Form, P.Path);
        if (!w) return false;
        BringToFront(w);
        if (P.Kind == QLatin1String("button")) {
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            return true;
        }
        QWidget* target = w;
        QPoint at = w->rect().center();
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            target = v->viewport();
            if (P.Kind == QLatin1String("row")) {
                // The row the dialog has made current, else the first.
                QModelIndex row = v->currentIndex();
                if (!row.isValid()) {
                    row = v->model()->index(0, 0, v->rootIndex());
                    v->setCurrentIndex(row);
                }
                v->scrollTo(row);
                at = v->visualRect(row).center();
            } else if (P.Kind == QLatin1String("header")) {
                at = QPoint(std::min(20, target->width() / 2), target->height() / 2);
            } else {
                at = QPoint(std::min(20, target->width() / 2), std::max(0, target->height() - 4));
            }
        }
        QContextMenuEvent ev(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &ev);
        return true;
    }

    // The dialog's menus that no place has shown yet (sub-menus are reached through their menus).
    QStringList Unreached() {
        QStringList out;
        if (!Form) return out;
        const QList<QMenu*> menus = OwnMenus.values();
        for (QMenu* m : menus) {
            if (Reached.count(MenuName(m))) continue;
            bool sub = false;
            for (QMenu* other : menus)
                if (other != m && other->actions().contains(m->menuAction())) sub = true;
            if (!sub && !qobject_cast<QMenuBar*>(m->parentWidget())) out << MenuName(m);
        }
        return out;
    }

    void WaitQuiet() {
        (void)QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 3000);
        QTest::qWait(30);
        (void)QTest::qWaitFor([this] {
            QWidget* m = QApplication::activeModalWidget();
            return !QApplication::activePopupWidget() && (!m || m == Form);
        }, 3000);
        QCoreApplication::processEvents();
    }

    void Run(const Row& Dialog) {
        R = &Dialog;
        Make();
        std::set<QString> picked, enabled;
        std::map<QString, QString> disabled;   // item name -> where it was seen disabled
        std::vector<std::pair<Place, std::vector<Seen>>> seen;
        for (const Place& p : Places()) {
            Make();
            Want = wRecord;
            Items.clear();
            if (!Ask(p)) {
                Want = wNone;
                continue;
            }
            (void)QTest::qWaitFor([this] { return Want == wNone; }, 1000);
            const bool showed = Want == wNone;
            Want = wNone;
            WaitQuiet();
            if (showed) seen.push_back({p, Items});
        }
        // Menus no such place showed: each button is clicked and each control right-clicked, as a
        // user looking for them would, until every menu has come up.
        if (!Form) Make();
        if (Unreached().size() > 0) {
            QList<QWidget*> widgets = Form->findChildren<QWidget*>();
            widgets.prepend(Form);
            QStringList chains;
            for (QWidget* w : widgets)
                if (!qobject_cast<QMenu*>(w) && !qobject_cast<QMenuBar*>(w) && !qobject_cast<QMenuBar*>(w->parentWidget()) &&
                    w->isVisibleTo(Form))
                    chains << ChainOf(w, Form);
            for (const QString& chain : chains) {
                for (const QString& kind : {QStringLiteral("button"), QStringLiteral("control")}) {
                    if (Unreached().isEmpty()) break;
                    if (!Form || !Form->isVisible()) Make();
                    QWidget* w = FindChain(Form, chain);
                    if (!w || !w->isEnabled()) continue;
                    if (kind == QLatin1String("button")) {
                        auto* b = qobject_cast<QAbstractButton*>(w);
                        if (!b || b->isCheckable()) continue;
                    }
                    const Place p{chain, kind};
                    const std::set<QString> before = Reached;
                    Want = wRecord;
                    Items.clear();
                    Ask(p);
                    (void)QTest::qWaitFor([this] { return Want == wNone; }, 150);
                    const bool showed = Want == wNone;
                    Want = wNone;
                    WaitQuiet();
                    if (showed && Reached != before) seen.push_back({p, Items});
                }
            }
        }
        if (!Form) Make();
        for (const QString& name : Unreached()) {
            if (NoPlaceReason(R->Name, name).isEmpty())
                Failures << QStringLiteral("%1: menu %2 is shown by no right click or button").arg(QLatin1String(R->Name), name);
        }
        Reached.clear();
        for (const auto& [place, items] : seen) {
            for (const Seen& s : items) {
                const QString key = s.Path.join(u'>') + u'>' + s.Name;
                if (!s.Enabled) {
                    // An item of a list that acts on its rows is rightly off while the list has no
                    // row (a fresh dialog's list is often empty); on a row it must be on.
                    if (s.ListItem && place.Kind != QLatin1String("row")) continue;
                    disabled.emplace(s.Name, place.Path + u' ' + place.Kind + u' ' + s.Text);
                    continue;
                }
                enabled.insert(s.Name);
                if (picked.count(key) || s.Text.contains(QStringLiteral("キャンセル"))) continue;
                if (!Reason(kNotPicked, R->Name, s.Name).isEmpty()) continue;
                picked.insert(key);
                Pick(place, s);
            }
        }
        for (const auto& [name, where] : disabled)
            if (!enabled.count(name) && Reason(kDisabledByDesign, R->Name, name).isEmpty())
                Failures << QStringLiteral("%1: %2 [%3] never enabled").arg(QLatin1String(R->Name), where, name);
        if (Form) {
            Form->hide();
            delete Form.data();
        }
        QCoreApplication::processEvents();
    }

    void Pick(const Place& P, const Seen& S) {
        // A click that never made the item fire (the machine slow, the menu gone or closed by a
        // window coming up late) is the walk's miss, not the item's: it is given again, a few times.
        for (int attempt = 1;; ++attempt) {
            const bool landed = PickOnce(P, S, attempt == 3);
            if (landed || attempt == 3) return;
        }
    }

    // One pick of the item; false when its click did not reach it and Last is not set. With Last,
    // a click that never reached the item fails.
    bool PickOnce(const Place& P, const Seen& S, bool Last) {
        if (qEnvironmentVariableIsSet("WALK_TRACE"))
            fprintf(stderr, "walk %s %s %s\n", R->Name, qPrintable(P.Path), qPrintable(S.Name));
        Make();
        // The item itself has work: a slot on the action (or its group), or the pop-up's own choice.
        const QString where = QStringLiteral("%1: %2 (%3) > %4 [%5]")
                                  .arg(QLatin1String(R->Name), P.Path, P.Kind, S.Text, S.Name);
        const QString files = HomeFiles();
        const QSet<QWidget*> windows = ShownWindows();
        const QString clip = QApplication::clipboard()->text();
        const size_t messages = Answers.Shown.size();
        const int beeps = Beeps, launches = Launcher.Count, modals = Modals, popups = Popups;
        const int mainDocs = int(Main->ChildForms().size());
        Before.clear();
        Click = S.Path + QStringList{S.Name};
        ClickLevel = 0;
        LastClicked = nullptr;
        ClickPending = Landed = false;
        Want = wClick;
        if (!Ask(P)) {
            Want = wNone;
            Failures << where + QStringLiteral(": its place is gone on a fresh dialog");
            return true;
        }
        (void)QTest::qWaitFor([this] { return Want == wNone; }, 2000);
        if (Want != wNone) {
            Want = wNone;
            Failures << where + QStringLiteral(": its pop-up did not show on a fresh dialog");
            return true;
        }
        (void)QTest::qWaitFor([this] { return !ClickPending; }, 5000);
        ClickPending = false;
        WaitQuiet();
        bool newWindow = false;
        for (QWidget* w : ShownWindows())
            if (!windows.contains(w) && w != Form) {
                newWindow = true;
                w->close();
            }
        const bool reacted = newWindow || Answers.Shown.size() != messages || Beeps != beeps ||
                             Launcher.Count != launches || Modals != modals || Popups != popups ||
                             !Form || (Form && Fingerprint(Form) != Before) || QApplication::clipboard()->text() != clip ||
                             HomeFiles() != files || int(Main->ChildForms().size()) != mainDocs;
        if (qEnvironmentVariableIsSet("WALK_TRACE"))
            fprintf(stderr, "  seen: landed %d window %d message %d beep %d launch %d modal %d popup %d form %d clip %d files %d docs %d\n",
                    int(Landed), int(newWindow), int(Answers.Shown.size() - messages), Beeps - beeps, Launcher.Count - launches,
                    Modals - modals, Popups - popups, int(!Form || Fingerprint(Form) != Before),
                    int(QApplication::clipboard()->text() != clip), int(HomeFiles() != files),
                    int(Main->ChildForms().size()) - mainDocs);
        if (!reacted && !Landed) {
            if (Last) Failures << where + QStringLiteral(": its click never made it fire, each time");
            return false;
        }
        if (!reacted)
            Failures << where + (S.Connected ? QStringLiteral(" did nothing the user sees")
                                             : QStringLiteral(" has nothing connected and did nothing"));
        return true;
    }
};

} // namespace

TEST(DialogPopupWalk, EveryPopupItemOfEveryDialogDoesSomethingTheUserSees) {
    // Folder trees start in the user's folders: the test's home stands for them.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", testsupport::Home().toLocal8Bit());
    TEditorMainForm main;
    main.FormCreate();
    main.show();
    std::vector<Row> rows(std::begin(everydialog::kRows), std::end(everydialog::kRows));
    rows.insert(rows.end(), everydialog::ExtraRows().begin(), everydialog::ExtraRows().end());
    const QString only = qEnvironmentVariable("WALK_ONLY");   // one dialog, while mending it
    QStringList failures;
    for (const Row& r : rows) {
        if (!only.isEmpty() && only != QLatin1String(r.Name)) continue;
        // The file viewer is a window with a document, its menus walked with the program's windows.
        if (QLatin1String(r.Name) == QLatin1String("FileViewer")) continue;
        Walk walk;
        walk.Main = &main;
        walk.Run(r);
        failures << walk.Failures;
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    main.FormClose();
    qputenv("HOME", home);
}
