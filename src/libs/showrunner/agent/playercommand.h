#pragma once

// The command door of the application object: a posted VEvent runs one command against the
// process's player manager, which the commands 0, 1 and 8 create when there is none yet. Written
// over the manager's type so that the door's rules can be checked against a journal of calls;
// GlobalApplication runs it with LumoPlayerManager.

#include <string>
#include <vector>

#include <QEvent>

#include <common/spdlogger.h>

#include "playerbase/device/jnihelper.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "showrunner/base/playdatainfo.h"
#include "showrunner/base/vevent.h"

namespace playercommand {

template <class Manager>
Manager& ensureManager(Manager*& manager) {
    if (manager == nullptr) {
        manager = new Manager;
    }
    return *manager;
}

// Runs the command `code` with its text. Results of the manager's operations are not used; a
// command that needs a manager while there is none is dropped (after its text was read).
template <class Manager>
void run(Manager*& manager, int code, const std::string& text) {
    switch (code) {
        case VEvent::kSetCfgInfo: {
            LOG_INFO("setCfgInfo, event data:{}", text);
            Manager& created = ensureManager(manager);
            lw::PlayerCfgInfo cfg;
            if (lw::from_string(text, cfg)) {
                LOG_INFO("setCfgInfo succeed");
                created.setCfgInfo(cfg);
            }
            JniHelper(nullptr).setInitState(1);
            break;
        }
        case VEvent::kCreatePlayer: {
            Manager& created = ensureManager(manager);
            LOG_INFO("createPlayer!");
            created.createPlayer();
            break;
        }
        case VEvent::kStartPlay: {
            lw::PlayDataInfo data;
            if (lw::from_string(text, data) && manager != nullptr) {
                LOG_INFO("startPlay!");
                // The parts of a multi-part programme, "extraList"; none when it is absent.
                std::vector<lw::PlayDataInfo> extraList;
                lw::from_string(text, extraList);
                manager->startPlay(data, extraList);
            }
            break;
        }
        case VEvent::kDestroyPlayer:
            LOG_INFO("destroyPlayer!");
            if (manager != nullptr) {
                manager->destroyPlayer();
            }
            break;
        case VEvent::kStartSpot: {
            lw::PlayDataInfo data;
            if (lw::from_string(text, data) && manager != nullptr) {
                LOG_INFO("startSpot!");
                manager->startSpot(data);
            }
            break;
        }
        case VEvent::kStopPlay:
            if (manager != nullptr) {
                manager->stopPlay();
            }
            break;
        case VEvent::kStopSpot:
            if (manager != nullptr) {
                manager->deleteSpot();
            }
            break;
        case VEvent::kUpdateMultiPart: {
            lw::PlayDataInfo data;
            if (lw::from_string(text, data) && manager != nullptr) {
                LOG_INFO("updateMultiPart!");
                manager->updateMultiPart(data);
            }
            break;
        }
        case VEvent::kStartMapping:
            ensureManager(manager).startMapping(false);
            break;
        case VEvent::kStopFixedPointPlay:
            if (manager != nullptr) {
                manager->stopFixedPointPlay();
            }
            break;
        default:
            // Any other code does nothing.
            break;
    }
}

// What the application object does with every event it is given before Qt's own handling:
// logs its type and, for a command, its text, and runs the command.
template <class Manager>
void handle(Manager*& manager, QEvent* event) {
    LOG_INFO("eventType:{}", static_cast<int>(event->type()));
    if (event->type() != VEvent::eventType) {
        return;
    }
    const auto* command = dynamic_cast<const VEvent*>(event);
    if (command == nullptr) {
        return;
    }
    LOG_INFO("event data:{}", command->getData());
    run(manager, command->getValue(), command->getData());
}

}  // namespace playercommand
