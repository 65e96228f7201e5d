// Replace-all of a frequent word (one character of the generated Japanese text) in a document of
// --mb MiB (UTF-8), without a result list and with one listing every replaced hit (置換項目のみ表示),
// in the same run. The document is loaded and swapped out untimed before each run; only the
// replace-all is timed. The listed run's time over the unlisted one's is what the list costs.
//   bench_replace_all_listed [--mb=20] [google benchmark flags]
// Work files go to $MRZA_BENCH_DIR (default /tmp/mrza_bench) and are deleted after each run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "Editors.h"
#include "Editors_UndoFiles.h"
#include "Search_Datas.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/view/Editors_CurPos.h"
#include "search/EditorSearchHost.h"
#include "search/M_Searchs.h"
#include "search/SearchCommands.h"

namespace {

int64_t gMb = 20;

// One replace-all of "の" by "ノ" over the whole document, listed as Type says (0: no list).
void ReplaceAll(benchmark::State& state, uint8_t type) {
    const QString file = bench::GenerateJapanese(gMb, 65001);
    if (file.isEmpty()) {
        state.SkipWithError("cannot write the test file");
        return;
    }
    bench::ReadIntoCache(file);
    const QString work = bench::BenchDir() + QStringLiteral("/work_replace_listed");
    int64_t count = 0, rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(work).removeRecursively();
        QDir().mkpath(work + QStringLiteral("/doc"));
        QDir().mkpath(work + QStringLiteral("/list"));
        {
            TCustomEditor ed;
            bench::PrepareDocument(ed, work + QStringLiteral("/doc"), file);
            if (!bench::LoadDocument(ed, file, ccUTF8)) {
                state.SkipWithError("cannot load the test file");
                break;
            }
            TCommonData& c = *ed.FCommon;
            c.C_CurrentFileName = file;
            SetOtherWorkFiles(&ed);
            c.C_EditOption.Include(eoCanUndo);
            bench::SwapOutAll(ed);
            TDiskSearchLists list;
            SearchListHost().List = [&list] { return &list; };
            SearchRunDatas().ReplaceListShowType = type;
            DSLCountLine() = true;
            TSearch s;
            s.SearchFileWorkDir = work + QStringLiteral("/list/");
            s.CRLF_SubStr = QStringLiteral("↵");
            s.OriginalSearchWord = QStringLiteral("の");
            s.OriginalReplaceWord = QStringLiteral("ノ");
            s.SetSearchWordInfo(true);
            s.ReplaceSearching = true;
            s.SearchType = TSearchType::stDiskReplace;
            if (type != 0) {
                s.PrepareDSL();
                s.StartDSL();
                s.ResetSearchFileRecord();
                s.CreateSearchFileLists();
            }
            c.C_SearchObject = &s;
            SetCurCharIndex(&ed, 0, 0);
            state.ResumeTiming();
            count = SearchReplaceAllA(&ed);
            if (type != 0) list.AddEnd();
            state.PauseTiming();
            rows = list.FCommon->C_LastReturnCharY + 1;
            if (type != 0) s.CloseSearchFileLists();
            c.C_SearchObject = nullptr;
            SearchListHost().List = nullptr;
        }
        QDir(work).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["hits"] = double(count);
    state.counters["list_rows"] = double(rows);
}

void BM_ReplaceAllUnlisted(benchmark::State& state) { ReplaceAll(state, 0); }
void BM_ReplaceAllListed(benchmark::State& state) { ReplaceAll(state, 2); }

}  // namespace

BENCHMARK(BM_ReplaceAllUnlisted)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ReplaceAllListed)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv) {
    InstallEditorSearchHost();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--mb=", 5) == 0)
            gMb = std::atoll(argv[i] + 5);
        else
            rest.push_back(argv[i]);
    }
    int n = int(rest.size());
    QApplication app(n, rest.data());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
