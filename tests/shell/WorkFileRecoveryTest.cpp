// What a document's work files keep when the program is killed while it is being edited, and how
// the next start gives the edits back: the pause commit, the notice at start, the question of the
// open dialog, the restored document counting as changed, and the sweeps sparing such folders.
#include "../documents/DocumentWindowFixture.h"
#include "ClosingFixture.h"
#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "editor/store/Editors.h"
#include "fileio/File_OpenF.h"
#include "fileio/OpenSameFileF.h"
#include "foundation/M_IniFiles.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "shell/EditorMainF_Commands.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Mireza_Run.h"
#include "workfolders/WorkFilerF.h"

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <optional>

using namespace testsupport;

namespace {

// Copies the files of folder From (and its sub-folders) into To.
void CopyTree(const QString& From, const QString& To) {
    QDir().mkpath(To);
    for (const QFileInfo& e :
         QDir(From).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = To + u'/' + e.fileName();
        if (e.isDir())
            CopyTree(e.filePath(), target);
        else
            QFile::copy(e.filePath(), target);
    }
}

// The work folder as a kill at this moment leaves it: taken now, put back after the window is gone.
struct KilledState {
    QString Dir, Copy;
    explicit KilledState(const QString& WorkDir) : Dir(WorkDir), Copy(PathInHome(QStringLiteral("killed"))) {
        CopyTree(Dir, Copy);
    }
    void PutBack() const {
        QDir(Dir).removeRecursively();
        CopyTree(Copy, Dir);
    }
};

// Opens a file as a named document that records its steps, as every document of the program does.
TChildEditorForm* OpenRecording(ClosingFixture& F, const QString& Relative, const QByteArray& Text) {
    TChildEditorForm* w = F.OpenFile(Relative, Text);
    if (w && w->Common()) w->Common()->C_EditOption.Include(eoCanUndo);
    return w;
}

// Waits for the pause after the last key and for the commit it starts.
void PassThePause(TChildEditorForm* W) {
    ClosingFixture::PassThePause(W);
}

QString WorkFolder() {
    return PathInHome(QStringLiteral("work1/"));
}

} // namespace

// The typed line never left, the window never closed: after the pause its work files hold the text,
// the edit count and a finished state, and a document opened from them has the text back as changed.
TEST(WorkFileRecovery, ALineTypedThenLeftAloneIsInTheWorkFilesAndComesBackChanged) {
    const QString file = PathInHome(QStringLiteral("docs/f.txt"));
    std::optional<KilledState> killed;
    {
        ClosingFixture f;
        TChildEditorForm* w = OpenRecording(f, QStringLiteral("docs/f.txt"), "first line\r\nsecond\r\n");
        ASSERT_TRUE(w);
        QTest::qWait(50);
        ClosingFixture::Type(w, QStringLiteral("MARK"));
        ASSERT_TRUE(w->Common()->C_CurLineChanged);
        // Typing on within the pause only moves it on.
        QTest::qWait(TChildEditorForm::kCommitPauseMs / 2);
        EXPECT_TRUE(w->Common()->C_CurLineChanged);
        PassThePause(w);
        EXPECT_FALSE(w->Common()->C_CurLineChanged);
        const TM_MemIniFile info(w->Common()->C_MainUseWorkDir + QStringLiteral("FileInfo.dat"));
        EXPECT_TRUE(info.ReadBool(QStringLiteral("DataInfo"), QStringLiteral("Finished"), false));
        EXPECT_GT(info.ReadInt64(QStringLiteral("DataInfo"), QStringLiteral("FileChangeCount"), 0), 0);
        killed.emplace(w->Common()->C_MainUseWorkDir);
        // More typing and a pause: the caret's line is written again, after what was there.
        ClosingFixture::Type(w, QStringLiteral("+"));
        PassThePause(w);
        EXPECT_FALSE(w->Common()->C_CurLineChanged);
        // The window goes as at the program's end; the folder is then put back as the kill left it.
    }
    killed->PutBack();
    // The start after the kill names the document; no sweep takes its folder.
    EXPECT_EQ(LeftChangedDocuments({WorkFolder()}), QStringList{file});
    CleanWorkDir({WorkFolder()}, QDateTime::currentDateTimeUtc().addDays(1));
    EXPECT_TRUE(QFileInfo(killed->Dir + QStringLiteral("FileInfo.dat")).isFile());
    ClosingFixture f;
    f.main.OpenFile(file, file);
    ClosingFixture::Settle();
    TChildEditorForm* r = f.main.ActiveChildForm();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Restored());
    EXPECT_EQ(DocText(r),
              QStringLiteral("MARKfirst line") + QChar(0x7F) + QStringLiteral("second") + QChar(0x7F));
    EXPECT_GT(r->Common()->C_FileChangeCount, 0);
    EXPECT_EQ(r->GetEditType(), 2);
    EXPECT_TRUE(r->ChildMenuItem(QStringLiteral("CHI_FileSaveItem"))->isEnabled());
    // Open here, it is no longer one left behind.
    EXPECT_EQ(LeftChangedDocuments({WorkFolder()}), QStringList());
    // Closing and quitting count it among the changed documents.
    int32_t closing = 0;
    EXPECT_EQ(f.main.GetChangeFileCount(cfAll, closing), 1);
}

