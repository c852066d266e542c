#pragma once

#include <string>

#include "mdk/mdk_global.h"

namespace mdk {

// `text` with the user information of every URL in it ("scheme://user:password@host…")
// replaced by "***", so that it can be logged: "rtsp://user:secret@cam/live" becomes
// "rtsp://***@cam/live". Text without such a URL comes back unchanged.
MDK_EXPORT std::string maskUrlCredentials(const std::string& text);

// A media source as it may be logged: its credentials masked, and, when it is longer than
// 200 bytes, its first 200 bytes followed by "… (N bytes)".
MDK_EXPORT std::string sourceForLog(const std::string& source);

}  // namespace mdk
