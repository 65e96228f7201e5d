// Start-up to the main window's first paint: the editor (first instance, and a second one while the
// first runs) beside a minimal Qt program that shows one empty QMainWindow, both offscreen, in the
// same run. Each start is a new process of this program; the time runs from the start of the process
// until it reports its first paint on its standard output. Prints p50 and the mean of each in
// milliseconds and the ratios of the means to the minimal program's.
//   bench_app_startup [starts of each kind, default 10]
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "EditorMainF.h"
#include "Mireza_Run.h"

namespace {

// Reports the first paint of the watched widget.
class PaintReporter : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!reported_ && event->type() == QEvent::Paint) {
            reported_ = true;
            QTimer::singleShot(0, [] {
                std::printf("painted\n");
                std::fflush(stdout);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool reported_ = false;
};

int runMinimal(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    PaintReporter reporter;
    window.installEventFilter(&reporter);
    window.show();
    QTimer::singleShot(0, [&] {
        QTimer* poll = new QTimer(&app);
        QObject::connect(poll, &QTimer::timeout, [&] {
            if (QFile::exists(qEnvironmentVariable("MRZA_HOME") + QStringLiteral("/stop"))) app.quit();
        });
        poll->start(5);
    });
    return app.exec();
}

// The editor as the program starts it, told to close when the stop file appears.
int runEditor(int argc, char** argv) {
    struct Driver : TRunDriver {
        void FirstPainted(TEditorMainForm* form) override {
            std::printf("painted\n");
            std::fflush(stdout);
            auto* poll = new QTimer(form);
            QObject::connect(poll, &QTimer::timeout, form, [form] {
                if (QFile::exists(qEnvironmentVariable("MRZA_HOME") + QStringLiteral("/stop-") +
                                  QString::number(QCoreApplication::applicationPid())))
                    form->close();
            });
            poll->start(5);
        }
    } driver;
    return Run_mrza(argc, argv, &driver);
}

struct Started {
    QProcess* process;
    double ms;
};

// Starts this program in a role and waits for its paint report.
Started start(const QString& role, const QString& home) {
    auto* p = new QProcess();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MRZA_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MRZA_UNATTENDED"), QStringLiteral("1"));
    p->setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p->start(QCoreApplication::applicationFilePath(), {role});
    QByteArray out;
    while (!out.contains("painted\n")) {
        if (!p->waitForReadyRead(30000)) {
            std::fprintf(stderr, "%s did not paint\n", qPrintable(role));
            std::exit(2);
        }
        out += p->readAllStandardOutput();
    }
    return {p, double(t.nsecsElapsed()) / 1e6};
}

void stop(Started& s, const QString& home, bool editor) {
    QFile f(home + (editor ? QStringLiteral("/stop-") + QString::number(s.process->processId())
                           : QStringLiteral("/stop")));
    f.open(QIODevice::WriteOnly);
    f.close();
    s.process->waitForFinished(30000);
    QFile::remove(f.fileName());
    delete s.process;
}

void report(const char* what, std::vector<double> v, double base) {
    std::sort(v.begin(), v.end());
    const double mean = std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
    std::printf("%-28s p50 %8.1f ms   mean %8.1f ms", what, v[v.size() / 2], mean);
    if (base > 0) std::printf("   %.2f x minimal", mean / base);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "minimal") return runMinimal(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "editor") return runEditor(argc, argv);
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    std::vector<double> minimal, first, second;
    for (int i = 0; i < n; ++i) {
        QTemporaryDir home;
        Started m = start(QStringLiteral("minimal"), home.path());
        minimal.push_back(m.ms);
        stop(m, home.path(), false);
        Started a = start(QStringLiteral("editor"), home.path());
        first.push_back(a.ms);
        Started b = start(QStringLiteral("editor"), home.path());
        second.push_back(b.ms);
        stop(b, home.path(), true);
        stop(a, home.path(), true);
    }
    const double base = std::accumulate(minimal.begin(), minimal.end(), 0.0) / double(minimal.size());
    report("minimal QMainWindow", minimal, 0);
    report("editor, first instance", first, base);
    report("editor, second instance", second, base);
    return 0;
}
