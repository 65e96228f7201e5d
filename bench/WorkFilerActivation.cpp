// The main window's activation with 1,000 work files in two individual work folders, up to the
// work-file panel's rebuilt list, beside reading the same 1,000 FileInfo.dat files whole in a plain
// loop, in the same run. The work files are copies of one the program wrote for a real document,
// each naming its own file. The run is a fresh process of this program started the way the editor
// starts, in a temporary home; it prints the medians and their ratio.
//   bench_work_filer_activation [work files, default 1000] [rounds, default 9]
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "BenchHome.h"
#include "BenchSupport.h"
#include "BenchWorkFiles.h"
#include "EditorMainF.h"
#include "Mireza_Run.h"
#include "documents/ChildEditorF.h"
#include "foundation/Mireza_Datas.h"
#include "settings/CommonOptionF.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Mireza_Datas.h"
#include "workfolders/WorkFilerF.h"

namespace {

int runCase(int argc, char** argv, int Count, int Rounds) {
    struct Driver : TRunDriver {
        int count = 0, rounds = 0;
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
            // One real document gives the work folder every copy is made from; half the copies in
            // each folder, each naming a file of its own.
            qint64 infoSize = 0;
            const QStringList infos = bench::WriteWorkFileCopies(form, home, {w1, w2}, count, infoSize);

            TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
            std::vector<double> activation, plain;
            size_t rows = 0;
            int64_t bytes = 0;
            for (int r = 0; r < rounds; ++r) {
                QElapsedTimer t;
                t.start();
                form->AppActivate();
                activation.push_back(double(t.nsecsElapsed()) / 1e6);
                rows = panel ? panel->WorkFileListView.size() : 0;
                t.restart();
                bytes = bench::ReadWhole(infos);
                plain.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            const double a = bench::Percentile(activation, 50), p = bench::Percentile(plain, 50);
            std::printf("work files listed:                 %zu (of %d; FileInfo.dat %lld bytes each)\n", rows, count,
                        (long long)infoSize);
            std::printf("activation to the rebuilt list:    median %8.2f ms  min %8.2f ms\n", a, bench::Min(activation));
            std::printf("reading the FileInfo.dat files:    median %8.2f ms  min %8.2f ms  (%lld bytes)\n", p,
                        bench::Min(plain), (long long)bytes);
            std::printf("ratio:                             %8.2f x\n", p > 0 ? a / p : 0.0);
            std::fflush(stdout);
            std::_Exit(rows == size_t(count) ? 0 : 4);
        }
    } driver;
    driver.count = Count;
    driver.rounds = Rounds;
    return Run_mrza(argc, argv, &driver);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 3 && QByteArray(argv[1]) == "case")
        return runCase(1, argv, QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(2, QByteArray(argv[1]).toInt()) : 1000;
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 9;
    return bench::RunCaseInFreshHome({QString::number(count), QString::number(rounds)});
}
