/*
 * Checks how a running instance acts on numbered requests, sent by another process or by itself,
 * and how its application-wide hook treats keys and clicks before the widgets get them. A test
 * writes a request's payload to the shared registry key and posts the number through an
 * InstanceChannel; the hook of the receiving Instance then calls recording doubles and sends back
 * an answer. The doubles append to a call file that newCalls reads, so a test empties that list
 * just before the step it measures. Instance points the process-wide data structures at its
 * doubles, so it has to exist before anything is sent and must outlive the exchange. The peers are
 * child processes that announce themselves with a "ready" line before the test sends to them.
 */
#include "EditorMainF.h"
#include "Mireza_AppMessages.h"
#include "foundation/Mireza_Datas.h"
#include "shell/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DiskSearchListF.h"
#include "search/dialogs/SearchF.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "editor/editing/BookMarkList.h"
#include "workfolders/WorkFilerF.h"

#include "InstanceChannel.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "Tuning.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>

using testsupport::ChildProcess;
using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// ---- Recording doubles of the windows the requests reach: each call is appended to one file of
// the test's home as "Routine|argument|...", so that another process's calls can be read too.

QString callsFile() {
    return testsupport::PathInHome(QStringLiteral("calls.txt"));
}

// The file is opened and closed for each call, so a line is on disk when the function returns and
// another process can read it. Appending lets several processes share the file. For example,
// record({"CloseFile", "/d/open.txt"}) adds "CloseFile|/d/open.txt". A bar inside an argument is
// not escaped, and a call is dropped silently if the file can't be opened.
void record(const QStringList& call) {
    QFile f(callsFile());
    if (f.open(QIODevice::Append)) f.write((call.join(u'|') + u'\n').toUtf8());
}

// The calls recorded since the last call of this function.
QStringList newCalls() {
    // The call file is not truncated between reads; this offset marks how far it has been read. It
    // counts bytes, so the cut is made before decoding to text, where a non-ASCII name would have
    // a different length. Both statics outlive a test, hence the restart at 0 when the home
    // directory has changed.
    static qsizetype seen = 0;
    static QString home;
    if (home != testsupport::Home()) {
        home = testsupport::Home();
        seen = 0;
    }
    const QByteArray all = testsupport::ReadFile(callsFile());
    const QString text = QString::fromUtf8(all.mid(seen));
    seen = all.size();
    return text.split(u'\n', Qt::SkipEmptyParts);
}

// The open documents of the double: "/d/open.txt" has a file name, "/d/busy.txt" is busy.
class TRecordingMain : public TEditorMainForm {
  public:
    // What ActiveChildDocName reports. Tests set it directly, and leave it empty to stand for no
    // active document.
    QString ActiveName;
    void AppQuit() override { record({"AppQuit"}); }
    void OpenFile(const QString& LoadName, const QString& DocName, TCharacterCodeType, int32_t, uint8_t,
                  bool) override {
        record({"OpenFile", LoadName, DocName});
    }
    // Succeeds for one name alone, so that both outcomes of a close can be asked for: the panel
    // double turns true into FileNameType 2 and false into 1.
    bool CloseFile(const QString& DocName) override {
        record({"CloseFile", DocName});
        return DocName == QStringLiteral("/d/open.txt");
    }
    bool IsWorking(const QString& DocName) override {
        record({"IsWorking", DocName});
        return DocName == QStringLiteral("/d/busy.txt");
    }
    QString ActiveChildDocName() override { return ActiveName; }
    void SaveWhenDeactiveA() override { record({"SaveWhenDeactiveA"}); }
    void SaveAppInfoWhenDeactive() override {
        // Recorded before the marker is overwritten with 9. Two requests in a row therefore both
        // log 0 only if the handler restored the old value; without that the second would log 9.
        record({"SaveAppInfoWhenDeactive", QString::number(FCurrentFocus)});
        FCurrentFocus = 9; // the request puts the marker back
    }
    void RegisRead_MemoFileDir() override { record({"RegisRead_MemoFileDir"}); }
    void SetMemoFileItemInfos() override { record({"SetMemoFileItemInfos"}); }
    void RegisRead_ToolBar() override { record({"RegisRead_ToolBar"}); }
    void ToolBarChanged() override { record({"ToolBarChanged"}); }
    void RegisRead_ShortCut() override { record({"RegisRead_ShortCut"}); }
    void SetShortCutKeys() override { record({"SetShortCutKeys"}); }
    void RegisRead_UseTempMaxWindow() override {
        // Logs AppSetting as it is during the call. Rows expect 1 here, while the window state
        // test finds the flag false once the answer has come, so the request has to raise it
        // around this call and lower it again.
        record({"RegisRead_UseTempMaxWindow", QString::number(MirezaDatas().AppSetting)});
    }
    void DoSetAppMenuItem_Enabled(bool Enabled) override {
        record({"DoSetAppMenuItem_Enabled", QString::number(Enabled)});
    }
    void SetWindowControl(bool Initial) override {
        // The geometry is taken inside the call, so the log shows that the new rectangle was
        // already set on the window when this method ran, not just at the end of the request.
        const QRect g = geometry();
        record({"SetWindowControl", QString::number(Initial),
                QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())});
    }
    void ModifyChildFormPosition() override { record({"ModifyChildFormPosition"}); }
    void FileOpenItemClick() override { record({"FileOpenItemClick"}); }
    void OpenSerialFilesItemClick() override { record({"OpenSerialFilesItemClick"}); }
    void OpenDividedFilesItemClick() override { record({"OpenDividedFilesItemClick"}); }
    void MoveCurrentNext() override { record({"MoveCurrentNext"}); }
    void MoveCurrentPrior() override { record({"MoveCurrentPrior"}); }
};

// The work-file panel's close takes the name from the Work key as the panel does.
struct TRecordingPanel : TWorkFilerForm {
    // Leaves a result in FileNameType, which becomes the answer of the close request:
    // "/d/open.txt" gives 2 and "/d/closed.txt" gives 1. The name is cleared as soon as it is
    // read, so a second request without a payload finds it empty and returns before FileNameType
    // is touched.
    void CloseWorkFileFolder() override {
        const QString name = RegisRead_CloseFileName();
        RegisWrite_CloseFileName(QString());
        record({"CloseWorkFileFolder", name});
        if (name.isEmpty()) return;
        ShellDatas().FileNameType = 1;
        if (EditorMainForm()->CloseFile(name)) ShellDatas().FileNameType = 2;
    }
    void SetWorkDirComboBoxFirst() override { record({"SetWorkDirComboBoxFirst"}); }
};