// A window closed as the user closes it is not one left behind, changed or not; an unchanged one
// left open is not named either.
TEST(WorkFileRecovery, OnlyChangedDocumentsWhoseWindowNeverClosedAreNamed) {
    ClosingFixture f;
    TChildEditorForm* closed = OpenRecording(f, QStringLiteral("docs/closed.txt"), "a\r\n");
    ClosingFixture::Type(closed, QStringLiteral("x"));
    PassThePause(closed);
    EXPECT_TRUE(f.Close(closed));
    TChildEditorForm* clean = OpenRecording(f, QStringLiteral("docs/clean.txt"), "b\r\n");
    PassThePause(clean);
    KilledState killedClean(clean->Common()->C_MainUseWorkDir);
    EXPECT_TRUE(f.Close(clean));
    killedClean.PutBack();
    EXPECT_EQ(LeftChangedDocuments({WorkFolder()}), QStringList());
}

// Opening a file whose work files are left asks the same-file question in the open dialog; "何もしない"
// keeps the dialog, "ベルダファイルを開く" brings the document back from them.
TEST(WorkFileRecovery, TheOpenDialogAsksBeforeOpeningAFileWhoseWorkFilesAreLeft) {
    const QString file = PathInHome(QStringLiteral("docs/g.txt"));
    std::optional<KilledState> killed;
    {
        ClosingFixture f;
        TChildEditorForm* w = OpenRecording(f, QStringLiteral("docs/g.txt"), "line\r\n");
        ClosingFixture::Type(w, QStringLiteral("Q"));
        PassThePause(w);
        killed.emplace(w->Common()->C_MainUseWorkDir);
    }
    killed->PutBack();
    for (uint8_t answer : {uint8_t(3), uint8_t(0)}) {
        SCOPED_TRACE(answer);
        ClosingFixture f;
        QStringList asked;
        bool okPressed = false, cancelled = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* same = qobject_cast<TOpenSameFileForm*>(modal)) {
                asked << same->Label2->text() + same->Label3->text();
                same->MethodGroup->button(answer)->setChecked(true);
                same->Exec();
            } else if (auto* open = qobject_cast<TFile_OpenForm*>(modal)) {
                if (!okPressed) {
                    // OK runs from the dialog's own loop, where the question shows in turn.
                    okPressed = true;
                    QTimer::singleShot(0, open, [open] { open->Exec(); });
                } else if (asked.size() == 1 && !cancelled) {
                    // After "何もしない" the dialog stayed open.
                    cancelled = true;
                    open->reject();
                }
            }
        });
        poll.start(20);
        f.main.OpenFileA(ftPlane, file, ccAuto, 0, false, -1, true);
        ClosingFixture::Settle();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.first(), QStringLiteral("g.txtは既にベルダファイルが存在します。"));
        if (answer == 3) {
            EXPECT_TRUE(f.main.ChildForms().empty());
            continue;
        }
        TChildEditorForm* r = f.main.ActiveChildForm();
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->Restored());
        EXPECT_EQ(DocText(r), QStringLiteral("Qline") + QChar(0x7F));
        EXPECT_GT(r->Common()->C_FileChangeCount, 0);
    }
}

