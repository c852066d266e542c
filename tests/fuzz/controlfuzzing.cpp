/*
 * Drives the player's LAN control side under fuzzing in two ways. controlPacket hands raw bytes to
 * a long-lived Harness, which feeds them to a WebSocketSession whose handler signals and callbacks
 * are all connected to counting receivers, and returns how much was reached. controlRecord and
 * bindingRecord instead use the first byte to pick a record type from one of two tables, then read
 * and write the rest as JSON text. quietLogger installs a logger that discards everything, so
 * logging costs no time during fuzzing.
 */
#include "fuzz/controlfuzzing.h"

#include <memory>
#include <string>

#include <QByteArray>
#include <QObject>
#include <QString>

#include <spdlog/logger.h>
#include <spdlog/sinks/null_sink.h>

#include <common/spdlogger.h>
#include <common/testclock.h>

#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/jsonserializer/lan/controlrecords.h"
#include "playerbase/jsonserializer/message/bindingexchange.h"
#include "playerbase/jsonserializer/model/programrecords.h"
#include "playerbase/session/pushhandler.h"
#include "playerbase/session/requesthandler.h"
#include "playerbase/session/websocketsession.h"

namespace controlfuzzing {

namespace {

// Reads `text` into a fresh record and, where the record has a writer, writes it back.
template <class Record>
bool readAndWrite(const std::string& text) {
    Record record{};
    // Failure is reported through the return value; the record is written whether or not the read
    // succeeded, so partly read records reach the writer too.
    const bool read = lw::from_string(text, record);
    if constexpr (requires(nlohmann::json & j, const Record& r) { lw::to_json(j, r); }) {
        std::string written;
        // The written text is discarded; only completing the write matters.
        lw::to_string(record, written);
    }
    return read;
}

using Reader = bool (*)(const std::string&);

constexpr Reader kControlReaders[] = {
    readAndWrite<lw::Player>,
    readAndWrite<lw::Task>,
    readAndWrite<lw::Page>,
    readAndWrite<lw::WidgetContainer>,
    readAndWrite<lw::PlayerLoc>,
    readAndWrite<lw::TaskLoc>,
    readAndWrite<lw::LayerLoc>,
    readAndWrite<lw::PageLoc>,
    readAndWrite<lw::ContainerLoc>,
    readAndWrite<lw::DestroyPlayerInfo>,
    readAndWrite<lw::TaskData>,
    readAndWrite<lw::MediaInfo>,
    readAndWrite<lw::MediaStatus>,
    readAndWrite<lw::MediaLists>,
    readAndWrite<lw::ScreenShot>,
    readAndWrite<lw::ScreenShotReply>,
    readAndWrite<lw::VideoPath>,
    readAndWrite<lw::LocalFolder>,
    readAndWrite<lw::PreloadInfo>,
    readAndWrite<lw::Preview>,
    readAndWrite<lw::SchedulePlayerInfo>,
    readAndWrite<lw::OrvaneParameter>,
    readAndWrite<lw::OrvaneQrect>,
    readAndWrite<lw::PlaylogData>,
};

constexpr Reader kBindingReaders[] = {
    readAndWrite<lw::BaseRequest>,
    readAndWrite<lw::WindowRequest>,
    readAndWrite<lw::WindowContent>,
    readAndWrite<lw::BindingBody>,
    readAndWrite<lw::VersionBody>,
    readAndWrite<lw::SoftwareSubVersion>,
    readAndWrite<lw::ReportMediaDiskBody>,
    readAndWrite<lw::Disk>,
    readAndWrite<lw::WindowBody>,
    readAndWrite<lw::Window>,
    readAndWrite<lw::BaseResponse>,
    readAndWrite<lw::BaseResponseContent>,
    readAndWrite<lw::BindingResponse>,
    readAndWrite<lw::BindingResponseContent>,
    readAndWrite<lw::BindingResponseContentData>,
    readAndWrite<lw::IdentifierResponse>,
    readAndWrite<lw::IdentifierResponseData>,
    readAndWrite<lw::TokenResponse>,
    readAndWrite<lw::TokenResponseData>,
    readAndWrite<lw::StatusCode>,
    readAndWrite<lw::WindowHeader>,
};

// N is deduced from the array, so the modulus is always the exact table length: byte 30 on
// kControlReaders picks index 30 % 24 = 6, LayerLoc.
template <std::size_t N>
bool select(const Reader (&readers)[N], const std::uint8_t* data, std::size_t size) {
    // No selector byte: rejected before any reader runs.
    if (size == 0) {
        return false;
    }
    // Takes exactly the size - 1 bytes after the selector, so a one-byte input is read as empty
    // text.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    return readers[data[0] % N](text);
}

// A session with a receiver on every signal of its handlers; the receivers count what arrives
// and look at the records they get. The session is replaced now and then, so that the callbacks
// registered for the messages' sequences do not pile up.
class Harness {
public:
    int receive(const QByteArray& message) {
        // Short-circuit: the first call renews without counting, so m_received reaches 256 on the
        // 257th message and every session sees exactly 256 messages.
        if (!m_session || ++m_received % kMessagesPerSession == 0) {
            renew();
        }
        // Reset per message, so the return value counts only what this message reached.
        m_reached = 0;
        // Callbacks waiting for the sequence the message names, so that responses reach them.
        if (message.size() >= 24) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(message.constData());
            // Bytes 20 to 23 are read big-endian: 00 00 01 02 gives sequence 258, and values from
            // 0x80000000 up become negative ints.
            const int sequence =
                static_cast<int>(static_cast<std::uint32_t>(bytes[20]) << 24 |
                                 static_cast<std::uint32_t>(bytes[21]) << 16 |
                                 static_cast<std::uint32_t>(bytes[22]) << 8 | bytes[23]);
            // Adds 1 for an even-length payload and 2 for an odd one, so the result depends on
            // what the callback received.
            auto count = [this](QString payload) { m_reached += 1 + payload.size() % 2; };
            m_session->setCallback(sequence, count);
            m_session->setErrorCallback(sequence, count);
        }
        m_session->OnDataReceived(message);
        return m_reached;
    }

private:
    static constexpr int kMessagesPerSession = 256;

