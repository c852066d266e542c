#include "playerbase/settings/playerlog.h"

#include <utility>

PlayerLog::PlayerLog() = default;

PlayerLog::~PlayerLog() = default;

PlayerLog& PlayerLog::getInstance() {
    static PlayerLog instance;
    return instance;
}

std::string PlayerLog::getUploadLogHost() const {
    return m_uploadLogHost;
}

void PlayerLog::setUploadLogHost(std::string host) {
    m_uploadLogHost = std::move(host);
}

QString PlayerLog::getPlayerLogContent() const {
    return m_playerLog;
}

void PlayerLog::setPlayerLog(const QString& content) {
    m_playerLog = content;
}

std::string PlayerLog::getSessionId() const {
    return m_sessionId;
}

void PlayerLog::setSessionId(const std::string& sessionId) {
    m_sessionId = sessionId;
}

std::vector<lw::MediaPlayLogInfo> PlayerLog::getMediaPlayLogContent() const {
    return m_mediaPlayLogs;
}

void PlayerLog::setMediaPlayLogContent(lw::MediaPlayLogInfo& entry) {
    if (entry.in.empty()) {
        return;
    }
    m_mediaPlayLogs.push_back(entry);
}

void PlayerLog::removeMediaPlayLogContent() {
    m_mediaPlayLogs.clear();
}
