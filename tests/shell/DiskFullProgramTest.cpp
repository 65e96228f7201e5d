// The program itself on a disk that fills up: a save whose writes run out of room in the middle, with
// its progress window up. The message boxes are the program's own, shown and answered as a user would;
// what each box found around it on the screen is written down for the test to judge.
#include "EditorMainF.h"
#include "EndConfirmation.h"
#include "Mireza_Run.h"

#include "TestSupport.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/EditProgressF.h"
#include "editor/store/Editors.h"
#include "ModalTestUtil.h"
#include "fileio/File_OpenF.h"
#include "platform/FileWriter.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "foundation/Mireza_Datas.h"
#include "shell/Mireza_Datas.h"

#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Appends Line to the file Log.
void LogLine(const QString& Log, const QString& Line) {
    QFile f(Log);
    if (f.open(QIODevice::Append)) f.write((Line + u'\n').toUtf8());
}

// Every message box that shows is noted in Log (one line: whether it became the active window within
// a second, whether a progress window was visible meanwhile, whether a progress window of the running
// operation had shown, its text) and answered with its default button, after OnBox.
void WatchMessageBoxes(QObject* Owner, const QString& Log, std::function<void()> OnBox = {}) {
    auto* timer = new QTimer(Owner);
    auto* pending = new QPointer<QMessageBox>;
    auto* since = new QElapsedTimer;
    auto* progressVisible = new bool(false);
    QObject::connect(timer, &QTimer::destroyed, [pending, since, progressVisible] {
        delete pending;
        delete since;
        delete progressVisible;
    });
    QObject::connect(timer, &QTimer::timeout, Owner, [Log, OnBox, pending, since, progressVisible] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (*pending != box) {
            *pending = box;
            *progressVisible = false;
            since->start();
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TEditProgressForm*>(w) && w->isVisible()) *progressVisible = true;
        const bool active = QApplication::activeWindow() == box;
        if (!active && since->elapsed() < 1000) return;
        const TEditProgressForm* running = RecordedEditProgress();
        const QString line =
            QStringLiteral("%1\t%2\t%3\t%4")
                .arg(int(active))
                .arg(int(*progressVisible))
                .arg(int(running && running->EverShown))
                .arg(box->text().replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' '));
        LogLine(Log, line);
        if (OnBox) OnBox();
        if (QAbstractButton* b = box->defaultButton())
            b->click();
        else
            box->done(0);
    });
    timer->start(20);
}

// Runs the program on args[0]; once the document shows, types a character and saves it over the file
// on a clock that moves ten seconds a look, so that the save's progress window shows; once it shows,
// writes fail for want of room after args[1] more bytes. The boxes are noted in args[2]. Ends without
// saving.
int RunAndSaveOnFullDisk(const QStringList& args) {
    struct Driver : TRunDriver {
        QStringList Args;
        void FirstActivated(TEditorMainForm* form) override {
            // From here on the program's own boxes show, as a user meets them.
            qunsetenv("MRZA_UNATTENDED");
            WatchMessageBoxes(form, Args[2]);
            auto* fill = new QTimer(form);
            QObject::connect(fill, &QTimer::timeout, form, [this, fill] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<TEditProgressForm*>(w) && w->isVisible()) {
                        fill->stop();
                        plat::InjectWriteFault(Args[1].toLongLong());
                    }
            });
            auto* poll = new QTimer(form);
            QObject::connect(poll, &QTimer::timeout, form, [this, form, poll, fill] {
                TChildEditorForm* child = form->ActiveChildForm();
                if (!child || !child->ChildEditor || child->ChildName != Args[0] || !child->DocumentLoaded)
                    return;
                poll->stop();
                form->activateWindow();
                (void)QTest::qWaitForWindowActive(form);
                TCustomEditor* pane = child->ChildEditor->MainEditor();
                pane->setFocus();
                QTest::keyClick(pane, Qt::Key_X);
                auto* item = child->ChildEditorMenu->findChild<QAction*>(QStringLiteral("CHI_FileSaveItem"));
                if (!item) std::exit(3);
                item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
                EditProgressClock().Now = [] {
                    static int64_t now = 0;
                    return now += 10000;
                };
                EditProgressClock().Wait = [](int32_t) {};
                fill->start(5);
                QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
                fill->stop();
                plat::ClearWriteFault();
                ResetEditProgressClock();
                AnswerClosingConfirmations(form, 0);
                QTimer::singleShot(100, form, [form] { form->close(); });
            });
            poll->start(20);
        }
    } driver;
    driver.Args = args;
    QByteArray path = args[0].toLocal8Bit();
    char arg0[] = "mrza";
    char* argv[] = {arg0, path.data(), nullptr};
    return Run_mrza(2, argv, &driver);
}

