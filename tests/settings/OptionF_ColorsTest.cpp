// The colour page of the window-options dialog driven with real clicks and keys: the colour list's
// separators, the default marks and the colours they keep, colour-set files written, read back and
// refused when damaged, Cancel bringing back the colours from before the first read, and deleting a
// group.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>

#include "ModalTestUtil.h"
#include "QuietOptionHost.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Registry.h"
#include "settings/ColorF.h"
#include "settings/OptionF.h"
#include "settings/OptionF_Colors.h"
#include "settings/OptionF_Pages.h"
#include "settings/PopupOptionF.h"

namespace {

struct TGroup {
    QString Name;
    QStringList Words;
    int32_t Font, Back;
    uint16_t Style;
    bool Checked;
};

// What the list and the registry hold: each row's caption and mark, each group's words.
struct TListState {
    std::vector<std::pair<QString, bool>> Rows;
    QStringList GroupKeys;
    std::vector<QStringList> Words;
    std::vector<int32_t> FontColors;
    bool operator==(const TListState&) const = default;
};

struct ColorPage : ::testing::Test {
    TQuietHost host;
    std::unique_ptr<TOptionForm> form;
    ScriptedResponder responder;
    void SetUp() override {
        RegisOpen();
        SetOptionHost(&host);
        form = std::make_unique<TOptionForm>();
    }
    void TearDown() override {
        form.reset();
        SetOptionHost(nullptr);
        RegisClose();
    }
    // Adds groups to the current block, the colour list and the registry before the dialog shows.
    void AddGroups(const std::vector<TGroup>& Groups) {
        for (const TGroup& g : Groups) {
            form->FontCheckList.push_back({g.Name, g.Checked});
            form->Cur.FontColors.push_back(g.Font);
            form->Cur.BackColors.push_back(g.Back);
            form->Cur.SearchStyles.push_back(g.Style);
            form->Cur.FontsChecked.push_back(g.Checked ? 1 : 0);
            std::vector<std::pair<QString, plat::RegValue>> values;
            for (qsizetype k = 0; k < g.Words.size(); ++k)
                values.emplace_back(QString::number(k), g.Words[k]);
            plat::Registry::ReplaceValues(form->AccentGroupKey(g.Name), values);
        }
    }
    void Open() {
        form->FOptionShowType = 2;
        form->FormShow();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->SetActivePage(QStringLiteral("TabSheet_Color"));
        QApplication::processEvents();
    }
    QListWidget* List() { return form->FontsCheckListBox; }
    void ClickRow(int Row) {
        QListWidgetItem* item = List()->item(Row);
        ASSERT_NE(item, nullptr);
        List()->scrollToItem(item);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(item).center());
    }
    QCheckBox* Box(const char* Name) { return form->findChild<QCheckBox*>(QString::fromLatin1(Name)); }
    TListState State() {
        TListState s;
        for (int r = 0; r < List()->count(); ++r)
            s.Rows.emplace_back(List()->item(r)->text(), List()->item(r)->checkState() == Qt::Checked);
        const QString temp = form->AccentGroupKey(QString());
        if (plat::Registry::KeyExists(temp)) s.GroupKeys = plat::Registry::SubKeyNames(temp);
        s.GroupKeys.sort();
        for (const QString& g : s.GroupKeys)
            s.Words.push_back(AccentGroupWords(form->AccentGroupKey(g)));
        s.FontColors = form->FontColors;
        return s;
    }
    // Picks Color in the colour picker the button opens.
    void PickColor(QPushButton* Button, uint32_t Color) {
        whenShown<TColorForm>([Color](TColorForm* f) {
            f->SetColor(Color);
            QTest::mouseClick(f->OKBtn, Qt::LeftButton);
        });
        QTest::mouseClick(Button, Qt::LeftButton);
    }
    QString Dir() { return testsupport::PathInHome(QStringLiteral("colors")); }
};

