/*
 * Hides the user information of URLs in text before it is logged, and shortens long sources for a
 * log line. maskUrlCredentials walks the text from one "://" to the next, and sourceForLog masks
 * first and then cuts at kLoggedSourceBytes.
 */
#include "mdk/urltext.h"

#include <cctype>

namespace mdk {

namespace {

constexpr std::size_t kLoggedSourceBytes = 200;

bool isSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::string maskUrlCredentials(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t sep = text.find("://", pos);
        if (sep == std::string::npos) {
            break;
        }
        // A URL needs a scheme right before its "://".
        if (sep == 0 || !isSchemeChar(text[sep - 1])) {
            // With no scheme character before it, the text is copied through the "://" and the
            // search goes on after it, so " ://a@b" stays as it is.
            out.append(text, pos, sep + 3 - pos);
            pos = sep + 3;
            continue;
        }
        const std::size_t authority = sep + 3;
        // The authority ends at the first '/', '?', '#' or white space; user information is
        // what comes before its last '@'.
        std::size_t end = authority;
        std::size_t at = std::string::npos;
        while (end < text.size() && text[end] != '/' && text[end] != '?' && text[end] != '#' &&
               std::isspace(static_cast<unsigned char>(text[end])) == 0) {
            if (text[end] == '@') {
                at = end;
            }
            ++end;
        }
        out.append(text, pos, authority - pos);
        if (at != std::string::npos) {
            out += "***";
            pos = at;
        } else {
            pos = authority;
        }
    }
    out.append(text, pos, std::string::npos);
    return out;
}

std::string sourceForLog(const std::string& source) {
    const std::string masked = maskUrlCredentials(source);
    if (masked.size() <= kLoggedSourceBytes) {
        return masked;
    }
    std::size_t cut = kLoggedSourceBytes;
    // masked[cut] exists because the size is above the limit. Backing off while it is a
    // continuation byte leaves cut at a lead byte, which substr then leaves out.
    while (cut > 0 && (static_cast<unsigned char>(masked[cut]) & 0xC0) == 0x80) {
        --cut;  // not inside a UTF-8 sequence
    }
    // The byte count is that of the unmasked source.
    return masked.substr(0, cut) + "\u2026 (" + std::to_string(source.size()) + " bytes)";
}

}  // namespace mdk