struct TRecordingBookMarks : TBookMarkList {
    void DoJumpFrom(const QString& BookMark, const QString& FileName) override {
        record({"DoJumpFrom", BookMark, FileName});
    }
};

// Takes up the search word, refuses the replace word.
struct TRecordingSearch : TSearchForm {
    // Returning the argument makes the two word requests distinguishable by their answers: the
    // search word request passes true and is answered 1, the replace word request passes false and
    // is answered 0.
    bool Set_SearchDoing_SearchWord(bool IsSearch) override {
        record({"Set_SearchDoing_SearchWord", QString::number(IsSearch)});
        return IsSearch;
    }
};

// One instance: registry, channel, the doubles of its windows and the message filter.
struct Instance {
    plat::InstanceChannel channel;
    TRecordingMain main;
    TRecordingPanel panel;
    TCommonOptionForm options;
    TRecordingBookMarks bookMarks;
    TRecordingSearch search;
    // Held by pointer so that the hook can be created after the doubles are registered and removed
    // before they are withdrawn, independent of the member order.
    std::unique_ptr<TAppMessageHook> hook;
    // The first instance clears the Work key; a later one joins the instances registered there.
    explicit Instance(bool first = true) {
        // EXPECT rather than ASSERT, because ASSERT contains a return statement that a constructor
        // can't have. A failure to listen is reported, but construction goes on.
        EXPECT_TRUE(channel.Listen());
        MirezaDatas().AppChannel = &channel;
        // Has to be set before RegisOpen, as it tells a first instance (0) from one that joins
        // (-1). A child process that passed true would clear what the test process had already
        // stored in the Work key.
        MirezaDatas().AppNumber = first ? 0 : -1;
        RegisOpen();
        WorkFilerDatas().WorkFilerForm = &panel;
        CommonOptionDatas().CommonOptionForm = &options;
        BookMarkDatas().BookMarkForm = &bookMarks;
        SearchFormDatas().SearchForm = &search;
        hook = std::make_unique<TAppMessageHook>();
    }
    // The hook goes first, so no event can be handled while the pointers to the doubles are being
    // withdrawn. The rest undoes process-wide state that would leak into the next test, including
    // AppWorking, which an ASSERT that returns early could leave set. Pointers that a test
    // registers by itself, such as JumpForm, are not cleared here and are the test's own duty.
    ~Instance() {
        hook.reset();
        WorkFilerDatas().WorkFilerForm = nullptr;
        CommonOptionDatas().CommonOptionForm = nullptr;
        BookMarkDatas().BookMarkForm = nullptr;
        SearchFormDatas().SearchForm = nullptr;
        MirezaDatas().AppChannel = nullptr;
        ShellDatas() = TShellDatas();
        MirezaDatas().AppWorking = false;
        RegisClose();
        MirezaDatas().AppNumber = 0;
    }
};

// The file of the show-file request still waiting in the Work key; empty when none.
QString pendingActiveFile() {
    QString file;
    quint64 handle = 0;
    RegisRead_Active_App_File(file, handle);
    return file;
}

// Handles events until done() or a time-out.
template <class Done> bool pumpUntil(Done done, int timeoutMs = 10000) {
    // The condition is tested before the clock, so a result that is already there counts even with
    // a time-out of 0. The 20 ms limit the time spent on pending events in one round and are not a
    // wait for new ones; the short sleep keeps the loop from using a whole processor. Slots run
    // from inside this call, so handlers may change the caller's captured variables.
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

// The answer of a request posted straight through the channel (not waiting in Post_Msg, so that
// the asker does not count as busy).
struct Reply {
    // An answer of 0 is common, so arrival is kept apart from the values. The -1 defaults also
    // make a missing answer fail a comparison with 0.
    bool came = false;
    int64_t wParam = -1, lParam = -1;
};
// Works for another process and for this one, since a request to the own handle is delivered and
// answered while pumpUntil handles events. The sequence number singles out the matching answer:
// the first call sends 5001 and ignores a UM_Reply that carries any other number. If posting fails
// or 5 seconds pass, the result comes back with came still false.
Reply ask(plat::InstanceChannel& channel, quint64 target, uint32_t msg, int64_t wParam) {
    static uint64_t seq = 5000;
    const uint64_t own = ++seq;
    Reply r;
    // Context object of the connection. It is destroyed on return, before r, and takes the
    // connection with it; otherwise a late answer would write through references to variables that
    // no longer exist.
    QObject ctx;
    QObject::connect(&channel, &plat::InstanceChannel::Received, &ctx,
                     [&](quint32 m, qint64 w, qint64 l, quint64 s) {
                         if (m == UM_Reply && s == own) r = {true, w, l};
                     });
    if (!channel.Post(target, msg, wParam, qint64(channel.Handle()), own)) return r;
    pumpUntil([&] { return r.came; }, 5000);
    return r;
}

} // namespace

// A receiving instance with recording doubles of its windows.
MRZA_CHILD_ROLE(app_receiver) {
    // Joins the instances of the test process, which must have created its own Instance before
    // starting this child.
    Instance instance(false);
    std::printf("ready\n");
    return QCoreApplication::exec();
}

