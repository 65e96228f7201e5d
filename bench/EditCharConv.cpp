// The whole document converted from half-width to full-width characters, and that conversion
// undone, each beside loading the same file into a new document. Every case runs in a fresh process
// of its own, so its peak resident memory (VmHWM) is its own; the conversion a case takes back is
// made untimed before its timed part. Files are generated once in $MRZA_BENCH_DIR.
//   bench_edit_char_conv [--sizes=1024] [--cases=load,convert,undo]
//   bench_edit_char_conv --child=<case> --file=<path>   (one case; prints its figures)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_CharConv.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "M_Msgs.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Select.h"
#include "platform/CodePages.h"

namespace {

using namespace bench;

QString ArgValue(const QStringList& args, const QString& name, const QString& fallback) {
    for (const QString& a : args)
        if (a.startsWith(QStringLiteral("--") + name + u'=')) return a.mid(name.size() + 3);
    return fallback;
}

// Boxes are answered with their default button and printed (a benchmark waits for nobody).
struct PrintedMessages : IMessagePresenter {
    int Present(const TMessageRequest& r) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.Text));
        return MsgDlgBtnResult(r.DefaultButton);
    }
};

// Half-width letters, digits, blanks and symbols with some Japanese, about `mb` MiB in UTF-8.
QString GenerateMixed(int64_t mb) {
    return WriteGeneratedText(BenchDir() + QStringLiteral("/mixed_%1MB.txt").arg(mb), mb, plat::CP_UTF8,
                              QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                             "    ,.;:()[]{}+-*/=<>!?#$%&@_ ｱｲｳｴｵｶﾞｷﾞ日本語のテキスト"));
}

// The whole text converted to full width, every class.
void ConvertAll(TCustomEditor& ed) {
    TCommonData& c = *ed.FCommon;
    SetSelectRange(&ed, 0, c.C_LastCharIndex, 0, 0, stSerial, true, false);
    c.C_ManualSelected = true;
    ChangeCharType(&ed, ctHankaku_Zenkaku, TChangeChars::FromRaw(0xFF));
}

// One case in this process: prints "wall_ms user_ms sys_ms hwm_kb chars".
int RunChild(const QString& kind, const QString& file) {
    PrintedMessages messages;
    SetMessagePresenter(&messages);
    const QString work = BenchDir() + QStringLiteral("/work_conv");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TCustomEditor ed;
    ed.SetCharSize(true);
    PrepareDocument(ed, work, file);
    TCommonData& c = *ed.FCommon;
    if (kind != QStringLiteral("load")) {
        if (!LoadDocument(ed, file, ccUTF8)) return 2;
        SetOtherWorkFiles(&ed);
        c.C_EditOption.Include(eoCanUndo);
        SetCurCharIndex(&ed, 0, 0);
        // The conversion to take back, untimed.
        if (kind == QStringLiteral("undo")) ConvertAll(ed);
    }
    const CpuTimes before = Cpu(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    if (kind == QStringLiteral("load")) {
        if (!LoadDocument(ed, file, ccUTF8)) return 2;
    } else if (kind == QStringLiteral("convert")) {
        ConvertAll(ed);
    } else if (kind == QStringLiteral("undo")) {
        Undo(&ed);
    }
    const double wall = double(t.nsecsElapsed()) / 1e6;
    const CpuTimes after = Cpu(RUSAGE_SELF);
    std::printf("%.1f %.1f %.1f %lld %lld\n", wall, double(after.user - before.user) / 1e6,
                double(after.sys - before.sys) / 1e6, (long long)ReadVmHWMkB(),
                (long long)c.C_LastCharIndex + 1);
    QDir(work).removeRecursively();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("MRZA_HOME"))
        qputenv("MRZA_HOME", (BenchDir() + QStringLiteral("/home")).toUtf8());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString child = ArgValue(args, QStringLiteral("child"), QString());
    if (!child.isEmpty()) return RunChild(child, ArgValue(args, QStringLiteral("file"), QString()));

    const QStringList sizes = ArgValue(args, QStringLiteral("sizes"), QStringLiteral("1024")).split(u',');
    const QStringList cases =
        ArgValue(args, QStringLiteral("cases"), QStringLiteral("load,convert,undo")).split(u',');
    std::printf("%-8s %6s %10s %10s %10s %10s %12s\n", "case", "MB", "wall_ms", "user_ms", "sys_ms", "hwm_MB",
                "chars_after");
    for (const QString& s : sizes) {
        const int64_t mb = s.toLongLong();
        const QString file = GenerateMixed(mb);
        for (const QString& kind : cases) {
            QProcess p;
            p.start(app.applicationFilePath(),
                    {QStringLiteral("--child=") + kind, QStringLiteral("--file=") + file});
            p.waitForFinished(-1);
            const QStringList f = QString::fromUtf8(p.readAllStandardOutput()).simplified().split(u' ');
            if (p.exitCode() != 0 || f.size() < 5) {
                std::printf("%-8s %6lld failed (%d)\n", qPrintable(kind), (long long)mb, p.exitCode());
                continue;
            }
            std::printf("%-8s %6lld %10s %10s %10s %10.1f %12s\n", qPrintable(kind), (long long)mb,
                        qPrintable(f[0]), qPrintable(f[1]), qPrintable(f[2]), f[3].toDouble() / 1024,
                        qPrintable(f[4]));
        }
    }
    return 0;
}
