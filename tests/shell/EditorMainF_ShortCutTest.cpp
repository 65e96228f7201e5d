// Shortcut keys: the keys TempMenu holds reach every menu by command number, a real key press runs the
// command in a document window, a changed key reaches the active window at once and the others at their
// next activation, and the dialog's result is stored and applied only when the dialog applied it.
#include "EditorMainF_ShortCut.h"

#include "../documents/DocumentWindowFixture.h"
#include "Mireza_Commands.h"
#include "Mireza_Menus.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// Command numbers, used both as the Tag in TempMenu and to find the matching action in a menu.
constexpr int32_t kUndo = 252, kRedo = 253;

// TempMenu is shared by the whole program and these tests change its keys, so it is reset on both
// sides. Declared before the window fixture, it is constructed first and destroyed last: the
// windows are built with the default keys and are gone before the second reset.
struct TempMenuReset {
    TempMenuReset() { ResetTempMenu(); }
    ~TempMenuReset() { ResetTempMenu(); }
};

} // namespace

TEST(ShortCutKeys, TheCommandTableGivesTheUsualEditingKeys) {
    TempMenuReset reset;
    const struct {
        int32_t tag;
        uint16_t key;
    } rows[] = {
        {kUndo, scCtrl | 'Z'}, {kRedo, scCtrl | 'Y'}, {254, scCtrl | 'X'}, {255, scCtrl | 'C'},
        {256, scCtrl | 'V'},   {228, scCtrl | 'S'},   {297, scCtrl | 'F'}, {298, scCtrl | 'R'},
        {299, 0x72},           {101, scCtrl | 'N'},   {0, 0},              {99999, 0},
    };
    // A key is one 16-bit value, the modifier bits combined with the key code. The last two rows
    // show that tag 0 and an unknown tag both give 0, meaning no key.
    for (const auto& r : rows) EXPECT_EQ(GetShortCutFrom(TempMenu(), r.tag), r.key) << r.tag;
    // No two commands share a key.
    std::map<uint16_t, int32_t> seen;
    // A std::function rather than auto, because the lambda calls itself to reach the nested items.
    std::function<void(const TMenuItem&)> walk = [&](const TMenuItem& m) {
        for (int32_t i = 0; i < m.Count(); ++i) {
            const TMenuItem& it = *m.Item(i);
            // 0 stands for no key and may occur many times, so it is left out of the duplicate
            // check. For the rest emplace returns false when the key is already taken, and the tag
            // printed is that of the second holder.
            if (it.ShortCut) {
                EXPECT_TRUE(seen.emplace(it.ShortCut, it.Tag).second) << it.Tag;
            }
            walk(it);
        }
    };
    walk(TempMenu());
}

TEST(ShortCutKeys, CopyingFollowsTheItemKinds) {
    TempMenuReset reset;
    QMenu menu;
    // Made while TempMenu still holds the default keys, so undo starts with Ctrl+Z and the two
    // redo actions with Ctrl+Y.
    QAction* undo = MakeCommandAction(&menu, *FindCommandByTag(TempMenu(), kUndo), {});
    menu.addAction(undo);
    menu.addSeparator()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    auto* untagged = menu.addAction(QStringLiteral("x"));  // Tag 0
    untagged->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    QAction* hidden = MakeCommandAction(&menu, *FindCommandByTag(TempMenu(), kRedo), {});
    menu.addAction(hidden);
    hidden->setVisible(false);
    QMenu* sub = menu.addMenu(QStringLiteral("sub"));
    QAction* inner = MakeCommandAction(sub, *FindCommandByTag(TempMenu(), kRedo), {});
    sub->addAction(inner);

    // Changed after the actions were made: a new key seen on an action below can only have come
    // through CopyShortCutsFrom.
    FindCommandByTag(TempMenu(), kUndo)->ShortCut = scCtrl | scShift | 'U';
    FindCommandByTag(TempMenu(), kRedo)->ShortCut = 0x74;  // F5
    CopyShortCutsFrom(TempMenu(), nullptr, &menu);
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    // The same key read back in the 16-bit form that TempMenu uses, which checks the conversion in
    // the other direction.
    EXPECT_EQ(ActionShortCut(undo), scCtrl | scShift | 'U');
    EXPECT_EQ(menu.actions()[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));  // a separator: unchanged
    EXPECT_TRUE(untagged->shortcut().isEmpty());                                   // Tag 0 loses its key
    EXPECT_EQ(hidden->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));             // invisible: keeps the old
    EXPECT_EQ(inner->shortcut(), QKeySequence(Qt::Key_F5));                        // sub-menus are walked
}

