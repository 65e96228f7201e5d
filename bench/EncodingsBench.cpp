// Throughput of the program's encoding detection and conversions on 100 MB of Japanese text held
// in memory, each beside a bare iconv(3) conversion of the same buffer as the reference.
// Run: build/bench/bench_encodings (MRZA_BENCH_MB sets another size).
#include "M_ChangeCharCodes.h"
#include "M_CharCodes.h"
#include "platform/CodePages.h"

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdlib>
#include <stdexcept>

namespace {

qsizetype benchBytes() {
    const char* mb = std::getenv("MRZA_BENCH_MB");
    return static_cast<qsizetype>(mb ? std::atoi(mb) : 100) * 1024 * 1024;
}

// Japanese prose of JIS X 0208 characters (so every reference converter can map all of it),
// half-width katakana, ASCII, tabs and CR LF line ends, repeated to the wanted size.
struct Corpus {
    QByteArray sjis, euc, jis;
    QString text;
    Corpus() {
        const QString para = QString::fromUtf8(
            "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。\r\n"
            "何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。\r\n"
            "Section 12:\tﾊﾝｶｸｶﾀｶﾅ ｱｲｳｴｵ, ASCII text and numbers 0123456789.\r\n"
            "吾輩はここで始めて人間というものを見た。しかもあとで聞くとそれは書生という人間中で一番獰悪な種族であったそうだ。\r\n");
        const QByteArray unit = plat::EncodeCodePage(plat::CP_SJIS, para);
        const qsizetype want = benchBytes();
        sjis.reserve(want + unit.size());
        while (sjis.size() < want) sjis += unit;
        ToUTF16(sjis, CP_SHIFT_JIS, text);
        Shift_JisToEUC_jp(sjis, leCRLF, leCR, leLF, true, euc);
        Shift_JisToJis(sjis, leCRLF, leCR, leLF, true, jis);
    }
};

const Corpus& corpus() {
    static const Corpus c;
    return c;
}

// One bare iconv(3) conversion of the whole buffer into `out`, which the caller sized for the
// worst case and wrote once before timing began (the program's converters likewise reuse the
// memory of their destination, so both sides are timed without first-touch page faults).
size_t iconvAll(const char* to, const char* from, const char* in, size_t inLen, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
    char* ip = const_cast<char*>(in);
    char* op = out.data();
    size_t inLeft = inLen, outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &ip, &inLeft, &op, &outLeft) != static_cast<size_t>(-1)) break;
        if (errno != EILSEQ && errno != EINVAL) break;
        ++ip, --inLeft;  // skip what it cannot map; the corpus has none
    }
    iconv_close(cd);
    return out.size() - outLeft;
}

