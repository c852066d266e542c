/*
 * Dispatches incoming control requests to typed Qt signals. Handle chooses a path by command code,
 * and handlePlayerControl chooses by action and then by type. Each handler reads the JSON payload
 * into a model record with readPayload and emits a signal carrying the sequence, the record or
 * some of its ids, and the source address. Combinations not listed are logged or ignored, and no
 * reply is produced in this file; replies are left to whoever handles the signals.
 */
#include "playerbase/session/requesthandler.h"

#include <QMetaType>
#include <QString>

#include <common/spdlogger.h>

#include "playerbase/jsonserializer/kit/jsontext.h"
#include "session/controlcodes.h"

namespace {

using namespace controlcodes;

// Player-control types.
constexpr int kTypePlayer = 1;
constexpr int kTypeTask = 2;
constexpr int kTypePage = 3;
constexpr int kTypeContainer = 4;
constexpr int kTypeMedia = 5;
// Shares the value 1 with kTypePlayer; it is compared only under the get action, where the player
// type is not tested, so the two never clash.
constexpr int kTypeVideoDuration = 1;
constexpr int kTypeConfig = 6;
constexpr int kTypeHardDisk = 7;

// The payload read into a fresh record; a failure is logged by from_string and leaves the
// record's defaults for what was not read.
template <class Record>
Record readPayload(const QByteArray& payload) {
    // Unlike the push handler, the callers emit whatever this returns, so a payload that fails to
    // parse still produces a signal carrying default values.
    Record record;
    lw::from_string(QString::fromUtf8(payload).toStdString(), record);
    return record;
}

}  // namespace

// Registers the record types, and std::string for the duration path, that the signals carry, so
// that those signals work over queued connections.
RequestHandler::RequestHandler(QObject* parent) : QObject(parent) {
    qRegisterMetaType<lw::Page>();
    qRegisterMetaType<lw::Player>();
    qRegisterMetaType<lw::Task>();
    qRegisterMetaType<lw::Widget>();
    qRegisterMetaType<lw::WidgetContainer>();
    qRegisterMetaType<lw::TaskData>();
    qRegisterMetaType<lw::ScreenShot>();
    qRegisterMetaType<std::string>();
}

// The code selects the family of request: player control goes to handlePlayerControl, while
// screenshot and player-functions requests are served only for the get action; any other code is
// ignored.
void RequestHandler::Handle(int sequence, short code, Arg arg, QByteArray payload, int sourceAddr) {
    switch (code) {
        case kPlayerControl:
            handlePlayerControl(sequence, arg, payload, sourceAddr);
            break;
        case kScreenShot:
            if (arg.action == kActionGet) {
                screenShot(sequence, payload, sourceAddr);
                // A player screenshot also serves the player-functions request: for kScreenShot,
                // kActionGet and kTypePlayer, the screenshot signal goes out first, then Handle
                // re-enters with kPlayerFunctions and the same action and type, which emits
                // signalGetPlayerFunctionList.
                if (arg.type == kTypePlayer) {
                    Handle(sequence, kPlayerFunctions, arg, payload, sourceAddr);
                }
            }
            break;
        case kPlayerFunctions:
            // Only a get for the player type emits, and the payload is not read.
            if (arg.action == kActionGet && arg.type == kTypePlayer) {
                LOG_DEBUG("Handle Type is getPlayerFunctions from CS");
                emit signalGetPlayerFunctionList();
            }
            break;
        default:
            break;
    }
}

