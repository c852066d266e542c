/*
 * Keeps the system clock in line with an NTP server through one process-wide object. startNtp runs
 * an exchange at once and then on each timer tick. An exchange connects a UDP socket, sends a
 * request once connected, waits for the reply and sets the clock from the computed offset. m_stage
 * tracks the exchange, and each socket or wait-timer handler acts only in its own stage, so stray
 * signals after endExchange do nothing. m_request keeps the sent packet for checking replies,
 * while m_packet ends up holding the accepted reply that the timestamp getters decode.
 */
#include "playerbase/device/ntptool.h"

#include <limits>
#include <utility>

#include <QRandomGenerator>
#include <QTimer>
#include <QUdpSocket>

#include <common/lumotime.h>
#include <common/spdlogger.h>
#include <common/systemclock.h>

#include "device/ntppacket.h"

namespace {

// The connection and the reply each get their own wait of this length, so one exchange lasts at
// most about 6 s.
constexpr int kConnectTimeoutMs = 3000;
constexpr int kReplyTimeoutMs = 3000;
// Calls of the clock setter after the first one fails.
constexpr int kSetRetries = 3;

std::string logText(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
}

}  // namespace

NtpTool& NtpTool::getInstance() {
    // The instance is built on the first call, and its QObjects belong to the thread that made
    // that call, where all the signals below are handled.
    static NtpTool instance;
    return instance;
}

NtpTool::NtpTool() : QObject(nullptr) {
    m_udpSocket = new QUdpSocket(this);
    m_timer = new QTimer(this);
    m_waitTimer = new QTimer(this);
    // Single shot, because each stage restarts it with its own timeout and endExchange stops it.
    m_waitTimer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &NtpTool::slotNtpTimerControl);
    connect(m_waitTimer, &QTimer::timeout, this, &NtpTool::onWaitExpired);
    connect(m_udpSocket, &QUdpSocket::connected, this, &NtpTool::onConnected);
    connect(m_udpSocket, &QUdpSocket::readyRead, this, &NtpTool::onReadyRead);
    connect(m_udpSocket, &QUdpSocket::errorOccurred, this, &NtpTool::onSocketError);
}

NtpTool::~NtpTool() {
    m_timer->stop();
    delete m_timer;
}

void NtpTool::startNtp(QString server, qint64 interval) {
    // QTimer takes an int interval, so longer ones are refused rather than cast. An interval of
    // 60000 passes, while 0 only logs and leaves any running timer as it was.
    if (interval <= 0 || interval > std::numeric_limits<int>::max()) {
        LOG_ERROR("NtpTool::startNtp refused: the interval {} ms is not between 1 and {} ms",
                  interval, std::numeric_limits<int>::max());
        return;
    }
    m_server = std::move(server);
    // The first exchange starts immediately rather than one interval later.
    slotNtpTimerControl();
    m_timer->setInterval(static_cast<int>(interval));
    m_timer->start();
}

void NtpTool::stopNtp() {
    m_timer->stop();
}

void NtpTool::setServerPort(quint16 port) {
    // Takes effect at the next exchange's connectToHost; a running exchange keeps its port.
    m_port = port;
}

void NtpTool::slotNtpTimerControl() {
    // An exchange still running (a restart, or an interval shorter than its waits) ends here:
    // its socket is dropped below.
    if (m_stage != Stage::Idle) {
        endExchange();
    }
    LOG_DEBUG("NtpTools::slotNtpTimerControl create  udpsocket connect,server:{}",
              m_server.toStdString());
    // Every step below only starts something: the connection (with the name lookup), then the
    // request and the wait for its reply go on as events of this thread.
    m_udpSocket->abort();
    m_stage = Stage::Connecting;
    m_waitTimer->start(kConnectTimeoutMs);
    // AnyIPProtocol lets the name lookup choose IPv4 or IPv6.
    m_udpSocket->connectToHost(m_server, m_port, QIODevice::ReadWrite,
                               QAbstractSocket::AnyIPProtocol);
}

void NtpTool::onConnected() {
    if (m_stage != Stage::Connecting) {
        return;
    }
    // The request goes out before the stage changes. The reply still can't be handled too early,
    // because readyRead comes as a later event of this thread.
    connectsucess();
    m_stage = Stage::AwaitingReply;
    m_waitTimer->start(kReplyTimeoutMs);
}

