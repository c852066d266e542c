#pragma once

// The harness's output: one JSON object per line on standard output, written from any thread.
// Counts the signals it has written so that a script can wait for one.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <map>
#include <mutex>
#include <utility>

class Journal {
public:
    void write(const QJsonObject& entry);

    void signal(const QString& from, const QString& name, const QJsonArray& args);
    // `tag` (may be empty) is the command's own "tag", echoed so that a reader need not count
    // lines.
    void result(int line, const QString& tag, const QJsonValue& value);
    void error(int line, const QString& text);
    void log(const QString& level, const QString& text);
    void call(const QString& name, const QJsonArray& args);

    // How many times `name` has been written, from `from` (any sender when empty).
    int signalCount(const QString& name, const QString& from) const;
    int errorCount() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::pair<QString, QString>, int> m_signals;
    int m_errors = 0;
};
