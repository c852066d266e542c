#include "mdk/mediasource.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace mdk {

namespace {

constexpr std::string_view kSchemeEnd = "://";
constexpr std::array<std::string_view, 9> kStreamSchemes = {
    "rtsp", "rtsps", "rtmp", "rtmps", "http", "https", "udp", "rtp", "srt"};

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool isAddress(std::string_view text) {
    return text.find(kSchemeEnd) != std::string_view::npos;
}

bool isNetworkStreamUrl(std::string_view text) {
    const std::size_t end = text.find(kSchemeEnd);
    if (end == std::string_view::npos || end + kSchemeEnd.size() == text.size()) {
        return false;
    }
    const std::string_view scheme = text.substr(0, end);
    return std::any_of(kStreamSchemes.begin(), kStreamSchemes.end(), [&](std::string_view allowed) {
        return equalIgnoringCase(scheme, allowed);
    });
}

std::string mediaSourceRefusal(const std::string& source) {
    if (source.empty()) {
        return "no media given";
    }
    if (isAddress(source)) {
        return isNetworkStreamUrl(source) ? std::string()
                                          : "not an address of a network streaming scheme";
    }
    if (source == "-") {
        return "standard input is not a media";
    }
    struct stat status {};
    if (::stat(source.c_str(), &status) != 0) {
        return "no such file";
    }
    if (!S_ISREG(status.st_mode)) {
        return "not a regular file";
    }
    return {};
}

const char* networkProtocolWhitelist() {
    return "http,https,httpproxy,tcp,tls,udp,rtp,srtp,rtmp,rtmps,srt,crypto";
}

}  // namespace mdk
