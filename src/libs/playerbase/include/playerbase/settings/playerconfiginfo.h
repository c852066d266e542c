#pragma once

#include <string>

#include <QString>

#include "playerbase/playerbase_global.h"

// What accompanies a crash dump when it is uploaded.
struct UploadDumpFileInfo {
    std::string ip;
    std::string hostName;
    std::string version;
    std::string appName;
    std::string placeholder;
    std::string osVersion;
    std::string architecture;
};

// The application's identity and start-up configuration: names, version, company, style sheet,
// icons, platform, log-file limits and a few flags.
//
// Read once, when the single object is made, from the JSON file "config/conf.ini" in the
// program's folder, over built-in defaults. With the file present, a text it leaves out is
// empty, while the log-file limits and the user-guide flag keep their defaults.
//
// The file's "defaultPasswordDigest" becomes the digest that a new administrator account row
// of the configuration database gets; without that key the digest in force stays (the
// built-in one, or one set before). Make the single object before the configuration database
// is first created, so that its default administrator row already gets the configured digest.
// Its "defaultCipherKey" likewise replaces the key TAesClass objects are made with.
//
// Auto-start is an XDG autostart entry named after the running program
// ($XDG_CONFIG_HOME/autostart/<program>.desktop), written and checked under that one name; the
// error-reporting values are kept in the application's settings file and have no effect on
// this platform.
class PLAYERBASE_EXPORT PlayerConfigInfo {
public:
    // The single object, made on the first call from the folder of the running program (no
    // folder, and so the built-in defaults, when no application object exists).
    static PlayerConfigInfo& getInstance();

    PlayerConfigInfo(const PlayerConfigInfo&) = default;
    PlayerConfigInfo(PlayerConfigInfo&&) = default;
    PlayerConfigInfo& operator=(const PlayerConfigInfo&) = default;
    PlayerConfigInfo& operator=(PlayerConfigInfo&&) = default;

    QString getAppname() const { return m_appName; }
    QString getVersion() const { return m_version; }
    QString getCompany() const { return m_company; }
    QString getStyle() const { return m_style; }
    QString getCopyRight() const { return m_copyright; }
    QString getCompanyUrl() const { return m_companyUrl; }
    QString getExternalName() const { return m_externalName; }
    QString getPlatform() const { return m_platform; }
    int getLogFileSize() const { return m_logFileSize; }
    int getLogFileCount() const { return m_logFileCount; }
    bool IsShowUserGuide() const { return m_showUserGuide; }
    bool getAutoTestStatus() const { return m_autoTest; }
    bool getUploadDumpFileFlag() const { return m_uploadDumpFile; }
    bool getDownLoadProgram() const { return m_downloadProgram; }
    void setDownLoadProgram(bool download) { m_downloadProgram = download; }

    // "icon/main.ico" (or "icon/main.png") beside the program when it can be read, else the
    // picture in the resources.
    QString getAPPIcon() const;
    QString getAboutPixmap() const;
    // Product name, "_", system text.
    QString getIdentifier() const;
    // The Windows version name; empty on every other system.
    QString getWindowsVersion() const;

    // Stores "DontShowUI" and "Disabled" as 1 among the error-reporting values.
    void disableWerFault();
    // Whether the running program's autostart entry starts a program (an entry switched off
    // with Hidden does not).
    bool doesRunWithPowerUp();
    // Creates (true) or removes (false) the running program's autostart entry; an entry that
    // already says the same is left alone.
    void setRunWithPowerUp(bool autoStart);

    // Host, address, names, system and architecture of this machine; the version is the
    // fourth line of the dump's information file when that file has at least seven lines
    // (counting the text after the last line break), else the configured version.
    void getDumpFileInfo(const QString& dumpInfoPath, UploadDumpFileInfo& info);

protected:
    // `programFilePath` is the running program's file; the configuration is read from its
    // folder. An empty path reads nothing. The one object is made by getInstance.
    explicit PlayerConfigInfo(const QString& programFilePath);

private:
    void initConfig();
    bool readConfigFile(QString& text);
    bool readDumpFileInfo(const QString& path, QString& text);
    QString isWin32Orwin64() const;
    QString getIP() const;
    QString besideProgram(const QString& relativePath, const QString& fallback) const;

    QString m_appName = QStringLiteral("Kinora ");
    QString m_productName = QStringLiteral("Kinora");
    QString m_version;
    QString m_company = QStringLiteral("Lumo Works Tech");
    QString m_style = QStringLiteral(":/qss/resource/qss/darkstyle.qss");
    QString m_copyright = QStringLiteral("Copyright (C) Lumo Works Tech. All rights reserved.");
    QString m_companyUrl = QStringLiteral("https://www.lumoworks.com");
    int m_logFileSize = 10;
    int m_logFileCount = 20;
    QString m_appIcon = QStringLiteral(":/nimbexplayer/resource/image/toolbar/main.ico");
    QString m_aboutPixmap = QStringLiteral(":/nimbexplayer/resource/image/toolbar/main.png");
    bool m_showUserGuide = true;
    QString m_externalName;
    bool m_autoTest = false;
    bool m_uploadDumpFile = false;
    QString m_system;
    bool m_downloadProgram = false;
    QString m_platform = QStringLiteral("X64");

    QString m_programFile;
    QString m_programDir;
};
