// Typing and caret moves in a document window of the running program beside the same in a bare
// editor control, in one run, offscreen: characters (a Return after every 79) and arrow keys sent as
// real key events to the active pane, each timed from the key event until the pane has repainted.
// The window answers every caret report with its status bar and menu states; the bare control has
// no owner but the window's display options; a second document window with its control's events
// unbound shows what the answers themselves cost. Prints p50, p99 and the mean in milliseconds and the ratios.
//   bench_child_typing [characters, default 10000] [caret moves, default 10000] [document MB, default 1]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <numeric>
#include <unistd.h>
#include <vector>

#include "BenchDocument.h"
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

struct Figures {
    double p50 = 0, p99 = 0, mean = 0;
};

Figures Of(const std::vector<double>& v) {
    if (v.empty()) return {};
    return {bench::Percentile(v, 0.5), bench::Percentile(v, 0.99),
            std::accumulate(v.begin(), v.end(), 0.0) / double(v.size())};
}

// One key pressed and released on the pane, then the pane repainted; milliseconds.
double KeyAndPaint(TCustomEditor& ed, Qt::Key key, const QString& text) {
    QElapsedTimer t;
    t.start();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&ed, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&ed, &release);
    ed.repaint();
    return double(t.nsecsElapsed()) / 1e6;
}

struct Run {
    Figures type, move;
};

// Chars characters typed, then Moves arrow keys (right, down, left, up in turn) on the pane.
Run Measure(TCustomEditor& ed, int Chars, int Moves) {
    ed.setFocus();
    MoveCurCharIndex(&ed, ed.FCommon->C_LastCharIndex / 2, 0, 1);
    QApplication::processEvents();
    // Unmeasured keys first: the first paint of a place fills the font and glyph caches.
    for (int i = 0; i < 20; ++i) KeyAndPaint(ed, Qt::Key_A, QStringLiteral("あ"));
    std::vector<double> type, move;
    type.reserve(size_t(Chars));
    move.reserve(size_t(Moves));
    for (int i = 0; i < Chars; ++i) {
        if (i % 80 == 79)
            type.push_back(KeyAndPaint(ed, Qt::Key_Return, QStringLiteral("\r")));
        else
            type.push_back(KeyAndPaint(ed, Qt::Key_A, QString(QChar(char16_t(0x3042 + i % 40)))));
    }
    static const Qt::Key arrows[] = {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up};
    for (int i = 0; i < Moves; ++i) move.push_back(KeyAndPaint(ed, arrows[(i / 3) % 4], QString()));
    return {Of(type), Of(move)};
}

// Ends the program at once, its temporary home (the documents' work folders, three times the
// document's size) removed first: the quick exit skips the destructor that would remove it.
[[noreturn]] void LeaveHome(int code) {
    QDir(qEnvironmentVariable("MRZA_HOME")).removeRecursively();
    std::_Exit(code);
}

// A second name of File beside it (a hard link, else a copy), made once.
QString SecondName(const QString& File) {
    const QString name = File.chopped(4) + QStringLiteral("_second.txt");
    if (QFileInfo(name).size() == QFileInfo(File).size()) return name;
    QFile::remove(name);
    if (::link(QFile::encodeName(File).constData(), QFile::encodeName(name).constData()) != 0)
        QFile::copy(File, name);
    return name;
}

void Print(const char* what, const Run& r) {
    std::printf("  %-16s type p50=%.3fms p99=%.3fms mean=%.3fms   caret p50=%.3fms p99=%.3fms mean=%.3fms\n", what,
                r.type.p50, r.type.p99, r.type.mean, r.move.p50, r.move.p99, r.move.mean);
}

} // namespace

