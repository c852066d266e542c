/*
 * Registers the QML types the scene uses, two player classes and the program bar singleton,
 * exactly once however often it is called.
 */
#include "qmltypes.h"

#include <mutex>

#include <QQmlEngine>

#include "avplayer/qmlaudio.h"
#include "avplayer/qmlvideo.h"
#include "nwquickitem/programbarinfo.h"

void registerShowrunnerQmlTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Each QML-facing class adds its registration here.
        qmlRegisterType<QMLVideo>("com.lumo.videoPlayer", 1, 0, "QMLVideo");
        qmlRegisterType<QMLAudio>("com.lumo.audioPlayer", 1, 0, "QMLAudio");
        qmlRegisterSingletonType<ProgramBarInfo>(
            "com.lumo.programBarInfo", 1, 0, "ProgramBarInfo",
            [](QQmlEngine*, QJSEngine*) -> QObject* {
                ProgramBarInfo* instance = ProgramBarInfo::getInstance();
                // C++ ownership keeps the QML engine from deleting the shared instance it was
                // handed.
                QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
                return instance;
            });
    });
}
