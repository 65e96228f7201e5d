// Round trips between two instances: the busy-file request (0x7405) asked through Post_Msg and
// answered by the other instance's message filter, beside a bare local-socket ping-pong of eight
// bytes between the same two processes, in the same run. Prints p50, p99 and the mean of each in
// milliseconds and the ratio of the means.
//   bench_instance_round_trip [round trips, default 1000]
#include <QApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include "BenchSupport.h"
#include "EditorMainF.h"
#include "M_Msgs.h"
#include "Mireza_AppMessages.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/InstanceChannel.h"

namespace {

// Messages are printed and answered with their default button: a benchmark never waits on a box.
class PrintingPresenter : public IMessagePresenter {
  public:
    int Present(const TMessageRequest& r) override {
        std::printf("message: %s\n", qPrintable(r.Text));
        return MsgDlgBtnResult(r.DefaultButton);
    }
};

QString barePath(qint64 pid) {
    return bench::BenchDir() + QStringLiteral("/bare-%1.sock").arg(pid);
}

// The other instance: its channel with the message filter, and a bare echo socket.
int runPeer() {
    RegisOpen();
    plat::InstanceChannel channel;
    if (!channel.Listen()) return 2;
    MirezaDatas().AppChannel = &channel;
    TEditorMainForm main;
    TAppMessageHook hook;
    QLocalServer bare;
    QLocalServer::removeServer(barePath(QCoreApplication::applicationPid()));
    if (!bare.listen(barePath(QCoreApplication::applicationPid()))) return 3;
    QObject::connect(&bare, &QLocalServer::newConnection, [&bare] {
        while (QLocalSocket* s = bare.nextPendingConnection())
            QObject::connect(s, &QLocalSocket::readyRead, s, [s] { s->write(s->readAll()); });
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

void report(const char* name, const std::vector<double>& ms) {
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    std::printf("%-22s n=%zu  p50 %.3f ms  p99 %.3f ms  mean %.3f ms\n", name, ms.size(),
                bench::Percentile(ms, 0.5), bench::Percentile(ms, 0.99), mean);
}

double mean(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (qgetenv("MRZA_HOME").isEmpty()) qputenv("MRZA_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    PrintingPresenter presenter;
    SetMessagePresenter(&presenter);
    if (qgetenv("MRZA_BENCH_ROLE") == "peer") return runPeer();
    const int trips = argc > 1 ? std::atoi(argv[1]) : 1000;

    QProcess peer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MRZA_BENCH_ROLE"), QStringLiteral("peer"));
    peer.setProcessEnvironment(env);
    peer.start(QCoreApplication::applicationFilePath(), {});
    if (!peer.waitForStarted() || !peer.waitForReadyRead(30000) || !peer.readAll().contains("ready")) {
        std::printf("the peer did not start\n");
        return 1;
    }
    const quint64 target = quint64(peer.processId());

    RegisOpen();
    plat::InstanceChannel channel;
    if (!channel.Listen()) return 1;
    MirezaDatas().AppChannel = &channel;
    TEditorMainForm main;
    TAppMessageHook hook;
    TRegistry* reg = AppRegistry();
    reg->OpenKey(MirezaRegis().WorkPath + QStringLiteral("WorkingFileName"), true);
    reg->WriteString(QStringLiteral("0"), QStringLiteral("/bench/a.txt"));

    QLocalSocket bare;
    bare.connectToServer(barePath(qint64(target)));
    if (!bare.waitForConnected(5000)) return 1;

    std::vector<double> request, ping;
    request.reserve(size_t(trips));
    ping.reserve(size_t(trips));
    const QByteArray eight(8, 'x');
    // Warm both paths, then measure them interleaved so that both see the same machine load.
    for (int i = 0; i < 20; ++i)
        Post_Msg(target, UM_WorkingFileName, qint64(channel.Handle()));
    for (int i = 0; i < trips; ++i) {
        QElapsedTimer t;
        t.start();
        int64_t answer = -1;
        if (!Post_Msg(target, UM_WorkingFileName, qint64(channel.Handle()), &answer)) {
            std::printf("request %d was not answered\n", i);
            return 1;
        }
        request.push_back(double(t.nsecsElapsed()) / 1e6);

        t.restart();
        bare.write(eight);
        bare.flush();
        qint64 got = 0;
        while (got < 8 && bare.waitForReadyRead(5000))
            got += bare.read(8 - got).size();
        ping.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    report("request 0x7405", request);
    report("bare socket ping-pong", ping);
    std::printf("ratio of the means: %.2f\n", mean(request) / mean(ping));
    peer.kill();
    peer.waitForFinished();
    return 0;
}
