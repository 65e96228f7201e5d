// The shortcut-key dialog over the program's template menu: opened from the main window's menu item
// and driven with real clicks, its rows per key, the reserved combinations, a moved combination, the
// fixed window-close command, Cancel and OK as the menus see them, and the ".sck" files byte by byte.
#include "settings/ShortCutKeyF.h"

#include "../documents/DocumentWindowFixture.h"
#include "EditorMainF_ShortCut.h"
#include "Mireza_Commands.h"
#include "Mireza_AppMessages.h"
#include "Mireza_Menus.h"
#include "ModalTestUtil.h"
#include "Regis_Dlgs.h"
#include "SelectAppF.h"

#include "foundation/Mireza_Utils.h"
#include "platform/InstanceChannel.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

constexpr int32_t kUndo = 252, kRedo = 253, kFileNew = 101;
constexpr uint16_t kF4 = 0x73, kF5 = 0x74;

struct TempMenuReset {
    TempMenuReset() { ResetTempMenu(); }
    ~TempMenuReset() { ResetTempMenu(); }
};

int RowOf(const QListWidget* List, const QString& Text) {
    const QList<QListWidgetItem*> found = List->findItems(Text, Qt::MatchExactly);
    return found.isEmpty() ? -1 : List->row(found.first());
}

QStringList Rows(const QListWidget* List) {
    QStringList rows;
    for (int i = 0; i < List->count(); ++i)
        rows << List->item(i)->text();
    return rows;
}

void ClickRow(QListWidget* List, int Row) {
    ASSERT_GE(Row, 0);
    List->scrollToItem(List->item(Row));
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualItemRect(List->item(Row)).center());
}

// Clicks key Key, then its combination Combination.
void PickCombination(TShortCutKeyForm* D, const QString& Key, const QString& Combination) {
    ClickRow(D->KeyListBox, RowOf(D->KeyListBox, Key));
    ClickRow(D->ShortCutKeyListBox, RowOf(D->ShortCutKeyListBox, Combination));
}

// Chooses the kind of command Tag, then clicks its row.
void PickCommand(TShortCutKeyForm* D, int32_t Tag) {
    const int32_t at = D->GetTag_ShortCutIndex(Tag);
    ASSERT_GE(at, 0) << Tag;
    const TTag_ShortCut& t = D->FTempShortCutList[size_t(at)];
    D->KindComboBox->setFocus();
    D->KindComboBox->setCurrentIndex(t.MenuIndexA - 3);
    ClickRow(D->CommandListBox, t.MenuIndexB);
}

QAction* MainItem(TEditorMainForm& Main, const QString& Name) {
    const QList<QAction*> tops =
        Main.FMainMenuActions.isEmpty() ? Main.menuBar()->actions() : Main.FMainMenuActions;
    for (QAction* top : tops)
        if (top->menu())
            if (auto* a = top->menu()->findChild<QAction*>(Name)) return a;
    return nullptr;
}

