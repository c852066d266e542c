#pragma once

// A call of a function of the player scene's root item, queued, with up to four arguments
// each wrapped in a QVariant; nothing happens without a root.

#include <QVariantList>

class QObject;

void invokeSceneFunction(QObject* root, const char* function, const QVariantList& arguments = {});
