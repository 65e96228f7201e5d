/*
 * Gives tests files under their temporary home and second processes of the same executable. Roles
 * live in one map that main in TestMain.cpp searches; startChild puts the role's name in the
 * environment, which makes the new process run that role instead of the tests. RunChild blocks
 * until the role ends or times out, while ChildProcess keeps the process so that a test can read
 * its output, kill it or wait for it.
 */
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

namespace testsupport {

// A static local is built on first use: MRZA_CHILD_ROLE registers during static initialization,
// when a namespace-scope map here might not be constructed yet.
std::map<std::string, ChildRole>& Roles() {
    static std::map<std::string, ChildRole> roles;
    return roles;
}

bool RegisterChildRole(const std::string& name, ChildRole role) {
    Roles()[name] = std::move(role);
    return true;
}

// Read anew at each call, because every test gets another home.
QString Home() { return QString::fromLocal8Bit(qgetenv("MRZA_HOME")); }

QString PathInHome(const QString& relative) {
    QString p = Home() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(p).absolutePath());
    return p;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

static void startChild(QProcess& p, const std::string& role, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MRZA_CHILD_ROLE"), QString::fromStdString(role));
    env.insert(QStringLiteral("MRZA_HOME"), Home());
    p.setProcessEnvironment(env);
    // Only standard error is passed through; standard output stays readable for WaitForLine.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), args);
    p.waitForStarted(10000);
}

int RunChild(const std::string& role, const QStringList& args, int timeoutMs) {
    QProcess p;
    startChild(p, role, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    // A crash gives -1 too, since its exit code means nothing.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

struct ChildProcess::Impl {
    QProcess proc;
    QByteArray out;
};

ChildProcess::ChildProcess(const std::string& role, const QStringList& args) : d(new Impl) {
    startChild(d->proc, role, args);
}

ChildProcess::~ChildProcess() {
    if (d->proc.state() != QProcess::NotRunning) Kill();
    delete d;
}

bool ChildProcess::WaitForLine(const QByteArray& line, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        d->proc.waitForReadyRead(50);
        // Everything read since the start is kept, so a line printed before this call, or matched
        // by an earlier one, is still found.
        d->out += d->proc.readAllStandardOutput();
        for (const QByteArray& l : d->out.split('\n'))
            if (l.trimmed() == line) return true;
        if (d->proc.state() == QProcess::NotRunning) {
            // The child may write and end between the read above and the state check, so the rest
            // is read once more before giving up.
            d->out += d->proc.readAllStandardOutput();
            for (const QByteArray& l : d->out.split('\n'))
                if (l.trimmed() == line) return true;
            return false;
        }
    }
    return false;
}

void ChildProcess::Kill() {
    // A child that already ended has no process id: kill(0) would end this whole process group.
    const qint64 pid = d->proc.processId();
    if (d->proc.state() != QProcess::NotRunning && pid > 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
    d->proc.waitForFinished(10000);
}

int ChildProcess::Wait(int timeoutMs) {
    // A child seen ending while its output was read has its exit code already.
    if (d->proc.state() != QProcess::NotRunning && !d->proc.waitForFinished(timeoutMs)) return -1;
    return d->proc.exitStatus() == QProcess::NormalExit ? d->proc.exitCode() : -1;
}

qint64 ChildProcess::Pid() const { return d->proc.processId(); }

}  // namespace testsupport
