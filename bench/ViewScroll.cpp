// Thumb moves (SetScrollY with the walk to the new first visible line) and caret placements
// (MoveCurCharIndex, then ShowPos) to random places of a large document of 80-character Japanese
// lines, beside reading the target block's swap file with the platform's file reader in the same
// run; once with the target block resident, once with it swapped out. Prints p50 and p99 in
// microseconds.
//   bench_view_scroll [size in MB, default 1024]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Load.h"
#include "Editors_TempPos.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Walk.h"
#include "platform/CodePages.h"
#include "BenchDocument.h"
#include "BenchSupport.h"
#include "platform/FileReader.h"

// Works through one shared editor: the document is loaded, every block is swapped out, then each
// round picks a block and times a thumb move, a caret placement and a raw read of that block's
// swap file. Setup inside a round stays outside the timers.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int64_t mb = argc > 1 ? std::atoll(argv[1]) : 1024;
    const QString file = bench::GenerateJapanese(mb, plat::CP_UTF8);
    // The folder name is the same on each run, so whatever an interrupted run left there is
    // removed before the document is prepared.
    const QString work = QDir::tempPath() + QStringLiteral("/mrza_bench_scroll");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TCustomEditor ed;
    TCommonData& c = *ed.FCommon;
    bench::PrepareDocument(ed, work, file);
    bench::LoadDocument(ed, file, ccUTF8);
    // The in-use list is emptied before the blocks are dropped, so it never names a block whose
    // text is gone; an empty MassStr marks a block as already swapped out.
    c.C_CurrentUsingStrMasses.clear();
    for (int32_t k = 0; k < c.C_Lines->Count(); ++k)
        if (!c.C_Lines->Get(k)->MassStr.isEmpty()) DeleteMassInfo(&ed, c.C_Lines->Get(k));
    ed.resize(1000, 800);
    ed.LayoutPane();
    ed.SetCharSize(true);
    CalcMaxScrollY(&ed);
    std::printf("blocks=%d lines=%lld chars=%lld client=%dx%d\n", c.C_Lines->Count(),
                (long long)c.C_LastLine + 1, (long long)c.C_LastCharIndex + 1, ed.FClientWidth,
                ed.FClientHeight);

    // The fixed seed repeats the same targets from run to run. The swapped pass continues the
    // sequence, so its targets differ from those of the resident pass.
    std::mt19937_64 rng(11);
    const int rounds = 300;
    for (bool resident : {true, false}) {
        std::vector<double> thumb, caret, read;
        for (int r = 0; r < rounds; ++r) {
            const int32_t k = int32_t(rng() % uint64_t(c.C_Lines->Count()));
            int64_t topLine = 0, topChar = 0;
            for (int32_t i = 0; i < k; ++i) {
                topLine += c.C_Lines->Get(i)->LineCount;
                topChar += c.C_Lines->Get(i)->CharCount;
            }
            PStrMass m = c.C_Lines->Get(k);
            // Runs before each of the two timed moves, since the first may leave blocks loaded
            // that would make the second look faster.
            auto prepare = [&] {
                c.C_CurrentUsingStrMasses.clear();
                for (int32_t i = 0; i < c.C_Lines->Count(); ++i)
                    if (!c.C_Lines->Get(i)->MassStr.isEmpty()) DeleteMassInfo(&ed, c.C_Lines->Get(i));
                if (resident) {
                    DoLoadMassInfo(&ed, k);
                    c.C_CurrentUsingStrMasses = {k};
                }
            };
            // The counts are divisors here, so the chosen block must hold at least one line and
            // one character.
            const int64_t line = topLine + int64_t(rng() % uint64_t(m->LineCount));
            const int64_t index = topChar + int64_t(rng() % uint64_t(m->CharCount));

            prepare();
            QElapsedTimer t;
            t.start();
            SetScrollY(&ed, line * c.C_LineHeight, ed.FCurrentScrollY);
            thumb.push_back(double(t.nsecsElapsed()) / 1000.0);

            prepare();
            t.start();
            MoveCurCharIndex(&ed, index, 0);
            // Reads the caret's column and row from the shared fields, so it has to follow
            // MoveCurCharIndex.
            ShowPos(&ed, c.C_CurCharX, c.C_CurCharY, 0);
            caret.push_back(double(t.nsecsElapsed()) / 1000.0);

            // This figure also includes building the file name, opening the file and allocating
            // the 1 MiB buffer.
            t.start();
            plat::FileReader reader(GetWorkStrFileName(&c, m->MassFileNameNum, false));
            std::vector<char> buf(1 << 20);
            while (reader.Read(buf.data(), int64_t(buf.size())) > 0) {
            }
            read.push_back(double(t.nsecsElapsed()) / 1000.0);
        }
        // With 300 samples per list, p99 rests on the few slowest rounds.
        std::printf("%s: swap file read p50=%.1fus p99=%.1fus\n", resident ? "resident" : "swapped",
                    bench::Percentile(read, 0.5), bench::Percentile(read, 0.99));
        std::printf("  thumb move: p50=%.1fus p99=%.1fus\n", bench::Percentile(thumb, 0.5), bench::Percentile(thumb, 0.99));
        std::printf("  caret placement: p50=%.1fus p99=%.1fus\n", bench::Percentile(caret, 0.5), bench::Percentile(caret, 0.99));
    }
    c.C_CurrentUsingStrMasses.clear();
    QDir(work).removeRecursively();
    return 0;
}
