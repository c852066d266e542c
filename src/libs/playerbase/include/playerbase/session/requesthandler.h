#pragma once

#include <string>

#include <QByteArray>
#include <QObject>

#include "playerbase/jsonserializer/lan/controlrecords.h"
#include "playerbase/playerbase_global.h"
#include "playerbase/session/controlpacket.h"

// Turns one request of the control session into one signal. Code 64 is player control,
// dispatched on the argument's action and type; code 23 with action 5 asks for a screenshot (and,
// with type 1, the player's function list, as code 56 with action 5 and type 1 does). Other codes
// are ignored.
//
// The payload is read with lw::from_string into a record of the kind the request names; a
// payload that does not read logs from_string's error line and the signal still goes out, with
// the record's defaults for whatever was not read. Records travel by value, so receivers on other
// threads get them through queued connections.
class PLAYERBASE_EXPORT RequestHandler : public QObject {
    Q_OBJECT
public:
    explicit RequestHandler(QObject* parent = nullptr);

    void Handle(int sequence, short code, Arg arg, QByteArray payload, int sourceAddr);

signals:
    void getDuration(int s, std::string path, int sourceAddr);
    void signalsCreatePlayer(int sequences, lw::Player player, int sourceAddr);
    void createTask(int sequence, lw::Task task, int sourceAddr);
    void createPage(int sequence, lw::Page page, int sourceAddr);
    void createWidgetContainer(int sequence, lw::WidgetContainer widgetContainer, int sourceAddr);
    void signalsDestroyPlayer(int sequence, int playerId, int sourceAddr);
    void destroyTask(int sequence, int playerId, int taskId, int sourceAddr);
    void destroyPage(int sequence, int playerId, int taskId, int pageId, int sourceAddr);
    void destroyWidgetContainer(int sequence, int playerId, int taskId, int layerId, int pageId,
                                int widgetContainerID, int sourceAddr);
    void modifyTask(int s, lw::Task task, int sourceAddr);
    void startPage(int sequence, lw::Page page, int sourceAddr);
    void stopPage(int sequence, lw::Page page, int sourceAddr);
    void switchPage(int sequence, lw::Page page, int sourceAddr);
    void pausePage(int sequence, lw::Page page, int sourceAddr);
    void resumePage(int sequence, lw::Page page, int sourceAddr);
    void widgetAdd(int sequence, int playerId, int taskId, int layerId, int pageId,
                   int widgetContainerID, lw::Widget media, int sourceAddr);
    void playCacheClear(int sequence, int sourceAddr);
    void getConfig(int sequence, int sourceAddr);
    void clearTaskCacheSignals(int sequence, lw::TaskData taskData, int sourceAddr);
    void screenShotSiganls(int sequence, lw::ScreenShot taskData, int sourceAddr);
    void signalsgetHardDisk(int sequence, int sourceAddr);
    void signalGetPlayerFunctionList();

private:
    void handlePlayerControl(int sequence, Arg arg, const QByteArray& payload, int sourceAddr);

    void createPlayer(int sequence, const QByteArray& payload, int sourceAddr);
    void createTask(int sequence, const QByteArray& payload, int sourceAddr);
    void createPage(int sequence, const QByteArray& payload, int sourceAddr);
    void createWidgetContainer(int sequence, const QByteArray& payload, int sourceAddr);
    void destroyPlayer(int sequence, const QByteArray& payload, int sourceAddr);
    void destroyTask(int sequence, const QByteArray& payload, int sourceAddr);
    void destroyPage(int sequence, const QByteArray& payload, int sourceAddr);
    void destroyWidgetContainer(int sequence, const QByteArray& payload, int sourceAddr);
    void modifyTask(int sequence, const QByteArray& payload, int sourceAddr);
    void startPage(int sequence, const QByteArray& payload, int sourceAddr);
    void stopPage(int sequence, const QByteArray& payload, int sourceAddr);
    void pausePage(int sequence, const QByteArray& payload, int sourceAddr);
    void resumePage(int sequence, const QByteArray& payload, int sourceAddr);
    void switchPage(int sequence, const QByteArray& payload, int sourceAddr);
    void widgetAdd(int sequence, const QByteArray& payload, int sourceAddr);
    void getConfig(int sequence, const QByteArray& payload, int sourceAddr);
    void getVideoDuration(int sequence, const QByteArray& payload, int sourceAddr);
    void screenShot(int sequence, const QByteArray& payload, int sourceAddr);
    void clearTaskCache(int sequence, const QByteArray& payload, int sourceAddr);

    // Forwarders that Handle does not use.
    void cacheClear(int sequence, int sourceAddr);
    void getHardDisk(int sequence, int sourceAddr);
    void getPlayerFunctionList();
    void getTrafficsInfo(int sequence, int sourceAddr);
};
