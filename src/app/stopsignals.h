#pragma once

// SIGTERM, SIGINT and SIGHUP end KinoraCore as its own stop does: the event loop returns 0 and
// main takes everything down in order (play stops, the play log writes what is pending, the
// database closes, the control socket goes). The handlers only write the signal's number into a
// pipe, which the event loop reads; they stay for the rest of the process, so a second signal
// during the shutdown does not cut it short. The fatal signals belong to the crash handler.

#include <QObject>

class QSocketNotifier;

class StopSignals : public QObject {
    Q_OBJECT

public:
    // Installs the handlers (once per process) and watches their pipe on the calling thread,
    // whose event loop must be the application's.
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // Whether the handlers are installed.
    bool isInstalled() const;

private:
    // On the event loop: reads what the handlers wrote, logs the signal and ends the loop with 0.
    void readSignals();

    QSocketNotifier* m_notifier = nullptr;
};
