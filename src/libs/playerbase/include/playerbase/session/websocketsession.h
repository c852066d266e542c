#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QByteArray>
#include <QObject>
#include <QString>

#include "playerbase/playerbase_global.h"
#include "playerbase/session/controlpacket.h"

class PushHandler;
class QTimer;
class RequestHandler;
struct WatchdogState;

// One control connection of the player to a controlling peer. Received packets become signals of
// its request handler (requests) and push handler (posts), or calls of the callbacks registered
// for the peer's responses and posts.
//
// There is no transport: SendPacket builds the packet and answers -1, and the peer address that
// ConnectTo and Reconnect compose ("ws://host:port") is opened by nothing, so no unauthenticated
// channel exists. A transport added later has to use wss with certificate checks and
// authenticate the peer before any packet reaches the handlers; it reports its events through the
// private slots WebSocketClient_Connected(), WebSocketClient_DisConnected() and
// WebSocketClient_DataReceived(message), on the session's thread.
//
// Each reported connection starts a detached watchdog thread that asks the session's thread for
// a tick every interval (8000 ms) and emits stuck() once, from the watchdog thread, when a whole
// interval passes without one. Watchdogs share a state block with the session, never the
// session itself: the destructor retires them at once, without waiting out their interval, and
// then waits 200 ms.
//
// The session, its handlers and callbacks live on the thread that made it.
class PLAYERBASE_EXPORT WebSocketSession : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(QString)>;

    explicit WebSocketSession(QObject* parent = nullptr);
    ~WebSocketSession() override;

    // Connects the reconnect timer and the watchdogs' tick requests; call once after
    // construction.
    void Init();

    // While not connected: keeps the peer and composes its address; while connected: nothing.
    void ConnectTo(const QString& host, const QString& port);
    void Close();
    void stop();
    // Starts one more watchdog thread.
    void start();

    void OnConnected();
    void OnDisconnected();

    // Reads one received message as a packet and dispatches it by its type: requests to the
    // request handler, responses to the callbacks of their sequence, posts to the post callbacks
    // and the push handler. Messages without the magic, shorter than the header or of another
    // type are dropped.
    void OnDataReceived(const QByteArray& message);
    void OnRequest(int sequence, short code, int argument, const QByteArray& payload,
                   int sourceAddr);
    // The result (0 success, 2 error) is the argument's low byte. A success calls the callback
    // of the sequence and removes it; an error calls the error callback and removes the plain
    // callback only.
    void OnResponse(int sequence, short code, int argument, const QByteArray& payload, int, int);
    // The argument's low byte 0 goes to the post callback, any other to the error-post callback;
    // then to the push handler.
    void OnPost(int sequence, short code, int argument, const QByteArray& payload, int, int);

    // Builds one packet (the payload goes in whole when payloadLength is above 0) and hands it to
    // the transport; answers -1, as no transport exists.
    int SendPacket(int valueA, int valueB, int sequence, PType type, short code, int argument,
                   const QByteArray& payload, int, int payloadLength);

    // Keep the first non-empty callback registered for a sequence.
    void setCallback(int sequence, Callback callback);
    void setErrorCallback(int sequence, Callback callback);
    // Replace the stored callback (an empty one clears it).
    void setPostCallback(Callback callback);
    void setErrorPostCallback(Callback callback);

    // Where the signals of requests and posts come from.
    RequestHandler* requestHandler() const { return m_requestHandler; }
    PushHandler* pushHandler() const { return m_pushHandler; }

    bool isConnected() const { return m_connected; }
    QString host() const { return m_host; }
    QString port() const { return m_port; }
    // The peer address last composed by ConnectTo or Reconnect.
    QString peerUrl() const { return m_url; }

    // The watchdogs' interval (8000 ms), for tests.
    void setWatchdogInterval(int milliseconds);

signals:
    void webSocketConnected();
    void webSocketDisConnected();
    void signalTickChange();
    void stuck();

private slots:
    void Reconnect();
    void WebSocketClient_Connected();
    void WebSocketClient_DisConnected();
    void WebSocketClient_DataReceived(QByteArray message);
    void slotTickChange();

private:
    int Send(const QByteArray& packet);
    QString composeUrl() const;

    RequestHandler* m_requestHandler = nullptr;
    PushHandler* m_pushHandler = nullptr;
    bool m_connected = false;
    QTimer* m_reconnectTimer = nullptr;
    QString m_host;
    QString m_port;
    QString m_url;
    Callback m_postCallback;
    Callback m_errorPostCallback;
    std::map<int, Callback> m_callbacks;
    std::map<int, Callback> m_errorCallbacks;
    std::shared_ptr<WatchdogState> m_watchdog;
};
