#pragma once

#include <cstdint>
#include <map>

#include <QObject>

#include "playerbase/playerbase_global.h"
#include "playerbase/session/responsewrapper.h"

// The process-wide table of responses by id, announcing each response it is given. Used from
// one thread.
class PLAYERBASE_EXPORT ResponseQueue : public QObject {
    Q_OBJECT
public:
    static ResponseQueue& getInstance();

    ~ResponseQueue() override;

    // Keeps the first response stored under an id; announces the given one in any case.
    bool enqueue(const ResponseWrapper& response);
    // False, with a debug line "No such response", for an absent id.
    bool dequeue(std::int32_t id);

signals:
    void responseReceived(ResponseWrapper response);

private:
    ResponseQueue();

    std::map<std::int32_t, ResponseWrapper> m_responses;
};
