/*
 * A process-wide store of responses keyed by id: enqueue files a response and announces it through
 * responseReceived, and dequeue drops a response by its id.
 */
#include "playerbase/session/responsequeue.h"

#include <exception>

#include <common/spdlogger.h>

ResponseQueue& ResponseQueue::getInstance() {
    static ResponseQueue instance;
    return instance;
}

ResponseQueue::ResponseQueue() : QObject(nullptr) {
    // Registering the type lets a ResponseWrapper travel as the argument of a queued signal.
    qRegisterMetaType<ResponseWrapper>();
}

ResponseQueue::~ResponseQueue() = default;

bool ResponseQueue::enqueue(const ResponseWrapper& response) {
    try {
        // A duplicate id keeps the response already stored, yet the call still signals and returns
        // true; only a thrown exception skips the signal and returns false.
        m_responses.try_emplace(response.id, response);
    } catch (const std::exception&) {
        return false;
    }
    emit responseReceived(response);
    return true;
}

bool ResponseQueue::dequeue(std::int32_t id) {
    const auto it = m_responses.find(id);
    if (it == m_responses.end()) {
        try {
            LOG_DEBUG("No such response");
        } catch (...) {
        }
        return false;
    }
    m_responses.erase(it);
    return true;
}
