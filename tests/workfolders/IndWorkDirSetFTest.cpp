// The entry dialog of the individual work folder list and the plural work folder dialog: what an
// entry must be to be added, what reaches the list window, the ".wfl" list file the editor writes
// and the viewer of an entry's folders, driven offscreen with real keys and clicks.
#include "workfolders/IndWorkDirF.h"
#include "workfolders/IndWorkDirListEditF.h"
#include "workfolders/IndWorkDirSetF.h"

#include "ClosingFixture.h"
#include "ModalTestUtil.h"
#include "PopupTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "settings/GetStringF.h"
#include "ListEditorTestUtil.h"
#include "workfolders/DefaultWorkDirDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QByteArray U16(const QString& Text) {
    QByteArray b;
    for (const QChar c : Text) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

struct EntryFolders : ::testing::Test {
    QString a, b, c;
    void SetUp() override {
        RegisOpen();
        MirezaDatas().AppNumber = 1;
        MirezaDatas().AppDataDir = PathInHome(QStringLiteral("appdata"));
        QDir().mkpath(MirezaDatas().AppDataDir);
        a = PathInHome(QStringLiteral("wa/"));
        b = PathInHome(QStringLiteral("wb/"));
        c = PathInHome(QStringLiteral("作業 c/"));
        for (const QString& d : {a, b, c})
            QDir().mkpath(d);
    }
    void TearDown() override { RegisClose(); }
    static QString NoSlash(QString Dir) {
        Dir.chop(1);
        return Dir;
    }
};

} // namespace

TEST_F(EntryFolders, TheEntryCheckNamesTheFirstFaultAndNormalisesTheText) {
    const QString missing = PathInHome(QStringLiteral("gone")) + u'/';
    // A list file in the data folder, and one beside it that "<F>../" would reach.
    WriteFile(MirezaDatas().AppDataDir + QStringLiteral("/set.wfl"),
              U16(a + QStringLiteral("\r\n") + NoSlash(b)));
    WriteFile(MirezaDatas().AppDataDir + QStringLiteral("/bad.wfl"),
              U16(a + QStringLiteral("\r\n") + missing));
    WriteFile(PathInHome(QStringLiteral("outside.wfl")), U16(a));
    const QString sep = QStringLiteral("<+>");
    const auto absent = [](int N, const QString& Dir) {
        return QString::number(N) + QStringLiteral("番目に指定したフォルダ\r\n") + Dir +
               QStringLiteral("\r\nは存在しません。\r\nここで指定する前に予めフォルダを作成してください。");
    };
    struct Case {
        const char* Name;
        QString Text, Normal, Message;
    } const cases[] = {
        {"empty", QString(), QString(),
         QStringLiteral("[ワークフォルダ]テキストボックスで\r\n個別ワークフォルダを指定してください。")},
        {"one folder gains its slash", NoSlash(c), c, QString()},
        {"plural folders each gain theirs", NoSlash(a) + sep + c, a + sep + c, QString()},
        {"third folder missing", a + sep + b + sep + missing, QString(), absent(3, missing)},
        {"the same folder twice, once without slash", a + sep + NoSlash(a), QString(),
         QStringLiteral("1番目に指定したフォルダ\r\n") + a +
             QStringLiteral("\r\nと2番目に指定したフォルダ\r\n") + a +
             QStringLiteral("\r\nは同じです。\r\n同じフォルダを重複して指定することはできません。")},
        {"letter case makes another folder", a + sep + a.toUpper(), QString(), absent(2, a.toUpper())},
        {"a relative folder", QStringLiteral("wa"), QString(), absent(1, QStringLiteral("wa/"))},
        {"a list file is checked folder by folder and kept as typed", QStringLiteral("<F>set.wfl"),
         QStringLiteral("<F>set.wfl"), QString()},
        {"a list file with a missing folder", QStringLiteral("<F>bad.wfl"), QString(), absent(2, missing)},
        {"a list file outside the data folder is no list file", QStringLiteral("<F>../outside.wfl"),
         QString(), absent(1, QStringLiteral("<F>../outside.wfl/"))},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        QString normal, message;
        CheckIndWorkDirText(k.Text, normal, message);
        EXPECT_EQ(message, k.Message);
        EXPECT_EQ(normal, k.Normal);
    }
}

