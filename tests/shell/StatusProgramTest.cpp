// The program itself as a user meets it: a split from the toolbar shows at once, the status bar
// follows the document in front through opening, switching and closing all, the overwrite save asks
// only as the option says, and the close questions name the document and come only for a changed one.
#include "ClosingChangedFileF.h"
#include "EditorMainF.h"
#include "EditorMainF_StatusBar.h"
#include "EndConfirmation.h"
#include "shell/Mireza_Datas.h"
#include "Mireza_Run.h"

#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "fileio/File_OpenF.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Every message box of the run is answered with its default button and recorded here.
ScriptedResponder* gAnswers = nullptr;

// The questions among the boxes recorded (the end-of-save notices are not questions).
std::vector<QString> Questions() {
    std::vector<QString> texts;
    for (const TMessageRequest& r : gAnswers->Shown)
        if (r.DlgType == mtConfirmation) texts.push_back(r.Text);
    return texts;
}

const QByteArray kCrLf("line one\r\nline two\r\nline three\r\n");
const QByteArray kLf("alpha\nbeta\ngamma\n");

// The merged menu bar's item of that name, or nil.
QAction* BarItem(TEditorMainForm* Form, const QString& Name) {
    for (QAction* top : Form->menuBar()->actions())
        if (QMenu* m = top->menu())
            for (QAction* a : m->findChildren<QAction*>())
                if (a->objectName() == Name) return a;
    return nullptr;
}

// The button of the toolbar item whose caption starts with Caption, or nil.
QWidget* ToolButton(TEditorMainForm* Form, const QString& Caption) {
    for (QToolBar* bar : Form->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (a->text().startsWith(Caption)) return bar->widgetForAction(a);
    return nullptr;
}

// A program run with the files of the command line; Body drives it once they are open and returns
// 0 or the number of the step that failed.
struct Driver : TRunDriver {
    QStringList Files;
    std::function<int(TEditorMainForm*)> Body;
    int Failed = 0;
    void FirstActivated(TEditorMainForm* form) override {
        auto* poll = new QTimer(form);
        QObject::connect(poll, &QTimer::timeout, form, [this, form, poll] {
            for (const QString& f : Files) {
                TChildEditorForm* w = form->GetChildFormFrom(f);
                if (!w || !w->DocumentLoaded) return;
            }
            if (ShellDatas().SerialDropFiles) return;
            poll->stop();
            form->activateWindow();
            (void)QTest::qWaitForWindowActive(form);
            QTest::qWait(50);
            Failed = Body(form);
            AnswerClosingConfirmations(form);
            QTimer::singleShot(100, form, [form] { form->close(); });
        });
        poll->start(20);
    }
};

int RunProgram(const QStringList& Files, std::function<int(TEditorMainForm*)> Body) {
    Driver driver;
    driver.Files = Files;
    driver.Body = std::move(Body);
    QList<QByteArray> argBytes{QByteArray("mrza")};
    for (const QString& f : Files)
        argBytes << f.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& arg : argBytes)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int code = Run_mrza(int(argBytes.size()), argv.data(), &driver);
    return driver.Failed ? driver.Failed : code;
}

// Waits until the document of File is the one in front.
bool WaitActive(TEditorMainForm* Form, const QString& File) {
    const bool ok = QTest::qWaitFor(
        [&] {
            TChildEditorForm* w = Form->ActiveChildForm();
            return w && w->ChildName == File;
        },
        5000);
    QTest::qWait(50);
    return ok;
}

// The status bar shows the document in front: its line end, its character count and a caret text
// of a real position (never the all-zero page text of an unread caret).
bool BarShows(TEditorMainForm* Form, const QString& LineEnd, int Total) {
    const auto& t = Form->EditorStatusBar->Texts;
    // What the bar shows goes to the test's output when it is not what the document says.
    const auto shown = [&t] {
        QStringList all;
        for (const QString& s : t)
            all << u'"' + s + u'"';
        fprintf(stderr, "status bar: %s\n", qPrintable(all.join(u' ')));
        return false;
    };
    return (t[5] == LineEnd && t[1] == CharIndexText(1, Total) && t[0].contains(QStringLiteral("行")) &&
            !t[0].contains(u'P') && t[2] != QStringLiteral("NULL   ")) ||
           shown();
}

