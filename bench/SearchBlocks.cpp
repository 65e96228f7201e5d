// The block matchers over a 1 GiB file of mixed Japanese and ASCII text in the store's work code
// (UTF-16), read in 2 MiB blocks one after another as the store hands them: the plain forward
// search of a word found only at the file's end beside `grep -c -F` of that word in the same
// page-cached file, and the pattern forward search beside PCRE2 (16-bit, no JIT) over the same
// blocks; case-blind and skip-code variants are reported too. The peak resident memory is printed
// at the end. Each figure is the minimum over the repetitions; x_grep and x_pcre2 are the ratios.
//   bench_search_blocks [--mb=1024] [google benchmark flags]
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "M_Searchs.h"
#include "Search_Datas.h"

namespace {

constexpr qint64 kBlockBytes = 2 * 1024 * 1024;
// A word whose UTF-16 bytes hold neither NUL nor LF, so that grep can take it as an argument.
const QString kWord = QStringLiteral("終端検索語");
const QString kPattern = QStringLiteral("終端[検査]索語");

QString FileWithWordAtEnd(int64_t mb) {
    const QString name = bench::BenchDir() + QStringLiteral("/blocks_%1MB_utf16.txt").arg(mb);
    const int64_t target = mb * 1024 * 1024;
    if (QFileInfo(name).size() >= target) return name;
    QFile out(name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    const QString pool = QStringLiteral("日本語の文章とEnglish wordsが混ざった試験用の行です。ABC abc 123 東京 大阪 "
                                        "ひらがな カタカナ search engine テキスト");
    uint32_t seed = 4242;
    int64_t written = 0;
    while (written < target - 256) {
        QString chunk;
        for (int l = 0; l < 4000; ++l) {
            for (int i = 0; i < 60; ++i) {
                seed = seed * 1103515245u + 12345u;
                chunk += pool.at(int((seed >> 16) % uint32_t(pool.size())));
            }
            chunk += QChar(0x0A);
        }
        const QByteArray bytes(reinterpret_cast<const char*>(chunk.utf16()), chunk.size() * 2);
        if (out.write(bytes) != bytes.size()) return {};
        written += bytes.size();
    }
    const QString last = QStringLiteral("x ") + kWord + QChar(0x0A);
    out.write(reinterpret_cast<const char*>(last.utf16()), last.size() * 2);
    return name;
}

// Calls Search(block) for every 2 MiB block of the file; false when the file cannot be read.
template <class Search> bool EachBlock(const QString& file, Search search) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QString block(int(kBlockBytes / 2), Qt::Uninitialized);
    for (int64_t index = 0;; ++index) {
        const qint64 got = f.read(reinterpret_cast<char*>(block.data()), kBlockBytes);
        if (got <= 0) break;
        search(QStringView(block).first(got / 2), index);
    }
    return true;
}

double g_grepSecs = 0, g_pcreSecs = 0;

void Finish(benchmark::State& state, double secs, double base, const char* counter) {
    state.SetIterationTime(secs);
    if (base > 0) state.counters[counter] = secs / base;
}

void BM_Grep(benchmark::State& state, QString file) {
    // The word's bytes as they stand in the file, one pattern line for grep.
    const QString wordFile = bench::BenchDir() + QStringLiteral("/blocks_word.bin");
    QFile w(wordFile);
    if (!w.open(QIODevice::WriteOnly | QIODevice::Truncate)) state.SkipWithError("cannot write the word file");
    w.write(reinterpret_cast<const char*>(kWord.utf16()), kWord.size() * 2);
    w.write("\n");
    w.close();
    for (auto _ : state) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral("grep"), {QStringLiteral("-c"), QStringLiteral("-F"), QStringLiteral("-f"), wordFile, file});
        p.waitForFinished(-1);
        const double secs = double(t.nsecsElapsed()) / 1e9;
        if (p.readAllStandardOutput().trimmed() != "1") state.SkipWithError("grep did not count one line");
        state.SetIterationTime(secs);
        g_grepSecs = g_grepSecs == 0 ? secs : std::min(g_grepSecs, secs);
    }
}

