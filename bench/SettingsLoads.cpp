// Loads that once grew with the square of their size, each at 1x, 10x and 100x of its base size, with
// the time per row so that a linear load shows the same figure at every size:
// 1. a defined search set (".dds") of --rows, 10 x --rows and 100 x --rows file rows loaded into the
//    defined-search list (filled, numbered and measured as the dialog shows it);
// 2. a settings file of --keys, 10 x --keys and 100 x --keys names made of supplementary-plane
//    characters, loaded and every name looked up.
// Each figure is the least of --runs runs.
//   bench_settings_loads [--rows=200] [--keys=2000] [--runs=3]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_IniFiles.h"
#include "search/DefinedSearchFileInfo.h"

namespace {

// Seconds of the least of Runs runs of F.
double Least(int64_t Runs, const std::function<void()>& F) {
    std::vector<double> secs;
    for (int64_t r = 0; r < Runs; ++r) {
        QElapsedTimer t;
        t.start();
        F();
        secs.push_back(double(t.nsecsElapsed()) / 1e9);
    }
    return bench::Min(secs);
}

void Print(const char* What, int64_t Scale, int64_t Rows, double Secs) {
    std::printf("%-22s %4lldx %8lld rows %9.3f s %9.2f us/row\n", What, (long long)Scale, (long long)Rows, Secs,
                Secs * 1e6 / double(Rows));
}

// A set file of Rows file rows over the Files files of Folder.
QString WriteSet(const QString& Dir, const QString& Folder, int64_t Files, int64_t Rows) {
    const QString set = Dir + QStringLiteral("/set_%1.dds").arg(Rows);
    QFile::remove(set);
    TM_MemIniFile ini(set);
    ini.WriteInteger(QStringLiteral("DataInfo"), QStringLiteral("ListCount"), int32_t(Rows));
    for (int64_t i = 1; i <= Rows; ++i) {
        const QString section = QStringLiteral("FileInfo%1").arg(i);
        ini.WriteBool(section, QStringLiteral("Check"), true);
        ini.WriteString(section, QStringLiteral("No"), QString::number(i));
        ini.WriteString(section, QStringLiteral("DoSearch"), QStringLiteral("○"));
        ini.WriteString(section, QStringLiteral("IsFile"), QStringLiteral("F"));
        ini.WriteString(section, QStringLiteral("FileName"), QStringLiteral("文書%1.txt").arg(i % Files));
        ini.WriteString(section, QStringLiteral("Dir"), Folder + u'/');
        ini.WriteString(section, QStringLiteral("ExtractFileMask"), QString());
        ini.WriteString(section, QStringLiteral("CC_No"), QStringLiteral("0"));
        ini.WriteString(section, QStringLiteral("Option"), QStringLiteral("00"));
    }
    ini.UpdateFile(false);
    return set;
}

// Key I's name: two characters of the supplementary planes and a number.
QString WideName(int64_t I) {
    return QString::fromUcs4(std::u32string{char32_t(0x20000 + I % 40000), char32_t(0x1F600 + I % 64)}.c_str()) +
           QString::number(I);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int64_t rows = 200, keys = 2000, runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0) rows = std::max<int64_t>(1, std::atoll(argv[i] + 7));
        if (std::strncmp(argv[i], "--keys=", 7) == 0) keys = std::max<int64_t>(1, std::atoll(argv[i] + 7));
        if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max<int64_t>(1, std::atoll(argv[i] + 7));
    }
    QApplication app(argc, argv);
    const QString dir = bench::BenchDir() + QStringLiteral("/settings_loads");
    QDir(dir).removeRecursively();
    const QString folder = dir + QStringLiteral("/files");
    QDir().mkpath(folder);
    const int64_t files = 100;
    for (int64_t i = 0; i < files; ++i) {
        QFile f(folder + QStringLiteral("/文書%1.txt").arg(i));
        if (f.open(QIODevice::WriteOnly)) f.write("text\r\n");
    }

    // 1. Defined search sets.
    for (const int64_t scale : {1, 10, 100}) {
        const int64_t n = rows * scale;
        const QString set = WriteSet(dir, folder, files, n);
        bench::ReadIntoCache(set);
        int64_t shown = 0;
        const double secs = Least(runs, [&] {
            TM_ListView view;
            view.SetCheckboxes(true);
            TDefinedSearchFileList list;
            list.ListView = &view;
            list.SetColumns(DS_DefaultColumnInfos());
            list.LoadFileInfoA(set, nullptr);
            shown = view.Count();
        });
        if (shown != n) std::fprintf(stderr, "set of %lld rows showed %lld\n", (long long)n, (long long)shown);
        Print("defined set load", scale, n, secs);
    }

    // 2. Settings files of supplementary-plane names.
    for (const int64_t scale : {1, 10, 100}) {
        const int64_t n = keys * scale;
        const QString file = dir + QStringLiteral("/wide_%1.ini").arg(n);
        {
            TM_MemIniFile ini(file);
            for (int64_t i = 0; i < n; ++i) ini.AppendString(QStringLiteral("S"), WideName(i), QString::number(i));
            ini.UpdateFile(false);
        }
        bench::ReadIntoCache(file);
        int64_t found = 0;
        const double secs = Least(runs, [&] {
            const TM_MemIniFile ini(file);
            found = 0;
            for (int64_t i = 0; i < n; ++i) found += ini.ValueExists(QStringLiteral("S"), WideName(i));
        });
        if (found != n) std::fprintf(stderr, "%lld of %lld names found\n", (long long)found, (long long)n);
        Print("wide names load+find", scale, n, secs);
    }
    std::printf("peak resident  %lld MiB\n", (long long)(bench::ReadVmHWMkB() >> 10));
    QDir(dir).removeRecursively();
    return 0;
}
