#include "playerbase/jsonserializer/kit/jsontext.h"

#include <array>
#include <cctype>
#include <string_view>

namespace lw {

namespace {

// Members whose values never reach a log line.
constexpr std::array<std::string_view, 14> kSecretKeys = {
    "password",         "token",        "secret",      "deviceSecret",
    "productSecret",    "clientSecret", "newPassword", "accessKeyId",
    "accessKeySecret",  "signature",    "sign",        "defaultPasswordDigest",
    "defaultCipherKey", "accessid"};

bool isSecretKey(std::string_view key) {
    for (const auto secret : kSecretKeys) {
        if (key == secret) {
            return true;
        }
    }
    return false;
}

// Index just past the string that opens at `pos` (a quote), or text.size() if unterminated.
std::size_t skipString(const std::string& text, std::size_t pos) {
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return text.size();
}

std::size_t skipSpace(const std::string& text, std::size_t pos) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) {
        ++pos;
    }
    return pos;
}

// The index of the first "[" or "{" that opens a level deeper than `limit`, or npos. Strings
// are skipped; nothing else is checked, which the parser does.
std::size_t tooDeepAt(const std::string& text, int limit) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            i = skipString(text, i) - 1;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

}  // namespace

nlohmann::json parseJson(const std::string& text) {
    const std::size_t at = tooDeepAt(text, kMaxJsonDepth);
    if (at != std::string::npos) {
        // The library counts bytes from 1.
        throw nlohmann::json::parse_error::create(
            101, at + 1, "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels",
            nullptr);
    }
    return nlohmann::json::parse(text, nullptr, true, false);
}

std::string maskSecrets(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] != '"') {
            out += text[pos++];
            continue;
        }
        // A quoted text: a member name when a colon follows it.
        const std::size_t end = skipString(text, pos);
        out.append(text, pos, end - pos);
        const std::string_view inner(text.data() + pos + 1, end > pos + 1 ? end - pos - 2 : 0);
        pos = end;
        std::size_t colon = skipSpace(text, pos);
        if (colon >= text.size() || text[colon] != ':' || !isSecretKey(inner)) {
            continue;
        }
        std::size_t valueStart = skipSpace(text, colon + 1);
        out.append(text, pos, valueStart - pos);
        std::size_t valueEnd = valueStart;
        if (valueStart < text.size() && text[valueStart] == '"') {
            valueEnd = skipString(text, valueStart);
            out += "\"***\"";
        } else {
            while (valueEnd < text.size() && text[valueEnd] != ',' && text[valueEnd] != '}' &&
                   text[valueEnd] != ']' &&
                   !std::isspace(static_cast<unsigned char>(text[valueEnd]))) {
                ++valueEnd;
            }
            if (valueEnd > valueStart) {
                out += "***";
            }
        }
        pos = valueEnd;
    }
    return out;
}

std::string loggableText(const std::string& text) {
    if (text.size() <= kLogExcerptBytes) {
        return maskSecrets(text);
    }
    const std::string shown = logExcerpt(text);
    // The cut text is masked without the mark of its length, which would otherwise count as
    // part of a secret cut short.
    const std::size_t mark = shown.rfind("... (");
    return maskSecrets(shown.substr(0, mark)) + shown.substr(mark);
}

}  // namespace lw