    void renew() {
        // The session's 200 ms wait on destruction passes on this clock instead of in real time.
        TestClock clock(0);
        m_session = std::make_unique<WebSocketSession>();
        wire(*m_session);
    }

    void wire(WebSocketSession& session) {
        RequestHandler* requests = session.requestHandler();
        PushHandler* posts = session.pushHandler();
        using H = RequestHandler;
        // Each receiver adds 1 or 2 by the parity of a value taken from its argument, so the
        // arguments are actually read; for example, a 5-byte path adds 2 and a 4-byte path adds 1.
        auto count = [this](std::size_t weight) { m_reached += 1 + static_cast<int>(weight % 2); };
        QObject::connect(requests, &H::getDuration,
                         [count](int, std::string path, int) { count(path.size()); });
        QObject::connect(requests, &H::signalsCreatePlayer, [count](int, lw::Player p, int) {
            count(p.displayConfiguration.backgroundColor.size());
        });
        QObject::connect(requests, qOverload<int, lw::Task, int>(&H::createTask),
                         [count](int, lw::Task t, int) { count(t.backgroundColor.size()); });
        QObject::connect(requests, qOverload<int, lw::Task, int>(&H::modifyTask),
                         [count](int, lw::Task t, int) { count(t.displayRect.x.size()); });
        // The six page signals share one signature and one receiver, so they are connected in a
        // loop.
        for (auto signal : {qOverload<int, lw::Page, int>(&H::createPage),
                            qOverload<int, lw::Page, int>(&H::startPage),
                            qOverload<int, lw::Page, int>(&H::stopPage),
                            qOverload<int, lw::Page, int>(&H::switchPage),
                            qOverload<int, lw::Page, int>(&H::pausePage),
                            qOverload<int, lw::Page, int>(&H::resumePage)}) {
            QObject::connect(requests, signal,
                             [count](int, lw::Page p, int) { count(p.topType.size()); });
        }
        QObject::connect(requests,
                         qOverload<int, lw::WidgetContainer, int>(&H::createWidgetContainer),
                         [count](int, lw::WidgetContainer c, int) { count(c.layerId); });
        QObject::connect(requests, &H::signalsDestroyPlayer,
                         [count](int, int player, int) { count(player); });
        QObject::connect(requests, qOverload<int, int, int, int>(&H::destroyTask),
                         [count](int, int, int task, int) { count(task); });
        QObject::connect(requests, qOverload<int, int, int, int, int>(&H::destroyPage),
                         [count](int, int, int, int page, int) { count(page); });
        QObject::connect(
            requests, qOverload<int, int, int, int, int, int, int>(&H::destroyWidgetContainer),
            [count](int, int, int, int, int, int container, int) { count(container); });
        QObject::connect(requests,
                         qOverload<int, int, int, int, int, int, lw::Widget, int>(&H::widgetAdd),
                         [count](int, int, int, int, int, int, lw::Widget w, int) {
                             count(w.metadata.size() + w.name.size());
                         });
        QObject::connect(requests, &H::playCacheClear, [count](int, int) { count(0); });
        QObject::connect(requests, qOverload<int, int>(&H::getConfig),
                         [count](int, int) { count(0); });
        QObject::connect(requests, &H::clearTaskCacheSignals,
                         [count](int, lw::TaskData d, int) { count(d.taskId); });
        QObject::connect(requests, &H::screenShotSiganls,
                         [count](int, lw::ScreenShot s, int) { count(s.type.size()); });
        QObject::connect(requests, &H::signalsgetHardDisk, [count](int, int) { count(0); });
        QObject::connect(requests, &H::signalGetPlayerFunctionList, [count] { count(0); });
        QObject::connect(posts, &PushHandler::onHeartBeat,
                         [count](lw::StatusCode s) { count(s.statusCode.size()); });
        QObject::connect(posts, &PushHandler::onCorrrectionTime,
                         [count](lw::CorrectTimeData d) { count(d.ntp.server.size()); });
        // The session's own post and error-post callbacks are counted by payload length, like the
        // sequence callbacks in receive.
        session.setPostCallback([count](QString payload) { count(payload.size()); });
        session.setErrorPostCallback([count](QString payload) { count(payload.size()); });
    }