TEST(ShortCutKeys, TheUndoKeyUndoesTypingInADocumentWindow) {
    TempMenuReset reset;
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    f.main.activateWindow();
    // Qt delivers shortcuts to the active window, so a key sent before activation might reach the
    // pane as plain input instead.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.main));
    PaneOf(w)->setFocus();
    Type(w, QStringLiteral("abc"));
    ASSERT_EQ(DocText(w), QStringLiteral("abc"));
    QTest::keyClick(PaneOf(w), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const QString undone = DocText(w);
    // How many letters one undo takes back is left open; the text just has to change. The single
    // redo below must then restore all of "abc".
    EXPECT_NE(undone, QStringLiteral("abc"));
    EXPECT_FALSE(undone.contains(QChar(0x1A)));  // no control code typed instead
    QTest::keyClick(PaneOf(w), Qt::Key_Y, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(DocText(w), QStringLiteral("abc"));
}

TEST(ShortCutKeys, AChangedKeyReachesTheActiveWindowAtOnceAndTheOthersWhenActivated) {
    TempMenuReset reset;
    DocumentWindowFixture f;
    TChildEditorForm* first = f.Open(QStringLiteral("docs/a.txt"));
    TChildEditorForm* second = f.Open(QStringLiteral("docs/b.txt"));
    ASSERT_TRUE(first && second);
    ASSERT_EQ(f.main.ActiveChildForm(), second);
    const auto undoOf = [](TChildEditorForm* w) { return ActionShortCut(w->ChildMenuItem(QStringLiteral("CHI_UndoItem"))); };
    // Looks through the top-level menus of the main window. 0xFFFF means the command was not
    // found, which keeps that case apart from 0, a command without a key.
    const auto mainUndo = [&] {
        for (QAction* top : f.main.FMainMenuActions)
            if (QAction* a = FindCommandAction(top->menu(), kUndo)) return ActionShortCut(a);
        return uint16_t(0xFFFF);
    };
    ASSERT_EQ(undoOf(first), scCtrl | 'Z');

    FindCommandByTag(TempMenu(), kUndo)->ShortCut = 0;  // the key removed
    // Editing TempMenu alone reaches no menu; this call carries the keys to the main menu and the
    // active window. The other window keeps Ctrl+Z and is marked by ShortCutChanged, and its
    // activation brings the new keys and clears the mark.
    f.main.SetShortCutKeys();
    EXPECT_EQ(mainUndo(), 0);
    EXPECT_EQ(undoOf(second), 0);
    EXPECT_EQ(undoOf(first), scCtrl | 'Z');
    EXPECT_TRUE(first->ShortCutChanged);
    f.main.MDIClient->setActiveSubWindow(first->SubWindow());
    QCoreApplication::processEvents();
    EXPECT_EQ(undoOf(first), 0);
    EXPECT_FALSE(first->ShortCutChanged);
}

namespace {

// The dialog as the main window sees it, recording what it was asked.
struct RecordingShortCutDialog : TShortCutKeyDialog {
    // Static because the main window creates the dialog through the maker, which leaves the test
    // no instance to ask. The values therefore outlast a dialog, and the log is cleared before a
    // new run.
    static inline QStringList Log;
    static inline bool Apply = false;
    void ShowModal() override {
        Log << QStringLiteral("show %1 %2 %3").arg(ShowType).arg(CommandType).arg(CommandMenu);
        // The main window reads this after ShowModal to decide whether Execute follows.
        ShortCutKeyResult = Apply;
    }
    void Execute() override {
        Log << QStringLiteral("execute");
        // Touches TempMenu only, so the stored value and the changed menu action checked later are
        // the work of the main window.
        FindCommandByTag(TempMenu(), kUndo)->ShortCut = 0x75;  // F6
    }
};

} // namespace

TEST(ShortCutKeys, TheDialogsResultIsStoredAndAppliedOnlyWhenApplied) {
    TempMenuReset reset;
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    ShortCutKeyDialogMaker() = [](QWidget*) { return std::make_unique<RecordingShortCutDialog>(); };
    const auto stored = [] {
        TRegistry& r = *AppRegistry();
        // The false argument opens without creating, so asking does not itself make the key. The
        // result is -1 when nothing was ever stored, 0 when the key exists without a value for
        // undo, and otherwise the stored shortcut.
        if (!r.OpenKey(MirezaRegis().ControlsPath + QStringLiteral("ShortCut\\"), false)) return -1;
        return r.GetValueNames().contains(QString::number(kUndo)) ? r.ReadInteger(QString::number(kUndo)) : 0;
    };
    RecordingShortCutDialog::Log.clear();
    RecordingShortCutDialog::Apply = false;
    f.main.DSL_SetShortCutKeyItemClick();
    EXPECT_EQ(RecordingShortCutDialog::Log, QStringList{QStringLiteral("show 1 0 0")});
    // A cancelled dialog must not even create the registry key.
    EXPECT_EQ(stored(), -1);
    EXPECT_EQ(ActionShortCut(w->ChildMenuItem(QStringLiteral("CHI_UndoItem"))), scCtrl | 'Z');

    // A busy instance shows nothing.
    RecordingShortCutDialog::Log.clear();
    // Set by hand to imitate a command in progress; the empty log proves that no dialog was shown.
    MirezaDatas().AppWorking = true;
    f.main.SetShortCutKeyItemClick();
    MirezaDatas().AppWorking = false;
    EXPECT_TRUE(RecordingShortCutDialog::Log.isEmpty());

    RecordingShortCutDialog::Apply = true;
    f.main.SetShortCutKeyItemClick();
    EXPECT_EQ(RecordingShortCutDialog::Log, (QStringList{QStringLiteral("show 0 0 0"), QStringLiteral("execute")}));
    EXPECT_EQ(stored(), 0x75);
    EXPECT_EQ(ActionShortCut(w->ChildMenuItem(QStringLiteral("CHI_UndoItem"))), 0x75);
    EXPECT_FALSE(MirezaDatas().AppWorking);

    // Without a dialog the command reports that it could not make one.
    ShortCutKeyDialogMaker() = nullptr;
    const size_t shown = f.responder.Shown.size();
    f.main.SetShortCutKeyItemClick();
    // Exactly one new message. The busy flag must be down on this path too, or the commands after
    // it would be refused.
    ASSERT_EQ(f.responder.Shown.size(), shown + 1);
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("SetShortCutKey"))) << qPrintable(f.responder.LastText());
    EXPECT_FALSE(MirezaDatas().AppWorking);
}
