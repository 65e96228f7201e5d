// Opening 100 small documents of five extensions with the extension sets in use (an option file per
// extension, set choice "＠現在"), beside the same openings with the same choice and no extension
// sets, in the same run. Each case is a fresh process of this program started the way the editor
// starts; once its main window has painted it opens the documents one after the other through the
// main window, each painted before the next, and reports the time from the first opening to the
// last paint. Each side's figure is its best run.
//   bench_ext_option_opening [documents, default 100] [runs, default 5]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "EditorMainF.h"
#include "Mireza_Run.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "settings/Ext_OptionF.h"
#include "settings/OptionF.h"
#include "shell/Mireza_Datas.h"

namespace {

// Document i takes entry i % 5, so doc7 becomes doc7.c, and 100 documents give each extension 20.
// The divisor has to match the length of this list.
const char* const kExts[] = {"txt", "md", "c", "h", "py"};

// Runs inside the child process. The result travels back as an "ns=" line on standard output, and
// a nonzero exit code tells measure that the case failed.
int runCase(int argc, char** argv, int Count, bool ExtSets) {
    // A local struct cannot use the enclosing function's parameters, so Count and ExtSets are
    // copied into its fields before the run starts.
    struct Driver : TRunDriver {
        int count = 0;
        bool ext = false;
        void FirstPainted(TEditorMainForm* form) override {
            // The zero timer puts the work off until control is back in the event loop, so it does
            // not run inside the first paint. With form as context, the call is dropped if the
            // form is destroyed first.
            QTimer::singleShot(0, form, [this, form] {
                const QString home = qEnvironmentVariable("MRZA_HOME");
                TMirezaDatas& m = MirezaDatas();
                if (m.CurrentIndWorkDir.isEmpty()) m.CurrentIndWorkDir = home + QStringLiteral("/work");
                QDir().mkpath(m.CurrentIndWorkDir);
                QDir().mkpath(home + QStringLiteral("/docs"));
                QByteArray text;
                for (int l = 0; l < 40; ++l) text += "line " + QByteArray::number(l) + " of a small document\r\n";
                QStringList files;
                for (int i = 0; i < count; ++i) {
                    const QString file = home + QStringLiteral("/docs/doc%1.").arg(i) +
                                         QString::fromLatin1(kExts[i % 5]);
                    // The file closes at the end of each pass, so its bytes are flushed before any
                    // document is opened.
                    QFile f(file);
                    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) std::_Exit(4);
                    files << file;
                }
                TOptionForm* options = OptionDatas().OptionForm;
                TExt_OptionForm* table = OptionDatas().Ext_OptionForm;
                if (!options || !table) std::_Exit(5);
                // Cleared in both cases, so the plain case runs with an empty table and the other
                // with exactly one row for each extension.
                table->Rows.clear();
                if (ext) {
                    for (const char* e : kExts) {
                        const QString opt = GetAppDataDir() + QStringLiteral("/Option/") + QString::fromLatin1(e) +
                                            QStringLiteral(".opt");
                        // The option files are written before the clock starts, so creating them
                        // is not part of the figure.
                        options->WriteSpecialOption(opt, true);
                        table->Rows.push_back({QString::fromLatin1(e), opt, true});
                    }
                }
                OptionDatas().Use_Ext_Option = ext;
                ShellDatas().OptionSelectMethod = 0;
                QElapsedTimer t;
                t.start();
                for (const QString& file : files) {
                    // CreateChildEditor takes no arguments: the file name and opening mode reach
                    // it through this shared state, which is therefore set again before each call.
                    m.CurrentChildName = file;
                    ShellDatas().CurrentLoadFileName = file;
                    ShellDatas().CurrentChildCharCode = ccAuto;
                    ShellDatas().OpenEmptyFileType = oefNone;
                    TChildEditorForm* w = form->CreateChildEditor();
                    if (!w || !w->DocumentLoaded) {
                        std::fprintf(stderr, "%s did not open\n", qPrintable(file));
                        std::_Exit(3);
                    }
                    // repaint draws at once instead of queuing a paint, and processEvents then
                    // handles what the opening left queued, so both costs count towards this
                    // document.
                    w->ChildEditor->repaint();
                    QCoreApplication::processEvents();
                }
                std::printf("ns=%lld\n", (long long)t.nsecsElapsed());
                // _Exit does not flush stdio buffers, so without this the figure could be lost in
                // the pipe.
                std::fflush(stdout);
                // Ends the process without destructors or exit handlers, so closing the windows is
                // neither timed nor waited for.
                std::_Exit(0);
            });
        }
    } driver;
    driver.count = Count;
    driver.ext = ExtSets;
    return Run_mrza(argc, argv, &driver);
}

// Each call gets its own home folder, removed on return once the child has ended, so no run sees
// files left by another. Needs an application object, because applicationFilePath depends on it.
double measure(const QStringList& args) {
    QTemporaryDir home(bench::BenchDir() + QStringLiteral("/extopt-XXXXXX"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MRZA_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MRZA_UNATTENDED"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), args);
    // The -1 turns off the default 30 second limit, which a large document count could exceed.
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(args.join(u' ')), p.readAllStandardError().constData());
        std::exit(2);
    }
    const QByteArray out = p.readAllStandardOutput();
    long long ns = -1;
    // Skips whatever was printed before the marker; 25000000 ns is then returned as 25.0 ms.
    std::sscanf(out.mid(out.indexOf("ns=")).constData(), "ns=%lld", &ns);
    return double(ns) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    // Tested before the application object below is created, so the editor starts without one in
    // its process. Passing an argc of 1 hides the case arguments from it.
    if (argc > 3 && QByteArray(argv[1]) == "case")
        return runCase(1, argv, QByteArray(argv[2]).toInt(), QByteArray(argv[3]) == "ext");
    QCoreApplication app(argc, argv);
    // Text that is not a number converts to 0 and is raised to 1.
    const int docs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 100;
    const int runs = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 5;
    std::vector<double> plain, ext;
    // The two cases alternate, so a slow drift in machine speed falls on both sides alike.
    for (int i = 0; i < runs; ++i) {
        plain.push_back(measure({QStringLiteral("case"), QString::number(docs), QStringLiteral("plain")}));
        ext.push_back(measure({QStringLiteral("case"), QString::number(docs), QStringLiteral("ext")}));
    }
    const double p = bench::Min(plain), e = bench::Min(ext);
    std::printf("%d documents, best of %d\n", docs, runs);
    std::printf("no extension sets                %10.1f ms\n", p);
    // The ratio is relative to the plain case: 600 ms against 500 ms prints 1.20 x.
    std::printf("extension sets, a file each      %10.1f ms   %.2f x\n", e, e / p);
    return 0;
}
