// Typing into a large document window of the running program with the commit after a typing pause on,
// beside the same with it off, in one run, offscreen. The characters go in bursts of ten, a key every
// 120 ms; between bursts the typing rests past the commit pause, the next burst's first key coming
// 0 to 450 ms after the pause ends, so a commit still running holds that key back. Each key is timed
// from the moment it was due until the pane has repainted: a commit holding the event loop counts for
// the key that waits on it. The modes take turns over the rounds in the same window, at the middle of
// the document. Prints p50, p99 and the largest in milliseconds, how many bursts found the edits
// committed, and the ratios. The generated document lives in a temporary folder under /tmp and goes
// with the run.
//   bench_pause_commit_typing [characters, default 100] [document MB, default 1024] [rounds, default 2]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "EditorMainF.h"
#include "Mireza_Run.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/view/Editors_CurPos.h"
#include "foundation/Mireza_Datas.h"
#include "platform/CodePages.h"
#include "shell/Mireza_Datas.h"

namespace {

constexpr int kBurst = 10;
constexpr int kKeyGapMs = 120;
constexpr int kLateStepMs = 50;

struct Mode {
    std::vector<double> keys;
    int bursts = 0, committed = 0;
};

// Runs the event loop until Due milliseconds of Clock have passed.
void PumpUntil(const QElapsedTimer& Clock, double Due) {
    while (double(Clock.nsecsElapsed()) / 1e6 < Due) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::usleep(200);
    }
}

// One key pressed and released on the pane, then the pane repainted; milliseconds since Due.
double KeyAndPaint(TCustomEditor& Ed, const QElapsedTimer& Clock, double Due, const QString& Text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, Text);
    QApplication::sendEvent(&Ed, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, Text);
    QApplication::sendEvent(&Ed, &release);
    Ed.repaint();
    return double(Clock.nsecsElapsed()) / 1e6 - Due;
}

// Chars characters typed in bursts into the pane, with the pause commit On or off.
void Type(TCustomEditor& Ed, int Chars, bool On, Mode& M) {
    TChildEditorForm::SetPauseCommit(On);
    QElapsedTimer clock;
    clock.start();
    double due = 0;
    for (int i = 0; i < Chars; ++i) {
        if (i % kBurst == 0 && i > 0) {
            due += TChildEditorForm::kCommitPauseMs + (M.bursts % 10) * kLateStepMs;
            ++M.bursts;
        } else if (i > 0) {
            due += kKeyGapMs;
        }
        PumpUntil(clock, due);
        if (i % kBurst == 0 && i > 0 && !Ed.FCommon->C_CurLineChanged) ++M.committed;
        M.keys.push_back(KeyAndPaint(Ed, clock, due, QString(QChar(char16_t(0x3042 + i % 40)))));
    }
    // The last burst rests too, so that the next mode starts from committed work files.
    PumpUntil(clock, due + TChildEditorForm::kCommitPauseMs + 500);
    TChildEditorForm::SetPauseCommit(true);
}

void Print(const char* What, const Mode& M) {
    std::printf("  %-10s p50=%.3fms p99=%.3fms max=%.3fms  (%zu keys, %d of %d bursts found the edits committed)\n",
                What, bench::Percentile(M.keys, 0.5), bench::Percentile(M.keys, 0.99), bench::Percentile(M.keys, 1.0),
                M.keys.size(), M.committed, M.bursts);
}

} // namespace

int main(int argc, char** argv) {
    const int chars = argc > 1 ? std::atoi(argv[1]) : 100;
    const int64_t mb = argc > 2 ? std::atoll(argv[2]) : 1024;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 2;
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/mrza_pause_commit_XXXXXX"));
    qputenv("MRZA_HOME", home.path().toLocal8Bit());
    qputenv("MRZA_BENCH_DIR", (home.path() + QStringLiteral("/text")).toLocal8Bit());
    qputenv("MRZA_UNATTENDED", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    struct Driver : TRunDriver {
        int chars = 0, rounds = 0;
        int64_t mb = 0;
        QString file, home;
        void FirstPainted(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [this, form] {
                TShellDatas& s = ShellDatas();
                if (MirezaDatas().CurrentIndWorkDir.isEmpty()) MirezaDatas().CurrentIndWorkDir = home + QStringLiteral("/work");
                QDir().mkpath(MirezaDatas().CurrentIndWorkDir);
                MirezaDatas().CurrentChildName = file;
                s.CurrentLoadFileName = file;
                s.CurrentChildCharCode = ccUTF8;
                s.OpenEmptyFileType = 0;
                QElapsedTimer load;
                load.start();
                TChildEditorForm* w = form->CreateChildEditor();
                if (!w || !w->DocumentLoaded) {
                    std::fprintf(stderr, "the document did not open\n");
                    QDir(home).removeRecursively();
                    std::_Exit(3);
                }
                form->resize(1000, 800);
                QCoreApplication::processEvents();
                const double loadS = double(load.elapsed()) / 1000;
                TCustomEditor& ed = *w->ChildEditor->ActiveEditor();
                ed.setFocus();
                MoveCurCharIndex(&ed, ed.FCommon->C_LastCharIndex / 2, 0, 1);
                // Unmeasured keys and a commit first: the first paint of a place fills the font and
                // glyph caches, the first commit writes the state files whole.
                Mode warm;
                Type(ed, kBurst * 2, true, warm);
                Mode off, on;
                for (int r = 0; r < rounds; ++r) {
                    Type(ed, chars, false, off);
                    Type(ed, chars, true, on);
                }
                std::printf("%d characters a round, %d rounds, %lld MB document (%d blocks, loaded in %.1f s)\n", chars,
                            rounds, (long long)mb, ed.FCommon->C_Lines->Count(), loadS);
                Print("commit off", off);
                Print("commit on", on);
                const double p99Off = bench::Percentile(off.keys, 0.99), p50Off = bench::Percentile(off.keys, 0.5);
                std::printf("  ratio on / off: p50 %.2f  p99 %.2f\n",
                            p50Off > 0 ? bench::Percentile(on.keys, 0.5) / p50Off : 0.0,
                            p99Off > 0 ? bench::Percentile(on.keys, 0.99) / p99Off : 0.0);
                std::fflush(stdout);
                ed.FCommon->C_CurrentUsingStrMasses.clear();
                QDir(home).removeRecursively();
                std::_Exit(0);
            });
        }
    } driver;
    driver.chars = chars;
    driver.rounds = rounds;
    driver.mb = mb;
    driver.home = home.path();
    driver.file = bench::GenerateJapanese(mb, plat::CP_UTF8);
    if (driver.file.isEmpty()) {
        std::fprintf(stderr, "the document could not be written\n");
        return 3;
    }
    return Run_mrza(1, argv, &driver);
}
