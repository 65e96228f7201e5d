// Showing the individual work folder list with 10 entries holding 1,000 work-file folders in all,
// every row's "WFF" and "Open" counted, beside reading the same 1,000 FileInfo.dat files whole in a
// plain loop, in the same run. The work files are copies of one the program wrote for a real
// document, each naming its own file. The run is a fresh process of this program started the way
// the editor starts, in a temporary home; it prints the medians and their ratio.
//   bench_ind_work_dir_listing [work files, default 1000] [rounds, default 9]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "BenchHome.h"
#include "BenchSupport.h"
#include "BenchWorkFiles.h"
#include "EditorMainF.h"
#include "Mireza_Run.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Datas.h"
#include "settings/CommonOptionF.h"
#include "workfolders/IndWorkDirF.h"
#include "workfolders/WorkFilerF.h"

namespace {

constexpr int kEntries = 10;

int runCase(int argc, char** argv, int Count, int Rounds) {
    struct Driver : TRunDriver {
        int count = 0, rounds = 0;
        void FirstPainted(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [this, form] { measure(form); });
        }
        void measure(TEditorMainForm* form) {
            const QString home = qEnvironmentVariable("MRZA_HOME");
            QStringList entries;
            for (int i = 0; i < kEntries; ++i) {
                entries << home + QStringLiteral("/wf%1/").arg(i);
                QDir().mkpath(entries.last());
            }
            CommonOptionForm()->FWorkDirList = entries;
            MirezaDatas().CurrentIndWorkDir = entries.first();
            qint64 infoSize = 0;
            const QStringList infos = bench::WriteWorkFileCopies(form, home, entries, count, infoSize);
            form->ShowWorkFilerForm();
            TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
            if (!panel) {
                std::fprintf(stderr, "no work-file panel\n");
                std::_Exit(3);
            }
            std::vector<double> listing, reload, plain;
            int64_t counted = 0, bytes = 0;
            int rows = 0;
            for (int r = 0; r < rounds; ++r) {
                QElapsedTimer t;
                t.start();
                panel->WorkDirEditBtnClick();
                TIndWorkDirForm* list = panel->IndWorkDirForm;
                listing.push_back(bench::Ms(t));
                if (!list) {
                    std::fprintf(stderr, "the list window did not open\n");
                    std::_Exit(3);
                }
                // The list alone, read again as "現状" does.
                t.restart();
                list->LoadListInfo();
                reload.push_back(bench::Ms(t));
                rows = list->IndWorkDirListView->Count();
                counted = 0;
                for (int i = 0; i < rows; ++i)
                    counted += list->Cell(i, TIndWorkDirForm::kWFFCol).remove(u',').toLongLong();
                list->close();
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                t.restart();
                bytes = bench::ReadWhole(infos);
                plain.push_back(bench::Ms(t));
            }
            const double a = bench::Percentile(listing, 50), p = bench::Percentile(plain, 50);
            std::printf("rows / work-file folders counted:  %d / %lld (of %d; FileInfo.dat %lld bytes each)\n", rows,
                        (long long)counted, count, (long long)infoSize);
            std::printf("showing the list window:           median %8.2f ms  min %8.2f ms\n", a, bench::Min(listing));
            std::printf("reading the list again (現状):     median %8.2f ms  min %8.2f ms\n",
                        bench::Percentile(reload, 50), bench::Min(reload));
            std::printf("reading the FileInfo.dat files:    median %8.2f ms  min %8.2f ms  (%lld bytes)\n", p,
                        bench::Min(plain), (long long)bytes);
            std::printf("ratio:                             %8.2f x\n", p > 0 ? a / p : 0.0);
            std::fflush(stdout);
            std::_Exit(rows == kEntries && counted == count ? 0 : 4);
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
    const int count = argc > 1 ? std::max(kEntries, QByteArray(argv[1]).toInt()) : 1000;
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 9;
    return bench::RunCaseInFreshHome({QString::number(count), QString::number(rounds)});
}
