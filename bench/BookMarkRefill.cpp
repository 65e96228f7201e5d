// The bookmark window refilled as at the main window's activation: the bookmarks of 1,000 closed work
// files of 10 bookmarks each read into its list, beside reading the same "FileInfo.dat" and
// "BookMark.wrk" files whole in a plain loop. Every run gets its own temporary home. Prints the
// minimum of the rounds for each and the ratio.
//   bench_bookmark_refill [rounds, default 10] [work files, default 1000]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchHome.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_ControlDocs.h"
#include "editor/store/Editors_Types.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "settings/CommonOptionF.h"
#include "shell/EditorMainF_BookMark.h"
#include "tools/BookMarkF.h"
#include "workfolders/WorkFolderScans.h"

// Writes the work files untimed through the program's own ini and bookmark writers, then points
// the global form datas at local forms so that the refill finds them. Each round times one refill
// and then one plain read of the same paths, and the row count is checked before a figure is
// printed.
int main(int argc, char** argv) {
    // Qt picks its platform plugin when QApplication is constructed, so this must come first; a
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is no number, which max raises to 1, so at least one round runs
    // and the minimum is a measured time.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const int files = argc > 2 ? std::max(1, atoi(argv[2])) : 1000;
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/mrza-bench-XXXXXX"));
    if (!home.isValid()) return 1;
    bench::UseBenchHome(home.path());

    // The work files: each folder names its document and holds ten bookmarks.
    const QString entry = home.path() + QStringLiteral("/work/");
    QStringList read;
    {
        QWidget top;
        for (int i = 0; i < files; ++i) {
            // The number is written in base 36, padded to seven digits: i = 36 gives
            // "2kl0000010/", so each folder name is distinct.
            const QString dir = entry + QStringLiteral("2kl%1/").arg(i, 7, 36, QChar(u'0'));
            QDir().mkpath(dir);
            // Leaves an empty file; the temporary QFile closes it at the end of the statement.
            QFile(dir + QStringLiteral("ListInfo.wrk")).open(QIODevice::WriteOnly);
            TM_MemIniFile ini(dir + QStringLiteral("FileInfo.dat"));
            ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("FileName"),
                              home.path() + QStringLiteral("/docs/文書%1.txt").arg(i));
            ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirName"), entry);
            ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirStr"), entry);
            ini.UpdateFile();
            TEditors editors(&top);
            TCommonData& c = *editors.CommonDatas();
            c.C_MainUseWorkDir = dir;
            c.C_LastCharIndex = 100000;
            for (int k = 0; k < 10; ++k) {
                AddBookMarks(&c, QStringLiteral("id%1").arg(k), QStringLiteral("しおり%1").arg(k), k * 100, k,
                             45000.5 + k, 45001.5 + k);
                // The count is raised here by hand, once for each bookmark added, before
                // SaveBookMarkInfo runs.
                ++c.C_BookMarkCount;
            }
            SaveBookMarkInfo(&editors);
            read << dir + QStringLiteral("FileInfo.dat") << dir + QStringLiteral("BookMark.wrk");
        }
    }

    TCommonOptionForm options;
    CommonOptionDatas().CommonOptionForm = &options;
    // The same folder that each FileInfo.dat above names as its IndWorkDirName.
    options.FWorkDirList = {entry};
    TBookMarkForm window;
    BookMarkDatas().BookMarkForm = &window;

    double refillMs = 1e300, baseMs = 1e300;
    // Row counts and bytes read go into one sum that the final printf tests, so the results of the
    // reads are used.
    int64_t sum = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        window.SaveItemIndex();
        LoadWorkFileBookMarks();
        window.SetItemIndex();
        refillMs = std::min(refillMs, bench::Ms(t));
        sum += window.RowCount();

        t.start();
        for (const QString& name : read) {
            QFile in(name);
            if (!in.open(QIODevice::ReadOnly)) return 1;
            sum += in.readAll().size();
        }
        baseMs = std::min(baseMs, bench::Ms(t));
    }
    // With the defaults 1000 * 10 = 10000 rows are expected; any other count ends the run without
    // printing times for an incomplete list.
    if (window.RowCount() != files * 10) {
        std::printf("rows not listed: %d\n", window.RowCount());
        return 1;
    }
    std::printf("bookmark window refilled (%d work files, %d bookmarks): %.2f ms; the same files read whole: "
                "%.2f ms; ratio %.2f (min of %d rounds)%s\n",
                files, window.RowCount(), refillMs, baseMs, refillMs / baseMs, rounds, sum ? "" : " ");
    // Both pointers refer to locals of main, so they are cleared before those forms are destroyed
    // on return.
    BookMarkDatas().BookMarkForm = nullptr;
    CommonOptionDatas().CommonOptionForm = nullptr;
    RegisClose();
    return 0;
}