TEST(ColorRows, SeparatorsHandTheClickOnInTheDirectionOfTheMove) {
    struct TCase {
        int32_t Row, Pre, Count, To;
        bool Stay;
    };
    const TCase cases[] = {
        {11, 10, 31, 12, false}, // moving down over "強調文字"
        {11, 12, 31, 10, false}, // moving up
        {30, 29, 31, 29, true},  // the trailing separator without groups
        {30, 29, 33, 31, false}, // down into the groups
        {30, 31, 33, 29, false}, // up out of them
        {5, 30, 31, 5, false},   // an ordinary row
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Row * 100 + c.Pre);
        const TColorRowMove m = ColorRowMove(c.Row, c.Pre, c.Count);
        EXPECT_EQ(m.Row, c.To);
        EXPECT_EQ(m.Stay, c.Stay);
    }
    // Classes skip the separators.
    EXPECT_EQ(ColorRowClass(10), 10);
    EXPECT_EQ(ColorRowClass(11), -1);
    EXPECT_EQ(ColorRowClass(12), 11);
    EXPECT_EQ(ColorRowClass(29), 28);
    EXPECT_EQ(ColorRowClass(30), -1);
    EXPECT_EQ(ColorRowClass(31), 29);
}

TEST_F(ColorPage, TheListsSeparatorsAndKeys) {
    Open();
    ASSERT_EQ(List()->count(), 31);
    EXPECT_EQ(List()->item(0)->text(), QStringLiteral("テキスト"));
    EXPECT_EQ(List()->item(11)->text(), QStringLiteral("------- 強調文字 --------"));
    EXPECT_EQ(List()->item(30)->text(), QStringLiteral("----- 追加強調文字 ------"));
    ClickRow(10);
    ClickRow(11);
    EXPECT_EQ(List()->currentRow(), 12);
    EXPECT_EQ(form->PreIndex, 12);
    ClickRow(11);
    EXPECT_EQ(List()->currentRow(), 10);
    ClickRow(29);
    ClickRow(30);
    EXPECT_EQ(List()->currentRow(), 29);
    EXPECT_EQ(form->PreIndex, 29);
    // The keyboard stops on the last class.
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(List()->currentRow(), 29);
    QTest::keyClick(List(), Qt::Key_Up);
    EXPECT_EQ(List()->currentRow(), 28);

    // A separator's mark does not stay and changes no class.
    const std::vector<uint8_t> checked = form->Temp.FontsChecked;
    List()->item(11)->setCheckState(Qt::Checked);
    EXPECT_EQ(List()->item(11)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->Temp.FontsChecked, checked);
    // A class's mark goes into the dialog copy and is what OK takes.
    List()->item(13)->setCheckState(Qt::Checked);
    EXPECT_EQ(form->Temp.FontsChecked[12], 1);
    form->SetCurrentValues();
    EXPECT_EQ(form->Cur.FontsChecked[12], 1);
}

// Picking the default colour marks "文字(&F)"; clearing the mark shows the colour picked before it.
TEST_F(ColorPage, DefaultMarksKeepTheUsersOwnColour) {
    Open();
    ClickRow(1); // C0 control codes: blue, bold by default
    const TAccentDefault d = AccentClassDefault(1);
    QCheckBox* defaultFont = Box("DefaultColorCheck");
    ASSERT_TRUE(defaultFont && defaultFont->isEnabled());
    PickColor(form->FontColorBtn, 0x000000FF);
    EXPECT_FALSE(defaultFont->isChecked());
    EXPECT_EQ(form->FontColors[1], 0x000000FF);
    PickColor(form->FontColorBtn, d.FontColor);
    EXPECT_TRUE(defaultFont->isChecked());
    EXPECT_EQ(form->DefaultStates[1] & 1, 1);
    PickColor(form->FontColorBtn, 0x00123456);
    EXPECT_FALSE(defaultFont->isChecked());
    struct TStep {
        bool Mark;
        uint32_t Shown;
    };
    for (const TStep& s : {TStep{true, d.FontColor}, TStep{false, 0x00123456}}) {
        QTest::mouseClick(defaultFont, Qt::LeftButton, {}, QPoint(6, defaultFont->height() / 2));
        EXPECT_EQ(defaultFont->isChecked(), s.Mark);
        EXPECT_EQ(form->FontColorBtn->BtnFaceColor(), s.Shown);
        EXPECT_EQ(uint32_t(form->FontColors[1]), s.Shown);
    }
    // Styles set back to the default take the default mark again.
    QCheckBox* bold = Box("BoldCheck");
    QCheckBox* defaultStyle = Box("DefaultStyleCheck");
    ASSERT_TRUE(bold->isChecked());
    QTest::mouseClick(bold, Qt::LeftButton, {}, QPoint(6, bold->height() / 2));
    EXPECT_FALSE(defaultStyle->isChecked());
    QTest::mouseClick(bold, Qt::LeftButton, {}, QPoint(6, bold->height() / 2));
    EXPECT_TRUE(defaultStyle->isChecked());
}

