// Moving the work files of a 1 GiB document from one individual work folder into another on the same
// file system, as the work-file panel does (copy every file, check, rewrite the records, then delete
// the source), beside `cp -r` of the same work-file folder followed by `rm -r` of the source, in the
// same run. The work-file folder is the one the program made for a real document, kept aside once
// and put back before each round, after `sync`, so both sides find the same page cache. The run is a
// fresh process started the way the editor starts, in a temporary home; it prints the medians.
//   bench_work_file_move [MiB of text, default 1024] [rounds, default 3]
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "BenchHome.h"
#include "BenchSupport.h"
#include "EditorMainF.h"
#include "Mireza_Run.h"
#include "documents/ChildEditorF.h"
#include "editor/store/EditProgressF.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "settings/CommonOptionF.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Mireza_Datas.h"
#include "workfolders/WorkFilerF.h"

namespace {

[[noreturn]] void Fail(const char* What) {
    std::fprintf(stderr, "%s\n", What);
    std::fflush(stderr);
    std::_Exit(3);
}

bool Run(const QString& Program, const QStringList& Arguments) {
    QProcess p;
    p.start(Program, Arguments);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

int64_t TreeBytes(const QString& Dir, int& Files) {
    int64_t bytes = 0;
    Files = 0;
    QDirIterator it(Dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        bytes += QFileInfo(it.next()).size();
        ++Files;
    }
    return bytes;
}

// The panel, answering the target question itself.
struct MovePanel : TWorkFilerForm {
    QString Entry, Name;
    bool AskCopyTarget(bool, const QString&, const QString&, QWidget*, QString& AResultWorkDir,
                       QString& AResultFileName) override {
        AResultWorkDir = Entry;
        AResultFileName = Name;
        return true;
    }
};

int runCase(int argc, char** argv, int64_t MiB, int Rounds) {
    struct Driver : TRunDriver {
        int64_t mib = 0;
        int rounds = 0;
        void FirstPainted(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [this, form] { measure(form); });
        }
        void measure(TEditorMainForm* form) {
            const QString home = qEnvironmentVariable("MRZA_HOME");
            const QString w1 = home + QStringLiteral("/wf1/"), w2 = home + QStringLiteral("/wf2/");
            QDir().mkpath(w1);
            QDir().mkpath(w2);
            CommonOptionForm()->FWorkDirList = {w1, w2};
            MirezaDatas().CurrentIndWorkDir = w1;
            // A text of Shift_JIS and ASCII lines.
            const QString doc = home + QStringLiteral("/docs/big.txt");
            QDir().mkpath(home + QStringLiteral("/docs"));
            {
                QByteArray line = QByteArray("\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x95\xb6\x8f\xcd ") +
                                  QByteArray(90, 'x') + "\r\n";
                QByteArray chunk;
                while (chunk.size() < (1 << 20)) chunk += line;
                QFile f(doc);
                if (!f.open(QIODevice::WriteOnly)) Fail("the document was not written");
                for (int64_t i = 0; i < mib; ++i)
                    if (f.write(chunk.constData(), 1 << 20) != (1 << 20)) Fail("the document was not written");
            }
            MirezaDatas().CurrentChildName = doc;
            ShellDatas().CurrentLoadFileName = doc;
            ShellDatas().CurrentChildCharCode = 1;
            TChildEditorForm* w = form->CreateChildEditor();
            if (!w || !w->DocumentLoaded) Fail("the document did not open");
            w->SaveWhenDeactive();
            QString entry, entryText, sub;
            const QString folder =
                GetWorkFileFolderName(doc, entry, entryText, sub).section(QStringLiteral("<+>"), 0, 0);
            if (folder.isEmpty() || !QFileInfo(folder).isDir()) Fail("no work folder for the document");
            // Kept aside, then the document is closed; each round puts the folder back.
            const QString kept = home + QStringLiteral("/kept");
            if (!Run(QStringLiteral("cp"), {QStringLiteral("-a"), QDir::cleanPath(folder), kept}))
                Fail("the work folder was not kept");
            form->CloseFile(doc);
            QCoreApplication::processEvents();
            if (QFileInfo::exists(folder)) DeleteOwnWorkFolder(folder);
            int files = 0;
            const int64_t bytes = TreeBytes(kept, files);

            MovePanel panel;
            panel.Entry = w2;
            panel.Name = home + QStringLiteral("/docs/moved.txt");
            WorkFilerDatas().WorkFilerForm = &panel;
            // The progress window's pauses (the user reads the finished window) are counted apart.
            double waited = 0;
            const auto pumpWait = EditProgressClock().Wait;
            EditProgressClock().Wait = [&waited, pumpWait](int32_t Ms) {
                QElapsedTimer w;
                w.start();
                pumpWait(Ms);
                waited += double(w.nsecsElapsed()) / 1e6;
            };
            std::vector<double> ours, pauses, theirs;
            const QString sourceDir = QDir::cleanPath(folder);
            for (int r = 0; r < rounds; ++r) {
                if (!Run(QStringLiteral("cp"), {QStringLiteral("-a"), kept, sourceDir}) ||
                    !Run(QStringLiteral("sync"), {}))
                    Fail("the work folder was not put back");
                panel.ShowPanel(wfsMain);
                panel.SetWorkFileListView(false);
                if (panel.GetWorkFileListIndex(doc) < 0) Fail("the panel does not list the work file");
                QElapsedTimer t;
                waited = 0;
                t.start();
                panel.CopyIndWorkDirA(doc, panel.Name, false, w2);
                ours.push_back(double(t.nsecsElapsed()) / 1e6 - waited);
                pauses.push_back(waited);
                if (QFileInfo::exists(sourceDir)) Fail("the move kept its source");
                panel.hide();
                // Clean: the moved folder goes, nothing else is left in either entry.
                QDir(w2).removeRecursively();
                QDir().mkpath(w2);
                if (!Run(QStringLiteral("cp"), {QStringLiteral("-a"), kept, sourceDir}) ||
                    !Run(QStringLiteral("sync"), {}))
                    Fail("the work folder was not put back");
                const QString target = w2 + QStringLiteral("copy");
                t.restart();
                if (!Run(QStringLiteral("cp"), {QStringLiteral("-r"), sourceDir, target}) ||
                    !Run(QStringLiteral("rm"), {QStringLiteral("-r"), sourceDir}))
                    Fail("cp or rm failed");
                theirs.push_back(double(t.nsecsElapsed()) / 1e6);
                QDir(target).removeRecursively();
                Run(QStringLiteral("sync"), {});
            }
            const double o = bench::Percentile(ours, 50), c = bench::Percentile(theirs, 50);
            std::printf("work-file folder of a %lld MiB document: %d files, %.1f MiB\n",
                        static_cast<long long>(mib), files, double(bytes) / 1048576.0);
            std::printf("move from the panel: median %9.1f ms  min %9.1f ms  (without the progress "
                        "window's pauses: median %.0f ms)\n",
                        o, bench::Min(ours), bench::Percentile(pauses, 50));
            std::printf("cp -r + rm -r:       median %9.1f ms  min %9.1f ms\n", c, bench::Min(theirs));
            std::printf("ratio:               %9.2f x\n", c > 0 ? o / c : 0.0);
            std::fflush(stdout);
            WorkFilerDatas().WorkFilerForm = nullptr;
            std::_Exit(0);
        }
    } driver;
    driver.mib = MiB;
    driver.rounds = Rounds;
    return Run_mrza(argc, argv, &driver);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 3 && QByteArray(argv[1]) == "case")
        return runCase(1, argv, QByteArray(argv[2]).toLongLong(), QByteArray(argv[3]).toInt());
    QCoreApplication app(argc, argv);
    const int64_t mib = argc > 1 ? std::max<int64_t>(1, QByteArray(argv[1]).toLongLong()) : 1024;
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 3;
    return bench::RunCaseInFreshHome({QString::number(mib), QString::number(rounds)}, bench::BenchDir() + QStringLiteral("/work_move_XXXXXX"));
}
