// Resident memory of one editor instance with ten documents of 100 MB each (Japanese text in
// Shift_JIS) open and painted, beside the same program with one empty document, in the same run.
// Each case is a fresh process of this program started the way the editor starts; once its main
// window has painted it opens the documents through the main window, shows and activates each, and
// reports its current (VmRSS) and peak (VmHWM) resident memory. Prints both cases and their ratios.
//   bench_child_windows_memory [documents, default 10] [MB each, default 100]
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "BenchSupport.h"
#include "EditorMainF.h"
#include "shell/Mireza_Datas.h"
#include "Mireza_Run.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "foundation/Mireza_Datas.h"

namespace {

// The resident memory of this process now, in KiB (-1 when unknown).
int64_t ReadVmRSSkB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Opens Count documents (LoadName for each, or new empty documents without one), paints each, then
// prints the memory and closes the program without saving anything.
int runCase(int argc, char** argv, int Count, const QString& LoadName) {
    struct Driver : TRunDriver {
        int count = 0;
        QString load;
        void FirstPainted(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [this, form] {
                TShellDatas& s = ShellDatas();
                if (MirezaDatas().CurrentIndWorkDir.isEmpty())
                    MirezaDatas().CurrentIndWorkDir = qEnvironmentVariable("MRZA_HOME") + QStringLiteral("/work");
                QDir().mkpath(MirezaDatas().CurrentIndWorkDir);
                for (int i = 0; i < count; ++i) {
                    MirezaDatas().CurrentChildName =
                        qEnvironmentVariable("MRZA_HOME") + QStringLiteral("/doc%1.txt").arg(i + 1);
                    s.CurrentLoadFileName = load;
                    s.CurrentChildCharCode = load.isEmpty() ? 2 : 1;
                    s.OpenEmptyFileType = load.isEmpty() ? 2 : 0;
                    TChildEditorForm* w = form->CreateChildEditor();
                    if (!w || (!load.isEmpty() && !w->DocumentLoaded)) {
                        std::fprintf(stderr, "document %d did not open\n", i + 1);
                        std::_Exit(3);
                    }
                    w->ChildEditor->repaint();
                    QCoreApplication::processEvents();
                }
                // Each document comes to the front once more and paints.
                for (QMdiSubWindow* sub : form->MDIClient->subWindowList()) {
                    form->MDIClient->setActiveSubWindow(sub);
                    sub->repaint();
                    QCoreApplication::processEvents();
                }
                std::printf("rss %lld hwm %lld\n", (long long)ReadVmRSSkB(), (long long)bench::ReadVmHWMkB());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
    } driver;
    driver.count = Count;
    driver.load = LoadName;
    return Run_mrza(argc, argv, &driver);
}

struct Memory {
    long long rss = -1, hwm = -1;
};

// Runs this program in a case and reads its report.
Memory measure(const QStringList& args) {
    QTemporaryDir home;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MRZA_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MRZA_UNATTENDED"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(args.join(u' ')), p.readAllStandardError().constData());
        std::exit(2);
    }
    Memory m;
    const QByteArray out = p.readAllStandardOutput();
    std::sscanf(out.mid(out.indexOf("rss ")).constData(), "rss %lld hwm %lld", &m.rss, &m.hwm);
    return m;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && QByteArray(argv[1]) == "case") {
        const int count = QByteArray(argv[2]).toInt();
        const QString load = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
        return runCase(1, argv, count, load);
    }
    QCoreApplication app(argc, argv);
    const int docs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    const int mb = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 100;
    const QString file = bench::GenerateJapanese(mb, 932);
    const Memory empty = measure({QStringLiteral("case"), QStringLiteral("1")});
    const Memory full = measure({QStringLiteral("case"), QString::number(docs), file});
    std::printf("one empty document:            resident %8lld kB   peak %8lld kB\n", empty.rss, empty.hwm);
    std::printf("%2d documents of %3d MB each:   resident %8lld kB   peak %8lld kB\n", docs, mb, full.rss, full.hwm);
    std::printf("ratio:                          resident %8.2f x     peak %8.2f x\n", double(full.rss) / double(empty.rss),
                double(full.hwm) / double(empty.hwm));
    return 0;
}