namespace {

struct EntryDialog : EntryFolders {
    ScriptedResponder responder;
    std::unique_ptr<TIndWorkDirForm> list;
    void SetUp() override {
        EntryFolders::SetUp();
        WriteFile(MirezaDatas().AppDataDir + QStringLiteral("/WorkFolderList.lst"),
                  U16(QStringLiteral("1|") + a + QStringLiteral("\r\n1|") + b + QStringLiteral("\r\n")));
        list = std::make_unique<TIndWorkDirForm>();
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        ASSERT_EQ(list->IndWorkDirListView->Count(), 2);
    }
    void TearDown() override {
        if (list->IndWorkDirSetForm) list->IndWorkDirSetForm->close();
        QTest::qWait(0);
        list.reset();
        EntryFolders::TearDown();
    }
    TIndWorkDirSetForm* OpenDialog() {
        QTest::mouseClick(list->AddPluralBtn, Qt::LeftButton);
        TIndWorkDirSetForm* d = list->IndWorkDirSetForm;
        EXPECT_TRUE(d);
        if (d) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        }
        return d;
    }
    static void Type(TIndWorkDirSetForm* D, const QString& Text) {
        QLineEdit* edit = D->IndWorkDirComboBox->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Key events carry Latin-1 alone; the rest goes in as the input method would put it.
        edit->insert(Text);
    }
};

} // namespace

// Enter adds the checked entry as a new unchecked last row; the dialog closes, and its next opening
// shows the last text and the plural box as they were left.
TEST_F(EntryDialog, EnterAddsTheEntryUncheckedAndTheNextOpeningRemembersTheText) {
    TIndWorkDirSetForm* d = OpenDialog();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->windowTitle().contains(QStringLiteral("個別ワークフォルダ設定")));
    QTest::mouseClick(d->PluralFoldersCheck, Qt::LeftButton);
    const QString typed = NoSlash(b) + QStringLiteral("<+>") + NoSlash(c);
    Type(d, typed);
    QPointer<TIndWorkDirSetForm> watch(d);
    QTest::keyClick(d->IndWorkDirComboBox->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(responder.Shown.empty()) << responder.LastText().toStdString();
    QTest::qWait(20);
    EXPECT_FALSE(watch);
    TM_ListView* view = list->IndWorkDirListView;
    ASSERT_EQ(view->Count(), 3);
    const QString entry = b + QStringLiteral("<+>") + c;
    EXPECT_EQ(list->Cell(2, list->kEntryCol), entry);
    EXPECT_EQ(list->Cell(2, list->kNoCol), QStringLiteral("3"));
    EXPECT_EQ(view->Item(2)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(view->selectedItems(), QList<QTreeWidgetItem*>{view->Item(2)});
    // The history holds the stored form at its head, then the text as typed.
    const QByteArray history = ReadFile(TIndWorkDirSetForm::HistoryFileName());
    EXPECT_TRUE(history.contains(U16(entry)));

    d = OpenDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->IndWorkDirComboBox->currentText(), entry);
    EXPECT_TRUE(d->PluralFoldersCheck->isChecked());
    EXPECT_EQ(d->IndWorkDirComboBox->itemText(0), entry);
    EXPECT_EQ(d->IndWorkDirComboBox->itemText(1), typed);
}

