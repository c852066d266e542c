/*
 * Runs the control session: incoming messages are decoded into packets and routed to the request
 * handler, to the per-sequence response callbacks, or to the post callbacks and the push handler.
 * A disconnect starts a 5-second reconnect timer, and a connect stops it and starts a watchdog
 * thread. The watchdogs share one WatchdogState with the session. The ticks they request reach
 * slotTickChange through a queued connection, so if the session thread's event loop stops
 * answering, the stall is reported through stuck().
 */
#include "playerbase/session/websocketsession.h"

#include <thread>
#include <utility>

#include <QTimer>

#include <common/commonutils.h>
#include <common/signalstack.h>

#include "playerbase/session/pushhandler.h"
#include "playerbase/session/requesthandler.h"
#include "session/packetcodec.h"
#include "session/watchdog.h"

namespace {

constexpr int kReconnectIntervalMs = 5000;
constexpr int kDestructionWaitMs = 200;
constexpr std::uint8_t kResponseSuccess = 0;
constexpr std::uint8_t kResponseError = 2;

}  // namespace

WebSocketSession::WebSocketSession(QObject* parent)
    : QObject(parent),
      m_requestHandler(new RequestHandler(nullptr)),
      m_pushHandler(new PushHandler()),
      m_reconnectTimer(new QTimer(nullptr)),
      m_watchdog(std::make_shared<WatchdogState>()) {
    // The lambdas capture this; retire() in the destructor clears them under the state's mutex
    // before the session is gone.
    m_watchdog->requestTick = [this] { emit signalTickChange(); };
    m_watchdog->reportStuck = [this] { emit stuck(); };
}

WebSocketSession::~WebSocketSession() {
    m_watchdog->retire();
    sleepMS(kDestructionWaitMs);
    m_callbacks.clear();
    m_errorCallbacks.clear();
    // The timer and both handlers were made without a Qt parent, so they are deleted here.
    delete m_reconnectTimer;
    delete m_requestHandler;
    delete m_pushHandler;
}

void WebSocketSession::Init() {
    connect(m_reconnectTimer, &QTimer::timeout, this, &WebSocketSession::Reconnect);
    // The connection is queued, so a tick requested from a watchdog thread is handled on the
    // session's thread. Without this connection no tick advances, and the first watchdog interval
    // ends in stuck().
    connect(this, &WebSocketSession::signalTickChange, this, &WebSocketSession::slotTickChange,
            Qt::QueuedConnection);
}

void WebSocketSession::ConnectTo(const QString& host, const QString& port) {
    if (m_connected) {
        return;
    }
    m_host = host;
    m_port = port;
    m_url = composeUrl();
}

void WebSocketSession::Close() {}

void WebSocketSession::stop() {}

void WebSocketSession::start() {
    // Each call starts another detached thread holding its own reference to the shared state, so
    // the thread can outlive the session.
    std::thread([watchdog = m_watchdog] {
        SignalStack::ensureForThisThread();
        runWatchdog(watchdog);
    }).detach();
}

void WebSocketSession::OnConnected() {
    emit webSocketConnected();
}

void WebSocketSession::OnDisconnected() {
    emit webSocketDisConnected();
}

void WebSocketSession::OnDataReceived(const QByteArray& message) {
    const auto packet = controlpacket::read(message);
    if (!packet) {
        return;
    }
    // The header carries no source address.
    constexpr int sourceAddr = 0;
    // Packet types other than request, response and post are dropped.
    switch (static_cast<PType>(packet->type)) {
        case PType::Request:
            OnRequest(packet->sequence, packet->code, packet->argument, packet->payload,
                      sourceAddr);
            break;
        case PType::Response:
            OnResponse(packet->sequence, packet->code, packet->argument, packet->payload, 0,
                       static_cast<int>(packet->payload.size()));
            break;
        case PType::Post:
            OnPost(packet->sequence, packet->code, packet->argument, packet->payload, 0,
                   static_cast<int>(packet->payload.size()));
            break;
        default:
            break;
    }
}

