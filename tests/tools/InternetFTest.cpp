// The favourite-site file both ways (its exact bytes, a last address without CR LF, rows a damaged
// file leaves incomplete, numbers that repeat or are no numbers), the look-ups by name and by
// address, the stored list, and the window: the default browsers, the site dialog's checks, opening
// pages through a recording launcher, saving and reading its file.
#include "tools/InternetF.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "../documents/DocumentWindowFixture.h"
#include "ModalTestUtil.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "platform/Launcher.h"
#include "tools/SetWebBrowserF.h"
#include "tools/SetWebInfoF.h"
#include "tools/WebBrowserF.h"

namespace {

// UTF-16LE bytes of Text after the byte-order mark.
QByteArray Fws(const QString& Text) {
    QByteArray b("\xFF\xFE", 2);
    for (const QChar c : Text) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

} // namespace

TEST(FavouriteSites, TheFileHoldsThreeLinesPerSiteAfterItsMark) {
    const std::vector<TWebSiteRow> rows{
        {QStringLiteral("1"), QStringLiteral("検索"), QStringLiteral("https://a.jp/")},
        {QStringLiteral("2"), QStringLiteral("𠮷野"), QStringLiteral("http://b.jp/?q=1")}};
    const QByteArray bytes = WebSiteFileBytes(rows);
    EXPECT_EQ(bytes, Fws(QStringLiteral("1\r\n検索\r\nhttps://a.jp/\r\n2\r\n𠮷野\r\nhttp://b.jp/?q=1\r\n")));
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(ParseWebSiteFile(bytes), rows);
}

TEST(FavouriteSites, ReadingTakesWhatTheFileHolds) {
    using Rows = std::vector<TWebSiteRow>;
    const struct {
        QByteArray Bytes;
        std::optional<Rows> Read;
    } cases[] = {
        // The last address without CR LF is the rest of the text.
        {Fws(QStringLiteral("1\r\nA\r\nhttp://a/\r\n2\r\nB\r\nhttp://b/")),
         Rows{{"1", "A", "http://a/"}, {"2", "B", "http://b/"}}},
        // A number without its address, and a number followed by an empty line, make no row.
        {Fws(QStringLiteral("1\r\nA\r\nhttp://a/\r\n2\r\nB")), Rows{{"1", "A", "http://a/"}}},
        {Fws(QStringLiteral("1\r\n\r\nhttp://a/\r\n")), Rows{}},
        // Repeated and non-numeric numbers take the next free ones.
        {Fws(QStringLiteral("3\r\nA\r\na\r\n3\r\nB\r\nb\r\nx\r\nC\r\nc\r\n")),
         Rows{{"3", "A", "a"}, {"4", "B", "b"}, {"5", "C", "c"}}},
        // Nothing changes for a file of no more than its mark, or without the mark.
        {QByteArray("\xFF\xFE", 2), std::nullopt},
        {QByteArray("1\r\nA\r\na\r\n"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseWebSiteFile(c.Bytes), c.Read) << c.Bytes.toHex().toStdString();
}

TEST(FavouriteSites, NamesCompareExactlyAndAddressesIgnoringCase) {
    const std::vector<TWebSiteRow> rows{{"1", "Site", "https://A.jp/x"}, {"2", "site", "https://b.jp/"}};
    EXPECT_EQ(GetWebNameIndex(rows, QStringLiteral("site")), 1);
    EXPECT_EQ(GetWebNameIndex(rows, QStringLiteral("SITE")), -1);
    EXPECT_EQ(GetWebAddressIndex(rows, QStringLiteral("https://a.JP/x")), 0);
    EXPECT_EQ(GetWebAddressIndex(rows, QStringLiteral("https://a.jp/X/")), -1);
}

namespace {

// Records what would be started instead of starting it.
struct RecordingLauncher : plat::ILauncher {
    std::vector<std::pair<QString, QStringList>> Started;
    plat::ILauncher* before = plat::SetLauncher(this);
    ~RecordingLauncher() override { plat::SetLauncher(before); }
    bool StartProgram(const QString& Program, const QStringList& Arguments, const QString&) override {
        Started.emplace_back(Program, Arguments);
        return true;
    }
    bool OpenDocument(const QUrl&) override { return false; }
    bool ShowHelpFile(int) override { return false; }
};

// PATH set to one folder of the test's home holding the named programs, restored afterwards.
struct SearchPath {
    QByteArray saved = qgetenv("PATH");
    QString dir;
    SearchPath(const QString& Folder, const QStringList& Programs) : dir(testsupport::PathInHome(Folder)) {
        QDir().mkpath(dir);
        for (const QString& p : Programs) {
            const QString file = dir + u'/' + p;
            testsupport::WriteFile(file, "#!/bin/sh\n");
            QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner);
        }
        qputenv("PATH", dir.toLocal8Bit());
    }
    ~SearchPath() { qputenv("PATH", saved); }
};

TInternetForm* ShowWindow(TEditorMainForm& Main) {
    ShowInternetForm(&Main);
    TInternetForm* f = InternetForm();
    EXPECT_TRUE(f && f->isVisible());
    return f;
}

} // namespace

TEST(FavouriteSites, TheStoredListKeepsTheOrderOfTheNumbersAndDropsIncompleteSites) {
    RegisOpen();
    const QString key = WebSiteListKey();
    // Sorted by name on screen; numbers beyond the count (as a read file may give) are kept too.
    WriteWebSiteList(key, {{"7", "A", "a"}, {"2", "B", "b"}, {"5", "C", "c"}});
    const std::vector<TWebSiteRow> back{{"1", "B", "b"}, {"2", "C", "c"}, {"3", "A", "a"}};
    EXPECT_EQ(ReadWebSiteList(key), back);
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(key, false));
    EXPECT_EQ(reg->ReadString(QStringLiteral("3_No")), QStringLiteral("2"));
    reg->WriteString(QStringLiteral("2_Name"), QString());
    reg->CloseKey();
    const std::vector<TWebSiteRow> left{{"1", "B", "b"}, {"2", "A", "a"}};
    EXPECT_EQ(ReadWebSiteList(key), left);
    RegisClose();
}

TEST(FavouriteSitesWindow, DefaultBrowsersAreStoredOnceAndChosen) {
    SearchPath path(QStringLiteral("bin"), {QStringLiteral("firefox"), QStringLiteral("chromium")});
    DocumentWindowFixture f;
    TInternetForm* w = ShowWindow(f.main);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->BrowserComboBox->count(), 2);
    EXPECT_EQ(w->BrowserComboBox->itemText(0), QStringLiteral("Mozilla Firefox"));
    EXPECT_EQ(w->BrowserComboBox->currentIndex(), 0);
    EXPECT_EQ(ShellDatas().WebBrowserExeName, path.dir + QStringLiteral("/firefox"));
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(WebBrowserListKey(), false));
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("Count")), 2);
    EXPECT_EQ(reg->ReadString(QStringLiteral("2_Name")), QStringLiteral("Mozilla Firefox"));
    EXPECT_EQ(reg->ReadString(QStringLiteral("1_Name")), QStringLiteral("Chrome"));
    reg->CloseKey();
    // The choice is kept at close and is the one found again, whatever the search path holds then.
    w->BrowserComboBox->setCurrentIndex(1);
    emit w->BrowserComboBox->activated(1);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(InternetForm(), nullptr);
    SearchPath none(QStringLiteral("empty"), {});
    w = ShowWindow(f.main);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->BrowserComboBox->count(), 2);
    EXPECT_EQ(w->BrowserComboBox->currentIndex(), 1);
    EXPECT_EQ(ShellDatas().WebBrowserExeName, path.dir + QStringLiteral("/chromium"));
    w->close();
}

