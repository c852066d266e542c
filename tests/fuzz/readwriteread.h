#pragma once

// The oracle of the cloud fuzz targets that read records through lw::from_string: the read must
// let nothing out (from_string catches every std::exception), and a record with both a reader
// and a writer must give the same text when written, read and written again.

#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/cloudrequestfuzzing.h"
#include "playerbase/jsonserializer/kit/jsontext.h"

namespace cloudfuzzing {

// Reads `text` into a fresh record; where the record has a writer (found by argument-dependent
// lookup, so the record headers may come after this one), writes it, reads that text
// into another fresh record and writes it again: both texts must be the same.
template <class Record>
Outcome readWriteRead(const std::string& text) {
    Outcome outcome;
    Record record{};
    outcome.read = lw::from_string(text, record);
    if constexpr (requires(nlohmann::json & j, const Record& r) { to_json(j, r); }) {
        if (!outcome.read) {
            return outcome;
        }
        std::string first;
        if (!lw::to_string(record, first)) {
            return outcome;
        }
        Record again{};
        std::string second;
        outcome.stable =
            lw::from_string(first, again) && lw::to_string(again, second) && first == second;
    }
    return outcome;
}

using Reader = Outcome (*)(const std::string&);

}  // namespace cloudfuzzing