// One peer serves all rows in order, so the state left by a row is seen by the next one. Some rows
// depend on this: the empty close name must follow a successful close to show that the old result
// 2 is not answered again, and the deactivation request is sent twice to show that its marker is
// restored.
TEST(AppMessages, EveryRequestReachesItsActionWithItsPayloadAndIsAnswered) {
    Instance own;
    ChildProcess peer("app_receiver");
    ASSERT_TRUE(peer.WaitForLine("ready"));
    // A process id serves as the channel address of an instance.
    const quint64 target = quint64(peer.Pid());
    // Post_Msg hands back just the first value of an answer. The second one is caught here, by
    // listening on the same channel.
    int64_t answerLParam = -1;
    QObject::connect(&own.channel, &plat::InstanceChannel::Received,
                     [&](quint32 m, qint64, qint64 l, quint64) {
                         if (m == UM_Reply) answerLParam = l;
                     });
    const QString self = QString::number(own.channel.Handle());
    // The payload runs right before its request is sent. The last field is the second value of the
    // answer: requests with a result repeat their own number there, while plain acknowledgements
    // such as UM_AppQuit carry 0.
    struct Row {
        uint32_t msg;
        int64_t wParam;
        std::function<void()> payload;
        QStringList calls;
        int64_t answer, lParam;
    } rows[] = {
        {UM_CloseFileName,
         0,
         [] { RegisWrite_CloseFileName("/d/open.txt"); },
         {"CloseWorkFileFolder|/d/open.txt", "CloseFile|/d/open.txt"},
         2,
         UM_CloseFileName},
        // The result was reset after the last answer: an empty name answers 0.
        {UM_CloseFileName, 0, [] {}, {"CloseWorkFileFolder|"}, 0, UM_CloseFileName},
        {UM_CloseFileName,
         0,
         [] { RegisWrite_CloseFileName("/d/closed.txt"); },
         {"CloseWorkFileFolder|/d/closed.txt", "CloseFile|/d/closed.txt"},
         1,
         UM_CloseFileName},
        {UM_Active_App_File,
         0,
         [&] { RegisWrite_Active_App_File("/d/b.txt", target); },
         {"OpenFile|/d/b.txt|/d/b.txt"},
         0,
         0},
        {UM_Jump_BookMark,
         0,
         [] { RegisWrite_Jump_BookMark("mark", "/d/c.txt"); },
         {"OpenFile|/d/c.txt|/d/c.txt", "DoJumpFrom|mark|/d/c.txt"},
         0,
         0},
        {UM_SaveWhenDeactive, 0, [] {}, {"SaveAppInfoWhenDeactive|0"}, 0, 0},
        // The marker came back: the second request sees 0 again.
        {UM_SaveWhenDeactive, 0, [] {}, {"SaveAppInfoWhenDeactive|0"}, 0, 0},
        {UM_WorkingFileName,
         qint64(own.channel.Handle()),
         [] { RegisWrite_WorkingFileName("/d/busy.txt"); },
         {"IsWorking|/d/busy.txt"},
         1,
         UM_WorkingFileName},
        {UM_WorkingFileName,
         qint64(own.channel.Handle()),
         [] { RegisWrite_WorkingFileName("/d/idle.txt"); },
         {"IsWorking|/d/idle.txt"},
         0,
         UM_WorkingFileName},
        {UM_WorkDirListChanged, 0, [] {}, {"SetWorkDirComboBoxFirst"}, 0, 0},
        {UM_MemoFileDirChanged, 0, [] {}, {"RegisRead_MemoFileDir", "SetMemoFileItemInfos"}, 0, 0},
        {UM_CommonOptionChanged, 0, [] {}, {}, 0, 0},
        {UM_ToolBarChanged, 0, [] {}, {"RegisRead_ToolBar", "ToolBarChanged"}, 0, 0},
        {UM_ShortCutChanged, 0, [] {}, {"RegisRead_ShortCut", "SetShortCutKeys"}, 0, 0},
        {UM_AppMenuItemEnabled, 1, [] {}, {"DoSetAppMenuItem_Enabled|1"}, 0, 0},
        {UM_AppMenuItemEnabled, 0, [] {}, {"DoSetAppMenuItem_Enabled|0"}, 0, 0},
        {UM_TempMaxWindowChanged, 0, [] {}, {"RegisRead_UseTempMaxWindow|1"}, 0, 0},
        {UM_AppArrangePosSize,
         0,
         [&] { RegisWrite_App_ArrangePosSize(target, 10, 20, 300, 200); },
         {"SetWindowControl|0|10,20,300,200", "ModifyChildFormPosition"},
         0,
         0},
        {UM_AppQuit, 0, [] {}, {"AppQuit"}, 0, 0},
        {UM_SearchWordSaved,
         qint64(own.channel.Handle()),
         [] {},
         {"Set_SearchDoing_SearchWord|1"},
         1,
         UM_SearchWordSaved},
        {UM_ReplaceWordSaved,
         qint64(own.channel.Handle()),
         [] {},
         {"Set_SearchDoing_SearchWord|0"},
         0,
         UM_ReplaceWordSaved},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(QString::number(r.msg, 16).toStdString());
        r.payload();
        // Drops lines left by earlier steps, so that the comparison below sees this row's calls
        // alone.
        newCalls();
        answerLParam = -1;
        int64_t answer = -1;
        // The calls are compared as soon as this returns, with no further waiting. The row
        // therefore also checks that the peer answers after its action has finished, not when the
        // request arrives.
        ASSERT_TRUE(Post_Msg(target, r.msg, r.wParam, &answer));
        EXPECT_EQ(answer, r.answer);
        EXPECT_EQ(answerLParam, r.lParam);
        EXPECT_EQ(newCalls(), r.calls);
    }
    // The asker keeps the answers of the close and busy requests where its callers read them.
    RegisWrite_CloseFileName("/d/open.txt");
    // The panel double that sets FileNameType runs in the peer, which has its own ShellDatas. A 2
    // in this process can therefore only have come from the answer, stored by Post_Msg even though
    // no answer pointer is passed.
    ASSERT_TRUE(Post_Msg(target, UM_CloseFileName, 0));
    EXPECT_EQ(ShellDatas().FileNameType, 2);
    RegisWrite_WorkingFileName("/d/busy.txt");
    ASSERT_TRUE(Post_Msg(target, UM_WorkingFileName, 0));
    EXPECT_EQ(ShellDatas().FileIsWorking, 1);
    // The payloads that are read once are gone; the close request's name too.
    QString bookMark, file;
    RegisRead_Jump_BookMark(bookMark, file);
    // The four values are joined so that one comparison proves them all empty; a leftover shows up
    // in the failure text.
    EXPECT_EQ(pendingActiveFile() + bookMark + file + RegisRead_CloseFileName(), "");

    // The open-dialog requests are not answered; an unused number reaches nothing, and a later
    // request is still handled in order.
    newCalls();
    for (uint32_t msg :
         {UM_FileOpenDialog, 0x7410u, UM_OpenSerialFilesDialog, 0x7421u, UM_OpenDividedFilesDialog})
        ASSERT_TRUE(own.channel.Post(target, msg, 0, qint64(own.channel.Handle()), 0));
    // Serves as a barrier. The posts above are not waited for, but requests are handled in the
    // order they arrive, so once this one is answered the earlier ones are done and their calls
    // can be read.
    ASSERT_TRUE(Post_Msg(target, UM_WorkDirListChanged, 0));
    EXPECT_EQ(newCalls(), (QStringList{"FileOpenItemClick", "OpenSerialFilesItemClick",
                                       "OpenDividedFilesItemClick", "SetWorkDirComboBoxFirst"}));
    // The flag is up while Post_Msg waits for an answer. If it stayed up, this instance would go
    // on looking as if it were still waiting.
    EXPECT_FALSE(MirezaDatas().WMUserProcessing);
}