// An entry the list holds already, however its slashes are written, names its row and the dialog
// stays open with its text; a faulty entry is refused the same way.
TEST_F(EntryDialog, AnEntryTheListHoldsOrAFaultyOneIsRefusedAndTheDialogStays) {
    TIndWorkDirSetForm* d = OpenDialog();
    ASSERT_TRUE(d);
    Type(d, NoSlash(b));
    QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    EXPECT_EQ(responder.LastText(),
              b + QStringLiteral("\r\nこのワークフォルダは既に\r\nワークフォルダリストの 2 行目に"
                                 "\r\n指定されています。"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(list->IndWorkDirListView->Count(), 2);
    Type(d, c + QStringLiteral("<+>") + PathInHome(QStringLiteral("nowhere")));
    QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    EXPECT_TRUE(responder.LastText().startsWith(QStringLiteral("2番目に指定したフォルダ")));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(list->IndWorkDirListView->Count(), 2);
    // Cancel adds nothing.
    QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_FALSE(list->IndWorkDirSetForm);
    EXPECT_EQ(list->IndWorkDirListView->Count(), 2);
}

// With "複数指定" the add button opens the plural editor; its OK in file form writes the folders into
// "IWF" + twelve digits + ".wfl" (UTF-16LE, CR LF between lines, nothing after the last) and hands
// the dialog "<F>" + that name, which then adds as a list-file entry.
TEST_F(EntryDialog, ThePluralEditorWritesAListFileTheDialogAddsAsItsEntry) {
    // The editor starts with the list of its last OK.
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("IndWorkDir\\ListView\\"), true));
    reg->WriteInteger(QStringLiteral("ItemCount"), 3);
    reg->WriteString(QStringLiteral("0"), c);
    reg->WriteString(QStringLiteral("1"), a);
    reg->WriteString(QStringLiteral("2"), c);
    reg->CloseKey();
    TIndWorkDirSetForm* d = OpenDialog();
    ASSERT_TRUE(d);
    QTest::mouseClick(d->PluralFoldersCheck, Qt::LeftButton);
    QStringList rows;
    QString fileName;
    whenShown<TIndWorkDirListEditForm>([&](TIndWorkDirListEditForm* e) {
        rows = e->Items();
        EXPECT_TRUE(e->windowTitle().contains(QStringLiteral("個別ワークフォルダ - 複数指定")));
        QTest::mouseClick(e->FileTypeCheck, Qt::LeftButton);
        whenShown<TGetStringForm>([&](TGetStringForm* g) {
            fileName = g->ResultEdit->text();
            QTest::keyClick(g->ResultEdit, Qt::Key_Return);
        });
        e->IndWorkDirListView->setFocus();
        QTest::keyClick(e->IndWorkDirListView, Qt::Key_Return);
    });
    QTest::mouseClick(d->AddBtn, Qt::LeftButton);
    EXPECT_EQ(rows, (QStringList{c, a}));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^IWF\\d{12}$")).match(fileName).hasMatch())
        << fileName.toStdString();
    const QString file = MirezaDatas().AppDataDir + u'/' + fileName + QStringLiteral(".wfl");
    EXPECT_EQ(ReadFile(file), U16(c + QStringLiteral("\r\n") + a));
    const QString entry = QStringLiteral("<F>") + fileName + QStringLiteral(".wfl");
    EXPECT_EQ(d->IndWorkDirComboBox->currentText(), entry);
    QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    EXPECT_TRUE(responder.Shown.empty()) << responder.LastText().toStdString();
    ASSERT_EQ(list->IndWorkDirListView->Count(), 3);
    EXPECT_EQ(list->Cell(2, list->kEntryCol), entry);
}

