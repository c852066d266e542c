/*
 * Checks that failed cloud reads are logged with every listed secret replaced by "***". Each Case
 * pairs a lambda that calls lw::from_string into a fresh object with a document that fails to
 * read. It also names the raw secret texts that must be missing from the captured log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "playerbase/jsonserializer/cloud/cloudcomponents.h"
#include "playerbase/jsonserializer/cloud/cloudoss.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "support/logcapture.h"

// A cloud document that fails to read is logged with its secrets masked: the request's token,
// the authorisation's access id and signature, the upload grant's access key id.

namespace {

// secrets holds the exact texts that must not appear anywhere in the log for this case.
struct Case {
    const char* name;
    std::function<bool(const std::string&)> read;
    std::string doc;
    std::vector<std::string> secrets;
};

TEST(CloudSecrets, FailedReadsLogMaskedSecrets) {
    const std::vector<Case> cases = {
        {"request header token",
         [](const std::string& text) {
             lw::ComponentsRequest r;
             return lw::from_string(text, r);
         },
         R"({"app": "nimbex", "content": {"header": {"token": "t0ps3cret", "identifier": 5}}})",
         {"t0ps3cret"}},
        {"authorisation reply",
         [](const std::string& text) {
             lw::OSSAuthorizationResponse r;
             return lw::from_string(text, r);
         },
         R"({"status": [0], "data": {"accessid": "LTAI-ACCESS-ID", "signature": "SIGNATURE-VALUE",
             "expire": 1765532400}})",
         {"LTAI-ACCESS-ID", "SIGNATURE-VALUE"}},
        {"upload grant",
         [](const std::string& text) {
             lw::UploadOSSInfoResponse r;
             return lw::from_string(text, r);
         },
         R"({"data": {"accessKeyId": "STS-KEY-ID", "signature": "c2ln"}, "status": [true]})",
         {"STS-KEY-ID", "c2ln"}},
    };
    // The same checks run for every case: the read fails, the exception line and the mask appear,
    // and no listed secret does.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so one case's log cannot satisfy or spoil another's checks.
        testsupport::LogCapture log;
        EXPECT_FALSE(c.read(c.doc));
        EXPECT_TRUE(log.contains("from_string: exception:")) << log.text();
        EXPECT_TRUE(log.contains("***")) << log.text();
        for (const std::string& secret : c.secrets) {
            EXPECT_FALSE(log.contains(secret)) << log.text();
        }
    }
}

// maskSecrets works on the JSON text itself. The lower-case key accessid is masked, host is kept,
// and the compact layout of the text is unchanged.
TEST(CloudSecrets, LowerCaseAccessIdIsMasked) {
    EXPECT_EQ(lw::maskSecrets(R"({"accessid":"abc","host":"h"})"),
              R"({"accessid":"***","host":"h"})");
}

}  // namespace
