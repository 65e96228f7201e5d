// The main window's toolbars: buttons built from the shown-button lists, bound to the live menu by image
// number (a real click runs that menu's item), following its enabled and checked states, the right-click
// guard and the tool-button dialog's result.
#include "EditorMainF_ToolBars.h"

#include "../documents/DocumentWindowFixture.h"
#include "Mireza_Commands.h"
#include "Mireza_Menus.h"
#include "Mireza_ToolBtns.h"
#include "Regis_Dlgs.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

constexpr int32_t kUndo = 252, kRedo = 253, kReadOnly = 272, kOpen = 102;

TMenuItem* Cmd(int32_t Tag) { return FindCommandByTag(TempMenu(), Tag); }

QWidget* ButtonOf(QToolBar* Bar, int Index) { return Bar->widgetForAction(Bar->actions().value(Index)); }

struct ToolBarFixture : DocumentWindowFixture {
    ToolBarFixture() {
        ToolBtnDatas().ShowToolBtnList_Top = {Cmd(kUndo), nullptr, Cmd(kReadOnly)};
        ToolBtnDatas().ShowToolBtnList_Left = {Cmd(kOpen)};
        ToolBtnDatas().ToolBarShow_Top = ToolBtnDatas().ToolBarShow_Left = true;
        main.SetMainToolBar(true);
        main.SetToolBtnToMainEditorMenu();
    }
    ~ToolBarFixture() { ToolbarDialogMaker() = nullptr; }
};

} // namespace

// Menus of every shape, with images repeated within a level, across levels and at the top: the one walk
// for all images finds what the search for each image finds.
TEST(ToolBars, OneWalkForAllImagesFindsWhatEachSearchFinds) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 200; ++trial) {
        QMenu root;
        std::vector<QMenu*> menus = {&root};
        const int count = 1 + int(random() % 40);
        for (int i = 0; i < count; ++i) {
            QMenu* parent = menus[random() % menus.size()];
            switch (random() % 5) {
            case 0: menus.push_back(parent->addMenu(QStringLiteral("sub"))); break;
            case 1: parent->addSeparator(); break;
            default: {
                TMenuItem item;
                item.ImageIndex = int32_t(random() % 6) - 1;  // -1: no image
                parent->addAction(MakeCommandAction(parent, item, {}));
            }
            }
        }
        const QHash<int32_t, QAction*> all = ItemsOfImages(root.actions());
        for (int32_t image = -1; image < 5; ++image)
            ASSERT_EQ(image < 0 ? nullptr : all.value(image), FindItemOfImage(root.actions(), image))
                << "trial " << trial << ", image " << image;
    }
}

TEST(ToolBars, ButtonsComeFromTheListsWithAnEightPixelSpacer) {
    ToolBarFixture f;
    QToolBar* top = f.main.ToolBar_Top;
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->actions().size(), 3);
    EXPECT_EQ(top->actions()[0]->toolTip(), QStringLiteral("元に戻す"));
    EXPECT_EQ(top->actions()[1]->text(), QStringLiteral("空白"));
    EXPECT_EQ(ButtonOf(top, 1)->width(), 8);
    EXPECT_EQ(top->actions()[2]->toolTip(), QStringLiteral("書き込み禁止"));
    EXPECT_EQ(f.main.ToolBar_Left->actions().size(), 1);
    EXPECT_TRUE(f.main.ToolBar_Top->isVisibleTo(&f.main));
    // A hidden toolbar after the display setting changes.
    ToolBtnDatas().ToolBarShow_Left = false;
    f.main.SetMainToolBar(false);
    EXPECT_FALSE(f.main.ToolBar_Left->isVisibleTo(&f.main));
    EXPECT_EQ(f.main.ToolBar_Left->actions().size(), 1);
}

