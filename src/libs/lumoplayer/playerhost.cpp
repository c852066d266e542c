/*
 * Thin forwards to PlayerPath, the JSON kit and ConfigDatabase. usePlayLogBase has to run before
 * play starts, because startPlaycorePlay reads the base folder from PlayerPath at each start.
 * ConfigStore's unique_ptr ties the database's lifetime to the store's.
 */
#include "lumoplayer/playerhost.h"

#include <playerbase/database/configdatabase.h>
#include <playerbase/jsonserializer/kit/jsontext.h>
#include <playerbase/utilities/playerpath.h>

namespace playerhost {

QString dataFolder() {
    return PlayerPath::getInstance().getAppRootDirectory();
}

QString configDatabaseFile() {
    return PlayerPath::getInstance().getdbPath();
}

QString usePlayLogBase() {
    PlayerPath& paths = PlayerPath::getInstance();
    // The trailing separator lets startPlaycorePlay append "play_log" directly.
    const QString base = paths.addSubDir(paths.getAppRootDirectory(), QString());
    paths.setorvaneBaseDir(base.toStdString());
    return base;
}

bool writeStartRecord(const lw::PlayDataInfo& record, std::string& text) {
    return lw::to_string(record, text);
}

ConfigStore::ConfigStore() : m_database(std::make_unique<ConfigDatabase>()) {}

ConfigStore::~ConfigStore() = default;

}  // namespace playerhost
