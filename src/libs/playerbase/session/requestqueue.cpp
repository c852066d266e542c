/*
 * Holds requests by id for lookup and releases them in arrival order. enqueue stores a request
 * both in the id map and in a pending queue. A 100 ms timer pops one pending request per tick and
 * emits requestReceived, while dequeue and onTimeout remove only the map entry. A single instance
 * is shared through getInstance.
 */
#include "playerbase/session/requestqueue.h"

#include <exception>
#include <memory>

#include <QTimer>

#include <common/spdlogger.h>

namespace {

constexpr int kEmitIntervalMs = 100;

}  // namespace

RequestQueue* RequestQueue::getInstance() {
    // The function-local static is built on the first call, only once even when first calls race,
    // and is deleted at program exit.
    static const std::unique_ptr<RequestQueue> instance(new RequestQueue());
    return instance.get();
}

RequestQueue::RequestQueue() : QObject(nullptr), m_emitTimer(new QTimer(this)) {
    qRegisterMetaType<RequestWrapper>();
    m_emitTimer->setInterval(kEmitIntervalMs);
    connect(m_emitTimer, &QTimer::timeout, this, &RequestQueue::onEmitTimeout);
    m_emitTimer->start();
}

RequestQueue::~RequestQueue() = default;

bool RequestQueue::enqueue(long long requestId, const RequestWrapper& request) {
    try {
        // A repeated id keeps the first stored request in the map, yet the new copy is still
        // queued for emission.
        m_requests.try_emplace(requestId, request);
        m_pending.push_back(request);
        return true;
    } catch (const std::exception& e) {
        const char* what = e.what();
        LOG_ERROR(" enqueue met error {}",
                  what != nullptr && *what != '\0' ? what : "Unknown exception");
        return false;
    }
}

bool RequestQueue::dequeue(long long requestId) {
    m_requests.erase(requestId);
    return true;
}

bool RequestQueue::find(long long requestId) {
    return m_requests.count(requestId) > 0;
}

bool RequestQueue::find(long long requestId, RequestWrapper& out) {
    const auto it = m_requests.find(requestId);
    if (it == m_requests.end()) {
        return false;
    }
    const RequestWrapper& stored = it->second;
    // Only these five fields are copied into out; any other field of out keeps its previous value.
    out.firstCallback = stored.firstCallback;
    out.firstText = stored.firstText;
    out.sequence = stored.sequence;
    out.secondCallback = stored.secondCallback;
    out.text = stored.text;
    return true;
}

void RequestQueue::onEmitTimeout() {
    if (m_pending.empty()) {
        return;
    }
    // One request per tick means ten queued requests take about a second to go out.
    const RequestWrapper request = m_pending.front();
    m_pending.pop_front();
    LOG_DEBUG("TTTTTTTTT");
    emit requestReceived(request);
}

void RequestQueue::onTimeout(qlonglong requestId) {
    dequeue(requestId);
}
