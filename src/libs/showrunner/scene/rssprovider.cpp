/*
 * Fetches RSS feeds through an HttpClient and checks reachability on a WorkerThread.
 * requestNetData starts a download whose callback reads the feed on the request thread, then,
 * under the Guard's lock, queues feedRead or requestFailed onto the provider's thread if the
 * provider still lives. Both drop the request id from m_runningRequests and store the outcome
 * before emitting. The destructor clears the guard first, then stops the worker and cancels the
 * downloads still listed.
 */
#include "scene/rssprovider.h"

#include <QMetaObject>

#include <common/spdlogger.h>

#include "network/httpclient.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "scene/rssfeedreader.h"
#include "scene/workerthread.h"

namespace {

QString contentJson(const lw::RichTextContent& content) {
    std::string text;
    lw::to_string(content, text);
    return QString::fromStdString(text);
}

}  // namespace

// m_result is built from m_content here, which works because m_content is declared before
// m_result; the result starts as the JSON of empty content.
RssProvider::RssProvider(QObject* parent)
    : QObject(parent),
      m_client(std::make_shared<HttpClient>()),
      m_result(contentJson(m_content)),
      m_guard(std::make_shared<Guard>()) {
    LOG_DEBUG("RssProvider start");
    m_guard->provider = this;
    // The worker has no parent; the destructor stops it and schedules its deletion.
    m_worker = new WorkerThread();
    qRegisterMetaType<std::string>("std::string");
    connect(m_worker, &WorkerThread::resultReady, this, &RssProvider::slotNetcheckResult);
    LOG_DEBUG("RssProvider end");
}

RssProvider::~RssProvider() {
    LOG_DEBUG("~RssProvider begin");
    {
        // From here on no request thread reaches this object.
        std::lock_guard<std::mutex> guard(m_guard->lock);
        // Taking the lock waits for any callback that has read the pointer but not yet queued its
        // call.
        m_guard->provider = nullptr;
    }
    m_content = lw::RichTextContent{};
    if (m_worker->isRunning()) {
        LOG_DEBUG("stop thread");
        m_worker->quit();
        m_worker->wait();
    }
    m_worker->deleteLater();
    // Ids still here belong to downloads that never reported back.
    for (int requestId : m_runningRequests) {
        m_client->cancelAsyncGetAndPost(requestId);
    }
    LOG_DEBUG("~RssProvider end");
}

void RssProvider::checkInternet() {
    if (m_worker->isRunning()) {
        return;
    }
    m_worker->start(QThread::InheritPriority);
}

void RssProvider::requestNetData(QString url, bool tileEnable, bool pubEnable, bool bodyEnable) {
    LOG_DEBUG("requestNetData init");
    m_titleEnable = tileEnable;
    m_pubEnable = pubEnable;
    m_bodyEnable = bodyEnable;
    // The id goes to asyncGet and into m_runningRequests so the destructor can cancel the
    // download.
    const int requestId = m_client->allocRequestId();
    m_requestId = requestId;
    m_runningRequests.insert(requestId);
    // The callback holds its own copy of the guard, not `this`, so it may still run after the
    // provider is gone.
    std::shared_ptr<Guard> guard = m_guard;
    m_client->asyncGet(
        url.toUtf8().toStdString(),
        [guard, requestId, tileEnable, pubEnable, bodyEnable](bool ok, std::string body) {
            // On the request thread: the feed is read here, then the provider is reached only
            // while it lives, and only by queued call.
            auto feed = std::make_shared<ReadFeed>();
            // The feed is read before the lock is taken, so a long read never holds up the
            // destructor.
            if (ok) {
                *feed = readFeed(std::move(body), tileEnable, pubEnable, bodyEnable);
            }
            std::lock_guard<std::mutex> lock(guard->lock);
            RssProvider* provider = guard->provider;
            if (provider == nullptr) {
                return;
            }
            if (ok) {
                // The feed travels through a shared pointer, so the queued call carries it without
                // copying the content.
                QMetaObject::invokeMethod(
                    provider, [provider, requestId, feed] { provider->feedRead(requestId, *feed); },
                    Qt::QueuedConnection);
            } else {
                // On failure `body` carries the error text.
                const QString error = QString::fromStdString(body);
                QMetaObject::invokeMethod(
                    provider,
                    [provider, requestId, error] { provider->requestFailed(requestId, error); },
                    Qt::QueuedConnection);
            }
        },
        requestId);
}

void RssProvider::requestDone(int requestId) {
    m_runningRequests.erase(requestId);
}

void RssProvider::requestFailed(int requestId, const QString& error) {
    requestDone(requestId);
    m_errorString = error;
    emit loadError();
}

// The feed is moved from; m_feedText keeps the raw body.
void RssProvider::feedRead(int requestId, ReadFeed& feed) {
    requestDone(requestId);
    m_feedText = std::move(feed.body);
    m_content = std::move(feed.content);
    m_result = std::move(feed.json);
    emit loadSuccess();
    LOG_DEBUG("send success");
}

void RssProvider::slotNetcheckResult(bool isNetOpen) {
    m_netResult = isNetOpen;
    emit netcheckResult();
}

RssProvider::ReadFeed RssProvider::readFeed(std::string body, bool tileEnable, bool pubEnable,
                                            bool bodyEnable) {
    LOG_DEBUG("rss feed read begins: {} bytes", body.size());
    ReadFeed feed;
    feed.content = RssFeedReader::read(body, {tileEnable, pubEnable, bodyEnable});
    feed.json = contentJson(feed.content);
    feed.body = std::move(body);
    LOG_DEBUG("rss feed read: {} paragraphs", feed.content.paragraphs.size());
    return feed;
}

// Unlike a finished download, this emits no signal and leaves m_feedText unchanged.
void RssProvider::parseFeed(const std::string& feedText, bool tileEnable, bool pubEnable,
                            bool bodyEnable) {
    m_titleEnable = tileEnable;
    m_pubEnable = pubEnable;
    m_bodyEnable = bodyEnable;
    ReadFeed feed = readFeed(feedText, tileEnable, pubEnable, bodyEnable);
    m_content = std::move(feed.content);
    m_result = std::move(feed.json);
}
