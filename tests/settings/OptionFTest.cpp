// The window-options holder: its registry values on an empty and on a written store, the option
// files (sections kept, refused and damaged files, added groups), the OK decision table, Cancel, and
// what taking the values stores and pushes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <map>

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include <QTest>

#include "ViewTestSupport.h"
#include "editor/view/Editors_Select.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors_Assist.h"
#include "editor/store/Editors_UndoFiles.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Registry.h"
#include "settings/OptionF.h"

using namespace testsupport;

namespace {

// The key is built from DataPath at each call, and leading backslashes are cut off because the
// registry calls here take a path that starts with a key name. With a DataPath of "\A\" the key
// "Bool" becomes "A\Option\Bool".
QString StorePath(const QString& Key) {
    QString p = MirezaRegis().DataPath + QStringLiteral("Option\\") + Key;
    while (p.startsWith(u'\\'))
        p.remove(0, 1);
    return p;
}

// The main window as the holder sees it, recording what it is asked.
struct TRecordingOptionHost : TOptionHost {
    // Only RefreshStatus is logged in this class, so a test can compare the whole list with a
    // single entry and so also catch a second refresh.
    QStringList Calls;
    // Open feeds both UseMDIChildCount and TextWindowActive, so a count above 0 also means that a
    // text window is active; the two answers cannot contradict each other.
    int32_t Open = 0, FilerRows = 0;
    bool Filer = false, Opening = false;
    // 255 is a value no test stores, so reading 0 here later proves that SetOptionSelectMethod was
    // really called with 0.
    uint8_t Method = 255;
    QWidget* MainWindow() override { return nullptr; }
    int32_t UseMDIChildCount() override { return Open; }
    bool TextWindowActive() override { return Open > 0; }
    bool WorkFilerExists() override { return Filer; }
    int32_t WorkFilerCount() override { return FilerRows; }
    void SetOptionSelectMethod(uint8_t Index) override { Method = Index; }
    QString GetUseOptionName() override { return {}; }
    void RefreshStatus() override { Calls << QStringLiteral("RefreshStatus"); }
    bool DiskFileOpening() override { return Opening; }
};

// Each test gets a store, a host and a fresh form. The host is a member and not a local of SetUp,
// because the holder keeps the pointer it is given until TearDown replaces it with nullptr.
struct WindowOptions : ::testing::Test {
    TRecordingOptionHost host;
    std::unique_ptr<TOptionForm> options;
    ScriptedResponder responder;
    void SetUp() override {
        // The store and the host are in place before the form is built, so the form's code can
        // reach both from its constructor on.
        RegisOpen();
        SetOptionHost(&host);
        options = std::make_unique<TOptionForm>();
    }
    void TearDown() override {
        // The steps of SetUp are undone in reverse: the form goes first, while the host and the
        // store it may still use are there.
        options.reset();
        SetOptionHost(nullptr);
        RegisClose();
        // This flag lives in the shared OptionDatas() and not in the form, so a test that stops
        // between OK and Execute would otherwise hand it on to the next test.
        OptionDatas().DoSaveChangedColors = false;
    }
};

// Every value of a block changed from its default, the same way each time.
void ChangeEverything(TWindowOptionValues& V) {
    // Any non-zero value becomes 0 and 0 becomes 1, so each Boolean ends up different from its
    // default and one lost on the way through the store shows as a mismatch.
    for (auto& b : V.Bools)
        b = b ? 0 : 1;
    // Each index gets its own colour, so two colours stored under each other's names are noticed.
    // Index 0 gives 0x00010203 and index 1 gives 0x00020406.
    for (size_t i = 0; i < V.Colors.size(); ++i)
        V.Colors[i] = int32_t(0x00010203 * (i + 1));
    V.Colors[3] = int32_t(0xFF000008u); // a system colour survives as it is
    // The counted value is first fitted to the width its name is stored in. A raw i + 2 that the
    // width could not hold would come back changed and fail the comparison after reading.
    for (size_t i = 0; i < V.Ints.size(); ++i)
        V.Ints[i] = FitOptionWidth(OptionIntKeys()[i].Name, int32_t(i + 2));
    // These two are set after the loop so that they replace the counted values. The 2 stays within
    // what reading keeps for SpaceTabChangePos, where a stored 7 comes back as 3.
    V.SetInt("SpaceTabChangePos", 2);
    V.SetInt("UseCharSet", 128);
    // The raw value differs from the default 0x0407, so the names' bits too must really travel
    // through the store.
    V.WindowNames = TWindowNames::FromRaw(0x0123);
    V.WindowShortFolderNameLen = 7;
    V.WindowShortFileNameLen = 9;
    V.WindowNameNumberForwardStr = QStringLiteral("<");
    V.WindowNameNumberBackwardStr = QStringLiteral("> ");
    V.WindowNameReadOnlyForwardStr = QStringLiteral("[");
    V.WindowNameReadOnlyBackwardStr = QStringLiteral("]");
    V.TabString = QStringLiteral("4,8");
    V.LineTopProhibit = QStringLiteral("、。");
    V.LineEndProhibit = QStringLiteral("（");
    V.FontName = QStringLiteral("IPAGothic");
}

// F is first moved away from its defaults. The comparison can then pass only if RegisRead writes a
// default for a missing value instead of leaving the old one in place.
TEST_F(WindowOptions, AnEmptyKeyGivesEveryDefaultOfTheTable) {
    options->F.SetInt("HScrollNum", 99);
    options->F.SetBool("ShowHScale", false);
    options->RegisRead();
    const TWindowOptionValues d;
    EXPECT_EQ(options->F.Bools, d.Bools);
    EXPECT_EQ(options->F.Colors, d.Colors);
    EXPECT_EQ(options->F.Ints, d.Ints);
    // This and the strings below are compared with literals and not with d, so a change to the
    // default itself fails here as well.
    EXPECT_EQ(options->F.WindowNames.ToRaw(), 0x0407);
    EXPECT_EQ(options->F.WindowNameReadOnlyForwardStr, QStringLiteral("★"));
    EXPECT_EQ(options->F.FontName, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(options->F.LineTopProhibit, DefaultLineTopProhibit());
    EXPECT_EQ(options->F.FontsChecked, d.FontsChecked);
    EXPECT_EQ(options->F.FontColors, d.FontColors);
    EXPECT_EQ(options->F.DefaultStates, d.DefaultStates);
    // The choice of the set for new documents reaches the main window, 0 without a stored one.
    EXPECT_EQ(host.Method, 0);
}

TEST_F(WindowOptions, AFixedWrapWidthOfZeroOrLessReadsAsEighty) {
    for (int32_t stored : {0, -5}) {
        plat::Registry::WriteInteger(StorePath(QStringLiteral("Other")), u"WordWrapLength_Fix", stored);
        // The value 3 is set before reading so that the expected 80 must come from this read and
        // not from what F held before.
        options->F.SetInt("WordWrapLength_Fix", 3);
        options->RegisRead_Other();
        EXPECT_EQ(options->F.Int("WordWrapLength_Fix"), 80) << stored;
    }
}

// The round trip goes from Cur through the registry into F: RegisWrite stores the block in force,
// RegisRead fills the defaults block, and the two are then compared field by field.
TEST_F(WindowOptions, EveryValueAndColourComesBackAndEachKeyHoldsExactlyItsValues) {
    // Values no longer known do not survive a write.
    plat::Registry::WriteInteger(StorePath(QStringLiteral("Bool")), u"Stale", 1);
    ChangeEverything(options->Cur);
    // The class arrays are changed at one index by hand, since ChangeEverything does not touch
    // them. They also have a write call of their own, RegisWrite_FontColorSet_Defined, beside
    // RegisWrite.
    options->Cur.FontsChecked[12] = 1;
    options->Cur.FontColors[12] = 0x00123456;
    options->Cur.SearchStyles[12] = 0x0205;
    options->Cur.DefaultStates[12] = 2;
    options->RegisWrite();
    options->RegisWrite_FontColorSet_Defined();
    const QStringList bools = plat::Registry::ValueNames(StorePath(QStringLiteral("Bool")));
    // The exact number shows both that "Stale" is gone and that no Boolean was added or left out;
    // a new stored Boolean has to raise it.
    EXPECT_EQ(bools.size(), 102);
    EXPECT_TRUE(bools.contains(QStringLiteral("LimitLine")));
    EXPECT_FALSE(bools.contains(QStringLiteral("WordWrapLengthLine")));
    EXPECT_EQ(plat::Registry::ValueNames(StorePath(QStringLiteral("Color"))).size(), 33);
    // The six Booleans "Other" repeats, and the character set's name beside its number.
    const QStringList other = plat::Registry::ValueNames(StorePath(QStringLiteral("Other")));
    EXPECT_TRUE(other.contains(QStringLiteral("ShowAllTabWidth")));
    EXPECT_TRUE(other.contains(QStringLiteral("CharSetName")));
    // 0x00020406 is 0x00010203 * 2, the value given to index 1, so this ties the registry name to
    // its place in the colour array.
    EXPECT_EQ(plat::Registry::ReadInteger(StorePath(QStringLiteral("Color")), u"HScaleColor"), 0x00020406);
    options->RegisRead();
    const TWindowOptionValues& f = options->F;
    const TWindowOptionValues& c = options->Cur;
    EXPECT_EQ(f.Bools, c.Bools);
    EXPECT_EQ(f.Colors, c.Colors);
    // The integers are compared one by one, because two of them are left out below and a
    // comparison of the whole arrays would fail on those.
    for (size_t i = 0; i < f.Ints.size(); ++i) {
        const std::string name = OptionIntKeys()[i].Name;
        // The wrap widths in force are no registry values.
        if (name == "WordWrapLength" || name == "WordWrapLength_Win") continue;
        EXPECT_EQ(f.Ints[i], c.Ints[i]) << name;
    }
    EXPECT_EQ(f.WindowNames, c.WindowNames);
    EXPECT_EQ(f.WindowShortFolderNameLen, 7);
    EXPECT_EQ(f.WindowShortFileNameLen, 9);
    EXPECT_EQ(f.WindowNameNumberBackwardStr, QStringLiteral("> "));
    EXPECT_EQ(f.WindowNameReadOnlyBackwardStr, QStringLiteral("]"));
    EXPECT_EQ(f.TabString, c.TabString);
    EXPECT_EQ(f.LineTopProhibit, c.LineTopProhibit);
    EXPECT_EQ(f.LineEndProhibit, c.LineEndProhibit);
    EXPECT_EQ(f.FontName, c.FontName);
    EXPECT_EQ(f.FontsChecked[12], 1);
    EXPECT_EQ(f.FontColors[12], 0x00123456);
    EXPECT_EQ(f.SearchStyles[12], 0x0205);
    EXPECT_EQ(f.DefaultStates[12], 2);
    // Resetting the colour page to the stored set reaches the dialog's list and working arrays.
    options->FontCheckList[13].Checked = false;
    // Row 13 of the list goes with index 12 of the arrays. The tick was cleared in the list only,
    // so it can return only from the stored FontsChecked[12] = 1.
    options->RegisRead_FontColorSet_Defined_ToCurrent();
    EXPECT_TRUE(options->FontCheckList[13].Checked);
    EXPECT_EQ(options->FontColors[12], 0x00123456);
}

// A stored number that is too wide is neither refused nor replaced by a default. 0x10005 keeps its
// low sixteen bits and gives 5, 0x102 keeps its low byte and gives 2, and 7 gives 3.
TEST_F(WindowOptions, SixteenBitAndByteValuesKeepTheirLowBits) {
    const QString other = StorePath(QStringLiteral("Other"));
    plat::Registry::WriteInteger(other, u"LeftMargin", 0x10005);
    plat::Registry::WriteInteger(other, u"SpaceCharMethod", 0x102);
    plat::Registry::WriteInteger(other, u"SpaceTabChangePos", 0x7);
    options->RegisRead_Other();
    EXPECT_EQ(options->F.Int("LeftMargin"), 5);
    EXPECT_EQ(options->F.Int("SpaceCharMethod"), 2);
    EXPECT_EQ(options->F.Int("SpaceTabChangePos"), 3);
}

// The block may hold numbers the control does not accept. They are raised on the way into the
// control: 5000 becomes 1024000, 0 becomes 1000 and 100 becomes 512.
TEST_F(WindowOptions, PushedSizesAreClampedToWhatTheControlTakes) {
    TEditors box;
    options->Cur.SetInt("AccentRangeSize", 5000);
    options->Cur.SetInt("StrMassLength", 0);
    options->Cur.SetInt("LineLength", 100);
    options->ApplyOptions(&box, false);
    EXPECT_EQ(box.GetAccentRangeSize(), 1024 * 1000);
    EXPECT_EQ(box.GetStrMassLength(), 1000);
    EXPECT_EQ(box.GetLineLength(), 512);
}

TEST_F(WindowOptions, TheChoiceOfTheSetIsStoredAndReadBack) {
    options->RegisWrite_OptionSelectMethod(7);
    // A second form does the reading, so the 7 that reaches the host can come only from the store
    // and not from a member of the form that wrote it.
    TOptionForm next;
    next.RegisRead_Common();
    EXPECT_EQ(host.Method, 7);
    // "起動時「@現在」" makes every start use the first choice.
    options->InitOption_SelectCheck = true;
    options->ShowTitle_OptionCheck = true;
    options->RegisWrite_Common();
    // The stored choice is still 7 at this point, as nothing has written another. The tick read by
    // RegisRead_Common outranks it, and the host is given 0.
    TOptionForm third;
    third.RegisRead_Common();
    EXPECT_EQ(host.Method, 0);
    EXPECT_TRUE(third.ShowTitle_OptionCheck);
    EXPECT_TRUE(third.InitOption_SelectCheck);
}

// ---------------------------------------------------------------- option files

QString OptionFile(const QString& Name) {
    return PathInHome(QStringLiteral("opt/") + Name);
}

// Writes Text as an option file in UTF-16LE with its mark.
void WriteOptionText(const QString& File, const QString& Text) {
    // The length is passed explicitly so that the mark is taken as exactly two bytes. After it
    // each UTF-16 unit goes out low byte first: U+3042 becomes 42 30.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : Text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    // The folder chain is made first, because the option files lie in a subfolder that need not
    // exist yet.
    QDir().mkpath(QFileInfo(File).absolutePath());
    WriteFile(File, bytes);
}

// The file starts with a foreign section and with OptionColor but has no OptionInfo. Afterwards
// OptionInfo stands before OptionColor, so the writer does not leave its old section in place,
// while "Mine" keeps both its position and its key.
TEST_F(WindowOptions, WritingKeepsAnotherSectionInFrontAndMakesTheFolderChain) {
    const QString file = OptionFile(QStringLiteral("deep/er/set.opt"));
    WriteOptionText(file,
                    QStringLiteral("[Mine]\r\nKey=1\r\n\r\n[OptionColor]\r\nFontCheckListCount=31\r\n\r\n"));
    options->WriteSpecialOption(file, true);
    // Writing a second time shows that the result is stable: no section is doubled and none
    // changes its place.
    options->WriteSpecialOption(file, true);
    const TM_MemIniFile ini(file);
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Mine", "OptionInfo", "OptionColor"}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Mine"), QStringLiteral("Key"), {}), QStringLiteral("1"));
    const QString fresh = OptionFile(QStringLiteral("new/folder/set.opt"));
    options->WriteSpecialOption(fresh, false);
    // A file made from nothing must begin with the UTF-16LE mark, since ReadSpecialOption refuses
    // a file without it.
    EXPECT_TRUE(ReadFile(fresh).startsWith(QByteArray("\xFF\xFE", 2)));
}

