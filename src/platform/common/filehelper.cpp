#include "common/filehelper.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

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

bool FileHelper::makePrivateDir(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const QString folder = QString::fromStdString(path);
    const QFileInfo info(folder);
    if (!QDir().mkpath(info.absolutePath())) {
        LOG_ERROR("makePrivateDir: can't create folder {}", info.absolutePath().toStdString());
        return false;
    }
    // Made with its mode, so that it is never open to others, not even for a moment.
    if (::mkdir(path.c_str(), 0700) == 0) {
        // The mask may have taken bits away; the folder is new and ours, it gets exactly these.
        if (::chmod(path.c_str(), 0700) != 0) {
            LOG_WARN("makePrivateDir: can't set the mode of {}: {}", path, std::strerror(errno));
        }
        return true;
    }
    if (errno != EEXIST) {
        LOG_ERROR("makePrivateDir: can't create folder {}: {}", path, std::strerror(errno));
        return false;
    }
    if (!QFileInfo(folder).isDir()) {
        LOG_ERROR("makePrivateDir: {} is not a folder", path);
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
