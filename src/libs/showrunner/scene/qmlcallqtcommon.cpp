/*
 * Implements the scene's native service calls, mostly as thin forwards to the global player
 * configuration, the player settings, the font map, the paginator and Qt's time-zone and file
 * APIs. The two process-wide texts live in one function-local static struct. Every reader and
 * writer takes that struct's mutex, so the native setters and the scene's getters may run on
 * different threads.
 */
#include "scene/qmlcallqtcommon.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>
#include <mutex>

#include <common/spdlogger.h>

#include "base/fontfamilymap.h"
#include "base/globalplayercfg.h"
#include "playerbase/settings/playersettings.h"
#include "scene/richtextpaginator.h"

namespace {

// Shared by every instance; C++ guarantees that concurrent first calls to sharedTexts initialise
// it exactly once.
struct SharedTexts {
    std::mutex mutex;
    std::string rightMenuContent;
    std::string fightTimeId;
};

SharedTexts& sharedTexts() {
    static SharedTexts texts;
    return texts;
}

}  // namespace

QmlCallQtCommon::QmlCallQtCommon(QObject* parent) : QObject(parent) {}

void QmlCallQtCommon::setRightMenuContent(const std::string& text) {
    SharedTexts& texts = sharedTexts();
    std::lock_guard lock(texts.mutex);
    if (texts.rightMenuContent != text) {
        texts.rightMenuContent = text;
    }
}

void QmlCallQtCommon::setFightTimeId(const std::string& id) {
    SharedTexts& texts = sharedTexts();
    std::lock_guard lock(texts.mutex);
    texts.fightTimeId = id;
}

QString QmlCallQtCommon::getFightTimeId() {
    SharedTexts& texts = sharedTexts();
    std::lock_guard lock(texts.mutex);
    return QString::fromStdString(texts.fightTimeId);
}

bool QmlCallQtCommon::isSync() {
    return GlobalPlayerCfg::instance().isSyncPlay();
}

bool QmlCallQtCommon::isOverLength() {
    return GlobalPlayerCfg::instance().isOverLength();
}

QString QmlCallQtCommon::jsonToXml(QString paragraph, QString attrs, int width, int height) {
    return RichTextPaginator::paginate(paragraph, attrs, width, height);
}

bool QmlCallQtCommon::isDstZone(QString strZone) {
    // This identifier is looked up under its older alias.
    if (strZone == QStringLiteral("America/Argentina/Buenos_Aires")) {
        strZone = QStringLiteral("America/Buenos_Aires");
    }
    const QDateTime utcNow = QDateTime::currentDateTimeUtc();
    const QTimeZone zone(strZone.toLatin1());
    if (!zone.isValid()) {
        LOG_ERROR("DigitalClock zone is invalid,{}", strZone.toStdString());
        return utcNow.isDaylightTime();
    }
    return utcNow.toTimeZone(zone).isDaylightTime();
}

bool QmlCallQtCommon::isFileExist(QString fileStr) {
    return QFileInfo::exists(fileStr);
}

QString QmlCallQtCommon::initMouseRightContext() {
    {
        SharedTexts& texts = sharedTexts();
        std::lock_guard lock(texts.mutex);
        // A non-empty stored text wins; the lock is released before the settings are read.
        if (!texts.rightMenuContent.empty()) {
            LOG_INFO("QmlCallQtCommon::initMouseRightContext {}", texts.rightMenuContent);
            return QString::fromStdString(texts.rightMenuContent);
        }
    }
    const QString language = PlayerSettings::getInstance().getLanguage();
    const char* word = "Hide";
    if (language == QStringLiteral("zh-CN")) {
        word = "隐藏";
    } else if (language == QStringLiteral("ES")) {
        word = "Ocultar";
    } else if (language == QStringLiteral("KR") || language == QStringLiteral("KP")) {
        word = "숨기기";
    } else if (language == QStringLiteral("JP")) {
        word = "非表示";
    } else if (language == QStringLiteral("FR")) {
        word = "Cacher";
    }
    // The chosen word still passes through the translator under context QmlCallQtCommon, so an
    // installed translation can replace it; with none, the word comes back unchanged.
    return QCoreApplication::translate("QmlCallQtCommon", word);
}

bool QmlCallQtCommon::needUseVlc() {
    const QString card = PlayerSettings::getInstance().getGraphicsCard();
    LOG_INFO("PlayerSettings::getInstance().getGraphicsCard:{}", card.toStdString());
    // Only an exact match of the graphics-card setting to this one value answers true.
    return card == QStringLiteral("AMD");
}

QString QmlCallQtCommon::createUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Only the top-left corner of the configured layout rectangle is used.
QPoint QmlCallQtCommon::getWindowOffset() {
    const lw::LayoutRect rect = GlobalPlayerCfg::instance().getRect();
    return QPoint(rect.x, rect.y);
}

QString QmlCallQtCommon::getMachineType() {
    return QString::fromStdString(GlobalPlayerCfg::instance().getMachineType());
}

QString QmlCallQtCommon::getFilePathByAllmediaPath(QString fileName, QStringList mediaPath) {
    // Sorting and removing duplicates fixes the order, so when several folders hold the file the
    // alphabetically last wins: folders b and a both holding it give b.
    std::sort(mediaPath.begin(), mediaPath.end());
    mediaPath.erase(std::unique(mediaPath.begin(), mediaPath.end()), mediaPath.end());
    QString result;
    for (const QString& folder : mediaPath) {
        if (QFileInfo::exists(folder + QLatin1Char('/') + fileName)) {
            result = folder;
        }
    }
    LOG_INFO("QmlCallQtCommon::mediaPath {}", result.toStdString());
    return result;
}

QString QmlCallQtCommon::getFontName(QString fontFileName) {
    return FontFamilyMap::instance().fontFamily(fontFileName);
}

QRect QmlCallQtCommon::getTextRect(QFont font, QString str, int pixelSize) {
    // A non-positive size keeps the font's own size.
    if (pixelSize > 0) {
        font.setPixelSize(pixelSize);
    }
    return QFontMetrics(font).boundingRect(str);
}
