// The program itself with two documents: a.txt from the command line, then b.txt opened by each way
// a user has (a second name on the command line, the open dialog, a drop on the window). The user
// clicks into b, types, and runs a save or close command through the main window's menu bar and keys:
// the command acts on b, the document the user sees, and a.txt is never touched.
#include "EditorMainF.h"
#include "EndConfirmation.h"
#include "ClosingChangedFileF.h"
#include "shell/Mireza_Datas.h"
#include "Mireza_Run.h"

#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "fileio/File_OpenF.h"
#include "fileio/File_SaveF.h"
#include "fileio/Save_Single_ConfirmF.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const QByteArray kA("AAAA\r\n");
const QByteArray kB("BBBB\r\n");

// The merged menu bar's item of that name, or nil.
QAction* BarItem(TEditorMainForm* Form, const QString& Name) {
    for (QAction* top : Form->menuBar()->actions())
        if (QMenu* m = top->menu())
            for (QAction* a : m->findChildren<QAction*>())
                if (a->objectName() == Name) return a;
    return nullptr;
}

// Exit codes of the child: 0 done, others name the step that failed.
enum : int { kNoSecond = 11, kNotActive = 12, kWrongMenu = 13, kNoItem = 14, kStillOpen = 15, kWrongProposal = 16 };

// The process's own arguments are the program's command line: a, and b when it opens from there.
// "MRZA_TEST_TWO_DOCUMENTS" holds a, b, the way b opens ("cmdline", "dialog", "drop"), the command
// ("key", "saveas", "close") and the name a save-as gives, separated by "|".
int RunTwoDocuments() {
    const QStringList args = qEnvironmentVariable("MRZA_TEST_TWO_DOCUMENTS").split(u'|');
    static ScriptedResponder answers; // every question answered with its default button (Yes, OK)
    struct Driver : TRunDriver {
        QStringList Args;
        int Failed = 0;
        void Fail(TEditorMainForm* form, int code) {
            Failed = code;
            AnswerClosingConfirmations(form);
            QTimer::singleShot(0, form, [form] { form->close(); });
        }
        void FirstActivated(TEditorMainForm* form) override {
            auto* poll = new QTimer(form);
            const QString a = Args[0], b = Args[1], way = Args[2];
            QObject::connect(poll, &QTimer::timeout, form, [this, form, poll, a, b, way] {
                TChildEditorForm* first = form->GetChildFormFrom(a);
                // The start-up's own open of its files has ended.
                if (!first || !first->DocumentLoaded || ShellDatas().SerialDropFiles) return;
                poll->stop();
                form->activateWindow();
                (void)QTest::qWaitForWindowActive(form);
                if (way == QStringLiteral("dialog")) {
                    whenShown<TFile_OpenForm>([b](TFile_OpenForm* d) {
                        d->FileNameComboBox->setEditText(b);
                        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
                    });
                    form->FileOpenItemClick();
                } else if (way == QStringLiteral("drop")) {
                    QMimeData data;
                    data.setUrls({QUrl::fromLocalFile(b)});
                    const QPoint at = form->rect().center();
                    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(form, &enter);
                    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(form, &drop);
                }
                TChildEditorForm* second = nullptr;
                if (!QTest::qWaitFor([&] {
                        second = form->GetChildFormFrom(b);
                        return second && second->DocumentLoaded;
                    }, 30000))
                    return Fail(form, kNoSecond);
                QTest::qWait(50);
                // The window manager gives the main window back its activation once a dialog is gone.
                form->activateWindow();
                (void)QTest::qWaitForWindowActive(form);
                // The user clicks into b's text and types.
                if (QMdiSubWindow* sub = second->SubWindow()) form->MDIClient->setActiveSubWindow(sub);
                TCustomEditor* pane = second->ChildEditor->MainEditor();
                QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, QPoint(60, 8));
                QTest::qWait(20);
                QTest::keyClick(pane, Qt::Key_Home);
                QTest::keyClicks(pane, QStringLiteral("X"));
                QTest::qWait(20);
                if (form->ActiveChildForm() != second) return Fail(form, kNotActive);
                // The menu bar holds b's menus.
                QAction* save = BarItem(form, QStringLiteral("CHI_FileSaveItem"));
                if (!save || !second->ChildEditorMenu->findChildren<QAction*>().contains(save))
                    return Fail(form, kWrongMenu);
                const QString command = Args[3];
                if (command == QStringLiteral("key")) {
                    if (!save->isEnabled()) return Fail(form, kWrongMenu);
                    // The user's key for the overwrite item.
                    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
                    QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
                } else if (command == QStringLiteral("saveas")) {
                    QAction* item = BarItem(form, QStringLiteral("CHI_FileSaveAsItem"));
                    if (!item) return Fail(form, kNoItem);
                    const QString target = Args[4];
                    whenShown<TFile_SaveForm>([this, target, b](TFile_SaveForm* d) {
                        if (d->FileNameComboBox->currentText() != b) Failed = kWrongProposal;
                        d->FileNameComboBox->lineEdit()->setText(target);
                        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
                    });
                    item->trigger();
                } else {
                    QAction* item = BarItem(form, QStringLiteral("CHI_CloseWindowItem"));
                    if (!item) return Fail(form, kNoItem);
                    // Yes to the save question, then the save dialog proposes b under its own name.
                    whenShown<TClosingChangedFileForm>([this, b](TClosingChangedFileForm* d) {
                        QTest::mouseClick(d->YesBtn, Qt::LeftButton);
                        whenShown<TFile_SaveForm>([this, b](TFile_SaveForm* s) {
                            if (s->FileNameComboBox->currentText() != b) Failed = kWrongProposal;
                            // and saving over b is confirmed.
                            whenShown<TSave_Single_ConfirmForm>([](TSave_Single_ConfirmForm* c) {
                                QTest::mouseClick(c->YesBtn, Qt::LeftButton);
                            });
                            QTest::mouseClick(s->OkBtn, Qt::LeftButton);
                        });
                    });
                    item->trigger();
                    if (!QTest::qWaitFor([&] { return !form->GetChildFormFrom(b); }, 10000) ||
                        !form->GetChildFormFrom(a))
                        return Fail(form, kStillOpen);
                }
                AnswerClosingConfirmations(form);
                QTimer::singleShot(100, form, [form] { form->close(); });
            });
            poll->start(20);
        }
    } driver;
    driver.Args = args;
    QList<QByteArray> argBytes{QByteArray("mrza"), args[0].toLocal8Bit()};
    if (args[2] == QStringLiteral("cmdline")) argBytes << args[1].toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& arg : argBytes)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int code = Run_mrza(int(argBytes.size()), argv.data(), &driver);
    return driver.Failed ? driver.Failed : code;
}

} // namespace

