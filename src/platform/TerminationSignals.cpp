#include "TerminationSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace plat {

namespace {

// The pipe's writing end, as the handler sees it (-1 while no object is installed).
volatile sig_atomic_t writeEnd = -1;
struct sigaction oldTerm {}, oldHup {};

extern "C" void OnTerminationSignal(int sig)
{
    const int saved = errno;
    const int fd = writeEnd;
    if (fd >= 0) {
        const unsigned char b = static_cast<unsigned char>(sig);
        [[maybe_unused]] const ssize_t n = ::write(fd, &b, 1);  // a full pipe has a request already
    }
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) {
        fds_[0] = fds_[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Read);
    writeEnd = fds_[1];
    struct sigaction sa {};
    sa.sa_handler = OnTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, &oldTerm);
    ::sigaction(SIGHUP, &sa, &oldHup);
}

TerminationSignals::~TerminationSignals()
{
    if (fds_[1] >= 0) {
        ::sigaction(SIGTERM, &oldTerm, nullptr);
        ::sigaction(SIGHUP, &oldHup, nullptr);
        writeEnd = -1;
    }
    delete notifier_;
    for (int fd : fds_)
        if (fd >= 0) ::close(fd);
}

void TerminationSignals::Read()
{
    unsigned char b[16];
    const ssize_t n = ::read(fds_[0], b, sizeof b);
    // Several requests before the loop came round are one request.
    if (n > 0) emit Requested(int(b[n - 1]));
}

}  // namespace plat