// "WordWrap" says whether the text wraps and "QuickWordWrap" in which way: a file with both keeps both,
// and a document wrapped the quick way writes both into its option file.
TEST_F(WindowOptions, WrappingOnKeepsItsQuickKindInAFile) {
    const QString file = OptionFile(QStringLiteral("wrap.opt"));
    WriteOptionText(file,
                    QStringLiteral("[OptionInfo]\r\nQuickWordWrap=1\r\nWordWrap=1\r\nWordWrapLength_Fix=0\r\n"
                                   "LineLength=1000\r\nSaveOneFile=1\r\n"));
    ASSERT_TRUE(options->ReadSpecialOption(file, true));
    EXPECT_TRUE(options->Cur.Bool("QuickWordWrap"));
    EXPECT_TRUE(options->Cur.Bool("WordWrap"));
    // Numbers out of range are repaired while the file is read, without a message box: a wrap
    // width of 0 becomes 80, just as from the registry, and a LineLength of 1000 becomes 524288.
    EXPECT_EQ(options->Cur.Int("WordWrapLength_Fix"), 80);
    EXPECT_EQ(options->Cur.Int("LineLength"), 524288);
    EXPECT_TRUE(options->Cur.Bool("SaveOneFile"));
    EXPECT_TRUE(responder.Shown.empty());
    // The quick kind is set on the document in both rounds and only the wrapping itself differs,
    // so the two settings must be written and read independently of each other.
    for (const bool wrapped : {true, false}) {
        TEditors box;
        TCommonData& c = *box.CommonDatas();
        c.C_QuickWordWrap = true;
        if (wrapped) c.C_ShowOption.Include(soWordWrap);
        const QString doc = OptionFile(QStringLiteral("doc.opt"));
        // The file of the round before is removed, so its values cannot stand in for something
        // this round failed to write.
        QFile::remove(doc);
        options->WriteSpecialOptionC(&box, doc);
        // Cur is set to the opposite of what the file should say. In the first round it holds
        // false and must become true, so a WordWrap missing from the file cannot pass unnoticed.
        options->Cur.SetBool("WordWrap", !wrapped);
        ASSERT_TRUE(options->ReadSpecialOption(doc, true));
        EXPECT_TRUE(options->Cur.Bool("QuickWordWrap"));
        EXPECT_EQ(options->Cur.Bool("WordWrap"), wrapped);
    }
}

