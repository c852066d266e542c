#pragma once

#include <cstdint>
#include <list>
#include <map>

#include <QObject>

#include "playerbase/playerbase_global.h"
#include "playerbase/session/requestwrapper.h"

class QTimer;

// The process-wide table of the player's outstanding requests, with a paced outlet: every 100 ms
// the oldest queued request leaves through requestReceived, one per tick whatever the number
// queued. Leaving does not remove a request from the table; dequeue or onTimeout does.
//
// Built on the first getInstance() call, whose thread then runs the outlet (it needs that
// thread's event loop); used from that thread only.
class PLAYERBASE_EXPORT RequestQueue : public QObject {
    Q_OBJECT
public:
    static RequestQueue* getInstance();

    ~RequestQueue() override;

    // Keeps the first request stored under an id, and queues a copy for the outlet in any case.
    bool enqueue(long long requestId, const RequestWrapper& request);
    // Removes the id from the table (a copy still queued leaves all the same); true also for an
    // absent id.
    bool dequeue(long long requestId);
    bool find(long long requestId);
    // When present, copies the stored request's firstCallback, firstText, sequence,
    // secondCallback and text into `out`, leaving its value, id and thirdCallback.
    bool find(long long requestId, RequestWrapper& out);

signals:
    void requestReceived(RequestWrapper requestWrapper);

public slots:
    void onEmitTimeout();
    void onTimeout(qlonglong requestId);

private:
    RequestQueue();

    std::map<std::int64_t, RequestWrapper> m_requests;
    std::list<RequestWrapper> m_pending;
    QTimer* m_emitTimer = nullptr;
};