// The two expected lines come from two processes writing to the same call file. They are
// identical, so the test doesn't depend on which instance acts first, but it does need both to
// have finished when Post_Msg_Apps returns.
TEST(AppMessages, ARequestToEveryInstanceReachesTheOthersAndThisOne) {
    Instance own;
    ChildProcess peer("app_receiver");
    ASSERT_TRUE(peer.WaitForLine("ready"));
    newCalls();
    Post_Msg_Apps(UM_WorkDirListChanged);
    EXPECT_EQ(newCalls(), (QStringList{"SetWorkDirComboBoxFirst", "SetWorkDirComboBoxFirst"}));
    EXPECT_FALSE(MirezaDatas().WMUserProcessing);
}

// The instance sends these requests to itself, so the window can be inspected directly. Each
// request is tried from more than one starting state, including the one it asks for, where the
// state has to stay as it is. For example, UM_AppRestore leads to a normal window from both
// minimised and maximised.
TEST(AppMessages, WindowStateRequestsChangeOnlyWhatDiffers) {
    Instance own;
    const quint64 self = own.channel.Handle();
    TRecordingMain& main = own.main;
    struct Row {
        Qt::WindowState before;
        uint32_t msg;
        Qt::WindowState after;
        QStringList calls;
    } rows[] = {
        {Qt::WindowNoState, UM_AppMaximize, Qt::WindowMaximized, {}},
        {Qt::WindowMaximized, UM_AppMaximize, Qt::WindowMaximized, {}},
        {Qt::WindowMinimized, UM_AppMaximize, Qt::WindowMaximized, {}},
        {Qt::WindowNoState, UM_AppMinimize, Qt::WindowMinimized, {}},
        {Qt::WindowMinimized, UM_AppMinimize, Qt::WindowMinimized, {}},
        {Qt::WindowMinimized, UM_AppRestore, Qt::WindowNoState, {}},
        {Qt::WindowMaximized, UM_AppRestore, Qt::WindowNoState, {}},
        {Qt::WindowMaximized, UM_TempMaxWindowChanged, Qt::WindowMaximized, {"RegisRead_UseTempMaxWindow|1"}},
        {Qt::WindowNoState, UM_TempMaxWindowChanged, Qt::WindowNoState, {"RegisRead_UseTempMaxWindow|1"}},
    };
    // The first showing lays the toolbars out; the rows start from a window shown once.
    main.show();
    QCoreApplication::processEvents();
    for (const Row& r : rows) {
        SCOPED_TRACE(QString::number(r.msg, 16).toStdString() + " from " + std::to_string(int(r.before)));
        main.setWindowState(r.before);
        // Emptied after the starting state is set, so that calls caused by setWindowState itself
        // don't count for the request.
        newCalls();
        const Reply reply = ask(own.channel, self, r.msg, 0);
        ASSERT_TRUE(reply.came);
        EXPECT_EQ(reply.wParam, 0);
        EXPECT_EQ(reply.lParam, 0);
        EXPECT_EQ(main.windowState(), r.after);
        EXPECT_EQ(newCalls(), r.calls);
        EXPECT_FALSE(MirezaDatas().AppSetting);
    }
}

// An arrangement's rectangle is the window's frame: a shown window, maximised or not, takes it with
// the window manager's borders included.
TEST(AppMessages, AnArrangementPlacesTheWindowsFrame) {
    Instance own;
    const quint64 self = own.channel.Handle();
    TRecordingMain& main = own.main;
    main.show();
    QCoreApplication::processEvents();
    for (const Qt::WindowState before : {Qt::WindowNoState, Qt::WindowMaximized}) {
        SCOPED_TRACE(int(before));
        main.setWindowState(before);
        // Lets the change to the starting state take effect before the rectangle is sent;
        // otherwise a maximise still under way could override the arrangement.
        QCoreApplication::processEvents();
        RegisWrite_App_ArrangePosSize(self, 30, 40, 500, 360);
        ASSERT_TRUE(ask(own.channel, self, UM_AppArrangePosSize, 0).came);
        EXPECT_EQ(main.windowState(), Qt::WindowNoState);
        // frameGeometry includes the borders, geometry does not. With a title bar 24 pixels high
        // and no other border, the frame (30, 40, 500, 360) leaves a client area at (30, 64) of
        // 500 by 336; setting the rectangle as plain geometry would put the frame 24 pixels too
        // high.
        EXPECT_EQ(main.frameGeometry(), QRect(30, 40, 500, 360));
    }
}

// The answer is 0 whether or not the quit is accepted, so the sender can't tell a refusal from it.
// The test looks at the effects instead: no AppQuit call and DoAppQuit still false while
// AppWorking is set, both the other way round once it is cleared. The double's AppQuit just
// records, so the test process lives on.
TEST(AppMessages, QuitIsRefusedWhileALongOperationRuns) {
    Instance own;
    const quint64 self = own.channel.Handle();
    MirezaDatas().AppWorking = true;
    newCalls();
    Reply reply = ask(own.channel, self, UM_AppQuit, 0);
    ASSERT_TRUE(reply.came);
    EXPECT_EQ(reply.wParam, 0);
    EXPECT_TRUE(newCalls().isEmpty());
    EXPECT_FALSE(ShellDatas().DoAppQuit);

    MirezaDatas().AppWorking = false;
    reply = ask(own.channel, self, UM_AppQuit, 0);
    ASSERT_TRUE(reply.came);
    EXPECT_EQ(newCalls(), QStringList{"AppQuit"});
    EXPECT_TRUE(ShellDatas().DoAppQuit);
}

// While busy, a request is accepted when its file equals the active document, compared with case.
// With "/d/x.txt" active, "/d/y.txt" is refused in the third row and opened in the fourth, where
// nothing but the busy flag differs. Both cases are answered 0, so the outcome is read from the
// calls, the remaining payload and the message shown.
TEST(AppMessages, ShowingAFileWhileBusyOnlyWhenItIsTheActiveDocument) {
    Instance own;
    const quint64 self = own.channel.Handle();
    own.main.ActiveName = "/d/x.txt";
    ScriptedResponder responder;
    struct Row {
        bool busy;
        QString file;
        bool opened;
    } rows[] = {
        {true, "/d/x.txt", true},
        {true, "/d/X.txt", false}, // another file on this system
        {true, "/d/y.txt", false},
        {false, "/d/y.txt", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file.toStdString() + (r.busy ? " busy" : ""));
        MirezaDatas().AppWorking = r.busy;
        RegisWrite_Active_App_File(r.file, self);
        // Shown collects over the whole test, so it is emptied for each row; the size check below
        // then counts this row's messages.
        responder.Shown.clear();
        newCalls();
        const Reply reply = ask(own.channel, self, UM_Active_App_File, 0);
        ASSERT_TRUE(reply.came);
        EXPECT_EQ(reply.wParam, 0);
        EXPECT_EQ(newCalls(), r.opened ? QStringList{"OpenFile|" + r.file + "|" + r.file} : QStringList{});
        // A refused request leaves its payload and tells the user that this instance is busy.
        EXPECT_EQ(pendingActiveFile(), r.opened ? QString() : r.file);
        EXPECT_EQ(responder.Shown.size(), r.opened ? 0u : 1u);
        EXPECT_EQ(responder.LastText().contains("作業中"), !r.opened);
    }
}

