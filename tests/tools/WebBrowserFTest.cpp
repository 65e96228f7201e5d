// The browser list: the browsers installed here found on a fake program search path in the order of
// the known-browser table, stored under numbers counted down from "Count" and read back in order; the
// one-browser dialog's conflicts; the list dialog's collective add, Cancel and OK.
#include "tools/WebBrowserF.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/M_ComCtrls.h"
#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "tools/SetWebBrowserF.h"
#include "foundation/Mireza_Regis.h"
#include "platform/Browsers.h"

namespace {

// PATH set to one folder of the test's home holding the named programs, restored afterwards.
struct FakeSearchPath {
    QByteArray saved = qgetenv("PATH");
    QString dir;
    FakeSearchPath(const QString& Folder, const QStringList& Programs)
        : dir(testsupport::PathInHome(Folder)) {
        QDir().mkpath(dir);
        for (const QString& p : Programs) {
            const QString file = dir + u'/' + p;
            testsupport::WriteFile(file, "#!/bin/sh\n");
            QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner);
        }
        qputenv("PATH", dir.toLocal8Bit());
    }
    ~FakeSearchPath() { qputenv("PATH", saved); }
};

} // namespace

TEST(WebBrowserList, TwoInstalledBrowsersAreStoredCountingDownAndReadBackInOrder) {
    RegisOpen();
    // "chromium" stands for the per-user Chrome, the last row; "firefox" for the third.
    FakeSearchPath path(QStringLiteral("bin"),
                        {QStringLiteral("chromium"), QStringLiteral("firefox"), QStringLiteral("iexplore")});
    const std::vector<TWebBrowserRow> found = InstalledWebBrowserRows();
    const std::vector<TWebBrowserRow> expected{
        {"1", "Mozilla Firefox", path.dir + QStringLiteral("/firefox")},
        {"2", "Chrome", path.dir + QStringLiteral("/chromium")}};
    EXPECT_EQ(found, expected);

    WriteWebBrowserList(found);
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(WebBrowserListKey(), false));
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("Count")), 2);
    EXPECT_EQ(reg->ReadString(QStringLiteral("2_No")), QStringLiteral("2"));
    EXPECT_EQ(reg->ReadString(QStringLiteral("2_Name")), QStringLiteral("Mozilla Firefox"));
    EXPECT_EQ(reg->ReadString(QStringLiteral("1_Name")), QStringLiteral("Chrome"));
    EXPECT_EQ(reg->ReadString(QStringLiteral("1_Exe")), path.dir + QStringLiteral("/chromium"));
    // An entry missing a value is not read; the others close up.
    reg->WriteInteger(QStringLiteral("Count"), 3);
    reg->WriteString(QStringLiteral("3_No"), QStringLiteral("3"));
    reg->WriteString(QStringLiteral("3_Name"), QStringLiteral("half"));
    reg->CloseKey();
    EXPECT_EQ(ReadWebBrowserList(), expected);

    // With nothing on the search path nothing is found, and the rows without a counterpart here never are.
    FakeSearchPath empty(QStringLiteral("empty"), {});
    EXPECT_TRUE(InstalledWebBrowserRows().empty());
    for (const plat::KnownBrowser& b : plat::KnownBrowsers()) {
        if (b.Name == QStringLiteral("Internet Explorer") || b.Name == QStringLiteral("Apple Safari")) {
            EXPECT_TRUE(b.Command.isEmpty());
        }
    }
    RegisClose();
}

