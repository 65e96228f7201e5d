// The browse dialog of the open command (the non-native file dialog) listing a folder of 10,000
// files until every entry is in its list, beside `ls -l` of the same folder, in the same run.
//   bench_open_dialog_list [files, default 10000] [runs, default 3]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"

namespace {

double timeLs(const QString& dir) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("ls"), {QStringLiteral("-l"), dir});
    p.waitForFinished(-1);
    return double(t.nsecsElapsed()) / 1e6;
}

// Opens the dialog on the folder and waits until its model holds every file.
double timeDialog(const QString& dir, int files) {
    QElapsedTimer t;
    t.start();
    QFileDialog dialog(nullptr, QStringLiteral("ファイルを開く"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(dir);
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model) return -1;
    while (model->rowCount(model->index(dir)) < files) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (t.elapsed() > 120000) return -1;
    }
    QCoreApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int files = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10000;
    const int runs = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 3;
    QTemporaryDir root(bench::BenchDir() + QStringLiteral("/browse-XXXXXX"));
    const QString dir = root.path() + QStringLiteral("/files");
    QDir().mkpath(dir);
    for (int i = 0; i < files; ++i) {
        QFile f(dir + QStringLiteral("/file%1.txt").arg(i, 5, 10, QLatin1Char('0')));
        if (f.open(QIODevice::WriteOnly)) f.write("text\r\n");
    }
    std::vector<double> ls, dialog;
    for (int i = 0; i < runs; ++i) {
        ls.push_back(timeLs(dir));
        dialog.push_back(timeDialog(dir, files));
    }
    const double l = bench::Min(ls), d = bench::Min(dialog);
    std::printf("%d files, best of %d\n", files, runs);
    std::printf("ls -l                    %10.1f ms\n", l);
    std::printf("browse dialog listed     %10.1f ms   %.2f x ls -l\n", d, d / l);
    return 0;
}
