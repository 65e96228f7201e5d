// Closing several documents at once from the main window: the tabs a command concerns, the extension
// filter, the one decision about changed documents (ask each, save all first), and a stop.
#include "EditorMainF.h"

#include "ClosingFixture.h"
#include "ConfirmWhenClosingF.h"
#include "fileio/Save_Single_ConfirmF.h"
#include "EditorMainF_Close.h"
#include "EditorMainF_DiskSearchList.h"
#include "ModalTestUtil.h"
#include "shell/ClosingChangedFileF.h"
#include "shell/WhileSaveFileAllF.h"
#include "search/SearchProgressF.h"
#include "textproc/TP_ProgressF.h"
#include "workfolders/WorkFilerF.h"

#include "Mireza_AppMessages.h"
#include "Mireza_Run.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace testsupport;
using testsupport::ChildProcess;

namespace {

// Opens the named files (each holding "text") in order.
std::vector<TChildEditorForm*> OpenAll(ClosingFixture& F, const QStringList& Names) {
    std::vector<TChildEditorForm*> windows;
    for (const QString& n : Names) windows.push_back(F.OpenFile(QStringLiteral("d/") + n));
    return windows;
}

void MakeCurrent(ClosingFixture& F, int Index) {
    F.main.FileNameTabControl->setCurrentIndex(Index);
    QCoreApplication::processEvents();
}

// The confirmation answered with OK and the method Method.
ModalScript::Step Confirm(int Method) {
    return {QStringLiteral("ConfirmWhenClosingForm"), [Method](QWidget* w) {
                auto* d = static_cast<TConfirmWhenClosingForm*>(w);
                d->MethodRadios[Method]->setChecked(true);
                d->OkBtn->click();
            }};
}
ModalScript::Step Question(uint8_t Button) {
    return {QStringLiteral("ClosingChangedFileForm"),
            [Button](QWidget* w) { static_cast<TClosingChangedFileForm*>(w)->Answer(Button); }};
}

} // namespace

TEST(ClosingFiles, ExtensionsCompareFromTheLastDotIgnoringCase) {
    struct Row {
        const char* name;
        const char* ext;
    } rows[] = {{"/a/b.txt", ".txt"}, {"/a.d/b", ""}, {"/a/b.tar.GZ", ".GZ"}, {"/a/.profile", ".profile"}, {"/a/b.", "."}};
    for (const Row& r : rows) EXPECT_EQ(CloseFileExt(QString::fromLatin1(r.name)), QString::fromLatin1(r.ext)) << r.name;
    EXPECT_TRUE(PassesExtFilter(QStringLiteral("/x/B.TXT"), QStringLiteral(".txt"), true, true));
    EXPECT_FALSE(PassesExtFilter(QStringLiteral("/x/B.TXT"), QStringLiteral(".txt"), false, true));
    EXPECT_TRUE(PassesExtFilter(QStringLiteral("/x/B"), QStringLiteral(".txt"), false, true));
    EXPECT_TRUE(PassesExtFilter(QStringLiteral("/x/B"), QStringLiteral(".txt"), true, false));
}

