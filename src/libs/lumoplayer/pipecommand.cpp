/*
 * Control-pipe message text becomes a PipeCommand or a MonitorRequest. Both public parsers share
 * one template. It cuts the text at its first NUL, parses it with lw::parseJson and hands the tree
 * to the matching from_json. Any std::exception raised on the way becomes a false answer carrying
 * its message. The from_json overloads read each field through readValue.
 */
#include "lumoplayer/pipecommand.h"

#include <exception>

#include <playerbase/jsonserializer/kit/bindingkit.h>

namespace {

using lw::bind::readValue;

template <class Record>
bool parseText(const std::string& text, Record& record, std::string& error) {
    try {
        // find answers npos when there is no NUL, and substr(0, npos) keeps the whole text.
        const nlohmann::json j = lw::parseJson(text.substr(0, text.find('\0')));
        from_json(j, record);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace

void from_json(const nlohmann::json& j, PipeCommand& command) {
    readValue(j, "key", command.key);
    // Without a "value" member only the key is read and the switch is skipped.
    const nlohmann::json* value = lw::bind::member(j, "value");
    if (value == nullptr) {
        return;
    }
    switch (command.key) {
        case 1:
            readValue(j, "value", command.playText);
            break;
        case 5:
            readValue(j, "value", command.monitorText);
            break;
        case 7:
            readValue(j, "value", command.visible);
            break;
        case 9:
            readValue(j, "value", command.topStyle);
            break;
        case 11:
            // For the rectangle the fields come from the nested object, not from the message
            // itself.
            readValue(*value, "x", command.rect.x);
            readValue(*value, "y", command.rect.y);
            readValue(*value, "width", command.rect.width);
            readValue(*value, "height", command.rect.height);
            break;
        default:
            break;
    }
}

void from_json(const nlohmann::json& j, MonitorRequest& request) {
    readValue(j, "jsonFilePath", request.jsonFilePath);
    readValue(j, "jsonKey", request.jsonKey);
    readValue(j, "width", request.width);
    readValue(j, "height", request.height);
}

bool parsePipeText(const std::string& text, PipeCommand& record, std::string& error) {
    return parseText(text, record, error);
}

bool parsePipeText(const std::string& text, MonitorRequest& record, std::string& error) {
    return parseText(text, record, error);
}
