#pragma once

#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "playerbase/jsonserializer/programrecords.h"
#include "playerbase/playerbase_global.h"

// What a controlling user interface keeps for log uploads: the upload host, a session id, a
// log text and the media play-log entries collected so far. Values live in memory only; no
// lock guards them.
class PLAYERBASE_EXPORT PlayerLog : public QObject {
    Q_OBJECT

public:
    static PlayerLog& getInstance();

    std::string getUploadLogHost() const;
    void setUploadLogHost(std::string host);
    QString getPlayerLogContent() const;
    void setPlayerLog(const QString& content);
    std::string getSessionId() const;
    void setSessionId(const std::string& sessionId);

    std::vector<lw::MediaPlayLogInfo> getMediaPlayLogContent() const;
    // Appends a copy of `entry`; an entry without its "in" text is dropped.
    void setMediaPlayLogContent(lw::MediaPlayLogInfo& entry);
    void removeMediaPlayLogContent();

protected:
    PlayerLog();
    ~PlayerLog() override;

private:
    std::string m_uploadLogHost = "PlayerLoghosturl";
    QString m_playerLog;
    std::string m_sessionId;
    std::vector<lw::MediaPlayLogInfo> m_mediaPlayLogs;
};
