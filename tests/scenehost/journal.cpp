/*
 * Turns each harness event into one compact JSON line on standard output and keeps, under one
 * mutex, tallies of written signals by name and sender and of errors, which the script runner
 * polls while it waits. Every entry point builds its object and passes it to write, which holds
 * the lock so that lines written through it from different threads do not interleave.
 */
#include "journal.h"

#include <QJsonDocument>

#include <cstdio>

void Journal::write(const QJsonObject& entry) {
    const QByteArray line = QJsonDocument(entry).toJson(QJsonDocument::Compact);
    // The lock covers the text, the newline and the flush, so a reader sees each entry whole as
    // soon as it is written.
    std::lock_guard lock(m_mutex);
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Journal::signal(const QString& from, const QString& name, const QJsonArray& args) {
    {
        std::lock_guard lock(m_mutex);
        ++m_signals[{name, from}];
    }
    write({{"event", "signal"}, {"from", from}, {"signal", name}, {"args", args}});
}

void Journal::result(int line, const QString& tag, const QJsonValue& value) {
    QJsonObject entry{{"event", "result"}, {"line", line}, {"value", value}};
    if (!tag.isEmpty()) {
        entry.insert("tag", tag);
    }
    write(entry);
}

void Journal::error(int line, const QString& text) {
    {
        std::lock_guard lock(m_mutex);
        ++m_errors;
    }
    write({{"event", "error"}, {"line", line}, {"text", text}});
}

void Journal::log(const QString& level, const QString& text) {
    write({{"event", "log"}, {"level", level}, {"text", text}});
}

void Journal::call(const QString& name, const QJsonArray& args) {
    write({{"event", "journal"}, {"call", name}, {"args", args}});
}

int Journal::signalCount(const QString& name, const QString& from) const {
    std::lock_guard lock(m_mutex);
    int count = 0;
    for (const auto& [key, n] : m_signals) {
        // An empty `from` matches any sender: with counts done/a = 2 and done/b = 1, this returns
        // 3 for an empty sender and 2 for "a".
        if (key.first == name && (from.isEmpty() || key.second == from)) {
            count += n;
        }
    }
    return count;
}

int Journal::errorCount() const {
    std::lock_guard lock(m_mutex);
    return m_errors;
}
