// The ALL option list over 5,000 option files: from reading the list file to the filled rows,
// beside reading the same 5,000 files and the same keys with the settings-file class alone.
// Prints the minimum of the rounds for each and the ratio.
//   bench_search_option_list [rounds, default 3]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchSupport.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Datas.h"
#include "search/dialogs/SearchOptionF.h"

namespace {

// Builds a folder of small option files and a list file naming them, then times two ways of
// reading them in alternate rounds. The form goes through the list file to its rows, while the
// plain loop opens each path held in memory. The data directory is set before the option directory
// and list file name are asked for, and the list is closed before the form reads it.
constexpr int kFiles = 5000;
const QString kSection = QStringLiteral("SearchReplaceOption");

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is constructed, so this must come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/mrza-bench-XXXXXX"));
    qputenv("MRZA_HOME", QFile::encodeName(home.path()));
    MirezaDatas().AppDataDir = home.path() + QStringLiteral("/data");
    const QString dir = SearchOptionDirectory();
    QDir().mkpath(dir);
    QStringList names;
    QByteArray list;
    for (int i = 0; i < kFiles; ++i) {
        // The first letter cycles from A to G and the number is padded to ten digits: 8 gives B,
        // S24, then 0000000008. The number keeps the names distinct.
        const QString name = QStringLiteral("%1S24%2.sro").arg(QChar(u'A' + i % 7)).arg(i, 10, 10, QChar(u'0'));
        TM_MemIniFile ini(dir + name);
        // The repeat applies to the numbered word, so file 7 holds its four characters eight
        // times, 32 in all.
        ini.WriteStringEx(kSection, QStringLiteral("SearchWord"), QStringLiteral("検索語%1").arg(i).repeated(8));
        ini.WriteBool(kSection, QStringLiteral("SearchFileCheck"), false);
        ini.WriteStringEx(kSection, QStringLiteral("ReplaceWord"), QStringLiteral("置換%1").arg(i));
        ini.WriteBool(kSection, QStringLiteral("CharacterCheck"), true);
        ini.WriteBool(kSection, QStringLiteral("Regular_ExpressionCheck"), i % 2);
        ini.WriteInteger(kSection, QStringLiteral("DefinedAnalysisCharCount"), 10000 + i);
        ini.UpdateFile();
        names << dir + name;
        const QString line = name + QStringLiteral("\r\n");
        // Writes the UTF-16 code units in the machine's byte order with no byte order mark. An
        // 18-character name plus CR LF is 20 units, hence 40 bytes.
        list.append(reinterpret_cast<const char*>(line.utf16()), line.size() * 2);
    }
    QFile out(TSearchOptionForm::ListFileName());
    if (!out.open(QIODevice::WriteOnly) || out.write(list) != list.size()) return 1;
    out.close();

    TSearchOptionForm form(true);
    // Starting far above a real time lets the first round replace both values.
    double listMs = 1e300, iniMs = 1e300;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        // Set again before each read, so that every round enters the call with the same flag.
        form.DidWrite = true;
        form.ReadSearchOptionFile();
        listMs = std::min(listMs, bench::Ms(t));
        // A round that filled another number of rows ends the run instead of giving a time for
        // less work.
        if (form.SearchOptionListView->Count() != kFiles) {
            std::printf("rows: %d\n", form.SearchOptionListView->Count());
            return 1;
        }
        // Restarts the clock, leaving the row check out of both times.
        t.start();
        int64_t sum = 0;
        for (const QString& n : names) {
            const TM_MemIniFile ini(n);
            QString w;
            ini.ReadStringEx(kSection, QStringLiteral("SearchWord"), QString(), w);
            ini.ReadStringEx(kSection, QStringLiteral("ReplaceWord"), QString(), w);
            sum += ini.ReadBool(kSection, QStringLiteral("SearchFileCheck"), false) + w.size() +
                   ini.ReadInteger(kSection, QStringLiteral("DefinedAnalysisCharCount"), 10000);
            // The files hold just two of these twelve keys, Regular_ExpressionCheck and
            // CharacterCheck, so the other ten lookups mostly measure a missing key.
            for (const char* k : {"ReplaceFileCheck", "Regular_ExpressionCheck", "CharacterCheck", "EnglishCheck",
                                  "WordCheck", "Replace_SearchCodeCheck", "CanDrawSearchedWordCheck", "ReplaceRegExpCheck",
                                  "Replace_ReplaceCodeCheck", "ReplaceConfirmCheck", "ReplaceAllCheck",
                                  "ReplaceUndoableCheck"})
                sum += ini.ReadBool(kSection, QString::fromLatin1(k), false);
        }
        iniMs = std::min(iniMs, bench::Ms(t));
        // Makes the output depend on the sum, so the reads cannot be optimized away. Stored counts
        // start at 10000, so the space is not expected in the output.
        if (sum == 0) std::printf(" ");
    }
    std::printf("option list of %d files: %.1f ms; the files read alone: %.1f ms; ratio %.2f (min of %d rounds)\n", kFiles,
                listMs, iniMs, listMs / iniMs, rounds);
    return 0;
}
