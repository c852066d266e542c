#include <gtest/gtest.h>

#include "lumoplayerjournal.h"
#include "startup.h"
#include "support/logcapture.h"

namespace {

TEST(StartupTest, AStartRecordThatCantBeWrittenEndsWithMinusOneBeforeAnyPlayer) {
    standin::clearCalls();
    testsupport::LogCapture log;
    StartSettings settings;
    settings.playData.planlistPath = "/solutions/\xff/planlist.json";  // not UTF-8
    settings.title = "Hall";

    EXPECT_EQ(runPlayer(settings), -1);
    EXPECT_TRUE(standin::calls().empty());
    // "/solutions/" fills indices 0 to 10, so 0xFF sits at index 11.
    EXPECT_TRUE(
        log.contains("to_string: exception: [json.exception.type_error.316] invalid "
                     "UTF-8 byte at index 11: 0xFF"))
        << log.text();
}

}  // namespace
