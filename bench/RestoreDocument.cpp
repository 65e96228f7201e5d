// Opening a closed document again from its kept work files (the restore path) beside opening the same
// file afresh, both measured from the open to the first paint of the document's pane, in one run of
// the editor started the way the program starts. The file is Japanese text in Shift_JIS, 1 GiB by
// default. Each round opens the file afresh, closes it (a named, unchanged document keeps its work
// files), opens it again (restored without reading the file), closes it and deletes its work files.
// Prints every round and the ratio of the means (restore / fresh).
//   bench_restore_document [MiB, default 1024] [rounds, default 3]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "EditorMainF.h"
#include "Mireza_AppDirs.h"
#include "Mireza_Run.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors_Types.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/CommonOptionDatas.h"
#include "shell/Mireza_Datas.h"

namespace {

// Notes the first paint of the watched pane.
class PaintWatch : public QObject {
  public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Opens File as its own document and returns the milliseconds to the pane's first paint; the
// window through Window. -1 when it did not open.
double OpenToFirstPaint(TEditorMainForm* Main, const QString& File, TChildEditorForm*& Window) {
    TShellDatas& s = ShellDatas();
    QElapsedTimer t;
    t.start();
    MirezaDatas().CurrentChildName = File;
    s.CurrentLoadFileName = File;
    s.CurrentChildCharCode = 1;
    s.OpenEmptyFileType = 0;
    Window = Main->CreateChildEditor();
    if (!Window || !Window->ChildEditor) return -1;
    PaintWatch watch;
    Window->ChildEditor->MainEditor()->installEventFilter(&watch);
    Window->ChildEditor->MainEditor()->update();
    while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    Window->ChildEditor->MainEditor()->removeEventFilter(&watch);
    return double(t.nsecsElapsed()) / 1e6;
}

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv) {
    const int64_t mb = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 1024;
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 3;
    QTemporaryDir home;
    qputenv("MRZA_HOME", QFile::encodeName(home.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("MRZA_UNATTENDED", "1");
    struct Driver : TRunDriver {
        int64_t mb = 0;
        int rounds = 0;
        void FirstPainted(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [this, form] {
                const QString source = bench::GenerateJapanese(mb, 932);
                if (source.isEmpty()) std::_Exit(2);
                MirezaDatas().CurrentIndWorkDir = qEnvironmentVariable("MRZA_HOME") + QStringLiteral("/work/");
                QDir().mkpath(MirezaDatas().CurrentIndWorkDir);
                // The work folders a reopened document is looked up in.
                CommonOptionDatas().CommonOptionForm->FWorkDirList = {MirezaDatas().CurrentIndWorkDir};
                std::vector<double> fresh, restore;
                for (int r = 0; r < rounds; ++r) {
                    TChildEditorForm* w = nullptr;
                    fresh.push_back(OpenToFirstPaint(form, source, w));
                    if (!w || !w->DocumentLoaded) std::_Exit(3);
                    form->CloseFile(source);
                    Settle();
                    restore.push_back(OpenToFirstPaint(form, source, w));
                    if (!w || !w->Restored()) {
                        std::fprintf(stderr, "the document was not restored\n");
                        std::_Exit(4);
                    }
                    const QString dir = w->Common()->C_MainUseWorkDir;
                    form->CloseFile(source);
                    Settle();
                    DeleteOwnWorkFolder(dir);
                    std::printf("round %d: fresh open %10.1f ms   restore %8.1f ms\n", r + 1, fresh.back(),
                                restore.back());
                }
                double f = 0, re = 0;
                for (double v : fresh) f += v;
                for (double v : restore) re += v;
                f /= double(fresh.size());
                re /= double(restore.size());
                std::printf("%lld MiB: fresh open mean %.1f ms, restore mean %.1f ms, restore / fresh %.4f\n",
                            (long long)mb, f, re, re / f);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
    } driver;
    driver.mb = mb;
    driver.rounds = rounds;
    // The sizes are this program's own arguments, not files to open.
    return Run_mrza(1, argv, &driver);
}
