// The instance and help menus' short commands: the forced end and its questions, the folders, web
// pages and files handed to the platform launcher (a recording one here), and the help contexts.
#include "shell/EditorMainF_Help.h"

#include "../documents/DocumentWindowFixture.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_FileNames.h"
#include "foundation/Mireza_Regis.h"
#include "platform/Launcher.h"
#include "platform/Places.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "shell/Mireza_Datas.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// One recorded hand-over. A start fills target and args, an open only target, and a help call only
// topic, which stays 0 for the others.
struct Call {
    QString what;  // "start", "open" or "help"
    QString target;
    QStringList args;
    int topic = 0;
    bool operator==(const Call&) const = default;
};

// Records what the commands hand to the system, and starts nothing.
struct RecordingLauncher : plat::ILauncher {
    std::vector<Call> calls;
    // SetLauncher returns the launcher it replaces; keeping it lets the destructor put it back, so
    // the recorder works only for the scope it is declared in.
    plat::ILauncher* previous;
    RecordingLauncher() { previous = plat::SetLauncher(this); }
    ~RecordingLauncher() override { plat::SetLauncher(previous); }
    bool StartProgram(const QString& program, const QStringList& arguments, const QString&) override {
        calls.push_back({QStringLiteral("start"), program, arguments});
        // Reports success, so the commands go on as if the program had really started.
        return true;
    }
    bool OpenDocument(const QUrl& url) override {
        // A local file is recorded as a plain path, so it can be compared with a folder or
        // document name; any other address keeps its full text.
        calls.push_back({QStringLiteral("open"), url.isLocalFile() ? url.toLocalFile() : url.toString(), {}});
        return true;
    }
    bool ShowHelpFile(int topic) override {
        calls.push_back({QStringLiteral("help"), {}, {}, topic});
        return true;
    }
};

// Stands in for ending the process: it counts the call and returns, so DoHalt comes back and its
// result can be checked.
int exits = 0;
void RecordExit(int) { ++exits; }

} // namespace

TEST(ForcedEnd, AsksAboutWorkThenAboutTheEnd) {
    struct Row {
        const char* what;
        bool busy;
        std::vector<int> answers;
        int questions;
        bool ended;
        bool busyAfter;
    };
    // A busy instance is first asked to release its work, and No there ends the matter after one
    // question. With Yes and then No the program goes on, but the release is not taken back, so
    // busyAfter is false.
    const Row rows[] = {
        {"idle, kept", false, {mrNo}, 1, false, false},
        {"idle, ended", false, {mrYes}, 1, true, false},
        {"busy, kept busy", true, {mrNo}, 1, false, true},
        {"busy, released but kept", true, {mrYes, mrNo}, 2, false, false},
        {"busy, released and ended", true, {mrYes, mrYes}, 2, true, false},
    };
    DocumentWindowFixture fx;
    // HaltExit gives access to the exit function itself, so the real one is saved here and put
    // back after the loop.
    THaltExit saved = HaltExit();
    HaltExit() = &RecordExit;
    const QString no = QStringLiteral("このミレザエディタ No.") + QString::number(MirezaDatas().AppNumber);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        exits = 0;
        // An ended row leaves AppClosing set and may leave the clipboard entry cleared, so each
        // row starts again from the same state.
        fx.main.AppClosing = false;
        MirezaDatas().AppWorking = r.busy;
        RegisWrite_ClpbrdUsing(OwnAppHandle());
        fx.responder.Shown.clear();
        for (int a : r.answers) fx.responder.Answer({a});
        EXPECT_EQ(fx.main.DoHalt(), r.ended);
        // Fatal on purpose: the lines below index the list of shown questions.
        ASSERT_EQ(int(fx.responder.Shown.size()), r.questions);
        if (r.busy) {
            EXPECT_EQ(fx.responder.Shown[0].Text,
                      no + QStringLiteral(" は作業中です。\r\n「作業中」を解除しますか？"));
        }
        // The question about the end comes last, and is asked when the instance was idle or its
        // work was released.
        if (r.questions == 2 || !r.busy) {
            EXPECT_EQ(fx.responder.Shown.back().Text, no + QStringLiteral(" を強制終了しますか？"));
        }
        EXPECT_EQ(exits, r.ended ? 1 : 0);
        EXPECT_EQ(fx.main.AppClosing, r.ended);
        EXPECT_EQ(MirezaDatas().AppWorking, r.busyAfter);
        // An ended instance gives up its claim on the clipboard, leaving 0; one that goes on keeps
        // its own handle there.
        EXPECT_EQ(RegisRead_ClpbrdUsing(), r.ended ? 0u : OwnAppHandle());
    }
    HaltExit() = saved;
    MirezaDatas().AppWorking = false;
    fx.main.AppClosing = false;
}