void RequestHandler::handlePlayerControl(int sequence, Arg arg, const QByteArray& payload,
                                         int sourceAddr) {
    const int type = arg.type;
    // Create and destroy accept the player, task, page and container types; start, stop, pause,
    // resume and notify act only on pages; modify acts only on tasks and add only on media; get
    // covers video duration, config and hard disk; delete and clear act only on the player type.
    switch (arg.action) {
        case kActionCreate:
            LOG_DEBUG("Handle action is create");
            if (type == kTypePlayer) {
                createPlayer(sequence, payload, sourceAddr);
            } else if (type == kTypeTask) {
                createTask(sequence, payload, sourceAddr);
            } else if (type == kTypePage) {
                createPage(sequence, payload, sourceAddr);
            } else if (type == kTypeContainer) {
                LOG_DEBUG("Handle Type is container");
                createWidgetContainer(sequence, payload, sourceAddr);
            } else {
                LOG_DEBUG("unkown type");
            }
            break;
        case kActionDestroy:
            LOG_DEBUG("Handle action is destroy");
            if (type == kTypePlayer) {
                LOG_DEBUG("Handle Type is player");
                destroyPlayer(sequence, payload, sourceAddr);
            } else if (type == kTypeTask) {
                LOG_DEBUG("Handle Type is task");
                destroyTask(sequence, payload, sourceAddr);
            } else if (type == kTypePage) {
                LOG_DEBUG("Handle Type is page");
                destroyPage(sequence, payload, sourceAddr);
            } else if (type == kTypeContainer) {
                LOG_DEBUG("Handle Type is container");
                destroyWidgetContainer(sequence, payload, sourceAddr);
            }
            break;
        case kActionStart:
            LOG_DEBUG("Handle action is start");
            if (type == kTypePage) {
                LOG_DEBUG("Handle Type is page");
                startPage(sequence, payload, sourceAddr);
            } else {
                LOG_DEBUG(" unkown type");
            }
            break;
        case kActionStop:
            LOG_DEBUG("Handle action is stop");
            if (type == kTypePage) {
                LOG_DEBUG("Handle Type is page");
                stopPage(sequence, payload, sourceAddr);
            } else {
                LOG_DEBUG("unkown type");
            }
            break;
        case kActionPause:
            LOG_DEBUG("Handle action is pause");
            if (type == kTypePage) {
                LOG_DEBUG("Handle Type is page");
                pausePage(sequence, payload, sourceAddr);
            } else {
                LOG_DEBUG("unkown type");
            }
            break;
        case kActionResume:
            LOG_DEBUG("Handle action is resume");
            if (type == kTypePage) {
                LOG_DEBUG("Handle Type is page");
                resumePage(sequence, payload, sourceAddr);
            } else {
                LOG_DEBUG("unkown type");
            }
            break;
        case kActionNotify:
            LOG_DEBUG("Handle action is Notify");
            if (type == kTypePage) {
                LOG_DEBUG("Handle Type is page");
                // A notify for a page is handled as a page switch.
                switchPage(sequence, payload, sourceAddr);
            } else {
                LOG_DEBUG("unkown type");
            }
            break;
        case kActionModify:
            LOG_DEBUG("Handle action is modify");
            if (type == kTypeTask) {
                LOG_DEBUG("Handle Type is task");
                modifyTask(sequence, payload, sourceAddr);
            } else {
                LOG_DEBUG("unkown type");
            }
            break;
        case kActionAdd:
            LOG_DEBUG("Handle action is add");
            if (type == kTypeMedia) {
                LOG_DEBUG("Handle Type is media");
                widgetAdd(sequence, payload, sourceAddr);
            } else {
                LOG_DEBUG("unkown type");
            }
            break;
        case kActionGet:
            LOG_DEBUG("Handle Type is get");
            if (type == kTypeVideoDuration) {
                LOG_DEBUG("Handle  get video duration");
                getVideoDuration(sequence, payload, sourceAddr);
            } else if (type == kTypeConfig) {
                LOG_DEBUG("Handle  get config");
                getConfig(sequence, payload, sourceAddr);
            } else if (type == kTypeHardDisk) {
                LOG_DEBUG("Handle  get hardDisk");
                // The hard-disk request carries no record to read, so the signal goes out here
                // with only the sequence and the source address.
                emit signalsgetHardDisk(sequence, sourceAddr);
            }
            break;
        case kActionDelete:
            LOG_DEBUG("Handle action is delete");
            if (type == kTypePlayer) {
                LOG_DEBUG("Handle Type is player");
                // Delete clears the play cache without reading the payload, while clear reads a
                // TaskData record first.
                emit playCacheClear(sequence, sourceAddr);
            }
            break;
        case kActionClear:
            LOG_DEBUG("Handle action is clear");
            if (type == kTypePlayer) {
                LOG_DEBUG("Handle Type is player");
                clearTaskCache(sequence, payload, sourceAddr);
            }
            break;
        default:
            LOG_DEBUG("unkown action");
            break;
    }
}

void RequestHandler::createPlayer(int sequence, const QByteArray& payload, int sourceAddr) {
    emit signalsCreatePlayer(sequence, readPayload<lw::Player>(payload), sourceAddr);
}

void RequestHandler::createTask(int sequence, const QByteArray& payload, int sourceAddr) {
    // This emits the createTask signal overload that takes a lw::Task; the record argument selects
    // it over this method, so the call does not recurse. The same holds for the other handlers
    // below whose signal shares their name.
    emit createTask(sequence, readPayload<lw::Task>(payload), sourceAddr);
}

void RequestHandler::createPage(int sequence, const QByteArray& payload, int sourceAddr) {
    emit createPage(sequence, readPayload<lw::Page>(payload), sourceAddr);
}

void RequestHandler::createWidgetContainer(int sequence, const QByteArray& payload,
                                           int sourceAddr) {
    emit createWidgetContainer(sequence, readPayload<lw::WidgetContainer>(payload), sourceAddr);
}

