// The highlight-word groups of the colour page: the group dialog's rules on OK, groups inserted in
// sorted order with their colours, a group edited and renamed, and ".kwd" word files.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include "ModalTestUtil.h"
#include "QuietOptionHost.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/Mireza_Regis.h"
#include "platform/Beep.h"
#include "platform/Launcher.h"
#include "platform/Registry.h"
#include "settings/AccentWordF.h"
#include "settings/OptionF.h"
#include "settings/OptionF_Colors.h"
#include "settings/OptionF_Pages.h"

namespace {

// Types Text into Edit; text beyond ASCII, which the test keyboard has no keys for, is inserted.
void Type(QLineEdit* Edit, const QString& Text) {
    const bool ascii = std::all_of(Text.begin(), Text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        QTest::keyClicks(Edit, Text);
    else
        Edit->insert(Text);
}

struct AccentGroups : ::testing::Test {
    TQuietHost host;
    std::unique_ptr<TOptionForm> form;
    ScriptedResponder responder;
    void SetUp() override {
        RegisOpen();
        SetOptionHost(&host);
        plat::SetBeepHook([](uint32_t) {});
        form = std::make_unique<TOptionForm>();
    }
    void TearDown() override {
        form.reset();
        plat::SetBeepHook({});
        SetOptionHost(nullptr);
        RegisClose();
    }
    // A group already there: its name, kind bit and font colour, with one word.
    void AddGroup(const QString& Name, uint16_t Style, int32_t Font) {
        form->FontCheckList.push_back({Name, true});
        form->Cur.FontColors.push_back(Font);
        form->Cur.BackColors.push_back(0xFFFFFF);
        form->Cur.SearchStyles.push_back(Style);
        form->Cur.FontsChecked.push_back(1);
        plat::Registry::ReplaceValues(form->AccentGroupKey(Name), {{QStringLiteral("0"), Name.toLower()}});
    }
    void Open() {
        form->FOptionShowType = 2;
        form->FormShow();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->SetActivePage(QStringLiteral("TabSheet_Color"));
    }
    QPushButton* Button(const char* Name) { return form->findChild<QPushButton*>(QString::fromLatin1(Name)); }
    QStringList Rows() {
        QStringList rows;
        for (int r = 31; r < form->FontsCheckListBox->count(); ++r)
            rows << form->FontsCheckListBox->item(r)->text();
        return rows;
    }
    // Fills the group dialog the button opens and presses OK; Cancel when OK left it open. True when
    // OK closed it.
    bool Define(QPushButton* Opener, const QString& Name, int Kind, const QStringList& Words,
                uint32_t Font = 0) {
        bool closed = false;
        whenShown<TAccentWordForm>([&](TAccentWordForm* d) {
            d->AccentGroupEdit->selectAll();
            Type(d->AccentGroupEdit, Name);
            QTest::mouseClick(d->KindRadio[Kind], Qt::LeftButton, {},
                              QPoint(6, d->KindRadio[Kind]->height() / 2));
            for (const QString& w : Words) {
                d->AccentWordEdit->setFocus();
                d->AccentWordEdit->selectAll();
                Type(d->AccentWordEdit, w);
                if (Kind == 0) QTest::keyClick(d->AccentWordEdit, Qt::Key_Return);
            }
            d->SetFontColorBtn->SetBtnFaceColor(Font);
            QTest::mouseClick(d->OKBtn, Qt::LeftButton);
            closed = !d->isVisible();
            if (!closed) QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
        });
        QTest::mouseClick(Opener, Qt::LeftButton);
        return closed;
    }
};

TEST_F(AccentGroups, TheGroupRules) {
    AddGroup(QStringLiteral("Far"), 1 << 13, 0x11);
    AddGroup(QStringLiteral("Near"), 0, 0x22);
    Open();
    QPushButton* add = Button("AccentWordsAddBtn");
    struct TCase {
        const char* Name;
        int Kind;
        QStringList Words;
        bool Taken;
        const char* Message; // part of the last message, none when empty
        const char* Stored;  // value "0" of the new group
    };
    const TCase cases[] = {
        {"Second", 3, {"<< >>"}, false, "長範囲の強調は１つだけです。", nullptr},
        {"Marks", 2, {"  <<  mid  >>  "}, true, "", "<< >>"},
        {"One", 2, {"<<"}, false, "二つの記号", nullptr},
        {"Short", 1, {"#"}, false, "二つの記号", nullptr},
        {"Blank", 1, {"   "}, false, "スペースを記号に使うことはできません。", nullptr},
        {"テキスト", 0, {"w"}, false, "テキスト は既にリストにあります。", nullptr},
        {"Near", 0, {"w"}, false, "Near は既にリストにあります。", nullptr},
        {"ローマ数字大文字", 0, {"Ⅳ"}, true, "", "Ⅳ"},
        {"Empty", 0, {}, false, "強調文字リストが空です。", nullptr},
        {"Line", 1, {"  ## "}, true, "", "##"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = QString::fromUtf8(c.Name);
        const QStringList before = Rows();
        responder.Shown.clear();
        QStringList words;
        for (const QString& w : c.Words)
            words << w;
        EXPECT_EQ(Define(add, name, c.Kind, words), c.Taken);
        if (*c.Message) {
            EXPECT_TRUE(responder.LastText().contains(QString::fromUtf8(c.Message)))
                << responder.LastText().toStdString();
        }
        if (!c.Taken) {
            EXPECT_EQ(Rows(), before);
            continue;
        }
        EXPECT_TRUE(Rows().contains(name));
        EXPECT_EQ(AccentGroupWords(form->AccentGroupKey(name)).value(0), QString::fromUtf8(c.Stored));
    }
}

// Groups go to their sorted place and every row keeps its own colours; an edited group can be renamed
// but not onto another group's name.
TEST_F(AccentGroups, SortedInsertionAndEditing) {
    AddGroup(QStringLiteral("B"), 0, 0x22);
    AddGroup(QStringLiteral("D"), 1 << 11, 0x44);
    Open();
    ASSERT_TRUE(Define(Button("AccentWordsAddBtn"), QStringLiteral("C"), 0,
                       {QStringLiteral("zz"), QStringLiteral("aa")}, 0x33));
    EXPECT_EQ(Rows(), (QStringList{"B", "C", "D"}));
    EXPECT_EQ(form->FontsCheckListBox->currentRow(), 32);
    EXPECT_EQ(form->FontColors[29], 0x22);
    EXPECT_EQ(form->FontColors[30], 0x33);
    EXPECT_EQ(form->FontColors[31], 0x44);
    EXPECT_EQ(form->Cur.FontColors[31], 0x44);
    EXPECT_EQ(form->SearchStyles[31], 1 << 11);
    EXPECT_EQ(form->FontColorBtn->BtnFaceColor(), 0x33u);
    // Words typed are sorted.
    EXPECT_EQ(AccentGroupWords(form->AccentGroupKey(QStringLiteral("C"))), (QStringList{"aa", "zz"}));
    // The new row is not yet in use.
    EXPECT_EQ(form->FontsCheckListBox->item(32)->checkState(), Qt::Unchecked);

    // Editing shows the group's text and takes a new name; another group's name is refused.
    QPushButton* edit = Button("AccentWordsEditBtn");
    ASSERT_TRUE(edit->isEnabled());
    QStringList shown;
    whenShown<TAccentWordForm>([&](TAccentWordForm* d) {
        shown = d->Words();
        shown.prepend(d->AccentGroupEdit->text());
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(shown, (QStringList{"C", "aa", "zz"}));
    EXPECT_FALSE(Define(edit, QStringLiteral("D"), 0, {}));
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("D は既にリストにあります。")));
    EXPECT_TRUE(Define(edit, QStringLiteral("Cx"), 0, {}, 0x35));
    EXPECT_EQ(Rows(), (QStringList{"B", "Cx", "D"}));
    EXPECT_FALSE(plat::Registry::KeyExists(form->AccentGroupKey(QStringLiteral("C"))));
    EXPECT_EQ(AccentGroupWords(form->AccentGroupKey(QStringLiteral("Cx"))), (QStringList{"aa", "zz"}));
    EXPECT_EQ(form->FontColors[30], 0x35);
}

TEST_F(AccentGroups, WordFiles) {
    const QByteArray expected("\xFF\xFE"
                              "a\0b\0c\0\r\0\n\0d\0e\0f\0\r\0\n\0",
                              2 + 2 * 10);
    EXPECT_EQ(AccentWordFileBytes({QStringLiteral("abc"), QStringLiteral("def")}), expected);
    TAccentWordForm d(form.get());
    const QString dir = testsupport::PathInHome(QStringLiteral("words"));
    QDir().mkpath(dir);
    d.AccentWordListBox->addItems({QStringLiteral("abc"), QStringLiteral("def")});
    d.SaveAsFile(dir + QStringLiteral("/two.kwd"));
    QFile f(dir + QStringLiteral("/two.kwd"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), expected);
    // A file's order is kept; the group is named after its first word.
    testsupport::WriteFile(dir + QStringLiteral("/order.kwd"),
                           AccentWordFileBytes({QStringLiteral("zeta"), QStringLiteral("alpha")}));
    d.ResetData();
    d.OpenFile(dir + QStringLiteral("/order.kwd"));
    EXPECT_EQ(d.Words(), (QStringList{"zeta", "alpha"}));
    EXPECT_EQ(d.AccentGroupEdit->text(), QStringLiteral("zeta"));
    EXPECT_EQ(d.AccentWordEdit->text(), QStringLiteral("zeta"));
    EXPECT_EQ(AccentWordsOfFileText(QStringLiteral("a\rb\nc\r\n")), (QStringList{"a", "b", "c"}));
    // A read-only word file is read and keeps its mode.
    const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(dir + QStringLiteral("/two.kwd"), mode));
    const QFileDevice::Permissions set = QFile::permissions(dir + QStringLiteral("/two.kwd"));
    d.ResetData();
    d.OpenFile(dir + QStringLiteral("/two.kwd"));
    EXPECT_EQ(d.Words(), (QStringList{"abc", "def"}));
    EXPECT_EQ(d.AccentGroupEdit->text(), QStringLiteral("abc"));
    EXPECT_EQ(QFile::permissions(dir + QStringLiteral("/two.kwd")), set);
}

// The word list's keys: paste sorts and drops repeats, copy joins with CR LF, Ctrl+Delete empties it,
// F3 and F4 move between the edit and the list and change the selected word.
TEST_F(AccentGroups, TheWordListsKeys) {
    TAccentWordForm d(form.get());
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QListWidget* list = d.AccentWordListBox;
    list->addItems({QStringLiteral("b"), QStringLiteral("d")});
    QGuiApplication::clipboard()->setText(QStringLiteral("c\r\nb\r\na"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.Words(), (QStringList{"a", "b", "c", "d"}));
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\r\nb\r\nc\r\nd"));
    // F4 replaces the selected word by the edit's and puts it in its place.
    list->clearSelection();
    list->setCurrentRow(0);
    d.AccentWordEdit->setText(QStringLiteral("e"));
    QTest::keyClick(list, Qt::Key_F4);
    EXPECT_EQ(d.Words(), (QStringList{"b", "c", "d", "e"}));
    QTest::keyClick(list, Qt::Key_F3);
    EXPECT_TRUE(d.AccentWordEdit->hasFocus());
    QTest::keyClick(d.AccentWordEdit, Qt::Key_F3);
    EXPECT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(d.Words().isEmpty());
}

// The list's letter and keypad keys: C and keypad 3 change the selected word, D and keypad 4 delete
// the selection, and with Ctrl they empty the list; F1 anywhere in the dialog opens its help.
TEST_F(AccentGroups, TheListsLetterAndKeypadKeys) {
    TAccentWordForm d(form.get());
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QListWidget* list = d.AccentWordListBox;
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        QStringList After;
    } cases[] = {
        {Qt::Key_C, Qt::NoModifier, {"b", "c", "x"}},
        {Qt::Key_3, Qt::KeypadModifier, {"b", "c", "x"}},
        {Qt::Key_3, Qt::NoModifier, {"a", "b", "c"}},
        {Qt::Key_D, Qt::NoModifier, {"b", "c"}},
        {Qt::Key_4, Qt::KeypadModifier, {"b", "c"}},
        {Qt::Key_D, Qt::ControlModifier, {}},
        {Qt::Key_4, Qt::KeypadModifier | Qt::ControlModifier, {}},
        {Qt::Key_4, Qt::NoModifier, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        list->clear();
        list->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        list->setCurrentRow(0);
        d.AccentWordEdit->setText(QStringLiteral("x"));
        list->setFocus();
        QTest::keyClick(list, c.Key, c.Mods);
        EXPECT_EQ(d.Words(), c.After) << c.Key << " " << c.Mods.toInt();
    }
    struct TRecordingLauncher : plat::ILauncher {
        QList<int> Topics;
        plat::ILauncher* previous = plat::SetLauncher(this);
        ~TRecordingLauncher() override { plat::SetLauncher(previous); }
        bool StartProgram(const QString&, const QStringList&, const QString&) override { return true; }
        bool OpenDocument(const QUrl&) override { return true; }
        bool ShowHelpFile(int Topic) override {
            Topics << Topic;
            return true;
        }
    } launcher;
    for (QWidget* w : {static_cast<QWidget*>(list), static_cast<QWidget*>(d.AccentGroupEdit),
                       static_cast<QWidget*>(d.OKBtn)}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F1);
    }
    EXPECT_EQ(launcher.Topics, (QList<int>{60605000, 60605000, 60605000}));
    EXPECT_TRUE(d.isVisible());
}

} // namespace