TEST(AppMessages, AFailingActionIsReportedAndStillAnswered) {
    struct ThrowingPanel : TRecordingPanel {
        void SetWorkDirComboBoxFirst() override { throw std::runtime_error("broken list"); }
    } panel;
    Instance own;
    // Replaces the panel that the Instance has just registered, so it must come after the
    // constructor. The throwing panel is declared before the Instance and thus outlives it, and
    // the Instance's destructor withdraws the pointer.
    WorkFilerDatas().WorkFilerForm = &panel;
    ScriptedResponder responder;
    const Reply reply = ask(own.channel, own.channel.Handle(), UM_WorkDirListChanged, 0);
    ASSERT_TRUE(reply.came);
    EXPECT_EQ(reply.wParam, 0);
    ASSERT_EQ(responder.Shown.size(), 1u);
    // The message names the place that caught the exception, followed by a CR LF and the
    // exception's own text. The exception must not escape the handler, or the sender would be left
    // without an answer.
    EXPECT_TRUE(responder.LastText().contains("EditorMainF -> AppMessage\r\nbroken list"));
}

// ---- Keys

namespace {
// A line edit that counts the key presses that reach it, the modifier keys left out.
struct CountingEdit : QLineEdit {
    int presses = 0;
    void keyPressEvent(QKeyEvent* e) override {
        const int k = e->key();
        // QTest sends separate press events for the modifiers of a key click. Ctrl+F6 arrives as
        // Control and then F6, and would count as two presses without this test.
        if (k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta) ++presses;
        QLineEdit::keyPressEvent(e);
    }
};

// The Instance is the first member, so the hook is in place before the edit gets its first event
// and is removed after the edit is gone.
struct KeyFixture {
    Instance own;
    CountingEdit edit;
    KeyFixture() {
        edit.show();
        edit.setFocus();
    }
};

struct TRecordingProgress : TSearchProgressForm {
    bool showing = false, skipDir = false, skipFile = false;
    // Number of the focused button: the rows use 1 for break, 2 for skip folder and 0 for none of
    // them.
    int focused = 0;
    bool FolderSearchShowing() const override { return showing; }
    int FocusedButton() const override { return focused; }
    bool SkipDirVisible() const override { return skipDir; }
    bool SkipFileVisible() const override { return skipFile; }
    void ClickBreakBtn() override { record({"ClickBreakBtn"}); }
    void ClickSkipDirBtn() override { record({"ClickSkipDirBtn"}); }
    void ClickSkipFileBtn() override { record({"ClickSkipFileBtn"}); }
    void StopSearch() override { record({"StopSearch"}); }
};

struct TRecordingJump : TJumpForm {
    bool active = false, closeFocused = false;
    bool IsActiveForm() const override { return active; }
    bool CloseOrHelpFocused() const override { return closeFocused; }
    void Execute() override { record({"Execute"}); }
};
} // namespace

