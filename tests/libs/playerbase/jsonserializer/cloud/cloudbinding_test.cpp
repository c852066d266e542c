// What every record of the cloud binding and LAN control messages shares: its writer matches
// the hand-written document of its name, merges into or replaces its target as its kind says,
// and reads back what it wrote; its reader leaves a record alone for values that are not
// objects.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloudrecordtesting.h"
#include "support/jsontesting.h"

namespace {

using cloudtesting::document;
using cloudtesting::forEachCloudRecord;
using cloudtesting::Kind;
using cloudtesting::Reads;
using cloudtesting::sample;
using cloudtesting::view;
using cloudtesting::Writes;
using nlohmann::json;
using testsupport::written;

// These are the kinds whose writers produce a document of their own. Writes::Nothing must leave
// the target as it is, and Writes::None keeps a record out of the writer tests.
constexpr bool writes(Kind k) {
    return k.writes == Writes::Keys || k.writes == Writes::Replacing;
}

TEST(CloudBinding, WritersMatchTheirDocuments) {
    int checked = 0;
    // Each call gets a record type T, its Kind K and its document name; K is a template argument,
    // so if constexpr compiles only the branch that kind selects.
    forEachCloudRecord([&]<class T, Kind K>(const char* name) {
        if constexpr (writes(K)) {
            EXPECT_EQ(written(sample<T>()), document(name)) << name;
            ++checked;
        } else if constexpr (K.writes == Writes::Nothing) {
            // A writer of kind Nothing must leave the written value null.
            EXPECT_TRUE(written(sample<T>()).is_null()) << name;
        }
    });
    // The count pins how many writing records the table holds, so adding, dropping or
    // reclassifying one changes it.
    EXPECT_EQ(checked, 86);
}

TEST(CloudBinding, SomeWritersGiveExactCompactText) {
    const json texts = testsupport::loadFixture("cloud/binding/compact.json");
    int checked = 0;
    forEachCloudRecord([&]<class T, Kind K>(const char* name) {
        if constexpr (writes(K)) {
            // Only records named in compact.json are compared as text, where key order and spacing
            // count.
            if (texts.contains(name)) {
                EXPECT_EQ(written(sample<T>()).dump(), texts.at(name).get<std::string>()) << name;
                ++checked;
            }
        }
    });
    // Every entry of compact.json must belong to a writing record, or this count differs.
    EXPECT_EQ(checked, static_cast<int>(texts.size()));

    // Empty members are written too: empty texts, zeros, false and empty lists.
    EXPECT_EQ(written(lw::IdentifierList{}).dump(), R"({"identifierList":[]})");
    EXPECT_EQ(written(lw::PlaylistUrl{}).dump(), R"({"confUrl":"","jobUrl":"","planUrl":""})");
    EXPECT_EQ(written(lw::PelmorBindData{}).dump(), R"({"brandId":0,"groupId":0,"snList":[]})");
    EXPECT_EQ(written(lw::BindCommandReplyByIotContent{}).dump(),
              R"({"currentTime":"","taskArray":[]})");
    // Nested records are written in full as well, with keys in sorted order as nlohmann::json's
    // default object keeps them.
    EXPECT_EQ(written(lw::BindCommandReplyByIotTaskArray{}).dump(),
              R"({"action":0,"data":{"playerList":[],"token":""},"errorCode":0,"orderId":0,)"
              R"("status":0,"type":""})");
    EXPECT_EQ(written(lw::WsConfigReplyData{true, ""}).dump(),
              R"({"isSupportWebsocket":true,"websocketUrl":""})");
    EXPECT_EQ(written(lw::DeleteSolutionData{}).dump(), R"({"solutions":[]})");
    EXPECT_EQ(written(lw::Version4CS{}).dump(),
              R"({"aliasName":"","fpga":"","mac":"","mainVersion":"","model":"",)"
              R"("productName":"","registerAddress":""})");
}

TEST(CloudBinding, WritersMergeIntoOrReplaceTheirTarget) {
    forEachCloudRecord([&]<class T, Kind K>(const char* name) {
        if constexpr (K.writes != Writes::None) {
            SCOPED_TRACE(name);
            const T record = sample<T>();
            // One target already holds a key and one is not an object, so together they show
            // whether a writer merges, replaces or keeps.
            json object = json::parse(R"({"x": 1})");
            json array = json::parse("[1]");
            // Keys writers add their keys beside the existing "x".
            if constexpr (K.writes == Writes::Keys) {
                to_json(object, record);
                json expected = document(name);
                expected["x"] = 1;
                EXPECT_EQ(object, expected);
                try {
                    // On an array target, keyed assignment makes nlohmann::json throw type error
                    // 305.
                    to_json(array, record);
                    ADD_FAILURE() << "an array target was written";
                } catch (const json::type_error& e) {
                    EXPECT_EQ(std::string(e.what()),
                              "[json.exception.type_error.305] cannot use operator[] with a "
                              "string argument with array");
                }
            } else if constexpr (K.writes == Writes::Replacing) {
                // Replacing writers overwrite the target whole, whatever it held before.
                to_json(object, record);
                EXPECT_EQ(object, document(name));
                to_json(array, record);
                EXPECT_EQ(array, document(name));
            } else {
                // Nothing writers leave both targets untouched.
                to_json(object, record);
                EXPECT_EQ(object, json::parse(R"({"x": 1})"));
                to_json(array, record);
                EXPECT_EQ(array, json::parse("[1]"));
            }
        }
    });
}

TEST(CloudBinding, DocumentsReadAsTheirSamples) {
    int checked = 0;
    forEachCloudRecord([&]<class T, Kind K>(const char* name) {
        if constexpr (K.reads == Reads::Keys) {
            // readsBack excludes records whose reader does not take back every key of the
            // document.
            if (K.readsBack) {
                T record{};
                from_json(document(name), record);
                EXPECT_EQ(view(record), view(sample<T>())) << name;
                ++checked;
            }
        } else if constexpr (K.reads == Reads::Nothing) {
            // A Reads::Nothing reader must ignore both its own document and an object with common
            // keys, so the sample stays as it was.
            T record = sample<T>();
            from_json(document(name), record);
            from_json(json::parse(R"({"sn": "x", "name": "x", "version": 9})"), record);
            EXPECT_EQ(view(record), view(sample<T>())) << name;
        }
    });
    // This pins the count of records that read their documents back in full.
    EXPECT_EQ(checked, 88);
}

// Written, read into a fresh record and written again: the same record and the same text.
TEST(CloudBinding, RoundTripsKeepEveryMember) {
    int checked = 0;
    forEachCloudRecord([&]<class T, Kind K>(const char* name) {
        // Only records that read and write by keys and also read back fully take part in the round
        // trip.
        if constexpr (K.reads == Reads::Keys && writes(K)) {
            if (K.readsBack) {
                const json first = written(sample<T>());
                T again{};
                from_json(first, again);
                EXPECT_EQ(view(again), view(sample<T>())) << name;
                EXPECT_EQ(written(again).dump(), first.dump()) << name;
                ++checked;
            }
        }
    });
    EXPECT_EQ(checked, 72);
}

TEST(CloudBinding, ValuesThatAreNotObjectsChangeNoRecord) {
    forEachCloudRecord([&]<class T, Kind K>(const char* name) {
        if constexpr (K.reads != Reads::None) {
            // Only records flagged as ignoring non-objects are held to this. The five values cover
            // an array, a string, a number, a boolean and null.
            if (K.ignoresNonObjects) {
                for (const char* doc : {"[]", "\"x\"", "5", "true", "null"}) {
                    T record = sample<T>();
                    EXPECT_NO_THROW(from_json(json::parse(doc), record)) << name << " " << doc;
                    EXPECT_EQ(view(record), view(sample<T>())) << name << " " << doc;
                }
            }
        }
    });
}

// The records whose writers and readers do not bind the same keys.
TEST(CloudBinding, LossyRecordsReadBackWhatTheirReadersTake) {
    // This read starts from the sample, so any member the reader skips keeps the sample's value.
    const auto address = testsupport::read<lw::RegisterAddressData>(
        document("RegisterAddressData").dump(), sample<lw::RegisterAddressData>());
    EXPECT_EQ(view(address),
              view(lw::RegisterAddressData{"中国", "广东省", "深圳市", "南山区", "科技园一路1号"}));
    const auto freshAddress =
        testsupport::read<lw::RegisterAddressData>(document("RegisterAddressData").dump());
    // In a fresh record only the fifth part arrives, so the first four are not taken from the
    // document.
    EXPECT_EQ(view(freshAddress), view(lw::RegisterAddressData{"", "", "", "", "科技园一路1号"}));

    // The alias name and the address part survive; the other four parts are not written.
    const auto name = testsupport::read<lw::ChangeKinoraName>(
        written(sample<lw::ChangeKinoraName>()).dump(), sample<lw::ChangeKinoraName>());
    EXPECT_EQ(view(name), view(lw::ChangeKinoraName{"大堂", {"", "", "", "", "科技园一路1号"}}));

    // The source is written, never read.
    const auto login = testsupport::read<lw::LoginData>(document("LoginData").dump());
    EXPECT_EQ(view(login), view(lw::LoginData{"SN-1", "admin", "s3cret", 1, {0, 0}}));

    // "requestId" is written, never read.
    lw::PlayerListData list;
    list.requestId = 3;
    // The preset 3 survives the read, so the expected record takes the same value.
    lw::from_json(document("PlayerListData"), list);
    lw::PlayerListData expectedList = sample<lw::PlayerListData>();
    expectedList.requestId = 3;
    EXPECT_EQ(view(list), view(expectedList));

    // "errorCode" is never read, and a present "appliedInfos" resets the applied info.
    const auto response =
        testsupport::read<lw::SolutionStartResponse>(document("SolutionStartResponse").dump());
    lw::SolutionStartResponse expectedResponse = sample<lw::SolutionStartResponse>();
    // The expected record is the sample with those two members set to what the read leaves.
    expectedResponse.errorCode = 0;
    expectedResponse.appliedInfos = {};
    EXPECT_EQ(view(response), view(expectedResponse));
}

}  // namespace
