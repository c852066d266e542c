#include "pipecontrol.h"

#include <utility>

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

void PipeControl::createPipe() {
    for (;;) {
        if (const int error = m_pipe.create()) {
            LOG_ERROR("Failed to create named {}. Error: {}", m_pipe.path(), error);
            m_pipe.pause(kRetryMs);
            return;
        }
        LOG_DEBUG("Waiting for {} client connection...", m_pipe.path());
        if (const int error = m_pipe.waitForClient()) {
            LOG_DEBUG("Failed to connect to named pipe. Error: {}", error);
            closePipe();
            if (m_stopFlag) {
                return;
            }
            continue;
        }
        LOG_DEBUG("Client is connect get info");
        return;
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
    while (!m_stopFlag) {
        createPipe();
        while (!m_stopFlag) {
            winpipe::PipeServer::Message message;
            if (const int error = m_pipe.readMessage(message)) {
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
            LOG_DEBUG("read buffer: {}", text.toStdString());
            if (m_readCallback) {
                m_readCallback(text);
            }
        }
    }
    closePipe();
    emit workFinished();
}

void PipeControl::writePipeMsg(QString data) {
    LOG_DEBUG("PipeControl::writePipeMsg: {}", data.toStdString());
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
    LOG_DEBUG("write response: {}, bytesWritten: {}", data.toStdString(), written);
}
