#pragma once

// What the media kit opens. A media is a local file or a network stream: the path of a regular
// file, or an address of one of the network streaming schemes the player plays (rtsp, rtsps,
// rtmp, rtmps, http, https, udp, rtp, srt). Everything else libmpv and libavformat would open
// is refused: filter graphs and devices (av://, lavf://, ffmpeg://), file descriptors,
// standard input, EDL, memory and file:// addresses, devices, FIFOs and folders.

#include <string>
#include <string_view>

#include "mdk/mdk_global.h"

namespace mdk {

// True when `text` holds "://": an address, not a path.
MDK_EXPORT bool isAddress(std::string_view text);

// True when `text` is an address "scheme://…" of one of the network streaming schemes above,
// the scheme in any letter case.
MDK_EXPORT bool isNetworkStreamUrl(std::string_view text);

// Why the kit does not open `source` (a path or an address, UTF-8); empty when it opens it.
// Any text holding "://" is an address; any other text a path, which must name a regular file
// (links followed).
MDK_EXPORT std::string mediaSourceRefusal(const std::string& source);

// The libavformat protocols a network stream may use: its own and those it carries (TCP, TLS,
// UDP, RTP, the proxy and the decryption of HLS). Given to libavformat as its whitelist.
MDK_EXPORT const char* networkProtocolWhitelist();

}  // namespace mdk
