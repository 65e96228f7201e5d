// A new wrap width taken by a wrapped document of 80-character Japanese lines (UTF-8): the window
// options pushing it in (every setter, the layout test, the re-wrap and the caret put back) beside
// the editor control's own re-wrap at that width, each in a fresh process after an untimed load.
//   bench_option_wrap_width [size in MB, default 100]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "editor/editing/EditorsControl.h"
#include "platform/CodePages.h"
#include "settings/OptionF.h"

namespace {

QString WorkDir() {
    return QDir::tempPath() + QStringLiteral("/mrza_bench_option_wrap");
}

// Child "options <mb>" or "control <mb>": the time of taking the width 60 after loading wrapped at 80.
int TimeChild(const QString& what, int64_t mb) {
    const QString file = bench::GenerateJapanese(mb, plat::CP_UTF8);
    TEditors box;
    box.resize(1000, 800);
    TCustomEditor& ed = *box.ActiveEditor();
    TCommonData& c = *ed.FCommon;
    c.C_QuickWordWrap = false;
    c.C_ShowOption.Include(soWordWrap);
    ed.SetWordWrapLength(80);
    ed.SetWordWrapInfo(true);
    QDir(WorkDir()).removeRecursively();
    QDir().mkpath(WorkDir());
    bench::PrepareDocument(ed, WorkDir(), file);
    if (!bench::LoadDocument(ed, file, ccUTF8)) return 1;
    TOptionForm options;
    options.SetCurrentOptionFrom(&box);
    options.Cur.SetBool("QuickWordWrap", false);
    options.Cur.SetBool("WordWrap", true);
    options.Cur.SetInt("WordWrapLength", 60);
    options.Cur.SetInt("WordWrapLength_Fix", 60);
    const int64_t rowsBefore = c.C_LastLine + 1;
    bench::SwapOutAll(ed);
    QElapsedTimer t;
    t.start();
    if (what == QStringLiteral("options")) {
        options.ApplyOptions(&box, true);
    } else {
        box.SetWordWrapLength_Fix(60);
        box.SetWordWrapLength(60);
        ed.DoWordWrap(true);
    }
    const int64_t ns = t.nsecsElapsed();
    std::printf("ns=%lld rows_before=%lld rows=%lld len=%d\n", (long long)ns, (long long)rowsBefore,
                (long long)c.C_LastLine + 1, int(c.C_WordWrapLength));
    bench::SwapOutAll(ed);
    QDir(WorkDir()).removeRecursively();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QStringLiteral("options") || args.value(0) == QStringLiteral("control"))
        return TimeChild(args.value(0), args.value(1).toLongLong());
    const QString mb = args.value(0, QStringLiteral("100"));
    bench::GenerateJapanese(mb.toLongLong(), plat::CP_UTF8);
    const QString control = bench::RunSelf({QStringLiteral("control"), mb});
    const QString options = bench::RunSelf({QStringLiteral("options"), mb});
    std::printf("%s MB, the control's re-wrap at 60: %s\n", qPrintable(mb), qPrintable(control));
    std::printf("  the options taking width 60:  %s  ratio %.2f (at most 1.1)\n", qPrintable(options),
                bench::Figure(options, QStringLiteral("ns")) / bench::Figure(control, QStringLiteral("ns")));
    return 0;
}
