// The tool-button dialog as the main window's "ツールバーボタン" items open it: its toolbar-button files
// byte for byte and read back, the checks of a damaged or foreign file, repeated buttons, the empty
// toolbar OK refuses, spaces, dropped commands, and what Cancel and OK leave in the main window.
#include "settings/ToolbarF.h"

#include "../documents/DocumentWindowFixture.h"
#include "EditorMainF_ToolBars.h"
#include "Mireza_Commands.h"
#include "Mireza_ToolBtns.h"
#include "ModalTestUtil.h"
#include "Regis_Dlgs.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Utils.h"
#include "tools/ListEditF.h"
#include "foundation/M_ComboBoxes.h"
#include "platform/BinaryIO.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>

using testsupport::PathInHome;

namespace {

// The lists hold pointers to menu items, so the tests compare buttons by identity: two calls with
// the same image must find the same item of TempMenu.
TMenuItem* Img(int32_t Image) {
    return FindItemByImageIndex(TempMenu(), Image);
}

// The bytes of a toolbar-button file written by hand: the values one after another, four bytes
// each, with no header or count. Tests use it both to make files and to state what a saved one
// must hold.
QByteArray Values(std::initializer_list<int32_t> List) {
    QByteArray bytes;
    plat::BinaryWriter w(bytes);
    for (int32_t v : List)
        w.I32(v);
    return bytes;
}

QStringList Rows(const QListWidget* List) {
    QStringList rows;
    for (int i = 0; i < List->count(); ++i)
        rows << List->item(i)->text();
    return rows;
}

// Row numbers come in ascending order whatever order the rows were selected in, so they can be
// compared with a plain list.
std::vector<int> Selected(const QListWidget* List) {
    std::vector<int> rows;
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->isSelected()) rows.push_back(i);
    return rows;
}

// Gives each of the four toolbars a different set of buttons, so that a mix-up of positions shows.
// The members stay as they were and serve as the expected values after the dialog has worked on
// the lists in ToolBtnDatas.
struct ToolbarDialogFixture : DocumentWindowFixture {
    // A null entry is a space. Top is therefore a button, a space and a button, shown as three
    // rows in the dialog.
    TToolBtnList top{Img(12), nullptr, Img(40)}, left{Img(1)}, right{Img(24), Img(25)}, bottom{Img(84)};
    ToolbarDialogFixture() {
        InstallToolbarDialog();
        TToolBtnDatas& d = ToolBtnDatas();
        d.ShowToolBtnList_Top = top;
        d.ShowToolBtnList_Left = left;
        d.ShowToolBtnList_Right = right;
        d.ShowToolBtnList_Bottom = bottom;
        main.SetMainToolBar(true);
    }
    // Picks the main window's item Item and runs Act on the dialog it shows.
    void Run(const char* Item, std::function<void(TToolbarForm*)> Act) {
        // Set inside the callback and checked after the trigger, so a dialog that never appeared
        // fails the test instead of skipping every check in Act.
        bool acted = false;
        // Must be armed before the item is triggered, because trigger comes back only when the
        // dialog is closed. An Act that leaves the dialog open, through a refused OK or an ASSERT
        // that returned early, ends with Cancel here, so the run cannot hang on it.
        whenShown<TToolbarForm>([&](TToolbarForm* f) {
            acted = true;
            Act(f);
            if (f->isVisible()) QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
        });
        QAction* item = main.menuBar()->findChild<QAction*>(QString::fromLatin1(Item));
        ASSERT_NE(item, nullptr) << Item;
        ASSERT_TRUE(item->isEnabled()) << Item;
        item->trigger();
        EXPECT_TRUE(acted);
        main.activateWindow();
        (void)QTest::qWaitForWindowActive(&main);
    }
};

