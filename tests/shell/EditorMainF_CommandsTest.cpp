// The main window's shared command states: the property dialog it opened, the web browser choice.
#include "EditorMainF.h"
#include "EditorMainF_Commands.h"
#include "foundation/Mireza_Datas.h"
#include "shell/Mireza_Datas.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/Mireza_Regis.h"
#include "platform/InstanceChannel.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Each test builds its own window on this fixture, which sets the shared channel pointer and opens
// the registry first. Members are constructed in the order they are declared, so main has to stay
// last.
struct Fixture {
    ScriptedResponder responder;
    plat::InstanceChannel channel;
    // The lambda runs for its side effects and its result is always true. As a member initializer
    // it finishes before main's constructor starts, which a constructor body could not do.
    bool registry = [this] {
        channel.Listen();
        MirezaDatas().AppChannel = &channel;
        MirezaDatas().AppNumber = 0;
        RegisOpen();
        return true;
    }();
    TEditorMainForm main;
    // This body runs while main and channel still exist, so the shared pointer is cleared before
    // the channel it points to is destroyed.
    ~Fixture() {
        RegisClose();
        MirezaDatas().AppChannel = nullptr;
    }
};

} // namespace

TEST(MainCommands, APropertyDialogClosedByTheUserIsNoticed) {
    Fixture f;
    const QString file = PathInHome(QStringLiteral("docs/a.txt"));
    WriteFile(file, "abc");
    ShowFileProperty(file, &f.main);
    EXPECT_EQ(CommandDatas().FilePropertyName, QStringLiteral("a.txt"));
    EXPECT_TRUE(f.main.IsFilePropertyDlgShowing());
    CommandDatas().FilePropertyDlg->close();
    // Pending events are delivered before the checks, so a state change that the close has only
    // queued counts too.
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.main.IsFilePropertyDlgShowing());
    EXPECT_FALSE(CommandDatas().FilePropertyDlgShowing);
    EXPECT_TRUE(CommandDatas().FilePropertyName.isEmpty());
    // A file that does not exist opens nothing and is told.
    ShowFileProperty(PathInHome(QStringLiteral("docs/none.txt")), &f.main);
    EXPECT_FALSE(f.main.IsFilePropertyDlgShowing());
    EXPECT_TRUE(f.responder.LastText().endsWith(QStringLiteral("外部ファイルは存在しません。")));
}

TEST(MainCommands, TheBrowserChoiceStaysOnlyWhileItsFileExists) {
    Fixture f;
    const QString browser = PathInHome(QStringLiteral("bin/browser"));
    WriteFile(browser, "#!");
    const QString key = MirezaRegis().ControlsPath + QStringLiteral("Internet\\Common\\");
    struct Row {
        QString stored;
        QString expected;
    } rows[] = {{browser, browser}, {PathInHome(QStringLiteral("bin/gone")), QString()}};
    // The order matters: the existing browser is stored first, so the missing file in the second
    // row must clear a name already set, not merely leave it empty.
    for (const Row& r : rows) {
        ASSERT_TRUE(AppRegistry()->OpenKey(key, true));
        AppRegistry()->WriteString(QStringLiteral("BrowserName"), r.stored);
        AppRegistry()->CloseKey();
        f.main.SetBrowserName();
        EXPECT_EQ(ShellDatas().WebBrowserExeName, r.expected) << r.stored.toStdString();
    }
    // Without any browser the user is told how to choose one.
    const size_t shown = f.responder.Shown.size();
    // Relies on the last row having left the name empty. The call must return nothing and show
    // exactly one message.
    EXPECT_TRUE(f.main.GetBrowserName().isEmpty());
    ASSERT_EQ(f.responder.Shown.size(), shown + 1);
    EXPECT_TRUE(
        f.responder.LastText().startsWith(QStringLiteral("ウェブブラウザが設定されていません。\r\n")));
}
