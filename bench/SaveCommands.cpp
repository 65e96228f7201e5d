// The save commands on a large document loaded from Shift_JIS: the overwrite command (the pane's
// save to the document's own file) and the save-as command's save in UTF-8 (the save under the name
// the dialog gave, with the command's bookkeeping), each beside the store's own save of the same
// document and the plain tools doing the same bytes: `cp --reflink=never` of the source file and
// `iconv -f CP932 -t UTF-8` of it. Every writer ends with its output made durable
// (the save's own fsync; `sync FILE` after the tools), and every run starts from a warm source and
// flushed writes. Each save runs in a fresh process that loads the document untimed, resets its
// peak resident memory (clear_refs 5) and then saves, so VmHWM is the save's own. Beside wall time
// each run reports the user and system CPU time it used (the save's own; the tools' whole processes),
// and every figure has its minimum and median over the repetitions.
//   bench_save_commands [--mb=10,100,1024] [google benchmark flags]
// The source file is generated in $MRZA_BENCH_DIR (default /tmp/mrza_bench) and deleted at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Load.h"
#include "Editors_Save.h"
#include "editor/editing/Editors_FileOpe.h"
#include "platform/CodePages.h"
#include "BenchDocument.h"
#include "BenchSupport.h"

namespace {

using namespace bench;

void ReportCpu(benchmark::State& state, int64_t userNs, int64_t sysNs)
{
    state.counters["user_ms"] = double(userNs) / 1e6;
    state.counters["sys_ms"] = double(sysNs) / 1e6;
}

// Japanese text with some ASCII, 80 characters a line, CR LF line ends, about `mb` MiB of Shift_JIS.
QString Generate(int64_t mb)
{
    const QString name = bench::BenchDir() + QStringLiteral("/cmd_src_%1MB_sjis.txt").arg(mb);
    const QString pool = QStringLiteral(
        "日本語の文章を保存するときの速さを測るための試験用の文字列です。ひらがなとカタカナと漢字が混ざっています。"
        "Editor saves text 0123456789 ABCDEFG abcdefg 東京大阪名古屋札幌福岡横浜神戸京都");
    return bench::WriteGeneratedText(name, mb, plat::CP_SJIS, pool);
}

void WarmCache(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return;
    std::vector<char> buf(8 << 20);
    while (f.read(buf.data(), qint64(buf.size())) > 0) {
    }
}

// How a child saves: the store's save in a code, or one of the commands.
enum SaveWay { swStore = 0, swOverwriteCommand = 1, swSaveAsCommand = 2 };

// The child: loads the file into `work` (untimed), then saves it to `out` in `code` the `way` says.
int SaveOnly(const QString& file, int code, const QString& work, const QString& out, int way)
{
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TCustomEditor ed;
    TCommonData& c = *ed.FCommon;
    bench::PrepareDocument(ed, work, file);
    const bool loaded = bench::LoadDocument(ed, file, ccShift_JIS);
    c.C_CurrentCharCode = ccShift_JIS;
    WarmCache(work);
    ::sync();
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly)) clear.write("5");
    }
    const CpuTimes cpu0 = Cpu(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    bool saved = false;
    if (way == swOverwriteCommand) {
        // The document's own file is the target of the overwrite.
        c.C_CurrentFileName = out;
        c.C_FileNamed = true;
        c.C_FileChangeCount = 1;
        saved = SaveMenu(&ed);
    } else if (way == swSaveAsCommand) {
        c.C_FileChangeCount = 1;
        ed.SaveAsFile(TCharacterCodeType(code), -1, 3, out, true);
        saved = FinishSaveCommand(&ed);
    } else {
        SaveFile(&ed, TCharacterCodeType(code), 123, 0, out, 1125899906842623LL, false, true);
        saved = c.C_FileSaved;
    }
    const int64_t ns = t.nsecsElapsed();
    const CpuTimes cpu1 = Cpu(RUSAGE_SELF);
    std::printf("ok=%d ns=%lld hwm_kb=%lld user_ns=%lld sys_ns=%lld\n", loaded && saved ? 1 : 0,
                (long long)ns, (long long)ReadVmHWMkB(), (long long)(cpu1.user - cpu0.user),
                (long long)(cpu1.sys - cpu0.sys));
    QDir(work).removeRecursively();
    return 0;
}

std::string g_self;

void Report(benchmark::State& state, const QString& src, double secs)
{
    state.SetIterationTime(secs);
    state.counters["MB_per_s"] = double(QFileInfo(src).size()) / (1024.0 * 1024.0) / secs;
}

