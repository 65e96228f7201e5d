// A search-information list of 10,000 rows written to and read from its registry copy, beside the
// registry layer writing and reading the same values by itself. Prints the minimum of the rounds
// for each and the ratios.
//   bench_search_data_list [rounds, default 3]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchSupport.h"
#include "editor/store/Search_Datas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchDataF.h"
#include "shell/Regis_Dlgs.h"

namespace {

// Number of rows in the list, and also the Count value that the registry-only pass writes.
constexpr int kRows = 10000;
} // namespace

// Builds the list once in a hidden form, flattens it into name and value pairs, then times four
// passes a round: list write, list read, registry write, registry read. Both sides handle the same
// strings, so each ratio shows what the list code costs on top of the registry.
int main(int argc, char** argv) {
    // Must precede the QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number gives 0 from atoi and is raised to 1, so every minimum gets at
    // least one real time.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/mrza-bench-XXXXXX"));
    qputenv("MRZA_HOME", QFile::encodeName(home.path()));
    MirezaDatas().AppDataDir = home.path() + QStringLiteral("/data");
    RegisOpen();
    auto* form = new TSearchDataForm();
    SearchDialogsDatas().SearchDataForm = form;
    for (int i = 0; i < kRows; ++i) {
        TSearchDatas d;
        ResetSearchData(d);
        d.sdSearchType = int32_t(i % 3 ? TSearchType::stSearch : TSearchType::stReplace);
        d.sdOriginalSearchWord = QStringLiteral("検索語%1").arg(i);
        d.sdOriginalReplaceWord = QStringLiteral("置換%1").arg(i);
        d.sdCharacterSearching = i % 2;
        d.sdSearchAnalysisRangeCharCount = 10000;
        // Inserting at the front leaves the rows in descending order, with caption 10000 first and
        // 1 last.
        form->SearchDataListView.insert(form->SearchDataListView.begin(),
                                        form->MakeRow(QString::number(i + 1), SearchDataCells(d, 45000.5 + i, 0, 1)));
    }
    // The same values as the list writes, for the registry layer alone.
    const QString key = MirezaRegis().ControlsPath + QStringLiteral("SearchDataBench\\");
    // Built before any timing, so formatting the names is not charged to the registry: 10000 rows
    // of 19 columns give 190000 pairs.
    std::vector<std::pair<QString, QString>> values;
    for (const TListRow& row : form->SearchDataListView)
        for (int k = 0; k < 19; ++k)
            values.emplace_back(QString::number(ListItem_No(row.Caption)) + QStringLiteral("_V%1").arg(k),
                                k == 0 ? row.Caption : form->Column(row, k));
    TRegistry* reg = AppRegistry();
    double writeMs = 1e300, readMs = 1e300, regWriteMs = 1e300, regReadMs = 1e300;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        RegisWrite_SearchData();
        writeMs = std::min(writeMs, bench::Ms(t));
        // Copied between the two timings, because the read works on this same list; putting the
        // copy back gives each round the same rows to write.
        const std::vector<TListRow> kept = form->SearchDataListView;
        t.start();
        RegisRead_SearchData();
        readMs = std::min(readMs, bench::Ms(t));
        if (form->SearchDataListView.size() != kept.size()) {
            std::printf("rows read: %zu\n", form->SearchDataListView.size());
            return 1;
        }
        form->SearchDataListView = kept;

        t.start();
        // Deleting the key is part of the measured time, and it makes later rounds create the
        // values again instead of overwriting them.
        reg->DeleteKey(key);
        reg->OpenKey(key, true);
        reg->WriteInteger(QStringLiteral("Count"), kRows);
        for (const auto& [name, value] : values)
            reg->WriteString(name, value);
        regWriteMs = std::min(regWriteMs, bench::Ms(t));
        t.start();
        // Summing the lengths and testing the total later keeps the read results in use.
        int64_t sum = 0;
        reg->OpenKey(key, false);
        sum += reg->ReadInteger(QStringLiteral("Count"));
        for (const auto& [name, value] : values)
            if (reg->ValueExists(name)) sum += reg->ReadString(name).size();
        regReadMs = std::min(regReadMs, bench::Ms(t));
        if (sum == 0) std::printf(" ");
    }
    std::printf("%d rows: write %.1f ms (registry alone %.1f ms, ratio %.2f); read %.1f ms (registry alone %.1f ms, "
                "ratio %.2f); min of %d rounds\n",
                kRows, writeMs, regWriteMs, writeMs / regWriteMs, readMs, regReadMs, readMs / regReadMs, rounds);
    // Cleared before the delete so the shared pointer never refers to a destroyed form.
    SearchDialogsDatas().SearchDataForm = nullptr;
    delete form;
    RegisClose();
    return 0;
}