TEST(FolderAndWebCommands, HandArgumentListsToTheLauncher) {
    DocumentWindowFixture fx;
    RecordingLauncher launcher;
    const QString desktop = plat::HomeDir() + QStringLiteral("/Desktop");
    const QString documents = plat::HomeDir() + QStringLiteral("/Documents");
    // The desktop folder has to exist before the first command, as the documents folder and both
    // missing folders below fall back to it.
    QDir().mkpath(desktop);
    fx.main.Expl_Exec(CSIDL_DESKTOP);
    fx.main.Expl_Exec(CSIDL_PERSONAL);  // no documents folder yet: the desktop
    QDir().mkpath(documents);
    fx.main.Expl_Exec(CSIDL_PERSONAL);
    fx.main.Expl_Open(Home() + QStringLiteral("/gone"), true);
    fx.main.ViewFolder(Home() + QStringLiteral("/gone"));

    const QString browser = PathInHome(QStringLiteral("bin/browser"));
    WriteFile(browser, "#!/bin/sh\n");
    ShellDatas().WebBrowserExeName = browser;
    // Holds a space, quotes and a semicolon and must arrive as one unchanged argument; a command
    // line put together as text would split it.
    const QString odd = QStringLiteral("https://example.com/a b?x=\"1\";rm -rf ~");
    EXPECT_TRUE(fx.main.ShowWebPage(odd, false));
    // A blank address with the chosen browser starts that browser without arguments; with the
    // desktop's browser, further down, it is refused with a message.
    EXPECT_TRUE(fx.main.ShowWebPage(QStringLiteral(" "), false));
    // Without a browser of the user's choice the desktop's browser opens the page.
    EXPECT_TRUE(fx.main.ShowWebPage(QStringLiteral("https://example.com/"), true));
    fx.responder.Shown.clear();
    EXPECT_FALSE(fx.main.ShowWebPage(QStringLiteral(" "), true));
    EXPECT_EQ(fx.responder.Shown.size(), 1u);
    // An address a browser would read as an option, or one holding control characters, is refused
    // whichever browser would take it; nothing starts.
    for (const QString& bad : {QStringLiteral("-x"), QStringLiteral("--remote-debugging-port=1"),
                               QStringLiteral("https://a.jp/\nb"), QStringLiteral("https://a.jp/\x85")})
        for (bool byIE : {false, true}) {
            // Emptied for each try, so exactly one message must come from each refusal.
            fx.responder.Shown.clear();
            EXPECT_FALSE(fx.main.ShowWebPage(bad, byIE)) << bad.toStdString();
            ASSERT_EQ(fx.responder.Shown.size(), 1u);
            EXPECT_TRUE(fx.responder.LastText().endsWith(QStringLiteral("はウェブブラウザに渡せません。")));
        }
    // A hyphen matters only at the start; inside an address it is ordinary.
    EXPECT_TRUE(IsSafeWebAddress(QStringLiteral("https://a.jp/x-y?-z")));

    TChildEditorForm* w = fx.Open(QStringLiteral("docs/x y;.txt"));
    ASSERT_TRUE(w);
    fx.main.App_FileItemClick();

    // The calls in the order made above, nine in all. The refused addresses leave no entry, so a
    // refusal that still started something would break the count.
    const std::vector<Call> expected{
        {"open", desktop, {}},
        {"open", desktop, {}},
        {"open", documents, {}},
        {"open", desktop, {}},
        {"open", desktop, {}},
        {"start", browser, {odd}},
        {"start", browser, {}},
        {"open", QStringLiteral("https://example.com/"), {}},
        {"open", w->ChildName, {}},
    };
    ASSERT_EQ(launcher.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Compared field by field, so a failure shows which part differs and at which position.
        EXPECT_EQ(launcher.calls[i].what, expected[i].what) << i;
        EXPECT_EQ(launcher.calls[i].target, expected[i].target) << i;
        EXPECT_EQ(launcher.calls[i].args, expected[i].args) << i;
    }
    // The setting is shared by the program and would otherwise carry over into later tests.
    ShellDatas().WebBrowserExeName.clear();
}

// The browser chosen in the favourite-sites window of an earlier run opens the pages from the start,
// before that window is shown again.
TEST(FolderAndWebCommands, TheBrowserChosenInAnEarlierRunServesFromTheStart) {
    // Writes the browser's path to the registry from its constructor, without going through any
    // window.
    struct Stored {
        QString browser = PathInHome(QStringLiteral("bin/browser"));
        Stored() {
            WriteFile(browser, "#!/bin/sh\n");
            plat::Registry::WriteString(QStringLiteral("\\Software\\") + ProgramIdentity().InternalName +
                                            QStringLiteral("\\Data\\Controls\\Internet\\Common\\"),
                                        QStringLiteral("BrowserName"), browser);
        }
    };
    // Base classes are constructed in the order listed, so the registry value is in place before
    // DocumentWindowFixture starts the main window. Swapping the two bases would write it too
    // late.
    struct StartedFixture : Stored, DocumentWindowFixture {};
    StartedFixture fx;
    RecordingLauncher launcher;
    EXPECT_EQ(ShellDatas().WebBrowserExeName, fx.browser);
    EXPECT_TRUE(fx.main.ShowWebPage(QStringLiteral("https://example.com/"), false));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].what, QStringLiteral("start"));
    EXPECT_EQ(launcher.calls[0].target, fx.browser);
    ShellDatas().WebBrowserExeName.clear();
}

