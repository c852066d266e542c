#include "playerbase/utilities/existhelper.h"

#include <algorithm>

#include <common/spdlogger.h>

namespace {

// Built when the library is loaded.
ExistHelper g_existHelper;

}  // namespace

ExistHelper& ExistHelper::getInstance() {
    return g_existHelper;
}

void ExistHelper::notify() {
    LOG_DEBUG("ExistHelper::notify m_bExist = true!");
    {
        // Raised under the lock, so that a waiter between its check and its sleep cannot miss
        // the wake-up.
        std::lock_guard lock(m_mutex);
        m_bExist.store(true);
    }
    m_condition.notify_all();
}

std::cv_status ExistHelper::wait_for(std::chrono::milliseconds timeout) {
    if (m_bExist.load()) {
        LOG_DEBUG("ExistHelper::wait_for:m_bExist:{}", m_bExist.load());
        return std::cv_status::no_timeout;
    }
    std::unique_lock lock(m_mutex);
    const bool raised = m_condition.wait_for(lock, std::max(timeout, std::chrono::milliseconds(0)),
                                             [this] { return m_bExist.load(); });
    return raised ? std::cv_status::no_timeout : std::cv_status::timeout;
}

bool ExistHelper::isExit() const {
    return m_bExist.load();
}
