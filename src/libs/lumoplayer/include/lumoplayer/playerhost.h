#pragma once

// What KinoraCore takes of the player's libraries around the player itself: where the player
// keeps its data, the configuration database kept open for a run, and the start record as
// text. Each forwards to playerbase or showrunner as it stands. GUI thread.

#include <memory>
#include <string>

#include <QString>

#include <showrunner/base/playdatainfo.h>

class ConfigDatabase;

namespace playerhost {

// The application's data folder, which holds the configuration database and the play log.
QString dataFolder();
// The configuration database's file.
QString configDatabaseFile();
// Makes the data folder the product family's base folder, in which the player's play log keeps
// its "play_log" folder whatever folder the program was started from. Answers the data folder
// with a separator at its end.
QString usePlayLogBase();
// The start record as compact JSON, UTF-8 kept, into `text`. A record that can't be written
// (a text that is not UTF-8) is logged and answers false.
bool writeStartRecord(const lw::PlayDataInfo& record, std::string& text);

// The configuration database for as long as this lives: made, it brings the missing tables into
// being (the play log registers its day files there from the first play on); gone, it closes.
class ConfigStore {
public:
    ConfigStore();
    ~ConfigStore();

    ConfigStore(const ConfigStore&) = delete;
    ConfigStore& operator=(const ConfigStore&) = delete;

private:
    std::unique_ptr<ConfigDatabase> m_database;
};

}  // namespace playerhost
