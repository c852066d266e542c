#pragma once

// Small helpers shared by the record-binding tests: read a record from JSON text, write one
// to a JSON value, catch the JSON library's error, and load a fixture document.

#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace testsupport {

using nlohmann::json;

// `record` after its reader ran over `doc`.
template <class T>
T read(const std::string& doc, T record = T{}) {
    from_json(json::parse(doc), record);
    return record;
}

// What the record's writer produces.
template <class T>
json written(const T& record) {
    json j;
    to_json(j, record);
    return j;
}

// The JSON library's error raised while reading, or id 0 when the read succeeded.
struct Failure {
    int id = 0;
    std::string what;
};

template <class T>
Failure readFailure(const std::string& doc, T& record) {
    try {
        from_json(json::parse(doc), record);
    } catch (const json::exception& e) {
        return {e.id, e.what()};
    }
    return {};
}

// One row of a table of failing reads: a name, the deferred read, the message expected.
struct FailureCase {
    const char* name;
    std::function<Failure()> read;
    const char* message;
};

// A read of `doc` into a copy of `record`, run when the table is walked.
template <class T>
std::function<Failure()> failingRead(T record, const char* doc) {
    return [record, doc]() mutable { return readFailure(doc, record); };
}

// The path of a file below tests/fixtures.
inline std::string fixturePath(const std::string& relative) {
    return std::string(KINORA_FIXTURES_DIR) + "/" + relative;
}

// A JSON document below tests/fixtures.
inline json loadFixture(const std::string& relative) {
    std::ifstream in(fixturePath(relative));
    EXPECT_TRUE(in.good()) << relative;
    return json::parse(in);
}

}  // namespace testsupport