TEST(FavouriteSitesWindow, PagesOpenInTheChosenBrowserWithTheAddressAsOneArgument) {
    SearchPath path(QStringLiteral("bin"), {QStringLiteral("firefox")});
    DocumentWindowFixture f;
    RecordingLauncher launcher;
    TInternetForm* w = ShowWindow(f.main);
    ASSERT_TRUE(w);
    const QString browser = path.dir + QStringLiteral("/firefox");
    w->SetRows({{"1", "A", "https://a.jp/?q=a b"}, {"2", "B", "-x"}});
    // The home page starts the browser without an address.
    QTest::mouseClick(w->HomePageBtn, Qt::LeftButton);
    ShowItemIndex_ListView(w->WebListView, 0);
    QTest::keyClick(w->WebListView, Qt::Key_Return);
    using Starts = std::vector<std::pair<QString, QStringList>>;
    EXPECT_EQ(launcher.Started, (Starts{{browser, {}}, {browser, {"https://a.jp/?q=a b"}}}));
    // An address the browser would take for an option is refused.
    ShowItemIndex_ListView(w->WebListView, 1);
    QTest::keyClick(w->WebListView, Qt::Key_Return);
    EXPECT_EQ(launcher.Started.size(), 2u);
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("[アドレス]\r\n-x\r\nはウェブブラウザに渡せません。"));
    // Without a browser, or with one that is gone, nothing starts.
    ShellDatas().WebBrowserExeName.clear();
    QTest::mouseClick(w->HomePageBtn, Qt::LeftButton);
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("ウェブブラウザが指定されていません。"));
    ShellDatas().WebBrowserExeName = path.dir + QStringLiteral("/gone");
    QTest::mouseClick(w->WebSiteBtn, Qt::LeftButton);
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("指定されたウェブブラウザ\r\n") + path.dir +
                                          QStringLiteral("/gone\r\nは外部ファイルに存在しません。"));
    EXPECT_EQ(launcher.Started.size(), 2u);
    // With nothing selected the page is not opened.
    ShellDatas().WebBrowserExeName = browser;
    ListView_Selected(w->WebListView, false);
    QTest::mouseClick(w->WebSiteBtn, Qt::LeftButton);
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("ウェブサイトリストでウェブサイトが選択されていません。"));
    EXPECT_EQ(launcher.Started.size(), 2u);
    w->close();
}