TEST_F(WindowOptions, AFileInAnotherEncodingIsRefusedAndReadsAsMissing) {
    options->Cur.SetInt("HScrollNum", 33);
    // The whole block is copied, so a refused file that changed any field before it was turned
    // down is caught, and not only one that changed HScrollNum.
    const TWindowOptionValues before = options->Cur;
    const QByteArray text = QByteArray("[OptionInfo]\r\nHScrollNum=5\r\n");
    QByteArray utf16;
    // Each ASCII character gets a zero high byte, which makes correct UTF-16LE without a mark. The
    // third case therefore fails for the missing mark alone.
    for (char c : text)
        utf16.append(c).append('\0');
    const std::pair<const char*, QByteArray> cases[] = {
        {"utf8.opt", QByteArray("\xEF\xBB\xBF") + text},
        {"sjis.opt", text},
        {"nomark.opt", utf16},
    };
    for (const auto& [name, bytes] : cases) {
        const QString file = OptionFile(QString::fromLatin1(name));
        QDir().mkpath(QFileInfo(file).absolutePath());
        WriteFile(file, bytes);
        // The record is emptied for each file, so the count of 1 below means one box for this
        // file.
        responder.Shown.clear();
        EXPECT_FALSE(options->ReadSpecialOption(file, true)) << name;
        ASSERT_EQ(responder.Shown.size(), 1u) << name;
        EXPECT_TRUE(responder.LastText().contains(
            QStringLiteral("オプションファイルの文字コードがUTF-16LE(BOM)ではありません。")));
        EXPECT_EQ(options->Cur, before) << name;
    }
}

