// Backward replace-all of a frequent word (one character of the generated Japanese text) in a large
// document (100 MiB in UTF-8 by default), from the end of the text, its undo and its redo, beside
// `sed` writing the same replacement of the same page-cached file to a new file. Each figure is one
// run; the ratios are over sed's time, and undo and redo also over the run's. The peak resident
// memory is printed at the end.
// With --list the run is the internal replace of the active document that keeps a result list of
// the replaced lines (the progress window shown, the list and its side files written), as the search
// dialog starts it; without, the document's own replace-all.
//   bench_backward_replace_all [--mb=100] [--list[=1|2|3]]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "Editors.h"
#include "Editors_Redo.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "Search_Datas.h"
#include "search/EditorSearchHost.h"
#include "search/SearchCommands.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/view/Editors_CurPos.h"
#include "search/M_Searchs.h"
#include "search/SearchProgressF.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"

int main(int argc, char** argv) {
    InstallEditorSearchHost();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int64_t mb = 100;
    int listType = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--mb=", 5) == 0) mb = std::atoll(argv[i] + 5);
        if (std::strcmp(argv[i], "--list") == 0) listType = 2;
        if (std::strncmp(argv[i], "--list=", 7) == 0) listType = std::clamp(std::atoi(argv[i] + 7), 1, 3);
    }
    QApplication app(argc, argv);
    const QString file = bench::GenerateJapanese(mb, 65001);
    if (file.isEmpty()) {
        std::fprintf(stderr, "cannot write the test file\n");
        return 1;
    }
    bench::ReadIntoCache(file);
    // sed writes the replaced text to a new file.
    const QString out = bench::BenchDir() + QStringLiteral("/backward_replace_sed.txt");
    double sedSecs = 0;
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(out);
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral("sed"), {QStringLiteral("s/の/ノ/g"), file});
        p.waitForFinished(-1);
        sedSecs = double(t.nsecsElapsed()) / 1e9;
        QFile::remove(out);
    }
    const QString work = bench::BenchDir() + QStringLiteral("/work_backward_replace");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TCustomEditor ed;
    bench::PrepareDocument(ed, work, file);
    if (!bench::LoadDocument(ed, file, ccUTF8)) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(file));
        return 1;
    }
    TCommonData& c = *ed.FCommon;
    SetOtherWorkFiles(&ed);
    c.C_EditOption.Include(eoCanUndo);
    bench::SwapOutAll(ed);
    TSearch s;
    s.OriginalSearchWord = QStringLiteral("の");
    s.OriginalReplaceWord = QStringLiteral("ノ");
    s.SetSearchWordInfo(true);
    s.ReplaceSearching = true;
    s.ForwardSearching = false;
    c.C_SearchObject = &s;
    SetCurCharIndex(&ed, c.C_LastCharIndex, 0);
    // The list-keeping run: the document in a window that the search takes as the active one.
    TCommonOptionValues options;
    TDiskSearchLists list;
    TSearchProgressForm progress;
    QWidget form;
    if (listType != 0) {
        CommonOptionDatas().CommonOptionForm = &options;
        SearchListHost().List = [&list] { return &list; };
        SearchRunDatas().SearchProgressForm = &progress;
        SearchRunDatas().ReplaceListShowType = uint8_t(listType);
        progress.Search = &s;
        ed.setParent(&form);
        SearchState().ActiveChildForm = [&form] { return &form; };
        s.SearchType = TSearchType::stDiskReplace;
        s.SearchFileWorkDir = work + QStringLiteral("/fsl/");
    }
    QElapsedTimer t;
    t.start();
    const int64_t count = listType != 0 ? s.DiskSearch(5) : SearchReplaceAllA(&ed);
    const double runSecs = double(t.nsecsElapsed()) / 1e9;
    if (listType != 0) {
        SearchState().ActiveChildForm = nullptr;
        ed.setParent(nullptr);
    }
    t.start();
    Undo(&ed);
    const double undoSecs = double(t.nsecsElapsed()) / 1e9;
    t.start();
    Redo(&ed);
    const double redoSecs = double(t.nsecsElapsed()) / 1e9;
    std::printf("%lld MiB, %d blocks, %lld replacements%s\n", (long long)(QFileInfo(file).size() >> 20),
                c.C_Lines->Count(), (long long)count,
                listType != 0 ? qPrintable(QStringLiteral(", a list of show type %1 kept").arg(listType)) : "");
    std::printf("sed            %8.3f s\n", sedSecs);
    std::printf("backward run   %8.3f s  x_sed %.2f\n", runSecs, runSecs / sedSecs);
    std::printf("undo           %8.3f s  x_sed %.2f  x_run %.2f\n", undoSecs, undoSecs / sedSecs, undoSecs / runSecs);
    std::printf("redo           %8.3f s  x_sed %.2f  x_run %.2f\n", redoSecs, redoSecs / sedSecs, redoSecs / runSecs);
    std::printf("peak resident  %lld MiB\n", (long long)(bench::ReadVmHWMkB() >> 10));
    c.C_SearchObject = nullptr;
    SearchRunDatas().SearchProgressForm = nullptr;
    SearchListHost().List = nullptr;
    CommonOptionDatas().CommonOptionForm = nullptr;
    QDir(work).removeRecursively();
    return 0;
}
