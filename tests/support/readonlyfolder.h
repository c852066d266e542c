#pragma once

// A folder in which the test process can make no file, whoever runs the test: without write
// permission for an ordinary user, marked immutable for root (whom permission bits don't bind;
// the flag binds root too). Undone when it goes, so that the temporary folder around it can be
// removed.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>

namespace testsupport {

// Sets or clears the immutable flag of a file or folder (which binds root too); false when the
// file system does not keep the flag.
inline bool setImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

class ReadOnlyFolder {
public:
    // Makes the folder `path` and takes the right to write in it away.
    explicit ReadOnlyFolder(const QString& path) : m_path(path) {
        if (!QDir().mkpath(path)) {
            return;
        }
        if (::geteuid() != 0) {
            m_readOnly = ::chmod(QFile::encodeName(path).constData(), 0555) == 0;
        } else {
            m_immutable = setImmutable(m_path, true);
        }
    }
    ~ReadOnlyFolder() {
        if (m_readOnly) {
            ::chmod(QFile::encodeName(m_path).constData(), 0755);
        }
        if (m_immutable) {
            setImmutable(m_path, false);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether the right to write was taken away (the file system may not keep the flag).
    bool active() const { return m_readOnly || m_immutable; }
    // The folder, ending with "/".
    QString path() const { return m_path.endsWith('/') ? m_path : m_path + '/'; }

private:
    QString m_path;
    bool m_readOnly = false;
    bool m_immutable = false;
};

}  // namespace testsupport
