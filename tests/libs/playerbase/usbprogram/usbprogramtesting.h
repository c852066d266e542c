#pragma once

// Helpers shared by the USB programme tests: file bytes, digests made outside the code under
// test, and the files of a folder.

#include <string>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace usbtesting {

// The source file of a template, as it lies in the tree.
inline QString templateSource(const QString& name) {
    return QStringLiteral(KINORA_FIXTURES_DIR "/../../src/libs/playerbase/usbprogram/template/") +
           name;
}

// The five file names of a programme, sorted.
inline QStringList programFiles() {
    QStringList names{"planlist.json", "playlist0.json", "play_solution.json",
                      "playSolutionRelation.json", "schedule_constraint.json"};
    names.sort();
    return names;
}

inline QByteArray bytesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline std::string md5Hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString();
}

// The digest the md5sum tool gives for the file.
inline std::string md5sumOf(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("md5sum"), {path});
    EXPECT_TRUE(process.waitForFinished(30000)) << path.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().left(32).toStdString();
}

// Whether the cmp tool finds the two files byte-identical.
inline bool cmpSame(const QString& a, const QString& b) {
    QProcess process;
    process.start(QStringLiteral("cmp"), {a, b});
    EXPECT_TRUE(process.waitForFinished(30000)) << a.toStdString();
    EXPECT_EQ(process.readAllStandardError().toStdString(), "");
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The names of the files and folders in `folder`, sorted; empty for a missing folder.
inline QStringList entriesOf(const QString& folder) {
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    return names;
}

}  // namespace usbtesting