void report(benchmark::State& state, qsizetype bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

// --- Shift_JIS -> UTF-16: detection, the line-end and control pass, decoding -----------------

void BM_SjisToUtf16_Program(benchmark::State& state) {
    const Corpus& c = corpus();
    QString text;
    SJis_UTF16LE(c.sjis, leLF, leCR, leLF, false, false, text);  // the output buffer, as iconv's
    for (auto _ : state) {
        const TCharacterCodeType code = GetCharCodeFromSample(QByteArrayView(c.sjis).first(CHARCODE_SAMPLE_SIZE));
        if (code != ccShift_JIS) state.SkipWithError("detection");
        SJis_UTF16LE(c.sjis, leLF, leCR, leLF, false, false, text);
        benchmark::DoNotOptimize(text.data());
    }
    report(state, c.sjis.size());
}

void BM_SjisToUtf16_Iconv(benchmark::State& state) {
    const Corpus& c = corpus();
    std::string out(c.sjis.size() * 3 + 16, '\0');
    for (auto _ : state) benchmark::DoNotOptimize(iconvAll("UTF-16LE", "CP932", c.sjis.data(), c.sjis.size(), out));
    report(state, c.sjis.size());
}

// --- UTF-16 -> Shift_JIS ------------------------------------------------------------------------

void BM_Utf16ToSjis_Program(benchmark::State& state) {
    const Corpus& c = corpus();
    QByteArray out;
    ToSJis(QStringView(c.text), out);
    for (auto _ : state) {
        ToSJis(QStringView(c.text), out);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, c.text.size() * 2);
}

void BM_Utf16ToSjis_Iconv(benchmark::State& state) {
    const Corpus& c = corpus();
    std::string out(c.sjis.size() * 3 + 16, '\0');
    for (auto _ : state)
        benchmark::DoNotOptimize(iconvAll("CP932", "UTF-16LE", reinterpret_cast<const char*>(c.text.utf16()),
                                          c.text.size() * 2, out));
    report(state, c.text.size() * 2);
}

// --- UTF-16 -> UTF-8, as the swap files of a UTF-8 document are written -----------------------------

void BM_Utf16ToUtf8_Program(benchmark::State& state) {
    const Corpus& c = corpus();
    QByteArray out;
    for (auto _ : state) {
        out.resize(0);
        plat::EncodeCodePageAppend(plat::CP_UTF8, c.text, out);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, c.text.size() * 2);
}

void BM_Utf16ToUtf8_Iconv(benchmark::State& state) {
    const Corpus& c = corpus();
    std::string out(c.text.size() * 3 + 16, '\0');
    for (auto _ : state)
        benchmark::DoNotOptimize(iconvAll("UTF-8", "UTF-16LE", reinterpret_cast<const char*>(c.text.utf16()),
                                          c.text.size() * 2, out));
    report(state, c.text.size() * 2);
}

// --- EUC-JP and JIS -> Shift_JIS, and back ---------------------------------------------------------

void BM_EucToSjis_Program(benchmark::State& state) {
    const Corpus& c = corpus();
    QByteArray out;
    EUC_jpToShift_Jis(c.euc, leCRLF, leCR, leLF, true, out);
    for (auto _ : state) {
        EUC_jpToShift_Jis(c.euc, leCRLF, leCR, leLF, true, out);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, c.euc.size());
}

void BM_EucToSjis_Iconv(benchmark::State& state) {
    const Corpus& c = corpus();
    std::string out(c.sjis.size() * 3 + 16, '\0');
    for (auto _ : state) benchmark::DoNotOptimize(iconvAll("SJIS", "EUC-JP", c.euc.data(), c.euc.size(), out));
    report(state, c.euc.size());
}

void BM_JisToSjis_Program(benchmark::State& state) {
    const Corpus& c = corpus();
    QByteArray out;
    JisToShift_Jis(c.jis, leCRLF, leCR, leLF, true, out);
    for (auto _ : state) {
        JisToShift_Jis(c.jis, leCRLF, leCR, leLF, true, out);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, c.jis.size());
}

void BM_JisToSjis_Iconv(benchmark::State& state) {
    const Corpus& c = corpus();
    std::string out(c.jis.size() * 3 + 16, '\0');
    // glibc's ISO-2022-JP has no half-width katakana; its extended form has them.
    for (auto _ : state) benchmark::DoNotOptimize(iconvAll("SJIS", "ISO-2022-JP-3", c.jis.data(), c.jis.size(), out));
    report(state, c.jis.size());
}

void BM_SjisToEuc_Program(benchmark::State& state) {
    const Corpus& c = corpus();
    QByteArray out;
    Shift_JisToEUC_jp(c.sjis, leCRLF, leCR, leLF, true, out);
    for (auto _ : state) {
        Shift_JisToEUC_jp(c.sjis, leCRLF, leCR, leLF, true, out);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, c.sjis.size());
}

void BM_SjisToEuc_Iconv(benchmark::State& state) {
    const Corpus& c = corpus();
    std::string out(c.sjis.size() * 3 + 16, '\0');
    for (auto _ : state) benchmark::DoNotOptimize(iconvAll("EUC-JP", "SJIS", c.sjis.data(), c.sjis.size(), out));
    report(state, c.sjis.size());
}

void BM_SjisToJis_Program(benchmark::State& state) {
    const Corpus& c = corpus();
    QByteArray out;
    Shift_JisToJis(c.sjis, leCRLF, leCR, leLF, true, out);
    for (auto _ : state) {
        Shift_JisToJis(c.sjis, leCRLF, leCR, leLF, true, out);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, c.sjis.size());
}

void BM_SjisToJis_Iconv(benchmark::State& state) {
    const Corpus& c = corpus();
    std::string out(c.sjis.size() * 3 + 16, '\0');
    for (auto _ : state)
        benchmark::DoNotOptimize(iconvAll("ISO-2022-JP-3", "SJIS", c.sjis.data(), c.sjis.size(), out));
    report(state, c.sjis.size());
}

// Shift_JIS straight to UTF-8, as a save of a Shift_JIS document in UTF-8 converts it.
void BM_SjisToUtf8_Program(benchmark::State& state) {
    const Corpus& c = corpus();
    QByteArray out;
    for (auto _ : state) {
        out.resize(0);
        plat::Sjis_Utf8Append(c.sjis, out);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, c.sjis.size());
}

void BM_SjisToUtf8_Iconv(benchmark::State& state) {
    const Corpus& c = corpus();
    std::string out(c.sjis.size() * 3 + 16, '\0');
    for (auto _ : state) benchmark::DoNotOptimize(iconvAll("UTF-8", "CP932", c.sjis.data(), c.sjis.size(), out));
    report(state, c.sjis.size());
}

}  // namespace

#define MRZA_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->MinTime(2.0)
MRZA_BENCH(BM_SjisToUtf16_Program);
MRZA_BENCH(BM_SjisToUtf16_Iconv);
MRZA_BENCH(BM_Utf16ToSjis_Program);
MRZA_BENCH(BM_Utf16ToSjis_Iconv);
MRZA_BENCH(BM_Utf16ToUtf8_Program);
MRZA_BENCH(BM_Utf16ToUtf8_Iconv);
MRZA_BENCH(BM_EucToSjis_Program);
MRZA_BENCH(BM_EucToSjis_Iconv);
MRZA_BENCH(BM_JisToSjis_Program);
MRZA_BENCH(BM_JisToSjis_Iconv);
MRZA_BENCH(BM_SjisToEuc_Program);
MRZA_BENCH(BM_SjisToEuc_Iconv);
MRZA_BENCH(BM_SjisToJis_Program);
MRZA_BENCH(BM_SjisToJis_Iconv);
MRZA_BENCH(BM_SjisToUtf8_Program);
MRZA_BENCH(BM_SjisToUtf8_Iconv);

BENCHMARK_MAIN();