void NtpTool::onReadyRead() {
    if (m_stage != Stage::AwaitingReply) {
        return;
    }
    // An ICMP "port unreachable" also signals, without a datagram.
    if (m_udpSocket->hasPendingDatagrams()) {
        readingDataGrams();
    } else {
        errorReadyLog();
    }
    // Either way a single readyRead ends the exchange, so later datagrams are ignored until the
    // next tick.
    endExchange();
}

void NtpTool::onSocketError() {
    if (m_stage == Stage::Connecting) {
        // Errors while connecting and while awaiting the reply get different logs. In Idle the
        // signal belongs to no exchange and is ignored.
        erroLog();
    } else if (m_stage == Stage::AwaitingReply) {
        errorReadyLog();
    } else {
        return;
    }
    endExchange();
}

void NtpTool::onWaitExpired() {
    // The wait ran out before the stage's own event arrived, so the connection or the reply timed
    // out.
    if (m_stage == Stage::Connecting) {
        erroLog();
    } else if (m_stage == Stage::AwaitingReply) {
        errorReadyLog();
    } else {
        return;
    }
    endExchange();
}

void NtpTool::endExchange() {
    // Idle is set before exchangeEnded is emitted, so anything that reacts to it sees no exchange
    // running.
    m_stage = Stage::Idle;
    m_waitTimer->stop();
    LOG_DEBUG("NtpTools::slotNtpTimerControl create  udpsocket connect end!");
    emit exchangeEnded();
}

void NtpTool::connectsucess() {
    LOG_DEBUG("NtpTool::connectsucess() ntp udpSocket connect successful!");
    // T1, taken after the name lookup so that its time is not counted as network delay.
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    // Kept as a QDateTime; readingDataGrams takes t1 back from it.
    m_sendTime = QDateTime::fromMSecsSinceEpoch(now, Qt::LocalTime);
    // The fraction is what a reply must echo: unguessable, unlike the second.
    m_packet = ntppacket::request(now, QRandomGenerator::system()->generate());
    // m_packet is overwritten by the accepted reply, so the request is kept apart for replyProblem
    // to compare.
    m_request = m_packet;
    m_udpSocket->flush();
    m_udpSocket->write(m_packet);
    m_udpSocket->flush();
}

void NtpTool::readingDataGrams() {
    LOG_DEBUG("NtpTool::readingDataGrams() ntp udpSocket connect read udpSocketContent begin!");
    bool replied = false;
    while (m_udpSocket->hasPendingDatagrams()) {
        // The buffer is sized from pendingDatagramSize. The read may return less, hence the
        // truncate.
        QByteArray datagram(static_cast<int>(m_udpSocket->pendingDatagramSize()), '\0');
        const qint64 read = m_udpSocket->readDatagram(datagram.data(), datagram.size());
        // A failed read ends the loop; a datagram accepted before it still counts.
        if (read < 0) {
            break;
        }
        datagram.truncate(static_cast<int>(read));
        const std::string problem = ntppacket::replyProblem(datagram, m_request);
        if (!problem.empty()) {
            LOG_WARN("NtpTool::readingDataGrams ntp reply ignored: {}", problem);
            continue;
        }
        // The last trustworthy datagram is the reply.
        m_packet = datagram;
        replied = true;
    }
    if (replied) {
        const std::int64_t t1 = m_sendTime.toMSecsSinceEpoch();
        // t4 is taken after every pending datagram has been read and checked, so that time counts
        // toward the measured round trip.
        const std::int64_t t4 = LumoTime::getCurrentMilliseconds();
        // Both server times decode from m_packet, now the accepted reply, in the era nearest the
        // local clock.
        const QDateTime receiveTime = getReceiveTimestamp();
        const QDateTime transmitTime = getTransmitTimestamp();
        const std::int64_t offset = ntppacket::clockOffset(t1, receiveTime.toMSecsSinceEpoch(),
                                                           transmitTime.toMSecsSinceEpoch(), t4);
        LOG_DEBUG("ConventionWidget::SetTimeFromTP ntp getReceiveTimestamp:{}",
                  logText(receiveTime));
        LOG_DEBUG("ConventionWidget::SetTimeFromTP ntp starTime:{}", logText(m_sendTime));
        LOG_DEBUG("ConventionWidget::SetTimeFromTP ntp recvTime:{}",
                  logText(QDateTime::fromMSecsSinceEpoch(t4, Qt::LocalTime)));
        LOG_DEBUG("ConventionWidget::SetTimeFromTP ntp getTransmitTimestamp:{}",
                  logText(transmitTime));
        // The offset is added to a fresh clock reading rather than to t4, so the time spent
        // logging is not lost. An offset of 595 moves a reading of 1000 ms to 1595 ms.
        SetTimeFromTP(LumoTime::getCurrentMilliseconds() + offset);
    }
    m_udpSocket->disconnectFromHost();
}

