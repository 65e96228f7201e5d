// The CSV column join of two Shift_JIS files with CR LF line ends (1,000,000 lines of 10 fields,
// about 100 MB each) into five columns, two from the first file and three from the second,
// page-cached, beside the same join by `mawk` reading the second file with getline, in the same run,
// taking turns; the two outputs must be equal byte for byte. Prints both times (best of five) and their
// ratio.
//   bench_csv_file_editing [lines, default 1000000]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "foundation/M_Msgs.h"
#include "platform/CodePages.h"
#include "textproc/M_TextProcessings_CSVEdit.h"

namespace {

// Every box is answered with its default: a benchmark never waits on one.
class DefaultPresenter : public IMessagePresenter {
  public:
    int Present(const TMessageRequest& r) override { return MsgDlgBtnResult(r.DefaultButton); }
};

// Lines of ten fields, about 100 bytes a line in Shift_JIS: Japanese words and numbers, CR LF.
QString WriteInput(const QString& Tag, int64_t Lines, uint32_t Seed) {
    const QString name = bench::BenchDir() + QStringLiteral("/csv_edit_%1_%2.csv").arg(Tag).arg(Lines);
    if (QFile::exists(name)) return name;
    QFile out(name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    const QString pool = QStringLiteral("東京大阪名古屋札幌福岡横浜神戸京都仙台広島日本語漢字かなカナ");
    uint32_t seed = Seed;
    const auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int64_t done = 0; done < Lines;) {
        QString chunk;
        for (int l = 0; l < 10000 && done < Lines; ++l, ++done) {
            for (int f = 0; f < 10; ++f) {
                if (f > 0) chunk += u',';
                if (f % 2 == 0) {
                    chunk += QString::number(done * 10 + f);
                } else {
                    for (int i = 0, n = 4 + int(next() % 5); i < n; ++i)
                        chunk += pool.at(int(next() % uint32_t(pool.size())));
                }
            }
            chunk += QStringLiteral("\r\n");
        }
        if (out.write(plat::EncodeCodePage(932, chunk)) < 0) return {};
    }
    return name;
}

bool SameFiles(const QString& A, const QString& B) {
    QFile fa(A), fb(B);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd())
        if (fa.read(1 << 20) != fb.read(1 << 20)) return false;
    return true;
}

TCSVFile_EditInfo Column(int32_t File, int32_t Field) {
    TCSVFile_EditInfo c;
    c.FileNumber = File;
    c.FieldIndex = Field;
    return c;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int64_t lines = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    const QString first = WriteInput(QStringLiteral("a"), lines, 4711);
    const QString second = WriteInput(QStringLiteral("b"), lines, 815);
    if (first.isEmpty() || second.isEmpty()) {
        std::fprintf(stderr, "cannot write the inputs\n");
        return 1;
    }
    const QString ours = bench::BenchDir() + QStringLiteral("/csv_edit_out.csv");
    const QString theirs = bench::BenchDir() + QStringLiteral("/csv_edit_ref.csv");

    // The second file's fields keep its CR, so awk's LF completes each line's CR LF.
    const QString program =
        QStringLiteral("BEGIN { OFS = \",\" } { if ((getline l < f) <= 0) l = \"\"; split(l, b, \",\"); "
                       "print $2, $7, b[1], b[5], b[10] }");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    DefaultPresenter presenter;
    SetMessagePresenter(&presenter);
    // The two joins take turns, so that a busy machine slows both alike; the best of five counts.
    std::vector<double> awkTimes, ourTimes;
    int32_t result = 0;
    for (int round = 0; round < 5; ++round) {
        bench::ReadIntoCache(first);
        bench::ReadIntoCache(second);
        QProcess awk;
        awk.setProcessEnvironment(env);
        awk.setStandardOutputFile(theirs, QIODevice::Truncate);
        QElapsedTimer t;
        t.start();
        awk.start(QStringLiteral("mawk"), {QStringLiteral("-F,"), QStringLiteral("-v"),
                                           QStringLiteral("f=") + second, program, first});
        if (!awk.waitForFinished(-1) || awk.exitCode() != 0) {
            std::fprintf(stderr, "mawk failed (is it installed?)\n");
            return 1;
        }
        awkTimes.push_back(double(t.nsecsElapsed()) / 1e9);

        TCSVFile_EditDatas d;
        d.OriginalFileName = first;
        d.OutputFileName = ours;
        d.CharCode = ccShift_JIS;
        d.LineEndCode = "\r\n";
        std::vector<TCSVFileInfo> files{{first, ccShift_JIS, ','}, {second, ccShift_JIS, ','}};
        std::vector<TCSVFile_EditInfo> columns{Column(0, 2), Column(0, 7), Column(1, 1), Column(1, 5),
                                               Column(1, 10)};
        bench::ReadIntoCache(first);
        bench::ReadIntoCache(second);
        t.restart();
        result = CSVFile_Editing(d, columns, files, nullptr);
        ourTimes.push_back(double(t.nsecsElapsed()) / 1e9);
    }
    const double awkSec = *std::min_element(awkTimes.begin(), awkTimes.end());
    const double oursSec = *std::min_element(ourTimes.begin(), ourTimes.end());
    const bool same = result == 1 && SameFiles(ours, theirs);
    std::printf("lines=%lld bytes=%lld+%lld\n", static_cast<long long>(lines),
                static_cast<long long>(QFileInfo(first).size()),
                static_cast<long long>(QFileInfo(second).size()));
    std::printf("mawk_s=%.2f csv_edit_s=%.2f ratio=%.2f\n", awkSec, oursSec, oursSec / awkSec);
    std::printf("outputs_equal=%s\n", same ? "yes" : "no");
    QFile::remove(ours);
    QFile::remove(theirs);
    return same ? 0 : 1;
}
