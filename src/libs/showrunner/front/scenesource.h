#pragma once

// Which scene file the player window loads: the preview scene or the player scene of the
// embedded resources. A test may put a scene of its own in their place (an empty URL brings
// the embedded ones back).

#include <QUrl>

QUrl playerSceneUrl(bool preview);
void setPlayerSceneUrlOverride(const QUrl& url);