// Opens the dialog through the main window's menu item and runs Act on it while it shows.
void RunDialog(DocumentWindowFixture& F, std::function<void(TShortCutKeyForm*)> Act) {
    QAction* item = F.main.menuBar()->findChild<QAction*>(QStringLiteral("SetShortCutKeyItem"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    bool ran = false;
    whenShown<TShortCutKeyForm>([&ran, Act](TShortCutKeyForm* d) {
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        Act(d);
        ran = true;
        if (d->isVisible()) QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    item->trigger();
    EXPECT_TRUE(ran);
}

QByteArray Bytes(std::initializer_list<uint8_t> b) {
    QByteArray a;
    for (uint8_t c : b)
        a.append(char(c));
    return a;
}

} // namespace

TEST(ShortCutKeyDialog, EachKeyOffersItsCombinationsAndLabel) {
    TempMenuReset reset;
    DocumentWindowFixture f;
    RunDialog(f, [](TShortCutKeyForm* d) {
        EXPECT_EQ(d->KeyListBox->count(), 76);
        const struct {
            QString key;
            QStringList rows;
            QString label, name;
        } cases[] = {
            {QStringLiteral("F5"),
             {QStringLiteral("F5"), QStringLiteral("Shift+F5"), QStringLiteral("Ctrl+F5"),
              QStringLiteral("Alt+F5"), QStringLiteral("Ctrl+Alt+F5"), QStringLiteral("Shift+Ctrl+F5"),
              QStringLiteral("Shift+Alt+F5"), QStringLiteral("Shift+Ctrl+Alt+F5")},
             {},
             QStringLiteral("F5")},
            {QStringLiteral("A"),
             {QStringLiteral("Ctrl+A"), QStringLiteral("Alt+A"), QStringLiteral("Ctrl+Alt+A"),
              QStringLiteral("Shift+Ctrl+A"), QStringLiteral("Shift+Alt+A"),
              QStringLiteral("Shift+Ctrl+Alt+A")},
             {},
             QStringLiteral("A")},
            {QStringLiteral("Home"),
             {QStringLiteral("Ctrl+Home"), QStringLiteral("Alt+Home"), QStringLiteral("Ctrl+Alt+Home")},
             {},
             QStringLiteral("Home")},
            {QStringLiteral("BkSp"),
             {QStringLiteral("Shift+BkSp"), QStringLiteral("Ctrl+BkSp"), QStringLiteral("Alt+BkSp"),
              QStringLiteral("Ctrl+Alt+BkSp"), QStringLiteral("Shift+Ctrl+BkSp"),
              QStringLiteral("Shift+Alt+BkSp"), QStringLiteral("Shift+Ctrl+Alt+BkSp")},
             {},
             QStringLiteral("BkSp")},
            {QStringLiteral("Del"),
             {QStringLiteral("Shift+Del"), QStringLiteral("Ctrl+Del"), QStringLiteral("Alt+Del"),
              QStringLiteral("Shift+Ctrl+Del"), QStringLiteral("Shift+Alt+Del"),
              QStringLiteral("Shift+Ctrl+Alt+Del")},
             {},
             QStringLiteral("Del")},
            {QStringLiteral("\\"),
             {QStringLiteral("Ctrl+\\"), QStringLiteral("Alt+\\"), QStringLiteral("Ctrl+Alt+\\"),
              QStringLiteral("Shift+Ctrl+\\"), QStringLiteral("Shift+Alt+\\"),
              QStringLiteral("Shift+Ctrl+Alt+\\")},
             QStringLiteral("\\"),
             QStringLiteral("円記号")},
        };
        for (const auto& c : cases) {
            ClickRow(d->KeyListBox, RowOf(d->KeyListBox, c.key));
            EXPECT_EQ(Rows(d->ShortCutKeyListBox), c.rows) << qPrintable(c.key);
            EXPECT_EQ(d->SelectedCombination(), 0) << qPrintable(c.key);
            EXPECT_EQ(d->KeyLabel->text(), c.label) << qPrintable(c.key);
            EXPECT_EQ(d->KeyLabelName->text(), c.name) << qPrintable(c.key);
        }
        // Every row of every key stands for a value that gives the row back.
        for (int k = 0; k < 76; ++k)
            for (const QString& row : ShortCutKeyRows(k)) {
                const uint16_t v = d->TextToShortCut(row);
                EXPECT_NE(v, 0) << qPrintable(row);
                EXPECT_EQ(d->ShortCutToText(v), row);
            }
    });
}

TEST(ShortCutKeyDialog, TheTwoSidesFollowEachOther) {
    TempMenuReset reset;
    DocumentWindowFixture f;
    RunDialog(f, [](TShortCutKeyForm* d) {
        // While it shows, this instance holds the dialog's slot, so that another one is refused.
        EXPECT_EQ(RegisRead_Handle(QStringLiteral("ShortCutKey")), OwnAppHandle());
        // The command list opens on the first file command; choosing Undo shows Ctrl+Z on the key side.
        EXPECT_EQ(d->KindComboBox->currentIndex(), 0);
        EXPECT_EQ(d->SelectedCommand(), 0);
        PickCommand(d, kUndo);
        EXPECT_EQ(d->KeyListBox->currentItem()->text(), QStringLiteral("Z"));
        EXPECT_EQ(d->ShortCutKeyListBox->currentItem()->text(), QStringLiteral("Ctrl+Z"));
        EXPECT_TRUE(d->CombinationInUse(d->SelectedCombination()));
        EXPECT_TRUE(d->CommandInUse(d->SelectedCommand()));
        // Choosing a combination shows the command that holds it, or none.
        PickCombination(d, QStringLiteral("N"), QStringLiteral("Ctrl+N"));
        EXPECT_EQ(d->KindComboBox->currentIndex(), 0);
        EXPECT_EQ(d->FCommandMenuList.at(size_t(d->SelectedCommand())),
                  d->FTempShortCutList[size_t(d->GetTag_ShortCutIndex(kFileNew))].MenuItemP);
        PickCombination(d, QStringLiteral("Q"), QStringLiteral("Shift+Ctrl+Alt+Q"));
        EXPECT_EQ(d->SelectedCommand(), -1);
        EXPECT_FALSE(d->CombinationInUse(d->SelectedCombination()));
    });
    EXPECT_EQ(RegisRead_Handle(QStringLiteral("ShortCutKey")), 0u);
}

TEST(ShortCutKeyDialog, ReservedCombinationsAreRefusedWithTheirMessage) {
    TempMenuReset reset;
    DocumentWindowFixture f;
    const struct {
        QString key, combination, message;
    } cases[] = {
        {QStringLiteral("F4"), QStringLiteral("Shift+Ctrl+F4"),
         QStringLiteral("Windows で既に割り当てられています")},
        {QStringLiteral("F"), QStringLiteral("Alt+F"),
         QStringLiteral("メインメニューで既に割り当てられています")},
        {QStringLiteral("F1"), QStringLiteral("F1"), QStringLiteral("F1 はヘルプに割り当てられています")},
        {QStringLiteral("F6"), QStringLiteral("Ctrl+F6"),
         QStringLiteral("Windows で既に割り当てられています")},
    };
    RunDialog(f, [&](TShortCutKeyForm* d) {
        QTest::mouseClick(d->OpeSetBtn, Qt::LeftButton);
        EXPECT_TRUE(d->SetBtn->isEnabled());
        EXPECT_TRUE(d->windowTitle().endsWith(QStringLiteral(" : 設定できます")))
            << qPrintable(d->windowTitle());
        const std::vector<TTag_ShortCut> before = d->FTempShortCutList;
        for (const auto& c : cases) {
            PickCommand(d, kRedo);
            PickCombination(d, c.key, c.combination);
            const size_t shown = f.responder.Shown.size();
            QTest::mouseClick(d->SetBtn, Qt::LeftButton);
            ASSERT_EQ(f.responder.Shown.size(), shown + 1) << qPrintable(c.combination);
            EXPECT_TRUE(f.responder.LastText().contains(c.message)) << qPrintable(f.responder.LastText());
            EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("解除したりすることはできません。")));
            // Nor can it be released from the key side.
            d->ShortCutKeyListBox->setFocus();
            QTest::mouseClick(d->ReleaseBtn, Qt::LeftButton);
            ASSERT_EQ(f.responder.Shown.size(), shown + 2);
            EXPECT_EQ(f.responder.LastText(), f.responder.Shown[shown].Text);
        }
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(d->FTempShortCutList[i].MenuShortCut, before[i].MenuShortCut) << before[i].MenuTag;
        // "Ctrl+Alt+Del" is not even offered, and would be refused as the desktop's own.
        EXPECT_EQ(RowOf(d->ShortCutKeyListBox, QStringLiteral("Ctrl+Alt+Del")), -1);
        EXPECT_TRUE(TShortCutKeyForm::ReservedMessage(QStringLiteral("Ctrl+Alt+Del"))
                        .contains(QStringLiteral("Windows")));
        QTest::mouseClick(d->OpeSetBtn, Qt::LeftButton);
        EXPECT_FALSE(d->SetBtn->isEnabled());
        EXPECT_FALSE(d->windowTitle().contains(QStringLiteral("設定できます")));
    });
}

TEST(ShortCutKeyDialog, TheWindowCloseCommandCanNeitherChangeNorBeReleased) {
    TempMenuReset reset;
    DocumentWindowFixture f;
    // The window-close item bearing Ctrl+F4, as a stored assignment may give it.
    const int32_t close = 235;
    FindCommandByTag(TempMenu(), close)->ShortCut = scCtrl | kF4;
    RunDialog(f, [&](TShortCutKeyForm* d) {
        // Found from its key, then released from the command side.
        PickCombination(d, QStringLiteral("F4"), QStringLiteral("Ctrl+F4"));
        ASSERT_GE(d->SelectedCommand(), 0);
        const size_t shown = f.responder.Shown.size();
        QTest::mouseClick(d->ReleaseBtn, Qt::LeftButton);
        ASSERT_EQ(f.responder.Shown.size(), shown + 1);
        EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("Windows で既に割り当てられています")));
        // Given another combination in setting mode.
        QTest::mouseClick(d->OpeSetBtn, Qt::LeftButton);
        PickCommand(d, close);
        PickCombination(d, QStringLiteral("F9"), QStringLiteral("Shift+Ctrl+Alt+F9"));
        QTest::mouseClick(d->SetBtn, Qt::LeftButton);
        ASSERT_EQ(f.responder.Shown.size(), shown + 2);
        EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("Windows で既に割り当てられています")));
        EXPECT_EQ(d->GetShortCut(close), scCtrl | kF4);
        EXPECT_EQ(d->TextToShortCut(QStringLiteral("Shift+Ctrl+Alt+F9")) != 0, true);
        TTag_ShortCut t;
        EXPECT_FALSE(d->GetTag_ShortCutFrom(d->TextToShortCut(QStringLiteral("Shift+Ctrl+Alt+F9")), t));
    });
}

