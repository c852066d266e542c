#include <gtest/gtest.h>

#include "mdk/urltext.h"

namespace {

TEST(UrlTextTest, UserInformationOfEveryUrlIsMasked) {
    struct Case {
        std::string text;
        std::string masked;
    };
    const Case cases[] = {
        {"rtsp://user:secret@cam.local/live", "rtsp://***@cam.local/live"},
        {"rtsp://user:p@ss@10.0.0.2:554/a?b=c", "rtsp://***@10.0.0.2:554/a?b=c"},
        {"Failed to open rtsp://admin:pw@cam/x. and http://u@h/ too",
         "Failed to open rtsp://***@cam/x. and http://***@h/ too"},
        {"http://host/path@not-user", "http://host/path@not-user"},
        {"rtsp://cam/live", "rtsp://cam/live"},
        {"no url here", "no url here"},
        {"://user:pw@host", "://user:pw@host"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mdk::maskUrlCredentials(c.text), c.masked) << c.text;
    }
}

}  // namespace