void NtpTool::SetTimeFromTP(int64_t t) {
    // Whole seconds are used only for the log; the clock is set with the full millisecond value.
    const std::int64_t seconds = t / 1000;
    LOG_DEBUG("NtpTool::SetTimeFromTP ntp network time:{}",
              QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime)
                  .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                  .toStdString());
    // A time at or before 1970-01-01 00:00:00 UTC is logged but never set.
    if (t <= 0) {
        return;
    }
    LOG_DEBUG("NtpTool::SetTimeFromTP ntp wMilliseconds:{}", t % 1000);
    // At most kSetRetries + 1 = 4 calls, stopping at the first that reports success. After the
    // last failure nothing more is done.
    for (int attempt = 0; attempt <= kSetRetries; ++attempt) {
        if (attempt > 0) {
            LOG_DEBUG("ConventionWidget::SetTimeFromTP ntp time set failed! retry");
        }
        if (SystemClock::setCurrentMilliseconds(t)) {
            break;
        }
    }
    LOG_DEBUG("NtpTool::SetTimeFromTP ntp time set successful! or failed 3 times");
}

void NtpTool::connectFailed() {
    LOG_DEBUG("NtpTool::connectFailed ntp socket connect failed");
}

void NtpTool::connectError() {
    LOG_DEBUG("NtpTool::connectError ntp socket connect error");
}

void NtpTool::erroLog() {
    LOG_DEBUG("NtpTools::erroLog udpsocket connect error!");
    LOG_DEBUG("NtpTools::erroLog udpsocket connect error information:{}",
              m_udpSocket->errorString().toStdString());
    m_udpSocket->disconnectFromHost();
}

void NtpTool::errorReadyLog() {
    LOG_DEBUG("NtpTools::errorReadyLog readyRead error!");
    m_udpSocket->disconnectFromHost();
}

qint64 NtpTool::GetMilliSeconds(int offset) {
    // Counted from 1900-01-01 00:00:00 UTC, in the era nearest the local clock.
    return ntppacket::utcMilliseconds(m_packet, offset, LumoTime::getCurrentMilliseconds()) +
           ntppacket::kEraOffsetMilliseconds;
}

QDateTime NtpTool::ComputeDate(qint64 milliseconds) {
    // The NTP era begins 1900-01-01 00:00:00 UTC, whatever the local zone.
    return QDateTime::fromMSecsSinceEpoch(milliseconds - ntppacket::kEraOffsetMilliseconds,
                                          Qt::LocalTime);
}

QDateTime NtpTool::getReceiveTimestamp() {
    return ComputeDate(GetMilliSeconds(m_receiveTimestampOffset));
}

QDateTime NtpTool::getTransmitTimestamp() {
    return ComputeDate(GetMilliSeconds(m_transmitTimestampOffset));
}

QDateTime NtpTool::getReferenceTimestamp() {
    return ComputeDate(GetMilliSeconds(m_referenceTimestampOffset));
}

QDateTime NtpTool::getOriginateTimestamp() {
    return ComputeDate(GetMilliSeconds(m_originateTimestampOffset));
}

void NtpTool::setTransmitTimestamp(int, QDateTime dateTime) {
    SetDate(m_transmitTimestampOffset, std::move(dateTime));
}

void NtpTool::SetDate(int offset, QDateTime dateTime) {
    // Writes into m_packet, growing it with zeros when it is shorter than offset + 8.
    ntppacket::writeTimestamp(m_packet, offset, dateTime.toMSecsSinceEpoch());
}
