#pragma once

#include <string>

#include <QObject>

#include "playerbase/playerbase_global.h"

// File operations around the configuration database and the binding backup.
//
// The copies of the database go to "sdcard/lumo/orvane_terminal/log/lumoconfigdatabase.db"
// below the user's data folder ($XDG_DATA_HOME, else ~/.local/share), the terminal data tree
// that the settings facade's data folders use as well; the binding
// backup is "bindingInfo.json" in the log folder (PlayerPath::getBindingInfoPath()). Both
// hold credentials, so they are kept readable by their owner only, in folders that only the
// owner may enter.
class PLAYERBASE_EXPORT DbHelper : public QObject {
    Q_OBJECT

public:
    explicit DbHelper(QObject* parent = nullptr);
    ~DbHelper() override;

    // Copies the configuration database over the copy in the older log folder. The folder
    // is not created; an existing copy is kept when there is no database to copy.
    void copyOldDb();
    // The same copy after a program update (its own log texts).
    void updateDbAfterUpdateprog();
    // Replaces the binding backup with `data` when the backup file exists (creates nothing);
    // the backup is replaced whole once the new text is written, never truncated in place.
    void backupBindData(std::string data);
};
