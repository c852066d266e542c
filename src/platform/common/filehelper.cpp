#include "common/filehelper.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "common/spdlogger.h"

bool FileHelper::checkDir(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const QString folder = QString::fromStdString(path);
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        LOG_ERROR("checkDir: can't create folder {}", path);
        return false;
    }
    return true;
}

std::string FileHelper::getFileMD5Code(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_ERROR("getFileMD5Code: can't open {}: {}", path, file.errorString().toStdString());
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file)) {
        LOG_ERROR("getFileMD5Code: can't read {}: {}", path, file.errorString().toStdString());
        return {};
    }
    return hash.result().toHex().toStdString();
}
