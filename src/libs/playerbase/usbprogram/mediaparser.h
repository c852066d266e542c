#pragma once

// Reads a USB flash-drive programme request and puts its media into play order.

#include <vector>

#include <QString>

#include "playerbase/jsonserializer/model/programrecords.h"

// Media named with a three-digit prefix ("001 intro.mp4", "002.jpg") play in the order of that
// number, ahead of the others; media without one keep the order in which the request lists
// them. Holds no state.
class MediaParser {
public:
    // Reads `text` (the JSON text of a request) into `program` and orders its media. A text
    // that can't be read is only logged; the media list then keeps what it held, since the
    // reader replaces it whole and reads it last.
    void parser(const QString& text, lw::UDeviceProgram& program);

    // Orders `mediaLists` in place: entries whose name matches the prefix pattern go first,
    // by their prefix number; the rest follow in their present order.
    void sort(std::vector<lw::MediaLists>& mediaLists);
};