// A work folder that no information file claims is still kept while it holds edits its file lacks.
TEST(WorkFileRecovery, TheSweepKeepsAnUnclaimedFolderHoldingEdits) {
    const QString edited = WorkFolder() + QStringLiteral("edited/");
    const QString plain = WorkFolder() + QStringLiteral("plain/");
    for (const QString& dir : {edited, plain}) {
        QDir().mkpath(dir + QStringLiteral("Dir0"));
        WriteFile(dir + QStringLiteral("Dir0/Str0.wrk"), "text");
    }
    {
        TM_MemIniFile ini(edited + QStringLiteral("FileInfo.dat"));
        ini.WriteInt64(QStringLiteral("DataInfo"), QStringLiteral("FileChangeCount"), 3);
        ini.UpdateFile();
    }
    {
        TM_MemIniFile ini(plain + QStringLiteral("FileInfo.dat"));
        ini.WriteInt64(QStringLiteral("DataInfo"), QStringLiteral("FileChangeCount"), 0);
        ini.UpdateFile();
    }
    // Without an information file, under a work-file folder's stamp name: goes.
    const QString orphan = WorkFolder() + QStringLiteral("2kldh9t2hn/");
    WriteFile(orphan + QStringLiteral("Dir0/Str0.wrk"), "text");
    CleanWorkDir({WorkFolder()}, QDateTime::currentDateTimeUtc().addDays(1));
    EXPECT_TRUE(QFileInfo(edited + QStringLiteral("Dir0/Str0.wrk")).isFile());
    // An information file, even one that names no document, keeps its folder.
    EXPECT_TRUE(QFileInfo(plain + QStringLiteral("Dir0/Str0.wrk")).isFile());
    EXPECT_FALSE(QFileInfo(orphan).exists());
}

// A work file whose information holds a value it cannot hold is told once, naming its folder and
// file, however often the main window is activated (each activation rebuilds the work-file list);
// it is left out of the list, and the other work files stay listed.
TEST(WorkFileRecovery, ADamagedRecordIsToldOnceAndTheOtherWorkFilesStayListed) {
    DocumentWindowFixture f;
    const QString work = WorkFolder();
    const auto seed = [&](const char* Folder, const char* Document,
                          const QList<std::pair<const char*, const char*>>& Counts) {
        const QString dir = work + QString::fromLatin1(Folder) + u'/';
        WriteFile(dir + QStringLiteral("Dir0/Str0.wrk"), "text");
        TM_MemIniFile ini(dir + QStringLiteral("FileInfo.dat"));
        const QString data = QStringLiteral("DataInfo");
        ini.WriteStringEx(data, QStringLiteral("FileName"), PathInHome(QString::fromLatin1(Document)));
        ini.WriteStringEx(data, QStringLiteral("IndWorkDirName"), work);
        ini.WriteStringEx(data, QStringLiteral("IndWorkDirStr"), work);
        for (const auto& [name, value] : Counts)
            ini.WriteString(data, QString::fromLatin1(name), QString::fromLatin1(value));
        ini.UpdateFile();
        return dir;
    };
    const QString below =
        seed("2kldh9t2hn", "docs/below.txt", {{"LastLine", "-5"}, {"LastReturnCharY", "-5"}});
    const QString beyond = seed("2kldh9t3io", "docs/beyond.txt", {{"LastCharIndex", "9223372036854775807"}});
    const QString good =
        seed("2kldh9t4jp", "docs/good.txt", {{"LastLine", "2"}, {"LastReturnCharY", "2"}, {"LastCharIndex", "9"}});
    // Its bookmarks, cut short after the header's first byte: the bookmark scan runs at every
    // activation too.
    WriteFile(good + QStringLiteral("BookMark.wrk"), QByteArray("\x05", 1));
    const auto told = [&] {
        QStringList texts;
        for (const TMessageRequest& r : f.responder.Shown)
            if (r.Text.contains(QStringLiteral("FileInfo.dat"))) texts << r.Text;
        return texts;
    };
    for (int i = 0; i < 4; ++i) {
        f.main.AppActivate();
        QCoreApplication::processEvents();
    }
    QStringList bookMarks;
    for (const TMessageRequest& r : f.responder.Shown)
        if (r.Text.contains(QStringLiteral("BookMark.wrk"))) bookMarks << r.Text;
    ASSERT_EQ(bookMarks.size(), 1) << bookMarks.join(u'\n').toStdString();
    EXPECT_TRUE(bookMarks[0].contains(good));
    EXPECT_TRUE(bookMarks[0].contains(PathInHome(QStringLiteral("docs/good.txt"))));
    const QStringList texts = told();
    ASSERT_EQ(texts.size(), 2) << texts.join(u'\n').toStdString();
    const int first = texts[0].contains(below) ? 0 : 1;
    EXPECT_TRUE(texts[first].contains(below)) << texts[first].toStdString();
    EXPECT_TRUE(texts[first].contains(PathInHome(QStringLiteral("docs/below.txt"))));
    EXPECT_TRUE(texts[first].contains(QStringLiteral("LastLine の値 -5 は範囲外です。")));
    EXPECT_TRUE(texts[1 - first].contains(beyond)) << texts[1 - first].toStdString();
    EXPECT_TRUE(texts[1 - first].contains(PathInHome(QStringLiteral("docs/beyond.txt"))));
    QStringList listed;
    const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    ASSERT_TRUE(panel);
    for (int32_t i = 0; i < int32_t(panel->WorkFileListView.size()); ++i)
        listed << panel->Cell(i, TWorkFilerForm::kFullNameColumn);
    EXPECT_EQ(listed, QStringList{PathInHome(QStringLiteral("docs/good.txt"))});
    EXPECT_EQ(panel->Cell(0, TWorkFilerForm::kLinesCol), QStringLiteral("3"));
}

