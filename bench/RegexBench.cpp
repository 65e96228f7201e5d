// Pattern search speed beside PCRE2 without JIT (16-bit, UTF, UCP, NEWLINE_ANYCRLF): each pattern counts
// every match over mixed Japanese and ASCII text handed over in blocks of about 2 MB, both engines in
// the same run; the counts must agree. MRZA_REGEX_BENCH_MB sets the text size (default 100 MB).
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include "M_MRegExp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

const char16_t* const Patterns[] = {
    u"function",                  // ASCII literal
    u"日本語",                    // Japanese word
    u"apple|banana|cherry|grape", // alternation of words
    u"[0-9]+",                    // class
    u"(?i)error",                 // case-insensitive word
    u"(?m)^Chapter \\d+",         // anchored lines
    u"([a-z])\\1",                // back-reference
    u"(?:[a-z]+ )+end",           // nested quantifiers
    u".*warning",                 // leading .*
    u"\\d{4}-\\d{2}-\\d{2}",      // dates
    u"[ァ-ヶ]+",                  // katakana runs
    u"\\bthe\\b",                 // word boundaries
    u"x\\d+",                     // literal-led
    u"[A-Z][a-z]+ [A-Z][a-z]+",   // classes in sequence
    u"(?:\\d+abc|\\w+xyz)",       // alternatives with different leads
};

// Blocks of about 2 MB (1M UTF-16 units) of mixed lines, cut at line ends.
const std::vector<QString>& Blocks() {
    static std::vector<QString> blocks = [] {
        const char* env = std::getenv("MRZA_REGEX_BENCH_MB");
        const long mb = env ? std::max(1L, std::atol(env)) : 100L;
        const qsizetype units = qsizetype(mb) * 1024 * 1024 / 2;
        const QStringList ja = {u"日本語の文章です。"_qs, u"東京都の天気は晴れ。"_qs, u"カタカナとひらがな"_qs,
                                u"検索エンジンのテスト"_qs, u"コンピュータを使う"_qs, u"今日は良い日だ。"_qs};
        const QStringList en = {u"the quick brown fox"_qs, u"apple and banana"_qs, u"function call x42"_qs,
                                u"an ERROR occurred"_qs,   u"Chapter 12 begins"_qs, u"on 2024-05-17 at noon"_qs,
                                u"New York City"_qs,       u"see the end"_qs,       u"a warning here"_qs,
                                u"letters aa bb cc"_qs,    u"grape cherry pie"_qs,  u"other words"_qs};
        std::mt19937 rnd(7);
        std::vector<QString> out;
        QString block;
        qsizetype total = 0;
        while (total < units) {
            QString line;
            const int n = 2 + int(rnd() % 6);
            for (int i = 0; i < n; ++i) {
                line += rnd() % 2 ? ja[int(rnd() % ja.size())] : en[int(rnd() % en.size())];
                line += u' ';
            }
            line += u'\n';
            block += line;
            total += line.size();
            if (block.size() >= 1024 * 1024) {
                out.push_back(block);
                block.clear();
            }
        }
        if (!block.isEmpty()) out.push_back(block);
        // Every pattern is timed on text already read once.
        unsigned sum = 0;
        for (const QString& b : out)
            for (QChar c : b)
                sum += c.unicode();
        benchmark::DoNotOptimize(sum);
        // The engine's character tables are built once per process, at its first folding search;
        // that start-up cost is paid here rather than by whichever pattern happens to come first.
        TMRegExp warm;
        warm.SetExpression(u"(?i)ks"_qs);
        warm.Exec(u"Kſ"_qs);
        return out;
    }();
    return blocks;
}

long CountEngine(const QString& Pattern) {
    TMRegExp re;
    re.SetExpression(Pattern);
    long n = 0;
    for (const QString& b : Blocks())
        for (bool ok = re.Exec(b); ok; ok = re.ExecNext()) ++n;
    return n;
}

long CountPcre(const QString& Pattern) {
    pcre2_compile_context* cc = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(cc, PCRE2_NEWLINE_ANYCRLF);
    int err = 0;
    PCRE2_SIZE off = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(Pattern.utf16()), PCRE2_SIZE(Pattern.size()),
                                     PCRE2_UTF | PCRE2_UCP, &err, &off, cc);
    pcre2_compile_context_free(cc);
    if (!code) return -1;
    pcre2_match_data* md = pcre2_match_data_create_from_pattern(code, nullptr);
    long n = 0;
    for (const QString& b : Blocks()) {
        const auto* s = reinterpret_cast<PCRE2_SPTR>(b.utf16());
        const PCRE2_SIZE len = PCRE2_SIZE(b.size());
        PCRE2_SIZE start = 0;
        while (start <= len && pcre2_match(code, s, len, start, PCRE2_NO_UTF_CHECK, md, nullptr) >= 0) {
            const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
            ++n;
            start = ov[1] > ov[0] ? ov[1] : ov[1] + 1;
        }
    }
    pcre2_match_data_free(md);
    pcre2_code_free(code);
    return n;
}

double Seconds(const std::chrono::steady_clock::time_point& From) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - From).count();
}

void BM_Pattern(benchmark::State& state) {
    const QString pattern = QString::fromUtf16(Patterns[state.range(0)]);
    Blocks();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const long ours = CountEngine(pattern);
        const double engine = Seconds(t0);
        const auto t1 = std::chrono::steady_clock::now();
        const long theirs = CountPcre(pattern);
        const double pcre = Seconds(t1);
        state.SetIterationTime(engine);
        state.counters["matches"] = double(ours);
        state.counters["engine_s"] = engine;
        state.counters["pcre2_s"] = pcre;
        state.counters["ratio"] = pcre > 0 ? engine / pcre : 0;
        std::printf("%-30s matches %ld / %ld  engine %.3f s  pcre2 %.3f s  ratio %.2f\n",
                    pattern.toUtf8().constData(), ours, theirs, engine, pcre, pcre > 0 ? engine / pcre : 0.0);
        if (ours != theirs) state.SkipWithError("match counts differ");
    }
}

BENCHMARK(BM_Pattern)->DenseRange(0, int(std::size(Patterns)) - 1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
