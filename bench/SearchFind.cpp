// Find next of a word that occurs only in the last line of a large document (1 GiB of Japanese
// text in Shift_JIS by default), beside `grep -c -F` of the same file in the same run. The file
// is generated once (in $MRZA_BENCH_DIR, default /tmp/mrza_bench) and loaded into a document whose
// blocks are then all swapped out, so that the search reads every block back as the program does
// after a long edit; grep reads the file from the page cache. Each figure is the minimum and
// median over the repetitions; the ratio is the search's time over grep's.
// The pattern find does the same with a pattern that matches only the last line's word, beside
// PCRE2 (16-bit, no JIT) matching the same pattern over the same text, decoded beforehand into
// UTF-16 pieces of about a block each (only the matching is timed). The peak resident memory of the
// whole run is printed at the end.
//   bench_search_find [--mb=1024] [google benchmark flags]
#ifdef MRZA_BENCH_PCRE2
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>
#endif

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "Editors.h"
#include "Search_Datas.h"
#include "search/M_Searchs.h"
#include "search/EditorSearchHost.h"
#include "search/SearchCommands.h"
#include "editor/view/Editors_CurPos.h"
#include "platform/CodePages.h"

namespace {

const QString kWord = QStringLiteral("LASTLINEWORD");
const QString kPattern = QStringLiteral("LASTLINE[VW]ORD");

// The generated text with one more line holding the word.
QString FileWithLastLine(int64_t mb) {
    const QString base = bench::GenerateJapanese(mb, 932);
    const QString name = bench::BenchDir() + QStringLiteral("/find_%1MB_932.txt").arg(mb);
    const int64_t want = QFileInfo(base).size() + kWord.size() + 4;
    if (QFileInfo(name).size() == want) return name;
    QFile::remove(name);
    if (!QFile::copy(base, name)) return {};
    QFile f(name);
    if (!f.open(QIODevice::Append)) return {};
    f.write((QStringLiteral("x ") + kWord + QStringLiteral("\r\n")).toLatin1());
    return name;
}

double g_grepSecs = 0;

void BM_Grep(benchmark::State& state, QString file) {
    for (auto _ : state) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral("grep"), {QStringLiteral("-c"), QStringLiteral("-F"), kWord, file});
        p.waitForFinished(-1);
        const double secs = double(t.nsecsElapsed()) / 1e9;
        if (p.readAllStandardOutput().trimmed() != "1") state.SkipWithError("grep did not count one line");
        state.SetIterationTime(secs);
        g_grepSecs = g_grepSecs == 0 ? secs : std::min(g_grepSecs, secs);
    }
}

// Times find next from the top with every block swapped out first; Counter := the time over Base.
void TimeFindNext(benchmark::State& state, TCustomEditor* ed, TSearch* s, const char* counter, const double& base) {
    TCommonData& c = *ed->FCommon;
    for (auto _ : state) {
        bench::SwapOutAll(*ed);
        SetCurCharIndex(ed, 0, 0);
        c.C_ProperSearched = false;
        s->Searched = false;
        QElapsedTimer t;
        t.start();
        SearchNext(ed);
        const bool found = s->Searched;
        const double secs = double(t.nsecsElapsed()) / 1e9;
        if (!found || c.C_CurCharIndex < c.C_LastCharIndex - 100) state.SkipWithError("the word was not found");
        state.SetIterationTime(secs);
        if (base > 0) state.counters[counter] = secs / base;
    }
}

void BM_FindNext(benchmark::State& state, TCustomEditor* ed, TSearch* s) {
    TimeFindNext(state, ed, s, "x_grep", g_grepSecs);
}

double g_pcreSecs = 0;