int main(int argc, char** argv) {
    const int chars = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int moves = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int64_t mb = argc > 3 ? std::atoll(argv[3]) : 1;
    QTemporaryDir home;
    qputenv("MRZA_HOME", home.path().toLocal8Bit());
    qputenv("MRZA_UNATTENDED", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    struct Driver : TRunDriver {
        int chars = 0, moves = 0;
        int64_t mb = 1;
        QString file;
        void FirstPainted(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [this, form] {
                TShellDatas& s = ShellDatas();
                if (MirezaDatas().CurrentIndWorkDir.isEmpty())
                    MirezaDatas().CurrentIndWorkDir = qEnvironmentVariable("MRZA_HOME") + QStringLiteral("/work");
                QDir().mkpath(MirezaDatas().CurrentIndWorkDir);
                auto open = [&](const QString& name) {
                    MirezaDatas().CurrentChildName = name;
                    s.CurrentLoadFileName = name;
                    s.CurrentChildCharCode = ccUTF8;
                    s.OpenEmptyFileType = 0;
                    TChildEditorForm* w = form->CreateChildEditor();
                    if (!w || !w->DocumentLoaded) {
                        std::fprintf(stderr, "the document did not open\n");
                        LeaveHome(3);
                    }
                    form->resize(1000, 800);
                    QCoreApplication::processEvents();
                    return w;
                };
                TChildEditorForm* w = open(file);
                const Run window = Measure(*w->ChildEditor->ActiveEditor(), chars, moves);
                // The same window with its control's events unbound: what the window's answers cost.
                // A second window on the same file only brings the first to the front: it opens a
                // second name of the same bytes.
                TChildEditorForm* quiet = open(SecondName(file));
                TEditors& q = *quiet->ChildEditor;
                q.OnCaretPosChanged = nullptr;
                q.OnSelectChanged = nullptr;
                q.OnUndoChanged = nullptr;
                q.OnFileChanged = nullptr;
                q.OnMovedCursor = nullptr;
                q.OnInsertModeChanged = nullptr;
                q.OnPainted = nullptr;
                q.OnEsActivate = nullptr;
                const Run unbound = Measure(*q.ActiveEditor(), chars, moves);
                const QSize size = w->ChildEditor->size();

                // The same document in a bare control of the same size, without an owner.
                const QString work = qEnvironmentVariable("MRZA_HOME") + QStringLiteral("/bare");
                QDir().mkpath(work);
                auto box = std::make_unique<TEditors>();
                TCustomEditor& ed = *box->FEditor[1];
                // The pane measures its font before the document is shown, as the window's pane does:
                // an unmeasured font lays the text out in no width and never scrolls.
                ed.SetCharSize(true);
                bench::PrepareDocument(ed, work, file);
                if (!bench::LoadDocument(ed, file, ccUTF8)) {
                    std::fprintf(stderr, "the bare document did not load\n");
                    LeaveHome(3);
                }
                // The window's display options too: its line cursors and scales are drawn on every move.
                ed.FCommon->C_EditOption = w->Common()->C_EditOption;
                ed.FCommon->C_ShowOption = w->Common()->C_ShowOption;
                ed.FCommon->C_WindowOption = w->Common()->C_WindowOption;
                box->resize(size);
                box->show();
                QCoreApplication::processEvents();
                const Run bare = Measure(ed, chars, moves);
                ed.FCommon->C_CurrentUsingStrMasses.clear();

                std::printf("%d characters, %d caret moves, %lld MB document\n", chars, moves, (long long)mb);
                Print("document window", window);
                Print("window, unbound", unbound);
                Print("bare control", bare);
                std::printf("  ratio window / bare: type mean %.2f p99 %.2f   caret mean %.2f p99 %.2f\n",
                            bare.type.mean > 0 ? window.type.mean / bare.type.mean : 0.0,
                            bare.type.p99 > 0 ? window.type.p99 / bare.type.p99 : 0.0,
                            bare.move.mean > 0 ? window.move.mean / bare.move.mean : 0.0,
                            bare.move.p99 > 0 ? window.move.p99 / bare.move.p99 : 0.0);
                std::printf("  ratio window / unbound: type mean %.2f   caret mean %.2f\n",
                            unbound.type.mean > 0 ? window.type.mean / unbound.type.mean : 0.0,
                            unbound.move.mean > 0 ? window.move.mean / unbound.move.mean : 0.0);
                std::fflush(stdout);
                LeaveHome(0);
            });
        }
    } driver;
    driver.chars = chars;
    driver.moves = moves;
    driver.mb = mb;
    {
        // The generated text lives outside the temporary home, so that runs reuse it.
        driver.file = bench::GenerateJapanese(mb, plat::CP_UTF8);
    }
    return Run_mrza(1, argv, &driver);
}
