// The clean-up program's deletions over two individual work folders holding 1,000 work-file folders
// (about 1 GiB in all), beside `rm -r` of the same two trees. Each round copies one generated tree
// with `cp -a` and runs `sync` before each side, so both find the same page cache. Prints the median
// of the rounds for each and the ratio.
//   bench_clean_up [rounds, default 3] [work-file folders, default 1000] [MiB in all, default 1024]
// The trees are made in MRZA_BENCH_DIR (default /tmp/mrza_bench) and removed at the end.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "cleanup/CleanUp.h"
#include "platform/Registry.h"

namespace {

[[noreturn]] void Fail(const char* What) {
    std::fprintf(stderr, "%s\n", What);
    std::exit(3);
}

bool Run(const QString& Program, const QStringList& Arguments) {
    QProcess p;
    p.start(Program, Arguments);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The work-file folders of documents as the editor leaves them: the information file, a few work
// files and a swap folder of Str<N> files carrying most of the bytes; half in each work folder.
bool WriteTree(const QString& Root, int Folders, int64_t TotalMiB) {
    const int64_t each = TotalMiB * 1024 * 1024 / Folders;
    const int swaps = 8;
    QByteArray block(int(each / swaps), 'x');
    for (int i = 0; i < Folders; ++i) {
        const QString time = QDateTime(QDate(2026, 1, 1), QTime(12, 0)).addSecs(i).toString(QStringLiteral("yyMMddHHmmss"));
        const QString stamp = QString::number((time + QStringLiteral("000")).toLongLong(), 36);
        const QString dir = Root + (i % 2 ? QStringLiteral("/w2/") : QStringLiteral("/w1/")) + stamp;
        if (!QDir().mkpath(dir + QStringLiteral("/Dir1"))) return false;
        for (const char* name : {"FileInfo.dat", "BookMark.wrk", "OpenFileInfo.wrk"}) {
            QFile f(dir + u'/' + QString::fromLatin1(name));
            if (!f.open(QIODevice::WriteOnly) || f.write("[DataInfo]\r\n") < 0) return false;
        }
        for (int k = 0; k < swaps; ++k) {
            block[k] = char('a' + (i + k) % 26);
            QFile f(dir + QStringLiteral("/Dir1/Str%1.wrk").arg(k));
            if (!f.open(QIODevice::WriteOnly) || f.write(block) != block.size()) return false;
        }
    }
    return true;
}

double Median(std::vector<double> V) {
    std::sort(V.begin(), V.end());
    return V[V.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int folders = argc > 2 ? std::max(2, std::atoi(argv[2])) : 1000;
    const int64_t mib = argc > 3 ? std::max<int64_t>(1, QByteArray(argv[3]).toLongLong()) : 1024;
    QCoreApplication app(argc, argv);
    QDir().mkpath(bench::BenchDir());
    QTemporaryDir base(bench::BenchDir() + QStringLiteral("/clean_up_XXXXXX"));
    if (!base.isValid()) Fail("the bench folder was not made");
    qputenv("MRZA_HOME", QFile::encodeName(base.path() + QStringLiteral("/home")));
    const QString tree = base.path() + QStringLiteral("/tree"), work = base.path() + QStringLiteral("/work");
    if (!WriteTree(tree, folders, mib)) Fail("the tree was not written");

    const QString lists = QStringLiteral("Software\\mrza64_X\\Data\\CommonOption\\WorkDirs");
    plat::Registry::CreateKey(lists);
    plat::Registry::WriteInteger(lists, u"Count", 2);
    plat::Registry::WriteString(lists, u"0", work + QStringLiteral("/w1"));
    plat::Registry::WriteString(lists, u"1", work + QStringLiteral("/w2"));

    const QString cp = QStringLiteral("cp"), rm = QStringLiteral("rm"), sync = QStringLiteral("sync");
    std::vector<double> own, plain;
    for (int r = 0; r < rounds; ++r) {
        if (!Run(cp, {QStringLiteral("-a"), tree, work}) || !Run(sync, {})) Fail("cp failed");
        QElapsedTimer t;
        t.start();
        const QStringList stayed = DeleteCleanUpFolders(ReadCleanUpFolders());
        own.push_back(bench::Ms(t));
        if (!stayed.isEmpty() || QFileInfo::exists(work + QStringLiteral("/w1"))) Fail("the clean-up left files");
        if (!Run(rm, {QStringLiteral("-r"), work}) || !Run(cp, {QStringLiteral("-a"), tree, work}) || !Run(sync, {}))
            Fail("cp failed");
        t.start();
        if (!Run(rm, {QStringLiteral("-r"), work + QStringLiteral("/w1"), work + QStringLiteral("/w2")}))
            Fail("rm failed");
        plain.push_back(bench::Ms(t));
        Run(rm, {QStringLiteral("-r"), work});
    }
    const double o = Median(own), p = Median(plain);
    std::printf("%d work-file folders, %lld MiB, median of %d rounds\n", folders, static_cast<long long>(mib), rounds);
    std::printf("clean-up %.0f ms, rm -r %.0f ms, ratio %.3f\n", o, p, o / p);
    return 0;
}
