// The main window's settings in the registry: first-start defaults, clamps and fall-backs, toolbar and
// shortcut lists, folder histories, bookmark keys, recent files, the search history and the last search.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <set>

#include "M_CharCodes.h"
#include "M_WinPoses.h"
#include "M_Searchs.h"
#include "Mireza_Commands.h"
#include "foundation/Mireza_Datas.h"
#include "shell/Mireza_Datas.h"
#include "Mireza_ToolBtns.h"
#include "Regis_Dlgs.h"
#include "ScriptedResponder.h"
#include "Search_Datas.h"
#include "TestSupport.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/dialogs/SearchDataF.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "tools/RecentFilesF.h"

using testsupport::PathInHome;

namespace {

// The result ends in a backslash, so callers append a sub-key such as "Files\\" directly.
QString ControlsKey(const QString& Name) {
    return MirezaRegis().ControlsPath + Name + u'\\';
}
QString CommonKey(const QString& Name) {
    return MirezaRegis().CommonOptionPath + Name + u'\\';
}

// The image numbers of a list (-1 for a spacer).
std::vector<int32_t> Images(const TToolBtnList& List) {
    std::vector<int32_t> v;
    for (const TMenuItem* item : List)
        v.push_back(item ? item->ImageIndex : -1);
    return v;
}

// The factory lists as the shipped file holds them.
const std::vector<int32_t> kFactoryTop = {0,  1,  -1, 9,  15, 16, -1, 19, 29, -1,
                                          51, 53, 52, -1, 31, 32, 50, -1, 18};
const std::vector<int32_t> kFactoryLeft = {64, 65, 66, 73, -1, 80, 81, -1, 82, 83};
const std::vector<int32_t> kFactoryRight = {24, 25, 26, 27};
const std::vector<int32_t> kFactoryBottom = {84, 87, 86, -1, 91, 94, -1, 101, 113};

// Each test gets global state reset to known values, an open registry and forms of its own. The
// registry routines take no form as an argument: they reach these members through the global
// pointers set in SetUp, and the tests then look at the members for the result.
struct Settings : ::testing::Test {
    std::unique_ptr<QMainWindow> form = std::make_unique<QMainWindow>();
    TCommonOptionForm options;
    TRecentFilesForm recent;
    TSearchDataForm history;
    QRect area;

    void SetUp() override {
        // These objects are global and outlive a single test, so values left by an earlier test
        // would otherwise show up as results in the next one.
        ShellDatas() = TShellDatas{};
        ToolBtnDatas() = TToolBtnDatas{};
        ResetTempMenu();
        SearchState().SearchData_Temp = TSearchDatas{};
        TMirezaDatas& m = MirezaDatas();
        m.AppDataDir = PathInHome(QStringLiteral("data"));
        // Given without a closing slash on purpose, like the FSL folder below; the first-start
        // test expects both to come back with one.
        m.InitialCommonWorkDir = QStringLiteral("/w/common");
        m.InitialIndWorkDir = QStringLiteral("/w/ind/");
        m.InitialMemoFileDir = QStringLiteral("/w/memo/");
        m.InitialFSLDir = QStringLiteral("/w/fsl");
        // Left empty so that the first-start test sees the folder derived from InitialFSLDir and
        // not one that was already set.
        m.CurrentFSLDir.clear();
        m.MainForm = form.get();
        // The shipped factory files are copied into the data folder as at start-up.
        m.ExeDir = QStringLiteral(MRZA_RESOURCES_DIR);
        // The target folder has to exist, and ExeDir and AppDataDir have to be set, before
        // CopyAppData copies from one to the other.
        QDir().mkpath(m.AppDataDir + QStringLiteral("/Init"));
        CopyAppData();
        // The pointers refer to members of this fixture, so they are valid only until TearDown
        // sets them back to null.
        CommonOptionDatas().CommonOptionForm = &options;
        ToolFormsDatas().RecentFilesForm = &recent;
        SearchDialogsDatas().SearchDataForm = &history;
        // From here on reg() may be used. Tests write their stored values after this point and
        // then call the reading routine themselves.
        RegisOpen();
        SetUsePath();
        // The work area depends on the screen the tests run on, so expected window positions are
        // computed from it and not written as fixed numbers.
        GetScreenClientRect(area);
    }
    void TearDown() override {
        // The registry is closed and the global pointers are cleared while the members still
        // exist; gtest destroys them only after TearDown, so no global is left pointing at a dead
        // form.
        RegisClose();
        CommonOptionDatas().CommonOptionForm = nullptr;
        ToolFormsDatas().RecentFilesForm = nullptr;
        SearchDialogsDatas().SearchDataForm = nullptr;
        MirezaDatas().MainForm = nullptr;
        MirezaDatas().AppDataDir.clear();
        MirezaDatas().ExeDir.clear();
        ResetTempMenu();
    }
    // Dereferences the global registry object without a check, so it must be called only between
    // RegisOpen and RegisClose. The object has one current key: reads and writes go to whichever
    // key was opened last.
    TRegistry& reg() { return *AppRegistry(); }
};

} // namespace