TEST(ClosingFiles, RangeFilterAndCountOfEachCommand) {
    ClosingFixture f;
    auto w = OpenAll(f, {QStringLiteral("a.txt"), QStringLiteral("b.TXT"), QStringLiteral("c.md"),
                         QStringLiteral("d.txt"), QStringLiteral("e")});
    ClosingFixture::Type(w[0], QStringLiteral("x"));
    ClosingFixture::Type(w[2], QStringLiteral("x"));
    ClosingFixture::Type(w[3], QStringLiteral("x"));
    MakeCurrent(f, 2);  // c.md is active
    f.main.TabIndex_Popup = 1; // the menu was opened on b.TXT
    // Each row: the command; first, last and count of its range; the count passing the filter and the
    // changed documents among them.
    struct Row {
        TCloseFilesType type;
        int first, last, count, close, changed;
    } rows[] = {
        {cfAll, 0, 4, 5, 5, 3},
        {cfNonActive, 0, 4, 4, 4, 2},
        {cfForward, 0, 1, 2, 2, 1},
        {cfBackward, 1, 4, 4, 4, 2},
        {cfSameExt, 0, 4, 5, 3, 2},            // .txt like the clicked tab, any case
        {cfDifferentExt, 0, 4, 5, 2, 1},       // c.md and e
        {cfActiveSameExt, 0, 4, 5, 1, 1},      // the active document itself
        {cfActiveDifferentExt, 0, 4, 5, 4, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.type));
        int32_t first, count, last;
        f.main.GetClosingFilesRange(r.type, first, count, last);
        EXPECT_EQ(first, r.first);
        EXPECT_EQ(last, r.last);
        EXPECT_EQ(count, r.count);
        int32_t close = count;
        EXPECT_EQ(f.main.GetChangeFileCount(r.type, close), r.changed);
        EXPECT_EQ(close, r.close);
    }
    f.main.TabIndex_Popup = -1;
    int32_t first, count, last;
    f.main.GetClosingFilesRange(cfForward, first, count, last);
    EXPECT_EQ(first, -1);
    int32_t close = 7;
    EXPECT_EQ(f.main.GetChangeFileCount(cfForward, close), -1);
    EXPECT_EQ(close, 7);
    EXPECT_EQ(f.main.GetCloseTypeStr(cfAll_Finish, false), QStringLiteral("すべて閉じる → ミレザエディタ終了"));
    f.main.TabIndex_Popup = 2;
    EXPECT_EQ(f.main.GetCloseTypeStr(cfForward, true), QStringLiteral("  No.3から前（左側）を閉じる"));
    EXPECT_EQ(f.main.GetCloseTypeStr(cfSameExt, false), QStringLiteral("No.3と同じ拡張子を閉じる"));
    EXPECT_EQ(f.main.GetCloseTypeStr(cfNonActive, false), QStringLiteral("非アクティブを閉じる：No.3"));
}

TEST(ClosingFiles, LeftAndRightOfTheThirdTabCloseRightToLeft) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left);
        QStringList closedOrder;  // outlives the windows that report into it
        ClosingFixture f;
        ShellDatas().DoShowConfirmWhenClosingForm = false;
        ShellDatas().ConfirmWhenClosingType = 0;
        auto w = OpenAll(f, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5")});
        for (TChildEditorForm* x : w)
            QObject::connect(x, &QObject::destroyed, [&closedOrder, name = QFileInfo(x->ChildName).fileName()] {
                closedOrder.append(name);
            });
        MakeCurrent(f, left ? 4 : 0);
        f.main.TabIndex_Popup = 2;
        if (left)
            f.main.Tab_Close_Forward_PopItemClick();
        else
            f.main.Tab_Close_Backward_PopItemClick();
        ClosingFixture::Settle();
        EXPECT_EQ(f.main.TabIndex_Popup, -1);
        EXPECT_EQ(f.Order().join(u' '), left ? QStringLiteral("4 5") : QStringLiteral("1 2"));
        EXPECT_EQ(closedOrder.join(u' '), left ? QStringLiteral("3 2 1") : QStringLiteral("5 4 3"));
        // The document active before the run is active again.
        EXPECT_EQ(QFileInfo(f.main.ActiveChildForm()->ChildName).fileName(), left ? QStringLiteral("5") : QStringLiteral("1"));
        EXPECT_FALSE(MirezaDatas().AppWorking);
        EXPECT_FALSE(ShellDatas().ContinueClosing);
    }
}

TEST(ClosingFiles, NothingToCloseIsTold) {
    ClosingFixture f;
    ShellDatas().DoShowConfirmWhenClosingForm = false;
    OpenAll(f, {QStringLiteral("only.txt")});
    f.main.TabIndex_Popup = 0;
    f.main.Tab_Close_NonActive_PopItemClick();
    EXPECT_EQ(f.responder.LastText(),
              QStringLiteral("[非アクティブを閉じる：No.1]\r\n\r\n該当するファイルは一つもありません。"));
    EXPECT_EQ(f.main.ChildForms().size(), 1);
}