// The passes column separates acting on a key from consuming it. Enter on a focused search button
// clicks it and still reaches the edit, while Page Down, Right and a confirmed Pause are
// swallowed. The first row has the jump dialog active and a search running with a button focused,
// and expects Execute alone, so the dialog takes precedence.
TEST(AppMessages, KeysOfAFolderSearchAndOfTheJumpDialog) {
    KeyFixture f;
    TRecordingProgress progress;
    TRecordingJump jump;
    SearchRunDatas().SearchProgressForm = &progress;
    SearchFormDatas().JumpForm = &jump;
    ScriptedResponder responder;
    struct Row {
        const char* name;
        bool jumpActive, closeFocused, searching;
        int focused;
        bool skipDir, skipFile;
        int key;
        int answer; // the answer to a question, when one is asked
        QStringList calls;
        bool passes;
    } rows[] = {
        {"jump", true, false, true, 2, true, true, Qt::Key_Return, 0, {"Execute"}, false},
        {"jump close button", true, true, false, 0, false, false, Qt::Key_Return, 0, {}, true},
        {"skip folder button",
         false,
         false,
         true,
         2,
         false,
         false,
         Qt::Key_Return,
         0,
         {"ClickSkipDirBtn"},
         true},
        {"break button", false, false, true, 1, false, false, Qt::Key_Return, 0, {"ClickBreakBtn"}, true},
        {"no button", false, false, true, 0, false, false, Qt::Key_Return, 0, {}, true},
        {"no search", false, false, false, 1, true, true, Qt::Key_Return, 0, {}, true},
        {"pause yes", false, false, true, 0, false, false, Qt::Key_Pause, mrYes, {"StopSearch"}, false},
        {"pause no", false, false, true, 0, false, false, Qt::Key_Pause, mrNo, {}, true},
        {"page down", false, false, true, 0, true, false, Qt::Key_PageDown, 0, {"ClickSkipDirBtn"}, false},
        {"page down hidden", false, false, true, 0, false, true, Qt::Key_PageDown, 0, {}, true},
        {"right", false, false, true, 0, false, true, Qt::Key_Right, 0, {"ClickSkipFileBtn"}, false},
        {"right hidden", false, false, true, 0, true, false, Qt::Key_Right, 0, {}, true},
        {"right without search", false, false, false, 0, true, true, Qt::Key_Right, 0, {}, true},
        {"escape while searching", false, false, true, 0, false, false, Qt::Key_Escape, 0, {}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        jump.active = r.jumpActive;
        jump.closeFocused = r.closeFocused;
        progress.showing = r.searching;
        progress.focused = r.focused;
        progress.skipDir = r.skipDir;
        progress.skipFile = r.skipFile;
        responder.Shown.clear();
        // 0 means that no question is expected, which works because mrYes and mrNo are not 0. The
        // same field later decides how many messages must have been shown.
        if (r.answer) responder.Answer({r.answer});
        f.edit.presses = 0;
        newCalls();
        QTest::keyClick(&f.edit, Qt::Key(r.key));
        EXPECT_EQ(newCalls(), r.calls);
        // Comparing with exactly 1 also catches a key that is delivered twice.
        EXPECT_EQ(f.edit.presses == 1, r.passes);
        EXPECT_EQ(responder.Shown.size(), r.answer ? 1u : 0u);
        EXPECT_EQ(responder.LastText(), r.answer ? "ファイル検索を中止しますか？" : "");
        EXPECT_TRUE(f.edit.isVisible());
    }
    // The Instance's destructor doesn't clear these two pointers, and they refer to locals of this
    // test. Left in place, they would dangle when the next test's hook consults them.
    SearchRunDatas().SearchProgressForm = nullptr;
    SearchFormDatas().JumpForm = nullptr;
}

TEST(AppMessages, PendingMemoFileChoiceTakesItsKeys) {
    KeyFixture f;
    int picked = 0;
    // Just three items exist, so another number such as 7 has nothing to run. The lambda takes n
    // by value, since the loop variable is gone by the time the action is triggered.
    for (int n : {2, 3, 26}) {
        auto* item = new QAction(&f.own.main);
        item->setObjectName(QStringLiteral("MemoFile%1_PopItem").arg(n));
        QObject::connect(item, &QAction::triggered, [&picked, n] { picked = n; });
    }
    // The numbers fit the key codes: B is 0x42, and 0x42 - 0x40 = 2; the codes noted below give
    // 0x62 - 0x60 = 2 and 0x7A - 0x60 = 26. A pick, or a number without an item, is swallowed and
    // leaves the choice pending. Escape and 0 end it and are swallowed as well; the period ends it
    // but is still typed. With the menu shown the filter stays out and the edit gets the key.
    struct Row {
        bool menuShown;
        int key;
        Qt::KeyboardModifiers mods;
        int picked;
        bool pending; // the choice is still pending afterwards
        bool typed;   // the key reached the edit
    } rows[] = {
        {false, Qt::Key_3, Qt::NoModifier, 3, true, false},
        {false, Qt::Key_B, Qt::NoModifier, 2, true, false},
        {false, Qt::Key_2, Qt::KeypadModifier, 2, true, false}, // keypad 2: code 0x62
        {false, Qt::Key_F11, Qt::NoModifier, 26, true, false},  // code 0x7A
        {false, Qt::Key_7, Qt::NoModifier, 0, true, false},     // no such item: nothing runs
        {false, Qt::Key_Escape, Qt::NoModifier, 0, false, false},
        {false, Qt::Key_0, Qt::NoModifier, 0, false, false},
        {false, Qt::Key_Period, Qt::NoModifier, 0, false, true},
        {true, Qt::Key_3, Qt::NoModifier, 0, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.key));
        // Set again for each row, because Escape, 0 and the period end the choice and the next row
        // would otherwise start without one.
        ShellDatas().MemoFileType = 2;
        ShellDatas().DoShowMemoFileMenu = r.menuShown;
        f.edit.clear();
        picked = 0;
        QTest::keyClick(&f.edit, Qt::Key(r.key), r.mods);
        EXPECT_EQ(picked, r.picked);
        EXPECT_EQ(ShellDatas().MemoFileType != 0, r.pending);
        EXPECT_EQ(!f.edit.text().isEmpty(), r.typed);
    }
    // A request to the instance ends a pending choice.
    ShellDatas().MemoFileType = 1;
    ASSERT_TRUE(ask(f.own.channel, f.own.channel.Handle(), UM_WorkDirListChanged, 0).came);
    EXPECT_EQ(ShellDatas().MemoFileType, 0);
}

TEST(AppMessages, RepeatStateEndsOnARealKeyReleaseOrALeftClick) {
    KeyFixture f;
    TShellDatas& s = ShellDatas();
    s.RepeatCommandState = 3;
    // The last argument marks the release as auto-repeated. Holding a key down can produce such
    // releases between its presses, and they must not end the repeat state; the release sent by
    // QTest further down is not marked and does.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_F3, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&f.edit, &repeatRelease);
    EXPECT_EQ(s.RepeatCommandState, 3);
    QTest::keyRelease(&f.edit, Qt::Key_F3);
    EXPECT_EQ(s.RepeatCommandState, 0);
    s.RepeatCommandState = 1;
    QTest::mouseClick(&f.edit, Qt::RightButton);
    EXPECT_EQ(s.RepeatCommandState, 1);
    QTest::mouseClick(&f.edit, Qt::LeftButton);
    EXPECT_EQ(s.RepeatCommandState, 0);
}

// Ctrl moves forward and Ctrl+Shift backward, provided the active document has a name. The
// modifiers must match exactly: adding Alt to Ctrl gives no move, just as F6 alone does.
TEST(AppMessages, WindowTabKeysNeedAnActiveDocument) {
    KeyFixture f;
    struct Row {
        bool document;
        Qt::KeyboardModifiers mods;
        QStringList calls;
    } rows[] = {
        {true, Qt::ControlModifier, {"MoveCurrentNext"}},
        {true, Qt::ControlModifier | Qt::ShiftModifier, {"MoveCurrentPrior"}},
        {true, Qt::NoModifier, {}},
        {true, Qt::ControlModifier | Qt::AltModifier, {}},
        {false, Qt::ControlModifier, {}},
    };
    for (const Row& r : rows) {
        f.own.main.ActiveName = r.document ? QStringLiteral("/d/a.txt") : QString();
        newCalls();
        QTest::keyClick(&f.edit, Qt::Key_F6, r.mods);
        EXPECT_EQ(newCalls(), r.calls);
    }
}

// Help depends on which widget receives the key, not on the list form merely being registered: F1
// in the other edit does nothing, whereas in the pane it opens the help and doesn't reach the
// edit.
TEST(AppMessages, F1InTheResultListShowsItsHelp) {
    KeyFixture f;
    struct TRecordingList : TDiskSearchListForm {
        const QObject* pane = nullptr;
        bool IsActiveListPane(const QObject* Window) const override { return Window == pane; }
        void ShowHelp() override { record({"ShowHelp"}); }
    } list;
    QLineEdit other;
    list.pane = &f.edit;
    DiskSearchDatas().DiskSearchListForm = &list;
    newCalls();
    QTest::keyClick(&other, Qt::Key_F1);
    EXPECT_TRUE(newCalls().isEmpty());
    QTest::keyClick(&f.edit, Qt::Key_F1);
    EXPECT_EQ(newCalls(), QStringList{"ShowHelp"});
    EXPECT_EQ(f.edit.presses, 0);
    // Must be withdrawn here, since the list is a local of this test and the Instance leaves this
    // pointer alone.
    DiskSearchDatas().DiskSearchListForm = nullptr;
}

