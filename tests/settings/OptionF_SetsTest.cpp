// The page "設定" of the window-options dialog: the option-set list with its marks, sets saved, loaded
// and deleted with real clicks, the user's rows stored and read back across a restart, the duplicate
// message, and the factory set read from the shipped file or reported missing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "PopupTestUtil.h"
#include "QuietOptionHost.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Beep.h"
#include "platform/Registry.h"
#include "settings/ControlFontF.h"
#include "settings/OptionF.h"
#include "settings/OptionF_Sets.h"

namespace {

// Places the shipped factory set where the program copies it at start.
void InstallFactorySet() {
    const QString dir = GetAppDataDir() + QStringLiteral("/Init");
    QDir().mkpath(dir);
    QFile::remove(dir + QStringLiteral("/MZ_Init.opt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MRZA_RESOURCES_DIR "/Init/MZ_Init.opt"),
                            dir + QStringLiteral("/MZ_Init.opt")));
}

struct OptionSets : ::testing::Test {
    TQuietHost host;
    std::unique_ptr<TOptionForm> form;
    ScriptedResponder responder;
    void SetUp() override {
        RegisOpen();
        SetOptionHost(&host);
        plat::SetBeepHook([](uint32_t) {});
        InstallFactorySet();
        form = std::make_unique<TOptionForm>();
    }
    void TearDown() override {
        form.reset();
        plat::SetBeepHook({});
        SetOptionHost(nullptr);
        RegisClose();
    }
    // The dialog as the main window leaves it at its start, then shown.
    void Open() {
        form->SetOptionItemsB();
        form->FOptionShowType = 0;
        form->FormShow();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->SetActivePage(QStringLiteral("TabSheet_Set"));
    }
    TM_ListView* List() { return form->OptionListView; }
    // Each row as "No mark name".
    QStringList Rows() {
        QStringList rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = List()->topLevelItem(i);
            rows << item->text(0) + u' ' + item->text(1) + u' ' + item->text(2);
        }
        return rows;
    }
    QString Mark(int No) { return List()->topLevelItem(No - 1)->text(1); }
    QString File(int No) { return List()->topLevelItem(No - 1)->text(3); }
    void ClickRow(int Index) {
        QTreeWidgetItem* item = List()->topLevelItem(Index);
        const QRect r = List()->visualItemRect(item);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, r.center());
    }
    void Click(const char* Name) {
        QTest::mouseClick(form->findChild<QPushButton*>(QString::fromLatin1(Name)), Qt::LeftButton);
    }
    QString UserKey(int N) {
        return MirezaRegis().DataPath + QStringLiteral("Option\\Controls\\OptionList\\") + QString::number(N);
    }
    void StoreRow(int N, const QString& Name, const QString& File) {
        plat::Registry::ReplaceValues(UserKey(N), {{QStringLiteral("1"), Name}, {QStringLiteral("2"), File}});
    }
    QString WriteSet(const QString& Name, const QString& Marker) {
        TOptionForm writer;
        writer.Cur.WindowNameNumberForwardStr = Marker;
        const QString file = testsupport::PathInHome(Name);
        writer.WriteSpecialOption(file, true);
        return file;
    }
};

TEST_F(OptionSets, TheFactorySetHoldsTheReaderDefaultsAndAMissingOneIsReported) {
    const TWindowOptionValues defaults;
    form->Cur.WindowNameNumberForwardStr = QStringLiteral("before");
    form->SetInitOption();
    EXPECT_EQ(form->Cur, defaults);
    EXPECT_TRUE(responder.Shown.empty());
    const QString file = GetAppDataDir() + QStringLiteral("/Init/MZ_Init.opt");
    QFile::remove(file);
    form->Cur.WindowNameNumberForwardStr = QStringLiteral("kept");
    form->SetInitOption();
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_EQ(responder.LastText(), QStringLiteral("共通オプションの初期化ファイル\r\n") + file +
                                        QStringLiteral("\r\nを開くことができません。"));
    EXPECT_EQ(responder.Shown.back().DlgType, mtError);
    EXPECT_EQ(form->Cur.WindowNameNumberForwardStr, QStringLiteral("kept"));
}

