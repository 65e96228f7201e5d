// The main window's activation with 1,000 work files in two individual work folders, up to the
// work-file panel's rebuilt list, beside reading the same 1,000 FileInfo.dat files whole in a plain
// loop, in the same run. The work files are copies of one the program wrote for a real document,
// each naming its own file. The run is a fresh process of this program started the way the editor
// starts, in a temporary home; it prints the medians and their ratio.
//   bench_work_filer_activation [work files, default 1000] [rounds, default 9]
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "BenchSupport.h"
#include "EditorMainF.h"
#include "Mireza_Run.h"
#include "documents/ChildEditorF.h"
#include "foundation/Mireza_Datas.h"
#include "settings/CommonOptionF.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Mireza_Datas.h"
#include "workfolders/WorkFilerF.h"

namespace {

// The folder name the program gives a work file first opened at T.
QString StampName(const QDateTime& T) {
    return QString::number(T.toString(QStringLiteral("yyMMddHHmmsszzz")).toLongLong(), 36);
}

// The bytes of Text as the information file holds it (UTF-16, little-endian).
QByteArray Utf16(const QString& Text) {
    QByteArray b;
    for (const QChar c : Text) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

int runCase(int argc, char** argv, int Count, int Rounds) {
    struct Driver : TRunDriver {
        int count = 0, rounds = 0;
        void FirstPainted(TEditorMainForm* form) override {
            QTimer::singleShot(0, form, [this, form] { measure(form); });
        }
        void measure(TEditorMainForm* form) {
            const QString home = qEnvironmentVariable("MRZA_HOME");
            const QString w1 = home + QStringLiteral("/wf1/"), w2 = home + QStringLiteral("/wf2/");
            QDir().mkpath(w1);
            QDir().mkpath(w2);
            CommonOptionForm()->FWorkDirList = {w1, w2};
            MirezaDatas().CurrentIndiWorkDir = w1;
            // One real document gives the work folder every copy is made from.
            const QString tpl = home + QStringLiteral("/docs/doc00000.txt");
            QDir().mkpath(home + QStringLiteral("/docs"));
            {
                QFile f(tpl);
                f.open(QIODevice::WriteOnly);
                f.write("日本語の文章\r\n" + QByteArray(2000, 'x'));
            }
            MirezaDatas().CurrentChildName = tpl;
            ShellDatas().CurrentLoadFileName = tpl;
            ShellDatas().CurrentChildCharCode = 1;
            TChildEditorForm* w = form->CreateChildEditor();
            if (!w || !w->DocumentLoaded) {
                std::fprintf(stderr, "the document did not open\n");
                std::_Exit(3);
            }
            w->SaveWhenDeactive();
            QString entry, entryText, sub;
            const QString tplDir = GetWorkFileFolderName(tpl, entry, entryText, sub).section(QStringLiteral("<+>"), 0, 0);
            QFile info(tplDir + QStringLiteral("FileInfo.dat"));
            if (tplDir.isEmpty() || !info.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "no work folder for the document\n");
                std::_Exit(3);
            }
            const QByteArray tplInfo = info.readAll();
            info.close();
            QByteArray listInfo;
            if (QFile l(tplDir + QStringLiteral("ListInfo.wrk")); l.open(QIODevice::ReadOnly)) listInfo = l.readAll();
            form->CloseFile(tpl);
            QCoreApplication::processEvents();
            if (QFileInfo::exists(tplDir)) DeleteOwnWorkFolder(tplDir);

            // Half the copies in each folder, each naming a file of its own.
            QStringList infos;
            const QDateTime base = QDateTime::currentDateTime().addDays(-30);
            for (int i = 0; i < count; ++i) {
                const QString folder = (i % 2 ? w2 : w1) + StampName(base.addSecs(i)) + u'/';
                QDir().mkpath(folder);
                QByteArray text = tplInfo;
                text.replace(Utf16(tpl), Utf16(home + QStringLiteral("/docs/doc%1.txt").arg(i + 1, 5, 10, QChar(u'0'))));
                if (i % 2) text.replace(Utf16(w1), Utf16(w2));
                QFile out(folder + QStringLiteral("FileInfo.dat"));
                QFile list(folder + QStringLiteral("ListInfo.wrk"));
                if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() ||
                    !list.open(QIODevice::WriteOnly) || list.write(listInfo) != listInfo.size()) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(folder));
                    std::_Exit(3);
                }
                infos << out.fileName();
            }

            TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
            std::vector<double> activation, plain;
            size_t rows = 0;
            int64_t bytes = 0;
            for (int r = 0; r < rounds; ++r) {
                QElapsedTimer t;
                t.start();
                form->AppActivate();
                activation.push_back(double(t.nsecsElapsed()) / 1e6);
                rows = panel ? panel->WorkFileListView.size() : 0;
                t.restart();
                bytes = 0;
                for (const QString& name : infos) {
                    QFile f(name);
                    if (f.open(QIODevice::ReadOnly)) bytes += f.readAll().size();
                }
                plain.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            const double a = bench::Percentile(activation, 50), p = bench::Percentile(plain, 50);
            std::printf("work files listed:                 %zu (of %d; FileInfo.dat %lld bytes each)\n", rows, count,
                        (long long)(tplInfo.size()));
            std::printf("activation to the rebuilt list:    median %8.2f ms  min %8.2f ms\n", a, bench::Min(activation));
            std::printf("reading the FileInfo.dat files:    median %8.2f ms  min %8.2f ms  (%lld bytes)\n", p,
                        bench::Min(plain), (long long)bytes);
            std::printf("ratio:                             %8.2f x\n", p > 0 ? a / p : 0.0);
            std::fflush(stdout);
            std::_Exit(rows == size_t(count) ? 0 : 4);
        }
    } driver;
    driver.count = Count;
    driver.rounds = Rounds;
    return Run_mrza(argc, argv, &driver);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 3 && QByteArray(argv[1]) == "case")
        return runCase(1, argv, QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(2, QByteArray(argv[1]).toInt()) : 1000;
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 9;
    QTemporaryDir home;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MRZA_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MRZA_UNATTENDED"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("case"), QString::number(count), QString::number(rounds)});
    const bool ok = p.waitForFinished(-1) && p.exitCode() == 0;
    std::fputs(p.readAllStandardOutput().constData(), stdout);
    if (!ok) std::fprintf(stderr, "the measuring run failed (%d)\n", p.exitCode());
    return ok ? 0 : 2;
}
