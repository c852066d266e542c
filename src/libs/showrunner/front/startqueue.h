#pragma once

// The starts of play that came too soon after the previous accepted one. A start may go at
// once when it is the first, comes 500 ms or more after the last accepted start, or comes
// after the clock went back; any other waits here, and a 500 ms timer has the manager retry the
// newest waiting start (retryDue). The waiting list has a lock of its own. GUI thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include <QObject>

#include "showrunner/base/playdatainfo.h"

class QTimer;

class StartQueue : public QObject {
    Q_OBJECT

public:
    // A start record with the multi-part update list given with it.
    struct Request {
        lw::PlayDataInfo data;
        std::vector<lw::PlayDataInfo> updates;
    };

    explicit StartQueue(QObject* parent = nullptr);

    // Whether the start may go now; if so it counts as the last accepted start. Otherwise it
    // waits at the end of the list, unless the newest waiting start names the same plan list.
    bool admit(const lw::PlayDataInfo& data, const std::vector<lw::PlayDataInfo>& updates);

    // Hands a copy of the newest waiting start to `start`; when `start` accepts it, every
    // waiting start is dropped. Nothing happens while none waits.
    void retryNewest(const std::function<bool(const Request&)>& start);

    // The retry timer, every 500 ms from now; stopped.
    void startRetrying();
    void stopRetrying();

signals:
    void retryDue();

private:
    QTimer* m_retryTimer;
    std::mutex m_waitingMutex;
    std::deque<Request> m_waiting;  // guarded by m_waitingMutex
    bool m_firstStart = true;
    std::int64_t m_lastStartTime = 0;
};
