#pragma once

// How the cloud requests and reports bind their envelope, shared by the family binders:
//
//   request  {app, command, content, contentType, requestId}
//   content  {body, header, method, url}
//
// A request reads "app" as text, "command" and "contentType" as 32-bit enumeration values
// (numbers only; "command" widened with its sign), "content" into a fresh content that then
// replaces the member whole, and "requestId" as a 32-bit integer widened with its sign (a few
// requests read it in 64 bits). A content reads "body" and "header" into fresh records and
// "method" and "url" as text. Writers set every key on the target. Internal to the binders.

#include <cstdint>
#include <string>
#include <utility>

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"
#include "playerbase/jsonserializer/message/messagebase.h"

namespace lw::cloud {

using json = nlohmann::json;

// How wide a request reads its "requestId": 32 bits (booleans as 0 or 1) widened with its
// sign, or all 64 bits from numbers only. Writers always write all 64 bits.
enum class RequestIdWidth { Widened32, Full64 };

void readRequestId(const json& j, std::int64_t& out, RequestIdWidth width);

// "contentType" and "requestId", which every envelope request reads after its content.
void readRequestTail(const json& j, BaseRequest& r, RequestIdWidth width);

// "app" and "command".
void readRequestHead(const json& j, BaseRequest& r);

// The envelope request in its usual key order: "app", "command", "content", "contentType",
// "requestId".
template <class Request>
void readRequest(const json& j, Request& r, RequestIdWidth width = RequestIdWidth::Widened32) {
    readRequestHead(j, r);
    bind::readValue(j, g_jContent, r.content);
    readRequestTail(j, r, width);
}

// "app", "command", "contentType" and "requestId" of the base, then "content".
template <class Request>
void writeRequest(json& j, const Request& r) {
    j[g_jApp] = r.app;
    j[g_jCommand] = r.command;
    j[g_jContentType] = r.contentType;
    j[g_jRequestId] = r.requestId;
    j[g_jContent] = r.content;
}

// "method" and "url" of the base.
void readContentTexts(const json& j, BaseRequestContent& c);

// The envelope content in its usual key order: "body", "header", "method", "url".
template <class Content>
void readContent(const json& j, Content& c) {
    bind::readValue(j, g_jBody, c.body);
    bind::readValue(j, g_jHeader, c.header);
    readContentTexts(j, c);
}

template <class Content>
void writeContent(json& j, const Content& c) {
    j[g_jUrl] = c.url;
    j[g_jMethod] = c.method;
    j[g_jHeader] = c.header;
    j[g_jBody] = c.body;
}

// "app", "command", "contentType" and "requestId" of a pushed device task's request, each read
// as it stands.
inline void readTaskRequestBase(const json& j, BaseRequest& r) {
    bind::readValue(j, g_jApp, r.app);
    bind::readValue(j, g_jCommand, r.command);
    bind::readEnumValue(j, g_jContentType, r.contentType);
    bind::readValue(j, g_jRequestId, r.requestId);
}

// A pushed task's content: "source", then its task items as an array (empty when none).
template <class Content>
void writeTaskContent(json& j, const Content& c) {
    j[g_jSource] = c.source;
    j[g_jTaskArray] = json::array();
    for (const auto& task : c.taskArray) {
        j[g_jTaskArray].push_back(task);
    }
}

// A list (std::list or std::vector) of records in the replacing form: the value must be an
// array; every element is read into a fresh record (an element that is not an object stays
// fresh); the finished list replaces the member.
template <class List>
void readRecordList(const json& j, const std::string& key, List& out) {
    if (const json* v = bind::member(j, key)) {
        if (!v->is_array()) {
            bind::throwTypeError(*v, "array");
        }
        List list;
        for (const auto& element : *v) {
            typename List::value_type item{};
            from_json(element, item);
            list.push_back(std::move(item));
        }
        out = std::move(list);
    }
}

// A list of texts in the replacing form: an array of JSON strings only.
template <class List>
void readTextList(const json& j, const std::string& key, List& out) {
    if (const json* v = bind::member(j, key)) {
        if (!v->is_array()) {
            bind::throwTypeError(*v, "array");
        }
        List list;
        for (const auto& element : *v) {
            std::string text;
            bind::convert(element, text);
            list.push_back(std::move(text));
        }
        out = std::move(list);
    }
}

// A list of records in the appending form: element texts from getStringsFromKey, each parsed
// (depth-bounded) and read into a fresh record appended to what the list holds.
template <class List>
void appendLenientRecords(const json& j, const std::string& key, List& out) {
    for (const auto& text : getStringsFromKey(j, key)) {
        const json parsed = parseJson(text);
        typename List::value_type item{};
        from_json(parsed, item);
        out.push_back(std::move(item));
    }
}

// The appending form that keeps only the elements whose "type" is exactly `type`: the others
// are read and dropped without a message.
template <class List>
void appendLenientRecordsOfType(const json& j, const std::string& key, const std::string& type,
                                List& out) {
    for (const auto& text : getStringsFromKey(j, key)) {
        const json parsed = parseJson(text);
        typename List::value_type item{};
        from_json(parsed, item);
        if (item.type == type) {
            out.push_back(std::move(item));
        }
    }
}

}  // namespace lw::cloud
