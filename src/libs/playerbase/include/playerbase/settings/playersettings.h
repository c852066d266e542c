#pragma once

#include <string>

#include <QList>
#include <QRect>
#include <QString>

#include "playerbase/playerbase_global.h"

// The player's user settings, held in memory with their built-in defaults (nothing is read
// from or written to disk), and the device facts that go with them: the graphics adapters, the
// video decoders offered on this machine and the graphics-card vendor, and the Chinese names
// of four system fonts.
//
// No field is guarded: getVideoDecoders writes the graphics-card vendor, so it is not run
// concurrently with getGraphicsCard.
class PLAYERBASE_EXPORT PlayerSettings {
public:
    // The one object, made on the first call.
    static PlayerSettings& getInstance();

    PlayerSettings(const PlayerSettings&) = default;
    PlayerSettings(PlayerSettings&&) = default;
    PlayerSettings& operator=(const PlayerSettings&) = default;
    PlayerSettings& operator=(PlayerSettings&&) = default;

    QString getHotKey() const;
    void setHotKey(const QString& hotKey);
    QString getLanguage() const;
    void setLanguage(const QString& language);
    QString getDownloadDir() const;
    void setDownloadDir(QString dir);
    QString getLockPassWord() const;
    void setLockPassWord(QString password);
    bool getCheckTimeStatus() const;
    void setCheckTimeStatus(bool status);
    bool getCloseSelectStatus() const;
    void setCloseSelectStatus(bool status);
    bool getAutoStartStatus() const;
    void setAutoStartStatus(bool status);
    bool getLockState() const;
    void setLockState(bool locked);
    int getVolume() const;
    void setVolume(int volume);
    QRect getKinoraPosition() const;
    void setKinoraPosition(QRect position);
    QString getOrvaneParameter() const;
    void setOrvaneParameter(QString parameter);
    QString getScreenTopType() const;
    void setScreenTopType(QString type);
    QString getRandString() const;
    void setRandString(QString text);
    std::string getOSSAuthorizationInfo() const;
    void setOSSAuthorizationInfo(const std::string& info);
    std::string getRunningLogPath() const;
    void setRunningLogPath(const std::string& path);
    QString getVideoDecoder() const;
    void setVideoDecoder(const QString& decoder);
    QString getNtpServer() const;
    void setNtpServer(const QString& server);
    // "NVIDIA", "AMD" or "INTEL" once getVideoDecoders has seen a Windows 7 or 10 model;
    // empty before.
    QString getGraphicsCard() const;

    // "Kinora.exe".
    QString getAPPName() const;

    // "SimSun" becomes "宋体", "KaiTi" "楷体", "Microsoft YaHei" "微软雅黑" and "STXihei"
    // "华文细黑" (exact names); a name that is then not an installed font family becomes
    // "微软雅黑". Needs a QGuiApplication to look the fonts up; without one the installed
    // check is left out.
    void convertFontFamily(QString& family);

    // Each graphics adapter's description followed by the names of its attached displays,
    // each entry logged. When no adapter shows an attached display, the desktop's screen
    // names follow the adapters instead; where the process has a QGuiApplication, call this
    // and getVideoDecoders on its thread.
    QList<QString> getDeviceCard();

    // The decoder names offered on this machine, chosen by the operating-system model and
    // the adapters; sets the graphics-card vendor where the model is Windows 7 or 10.
    QList<QString> getVideoDecoders();

protected:
    // The one object is made by getInstance.
    PlayerSettings();

private:
    void setGraphicsCard(QString vendor);

    QString m_hotKey;
    QString m_language;
    QString m_downloadDir;
    QString m_lockPassWord;
    bool m_checkTimeStatus = false;
    bool m_closeSelectStatus = true;
    bool m_autoStartStatus = false;
    bool m_lockState = false;
    int m_volume = 100;
    QRect m_kinoraPosition;
    QString m_orvaneParameter;
    QString m_screenTopType;
    QString m_randString;
    std::string m_ossAuthorizationInfo;
    std::string m_runningLogPath;
    QString m_videoDecoder;
    QString m_ntpServer;
    QString m_graphicsCard;
};