MRZA_CHILD_ROLE(two_documents) { return RunTwoDocuments(); }

TEST(ActiveDocumentProgram, EveryCommandActsOnTheDocumentTheUserTypedIn) {
    for (const char* way : {"cmdline", "dialog", "drop"}) {
        for (const char* command : {"key", "saveas", "close"}) {
            SCOPED_TRACE(std::string(way) + " / " + command);
            const QString a = PathInHome(QStringLiteral("docs/a.txt"));
            const QString b = PathInHome(QStringLiteral("docs/b.txt"));
            const QString out = PathInHome(QStringLiteral("docs/out.txt"));
            WriteFile(a, kA);
            WriteFile(b, kB);
            QFile::remove(out);
            // Each run starts without the work files of the one before.
            QDir(Home() + QStringLiteral("/data/mrza64_X/Work")).removeRecursively();
            QDir(Home() + QStringLiteral("/data/mrza32_X/Work")).removeRecursively();
            const QString w = QString::fromLatin1(way);
            qputenv("MRZA_TEST_TWO_DOCUMENTS",
                    QStringList({a, b, w, QString::fromLatin1(command), out}).join(u'|').toLocal8Bit());
            EXPECT_EQ(RunChild("two_documents", w == QStringLiteral("cmdline") ? QStringList{a, b} : QStringList{a},
                               60000),
                      0);
            EXPECT_EQ(ReadFile(a), kA);
            if (QByteArrayView(command) == "saveas") {
                EXPECT_EQ(ReadFile(out), "X" + kB);
                EXPECT_EQ(ReadFile(b), kB);
            } else {
                EXPECT_EQ(ReadFile(b), "X" + kB);
            }
        }
    }
}