TEST_F(ColorPage, ASetWithoutGroupsIsWrittenWithTheClassKeysOnly) {
    Open();
    QDir().mkpath(Dir());
    const QString file = Dir() + QStringLiteral("/plain.col");
    form->SaveColorSetAs(file);
    const TM_MemIniFile ini(file);
    const QStringList keys = ini.ReadSection(QStringLiteral("OptionColor"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("OptionColor"), QStringLiteral("FontCheckListCount"), 0), 31);
    EXPECT_TRUE(keys.contains(QStringLiteral("FontColors0")));
    EXPECT_TRUE(keys.contains(QStringLiteral("FontColors28")));
    EXPECT_FALSE(keys.contains(QStringLiteral("FontColors29")));
    EXPECT_TRUE(keys.contains(QStringLiteral("DefaultStates28")));
    EXPECT_TRUE(
        std::none_of(keys.begin(), keys.end(), [](const QString& k) { return k.startsWith("Items"); }));
    EXPECT_EQ(keys.first(), QStringLiteral("Version"));
    // A folder that does not exist gets nothing.
    form->SaveColorSetAs(Dir() + QStringLiteral("/none/x.col"));
    EXPECT_FALSE(QFileInfo::exists(Dir() + QStringLiteral("/none/x.col")));
}

// A file with two groups replaces the group the list had; Cancel brings the list from before the first
// read back, after one read and after two.
TEST_F(ColorPage, ReadingASetReplacesTheGroupsAndCancelBringsThemBack) {
    AddGroups({{QStringLiteral("Old"), {QStringLiteral("x")}, 0x11, 0x22, 0, true}});
    Open();
    const TListState before = State();
    ASSERT_EQ(before.Rows.size(), 32u);
    // The page's own set, and from it a set without groups and one with two groups and their words.
    QDir().mkpath(Dir());
    const QString mine = Dir() + QStringLiteral("/mine.col");
    form->SaveColorSetAs(mine);
    std::vector<TColorSetRow> rows;
    ASSERT_EQ(ReadColorSetRows(TM_MemIniFile(mine), rows), QString());
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[29].Name, QStringLiteral("Old"));
    EXPECT_EQ(rows[29].Words, QStringList{QStringLiteral("x")});
    rows.pop_back();
    const QString plain = Dir() + QStringLiteral("/plain.col");
    {
        TM_MemIniFile ini(plain);
        WriteColorSetRows(ini, rows);
        ini.UpdateFile();
    }
    TColorSetRow alpha, beta;
    alpha.Name = QStringLiteral("Alpha");
    alpha.FontColor = 0x0000FF;
    alpha.SearchStyle = 1 << 4;
    alpha.Words = {QStringLiteral("abc"), QStringLiteral("def")};
    alpha.HasWords = true;
    beta.Name = QStringLiteral("Beta");
    beta.Checked = false;
    beta.FontColor = 0x00FF00;
    beta.SearchStyle = 1 << 13;
    beta.Words = {QStringLiteral("<< >>")};
    beta.HasWords = true;
    rows.push_back(alpha);
    rows.push_back(beta);
    const QString two = Dir() + QStringLiteral("/two.col");
    {
        TM_MemIniFile ini(two);
        WriteColorSetRows(ini, rows);
        ini.UpdateFile();
    }
    const TM_MemIniFile ini(two);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("OptionColor"), QStringLiteral("FontCheckListCount"), 0), 33);
    QString word;
    ini.ReadStringEx(QStringLiteral("OptionColor"), QStringLiteral("31_Alpha_1"), QString(), word);
    EXPECT_EQ(word, QStringLiteral("def"));

    for (int reads = 1; reads <= 2; ++reads) {
        SCOPED_TRACE(reads);
        form->FormClose();
        form->FOptionOpened = false;
        Open();
        ASSERT_EQ(State(), before);
        form->LoadColorSetKeepingFirst(two);
        const TListState loaded = State();
        ASSERT_EQ(loaded.Rows.size(), 33u);
        EXPECT_EQ(loaded.Rows[31], std::make_pair(QStringLiteral("Alpha"), true));
        EXPECT_EQ(loaded.Rows[32], std::make_pair(QStringLiteral("Beta"), false));
        EXPECT_EQ(loaded.GroupKeys, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
        EXPECT_EQ(loaded.Words[0], (QStringList{QStringLiteral("abc"), QStringLiteral("def")}));
        EXPECT_EQ(form->FontColors[30], 0x00FF00);
        ClickRow(32);
        EXPECT_TRUE(form->findChild<QRadioButton*>(QStringLiteral("RangeRadioBtn"))->isChecked());
        if (reads == 2) {
            form->LoadColorSetKeepingFirst(plain);
            EXPECT_EQ(List()->count(), 31);
        }
        // Closed without OK.
        form->hide();
        form->FormClose();
        EXPECT_FALSE(QFileInfo::exists(GetAppDataDir() + QStringLiteral("/ColorSet.tmp")));
        EXPECT_EQ(State(), before);
    }
}

