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

TEST(UrlTextTest, LoggedSourcesAreMaskedAndCut) {
    const std::string longPath = "/media/" + std::string(300, 'a') + ".mp4";
    // "é" is two bytes: the cut at byte 200 would fall inside the one that starts at 199.
    const std::string accented = std::string(199, 'x') + "\u00e9\u00e9";
    const std::string secret = "rtsp://admin:" + std::string(250, 's') + "@cam/live";
    struct Case {
        std::string source;
        std::string logged;
    };
    const Case cases[] = {
        {"rtsp://user:pw@cam/live", "rtsp://***@cam/live"},
        {longPath, longPath.substr(0, 200) + "\u2026 (311 bytes)"},
        {accented, std::string(199, 'x') + "\u2026 (203 bytes)"},
        {secret, "rtsp://***@cam/live"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mdk::sourceForLog(c.source), c.logged) << c.source;
    }
}

}  // namespace