// Without a document the active row cannot be loaded; "現在" saved gets its mark and path, loads with
// the loaded mark and the caption naming it, and deleted keeps its row, loses its file and hands the
// loaded mark to the factory set.
TEST_F(OptionSets, SavingLoadingAndDeletingABuiltInSet) {
    Open();
    ASSERT_GE(List()->topLevelItemCount(), 10);
    EXPECT_EQ(Rows().mid(0, 3),
              (QStringList{QStringLiteral("1  A  アクティブ"), QStringLiteral("2 ● A  初期設定"),
                           QStringLiteral("3  A  現在")}));
    EXPECT_EQ(File(2), QStringLiteral("Initialize"));
    ClickRow(0);
    Click("SetOptionBtn");
    EXPECT_EQ(responder.LastText(), QStringLiteral("このオプションは設定することができません。"));

    // Saved as "現在" through the save button's menu, with Yes to the question.
    const QString now = GetAppDataDir() + QStringLiteral("/UseOption_Now.mzd");
    QFile::remove(now);
    form->TabStopComboBox->setCurrentText(QStringLiteral("7"));
    responder.Answer({mrYes});
    form->findChild<QAction*>(QStringLiteral("SaveCurOption1"))->trigger();
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("現在の個別オプション")));
    EXPECT_TRUE(QFileInfo::exists(now));
    EXPECT_EQ(Mark(3), kSetUsable);
    EXPECT_EQ(File(3), now);

    // Loaded: the loaded mark moves to it, and the dialog shows its values.
    form->TabStopComboBox->setCurrentText(QStringLiteral("3"));
    ClickRow(2);
    Click("SetOptionBtn");
    EXPECT_EQ(Mark(3), kSetLoaded);
    EXPECT_EQ(Mark(2), kSetUsable);
    EXPECT_EQ(form->Cur.TabString, QStringLiteral("7"));
    EXPECT_EQ(form->TabStopComboBox->currentText(), QStringLiteral("7"));
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("：現在のオプション")));

    // Deleted with Yes: the row stays without mark or file, and the factory set is loaded.
    responder.Answer({mrYes});
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_TRUE(
        responder.LastText().contains(QStringLiteral("オプションファイルを削除することはできます。")));
    EXPECT_FALSE(QFileInfo::exists(now));
    EXPECT_EQ(Mark(3), QString());
    EXPECT_EQ(File(3), QString());
    EXPECT_EQ(Mark(2), kSetLoaded);
    EXPECT_EQ(form->Cur, TWindowOptionValues());
    // The factory set and the active row are never deleted.
    ClickRow(1);
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_EQ(responder.LastText(), QStringLiteral("このオプションは削除することができません。"));
    EXPECT_EQ(List()->topLevelItemCount(), 10);
}

