#pragma once

// Tables of the cloud record tests: a read case (document, starting record, expected error or
// check), the loop that shows a non-object value changes nothing, and the key set of a
// written object.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/jsontesting.h"

namespace cloudtest {

// A pushed task document of tests/fixtures/cloud/tasks/.
inline nlohmann::json taskGolden(const std::string& name) {
    return testsupport::loadFixture("cloud/tasks/" + name);
}

using nlohmann::json;

// One row: `doc` read into a record prepared by `start`; `error` is the JSON library's error id
// (0: the read succeeds) and `message` the end of its text; `check` looks at the record after.
template <class T>
struct ReadCase {
    const char* name;
    const char* doc;
    int error = 0;
    const char* message = "";
    std::function<void(const T&)> check = nullptr;
    std::function<void(T&)> start = nullptr;
};

template <class T>
void runReadCases(const std::vector<ReadCase<T>>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        T record{};
        if (c.start) {
            c.start(record);
        }
        const testsupport::Failure failure = testsupport::readFailure(c.doc, record);
        EXPECT_EQ(failure.id, c.error) << failure.what;
        if (c.error != 0) {
            EXPECT_TRUE(failure.what.ends_with(c.message)) << failure.what;
        }
        if (c.check) {
            c.check(record);
        }
    }
}

// Reading [], "x", 5, true or null into `record` (already filled) changes nothing it writes
// and throws nothing.
template <class T>
void expectNonObjectsChangeNothing(const T& record) {
    json before;
    to_json(before, record);
    for (const char* doc : {"[]", "\"x\"", "5", "true", "null", "[{\"app\": \"a\"}]"}) {
        T copy = record;
        EXPECT_EQ(testsupport::readFailure(doc, copy).id, 0) << doc;
        json after;
        to_json(after, copy);
        EXPECT_EQ(after, before) << doc;
    }
}

inline std::set<std::string> keysOf(const json& j) {
    std::set<std::string> keys;
    for (const auto& item : j.items()) {
        keys.insert(item.key());
    }
    return keys;
}

// The error a writer raises on `target`, or id 0.
template <class T>
testsupport::Failure writeFailure(json target, const T& record) {
    try {
        to_json(target, record);
    } catch (const json::exception& e) {
        return {e.id, e.what()};
    }
    return {};
}

}  // namespace cloudtest
