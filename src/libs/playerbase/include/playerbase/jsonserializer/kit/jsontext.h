#pragma once

// Turning JSON text into records and back. Both wrappers catch every std::exception, log it,
// and answer false; nothing they run throws to the caller. Include only where records are
// read or written from text: this header pulls in the whole JSON library.

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include <common/logexcerpt.h>
#include <common/spdlogger.h>

#include "playerbase/playerbase_global.h"

namespace lw {

// How deeply arrays and objects of outside JSON text may nest.
inline constexpr int kMaxJsonDepth = 512;

// Parses outside JSON text (solution files, requests, stored settings; comments not accepted).
// Text whose arrays and objects nest deeper than kMaxJsonDepth levels is refused with the JSON
// library's parse error 101, as a syntax error is: the library parses any depth, but writing a
// value back to text, which several readers do with the members they keep as text, recurses
// once per level and would overflow the stack. Every parse of outside text goes through here.
PLAYERBASE_EXPORT nlohmann::json parseJson(const std::string& text);

// `text` with the values of secret members (passwords, tokens, keys, signatures) replaced by
// "***", so that a document can be logged. Works on any text, JSON or not.
PLAYERBASE_EXPORT std::string maskSecrets(const std::string& text);

// What a log line shows of outside text: its first bytes (logExcerpt) with the values of
// secret members masked.
PLAYERBASE_EXPORT std::string loggableText(const std::string& text);

// Parses `text` with parseJson and reads it into `record` with the record's reader.
// On failure logs "from_string: exception: {}. {}" with the message and the text as
// loggableText shows it, and answers false; the record keeps what was read before the failure.
template <class T>
bool from_string(const std::string& text, T& record) {
    try {
        const nlohmann::json j = parseJson(text);
        j.get_to(record);
        return true;
    } catch (const std::exception& e) {
        LOG_ERROR("from_string: exception: {}. {}", logExcerpt(e.what()), loggableText(text));
        return false;
    }
}

// Writes `record` with its writer as compact JSON text (UTF-8 kept) into `text`. On failure
// logs "to_string: exception: {}", leaves `text` empty and answers false.
template <class T>
bool to_string(const T& record, std::string& text) {
    try {
        nlohmann::json j;
        to_json(j, record);
        text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
        return true;
    } catch (const std::exception& e) {
        text.clear();
        LOG_ERROR("to_string: exception: {}", e.what());
        return false;
    }
}

}  // namespace lw