// A stored row whose file vanished is left out; the rows after it stay and are stored again numbered
// on from 11 without a gap, so that the next start shows them all and a new row takes a fresh number.
TEST_F(OptionSets, UserRowsSurviveARowWhoseFileVanished) {
    const QString a = WriteSet(QStringLiteral("sets/a.opt"), QStringLiteral("A"));
    const QString c = WriteSet(QStringLiteral("sets/c.opt"), QStringLiteral("C"));
    StoreRow(11, QStringLiteral("B  a"), a);
    StoreRow(12, QStringLiteral("B  gone"), testsupport::PathInHome(QStringLiteral("sets/gone.opt")));
    StoreRow(13, QStringLiteral("B  c"), c);
    StoreRow(15, QStringLiteral("B  after a gap"), c);
    Open();
    EXPECT_EQ(Rows().mid(10), (QStringList{QStringLiteral("11 ○ B  a"), QStringLiteral("12 ○ B  c")}));
    form->hide();
    form->FormClose();
    EXPECT_EQ(plat::Registry::ReadString(UserKey(12), u"1").value_or(QString()), QStringLiteral("B  c"));
    EXPECT_EQ(plat::Registry::ReadString(UserKey(12), u"2").value_or(QString()), c);
    EXPECT_FALSE(plat::Registry::KeyExists(UserKey(13)));
    EXPECT_FALSE(plat::Registry::KeyExists(UserKey(15)));

    // The next showing: both rows; a new one numbered 13; a name already there (in other case) is
    // told with the row it is in.
    form = std::make_unique<TOptionForm>();
    Open();
    EXPECT_EQ(Rows().mid(10), (QStringList{QStringLiteral("11 ○ B  a"), QStringLiteral("12 ○ B  c")}));
    const QString d = WriteSet(QStringLiteral("sets/d.opt"), QStringLiteral("D"));
    form->AddOptionList(true, true, QStringLiteral("B  d"), d);
    form->AddOptionList(true, true, QStringLiteral("b  C"), d);
    EXPECT_EQ(responder.LastText(),
              QStringLiteral("b  C\r\nこのオプション名は 12 行目で既に使われています。"));
    EXPECT_EQ(Rows().mid(10), (QStringList{QStringLiteral("11 ○ B  a"), QStringLiteral("12 ○ B  c"),
                                           QStringLiteral("13 ○ B  d")}));

    // Deleting row 11 numbers the rows after it down; a loaded user row that is deleted hands the
    // loaded mark to the factory set.
    ClickRow(12);
    Click("SetOptionBtn");
    EXPECT_EQ(form->Cur.WindowNameNumberForwardStr, QStringLiteral("D"));
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("：d.opt")));
    ClickRow(10);
    responder.Answer({mrYes});
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_EQ(Rows().mid(10), (QStringList{QStringLiteral("11 ○ B  c"), QStringLiteral("12 ● B  d")}));
    ClickRow(11);
    responder.Answer({mrYes});
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_EQ(Rows().mid(10), (QStringList{QStringLiteral("11 ○ B  c")}));
    EXPECT_EQ(Mark(2), kSetLoaded);
    EXPECT_EQ(plat::Registry::ReadString(UserKey(11), u"1").value_or(QString()), QStringLiteral("B  c"));
    EXPECT_FALSE(plat::Registry::KeyExists(UserKey(12)));
}

// "保存(&K)" saves the dialog's values into the selected row's set: never into the active window, the
// factory set or the previous set; into a built-in file after the question, into a user's file at
// its own path, and a No leaves the file as it was.
TEST_F(OptionSets, SavingIntoTheSelectedRow) {
    const QString mine = WriteSet(QStringLiteral("sets/mine.opt"), QStringLiteral("MINE"));
    StoreRow(11, QStringLiteral("B  mine"), mine);
    Open();
    ASSERT_EQ(List()->topLevelItemCount(), 11);
    for (int row : {0, 1, 9}) {
        SCOPED_TRACE(row);
        ClickRow(row);
        responder.Shown.clear();
        Click("SaveBtn");
        ASSERT_EQ(responder.Shown.size(), 1u);
        EXPECT_EQ(responder.LastText(), QStringLiteral("このオプションに今の設定を保存することはできません。"));
    }
    const auto tabStop = [](const QString& File) {
        TOptionForm reader;
        EXPECT_TRUE(reader.ReadSpecialOption(File, true));
        return reader.Cur.TabString;
    };
    const QString temp = GetAppDataDir() + QStringLiteral("/UseOption_Temp.mzd");
    QFile::remove(temp);
    form->TabStopComboBox->setCurrentText(QStringLiteral("6"));
    ClickRow(6);
    responder.Answer({mrYes});
    Click("SaveBtn");
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("一時的の個別オプション")));
    EXPECT_EQ(tabStop(temp), QStringLiteral("6"));
    EXPECT_EQ(Mark(7), kSetUsable);
    EXPECT_EQ(File(7), temp);

    ClickRow(10);
    responder.Answer({mrNo});
    for (QAction* a : form->findChild<QMenu*>(QStringLiteral("OptionListPopupMenu"))->actions())
        if (a->text() == QStringLiteral("保存(&U)")) a->trigger();
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("B  mineの個別オプション")));
    EXPECT_EQ(tabStop(mine), QStringLiteral("2"));
    responder.Answer({mrYes});
    Click("SaveBtn");
    EXPECT_EQ(tabStop(mine), QStringLiteral("6"));
    EXPECT_EQ(form->CurrentOptionType, 11);
}