// A file that cannot be opened reads as empty bytes, which then differ from the expected content
// in the comparison.
QByteArray ReadAll(const QString& File) {
    QFile f(File);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ToolbarForm, FilesHoldTheBlocksOfTheirPositionsAndReadBack) {
    ToolbarDialogFixture fx;
    const QString tbt = PathInHome(QStringLiteral("sets/a.tbt")),
                  tba = PathInHome(QStringLiteral("sets/a.tba"));
    fx.Run("ToolBarBtn_Top_Item", [&](TToolbarForm* f) {
        EXPECT_FALSE(f->All_ToolBarCheck->isChecked());
        EXPECT_EQ(f->windowTitle().endsWith(QStringLiteral("ツールバーボタン - 上部")), true);
        EXPECT_EQ(Rows(f->ToolbarListBox),
                  (QStringList{Img(12)->Hint, QStringLiteral("空白"), Img(40)->Hint}));
        ASSERT_TRUE(f->SaveToolBarButton(tbt));
        // "全部(&M)": every toolbar's block in position order.
        QTest::mouseClick(f->All_ToolBarCheck, Qt::LeftButton);
        EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral("ツールバーボタン - 全部")));
        ASSERT_TRUE(f->SaveToolBarButton(tba));
    });
    // 10000 opens the block of the top toolbar and 10001 closes it. Between them stand the image
    // numbers of the commands, with -1 for a space, so the button, space, button of the fixture
    // become 12, -1, 40.
    EXPECT_EQ(ReadAll(tbt), Values({10000, 12, -1, 40, 10001}));
    // Each position has its own pair of marks, 10000 apart: top 10000, left 20000, right 30000,
    // bottom 40000, each closed by the mark plus one.
    EXPECT_EQ(ReadAll(tba),
              Values({10000, 12, -1, 40, 10001, 20000, 1, 20001, 30000, 24, 25, 30001, 40000, 84, 40001}));

    // Read back into a dialog whose lists were something else.
    ToolBtnDatas().ShowToolBtnList_Top = ToolBtnDatas().ShowToolBtnList_Left =
        ToolBtnDatas().ShowToolBtnList_Right = ToolBtnDatas().ShowToolBtnList_Bottom = {Img(9)};
    // All four lists were just replaced by the single button 9, so a match with the fixture's
    // lists can only come from the file.
    fx.Run("ToolBarBtn_All_Item", [&](TToolbarForm* f) {
        ASSERT_TRUE(f->LoadToolBarButton(tba));
        EXPECT_EQ(f->TempToolBtnList_Top, fx.top);
        EXPECT_EQ(f->TempToolBtnList_Left, fx.left);
        EXPECT_EQ(f->TempToolBtnList_Right, fx.right);
        EXPECT_EQ(f->TempToolBtnList_Bottom, fx.bottom);
        // One position from its own file; the others stay.
        f->TempToolBtnList_Top.clear();
        // Unchecking the box narrows the next load to the position chosen in the dialog, here the
        // top. The list cleared just before is filled again from the file, and the left one must
        // keep what the earlier load gave it.
        QTest::mouseClick(f->All_ToolBarCheck, Qt::LeftButton);
        ASSERT_FALSE(f->All_ToolBarCheck->isChecked());
        ASSERT_TRUE(f->LoadToolBarButton(tbt));
        EXPECT_EQ(f->TempToolBtnList_Top, fx.top);
        EXPECT_EQ(f->TempToolBtnList_Left, fx.left);
        EXPECT_EQ(Rows(f->ToolbarListBox).size(), 3);
    });
}

