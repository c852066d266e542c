// KinoraCore: the player program. It reads its command line, opens its log and crash reports,
// starts the player on the solution it was given and serves the control pipe until it ends:
// by its own stop, or by SIGTERM, SIGINT or SIGHUP, which end it the same way.
//
// Every early exit says why on standard error, in one line: the parser's own message (unknown
// option, missing value; exit code 1), or an error-level log line (no log folder given, a log
// that can't be opened, a start record that can't be written; exit code -1).

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QApplication>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

#include <common/spdlogger.h>

#include "commandlineoptions.h"
#include "crash/nqexceptionhandler.h"
#include "startup.h"
#include "stopsignals.h"

int main(int argc, char* argv[]) {
    // The version is answered before the window system is reached: the application object
    // aborts where there is no display.
    if (CommandLineOptions::asksForVersion(argc, argv)) {
        std::printf("KinoraCore %s\n", KINORA_VERSION);
        return 0;
    }
    // Both must come before the application object.
    QtWebEngineQuick::initialize();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);

    // The title option is set aside first: under X11 the application object would take it.
    const QStringList titleOption = CommandLineOptions::takeTitleOption(argc, argv);
    QApplication app(argc, argv);
    // The parser's version option, should it be reached after Qt took its own options, prints
    // the program's name and this.
    QCoreApplication::setApplicationVersion(QStringLiteral(KINORA_VERSION));
    // From here on a stop signal ends the event loop, once it runs.
    const StopSignals stopSignals;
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
    settings.logPath = options.logPath;
    if (settings.logPath.empty()) {
        LOG_ERROR("KinoraCore needs --logPath: the folder of its log");
        return -1;
    }
    // A log that can't be opened is reported by the logger itself.
    if (!initLogger(settings.logPath)) {
        return -1;
    }

    const std::unique_ptr<crash::CrashHandler> crashHandler =
        NQExceptionHandler::createCrashHandler(
            QString::fromStdString(settings.logPath) + QStringLiteral("/KinoraCore/crash"),
            QString(), false, QStringLiteral("KinoraCore"), QString(), nullptr);

    settings.fontPath = options.fontPath;
    if (!settings.fontPath.empty()) {
        LOG_DEBUG("font path is {}", settings.fontPath);
    }
    return runPlayer(settings);
}
