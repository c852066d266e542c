#pragma once

// Tells whether the network is reachable: looks up the configured reachability host by name and
// reports whether the look-up gave at least one address. A look-up that takes longer than its
// time limit counts as no network.

#include <QString>
#include <QThread>

class WorkerThread : public QThread {
    Q_OBJECT

public:
    explicit WorkerThread(QObject* parent = nullptr);

    // The look-up's time limit, shortened by tests.
    int m_lookupTimeoutMs = 5000;

signals:
    void resultReady(bool isNetOpen);

protected:
    void run() override;
};
