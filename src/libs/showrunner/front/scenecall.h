#pragma once

// A queued call of a function of the player scene's root item, by its name in the scene
// contract; nothing happens without a root.

#include <QObject>

#include "node/scenecontract.h"

template <int N, class... Arguments>
void invokeSceneFunction(QObject* root, scenecontract::Function<N> function,
                         const Arguments&... arguments) {
    if (root != nullptr) {
        scenecontract::invoke(root, function, Qt::QueuedConnection, arguments...);
    }
}
