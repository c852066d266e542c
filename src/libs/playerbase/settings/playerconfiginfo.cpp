/*
 * Reads the application configuration once, at construction, and answers its texts; it also turns
 * the program's start with the user session on and off through an autostart desktop entry.
 * Construction derives the program folder from the program file path and parses "config/conf.ini"
 * there as JSON into an lw::configInfo, whose fields are copied into members; the process-wide
 * password digest and cipher key defaults change only when the file names other ones. Icon paths
 * are looked up beside the program, with built-in fallbacks, and the dump upload record gathers
 * host, system and version text.
 */
#include "playerbase/settings/playerconfiginfo.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QOperatingSystemVersion>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>

#include <nlohmann/json.hpp>

#include <common/spdlogger.h>

#include "playerbase/database/configdatabase.h"
#include "playerbase/device/systemcommonhelper.h"
#include "playerbase/jsonserializer/config/configrecords.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/session/taesclass.h"
#include "playerbase/settings/mainwindowsetting.h"

namespace {

const QString kDesktopEntryGroup = QStringLiteral("[Desktop Entry]");

QString autostartFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString autostartFile(const QString& entryName) {
    return autostartFolder() + QLatin1Char('/') + entryName + QStringLiteral(".desktop");
}

// The application configuration file of the program in `programDir`.
QString configFile(const QString& programDir) {
    return programDir + QStringLiteral("/config/conf.ini");
}

// The name of a program's autostart entry, written and checked alike: the program file's base
// name.
QString autostartEntryName(const QString& programFile) {
    // QFileInfo::baseName stops at the first dot, so "/opt/app/player.bin" gives "player"; an
    // empty program path gives an empty name, which the callers treat as no entry.
    return QFileInfo(programFile).baseName();
}

// Other_Control covers characters such as newline and tab; the entry is written line by line, so a
// newline in the path would split the Exec line.
bool hasControlCharacter(const QString& text) {
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) {
            return true;
        }
    }
    return false;
}

// The program as the Exec value of a desktop entry: one quoted argument (with '"', '`', '$'
// and '\' escaped inside the quotes), then the value's own escapes: '\' doubled, '%' doubled.
QString execValue(const QString& program) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // Doubling comes after quoting, so the escapes added above are doubled too: the path
    // /opt/my$app is first quoted as "/opt/my\$app" and this step turns it into "/opt/my\\$app".
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return quoted;
}

// The Exec value of an autostart entry as written in the file; empty when the file is missing,
// has none, or is marked Hidden (an entry switched off).
QString autostartExec(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QString exec;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // A group header switches reading on only for the [Desktop Entry] group, so keys of
            // any other group are skipped.
            inEntry = line == kDesktopEntryGroup;
            continue;
        }
        if (!inEntry) {
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            continue;
        }
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // Hidden=true ends the reading at once, even after an Exec was seen; a later Exec in the
        // group replaces an earlier one.
        if (key == QLatin1String("Hidden") && value == QLatin1String("true")) {
            return {};
        }
        if (key == QLatin1String("Exec")) {
            exec = value;
        }
    }
    return exec;
}

bool writeAutostartEntry(const QString& path, const QString& name, const QString& exec) {
    // Creates the autostart folder when needed; QSaveFile writes a temporary file, and commit
    // replaces the entry only when every write succeeded, so a failure leaves any old entry whole.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return false;
    }
    const QString entry = kDesktopEntryGroup + QStringLiteral("\nType=Application\nName=") + name +
                          QStringLiteral("\nExec=") + exec + QLatin1Char('\n');
    file.write(entry.toUtf8());
    return file.commit();
}

}  // namespace

// Without a QCoreApplication there is no program path: the folder stays empty, no configuration is
// read, icons fall back to built-in paths, autostart reads as off and is not changed.
PlayerConfigInfo& PlayerConfigInfo::getInstance() {
    static PlayerConfigInfo instance(QCoreApplication::instance() != nullptr
                                         ? QCoreApplication::applicationFilePath()
                                         : QString());
    return instance;
}