// "上部 ： 折り返す" on: a top toolbar longer than the window runs on in further rows, every button
// shown inside the bar and none left to the extension menu; off: the buttons past the window's width
// go to the extension menu. The left toolbar always wraps into further columns.
TEST(ToolBars, TheTopToolbarWrapsAsTheSettingSays) {
    ToolBarFixture f;
    TToolBtnList many;
    for (int i = 0; i < 60; ++i) many.push_back(Cmd(i % 2 ? kUndo : kReadOnly));
    ToolBtnDatas().ShowToolBtnList_Top = many;
    ToolBtnDatas().ShowToolBtnList_Left = many;
    const auto check = [&](bool Wrap) {
        ToolBtnDatas().ToolBarWrap_Top = Wrap;
        f.main.SetMainToolBar(true);
        QCoreApplication::processEvents();
        QToolBar* top = f.main.ToolBar_Top;
        EXPECT_EQ(top->actions().size(), 60);
        int shown = 0, inside = 0, height = 0;
        for (QAction* a : top->actions()) {
            QWidget* b = top->widgetForAction(a);
            ASSERT_NE(b, nullptr);
            shown += b->isVisible();
            inside += top->rect().contains(b->geometry());
            height = std::max(height, b->height());
        }
        QWidget* extension = top->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
        if (Wrap) {
            EXPECT_EQ(shown, 60);
            EXPECT_EQ(inside, 60);
            EXPECT_GT(top->height(), 2 * height);
            EXPECT_TRUE(!extension || !extension->isVisible());
            // The document area starts below the last row.
            EXPECT_GE(f.main.centralWidget()->mapTo(&f.main, QPoint(0, 0)).y(), top->geometry().bottom());
        } else {
            EXPECT_LT(shown, 60);
            EXPECT_LT(top->height(), 2 * height);
        }
    };
    check(true);
    check(false);
    check(true);
    QToolBar* left = f.main.ToolBar_Left;
    int shown = 0;
    for (QAction* a : left->actions()) shown += left->widgetForAction(a)->isVisible();
    EXPECT_EQ(shown, 60);
}

TEST(ToolBars, AClickRunsTheLiveMenusItemOfItsImage) {
    ToolBarFixture f;
    QToolBar* top = f.main.ToolBar_Top;
    // No document: the window's own undo item has nothing to run, so its button is disabled.
    EXPECT_FALSE(top->actions()[0]->isEnabled());
    // A live menu of the test's own: the button runs its item.
    QMenu menu;
    QAction* item = MakeCommandAction(&menu, *Cmd(kUndo), {});
    item->setEnabled(true);
    menu.addAction(item);
    int runs = 0;
    QObject::connect(item, &QAction::triggered, [&runs] { ++runs; });
    QMenu holder;
    holder.addMenu(&menu);
    f.main.SetMainToolBtnInfo(holder.actions());
    EXPECT_TRUE(top->actions()[0]->isEnabled());
    QTest::mouseClick(ButtonOf(top, 0), Qt::LeftButton);
    EXPECT_EQ(runs, 1);

    // A document window: the button runs that window's undo once it can undo.
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(top->actions()[0]->isEnabled());
    QTest::mouseClick(ButtonOf(top, 0), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_NE(DocText(w), QStringLiteral("abc"));
    EXPECT_EQ(runs, 1);
    // The checked state of the item is the pressed state of its button.
    w->Common()->C_IsReadOnly = true;
    w->SetToolBarToChildEditorMenu();
    EXPECT_TRUE(top->actions()[2]->isChecked());
    w->Common()->C_IsReadOnly = false;
    w->SetToolBarToChildEditorMenu();
    EXPECT_FALSE(top->actions()[2]->isChecked());
}


// A document just opened has nothing to undo or redo: "元に戻す(&U)" and "やり直し(&R)" are greyed
// in its menu, in its pop-up and on the toolbar, also after the menu states are set again (a
// selection); an edit offers them as the document's undo state says.
TEST(ToolBars, UndoAndRedoFollowTheDocumentsUndoStateFromItsOpening) {
    ToolBarFixture f;
    ToolBtnDatas().ShowToolBtnList_Top = {Cmd(kUndo), Cmd(kRedo)};
    f.main.SetMainToolBar(true);
    TChildEditorForm* w = f.Open(QStringLiteral("docs/a.txt"), "abc\r\ndef\r\n");
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    QToolBar* top = f.main.ToolBar_Top;
    ASSERT_EQ(top->actions().size(), 2);
    const auto offered = [&](int32_t Tag) {
        const bool menu = w->ChildMenuItem(Tag == kUndo ? QStringLiteral("CHI_UndoItem")
                                                        : QStringLiteral("CHI_RedoItem"))
                              ->isEnabled();
        emit w->ChildPopupMenu->aboutToShow();
        int twins = 0;
        bool popup = false;
        for (QAction* a : w->ChildPopupMenu->findChildren<QAction*>())
            if (ActionTag(a) == Tag && !a->menu()) {
                ++twins;
                popup = a->isEnabled();
            }
        EXPECT_EQ(twins, 1) << Tag;
        const bool button = top->actions()[Tag == kUndo ? 0 : 1]->isEnabled();
        EXPECT_EQ(menu, popup) << Tag;
        EXPECT_EQ(menu, button) << Tag;
        return menu;
    };
    EXPECT_FALSE(offered(kUndo));
    EXPECT_FALSE(offered(kRedo));
    // The menu states set again, as a selection does, leave them so.
    w->SetMenuItem_Enabled_Child();
    w->SetToolBarToChildEditorMenu();
    EXPECT_FALSE(offered(kUndo));
    EXPECT_FALSE(offered(kRedo));
    // An edit: the items show the editor control's state.
    Type(w, QStringLiteral("x"));
    QCoreApplication::processEvents();
    w->SetMenuItem_Enabled_Child();
    w->SetToolBarToChildEditorMenu();
    EXPECT_TRUE(w->ChildEditor->CanUndo || w->ChildEditor->CanRedo);
    EXPECT_EQ(offered(kUndo), w->ChildEditor->CanUndo);
    EXPECT_EQ(offered(kRedo), w->ChildEditor->CanRedo);
}

TEST(ToolBars, BindingAgainRepaintsOnlyTheButtonsWhoseItemChanged) {
    ToolBarFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    f.main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.main));
    QToolBar* top = f.main.ToolBar_Top;
    w->SetToolBarToChildEditorMenu();
    QCoreApplication::processEvents();
    PaintCounter counter;
    for (QWidget* watched : {static_cast<QWidget*>(top), ButtonOf(top, 0), ButtonOf(top, 2)})
        watched->installEventFilter(&counter);

    // Nothing changed: nothing is drawn again.
    w->SetToolBarToChildEditorMenu();
    QCoreApplication::processEvents();
    EXPECT_TRUE(counter.Paints.empty());
    // The read-only item checked: its button shows it, the undo button is left as it is.
    w->Common()->C_IsReadOnly = true;
    w->SetToolBarToChildEditorMenu();
    QCoreApplication::processEvents();
    EXPECT_TRUE(top->actions()[2]->isChecked());
    EXPECT_GE(counter.Paints[ButtonOf(top, 2)], 1);
    EXPECT_EQ(counter.Paints[ButtonOf(top, 0)], 0);
}