#ifdef MRZA_BENCH_PCRE2
// PCRE2 over the file's text: read and decoded outside the timing, a piece ending at a line end
// about every 2 MiB, so that the matcher sees what the editor's blocks hold.
void BM_Pcre2(benchmark::State& state, QString file) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern.utf16()), PCRE2_SIZE(kPattern.size()),
                                     PCRE2_UTF, &error, &offset, nullptr);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    for (auto _ : state) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("cannot read the file");
        int hits = 0;
        int64_t ns = 0;
        QByteArray carry;
        QString text;
        for (;;) {
            QByteArray bytes = carry + f.read(2 * 1024 * 1024);
            if (bytes.isEmpty()) break;
            const qsizetype cut = f.atEnd() ? bytes.size() : bytes.lastIndexOf('\n') + 1;
            carry = bytes.mid(cut);
            bytes.truncate(cut);
            text.clear();
            plat::DecodeCodePageAppend(plat::CP_SJIS, bytes, text);
            QElapsedTimer t;
            t.start();
            if (pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.utf16()), PCRE2_SIZE(text.size()), 0,
                            PCRE2_NO_UTF_CHECK, data, nullptr) >= 0)
                ++hits;
            ns += t.nsecsElapsed();
        }
        const double secs = double(ns) / 1e9;
        if (hits != 1) state.SkipWithError("PCRE2 did not find the pattern once");
        state.SetIterationTime(secs);
        g_pcreSecs = g_pcreSecs == 0 ? secs : std::min(g_pcreSecs, secs);
    }
    pcre2_match_data_free(data);
    pcre2_code_free(code);
}
#endif

// Find next by the pattern through the editor's find path.
void BM_PatternFind(benchmark::State& state, TCustomEditor* ed, TSearch* s) {
    s->OriginalSearchWord = kPattern;
    s->Regular_ExpressionSearching = true;
    s->SetSearchWordInfo(true);
    TimeFindNext(state, ed, s, "x_pcre2", g_pcreSecs);
    s->Regular_ExpressionSearching = false;
    s->OriginalSearchWord = s->SearchWord = kWord;
}

}  // namespace

int main(int argc, char** argv) {
    InstallEditorSearchHost();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int64_t mb = 1024;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--mb=", 5) == 0)
            mb = std::atoll(argv[i] + 5);
        else
            rest.push_back(argv[i]);
    }
    int rc = int(rest.size());
    QApplication app(rc, rest.data());
    const QString file = FileWithLastLine(mb);
    if (file.isEmpty()) {
        std::fprintf(stderr, "cannot write the test file\n");
        return 1;
    }
    const QString work = bench::BenchDir() + QStringLiteral("/work_find");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TCustomEditor ed;
    bench::PrepareDocument(ed, work, file);
    QElapsedTimer load;
    load.start();
    if (!bench::LoadDocument(ed, file, ccShift_JIS)) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(file));
        return 1;
    }
    std::printf("loaded %lld MiB in %.1f s, %d blocks\n", (long long)(QFileInfo(file).size() >> 20),
                double(load.elapsed()) / 1000.0, ed.FCommon->C_Lines->Count());
    TSearch s;
    s.SearchWord = s.OriginalSearchWord = kWord;
    ed.FCommon->C_SearchObject = &s;
    const std::string tag = std::to_string(mb) + "MB";
    std::vector<benchmark::internal::Benchmark*> marks = {
        benchmark::RegisterBenchmark(("grep -c -F/" + tag).c_str(), BM_Grep, file),
        benchmark::RegisterBenchmark(("find next/" + tag).c_str(), BM_FindNext, &ed, &s),
#ifdef MRZA_BENCH_PCRE2
        benchmark::RegisterBenchmark(("pcre2 16-bit no JIT/" + tag).c_str(), BM_Pcre2, file),
#endif
        benchmark::RegisterBenchmark(("pattern find next/" + tag).c_str(), BM_PatternFind, &ed, &s),
    };
    for (auto* b : marks)
        b->UseManualTime()->Iterations(1)->Repetitions(3)->ComputeStatistics("min", bench::Min)->Unit(
            benchmark::kMillisecond);
    benchmark::Initialize(&rc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("peak resident memory: %lld MiB\n", (long long)(bench::ReadVmHWMkB() / 1024));
    ed.FCommon->C_SearchObject = nullptr;
    QDir(work).removeRecursively();
    return 0;
}
