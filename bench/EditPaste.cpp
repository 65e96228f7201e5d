// Copying a whole large document, pasting large texts and deleting a whole large document, each
// beside loading the same text from a
// file into a new document. Every case runs in a fresh process of its own, so its peak resident
// memory (VmHWM) is its own; the text a paste takes from memory (the clipboard's copy) is read
// before the timed part and its size reported apart. Files are generated once in $MRZA_BENCH_DIR.
//   bench_edit_paste [--sizes=100] [--cases=load,copy,pastefile,pastetext,delete,deleteundo]
//                    (more cases: undodelete,redodelete,undopaste,redopaste; the undo cases time
//                    the undo, or the redo after an undo, of a select-all delete and of a file
//                    paste made untimed before, with the journal on)
//   bench_edit_paste --child=<case> --file=<path>   (one case; prints its figures)
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <cstdio>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Copy.h"
#include "Editors_Paste.h"
#include "Editors_Redo.h"
#include "Editors_SelDelete.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "M_ChangeCharCodes.h"
#include "M_Msgs.h"
#include "editor/view/Editors_CurPos.h"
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

// One case in this process: prints "wall_ms user_ms sys_ms hwm_kb text_kb".
int RunChild(const QString& kind, const QString& file) {
    PrintedMessages messages;
    SetMessagePresenter(&messages);
    // The progress window's pauses (before it shows, and the time it stays after the end) are
    // waits for the user, not work; the load beside runs without a window.
    EditProgressClock().Wait = [](int32_t) {};
    const QString work = BenchDir() + QStringLiteral("/work_paste");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    TCustomEditor ed;
    PrepareDocument(ed, work, file);
    TCommonData& c = *ed.FCommon;
    QString text;
    int64_t textKb = 0;
    const bool deleting = kind == QStringLiteral("delete") || kind == QStringLiteral("deleteundo");
    const bool undoDelete = kind == QStringLiteral("undodelete") || kind == QStringLiteral("redodelete");
    const bool undoPaste = kind == QStringLiteral("undopaste") || kind == QStringLiteral("redopaste");
    if (deleting || kind == QStringLiteral("copy") || undoDelete || undoPaste) {
        if (!LoadDocument(ed, file, ccUTF8)) return 2;
    } else {
        ed.SetFileEndMark();
        c.C_CurrentCharCode = ccUTF8;
        c.C_WorkFileCharCode = ccUTF8;
    }
    SetOtherWorkFiles(&ed);
    SetCurCharIndex(&ed, 0, 0);
    if (undoDelete || undoPaste) {
        // The edit to take back, untimed, with the journal on.
        c.C_EditOption.Include(eoCanUndo);
        if (undoDelete) {
            SelectAll(&ed);
            SelDelete(&ed, false);
        } else {
            c.C_FileInsertType = fitSingle;
            PasteFile(&ed, ccUTF8, 123, true, nullptr,
                      ArgValue(QCoreApplication::arguments(), QStringLiteral("paste"), file), 3);
        }
        if (kind.startsWith(u'r')) Undo(&ed);
    }
    if (kind == QStringLiteral("pastetext")) {
        // Decoded a piece at a time, so that only the text itself stays in memory.
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return 2;
        QStringDecoder decoder(QStringDecoder::Utf8);
        text.reserve(qsizetype(f.size()));
        while (!f.atEnd())
            text += decoder.decode(f.read(1 << 20));
        text.squeeze();
        textKb = int64_t(text.size()) * 2 / 1024;
    }
    const CpuTimes before = Cpu(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    if (kind == QStringLiteral("load")) {
        PrepareDocument(ed, work, file);
        if (!LoadDocument(ed, file, ccUTF8)) return 2;
    } else if (kind == QStringLiteral("pastefile")) {
        c.C_FileInsertType = fitSingle;
        PasteFile(&ed, ccUTF8, 123, true, nullptr, file, 3);
    } else if (kind == QStringLiteral("pastetext")) {
        c.C_FileInsertType = fitClipboard;
        TPasteSource source;
        source.CharCode = ccUTF16LE_BOM;
        source.LineEndCodeSet = 123;
        source.CtrlCodeSet = 3;
        source.Text = text;
        EditorsDatas().TextPasting = true;
        PasteTextSerial(&ed, source);
        EditorsDatas().TextPasting = false;
    } else if (deleting) {
        // "deleteundo" keeps the deleted text in the journal as an undoable step.
        if (kind == QStringLiteral("deleteundo")) c.C_EditOption.Include(eoCanUndo);
        SelectAll(&ed);
        SelDelete(&ed, false);
    } else if (kind == QStringLiteral("copy")) {
        SelectAll(&ed);
        if (SelCopy(&ed, false, false, 123, 3) != TCopyResult::Copied) return 3;
        // the clipboard's own copy of the text, reported apart from the copy's memory
        textKb = int64_t(QGuiApplication::clipboard()->text().size()) * 2 / 1024;
    } else if (kind.startsWith(QStringLiteral("undo"))) {
        Undo(&ed);
    } else if (kind.startsWith(QStringLiteral("redo"))) {
        // Everything undone comes back; a recorded selection (the select-all) by a command of its own.
        for (int32_t n = 0; c.C_UndoCount > 0 && n < 8; ++n)
            Redo(&ed);
    }
    const double wall = double(t.nsecsElapsed()) / 1e6;
    const CpuTimes after = Cpu(RUSAGE_SELF);
    std::printf("%.1f %.1f %.1f %lld %lld %lld\n", wall, double(after.user - before.user) / 1e6,
                double(after.sys - before.sys) / 1e6, (long long)ReadVmHWMkB(), (long long)textKb,
                (long long)c.C_LastCharIndex);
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

    const QStringList sizes = ArgValue(args, QStringLiteral("sizes"), QStringLiteral("100")).split(u',');
    const QStringList cases = ArgValue(args, QStringLiteral("cases"),
                                       QStringLiteral("load,copy,pastefile,pastetext,delete,deleteundo"))
                                  .split(u',');
    std::printf("%-10s %6s %10s %10s %10s %10s %10s\n", "case", "MB", "wall_ms", "user_ms", "sys_ms",
                "hwm_MB", "text_MB");
    for (const QString& s : sizes) {
        const int64_t mb = s.toLongLong();
        const QString file = GenerateJapanese(mb, plat::CP_UTF8);
        for (const QString& kind : cases) {
            QProcess p;
            QStringList childArgs{QStringLiteral("--child=") + kind, QStringLiteral("--file=") + file};
            // The paste undone is a text of its own size (--paste=MB) into the document of this size.
            const QString pasteMb = ArgValue(args, QStringLiteral("paste"), QString());
            if (!pasteMb.isEmpty())
                childArgs << QStringLiteral("--paste=") +
                                 GenerateJapanese(pasteMb.toLongLong(), plat::CP_UTF8);
            p.start(app.applicationFilePath(), childArgs);
            p.waitForFinished(-1);
            const QStringList f = QString::fromUtf8(p.readAllStandardOutput()).simplified().split(u' ');
            if (p.exitCode() != 0 || f.size() < 5) {
                std::printf("%-10s %6lld failed (%d)\n", qPrintable(kind), (long long)mb, p.exitCode());
                continue;
            }
            std::printf("%-10s %6lld %10s %10s %10s %10.1f %10.1f\n", qPrintable(kind), (long long)mb,
                        qPrintable(f[0]), qPrintable(f[1]), qPrintable(f[2]), f[3].toDouble() / 1024,
                        f[4].toDouble() / 1024);
        }
    }
    return 0;
}