TEST(ClosingFiles, AskingOneByOneStopsAfterTheCurrentDocument) {
    ClosingFixture f;
    auto w = OpenAll(f, {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt"),
                         QStringLiteral("d.txt")});
    for (int i : {0, 2, 3}) ClosingFixture::Type(w[size_t(i)], QStringLiteral("z"));
    QStringList saved;
    f.main.SaveHook = [&](TChildEditorForm* c) {
        saved.append(QFileInfo(c->ChildName).fileName());
        c->Common()->C_FileChangeCount = 0;
        return true;
    };
    // From the last tab down: d is saved and closes, then Stop at c ends the run.
    ModalScript script({Confirm(1), Question(0), Question(3)});
    const bool questionBefore = f.main.DoQuestionWhitchSave;
    f.main.CloseAllWindowItemClick();
    ClosingFixture::Settle();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(saved.join(u' '), QStringLiteral("d.txt"));
    EXPECT_EQ(f.Order().join(u' '), QStringLiteral("a.txt b.txt c.txt"));
    EXPECT_EQ(ShellDatas().ConfirmWhenClosingType, 1);
    EXPECT_EQ(f.main.DoQuestionWhitchSave, questionBefore);
    EXPECT_FALSE(MirezaDatas().AppWorking);
}

TEST(ClosingFiles, SavingAllFirstWritesEveryChangedDocumentThenCloses) {
    ClosingFixture f;
    auto w = OpenAll(f, {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    ClosingFixture::Type(w[0], QStringLiteral("A"));
    ClosingFixture::Type(w[2], QStringLiteral("C"));
    ModalScript script({Confirm(2)});
    f.main.CloseAllWindowItemClick();
    ClosingFixture::Settle();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(f.main.ChildForms().isEmpty());
    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("d/a.txt"))), QByteArray("Atext"));
    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("d/b.txt"))), QByteArray("text"));
    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("d/c.txt"))), QByteArray("Ctext"));
}

TEST(ClosingFiles, AStopWhileSavingAllFirstClosesNothing) {
    ClosingFixture f;
    auto w = OpenAll(f, {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    for (TChildEditorForm* x : w) ClosingFixture::Type(x, QStringLiteral("N"));
    // The progress window's check turns the question on; the first document is saved, then Stop.
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TWhileSaveFileAllForm*>(t); p && p->isVisible() && !p->ConfirmCheck->isChecked())
                p->ConfirmCheck->setChecked(true);
    });
    check.start(5);
    ModalScript script({Confirm(2), Question(0), Question(3)});
    f.main.CloseAllWindowItemClick();
    ClosingFixture::Settle();
    check.stop();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(f.main.ChildForms().size(), 3);
    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("d/a.txt"))), QByteArray("Ntext"));
    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("d/b.txt"))), QByteArray("text"));
    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("d/c.txt"))), QByteArray("text"));
    EXPECT_FALSE(MirezaDatas().AppWorking);
}

// An instance with two changed documents that waits for other instances' requests; the close
// questions are answered by the script below.
MRZA_CHILD_ROLE(closing_instance) {
    struct Driver : TRunDriver {
        std::unique_ptr<ScriptedResponder> responder;
        std::unique_ptr<ModalScript> script;
        void FirstActivated(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [this, form] {
                TShellDatas& s = ShellDatas();
                MirezaDatas().CurrentIndWorkDir = Home() + QStringLiteral("/work/");
                QDir().mkpath(MirezaDatas().CurrentIndWorkDir);
                CommonOptionDatas().CommonOptionForm->FWorkDirList = {MirezaDatas().CurrentIndWorkDir};
                CommonOptionDatas().CommonOptionForm->FConfirmSaveWorkFile = true;
                for (const char* n : {"a.txt", "b.txt"}) {
                    const QString file = Home() + QStringLiteral("/q/") + QLatin1String(n);
                    MirezaDatas().CurrentChildName = file;
                    s.CurrentLoadFileName = file;
                    s.CurrentChildCharCode = ccAuto;
                    s.OpenEmptyFileType = oefNone;
                    TChildEditorForm* w = form->CreateChildEditor();
                    QCoreApplication::processEvents();
                    ClosingFixture::Type(w, QStringLiteral("EDIT"));
                }
                // The run closes from the last tab: b is not saved and its work files go; a is saved.
                responder = std::make_unique<ScriptedResponder>();
                responder->Answer({mrNo});
                script = std::make_unique<ModalScript>(std::vector<ModalScript::Step>{
                    Confirm(1), Question(1), Question(0),
                    {QStringLiteral("File_SaveForm"),
                     [](QWidget* w) {
                         // Clicked after the step, so that the script sees the question OK raises.
                         QPushButton* ok = w->findChild<QPushButton*>(QStringLiteral("OkBtn"));
                         QTimer::singleShot(0, ok, [ok] { ok->click(); });
                     }},
                    // a.txt is there: save over it.
                    {QStringLiteral("Save_Single_ConfirmForm"),
                     [](QWidget* w) { static_cast<TSave_Single_ConfirmForm*>(w)->Answer(0); }}});
                std::printf("ready\n");
            });
        }
    } driver;
    char arg0[] = "mrza";
    char* argv[] = {arg0, nullptr};
    return Run_mrza(1, argv, &driver);
}

