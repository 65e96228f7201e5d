// What the benchmark programs share: the folder of their generated files, the generated Japanese
// texts, CPU times, peak resident memory and percentiles. Generated files are kept and reused
// when they are already as large as asked.
#pragma once

#include <sys/resource.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A program built without Google Benchmark (see mrza_add_bench's PLAIN) gets everything here but
// RunMeasuringChild.
#ifndef MRZA_BENCH_PLAIN
#include <benchmark/benchmark.h>
#endif

#include "platform/CodePages.h"

namespace bench {

// The folder of generated files: $MRZA_BENCH_DIR, else /tmp/mrza_bench.
inline QString BenchDir()
{
    const QByteArray env = qgetenv("MRZA_BENCH_DIR");
    const QString dir = env.isEmpty() ? QStringLiteral("/tmp/mrza_bench") : QString::fromLocal8Bit(env);
    QDir().mkpath(dir);
    return dir;
}

// Writes `name` (unless it is already large enough): characters drawn from `pool`, 80 a line,
// CR LF line ends, about `mb` MiB in the code page. Returns the name, or an empty one on failure.
inline QString WriteGeneratedText(const QString& name, int64_t mb, int codePage, const QString& pool)
{
    if (QFileInfo(name).size() >= mb * 1024 * 1024) return name;
    QFile out(name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    const int64_t target = mb * 1024 * 1024;
    int64_t written = 0;
    uint32_t seed = 12345;
    while (written < target) {
        QString chunk;
        chunk.reserve(82 * 2000);
        for (int l = 0; l < 2000; ++l) {
            for (int i = 0; i < 80; ++i) {
                seed = seed * 1103515245u + 12345u;
                chunk += pool.at(int((seed >> 16) % uint32_t(pool.size())));
            }
            chunk += QStringLiteral("\r\n");
        }
        const QByteArray bytes = plat::EncodeCodePage(codePage, chunk);
        if (out.write(bytes) != bytes.size()) return {};
        written += bytes.size();
    }
    return name;
}

// Japanese text, about `mb` MiB in the code page (shared by the load and view benchmarks).
inline QString GenerateJapanese(int64_t mb, int codePage)
{
    return WriteGeneratedText(
        BenchDir() + QStringLiteral("/ja_%1MB_%2.txt").arg(mb).arg(codePage), mb, codePage,
        QStringLiteral("日本語の文章を読み込むときの速さを測るための試験用の文字列です。ひらがなとカタカナと漢字が混ざっています。"
                       "エディタは大きなファイルを作業フォルダのブロックに分けて保存します。東京大阪名古屋札幌福岡横浜神戸京都"));
}

// Milliseconds since the timer started.
inline double Ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The input of the text-processing sorts: about 100 bytes a line (1 GB for 10,000,000 lines),
// Japanese characters and a number, LF line ends, Shift_JIS.
inline QString WriteSortInput(int64_t lines) {
    const QString name = bench::BenchDir() + QStringLiteral("/tp_sort_%1.txt").arg(lines);
    if (QFile::exists(name)) return name;
    QFile out(name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    const QString pool = QStringLiteral(
        "日本語の文章を並び替えるための試験用の文字列ですひらがなカタカナ漢字東京大阪名古屋札幌福岡"
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    uint32_t seed = 4711;
    for (int64_t done = 0; done < lines;) {
        QString chunk;
        for (int l = 0; l < 10000 && done < lines; ++l, ++done) {
            const int len = 44 + int((seed >> 24) % 40);
            for (int i = 0; i < len; ++i) {
                seed = seed * 1103515245u + 12345u;
                chunk += pool.at(int((seed >> 16) % uint32_t(pool.size())));
            }
            chunk += QString::number(done) + u'\n';
        }
        if (out.write(plat::EncodeCodePage(932, chunk)) < 0) return {};
    }
    return name;
}

// True when the two files hold the same bytes.
inline bool SameFiles(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd())
        if (fa.read(1 << 20) != fb.read(1 << 20)) return false;
    return true;
}

// User and system CPU time, in nanoseconds, of this process or of its waited-for children.
struct CpuTimes {
    int64_t user = 0, sys = 0;
};
inline CpuTimes Cpu(int who)
{
    rusage u {};
    getrusage(who, &u);
    auto ns = [](const timeval& t) { return int64_t(t.tv_sec) * 1000000000 + int64_t(t.tv_usec) * 1000; };
    return {ns(u.ru_utime), ns(u.ru_stime)};
}

inline double Min(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

// The value below which the fraction `p` of the values lie.
inline double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Peak resident memory of this process, in KiB (-1 when unknown).
inline int64_t ReadVmHWMkB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Runs this program again with `args` and returns its output, trimmed.
inline QString RunSelf(const QStringList& args)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), args);
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The number after "key=" in a child's output line; 0 when it is missing.
inline double Figure(const QString& line, const QString& key)
{
    for (const QString& part : line.split(u' '))
        if (part.startsWith(key + u'=')) return part.mid(key.size() + 1).toDouble();
    return 0;
}

// Prints what a measuring child reports to its parent: success, wall time, peak resident memory
// and the CPU times between c0 and c1.
inline void PrintChildFigures(bool ok, int64_t ns, const CpuTimes& c0, const CpuTimes& c1)
{
    std::printf("ok=%d ns=%lld hwm_kb=%lld user_ns=%lld sys_ns=%lld\n", ok ? 1 : 0, (long long)ns,
                (long long)ReadVmHWMkB(), (long long)(c1.user - c0.user), (long long)(c1.sys - c0.sys));
}

#ifndef MRZA_BENCH_PLAIN
// Runs `program` with `args` as a measuring child and reports its figures as the iteration's time,
// VmHWM_MB, user_ms and sys_ms; false (the run skipped with `error`) when it failed.
inline bool RunMeasuringChild(benchmark::State& state, const std::string& program, const QStringList& args,
                              const char* error)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromStdString(program), args);
    child.waitForFinished(-1);
    const QByteArray out = child.readAllStandardOutput();
    long long ns = 0, hwm = 0, user = 0, sys = 0;
    int ok = 0;
    if (std::sscanf(out.constData(), "ok=%d ns=%lld hwm_kb=%lld user_ns=%lld sys_ns=%lld", &ok, &ns, &hwm, &user,
                    &sys) != 5 ||
        !ok) {
        state.SkipWithError(error);
        return false;
    }
    state.SetIterationTime(double(ns) / 1e9);
    state.counters["VmHWM_MB"] = double(hwm) / 1024.0;
    state.counters["user_ms"] = double(user) / 1e6;
    state.counters["sys_ms"] = double(sys) / 1e6;
    return true;
}
#endif

// Reads a file once so that its pages are in the cache.
inline void ReadIntoCache(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return;
    std::vector<char> buf(8 << 20);
    while (f.read(buf.data(), qint64(buf.size())) > 0) {
    }
}

}  // namespace bench
