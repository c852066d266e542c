/*
 * Fetches an RSS feed over HTTP and turns its items into rich text. Each title, publish time and
 * description becomes a paragraph styled by one of three text attributes, and result serialises
 * the whole as text. The request completes on another thread. Its callback reaches the provider
 * only through a shared guard and cross-thread calls: success reaches slotRequestEnd through
 * requestEnd, which parses and emits loadSuccess, and failure reaches requestFailed, which emits
 * loadError. A separate worker thread checks the network and reports through netcheckResult.
 */
#include "rssprovider.h"

#include <QMetaObject>
#include <QTextDocumentFragment>

#include <common/spdlogger.h>

#include "network/httpclient.h"
#include "playerbase/jsonserializer/jsontext.h"
#include "workerthread.h"

namespace {

constexpr int kTitleKey = 1;
constexpr int kPubTimeKey = 2;
constexpr int kBodyKey = 3;
constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 2;
constexpr int kFontStyleNormal = 1;

lw::TextProperty feedFormat(const char* colour) {
    lw::TextProperty format;
    format.textColor = colour;
    format.font.style = kFontStyleNormal;
    format.font.size = 14;
    return format;
}

// The three looks every feed's segments refer to, under the keys 1, 2 and 3.
std::vector<lw::TextAttribute> feedTextAttributes() {
    std::vector<lw::TextAttribute> attributes;
    for (int key : {kTitleKey, kPubTimeKey, kBodyKey}) {
        lw::TextAttribute attribute;
        attribute.key = key;
        attribute.title = feedFormat("#FFFF0000");
        attribute.pubTime = feedFormat("#FFFFFF00");
        attribute.body = feedFormat("#FF90EE90");
        attribute.attributes.backgroundColor = "#00000000";
        attribute.attributes.textColor.insert(1, "FF");
        attributes.push_back(attribute);
    }
    return attributes;
}

lw::Paragraph feedParagraph(int horizontalAlignment) {
    lw::Paragraph paragraph;
    paragraph.lineSpacing = 0;
    paragraph.letterSpacing = 0;
    paragraph.verticalAlignment = 1;
    paragraph.backgroundColor = "#00000000";
    paragraph.horizontalAlignment = horizontalAlignment;
    return paragraph;
}

lw::Line feedLine(int key, const QString& text) {
    lw::Line line;
    line.segs.push_back(lw::Seg{key, text.toStdString()});
    return line;
}

// Turns markup into its visible text: "<b>Hi</b> &amp; bye" becomes "Hi & bye".
QString htmlToPlainText(const QString& html) {
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

}  // namespace

RssProvider::RssProvider(QObject* parent)
    : QObject(parent),
      m_client(std::make_shared<HttpClient>()),
      m_guard(std::make_shared<Guard>()) {
    LOG_DEBUG("RssProvider start");
    m_guard->provider = this;
    m_worker = new WorkerThread();
    // Needed for requestEnd to carry a std::string across threads in a queued connection.
    qRegisterMetaType<std::string>("std::string");
    connect(m_worker, &WorkerThread::resultReady, this, &RssProvider::slotNetcheckResult);
    // requestEnd is emitted on the request thread, so the automatic connection queues it when this
    // object lives on another thread.
    connect(this, &RssProvider::requestEnd, this, &RssProvider::slotRequestEnd);
    LOG_DEBUG("RssProvider end");
}

RssProvider::~RssProvider() {
    LOG_DEBUG("~RssProvider begin");
    {
        // From here on no request thread reaches this object.
        std::lock_guard<std::mutex> guard(m_guard->lock);
        // The lock waits out any callback in progress; once the pointer is null, later callbacks
        // return without touching this object.
        m_guard->provider = nullptr;
    }
    m_content = lw::RichTextContent{};
    // The worker is stopped and waited for before its deletion is scheduled, so it is not
    // destroyed while running.
    if (m_worker->isRunning()) {
        LOG_DEBUG("stop thread");
        m_worker->quit();
        m_worker->wait();
    }
    m_worker->deleteLater();
    // Requests whose completion was not yet handled here are cancelled; their callbacks would find
    // the guard empty anyway.
    for (int requestId : m_runningRequests) {
        m_client->cancelAsyncGetAndPost(requestId);
    }
    LOG_DEBUG("~RssProvider end");
}

void RssProvider::checkInternet() {
    // Only one check runs at a time; a call during a check is ignored, and the running check's
    // result is reported.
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
    // Each call gets its own id, kept in m_runningRequests until its completion is handled on this
    // object's thread; several may run at once.
    const int requestId = m_client->allocRequestId();
    m_requestId = requestId;
    m_runningRequests.insert(requestId);
    std::shared_ptr<Guard> guard = m_guard;
    m_client->asyncGet(
        url.toUtf8().toStdString(),
        [guard, requestId](bool ok, std::string body) {
            // On the request thread: reach the provider only while it lives, and only by
            // queued call.
            std::lock_guard<std::mutex> lock(guard->lock);
            // The lock stays held while posting, so the destructor can't clear the pointer between
            // this check and the calls below.
            RssProvider* provider = guard->provider;
            if (provider == nullptr) {
                return;
            }
            // Success posts requestDone and emits requestEnd with the body; failure passes the
            // body along as the error text.
            if (ok) {
                QMetaObject::invokeMethod(
                    provider, [provider, requestId] { provider->requestDone(requestId); },
                    Qt::QueuedConnection);
                emit provider->requestEnd(std::move(body));
            } else {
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

void RssProvider::slotNetcheckResult(bool isNetOpen) {
    m_netResult = isNetOpen;
    emit netcheckResult();
}

void RssProvider::slotRequestEnd(std::string body) {
    m_feedText = std::move(body);
    // The stored flags decide which elements become paragraphs; the previous content is replaced.
    parseFeed(m_feedText, m_titleEnable, m_pubEnable, m_bodyEnable);
    emit loadSuccess();
    LOG_DEBUG("send success");
}

QString RssProvider::result() const {
    std::string text;
    lw::to_string(m_content, text);
    return QString::fromStdString(text);
}

void RssProvider::parseFeed(const std::string& feedText, bool tileEnable, bool pubEnable,
                            bool bodyEnable) {
    // Content and reader start from empty, so a new feed never mixes with the previous one.
    m_content.paragraphs.clear();
    m_content.textAttributes.clear();
    m_reader.clear();
    m_titleEnable = tileEnable;
    m_pubEnable = pubEnable;
    m_bodyEnable = bodyEnable;
    m_content.textAttributes = feedTextAttributes();
    // The text up to its first zero byte, as UTF-8.
    m_reader.addData(QString::fromUtf8(feedText.c_str()));
    while (!m_reader.atEnd()) {
        m_reader.readNext();
        if (m_reader.isStartElement() && m_reader.name() == QLatin1String("rss")) {
            readRss();
        }
    }
    // Paragraphs read before an error are kept; the reader reports being at the end after an
    // error, so every nested loop stops there.
    if (m_reader.hasError()) {
        LOG_WARN("rss feed read until error: {}", m_reader.errorString().toStdString());
    }
}

// Reads until the closing rss tag, handing each channel to readChannel; the nested readers share
// one stream position.
void RssProvider::readRss() {
    while (!m_reader.atEnd()) {
        m_reader.readNext();
        if (m_reader.isEndElement() && m_reader.name() == QLatin1String("rss")) {
            return;
        }
        if (m_reader.isStartElement() && m_reader.name() == QLatin1String("channel")) {
            readChannel();
        }
    }
}

void RssProvider::readChannel() {
    while (!m_reader.atEnd()) {
        m_reader.readNext();
        if (m_reader.isEndElement() && m_reader.name() == QLatin1String("channel")) {
            return;
        }
        if (m_reader.isStartElement() && m_reader.name() == QLatin1String("item")) {
            readItem();
        }
    }
}

void RssProvider::readItem() {
    while (!m_reader.atEnd()) {
        m_reader.readNext();
        if (m_reader.isEndElement() && m_reader.name() == QLatin1String("item")) {
            return;
        }
        if (!m_reader.isStartElement()) {
            continue;
        }
        const auto name = m_reader.name();
        if (name == QLatin1String("title") && m_titleEnable) {
            QString title = htmlToPlainText(m_reader.readElementText());
            if (m_reader.hasError()) {
                return;  // an element cut short by a fault is not shown
            }
            if (!title.isEmpty()) {
                // Tabs and line feeds are removed, not replaced: "Big\tNews\n" becomes "BigNews".
                title.remove(QLatin1Char('\t'));
                title.remove(QLatin1Char('\n'));
                lw::Paragraph paragraph = feedParagraph(kAlignLeft);
                paragraph.lines.push_back(feedLine(kTitleKey, title));
                m_content.paragraphs.push_back(std::move(paragraph));
            }
        } else if (name == QLatin1String("pubDate") && m_pubEnable) {
            const QString pubTime = m_reader.readElementText();
            if (m_reader.hasError()) {
                return;
            }
            if (!pubTime.isEmpty()) {
                // Publish times are kept as written, aligned right.
                lw::Paragraph paragraph = feedParagraph(kAlignRight);
                paragraph.lines.push_back(feedLine(kPubTimeKey, pubTime));
                m_content.paragraphs.push_back(std::move(paragraph));
            }
        } else if (name == QLatin1String("description") && m_bodyEnable) {
            QString body = htmlToPlainText(m_reader.readElementText());
            if (m_reader.hasError()) {
                return;
            }
            body.remove(QLatin1Char('\t'));
            lw::Paragraph paragraph = feedParagraph(kAlignLeft);
            // Example: "one\n\n two " gives the lines "one" and "two". Empty pieces are dropped
            // before trimming, so a piece of spaces still yields an empty line.
            for (const QString& piece : body.split(QLatin1Char('\n'))) {
                if (!piece.isEmpty()) {
                    paragraph.lines.push_back(feedLine(kBodyKey, piece.trimmed()));
                }
            }
            // A description always adds a paragraph, even one with no lines.
            m_content.paragraphs.push_back(std::move(paragraph));
        }
    }
}