TEST_F(Settings, FirstStartTakesTheDefaults) {
    RegisRead_AppStart();
    const int w = area.width(), h = area.height();
    // Three quarters of the work area, centred by a margin of one eighth on each side. An area of
    // 1920 x 1040 at the origin gives 240, 130, 1440 x 780.
    EXPECT_EQ(form->geometry(), QRect(area.x() + w / 8, area.y() + h / 8, w * 3 / 4, h * 3 / 4));
    EXPECT_EQ(Images(ToolBtnDatas().ShowToolBtnList_Top), kFactoryTop);
    EXPECT_EQ(Images(ToolBtnDatas().ShowToolBtnList_Left), kFactoryLeft);
    EXPECT_EQ(Images(ToolBtnDatas().ShowToolBtnList_Right), kFactoryRight);
    EXPECT_EQ(Images(ToolBtnDatas().ShowToolBtnList_Bottom), kFactoryBottom);
    EXPECT_EQ(FindCommandByTag(TempMenu(), 102)->ShortCut, scCtrl | 'O');
    EXPECT_EQ(options.FWorkDirList, QStringList{QStringLiteral("/w/ind/")});
    EXPECT_EQ(options.FMemoFileDirList, QStringList{QStringLiteral("/w/memo/")});
    const TShellDatas& s = ShellDatas();
    EXPECT_EQ(s.DSL_SizeRatio, 25);
    // The initial folder was set as "/w/common"; the closing slash is added on the way.
    EXPECT_EQ(MirezaDatas().CommonWorkDir, QStringLiteral("/w/common/"));
    EXPECT_EQ(MirezaDatas().CommonWorkDir, QStringLiteral("/w/common/"));
    EXPECT_EQ(MirezaDatas().CurrentFSLDir, QStringLiteral("/w/fsl/"));
    EXPECT_TRUE(s.ShowMsg_Finish_SaveDivided && s.DoShowConfirmWhenClosingForm);
    EXPECT_EQ(s.ConfirmWhenClosingType, 1);
    EXPECT_FALSE(s.DoUseTempMaxWindow);
    // TEdgeRect holds edges, not sizes, so its last two numbers are left plus width and top plus
    // height.
    EXPECT_EQ(s.UseTempMaxWindow, (TEdgeRect{area.x(), area.y(), area.x() + w, area.y() + h}));
    EXPECT_FALSE(s.DoDropToViewFile);
    EXPECT_TRUE(RegisRead_ShowOpenDlg());

    // The page names have to be filled in before the call. No page is stored, and the result is
    // index 1, not the first page.
    options.CommonOptionPages = {QStringLiteral("FileTabSheet"), QStringLiteral("WindowTabSheet")};
    RegisRead_CommonOptionPage();
    EXPECT_EQ(options.CommonOptionPageIndex, 1);
}