// Runs the program with nothing to open; once it is up, opens args[0] through the open dialog with
// writes that fail for want of room after args[1] bytes, as a work folder on a nearly full disk does;
// the boxes are noted in args[2]. Once the open is over (no box up, a second and a half after the
// request) notes in args[2] + ".state" the work folder ("folder"), the documents that are open ("doc"),
// what the work folder holds ("work") and the files the registry counts as open ("open"); then ends.
int RunAndOpenOnFullDisk(const QStringList& args) {
    struct Driver : TRunDriver {
        QStringList Args;
        void FirstActivated(TEditorMainForm* form) override {
            qunsetenv("MRZA_UNATTENDED");
            // The load tells once its blocks are gone again: from then on the disk has room.
            WatchMessageBoxes(form, Args[2], [] { plat::ClearWriteFault(); });
            const QString file = Args[0];
            whenShown<TFile_OpenForm>([file, this](TFile_OpenForm* d) {
                d->FileNameComboBox->setEditText(file);
                plat::InjectWriteFault(Args[1].toLongLong());
                QTest::mouseClick(d->OkBtn, Qt::LeftButton);
            });
            form->FileOpenItemClick();
            auto* poll = new QTimer(form);
            auto* since = new QElapsedTimer;
            since->start();
            QObject::connect(poll, &QTimer::timeout, form, [this, form, poll, since] {
                if (QApplication::activeModalWidget() || since->elapsed() < 1500) return;
                poll->stop();
                delete since;
                plat::ClearWriteFault();
                const QString log = Args[2] + QStringLiteral(".state");
                const QString work = MirezaDatas().CurrentIndWorkDir;
                LogLine(log, QStringLiteral("folder\t") + work);
                for (TChildEditorForm* child : form->findChildren<TChildEditorForm*>())
                    LogLine(log, QStringLiteral("doc\t") + child->ChildName);
                QDirIterator it(work, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                QDirIterator::Subdirectories);
                while (it.hasNext())
                    LogLine(log, QStringLiteral("work\t") + it.next());
                const QString openFiles = QStringLiteral("Software\\") + ProgramIdentity().InternalName +
                                          QStringLiteral("\\Work\\OpenFile");
                for (const QString& name : plat::Registry::ValueNames(openFiles))
                    LogLine(log, QStringLiteral("open\t") + name);
                AnswerClosingConfirmations(form, 0);
                QTimer::singleShot(100, form, [form] { form->close(); });
            });
            poll->start(50);
        }
    } driver;
    driver.Args = args;
    char arg0[] = "mrza";
    char* argv[] = {arg0, nullptr};
    return Run_mrza(1, argv, &driver);
}

QStringList LoggedBoxes(const QString& Log) {
    return QString::fromUtf8(ReadFile(Log)).split(u'\n', Qt::SkipEmptyParts);
}

// The roles' parameters come through the environment: the process's arguments are the program's
// command line.
QStringList RoleArgs() {
    return qEnvironmentVariable("MRZA_DISK_FULL_ARGS").split(u'\n');
}