TEST_F(WindowOptions, TheRowCountOfTheColourList) {
    // A count below what the program writes keeps the built-in classes.
    const QString small = OptionFile(QStringLiteral("small.opt"));
    // The count of 2 does not shrink the arrays: they stay at 29 entries. The colour that the file
    // does give is still taken, so entry 0 becomes 255.
    WriteOptionText(small, QStringLiteral("[OptionColor]\r\nFontCheckListCount=2\r\nFontColors0=255\r\n"));
    ASSERT_TRUE(options->ReadSpecialOption(small, true));
    EXPECT_EQ(options->Cur.FontColors.size(), 29u);
    EXPECT_EQ(options->Cur.FontColors[0], 255);
    EXPECT_EQ(options->Cur.DefaultStates.size(), 29u);
    // A count far beyond the file's lines is a damaged file: refused, nothing changed.
    const TWindowOptionValues before = options->Cur;
    const QString huge = OptionFile(QStringLiteral("huge.opt"));
    // Here a thousand million rows are claimed by a file of two lines. Sizing the arrays by that
    // number would exhaust memory, so the count has to be checked before anything is allocated or
    // changed.
    WriteOptionText(huge, QStringLiteral("[OptionColor]\r\nFontCheckListCount=1000000000\r\n"));
    EXPECT_FALSE(options->ReadSpecialOption(huge, true));
    EXPECT_EQ(options->Cur, before);
    // The record was not cleared since the start of the test, so a count of 1 also says that the
    // small file was read without a box.
    EXPECT_EQ(responder.Shown.size(), 1u);
}

TEST_F(WindowOptions, AddedGroupsTravelWithTheirWordsAndABadNameIsDropped) {
    // Three groups: "Keys" with its words, one with an empty name and one with "\" in its name.
    const QString temp = StorePath(QStringLiteral("FontColorSet\\Temp\\Keys"));
    // A group's words are values named by their number from 0 under a key with the group's name.
    // The writer takes them from the Temp branch.
    plat::Registry::WriteString(temp, u"0", QStringLiteral("abc"));
    plat::Registry::WriteString(temp, u"1", QStringLiteral("def"));
    // The two groups become rows 31 and 32, behind the 31 built-in rows. The arrays below must
    // grow by the same two entries, or rows and colours would no longer belong together.
    options->FontCheckList.push_back({QStringLiteral("Keys"), true});
    options->FontCheckList.push_back({QStringLiteral("NoWords"), false});
    // The colour arrays have 29 built-in entries against 31 rows in the list, so the group in row
    // 31 has its colour at index 29 and the one in row 32 at index 30.
    for (auto* a : {&options->Cur.FontColors, &options->Cur.BackColors})
        a->insert(a->end(), {0x11, 0x22});
    options->Cur.SearchStyles.insert(options->Cur.SearchStyles.end(), {1, 2});
    options->Cur.FontsChecked.insert(options->Cur.FontsChecked.end(), {1, 0});
    const QString file = OptionFile(QStringLiteral("groups.opt"));
    options->WriteSpecialOption(file, true);
    {
        const TM_MemIniFile ini(file);
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("OptionColor"), QStringLiteral("FontCheckListCount"), 0),
                  33);
        // 31 is the row number of "Keys", and 2 is the number of words stored under its Temp key.
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("OptionColor"), QStringLiteral("Items31Count"), -1), 2);
        // A group without a word key is written by its name only.
        EXPECT_TRUE(ini.ValueExists(QStringLiteral("OptionColor"), QStringLiteral("Items32")));
        EXPECT_FALSE(ini.ValueExists(QStringLiteral("OptionColor"), QStringLiteral("Items32Count")));
    }
    // The same file with the second group renamed to an empty name, and a third one holding "\".
    TM_MemIniFile edit(file);
    edit.WriteStringEx(QStringLiteral("OptionColor"), QStringLiteral("Items32"), QString());
    // The count has to rise to 34 along with the new name, since rows 0 to 33 are needed to reach
    // Items33.
    edit.WriteInteger(QStringLiteral("OptionColor"), QStringLiteral("FontCheckListCount"), 34);
    edit.WriteStringEx(QStringLiteral("OptionColor"), QStringLiteral("Items33"), QStringLiteral("a\\b"));
    // The colours are numbered by their array and not by the list row. The groups take indexes 29,
    // 30 and 31, so this is the colour of the third group and has to disappear with it.
    edit.WriteInteger(QStringLiteral("OptionColor"), QStringLiteral("FontColors31"), 0x33);
    edit.UpdateFile();
    // The groups' keys are deleted before reading, so any words found afterwards must have come
    // out of the file.
    plat::Registry::DeleteTree(StorePath(QStringLiteral("FontColorSet")));
    TOptionForm reader;
    ASSERT_TRUE(reader.ReadSpecialOption(file, true));
    // Of the 34 rows two are dropped, the one with the empty name and the one with a backslash,
    // which separates keys in a registry path. That leaves 32.
    ASSERT_EQ(reader.FontCheckList.size(), 32u);
    EXPECT_EQ(reader.FontCheckList[31].Text, QStringLiteral("Keys"));
    EXPECT_TRUE(reader.FontCheckList[31].Checked);
    // The dropped groups must take their colours with them. The array ends at index 29 with the
    // 0x11 of "Keys", and 0x22 and 0x33 are gone.
    EXPECT_EQ(reader.Cur.FontColors.size(), 30u);
    EXPECT_EQ(reader.Cur.FontColors[29], 0x11);
    const QString current = StorePath(QStringLiteral("FontColorSet\\Current\\Keys"));
    // Reading puts the words under both Current and Temp: one word is looked up in each branch.
    EXPECT_EQ(plat::Registry::ReadString(current, u"1"), QStringLiteral("def"));
    EXPECT_EQ(plat::Registry::ReadString(StorePath(QStringLiteral("FontColorSet\\Temp\\Keys")), u"0"),
              QStringLiteral("abc"));
    // Read without groups: the list loses them and no group key is left.
    ASSERT_TRUE(reader.ReadSpecialOption(file, false));
    // The second argument decides whether added groups are taken. With false the list falls back
    // to its 31 built-in rows, and the keys left under Current by the previous read are removed
    // too.
    EXPECT_EQ(reader.FontCheckList.size(), 31u);
    EXPECT_TRUE(plat::Registry::SubKeyNames(StorePath(QStringLiteral("FontColorSet\\Current"))).isEmpty());
}

