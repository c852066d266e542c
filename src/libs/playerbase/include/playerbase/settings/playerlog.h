#pragma once

#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "playerbase/jsonserializer/model/programrecords.h"
#include "playerbase/playerbase_global.h"
#include "playerbase/utilities/guarded.h"

// What a controlling user interface keeps for log uploads: the upload host, a session id, a
// log text and the media play-log entries collected so far. Values live in memory only.
// Any thread may call it: every value is read and changed under the object's lock.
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
    struct Values {
        std::string uploadLogHost = "PlayerLoghosturl";
        QString playerLog;
        std::string sessionId;
        std::vector<lw::MediaPlayLogInfo> mediaPlayLogs;
    };
    Guarded<Values> m_values;
};
