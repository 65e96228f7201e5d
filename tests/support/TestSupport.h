// Test support: each test runs in a fresh temporary home (MRZA_HOME), with a QApplication on the
// offscreen platform, and can start a second process of the same test program to play a peer.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <string>

namespace testsupport {

// The temporary home of the running test (the value of MRZA_HOME).
QString Home();
// A path inside the running test's home; its parent folders are created.
QString PathInHome(const QString& relative);
// Writes bytes to a file, creating parent folders.
void WriteFile(const QString& path, const QByteArray& bytes);
// Reads a whole file; empty when missing.
QByteArray ReadFile(const QString& path);

// A role a second process of this test program can play: a function returning its exit code.
using ChildRole = std::function<int(const QStringList& args)>;
// Registers a role under a name; use MRZA_CHILD_ROLE below.
bool RegisterChildRole(const std::string& name, ChildRole role);
// Runs `role` in a second process of this program, sharing this test's home; waits at most
// timeoutMs and returns its exit code (-1 when it did not finish).
int RunChild(const std::string& role, const QStringList& args = {}, int timeoutMs = 60000);

// A child process started and left running, for tests that need a live peer.
class ChildProcess {
public:
    ChildProcess(const std::string& role, const QStringList& args = {});
    ~ChildProcess();
    // Waits for a line the child writes on its standard output; false on time-out.
    bool WaitForLine(const QByteArray& line, int timeoutMs = 30000);
    // Ends the child with SIGKILL and waits for it.
    void Kill();
    // Waits for the child to end and returns its exit code (-1 on time-out).
    int Wait(int timeoutMs = 30000);
    qint64 Pid() const;

private:
    struct Impl;
    Impl* d;
};

}  // namespace testsupport

#define MRZA_CHILD_ROLE_CAT2(a, b) a##b
#define MRZA_CHILD_ROLE_CAT(a, b) MRZA_CHILD_ROLE_CAT2(a, b)
// Defines a role for RunChild/ChildProcess: MRZA_CHILD_ROLE(name) { ... return 0; }
#define MRZA_CHILD_ROLE(name)                                                                     \
    static int MRZA_CHILD_ROLE_CAT(childRole_, name)(const QStringList& args);                   \
    static bool MRZA_CHILD_ROLE_CAT(childRoleReg_, name) =                                        \
        ::testsupport::RegisterChildRole(#name, &MRZA_CHILD_ROLE_CAT(childRole_, name));          \
    static int MRZA_CHILD_ROLE_CAT(childRole_, name)([[maybe_unused]] const QStringList& args)