int StatusBarRun(const QString& A, const QString& B) {
    return RunProgram({A}, [A, B](TEditorMainForm* form) -> int {
        if (!BarShows(form, QStringLiteral("[CRLF]"), 30)) return 11;
        // Opening through the dialog.
        whenShown<TFile_OpenForm>([B](TFile_OpenForm* d) {
            d->FileNameComboBox->setEditText(B);
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
        });
        form->FileOpenItemClick();
        if (!QTest::qWaitFor(
                [&] {
                    TChildEditorForm* w = form->GetChildFormFrom(B);
                    return w && w->DocumentLoaded;
                },
                30000))
            return 12;
        form->activateWindow();
        (void)QTest::qWaitForWindowActive(form);
        if (!WaitActive(form, B)) return 13;
        if (!BarShows(form, QStringLiteral("[LF]  "), 18)) return 14;
        // Switching by the tab, and back by the window cycle, twice: the document going back drops its
        // blocks meanwhile, and the one coming to the front still reports its real caret.
        for (int round = 0; round < 2; ++round) {
            QTabBar* tabs = form->FileNameTabControl;
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
            if (!WaitActive(form, A)) return 15;
            if (!BarShows(form, QStringLiteral("[CRLF]"), 30)) return 16;
            form->MDIClient->activateNextSubWindow();
            if (!WaitActive(form, B)) return 17;
            if (!BarShows(form, QStringLiteral("[LF]  "), 18)) return 18;
        }
        // Closing all leaves nothing of the documents on the bar.
        AnswerClosingConfirmations(form);
        QAction* closeAll = BarItem(form, QStringLiteral("CHI_CloseAllWindowItem"));
        if (!closeAll) return 19;
        closeAll->trigger();
        if (!QTest::qWaitFor([&] { return form->ChildForms().isEmpty(); }, 10000)) return 20;
        QTest::qWait(50);
        for (const QString& t : form->EditorStatusBar->Texts)
            if (!t.isEmpty()) return 21;
        return 0;
    });
}

// The pixel of the main window's picture at a point of the document's editor control.
QColor PixelAt(TEditorMainForm* Form, TEditors* Control, QPoint P) {
    const QImage image = Form->grab().toImage();
    return image.pixelColor(Control->mapTo(Form, P));
}

// The main window's picture of the 16 x 16 square of the editor control around P.
QImage SquareAt(TEditorMainForm* Form, TEditors* Control, QPoint P) {
    return Form->grab().toImage().copy(QRect(Control->mapTo(Form, P) - QPoint(8, 8), QSize(16, 16)));
}

int SplitRun(const QString& A) {
    return RunProgram({A}, [A](TEditorMainForm* form) -> int {
        TChildEditorForm* w = form->GetChildFormFrom(A);
        TEditors* e = w->ChildEditor;
        QWidget* button = ToolButton(form, QStringLiteral("四つに分割"));
        if (!button) return 31;
        const QPoint middle(e->width() / 2, e->height() / 2);
        // Where the new borders will go: inside the text, away from the middle.
        const QPoint place(e->width() / 3, e->height() / 3);
        const QImage before = SquareAt(form, e, middle);
        if (PixelAt(form, e, middle) != PixelAt(form, e, place)) return 32;
        QTest::mouseClick(button, Qt::LeftButton);
        // No event after the command: the drag line crosses the middle at once.
        if (SquareAt(form, e, middle) == before) return 33;
        if (e->WindowDivideState() != wdCross) return 34;
        // The click that places the borders shows the four panes at once.
        QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, place);
        if (e->FSplitPosX != place.x() || e->FSplitPosY != place.y()) return 35;
        const QColor face = e->palette().color(QPalette::Button);
        if (PixelAt(form, e, QPoint(place.x(), e->height() - 30)) != face) return 36;
        if (PixelAt(form, e, QPoint(e->width() - 40, place.y())) != face) return 37;
        if (PixelAt(form, e, middle) == face) return 38;
        for (int i = 1; i <= 4; ++i)
            if (!e->FEditor[size_t(i)] || !e->FEditor[size_t(i)]->isVisible()) return 39;
        return 0;
    });
}

