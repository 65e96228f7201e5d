// The text-processing dialog reading a ".tpf" file list of 10,000 rows whose files exist (each
// file's size taken), beside reading the same file with TM_MemIniFile and taking every listed file's
// size in a plain loop. Every run gets its own temporary home. Prints the median and minimum of the
// rounds for each and the ratio of the medians.
//   bench_text_processing_file_list [rounds, default 7] [rows, default 10000]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchHome.h"
#include "BenchSupport.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "textproc/dialogs/TextProcessingF.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const int rows = argc > 2 ? std::max(1, atoi(argv[2])) : 10000;
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/mrza-bench-XXXXXX"));
    if (!home.isValid()) return 1;
    bench::UseBenchHome(home.path());

    const QString dir = home.path() + QStringLiteral("/in/");
    QDir().mkpath(dir);
    auto* form = new TTextProcessingForm(nullptr);
    for (int i = 0; i < rows; ++i) {
        const QString name = dir + QStringLiteral("input%1.txt").arg(i, 5, 10, QChar(u'0'));
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(QByteArray(100 + i % 3000, 'a'));
        f.close();
        form->AddFile_ListView(name, QString(), ccShift_JIS);
    }
    const QString list = home.path() + QStringLiteral("/list.tpf");
    if (!form->WriteFiles_ListView(list, false, false)) return 1;

    std::vector<double> dialog, plain;
    qint64 total = 0;
    for (int r = 0; r < rounds; ++r) {
        form->FilesListView->clear();
        QElapsedTimer t;
        t.start();
        if (!form->ReadFiles_ListView(list, true, false)) return 1;
        dialog.push_back(bench::Ms(t));
        if (form->FilesListView->Count() != rows) {
            std::fprintf(stderr, "read %d rows, expected %d\n", form->FilesListView->Count(), rows);
            return 1;
        }
        t.restart();
        const TM_MemIniFile ini(list);
        const int count = ini.ReadInteger(QStringLiteral("TP_File_Info"), QStringLiteral("FileListCount"), 0);
        for (int i = 1; i <= count; ++i)
            total += QFileInfo(ini.ReadString(QStringLiteral("TP_File_Info"), QString::number(i) + QStringLiteral("_Object"),
                                              QString()))
                         .size();
        plain.push_back(bench::Ms(t));
    }
    delete form;
    RegisClose();
    const double a = bench::Percentile(dialog, 0.5), b = bench::Percentile(plain, 0.5);
    std::printf("dialog's list read: median %.1f ms, min %.1f ms\n", a,
                bench::Min(dialog));
    std::printf("plain ini read:     median %.1f ms, min %.1f ms (%lld bytes listed)\n", b,
                bench::Min(plain), total);
    std::printf("ratio (medians): %.2f\n", a / b);
    return 0;
}
