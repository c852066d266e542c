/*
 * Keeps one process-wide fight-time id text, replaced under a mutex so any thread may set it.
 */
#include "qmlcallqtcommon.h"

#include <mutex>

namespace {

std::mutex& fightTimeMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& fightTimeId() {
    static std::string id;
    return id;
}

}  // namespace

void QmlCallQtCommon::setFightTimeId(const std::string& id) {
    std::lock_guard lock(fightTimeMutex());
    fightTimeId() = id;
}