int SaveCloseRun(const QString& A, const QString& B) {
    return RunProgram({A, B}, [A, B](TEditorMainForm* form) -> int {
        ScriptedResponder& answers = *gAnswers;
        answers.Shown.clear();
        TCommonOptionForm* options = CommonOptionForm();
        TChildEditorForm* a = form->GetChildFormFrom(A);
        if (QMdiSubWindow* sub = a->SubWindow()) form->MDIClient->setActiveSubWindow(sub);
        if (!WaitActive(form, A)) return 41;
        TCustomEditor* pane = a->ChildEditor->MainEditor();
        QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, QPoint(60, 8));
        QAction* save = BarItem(form, QStringLiteral("CHI_FileSaveItem"));
        if (!save) return 42;
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        // Without the overwrite confirmation two saves ask nothing and write the file.
        options->FConfirmSaveFile = false;
        for (const QString& typed : {QStringLiteral("X"), QStringLiteral("Y")}) {
            QTest::keyClick(pane, Qt::Key_Home);
            QTest::keyClicks(pane, typed);
            QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
            QTest::qWait(50);
        }
        if (!Questions().empty()) return 43;
        if (ReadFile(A) != "YX" + kCrLf) return 44;
        // With it, the save asks once, naming the file.
        options->FConfirmSaveFile = true;
        QTest::keyClick(pane, Qt::Key_Home);
        QTest::keyClicks(pane, QStringLiteral("Z"));
        QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
        QTest::qWait(50);
        if (Questions().size() != 1 || !Questions()[0].contains(QStringLiteral("a.txt"))) return 45;
        if (ReadFile(A) != "ZYX" + kCrLf) return 46;
        answers.Shown.clear();
        // A changed document's close question names it; skipping keeps it open.
        TChildEditorForm* b = form->GetChildFormFrom(B);
        if (QMdiSubWindow* sub = b->SubWindow()) form->MDIClient->setActiveSubWindow(sub);
        if (!WaitActive(form, B)) return 47;
        TCustomEditor* bPane = b->ChildEditor->MainEditor();
        QTest::mouseClick(bPane, Qt::LeftButton, Qt::NoModifier, QPoint(60, 8));
        QTest::keyClicks(bPane, QStringLiteral("W"));
        QString label;
        whenShown<TClosingChangedFileForm>([&label](TClosingChangedFileForm* d) {
            label = d->FileNameLabel->text();
            QTest::mouseClick(d->SkipBtn, Qt::LeftButton);
        });
        QAction* close = BarItem(form, QStringLiteral("CHI_CloseWindowItem"));
        if (!close) return 48;
        close->trigger();
        QTest::qWait(100);
        if (label != QStringLiteral("No.2 ： b.txt")) return 49;
        if (!form->GetChildFormFrom(B)) return 50;
        // An unchanged document closes without any question.
        if (QMdiSubWindow* sub = a->SubWindow()) form->MDIClient->setActiveSubWindow(sub);
        if (!WaitActive(form, A)) return 51;
        bool asked = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&asked] {
            if (QApplication::activeModalWidget()) asked = true;
        });
        watch.start(5);
        BarItem(form, QStringLiteral("CHI_CloseWindowItem"))->trigger();
        if (!QTest::qWaitFor([&] { return !form->GetChildFormFrom(A); }, 30000)) return 52;
        watch.stop();
        if (asked || !Questions().empty()) return 53;
        if (ReadFile(A) != "ZYX" + kCrLf) return 54;
        return 0;
    });
}

// The window tabs as the stored options place them: hidden, or at the bottom in the stored font.
int TabsRun(const QString& A) {
    return RunProgram({A}, [](TEditorMainForm* form) {
        auto* strip = form->findChild<QToolBar*>(QStringLiteral("FileNameTabToolBar"));
        if (!strip) return 61;
        const uint8_t pos = CommonOptionForm()->FWindowTabPos;
        if (pos == 2) return strip->isVisible() ? 62 : 0;
        if (!strip->isVisible() || form->toolBarArea(strip) != Qt::BottomToolBarArea) return 63;
        return form->FileNameTabControl->font().pointSize() == 14 ? 0 : 64;
    });
}

} // namespace

