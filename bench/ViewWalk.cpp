// Walks from the coldest start hint (1: a document end) to random display lines, logical lines and
// character indexes of a large document of 80-character Japanese lines (UTF-8, loaded as the
// store's load benchmark does), beside a plain loop that counts the same line ends in the same text
// (target block resident) and beside reading the target block's swap file (block swapped out; each
// walk starts with the block swapped out, and the file is read once beforehand so that the walk and
// the read both find it in the page cache). Also the store's load of the block alone, the part of a
// swapped-out walk that is not walking. No other block is loaded (counted and printed).
// Prints p50 and p99 of each in microseconds.
//   bench_view_walk [size in MB, default 1024] [utf16: swap files in UTF-16 instead of the default]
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
#include "editor/view/Editors_Walk.h"
#include "platform/CodePages.h"
#include "BenchDocument.h"
#include "BenchSupport.h"
#include "platform/FileReader.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int64_t mb = argc > 1 ? std::atoll(argv[1]) : 1024;
    const QString file = bench::GenerateJapanese(mb, plat::CP_UTF8);
    const QString work = QDir::tempPath() + QStringLiteral("/mrza_bench_walk");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TCustomEditor ed;
    TCommonData& c = *ed.FCommon;
    bench::PrepareDocument(ed, work, file);
    if (argc > 2 && QByteArray(argv[2]) == "utf16") c.C_WorkFileCharCode = ccUTF16LE_BOM;
    bench::LoadDocument(ed, file, ccUTF8);
    c.C_CurrentUsingStrMasses.clear();
    for (int32_t k = 0; k < c.C_Lines->Count(); ++k)
        if (!c.C_Lines->Get(k)->MassStr.isEmpty()) DeleteMassInfo(&ed, c.C_Lines->Get(k));
    const char* swapCode = c.C_WorkFileCharCode == ccUTF16LE_BOM ? "UTF-16"
                           : c.C_WorkFileCharCode == ccUTF8      ? "UTF-8"
                                                                 : "Shift_JIS";
    std::printf("blocks=%d lines=%lld chars=%lld swap files in %s\n", c.C_Lines->Count(),
                (long long)c.C_LastLine + 1, (long long)c.C_LastCharIndex + 1, swapCode);

    std::mt19937_64 rng(7);
    volatile int64_t sink = 0;
    const int rounds = 300;
    int64_t othersLoaded = 0;
    auto countOthers = [&](int32_t k) {
        for (int32_t i = 0; i < c.C_Lines->Count(); ++i)
            if (i != k && !c.C_Lines->Get(i)->MassStr.isEmpty()) ++othersLoaded;
    };
    auto readSwapFile = [&](PStrMass m) {
        plat::FileReader reader(GetWorkStrFileName(&c, m->MassFileNameNum, false));
        std::vector<char> buf(1 << 20);
        while (reader.Read(buf.data(), int64_t(buf.size())) > 0) {
        }
    };
    for (bool resident : {true, false}) {
        std::vector<double> walk[3], base, load;
        for (int r = 0; r < rounds; ++r) {
            const int32_t k = int32_t(rng() % uint64_t(c.C_Lines->Count()));
            int64_t topLine = 0, topChar = 0;
            for (int32_t i = 0; i < k; ++i) {
                topLine += c.C_Lines->Get(i)->LineCount;
                topChar += c.C_Lines->Get(i)->CharCount;
            }
            PStrMass m = c.C_Lines->Get(k);
            if (resident) {
                DoLoadMassInfo(&ed, k);
                c.C_CurrentUsingStrMasses = {k};
            } else {
                readSwapFile(m);
                QElapsedTimer t;
                t.start();
                DoLoadMassInfo(&ed, k);
                load.push_back(double(t.nsecsElapsed()) / 1000.0);
                DeleteMassInfo(&ed, m);
            }
            const int32_t inLine = int32_t(rng() % uint64_t(m->LineCount));
            const int32_t inChar = int32_t(rng() % uint64_t(m->CharCount));
            const int64_t targets[3] = {topLine + inLine, topLine + inLine, topChar + inChar};
            for (int u = 0; u < 3; ++u) {
                c.C_CalcFlag = 1;
                QElapsedTimer t;
                t.start();
                if (u == 0) CalcTempInfoFromLine(&ed, targets[0]);
                else if (u == 1) CalcTempInfoFromReturnLine(&ed, targets[1]);
                else CalcTempInfoFromCharIndex(&ed, targets[2]);
                walk[u].push_back(double(t.nsecsElapsed()) / 1000.0);
                countOthers(k);
                // With no block listed as in use the store keeps what a walk loaded: swap it out
                // again so that the next walk starts as cold as this one did.
                if (!resident && !m->MassStr.isEmpty()) DeleteMassInfo(&ed, m);
            }
            QElapsedTimer t;
            t.start();
            if (resident) {
                // The plain loop: the line ends before the same place in the same text.
                const char16_t* d = reinterpret_cast<const char16_t*>(m->MassStr.utf16());
                const bool fromEnd = targets[2] - 0 > c.C_LastCharIndex - targets[2];
                int64_t n = 0;
                if (fromEnd)
                    for (int32_t i = m->CharCount - 1; i >= inChar; --i) n += d[i] == 0x7F || d[i] == 0x0A || d[i] == 0x0D;
                else
                    for (int32_t i = 0; i < inChar; ++i) n += d[i] == 0x7F || d[i] == 0x0A || d[i] == 0x0D;
                sink = sink + n;
            } else {
                readSwapFile(m);
            }
            base.push_back(double(t.nsecsElapsed()) / 1000.0);
            if (resident) {
                c.C_CurrentUsingStrMasses.clear();
                DeleteMassInfo(&ed, m);
            }
        }
        const char* names[3] = {"display line", "logical line", "char index"};
        std::printf("%s: %s p50=%.1fus p99=%.1fus\n", resident ? "resident" : "swapped",
                    resident ? "plain loop" : "swap file read", bench::Percentile(base, 0.5), bench::Percentile(base, 0.99));
        if (!resident)
            std::printf("  block load alone: p50=%.1fus p99=%.1fus\n", bench::Percentile(load, 0.5), bench::Percentile(load, 0.99));
        for (int u = 0; u < 3; ++u)
            std::printf("  walk to %s: p50=%.1fus p99=%.1fus\n", names[u], bench::Percentile(walk[u], 0.5), bench::Percentile(walk[u], 0.99));
    }
    std::printf("other blocks resident after a walk: %lld\n", (long long)othersLoaded);
    QDir(work).removeRecursively();
    return 0;
}
