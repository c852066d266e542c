#pragma once

#include <QByteArray>
#include <QObject>

#include "playerbase/jsonserializer/config/settingsrecords.h"
#include "playerbase/jsonserializer/message/commonreplies.h"
#include "playerbase/playerbase_global.h"
#include "playerbase/session/controlpacket.h"

// Turns the posts a controlling peer pushes without a request into signals: code 64 with action
// 15 carries a heartbeat status (type 1) or a time correction (type 2); every other post is
// ignored. A payload that does not read as its record is logged and emits nothing.
class PLAYERBASE_EXPORT PushHandler : public QObject {
    Q_OBJECT
public:
    PushHandler();

    void handle(short code, Arg arg, QByteArray payload);

signals:
    void onHeartBeat(lw::StatusCode statusCode);
    void onCorrrectionTime(lw::CorrectTimeData correctTimeData);

private:
    void heartBeat(QByteArray payload);
    void corrrectionTime(QByteArray payload);
};
