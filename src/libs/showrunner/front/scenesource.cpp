/*
 * Picks the scene URL; an override set by a test wins over the embedded preview or player scene.
 */
#include "front/scenesource.h"

#include <mutex>

namespace {

std::mutex g_mutex;
QUrl g_override;

}  // namespace

QUrl playerSceneUrl(bool preview) {
    {
        std::lock_guard lock(g_mutex);
        // An empty override means none.
        if (!g_override.isEmpty()) {
            return g_override;
        }
    }
    return QUrl(preview ? QStringLiteral("qrc:/qml/main_preview.qml")
                        : QStringLiteral("qrc:/qml/main.qml"));
}

void setPlayerSceneUrlOverride(const QUrl& url) {
    std::lock_guard lock(g_mutex);
    g_override = url;
}
