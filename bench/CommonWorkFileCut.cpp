// Cutting a whole large document into the common work file and pasting it back, beside
// `cp --reflink=never` of the same file. Each writer's output is made durable the same way
// (`sync FILE` after it, timed with it). The cut and the paste run in a fresh process of their own
// after an untimed load, so that the figures are the commands' own. Files are generated once in
// $MRZA_BENCH_DIR (default /tmp/mrza_bench).
//   bench_common_work_file_cut [--sizes=100] [--runs=3]
//   bench_common_work_file_cut --child --file=<path>   (one run; prints its figures)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_SelDelete.h"
#include "Editors_UndoFiles.h"
#include "Editors_WorkFiles.h"
#include "M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Utils.h"
#include "editor/view/Editors_CurPos.h"
#include "platform/CodePages.h"

namespace {

using namespace bench;

QString ArgValue(const QStringList& args, const QString& name, const QString& fallback) {
    for (const QString& a : args)
        if (a.startsWith(QStringLiteral("--") + name + u'=')) return a.mid(name.size() + 3);
    return fallback;
}

struct PrintedMessages : IMessagePresenter {
    int Present(const TMessageRequest& r) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.Text));
        return MsgDlgBtnResult(r.DefaultButton);
    }
};

double SyncFile(const QString& name) {
    QElapsedTimer t;
    t.start();
    QProcess::execute(QStringLiteral("sync"), {name});
    return double(t.nsecsElapsed()) / 1e6;
}

// One run: prints "cut_ms paste_ms file_MB chars_after_cut chars_after_paste".
int RunChild(const QString& file) {
    PrintedMessages messages;
    SetMessagePresenter(&messages);
    EditProgressClock().Wait = [](int32_t) {};
    const QString work = BenchDir() + QStringLiteral("/work_cwf");
    const QString common = BenchDir() + QStringLiteral("/common_cwf/");
    QDir(work).removeRecursively();
    QDir(common).removeRecursively();
    QDir().mkpath(work);
    QDir().mkpath(common);
    SetCommonWorkFileName(common);
    TCustomEditor ed;
    PrepareDocument(ed, work, file);
    TCommonData& c = *ed.FCommon;
    if (!LoadDocument(ed, file, ccUTF8)) return 2;
    SetOtherWorkFiles(&ed);
    SetCurCharIndex(&ed, 0, 0);
    const int64_t loaded = c.C_LastCharIndex;
    ::sync();
    SelectAll(&ed);
    QElapsedTimer t;
    t.start();
    SaveCommonWorkFileSel(&ed, 123, 3, 2048, true, false, ftCommonWork);
    double cut = double(t.nsecsElapsed()) / 1e6;
    cut += SyncFile(MirezaDatas().CommonWorkFileName);
    const int64_t afterCut = c.C_LastCharIndex;
    const int64_t size = QFileInfo(MirezaDatas().CommonWorkFileName).size();
    // As the document window's paste does with its default CR-LF method: the one-character line-end
    // mark of the work file stays a line end.
    c.C_DoChange_CRLF_Set = {crlfPaste_Use_7F, crlfPaste_DoNotChange_7F};
    t.restart();
    PasteSerialFromCommonWorkFile(&ed, 123, 3);
    const double paste = double(t.nsecsElapsed()) / 1e6;
    std::printf("%.1f %.1f %.1f %lld %lld %lld\n", cut, paste, double(size) / (1024.0 * 1024.0),
                (long long)loaded, (long long)afterCut, (long long)c.C_LastCharIndex);
    QDir(work).removeRecursively();
    QDir(common).removeRecursively();
    return 0;
}

double CopyWithCp(const QString& file) {
    const QString out = BenchDir() + QStringLiteral("/cp_out.txt");
    QFile::remove(out);
    ::sync();
    QElapsedTimer t;
    t.start();
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("--reflink=never"), file, out});
    QProcess::execute(QStringLiteral("sync"), {out});
    const double ms = double(t.nsecsElapsed()) / 1e6;
    QFile::remove(out);
    return ms;
}

// The least of the runs: the machine is shared, and the least is the run others disturbed least.
double Least(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("MRZA_HOME"))
        qputenv("MRZA_HOME", (BenchDir() + QStringLiteral("/home")).toUtf8());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--child"))) return RunChild(ArgValue(args, QStringLiteral("file"), QString()));
    const QStringList sizes = ArgValue(args, QStringLiteral("sizes"), QStringLiteral("100")).split(u',');
    const int runs = std::max(1, ArgValue(args, QStringLiteral("runs"), QStringLiteral("3")).toInt());
    std::printf("%6s %10s %10s %10s %10s %10s %8s\n", "MB", "file_MB", "cut_ms", "paste_ms", "cut+paste", "cp_ms",
                "ratio");
    for (const QString& s : sizes) {
        const int64_t mb = s.toLongLong();
        const QString file = GenerateJapanese(mb, plat::CP_UTF8);
        std::vector<double> cuts, pastes, cps;
        double fileMb = 0;
        for (int r = 0; r < runs; ++r) {
            cps.push_back(CopyWithCp(file));
            QProcess p;
            p.start(app.applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("--file=") + file});
            p.waitForFinished(-1);
            const QStringList f = QString::fromUtf8(p.readAllStandardOutput()).simplified().split(u' ');
            if (p.exitCode() != 0 || f.size() < 6 || f[4].toLongLong() > 0 || f[5] != f[3]) {
                std::printf("%6lld failed (%d): %s\n", (long long)mb, p.exitCode(), qPrintable(f.join(u' ')));
                continue;
            }
            cuts.push_back(f[0].toDouble());
            pastes.push_back(f[1].toDouble());
            fileMb = f[2].toDouble();
        }
        const double cut = Least(cuts), paste = Least(pastes), cp = Least(cps);
        std::printf("%6lld %10.1f %10.1f %10.1f %10.1f %10.1f %8.2f\n", (long long)mb, fileMb, cut, paste, cut + paste,
                    cp, cp > 0 ? (cut + paste) / cp : 0.0);
    }
    return 0;
}
