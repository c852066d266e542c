/*
 * Calls a function of the scene's root item by name, queued, with its arguments wrapped as
 * QVariants; a null root drops the call.
 */
#include "front/scenecall.h"

#include <QMetaObject>
#include <QObject>
#include <QVariant>

void invokeSceneFunction(QObject* root, const char* function, const QVariantList& arguments) {
    if (root == nullptr) {
        return;
    }
    switch (arguments.size()) {
        case 0:
            QMetaObject::invokeMethod(root, function, Qt::QueuedConnection);
            break;
        case 1:
            QMetaObject::invokeMethod(root, function, Qt::QueuedConnection,
                                      Q_ARG(QVariant, arguments[0]));
            break;
        case 2:
            QMetaObject::invokeMethod(root, function, Qt::QueuedConnection,
                                      Q_ARG(QVariant, arguments[0]), Q_ARG(QVariant, arguments[1]));
            break;
        // Three or more arguments always go as four: value() yields an invalid QVariant past the
        // list's end, and any after the fourth are dropped.
        default:
            QMetaObject::invokeMethod(
                root, function, Qt::QueuedConnection, Q_ARG(QVariant, arguments.value(0)),
                Q_ARG(QVariant, arguments.value(1)), Q_ARG(QVariant, arguments.value(2)),
                Q_ARG(QVariant, arguments.value(3)));
            break;
    }
}
