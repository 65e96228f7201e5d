// The read-only viewer showing the 1 MiB block at the middle of a file, and stepping from there to
// the next block, for a file of at least 4 GiB beside one of 10 MiB in the same run. The large file
// is sparse except for 4 MiB of Japanese Shift_JIS text around its middle, so both blocks the
// viewer reads there are text; the small one is text throughout. Goal: the large file's figures
// stay within 1.2 times the small file's, since the viewer reads only its block.
//   bench_file_viewer_blocks [--gib=4] [google benchmark flags]
// Files are generated in $MRZA_BENCH_DIR (default /tmp/mrza_bench); the viewer's home is a
// temporary folder removed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "BenchSupport.h"
#include "M_Msgs.h"
#include "documents/ChildEditorF_Part.h"
#include "documents/FileViewerF.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"

namespace {

struct Quiet : IMessagePresenter {
    int Present(const TMessageRequest&) override { return mrOk; }
};

// A sparse file of Gib GiB with 4 MiB of the generated text from one MiB before its middle.
QString LargeFile(int64_t Gib, const QString& Text) {
    const QString name = bench::BenchDir() + QStringLiteral("/viewer_%1GiB.txt").arg(Gib);
    const int64_t size = Gib << 30;
    if (QFileInfo(name).size() == size) return name;
    QFile in(Text);
    if (!in.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = in.read(4 * PartMiB);
    QFile out(name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || !out.resize(size)) return {};
    out.seek(FilePart8Offset(size, 4) - PartMiB);
    out.write(text);
    return name;
}

// A viewer over File with its first block loaded.
std::unique_ptr<TFileViewerForm> Viewer(const QString& File) {
    Initialize_CurrentPartInfo();
    TMirezaDatas& d = MirezaDatas();
    d.CurrentChildName = File;
    d.CurrentCharCode = ccShift_JIS;
    d.CurrentPartOffSet = 0;
    d.CurrentPartReadSize = PartMiB;
    return std::make_unique<TFileViewerForm>();
}

void BM_Middle(benchmark::State& state, QString File) {
    auto v = Viewer(File);
    for (auto _ : state) {
        state.PauseTiming();
        v->ViewOffSet = 0;
        state.ResumeTiming();
        v->FilePart8_N(4);
    }
    state.counters["offset_MiB"] = double(v->ViewOffSet / PartMiB);
}

void BM_Next(benchmark::State& state, QString File) {
    auto v = Viewer(File);
    const int64_t middle = FilePart8Offset(QFileInfo(File).size(), 4);
    for (auto _ : state) {
        state.PauseTiming();
        v->ViewOffSet = middle;
        state.ResumeTiming();
        v->FileNextBtnMouseUp(Qt::NoModifier);
    }
    state.counters["offset_MiB"] = double(v->ViewOffSet / PartMiB);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MRZA_HOME", home.path().toLocal8Bit());
    int64_t gib = 4;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--gib=", 6) == 0)
            gib = std::max<int64_t>(4, std::atoll(argv[i] + 6));
        else
            rest.push_back(argv[i]);
    }
    int rc = int(rest.size());
    QApplication app(rc, rest.data());
    Quiet quiet;
    SetMessagePresenter(&quiet);
    const QString small = bench::GenerateJapanese(10, 932);
    const QString large = LargeFile(gib, small);
    if (small.isEmpty() || large.isEmpty()) return 1;
    for (const auto& [tag, file] : {std::pair{std::string("10MiB"), small},
                                    std::pair{std::to_string(gib) + "GiB", large}}) {
        benchmark::RegisterBenchmark(("middle/" + tag).c_str(), BM_Middle, file)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("next/" + tag).c_str(), BM_Next, file)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&rc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetMessagePresenter(nullptr);
    return 0;
}