// A group's word count is bound by the words the file holds: a huge or negative count neither
// freezes the reading nor loses the words that are there, and a word past the count is not read.
TEST_F(WindowOptions, AGroupsWordCountIsBoundByTheWordsThere) {
    struct Case {
        // The count is kept as text because one case is no number at all.
        const char* Count;
        QStringList Words; // values stored under the group's Current key, by number
    };
    // With a count of 2000000000 the words 0, 1 and 7 are all found. With 2 the word 7 lies past
    // the end and is left out. A negative count and one that is no number both leave no words.
    const Case cases[] = {
        {"2000000000", {"0=abc", "1=def", "7=ghi"}},
        {"2", {"0=abc", "1=def"}},
        {"-5", {}},
        {"many", {}},
    };
    for (const Case& c : cases) {
        const QString file = OptionFile(QStringLiteral("words.opt"));
        // The prefix "31_keys_1" differs in case and still counts. "x" is no number, and "01" is
        // not the way 1 is written, so both of these entries are ignored.
        WriteOptionText(file, QStringLiteral("[OptionColor]\r\nFontCheckListCount=32\r\nItems31={Keys}\r\n"
                                             "Items31Count=%1\r\n31_Keys_0={abc}\r\n31_keys_1={def}\r\n"
                                             "31_Keys_7={ghi}\r\n31_Keys_x={no}\r\n31_Keys_01={no}\r\n")
                                  .arg(QString::fromLatin1(c.Count)));
        // Without this the words of the case before could stay under the same key and be counted
        // for this one.
        plat::Registry::DeleteTree(StorePath(QStringLiteral("FontColorSet")));
        TOptionForm reader;
        ASSERT_TRUE(reader.ReadSpecialOption(file, true)) << c.Count;
        // The group itself stays in the list for each count, even when none of its words are read.
        ASSERT_EQ(reader.FontCheckList.size(), 32u) << c.Count;
        QStringList words;
        const QString key = StorePath(QStringLiteral("FontColorSet\\Current\\Keys"));
        for (auto& [name, value] : plat::Registry::ReadValues(key))
            words << name + u'=' + plat::Registry::ReadString(key, name).value_or(QString());
        EXPECT_EQ(words, c.Words) << c.Count;
    }
}

// ---------------------------------------------------------------- OK, Cancel and taking the values

TEST_F(WindowOptions, OkDecisionTable) {
    // Each row sets up a form and a host, presses OK once, and states whether the dialog closes
    // and which box appears first. The fields from mode to confirmPage go into the form, except
    // open, which goes into the host together with filer and filerRows.
    struct Case {
        const char* what;
        uint8_t mode;
        bool applyPage;
        int32_t range, opening, open;
        bool confirmPage, filer;
        int32_t filerRows;
        std::vector<int> answers;
        bool closes;
        // Only the beginning is compared, so the rest of a text may change without touching the
        // table. A null pointer demands that no box is shown at all.
        const char* message; // the start of the box shown, or none
    };
    const Case cases[] = {
        {"mode 0 on another page shows the apply page",
         0,
         false,
         0,
         0,
         0,
         false,
         false,
         0,
         {},
         false,
         nullptr},
        {"mode 0 on the apply page, range 0", 0, true, 0, 0, 0, false, false, 0, {}, true, nullptr},
        {"mode 1 without the page check", 1, false, 1, 0, 1, false, false, 0, {}, true, nullptr},
        {"mode 1 with the page check", 1, false, 1, 0, 1, true, false, 0, {}, false, nullptr},
        {"active file with none open",
         0,
         true,
         1,
         0,
         0,
         false,
         false,
         0,
         {},
         false,
         "「ファイルに適用」\r\n\r\n今開いている"},
        {"closed files with none open asks",
         0,
         true,
         3,
         1,
         0,
         false,
         false,
         0,
         {mrYes},
         true,
         "今の個別オプションを"},
        {"an empty work-file panel",
         0,
         true,
         2,
         1,
         1,
         false,
         true,
         0,
         {},
         false,
         "「ファイルに適用」\r\n\r\nワークファイル"},
        {"the question answered No",
         0,
         true,
         2,
         1,
         1,
         false,
         true,
         3,
         {mrNo},
         false,
         "今の個別オプションをワークファイルフォルダ - 選択"},
        {"mode 2 asks nothing", 2, false, 3, 0, 0, false, false, 0, {}, true, nullptr},
    };
    for (const Case& c : cases) {
        // A new form for each row keeps the page, the ticks and the result of one row out of the
        // next.
        TOptionForm form;
        form.FOptionShowType = c.mode;
        form.SetActivePage(c.applyPage ? QStringLiteral("TabSheet_Apply") : QStringLiteral("TabSheet_Set"));
        form.ApplicationRadioGroup = c.range;
        form.OptionOpeningRadioGroup = c.opening;
        form.ConfirmApplyPageCheck = c.confirmPage;
        host.Open = c.open;
        host.Filer = c.filer;
        host.FilerRows = c.filerRows;
        responder.Shown.clear();
        for (int a : c.answers)
            responder.Answer({a});
        // The form has to be visible first, or the check that OK hid it would pass without OK
        // doing anything.
        form.show();
        form.OkBtnClick();
        EXPECT_EQ(form.OptionResult, c.closes) << c.what;
        EXPECT_EQ(form.isVisible(), !c.closes) << c.what;
        if (c.message) {
            ASSERT_FALSE(responder.Shown.empty()) << c.what;
            EXPECT_TRUE(responder.Shown.front().Text.startsWith(QString::fromUtf8(c.message))) << c.what;
        } else {
            EXPECT_TRUE(responder.Shown.empty()) << c.what;
        }
        // In mode 0 the first OK on another page does not close: it moves the user to the apply
        // page, and a second OK from there would be the one that counts.
        if (c.mode == 0 && !c.applyPage) {
            EXPECT_EQ(form.ActivePageName(), QStringLiteral("TabSheet_Apply"));
        }
        form.hide();
    }
    // An extension list asked for and left empty keeps the dialog open.
    TOptionForm form;
    // The host still reports 0 open windows from the last row of the table. Together with range 3
    // and opening 1 this leads to the question first, which is answered Yes.
    form.FOptionShowType = 1;
    form.ApplicationRadioGroup = 3;
    form.OptionOpeningRadioGroup = 1;
    form.ExtOptionCheck = true;
    host.Filer = false;
    responder.Shown.clear();
    responder.Answer({mrYes});
    form.OkBtnClick();
    EXPECT_FALSE(form.OptionResult);
    // The first box is the question and the second the complaint about the empty extension list,
    // so that list is checked only after the Yes.
    ASSERT_EQ(responder.Shown.size(), 2u);
    EXPECT_TRUE(responder.LastText().startsWith(QStringLiteral("[ファイルに適用] ： [拡張子]")));
}

// Both places where the dialog keeps its edits are changed, the Temp block and the working colour
// array. Cancel must carry neither into F or Cur, nor write the stored colour set.
TEST_F(WindowOptions, CancelLeavesEveryBlockAsItWas) {
    options->Temp.SetInt("HScrollNum", 41);
    options->FontColors[0] = 0x00ABCDEF;
    const TWindowOptionValues f = options->F, cur = options->Cur;
    options->show();
    options->CancelBtnClick();
    options->FormClose();
    EXPECT_FALSE(options->OptionResult);
    EXPECT_EQ(options->F, f);
    EXPECT_EQ(options->Cur, cur);
    EXPECT_TRUE(plat::Registry::ValueNames(StorePath(QStringLiteral("FontColorSet\\Defined"))).isEmpty());
}

