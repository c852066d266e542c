#pragma once

#include <mutex>

#include <QSqlDatabase>
#include <QString>

// The connections to the configuration database file.
//
// Qt lets a connection be used only on the thread that made it, so every thread gets its own
// connection to the one file, registered under a name of its own ("lumoconfig-<thread id>")
// and removed when the thread ends. Statements of the configuration database run under
// mutex(), so that writes never overlap and a read-then-write step sees no other writer in
// between.
//
// The file and its folder are kept private to their owner: the file is created 0600 (and set
// so when it exists), its folder is made 0700 by PlayerPath.
class ConfigConnection {
public:
    // PlayerPath::getdbPath() followed by "/lumoconfigdatabase.db".
    static QString databaseFile();

    // The calling thread's connection, opened; a closed handle when the file can't be opened.
    static QSqlDatabase database();

    // Whether the calling thread's connection is open (nothing is opened).
    static bool isOpen();
    // The name under which the calling thread's connection is registered.
    static QString connectionName();

    // Closes and removes the calling thread's connection (done by itself when the thread
    // ends); the next database() call opens a new one.
    static void closeThreadConnection();

    // Held by every operation of the configuration database that runs statements on it.
    static std::recursive_mutex& mutex();

    // Makes `path` readable and writable by its owner only, creating an empty file when it
    // doesn't exist. Answers whether the file exists afterwards (a file whose permissions
    // can't be changed is logged).
    static bool makePrivateFile(const QString& path);

    // Makes the folder `path` accessible to its owner only (when it exists).
    static bool makePrivateFolder(const QString& path);
};
