// A search of a defined list over the folder-search tree (10,000 files, about 1 GB, made by
// bench_folder_search under <bench dir>/tree10k/), given as one M row per folder with one file of every
// folder also given as its own F row, beside the folder search of the same tree; minimum of three runs
// each, then the peak resident memory.
//   bench_defined_search [--runs=3]
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTreeWidgetItem>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchSupport.h"
#include "M_Msgs.h"
#include "M_Searchs.h"
#include "editor/editing/DiskSearchLists.h"
#include "foundation/M_ComCtrls.h"
#include "search/DefinedSearchFileInfo.h"
#include "search/SearchProgressF.h"
#include "foundation/CommonOptionDatas.h"

namespace {
const QString kWord = QStringLiteral("目印の言葉");

// Every message is answered at once with its default button, so a run never waits for a person.
// The text goes to stderr, apart from the figures on stdout.
struct Notices : IMessagePresenter {
    int Present(const TMessageRequest& r) override {
        std::fprintf(stderr, "notice: %s\n", qPrintable(r.Text));
        return MsgDlgBtnResult(r.DefaultButton);
    }
};

// The rows of the list as the dialog would show them.
struct DefinedList : TDefinedSearchFileHost {
    // Declared before the list, which keeps a pointer to it, so that the view is destroyed after
    // the list.
    TM_ListView view;
    TDefinedSearchFileList list;
    DefinedList() {
        view.SetCheckboxes(true);
        list.ListView = &view;
        list.SetColumns(DS_DefaultColumnInfos());
        // The host is this object from here until its destructor clears the pointer, so it has to
        // live through every defined search.
        DefinedSearchFileHost() = this;
    }
    ~DefinedList() override { DefinedSearchFileHost() = nullptr; }
    // No dialog exists here; the rows are reported as showing all the same.
    bool DefinedSearchFileShowing() const override { return true; }
    const TDefinedSearchFileList& DefinedSearchFileRows() const override { return list; }
    uint8_t DefinedSearchFileRunType() const override { return 1; }
    void Start_DiskSearchFrom_DSFF() override {}
};
} // namespace

int main(int argc, char** argv) {
    // Set before the QApplication is made, since Qt picks its platform plugin in that constructor.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int runs = 3;
    // Other arguments are skipped. A count below 1 or one that is no number becomes 1 ("--runs=0"
    // gives 1), so both lists of times hold at least one value for the minimum.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(1, std::atoi(argv[i] + 7));
    QApplication app(argc, argv);
    Notices notices;
    SetMessagePresenter(&notices);
    const QString root = bench::BenchDir() + QStringLiteral("/tree10k");
    if (!QFileInfo::exists(root + QStringLiteral("/.complete"))) {
        std::fprintf(stderr, "run bench_folder_search first: it makes %s\n", qPrintable(root));
        return 1;
    }
    const QString work = bench::BenchDir() + QStringLiteral("/work_defined_search");
    // Leftovers of an earlier run that stopped midway are cleared first.
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    int64_t files = 0;
    // One pass counts the files for the printed heading and reads each into the cache, so that the
    // first timed search doesn't pay for the disk alone.
    for (QDirIterator it(root, {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        ++files;
        bench::ReadIntoCache(it.filePath());
    }

    TCommonOptionValues options;
    // The shared holders get pointers to locals of main, here and below; they are set back to null
    // before main returns.
    CommonOptionDatas().CommonOptionForm = &options;
    TDiskSearchLists list;
    SearchListHost().List = [&list] { return &list; };
    TSearch s;
    TSearchProgressForm progress;
    progress.Search = &s;
    SearchRunDatas().SearchProgressForm = &progress;
    s.SearchFileWorkDir = work + QStringLiteral("/fsl/");
    s.DoNotSearchFileExtSearching = false;
    s.OriginalSearchWord = kWord;
    s.SetSearchWordInfo(true);

    DefinedList rows;
    // Only the folders directly under the root get rows.
    const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folder : folders) {
        const QString dir = root + u'/' + folder;
        const QStringList inside = QDir(dir).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        // This file also matches the "*.txt" of its folder's M row, so the list names it twice;
        // counting it twice would show as more hits than the folder search has. A folder without
        // text files gets its M row alone.
        if (!inside.isEmpty())
            rows.list.AddSearchFileInfo(true, true,
                                        {QStringLiteral("○"), QStringLiteral("F"), inside.first(), QString(), dir,
                                         QStringLiteral("1"), QStringLiteral("00")});
        rows.list.AddSearchFileInfo(true, true,
                                    {QStringLiteral("○"), QStringLiteral("M"), QStringLiteral("*.txt"), QString(), dir,
                                     QStringLiteral("0"), QStringLiteral("10")});
    }

    std::vector<double> folderSecs, definedSecs;
    int64_t folderHits = 0, definedHits = 0;
    // The two searches take turns within a round, so a slow spell of the machine is likelier to
    // touch both.
    for (int r = 0; r < runs; ++r) {
        s.SearchType = TSearchType::stFolderSearch;
        s.SubDirSearching = true;
        s.SearchDirName = root;
        s.SearchFileName = QStringLiteral("*.txt");
        s.SetSearchFileNameList();
        QElapsedTimer t;
        t.start();
        s.DiskSearch(13);
        folderSecs.push_back(double(t.nsecsElapsed()) / 1e9);
        // Taken before the next search, as both leave their total in this same field. The last
        // round's value is the one printed.
        folderHits = s.TotalSearchedWordCount;

        s.SearchType = TSearchType::stDefinedFileSearch;
        // Starting a running timer again sets it back to zero, so the folder search isn't counted
        // in.
        t.start();
        s.DiskSearch(11);
        definedSecs.push_back(double(t.nsecsElapsed()) / 1e9);
        definedHits = s.TotalSearchedWordCount;
    }
    const double folder = bench::Min(folderSecs), defined = bench::Min(definedSecs);
    std::printf("%lld files, %d rows (%lld folders), min of %d runs\n", (long long)files, rows.view.Count(),
                (long long)folders.size(), runs);
    std::printf("folder search   %8.3f s  %lld hits\n", folder, (long long)folderHits);
    // The ratio is defined over folder: 1.5 s against 1.2 s prints 1.25.
    std::printf("defined search  %8.3f s  %lld hits  x_folder %.2f\n", defined, (long long)definedHits, defined / folder);
    // The shift turns kB into MiB (204800 gives 200). The peak is that of the whole process, both
    // kinds of search and the setup together.
    std::printf("peak resident   %lld MiB\n", (long long)(bench::ReadVmHWMkB() >> 10));
    SearchRunDatas().SearchProgressForm = nullptr;
    SearchListHost().List = nullptr;
    CommonOptionDatas().CommonOptionForm = nullptr;
    QDir(work).removeRecursively();
    return 0;
}
