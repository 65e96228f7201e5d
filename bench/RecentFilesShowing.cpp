// The recent-file window shown from the menu with 1,024 entries of existing files, beside reading the
// same registry values and asking the file system for each file's size and time in a plain loop. Every
// run gets its own temporary home. Prints the minimum of the rounds for each and the ratio.
//   bench_recent_files_showing [rounds, default 10] [entries, default 1024]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchHome.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "platform/InstanceChannel.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"
#include "shell/Regis_Dlgs.h"
#include "tools/RecentFilesF.h"

namespace {

// Messages (a start without the shipped settings files says so) take their default answer.
struct TQuietMessages : IMessagePresenter {
    int Present(const TMessageRequest& r) override { return MsgDlgBtnResult(r.DefaultButton); }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TQuietMessages quiet;
    SetMessagePresenter(&quiet);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const int entries = argc > 2 ? std::max(1, atoi(argv[2])) : 1024;
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/mrza-bench-XXXXXX"));
    if (!home.isValid()) return 1;
    TMirezaDatas& m = bench::UseBenchHome(home.path(), false);
    plat::InstanceChannel channel;
    channel.Listen();
    m.AppChannel = &channel;
    m.AppNumber = 1;
    RegisOpen();
    CommonOptionDatas().RecentFileListNum = entries;

    // The files, each a few hundred bytes, entered as opened one after the other.
    QStringList names;
    for (int i = 0; i < entries; ++i) {
        const QString name = home.path() + QStringLiteral("/docs/%1/文書%2.txt").arg(i % 16).arg(i);
        QDir().mkpath(QFileInfo(name).path());
        QFile out(name);
        if (!out.open(QIODevice::WriteOnly)) return 1;
        out.write(QByteArray(300 + i % 100, 'x'));
        names << name;
    }
    for (int i = 0; i < entries; ++i)
        RegisAdd_RecentFiles({names[i], ccUTF8, 46000.0 + i / 1440.0});

    TEditorMainForm main;
    ShellDatas() = TShellDatas();
    main.FormCreate();
    main.show();
    QCoreApplication::processEvents();
    // The start read the options: the list keeps every entry.
    CommonOptionDatas().RecentFileListNum = entries;

    const QString key = MirezaRegis().ControlsPath + QStringLiteral("RecentFiles\\Files\\");
    double showMs = 1e300, baseMs = 1e300;
    int64_t sum = 0;
    size_t rows = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        main.OpenRecentFiles();
        QCoreApplication::processEvents();
        showMs = std::min(showMs, bench::Ms(t));
        TRecentFilesForm* form = ToolFormsDatas().RecentFilesForm;
        if (!form || !form->Window) return 1;
        rows = form->RecentFilesListView.size();
        form->Window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();

        t.start();
        TRegistry* reg = AppRegistry();
        if (!reg || !reg->OpenKey(key, false)) return 1;
        const int n = reg->ReadInteger(QStringLiteral("Count"));
        for (int p = n; p >= 1; --p) {
            const QString e = QString::number(p) + u'_';
            const QString name = reg->ReadString(e + QStringLiteral("FileName"));
            sum += reg->ReadString(e + QStringLiteral("No")).size() +
                   reg->ReadString(e + QStringLiteral("CC-No")).size() +
                   reg->ReadString(e + QStringLiteral("Time")).size();
            const QFileInfo info(name);
            sum += info.size() + info.lastModified().toSecsSinceEpoch();
        }
        reg->CloseKey();
        baseMs = std::min(baseMs, bench::Ms(t));
    }
    if (rows != size_t(entries)) {
        std::printf("rows not listed: %zu\n", rows);
        return 1;
    }
    std::printf(
        "recent-file window shown from the menu (%zu rows): %.2f ms; the same registry values read and "
        "files asked in a loop: %.2f ms; ratio %.2f (min of %d rounds)%s\n",
        rows, showMs, baseMs, showMs / baseMs, rounds, sum ? "" : " ");
    main.FormClose();
    RegisClose();
    m.AppChannel = nullptr;
    return 0;
}
