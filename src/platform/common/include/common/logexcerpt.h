#pragma once

// What the log shows of a long text. Text that comes from outside the program (documents,
// messages, replies of peers) is logged as an excerpt of at most kLogExcerptBytes; the logger
// cuts every message at kMaxLogMessageBytes the same way, so that no line outgrows a log file.

#include <cstddef>
#include <string>
#include <string_view>

#include <common/common_global.h>

inline constexpr std::size_t kLogExcerptBytes = 256;
inline constexpr std::size_t kMaxLogMessageBytes = 64 * 1024;

// `text` when it is at most `limit` bytes long; otherwise its first bytes, up to `limit` and
// never in the middle of a UTF-8 character, followed by "... (<size> bytes)".
COMMON_EXPORT std::string logExcerpt(std::string_view text, std::size_t limit = kLogExcerptBytes);
