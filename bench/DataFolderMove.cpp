// Moving a data folder of about 1 GB in 10,000 files to a new place, as the common options do when
// the data folder's path changes (copy, check, delete the old folder's own entries), beside
// `cp -a` of the same tree followed by `rm -r` of the source. Each round starts from a fresh copy of
// one generated tree, after `sync`, so that both sides find the same page cache. Prints the median of
// the rounds for each and the ratio.
//   bench_data_folder_move [rounds, default 3] [files, default 10000] [MB in all, default 1000]
// The trees are made in MRZA_BENCH_DIR (default /tmp/mrza_bench) and removed at the end.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "EditorMainF.h"
#include "Mireza_Run.h"
#include "foundation/Mireza_Datas.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::fflush(stderr);
    std::_Exit(3);
}

double Ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

bool Run(const QString& Program, const QStringList& Arguments) {
    QProcess p;
    p.start(Program, Arguments);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The tree of a data folder in use: the four own sub-folders and five instance folders share the
// files, a few sit at the top.
bool WriteTree(const QString& Root, int Files, int64_t TotalMB) {
    const QStringList folders = {
        QStringLiteral("Option"), QStringLiteral("ComboBox"), QStringLiteral("SearchWord"),
        QStringLiteral("Init"),   QStringLiteral("1"),        QStringLiteral("2"),
        QStringLiteral("3"),      QStringLiteral("4"),        QStringLiteral("5")};
    for (const QString& f : folders)
        if (!QDir().mkpath(Root + u'/' + f + QStringLiteral("/sub"))) return false;
    const int64_t each = TotalMB * 1024 * 1024 / Files;
    QByteArray block(int(each), 'x');
    for (int i = 0; i < Files; ++i) {
        for (int k = 0; k < block.size(); k += 4096)
            block[k] = char('a' + (i + k) % 26);
        const QString dir =
            i < 10 ? Root
                   : Root + u'/' + folders[i % folders.size()] + (i % 2 ? QStringLiteral("/sub") : QString());
        QFile out(dir + QStringLiteral("/file%1.dat").arg(i, 5, 10, QChar(u'0')));
        if (!out.open(QIODevice::WriteOnly) || out.write(block) != block.size()) return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int files = argc > 2 ? std::max(10, std::atoi(argv[2])) : 10000;
    const int64_t mb = argc > 3 ? std::max<int64_t>(1, QByteArray(argv[3]).toLongLong()) : 1000;
    QTemporaryDir home(bench::BenchDir() + QStringLiteral("/data_move_XXXXXX"));
    if (!home.isValid()) Fail("the home folder was not made");
    qputenv("MRZA_HOME", (home.path() + QStringLiteral("/home")).toLocal8Bit());
    qputenv("MRZA_UNATTENDED", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    struct Driver : TRunDriver {
        int rounds = 3, files = 10000;
        int64_t mb = 1000;
        QString dir;
        void FirstPainted(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [this, form] {
                const QString tree = dir + QStringLiteral("/tree"), src = dir + QStringLiteral("/src"),
                              dst = dir + QStringLiteral("/dst");
                if (!WriteTree(tree, files, mb)) Fail("the tree was not written");
                const QString cp = QStringLiteral("cp"), rm = QStringLiteral("rm"),
                              sync = QStringLiteral("sync");
                const QString keep = MirezaDatas().AppDataDir;
                std::vector<double> ours, theirs;
                for (int r = 0; r < rounds; ++r) {
                    // The program's move.
                    if (!Run(cp, {QStringLiteral("-a"), tree, src}) || !Run(sync, {})) Fail("cp failed");
                    QElapsedTimer t;
                    t.start();
                    if (!form->MoveAppDataDirFile(src, dst)) Fail("the move failed");
                    ours.push_back(Ms(t));
                    if (!QDir(src).isEmpty() || !QDir(dst).exists())
                        Fail("the move left the old folder's files");
                    MirezaDatas().AppDataDir = keep;
                    if (!Run(rm, {QStringLiteral("-r"), src, dst}) || !Run(sync, {})) Fail("rm failed");
                    // cp -a and rm -r of the same tree.
                    if (!Run(cp, {QStringLiteral("-a"), tree, src}) || !Run(sync, {})) Fail("cp failed");
                    t.restart();
                    if (!Run(cp, {QStringLiteral("-a"), src, dst}) || !Run(rm, {QStringLiteral("-r"), src}))
                        Fail("cp or rm failed");
                    theirs.push_back(Ms(t));
                    if (!Run(rm, {QStringLiteral("-r"), dst}) || !Run(sync, {})) Fail("rm failed");
                }
                const double o = bench::Percentile(ours, 0.5), c = bench::Percentile(theirs, 0.5);
                std::printf("data folder of %d files, %lld MB, median of %d rounds\n", files,
                            static_cast<long long>(mb), rounds);
                std::printf("move %.0f ms, cp -a + rm -r %.0f ms, ratio %.3f\n", o, c, o / c);
                std::fflush(stdout);
                QDir(dir).removeRecursively();
                std::_Exit(0);
            });
        }
    } driver;
    driver.rounds = rounds;
    driver.files = files;
    driver.mb = mb;
    driver.dir = home.path();
    return Run_mrza(1, argv, &driver);
}