TEST(ShortCutKeyDialog, AMovedCombinationReachesEveryMenuOnOkAndNothingOnCancel) {
    TempMenuReset reset;
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    const auto childKey = [w](const char* Name) {
        return ActionShortCut(w->ChildMenuItem(QString::fromLatin1(Name)));
    };
    // While a document window is active the bar shows its menus; the main window's own are kept aside.
    const auto mainKey = [&f](const char* Name) {
        return ActionShortCut(MainItem(f.main, QString::fromLatin1(Name)));
    };
    ASSERT_EQ(childKey("CHI_UndoItem"), scCtrl | 'Z');

    // Moving Ctrl+Z to Redo, then Cancel: nothing changes anywhere.
    const auto moveUndoKeyToRedo = [](TShortCutKeyForm* d) {
        QTest::mouseClick(d->OpeSetBtn, Qt::LeftButton);
        PickCommand(d, kRedo);
        PickCombination(d, QStringLiteral("Z"), QStringLiteral("Ctrl+Z"));
        QTest::mouseClick(d->SetBtn, Qt::LeftButton);
        EXPECT_EQ(d->GetShortCut(kRedo), scCtrl | 'Z');
        EXPECT_EQ(d->GetShortCut(kUndo), 0);
        // Released from the command side: Redo keeps nothing either.
    };
    f.main.activateWindow();
    RunDialog(f, moveUndoKeyToRedo);
    EXPECT_EQ(FindCommandByTag(TempMenu(), kUndo)->ShortCut, scCtrl | 'Z');
    EXPECT_EQ(FindCommandByTag(TempMenu(), kRedo)->ShortCut, scCtrl | 'Y');
    EXPECT_EQ(childKey("CHI_UndoItem"), scCtrl | 'Z');
    EXPECT_EQ(childKey("CHI_RedoItem"), scCtrl | 'Y');

    // The same with OK, and File > New released: TempMenu, the main window's menus and the document
    // window's menus all take it, and it is stored.
    f.main.activateWindow();
    QAction* item = f.main.menuBar()->findChild<QAction*>(QStringLiteral("SetShortCutKeyItem"));
    ASSERT_NE(item, nullptr);
    whenShown<TShortCutKeyForm>([&](TShortCutKeyForm* d) {
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        moveUndoKeyToRedo(d);
        PickCommand(d, kFileNew);
        d->CommandListBox->setFocus();
        QTest::mouseClick(d->ReleaseBtn, Qt::LeftButton);
        EXPECT_EQ(d->GetShortCut(kFileNew), 0);
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    item->trigger();
    EXPECT_EQ(FindCommandByTag(TempMenu(), kUndo)->ShortCut, 0);
    EXPECT_EQ(FindCommandByTag(TempMenu(), kRedo)->ShortCut, scCtrl | 'Z');
    EXPECT_EQ(FindCommandByTag(TempMenu(), kFileNew)->ShortCut, 0);
    EXPECT_EQ(childKey("CHI_UndoItem"), 0);
    EXPECT_EQ(childKey("CHI_RedoItem"), scCtrl | 'Z');
    EXPECT_EQ(mainKey("RedoItem"), scCtrl | 'Z');
    EXPECT_EQ(mainKey("FileNewItem"), 0);
    TRegistry& r = *AppRegistry();
    ASSERT_TRUE(r.OpenKey(MirezaRegis().ControlsPath + QStringLiteral("ShortCut\\"), false));
    EXPECT_EQ(r.ReadInteger(QString::number(kRedo)), scCtrl | 'Z');
    EXPECT_FALSE(r.GetValueNames().contains(QString::number(kUndo)));
    r.CloseKey();
}

TEST(ShortCutKeyDialog, FilesKeepTheAssignmentsByteForByte) {
    TempMenuReset reset;
    DocumentWindowFixture f;
    const QString file = testsupport::PathInHome(QStringLiteral("keys/two.sck"));
    TShortCutKeyForm d;
    ASSERT_GE(d.GetTag_ShortCutIndex(kUndo), 0);
    // With nothing assigned: the count alone.
    d.ClearTempShortCut();
    ASSERT_TRUE(d.SaveShortCutKey(file));
    EXPECT_EQ(testsupport::ReadFile(file), Bytes({0, 0, 0, 0}));
    // Two assignments, in working-copy order (the file menu before the edit menu), Count at the front.
    d.FTempShortCutList[size_t(d.GetTag_ShortCutIndex(kUndo))].MenuShortCut = scCtrl | 'Z';
    d.FTempShortCutList[size_t(d.GetTag_ShortCutIndex(kFileNew))].MenuShortCut = kF5;
    ASSERT_TRUE(d.SaveShortCutKey(file));
    const QByteArray two = Bytes({2, 0, 0, 0, 101, 0, 0, 0, 0x74, 0, 252, 0, 0, 0, 0x5A, 0x40});
    EXPECT_EQ(testsupport::ReadFile(file), two);

    // Read back into a copy that holds the designed keys: only the two remain.
    TShortCutKeyForm e;
    ASSERT_NE(e.GetShortCut(kRedo), 0);
    ASSERT_TRUE(e.LoadShortCutKey(file));
    for (const TTag_ShortCut& t : e.FTempShortCutList)
        EXPECT_EQ(t.MenuShortCut, t.MenuTag == kUndo      ? scCtrl | 'Z'
                                  : t.MenuTag == kFileNew ? kF5
                                                          : 0)
            << t.MenuTag;
    // The empty file clears every key; a tag no command has is skipped.
    testsupport::WriteFile(file, Bytes({0, 0, 0, 0}));
    ASSERT_TRUE(e.LoadShortCutKey(file));
    for (const TTag_ShortCut& t : e.FTempShortCutList)
        EXPECT_EQ(t.MenuShortCut, 0) << t.MenuTag;
    testsupport::WriteFile(file, Bytes({2, 0, 0, 0, 0x9F, 0x86, 1, 0, 0x74, 0, 253, 0, 0, 0, 0x41, 0x40}));
    ASSERT_TRUE(e.LoadShortCutKey(file));
    EXPECT_EQ(e.GetShortCut(kRedo), scCtrl | 'A');
    EXPECT_EQ(e.GetShortCut(kFileNew), 0);
}

TEST(ShortCutKeyDialog, ADamagedFileIsReportedAndChangesNothing) {
    TempMenuReset reset;
    DocumentWindowFixture f;
    const QString file = testsupport::PathInHome(QStringLiteral("keys/bad.sck"));
    TShortCutKeyForm d;
    const std::vector<TTag_ShortCut> before = d.FTempShortCutList;
    const QByteArray cases[] = {
        Bytes({2, 0, 0, 0, 101, 0, 0, 0, 0x74, 0}),               // one record of two
        Bytes({2, 0, 0, 0, 101, 0, 0, 0, 0x74, 0, 252, 0, 0, 0}), // the second cut short
        Bytes({0xFF, 0xFF, 0xFF, 0x7F, 101, 0, 0, 0, 0x74, 0}),   // a huge count
        Bytes({1, 0}),                                            // not even a count
        QByteArray(),                                             // empty
    };
    for (const QByteArray& bytes : cases) {
        testsupport::WriteFile(file, bytes);
        const size_t shown = f.responder.Shown.size();
        EXPECT_FALSE(d.LoadShortCutKey(file)) << bytes.toHex().constData();
        ASSERT_EQ(f.responder.Shown.size(), shown + 1) << bytes.toHex().constData();
        EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("壊れているため、読み込めません。")))
            << qPrintable(f.responder.LastText());
        EXPECT_TRUE(f.responder.LastText().contains(file));
        for (size_t i = 0; i < before.size(); ++i)
            ASSERT_EQ(d.FTempShortCutList[i].MenuShortCut, before[i].MenuShortCut) << before[i].MenuTag;
    }
}