// A document whose work files hold a last line out of range is told once as a damaged file, naming
// it, when it comes back; the reading of its counters then takes the line as the document's load did.
TEST(WorkFileRecovery, ALastLineOutOfRangeIsToldOnceNamingTheFile) {
    const QString file = PathInHome(QStringLiteral("docs/d.txt"));
    std::optional<KilledState> killed;
    {
        ClosingFixture f;
        TChildEditorForm* w = OpenRecording(f, QStringLiteral("docs/d.txt"), "one\r\ntwo\r\n");
        ASSERT_TRUE(w);
        QTest::qWait(50);
        ClosingFixture::Type(w, QStringLiteral("X"));
        PassThePause(w);
        killed.emplace(w->Common()->C_MainUseWorkDir);
    }
    killed->PutBack();
    const QString info = killed->Dir + QStringLiteral("FileInfo.dat");
    {
        TM_MemIniFile ini(info);
        ini.WriteInt64(QStringLiteral("DataInfo"), QStringLiteral("LastLine"), -5);
        ini.UpdateFile();
    }
    ClosingFixture f;
    f.main.OpenFile(file, file);
    ClosingFixture::Settle();
    QStringList told;
    for (const TMessageRequest& r : f.responder.Shown)
        if (r.Text.contains(QStringLiteral("FileInfo")) || r.Text.contains(QStringLiteral("整数値"))) told << r.Text;
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told[0].contains(info)) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("ファイルが壊れています。")));
}

