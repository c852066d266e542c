#include "front/spotplay.h"

#include <utility>

#include <QColor>
#include <QQuickItem>
#include <QQuickView>

#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "base/shareddefine.h"
#include "front/startrecord.h"
#include "node/scenecontract.h"
#include "tree/vschedule.h"

SpotPlay::SpotPlay(PlayControl play, QObject* parent) : QObject(parent), m_play(std::move(play)) {}

SpotPlay::~SpotPlay() {
    delete m_window;
}

int SpotPlay::start(const lw::PlayDataInfo& data) {
    // A spot window of an earlier spot would stay on screen with nothing to remove it.
    removeWindow();
    lw::PlayDataInfo copy = data;
    removeRepeatMediaPath(copy);
    const int result = copy.planlistPath.empty() ? 2 : 0;
    // Stored before the signal below reaches the schedule thread.
    if (VSchedule* root = m_play.root()) {
        root->setSpotPlayDataInfo(copy);
    }
    LOG_DEBUG("LumoPlayerManager begin run spot in child thread,planJson:{}", data.planlistPath);
    m_play.show();
    emit started();
    return result;
}

void SpotPlay::end() {
    const GlobalPlayerCfg& cfg = GlobalPlayerCfg::instance();
    // Read before the signal: the schedule thread sets the spot type back to "NORMAL" as it
    // ends the spot.
    const bool restart = cfg.isSyncPlay() && cfg.getSpotType() == SPOT_TYPE_PAUSE;
    emit ended();
    VSchedule* root = m_play.root();
    if (restart && root != nullptr) {
        // The held normal programme starts again from its beginning, in step with the others.
        m_play.start(root->getPlayDataInfo());
    }
}

QObject* SpotPlay::buildWindow(const QString& taskJson) {
    if (m_window != nullptr) {
        return nullptr;
    }
    LOG_DEBUG("LumoPlayerManager::slotReadyCreateSpotView:{}", taskJson.toStdString());
    const lw::LayoutRect rect = GlobalPlayerCfg::instance().getRect();
    m_window = new QQuickView;
    m_window->setSource(QUrl(QStringLiteral("qrc:/qml/Task.qml")));
    m_window->setGeometry(rect.x, rect.y, rect.width, rect.height);
    m_window->setColor(Qt::transparent);
    m_window->setVisible(true);
    QQuickItem* root = m_window->rootObject();
    if (root == nullptr) {
        LOG_ERROR("spot view without a root object");
        return nullptr;
    }
    root->setProperty("x", 0);
    root->setProperty("y", 0);
    root->setProperty("width", rect.width);
    root->setProperty("height", rect.height);
    scenecontract::invoke(root, scenecontract::readyCreateSpot, Qt::AutoConnection, taskJson,
                          rect.width, rect.height);
    return root;
}

void SpotPlay::setWindowBackground(const QString& colour) {
    if (m_window == nullptr || m_window->rootObject() == nullptr) {
        return;
    }
    scenecontract::invoke(m_window->rootObject(), scenecontract::setColor, Qt::AutoConnection,
                          colour);
}

void SpotPlay::removeWindow() {
    if (m_window != nullptr) {
        m_window->deleteLater();
        m_window = nullptr;
    }
}