TEST(WebBrowserList, RowsAreStoredInTheOrderOfTheirNumbersAndNoneIsLost) {
    const struct {
        QStringList Numbers;
        std::vector<int32_t> Slots;
    } cases[] = {
        {{"1", "2", "3"}, {3, 2, 1}},
        // A list sorted by another column keeps its numbers' order.
        {{"2", "3", "1"}, {2, 1, 3}},
        // Numbers beyond the row count and texts that are no number still get a slot each.
        {{"5", "x", "3"}, {2, 1, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListItemSlots(c.Numbers), c.Slots) << c.Numbers.join(u' ').toStdString();

    RegisOpen();
    WriteWebBrowserList({{"7", "B", "/b"}, {"x", "C", "/c"}, {"4", "A", "/a"}});
    const std::vector<TWebBrowserRow> back{{"1", "A", "/a"}, {"2", "B", "/b"}, {"3", "C", "/c"}};
    EXPECT_EQ(ReadWebBrowserList(), back);
    RegisClose();
}

TEST(WebBrowserList, AnEntryMayNotTakeAnotherRowsNameOrProgram) {
    const std::vector<TWebBrowserRow> rows{{"1", "Fx", "/usr/bin/firefox"}, {"2", "Ch", "/usr/bin/chromium"}};
    const struct {
        uint8_t SetType;
        int32_t Changed;
        QString Name, Exe;
        bool Refused, NameTaken;
    } cases[] = {
        {0, -1, "Fx", "/opt/x", true, true},
        {0, -1, "New", "/usr/bin/chromium", true, false},
        // Program files differ by letter case here.
        {0, -1, "New", "/usr/bin/Chromium", false, false},
        // A change may keep its own row's values, not take another row's.
        {1, 0, "Fx", "/usr/bin/firefox", false, false},
        {1, 0, "Ch", "/usr/bin/firefox", true, true},
        {1, 1, "Ch", "/usr/bin/firefox", true, false},
    };
    for (const auto& c : cases) {
        bool nameTaken = false;
        const QString msg = BrowserConflictMsg(rows, c.SetType, c.Changed, c.Name, c.Exe, nameTaken);
        EXPECT_EQ(!msg.isEmpty(), c.Refused) << c.Name.toStdString() << " " << c.Exe.toStdString();
        EXPECT_EQ(nameTaken, c.NameTaken) << c.Name.toStdString();
    }
    bool nameTaken = false;
    EXPECT_EQ(BrowserConflictMsg(rows, 0, -1, "New", "/usr/bin/chromium", nameTaken),
              QStringLiteral("実行ファイル名\r\n/usr/bin/chromium\r\nは下記の通り既に使用されています。\r\n"
                             "他の名前に変更してください。\r\n\r\nNo ： 2\r\n名前 ： Ch\r\n実行ファイル名 ： \r\n"
                             "  /usr/bin/chromium"));
}

TEST(WebBrowserListDialog, CollectiveAddListsTwiceCancelKeepsTheStoredListAndOkStoresIt) {
    RegisOpen();
    ScriptedResponder boxes;
    FakeSearchPath path(QStringLiteral("bin"), {QStringLiteral("firefox"), QStringLiteral("opera")});
    const std::vector<TWebBrowserRow> stored{{"1", "Mine", path.dir + QStringLiteral("/firefox")}};
    WriteWebBrowserList(stored);

    // Cancel after adding the installed browsers twice leaves the stored list as it was.
    bool ran = false;
    whenShown<TWebBrowserForm>([&](TWebBrowserForm* f) {
        ASSERT_EQ(f->Rows(), stored);
        boxes.Answer({mrYes, mrYes});
        QTest::mouseClick(f->CollectiveAddBtn, Qt::LeftButton);
        QTest::keyClick(f->BrowserListView, Qt::Key_T);
        const std::vector<TWebBrowserRow> listed{stored[0],
                                                 {"2", "Mozilla Firefox", path.dir + QStringLiteral("/firefox")},
                                                 {"3", "Opera", path.dir + QStringLiteral("/opera")},
                                                 {"4", "Mozilla Firefox", path.dir + QStringLiteral("/firefox")},
                                                 {"5", "Opera", path.dir + QStringLiteral("/opera")}};
        EXPECT_EQ(f->Rows(), listed);
        QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
        ran = true;
    });
    EXPECT_FALSE(ShowWebBrowserForm(nullptr));
    EXPECT_TRUE(ran);
    EXPECT_EQ(ReadWebBrowserList(), stored);

    // An empty list is refused; a new browser whose program another row uses is refused with that
    // row; OK stores what is listed.
    ran = false;
    whenShown<TWebBrowserForm>([&](TWebBrowserForm* f) {
        f->SetRows({});
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
        EXPECT_EQ(boxes.LastText(), QStringLiteral("ウェブブラウザリストに一つも指定されていません。"));
        ASSERT_TRUE(f->isVisible());
        f->SetRows(stored);
        whenShown<TSetWebBrowserForm>([&](TSetWebBrowserForm* d) {
            EXPECT_TRUE(d->windowTitle().endsWith(QStringLiteral("ウェブブラウザ - 追加")));
            QTest::mouseClick(d->OKBtn, Qt::LeftButton);
            EXPECT_EQ(boxes.LastText(), QStringLiteral("ウェブブラウザの名前を入力してください。"));
            d->NameEdit->setText(QStringLiteral("Other"));
            d->ExeFileEdit->setText(path.dir + QStringLiteral("/none"));
            QTest::mouseClick(d->OKBtn, Qt::LeftButton);
            EXPECT_EQ(boxes.LastText(), QStringLiteral("ウェブブラウザの実行ファイル\r\n") + path.dir +
                                            QStringLiteral("/none\r\nは外部ファイルに存在しません。"));
            d->ExeFileEdit->setText(path.dir + QStringLiteral("/firefox"));
            QTest::mouseClick(d->OKBtn, Qt::LeftButton);
            EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("実行ファイル名\r\n")));
            EXPECT_EQ(d->focusWidget(), d->ExeFileEdit);
            ASSERT_TRUE(d->isVisible());
            d->ExeFileEdit->setText(path.dir + QStringLiteral("/opera"));
            QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        });
        QTest::keyClick(f->BrowserListView, Qt::Key_A);
        const std::vector<TWebBrowserRow> listed{stored[0], {"2", "Other", path.dir + QStringLiteral("/opera")}};
        EXPECT_EQ(f->Rows(), listed);
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
        ran = true;
    });
    EXPECT_TRUE(ShowWebBrowserForm(nullptr));
    EXPECT_TRUE(ran);
    const std::vector<TWebBrowserRow> kept{stored[0], {"2", "Other", path.dir + QStringLiteral("/opera")}};
    EXPECT_EQ(ReadWebBrowserList(), kept);
    RegisClose();
}