// Going to and from a property dialog this instance opened activates the instance each time: the
// work-file list is not rebuilt while the dialog shows, and is once it has closed.
TEST(WorkFileRecovery, AnActivationWhileAPropertyDialogShowsLeavesTheWorkFileListAsItWas) {
    DocumentWindowFixture f;
    const auto seed = [&](const char* Folder, const char* Document) {
        const QString dir = WorkFolder() + QString::fromLatin1(Folder) + u'/';
        WriteFile(dir + QStringLiteral("Dir0/Str0.wrk"), "text");
        TM_MemIniFile ini(dir + QStringLiteral("FileInfo.dat"));
        const QString data = QStringLiteral("DataInfo");
        ini.WriteStringEx(data, QStringLiteral("FileName"), PathInHome(QString::fromLatin1(Document)));
        ini.WriteStringEx(data, QStringLiteral("IndWorkDirName"), WorkFolder());
        ini.WriteStringEx(data, QStringLiteral("IndWorkDirStr"), WorkFolder());
        ini.UpdateFile();
    };
    const auto listed = [] {
        QStringList names;
        const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        if (panel)
            for (int32_t i = 0; i < int32_t(panel->WorkFileListView.size()); ++i)
                names << panel->Cell(i, TWorkFilerForm::kFullNameColumn);
        names.sort();
        return names;
    };
    const QString a = PathInHome(QStringLiteral("docs/a.txt")), b = PathInHome(QStringLiteral("docs/b.txt"));
    seed("2kldh9t4jp", "docs/a.txt");
    f.main.AppActivate();
    ASSERT_TRUE(WorkFilerDatas().WorkFilerForm);
    ASSERT_EQ(listed(), QStringList{a});

    WriteFile(a, "abc");
    ShowFileProperty(a, &f.main);
    ASSERT_TRUE(CommandDatas().FilePropertyDlg);
    seed("2kldh9t5kq", "docs/b.txt");
    f.main.AppActivate();
    EXPECT_EQ(listed(), QStringList{a});

    CommandDatas().FilePropertyDlg->close();
    QCoreApplication::processEvents();
    f.main.AppActivate();
    EXPECT_EQ(listed(), (QStringList{a, b}));
}

// ---- The real program, killed while a document is being edited

namespace {

QString WorkKey(const QString& Sub) {
    return QStringLiteral("Software\\") + ProgramIdentity().InternalName + QStringLiteral("\\Work\\") + Sub;
}

// Runs the program with a timer that calls Step once the command line is handled and no question shows.
int RunProgramWith(const std::function<void(TEditorMainForm*)>& Step) {
    bool done = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The same-file question takes its remembered method ("ベルダファイルを開く").
        if (auto* same = qobject_cast<TOpenSameFileForm*>(QApplication::activeModalWidget())) same->Exec();
        TEditorMainForm* form = EditorMainForm();
        if (done || !form || !form->isVisible() || QApplication::activeModalWidget() ||
            MirezaDatas().AppWorking || MirezaDatas().AppInstanceDir.isEmpty() ||
            QFile::exists(MirezaDatas().AppInstanceDir + QStringLiteral("/CommandLine.txt")) ||
            !form->ActiveChildForm())
            return;
        done = true;
        Step(form);
    });
    poll.start(20);
    char arg0[] = "mrza";
    char* argv[] = {arg0, nullptr};
    return Run_mrza(1, argv);
}

void Say(const char* Line) {
    std::printf("%s\n", Line);
    std::fflush(stdout);
}

// Says "committed" once the pause after the last key has passed and the window wrote its edits,
// however long a busy machine makes that take.
void SayWhenCommitted(TChildEditorForm* Child) {
    auto* poll = new QTimer(Child);
    QElapsedTimer since;
    since.start();
    QObject::connect(poll, &QTimer::timeout, Child, [Child, poll, since] {
        if (since.elapsed() < TChildEditorForm::kCommitPauseMs + 100 || Child->CommitPending()) return;
        poll->stop();
        Say("committed");
    });
    poll->start(20);
}

} // namespace

// Types a mark at the top of the document its command line opens and says "typed"; it is then killed.
MRZA_CHILD_ROLE(typing_instance) {
    ScriptedResponder responder;
    return RunProgramWith([](TEditorMainForm* form) {
        TChildEditorForm* child = form->ActiveChildForm();
        child->ChildEditor->MainEditor()->setFocus();
        QTest::keyClicks(child->ChildEditor->MainEditor(), QStringLiteral("KILLED"));
        Say("typed");
        SayWhenCommitted(child);
    });
}