TEST_F(WindowOptions, TheColoursStoredAtTheFirstOkAreTheOnesJustConfirmed) {
    options->FOptionShowType = 2;
    // FormShow runs before the edits, in the order of a dialog that opens and is then changed by
    // the user.
    options->FormShow();
    // The colour page changed the text's colour; OK stores it at once.
    options->FontColors[0] = 0x00ABCDEF;
    options->DefaultStates[0] = 0;
    options->OkBtnClick();
    ASSERT_TRUE(options->OptionResult);
    options->FormClose();
    // Taking the values is a step of its own after OK and FormClose. Here Execute brings the
    // confirmed colour into Cur and into the stored set.
    options->Execute();
    EXPECT_EQ(options->Cur.FontColors[0], 0x00ABCDEF);
    EXPECT_EQ(
        plat::Registry::ReadInteger(StorePath(QStringLiteral("FontColorSet\\Defined")), u"TextFontColor"),
        0x00ABCDEF);
    // Execute uses up the OK: both the result and the shared flag are false again afterwards.
    EXPECT_FALSE(options->OptionResult);
    EXPECT_FALSE(OptionDatas().DoSaveChangedColors);
    // With nothing open and only open windows asked for, the values become the stored defaults.
    EXPECT_EQ(options->F.FontColors[0], 0x00ABCDEF);
    // Comparing the whole list also makes sure that the status is refreshed exactly once.
    EXPECT_EQ(host.Calls, QStringList{QStringLiteral("RefreshStatus")});
}

// SetCurrentValues copies the Temp block into Cur but not blindly. A font size of 0 is raised to
// 1, and the short file name length of 50 is not taken, so Cur keeps its 3.
TEST_F(WindowOptions, TakingTheDialogCopy) {
    options->Temp.SetBool("QuickWordWrap", true);
    options->Temp.SetBool("WordWrap", true);
    options->Temp.SetInt("FontSize", 0);
    options->Temp.SetInt("HScrollNum", 17);
    options->Cur.WindowShortFileNameLen = 3;
    options->Temp.WindowShortFileNameLen = 50;
    options->FontCheckList[12].Checked = true;
    options->SetCurrentValues();
    EXPECT_TRUE(options->Cur.Bool("WordWrap")) << "wrapping on, the quick way";
    EXPECT_TRUE(options->Cur.Bool("QuickWordWrap"));
    EXPECT_EQ(options->Cur.Int("FontSize"), 1);
    EXPECT_EQ(options->Cur.Int("HScrollNum"), 17);
    EXPECT_EQ(options->Cur.WindowShortFileNameLen, 3);
    // Row 12 of the list goes with index 11, the same shift by one as for row 13 above.
    EXPECT_EQ(options->Cur.FontsChecked[11], 1);
    // The previous layout follows the current block; without a window nothing is wrapped.
    options->SetPreValues();
    EXPECT_EQ(options->Pre.PreFontSize, 1);
    // Cur has WordWrap on, yet the previous state says false, since it describes a window's real
    // layout and there is no window here.
    EXPECT_FALSE(options->Pre.PreWordWrap);
}

// ---------------------------------------------------------------- applying to windows

// A document window that records what the holder asks of it.
struct TRecordingWindow : TOptionWindow {
    TEditors Box;
    QString Name;
    // The list belongs to the test and is only pointed to, so the entries outlive the window. That
    // matters in the work-file test, where closing a file destroys its window.
    QStringList* Calls;
    bool FirstOpened = false;
    TRecordingWindow(const QString& AName, QStringList* ACalls) : Name(AName), Calls(ACalls) {}
    TEditors* OptionEditors() override { return &Box; }
    QString OptionFileName() override { return Name; }
    QString OptionFile() override { return {}; }
    bool OptionFirstOpened() override { return FirstOpened; }
    bool OptionFileOpening() override { return false; }
    // The flag is logged as 1 or 0, so "Working a.txt 1" marks the start of the work and "Working
    // a.txt 0" its end.
    void SetOptionWorking(bool Working) override { *Calls << QStringLiteral("Working %1 %2").arg(Name).arg(Working); }
    void SetOptionWindowNames() override { *Calls << QStringLiteral("WindowNames ") + Name; }
    void SetOptionUseCharSet(int32_t CharSet) override { *Calls << QStringLiteral("CharSet %1").arg(CharSet); }
    void SetOptionDefaultStates(const std::vector<uint8_t>& States) override {
        *Calls << QStringLiteral("DefaultStates %1").arg(States.size());
    }
    void SaveOptionInfo(bool Opening) override { *Calls << QStringLiteral("Save %1 %2").arg(Name).arg(Opening); }
};

// The extension has to equal an entire item: "tx" and "text" both fail against "txt". Both ";" and
// "|" separate items, and a folder in front of the name does not matter.
TEST(WindowOptionsExt, WholeItemsWithoutRegardToCase) {
    const std::pair<const char*, bool> cases[] = {
        {"a.TXT", true}, {"b.log", true}, {"a.tx", false}, {"a.text", false}, {"noext", false}, {"d/c.Log", true},
    };
    for (const auto& [name, taken] : cases) EXPECT_EQ(ExtIsInList(QString::fromLatin1(name), QStringLiteral("txt;log")), taken) << name;
    EXPECT_TRUE(ExtIsInList(QStringLiteral("x.log"), QStringLiteral("txt|LOG")));
}

TEST_F(WindowOptions, TheWindowIsMarkedNamedAndSavedInOrder) {
    QStringList calls;
    TRecordingWindow w(PathInHome(QStringLiteral("a.txt")), &calls);
    options->Cur.SetInt("UseCharSet", 128);
    options->ApplyOptions(&w, true);
    const QString n = w.Name;
    // The full list fixes the order. The window is marked as working before anything else and
    // released last, and the save comes after the names and the character set, so it can store the
    // finished state.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("Working ") + n + QStringLiteral(" 1"), QStringLiteral("DefaultStates 29"),
                                  QStringLiteral("WindowNames ") + n, QStringLiteral("CharSet 128"),
                                  QStringLiteral("Save ") + n + QStringLiteral(" 0"),
                                  QStringLiteral("Working ") + n + QStringLiteral(" 0")}));
    // The file's in-use mark is gone again.
    EXPECT_EQ(RegisRead_AppNumberFrom(n), 0);
}