TEST(FavouriteSitesWindow, TheSiteDialogRefusesAnotherRowsAddressOrNameButNotItsOwn) {
    DocumentWindowFixture f;
    TInternetForm* w = ShowWindow(f.main);
    ASSERT_TRUE(w);
    w->SetRows({{"1", "A", "https://a.jp/"}, {"2", "B", "https://b.jp/"}});
    // Adding while no browser tells its page starts with empty fields.
    bool ran = false;
    whenShown<TSetWebInfoForm>([&](TSetWebInfoForm* d) {
        EXPECT_TRUE(d->windowTitle().endsWith(QStringLiteral("ウェブサイト - 追加")));
        EXPECT_TRUE(d->NameEdit->text().isEmpty());
        EXPECT_TRUE(d->AddressEdit->text().isEmpty());
        d->NameEdit->setText(QStringLiteral("C"));
        d->AddressEdit->setText(QStringLiteral("HTTPS://B.JP/"));
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        EXPECT_EQ(f.responder.LastText(),
                  QStringLiteral("[アドレス]\r\nHTTPS://B.JP/\r\nは、ウェブサイトリストのNo.2と同じです。\r\n"
                                 "ウェブサイトリストに同じURLを複数指定することはできません。"));
        EXPECT_EQ(d->focusWidget(), d->AddressEdit);
        d->AddressEdit->setText(QStringLiteral("https://c.jp/"));
        d->NameEdit->setText(QStringLiteral("A"));
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        EXPECT_TRUE(f.responder.LastText().startsWith(QStringLiteral("[名前]\r\nA\r\nは、ウェブサイトリストのNo.1")));
        d->NameEdit->setText(QStringLiteral("C"));
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        ran = true;
    });
    QTest::keyClick(w->WebListView, Qt::Key_A);
    EXPECT_TRUE(ran);
    const std::vector<TWebSiteRow> added{{"1", "A", "https://a.jp/"}, {"2", "B", "https://b.jp/"},
                                         {"3", "C", "https://c.jp/"}};
    EXPECT_EQ(w->Rows(), added);
    // Changing the first row to its own address in other letter case is accepted.
    ShowItemIndex_ListView(w->WebListView, 0);
    ran = false;
    whenShown<TSetWebInfoForm>([&](TSetWebInfoForm* d) {
        EXPECT_EQ(d->NameEdit->text(), QStringLiteral("A"));
        d->AddressEdit->setText(QStringLiteral("https://A.jp/"));
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        ran = true;
    });
    QTest::keyClick(w->WebListView, Qt::Key_C);
    EXPECT_TRUE(ran);
    EXPECT_EQ(w->Rows()[0].Address, QStringLiteral("https://A.jp/"));
    // Down moves the row with its number; without a selection it does nothing and says nothing.
    QTest::keyClick(w->WebListView, Qt::Key_D);
    EXPECT_EQ(w->Rows()[0], (TWebSiteRow{"1", "B", "https://b.jp/"}));
    EXPECT_EQ(w->Rows()[1], (TWebSiteRow{"2", "A", "https://A.jp/"}));
    ListView_Selected(w->WebListView, false);
    const size_t shown = f.responder.Shown.size();
    QTest::keyClick(w->WebListView, Qt::Key_D);
    EXPECT_EQ(f.responder.Shown.size(), shown);
    EXPECT_EQ(w->Rows()[1].Name, QStringLiteral("A"));
    w->close();
}