// Types a mark at the top of the document its command line opens, writes its instance folder into
// "instdir-<pid>" and says "typed"; it is then asked to end by a signal.
MRZA_CHILD_ROLE(ending_instance) {
    ScriptedResponder responder;
    return RunProgramWith([](TEditorMainForm* form) {
        TChildEditorForm* child = form->ActiveChildForm();
        child->ChildEditor->MainEditor()->setFocus();
        QTest::keyClicks(child->ChildEditor->MainEditor(), QStringLiteral("ENDED"));
        WriteFile(Home() + QStringLiteral("/instdir-") + QString::number(QCoreApplication::applicationPid()),
                  MirezaDatas().AppInstanceDir.toUtf8());
        Say("typed");
    });
}

// Types "SAVED" at the top of the document its command line opens, saves it with the user's key for
// the overwrite item, types what MRZA_TEST_AFTER_SAVE holds and says "typed"; it is then killed.
MRZA_CHILD_ROLE(saving_instance) {
    ScriptedResponder responder;
    return RunProgramWith([](TEditorMainForm* form) {
        TChildEditorForm* child = form->ActiveChildForm();
        TCustomEditor* pane = child->ChildEditor->MainEditor();
        form->activateWindow();
        (void)QTest::qWaitForWindowActive(form);
        pane->setFocus();
        QTest::keyClicks(pane, QStringLiteral("SAVED"));
        QAction* save = child->ChildMenuItem(QStringLiteral("CHI_FileSaveItem"));
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
        if (child->Common()->C_FileChangeCount != 0) Say("not saved");
        QTest::keyClicks(pane, qEnvironmentVariable("MRZA_TEST_AFTER_SAVE"));
        Say("typed");
        SayWhenCommitted(child);
    });
}

// Writes what it was told, the active document's text, its edit count and whether saving is offered
// into files named by its process number, then says "settled".
MRZA_CHILD_ROLE(recovering_instance) {
    ScriptedResponder responder;
    return RunProgramWith([&responder](TEditorMainForm* form) {
        const QString pid = QString::number(QCoreApplication::applicationPid());
        QString asked;
        for (const auto& shown : responder.Shown)
            asked += shown.Text + QStringLiteral("\n----\n");
        WriteFile(Home() + QStringLiteral("/asked-") + pid, asked.toUtf8());
        TChildEditorForm* child = form->ActiveChildForm();
        WriteFile(Home() + QStringLiteral("/text-") + pid, DocText(child).toUtf8());
        WriteFile(
            Home() + QStringLiteral("/changed-") + pid,
            QByteArray::number(child->Common()->C_FileChangeCount) + ' ' +
                (child->ChildMenuItem(QStringLiteral("CHI_FileSaveItem"))->isEnabled() ? "save" : "nosave"));
        Say("settled");
    });
}

// Opens the files of its command line, says "opened" and waits to be asked to end.
MRZA_CHILD_ROLE(opening_instance) {
    ScriptedResponder responder;
    return RunProgramWith([](TEditorMainForm*) { Say("opened"); });
}

// Shows the questions whether to stop a drop on the screen, as the program's own boxes do, and
// answers every other box with its default button.
struct DropQuestionOnScreen : ScriptedResponder {
    int Present(const TMessageRequest& r) override {
        if (!r.Text.startsWith(QStringLiteral("ドロップファイルを中止しますか")))
            return ScriptedResponder::Present(r);
        QMessageBox box(r.Owner ? r.Owner->window() : nullptr);
        box.setText(r.Text);
        QAbstractButton* yes = box.addButton(MsgDlgBtnLabel(mbYes), QMessageBox::YesRole);
        box.addButton(MsgDlgBtnLabel(mbNo), QMessageBox::NoRole);
        box.exec();
        return box.clickedButton() == yes ? mrYes : mrCancel;
    }
};

// Opens the files of its command line: the first "work files exist" question of the drop is
// stopped (中止) and, once the question whether to stop the drop shows, it says "asking" and leaves
// it open.
MRZA_CHILD_ROLE(stopping_drop_instance) {
    DropQuestionOnScreen questions;
    bool stopped = false, asked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* same = qobject_cast<TOpenSameFileForm*>(modal); same && !stopped) {
            stopped = true;
            QPushButton* stop = same->StopBtn;
            QMetaObject::invokeMethod(stop, [stop] { stop->click(); }, Qt::QueuedConnection);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && !asked) {
            asked = true;
            Say("asking");
        }
    });
    poll.start(20);
    char arg0[] = "mrza";
    char* argv[] = {arg0, nullptr};
    return Run_mrza(1, argv);
}

