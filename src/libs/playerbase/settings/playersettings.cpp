/*
 * Plain player settings kept in members with no storage of their own: each getter answers what the
 * matching setter stored last, starting from the defaults set in the constructor. Beyond that,
 * font family names are mapped and checked against the installed fonts, and the video decoder
 * choice is made from the device model and the graphics devices found, recording the graphics card
 * on the way.
 */
#include "playerbase/settings/playersettings.h"

#include <utility>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>

#include <common/displayadapters.h>
#include <common/spdlogger.h>

#include "device/videodecoders.h"
#include "playerbase/device/systemcommonhelper.h"
#include "playerbase/utilities/playerpath.h"

PlayerSettings& PlayerSettings::getInstance() {
    static PlayerSettings instance;
    return instance;
}

// Reading the default download folder calls PlayerPath::getInstance, so constructing these
// settings also constructs that object if it does not exist yet.
PlayerSettings::PlayerSettings()
    : m_hotKey(QStringLiteral("Ctrl+H")),
      m_language(QStringLiteral("zh-CN")),
      m_downloadDir(PlayerPath::getInstance().getDefDownloadDirectory()),
      m_screenTopType(QStringLiteral("PLAYING")),
      m_ntpServer(QStringLiteral("pool.ntp.org")) {}

QString PlayerSettings::getHotKey() const {
    return m_hotKey;
}

void PlayerSettings::setHotKey(const QString& hotKey) {
    m_hotKey = hotKey;
}

QString PlayerSettings::getLanguage() const {
    return m_language;
}

void PlayerSettings::setLanguage(const QString& language) {
    m_language = language;
}

QString PlayerSettings::getDownloadDir() const {
    return m_downloadDir;
}

void PlayerSettings::setDownloadDir(QString dir) {
    m_downloadDir = std::move(dir);
}

QString PlayerSettings::getLockPassWord() const {
    return m_lockPassWord;
}

void PlayerSettings::setLockPassWord(QString password) {
    m_lockPassWord = std::move(password);
}

bool PlayerSettings::getCheckTimeStatus() const {
    return m_checkTimeStatus;
}

void PlayerSettings::setCheckTimeStatus(bool status) {
    m_checkTimeStatus = status;
}

bool PlayerSettings::getCloseSelectStatus() const {
    return m_closeSelectStatus;
}

void PlayerSettings::setCloseSelectStatus(bool status) {
    m_closeSelectStatus = status;
}

bool PlayerSettings::getAutoStartStatus() const {
    return m_autoStartStatus;
}

void PlayerSettings::setAutoStartStatus(bool status) {
    m_autoStartStatus = status;
}

bool PlayerSettings::getLockState() const {
    return m_lockState;
}

void PlayerSettings::setLockState(bool locked) {
    m_lockState = locked;
}

int PlayerSettings::getVolume() const {
    return m_volume;
}

void PlayerSettings::setVolume(int volume) {
    m_volume = volume;
}

QRect PlayerSettings::getKinoraPosition() const {
    return m_kinoraPosition;
}

void PlayerSettings::setKinoraPosition(QRect position) {
    m_kinoraPosition = position;
}

QString PlayerSettings::getOrvaneParameter() const {
    return m_orvaneParameter;
}

void PlayerSettings::setOrvaneParameter(QString parameter) {
    m_orvaneParameter = std::move(parameter);
}

QString PlayerSettings::getScreenTopType() const {
    return m_screenTopType;
}

void PlayerSettings::setScreenTopType(QString type) {
    m_screenTopType = std::move(type);
}

QString PlayerSettings::getRandString() const {
    return m_randString;
}

void PlayerSettings::setRandString(QString text) {
    m_randString = std::move(text);
}

std::string PlayerSettings::getOSSAuthorizationInfo() const {
    return m_ossAuthorizationInfo;
}

void PlayerSettings::setOSSAuthorizationInfo(const std::string& info) {
    m_ossAuthorizationInfo = info;
}

std::string PlayerSettings::getRunningLogPath() const {
    return m_runningLogPath;
}

void PlayerSettings::setRunningLogPath(const std::string& path) {
    m_runningLogPath = path;
}

QString PlayerSettings::getVideoDecoder() const {
    return m_videoDecoder;
}

void PlayerSettings::setVideoDecoder(const QString& decoder) {
    m_videoDecoder = decoder;
}

QString PlayerSettings::getNtpServer() const {
    return m_ntpServer;
}

void PlayerSettings::setNtpServer(const QString& server) {
    m_ntpServer = server;
}

QString PlayerSettings::getGraphicsCard() const {
    return m_graphicsCard;
}

void PlayerSettings::setGraphicsCard(QString vendor) {
    m_graphicsCard = std::move(vendor);
}

QString PlayerSettings::getAPPName() const {
    // A fixed text, whatever the platform or program file.
    return QStringLiteral("Kinora.exe");
}

// Works in place in three steps: two pairs of Latin names are replaced by fixed texts, then the
// result must be an installed family, compared case-sensitively, or it becomes the fallback text,
// which is also what the third Latin name maps to. So "KaiTi" is mapped and then checked, and
// "Arial" on a system without it becomes the fallback.
void PlayerSettings::convertFontFamily(QString& family) {
    if (family == QLatin1String("SimSun")) {
        family = QStringLiteral("宋体");
    } else if (family == QLatin1String("KaiTi")) {
        family = QStringLiteral("楷体");
    }
    if (family == QLatin1String("Microsoft YaHei")) {
        family = QStringLiteral("微软雅黑");
    } else if (family == QLatin1String("STXihei")) {
        family = QStringLiteral("华文细黑");
    }
    // Qt aborts the process when the font database is asked for before a QGuiApplication.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        LOG_WARN("convertFontFamily: no QGuiApplication, {} is not checked against the fonts",
                 family.toStdString());
        return;
    }
    if (!QFontDatabase::families().contains(family, Qt::CaseSensitive)) {
        family = QStringLiteral("微软雅黑");
    }
}

QList<QString> PlayerSettings::getDeviceCard() {
    // Asks for the graphics devices below the default DRM root on every call; nothing is cached.
    return VideoDecoders::deviceCard(DisplayAdapters::defaultDrmRoot());
}

QList<QString> PlayerSettings::getVideoDecoders() {
    // The choice depends on the device model and the devices found; when it names a graphics card
    // that card is stored, otherwise the card stored before stays.
    VideoDecoders::Choice choice =
        VideoDecoders::choose(SystemCommonHelper::getInstance().getModel(), getDeviceCard());
    if (choice.graphicsCard) {
        setGraphicsCard(*choice.graphicsCard);
    }
    return choice.decoders;
}
