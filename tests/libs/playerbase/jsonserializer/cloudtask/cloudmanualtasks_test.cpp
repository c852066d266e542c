/*
 * Checks the readers and writers of the manual brightness, volume and screen task messages against
 * golden documents and tables of cases. Brightness ratios arrive as text and are converted as
 * QString::toInt does, then written as floats, so a written brightness cannot be read back. Volume
 * ratios are numbers and do read back. Writers emit only the content's source and each item's
 * data, and reduced builds that shape from a golden document for comparison. Reading into a
 * content object appends to its task list, and items may be given as JSON text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include <QString>
#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudmanualtasks.h"

namespace {

using cloudtest::keysOf;
using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;
using Keys = std::set<std::string>;

using cloudtest::taskGolden;

// A request is written with its content alone, a task with its data alone.
json reduced(const json& document) {
    // Keeps source and, for each item, only its data key: an item with type, orderId, action and
    // data becomes one with data alone.
    json content = {{"source", document["content"]["source"]}, {"taskArray", json::array()}};
    for (json item : document["content"]["taskArray"]) {
        // Items given as a string hold JSON text and are parsed first, as the readers do.
        if (item.is_string()) {
            item = json::parse(item.get<std::string>());
        }
        content["taskArray"].push_back({{"data", item["data"]}});
    }
    return {{"content", content}};
}

TEST(CloudManualTasks, GoldenBrightnessRequestReadsTextRatiosAndWritesNumbers) {
    const json document = taskGolden("manualbrightness.json");
    lw::ManualBrightnessTaskRequest r;
    // The app set before the read is still there after it.
    r.app = "kept";
    from_json(document, r);
    EXPECT_EQ(r.app, "kept");
    ASSERT_EQ(r.content.taskArray.size(), 2u);
    EXPECT_EQ(r.content.taskArray[0].data.ratio, 80.0f);
    // 2^40 does not fit in 32 bits, so this shows that orderId keeps 64.
    EXPECT_EQ(r.content.taskArray[0].orderId, 1099511627776);
    EXPECT_EQ(r.content.taskArray[1].data.ratio, 0.0f);  // "80.5" is no whole number

    json expected = reduced(document);
    // The written ratios are the converted numbers, not the golden's text.
    expected["content"]["taskArray"][0]["data"]["ratio"] = 80.0;
    expected["content"]["taskArray"][1]["data"]["ratio"] = 0.0;
    const json out = written(r);
    EXPECT_EQ(out, expected);
    // is_number_float shows the ratio is written as a float rather than as an integer or text.
    EXPECT_TRUE(out["content"]["taskArray"][0]["data"]["ratio"].is_number_float());

    // A written brightness does not read back: the ratio is a number now.
    lw::ManualBrightnessTaskRequest back;
    // 302 is the type error the brightness reader raises for a numeric ratio.
    const testsupport::Failure failure = testsupport::readFailure(out.dump(), back);
    EXPECT_EQ(failure.id, 302);
    EXPECT_TRUE(failure.what.ends_with("type must be string, but is number")) << failure.what;
}

TEST(CloudManualTasks, GoldenVolumeAndScreenRequestsReadAndWriteBackReduced) {
    const json volumeDocument = taskGolden("manualvolume.json");
    lw::ManualVolumeTaskRequest volume;
    from_json(volumeDocument, volume);
    ASSERT_EQ(volume.content.taskArray.size(), 2u);
    EXPECT_EQ(volume.content.taskArray[0].orderId, 1099511627776);  // from text
    EXPECT_EQ(volume.content.taskArray[0].data.ratio, 0.5f);
    EXPECT_EQ(volume.content.taskArray[1].action, 1);
    EXPECT_EQ(volume.content.taskArray[1].data.ratio, 1.0f);
    json expectedVolume = reduced(volumeDocument);
    // Only the second ratio differs between the written form and the reduced golden; it is written
    // as 1.0.
    expectedVolume["content"]["taskArray"][1]["data"]["ratio"] = 1.0;
    EXPECT_EQ(written(volume), expectedVolume);
    lw::ManualVolumeTaskRequest volumeBack;
    from_json(written(volume), volumeBack);
    EXPECT_EQ(volumeBack.content.taskArray[0].data.ratio, 0.5f);  // a volume reads back

    const json screenDocument = taskGolden("manualscreen.json");
    lw::ManualScreenTaskRequest screen;
    from_json(screenDocument, screen);
    ASSERT_EQ(screen.content.taskArray.size(), 2u);  // every type is kept
    EXPECT_EQ(screen.content.taskArray[0].data.state, "CLOSE");
    EXPECT_EQ(screen.content.taskArray[1].type, "anything");
    EXPECT_EQ(written(screen), reduced(screenDocument));
    lw::ManualScreenTaskRequest screenBack;
    from_json(written(screen), screenBack);
    EXPECT_EQ(screenBack.content.taskArray[1].data.state, "OPEN");
    // type comes back empty because the writer leaves it out.
    EXPECT_EQ(screenBack.content.taskArray[1].type, "");
}

TEST(CloudManualTasks, BrightnessTextConvertsAsQtDoes) {
    // The expected value is whatever QString::toInt gives, and that is 0 when the text does not
    // convert, as the explicit checks below show for a decimal, an empty text and a value beyond
    // int.
    for (const char* text :
         {"80", " 80 ", "+80", "-3", "80.5", "8O", "", "99999999999", "2147483647", "0x10", "٣"}) {
        SCOPED_TRACE(text);
        // Starting from 55 shows that a failed conversion writes 0 rather than keeping the old
        // ratio.
        lw::ManualBrightnessData r{55.0f};
        from_json(json{{"ratio", text}}, r);
        EXPECT_EQ(r.ratio, static_cast<float>(QString::fromUtf8(text).toInt()));
    }
    const auto ratioOf = [](const char* text) {
        lw::ManualBrightnessData r{55.0f};
        from_json(json{{"ratio", text}}, r);
        return r.ratio;
    };
    EXPECT_EQ(ratioOf("80"), 80.0f);
    EXPECT_EQ(ratioOf("80.5"), 0.0f);
    EXPECT_EQ(ratioOf(""), 0.0f);
    // 99999999999 exceeds the int range toInt converts into, so the result is 0, not a clamped
    // value.
    EXPECT_EQ(ratioOf("99999999999"), 0.0f);
}

TEST(CloudManualTasks, ReaderTable) {
    const std::vector<ReadCase<lw::ManualBrightnessTask>> brightness = {
        {"ratio as number", R"({"data":{"ratio":80}})", 302, "type must be string, but is number"},
        {"orderId as text", R"({"data":{"ratio":"1"},"action":2,"orderId":"42"})", 302,
         "type must be number, but is string",
         [](const lw::ManualBrightnessTask& r) {
             // data and action are read before orderId fails, so they hold the document's values
             // while orderId stays 0.
             EXPECT_EQ(r.data.ratio, 1.0f);
             EXPECT_EQ(r.action, 2);
             EXPECT_EQ(r.orderId, 0);
         }},
        {"empty data zeroes the ratio", R"({"data":{}})", 0, "",
         [](const lw::ManualBrightnessTask& r) { EXPECT_EQ(r.data.ratio, 0.0f); },
         [](lw::ManualBrightnessTask& r) { r.data.ratio = 9.0f; }},
    };
    runReadCases(brightness);

    // Volume ratios are numbers: true reads as 1, text is refused, and a value beyond float range
    // is refused while the old ratio is kept. orderId may be text parsed by its leading digits, so
    // " -42abc" gives -42, while a boolean orderId is refused.
    const std::vector<ReadCase<lw::ManualVolumeTask>> volume = {
        {"ratio 0.5", R"({"data":{"ratio":0.5}})", 0, "",
         [](const lw::ManualVolumeTask& r) { EXPECT_EQ(r.data.ratio, 0.5f); }},
        {"ratio true", R"({"data":{"ratio":true}})", 0, "",
         [](const lw::ManualVolumeTask& r) { EXPECT_EQ(r.data.ratio, 1.0f); }},
        {"ratio as text", R"({"data":{"ratio":"50"}})", 302, "type must be number, but is string"},
        // A ratio beyond a float's range is refused; the task keeps the ratio it had.
        {"ratio 1e300", R"({"data":{"ratio":1e300}})", 302,
         "number 1e+300 is out of range of the member's float type",
         [](const lw::ManualVolumeTask& r) { EXPECT_EQ(r.data.ratio, 0.25f); },
         [](lw::ManualVolumeTask& r) { r.data.ratio = 0.25f; }},
        {"ratio -1e39", R"({"data":{"ratio":-1e39}})", 302,
         "number -1e+39 is out of range of the member's float type",
         [](const lw::ManualVolumeTask& r) { EXPECT_EQ(r.data.ratio, 0.25f); },
         [](lw::ManualVolumeTask& r) { r.data.ratio = 0.25f; }},
        {"orderId of digits", R"({"orderId":"1099511627776"})", 0, "",
         [](const lw::ManualVolumeTask& r) { EXPECT_EQ(r.orderId, 1099511627776); }},
        {"orderId of digits then letters", R"({"orderId":" -42abc"})", 0, "",
         [](const lw::ManualVolumeTask& r) { EXPECT_EQ(r.orderId, -42); }},
        {"orderId true", R"({"orderId":true})", 302, "type must be number, but is boolean"},
    };
    runReadCases(volume);

    // Screen tasks take orderId only as a number and state only as a string.
    const std::vector<ReadCase<lw::ManualScreenTask>> screen = {
        {"orderId as text", R"({"orderId":"7"})", 302, "type must be number, but is string"},
        {"state as number", R"({"data":{"state":1}})", 302, "type must be string, but is number"},
    };
    runReadCases(screen);

    // A state absent from the document keeps the value set up before the read.
    const std::vector<ReadCase<lw::ScreenStateBodyDataInfo>> states = {
        {"no state keeps it", R"({})", 0, "",
         [](const lw::ScreenStateBodyDataInfo& r) { EXPECT_EQ(r.state, "OPEN"); },
         [](lw::ScreenStateBodyDataInfo& r) { r.state = "OPEN"; }},
    };
    runReadCases(states);
}

// Text that stoll cannot parse throws std::invalid_argument or std::out_of_range, both
// logic_error, out of from_json rather than giving a 302 error.
TEST(CloudManualTasks, VolumeOrderIdTextErrors) {
    struct Case {
        const char* orderId;
        const char* message;
    };
    for (const Case& c : {Case{"abc", "invalid stoll argument"},
                          Case{"99999999999999999999", "stoll argument out of range"}}) {
        SCOPED_TRACE(c.orderId);
        lw::ManualVolumeTask r;
        r.orderId = 5;
        try {
            from_json(json{{"action", 3}, {"orderId", c.orderId}, {"type", "T"}}, r);
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // action is read before orderId fails and type after it, so action is 3, orderId keeps 5
        // and type stays empty despite "T".
        EXPECT_EQ(r.action, 3);
        EXPECT_EQ(r.orderId, 5);
        EXPECT_EQ(r.type, "");
    }
}

TEST(CloudManualTasks, ContentAppendsElementTextsOfEveryType) {
    const json content = taskGolden("manualscreen.json")["content"];
    lw::ManualScreenTaskContent r;
    from_json(content, r);
    from_json(content, r);
    // Two reads of the same two-item content give four, because the content reader appends rather
    // than replaces.
    EXPECT_EQ(r.taskArray.size(), 4u);
    lw::ManualBrightnessTaskContent text;
    // A task given as JSON text inside the array is parsed and read like an object item.
    from_json(json::parse(R"({"taskArray":["{\"data\":{\"ratio\":\"30\"}}"]})"), text);
    ASSERT_EQ(text.taskArray.size(), 1u);
    EXPECT_EQ(text.taskArray[0].data.ratio, 30.0f);
}

TEST(CloudManualTasks, Writers) {
    lw::ManualBrightnessTask task;
    task.type = "MANUAL_BRIGHTNESS";
    task.orderId = 3;
    task.data.ratio = 80.0f;
    // A task writes only its data; type and orderId are left out.
    EXPECT_EQ(written(task), json::parse(R"({"data":{"ratio":80.0}})"));
    EXPECT_EQ(keysOf(written(lw::ManualVolumeTaskRequest{})), Keys{"content"});
    EXPECT_EQ(written(lw::ManualScreenTaskContent{}),
              json::parse(R"({"source":{"type":0,"platform":0},"taskArray":[]})"));
    // The values land as environmentBrightness -4, type 2 and ratio 0.5, as the expected document
    // shows.
    const json state = written(lw::BrightnessCurrentStatusInfo{-4, 2, 0.5f});
    EXPECT_EQ(state, json::parse(R"({"environmentBrightness":-4,"type":2,"ratio":0.5})"));
    // 0.1f is widened to double when written, so the text shows the float's exact value rather
    // than 0.1.
    EXPECT_EQ(written(lw::BrightnessCurrentStatusInfo{0, 0, 0.1f})["ratio"].dump(),
              "0.10000000149011612");
}

}  // namespace
