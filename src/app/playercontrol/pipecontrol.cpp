#include "pipecontrol.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include <common/logexcerpt.h>
#include <common/lumotime.h>
#include <common/signalstack.h>
#include <common/spdlogger.h>

namespace {

constexpr int kRetryMs = 200;

// The text of a message: its bytes up to the first NUL, as UTF-8 (a bad byte reads as U+FFFD).
QString messageText(const std::string& bytes) {
    const auto end = bytes.find('\0');
    const auto length = end == std::string::npos ? bytes.size() : end;
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length));
}

}  // namespace

PipeControl::PipeControl(QObject* parent) : QObject(parent) {}

PipeControl::~PipeControl() {
    closePipe();
    m_readCallback = nullptr;
}

void PipeControl::setReadCallback(ReadCallback callback) {
    m_readCallback = std::move(callback);
}

void PipeControl::finishWork() {
    m_stopFlag = true;
    m_pipe.interrupt();
}

void PipeControl::reportCreateFailure(int error) {
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    if (!m_failing) {
        m_failing = true;
        m_unreportedFailures = 0;
        m_reportedAtMs = now;
        LOG_ERROR("Failed to create named {}. Error: {}", m_pipe.path(), error);
        return;
    }
    ++m_unreportedFailures;
    // Either way round: a clock set back must not silence the report.
    if (std::llabs(now - m_reportedAtMs) < kReportEveryMs) {
        return;
    }
    LOG_ERROR("Failed to create named {}. Error: {} ({} failures since the last report)",
              m_pipe.path(), error, m_unreportedFailures);
    m_unreportedFailures = 0;
    m_reportedAtMs = now;
}

bool PipeControl::createPipe() {
    for (;;) {
        if (const int error = m_pipe.create()) {
            reportCreateFailure(error);
            m_pipe.pause(kRetryMs);
            return false;
        }
        if (m_failing) {
            LOG_INFO("Named {} created after {} more failures", m_pipe.path(),
                     m_unreportedFailures);
            m_failing = false;
        }
        LOG_DEBUG("Waiting for {} client connection...", m_pipe.path());
        if (const int error = m_pipe.waitForClient()) {
            LOG_DEBUG("Failed to connect to named pipe. Error: {}", error);
            closePipe();
            if (m_stopFlag) {
                return false;
            }
            continue;
        }
        LOG_DEBUG("Client is connect get info");
        return true;
    }
}

void PipeControl::closePipe() {
    LOG_DEBUG("PipeControl::closePipe");
    if (!m_pipe.isOpen()) {
        LOG_DEBUG("Failed to create named pipe. Error: {}", m_pipe.lastError());
        return;
    }
    m_pipe.close();
}

void PipeControl::startWork() {
    // A stack overflow on this thread still leaves a crash report.
    SignalStack::ensureForThisThread();
    while (!m_stopFlag) {
        // Without a client there is nothing to read: a pipe that can't be made is tried again
        // without a word, until the next report is due.
        if (!createPipe()) {
            continue;
        }
        while (!m_stopFlag) {
            winpipe::PipeServer::Message message;
            if (const int error = m_pipe.readMessage(message)) {
                if (error == ETIMEDOUT) {
                    LOG_INFO("Pipe client silent for {} ms: dropped", m_pipe.idleTimeout());
                }
                LOG_DEBUG("Failed to read to pipe. Error: {}", error);
                closePipe();
                break;
            }
            if (message.cut) {
                LOG_DEBUG("Warning: buffer full, data truncated");
            }
            if (message.dropped > 0) {
                LOG_DEBUG("Warning: message longer than {} bytes, {} bytes dropped",
                          winpipe::PipeServer::kMaxMessage, message.dropped);
            }
            const QString text = messageText(message.bytes);
            LOG_DEBUG("read buffer: {}", logExcerpt(text.toStdString()));
            if (m_readCallback) {
                m_readCallback(text);
            }
        }
    }
    closePipe();
    emit workFinished();
}

void PipeControl::writePipeMsg(QString data) {
    if (!m_pipe.hasClient()) {
        LOG_ERROR("Failed to create named pipe. Error: {}", m_pipe.lastError());
        return;
    }
    const QByteArray bytes = data.toUtf8();
    std::size_t written = 0;
    if (const int error = m_pipe.writeAll(bytes.toStdString(), &written)) {
        LOG_ERROR("WriteFile failed with error: {}", error);
    } else {
        LOG_DEBUG("WriteFile success");
    }
    // A reply may quote the message it answers: an excerpt, as for the message.
    LOG_DEBUG("write response: {}, bytesWritten: {}", logExcerpt(bytes.toStdString()), written);
}
