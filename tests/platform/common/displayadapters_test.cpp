/*
 * Tests DisplayAdapters against DRM folder fixtures: one adapter per card, with PCI vendor and
 * device ids, driver, a description text and its connected outputs, in card-number order. It also
 * checks how unknown vendors are named and that no screens are listed without a GUI application.
 * drmFixture joins the fixtures directory given at build time with "/drm/" and a fixture name.
 * expectAdapters checks the count first, then compares each card's fields under a trace naming the
 * card.
 */
#include <common/displayadapters.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>

namespace {

QString drmFixture(const char* name) {
    return QStringLiteral(KINORA_FIXTURES_DIR "/drm/") + QString::fromLatin1(name);
}

struct ExpectedAdapter {
    const char* card;
    std::uint16_t vendorId;
    std::uint16_t deviceId;
    const char* driver;
    const char* description;
    QStringList outputs;
};

void expectAdapters(const QList<DisplayAdapter>& actual,
                    const std::vector<ExpectedAdapter>& expected) {
    // ASSERT in a void helper returns from the helper only. The size check is still needed because
    // it keeps the indexing below within range.
    ASSERT_EQ(actual.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].card);
        const DisplayAdapter& a = actual[static_cast<qsizetype>(i)];
        EXPECT_EQ(a.card, QString::fromLatin1(expected[i].card));
        EXPECT_EQ(a.vendorId, expected[i].vendorId);
        EXPECT_EQ(a.deviceId, expected[i].deviceId);
        EXPECT_EQ(a.driver, QString::fromLatin1(expected[i].driver));
        EXPECT_EQ(a.description, QString::fromLatin1(expected[i].description));
        EXPECT_EQ(a.outputs, expected[i].outputs);
    }
}

// Descriptions take the form vendor name, then [vendor:device] in hex, then the driver in
// brackets. Outputs sort by number, so DP-10 follows DP-2.
TEST(DisplayAdaptersTest, PciCardsCarryVendorIdsDriverAndAttachedDisplays) {
    // Disconnected and unknown connectors, render nodes and the version file are left out;
    // DP-2 comes before DP-10.
    expectAdapters(
        DisplayAdapters::adapters(drmFixture("intel_nvidia")),
        {
            {"card0", 0x8086, 0x3e92, "i915", "Intel [8086:3e92] (i915)", {"eDP-1"}},
            {"card1", 0x10de, 0x1f82, "nouveau", "NVIDIA [10de:1f82] (nouveau)", {"DP-2", "DP-10"}},
        });
    expectAdapters(DisplayAdapters::adapters(drmFixture("amd")),
                   {{"card0", 0x1002, 0x73bf, "amdgpu", "AMD [1002:73bf] (amdgpu)", {"HDMI-A-1"}}});
    expectAdapters(DisplayAdapters::adapters(drmFixture("intel")),
                   {{"card0", 0x8086, 0x4680, "i915", "Intel [8086:4680] (i915)", {}}});
}

TEST(DisplayAdaptersTest, CardsOutsidePciAreNamedByDriverOrCardInCardNumberOrder) {
    // Cards outside PCI have ids of 0. The description is the driver name, or the card name when
    // there is no driver. The cards are ordered by card number, so card2 comes before card10.
    expectAdapters(DisplayAdapters::adapters(drmFixture("soc")),
                   {
                       {"card2", 0, 0, "vc4-drm", "vc4-drm", {"HDMI-A-1"}},
                       {"card10", 0, 0, "", "card10", {}},
                   });
}

TEST(DisplayAdaptersTest, MissingDrmFolderGivesNoAdapter) {
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(DisplayAdapters::adapters(drmFixture("no_such_folder")).isEmpty());
}

TEST(DisplayAdaptersTest, OtherPciVendorsAreCalledPci) {
    // The decoder choice looks for vendor words in these texts, so an unknown vendor must
    // not produce one by accident.
    EXPECT_EQ(DisplayAdapters::vendorName(0x1af4), QStringLiteral("PCI"));
}

TEST(DisplayAdaptersTest, NoScreensWithoutAGuiApplication) {
    // These tests run without a QGuiApplication, so no screen names can be listed.
    EXPECT_TRUE(DisplayAdapters::screenNames().isEmpty());
}

}  // namespace