// A list-file name that would leave the data folder is refused and nothing is written; cancelling
// afterwards keeps the list stored by the last OK.
TEST_F(EntryFolders, ThePluralEditorRefusesANameOutsideTheDataFolderAndCancelKeepsTheStoredList) {
    ScriptedResponder responder;
    const QString key = MirezaRegis().ControlsPath + QStringLiteral("IndWorkDir\\ListView\\");
    ASSERT_TRUE(AppRegistry()->OpenKey(key, true));
    AppRegistry()->WriteInteger(QStringLiteral("ItemCount"), 1);
    AppRegistry()->WriteString(QStringLiteral("0"), a);
    AppRegistry()->CloseKey();
    auto e = std::make_unique<TIndWorkDirListEditForm>();
    e->FileTypeCheck->setChecked(true);
    e->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e.get()));
    // The row of the last OK is there.
    EXPECT_EQ(e->Items(), QStringList{a});
    whenShown<TGetStringForm>([&](TGetStringForm* g) {
        g->ResultEdit->clear();
        QTest::keyClicks(g->ResultEdit, QStringLiteral("../x"));
        QTest::keyClick(g->ResultEdit, Qt::Key_Return);
    });
    QTest::mouseClick(e->OkBtn, Qt::LeftButton);
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("../x")));
    EXPECT_FALSE(QFileInfo::exists(PathInHome(QStringLiteral("x.wfl"))));
    EXPECT_FALSE(e->IndWorkDirListEditResult);
    EXPECT_TRUE(e->isVisible());
    e->IndWorkDirListView->setFocus();
    QTest::keyClick(e->IndWorkDirListView, Qt::Key_Delete);
    EXPECT_TRUE(e->Items().isEmpty());
    QTest::mouseClick(e->CancelBtn, Qt::LeftButton);
    e.reset();
    ASSERT_TRUE(AppRegistry()->OpenKey(key, false));
    EXPECT_EQ(AppRegistry()->ReadInteger(QStringLiteral("ItemCount")), 1);
    EXPECT_EQ(AppRegistry()->ReadString(QStringLiteral("0")), a);
    AppRegistry()->CloseKey();
}

// The viewer lists the folders of a plural entry once each, in entry order, with nothing to edit.
TEST_F(EntryFolders, TheViewerListsAPluralEntrysFoldersOnceEach) {
    InstallDefaultWorkDirDialogs();
    QStringList rows;
    QString label;
    bool editable = true;
    whenShown<TIndWorkDirListEditForm>([&](TIndWorkDirListEditForm* v) {
        rows = v->Items();
        label = v->IndWorkDirNameLabel->text();
        editable = v->AddBtn->isVisible() || v->OkBtn->isVisible() || v->FileTypeCheck->isVisible();
        EXPECT_TRUE(v->windowTitle().contains(QStringLiteral("個別ワークフォルダ - 確認")));
        EXPECT_EQ(v->CancelBtn->text(), QStringLiteral("閉じる(ESC)"));
        v->IndWorkDirListView->setFocus();
        QTest::keyClick(v->IndWorkDirListView, Qt::Key_A);
        EXPECT_EQ(v->Items().size(), 2);
        QTest::keyClick(v->IndWorkDirListView, Qt::Key_Escape);
    });
    const QString entry = b + QStringLiteral("<+>") + a + QStringLiteral("<+>") + NoSlash(b);
    ConfirmIndWorkDirName(entry, nullptr);
    EXPECT_EQ(rows, (QStringList{b, a}));
    EXPECT_EQ(label, entry);
    EXPECT_FALSE(editable);
}

// F1 opens the plural editor's help with the focus on the list and on a button alike.
TEST_F(EntryFolders, F1OnTheListOrAButtonOfThePluralEditorOpensItsHelp) {
    HelpTopics help;
    auto e = std::make_unique<TIndWorkDirListEditForm>();
    e->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e.get()));
    for (QWidget* w : {static_cast<QWidget*>(e->IndWorkDirListView), static_cast<QWidget*>(e->AddBtn)}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F1);
    }
    EXPECT_EQ(help.Topics, (QList<int>{60106600, 60106600}));
    QTest::mouseClick(e->CancelBtn, Qt::LeftButton);
}

// The history button opens the list editor placed over the entry dialog, whichever window opened
// the list editor before.
TEST(EntryDialogHistory, TheHistoryButtonOpensTheListEditorOverTheDialog) {
    ClosingFixture fixture;
    TIndWorkDirSetForm d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(ListEditorReferenceOf(d.IndWorkDirListEditBtn), &d);
}
