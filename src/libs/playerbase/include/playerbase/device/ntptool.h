#pragma once

#include <cstdint>

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include "playerbase/playerbase_global.h"

class QTimer;
class QUdpSocket;

// The NTP client. Once started with a server and an interval it asks the server for the time
// at once and then at every interval, works out how far the local clock is off and sets the
// system clock to the corrected time (SystemClock, which tests replace).
//
// The request's transmit timestamp carries a random fraction, which a server echoes as the
// reply's originate timestamp. A reply is used only when it is at least 48 bytes long, its leap
// indicator is not 3, its version is 3 or 4, its mode 4 (server) and its stratum 1 to 15, and
// its originate timestamp echoes the request's transmit timestamp whole, so that a datagram
// forged without seeing the request can't set the clock; any other datagram is logged and
// ignored. Timestamps are read in the 136-year NTP era nearest the local clock, so the client
// keeps working after the first era ends on 2036-02-07.
//
// The object belongs to the thread of the first getInstance call, which must run an event
// loop: the ticks and every step of an exchange are events of that thread, and no step waits.
// A tick returns at once; its exchange ends within 3000 ms for the name lookup and connection
// plus 3000 ms for the reply, and then emits exchangeEnded.
class PLAYERBASE_EXPORT NtpTool : public QObject {
    Q_OBJECT

public:
    static NtpTool& getInstance();

    // Remembers `server` (host name or address), starts one exchange, then one every
    // `interval` milliseconds. A second call replaces server and interval. An interval of 0 or
    // less, or one longer than the timer can hold (2^31 - 1 ms), is refused with an error log
    // and changes nothing.
    void startNtp(QString server, qint64 interval);
    void stopNtp();

    // Writes `dateTime` as an NTP timestamp into the packet at byte `offset`.
    void SetDate(int offset, QDateTime dateTime);

    // The server's UDP port, 123 unless changed (tests serve time on a port of their own).
    void setServerPort(quint16 port);

signals:
    // The exchange a tick started has ended, whatever its outcome.
    void exchangeEnded();

private slots:
    void slotNtpTimerControl();
    void connectsucess();
    void readingDataGrams();
    void SetTimeFromTP(int64_t t);
    void connectFailed();
    void connectError();
    void erroLog();

private:
    NtpTool();
    ~NtpTool() override;

    // Where the exchange in progress stands.
    enum class Stage { Idle, Connecting, AwaitingReply };

    void onConnected();
    void onReadyRead();
    void onSocketError();
    void onWaitExpired();
    void endExchange();

    void errorReadyLog();
    qint64 GetMilliSeconds(int offset);
    QDateTime ComputeDate(qint64 milliseconds);
    QDateTime getReceiveTimestamp();
    QDateTime getTransmitTimestamp();
    QDateTime getReferenceTimestamp();
    QDateTime getOriginateTimestamp();
    void setTransmitTimestamp(int, QDateTime dateTime);

    // The request while it is built and sent; after a reply, the reply.
    QByteArray m_packet;
    QTimer* m_timer = nullptr;
    QString m_server;
    QUdpSocket* m_udpSocket = nullptr;
    // Bounds the wait for the connection, then the wait for the reply.
    QTimer* m_waitTimer = nullptr;
    Stage m_stage = Stage::Idle;
    int m_referenceTimestampOffset = 16;
    int m_originateTimestampOffset = 24;
    int m_receiveTimestampOffset = 32;
    int m_transmitTimestampOffset = 40;
    // When the request was sent (after the name lookup).
    QDateTime m_sendTime;
    // The request last sent, whose transmit timestamp a reply has to echo.
    QByteArray m_request;
    quint16 m_port = 123;
};