void WebSocketSession::OnRequest(int sequence, short code, int argument, const QByteArray& payload,
                                 int sourceAddr) {
    if (m_requestHandler != nullptr) {
        m_requestHandler->Handle(sequence, code, Arg(argument), payload, sourceAddr);
    }
}

void WebSocketSession::OnResponse(int sequence, short /*code*/, int argument,
                                  const QByteArray& payload, int, int) {
    // The result byte picks the table: 0 selects the success callbacks and 2 the error callbacks;
    // any other result is ignored.
    const std::uint8_t result = Arg(argument).type;
    std::map<int, Callback>* table = nullptr;
    if (result == kResponseSuccess) {
        table = &m_callbacks;
    } else if (result == kResponseError) {
        table = &m_errorCallbacks;
    } else {
        return;
    }
    const auto it = table->find(sequence);
    if (it == table->end() || !it->second) {
        return;
    }
    // A copy runs, so that a callback that makes the session dispatch again cannot pull its own
    // function from under it; the entry is removed by its sequence afterwards.
    const Callback callback = it->second;
    callback(QString::fromUtf8(payload));
    m_callbacks.erase(sequence);
}

void WebSocketSession::OnPost(int /*sequence*/, short code, int argument, const QByteArray& payload,
                              int, int) {
    const Arg arg(argument);
    // A post of type 0 goes to the post callback and any other type to the error post callback;
    // the push handler sees every post either way.
    const Callback callback = arg.type == 0 ? m_postCallback : m_errorPostCallback;
    if (callback) {
        callback(QString::fromUtf8(payload));
    }
    if (m_pushHandler != nullptr) {
        m_pushHandler->handle(code, arg, payload);
    }
}

int WebSocketSession::SendPacket(int valueA, int valueB, int sequence, PType type, short code,
                                 int argument, const QByteArray& payload, int, int payloadLength) {
    return Send(controlpacket::build(valueA, valueB, sequence, type, code, argument, payload,
                                     payloadLength));
}

void WebSocketSession::setCallback(int sequence, Callback callback) {
    if (callback) {
        // try_emplace keeps the first callback registered for a sequence, and an empty callback is
        // never stored.
        m_callbacks.try_emplace(sequence, std::move(callback));
    }
}

void WebSocketSession::setErrorCallback(int sequence, Callback callback) {
    if (callback) {
        m_errorCallbacks.try_emplace(sequence, std::move(callback));
    }
}

void WebSocketSession::setPostCallback(Callback callback) {
    m_postCallback = std::move(callback);
}

void WebSocketSession::setErrorPostCallback(Callback callback) {
    m_errorPostCallback = std::move(callback);
}

void WebSocketSession::setWatchdogInterval(int milliseconds) {
    // Each watchdog reads the new value when its next interval begins.
    m_watchdog->intervalMs.store(milliseconds);
}

void WebSocketSession::Reconnect() {
    m_url = composeUrl();
}

void WebSocketSession::WebSocketClient_Connected() {
    m_connected = true;
    m_reconnectTimer->stop();
    // Every connect starts one more watchdog thread, and all of them share the same state.
    start();
    emit webSocketConnected();
}

void WebSocketSession::WebSocketClient_DisConnected() {
    m_connected = false;
    // The timer repeats every 5000 ms, calling Reconnect on each timeout, until a connect stops
    // it.
    m_reconnectTimer->start(kReconnectIntervalMs);
    emit webSocketDisConnected();
}

void WebSocketSession::WebSocketClient_DataReceived(QByteArray message) {
    OnDataReceived(message);
}

void WebSocketSession::slotTickChange() {
    m_watchdog->advanceTick();
}

int WebSocketSession::Send(const QByteArray& /*packet*/) {
    return -1;
}

QString WebSocketSession::composeUrl() const {
    return QStringLiteral("ws://%1:%2").arg(m_host, m_port);
}