void RequestHandler::destroyPlayer(int sequence, const QByteArray& payload, int sourceAddr) {
    // Only the player id is forwarded; the rest of the record is discarded.
    const auto player = readPayload<lw::Player>(payload);
    emit signalsDestroyPlayer(sequence, player.playerId, sourceAddr);
}

void RequestHandler::destroyTask(int sequence, const QByteArray& payload, int sourceAddr) {
    const auto task = readPayload<lw::Task>(payload);
    emit destroyTask(sequence, task.playerId, task.taskId, sourceAddr);
}

void RequestHandler::destroyPage(int sequence, const QByteArray& payload, int sourceAddr) {
    // The destroy handlers forward only the ids that locate the item, from the player down to the
    // item itself: player, task and page ids for a page.
    const auto page = readPayload<lw::Page>(payload);
    emit destroyPage(sequence, page.playerId, page.taskId, page.pageId, sourceAddr);
}

void RequestHandler::destroyWidgetContainer(int sequence, const QByteArray& payload,
                                            int sourceAddr) {
    const auto container = readPayload<lw::WidgetContainer>(payload);
    // A container is located by five ids: player, task, layer, page and container.
    emit destroyWidgetContainer(sequence, container.playerId, container.taskId, container.layerId,
                                container.pageId, container.containerId, sourceAddr);
}

void RequestHandler::modifyTask(int sequence, const QByteArray& payload, int sourceAddr) {
    emit modifyTask(sequence, readPayload<lw::Task>(payload), sourceAddr);
}

void RequestHandler::startPage(int sequence, const QByteArray& payload, int sourceAddr) {
    emit startPage(sequence, readPayload<lw::Page>(payload), sourceAddr);
}

void RequestHandler::stopPage(int sequence, const QByteArray& payload, int sourceAddr) {
    emit stopPage(sequence, readPayload<lw::Page>(payload), sourceAddr);
}

void RequestHandler::pausePage(int sequence, const QByteArray& payload, int sourceAddr) {
    emit pausePage(sequence, readPayload<lw::Page>(payload), sourceAddr);
}

void RequestHandler::resumePage(int sequence, const QByteArray& payload, int sourceAddr) {
    emit resumePage(sequence, readPayload<lw::Page>(payload), sourceAddr);
}

void RequestHandler::switchPage(int sequence, const QByteArray& payload, int sourceAddr) {
    emit switchPage(sequence, readPayload<lw::Page>(payload), sourceAddr);
}

void RequestHandler::widgetAdd(int sequence, const QByteArray& payload, int sourceAddr) {
    LOG_DEBUG("RequestHandler::widgetAdd sourceAddr: {}", sourceAddr);
    // The media record yields the five container-locating ids plus the widget itself, and each is
    // passed as a separate signal argument.
    const auto media = readPayload<lw::MediaInfo>(payload);
    emit widgetAdd(sequence, media.playerId, media.taskId, media.layerId, media.pageId,
                   media.containerId, media.widget, sourceAddr);
}

// The payload is ignored, so only the sequence and the source address travel with the signal.
void RequestHandler::getConfig(int sequence, const QByteArray& /*payload*/, int sourceAddr) {
    emit getConfig(sequence, sourceAddr);
}

void RequestHandler::getVideoDuration(int sequence, const QByteArray& payload, int sourceAddr) {
    // The video-duration request is read as a ScreenShotReply, and only its path is passed on.
    const auto reply = readPayload<lw::ScreenShotReply>(payload);
    emit getDuration(sequence, reply.path, sourceAddr);
}

void RequestHandler::screenShot(int sequence, const QByteArray& payload, int sourceAddr) {
    // The screenshot record is forwarded whole.
    emit screenShotSiganls(sequence, readPayload<lw::ScreenShot>(payload), sourceAddr);
}

void RequestHandler::clearTaskCache(int sequence, const QByteArray& payload, int sourceAddr) {
    // The payload of the clear request is read as a TaskData record and forwarded whole.
    emit clearTaskCacheSignals(sequence, readPayload<lw::TaskData>(payload), sourceAddr);
}

// cacheClear, getHardDisk and getPlayerFunctionList emit the same signals that the dispatcher
// raises for the delete, hard-disk and player-functions requests, without reading any payload.
void RequestHandler::cacheClear(int sequence, int sourceAddr) {
    emit playCacheClear(sequence, sourceAddr);
}

void RequestHandler::getHardDisk(int sequence, int sourceAddr) {
    emit signalsgetHardDisk(sequence, sourceAddr);
}

void RequestHandler::getPlayerFunctionList() {
    emit signalGetPlayerFunctionList();
}

void RequestHandler::getTrafficsInfo(int /*sequence*/, int /*sourceAddr*/) {}
