// KinoraCore: the player program. It reads its command line, opens its log and crash reports,
// starts the player on the solution it was given and serves the control pipe until it ends.

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QApplication>
#include <QQuickWindow>

#include <memory>

#include <common/spdlogger.h>

#include "commandlineoptions.h"
#include "crash/nqexceptionhandler.h"
#include "startup.h"

int main(int argc, char* argv[]) {
    // Both must come before the application object.
    QtWebEngineQuick::initialize();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);

    // The title option is set aside first: under X11 the application object would take it.
    const QStringList titleOption = CommandLineOptions::takeTitleOption(argc, argv);
    QApplication app(argc, argv);
    CommandLineOptions options;
    if (!options.parse(QCoreApplication::arguments() + titleOption)) {
        return -1;
    }

    StartSettings settings;
    settings.playData = options.playData;
    settings.x = options.x;
    settings.y = options.y;
    settings.w = options.w;
    settings.h = options.h;
    settings.preview = options.preview;
    settings.overLength = options.overLength;
    settings.title = options.title;
    settings.programBarInfo = options.programBarInfo;
    const std::string logPath = options.logPath;
    if (logPath.empty() || !initLogger(logPath)) {
        return -1;
    }

    const std::unique_ptr<crash::CrashHandler> crashHandler =
        NQExceptionHandler::createCrashHandler(
            QString::fromStdString(logPath) + QStringLiteral("/KinoraCore/crash"), QString(), false,
            QStringLiteral("KinoraCore"), QString(), nullptr);

    settings.fontPath = options.fontPath;
    if (!settings.fontPath.empty()) {
        LOG_DEBUG("font path is {}", settings.fontPath);
    }
    return runPlayer(settings);
}
