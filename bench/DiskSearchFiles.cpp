// Loading a range of 1,024 rows of the found-files list of a run with 100,000 files, beside reading
// the same lines of "SearchFileList.sfl" with a plain line reader (QTextStream, UTF-16LE). The list
// is written once by the search's own writer into $MRZA_BENCH_DIR/sfl_100k and reused. Three ranges:
// the start, the middle and the end of the list. "range" is the plain reading and parsing with all
// the row texts made; "rows" reads and splits the lines and keeps them as the window's rows, whose
// texts are made when asked for; "window" fills the found-files window's list control (of a window
// not shown: the list's layout, its row height and header measured, waits for its first showing);
// "visible" fills the list of a showing window, laid out and scrolled to its first row, ready to be
// painted; "shown" does the same and paints it once, so that the rows in sight have made their
// texts. Each of these loads finds the list holding the 1,024 rows of the load before, as paging
// through a list by ranges of one length does; "VisibleOtherLength" finds it holding a range of
// 1,000 rows (loaded with the clock stopped), so that the list's row count changes and the list is
// laid out again. "VisibleFirst" loads into a window just made and shown with an empty list
// (made, shown and closed with the clock stopped), as the first load after the window opens does.
// The process's peak resident memory is reported as VmHWM_MB.
//   bench_disk_search_files [google benchmark flags]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

#include "BenchSupport.h"
#include "foundation/M_ComCtrls.h"
#include "search/M_Searchs.h"
#include "search/SearchFileListParse.h"
#include "search/dialogs/DiskSearchFilesF.h"

namespace {

using namespace bench;

constexpr int64_t kFiles = 100000;
constexpr int64_t kRows = 1024;

// The list folder, written by the search's writer unless it holds the whole list already.
QString ListDir() {
    const QString dir = BenchDir() + QStringLiteral("/sfl_100k/");
    int64_t count = 0;
    double time = 0;
    ReadSearchFileInfo(dir + QStringLiteral("SearchFileInfo.sfl"), count, time);
    if (count == kFiles) return dir;
    QDir().mkpath(dir);
    TSearch s;
    s.SearchFileWorkDir = dir;
    s.ResetSearchFileRecord();
    s.CreateSearchFileLists();
    for (int64_t i = 0; i < kFiles; ++i) {
        s.DSF_FileName = QStringLiteral("ファイル%1.txt").arg(i);
        s.DSF_DirName = QStringLiteral("/home/user/文書/プロジェクト/src/module%1/").arg(i % 97);
        s.DSF_DidSearchType = 3;
        s.DSF_SearchCount = 3;
        s.SearchedWordCount = 3;
        s.TotalSearchedWordCount += 3;
        s.DSF_CharCode = ccUTF8;
        s.DSF_SearchedLineCount = 1200 + i % 300;
        s.DSF_FileSize = 40000 + i;
        s.DSF_FileWriteDate = 45000.5 + double(i) / 1000;
        s.DiskSearch_SaveSearchFileInfo(true);
    }
    s.CloseSearchFileLists();
    s.WriteSearchFileInfo();
    return dir;
}

int64_t First(int which) { return which == 0 ? 1 : which == 1 ? kFiles / 2 + 1 : kFiles - kRows + 1; }

void Counters(benchmark::State& state) {
    state.counters["VmHWM_MB"] = double(ReadVmHWMkB()) / 1024.0;
    state.counters["first"] = double(First(int(state.range(0))));
}

void BM_PlainLineReader(benchmark::State& state) {
    const QString file = ListDir() + QStringLiteral("SearchFileList.sfl");
    ReadIntoCache(file);
    const int64_t first = First(int(state.range(0)));
    for (auto _ : state) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open");
            break;
        }
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf16LE);
        std::vector<QString> lines;
        QString line;
        // From the first line to the range's last one, and not a line further.
        for (int64_t n = 1; int64_t(lines.size()) < kRows && in.readLineInto(&line); ++n)
            if (n >= first) lines.push_back(line);
        if (int64_t(lines.size()) != kRows) state.SkipWithError("short list");
        benchmark::DoNotOptimize(lines.data());
    }
    Counters(state);
}

