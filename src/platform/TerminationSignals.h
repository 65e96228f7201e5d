// The signals that end a process from outside (SIGTERM, as a log-out or a shutdown sends, and SIGHUP,
// when the terminal or the session goes) turned into a Qt signal of the event loop: the handler only
// writes the signal's number into a pipe, whose reading end the loop watches.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace plat {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers of SIGTERM and SIGHUP for the process; one object at a time.
    explicit TerminationSignals(QObject* parent = nullptr);
    // Puts back the handlers that were there before.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    // The process was asked to end (Signal: SIGTERM or SIGHUP), handled in the event loop.
    void Requested(int Signal);

private:
    void Read();

    int fds_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace plat