TEST(WorkFileRecovery, KilledWhileEditingTheNextStartNamesTheDocumentAndOpensItChanged) {
    const QString file = PathInHome(QStringLiteral("docs/f50.txt"));
    WriteFile(file, QByteArray("line of text\r\n").repeated(2000));
    {
        ChildProcess typing("typing_instance", {file});
        ASSERT_TRUE(typing.WaitForLine("typed"));
        ASSERT_TRUE(typing.WaitForLine("committed", 120000));
        typing.Kill();
    }
    // The killed instance's records are still in the registry.
    EXPECT_TRUE(plat::Registry::ValueNames(WorkKey(QStringLiteral("OpenFile"))).contains(file));
    ChildProcess next("recovering_instance", {file});
    ASSERT_TRUE(next.WaitForLine("settled"));
    const QString pid = QString::number(next.Pid());
    const QString asked = QString::fromUtf8(ReadFile(Home() + QStringLiteral("/asked-") + pid));
    EXPECT_TRUE(asked.contains(QStringLiteral("変更を保存しないまま終了しました")) && asked.contains(file))
        << asked.toStdString();
    const QString text = QString::fromUtf8(ReadFile(Home() + QStringLiteral("/text-") + pid));
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("KILLEDline of text") + QChar(0x7F) + QStringLiteral("line of text")))
        << text.left(80).toStdString();
    EXPECT_EQ(text.size(), 2000 * 13 + 6);
    const QList<QByteArray> changed = ReadFile(Home() + QStringLiteral("/changed-") + pid).split(' ');
    ASSERT_EQ(changed.size(), 2);
    EXPECT_GT(changed[0].toLongLong(), 0);
    EXPECT_EQ(changed[1], "save");
    next.Kill();
}