// A tool writing `out`, then `sync out`; timed together.
void BM_Tool(benchmark::State& state, int64_t mb, bool utf8)
{
    const QString src = Generate(mb);
    const QString out = BenchDir() + QStringLiteral("/tool_out.txt");
    for (auto _ : state) {
        QFile::remove(out);
        WarmCache(src);
        ::sync();
        const CpuTimes cpu0 = Cpu(RUSAGE_CHILDREN);
        QElapsedTimer t;
        t.start();
        int rc;
        if (utf8) {
            rc = QProcess::execute(QStringLiteral("iconv"),
                                   {QStringLiteral("-f"), QStringLiteral("CP932"), QStringLiteral("-t"),
                                    QStringLiteral("UTF-8"), src, QStringLiteral("-o"), out});
        } else {
            rc = QProcess::execute(QStringLiteral("cp"), {QStringLiteral("--reflink=never"), src, out});
        }
        if (rc == 0) rc = QProcess::execute(QStringLiteral("sync"), {out});
        const double secs = double(t.nsecsElapsed()) / 1e9;
        const CpuTimes cpu1 = Cpu(RUSAGE_CHILDREN);
        ReportCpu(state, cpu1.user - cpu0.user, cpu1.sys - cpu0.sys);
        if (rc != 0) state.SkipWithError("tool failed");
        Report(state, src, secs);
    }
    QFile::remove(out);
}

void BM_Save(benchmark::State& state, int64_t mb, int codeAndWay)
{
    const int code = codeAndWay % 100, way = codeAndWay / 100;
    const QString src = Generate(mb);
    const QString work = BenchDir() + QStringLiteral("/save_work");
    const QString out = BenchDir() + QStringLiteral("/save_out.txt");
    for (auto _ : state) {
        QFile::remove(out);
        WarmCache(src);
        ::sync();
        QProcess child;
        child.start(QString::fromStdString(g_self),
                    {QStringLiteral("--save-only"), src, QString::number(code), work, out, QString::number(way)});
        child.waitForFinished(-1);
        const QByteArray text = child.readAllStandardOutput();
        long long ns = 0, hwm = 0, user = 0, sys = 0;
        int ok = 0;
        if (std::sscanf(text.constData(), "ok=%d ns=%lld hwm_kb=%lld user_ns=%lld sys_ns=%lld", &ok, &ns,
                        &hwm, &user, &sys) != 5 ||
            !ok) {
            state.SkipWithError("save failed");
            break;
        }
        Report(state, src, double(ns) / 1e9);
        state.counters["VmHWM_MB"] = double(hwm) / 1024.0;
        state.counters["out_MB"] = double(QFileInfo(out).size()) / (1024.0 * 1024.0);
        ReportCpu(state, user, sys);
    }
    QFile::remove(out);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 7 && std::strcmp(argv[1], "--save-only") == 0) {
        QApplication app(argc, argv);
        return SaveOnly(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), QString::fromLocal8Bit(argv[4]),
                        QString::fromLocal8Bit(argv[5]), std::atoi(argv[6]));
    }
    g_self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    std::vector<int64_t> sizes = {10, 100, 1024};
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--mb=", 5) == 0) {
            sizes.clear();
            for (const QByteArray& s : QByteArray(argv[i] + 5).split(',')) sizes.push_back(s.toLongLong());
        } else {
            rest.push_back(argv[i]);
        }
    }
    int rc = int(rest.size());
    QCoreApplication app(rc, rest.data());
    for (int64_t mb : sizes) {
        const std::string tag = "/" + std::to_string(mb) + "MB";
        auto add = [&](const std::string& name, auto fn, auto arg) {
            benchmark::RegisterBenchmark((name + tag).c_str(), fn, mb, arg)
                ->UseManualTime()->Iterations(1)->Repetitions(3)->ComputeStatistics("min", Min)
                ->Unit(benchmark::kMillisecond);
        };
        add("cp_sjis", BM_Tool, false);
        add("store_save_sjis", BM_Save, int(ccShift_JIS) + 100 * swStore);
        add("overwrite_command", BM_Save, int(ccShift_JIS) + 100 * swOverwriteCommand);
        add("iconv_utf8", BM_Tool, true);
        add("store_save_utf8", BM_Save, int(ccUTF8) + 100 * swStore);
        add("save_as_utf8_command", BM_Save, int(ccUTF8) + 100 * swSaveAsCommand);
    }
    benchmark::Initialize(&rc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int64_t mb : sizes) QFile::remove(BenchDir() + QStringLiteral("/cmd_src_%1MB_sjis.txt").arg(mb));
    return 0;
}