// Runs Role with Args as its parameters and CommandLine as the program's; its exit code, -1 when it
// did not end.
int RunRole(const std::string& Role, const QStringList& Args, const QStringList& CommandLine = {}) {
    qputenv("MRZA_DISK_FULL_ARGS", Args.join(u'\n').toUtf8());
    const int code = RunChild(Role, CommandLine, 120000);
    qunsetenv("MRZA_DISK_FULL_ARGS");
    return code;
}

} // namespace

MRZA_CHILD_ROLE(save_on_full_disk) {
    return RunAndSaveOnFullDisk(RoleArgs());
}
MRZA_CHILD_ROLE(open_on_full_disk) {
    return RunAndOpenOnFullDisk(RoleArgs());
}

// The error of a save that ran out of room while its progress window showed is the active window,
// with no progress window over or beside it; the file is as it was.
TEST(DiskFullProgram, TheSaveErrorIsOnTopAndNoProgressWindowStaysUp) {
    const QString file = PathInHome(QStringLiteral("docs/big.txt"));
    const QString log = PathInHome(QStringLiteral("boxes.log"));
    // Several blocks: the save steps block by block, and its progress shows after the second.
    const QByteArray text = QByteArray("0123456789abcdefghijklmnopqrstuvwxyz\r\n").repeated(200000);
    WriteFile(file, text);
    EXPECT_EQ(RunRole("save_on_full_disk", {file, QString::number(100000), log}, {file}), 0);
    // The question whether to save over the file comes first; then only the failure.
    const QStringList boxes = LoggedBoxes(log);
    QStringList full;
    for (const QString& b : boxes)
        if (b.contains(QStringLiteral("空き領域"))) full << b;
    ASSERT_EQ(full.size(), 1) << boxes.join(u'\n').toStdString();
    const QStringList seen = full.first().split(u'\t');
    ASSERT_EQ(seen.size(), 4) << full.first().toStdString();
    EXPECT_TRUE(
        seen[3].contains(QStringLiteral("ファイルに書き込めません。 ディスクに十分な空き領域がありません。")))
        << seen[3].toStdString();
    EXPECT_EQ(seen[0], QStringLiteral("1")) << "the box is not the active window";
    EXPECT_EQ(seen[1], QStringLiteral("0")) << "a progress window is visible with the box";
    EXPECT_EQ(seen[2], QStringLiteral("1")) << "the save's progress window never showed";
    EXPECT_EQ(ReadFile(file), text);
}

// An open that finds no room in the work folder says so, naming the folder; no document opens, and
// the work folder and the registry keep nothing of it.
TEST(DiskFullProgram, AnOpenWithoutRoomInTheWorkFolderNamesItAndLeavesNothing) {
    const QString file = PathInHome(QStringLiteral("docs/big.txt"));
    const QString log = PathInHome(QStringLiteral("boxes.log"));
    // Large enough to be read with progress; room for a third of its blocks.
    WriteFile(file, QByteArray("0123456789abcdefghijklmnopqrstuvwxyz\r\n").repeated(80000));
    EXPECT_EQ(RunRole("open_on_full_disk", {file, QString::number(1000000), log}), 0);
    QStringList state =
        QString::fromUtf8(ReadFile(log + QStringLiteral(".state"))).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(state.isEmpty());
    ASSERT_TRUE(state.first().startsWith(QStringLiteral("folder\t")));
    QString folder = state.takeFirst().mid(7);
    while (folder.endsWith(u'/'))
        folder.chop(1);
    EXPECT_EQ(state, QStringList()) << "left of the document: " << state.join(u'\n').toStdString();

    const QStringList boxes = LoggedBoxes(log);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
    const QStringList seen = boxes.first().split(u'\t');
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[3], QFileInfo(file).path() +
                           QStringLiteral("/ big.txt を開くことができません。  ワークフォルダ ") + folder +
                           QStringLiteral(" に文書を置けません。 ディスクに十分な空き領域がありません。"));
    EXPECT_EQ(seen[0], QStringLiteral("1")) << "the box is not the active window";
    EXPECT_EQ(seen[1], QStringLiteral("0")) << "a progress window is visible with the box";
}
