#include "playerbase/database/dbhelper.h"

#include <mutex>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <common/spdlogger.h>

#include "database/configconnection.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/utilities/playerpath.h"

namespace {

// The copy's folder in the terminal data tree below the user's data folder; it is not created
// here.
const QString kCopyFolder = QStringLiteral("/sdcard/lumo/orvane_terminal/log");
const QString kCopyFileName = QStringLiteral("/lumoconfigdatabase.db");

struct CopyTexts {
    const char* oldPath;
    const char* oldExists;
    const char* newPath;
    const char* newExists;
    const char* removing;
    const char* result;
};

constexpr CopyTexts kAutoBindTexts{"auto bind move db,old path={}",
                                   "auto bind move db,old exist={}",
                                   "auto bind move db,newDbPath path={}",
                                   "auto bind move db,newDbPath has db={}",
                                   "auto bind move db,log dir has db,first delete this db",
                                   "auto bind move db,move result={}"};

constexpr CopyTexts kUpdateTexts{"move db,old path={}",
                                 "move db,old exist={}",
                                 "move db,newDbPath path={}",
                                 "move db,newDbPath has db={}",
                                 "move db,log dir has db,first delete this db",
                                 "move db,move result={}"};

void copyDatabase(const CopyTexts& texts) {
    const QString source = ConfigConnection::databaseFile();
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + kCopyFolder;
    const QString target = folder + kCopyFileName;

    const bool sourceExists = QFile::exists(source);
    const bool targetExists = QFile::exists(target);
    LOG_DEBUG(fmt::runtime(texts.oldPath), source.toStdString());
    LOG_DEBUG(fmt::runtime(texts.oldExists), sourceExists);
    LOG_DEBUG(fmt::runtime(texts.newPath), target.toStdString());
    LOG_DEBUG(fmt::runtime(texts.newExists), targetExists);

    // No statement writes to the database while it is copied.
    std::lock_guard lock(ConfigConnection::mutex());
    if (targetExists && sourceExists) {
        LOG_DEBUG(fmt::runtime(texts.removing));
        QFile::remove(target);
    }
    bool copied = false;
    if (ConfigConnection::makePrivateFolder(folder)) {
        copied = QFile::copy(source, target) &&
                 QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    LOG_DEBUG(fmt::runtime(texts.result), copied);
}

}  // namespace

DbHelper::DbHelper(QObject* parent) : QObject(parent) {}

DbHelper::~DbHelper() = default;

void DbHelper::copyOldDb() {
    copyDatabase(kAutoBindTexts);
}

void DbHelper::updateDbAfterUpdateprog() {
    copyDatabase(kUpdateTexts);
}

void DbHelper::backupBindData(std::string data) {
    const QString path = PlayerPath::getInstance().getBindingInfoPath();
    LOG_INFO("BindOperation::tokenReponse bindingInfoPath={}", path.toStdString());
    if (!QFile::exists(path)) {
        LOG_INFO("BindOperation::tokenReponse auto bindingInfo.json not exists ");
        return;
    }
    ConfigConnection::makePrivateFolder(QFileInfo(path).absolutePath());
    // The new text goes into a file of its own beside the backup, which replaces the backup
    // only once it is written whole: a crash or a full disk leaves the earlier backup as it was.
    QSaveFile file(path);
    const bool opened = file.open(QIODevice::WriteOnly);
    LOG_INFO("BindOperation::tokenReponse auto bindingInfo.json create ");
    if (!opened) {
        return;
    }
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    LOG_INFO("BindOperation::tokenReponse auto bindingInfo.json write data={}",
             lw::loggableText(data));
    const QByteArray text =
        QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size())).toUtf8();
    // A write that fails on its way to the disk is caught here: commit() would not see it.
    if (file.write(text) != text.size() || !file.flush()) {
        file.cancelWriting();
    }
    if (!file.commit()) {
        LOG_WARN("BindOperation::tokenReponse bindingInfo.json kept as it was: {}",
                 file.errorString().toStdString());
    }
}