TEST(ToolbarForm, ReadingEndsBlocksSkipsUnknownImagesAndRefusesDamagedFiles) {
    ToolbarDialogFixture fx;
    // In the first case 12 is taken, 9999 matches no command and is dropped, -1 becomes a space,
    // and 20001 ends the block although it is another position's mark. The 40 behind it is never
    // taken, which leaves button 12 and a space.
    const struct {
        const char* Name;
        QByteArray Bytes;
        bool All;
        std::vector<TToolBtnList> Expected; // top, left, right, bottom after loading
    } cases[] = {
        // A value above 10000 ends the block; an image no command has is skipped.
        {"end.tbt",
         Values({10000, 12, 9999, -1, 20001, 40}),
         false,
         {{Img(12), nullptr}, fx.left, fx.right, fx.bottom}},
        // A left toolbar's file read for all toolbars: no block begins where it is looked for.
        {"left.tbl", Values({20000, 1, 20001}), true, {{}, {}, {}, {}}},
        // Marks of another position leave that position empty.
        {"other.tbt", Values({30000, 24, 30001}), false, {{}, fx.left, fx.right, fx.bottom}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = PathInHome(QString::fromLatin1(c.Name));
        testsupport::WriteFile(file, c.Bytes);
        fx.Run(c.All ? "ToolBarBtn_All_Item" : "ToolBarBtn_Top_Item", [&](TToolbarForm* f) {
            ASSERT_TRUE(f->LoadToolBarButton(file));
            // WorkingList counts the positions as top, left, right, bottom, the order in which
            // Expected is written. Lists outside the loaded position are compared too, so a load
            // that touches them is noticed.
            for (int32_t pos = 0; pos < 4; ++pos)
                EXPECT_EQ(f->WorkingList(pos), c.Expected[size_t(pos)]) << pos;
            // The rows on screen must follow the list being edited, also when the load emptied it.
            EXPECT_EQ(Rows(f->ToolbarListBox).size(), qsizetype(f->TempToolBtnList->size()));
            if (c.All) {
                // OK refuses the emptied toolbars, naming the first.
                QTest::mouseClick(f->OKBtn, Qt::LeftButton);
                EXPECT_TRUE(f->isVisible());
                EXPECT_TRUE(fx.responder.LastText().startsWith(QStringLiteral("上部ツールバーは")));
            }
        });
    }
    // A file whose length is not a multiple of 4 is told and changes nothing.
    const QString odd = PathInHome(QStringLiteral("odd.tba"));
    // Three values and two stray bytes make 14 bytes. The values in front form a complete block,
    // so only the length can be the reason for refusing the file.
    testsupport::WriteFile(odd, Values({10000, 12, 10001}) + QByteArray("\x01\x02", 2));
    fx.Run("ToolBarBtn_All_Item", [&](TToolbarForm* f) {
        const size_t shown = fx.responder.Shown.size();
        EXPECT_FALSE(f->LoadToolBarButton(odd));
        // Exactly one message for the failed load; the ASSERT also guards the LastText checks
        // below from reading an older message.
        ASSERT_EQ(fx.responder.Shown.size(), shown + 1);
        EXPECT_TRUE(fx.responder.LastText().contains(odd));
        EXPECT_TRUE(fx.responder.LastText().contains(QStringLiteral("4バイト")));
        EXPECT_EQ(f->TempToolBtnList_Top, fx.top);
        EXPECT_EQ(f->TempToolBtnList_Left, fx.left);
        EXPECT_EQ(Rows(f->ToolbarListBox).size(), 3);
    });
    // Every dialog run above ended with Cancel, so the loads stayed in the dialog's temporary
    // lists.
    EXPECT_EQ(ToolBtnDatas().ShowToolBtnList_Top, fx.top);
}

TEST(ToolbarForm, RepeatedButtonsKeepTheUpperOrTheLowerOne) {
    ToolbarDialogFixture fx;
    // The same command at rows 1 and 4; spaces never repeat.
    ToolBtnDatas().ShowToolBtnList_Top = {Img(0), Img(12), nullptr, nullptr, Img(12), Img(40)};
    // Command 12 stands at rows 1 and 4. The Up item keeps row 1 and drops row 4; the Down item
    // keeps row 4 and drops row 1, so both spaces move up by one. Five rows remain either way.
    const struct {
        const char* Item;
        TToolBtnList Expected;
    } cases[] = {
        {"DeleteDuplicateUpPopItem", {Img(0), Img(12), nullptr, nullptr, Img(40)}},
        {"DeleteDuplicateDownPopItem", {Img(0), nullptr, nullptr, Img(12), Img(40)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        fx.Run("ToolBarBtn_Top_Item", [&](TToolbarForm* f) {
            // The current row is a space between the two repeats. Its number must stay 2 after
            // either deletion, even when a row above it went, and the label counts from one, hence
            // "3 / 5".
            f->ToolbarListBox->setCurrentRow(2);
            f->ToolbarPopupMenu->findChild<QAction*>(QString::fromLatin1(c.Item))->trigger();
            EXPECT_EQ(f->TempToolBtnList_Top, c.Expected);
            EXPECT_EQ(Rows(f->ToolbarListBox).size(), 5);
            EXPECT_EQ(f->ToolbarListBox->currentRow(), 2);
            EXPECT_EQ(f->Toolbar_Line_Total_Label->text(), QStringLiteral("3 / 5"));
        });
    }
}

TEST(ToolbarForm, AnEmptiedToolbarIsRefusedAndASpaceGoesToTheTop) {
    ToolbarDialogFixture fx;
    // Opening from the left toolbar's item must preselect that position, which is index 1 in the
    // combo box.
    fx.Run("ToolBarBtn_Left_Item", [&](TToolbarForm* f) {
        EXPECT_EQ(f->PosComboBox->currentIndex(), 1);
        f->ToolbarListBox->setFocus();
        QTest::keyClick(f->ToolbarListBox, Qt::Key_A, Qt::ControlModifier);
        // The answer is queued before the key is pressed, since the question comes up and is
        // answered while the key is being handled.
        fx.responder.Answer({mrYes});
        QTest::keyClick(f->ToolbarListBox, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(fx.responder.LastText(), QStringLiteral("選択行を削除しますか？"));
        ASSERT_TRUE(f->TempToolBtnList_Left.empty());
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
        // OK on an empty list must keep the dialog open, otherwise the main window would be left
        // with a toolbar without buttons.
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(fx.responder.LastText(),
                  QStringLiteral("左部ツールバーはツールボタンが一つも設定されていません。\r\n"
                                 "少なくとも一つは設定してください。"));
        // No row is current: the space still goes in, at the top.
        QTest::keyClick(f->ToolbarListBox, Qt::Key_S);
        EXPECT_EQ(f->TempToolBtnList_Left, TToolBtnList{nullptr});
        EXPECT_EQ(Rows(f->ToolbarListBox), QStringList{QStringLiteral("空白")});
        // A key with another modifier does nothing.
        QTest::keyClick(f->ToolbarListBox, Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(f->TempToolBtnList_Left.size(), 1u);
    });
    // Cancel: nothing reached the main window.
    EXPECT_EQ(ToolBtnDatas().ShowToolBtnList_Left, fx.left);
    // The single button the fixture put on the left toolbar is still there after Cancel.
    EXPECT_EQ(fx.main.ToolBar_Left->actions().size(), 1);
}

TEST(ToolbarForm, DroppedCommandsBelowTheLastRowAreAppendedAndSelected) {
    ToolbarDialogFixture fx;
    fx.Run("ToolBarBtn_Top_Item", [&](TToolbarForm* f) {
        QListWidget* commands = f->CommandListBox;
        ASSERT_GE(commands->count(), 3);
        // The plain click sets the anchor and the click with Shift extends the selection from it,
        // giving rows 0 to 2.
        QTest::mouseClick(commands->viewport(), Qt::LeftButton, {},
                          commands->visualItemRect(commands->item(0)).center());
        QTest::mouseClick(commands->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          commands->visualItemRect(commands->item(2)).center());
        ASSERT_EQ(Selected(commands), (std::vector<int>{0, 1, 2}));
        QListWidget* buttons = f->ToolbarListBox;
        buttons->setCurrentRow(0);
        // Fifteen pixels under the last of the three rows, so the point belongs to no item and the
        // drop has to append.
        const QPoint below(20, buttons->visualItemRect(buttons->item(2)).bottom() + 15);
        QMimeData data;
        // The format name tells the dialog what kind of drag this is. The data itself names no
        // command: the three that arrive are those selected in the command list.
        data.setData(QStringLiteral("application/x-mrza-toolbar-commands"), QByteArrayLiteral("1"));
        // Delivered to the list's watcher as the window system delivers a drag over the list.
        QObject& watcher = *f;
        QDragMoveEvent over(below, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Cleared first, so that the accepted state checked below can only have been set by the
        // dialog's filter.
        over.ignore();
        watcher.eventFilter(buttons->viewport(), &over);
        EXPECT_TRUE(over.isAccepted());
        QDropEvent drop(below, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        watcher.eventFilter(buttons->viewport(), &drop);
        // Three buttons were there and three commands were added; the ASSERT keeps the loop below
        // from indexing past the end.
        ASSERT_EQ(f->TempToolBtnList_Top.size(), 6u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(f->TempToolBtnList_Top[3 + i], f->FCommandMenuList[i]);
        EXPECT_EQ(Selected(buttons), (std::vector<int>{3, 4, 5}));
        EXPECT_EQ(buttons->currentRow(), 3);
        // The dialog's timer must not keep running once the drop is done.
        EXPECT_FALSE(f->Timer1->isActive());
        // Rows dragged with Shift go to the top, in their order.
        QMimeData rows;
        rows.setData(QStringLiteral("application/x-mrza-toolbar-rows"), QByteArrayLiteral("1"));
        // The same point below the last row is used again, so it is Shift and not the position
        // that sends the rows to the top. The rows moved are the three still selected from the
        // first drop.
        QDropEvent toTop(below, Qt::MoveAction, &rows, Qt::LeftButton, Qt::ShiftModifier);
        watcher.eventFilter(buttons->viewport(), &toTop);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(f->TempToolBtnList_Top[i], f->FCommandMenuList[i]);
        // The former first button is pushed down to row 3 by the three rows now above it.
        EXPECT_EQ(f->TempToolBtnList_Top[3], Img(12));
        EXPECT_EQ(Selected(buttons), (std::vector<int>{0, 1, 2}));
    });
    EXPECT_EQ(ToolBtnDatas().ShowToolBtnList_Top, fx.top);
}

TEST(ToolbarForm, OkHandsTheListsToTheMainWindow) {
    ToolbarDialogFixture fx;
    TMenuItem* first = nullptr;
    fx.Run("ToolBarBtn_All_Item", [&](TToolbarForm* f) {
        EXPECT_TRUE(f->All_ToolBarCheck->isChecked());
        // Taken while the dialog exists and kept outside the callback, because the expected list
        // after OK needs the same item.
        first = f->FCommandMenuList.at(0);
        f->CommandListBox->setCurrentRow(0);
        f->ToolbarListBox->setCurrentRow(1);
        // I inserts the chosen command before the current row, Ctrl+I appends it.
        QTest::keyClick(f->CommandListBox, Qt::Key_I);
        QTest::keyClick(f->CommandListBox, Qt::Key_I, Qt::ControlModifier);
        EXPECT_EQ(f->TempToolBtnList_Top, (TToolBtnList{Img(12), first, nullptr, Img(40), first}));
        QTest::mouseClick(f->WrapToolBar_TopCheck, Qt::LeftButton);
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
        EXPECT_FALSE(f->isVisible());
    });
    const TToolBtnList expected{Img(12), first, nullptr, Img(40), first};
    EXPECT_EQ(ToolBtnDatas().ShowToolBtnList_Top, expected);
    EXPECT_EQ(ToolBtnDatas().ShowToolBtnList_Left, fx.left);
    // A space takes an action of its own on the toolbar, so five entries give five actions.
    EXPECT_EQ(fx.main.ToolBar_Top->actions().size(), 5);
    EXPECT_FALSE(ToolBtnDatas().ToolBarWrap_Top);
    // Stored for the next start.
    TToolBtnList stored;
    // Reads the stored value into a fresh list, so the check does not depend on what ToolBtnDatas
    // holds in memory.
    RegisRead_ToolBarA(QStringLiteral("ToolBar_Top"), &stored);
    EXPECT_EQ(stored, expected);
    // The dialog let go of its slot.
    EXPECT_FALSE(IsDialogBoxOpening(QStringLiteral("Toolbar"), QStringLiteral("[ツールバーボタン]")));
}

TEST(ToolbarForm, SetNamesComeFromTheDataFolderAndAreKeptInTheirListFile) {
    ToolbarDialogFixture fx;
    const QString dataDir = GetAppDataDir();
    testsupport::WriteFile(dataDir + QStringLiteral("/mine.tbt"), Values({10000, 40, 10001}));
    const QString outside = PathInHome(QStringLiteral("elsewhere/other.tbt"));
    testsupport::WriteFile(outside, Values({10000, 1, 10001}));
    fx.Run("ToolBarBtn_Top_Item", [&](TToolbarForm* f) {
        ASSERT_EQ(f->SelectListComboBox->count(), 1);
        // Entry 0 is a fixed choice that stands for no file; names of set files follow it.
        EXPECT_EQ(f->SelectListComboBox->itemText(0), QStringLiteral("Nothing"));
        bool edited = false;
        // The list editor opens from inside the toolbar dialog, so its callback is armed here,
        // within the outer one, before the edit button is clicked.
        whenShown<TListEditForm>([&](TListEditForm* e) {
            edited = true;
            EXPECT_EQ(e->windowTitle().endsWith(QStringLiteral("上部ツールボタンセットリストの編集")), true);
            // A file outside the data folder is refused and the choice offered again.
            QString title;
            // One click on Add leads to two file dialogs in turn: the first is answered with the
            // outside file and refused, the second with the one in the data folder. Done then
            // proves that both were shown.
            ModalScript script({{QStringLiteral("OpenDialog"),
                                 [&](QWidget* d) {
                                     title = d->windowTitle();
                                     AnswerFileDialog(static_cast<QFileDialog*>(d), outside);
                                 }},
                                {QStringLiteral("OpenDialog"), [&](QWidget* d) {
                                     AnswerFileDialog(static_cast<QFileDialog*>(d),
                                                      dataDir + QStringLiteral("/mine.tbt"));
                                 }}});
            QTest::mouseClick(e->AddBtn, Qt::LeftButton);
            EXPECT_TRUE(script.Done());
            EXPECT_TRUE(title.endsWith(QStringLiteral("[上部ツールボタンセット]ファイルの追加")));
            EXPECT_TRUE(
                fx.responder.LastText().startsWith(QStringLiteral("ツールボタンセットファイルは\r\n")));
            ASSERT_EQ(e->EditListView->Count(), 2);
            EXPECT_EQ(e->EditListView->Item(1)->text(1), QStringLiteral("mine"));
            QTest::mouseClick(e->OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(f->SelectListEditBtn, Qt::LeftButton);
        EXPECT_TRUE(edited);
        ASSERT_EQ(f->SelectListComboBox->count(), 2);
        // The list is stored as UTF-16 without a byte order mark or a closing null: 7 and 4
        // letters plus two line ends of 2 make 15 units, which is 30 bytes.
        EXPECT_EQ(ReadAll(dataDir + QStringLiteral("/ToolBtnList_Top.tbs")),
                  QByteArray(reinterpret_cast<const char*>(u"Nothing\r\nmine\r\n"), 30));
        // Choosing the name loads its file.
        f->SelectListComboBox->setFocus();
        // With two entries Up ends on "Nothing" whichever was current, and that choice leaves the
        // buttons alone. Down then moves to "mine" and loads its single button.
        QTest::keyClick(f->SelectListComboBox, Qt::Key_Up);
        EXPECT_EQ(f->TempToolBtnList_Top, fx.top);
        QTest::keyClick(f->SelectListComboBox, Qt::Key_Down);
        EXPECT_EQ(f->TempToolBtnList_Top, TToolBtnList{Img(40)});
        EXPECT_EQ(f->ItemIndex_Top, 1);
    });
}

TEST(ToolbarForm, FactoryAndCurrentLayoutsAndTheShowSwitch) {
    ToolbarDialogFixture fx;
    const QString init = GetAppDataDir() + QStringLiteral("/Init/");
    testsupport::WriteFile(init + QStringLiteral("MZ_Init.tbt"), Values({10000, 1, -1, 9, 10001}));
    // Removed so that the reset of the left toolbar further down is sure to find no file.
    QFile::remove(init + QStringLiteral("MZ_Init.tbl"));
    fx.Run("ToolBarBtn_Top_Item", [&](TToolbarForm* f) {
        // The dialog holds its slot while it shows.
        EXPECT_EQ(RegisRead_Handle(QStringLiteral("Toolbar")), OwnAppHandle());
        fx.responder.Answer({mrYes});
        QTest::mouseClick(f->InitBtn, Qt::LeftButton);
        EXPECT_EQ(fx.responder.Shown.back().Text, QStringLiteral("上部ツールバーを初期設定に戻しますか？"));
        EXPECT_EQ(f->TempToolBtnList_Top, (TToolBtnList{Img(1), nullptr, Img(9)}));
        EXPECT_EQ(Rows(f->ToolbarListBox).size(), 3);
        // "No" keeps the factory layout; "Yes" brings the shown one back.
        fx.responder.Answer({mrNo});
        // This button asks before it replaces the list, so the same click is made twice with
        // different answers, and the first must change nothing.
        QTest::mouseClick(f->CurrentBtn, Qt::LeftButton);
        EXPECT_EQ(f->TempToolBtnList_Top, (TToolBtnList{Img(1), nullptr, Img(9)}));
        fx.responder.Answer({mrYes});
        QTest::mouseClick(f->CurrentBtn, Qt::LeftButton);
        EXPECT_EQ(f->TempToolBtnList_Top, fx.top);
        // The left toolbar has no factory file here.
        f->PosComboBox->setFocus();
        QTest::keyClick(f->PosComboBox, Qt::Key_Down);
        ASSERT_EQ(f->PosComboBox->currentIndex(), 1);
        EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral("ツールバーボタン - 左部")));
        // The pointer to the list being edited must follow the combo box, or later edits would
        // land in the top toolbar's list.
        EXPECT_EQ(f->TempToolBtnList, &f->TempToolBtnList_Left);
        fx.responder.Answer({mrYes});
        QTest::mouseClick(f->InitBtn, Qt::LeftButton);
        EXPECT_EQ(fx.responder.LastText(), QStringLiteral("左部ツールバーボタンの初期化ファイル\r\n") + init +
                                               QStringLiteral("MZ_Init.tbl\r\nを開くことができません。"));
        // A failed reset leaves the list as it was rather than emptying it.
        EXPECT_EQ(f->TempToolBtnList_Left, fx.left);
        // "表示(&P)" switches the chosen toolbar at once; Cancel does not put it back.
        ASSERT_TRUE(f->ToolBar_DoShowCheck->isChecked());
        QTest::mouseClick(f->ToolBar_DoShowCheck, Qt::LeftButton);
        EXPECT_FALSE(ToolBtnDatas().ToolBarShow_Left);
        EXPECT_TRUE(ToolBtnDatas().ToolBarShow_Top);
    });
    // The dialog was closed with Cancel, so this checks that the switch survives it, while the top
    // toolbar's buttons remain those shown before.
    EXPECT_FALSE(ToolBtnDatas().ToolBarShow_Left);
    EXPECT_EQ(ToolBtnDatas().ShowToolBtnList_Top, fx.top);
}

TEST(ToolbarForm, KeysOfTheButtonList) {
    ToolbarDialogFixture fx;
    // Rows a b c d e; rows 1 and 3 selected with row 1 current before each key.
    TMenuItem *a = Img(0), *b = Img(1), *c = Img(9), *d = Img(12), *e = Img(40);
    ToolBtnDatas().ShowToolBtnList_Top = {a, b, c, d, e};
    // Plain D, U and Del act on the current row alone: D takes b past c and leaves d where it is,
    // although d is selected too. With Ctrl+M both selected rows move and keep their order, so a,
    // c, e are followed by b, d and the current row becomes 3, the first one moved.
    const struct {
        const char* Name;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        TToolBtnList Expected;
        int Current;
    } cases[] = {
        {"D moves down", Qt::Key_D, Qt::NoModifier, {a, c, b, d, e}, 2},
        {"U moves up", Qt::Key_U, Qt::NoModifier, {b, a, c, d, e}, 0},
        {"Del deletes the current row", Qt::Key_Delete, Qt::NoModifier, {a, c, d, e}, 1},
        {"Ctrl+M moves the selected rows to the end", Qt::Key_M, Qt::ControlModifier, {a, c, e, b, d}, 3},
        {"Shift+Ctrl+M moves them to the top",
         Qt::Key_M,
         Qt::ShiftModifier | Qt::ControlModifier,
         {b, d, a, c, e},
         0},
        {"S puts a space before the current row", Qt::Key_S, Qt::NoModifier, {a, nullptr, b, c, d, e}, 1},
        {"Shift+Ctrl+I puts the command at the top",
         Qt::Key_I,
         Qt::ShiftModifier | Qt::ControlModifier,
         {Img(0), a, b, c, d, e},
         0},
        {"Alt+D does nothing", Qt::Key_D, Qt::AltModifier, {a, b, c, d, e}, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        // Each key gets a newly opened dialog, and Cancel at the end of Run drops its edits, so
        // every case starts from the same five rows.
        fx.Run("ToolBarBtn_Top_Item", [&](TToolbarForm* f) {
            f->CommandListBox->setCurrentRow(0);
            QListWidget* list = f->ToolbarListBox;
            // Making row 1 current also selects it and clears other selections, so row 3 has to be
            // added afterwards.
            list->setCurrentRow(1);
            list->item(3)->setSelected(true);
            QTest::keyClick(list, Qt::Key(k.Key), k.Modifiers);
            EXPECT_EQ(f->TempToolBtnList_Top, k.Expected);
            EXPECT_EQ(list->currentRow(), k.Current);
            EXPECT_EQ(Rows(list).size(), qsizetype(k.Expected.size()));
        });
    }
}

// The button list's pop-up offers its row items only with rows to act on: the moves and the deletion
// of the selection need selected rows, the deletion and the duplicate deletion a current row.
TEST(ToolbarForm, RowItemsOfThePopupNeedRows) {
    ToolbarDialogFixture fx;
    fx.Run("ToolBarBtn_Top_Item", [&](TToolbarForm* f) {
        const char* const items[] = {"MoveTopPopItem",
                                     "MoveEndPopItem",
                                     "DeletePopItem",
                                     "DeleteSelectPopItem",
                                     "DeleteDuplicateUpPopItem",
                                     "DeleteDuplicateDownPopItem",
                                     "SelectAllPopItem",
                                     "SpacePopItem"};
        // The items are enabled or disabled when the menu is about to show. Emitting that signal
        // runs the update without opening a pop-up that would wait for input. The result keeps the
        // order of items, so it can be compared directly.
        const auto offered = [&] {
            emit f->ToolbarPopupMenu->aboutToShow();
            QStringList on;
            for (const char* n : items)
                if (f->ToolbarPopupMenu->findChild<QAction*>(QLatin1String(n))->isEnabled())
                    on << QLatin1String(n);
            return on;
        };
        QListWidget* list = f->ToolbarListBox;
        ASSERT_EQ(list->count(), 3);
        list->setCurrentRow(1);
        QStringList all;
        for (const char* n : items)
            all << QLatin1String(n);
        EXPECT_EQ(offered(), all);
        // Clearing the selection keeps row 1 current. The items for the current row therefore stay
        // on, while those for selected rows go off.
        list->clearSelection();
        EXPECT_EQ(offered(), (QStringList{"DeletePopItem", "DeleteDuplicateUpPopItem",
                                          "DeleteDuplicateDownPopItem", "SelectAllPopItem", "SpacePopItem"}));
        // Without a current row only the items that need no particular row remain: selecting all
        // and adding a space.
        list->setCurrentRow(-1);
        EXPECT_EQ(offered(), (QStringList{"SelectAllPopItem", "SpacePopItem"}));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        fx.responder.Answer({mrYes});
        QTest::keyClick(list, Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(list->count(), 0);
        // With no rows left there is nothing to select either, but a space can still be added to
        // an empty list.
        EXPECT_EQ(offered(), QStringList{"SpacePopItem"});
    });
}
