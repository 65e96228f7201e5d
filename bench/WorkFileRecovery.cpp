// Recovery after a crash: an instance opens a Shift_JIS document (1 GiB by default; its open to the
// pane's first paint is the fresh-open figure), types into its first, middle and last blocks, lets
// the edits reach the work folder, deactivates and is killed with SIGKILL. A new instance on the
// same home shows the work-file panel, selects the work file left behind and presses Enter; the
// figure is the time from the key to the first paint of the restored document's pane. Each round
// runs in a home of its own; the program prints every round and the ratio of the medians
// (recovery / fresh open).
//   bench_work_file_recovery [MiB, default 1024] [rounds, default 3]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "EditorMainF.h"
#include "Mireza_Run.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors_Types.h"
#include "editor/view/Editors_CurPos.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Datas.h"
#include "shell/Mireza_Datas.h"
#include "workfolders/WorkFilerF.h"

namespace {

// Under "perf record --control fifo:CTL -D -1", MRZA_PERF_CTL names CTL: only the measured span is
// recorded.
void PerfControl(const char* Command) {
    const QString ctl = qEnvironmentVariable("MRZA_PERF_CTL");
    if (ctl.isEmpty()) return;
    QFile f(ctl);
    if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(Command) + '\n');
}

// Notes the first paint of any document window's main pane after it was armed.
class PaneWatch : public QObject {
  public:
    TEditorMainForm* main = nullptr;
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted && main) {
            for (TChildEditorForm* w : main->ChildForms())
                if (w->ChildEditor && watched == w->ChildEditor->MainEditor()) painted = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

void Settle(int Ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < Ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The work folders both instances use, below the home.
void UseWorkFolder() {
    MirezaDatas().CurrentIndWorkDir = qEnvironmentVariable("MRZA_HOME") + QStringLiteral("/work/");
    QDir().mkpath(MirezaDatas().CurrentIndWorkDir);
    CommonOptionDatas().CommonOptionForm->FWorkDirList = {MirezaDatas().CurrentIndWorkDir};
}

void TypeAt(TCustomEditor* Pane, int64_t CharIndex, const QString& Text) {
    MoveCurCharIndex(Pane, CharIndex, 0, 1);
    for (const QChar ch : Text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(Pane, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(Pane, &release);
    }
}

// The instance that is killed: the fresh open, the three edits, the pause that commits them and the
// deactivation. Prints "fresh <ms>" once the work folder holds the edits.
int RunEditor(char** argv) {
    struct Driver : TRunDriver {
        void FirstPainted(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [form] {
                UseWorkFolder();
                const QString file = qEnvironmentVariable("MRZA_BENCH_FILE");
                TShellDatas& s = ShellDatas();
                PaneWatch watch;
                watch.main = form;
                qApp->installEventFilter(&watch);
                QElapsedTimer t;
                t.start();
                MirezaDatas().CurrentChildName = file;
                s.CurrentLoadFileName = file;
                s.CurrentChildCharCode = 1;
                s.OpenEmptyFileType = 0;
                TChildEditorForm* w = form->CreateChildEditor();
                if (!w || !w->DocumentLoaded) std::_Exit(3);
                w->ChildEditor->MainEditor()->update();
                while (!watch.painted)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                const double fresh = double(t.nsecsElapsed()) / 1e6;
                qApp->removeEventFilter(&watch);
                TCustomEditor* pane = w->ChildEditor->MainEditor();
                pane->setFocus();
                w->Common()->C_EditOption.Include(eoCanUndo);
                const int64_t last = w->Common()->C_LastCharIndex;
                TypeAt(pane, last, QStringLiteral("末尾"));
                TypeAt(pane, last / 2, QStringLiteral("中央"));
                TypeAt(pane, 0, QStringLiteral("先頭"));
                Settle(TChildEditorForm::kCommitPauseMs + 600);
                w->SaveWhenDeactive();
                Settle(200);
                if (w->Common()->C_FileChangeCount == 0) std::_Exit(4);
                std::printf("fresh %.3f\n", fresh);
                std::fflush(stdout);
            });
        }
    } driver;
    return Run_mrza(1, argv, &driver);
}

// The new instance: the panel, the row selected, Enter, the restored pane's first paint.
int RunRecovery(char** argv) {
    struct Driver : TRunDriver {
        void FirstPainted(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [form] {
                UseWorkFolder();
                auto* panel = new TWorkFilerForm(form);
                WorkFilerDatas().WorkFilerForm = panel;
                panel->ShowPanel(wfsMain);
                Settle(300);
                if (panel->WorkFileListView.size() != 1) {
                    std::fprintf(stderr, "the panel lists %zu work files\n", panel->WorkFileListView.size());
                    std::_Exit(5);
                }
                panel->activateWindow();
                panel->ListView->setFocus();
                panel->ListView->SetItemIndex(0);
                panel->ListView->topLevelItem(0)->setSelected(true);
                Settle(100);
                PaneWatch watch;
                watch.main = form;
                qApp->installEventFilter(&watch);
                PerfControl("enable");
                QElapsedTimer t;
                t.start();
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(panel->ListView, &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(panel->ListView, &release);
                while (!watch.painted && t.elapsed() < 600000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                const double recovery = double(t.nsecsElapsed()) / 1e6;
                PerfControl("disable");
                qApp->removeEventFilter(&watch);
                TChildEditorForm* w = form->ActiveChildForm();
                if (!watch.painted || !w || !w->Restored() || w->Common()->C_FileChangeCount == 0) {
                    std::fprintf(stderr, "the work file was not restored\n");
                    std::_Exit(6);
                }
                std::printf("recovery %.3f\n", recovery);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
    } driver;
    return Run_mrza(1, argv, &driver);
}

// Runs this program in Role with the environment Env; the value its output names Key, or -1.
double RunRole(const QString& Role, const QProcessEnvironment& Env, const char* Key, bool Kill) {
    QProcess p;
    p.setProcessEnvironment(Env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {Role});
    QByteArray out;
    double value = -1;
    while (p.waitForReadyRead(-1) || p.state() == QProcess::Running) {
        out += p.readAllStandardOutput();
        const qsizetype at = out.indexOf(QByteArray(Key) + ' ');
        const qsizetype end = at >= 0 ? out.indexOf('\n', at) : -1;
        if (end > 0) {
            value =
                out.mid(at + qsizetype(qstrlen(Key)) + 1, end - at - qsizetype(qstrlen(Key)) - 1).toDouble();
            break;
        }
        if (p.state() != QProcess::Running) break;
    }
    if (Kill) p.kill(); // SIGKILL: nothing of the instance runs on
    p.waitForFinished(-1);
    return value;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "edit") return RunEditor(argv);
    if (argc > 1 && QByteArray(argv[1]) == "recover") return RunRecovery(argv);
    QCoreApplication app(argc, argv);
    const int64_t mb = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 1024;
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 3;
    const QString source = bench::GenerateJapanese(mb, 932);
    if (source.isEmpty()) return 2;
    std::vector<double> fresh, recovery;
    for (int r = 0; r < rounds; ++r) {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MRZA_HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("MRZA_UNATTENDED"), QStringLiteral("1"));
        env.insert(QStringLiteral("MRZA_BENCH_FILE"), source);
        const double f = RunRole(QStringLiteral("edit"), env, "fresh", true);
        if (f < 0) {
            std::fprintf(stderr, "the editing instance failed\n");
            return 3;
        }
        const double v = RunRole(QStringLiteral("recover"), env, "recovery", false);
        if (v < 0) {
            std::fprintf(stderr, "the recovering instance failed\n");
            return 4;
        }
        fresh.push_back(f);
        recovery.push_back(v);
        std::printf("round %d: fresh open %10.1f ms   recovery from the panel %8.1f ms\n", r + 1, f, v);
        std::fflush(stdout);
    }
    const double f = bench::Percentile(fresh, 0.5), v = bench::Percentile(recovery, 0.5);
    std::printf(
        "%lld MiB: fresh open median %.1f ms, recovery median %.1f ms (min %.1f), recovery / fresh %.4f "
        "(aim at most 0.1)\n",
        (long long)mb, f, v, bench::Min(recovery), v / f);
    return 0;
}