TEST_F(ColorPage, DamagedSetsAreRefusedBeforeAnythingChanges) {
    AddGroups({{QStringLiteral("Old"), {QStringLiteral("x")}, 0x11, 0x22, 0, true}});
    Open();
    const TListState before = State();
    QDir().mkpath(Dir());
    const QString good = Dir() + QStringLiteral("/good.col");
    form->SaveColorSetAs(good);
    const QStringList lines = TM_MemIniFile(good).GetStrings();
    struct TCase {
        const char* Name;
        std::function<void(TM_MemIniFile&)> Damage;
    };
    const QString s = QStringLiteral("OptionColor");
    const TCase cases[] = {
        {"count 2", [&](TM_MemIniFile& I) { I.WriteInteger(s, QStringLiteral("FontCheckListCount"), 2); }},
        {"huge count",
         [&](TM_MemIniFile& I) { I.WriteInteger(s, QStringLiteral("FontCheckListCount"), 2000000000); }},
        {"gap",
         [&](TM_MemIniFile& I) {
             I.WriteInteger(s, QStringLiteral("FontCheckListCount"), 33);
             I.WriteStringEx(s, QStringLiteral("Items32"), QStringLiteral("Far"));
             I.DeleteKey(s, QStringLiteral("Items31"));
         }},
        {"empty name", [&](TM_MemIniFile& I) { I.WriteStringEx(s, QStringLiteral("Items31"), QString()); }},
        {"backslash",
         [&](TM_MemIniFile& I) { I.WriteStringEx(s, QStringLiteral("Items31"), QStringLiteral("a\\b")); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = Dir() + QStringLiteral("/damaged.col");
        QFile::remove(file);
        TM_MemIniFile ini(file);
        ini.SetStrings(lines);
        c.Damage(ini);
        ini.UpdateFile();
        const size_t shown = responder.Shown.size();
        EXPECT_FALSE(form->LoadColorSet(file));
        EXPECT_EQ(responder.Shown.size(), shown + 1);
        EXPECT_TRUE(responder.LastText().contains(QStringLiteral("読み込むことができません")));
        EXPECT_EQ(State(), before);
    }
    EXPECT_TRUE(form->LoadColorSet(good));
    EXPECT_EQ(State(), before);
}

// A read-only set and a hidden one are read, and their modes stay as they were.
TEST_F(ColorPage, ReadOnlyAndHiddenSetsAreReadAndKeepTheirModes) {
    AddGroups({{QStringLiteral("Old"), {QStringLiteral("x")}, 0x11, 0x22, 0, true}});
    Open();
    const TListState before = State();
    QDir().mkpath(Dir());
    for (const char* name : {"/locked.col", "/.hidden.col"}) {
        SCOPED_TRACE(name);
        const QString file = Dir() + QString::fromLatin1(name);
        form->SaveColorSetAs(file);
        const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
        ASSERT_TRUE(QFile::setPermissions(file, mode));
        const QFileDevice::Permissions set = QFile::permissions(file);
        EXPECT_TRUE(form->LoadColorSet(file));
        EXPECT_EQ(QFile::permissions(file), set);
        EXPECT_EQ(State(), before);
    }
}

TEST_F(ColorPage, DeletingTheOnlyGroupSelectsTheLastClass) {
    AddGroups({{QStringLiteral("One"), {QStringLiteral("w")}, 0x11, 0x22, 0, true},
               {QStringLiteral("Two"), {QStringLiteral("v")}, 0x33, 0x44, 0, true}});
    Open();
    ClickRow(31);
    QPushButton* del = form->findChild<QPushButton*>(QStringLiteral("AccentWordsDeleteBtn"));
    ASSERT_TRUE(del && del->isEnabled());
    QTest::mouseClick(del, Qt::LeftButton);
    ASSERT_EQ(responder.LastText(), QStringLiteral("削除しますか？"));
    // The row after it takes its place with its own colours.
    EXPECT_EQ(List()->count(), 32);
    EXPECT_EQ(List()->currentRow(), 31);
    EXPECT_EQ(List()->item(31)->text(), QStringLiteral("Two"));
    EXPECT_EQ(form->FontColorBtn->BtnFaceColor(), 0x33u);
    EXPECT_FALSE(plat::Registry::KeyExists(form->AccentGroupKey(QStringLiteral("One"))));
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_EQ(List()->count(), 31);
    EXPECT_EQ(List()->currentRow(), 29);
    EXPECT_EQ(List()->item(29)->text(), QStringLiteral("ローマ数字小文字"));
    EXPECT_EQ(form->FontColors.size(), 29u);
    EXPECT_FALSE(del->isEnabled());
}

// The reset pop-up's choices on the row's colour button and on the whole page: the initial value is the
// class's default and marks it so, the current value is the current block's, the dialog copy's is the
// colour picked in this showing.
TEST_F(ColorPage, ResetsOfTheRowsColours) {
    Open();
    ClickRow(3); // the bookmark's text: default back colour aqua
    const TAccentDefault d = AccentClassDefault(3);
    const int32_t current = form->Cur.BackColors[3];
    PickColor(form->BackColorBtn, 0x00010203);
    QCheckBox* defaultBack = Box("DefaultBackCheck");
    auto reset = [&](QWidget* Control, TControlValue AType) {
        form->CurrentControl = Control;
        form->SetControlValue(AType);
    };
    // A mark reset alone shows its default or the colour picked; the current block marks the default.
    ASSERT_EQ(form->Cur.DefaultStates[3] & 2, 2);
    enum TTarget { tButton, tPage, tMark };
    struct TCase {
        TControlValue Type;
        TTarget Target;
        uint32_t Shown;
    };
    const TCase cases[] = {
        {cvInitial, tButton, d.BackColor},       {cvChange, tButton, 0x00010203},
        {cvCurrent, tButton, uint32_t(current)}, {cvChange, tPage, 0x00010203},
        {cvInitial, tPage, d.BackColor},         {cvInitial, tMark, 0x00010203},
        {cvCurrent, tMark, d.BackColor},         {cvChange, tMark, 0x00010203},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Type) * 10 + c.Target);
        QWidget* target = c.Target == tButton ? form->BackColorBtn
                          : c.Target == tPage ? form->findChild<QWidget*>(QStringLiteral("TabSheet_Color"))
                                              : static_cast<QWidget*>(defaultBack);
        reset(target, c.Type);
        EXPECT_EQ(form->BackColorBtn->BtnFaceColor(), c.Shown);
        EXPECT_EQ(uint32_t(form->BackColors[3]), c.Shown);
        EXPECT_EQ(defaultBack->isChecked(), c.Shown == d.BackColor);
        EXPECT_EQ((form->DefaultStates[3] & 2) != 0, c.Shown == d.BackColor);
    }
}

// A right click on the colour list opens the reset pop-up under the list's name; no choice in it
// changes the rows, their marks or the selected row's colours, and the click selects no other row.
TEST_F(ColorPage, TheColourListOpensTheResetPopUpAndKeepsItsRows) {
    Open();
    ClickRow(3);
    PickColor(form->BackColorBtn, 0x00010203);
    const TListState before = State();
    QString caption;
    whenShown<TPopupOptionForm>([&](TPopupOptionForm* p) {
        caption = p->windowTitle();
        for (QRadioButton* choice : {p->RadioButton3, p->RadioButton2, p->RadioButton1})
            QTest::mouseClick(choice, Qt::LeftButton);
        QTest::mouseClick(p->CloseButton, Qt::LeftButton);
    });
    QListWidgetItem* other = List()->item(7);
    QTest::mouseClick(List()->viewport(), Qt::RightButton, {}, List()->visualItemRect(other).center());
    EXPECT_EQ(caption, GetCaption(QStringLiteral("文字と背景の色分けリスト")));
    EXPECT_EQ(List()->currentRow(), 3);
    EXPECT_EQ(form->BackColorBtn->BtnFaceColor(), 0x00010203u);
    EXPECT_TRUE(State() == before);
}

} // namespace
