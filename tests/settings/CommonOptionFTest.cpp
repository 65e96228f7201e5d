// The application options holder: the values an empty or damaged store gives, the key written back
// whole, a failed write, the dialog's controls in both directions, and what taking the options pushes
// into the main window, the search object and the result list, here and in another instance.
#include <gtest/gtest.h>

#include <QFont>

#include "TestSupport.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/editing/Editors_ControlProps.h"
#include "editor/store/Editors_Datas.h"
#include "editor/store/Editors_Types.h"
#include "editor/view/Editors_Options.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_FileNames.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "platform/Registry.h"
#include "search/M_Searchs.h"
#include "settings/CommonOptionF.h"

namespace {

// The main window and its windows as the holder sees them, recording what it is asked.
struct TRecordingHost : TCommonOptionHost {
    // Each recorded call is one string, in the order made, so a test can compare the whole list
    // and catch a wrong order as well as a missing call. The four const queries leave no entry,
    // and what they answer comes from the fields below.
    QStringList Calls;
    // The defaults describe a running main window with its tab strip visible and no work-file
    // panel open. FilerChecked stands for the panel's menu check and starts out set.
    bool Main = true, TabVisible = true, Filer = false, FilerChecked = true;
    // Both stay null unless a test lends an object, and the host does not own what it is lent.
    TSearch* Search = nullptr;
    TEditors* List = nullptr;
    bool MainFormExists() const override { return Main; }
    void HideWindowTabPanel() override { Calls << QStringLiteral("HideWindowTabPanel"); }
    void SetWindowTab() override { Calls << QStringLiteral("SetWindowTab"); }
    bool WindowTabVisible() const override { return TabVisible; }
    void SetWindowTabStyle(uint8_t Type, const QFont& Font, int32_t) override {
        // Type, font family and point size go into the entry, as in "SetWindowTabStyle 0 ＭＳ Ｐゴシック
        // 10". The last argument is left out, so no test here can tell which number was passed.
        Calls << QStringLiteral("SetWindowTabStyle %1 %2 %3").arg(Type).arg(Font.family()).arg(Font.pointSize());
    }
    void SetAllWindowNames() override { Calls << QStringLiteral("SetAllWindowNames"); }
    void SetStatusBar() override { Calls << QStringLiteral("SetStatusBar"); }
    void DrawEditorCaretPos() override { Calls << QStringLiteral("DrawEditorCaretPos"); }
    TSearch* SearchObject() override {
        // The request is recorded even when the answer is null, so the log shows that the holder
        // asked, not that it got an object.
        Calls << QStringLiteral("SearchObject");
        return Search;
    }
    TEditors* DiskSearchList() override {
        Calls << QStringLiteral("DiskSearchList");
        return List;
    }
    bool WorkFilerExists() const override { return Filer; }
    bool WorkFilerConfirmDelete() const override { return FilerChecked; }
    void SetWorkFilerConfirmDelete(bool Checked) override {
        // The new state is kept as well as logged, so that the panel's own query and a test both
        // see what the holder last set.
        FilerChecked = Checked;
        Calls << QStringLiteral("SetWorkFilerConfirmDelete %1").arg(Checked);
    }
};

QString CommonPath() {
    // The setting may begin with backslashes, while the store calls below are given the path
    // without them. A path of "\A\" would come out as "A\Common".
    QString p = MirezaRegis().CommonOptionPath + QStringLiteral("Common");
    while (p.startsWith(u'\\')) p.remove(0, 1);
    return p;
}

struct CommonOptions : ::testing::Test {
    TRecordingHost host;
    std::unique_ptr<TCommonOptionForm> options;
    // A copy taken when the fixture is constructed, before SetUp runs. The tests change these
    // process-wide values freely, and TearDown puts the copy back so that the next test starts
    // from the same state.
    TMirezaDatas savedMireza = MirezaDatas();