TEST_F(WindowOptions, OnlyTheColoursAndTheWindowIsStillSaved) {
    QStringList calls;
    TRecordingWindow w(QStringLiteral("c.txt"), &calls);
    // The size is read from the control and the block is given 9 more, so the comparison below
    // works with whatever font the control starts with.
    const int fontSize = w.Box.ActiveEditor()->font().pointSize();
    // Range 1 in mode 0 is the choice in which the tick for colours only is put to use. The colour
    // must arrive while the font size, the margin and the window names are left alone.
    options->FOptionShowType = 0;
    options->FApplicationRange = 1;
    options->OnlyColorsCheck = true;
    options->Cur.SetColor("TextWindowColor", 0x000000FF);
    options->Cur.SetInt("FontSize", fontSize + 9);
    options->Cur.SetInt("LeftMargin", 17);
    options->ApplyOptions(&w, true);
    EXPECT_EQ(w.Box.GetTextWindowColor(), 0x000000FFu);
    EXPECT_EQ(w.Box.ActiveEditor()->font().pointSize(), fontSize);
    EXPECT_NE(w.Box.GetLeftMargin(), 17);
    EXPECT_TRUE(calls.contains(QStringLiteral("Save c.txt 0")));
    EXPECT_FALSE(calls.contains(QStringLiteral("WindowNames c.txt")));
}

TEST_F(WindowOptions, ChangedColoursKeepTheirFileOf317Bytes) {
    TEditors box;
    const QString dir = PathInHome(QStringLiteral("work/doc"));
    QDir().mkpath(dir);
    box.CommonDatas()->C_MainUseWorkDir = dir;
    options->Cur.ChangedFontColors[4] = 0x00102030;
    options->Cur.ChangedSearchStyles[28] = 0x0101;
    options->FontCheckListIndex = 13;
    options->SaveChangedColors(&box);
    const QByteArray bytes = ReadFile(dir + QStringLiteral("/ChangedColors.wrk"));
    // Size and first byte are literals, so a change to the file's layout fails here even when
    // writing and reading still agree with each other.
    EXPECT_EQ(bytes.size(), 317);
    EXPECT_EQ(uint8_t(bytes[0]), 11);
    // The values are loaded into another form, whose own arrays never held them, so they must come
    // from the file.
    TOptionForm back;
    back.LoadChangedColors(&box);
    EXPECT_EQ(back.Cur.ChangedFontColors[4], 0x00102030);
    EXPECT_EQ(back.Cur.ChangedSearchStyles[28], 0x0101);
    EXPECT_EQ(back.FontCheckListIndex, 13);
    // Without the file the classes' defaults come back.
    QFile::remove(dir + QStringLiteral("/ChangedColors.wrk"));
    // The same form is used again on purpose: it still holds the loaded colours and index 13, and
    // a missing file must replace them and not leave them standing.
    back.LoadChangedColors(&box);
    EXPECT_EQ(uint32_t(back.Cur.ChangedFontColors[1]), AccentClassDefault(1).FontColor);
    EXPECT_EQ(back.FontCheckListIndex, 0);
}

// The main window with three closed work files, opening a recording window for each.
struct TWorkFilesHost : TRecordingOptionHost {
    QStringList Files;
    // The map owns the windows. The pointer handed out by WindowOf stays valid while other files
    // are opened, and ends when CloseFile erases its entry.
    std::map<QString, std::unique_ptr<TRecordingWindow>> Windows;
    QStringList* Log;
    explicit TWorkFilesHost(QStringList* ALog) : Log(ALog) { Filer = true; }
    std::vector<TWorkFileRow> WorkFileRows() override {
        std::vector<TWorkFileRow> rows;
        // The second field of a row follows the map, so a file counts as open from OpenFile until
        // CloseFile.
        for (const QString& f : Files) rows.push_back({f, Windows.count(f) != 0, false, false});
        return rows;
    }
    // The number comes from the list of files here and not from FilerRows, so it cannot differ
    // from the rows handed out.
    int32_t WorkFilerCount() override { return int32_t(Files.size()); }
    void OpenFile(const QString& FileName) override {
        *Log << QStringLiteral("Open ") + FileName;
        // Opening a file that is already open is logged but keeps its window, since a new one
        // would leave earlier pointers dangling.
        if (!Windows.count(FileName)) Windows[FileName] = std::make_unique<TRecordingWindow>(FileName, Log);
    }
    void CloseFile(const QString& FileName) override {
        *Log << QStringLiteral("Close ") + FileName;
        Windows.erase(FileName);
    }
    TOptionWindow* WindowOf(const QString& FileName) override {
        const auto it = Windows.find(FileName);
        return it == Windows.end() ? nullptr : it->second.get();
    }
};

TEST_F(WindowOptions, YesNoQuitOverThreeClosedWorkFiles) {
    QStringList log;
    TWorkFilesHost files(&log);
    files.Files = {QStringLiteral("one.txt"), QStringLiteral("two.txt"), QStringLiteral("three.txt")};
    // This host is a local of the test, so the fixture's host has to be put back at the end,
    // before the local one goes out of scope and TearDown destroys the form.
    SetOptionHost(&files);
    options->FApplicationRange = 3;
    options->OptionOpeningRadioGroup = 1;
    options->OptionConfirmCheck = true;
    // The confirmation is answered Yes, No, then Quit, one answer per file offered.
    QStringList answers{QStringLiteral("YesBtn"), QStringLiteral("NoBtn"), QStringLiteral("QuitBtn")};
    QStringList offered;
    QTimer clicker;
    // ApplyOptionsToChildForm does not return until the questions are answered, so the clicks have
    // to come from a timer that runs inside its event loop.
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        TConfirmOptionForm* confirm = OptionDatas().ConfirmOptionForm;
        // A click is made only while the dialog is visible and no answer is recorded yet, so one
        // file cannot use up two answers. The empty list is checked because takeFirst needs an
        // entry.
        if (!confirm || !confirm->isVisible() || OptionDatas().ConfirmOptionType != coNone || answers.isEmpty()) return;
        // The label is read before the click, since the answer lets the run go on to the next
        // file.
        offered << confirm->FileLabel->text();
        confirm->findChild<QPushButton*>(answers.takeFirst())->click();
    });
    clicker.start(5);
    options->ApplyOptionsToChildForm();
    clicker.stop();
    // All three names are offered, since Quit is given only at the third. Of the three only the
    // file answered Yes is saved.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("one.txt"), QStringLiteral("two.txt"), QStringLiteral("three.txt")}));
    EXPECT_TRUE(log.contains(QStringLiteral("Save one.txt 0")));
    EXPECT_FALSE(log.contains(QStringLiteral("Save two.txt 0")));
    EXPECT_FALSE(log.contains(QStringLiteral("Save three.txt 0")));
    // The quit file is not applied, and the run released its dialog.
    EXPECT_EQ(OptionDatas().ConfirmOptionForm, nullptr);
    EXPECT_TRUE(QFileInfo::exists(GetAppDataDir() + QStringLiteral("/UseOption_Apply.mzd")));
    SetOptionHost(&host);
}

