// Writing and reading an option file of every page of the search dialog (a replace in a folder,
// so all seven pages show) N times, beside N writes and reads of the same keys and values through
// the ini file class alone. Prints the minimum of the rounds for each and their ratio.
//   bench_search_option [count, default 1000] [rounds, default 3]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "EditorMainF.h"
#include "Mireza_Run.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_IniFiles.h"
#include "search/SearchReplaceOption.h"
#include "search/dialogs/SearchF.h"

// Runs the whole program under a driver and times its search dialog from inside. The main function
// fixes the environment, fills the driver and hands it to Run_mrza. FirstPainted posts the
// measurement to the event loop, where one form writes and reads one file in turn with the ini
// class. The process ends inside that posted function, with status 0 after printing or 3 when the
// first write fails.
int main(int argc, char** argv) {
    // Zero, a negative number or text that atoi reads as 0 becomes 1, so the loops run and the
    // minimum has a value to take.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir home;
    qputenv("MRZA_HOME", home.path().toLocal8Bit());
    qputenv("MRZA_UNATTENDED", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    struct Driver : TRunDriver {
        int count = 1000, rounds = 3;
        QString dir;
        void FirstPainted(TEditorMainForm* form) override {
            // The zero timer lets FirstPainted return before the dialog is built. With form as
            // context, Qt drops the call if the form is destroyed first.
            QTimer::singleShot(0, form, [this, form] {
                auto* f = new TSearchForm(form);
                SearchFormDatas().SearchMenuKind = smExternalFolder;
                SearchFormDatas().SearchReplacing = true;
                f->ShowFormBySearchMenu(true);
                f->SearchComboBox->setEditText(QStringLiteral("検索する文字列"));
                f->ReplaceComboBox->setEditText(QStringLiteral("置換後の文字列"));
                const QString file = dir + QStringLiteral("/all.sro");
                const QString plain = dir + QStringLiteral("/plain.sro");
                const QString section = QString::fromLatin1(kSearchReplaceOptionSection);
                // This untimed write also creates the file from which the keys and values are
                // taken below.
                if (!f->WriteSearchReplaceOption(file, {sroAll})) {
                    std::fprintf(stderr, "the option file was not written\n");
                    std::_Exit(3);
                }
                // The same keys and values, for the ini class alone.
                const TM_MemIniFile model(file);
                std::vector<std::pair<QString, QString>> values;
                for (const QString& line : model.ReadSectionValues(section)) {
                    // Only the first equals sign splits, so "Key=a=b" gives the name "Key" and the
                    // value "a=b".
                    const int eq = line.indexOf(u'=');
                    values.emplace_back(line.left(eq), line.mid(eq + 1));
                }
                std::vector<double> dialog, ini;
                for (int r = 0; r < rounds; ++r) {
                    QElapsedTimer t;
                    t.start();
                    for (int i = 0; i < count; ++i) {
                        f->WriteSearchReplaceOption(file, {sroAll});
                        f->ReadSearchReplaceOption(file, {sroAll});
                    }
                    dialog.push_back(bench::Ms(t));
                    t.restart();
                    for (int i = 0; i < count; ++i) {
                        {
                            // The inner block ends the writer's life before the reader opens the
                            // same path, and erasing the section makes each pass write every key
                            // anew.
                            TM_MemIniFile w(plain);
                            w.EraseSection(section);
                            for (const auto& [k, v] : values) w.WriteString(section, k, v);
                            w.UpdateFile();
                        }
                        const TM_MemIniFile rd(plain);
                        int64_t sum = 0;
                        for (const auto& [k, v] : values) sum += rd.ReadString(section, k, QString()).size();
                        // Keeps the compiler from dropping the reads, whose sum is not used
                        // otherwise.
                        benchmark::DoNotOptimize(sum);
                    }
                    ini.push_back(bench::Ms(t));
                }
                // With minimums of 300 ms and 200 ms the ratio printed is 1.500; above 1 the
                // dialog costs more.
                const double d = bench::Min(dialog), o = bench::Min(ini);
                std::printf("%d writes and reads of %zu keys, rounds %d (minimum of the rounds)\n", count,
                            values.size(), rounds);
                std::printf("dialog pages %.1f ms, ini class alone %.1f ms, ratio %.3f\n", d, o, d / o);
                // _Exit does not flush stdio buffers, so without this a redirected result could be
                // lost.
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
    } driver;
    driver.count = count;
    driver.rounds = rounds;
    driver.dir = home.path();
    // An argument count of 1 passes on the program name alone, keeping count and rounds out of the
    // program's own arguments.
    return Run_mrza(1, argv, &driver);
}