PlayerConfigInfo::PlayerConfigInfo(const QString& programFilePath)
    : m_programFile(programFilePath),
      m_programDir(programFilePath.isEmpty() ? QString()
                                             : QFileInfo(programFilePath).absolutePath()) {
    initConfig();
}

void PlayerConfigInfo::initConfig() {
    // The record starts with the log size and count, digest and key now in force, so the file
    // changes only those it names.
    lw::configInfo record;
    record.logFileSize = m_logFileSize;
    record.logFileCount = m_logFileCount;
    // The digest in force (the built-in one, or one a host set before) stays unless the file
    // names another.
    record.defaultPasswordDigest = ConfigDatabase::defaultAdminPasswordDigest();
    record.defaultCipherKey = TAesClass::defaultKey();

    QString text;
    if (readConfigFile(text)) {
        // A syntax error or a value of the wrong type ends the reading; what was read before it
        // is taken over all the same.
        try {
            lw::from_json(lw::parseJson(text.toStdString()), record);
        } catch (const std::exception& e) {
            LOG_ERROR("the application configuration {} could not be read whole: {}",
                      configFile(m_programDir).toStdString(), e.what());
        }
        // Also reached after a partial parse; when the file cannot be opened none of this runs and
        // every member keeps its initial value.
        m_appName = QString::fromStdString(record.appName);
        m_productName = QString::fromStdString(record.productName);
        m_externalName = QString::fromStdString(record.externalName);
        m_version = QString::fromStdString(record.version);
        m_style = QString::fromStdString(record.appStyle);
        m_copyright = QString::fromStdString(record.copyright);
        m_company = QString::fromStdString(record.company);
        m_companyUrl = QString::fromStdString(record.nimbexUrl);
        m_logFileSize = record.logFileSize;
        m_logFileCount = record.logFileCount;
        m_showUserGuide = record.showUserGuide;
        m_uploadDumpFile = record.uploadDumpFile;
        m_system = QString::fromStdString(record.system);
        // The setters run only for a different value, so a file repeating the defaults leaves the
        // process-wide digest and key untouched.
        if (record.defaultPasswordDigest != ConfigDatabase::defaultAdminPasswordDigest()) {
            ConfigDatabase::setDefaultAdminPasswordDigest(record.defaultPasswordDigest);
        }
        if (record.defaultCipherKey != TAesClass::defaultKey()) {
            TAesClass::setDefaultKey(record.defaultCipherKey);
        }
    }
}

// Appends to `text` rather than replacing it; false when there is no program folder or the file
// cannot be opened for reading.
bool PlayerConfigInfo::readConfigFile(QString& text) {
    if (m_programDir.isEmpty()) {
        return false;
    }
    QFile file(configFile(m_programDir));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    while (!file.atEnd()) {
        text += QString::fromUtf8(file.readLine());
    }
    return true;
}

// Answers m_programDir plus `relativePath` when that file opens for reading, else `fallback`: with
// folder "/opt/app", "/icon/main.ico" gives "/opt/app/icon/main.ico" if it is readable.
QString PlayerConfigInfo::besideProgram(const QString& relativePath,
                                        const QString& fallback) const {
    if (m_programDir.isEmpty()) {
        return fallback;
    }
    const QString path = m_programDir + relativePath;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? path : fallback;
}

QString PlayerConfigInfo::getAPPIcon() const {
    return besideProgram(QStringLiteral("/icon/main.ico"), m_appIcon);
}

QString PlayerConfigInfo::getAboutPixmap() const {
    return besideProgram(QStringLiteral("/icon/main.png"), m_aboutPixmap);
}

QString PlayerConfigInfo::getIdentifier() const {
    return m_productName + QLatin1Char('_') + m_system;
}

