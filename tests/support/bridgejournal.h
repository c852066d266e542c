#pragma once

// Records what the platform bridge is told while it exists: one (operation, argument) entry per
// notification, in the order they came, from any thread. Removes the observer when it goes.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "playerbase/device/jnihelper.h"

namespace testsupport {

class BridgeJournal {
public:
    using Entry = std::pair<std::string, std::string>;

    BridgeJournal() {
        JniHelper::setObserver([this](const QString& operation, const QString& argument) {
            std::lock_guard lock(m_mutex);
            m_entries.emplace_back(operation.toStdString(), argument.toStdString());
        });
    }
    ~BridgeJournal() {
        JniHelper::setObserver({});
        JniHelper::setDeviceAnswers({});
    }

    // What the bridge's device queries answer while the journal exists.
    void setAnswers(const JniHelper::DeviceAnswers& answers) {
        JniHelper::setDeviceAnswers(answers);
    }
    BridgeJournal(const BridgeJournal&) = delete;
    BridgeJournal& operator=(const BridgeJournal&) = delete;

    std::vector<Entry> entries() const {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

}  // namespace testsupport
