#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QMetaType>

#include "playerbase/playerbase_global.h"

// An outstanding request of the player, as the request queue holds it. The callbacks are
// carried with every copy and never called here.
class PLAYERBASE_EXPORT RequestWrapper {
public:
    // Empty texts and callbacks, numbers 0; draws no sequence number.
    RequestWrapper();
    // Draws the next number of the process-wide sequence: 101, 102, ... up to 1,000,000, then
    // 100 again. Safe from any thread: no two constructions ever get the same number, and none is
    // skipped.
    RequestWrapper(long long id, int value, const std::string& text);
    RequestWrapper(const RequestWrapper& other);
    RequestWrapper& operator=(const RequestWrapper& other);
    ~RequestWrapper();

    std::string firstText;
    std::string text;
    std::int32_t value = 0;
    std::int64_t sequence = 0;
    std::int64_t id = 0;
    std::function<void()> firstCallback;
    std::function<void()> secondCallback;
    std::function<void()> thirdCallback;
};

Q_DECLARE_METATYPE(RequestWrapper)
