#pragma once

// The beats of a created player: every 5 s the platform bridge hears that the player lives,
// and every 500 ms the manager looks whether a new day has begun (newDayCheckDue). GUI thread.

#include <QObject>

class QTimer;

class PlayerPulse : public QObject {
    Q_OBJECT

public:
    explicit PlayerPulse(QObject* parent = nullptr);

    // Both timers, from now; stopped.
    void start();
    void stop();

    // Tells the platform bridge that the player lives.
    static void heartbeat();
    // Whether the clock stands in the first 500 ms of the local day.
    static bool isNewDay();

signals:
    void newDayCheckDue();

private:
    QTimer* m_heartbeatTimer;
    QTimer* m_newDayTimer;
};