TEST(FolderAndWebCommands, TheHtmlPageComesFromTheClipboardAddress) {
    DocumentWindowFixture fx;
    RecordingLauncher launcher;
    const QString page = PathInHome(QStringLiteral("site/page.html"));
    WriteFile(page, "<p>hi</p>");
    // A web address is not fetched or passed on: no document opens. The same page as a local file
    // address opens in an editor window, and the launcher is used for neither.
    QApplication::clipboard()->setText(QStringLiteral("https://example.com/page.html"));
    fx.main.DoShowHTML();
    EXPECT_TRUE(fx.main.ChildForms().isEmpty());
    QApplication::clipboard()->setText(QUrl::fromLocalFile(page).toString());
    fx.main.DoShowHTML();
    ASSERT_EQ(fx.main.ChildForms().size(), 1);
    EXPECT_EQ(fx.main.ChildForms().first()->ChildName, page);
    EXPECT_TRUE(launcher.calls.empty());
}

TEST(HelpCommands, OpenTheirContexts) {
    DocumentWindowFixture fx;
    RecordingLauncher launcher;
    fx.main.ShowHelp();
    fx.main.Help_PopItemClick();
    TChildEditorForm* w = fx.Open(QStringLiteral("docs/help.txt"));
    ASSERT_TRUE(w);
    fx.main.ShowHelp();
    // A positive part size switches both help commands to topic 30102000; setting it back to -1
    // brings 1000 back.
    w->ChildPartReadSize = 4096;
    fx.main.ShowHelp();
    w->CHI_MEditorHelpItemClick();
    w->ChildPartReadSize = -1;
    w->CHI_MEditorHelpItemClick();
    w->Help_M1_PopItemClick();
    w->Help_M2_PopItemClick();
    w->Help_M3_PopItemClick();
    w->Help_M4_PopItemClick();
    w->Help_CSV_Header_PopItemClick();
    w->Help_M5_PopItemClick();
    w->Help_SelectPopItemClick();
    std::vector<int> topics;
    for (const Call& c : launcher.calls) topics.push_back(c.topic);
    // Thirteen calls, thirteen topics, in the same order. The first two are made without a
    // document, and the last seven come from the document's pop-up items, one topic each.
    EXPECT_EQ(topics, (std::vector<int>{1000, 20004210, 1000, 30102000, 30102000, 1000, 10003210, 10003220, 10003230,
                                        10003240, 10003245, 10003250, 10003310}));
}

TEST(HelpCommands, TheWebPageCommandChecksTheDocument) {
    DocumentWindowFixture fx;
    RecordingLauncher launcher;
    const QString browser = PathInHome(QStringLiteral("bin/browser"));
    WriteFile(browser, "#!/bin/sh\n");
    ShellDatas().WebBrowserExeName = browser;
    // The upper-case HTM ending must be recognized as well, and the file's plain path is what the
    // browser receives.
    TChildEditorForm* page = fx.Open(QStringLiteral("docs/PAGE.HTM"));
    ASSERT_TRUE(page);
    page->CHI_ShowWebPageItemClick();
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].args, QStringList{page->ChildName});

    TChildEditorForm* text = fx.Open(QStringLiteral("docs/note.txt"));
    fx.responder.Shown.clear();
    text->DoShowWebPage();
    ASSERT_EQ(fx.responder.Shown.size(), 1u);
    EXPECT_TRUE(fx.responder.LastText().endsWith(QStringLiteral("\r\nはHTMLファイルではありません。")));

    // The document stays open while its file is removed from disk, so the ending still fits and
    // the missing file alone causes the refusal.
    QFile::remove(page->ChildName);
    fx.responder.Shown.clear();
    page->DoShowWebPage();
    ASSERT_EQ(fx.responder.Shown.size(), 1u);
    EXPECT_TRUE(fx.responder.LastText().endsWith(QStringLiteral("\r\nは外部ファイルに存在しません。")));
    // Still the one start from the first page; neither refusal reached the launcher.
    EXPECT_EQ(launcher.calls.size(), 1u);
    ShellDatas().WebBrowserExeName.clear();
}