TEST(ShortCutKeyDialog, FactorySettingsComeFromTheShippedFile) {
    TempMenuReset reset;
    DocumentWindowFixture f;
    // The shipped file holds the designed keys, as the dialog writes them.
    TShortCutKeyForm designed;
    const QString written = testsupport::PathInHome(QStringLiteral("designed.sck"));
    ASSERT_TRUE(designed.SaveShortCutKey(written));
    const QString shipped = QStringLiteral(MRZA_RESOURCES_DIR "/Init/MZ_Init.sck");
    EXPECT_EQ(testsupport::ReadFile(shipped), testsupport::ReadFile(written));

    const QString init = GetAppDataDir() + QStringLiteral("/Init/MZ_Init.sck");
    QFile::remove(init);
    RunDialog(f, [&](TShortCutKeyForm* d) {
        d->ClearTempShortCut();
        // Missing: said so, nothing changes.
        f.responder.Answer({mrYes});
        QTest::mouseClick(d->InitBtn, Qt::LeftButton);
        ASSERT_GE(f.responder.Shown.size(), 2u);
        EXPECT_EQ(f.responder.Shown[f.responder.Shown.size() - 2].Text,
                  QStringLiteral("ショートカットキーを初期設定に戻しますか？"));
        EXPECT_EQ(f.responder.LastText(), QStringLiteral("ショートカットキーの初期化ファイル\r\n") + init +
                                              QStringLiteral("\r\nを開くことができません。"));
        EXPECT_EQ(d->GetShortCut(kUndo), 0);
        // Answered No: nothing read.
        QDir().mkpath(GetAppDataDir() + QStringLiteral("/Init"));
        ASSERT_TRUE(QFile::copy(shipped, init));
        f.responder.Answer({mrNo});
        QTest::mouseClick(d->InitBtn, Qt::LeftButton);
        EXPECT_EQ(d->GetShortCut(kUndo), 0);
        f.responder.Answer({mrYes});
        QTest::mouseClick(d->InitBtn, Qt::LeftButton);
        for (const TTag_ShortCut& t : d->FTempShortCutList)
            EXPECT_EQ(t.MenuShortCut, designed.GetShortCut(t.MenuTag)) << t.MenuTag;
    });
}

