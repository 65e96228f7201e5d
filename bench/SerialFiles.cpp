// Joined and divided files against the plain tools on the same bytes:
// - a joined open of N Shift_JIS files of M MiB each, read into one document and painted once,
//   beside `cat` of the same files into one file in the same folder;
// - a divided save of a large Shift_JIS document into pieces of 10 MiB (10,485,759 bytes each at
//   most), beside `split -C 10M` of its file.
// Every run starts from warm sources and flushed writes (sync). The writers end alike: the divided
// save makes each piece durable itself, so `split` is followed by `sync` of its pieces; neither the
// joined open (whose swap files are the program's own work) nor `cat` syncs. Each program run is a
// fresh process; the document for the save is loaded untimed.
//   bench_serial_files [--files=100] [--mb=10] [--save-mb=1024] [google benchmark flags]
// Generated files live in $MRZA_BENCH_DIR (default /tmp/mrza_bench); outputs are deleted at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_Datas.h"
#include "Editors_Load.h"
#include "Editors_Save.h"
#include "platform/CodePages.h"

namespace {

using namespace bench;

std::string g_self;
int g_files = 100;
int64_t g_mb = 10;
int64_t g_saveMb = 1024;

void WarmCache(const QStringList& files) {
    for (const QString& name : files) ReadIntoCache(name);
}

// N copies of a generated M MiB Shift_JIS file in their own folder.
QStringList JoinSources() {
    const QString src = GenerateJapanese(g_mb, plat::CP_SJIS);
    const QString dir = BenchDir() + QStringLiteral("/serial_%1x%2MB").arg(g_files).arg(g_mb);
    QDir().mkpath(dir);
    QStringList files;
    for (int i = 0; i < g_files; ++i) {
        const QString name = dir + QStringLiteral("/part%1.txt").arg(i, 3, 10, QLatin1Char('0'));
        if (QFileInfo(name).size() != QFileInfo(src).size()) {
            QFile::remove(name);
            QFile::copy(src, name);
        }
        files << name;
    }
    return files;
}

// The child: the joined open of `files` into a document over `work`, then one paint.
int JoinOnly(const QStringList& files, const QString& work) {
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TCustomEditor ed;
    ed.resize(800, 600);
    TCommonData& c = *ed.FCommon;
    PrepareDocument(ed, work, files.front());
    c.C_CurrentCharCode = ccShift_JIS;
    ::sync();
    const CpuTimes cpu0 = Cpu(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    TSerialFilesInfo info;
    for (const QString& f : files) info.SF_SerialFiles.push_back({f, ccShift_JIS, -10});
    bool ok = CalcSerialFilesInfo(&ed, info);
    EditorsDatas().UseSerialFilesInfo = &info;
    c.C_TotalFileSize = info.SF_FileSize;
    Open_OpenFile(&ed);
    ok = ok && LoadAllFile(&ed, files.front(), ccShift_JIS, 0, 3, true, 0, -1, false, nullptr);
    SetLinesInfoFromFile(&ed);
    Close_OpenFile(&ed);
    EditorsDatas().UseSerialFilesInfo = nullptr;
    FullPaint(ed);
    const int64_t ns = t.nsecsElapsed();
    // Every character of the files is in the document (two bytes of Shift_JIS at most per character).
    ok = ok && c.C_LastCharIndex * 2 >= info.SF_FileSize - int64_t(files.size());
    PrintChildFigures(ok, ns, cpu0, Cpu(RUSAGE_SELF));
    QDir(work).removeRecursively();
    return 0;
}

// The child: loads `file` (untimed), then saves it divided in pieces of 10 MiB as `out`.
int SaveOnly(const QString& file, const QString& work, const QString& out) {
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TCustomEditor ed;
    TCommonData& c = *ed.FCommon;
    PrepareDocument(ed, work, file);
    const bool loaded = LoadDocument(ed, file, ccShift_JIS);
    c.C_CurrentCharCode = ccShift_JIS;
    ::sync();
    const CpuTimes cpu0 = Cpu(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    EditorsDatas().DividedSaving = true;
    SaveFile(&ed, ccShift_JIS, 123, 0, out, int64_t(10) * 1048576 - 1, true, true);
    EditorsDatas().DividedSaving = false;
    const int64_t ns = t.nsecsElapsed();
    PrintChildFigures(loaded && c.C_FileSaved, ns, cpu0, Cpu(RUSAGE_SELF));
    QDir(work).removeRecursively();
    return 0;
}

void BM_Cat(benchmark::State& state) {
    const QStringList files = JoinSources();
    const QString out = QFileInfo(files.front()).path() + QStringLiteral("/joined.out");
    for (auto _ : state) {
        QFile::remove(out);
        WarmCache(files);
        ::sync();
        QElapsedTimer t;
        t.start();
        QProcess cat;
        cat.setStandardOutputFile(out);
        cat.start(QStringLiteral("cat"), files);
        cat.waitForFinished(-1);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if (cat.exitCode() != 0) state.SkipWithError("cat failed");
    }
    QFile::remove(out);
}

void BM_JoinedOpen(benchmark::State& state) {
    const QStringList files = JoinSources();
    const QString work = BenchDir() + QStringLiteral("/serial_work");
    for (auto _ : state) {
        WarmCache(files);
        ::sync();
        if (!RunMeasuringChild(state, g_self, QStringList{QStringLiteral("--join-only"), work} + files, "joined open failed")) break;
    }
}

QString SaveSource() {
    return GenerateJapanese(g_saveMb, plat::CP_SJIS);
}

void BM_Split(benchmark::State& state) {
    const QString src = SaveSource();
    const QString dir = BenchDir() + QStringLiteral("/split_out");
    for (auto _ : state) {
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        WarmCache({src});
        ::sync();
        QElapsedTimer t;
        t.start();
        int rc = QProcess::execute(QStringLiteral("split"),
                                   {QStringLiteral("-C"), QStringLiteral("10M"), src, dir + QStringLiteral("/piece")});
        QStringList pieces;
        for (const QString& n : QDir(dir).entryList(QDir::Files)) pieces << dir + u'/' + n;
        if (rc == 0) rc = QProcess::execute(QStringLiteral("sync"), pieces);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if (rc != 0) state.SkipWithError("split failed");
    }
    QDir(dir).removeRecursively();
}

void BM_DividedSave(benchmark::State& state) {
    const QString src = SaveSource();
    const QString work = BenchDir() + QStringLiteral("/divided_work");
    const QString dir = BenchDir() + QStringLiteral("/divided_out");
    for (auto _ : state) {
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        WarmCache({src});
        ::sync();
        if (!RunMeasuringChild(state, g_self, {QStringLiteral("--save-only"), src, work, dir + QStringLiteral("/piece.txt")},
                                "divided save failed"))
            break;
    }
    QDir(dir).removeRecursively();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 4 && std::strcmp(argv[1], "--join-only") == 0) {
        QApplication app(argc, argv);
        QStringList files;
        for (int i = 3; i < argc; ++i) files << QString::fromLocal8Bit(argv[i]);
        return JoinOnly(files, QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 5 && std::strcmp(argv[1], "--save-only") == 0) {
        QApplication app(argc, argv);
        return SaveOnly(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                        QString::fromLocal8Bit(argv[4]));
    }
    g_self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--files=", 8) == 0)
            g_files = std::atoi(argv[i] + 8);
        else if (std::strncmp(argv[i], "--mb=", 5) == 0)
            g_mb = std::atoll(argv[i] + 5);
        else if (std::strncmp(argv[i], "--save-mb=", 10) == 0)
            g_saveMb = std::atoll(argv[i] + 10);
        else
            rest.push_back(argv[i]);
    }
    int rc = int(rest.size());
    QCoreApplication app(rc, rest.data());
    for (const auto& [name, fn] : {std::pair{"cat", &BM_Cat}, std::pair{"joined_open", &BM_JoinedOpen},
                                   std::pair{"split", &BM_Split}, std::pair{"divided_save", &BM_DividedSave}})
        benchmark::RegisterBenchmark(name, fn)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->ComputeStatistics("min", Min)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&rc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