MRZA_CHILD_ROLE(status_program) {
    static ScriptedResponder answers;
    gAnswers = &answers;
    const QStringList files = qEnvironmentVariable("MRZA_TEST_STATUS_FILES").split(u'|');
    const QString what = qEnvironmentVariable("MRZA_TEST_STATUS_WHAT");
    if (what == QStringLiteral("bar")) return StatusBarRun(files[0], files[1]);
    if (what == QStringLiteral("split")) return SplitRun(files[0]);
    if (what == QStringLiteral("tabs")) return TabsRun(files[0]);
    return SaveCloseRun(files[0], files[1]);
}

namespace {
int RunRole(const char* What, const QStringList& Files) {
    QDir(Home() + QStringLiteral("/data/mrza64_X/Work")).removeRecursively();
    QDir(Home() + QStringLiteral("/data/mrza32_X/Work")).removeRecursively();
    // The shipped toolbar buttons, as an installed program finds them.
    for (const char* program : {"mrza32_X", "mrza64_X"}) {
        const QString init =
            Home() + QStringLiteral("/data/") + QLatin1String(program) + QStringLiteral("/Init");
        QDir().mkpath(init);
        QFile::copy(QStringLiteral(MRZA_RESOURCES_DIR "/Init/MZ_Init.tba"),
                    init + QStringLiteral("/MZ_Init.tba"));
    }
    qputenv("MRZA_TEST_STATUS_WHAT", What);
    qputenv("MRZA_TEST_STATUS_FILES", Files.join(u'|').toLocal8Bit());
    // The files open from the program's command line, which is the process's own; the bar's run
    // opens its second file through the dialog.
    return RunChild("status_program", QByteArrayView(What) == "bar" ? Files.mid(0, 1) : Files, 90000);
}
} // namespace

TEST(StatusProgram, TheBarFollowsOpeningSwitchingAndClosingAll) {
    const QString a = PathInHome(QStringLiteral("docs/a.txt"));
    const QString b = PathInHome(QStringLiteral("docs/b.txt"));
    WriteFile(a, kCrLf);
    WriteFile(b, kLf);
    EXPECT_EQ(RunRole("bar", {a, b}), 0);
    EXPECT_EQ(ReadFile(a), kCrLf);
    EXPECT_EQ(ReadFile(b), kLf);
}

TEST(StatusProgram, ASplitFromTheToolbarShowsAtOnce) {
    const QString a = PathInHome(QStringLiteral("docs/long.txt"));
    QByteArray text;
    for (int i = 0; i < 200; ++i)
        text += "a line of text that runs on for a while, number " + QByteArray::number(i) + "\r\n";
    WriteFile(a, text);
    EXPECT_EQ(RunRole("split", {a}), 0);
    EXPECT_EQ(ReadFile(a), text);
}

TEST(StatusProgram, SavesAndClosesAskOnlyWhatTheyMust) {
    const QString a = PathInHome(QStringLiteral("docs/a.txt"));
    const QString b = PathInHome(QStringLiteral("docs/b.txt"));
    WriteFile(a, kCrLf);
    WriteFile(b, kLf);
    EXPECT_EQ(RunRole("save_close", {a, b}), 0);
    EXPECT_EQ(ReadFile(b), kLf);
}

TEST(StatusProgram, TheWindowTabsStartWhereTheStoredOptionsPutThem) {
    const QString a = PathInHome(QStringLiteral("docs/a.txt"));
    WriteFile(a, kCrLf);
    const QString key =
        QStringLiteral("Software\\") + ProgramIdentity().InternalName + QStringLiteral("\\Data\\CommonOption\\Common");
    for (const int32_t pos : {2, 1}) {
        SCOPED_TRACE(pos);
        plat::Registry::WriteInteger(key, u"WindowTabPos", pos);
        plat::Registry::WriteInteger(key, u"TabFontSize", 14);
        EXPECT_EQ(RunRole("tabs", {a}), 0);
    }
    EXPECT_EQ(ReadFile(a), kCrLf);
}
