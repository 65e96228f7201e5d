// The options' start-up read on a full store: the holder reading every option, the file-type key and
// the drop settings, then taking the open and save lists of 200 entries each, beside reading the same
// three keys with the registry alone and copying the same two list files. Every run gets its own
// temporary home. Prints the minimum of the rounds for each and the ratio.
//   bench_common_option_read [rounds, default 20] [reads per round, default 20]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchHome.h"
#include "BenchSupport.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "platform/Registry.h"
#include "settings/CommonOptionF.h"
#include "settings/CommonOptionF_FileType.h"

namespace {

constexpr int kEntries = 200;

// A list of kEntries used entries with names and masks of a common length.
QByteArray ListBytes(const QString& Word) {
    std::vector<TFileTypeEntry> entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        const QString ext = QStringLiteral("e%1").arg(i, 3, 10, QChar(u'0'));
        entries.push_back({true, Word + QStringLiteral("ファイル%1(*.%2)").arg(i).arg(ext),
                           QStringLiteral("*.%1;*.%1x").arg(ext)});
    }
    return FileTypeFileBytes(entries);
}

bool WriteBytes(const QString& FileName, const QByteArray& Bytes) {
    QFile f(FileName);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Bytes) == Bytes.size();
}

// A registry path as the registry layer takes it: no leading or trailing "\".
QString Bare(QString Key) {
    while (Key.startsWith(u'\\'))
        Key.remove(0, 1);
    while (Key.endsWith(u'\\'))
        Key.chop(1);
    return Key;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const int reads = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/mrza-bench-XXXXXX"));
    if (!home.isValid()) return 1;
    TMirezaDatas& m = bench::UseBenchHome(home.path());

    // The full store: every value of the options table, the file-type key and the drop settings with
    // their 27 lines; the two shared list files.
    TCommonOptionForm options;
    CommonOptionDatas().CommonOptionForm = &options;
    options.RegisWrite_Common();
    options.RegisWrite_FileType();
    RegisWrite_DropFile();
    const QString openList = SharedFileTypeFile(ftlOpen), saveList = SharedFileTypeFile(ftlSave);
    if (!WriteBytes(openList, ListBytes(QStringLiteral("読み込み"))) ||
        !WriteBytes(saveList, ListBytes(QStringLiteral("保存")))) {
        std::printf("cannot write the list files\n");
        return 1;
    }
    const QString keys[] = {Bare(MirezaRegis().CommonOptionPath + QStringLiteral("Common\\")),
                            Bare(MirezaRegis().CommonOptionPath + QStringLiteral("FileType\\")),
                            Bare(MirezaRegis().CommonOptionPath + QStringLiteral("DropFile\\"))};
    size_t storedValues = 0;
    for (const QString& k : keys)
        storedValues += plat::Registry::ReadValues(k).size();
    const QString copies[] = {m.AppInstanceDir + QStringLiteral("/copy_open.mzd"),
                              m.AppInstanceDir + QStringLiteral("/copy_save.mzd")};

    double readMs = 1e300, baseMs = 1e300;
    int64_t sum = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < reads; ++i) {
            options.RegisRead();
            options.SetFileTypes_Init();
            sum += options.DoNotDropFileExtMemo.size() + CommonOptionDatas().OpenFileTypeFilter.size();
        }
        readMs = std::min(readMs, bench::Ms(t) / reads);

        t.start();
        for (int i = 0; i < reads; ++i) {
            for (const QString& k : keys)
                sum += int64_t(plat::Registry::ReadValues(k).size());
            for (int f = 0; f < 2; ++f) {
                QFile in(f == 0 ? openList : saveList);
                if (!in.open(QIODevice::ReadOnly) || !WriteBytes(copies[f], in.readAll())) return 1;
            }
        }
        baseMs = std::min(baseMs, bench::Ms(t) / reads);
    }
    if (CommonOptionDatas().OpenFileTypeFilter.count(u'|') != 2 * kEntries ||
        CommonOptionDatas().SaveFileTypeFilter.count(u'|') != 2 * kEntries ||
        options.DoNotDropFileExtMemo.size() != DefaultDoNotDropFileExts().size()) {
        std::printf("lists not taken\n");
        return 1;
    }
    std::printf(
        "options read on a full store (%zu values, 2 lists of %d entries): %.3f ms; registry keys read and "
        "lists copied alone: %.3f ms; ratio %.2f (min of %d rounds of %d)%s\n",
        storedValues, kEntries, readMs, baseMs, readMs / baseMs, rounds, reads, sum ? "" : " ");
    CommonOptionDatas().CommonOptionForm = nullptr;
    RegisClose();
    return 0;
}