TEST(ClosingFiles, AQuitRequestClosesChangedDocumentsAsTheAnswersSay) {
    WriteFile(PathInHome(QStringLiteral("q/a.txt")), "aaa");
    WriteFile(PathInHome(QStringLiteral("q/b.txt")), "bbb");
    ChildProcess peer("closing_instance");
    ASSERT_TRUE(peer.WaitForLine("ready"));
    plat::InstanceChannel own;
    own.Listen();
    ASSERT_TRUE(own.Post(quint64(peer.Pid()), UM_AppQuit, 0, qint64(own.Handle()), 0));
    EXPECT_EQ(peer.Wait(60000), 0);
    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("q/a.txt"))), QByteArray("EDITaaa"));
    EXPECT_EQ(ReadFile(PathInHome(QStringLiteral("q/b.txt"))), QByteArray("bbb"));
    // a's work folder stays, b's is gone.
    QStringList kept;
    for (const QString& d : QDir(PathInHome(QStringLiteral("work/"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        kept.append(QString::fromUtf8(ReadFile(PathInHome(QStringLiteral("work/") + d + QStringLiteral("/FileInfo.dat")))
                                          .contains(QByteArray("a\0.\0t\0x\0t", 9))
                                          ? "a"
                                          : "other"));
    EXPECT_EQ(kept, QStringList{QStringLiteral("a")});
}

// "終了(&X)" of the main window, of a document window and of the result list all end the program
// through its one end request, which closes everything after the item's handler has returned.
TEST(ClosingFiles, TheExitItemOfEveryWindowAsksTheProgramToEnd) {
    ClosingFixture f;
    int quits = 0;
    f.main.QuitHook = [&quits] { ++quits; };
    TChildEditorForm* w = f.OpenFile(QStringLiteral("exit/a.txt"));
    ASSERT_NE(w, nullptr);
    const struct {
        const char* Window;
        QAction* Item;
    } cases[] = {
        {"main window", f.main.findChild<QAction*>(QStringLiteral("ExitItem"))},
        {"document window", w->ChildMenuItem(QStringLiteral("CHI_ExitItem"))},
        {"result list", DSLItem(&f.main, "DSL_ExitItem")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Window);
        ASSERT_NE(c.Item, nullptr);
        const int before = quits;
        c.Item->trigger();
        ClosingFixture::Settle();
        EXPECT_EQ(quits, before + 1);
        EXPECT_TRUE(f.main.isVisible());
        EXPECT_EQ(f.main.ChildForms().size(), 1);
    }
}

// The main window's close while a folder search or a text processing runs asks its progress window to
// stop and stays open with its documents.
TEST(MainWindowClose, ARunningSearchOrTextProcessingIsAskedToStopAndTheCloseIsRefused) {
    const struct {
        const char* Kind;
        std::function<QWidget*(QWidget*)> Show;
        const char* Question;
    } cases[] = {
        {"search",
         [](QWidget* Owner) -> QWidget* {
             auto* p = new TSearchProgressForm(Owner);
             p->show();
             return p;
         },
         "ディスク検索を中止しますか?"},
        {"text processing",
         [](QWidget* Owner) -> QWidget* {
             auto* p = new TTP_ProgressForm(Owner);
             p->ProcessType = 0;
             p->ObjectFileCount = 1;
             p->OutputFileCount = 1;
             p->Start(PathInHome(QStringLiteral("in.txt")), PathInHome(QStringLiteral("out.txt")), 0);
             p->show();
             return p;
         },
         "を中止しますか？"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        ClosingFixture f;
        TChildEditorForm* w = f.OpenFile(QStringLiteral("run/a.txt"));
        ASSERT_TRUE(w);
        QPointer<QWidget> progress = c.Show(&f.main);
        QCoreApplication::processEvents();
        const size_t before = f.responder.Shown.size();
        f.responder.Answer({mrNo});
        // Had the close gone on to the documents, their question is cancelled.
        ModalScript script({{QStringLiteral("ConfirmWhenClosingForm"),
                             [](QWidget* d) { static_cast<TConfirmWhenClosingForm*>(d)->CancelBtn->click(); }}});
        EXPECT_FALSE(f.main.close());
        EXPECT_FALSE(script.Done());
        EXPECT_TRUE(f.main.isVisible());
        ASSERT_EQ(f.responder.Shown.size(), before + 1) << f.responder.LastText().toStdString();
        EXPECT_TRUE(f.responder.LastText().endsWith(QString::fromUtf8(c.Question))) << f.responder.LastText().toStdString();
        EXPECT_TRUE(progress && progress->isVisible());
        EXPECT_EQ(f.main.GetChildFormFrom(w->ChildName), w);
        delete progress.data();
        MirezaDatas().ProgressWindowShowing = false;
    }
}

// The second instance: opens the file its argument names, which the first instance holds open, and
// answers Yes to having it closed there; prints the open type it got.
MRZA_CHILD_ROLE(close_taker) {
    ClosingFixture::JoinsRunningInstance = true;
    ClosingFixture f;
    MirezaDatas().AppNumber = RegisRead_AppNumber(OwnAppHandle());
    f.responder.Answer({mrYes});
    const uint8_t type = f.main.GetFileOpenType(args.value(0));
    std::printf("type %d\n", int(type));
    std::fflush(stdout);
    return 0;
}

// A changed document that another instance asks this one to close goes unasked and keeps its work
// files, so that the other instance opens it from them; the file itself stays as it was.
TEST(ClosingFiles, ADocumentClosedForAnotherInstanceKeepsItsWorkFilesUnasked) {
    ClosingFixture f;
    MirezaDatas().AppNumber = RegisRead_AppNumber(OwnAppHandle());
    TChildEditorForm* w = f.OpenFile(QStringLiteral("peer/a.txt"));
    ASSERT_TRUE(w);
    const QString file = w->ChildName, workDir = w->Common()->C_MainUseWorkDir;
    ClosingFixture::Type(w, QStringLiteral("EDIT"));
    ClosingFixture::PassThePause(w);
    // The program's own question about a changed document; answered "close without saving" if asked.
    f.main.DoQuestionWhitchSave = true;
    ModalScript script({Question(1)});
    ChildProcess other("close_taker", {file});
    EXPECT_TRUE(QTest::qWaitFor([&] { return other.WaitForLine("type 2", 20); }, 60000));
    int code = -1;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (code = other.Wait(20)) != -1; }, 60000));
    EXPECT_EQ(code, 0);
    ClosingFixture::Settle();
    EXPECT_FALSE(script.Done()) << "the changed-document question was asked";
    EXPECT_EQ(f.main.GetChildFormFrom(file), nullptr);
    EXPECT_EQ(ReadFile(file), QByteArray("text"));
    EXPECT_TRUE(QFileInfo::exists(workDir + QStringLiteral("FileInfo.dat"))) << workDir.toStdString();
    EXPECT_FALSE(ShellDatas().CloseByOtherApp);
}
