#pragma once

#include <string>

#include <common/common_global.h>

class COMMON_EXPORT CommonFunHelper {
public:
    // The MD5 digest of the text's bytes (UTF-8) as 32 lower-case hex characters.
    static std::string getMD5(const std::string& text);
};
