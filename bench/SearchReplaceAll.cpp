// Replace-all of a frequent word (one character of the generated Japanese text) in a large document
// (100 MiB in UTF-8 by default), its undo and its redo, beside `sed` writing the same replacement of
// the same page-cached file to a new file. Each figure is one run; the ratios are over sed's time,
// and undo and redo are also given over the run's. The peak resident memory is printed at the end.
// --to= gives another replacement (a longer or shorter one moves the rest of each block), --wrap
// loads the document wrapped at the width of a 1000-pixel pane with the line-break rules on, and
// --perf-fifo= names the control fifo of `perf record -D -1 --control=fifo:...`, which is enabled
// for the undo alone.
//   bench_search_replace_all [--mb=100] [--to=ノ] [--wrap] [--perf-fifo=PATH]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "Editors.h"
#include "Editors_Redo.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "Search_Datas.h"
#include "search/M_Searchs.h"
#include "search/EditorSearchHost.h"
#include "search/SearchCommands.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_LineBreak.h"

namespace {

// A 1000 x 800 pane wrapping at its width with the line-break rules on.
void WrapAtPaneWidth(TCustomEditor& ed) {
    TCommonData& c = *ed.FCommon;
    ed.resize(1000, 800);
    ed.LayoutPane();
    ed.SetCharSize(true);
    c.C_QuickWordWrap = false;
    c.C_ShowOption.Include(soProhibit);
    c.C_ShowOption.Include(soWordWrap_WindowWidth);
    SetProhibitList(QStringLiteral("、。，．・：；？！゛゜ヽヾゝゞ々ー）］｝」』!),.:;?]}"), c.C_LineTopProhibitArray);
    SetProhibitList(QStringLiteral("（［｛「『([{"), c.C_LineEndProhibitArray);
    ed.SetWordWrapLength_Win(ed.GetWordWrapLength_WindowWidth());
    ed.SetWordWrapLength(c.C_WordWrapLength_Win);
    c.C_WordWrapPos = c.C_WordWrapLength * c.C_SpaceCharWidth;
    ed.SetWordWrapInfo(true);
}

// Writes Command to perf's control fifo (nothing when none is named).
void TellPerf(const std::string& fifo, const char* command) {
    if (fifo.empty()) return;
    std::ofstream(fifo) << command << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    InstallEditorSearchHost();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int64_t mb = 100;
    bool wrap = false;
    QString to = QStringLiteral("ノ");
    std::string perfFifo;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--mb=", 5) == 0) mb = std::atoll(argv[i] + 5);
        else if (std::strncmp(argv[i], "--to=", 5) == 0) to = QString::fromUtf8(argv[i] + 5);
        else if (std::strcmp(argv[i], "--wrap") == 0) wrap = true;
        else if (std::strncmp(argv[i], "--perf-fifo=", 12) == 0) perfFifo = argv[i] + 12;
    }
    QApplication app(argc, argv);
    const QString file = bench::GenerateJapanese(mb, 65001);
    if (file.isEmpty()) {
        std::fprintf(stderr, "cannot write the test file\n");
        return 1;
    }
    bench::ReadIntoCache(file);
    // sed writes the replaced text to a new file.
    const QString out = bench::BenchDir() + QStringLiteral("/replace_all_sed.txt");
    double sedSecs = 0;
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(out);
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral("sed"), {QStringLiteral("s/の/%1/g").arg(to), file});
        p.waitForFinished(-1);
        sedSecs = double(t.nsecsElapsed()) / 1e9;
        QFile::remove(out);
    }
    const QString work = bench::BenchDir() + QStringLiteral("/work_replace_all");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TCustomEditor ed;
    if (wrap) WrapAtPaneWidth(ed);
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
    s.OriginalReplaceWord = to;
    s.SetSearchWordInfo(true);
    s.ReplaceSearching = true;
    c.C_SearchObject = &s;
    SetCurCharIndex(&ed, 0, 0);
    QElapsedTimer t;
    t.start();
    const int64_t count = SearchReplaceAllA(&ed);
    const double runSecs = double(t.nsecsElapsed()) / 1e9;
    TellPerf(perfFifo, "enable");
    t.start();
    Undo(&ed);
    const double undoSecs = double(t.nsecsElapsed()) / 1e9;
    TellPerf(perfFifo, "disable");
    t.start();
    Redo(&ed);
    const double redoSecs = double(t.nsecsElapsed()) / 1e9;
    std::printf("%lld MiB, %d blocks, %lld rows, %lld replacements by \"%s\", wrap %s\n",
                (long long)(QFileInfo(file).size() >> 20), c.C_Lines->Count(), (long long)c.C_LastLine + 1,
                (long long)count, qPrintable(to), wrap ? "on" : "off");
    std::printf("sed            %8.3f s\n", sedSecs);
    std::printf("replace-all    %8.3f s  x_sed %.2f\n", runSecs, runSecs / sedSecs);
    std::printf("undo           %8.3f s  x_sed %.2f  x_run %.2f\n", undoSecs, undoSecs / sedSecs, undoSecs / runSecs);
    std::printf("redo           %8.3f s  x_sed %.2f  x_run %.2f\n", redoSecs, redoSecs / sedSecs, redoSecs / runSecs);
    std::printf("peak resident  %lld MiB\n", (long long)(bench::ReadVmHWMkB() >> 10));
    c.C_SearchObject = nullptr;
    QDir(work).removeRecursively();
    return 0;
}