// A save before the kill leaves nothing to name, whether the pause after it passed or not; typing
// after the save leaves the document named again, and it opens with the typed text, changed.
TEST(WorkFileRecovery, KilledAfterASaveTheNextStartNamesTheDocumentOnlyWhenEditedSinceTheSave) {
    const QByteArray original = QByteArray("line of text\r\n").repeated(200);
    const struct {
        const char* name;
        const char* after;
        bool afterThePause;   // killed once the pause's commit was written, else at once
    } cases[] = {
        {"saved", "", true},
        {"killedAtOnce", "", false},
        {"typedAfter", "AFTER", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QString file = PathInHome(QStringLiteral("docs/%1.txt").arg(QString::fromLatin1(k.name)));
        WriteFile(file, original);
        qputenv("MRZA_TEST_AFTER_SAVE", k.after);
        {
            ChildProcess saving("saving_instance", {file});
            ASSERT_TRUE(saving.WaitForLine("typed"));
            if (k.afterThePause) {
                ASSERT_TRUE(saving.WaitForLine("committed", 120000));
            }
            saving.Kill();
        }
        qunsetenv("MRZA_TEST_AFTER_SAVE");
        EXPECT_EQ(ReadFile(file), "SAVED" + original);
        ChildProcess next("recovering_instance", {file});
        ASSERT_TRUE(next.WaitForLine("settled"));
        const QString pid = QString::number(next.Pid());
        const QString asked = QString::fromUtf8(ReadFile(Home() + QStringLiteral("/asked-") + pid));
        const QString text = QString::fromUtf8(ReadFile(Home() + QStringLiteral("/text-") + pid));
        const QList<QByteArray> changed = ReadFile(Home() + QStringLiteral("/changed-") + pid).split(' ');
        next.Kill();
        const bool edited = *k.after != 0;
        EXPECT_EQ(asked.contains(QStringLiteral("変更を保存しないまま終了しました")) && asked.contains(file), edited)
            << asked.toStdString();
        EXPECT_TRUE(text.startsWith(QStringLiteral("SAVED") + QString::fromLatin1(k.after) +
                                    QStringLiteral("line of text") + QChar(0x7F)))
            << text.left(80).toStdString();
        EXPECT_EQ(text.size(), 200 * 13 + 5 + qsizetype(qstrlen(k.after)));
        ASSERT_EQ(changed.size(), 2);
        EXPECT_EQ(changed[0].toLongLong() != 0, edited);
        EXPECT_EQ(changed[1], edited ? "save" : "nosave");
    }
}

// A signal to end comes while the user is asked whether to stop a drop of two files whose work files
// exist: the instance ends as at a log-out, the question and the ones the drop and the close would
// raise after it answered as by their close box.
TEST(WorkFileRecovery, ASignalToEndEndsTheInstanceWhileADropQuestionIsOpen) {
    const QStringList files{PathInHome(QStringLiteral("docs/dropA.txt")),
                            PathInHome(QStringLiteral("docs/dropB.txt"))};
    for (const QString& f : files)
        WriteFile(f, QByteArray("text\r\n"));
    {
        // Both documents keep their work files through a first end by a signal.
        ChildProcess first("opening_instance", files);
        ASSERT_TRUE(first.WaitForLine("opened"));
        ::kill(pid_t(first.Pid()), SIGTERM);
        ASSERT_EQ(first.Wait(), 0);
    }
    ChildProcess asking("stopping_drop_instance", files);
    ASSERT_TRUE(asking.WaitForLine("asking"));
    ::kill(pid_t(asking.Pid()), SIGTERM);
    EXPECT_EQ(asking.Wait(), 0);
    EXPECT_FALSE(plat::Registry::ValueNames(WorkKey(QStringLiteral("OpenFile"))).contains(files[0]));
    for (const QString& f : files)
        EXPECT_EQ(ReadFile(f), QByteArray("text\r\n"));
}

// A plain kill (SIGTERM, as a log-out or a shutdown sends) or a hang-up ends the instance as the end of
// the desktop session does: it exits cleanly, leaving no record of an open file and no instance folder,
// and the document's changes stay in its work files, named at the next start, which opens them changed.
TEST(WorkFileRecovery, ASignalToEndRunsTheSessionsEndKeepingTheChangesForTheNextStart) {
    for (const int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        const QString file = PathInHome(QStringLiteral("docs/signal%1.txt").arg(sig));
        WriteFile(file, QByteArray("line of text\r\n").repeated(300));
        QString instanceDir;
        {
            ChildProcess ending("ending_instance", {file});
            ASSERT_TRUE(ending.WaitForLine("typed"));
            instanceDir = QString::fromUtf8(ReadFile(Home() + QStringLiteral("/instdir-") + QString::number(ending.Pid())));
            ASSERT_FALSE(instanceDir.isEmpty());
            ::kill(pid_t(ending.Pid()), sig);
            EXPECT_EQ(ending.Wait(), 0);
        }
        EXPECT_FALSE(plat::Registry::ValueNames(WorkKey(QStringLiteral("OpenFile"))).contains(file));
        EXPECT_FALSE(QFileInfo::exists(instanceDir)) << instanceDir.toStdString();
        EXPECT_EQ(ReadFile(file), QByteArray("line of text\r\n").repeated(300));
        ChildProcess next("recovering_instance", {file});
        ASSERT_TRUE(next.WaitForLine("settled"));
        const QString pid = QString::number(next.Pid());
        const QString asked = QString::fromUtf8(ReadFile(Home() + QStringLiteral("/asked-") + pid));
        const QString text = QString::fromUtf8(ReadFile(Home() + QStringLiteral("/text-") + pid));
        const QList<QByteArray> changed = ReadFile(Home() + QStringLiteral("/changed-") + pid).split(' ');
        next.Kill();
        EXPECT_TRUE(asked.contains(QStringLiteral("変更を保存しないまま終了しました")) && asked.contains(file))
            << asked.toStdString();
        EXPECT_TRUE(text.startsWith(QStringLiteral("ENDEDline of text") + QChar(0x7F))) << text.left(80).toStdString();
        ASSERT_EQ(changed.size(), 2);
        EXPECT_GT(changed[0].toLongLong(), 0);
    }
}