namespace {

struct RecordingToolbarDialog : TToolbarDialog {
    static inline QStringList Log;
    static inline bool Apply = false;
    void ShowModal() override {
        Log << QStringLiteral("show %1").arg(PosType);
        ToolbarResult = Apply;
    }
    void Execute() override {
        Log << QStringLiteral("execute");
        ToolBtnDatas().ShowToolBtnList_Top = {Cmd(kOpen)};
    }
};

} // namespace

TEST(ToolBars, OnlyAPlainRightReleaseOpensTheDialogWhoseResultIsStored) {
    ToolBarFixture f;
    ToolbarDialogMaker() = [](QWidget*) { return std::make_unique<RecordingToolbarDialog>(); };
    RecordingToolbarDialog::Log.clear();
    RecordingToolbarDialog::Apply = false;
    QWidget* button = ButtonOf(f.main.ToolBar_Top, 0);
    QTest::mouseClick(button, Qt::RightButton, Qt::ShiftModifier);
    QTest::mouseClick(f.main.ToolBar_Top, Qt::LeftButton);
    EXPECT_TRUE(RecordingToolbarDialog::Log.isEmpty());
    QTest::mouseClick(button, Qt::RightButton);
    EXPECT_EQ(RecordingToolbarDialog::Log, QStringList{QStringLiteral("show 0")});
    EXPECT_EQ(f.main.ToolBar_Top->actions().size(), 3);

    RecordingToolbarDialog::Log.clear();
    RecordingToolbarDialog::Apply = true;
    f.main.SetToolBtns_Main(1);
    EXPECT_EQ(RecordingToolbarDialog::Log, (QStringList{QStringLiteral("show 1"), QStringLiteral("execute")}));
    ASSERT_EQ(f.main.ToolBar_Top->actions().size(), 1);
    EXPECT_EQ(f.main.ToolBar_Top->actions()[0]->toolTip(), QStringLiteral("ファイルを開く"));
    // The new list is what the registry holds now.
    ToolBtnDatas().ShowToolBtnList_Top.clear();
    RegisRead_ToolBarA(QStringLiteral("ToolBar_Top"), &ToolBtnDatas().ShowToolBtnList_Top);
    ASSERT_EQ(ToolBtnDatas().ShowToolBtnList_Top.size(), 1u);
    EXPECT_EQ(ToolBtnDatas().ShowToolBtnList_Top[0], Cmd(kOpen));
    EXPECT_FALSE(MirezaDatas().AppWorking);
}