void BM_LoadRange(benchmark::State& state) {
    const QString file = ListDir() + QStringLiteral("SearchFileList.sfl");
    ReadIntoCache(file);
    const int64_t first = First(int(state.range(0)));
    for (auto _ : state) {
        std::vector<std::array<QString, 17>> rows;
        rows.reserve(kRows);
        TSearchFileRowTexts texts({0, 0}, {1, 1});
        int64_t no = 0;
        const TSearchFileListRead status = ReadSearchFileListLines(file, first, kRows, [&](QStringView Line) {
            TSearchFileFieldViews f;
            if (!ParseSearchFileListLine(Line, f)) return;
            rows.emplace_back();
            texts.Make(f, ++no, rows.back());
        });
        if (status != sflOk || int64_t(rows.size()) != kRows) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(rows.data());
    }
    Counters(state);
}

void BM_LoadRows(benchmark::State& state) {
    const QString file = ListDir() + QStringLiteral("SearchFileList.sfl");
    ReadIntoCache(file);
    const int64_t first = First(int(state.range(0)));
    const auto texts = std::make_shared<TSearchFileRowTexts>(std::array<uint8_t, 2>{0, 0}, std::array<uint8_t, 2>{1, 1});
    for (auto _ : state) {
        TSearchFileRows rows(texts, {0, 0}, {1, 1});
        int64_t damaged = 0;
        if (rows.Read(file, first, kRows, damaged) != sflOk || rows.Count() != kRows) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(rows.Count());
    }
    Counters(state);
}

void BM_LoadWindow(benchmark::State& state) {
    const QString file = ListDir() + QStringLiteral("SearchFileList.sfl");
    ReadIntoCache(file);
    const int64_t first = First(int(state.range(0)));
    TDiskSearchFilesForm form;
    for (auto _ : state) {
        form.LoadSearchFileInfo(file, kRows, first);
        if (form.DiskSearchFilesListView->Count() != kRows) {
            state.SkipWithError("rows missing");
            break;
        }
    }
    Counters(state);
}

// Fills the list of a showing window and paints it after each load; the paint is timed with the
// load when TimePaint is set, and left out of the figure otherwise (each load then still starts as
// after a showing). With Before, the list is first given a range of that length, with the clock
// stopped.
void LoadShowingWindow(benchmark::State& state, bool TimePaint, int64_t Before = 0) {
    const QString file = ListDir() + QStringLiteral("SearchFileList.sfl");
    ReadIntoCache(file);
    const int64_t first = First(int(state.range(0)));
    TDiskSearchFilesForm form;
    form.show();
    QCoreApplication::processEvents();
    QWidget* viewport = form.DiskSearchFilesListView->viewport();
    for (auto _ : state) {
        if (Before > 0) {
            state.PauseTiming();
            form.LoadSearchFileInfo(file, Before, first);
            viewport->repaint();
            state.ResumeTiming();
        }
        form.LoadSearchFileInfo(file, kRows, first);
        if (form.DiskSearchFilesListView->Count() != kRows) {
            state.SkipWithError("rows missing");
            break;
        }
        if (!TimePaint) state.PauseTiming();
        viewport->repaint();
        if (!TimePaint) state.ResumeTiming();
    }
    Counters(state);
}

void BM_LoadWindowVisibleFirst(benchmark::State& state) {
    const QString file = ListDir() + QStringLiteral("SearchFileList.sfl");
    ReadIntoCache(file);
    const int64_t first = First(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TDiskSearchFilesForm>();
        form->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form->LoadSearchFileInfo(file, kRows, first);
        state.PauseTiming();
        const bool loaded = form->DiskSearchFilesListView->Count() == kRows;
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("rows missing");
            break;
        }
    }
    Counters(state);
}

void BM_LoadWindowVisible(benchmark::State& state) { LoadShowingWindow(state, false); }
void BM_LoadWindowShown(benchmark::State& state) { LoadShowingWindow(state, true); }
void BM_LoadWindowVisibleOtherLength(benchmark::State& state) { LoadShowingWindow(state, false, 1000); }

BENCHMARK(BM_PlainLineReader)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRange)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRows)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWindow)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWindowVisible)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWindowShown)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWindowVisibleOtherLength)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
// Each load here makes and shows a window first, which takes far longer than the load: a fixed
// number of loads keeps the run short.
BENCHMARK(BM_LoadWindowVisibleFirst)->DenseRange(0, 2)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The window looks for its layout file in a home of its own.
    QTemporaryDir home;
    qputenv("MRZA_HOME", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