// Another running instance that, told of changed keys, reads them as the program does and tells
// Redo's key.
MRZA_CHILD_ROLE(shortcut_listener) {
    plat::InstanceChannel channel;
    if (!channel.Listen()) return 2;
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = -1;
    RegisOpen();
    QObject::connect(&channel, &plat::InstanceChannel::Received,
                     [&channel](quint32 msg, qint64, qint64 lParam, quint64 seq) {
                         if (msg == WM_APP_ANSWER) return;
                         if (msg == UM_ShortCutChanged) {
                             RegisRead_ShortCut();
                             std::printf("redo %x\n",
                                         unsigned(FindCommandByTag(TempMenu(), kRedo)->ShortCut));
                             std::fflush(stdout);
                         }
                         channel.Post(quint64(lParam), WM_APP_ANSWER, 0, msg, seq);
                     });
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

TEST(ShortCutKeyDialog, OkReachesThePickedInstance) {
    TempMenuReset reset;
    DocumentWindowFixture f;
    testsupport::ChildProcess other("shortcut_listener");
    ASSERT_TRUE(other.WaitForLine("ready"));
    QAction* item = f.main.menuBar()->findChild<QAction*>(QStringLiteral("SetShortCutKeyItem"));
    ASSERT_NE(item, nullptr);
    whenShown<TShortCutKeyForm>([](TShortCutKeyForm* d) {
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        QTest::mouseClick(d->OpeSetBtn, Qt::LeftButton);
        PickCommand(d, kRedo);
        PickCombination(d, QStringLiteral("F5"), QStringLiteral("Shift+Ctrl+F5"));
        QTest::mouseClick(d->SetBtn, Qt::LeftButton);
        whenShown<TSelectAppForm>([](TSelectAppForm* s) { QTest::mouseClick(s->OKBtn, Qt::LeftButton); });
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    item->trigger();
    EXPECT_EQ(FindCommandByTag(TempMenu(), kRedo)->ShortCut, scShift | scCtrl | kF5);
    EXPECT_TRUE(other.WaitForLine("redo 6074"));
    other.Kill();
}

TEST(ShortCutKeyDialog, TheDocumentWindowsItemOpensItToo) {
    TempMenuReset reset;
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    QAction* item = w->ChildMenuItem(QStringLiteral("CHI_SetShortCutKeyItem"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    bool shown = false;
    whenShown<TShortCutKeyForm>([&shown](TShortCutKeyForm* d) {
        shown = true;
        EXPECT_EQ(d->ShortCutKeyShowType, scksChild);
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    item->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(FindCommandByTag(TempMenu(), kUndo)->ShortCut, scCtrl | 'Z');
}