QString PlayerConfigInfo::getWindowsVersion() const {
    return QString::fromStdString(
        SystemCommonHelper::windowsName(QOperatingSystemVersion::current()));
}

QString PlayerConfigInfo::isWin32Orwin64() const {
    return SystemCommonHelper::nativeArchitectureBits();
}

void PlayerConfigInfo::disableWerFault() {
    // With IniFormat this writes an INI file in the user scope; sync flushes the two values to it
    // before returning.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Lumoworks"),
                       QStringLiteral("Kinora"));
    settings.beginGroup(QStringLiteral("Windows Error Reporting"));
    settings.setValue(QStringLiteral("DontShowUI"), 1);
    settings.setValue(QStringLiteral("Disabled"), 1);
    settings.endGroup();
    settings.sync();
}

bool PlayerConfigInfo::doesRunWithPowerUp() {
    const QString name = autostartEntryName(m_programFile);
    // True only when the entry file exists and its [Desktop Entry] group has a non-empty Exec
    // without Hidden=true.
    return !name.isEmpty() && !autostartExec(autostartFile(name)).isEmpty();
}

void PlayerConfigInfo::setRunWithPowerUp(bool autoStart) {
    const QString program = QDir::toNativeSeparators(m_programFile);
    const QString name = autostartEntryName(m_programFile);
    // Native separators make the path the form that is compared and written; an empty entry name
    // or a control character stops the call before any file is touched.
    if (name.isEmpty() || hasControlCharacter(program)) {
        LOG_WARN("setRunWithPowerUp: no usable program path: {}", program.toStdString());
        return;
    }
    const QString path = autostartFile(name);
    const QString oldExec = autostartExec(path);
    const QString newExec = autoStart ? execValue(program) : QString();

    const QByteArray line =
        "PlayerConfigInfo::setRunWithPowerUp bAutoStart: " + QByteArray(autoStart ? "1" : "0") +
        ", old: " + oldExec.toUtf8() + ", new: " + newExec.toUtf8() + "\n";
    std::fputs(line.constData(), stderr);

    // Turning on writes the same Exec text that autostartExec later reads back, so a repeated call
    // finds equal texts and writes nothing; turning off with no entry compares two empty texts and
    // returns too. An entry marked Hidden reads as empty, so turning on rewrites it without the
    // mark.
    if (oldExec == newExec) {
        return;
    }
    if (newExec.isEmpty()) {
        // Turning off deletes the entry file rather than marking it Hidden.
        QFile::remove(path);
    } else if (!writeAutostartEntry(path, name, newExec)) {
        LOG_WARN("setRunWithPowerUp: could not write {}", path.toStdString());
    }
}

QString PlayerConfigInfo::getIP() const {
    return MainWindowSetting::getInstance().getHostIP();
}

bool PlayerConfigInfo::readDumpFileInfo(const QString& path, QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        LOG_DEBUG("Open file: {} failed.", path.toStdString());
        return false;
    }
    while (!file.atEnd()) {
        text += QString::fromUtf8(file.readLine());
    }
    return true;
}

// Host, IP, name and system fields come from the running system and the configuration; only the
// version is read from the dump info file.
void PlayerConfigInfo::getDumpFileInfo(const QString& dumpInfoPath, UploadDumpFileInfo& info) {
    info.hostName = QHostInfo::localHostName().toStdString();
    info.ip = getIP().toStdString();
    info.appName = m_appName.toStdString();
    info.placeholder = "Unknown";
    info.osVersion = (QSysInfo::productType() + QSysInfo::productVersion()).toStdString();
    info.architecture = "x" + isWin32Orwin64().toStdString();

    QString text;
    const bool read = readDumpFileInfo(dumpInfoPath, text);
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    // The fourth line is taken only when the file was read and split into at least seven parts,
    // else the configured version. Empty parts are kept, so six lines each ending in a newline
    // give seven parts, the last one empty.
    info.version = (read && lines.size() >= 7 ? lines.at(3) : m_version).toStdString();
}
