/*
 * Registers the scene's native types under their QML module URIs and versions, all inside one
 * std::call_once, so repeated or concurrent calls register only once. ProgramBarInfo is registered
 * as a singleton that hands out its existing instance; every other type is registered with
 * qmlRegisterType.
 */
#include "scene/qmltypes.h"

#include <QQmlEngine>

#include <mutex>

#include "avplayer/qmlaudio.h"
#include "avplayer/qmlvideo.h"
#include "nwquickitem/nweffectdisplay.h"
#include "nwquickitem/nwimagereader.h"
#include "nwquickitem/nwtext.h"
#include "nwquickitem/programbarinfo.h"
#include "nwquickitem/svgimage.h"
#include "playerbase/device/jnihelper.h"
#include "scene/borderprovider.h"
#include "scene/qmlcallqtcommon.h"
#include "scene/rssprovider.h"

void registerShowrunnerQmlTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        qmlRegisterType<JniHelper>("com.lumo.jnihelper", 1, 0, "JniHelper");
        qmlRegisterType<BorderProvider>("com.lumo.borderProvider", 1, 0, "BorderProvider");
        qmlRegisterType<QmlCallQtCommon>("com.lumo.qmlCallQtCommon", 1, 0, "QmlCallQtProvider");
        qmlRegisterType<NWImageReader>("an.lumo.imageReader", 1, 0, "NWImageReader");
        qmlRegisterType<NWText>("an.lumo.text", 1, 0, "NWText");
        qmlRegisterType<NWEffectDisplay>("com.lumo.effect", 1, 0, "NWEffectDisplay");
        qmlRegisterType<SvgImage>("com.lumo.svgImage", 1, 0, "SvgImage");
        qmlRegisterType<QMLVideo>("com.lumo.videoPlayer", 1, 0, "QMLVideo");
        qmlRegisterType<QMLAudio>("com.lumo.audioPlayer", 1, 0, "QMLAudio");
        qmlRegisterType<RssProvider>("com.lumo.rssProvider", 1, 0, "RssProvider");
        // Every engine gets the one process-wide instance, which no engine may delete.
        qmlRegisterSingletonType<ProgramBarInfo>(
            "com.lumo.programBarInfo", 1, 0, "ProgramBarInfo",
            [](QQmlEngine*, QJSEngine*) -> QObject* {
                ProgramBarInfo* info = ProgramBarInfo::getInstance();
                // Without C++ ownership the engine would treat the returned object as its own and
                // could destroy it on collection or when the engine goes away.
                QQmlEngine::setObjectOwnership(info, QQmlEngine::CppOwnership);
                return info;
            });
    });
}
