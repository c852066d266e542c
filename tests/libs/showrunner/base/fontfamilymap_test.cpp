#include <gtest/gtest.h>

#include "base/fontfamilymap.h"

namespace {

class FontFamilyMapTest : public ::testing::Test {
protected:
    void SetUp() override { FontFamilyMap::instance().clear(); }
    void TearDown() override { FontFamilyMap::instance().clear(); }
};

TEST_F(FontFamilyMapTest, AnUnknownNameHasTheDefaultFamilyAndIsNotContained) {
    auto& map = FontFamilyMap::instance();
    EXPECT_FALSE(map.contains("HONOR Sans CN"));
    EXPECT_EQ(map.fontFamily("HONOR Sans CN"), "Alibaba PuHuiTi 2.0");
    EXPECT_FALSE(map.contains("HONOR Sans CN"));  // a lookup adds nothing
}

TEST_F(FontFamilyMapTest, ASecondInsertReplacesTheFamily) {
    auto& map = FontFamilyMap::instance();
    map.insert("brand.ttf", "Brand Sans");
    EXPECT_TRUE(map.contains("brand.ttf"));
    EXPECT_EQ(map.fontFamily("brand.ttf"), "Brand Sans");
    map.insert("brand.ttf", "Brand Sans 2");
    EXPECT_EQ(map.fontFamily("brand.ttf"), "Brand Sans 2");
    EXPECT_EQ(map.fontFamily("other.ttf"), "Alibaba PuHuiTi 2.0");
}

}  // namespace
