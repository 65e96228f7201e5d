// Reading which page a browser shows: service names from program files, the window-info and
// current-page replies (quotes, backslash-quotes, double-byte characters), the browsers' labels in
// captions, and the conversation asked in the order of the kinds table.
#include "tools/M_BrowserURLs.h"

#include <gtest/gtest.h>

#include "platform/CodePages.h"

namespace {

// Answers as one browser does: links only to Service, replies Reply, has a window of Class
// captioned Caption; records what was asked.
struct FakeBrowser : TBrowserConversation {
    QString Service, Class, Caption;
    QByteArray Reply;
    QStringList Asked;
    FakeBrowser() { SetBrowserConversation(this); }
    ~FakeBrowser() override { SetBrowserConversation(nullptr); }
    bool Connect(const QString& S, const QString& Topic) override {
        Asked << QStringLiteral("Connect ") + S + u' ' + Topic;
        return S == Service;
    }
    QByteArray Request(const QString& Item) override {
        Asked << QStringLiteral("Request ") + Item;
        return Reply;
    }
    QString WindowCaption(const QString& C) override { return C == Class ? Caption : QString(); }
};

QByteArray Sjis(const QString& Text) {
    return plat::EncodeCodePage(plat::CP_SJIS, Text);
}

} // namespace

TEST(BrowserURLs, ServiceNamesFromProgramFiles) {
    const struct {
        const char* File;
        const char* Service;
    } cases[] = {
        {"/opt/Safari/Safari.exe", "safari"},
        {"C:\\Program Files\\Google\\Chrome.EXE", "chrome"},
        {"/usr/bin/firefox", ""},
        {"/x/my.exe.tool.exe", "my"},
        {"/x/ÄBC.exe", "Äbc"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetServiceStrFrom(QString::fromUtf8(c.File)), QString::fromUtf8(c.Service)) << c.File;
}

TEST(BrowserURLs, RepliesGiveAddressAndTitle) {
    const struct {
        QByteArray Reply;
        QString URL, Title;
    } cases[] = {
        {"\"http://a.jp/\",\"Page\",\"\"", QStringLiteral("http://a.jp/"), QStringLiteral("Page")},
        {"\"http://a.jp/?q=\\\"x\\\"\",\"T \\\"1\\\"\"", QStringLiteral("http://a.jp/?q=\"x\""),
         QStringLiteral("T \"1\"")},
        // The trail byte 0x5C of "表" is no backslash, and the quote after it still ends the title.
        {"\"u\",\"" + Sjis(QStringLiteral("表")) + "\"", QStringLiteral("u"), QStringLiteral("表")},
        {"\"u\",\"" + Sjis(QStringLiteral("ソ")) + "\\\"\"", QStringLiteral("u"), QStringLiteral("ソ\"")},
        // A zero ends the reply; no title part.
        {QByteArray("\"u\",\"ti\0tle\"", 12), QStringLiteral("u"), QStringLiteral("ti")},
        {"\"only\"", QStringLiteral("only"), QString()},
        {QByteArray(), QString(), QString()},
    };
    for (const auto& c : cases) {
        QString url, title = QStringLiteral("stale");
        ParseBrowserReply(c.Reply, true, url, title);
        EXPECT_EQ(url, c.URL) << c.Reply.toStdString();
        EXPECT_EQ(title, c.Title) << c.Reply.toStdString();
    }
    // The window-info form: the address ends at the first quote followed by a comma.
    EXPECT_EQ(BrowserURLFromInfo(QStringLiteral("\"http://a.jp/\",\"T\"")), QStringLiteral("http://a.jp/"));
    EXPECT_EQ(BrowserURLFromInfo(QStringLiteral("\"http://a.jp/\"")), QString());
}

TEST(BrowserURLs, LabelsLeaveThePageTitle) {
    const struct {
        QString Title;
        int32_t N;
        bool AtEnd;
        QString Result;
    } cases[] = {
        {QStringLiteral("Mozilla Firefox - ページ"), 15, false, QStringLiteral("ページ")},
        {QStringLiteral("Page - Windows Internet Explorer"), 25, true, QStringLiteral("Page")},
        {QStringLiteral("Mozilla Firefox - "), 15, false, QString()},
        {QStringLiteral("short"), 15, false, QString()},
        {QStringLiteral("as is"), 0, false, QStringLiteral("as is")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveBrowserLabel(c.Title, c.N, c.AtEnd), c.Result) << c.Title.toStdString();
}

TEST(BrowserURLs, TheCurrentPageOfAKnownBrowserAndOfNone) {
    {
        FakeBrowser firefox;
        firefox.Service = QStringLiteral("firefox");
        firefox.Class = QStringLiteral("MozillaUIWindowClass");
        firefox.Caption = QStringLiteral("Mozilla Firefox - 旅の記録");
        firefox.Reply = "\"http://t.jp/\",\"ignored\"";
        QString url, title;
        GetCurrentURLA(QStringLiteral("firefox"), url, title);
        EXPECT_EQ(url, QStringLiteral("http://t.jp/"));
        EXPECT_EQ(title, QStringLiteral("旅の記録"));
        EXPECT_EQ(firefox.Asked, (QStringList{QStringLiteral("Connect firefox WWW_GetWindowInfo"),
                                              QStringLiteral("Request 0xFFFFFFFF")}));
        // Without a window the reply's title is used, and the label is taken from it too.
        firefox.Class.clear();
        firefox.Reply = "\"http://t.jp/\",\"Mozilla Firefox - Reply\"";
        GetCurrentURLA(QStringLiteral("firefox"), url, title);
        EXPECT_EQ(title, QStringLiteral("Reply"));
        // Another service is linked as itself, with no label.
        firefox.Service = QStringLiteral("mybrowser");
        firefox.Reply = "\"http://m.jp/\",\"M - title\"";
        GetCurrentURLA(QStringLiteral("mybrowser"), url, title);
        EXPECT_EQ(url, QStringLiteral("http://m.jp/"));
        EXPECT_EQ(title, QStringLiteral("M - title"));
    }
    // This platform's own layer: nobody answers, nothing is left over from before.
    QString url = QStringLiteral("old"), title = QStringLiteral("old");
    GetCurrentURLA(QStringLiteral("chrome"), url, title);
    EXPECT_TRUE(url.isEmpty());
    EXPECT_TRUE(title.isEmpty());
    EXPECT_TRUE(GetBrowserURL(QStringLiteral("chrome")).isEmpty());
    EXPECT_TRUE(GetBrowserURL(GetServiceStrFrom(QStringLiteral("/usr/bin/firefox"))).isEmpty());
}
