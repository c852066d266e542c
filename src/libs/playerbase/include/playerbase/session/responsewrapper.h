#pragma once

#include <cstdint>
#include <string>

#include <QMetaType>

#include "playerbase/playerbase_global.h"

// A response as the response queue holds it, under its id.
class PLAYERBASE_EXPORT ResponseWrapper {
public:
    // An empty text, numbers 0.
    ResponseWrapper();
    ResponseWrapper(const ResponseWrapper& other);
    ResponseWrapper& operator=(const ResponseWrapper& other);
    ~ResponseWrapper();

    std::string responseText;
    std::int32_t id = 0;
    std::int32_t valueA = 0;
    std::int32_t valueB = 0;
};

Q_DECLARE_METATYPE(ResponseWrapper)