TEST(AppMessages, TheFilterTakesAKeyBeforeAShortcutOfTheSameKey) {
    KeyFixture f;
    f.edit.activateWindow();
    // A shortcut fires only in the active window, so without this wait the first key click could
    // run nothing and the test would prove nothing about precedence.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.edit));
    int shortcutRuns = 0;
    QAction next(&f.edit);
    next.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
    f.edit.addAction(&next);
    QObject::connect(&next, &QAction::triggered, [&] { ++shortcutRuns; });
    f.own.main.ActiveName.clear();
    newCalls();
    QTest::keyClick(&f.edit, Qt::Key_F6, Qt::ControlModifier); // no document: the shortcut runs
    EXPECT_EQ(shortcutRuns, 1);
    EXPECT_TRUE(newCalls().isEmpty());
    f.own.main.ActiveName = QStringLiteral("/d/a.txt");
    f.edit.presses = 0;
    // Qt offers a key to shortcuts before it delivers the key press. The count staying at 1
    // therefore shows that the filter steps in ahead of that, not merely when the press arrives.
    QTest::keyClick(&f.edit, Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(shortcutRuns, 1);
    EXPECT_EQ(newCalls(), QStringList{"MoveCurrentNext"});
    EXPECT_EQ(f.edit.presses, 0);
    // A key pressed once is handled once.
    ShellDatas().MemoFileType = 1;
    ShellDatas().DoShowMemoFileMenu = false;
    int picked = 0;
    auto* item = new QAction(&f.own.main);
    item->setObjectName(QStringLiteral("MemoFile4_PopItem"));
    QObject::connect(item, &QAction::triggered, [&] { ++picked; });
    // One click produces a shortcut override event as well as the key press. A filter that acted
    // on both would run the item twice and give 2 here.
    QTest::keyClick(&f.edit, Qt::Key_4);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(f.edit.text(), "");
}

// The same window gets Escape three times: once with each of the two blocking flags set alone,
// then with neither. Either flag is thus shown to be enough to keep the window open.
// EscapeIgnoring has to be cleared by the test, as the Instance's destructor doesn't reset it.
TEST(AppMessages, EscapeClosesAToolWindowUnlessAWindowIgnoresIt) {
    KeyFixture f;
    QWidget tool;
    QLineEdit inTool(&tool);
    tool.show();
    tool.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));
    MirezaDatas().EscapeIgnoring = true;
    QTest::keyClick(&inTool, Qt::Key_Escape);
    EXPECT_TRUE(tool.isVisible());
    MirezaDatas().EscapeIgnoring = false;
    ShellDatas().SerialDropFiles = true; // a drop being read keeps its windows
    QTest::keyClick(&inTool, Qt::Key_Escape);
    EXPECT_TRUE(tool.isVisible());
    ShellDatas().SerialDropFiles = false;
    QTest::keyClick(&inTool, Qt::Key_Escape);
    EXPECT_FALSE(tool.isVisible());
}

// The flag is both the sign that a drop is running and the means to stop it: No leaves it set, Yes
// clears it. The third press then finds no drop, so the number of questions stays at 2.
TEST(AppMessages, PauseStopsADropOfSeveralFilesOnYes) {
    KeyFixture f;
    ScriptedResponder responder;
    responder.Answer({mrNo, mrYes});
    ShellDatas().SerialDropFiles = true;
    QTest::keyClick(&f.edit, Qt::Key_Pause);
    EXPECT_TRUE(ShellDatas().SerialDropFiles);
    QTest::keyClick(&f.edit, Qt::Key_Pause);
    EXPECT_FALSE(ShellDatas().SerialDropFiles);
    ASSERT_EQ(responder.Shown.size(), 2u);
    EXPECT_EQ(responder.LastText(), "ドロップファイルを中止しますか？");
    QTest::keyClick(&f.edit, Qt::Key_Pause); // no drop running: no question
    EXPECT_EQ(responder.Shown.size(), 2u);
}

// ---- Waiting for answers

// Holds the first request without answering; when a second one arrives, answers the first at once
// and the second 300 ms later. Never answers anything when started with "silent".
MRZA_CHILD_ROLE(held_peer) {
    // Uses a bare channel without an Instance, so nothing answers on its own and the peer isn't
    // registered in the Work key. The tests reach it by its process id.
    plat::InstanceChannel channel;
    if (!channel.Listen()) return 2;
    const bool silent = args.contains(QStringLiteral("silent"));
    quint64 firstSender = 0, firstSeq = 0;
    quint32 firstMsg = 0;
    bool held = false;
    QObject::connect(
        &channel, &plat::InstanceChannel::Received, [&](quint32 msg, qint64, qint64 l, quint64 seq) {
            if (silent) return;
            if (!held) {
                held = true;
                firstSender = quint64(l);
                firstSeq = seq;
                firstMsg = msg;
                return;
            }
            // An answer carries the result, the number of the request and the request's sequence
            // number, which lets the sender match it. The first request gets 1 and the second 2,
            // so mixed-up answers would be visible.
            channel.Post(firstSender, UM_Reply, 1, firstMsg, firstSeq);
            // The values of the second request are captured by copy, because the timer fires after
            // this handler has returned. The channel can be taken by reference, as it lives until
            // the event loop ends.
            QTimer::singleShot(300,
                               [&channel, l, msg, seq] { channel.Post(quint64(l), UM_Reply, 2, msg, seq); });
        });
    std::printf("ready\n");
    return QCoreApplication::exec();
}

// The inner request is sent at about 100 ms from a timer that runs inside the outer wait. The
// outer answer, 1, arrives at once, but the outer call can't return until the inner one has its 2,
// some 300 ms later. The early answer must therefore be kept by sequence number and not taken by
// the inner wait.
TEST(AppMessages, NestedWaitsAnsweredOutOfOrderEachGetTheirOwnAnswer) {
    Instance own;
    ChildProcess peer("held_peer");
    ASSERT_TRUE(peer.WaitForLine("ready"));
    const quint64 target = quint64(peer.Pid());
    int64_t inner = -1;
    bool innerDone = false, outerRunningAfterInner = false;
    // While the outer request waits, a second request is asked; the peer answers the outer first.
    QTimer::singleShot(100, [&] {
        innerDone = Post_Msg(target, UM_CloseFileName, 0, &inner);
        // Must still be true here: ending the inner wait has to restore the flag's former value,
        // not clear it, because the outer request is still waiting.
        outerRunningAfterInner = MirezaDatas().WMUserProcessing;
    });
    int64_t outer = -1;
    EXPECT_TRUE(Post_Msg(target, UM_WorkingFileName, qint64(own.channel.Handle()), &outer));
    EXPECT_TRUE(innerDone);
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(outer, 1);
    EXPECT_TRUE(outerRunningAfterInner);
    EXPECT_FALSE(MirezaDatas().WMUserProcessing);
    EXPECT_EQ(ShellDatas().FileIsWorking, 1);
    EXPECT_EQ(ShellDatas().FileNameType, 2);
}

