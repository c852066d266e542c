/*
 * Sets the root-context properties the scene reads: the window, the optional watermark registry,
 * the machine-type names and the weather API address.
 */
#include "front/scenecontext.h"

#include <QQmlContext>
#include <QQuickView>
#include <QString>

#include "base/shareddefine.h"
#include "playerbase/settings/mainwindowsetting.h"

void setSceneContextProperties(QQmlContext* context, QQuickView* view, QObject* watermarkRegistry) {
    context->setContextProperty(QStringLiteral("quickView"), view);
    // Without a registry the property is not set at all, so the scene sees it as undefined rather
    // than null.
    if (watermarkRegistry != nullptr) {
        context->setContextProperty(QStringLiteral("aiWatermarkRegistry"), watermarkRegistry);
    }
    // The scene reads these under names with a leading "$"; each value is the shared definition's
    // text, converted from std::string.
    context->setContextProperty(QStringLiteral("$ANDROID_MACHINE_TYPE_T356X"),
                                QString::fromStdString(ANDROID_MACHINE_TYPE_T356X));
    context->setContextProperty(QStringLiteral("$ANDROID_MACHINE_TYPE_T312X"),
                                QString::fromStdString(ANDROID_MACHINE_TYPE_T312X));
    context->setContextProperty(QStringLiteral("$ANDROID_MACHINE_TYPE_T3368"),
                                QString::fromStdString(ANDROID_MACHINE_TYPE_T3368));
    context->setContextProperty(QStringLiteral("$ANDROID_MACHINE_TYPE_T3328"),
                                QString::fromStdString(ANDROID_MACHINE_TYPE_T3328));
    // The weather widgets ask the cloud server's weather API; its address is configuration.
    context->setContextProperty(QStringLiteral("weatherApiAddress"),
                                MainWindowSetting::getInstance().getServerUrl() +
                                    QStringLiteral("/api/weather/integration?"));
}