TEST(FavouriteSitesWindow, SavingRefusesAnEmptyListAndTheFileReadsBack) {
    DocumentWindowFixture f;
    TInternetForm* w = ShowWindow(f.main);
    ASSERT_TRUE(w);
    QTest::mouseClick(w->SaveBtn, Qt::LeftButton);
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("ウェブサイトリストにウェブサイトが一つもありません。"));
    const std::vector<TWebSiteRow> rows{{"2", "B", "https://b.jp/"}, {"1", "A", "https://a.jp/"}};
    w->SetRows(rows);
    const QString file = testsupport::PathInHome(QStringLiteral("sites.fws"));
    w->SaveWebsiteListB(file);
    EXPECT_EQ(testsupport::ReadFile(file), WebSiteFileBytes(rows));
    // A file of no more than its mark leaves the list as it is; the saved one replaces it.
    const QString bare = testsupport::PathInHome(QStringLiteral("bare.fws"));
    testsupport::WriteFile(bare, QByteArray("\xFF\xFE", 2));
    w->SetRows({{"1", "Z", "z"}});
    w->LoadWebsiteListA(bare);
    EXPECT_EQ(w->Rows(), (std::vector<TWebSiteRow>{{"1", "Z", "z"}}));
    w->LoadWebsiteListA(file);
    EXPECT_EQ(w->Rows(), rows);
    // Closing stores the list; the next opening shows it in the order of the numbers.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = ShowWindow(f.main);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Rows(), (std::vector<TWebSiteRow>{{"1", "A", "https://a.jp/"}, {"2", "B", "https://b.jp/"}}));
    w->close();
}

// The site dialog, the browser list and the one-browser dialog belong to the window that opened
// them: the window manager hands the keys back to a closed dialog's parent, which must be that
// window and not the main window.
TEST(FavouriteSitesWindow, ItsDialogsBelongToTheWindowThatOpenedThem) {
    SearchPath path(QStringLiteral("bin"), {QStringLiteral("firefox")});
    DocumentWindowFixture f;
    TInternetForm* w = ShowWindow(f.main);
    ASSERT_TRUE(w);
    QWidget* siteParent = nullptr;
    whenShown<TSetWebInfoForm>([&](TSetWebInfoForm* d) {
        siteParent = d->parentWidget();
        d->NameEdit->setText(QStringLiteral("A"));
        d->AddressEdit->setText(QStringLiteral("https://a.jp/"));
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    QTest::keyClick(w->WebListView, Qt::Key_A);
    EXPECT_EQ(siteParent, w);
    ASSERT_EQ(w->Rows().size(), 1u);

    QWidget* listParent = nullptr;
    QWidget* list = nullptr;
    QWidget* browserParent = nullptr;
    whenShown<TWebBrowserForm>([&](TWebBrowserForm* l) {
        list = l;
        listParent = l->parentWidget();
        whenShown<TSetWebBrowserForm>([&](TSetWebBrowserForm* d) {
            browserParent = d->parentWidget();
            QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
        });
        QTest::keyClick(l->BrowserListView, Qt::Key_A);
        QTest::mouseClick(l->CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(w->BrowserEditBtn, Qt::LeftButton);
    EXPECT_EQ(listParent, w);
    EXPECT_TRUE(list && browserParent == list);
    w->close();
}

// The question about a name typed without extension stands over the favourite-sites window, which
// takes the keys back when it is answered; the file is then saved with the extension.
TEST(FavouriteSitesWindow, TheExtensionQuestionBelongsToTheWindowThatSaves) {
    DocumentWindowFixture f;
    TInternetForm* w = ShowWindow(f.main);
    ASSERT_TRUE(w);
    w->SetRows({{"1", "A", "https://a.jp/"}});
    const QString name = testsupport::PathInHome(QStringLiteral("sites"));
    whenShown<QFileDialog>([&](QFileDialog* d) { AnswerFileDialog(d, name); });
    const size_t before = f.responder.Shown.size();
    f.responder.Answer({mrYes});
    QTest::mouseClick(w->SaveBtn, Qt::LeftButton);
    ASSERT_EQ(f.responder.Shown.size(), before + 1);
    EXPECT_TRUE(f.responder.Shown.back().Text.startsWith(QStringLiteral("設定ファイル名は")));
    EXPECT_EQ(f.responder.Shown.back().Owner, w);
    EXPECT_TRUE(QFileInfo::exists(name + QStringLiteral(".fws")));
    w->close();
}
