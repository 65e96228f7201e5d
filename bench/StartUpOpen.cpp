// Start-up with a large Shift_JIS file on the command line, until the document's pane first paints,
// beside `cat` of the same file into a new file in the same folder and beside the store's own load
// of the file, all in the same run with the file's pages cached and nothing synced by either side.
// Each measurement is a new process of this program (or cat); the editor's time runs from its start
// until it reports the pane's first paint. Each side's figure is its best run: on a virtual machine
// whose processors run at different speeds (a load can take twice as long on a slow one, and which
// ones are slow changes from minute to minute), the runs land there by chance, and a side needs many
// runs before its best has met a fast processor as surely as the other side's has.
//   bench_startup_open [MiB, default 1024] [runs, default 15]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "BenchDocument.h"
#include "BenchSupport.h"
#include "EditorMainF.h"
#include "Mireza_Run.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"

namespace {

// The editor started with the file on its command line, as the program's own main starts it (the
// application object is made inside Run_mrza); prints "painted" once the document pane's first paint
// is done: a poll finds the document's window, then a filter on its pane sees the paint arrive and
// reports from the event loop right after that paint has run.
class PaintReporter : public QObject {
  public:
    explicit PaintReporter(TChildEditorForm* Child) : QObject(Child), child_(Child) {}

  protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            QTimer::singleShot(0, this, [this] {
                std::printf("painted %d\n", child_->DocumentLoaded ? 1 : 0);
                std::fflush(stdout);
            });
        }
        return false;
    }

  private:
    TChildEditorForm* child_;
    bool reported_ = false;
};

void watchFirstPaint() {
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        TEditorMainForm* form = EditorMainForm();
        if (!form) return;
        TChildEditorForm* child = form->ActiveChildForm();
        if (!child || !child->ChildEditor || !child->ChildEditor->MainEditor()) return;
        poll->stop();
        child->ChildEditor->MainEditor()->installEventFilter(new PaintReporter(child));
    });
    poll->start(2);
}

int runEditor(int argc, char** argv) {
    qAddPreRoutine(watchFirstPaint);
    return Run_mrza(argc, argv);
}

// The store's load of the file alone; prints its time.
int runLoad(const QString& file, const QString& work) {
    TCustomEditor ed;
    bench::PrepareDocument(ed, work, file);
    QElapsedTimer t;
    t.start();
    const bool ok = bench::LoadDocument(ed, file, ccShift_JIS);
    std::printf("ns=%lld ok=%d\n", (long long)t.nsecsElapsed(), ok ? 1 : 0);
    return ok ? 0 : 1;
}

double timeCat(const QString& file, const QString& copy) {
    QFile::remove(copy);
    QProcess p;
    p.setStandardOutputFile(copy);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("cat"), {file});
    p.waitForFinished(-1);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    QFile::remove(copy);
    return ms;
}

double timeLoad(const QString& self, const QString& file, const QString& work) {
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    QProcess p;
    p.start(self, {QStringLiteral("load"), file, work});
    p.waitForFinished(-1);
    long long ns = 0;
    int ok = 0;
    std::sscanf(p.readAllStandardOutput().constData(), "ns=%lld ok=%d", &ns, &ok);
    QDir(work).removeRecursively();
    return ok ? double(ns) / 1e6 : -1;
}

double timeEditor(const QString& self, const QString& file) {
    QTemporaryDir home(bench::BenchDir() + QStringLiteral("/home-XXXXXX"));
    // The instance's individual work folder sits beside the file, on the same disk.
    const QString work = home.path() + QStringLiteral("/work/");
    QDir().mkpath(work);
    qputenv("MRZA_HOME", QFile::encodeName(home.path()));
    plat::Registry::WriteString(QStringLiteral("Software\\") + ProgramIdentity().InternalName +
                                    QStringLiteral("\\Data\\CommonOption\\CurrentDir"),
                                QStringLiteral("IndiWorkDir"), work);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MRZA_UNATTENDED"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(self, {QStringLiteral("editor"), file});
    QByteArray out;
    double ms = -1;
    while (p.waitForReadyRead(600000)) {
        out += p.readAllStandardOutput();
        if (out.contains("painted")) {
            ms = out.contains("painted 1") ? double(t.nsecsElapsed()) / 1e6 : -1;
            break;
        }
    }
    // Only the way to the first paint is measured: the editor is not asked to close.
    p.kill();
    p.waitForFinished(-1);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "editor") return runEditor(argc, argv);
    if (argc > 3 && QByteArray(argv[1]) == "load") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return runLoad(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    const int64_t mb = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 1024;
    const int runs = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 15;
    const QString file = bench::GenerateJapanese(mb, 932);
    if (file.isEmpty()) return 2;
    const QString self = QCoreApplication::applicationFilePath();
    const QString copy = QFileInfo(file).absolutePath() + QStringLiteral("/cat_copy.txt");
    const QString work = bench::BenchDir() + QStringLiteral("/work_startup_load");
    std::vector<double> cat, load, editor;
    for (int i = 0; i < runs; ++i) {
        bench::ReadIntoCache(file);
        cat.push_back(timeCat(file, copy));
        bench::ReadIntoCache(file);
        load.push_back(timeLoad(self, file, work));
        bench::ReadIntoCache(file);
        editor.push_back(timeEditor(self, file));
    }
    const double c = bench::Min(cat), l = bench::Min(load), e = bench::Min(editor);
    std::printf("file %lld MiB Shift_JIS, best of %d\n", (long long)(QFileInfo(file).size() >> 20), runs);
    std::printf("cat into a new file      %10.1f ms\n", c);
    std::printf("store load               %10.1f ms\n", l);
    std::printf("editor start to paint    %10.1f ms   %.2f x cat   %.2f x store load\n", e, e / c, e / l);
    return 0;
}
