/*
 * Creates folders, either plain or open to their owner only, and computes a file's MD5 digest. The
 * functions share no state and may be called in any order.
 */
#include "common/filehelper.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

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
    // Both checks must pass, so a path that ends up existing as something other than a folder is
    // refused too.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        LOG_ERROR("checkDir: can't create folder {}", path);
        return false;
    }
    return true;
}

bool FileHelper::makePrivateDir(const std::string& path, std::string* reason) {
    const auto fail = [reason](std::string why) {
        if (reason != nullptr) {
            *reason = std::move(why);
        }
        return false;
    };
    if (path.empty()) {
        return fail("no folder given");
    }
    const std::filesystem::path folder(path);
    std::error_code error;
    // The path is made absolute first so that a bare name such as "logs" still has a parent, the
    // working folder. Only the parents are created here; the last part is made by mkdir with its
    // own mode.
    const std::filesystem::path parent = std::filesystem::absolute(folder, error).parent_path();
    if (!error && !parent.empty()) {
        std::filesystem::create_directories(parent, error);
    }
    // The error may come from absolute() or from create_directories().
    if (error) {
        return fail(error.message());
    }
    // Made with its mode, so that it is never open to others, not even for a moment.
    if (::mkdir(path.c_str(), 0700) == 0) {
        // The mask may have taken bits away; the folder is new and ours, it gets exactly these.
        if (::chmod(path.c_str(), 0700) != 0) {
            LOG_WARN("makePrivateDir: can't set the mode of {}: {}", path, std::strerror(errno));
        }
        return true;
    }
    // EEXIST means something is already at the path: a folder is accepted with its mode untouched,
    // anything else is refused.
    if (errno != EEXIST) {
        return fail(std::strerror(errno));
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return fail("it is not a folder");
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
    // Reads the whole file through the device; false when a read fails part way.
    if (!hash.addData(&file)) {
        LOG_ERROR("getFileMD5Code: can't read {}: {}", path, file.errorString().toStdString());
        return {};
    }
    // The 16 digest bytes become 32 hex characters.
    return hash.result().toHex().toStdString();
}