TEST_F(Settings, StoredBoundsAreKeptOnTheWorkArea) {
    // A fixed work area, independent of the real screen, so the expected rectangles can be written
    // out.
    const QRect r(0, 0, 1920, 1040);
    // A negative left or top moves to 0, and a size reaching past the edge is cut: left 100 leaves
    // 1920 - 100 = 1820 of the width 5000. The cut stops at 300 x 200: left 1800 would leave 120,
    // yet the width becomes 300 and the window reaches beyond the area. In the same way top 1000
    // gives height 200, not 40.
    const struct {
        int32_t left, top, width, height;
        QRect want;
    } cases[] = {
        {-50, 10, 800, 600, {0, 10, 800, 600}},   {100, -5, 5000, 600, {100, 0, 1820, 600}},
        {1800, 0, 400, 600, {1800, 0, 300, 600}}, {0, 1000, 800, 600, {0, 1000, 800, 200}},
        {0, 500, 800, 600, {0, 500, 800, 540}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(AppWindowStoredBounds(r, k.left, k.top, k.width, k.height), k.want)
            << k.left << "," << k.top;
}

TEST_F(Settings, StoredStateMaximisesOrMinimisesAtFirstActivation) {
    ASSERT_TRUE(reg().OpenKey(CommonKey(QStringLiteral("AppWindow")), true));
    // State 2 is applied to the window at once, while state 1, tried further down, only sets a
    // flag.
    reg().WriteInteger(QStringLiteral("AppWindowState"), 2);
    RegisRead_AppWindow();
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(ShellDatas().MinimizedWhenOpen);

    // The first window is maximised by now, so a new one is needed to show that state 1 leaves the
    // window state alone. The global pointer has to follow, because the old window is destroyed by
    // the assignment.
    form = std::make_unique<QMainWindow>();
    MirezaDatas().MainForm = form.get();
    // Opened again because the reading routine works on the same registry object and may have left
    // another key current.
    ASSERT_TRUE(reg().OpenKey(CommonKey(QStringLiteral("AppWindow")), true));
    reg().WriteInteger(QStringLiteral("AppWindowState"), 1);
    reg().WriteInteger(QStringLiteral("AppWindow_Left"), area.x() + 20);
    reg().WriteInteger(QStringLiteral("AppWindow_Top"), area.y() + 30);
    // 300 x 200 is the smallest size the bounds check lets through unchanged, so the stored
    // rectangle should come back as it is.
    reg().WriteInteger(QStringLiteral("AppWindow_Width"), 300);
    reg().WriteInteger(QStringLiteral("AppWindow_Height"), 200);
    reg().WriteInteger(QStringLiteral("DSL_SizeRaitio"), 400);
    RegisRead_AppWindow();
    EXPECT_EQ(form->windowState(), Qt::WindowNoState);
    // The window keeps its normal state and its stored bounds; the wish to start minimised is only
    // noted here.
    EXPECT_TRUE(ShellDatas().MinimizedWhenOpen);
    EXPECT_EQ(form->geometry(), QRect(area.x() + 20, area.y() + 30, 300, 200));
    // A share beyond 100 per cent is damaged: the default holds.
    EXPECT_EQ(ShellDatas().DSL_SizeRatio, 25);
}

TEST_F(Settings, WhatTheQuitWritesTheNextStartReads) {
    form->setGeometry(area.x() + 40, area.y() + 50, 320, 240);
    // A reference to the global object, so the assignment to s further down resets the global
    // settings too.
    TShellDatas& s = ShellDatas();
    MirezaDatas().CommonWorkDir = QStringLiteral("/c/");
    MirezaDatas().CurrentIndWorkDir = QStringLiteral("/i/");
    s.ShowMsg_Finish_SaveDivided = false;
    s.ConfirmWhenClosingType = 2;
    s.DSL_SizeRatio = 40;
    MirezaDatas().CurrentFSLDir = QStringLiteral("/f/");
    // The first path contains "<+>" within its text and has to come back as one entry, not split
    // in two.
    options.FWorkDirList = {QStringLiteral("/a/<+>/b/"), QStringLiteral("/c/")};
    options.FMemoFileDirList = {QStringLiteral("/m/")};
    ToolBtnDatas().ShowToolBtnList_Top = {FindItemByImageIndex(TempMenu(), 5), nullptr};
    ToolBtnDatas().ToolBarFlatBtn = false;
    FindCommandByTag(TempMenu(), 120)->ShortCut = scCtrl | scShift | 'Q';
    // Command 101 has Ctrl+N built in. Removing it checks that a removed key stays removed after a
    // restart and is not replaced by the built-in one.
    FindCommandByTag(TempMenu(), 101)->ShortCut = 0;
    // Fills all four lists from the factory file, so it has to run before the top list gets its
    // own content. Left, right and bottom need content as well: a list stored empty would make the
    // next reading fall back to the factory lists for all four.
    SetInitShowToolBtnList();
    ToolBtnDatas().ShowToolBtnList_Top = {FindItemByImageIndex(TempMenu(), 5), nullptr};
    // Writes the whole set in one call, as at the end of a session; the rest of the test plays the
    // next start.
    RegisWrite_AppQuit();
    // The menu's keys as stored: only commands with a key are written.
    ASSERT_TRUE(reg().OpenKey(ControlsKey(QStringLiteral("ShortCut")), false));
    EXPECT_EQ(reg().ReadInteger(QStringLiteral("120")), scCtrl | scShift | 'Q');
    EXPECT_FALSE(reg().ValueExists(QStringLiteral("103")));

    // Everything in memory is put back to its initial state, so the values checked below can only
    // have come from the registry.
    s = TShellDatas{};
    MirezaDatas().CurrentFSLDir.clear();
    ToolBtnDatas() = TToolBtnDatas{};
    // Gives the commands their built-in keys again, Ctrl+N for 101 included, which the reading
    // then has to take away.
    ResetTempMenu();
    options = TCommonOptionForm{};
    // A window without the stored geometry, so the rectangle below shows what the reading did.
    form = std::make_unique<QMainWindow>();
    MirezaDatas().MainForm = form.get();
    RegisRead_AppStart();
    EXPECT_EQ(form->geometry(), QRect(area.x() + 40, area.y() + 50, 320, 240));
    EXPECT_EQ(MirezaDatas().CommonWorkDir, QStringLiteral("/c/"));
    EXPECT_EQ(MirezaDatas().CurrentIndWorkDir, QStringLiteral("/i/"));
    EXPECT_FALSE(ShellDatas().ShowMsg_Finish_SaveDivided);
    EXPECT_EQ(ShellDatas().ConfirmWhenClosingType, 2);
    EXPECT_EQ(ShellDatas().DSL_SizeRatio, 40);
    EXPECT_EQ(MirezaDatas().CurrentFSLDir, QStringLiteral("/f/"));
    EXPECT_EQ(options.FWorkDirList, (QStringList{QStringLiteral("/a/<+>/b/"), QStringLiteral("/c/")}));
    // The null entry was stored as a spacer and is kept even at the end of the list.
    EXPECT_EQ(Images(ToolBtnDatas().ShowToolBtnList_Top), (std::vector<int32_t>{5, -1}));
    EXPECT_EQ(Images(ToolBtnDatas().ShowToolBtnList_Bottom), kFactoryBottom);
    EXPECT_FALSE(ToolBtnDatas().ToolBarFlatBtn);
    EXPECT_EQ(FindCommandByTag(TempMenu(), 120)->ShortCut, scCtrl | scShift | 'Q');
    // Every command without a stored key has none, also those built with one.
    EXPECT_EQ(FindCommandByTag(TempMenu(), 101)->ShortCut, 0);
}

TEST_F(Settings, AnIncompleteToolbarListFallsBackToTheFactoryListsForAllFour) {
    // Writes a list in its stored form: "Count" and one value for each position, named "0", "1"
    // and so on. The count is passed separately so that it can disagree with the values.
    const auto store = [&](const QString& name, std::initializer_list<int32_t> values, int32_t count) {
        ASSERT_TRUE(reg().OpenKey(ControlsKey(name), true));
        reg().WriteInteger(QStringLiteral("Count"), count);
        int32_t i = 0;
        for (int32_t v : values) {
            // -99 leaves a gap: the value is not written but its position is still used up. {3,
            // -99, 4} therefore writes "0" = 3 and "2" = 4.
            if (v != -99) reg().WriteInteger(QString::number(i), v);
            ++i;
        }
    };
    store(QStringLiteral("ToolBar_Top"), {3, 4}, 2);
    store(QStringLiteral("ToolBar_Left"), {3, -99, 4}, 3); // value "1" missing
    store(QStringLiteral("ToolBar_Right"), {3}, 1);
    store(QStringLiteral("ToolBar_Bottom"), {3}, 1);
    // Only the left list has a gap, yet the complete top list {3, 4} is discarded with it. The
    // toolbars are taken from the registry together or not at all.
    RegisRead_ToolBar();
    EXPECT_EQ(Images(ToolBtnDatas().ShowToolBtnList_Top), kFactoryTop);
    EXPECT_EQ(Images(ToolBtnDatas().ShowToolBtnList_Left), kFactoryLeft);

    // A complete set with an image number no command has: that button alone is left out.
    store(QStringLiteral("ToolBar_Left"), {3, 9999, 4}, 3);
    // The left list is complete now, because 9999 filled the gap at "1". So the top list stored at
    // the beginning, unchanged since, is accepted this time.
    RegisRead_ToolBar();
    EXPECT_EQ(Images(ToolBtnDatas().ShowToolBtnList_Top), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(Images(ToolBtnDatas().ShowToolBtnList_Left), (std::vector<int32_t>{3, 4}));

    // An empty list is stored as an empty key, which the next reading does not accept.
    ToolBtnDatas().ShowToolBtnList_Right.clear();
    // Stores all four lists again, with only the right one empty; this is enough to make the next
    // reading refuse the set.
    RegisWrite_ToolBar();
    ASSERT_TRUE(reg().OpenKey(ControlsKey(QStringLiteral("ToolBar_Right")), false));
    // Not even "Count" is written for an empty list, so on reading it can't be told from a list
    // that was never stored.
    EXPECT_TRUE(reg().GetValueNames().isEmpty());
    RegisRead_ToolBar();
    EXPECT_EQ(Images(ToolBtnDatas().ShowToolBtnList_Right), kFactoryRight);
}

TEST_F(Settings, AMissingOrDamagedFactoryFile) {
    const QString file = MirezaDatas().AppDataDir + QStringLiteral("/Init/MZ_Init.tba");
    // A list with one spacer differs from the factory list, so the size check after the failed
    // loading shows that it was left untouched.
    ToolBtnDatas().ShowToolBtnList_Top = {nullptr};
    QFile::remove(file);
    {
        // The block limits this responder to the one expected message, so the message count starts
        // at zero.
        ScriptedResponder responder;
        // A file that can't be opened is reported with its full path in an error message, and the
        // lists keep what they had.
        SetInitShowToolBtnList();
        ASSERT_EQ(responder.Shown.size(), 1u);
        EXPECT_EQ(responder.LastText(), QStringLiteral("ツールバーボタンの初期化ファイル\r\n") + file +
                                            QStringLiteral("\r\nを開くことができません。"));
        EXPECT_EQ(responder.Shown[0].DlgType, mtError);
    }
    EXPECT_EQ(ToolBtnDatas().ShowToolBtnList_Top.size(), 1u);

    // A wrong mark leaves that list empty and the next one reads on; a cut-off file ends the reading.
    QByteArray bytes;
    // Eleven numbers of four bytes each in the byte order of the machine. From them the left list
    // takes 0, -1 and 7, the right one 24 and the bottom one 84.
    for (int32_t v : {12345, 20000, 0, -1, 7, 20001, 30000, 24, 99999, 40000, 84})
        bytes.append(reinterpret_cast<const char*>(&v), 4);
    // Two bytes are too few for another number, so the file ends in the middle of one. The length
    // is given explicitly, so no closing zero byte is added.
    bytes.append("\x01\x02", 2);
    testsupport::WriteFile(file, bytes);
    SetInitShowToolBtnList();
    EXPECT_TRUE(ToolBtnDatas().ShowToolBtnList_Top.empty());
    // The left list reads on after the top's wrong mark.
    EXPECT_EQ(Images(ToolBtnDatas().ShowToolBtnList_Left), (std::vector<int32_t>{0, -1, 7}));
    EXPECT_EQ(Images(ToolBtnDatas().ShowToolBtnList_Right), (std::vector<int32_t>{24}));
    EXPECT_EQ(Images(ToolBtnDatas().ShowToolBtnList_Bottom), (std::vector<int32_t>{84}));
}

TEST_F(Settings, ShortcutKeysFromTheRegistry) {
    // Creates the key but puts nothing in it. An empty key doesn't count as a stored set, so the
    // built-in keys stay.
    ASSERT_TRUE(reg().OpenKey(ControlsKey(QStringLiteral("ShortCut")), true));
    RegisRead_ShortCut();
    EXPECT_EQ(FindCommandByTag(TempMenu(), 101)->ShortCut, scCtrl | 'N');

    // A single stored value is enough to make the registry decide for all commands: 153 gets its
    // key and 101, which has no value, loses Ctrl+N.
    reg().WriteInteger(QStringLiteral("153"), scAlt | 0x70);
    RegisRead_ShortCut();
    EXPECT_EQ(FindCommandByTag(TempMenu(), 153)->ShortCut, scAlt | 0x70);
    EXPECT_EQ(FindCommandByTag(TempMenu(), 101)->ShortCut, 0);

    // A value name that is no number is reported; the keys set before it stay.
    ASSERT_TRUE(reg().OpenKey(ControlsKey(QStringLiteral("ShortCut")), true));
    reg().WriteInteger(QStringLiteral("abc"), 1);
    ScriptedResponder responder;
    // The bad name leads to one message that names the routine; no exception reaches the caller.
    RegisRead_ShortCut();
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("Regis_Dlgs -> RegisRead_ShortCut\r\n")));
    EXPECT_EQ(FindCommandByTag(TempMenu(), 153)->ShortCut, scAlt | 0x70);
}

TEST_F(Settings, StoredShortcutsMapToKeySequences) {
    // A stored code has the virtual-key number in its low byte and the sc flags for Ctrl, Shift
    // and Alt above it. 0x70 is F1, 0x09 Tab, 0x2E Delete and 0xBC the comma key.
    const struct {
        uint16_t code;
        QKeySequence seq;
    } cases[] = {
        {scCtrl | 'N', QKeySequence(Qt::CTRL | Qt::Key_N)},
        {scCtrl | scShift | 0x09, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
        {scAlt | 0x70, QKeySequence(Qt::ALT | Qt::Key_F1)},
        {0x2E, QKeySequence(Qt::Key_Delete)},
        {scCtrl | 0xBC, QKeySequence(Qt::CTRL | Qt::Key_Comma)},
    };
    // Both directions are checked, since a key changed by the user has to be stored with the same
    // code it is later read from.
    for (const auto& k : cases) {
        EXPECT_EQ(ShortCutToKeySequence(k.code), k.seq) << k.code;
        EXPECT_EQ(KeySequenceToShortCut(k.seq), k.code) << k.code;
    }
    EXPECT_TRUE(ShortCutToKeySequence(0).isEmpty());
    // 0xFF stands for no key here, and the Ctrl flag alone makes no shortcut, so the whole
    // sequence is empty.
    EXPECT_TRUE(ShortCutToKeySequence(scCtrl | 0xFF).isEmpty());
}

TEST_F(Settings, CommandAndImageNumbersAreUnique) {
    std::set<int32_t> tags, images;
    int32_t commands = 0;
    // A std::function, because the walk calls itself for submenus and a lambda held by auto can't
    // name itself in its own body.
    std::function<void(const TMenuItem&)> walk = [&](const TMenuItem& m) {
        for (int32_t i = 0; i < m.Count(); ++i) {
            const TMenuItem& item = *m.Item(i);
            // Separators are not commands, so they take no part in the number checks.
            if (item.Caption == QLatin1String("-")) continue;
            EXPECT_GT(item.Tag, 0) << item.Name.toStdString();
            // insert reports false for a number already in the set. This matters because shortcuts
            // are stored by Tag and toolbar buttons by ImageIndex, so two commands sharing a
            // number could not be told apart on reading.
            EXPECT_TRUE(tags.insert(item.Tag).second) << item.Name.toStdString();
            // A negative index means that the item has no image; many items may share it.
            if (item.ImageIndex >= 0) {
                EXPECT_TRUE(images.insert(item.ImageIndex).second) << item.Name.toStdString();
            }
            // Only items without children count as commands, but submenus go through the number
            // checks too.
            if (item.Count() == 0) ++commands;
            walk(item);
        }
    };
    walk(TempMenu());
    EXPECT_EQ(TempMenu().Count(), 12);
    EXPECT_GT(commands, 0);
}

TEST_F(Settings, FolderHistoriesAndBookmarkKeys) {
    // The folder is stored with a closing slash, so this call and the next name the same one and
    // leave a single entry.
    RegisWrite_HistoryDir(QStringLiteral("/data"));
    RegisWrite_HistoryDir(QStringLiteral("/data/"));
    RegisWrite_HistoryDir(QStringLiteral("/Data")); // names differ by case on this platform
    ASSERT_TRUE(
        reg().OpenKey(ControlsKey(QStringLiteral("Explorer_History")) + QStringLiteral("Items\\"), false));
    EXPECT_EQ(reg().ReadInteger(QStringLiteral("Count")), 2);
    // Entries are numbered from 1 and the newest has the highest number.
    EXPECT_EQ(reg().ReadString(QStringLiteral("1")), QStringLiteral("/data/"));
    EXPECT_EQ(reg().ReadString(QStringLiteral("2")), QStringLiteral("/Data/"));

    // With nothing stored the result is an empty string, not a default folder.
    EXPECT_TRUE(RegisRead_RecentDir().isEmpty());
    RegisWrite_RecentDir(QStringLiteral("/r/"));
    RegisWrite_DropFileDir(QStringLiteral("/d/"));
    EXPECT_EQ(RegisRead_RecentDir(), QStringLiteral("/r/"));
    EXPECT_EQ(RegisRead_DropFileDir(), QStringLiteral("/d/"));

    const QString base = ControlsKey(QStringLiteral("BookMark"));
    // No bookmark key exists yet, so the first one would be "0".
    EXPECT_EQ(GetKeyName_BookMark(QStringLiteral("/x")), base + QStringLiteral("0\\"));
    // Two bookmark keys are built by hand. Value "0" holds the file name by which a key is found,
    // and value "5" is a marker that lets the test recognise the content after the key has moved.
    for (const char* k : {"0", "1"}) {
        ASSERT_TRUE(reg().OpenKey(base + QString::fromLatin1(k) + u'\\', true));
        reg().WriteString(QStringLiteral("0"), QStringLiteral("/file") + QString::fromLatin1(k));
        reg().WriteInteger(QStringLiteral("5"), 5);
    }
    ASSERT_TRUE(reg().OpenKey(base + QStringLiteral("FileIndex\\"), true));
    // The name for an unknown file is the number of sub-keys. "0", "1" and "FileIndex" make three,
    // so it is "3" although "2" is free.
    EXPECT_EQ(GetKeyName_BookMark(QStringLiteral("/x")), base + QStringLiteral("3\\"));
    EXPECT_EQ(GetKeyName_BookMark(QStringLiteral("/file1")), base + QStringLiteral("1\\"));
    // Deleting the bookmarks of a file that has none must not touch the key of another file.
    DeleteReg_BookMark(QStringLiteral("/x"));
    EXPECT_TRUE(reg().KeyExists(base + QStringLiteral("1\\")));

    ChangeFileName_BookMark(QStringLiteral("/file1"), QStringLiteral("/new"));
    EXPECT_FALSE(reg().KeyExists(base + QStringLiteral("1\\")));
    // The key moved to the name a new key would take ("3": three sub-keys were there).
    const QString moved = GetKeyName_BookMark(QStringLiteral("/file1"));
    EXPECT_EQ(moved, base + QStringLiteral("3\\"));
    // Opened without permission to create, so the key has to exist already; the 5 read from it
    // shows that the values moved along.
    ASSERT_TRUE(reg().OpenKey(moved, false));
    EXPECT_EQ(reg().ReadInteger(QStringLiteral("5")), 5);
    DeleteReg_BookMark(QStringLiteral("/file0"));
    EXPECT_FALSE(reg().KeyExists(base + QStringLiteral("0\\")));
}

TEST_F(Settings, NothingHappensWithoutTheRegistryObject) {
    // From here to the RegisOpen at the end reg() must not be called. The routines have to cope by
    // themselves and return their neutral result.
    RegisClose();
    ShellDatas().DSL_SizeRatio = 33;
    RegisRead_AppStart();
    RegisWrite_AppQuit();
    // A reading that got as far as its defaults would have set this to 25, so 33 shows that the
    // setting was not touched.
    EXPECT_EQ(ShellDatas().DSL_SizeRatio, 33);
    EXPECT_TRUE(RegisRead_ShowOpenDlg());
    TToolBtnList list;
    EXPECT_FALSE(RegisRead_ToolBarA(QStringLiteral("ToolBar_Top"), &list));
    EXPECT_TRUE(GetKeyName_BookMark(QStringLiteral("/x")).isEmpty());
    EXPECT_TRUE(RegisRead_UseDir(QStringLiteral("0")).isEmpty());
    // 0 means that nothing was stored; with the registry open the call returns 2 for a new file
    // and 1 for one already listed.
    EXPECT_EQ(RegisAdd_RecentFiles({QStringLiteral("/f"), ccUTF8, 1.0}), 0);
    // Opened again so that TearDown finds the registry in the state it has after the other tests.
    RegisOpen();
}

// ---- recent files

namespace {
// Gives the text of one cell through the form's own Column. Row is not checked, so a test asserts
// the number of rows first.
QString Column(const TRecentFilesForm& F, size_t Row, int32_t K) {
    return F.Column(F.RecentFilesListView[Row], K);
}
} // namespace

TEST_F(Settings, RecentFilesNewestFirstAndOnce) {
    const QString a = PathInHome(QStringLiteral("docs/a.txt")), b = PathInHome(QStringLiteral("docs/b.txt"));
    testsupport::WriteFile(a, QByteArray(1500, 'x'));
    // The first file exists on disk with 1500 bytes while the second is never created, so the rows
    // show both cases.
    EXPECT_EQ(RegisAdd_RecentFiles({a, ccShift_JIS, 46000.5}), 2);
    EXPECT_EQ(RegisAdd_RecentFiles({b, ccUTF8, 46001.25}), 2);
    // Adding a file again doesn't reuse its old number: it becomes entry 3 and entry 1 is emptied.
    EXPECT_EQ(RegisAdd_RecentFiles({a, ccUTF8, 46002.0}), 1);
    ASSERT_TRUE(reg().OpenKey(ControlsKey(QStringLiteral("RecentFiles")) + QStringLiteral("Files\\"), false));
    // Count is the highest number given out, not the number of files: two files remain, numbered 2
    // and 3, with a gap at 1.
    EXPECT_EQ(reg().ReadInteger(QStringLiteral("Count")), 3);
    EXPECT_TRUE(reg().ReadString(QStringLiteral("1_No")).isEmpty());
    EXPECT_EQ(reg().ReadString(QStringLiteral("3_No")), QStringLiteral("3"));
    EXPECT_EQ(reg().ReadString(QStringLiteral("3_Time")), QStringLiteral("46002"));

    // This instance has a open: its number shows in the first column.
    RegisWrite_OpenFile(a, OwnAppHandle());
    RegisRead_RecentFiles();
    ASSERT_EQ(recent.RecentFilesListView.size(), 2u);
    EXPECT_EQ(recent.RecentFilesListView[0].Caption, QStringLiteral("1"));
    EXPECT_EQ(Column(recent, 0, 1), QString::number(RegisRead_AppNumber(OwnAppHandle())));
    EXPECT_FALSE(Column(recent, 0, 1).isEmpty());
    EXPECT_TRUE(Column(recent, 1, 1).isEmpty());
    EXPECT_EQ(Column(recent, 0, 9), a);
    EXPECT_EQ(Column(recent, 0, 2), QStringLiteral("a.txt"));
    EXPECT_EQ(Column(recent, 0, 3), PathInHome(QStringLiteral("docs")) + u'/');
    EXPECT_EQ(Column(recent, 0, 4), QStringLiteral("TXT"));
    // Sizes are rounded up: 1500 / 1024 is about 1.46 and shows as 2 KB.
    EXPECT_EQ(Column(recent, 0, 6), QStringLiteral("2 KB"));
    EXPECT_EQ(Column(recent, 0, 10), QString::number(GetCharCodeIndex(ccUTF8, false)));
    EXPECT_NE(Column(recent, 0, 12), QStringLiteral("0"));
    // b does not exist: no size, no write time, "0" as its raw time.
    EXPECT_EQ(Column(recent, 1, 9), b);
    EXPECT_TRUE(Column(recent, 1, 6).isEmpty());
    EXPECT_TRUE(Column(recent, 1, 8).isEmpty());
    EXPECT_EQ(Column(recent, 1, 12), QStringLiteral("0"));

    // Written back, the first row gets the highest number and comes first again.
    RegisWrite_RecentFiles();
    // Emptied so that the rows checked below come from the registry and are not left over from the
    // first reading.
    recent.RecentFilesListView.clear();
    RegisRead_RecentFiles();
    ASSERT_EQ(recent.RecentFilesListView.size(), 2u);
    EXPECT_EQ(Column(recent, 0, 9), a);
    EXPECT_EQ(Column(recent, 1, 9), b);
}

TEST_F(Settings, RecentFilesSkipsIncompleteAndRepeatedEntriesAndStopsAtTheLimit) {
    ASSERT_TRUE(reg().OpenKey(ControlsKey(QStringLiteral("RecentFiles")) + QStringLiteral("Files\\"), true));
    // Writes one entry by hand. A null number leaves the "No" value out altogether, which is not
    // the same as an empty text, and the time is deliberately no number.
    const auto entry = [&](int32_t n, const QString& no, const QString& file) {
        const QString p = QString::number(n) + u'_';
        if (!no.isNull()) reg().WriteString(p + QStringLiteral("No"), no);
        reg().WriteString(p + QStringLiteral("FileName"), file);
        reg().WriteString(p + QStringLiteral("CC-No"), QStringLiteral("1"));
        reg().WriteString(p + QStringLiteral("Time"), QStringLiteral("x"));
    };
    entry(1, QStringLiteral("1"), QStringLiteral("/same"));
    entry(2, QString(), QStringLiteral("/noNo"));
    entry(3, QStringLiteral("3"), QStringLiteral("/same"));
    entry(4, QStringLiteral("4"), QStringLiteral("/other"));
    reg().WriteInteger(QStringLiteral("Count"), 4);
    // Reads from entry 4 downwards: "/other" is taken, then "/same" from entry 3. Entry 2 has no
    // number and entry 1 repeats a file already listed, so two rows remain.
    RegisRead_RecentFiles();
    ASSERT_EQ(recent.RecentFilesListView.size(), 2u);
    EXPECT_EQ(Column(recent, 0, 9), QStringLiteral("/other"));
    EXPECT_EQ(Column(recent, 1, 9), QStringLiteral("/same"));
    // Column 11 keeps the stored text as it was, while column 7 shows a readable time made from
    // it.
    EXPECT_EQ(Column(recent, 1, 11), QStringLiteral("x"));
    EXPECT_FALSE(Column(recent, 1, 7).isEmpty()); // not a number: the present moment

    // With a limit of 1 only the newest entry is taken. The list is built anew at each reading, so
    // the second row from before is gone.
    CommonOptionDatas().RecentFileListNum = 1;
    RegisRead_RecentFiles();
    EXPECT_EQ(recent.RecentFilesListView.size(), 1u);
    // The limit is global and SetUp doesn't set it, so a 1 left here would shorten the lists of
    // later tests.
    CommonOptionDatas().RecentFileListNum = 128;

    ASSERT_TRUE(reg().OpenKey(ControlsKey(QStringLiteral("RecentFiles")) + QStringLiteral("Files\\"), true));
    // A count of 0 empties the list on screen, unlike the search history, which keeps its rows in
    // that case.
    reg().WriteInteger(QStringLiteral("Count"), 0);
    RegisRead_RecentFiles();
    EXPECT_TRUE(recent.RecentFilesListView.empty());
}

// ---- search history and the last search

TEST_F(Settings, TheLastSearchKeepsItsResetValuesWhenNothingIsStored) {
    ResetSearchData(SearchState().SearchData_Temp);
    // A word that no default would produce, so it shows whether the reading overwrote anything.
    SearchState().SearchData_Temp.sdOriginalSearchWord = QStringLiteral("kept");
    RegisRead_SearchData_Temp();
    EXPECT_EQ(SearchState().SearchData_Temp.sdOriginalSearchWord, QStringLiteral("kept"));
    EXPECT_TRUE(SearchState().SearchData_Temp.sdCharacterSearching);
}

TEST_F(Settings, TheLastSearchStoresTheReplacementSetOnlyForReplacingKinds) {
    const QString wordFile = PathInHome(QStringLiteral("w.txt"));
    // The text has line ends before, between and after its two words, so that inner and outer ones
    // can be told apart after the reading.
    testsupport::WriteFile(wordFile, "\r\nab\r\ncd\r\n");
    // Each kind is run through the same write and read; for stSearch the stored delete setting
    // lacks its RW part.
    const struct {
        TSearchType type;
        bool replacing;
        const char* delCRLF;
    } cases[] = {{TSearchType::stReplace, true, "SW:A/RW:B"},
                 {TSearchType::stSearch, false, "SW:A"},
                 {TSearchType::stFolderReplace, true, "SW:A/RW:B"}};
    for (const auto& k : cases) {
        TSearchDatas& d = SearchState().SearchData_Temp;
        ResetSearchData(d);
        d.sdSearchType = int32_t(k.type);
        d.sdIsSearchWordFile = true;
        d.sdOriginalSearchWordFile = wordFile;
        // Four characters: x, a backslash, t and y. They become a tab only when the word is
        // prepared for use, because control codes in the replacement are switched on below.
        d.sdOriginalReplaceWord = QStringLiteral("x\\ty");
        d.sdReplace_ReplaceCtrlCode = true;
        // The sets are stored as letters: 1 for the search word gives "SW:A" and 2 for the
        // replacement gives "RW:B".
        d.sdSearchSW_DeleteCodeSet = 1;
        d.sdSearchRW_DeleteCodeSet = 2;
        d.sdRegExpOptions = 6;
        RegisWrite_SearchData_Temp();
        ASSERT_TRUE(
            reg().OpenKey(ControlsKey(QStringLiteral("SearchData")) + QStringLiteral("Temp\\"), false));
        EXPECT_EQ(reg().ReadBool(QStringLiteral("ReplaceSearching")), k.replacing);
        EXPECT_EQ(reg().ReadString(QStringLiteral("SWRW_Del_CRLF")), QString::fromUtf8(k.delCRLF));
        // For a word taken from a file only the path is stored, marked with "<F>", not the text of
        // the file.
        EXPECT_EQ(reg().ReadString(QStringLiteral("SearchWord")), QStringLiteral("<F>") + wordFile);

        // d refers to the global object, so this wipes the search that was just written and the
        // reading has to restore it all.
        d = TSearchDatas{};
        // The word is taken from the file again at this point, so the file must still exist.
        // "\r\nab\r\ncd\r\n" becomes "abcd" between two \x7F characters.
        RegisRead_SearchData_Temp();
        EXPECT_EQ(d.sdSearchType, int32_t(k.type));
        EXPECT_TRUE(d.sdIsSearchWordFile);
        EXPECT_EQ(d.sdOriginalSearchWordFile, wordFile);
        // The word file's inner line ends go, those at its edges stay.
        EXPECT_EQ(d.sdUseOriginalSearchWord, QStringLiteral("\x7F"
                                                            "abcd\x7F"));
        // Holds for stSearch too: the replacement word comes back even though its delete setting
        // was not stored.
        EXPECT_EQ(d.sdUseOriginalReplaceWord, QStringLiteral("x\ty"));
        EXPECT_EQ(d.sdRegExpOptions, 6);
        EXPECT_EQ(d.sdReplaceSearching, k.replacing);
    }
}

TEST_F(Settings, SearchHistoryRoundTripAndSkips) {
    ASSERT_TRUE(reg().OpenKey(ControlsKey(QStringLiteral("SearchData")) + QStringLiteral("Datas\\"), true));
    // Writes a complete history entry. A null text leaves its value out, which is how an
    // incomplete entry is made.
    const auto entry = [&](int32_t n, const QString& type, const QString& word, const QString& skip) {
        const QStringList values = {QString::number(n),
                                    type,
                                    word,
                                    QStringLiteral("<T>r\tr"),
                                    QStringLiteral("○"),
                                    QStringLiteral("×"),
                                    QStringLiteral("×"),
                                    QStringLiteral("○"),
                                    QStringLiteral("SW:R/RW:0"),
                                    QStringLiteral("×"),
                                    QStringLiteral("○"),
                                    QStringLiteral("10,000"),
                                    QStringLiteral("IM"),
                                    QStringLiteral("SW:A"),
                                    skip,
                                    QStringLiteral("12"),
                                    QStringLiteral("ab"),
                                    QStringLiteral("×"),
                                    QStringLiteral("46000.5")};
        // Matched with the list above by position, so an addition or a move in one list needs the
        // same in the other, and the 19 in the loop has to follow.
        const char* suffixes[] = {"No",
                                  "SearchType",
                                  "SearchWord",
                                  "ReplaceWord",
                                  "Character",
                                  "English",
                                  "Word",
                                  "Regular_Expression",
                                  "SWRW_Rep_Ctrl",
                                  "ReplaceRegular_Expression",
                                  "Replace:Undo",
                                  "SearchAnalysisRangeCharCount",
                                  "RegExpOptions",
                                  "SWRW_Del_CRLF",
                                  "Skip",
                                  "SkipCode",
                                  "SkipChars",
                                  "SkipCRLF",
                                  "StartTimeA"};
        for (int i = 0; i < 19; ++i)
            if (!values[i].isNull())
                reg().WriteString(QString::number(n) + u'_' + QString::fromLatin1(suffixes[i]), values[i]);
    };
    entry(1, QStringLiteral("R"), QStringLiteral("<T>a b"), QStringLiteral("○"));
    entry(2, QStringLiteral("S"), QStringLiteral("<T>older"), QString());         // "Skip" missing
    entry(3, QStringLiteral("R"), QStringLiteral("<T>a b"), QStringLiteral("○")); // the same search again
    entry(4, QStringLiteral("S"), QStringLiteral("<F>/gone.txt"), QStringLiteral("×"));
    reg().WriteInteger(QStringLiteral("Count"), 4);

    // Reads from entry 4 downwards: 4 is listed first and 3 second. Entry 2 is skipped for its
    // missing value and 1 because it repeats 3, so two rows remain.
    RegisRead_SearchData();
    ASSERT_EQ(history.SearchDataListView.size(), 2u);
    const TListRow& first = history.SearchDataListView[0];
    EXPECT_EQ(first.Caption, QStringLiteral("1"));
    // The display puts a blank after the mark, which the stored form lacks. The entry is listed
    // although its word file doesn't exist.
    EXPECT_EQ(history.Column(first, 2), QStringLiteral("<F> /gone.txt"));
    EXPECT_TRUE(history.Column(first, 3).isEmpty()); // not a replacement
    const TListRow& second = history.SearchDataListView[1];
    // Blanks and control codes are shown as hexadecimal numbers in brackets, a blank as [20] and a
    // tab as [09], so they can be seen in the list.
    EXPECT_EQ(history.Column(second, 2), QStringLiteral("<T> a[20]b"));
    EXPECT_EQ(history.Column(second, 3), QStringLiteral("<T> r[09]r"));
    // Column 20 keeps the word in its stored form, without the changes made for display.
    EXPECT_EQ(history.Column(second, 20), QStringLiteral("<T>a b"));
    EXPECT_EQ(history.SearchDatas[1].sdRegExpOptions, 6);
    // Stored as "10,000": the grouping comma is accepted on reading.
    EXPECT_EQ(history.SearchDatas[1].sdSearchAnalysisRangeCharCount, 10000);
    EXPECT_TRUE(history.SearchDatas[1].sdReplace_SearchCtrlCode);
    // Filling the list from the registry doesn't count as a change by the user.
    EXPECT_FALSE(history.SearchDataListChanged);

    // Raised by hand so that the test can see the writing routine lower it.
    history.SearchDataListChanged = true;
    RegisWrite_SearchData();
    EXPECT_FALSE(history.SearchDataListChanged);
    ASSERT_TRUE(reg().OpenKey(ControlsKey(QStringLiteral("SearchData")) + QStringLiteral("Datas\\"), false));
    EXPECT_EQ(reg().ReadInteger(QStringLiteral("Count")), 2);
    // The first row, which is the newest, gets the highest number, so the order survives the next
    // reading from the top number down.
    EXPECT_EQ(reg().ReadString(QStringLiteral("2_SearchWord")), QStringLiteral("<F>/gone.txt"));
    // Written back without the comma, so the stored form becomes a plain number.
    EXPECT_EQ(reg().ReadString(QStringLiteral("1_SearchAnalysisRangeCharCount")), QStringLiteral("10000"));
    // The registry held four entries before; those beyond the new count of 2 must not stay behind.
    EXPECT_FALSE(reg().ValueExists(QStringLiteral("3_No")));

    // A stored count of 0 leaves the list as it is.
    reg().WriteInteger(QStringLiteral("Count"), 0);
    RegisRead_SearchData();
    EXPECT_EQ(history.SearchDataListView.size(), 2u);
}

TEST_F(Settings, TheDataFolderGoesIntoTheFirstRunKeyOnlyWhenItExists) {
    MirezaDatas().AppDataDir = QStringLiteral("/data/dir");
    const QString key = MirezaRegis().DataPath + QStringLiteral("InitialWorkDir\\");
    // The key doesn't exist yet, so this call writes nothing and must not create it.
    RegisWrite_AppDataDir();
    EXPECT_FALSE(reg().KeyExists(key));
    // Once the key has been created, even empty, the same call stores the folder in it under the
    // name "4".
    ASSERT_TRUE(reg().OpenKey(key, true));
    RegisWrite_AppDataDir();
    ASSERT_TRUE(reg().OpenKey(key, false));
    EXPECT_EQ(reg().ReadString(QStringLiteral("4")), QStringLiteral("/data/dir"));
}
