#pragma once

// Downloads an RSS feed and turns its items into the rich-text content that the scene's text
// displays show: titles, publication times and descriptions as paragraphs, each in its own
// look, all as plain text (RssFeedReader, bounded whatever the feed holds). The network's
// reachability is checked beforehand on a worker thread.
//
// Downloads run on the HTTP client's request threads, and so does the reading of a downloaded
// feed and the writing of its content as JSON: the provider's thread (the scene's) only takes
// the finished result over. Results reach the provider only through a shared guard that the
// destructor clears under its lock, and always by queued call, so every slot, signal and
// property write happens on the provider's own thread. The destructor cancels every download
// it started.

#include <QObject>
#include <QString>

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "playerbase/jsonserializer/model/richtext.h"

class HttpClient;
class WorkerThread;

class RssProvider : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString errorString READ errorString NOTIFY loadError)
    Q_PROPERTY(QString result READ result NOTIFY loadSuccess)
    Q_PROPERTY(bool netResult READ netResult NOTIFY netcheckResult)

public:
    explicit RssProvider(QObject* parent = nullptr);
    ~RssProvider() override;

    // Starts the reachability check; a running check is left alone.
    Q_INVOKABLE void checkInternet();
    // Starts a download of `url`; the switches choose which item elements become paragraphs.
    Q_INVOKABLE void requestNetData(QString url, bool tileEnable, bool pubEnable, bool bodyEnable);

    QString errorString() const { return m_errorString; }
    // The parsed feed as rich-text content JSON.
    QString result() const { return m_result; }
    bool netResult() const { return m_netResult; }

    // Turns a feed body into the content, with the switches of the elements to take, here on
    // the calling thread (what a finished download does on its request thread).
    void parseFeed(const std::string& feedText, bool tileEnable, bool pubEnable, bool bodyEnable);
    const lw::RichTextContent& content() const { return m_content; }
    HttpClient& client() { return *m_client; }
    WorkerThread& worker() { return *m_worker; }

signals:
    void loadSuccess();
    void loadError();
    void netcheckResult();

private slots:
    void slotNetcheckResult(bool isNetOpen);

private:
    // A downloaded feed as its request thread read it.
    struct ReadFeed {
        std::string body;
        lw::RichTextContent content;
        QString json;
    };

    // What request threads reach the provider through; cleared by the destructor.
    struct Guard {
        std::mutex lock;
        RssProvider* provider = nullptr;
    };

    void requestFailed(int requestId, const QString& error);
    void requestDone(int requestId);
    // Takes a feed read on a request thread over, on the provider's thread.
    void feedRead(int requestId, ReadFeed& feed);
    // Reads `body` with the switches into a result (any thread).
    static ReadFeed readFeed(std::string body, bool tileEnable, bool pubEnable, bool bodyEnable);

    int m_requestId = 0;
    std::shared_ptr<HttpClient> m_client;
    bool m_netResult = true;
    QString m_errorString;
    std::string m_feedText;
    bool m_titleEnable = false;
    bool m_pubEnable = false;
    bool m_bodyEnable = true;
    WorkerThread* m_worker = nullptr;
    lw::RichTextContent m_content;
    QString m_result;  // m_content as JSON
    std::shared_ptr<Guard> m_guard;
    std::set<int> m_runningRequests;
};
