/*
 * Builds the page-play-time JSON and video positions from a TaskFacts snapshot by asking each
 * video item for its position. The box swaps the whole snapshot under a mutex, so readers keep the
 * facts they took.
 */
#include "node/pagefacts.h"

#include <QVariant>

#include <nlohmann/json.hpp>

#include <common/spdlogger.h>

#include "node/scenecontract.h"

std::string pagePlayTimeText(std::int32_t total, int position) {
    nlohmann::ordered_json j;
    j["pageTotal"] = total;
    j["videoProcess"] = position;
    return j.dump();
}

int askVideoPosition(QObject* item) {
    if (item == nullptr) {
        return 0;
    }
    LOG_INFO("VBaseMedia getVideoPosition");
    // A reply that does not convert to an int reads as 0, the same as having no video position.
    return scenecontract::ask(item, scenecontract::getVideoPosition).toInt();
}

namespace {

int regionPosition(const std::vector<SceneItemRef>& items) {
    for (const auto& item : items) {
        const int position = askVideoPosition(item.get());
        if (position != 0) {
            return position;
        }
    }
    return 0;
}

std::string pageText(const PageFact& page) {
    LOG_DEBUG("VPage::getPagePlayTime()");
    int position = -1;
    if (page.videoCount > 0) {
        for (const auto& region : page.regionVideoItems) {
            const int answer = regionPosition(region);
            // The last region with a non-zero answer wins; if none answers, the position stays -1.
            if (answer != 0) {
                position = answer;
            }
        }
    }
    // A page with two or more videos always reports -1 as its position; a page without videos
    // keeps the -1 set above.
    const std::string text = pagePlayTimeText(page.pageTotal, page.videoCount <= 1 ? position : -1);
    LOG_DEBUG("The pageInfo is {}", text);
    return text;
}

}  // namespace

std::string composePagePlayTime(const TaskFacts& facts) {
    if (facts.empty() || facts.back().empty()) {
        return {};
    }
    return pageText(facts.back().back());
}

int composeVideoPosition(const TaskFacts& facts) {
    for (const auto& pageList : facts) {
        for (const auto& page : pageList) {
            for (const auto& region : page.regionVideoItems) {
                const int position = regionPosition(region);
                if (position != 0) {
                    return position;
                }
            }
        }
    }
    return 0;
}

void TaskFactsBox::publish(TaskFacts facts) {
    // The new facts are built outside the lock, and the old snapshot lives on for any reader still
    // holding it.
    auto next = std::make_shared<const TaskFacts>(std::move(facts));
    std::lock_guard lock(m_mutex);
    m_facts = std::move(next);
}

std::shared_ptr<const TaskFacts> TaskFactsBox::snapshot() const {
    std::lock_guard lock(m_mutex);
    return m_facts;
}
