/*
 * Turns pushed control packets into typed signals. Only player-control notify packets pass; their
 * type selects heartbeat or time-correction parsing, and the UTF-8 JSON payload is read into a
 * record that is then emitted.
 */
#include "playerbase/session/pushhandler.h"

#include <QMetaType>
#include <QString>

#include "playerbase/jsonserializer/kit/jsontext.h"
#include "session/controlcodes.h"

namespace {

using controlcodes::kActionNotify;
using controlcodes::kPlayerControl;
constexpr int kTypeHeartBeat = 1;
constexpr int kTypeTimeCorrection = 2;

}  // namespace

// Registering the record types lets the signals carry them across queued connections.
PushHandler::PushHandler() : QObject(nullptr) {
    qRegisterMetaType<lw::StatusCode>();
    qRegisterMetaType<lw::CorrectTimeData>();
}

void PushHandler::handle(short code, Arg arg, QByteArray payload) {
    if (code != kPlayerControl || arg.action != kActionNotify) {
        return;
    }
    if (arg.type == kTypeHeartBeat) {
        heartBeat(payload);
    } else if (arg.type == kTypeTimeCorrection) {
        corrrectionTime(payload);
    }
}

void PushHandler::heartBeat(QByteArray payload) {
    lw::StatusCode statusCode;
    // The signal goes out only when from_string reports success, so a payload that fails to parse
    // is dropped silently.
    if (lw::from_string(QString::fromUtf8(payload).toStdString(), statusCode)) {
        emit onHeartBeat(statusCode);
    }
}

void PushHandler::corrrectionTime(QByteArray payload) {
    lw::CorrectTimeData correctTimeData;
    if (lw::from_string(QString::fromUtf8(payload).toStdString(), correctTimeData)) {
        emit onCorrrectionTime(correctTimeData);
    }
}
