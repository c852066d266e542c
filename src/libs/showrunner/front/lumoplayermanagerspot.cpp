// Urgent spots of the player manager: the spot handed to the schedule root and taken away, and
// the separate spot window.

#include <QColor>
#include <QQuickItem>

#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "base/shareddefine.h"
#include "front/lumoplayermanagerimpl.h"
#include "node/scenecontract.h"
#include "tree/vschedule.h"

int LumoPlayerManager::startSpot(const lw::PlayDataInfo& data) {
    Impl& d = *m_Impl;
    // A spot window of an earlier spot would stay on screen with nothing to remove it.
    if (d.spotViewer != nullptr) {
        d.spotViewer->deleteLater();
        d.spotViewer = nullptr;
    }
    lw::PlayDataInfo copy = data;
    removeRepeatMediaPath(copy);
    const int result = copy.planlistPath.empty() ? 2 : 0;
    // Stored before the signal below reaches the schedule thread.
    if (d.schedule() != nullptr) {
        d.schedule()->setSpotPlayDataInfo(copy);
    }
    LOG_DEBUG("LumoPlayerManager begin run spot in child thread,planJson:{}", data.planlistPath);
    d.window->setVisible(true);
    emit sigStartSpot();
    return result;
}

int LumoPlayerManager::deleteSpot() {
    Impl& d = *m_Impl;
    const GlobalPlayerCfg& cfg = GlobalPlayerCfg::instance();
    // Read before the signal: the schedule thread sets the spot type back to "NORMAL" as it
    // ends the spot.
    const bool restart = cfg.isSyncPlay() && cfg.getSpotType() == SPOT_TYPE_PAUSE;
    emit sigDestorySpot();
    if (restart && d.schedule() != nullptr) {
        // The held normal programme starts again from its beginning, in step with the others.
        startPlay(d.schedule()->getPlayDataInfo(), {});
    }
    return 0;
}

void LumoPlayerManager::slotReadyCreateSpotView(QString jsonData) {
    Impl& d = *m_Impl;
    if (d.spotViewer != nullptr) {
        return;
    }
    LOG_DEBUG("LumoPlayerManager::slotReadyCreateSpotView:{}", jsonData.toStdString());
    const lw::LayoutRect rect = GlobalPlayerCfg::instance().getRect();
    d.spotViewer = new QQuickView;
    d.spotViewer->setSource(QUrl(QStringLiteral("qrc:/qml/Task.qml")));
    d.spotViewer->setGeometry(rect.x, rect.y, rect.width, rect.height);
    d.spotViewer->setColor(Qt::transparent);
    d.spotViewer->setVisible(true);
    QQuickItem* root = d.spotViewer->rootObject();
    if (root == nullptr) {
        LOG_ERROR("spot view without a root object");
        return;
    }
    root->setProperty("x", 0);
    root->setProperty("y", 0);
    root->setProperty("width", rect.width);
    root->setProperty("height", rect.height);
    scenecontract::invoke(root, scenecontract::readyCreateSpot, Qt::AutoConnection, jsonData,
                          rect.width, rect.height);
    emit sigCreateSpotEnd(root, root->objectName());
}

void LumoPlayerManager::slotSetSpotViewBackground(QString backcolor) {
    Impl& d = *m_Impl;
    if (d.spotViewer == nullptr || d.spotViewer->rootObject() == nullptr) {
        return;
    }
    scenecontract::invoke(d.spotViewer->rootObject(), scenecontract::setColor, Qt::AutoConnection,
                          backcolor);
}

void LumoPlayerManager::slotDestroySpot() {
    Impl& d = *m_Impl;
    LOG_DEBUG("destroy spot quickview");
    if (d.spotViewer != nullptr) {
        d.spotViewer->deleteLater();
        d.spotViewer = nullptr;
    }
}
