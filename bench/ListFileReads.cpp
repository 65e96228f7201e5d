// Reads of list files that once grew with the square of their size, each beside reading the same
// page-cached bytes plainly (whole into memory, decoded to text and split into lines where the
// read is of lines):
// 1. a found-files list of one line of --mb MiB (zero-filled, as a crash may leave it), its first
//    1,024 lines asked as the found-files window asks;
// 2. a defined search set of --rows rows (one section a row) written by the settings-file class,
//    loaded and every row's values looked up as the defined-search window does;
// 3. a search-information list of --rows rows (19 names a row in one section), read as rows.
// Each figure is the least of --runs runs; x_plain is the ratio.
//   bench_list_file_reads [--mb=32] [--rows=20000] [--runs=3]
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "BenchSupport.h"
#include "foundation/M_IniFiles.h"
#include "search/SearchFileListParse.h"
#include "search/SearchInfoListFile.h"

namespace {

// Seconds of the least of Runs runs of F.
double Least(int64_t Runs, const std::function<void()>& F) {
    std::vector<double> secs;
    for (int64_t r = 0; r < Runs; ++r) {
        QElapsedTimer t;
        t.start();
        F();
        secs.push_back(double(t.nsecsElapsed()) / 1e9);
    }
    return bench::Min(secs);
}

// The plain read: the whole file into memory, its UTF-16LE text decoded, split into lines.
size_t PlainRead(const QString& File, bool Lines) {
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray bytes = f.readAll();
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    if (!Lines) return size_t(text.size());
    return size_t(text.split(QStringLiteral("\r\n")).size());
}

void Print(const char* Name, double Secs, double Plain) {
    std::printf("%-30s %8.3f s   plain %8.3f s   x_plain %.2f\n", Name, Secs, Plain, Secs / Plain);
}

} // namespace

int main(int argc, char** argv) {
    int64_t mb = 32, rows = 20000, runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--mb=", 5) == 0) mb = std::max<int64_t>(1, std::atoll(argv[i] + 5));
        if (std::strncmp(argv[i], "--rows=", 7) == 0) rows = std::max<int64_t>(1, std::atoll(argv[i] + 7));
        if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max<int64_t>(1, std::atoll(argv[i] + 7));
    }
    const QString dir = bench::BenchDir();

    // 1. One line without an end.
    const QString sfl = dir + QStringLiteral("/one_line_%1MB.sfl").arg(mb);
    {
        QFile f(sfl);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !f.resize(mb << 20)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(sfl));
            return 1;
        }
    }
    bench::ReadIntoCache(sfl);
    size_t got = 0;
    const double sflSecs = Least(runs, [&] {
        std::vector<QString> lines;
        ReadSearchFileListLines(sfl, 1, 1024, lines);
        got = lines.empty() ? 0 : size_t(lines[0].size());
    });
    const double sflPlain = Least(runs, [&] { PlainRead(sfl, false); });
    std::printf("found-files list: one line of %lld MiB (%zu characters read)\n", (long long)mb, got);
    Print("list lines 1-1024", sflSecs, sflPlain);
    QFile::remove(sfl);

    // 2. A defined search set, one section a row.
    const QString set = dir + QStringLiteral("/defined_set_%1.txt").arg(rows);
    QFile::remove(set);
    const char* setNames[] = {"No", "DoSearch", "IsFile", "FileName", "Dir", "ExtractFileMask", "CC_No", "Option"};
    {
        TM_MemIniFile ini(set);
        ini.WriteInteger(QStringLiteral("DataInfo"), QStringLiteral("ListCount"), int32_t(rows));
        for (int64_t i = 1; i <= rows; ++i) {
            const QString section = QStringLiteral("FileInfo%1").arg(i);
            ini.WriteBool(section, QStringLiteral("Check"), true);
            for (const char* name : setNames)
                ini.WriteString(section, QString::fromLatin1(name),
                                QStringLiteral("/home/user/文書/folder%1/file%2.txt").arg(i % 97).arg(i));
        }
        ini.UpdateFile(false);
    }
    bench::ReadIntoCache(set);
    size_t found = 0;
    const double setSecs = Least(runs, [&] {
        const TM_MemIniFile ini(set);
        found = 0;
        const int32_t count = ini.ReadInteger(QStringLiteral("DataInfo"), QStringLiteral("ListCount"), 0);
        for (const QString& section : ini.ReadSections()) {
            if (!section.startsWith(QStringLiteral("FileInfo")) || section.mid(8).toInt() > count) continue;
            ini.ReadBool(section, QStringLiteral("Check"), true);
            for (const char* name : setNames)
                found += !ini.ReadString(section, QString::fromLatin1(name), QString()).isEmpty();
        }
    });
    const double setPlain = Least(runs, [&] { PlainRead(set, true); });
    std::printf("defined set: %lld rows, %lld KiB (%zu values found)\n", (long long)rows,
                (long long)(QFile(set).size() >> 10), found);
    Print("defined set load + lookups", setSecs, setPlain);
    QFile::remove(set);

    // 3. A search-information list, one section of 19 names a row.
    const QString sil = dir + QStringLiteral("/info_list_%1.sil").arg(rows);
    QFile::remove(sil);
    {
        TM_MemIniFile ini(sil);
        std::vector<QStringList> list;
        for (int64_t i = 1; i <= rows; ++i) {
            QStringList row;
            for (int32_t v = 0; v < kSearchInfoValueCount; ++v) row << QStringLiteral("値%1_%2").arg(i).arg(v);
            list.push_back(row);
        }
        WriteSearchInfoListTexts(ini, list);
        ini.UpdateFile(false);
    }
    bench::ReadIntoCache(sil);
    size_t silRows = 0;
    const double silSecs = Least(runs, [&] {
        const TM_MemIniFile ini(sil);
        silRows = ReadSearchInfoListTexts(ini, QStringLiteral("0")).Rows.size();
    });
    const double silPlain = Least(runs, [&] { PlainRead(sil, true); });
    std::printf("search-information list: %zu rows, %lld KiB\n", silRows, (long long)(QFile(sil).size() >> 10));
    Print("information list read", silSecs, silPlain);
    QFile::remove(sil);
    std::printf("peak resident  %lld MiB\n", (long long)(bench::ReadVmHWMkB() >> 10));
    return 0;
}
