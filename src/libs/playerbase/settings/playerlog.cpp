/*
 * Keeps log values for the process in m_values: the upload host, the player log text, a session id
 * and a growing list of media play entries.
 */
#include "playerbase/settings/playerlog.h"

#include <utility>

PlayerLog::PlayerLog() = default;

PlayerLog::~PlayerLog() = default;

PlayerLog& PlayerLog::getInstance() {
    static PlayerLog instance;
    return instance;
}

std::string PlayerLog::getUploadLogHost() const {
    return m_values.get(&Values::uploadLogHost);
}

void PlayerLog::setUploadLogHost(std::string host) {
    m_values.set(&Values::uploadLogHost, std::move(host));
}

QString PlayerLog::getPlayerLogContent() const {
    return m_values.get(&Values::playerLog);
}

void PlayerLog::setPlayerLog(const QString& content) {
    m_values.set(&Values::playerLog, content);
}

std::string PlayerLog::getSessionId() const {
    return m_values.get(&Values::sessionId);
}

void PlayerLog::setSessionId(const std::string& sessionId) {
    m_values.set(&Values::sessionId, sessionId);
}

std::vector<lw::MediaPlayLogInfo> PlayerLog::getMediaPlayLogContent() const {
    return m_values.get(&Values::mediaPlayLogs);
}

void PlayerLog::setMediaPlayLogContent(lw::MediaPlayLogInfo& entry) {
    // Entries whose `in` is empty are dropped; the others are copied onto the end of the list,
    // which grows until removeMediaPlayLogContent empties it.
    if (entry.in.empty()) {
        return;
    }
    m_values.with([&entry](Values& values) { values.mediaPlayLogs.push_back(entry); });
}

void PlayerLog::removeMediaPlayLogContent() {
    m_values.with([](Values& values) { values.mediaPlayLogs.clear(); });
}