// The plain forward search; Setup prepares the search object.
void BM_Plain(benchmark::State& state, QString file, bool caseSensitive, bool skipCodes) {
    TSearch s;
    s.OriginalSearchWord = kWord;
    s.CharacterSearching = caseSensitive;
    s.SkipCodeSearching = skipCodes;
    s.SearchSkipCodeSet = skipCodes ? TSearchSkipCodeSet({scLF, scSpace, scSpace2}) : TSearchSkipCodeSet();
    s.SetSearchWordInfo(false);
    for (auto _ : state) {
        int hits = 0;
        QElapsedTimer t;
        t.start();
        EachBlock(file, [&](QStringView block, int64_t) {
            int32_t start = 1, stop = int32_t(block.size());
            int64_t ci = 0;
            TNormalMatchInfoes infos;
            if (s.NormalSearch_FW_ML(block, start, stop, -1, 0, ci, true, infos)) ++hits;
        });
        const double secs = double(t.nsecsElapsed()) / 1e9;
        if (hits != 1) state.SkipWithError("the word was not found once");
        Finish(state, secs, g_grepSecs, "x_grep");
    }
}

void BM_Pcre2(benchmark::State& state, QString file) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern.utf16()), PCRE2_SIZE(kPattern.size()),
                                     PCRE2_UTF, &error, &offset, nullptr);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    for (auto _ : state) {
        int hits = 0;
        QElapsedTimer t;
        t.start();
        EachBlock(file, [&](QStringView block, int64_t) {
            if (pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(block.utf16()), PCRE2_SIZE(block.size()), 0,
                            PCRE2_NO_UTF_CHECK, data, nullptr) >= 0)
                ++hits;
        });
        const double secs = double(t.nsecsElapsed()) / 1e9;
        if (hits != 1) state.SkipWithError("PCRE2 did not find the pattern once");
        state.SetIterationTime(secs);
        g_pcreSecs = g_pcreSecs == 0 ? secs : std::min(g_pcreSecs, secs);
    }
    pcre2_match_data_free(data);
    pcre2_code_free(code);
}

void BM_Pattern(benchmark::State& state, QString file, bool caseSensitive, bool skipCodes) {
    TSearch s;
    s.UseOriginalSearchWord = kPattern;
    s.Regular_ExpressionSearching = true;
    s.CharacterSearching = caseSensitive;
    s.SkipCodeSearching = skipCodes;
    s.SearchSkipCodeSet = skipCodes ? TSearchSkipCodeSet({scLF, scSpace, scSpace2}) : TSearchSkipCodeSet();
    std::optional<MRegularExpressions::TRegEx> regex;
    s.Create_Regular_Expression(regex, true);
    for (auto _ : state) {
        int hits = 0;
        QElapsedTimer t;
        t.start();
        EachBlock(file, [&](QStringView block, int64_t) {
            int32_t start = 1, stop = int32_t(block.size());
            int64_t ci = 0;
            MRegularExpressions::TMatch m;
            bool error = false;
            if (s.RegExpSearch_FW_ML_SI(block, start, stop, -1, 0, ci, *regex, m, error)) ++hits;
        });
        const double secs = double(t.nsecsElapsed()) / 1e9;
        if (hits != 1) state.SkipWithError("the pattern was not found once");
        Finish(state, secs, g_pcreSecs, "x_pcre2");
    }
}

} // namespace

int main(int argc, char** argv) {
    int64_t mb = 1024;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--mb=", 5) == 0)
            mb = std::atoll(argv[i] + 5);
        else
            rest.push_back(argv[i]);
    }
    int rc = int(rest.size());
    QCoreApplication app(rc, rest.data());
    const QString file = FileWithWordAtEnd(mb);
    if (file.isEmpty()) {
        std::fprintf(stderr, "cannot write the test file\n");
        return 1;
    }
    bench::ReadIntoCache(file);
    const std::string tag = "/" + std::to_string(mb) + "MB";
    const auto reg = [&](const std::string& name, auto&&... args) {
        benchmark::RegisterBenchmark((name + tag).c_str(), args...)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->ComputeStatistics("min", bench::Min)
            ->Unit(benchmark::kMillisecond);
    };
    reg("grep -c -F", BM_Grep, file);
    reg("NormalSearch_FW_ML", BM_Plain, file, true, false);
    reg("NormalSearch_FW_ML case-blind", BM_Plain, file, false, false);
    reg("NormalSearch_FW_ML skip codes", BM_Plain, file, true, true);
    reg("PCRE2 16-bit no JIT", BM_Pcre2, file);
    reg("RegExpSearch_FW_ML_SI", BM_Pattern, file, true, false);
    reg("RegExpSearch_FW_ML_SI case-blind", BM_Pattern, file, false, false);
    reg("RegExpSearch_FW_ML_SI skip codes", BM_Pattern, file, true, true);
    benchmark::Initialize(&rc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("peak resident memory: %lld KiB\n", (long long)bench::ReadVmHWMkB());
    return 0;
}
