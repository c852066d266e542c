#pragma once

// The text of a file, for tests that read what a program wrote (its log, a README).

#include <QFile>
#include <QString>

namespace testsupport {

// The file's text as UTF-8; empty when it cannot be read.
inline QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace testsupport
