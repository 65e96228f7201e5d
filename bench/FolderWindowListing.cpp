// The folder window listing a folder of 10,000 files and 1,000 sub-folders, from the selection in
// the tree to the filled list, beside `ls -l` of the same folder into a file in the same run. Every
// run gets its own temporary home. Prints the median and minimum of the rounds for each and the
// ratio of the medians.
//   bench_folder_window_listing [rounds, default 7] [files, default 10000] [folders, default 1000]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchHome.h"
#include "BenchSupport.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "tools/FolderF.h"
#include "foundation/M_ComCtrls.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const int files = argc > 2 ? std::max(1, atoi(argv[2])) : 10000;
    const int folders = argc > 3 ? std::max(0, atoi(argv[3])) : 1000;
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/mrza-bench-XXXXXX"));
    if (!home.isValid()) return 1;
    bench::UseBenchHome(home.path());

    const QString big = home.path() + QStringLiteral("/big");
    const QString other = home.path() + QStringLiteral("/other");
    QDir().mkpath(other);
    for (int i = 0; i < folders; ++i) QDir().mkpath(big + QStringLiteral("/sub%1").arg(i, 4, 10, QChar(u'0')));
    for (int i = 0; i < files; ++i) {
        QFile f(big + QStringLiteral("/file%1.txt").arg(i, 5, 10, QChar(u'0')));
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write("some text\n");
    }
    const int expected = files + folders;

    auto* form = new TFolderForm;
    form->InitDir = other;
    form->ControlRegPath = QStringLiteral("Bench");
    form->show();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();

    std::vector<double> window, ls;
    const QString listing = home.path() + QStringLiteral("/ls.txt");
    for (int r = 0; r < rounds; ++r) {
        // Away from the folder first, so that each round lists it anew.
        form->SetTreePath(other);
        form->DoSelectFolder();
        QElapsedTimer t;
        t.start();
        form->SetTreePath(big);
        form->DoSelectFolder();
        window.push_back(bench::Ms(t));
        if (form->FileListView->Count() != expected) {
            std::fprintf(stderr, "listed %d rows, expected %d\n", form->FileListView->Count(), expected);
            return 1;
        }
        QProcess p;
        p.setStandardOutputFile(listing);
        t.restart();
        p.start(QStringLiteral("ls"), {QStringLiteral("-l"), big});
        p.waitForFinished(-1);
        ls.push_back(bench::Ms(t));
    }
    form->CancelBtn->click();
    delete form;
    RegisClose();
    const double a = bench::Percentile(window, 0.5), b = bench::Percentile(ls, 0.5);
    std::printf("folder window: median %.1f ms, min %.1f ms\n", a, bench::Min(window));
    std::printf("ls -l:         median %.1f ms, min %.1f ms\n", b, bench::Min(ls));
    std::printf("ratio (medians): %.2f\n", a / b);
    return 0;
}