// The silent peer takes the request but never answers, so its death is what ends the wait. The
// timer that kills it fires inside Post_Msg, which therefore has to handle events while waiting.
// The call returns false, asks the user nothing and leaves FileIsWorking as it was.
TEST(AppMessages, AWaitEndsWhenThePeerIsKilled) {
    Instance own;
    ChildProcess peer("held_peer", {"silent"});
    ASSERT_TRUE(peer.WaitForLine("ready"));
    ScriptedResponder responder;
    QTimer::singleShot(300, [&] { peer.Kill(); });
    QElapsedTimer t;
    t.start();
    ShellDatas().FileIsWorking = 0;
    EXPECT_FALSE(Post_Msg(quint64(peer.Pid()), UM_WorkingFileName, 0));
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_TRUE(responder.Shown.empty());
    EXPECT_EQ(ShellDatas().FileIsWorking, 0);
    EXPECT_FALSE(MirezaDatas().WMUserProcessing);
}

TEST(AppMessages, ALongWaitIsOfferedToStopAndStoppingIsARefusal) {
    plat::ScopedTuning tuning;
    // Shortened so that the question comes after 200 ms. The peer stays alive and silent: No
    // continues the wait and the question is asked again, Yes gives it up, which makes two
    // questions in all.
    plat::Tuned().PostMsgAskAfterMs = 200;
    Instance own;
    ChildProcess peer("held_peer", {"silent"});
    ASSERT_TRUE(peer.WaitForLine("ready"));
    ScriptedResponder responder;
    responder.Answer({mrNo, mrYes});
    ShellDatas().FileIsWorking = 0;
    int64_t answer = -1;
    EXPECT_FALSE(Post_Msg(quint64(peer.Pid()), UM_WorkingFileName, 0, &answer));
    // A request that is given up leaves the caller's variable untouched, so the initial value is
    // still there.
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(responder.Shown.size(), 2u);
    EXPECT_EQ(ShellDatas().FileIsWorking, 0);
    EXPECT_FALSE(MirezaDatas().WMUserProcessing);
}

namespace {

// The main window of a receiving instance as the options reach it: what it is asked is written out.
struct TPrintingOptionHost : TCommonOptionHost {
    static void Say(const QString& Line) {
        std::printf("%s\n", Line.toUtf8().constData());
        // The test waits for these lines while this process keeps running, so each one is sent out
        // at once instead of staying in the buffer.
        std::fflush(stdout);
    }
    bool MainFormExists() const override { return true; }
    void HideWindowTabPanel() override { Say(QStringLiteral("HideWindowTabPanel")); }
    void SetWindowTab() override { Say(QStringLiteral("SetWindowTab")); }
    bool WindowTabVisible() const override { return false; }
    void SetWindowTabStyle(uint8_t, const QFont&, int32_t) override {}
    void SetAllWindowNames() override { Say(QStringLiteral("SetAllWindowNames")); }
    void SetStatusBar() override {
        // Prints the form's values as they are when the status bar is asked for. The line thus
        // shows whether the new options were read before they were applied: 7 and 1 if so, the old
        // values if not.
        const TCommonOptionForm* o = CommonOptionForm();
        Say(QStringLiteral("SetStatusBar OpeTab2=%1 StatusBar10=%2").arg(o->FOpeTab2).arg(o->FStatusBar10));
    }
    void DrawEditorCaretPos() override {}
    TSearch* SearchObject() override { return nullptr; }
    TEditors* DiskSearchList() override { return nullptr; }
    bool WorkFilerExists() const override { return false; }
    bool WorkFilerConfirmDelete() const override { return true; }
    void SetWorkFilerConfirmDelete(bool) override {}
};

} // namespace

// An instance whose options another instance changes.
MRZA_CHILD_ROLE(options_receiver) {
    Instance instance(false);
    SetAppDataDirFromReg();
    // The instance keeps its own copies of the shared lists in this directory, so it is made
    // before a request can ask for them.
    QDir().mkpath(MirezaDatas().AppInstanceDir);
    TPrintingOptionHost host;
    SetCommonOptionHost(&host);
    // Reads the starting options after the host is set. The value is printed in the ready line,
    // which gives the test a known 2 to tell from the later 7.
    instance.options.RegisRead();
    std::printf("ready OpeTab2=%d\n", instance.options.FOpeTab2);

    std::fflush(stdout);
    return QCoreApplication::exec();
}

// Everything the peer is to take over is stored first: the options, the flags saying what changed
// and the new list file. The request itself carries no data, so anything written after it could be
// missed.
TEST(AppMessages, AnInstanceToldOfChangedOptionsReadsAppliesAndTakesTheListsThenAnswers) {
    Instance own;
    SetAppDataDirFromReg();
    ChildProcess peer("options_receiver");
    ASSERT_TRUE(peer.WaitForLine("ready OpeTab2=2"));
    // This instance takes new options: stored, flags set, a new shared open list.
    TCommonOptionForm changed;
    changed.FOpeTab2 = 7;
    changed.FStatusBar10 = true;
    changed.RegisWrite_Common();
    RegisWrite_WindowTabChanged(true);
    RegisWrite_WindowNameChanged(false);
    RegisWrite_FileTypeChanged(true);
    // The length is passed because the data contains zero bytes, at which a plain string
    // constructor would stop. The literal is split after \xFE since a hex escape takes in every
    // following hex digit and would swallow the 1.
    const QByteArray list("\xFF\xFE" "1\0\r\0\n\0a\0\r\0\n\0*\0.\0a\0\r\0\n\0\r\0\n\0", 28);
    WriteFile(MirezaDatas().AppDataDir + QStringLiteral("/FileType_Open.mzd"), list);
    const Reply r = ask(own.channel, quint64(peer.Pid()), UM_CommonOptionChanged, 0);
    EXPECT_TRUE(r.came);
    EXPECT_TRUE(peer.WaitForLine("SetWindowTab"));
    EXPECT_TRUE(peer.WaitForLine("SetStatusBar OpeTab2=7 StatusBar10=1"));
    // The receiver's own copy of the list is the new shared one.
    EXPECT_EQ(ReadFile(InstanceDirOf(MirezaDatas().AppDataDir, quint64(peer.Pid())) +
                       QStringLiteral("/FileType_Open.mzd")),
              list);
    peer.Kill();
}