    // Replaced by renew on the first message and then after every 256 more.
    std::unique_ptr<WebSocketSession> m_session;
    int m_received = 0;
    // Weight gathered by the receivers for the message being handled.
    int m_reached = 0;
};

}  // namespace

void quietLogger() {
    auto logger =
        std::make_shared<spdlog::logger>("quiet", std::make_shared<spdlog::sinks::null_sink_mt>());
    // Level off as well as a null sink, so nothing reaches even the null sink.
    logger->set_level(spdlog::level::off);
    SpdLogger::getInstance().setSpdLog(logger);
}

int controlPacket(const std::uint8_t* data, std::size_t size) {
    // Created on first call and never deleted, so its session is not destroyed at process exit;
    // all packets share it and its renewal count.
    static Harness* const harness = new Harness();  // lives as long as the process
    // The whole input is the message; unlike the record entries, there is no selector byte.
    return harness->receive(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
}

bool controlRecord(const std::uint8_t* data, std::size_t size) {
    return select(kControlReaders, data, size);
}

bool bindingRecord(const std::uint8_t* data, std::size_t size) {
    return select(kBindingReaders, data, size);
}

// Returns 24, the modulus for controlRecord's selector.
int controlRecordReaders() {
    return static_cast<int>(std::size(kControlReaders));
}

// Returns 21, the modulus for bindingRecord's selector.
int bindingRecordReaders() {
    return static_cast<int>(std::size(kBindingReaders));
}

}  // namespace controlfuzzing