    void SetUp() override {
        // The store and the host are in place before the holder is constructed. TearDown undoes
        // the three steps in exactly the reverse order, so the holder is destroyed while both are
        // still there.
        RegisOpen();
        SetCommonOptionHost(&host);
        options = std::make_unique<TCommonOptionForm>();
        // The global gets a plain pointer and ownership stays with the fixture. TearDown clears it
        // by assigning a fresh TCommonOptionDatas.
        CommonOptionDatas().CommonOptionForm = options.get();
    }
    void TearDown() override {
        options.reset();
        // The host is a member of the fixture and dies with it, so a pointer left behind would
        // outlive its object.
        SetCommonOptionHost(nullptr);
        RegisClose();
        MirezaDatas() = savedMireza;
        CommonOptionDatas() = TCommonOptionDatas();
        // This structure is not saved as a whole. The two 64-bit numbers are set back to 0 by hand
        // because tests here give them other values.
        EditorsDatas().FileNameConversion = EditorsDatas().FileNameSentence = 0;
    }
};

TEST_F(CommonOptions, AnEmptyStoreGivesEveryDefault) {
    // Values that differ from the defaults, so that reading must set each.
    TCommonOptionForm& o = *options;
    o.FCommonWindowNames = o.FTabNames = o.FOptionWindowNames = o.FEditProgressWindowNames = TWindowNames();
    o.FDSL_WordWrapLength = 1024;
    o.FDSL_LineShowCharNum = 1000;
    o.FNewFileCharCode = ccShift_JIS;
    o.FSearchOptionOffStr = QStringLiteral("□");
    MirezaDatas().OpenTabPosType = 0;
    MirezaDatas().DoBeeping = true;
    CommonOptionDatas().RecentFileListNum = 4;
    o.RegisRead_Common();
    // The table is built after the read, since its initialisers copy the values at this point. 64
    // bits hold a colour such as 0xFF00000F as the positive number 4278190095, so small numbers
    // and colours share one column.
    const struct {
        const char* what;
        int64_t got, expected;
    } rows[] = {
        {"CWN_WindowNames", o.FCommonWindowNames.ToRaw(), 1287},
        {"TN_WindowNames", o.FTabNames.ToRaw(), 1027},
        {"IP_WindowNames", o.FOptionWindowNames.ToRaw(), 1027},
        {"EP_WindowNames", o.FEditProgressWindowNames.ToRaw(), 262},
        {"OpenTabPosType", MirezaDatas().OpenTabPosType, 3},
        {"NextActiveType", MirezaDatas().NextActiveType, 3},
        {"DSL_WordWrapLength", o.FDSL_WordWrapLength, 80},
        {"DSL_LineShowCharNum", o.FDSL_LineShowCharNum, 2048},
        {"DSL_TagJumpFileType", o.FDSL_TagJumpFileType, 2},
        {"NewFileCharCode", o.FNewFileCharCode, ccUTF16LE_BOM},
        {"NewFileAsDateType", o.FNewFileAsDateType, 2},
        {"DoBeep", MirezaDatas().DoBeeping, 0},
        {"RecentFileListNum", CommonOptionDatas().RecentFileListNum, 128},
        {"TabBackColor", o.FTabBackColor, 0xFF00000F},
        {"DSL_SearchWordFontColor", o.FDSL_SearchWordFontColor, 0xFF000008},
        {"AlwaysUseSaveOneFile", EditorsDatas().AlwaysUseSaveOneFile, 1},
        {"SaveOneFile_Priority", EditorsDatas().SaveOneFile_Priority, 1},
    };
    for (const auto& r : rows) EXPECT_EQ(r.got, r.expected) << r.what;
    EXPECT_EQ(o.FSearchOptionOffStr, QStringLiteral("×"));
    EXPECT_EQ(o.FCommonWindowNameReadOnlyForwardStr, QStringLiteral("★"));
    EXPECT_EQ(o.FTabNameNumberBackwardStr, QStringLiteral(" "));
    QString desktop;
    // The desktop folder depends on the machine, so the expected text is worked out at run time.
    // The default is that folder with a slash added.
    GetWindowFolderPath(CSIDL_DESKTOP, desktop);
    EXPECT_EQ(o.FNewFileDir, desktop + u'/');
    // The encoding list without an automatic entry shows UTF-16LE with its mark.
    EXPECT_EQ(o.Control(QStringLiteral("NewFileCharCodeComboBox")).toInt(), 4);
}

TEST_F(CommonOptions, AStoredValueOutOfItsRangeOrOfAnotherTypeReadsAsItsDefault) {
    const QString path = CommonPath();
    // RegValue takes a number or a text, which lets a row store the wrong kind on purpose:
    // TabFontName gets a number, and FileNameConversion gets a text that only starts with digits.
    // The other rows have the right kind but a value that is not accepted.
    const struct {
        const char* name;
        plat::RegValue stored;
    } rows[] = {
        {"OpeTab2", int32_t(50)},
        {"WindowTabPos", int32_t(7)},
        {"SearchStrNum", int32_t(0)},
        {"DSL_WordWrapLength", int32_t(5)},
        {"StatusBarShow", int32_t(2)},
        {"TabFontName", int32_t(3)},
        {"FileNameConversion", QStringLiteral("12abc")},
        {"NewFileCharCode", int32_t(ccBinary)},
    };
    for (const auto& r : rows) plat::Registry::WriteValue(path, QString::fromLatin1(r.name), r.stored);
    // A colour takes any value, a 64-bit number its whole range.
    plat::Registry::WriteInteger(path, u"TabFontColor", -1);
    // A number wider than 32 bits is kept as decimal text. This one is far below the 32-bit
    // minimum of about -2.1 thousand million, so a narrower conversion on the way would show.
    plat::Registry::WriteString(path, u"FileNameSentence", QStringLiteral("-9000000000000"));
    TCommonOptionForm& o = *options;
    // These starting values differ from both the stored values and the defaults. OpeTab2 has 9 in
    // the holder and 50 in the store, so the expected 2 shows that the read neither skipped the
    // value nor let the 50 through.
    o.FOpeTab2 = 9;
    o.FWindowTabPos = 1;
    o.FStatusBarShow = false;
    o.FTabFontName = QStringLiteral("x");
    EditorsDatas().FileNameConversion = 5;
    o.RegisRead_Common();
    EXPECT_EQ(o.FOpeTab2, 2);
    EXPECT_EQ(o.FWindowTabPos, 0);
    EXPECT_EQ(o.FSearchStrNum, 30);
    EXPECT_EQ(o.FDSL_WordWrapLength, 80);
    EXPECT_TRUE(o.FStatusBarShow);
    EXPECT_EQ(o.FTabFontName, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(EditorsDatas().FileNameConversion, 0);
    EXPECT_EQ(o.FNewFileCharCode, ccUTF16LE_BOM);
    // The stored -1 has all 32 bits set, which is 0xFFFFFFFF when read as an unsigned colour.
    EXPECT_EQ(o.FTabFontColor, 0xFFFFFFFFu);
    EXPECT_EQ(EditorsDatas().FileNameSentence, -9000000000000);
}

TEST_F(CommonOptions, WritingReplacesTheWholeKeyAndTheNextReadGetsTheSameValues) {
    const QString path = CommonPath();
    TCommonOptionForm& o = *options;
    o.FOpeTab2 = 7;
    // 0x0A05 sets bits 0, 2, 9 and 11, so bits from both bytes have to survive the round trip.
    o.FTabNames = TWindowNames::FromRaw(0x0A05);
    // The blanks at both ends are part of the text, and a store or reader that trims would lose
    // them.
    o.FTabNameNumberForwardStr = QStringLiteral("  [ ");
    o.FEditProgressNameReadOnlyBackwardStr = QStringLiteral("（読） ");
    o.FNewFileCharCode = ccUTF8;
    o.FSearchDownStr = QStringLiteral("下へ");
    o.FDSL_SearchWordFontStyles = 0x0B;
    EditorsDatas().FileNameConversion = 5000000000000;
    MirezaDatas().NextActiveType = 1;
    o.FNewFileDir = QStringLiteral("/home/u/新規/");
    // This name is not one the holder writes. It can disappear only if the write replaces the key
    // instead of updating value by value.
    plat::Registry::WriteInteger(path, u"Stale", 1);

    // Without the main window nothing is written.
    host.Main = false;
    o.RegisWrite();
    // The store started without this value, so its absence after the call shows that nothing was
    // written.
    EXPECT_FALSE(plat::Registry::ValueExists(path, u"OpeTab2"));
    host.Main = true;
    o.RegisWrite();
    EXPECT_FALSE(plat::Registry::ValueExists(path, u"Stale"));
    // Together with the missing "Stale" this pins the key's contents: one value for each entry of
    // the table, none left over and none skipped.
    EXPECT_EQ(plat::Registry::ValueNames(path).size(), qsizetype(CommonOptionValueTable().size()));
    EXPECT_EQ(plat::Registry::ReadString(path, u"FileNameConversion"), QStringLiteral("5000000000000"));

    // These two live outside the holder, so a new holder alone would still see the written
    // numbers. They are changed first so that only the read can bring them back.
    EditorsDatas().FileNameConversion = 0;
    MirezaDatas().NextActiveType = 3;
    // A second holder starts from its own initial values, so what it shows after the read has come
    // through the store and not from the first one.
    TCommonOptionForm next;
    next.RegisRead_Common();
    EXPECT_EQ(next.FOpeTab2, 7);
    EXPECT_EQ(next.FTabNames.ToRaw(), 0x0A05);
    EXPECT_EQ(next.FTabNameNumberForwardStr, QStringLiteral("  [ "));
    EXPECT_EQ(next.FEditProgressNameReadOnlyBackwardStr, QStringLiteral("（読） "));
    EXPECT_EQ(next.FNewFileCharCode, ccUTF8);
    EXPECT_EQ(next.FSearchDownStr, QStringLiteral("下へ"));
    EXPECT_EQ(next.FDSL_SearchWordFontStyles, 0x0B);
    EXPECT_EQ(next.FNewFileDir, QStringLiteral("/home/u/新規/"));
    EXPECT_EQ(EditorsDatas().FileNameConversion, 5000000000000);
    EXPECT_EQ(MirezaDatas().NextActiveType, 1);
}

TEST_F(CommonOptions, AWriteThatFailsLeavesTheOldKey) {
    TCommonOptionForm& o = *options;
    o.FOpeTab2 = 5;
    // The first write succeeds and leaves a complete key, which is the state the failed write has
    // to preserve.
    o.RegisWrite_Common();
    // A change large enough to need room in the store, on a full disk.
    o.FOpeTab2 = 6;
    // 200000 characters take 400000 bytes in UTF-16, enough that the change cannot fit into room
    // the store already has.
    o.FSearchDownStr = QString(200000, u'下');
    plat::SetRegistryFullForTest(true);
    EXPECT_THROW(o.RegisWrite_Common(), plat::ERegistryException);
    // The limit is switched for the whole store, so it is lifted before the checks. EXPECT_THROW
    // lets the test go on after a failure, so this line is reached even if nothing was thrown.
    plat::SetRegistryFullForTest(false);
    // Value, text and count are all those of the first write. A write that had emptied the key or
    // replaced part of it before failing would break one of the three.
    EXPECT_EQ(plat::Registry::ReadInteger(CommonPath(), u"OpeTab2"), 5);
    EXPECT_EQ(plat::Registry::ReadString(CommonPath(), u"SearchDownStr"), QStringLiteral("↓下方検索"));
    EXPECT_EQ(plat::Registry::ValueNames(CommonPath()).size(), qsizetype(CommonOptionValueTable().size()));
}

TEST_F(CommonOptions, TheControlsShowTheValuesAndGiveBackWhatTheUserSet) {
    TCommonOptionForm& o = *options;
    // Bit 0 is bold, bit 1 italic and bit 2 underline, so 0b101 must check the first and third
    // boxes and leave the second clear.
    o.FTabFontStyle = 0b101;
    o.FOpeTab2 = 4;
    o.FNewFileCharCode = ccEUC_JP;
    o.FTabNames = TWindowNames::FromRaw(3);
    // Besides filling the controls this copies the window names into their FTemp working copies,
    // as the last check of this group shows.
    o.SetCurrentOptionItems();
    EXPECT_TRUE(o.Control(QStringLiteral("TabBoldCheck")).toBool());
    EXPECT_FALSE(o.Control(QStringLiteral("TabItalicCheck")).toBool());
    EXPECT_TRUE(o.Control(QStringLiteral("TabUnderLineCheck")).toBool());
    EXPECT_EQ(o.Control(QStringLiteral("OpeTab2Edit")).toInt(), 4);
    EXPECT_EQ(o.Control(QStringLiteral("NewFileCharCodeComboBox")).toInt(), 2);
    EXPECT_EQ(o.Control(QStringLiteral("TabFontSizeComboBox")).toString(), QStringLiteral("10"));
    EXPECT_EQ(o.FTempTabNames.ToRaw(), 3);

    // What the user set comes into force: style boxes, an emptied size (10), the encoding, the
    // window-name working copy, the first input-method choice (the last mode kept); a number out of
    // its range leaves the value.
    o.SetControl(QStringLiteral("TabItalicCheck"), true);
    o.SetControl(QStringLiteral("TabUnderLineCheck"), false);
    o.SetControl(QStringLiteral("TabFontSizeComboBox"), QString());
    o.SetControl(QStringLiteral("NewFileCharCodeComboBox"), 7);
    o.SetControl(QStringLiteral("OpeTab2Edit"), 21);
    o.SetControl(QStringLiteral("FileNameImeModeComboBox"), 0);
    o.SetControl(QStringLiteral("OpenTabComboBox"), 4);
    o.FTempTabNames = TWindowNames::FromRaw(0x404);
    // The value is changed behind the control's back. A result of 10 can then only come from the
    // emptied size box, not from a value left as it was.
    o.FTabFontSize = 20;
    o.SetCurrentValues();
    // Bold was left alone, italic was switched on and underline off, which turns 0b101 into 0b011.
    EXPECT_EQ(o.FTabFontStyle, 0b011);
    EXPECT_EQ(o.FTabFontSize, 10);
    EXPECT_EQ(o.FNewFileCharCode, ccUTF8);
    // 21 is outside the range for this number, so the 4 from before stays in force.
    EXPECT_EQ(o.FOpeTab2, 4);
    EXPECT_EQ(o.FTabNames.ToRaw(), 0x404);
    // Index 0 means that the last mode is kept, which is held as this flag and not as a mode of
    // its own.
    EXPECT_TRUE(EditorsDatas().PreFileNameImeMode);
    EXPECT_EQ(MirezaDatas().OpenTabPosType, 4);
    // The choice of the input method is kept by index.
    o.SetControl(QStringLiteral("FileNameImeModeComboBox"), 2);
    o.SetCurrentValues();
    EXPECT_FALSE(EditorsDatas().PreFileNameImeMode);
    EXPECT_EQ(EditorsDatas().FileNameImeMode, imHira);
    o.RegisWrite_Common();
    EXPECT_EQ(plat::Registry::ReadInteger(CommonPath(), u"FileNameImeMode"), 2);
}

TEST_F(CommonOptions, TakingTheOptionsPushesThemAndActsOnItsFlagsInOrder) {
    TSearch search;
    TDiskSearchLists list;
    host.Search = &search;
    host.List = &list;
    TCommonOptionForm& o = *options;
    // All controls are filled from the present values first. Execute takes every control back, so
    // the ones not set below must already hold what is in force.
    o.SetCurrentOptionItems();
    host.Calls.clear();
    o.SetControl(QStringLiteral("SearchDownStrEdit"), QStringLiteral("下へ"));
    o.SetControl(QStringLiteral("DSL_ReturnSymbol_CRCheck"), false);
    o.SetControl(QStringLiteral("DSL_BoxSpaceCheck"), true);
    o.SetControl(QStringLiteral("DSL_SearchWordBackColBtn"), 0x123456);
    o.SetControl(QStringLiteral("DSL_WordWrapLengthEdit"), 120);
    o.FWindowTabChanged = true;
    o.FWindowNameChanged = true;
    o.CommonOptionResult = true;
    o.Execute();
    // The comparison covers the full order: the result list is asked for twice, then the search
    // object, then the tabs, the window names, the tab style, the status bar and the caret. Both
    // flags are set, so SetWindowTab and SetAllWindowNames appear.
    EXPECT_EQ(host.Calls, (QStringList{"DiskSearchList", "DiskSearchList", "SearchObject", "SetWindowTab",
                                       "SetAllWindowNames", "SetWindowTabStyle 0 ＭＳ Ｐゴシック 10", "SetStatusBar",
                                       "DrawEditorCaretPos"}));
    // The flags went to the other instances; the tab flag is done.
    EXPECT_TRUE(RegisRead_WindowTabChanged());
    EXPECT_TRUE(RegisRead_WindowNameChanged());
    EXPECT_FALSE(RegisRead_OptionWindowNameChanged());
    EXPECT_FALSE(o.FWindowTabChanged);
    // The search object has the new texts and says so.
    EXPECT_EQ(search.SearchDownStr, QStringLiteral("下へ"));
    EXPECT_EQ(search.SearchOptionOffStr, QStringLiteral("×"));
    EXPECT_TRUE(CommonOptionDatas().SearchOptionStrChanged);
    // The result list shows the marks and colours as set.
    EXPECT_FALSE(list.GetSymbolOption().Contains(TSymbolOption(1)));
    EXPECT_TRUE(list.GetSymbolOption().Contains(TSymbolOption(0)));
    // The mask 0x1800 is bits 11 and 12. Comparing the masked value with the mask itself requires
    // both, where a test for non-zero would pass with one.
    EXPECT_EQ(list.GetSymbolOption().ToRaw() & 0x1800, 0x1800);
    EXPECT_EQ(list.CommonDatas()->C_DefinedBackColors[9], 0x123456u);
    EXPECT_EQ(o.FDSL_WordWrapLength, 120);
    // The values were stored.
    EXPECT_EQ(plat::Registry::ReadString(CommonPath(), u"SearchDownStr"), QStringLiteral("下へ"));

    // Taken again unchanged, nothing in the search display changed; the hidden tab strip is hidden.
    host.Calls.clear();
    o.SetControl(QStringLiteral("WindowTabPosGroup"), 2);
    o.FWindowTabChanged = true;
    o.FWindowNameChanged = false;
    o.Execute();
    // The first Execute left this flag true. It is worked out anew each time by comparing texts,
    // so taking the same texts again must clear it.
    EXPECT_FALSE(CommonOptionDatas().SearchOptionStrChanged);
    EXPECT_FALSE(CommonOptionDatas().SearchOptionColorChanged);
    EXPECT_TRUE(host.Calls.contains(QStringLiteral("HideWindowTabPanel")));
    EXPECT_FALSE(host.Calls.contains(QStringLiteral("SetWindowTab")));
    EXPECT_FALSE(host.Calls.contains(QStringLiteral("SetAllWindowNames")));

    // Without the main window the options are taken but neither stored nor applied.
    host.Main = false;
    host.Calls.clear();
    o.SetControl(QStringLiteral("OpeTab2Edit"), 9);
    o.Execute();
    // The result list is asked for even without a main window, while the search object and every
    // window call are left out.
    EXPECT_EQ(host.Calls, (QStringList{"DiskSearchList", "DiskSearchList"}));
    EXPECT_EQ(o.FOpeTab2, 9);
    // The earlier Execute calls stored the default 2. The holder now has 9, and the difference
    // shows that this one was not written.
    EXPECT_EQ(plat::Registry::ReadInteger(CommonPath(), u"OpeTab2"), 2);
}

TEST_F(CommonOptions, AnotherInstanceActsOnTheFlagsItFindsAndWritesNothingBack) {
    TCommonOptionForm& o = *options;
    // The flags are written by hand, as another instance would leave them. Two are set and three
    // cleared, so each reaction below can be traced to its own flag.
    RegisWrite_WindowTabChanged(false);
    RegisWrite_WindowNameChanged(true);
    RegisWrite_OptionWindowNameChanged(true);
    RegisWrite_EditProgressWindowNameChanged(false);
    RegisWrite_FileTypeChanged(false);
    o.RegisRead();
    o.SetCurrentOptionItems();
    // The working copy takes the place of what a dialog would have left. Execute_OtherApp must
    // carry it over to the value in force.
    o.FTempOptionWindowNames = TWindowNames::FromRaw(2);
    host.Calls.clear();
    o.Execute_OtherApp();
    // SetWindowTab is missing because its flag is false. The style, the status bar and the caret
    // are refreshed whatever the flags say.
    EXPECT_EQ(host.Calls, (QStringList{"DiskSearchList", "DiskSearchList", "SearchObject", "SetAllWindowNames",
                                       "SetWindowTabStyle 0 ＭＳ Ｐゴシック 10", "SetStatusBar",
                                       "DrawEditorCaretPos"}));
    EXPECT_EQ(o.FOptionWindowNames.ToRaw(), 2);
    EXPECT_FALSE(plat::Registry::ValueExists(CommonPath(), u"OpeTab2"));
}

TEST_F(CommonOptions, TheWorkFilePanelsMenuCheckIsTheDeleteConfirmationWhileThePanelIsOpen) {
    TCommonOptionForm& o = *options;
    plat::Registry::WriteInteger(CommonPath(), u"WFF_DeleteConfirm", 1);
    host.Filer = true;
    // The store says 1 and the open panel's menu says unchecked, so the false that is read shows
    // the menu taking precedence.
    host.FilerChecked = false;
    o.RegisRead_Common();
    EXPECT_FALSE(o.FWFF_DeleteConfirm);
    o.SetCurrentOptionItems();
    o.SetControl(QStringLiteral("WFF_DeleteConfirmCheck"), true);
    o.SetCurrentValues();
    EXPECT_TRUE(host.FilerChecked);
    // Without the panel the stored value holds.
    host.Filer = false;
    // FilerChecked is still true from the step above, so a false result now shows that the menu of
    // a closed panel is not consulted.
    plat::Registry::WriteInteger(CommonPath(), u"WFF_DeleteConfirm", 0);
    o.RegisRead_Common();
    EXPECT_FALSE(o.FWFF_DeleteConfirm);
}

} // namespace