// A set whose file is refused (not UTF-16 with its mark) is not marked loaded and keeps its row.
TEST_F(OptionSets, ARefusedFileIsNotMarkedLoaded) {
    const QString bad = testsupport::PathInHome(QStringLiteral("sets/bad.opt"));
    QDir().mkpath(QFileInfo(bad).absolutePath());
    testsupport::WriteFile(bad, "[OptionInfo]\r\nVersion=1\r\n");
    StoreRow(11, QStringLiteral("B  bad"), bad);
    Open();
    ASSERT_EQ(List()->topLevelItemCount(), 11);
    ClickRow(10);
    Click("SetOptionBtn");
    EXPECT_EQ(Mark(11), kSetUsable);
    EXPECT_EQ(Mark(2), kSetLoaded);
    EXPECT_EQ(form->CurrentOptionType, 2);
}

} // namespace

// The option-set list's pop-up: over the column header the list's own settings, over the rows the
// set commands, each part with its help topic; F1 opens the help of the page shown, and the list's
// font dialog answers F1 with its own topic.
TEST_F(OptionSets, TheListMenuByPlaceAndTheHelpOfF1) {
    HelpTopics help;
    Open();
    QMenu* menu = form->findChild<QMenu*>(QStringLiteral("OptionListPopupMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(PopupItems(menu, List()->header()->viewport(), QPoint(10, 5)),
              (QStringList{"ModifyColumnWidthPopItem", "FontPopItem", "M1_HelpPopItem"}));
    Pick(menu, "M1_HelpPopItem");
    const QPoint row = List()->visualItemRect(List()->topLevelItem(1)).center();
    EXPECT_EQ(PopupItems(menu, List()->viewport(), row),
              (QStringList{"SetPopItem", "AddPopItem", "DeletePopItem", "SaveCurOptionPopItem", "SavePopItem",
                           "Ext_OptionPopItem", "M2_HelpPopItem"}));
    Pick(menu, "M2_HelpPopItem");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(List(), Qt::Key_F1);
    form->SetActivePage(QStringLiteral("TabSheet_Color"));
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_EQ(help.Topics, (QList<int>{50002110, 50002120, 50002100, 50007000}));
    // The rows part's "設定(&Y)" is the button's command: the active window's set, with no window
    // open, cannot be loaded.
    form->SetActivePage(QStringLiteral("TabSheet_Set"));
    ClickRow(0);
    PopupItems(menu, List()->viewport(), List()->visualItemRect(List()->topLevelItem(0)).center());
    Pick(menu, "SetPopItem");
    EXPECT_EQ(responder.LastText(), QStringLiteral("このオプションは設定することができません。"));
    // The header part's font item opens the list-font dialog on this list.
    PopupItems(menu, List()->header()->viewport(), QPoint(10, 5));
    Pick(menu, "FontPopItem");
    TControlFontForm* font = ControlFontDatas().ControlFontForm;
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->ObjectListView, List());
    ASSERT_TRUE(QTest::qWaitForWindowActive(font));
    help.Topics.clear();
    QTest::keyClick(font, Qt::Key_F1);
    EXPECT_EQ(help.Topics, QList<int>{60807000});
    font->close();
}
