/*
 * Checks how VerifyTopicReply is written and how its secret fields are hidden in text form.
 * reply() builds a reply with every member set, including request and order ids of 2^40 and a
 * status of -1. One test compares the reply's JSON with the full expected document. The other
 * turns it into text with to_string and checks that maskSecrets replaces the secret and sign
 * values with "***" while keeping other text such as the task type.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudtopicreply.h"
#include "playerbase/jsonserializer/kit/jsontext.h"

namespace {

using cloudtest::keysOf;
using nlohmann::json;
using testsupport::written;
using Keys = std::set<std::string>;

lw::VerifyTopicReply reply() {
    lw::VerifyTopicReply r;
    r.app = "nimbex";
    r.command = 7;
    r.requestId = 1099511627776;
    r.contentType = 1;
    r.content.source = {1, 2};
    // The item's members are listed in the order type, orderId, action, status and data {secret,
    // sign}, as the expected JSON below shows.
    r.content.taskArray.push_back(
        {"VERIFY_TOPIC", 1099511627776, 1, -1, {"DEVICE-SECRET-VALUE", "SIGN-VALUE"}});
    return r;
}

TEST(CloudTopicReply, WritesEveryKey) {
    const json j = written(reply());
    EXPECT_EQ(j, json::parse(R"({"app":"nimbex","command":7,"requestId":1099511627776,
        "contentType":1,"content":{"source":{"type":1,"platform":2},"taskArray":[
        {"type":"VERIFY_TOPIC","orderId":1099511627776,"action":1,"status":-1,
         "data":{"secret":"DEVICE-SECRET-VALUE","sign":"SIGN-VALUE"}}]}})"));
    EXPECT_EQ(keysOf(j["content"]["taskArray"][0]),
              (Keys{"action", "data", "orderId", "status", "type"}));

    // A default reply still writes its content, with a zeroed source and an empty taskArray.
    const json empty = written(lw::VerifyTopicReply{});
    EXPECT_EQ(empty["content"],
              json::parse(R"({"source":{"type":0,"platform":0},"taskArray":[]})"));
}

TEST(CloudTopicReply, MaskedTextHidesSecretAndSign) {
    std::string text;
    // to_string reports success through its return value and fills the text passed to it.
    ASSERT_TRUE(lw::to_string(reply(), text));
    const std::string masked = lw::maskSecrets(text);
    EXPECT_NE(masked.find(R"("secret":"***")"), std::string::npos) << masked;
    EXPECT_NE(masked.find(R"("sign":"***")"), std::string::npos) << masked;
    EXPECT_EQ(masked.find("DEVICE-SECRET-VALUE"), std::string::npos) << masked;
    EXPECT_EQ(masked.find("SIGN-VALUE"), std::string::npos) << masked;
    EXPECT_NE(masked.find("VERIFY_TOPIC"), std::string::npos) << masked;
}

}  // namespace
