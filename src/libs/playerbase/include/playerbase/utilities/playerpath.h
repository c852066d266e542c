#pragma once

#include <string>

#include <QString>

#include "playerbase/playerbase_global.h"
#include "playerbase/utilities/guarded.h"

// The player's own folders and fixed files.
//
// The application data root is "Lumoworks/Kinora" below the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share); the database, dump, log, log-backup, image-cache and
// pending-crash folders lie below it and are created on first use. The database, log,
// log-backup (with its daily folders), crash-dump and pending-crash folders hold credentials
// or what a crash left in memory (the configuration database, the binding backup, logs,
// dumps), so they are created accessible to their owner only (0700) from the start. The
// terminal data tree ("sdcard/lumo/orvane_terminal/...", where the self-check folder lies) is
// below the user's data folder too.
//
// Eight getters compute their folder once per process and then keep answering that text:
// getdbPath, getDumpPath, getLogDirectory, getLogBackupDirectory, getImageCachePath,
// getUploadCrashesDirectory, getLogDailyDirectory and getOnekeySelfCheckDir.
class PLAYERBASE_EXPORT PlayerPath {
public:
    PlayerPath() = default;

    static PlayerPath& getInstance();

    // The application data root, created when missing (checked on every call).
    QString getAppRootDirectory() const;
    QString getdbPath() const;
    QString getDumpPath() const;
    QString getLogDirectory() const;
    QString getLogBackupDirectory() const;
    // The log-backup folder of the day of the first call ("yyyy-MM-dd").
    QString getLogDailyDirectory() const;
    QString getImageCachePath() const;
    QString getUploadCrashesDirectory() const;

    // Files in the log folder; nothing is created.
    QString getLogPath() const;
    QString getScheduleLog() const;
    QString getVlcLogPath() const;
    QString getBindingInfoPath() const;
    // Moves a non-empty "vlc.log" to "vlc_1.log", replacing an older "vlc_1.log".
    void backupVlcLog() const;

    // "Lumoworks/Kinora" in the user's documents folder, created when missing.
    QString getDefDownloadDirectory() const;

    // Data of the older cloud client, below the folder named by the environment variable
    // "ProgramData" (read on every call; /var/lib when unset). Nothing is created.
    QString getOldNimbexPath() const;
    QString getOldDbDir() const;
    QString getOldDbPath() const;

    // The temporary-zip folder of the one-key self-check (created once).
    QString getOnekeySelfCheckDir() const;
    // The system's temporary folder (QDir::tempPath()).
    QString getWindowsTemp() const;

    // `dir` in native separators, a separator unless it already ends with one, then `sub`
    // unchanged.
    QString addSubDir(const QString& dir, const QString& sub) const;

    // Creates `path` with its missing parents when it doesn't exist; answers `path`.
    QString createDir(const QString& path) const;
    // The user's first standard home location, or empty text when there is none.
    QString getHomeLocationDirectory() const;

    // Texts that the embedding program sets (UTF-8); any thread may set and read them.
    QString getorvaneBaseDir() const;
    void setorvaneBaseDir(std::string dir);
    QString getorvanelanguageJsonDir() const;
    void setorvanelanguageJsonDir(std::string dir);

private:
    // `dir` joined with `sub`, created when missing.
    QString createSpecialDir(const QString& dir, const QString& sub) const;
    // `dir` joined with `sub`, created accessible to its owner only (an existing folder is set
    // so).
    QString createPrivateDir(const QString& dir, const QString& sub) const;

    Guarded<QString> m_orvaneBaseDir;
    Guarded<QString> m_orvaneLanguageJsonDir;
};
