// Reading a colour-set file with 200 highlight groups of 1,000 words each into the colour page's list
// and the registry, beside the plain path: the ini class reading the same file and one registry batch
// writing the same words. Every run gets its own temporary home. Prints the minimum of the rounds for
// each and the ratio.
//   bench_color_set_read [rounds, default 10]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchHome.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "platform/Registry.h"
#include "settings/OptionF.h"
#include "settings/OptionF_Colors.h"

namespace {

constexpr int kGroups = 200, kWords = 1000;

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/mrza-bench-XXXXXX"));
    if (!home.isValid()) return 1;
    bench::UseBenchHome(home.path());

    TOptionForm form;
    // The 29 built-in classes, then the groups with their words.
    std::vector<TColorSetRow> rows(29);
    for (int g = 0; g < kGroups; ++g) {
        TColorSetRow row;
        row.Name = QStringLiteral("グループ%1").arg(g, 3, 10, QChar(u'0'));
        row.FontColor = g;
        row.HasWords = true;
        for (int w = 0; w < kWords; ++w)
            row.Words << QStringLiteral("強調語%1_%2").arg(g).arg(w);
        rows.push_back(std::move(row));
    }
    const QString file = home.path() + QStringLiteral("/groups.col");
    {
        TM_MemIniFile ini(file);
        WriteColorSetRows(ini, rows);
        ini.UpdateFile();
    }
    const QString temp = form.AccentGroupKey(QString());
    std::vector<std::pair<QString, std::vector<std::pair<QString, plat::RegValue>>>> values;
    for (size_t g = 29; g < rows.size(); ++g) {
        std::vector<std::pair<QString, plat::RegValue>> v;
        for (qsizetype w = 0; w < rows[g].Words.size(); ++w)
            v.emplace_back(QString::number(w), rows[g].Words[w]);
        values.emplace_back(form.AccentGroupKey(rows[g].Name), std::move(v));
    }

    double readMs = 1e300, baseMs = 1e300;
    int64_t sum = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        if (!form.LoadColorSet(file)) {
            std::printf("the set was not read\n");
            return 1;
        }
        readMs = std::min(readMs, bench::Ms(t));
        sum += int64_t(form.FontCheckList.size());

        t.start();
        const TM_MemIniFile ini(file);
        plat::Registry::Batch([&] {
            plat::Registry::DeleteTree(temp);
            for (const auto& [key, v] : values)
                plat::Registry::ReplaceValues(key, v);
        });
        baseMs = std::min(baseMs, bench::Ms(t));
        sum += ini.GetStrings().size();
    }
    if (form.FontCheckList.size() != size_t(31 + kGroups) ||
        AccentGroupWords(form.AccentGroupKey(rows.back().Name)).size() != kWords) {
        std::printf("groups not taken\n");
        return 1;
    }
    std::printf(
        "colour set of %d groups of %d words read into the list and the registry: %.1f ms; ini read and "
        "one registry batch alone: %.1f ms; ratio %.2f (min of %d rounds)%s\n",
        kGroups, kWords, readMs, baseMs, readMs / baseMs, rounds, sum ? "" : " ");
    RegisClose();
    return 0;
}