TEST_F(WindowOptions, WithoutARewrapTheSelectionIsMeasuredAgainInTheNewSpacing) {
    QStringList calls;
    TRecordingWindow w(PathInHome(QStringLiteral("sel.txt")), &calls);
    testsupport::TFixedCharMeasurer measurer;
    TCommonData* c = w.Box.CommonDatas();
    TCustomEditor* pane = w.Box.FEditor[1];
    // A measurer with fixed character widths keeps the positions independent of the fonts
    // installed. It is set before SetCharSize so that the sizes are taken with it.
    pane->SetMeasurer(&measurer);
    pane->SetCharSize(true);
    // Cutting the last character of "work/sel/x" leaves "work/sel/", which is how the folder gets
    // its closing slash.
    const QString work = PathInHome(QStringLiteral("work/sel/x")).chopped(1);
    QDir().mkpath(work);
    c->C_MainUseWorkDir = work;
    SetOtherWorkFiles(pane);
    const QString file = PathInHome(QStringLiteral("files/sel.txt"));
    WriteFile(file, "abcdefghij\r\nklmnopqrst\r\n");
    w.Box.LoadAsFile(file, ccShift_JIS, -1, 3, false, 0, -1);
    w.Box.resize(400, 300);
    w.Box.show();
    // The pending show and resize events are handled here, so the layout is in place before
    // options are applied and keys are sent.
    QCoreApplication::processEvents();
    options->ApplyOptions(&w, true); // the window takes the block once as it stands
    ASSERT_FALSE(c->C_WordWrap);
    TCustomEditor* a = w.Box.ActiveEditor();
    a->setFocus();
    // The caret goes to character 2 of the first line, and four presses of Shift+Right extend the
    // selection to character 6.
    SetCurCharIndex(a, 2, 0);
    for (int i = 0; i < 4; ++i) QTest::keyClick(a, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(c->C_SelectType, stSerial);
    const int32_t before = c->C_SelStopX;
    // Wider spacing without wrapping: the text is not wrapped anew, and the ends follow the letters.
    options->Cur.SetInt("CharSpace", 6);
    options->ApplyOptions(&w, true);
    ASSERT_EQ(c->C_SelectType, stSerial) << "the selection stays";
    // The character numbers 2 and 6 stay the same while the pixel positions move. Both ends must
    // equal what GetPosX measures now, or the marked area would no longer cover the selected
    // letters.
    EXPECT_EQ(c->C_SelStartCharX, 2);
    EXPECT_EQ(c->C_SelStopCharX, 6);
    EXPECT_NE(c->C_SelStopX, before);
    EXPECT_EQ(c->C_SelStartX, GetPosX(a, c->C_SelStartCharX, c->C_SelStartCharY, false));
    EXPECT_EQ(c->C_SelStopX, GetPosX(a, c->C_SelStopCharX, c->C_SelStopCharY, false));
}

// Lines, cursors and marks drawn over the text change no row: the layout stays and the text is not
// wrapped anew. A line-break rule does change the layout.
TEST_F(WindowOptions, ShowOptionsDrawnOverTheTextKeepTheRowsAndTheSelection) {
    QStringList calls;
    TRecordingWindow w(PathInHome(QStringLiteral("show.txt")), &calls);
    TCommonData* c = w.Box.CommonDatas();
    const QString work = PathInHome(QStringLiteral("work/show/x")).chopped(1);
    QDir().mkpath(work);
    c->C_MainUseWorkDir = work;
    SetOtherWorkFiles(w.Box.FEditor[1]);
    const QString file = PathInHome(QStringLiteral("files/show.txt"));
    WriteFile(file, "abcdefghij\r\nklmnopqrst\r\n");
    w.Box.LoadAsFile(file, ccShift_JIS, -1, 3, false, 0, -1);
    w.Box.resize(400, 300);
    w.Box.show();
    QCoreApplication::processEvents();
    // Stored rows of four characters.
    options->Cur.SetBool("WordWrap", true);
    // Wrapping on, the quick kind off and the window width off leave the fixed width of 4 in
    // force, so "abcdefghij" is split into rows of 4, 4 and 2 characters.
    options->Cur.SetBool("QuickWordWrap", false);
    options->Cur.SetBool("WordWrap_WindowWidth", false);
    options->Cur.SetInt("WordWrapLength_Fix", 4);
    options->ApplyOptions(&w, true);
    // The same block is applied once more, so the loop starts from a window that already has these
    // values and each row differs by its one option.
    options->ApplyOptions(&w, true);
    ASSERT_TRUE(c->C_WordWrap);
    ASSERT_FALSE(c->C_QuickWordWrap);
    TCustomEditor* a = w.Box.ActiveEditor();
    const struct {
        const char* Name;
        bool Kept;
    } rows[] = {{"EOFLine", true}, {"HorzRuledLine", true}, {"VertRuledLine", true}, {"HorzLineCursor", true},
                {"VertLineCursor", true}, {"PageLine", true}, {"Prohibit", false}};
    // The options are not flipped back, so the changes add up. Each row is judged against the
    // state the row before has left, not against the defaults.
    for (const auto& row : rows) {
        a->setFocus();
        SetCurCharIndex(a, 2, 0);
        QTest::keyClick(a, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(a, Qt::Key_Right, Qt::ShiftModifier);
        ASSERT_EQ(c->C_SelectType, stSerial) << row.Name;
        // The mark is lowered by hand right before the call, so finding it set afterwards can be
        // due only to this ApplyOptions.
        c->C_SelectBoxOptionChanged = false;
        options->Cur.SetBool(row.Name, !options->Cur.Bool(row.Name));
        options->ApplyOptions(&w, true);
        // A changed layout marks the selection to be measured over the new rows.
        EXPECT_EQ(c->C_SelectBoxOptionChanged, !row.Kept) << row.Name;
        EXPECT_EQ(c->C_SelectType, stSerial) << row.Name;
        // The selection is dropped so that the next row starts a new one at character 2 instead of
        // extending this one.
        CancelSelecting(a);
    }
}

// The sample text comes from a static method, so neither a form nor the store is needed. Lines are
// counted by their carriage returns.
TEST(WindowOptionsSample, TheSampleTextHasTwelveLines) {
    const QString t = TOptionForm::ExampleText();
    EXPECT_EQ(t.count(u'\r'), 12);
    EXPECT_TRUE(t.contains(QStringLiteral("!\"#$%&*+-/:;=>?@\\)")));
    EXPECT_TRUE(t.contains(QStringLiteral("ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ")));
}

} // namespace
