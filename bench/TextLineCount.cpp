// The line count of the text processing over a 1 GB Shift_JIS file of 10,000,000 lines (no quote
// rule), read from the page cache, beside `wc -l` of the same file. The file is made in a temporary
// folder and deleted afterwards. Prints the minimum of the rounds for each and the ratio.
//   bench_text_line_count [rounds, default 5]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchSupport.h"
#include "platform/CodePages.h"
#include "textproc/M_TextProcessings.h"

namespace {

constexpr int64_t kLines = 10000000;

// Line k: 40 double-byte characters and 18 ASCII characters chosen by k, then CR LF (100 bytes).
bool WriteFile(const QString& Name) {
    QFile Out(Name);
    if (!Out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QString Pool = QStringLiteral("日本語の文字列を処理する速度計測用テキスト漢字かなカナ行数計算");
    std::vector<QByteArray> Kanji;
    for (QChar C : Pool)
        Kanji.push_back(plat::EncodeCodePage(932, QString(C)));
    QByteArray Block;
    uint32_t Seed = 2024;
    for (int64_t k = 0; k < kLines; ++k) {
        for (int i = 0; i < 40; ++i) {
            Seed = Seed * 1103515245u + 12345u;
            Block += Kanji[(Seed >> 16) % Kanji.size()];
        }
        for (int i = 0; i < 18; ++i) {
            Seed = Seed * 1103515245u + 12345u;
            Block += char('a' + (Seed >> 16) % 26);
        }
        Block += "\r\n";
        if (Block.size() >= (1 << 22) || k + 1 == kLines) {
            if (Out.write(Block) != Block.size()) return false;
            Block.clear();
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    const int Rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir Dir;
    if (!Dir.isValid()) return 1;
    const QString Name = Dir.filePath(QStringLiteral("lines.txt"));
    if (!WriteFile(Name)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(Name));
        return 1;
    }
    bench::ReadIntoCache(Name);
    TextProcessingDatas().TP_WaitNormal = 0;
    std::vector<double> Own, Wc;
    for (int r = 0; r < Rounds; ++r) {
        int64_t Records = 0;
        QElapsedTimer T;
        T.start();
        const int64_t Lines = CalcLineCount(false, Name, ccShift_JIS, 1, Records);
        Own.push_back(bench::Ms(T));
        if (Lines != kLines) {
            std::fprintf(stderr, "counted %lld lines\n", static_cast<long long>(Lines));
            return 1;
        }
        QProcess Wcl;
        T.start();
        Wcl.start(QStringLiteral("wc"), {QStringLiteral("-l"), Name});
        Wcl.waitForFinished(-1);
        Wc.push_back(bench::Ms(T));
    }
    const double A = bench::Min(Own), B = bench::Min(Wc);
    std::printf("file: %lld bytes, %lld lines\n", static_cast<long long>(QFile(Name).size()),
                static_cast<long long>(kLines));
    std::printf("CalcLineCount: %.1f ms\nwc -l:         %.1f ms\nratio:         %.2f\n", A, B,
                B > 0 ? A / B : 0.0);
    return 0;
}
