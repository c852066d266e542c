#include "startup.h"

#include <QCoreApplication>
#include <QMetaType>

#include <memory>

#include <common/spdlogger.h>
#include <playerbase/database/configdatabase.h>
#include <playerbase/jsonserializer/jsontext.h>

#include "playercontrol/playercontrol.h"

bool initLogger(const std::string& logPath) {
    return SpdLogger::getInstance().init(logPath + "/KinoraCore/lmplayer.log", 20, 20,
                                         LogLevel::Debug, {});
}

int runPlayer(const StartSettings& settings) {
    // Compact, UTF-8 kept; text that is not UTF-8 can't be written. The text is not logged.
    std::string startRecord;
    if (!lw::to_string(settings.playData, startRecord)) {
        return -1;
    }
    qRegisterMetaType<std::string>("std::string");
    // The configuration database gets its missing tables before anything uses it: the play log
    // records its upload progress there from the first widget on.
    ConfigDatabase database;

    auto control = std::make_unique<PlayerControl>();
    control->setupPlayer(settings.preview, settings.overLength);
    control->setFontPath(settings.fontPath);
    control->setRect(settings.x, settings.y, settings.w, settings.h);
    control->startPlay(startRecord);
    if (settings.preview) {
        control->setTop(0);
    }
    control->setTitle(settings.title);
    control->setVisible(true);
    control->setProgramBarInfo(settings.programBarInfo);

    const int result = QCoreApplication::exec();
    control.reset();
    return result;
}
