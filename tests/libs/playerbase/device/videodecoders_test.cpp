/*
 * Tests how VideoDecoders picks the decoders offered for a Windows model and a list of device-card
 * entries, and how it builds that list from a DRM tree in the fixtures folder. choose scans the
 * entries in order until one names NVIDIA or AMD and returns that vendor's decoder list for the
 * model. It falls back to INTEL when no entry matches. For the other models tested it gives DXVA
 * and FFmpeg and leaves the vendor unset. deviceCard lists each adapter followed by its connected
 * displays, and adds the GUI screens' names when no adapter shows a display.
 */
#include "device/videodecoders.h"

#include <string>

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QString>

#include "guiapplication.h"
#include "support/logcapture.h"

namespace {

using Names = QList<QString>;

// KINORA_FIXTURES_DIR is a string-literal macro, so it joins "/drm/" at compile time; the named
// subfolder need not exist.
QString drmFixture(const char* name) {
    return QStringLiteral(KINORA_FIXTURES_DIR "/drm/") + QString::fromLatin1(name);
}

// `vendor` null: the graphics-card vendor is left unchanged.
void expectChoice(const VideoDecoders::Choice& choice, const Names& decoders, const char* vendor) {
    EXPECT_EQ(choice.decoders, decoders);
    if (vendor == nullptr) {
        EXPECT_FALSE(choice.graphicsCard.has_value());
    } else {
        // The optional must hold a vendor equal to the given one.
        EXPECT_EQ(choice.graphicsCard, QString::fromLatin1(vendor));
    }
}

TEST(VideoDecodersTest, ChoiceFollowsModelAndFirstVendorEntry) {
    struct Case {
        const char* what;
        std::string model;
        Names deviceCard;
        Names decoders;
        const char* vendor;  // null: left unchanged
    };
    // Once the C++ escapes are undone, the middle entry is the display path \\.\DISPLAY1. Neither
    // it nor the Intel entry stops the scan, so NVIDIA is reached.
    const Names intelThenNvidia{"Intel(R) UHD Graphics 630", "\\\\.\\DISPLAY1",
                                "NVIDIA GeForce GTX 1650"};
    // Vendor words match by case: "nvidia quadro" is not taken as NVIDIA and ends in the INTEL
    // fallback, while "RX", "ATI" and "Radeon" count as AMD. Windows 10 adds D3D11 to the Windows
    // 7 list, and AMD gets FFmpeg alone on both.
    const Case cases[] = {
        {"win10 intel, display, nvidia",
         "Windows 10 x64",
         intelThenNvidia,
         {"CUDA", "D3D11", "DXVA", "FFmpeg"},
         "NVIDIA"},
        {"win10 radeon", "Windows 10 x64", {"AMD Radeon(TM) Graphics"}, {"FFmpeg"}, "AMD"},
        {"win10 lower-case vendor word",
         "Windows 10 x64",
         {"nvidia quadro"},
         {"D3D11", "DXVA", "FFmpeg"},
         "INTEL"},
        {"win10 RX in capitals", "Windows 10 x64", {"Some RX 580"}, {"FFmpeg"}, "AMD"},
        {"win10 ATI", "Windows 10 x64", {"ATI Mobility"}, {"FFmpeg"}, "AMD"},
        {"win10 first vendor entry wins",
         "Windows 10 x64",
         {"Radeon Pro", "NVIDIA GeForce"},
         {"FFmpeg"},
         "AMD"},
        {"win7 nvidia", "Windows 7 x64", intelThenNvidia, {"CUDA", "DXVA", "FFmpeg"}, "NVIDIA"},
        {"win7 amd", "Windows 7 x64", {"AMD FirePro"}, {"FFmpeg"}, "AMD"},
        {"win7 no entries", "Windows 7 x64", {}, {"DXVA", "FFmpeg"}, "INTEL"},
        {"win8.1", "Windows 8.1 x64", intelThenNvidia, {"DXVA", "FFmpeg"}, nullptr},
        {"xp", "Windows XP x64", intelThenNvidia, {"DXVA", "FFmpeg"}, nullptr},
        {"not windows", " x64", intelThenNvidia, {"DXVA", "FFmpeg"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectChoice(VideoDecoders::choose(c.model, c.deviceCard), c.decoders, c.vendor);
    }
}

TEST(VideoDecodersTest, LogsTheEntriesExaminedAndTheFinalList) {
    testsupport::LogCapture log;
    // The AMD entry stops the scan before NVIDIA, so the Windows 10 list is FFmpeg alone.
    VideoDecoders::choose("Windows 10 x64", {"Intel", "AMD Radeon", "NVIDIA"});

    EXPECT_TRUE(log.contains("ConventionWidget::setComboboxVideoDecoderItem:DeviceCard:Intel"));
    EXPECT_TRUE(log.contains("str.contains:AMD Radeon"));
    // The search ended at the AMD entry.
    EXPECT_FALSE(log.contains("DeviceCard:NVIDIA"));
    EXPECT_TRUE(log.contains("win10 finally item:FFmpeg"));
    EXPECT_FALSE(log.contains("win7 finally item"));
}

TEST(VideoDecodersTest, DeviceCardListsEachAdapterThenItsDisplays) {
    testsupport::LogCapture log;
    // Adapters read as vendor, bracketed id pair and driver in parentheses, and each entry is
    // logged as it is collected. Both adapters here have connected displays, so no screen names
    // are added.
    const Names entries = VideoDecoders::deviceCard(drmFixture("intel_nvidia"));

    EXPECT_EQ(entries, (Names{"Intel [8086:3e92] (i915)", "eDP-1", "NVIDIA [10de:1f82] (nouveau)",
                              "DP-2", "DP-10"}));
    EXPECT_TRUE(log.contains("get device card info:NVIDIA [10de:1f82] (nouveau)"));
}

TEST(VideoDecodersTest, DecodersFollowTheDrmTreeAndTheModel) {
    struct Case {
        const char* drm;
        std::string model;
        Names decoders;
        const char* vendor;
    };
    const Case cases[] = {
        {"intel_nvidia", "Windows 10 x64", {"CUDA", "D3D11", "DXVA", "FFmpeg"}, "NVIDIA"},
        {"intel_nvidia", "Windows 7 x64", {"CUDA", "DXVA", "FFmpeg"}, "NVIDIA"},
        {"amd", "Windows 10 x64", {"FFmpeg"}, "AMD"},
        {"intel", "Windows 10 x64", {"D3D11", "DXVA", "FFmpeg"}, "INTEL"},
        {"soc", "Windows 7 x64", {"DXVA", "FFmpeg"}, "INTEL"},
        {"no_such_folder", "Windows 10 x64", {"D3D11", "DXVA", "FFmpeg"}, "INTEL"},
        {"intel_nvidia", " x64", {"DXVA", "FFmpeg"}, nullptr},
    };
    for (const auto& c : cases) {
        // The fixture's entries go straight into choose. A missing folder or a tree without an
        // NVIDIA or AMD adapter leads to the INTEL fallback.
        SCOPED_TRACE(std::string(c.drm) + " / " + c.model);
        expectChoice(VideoDecoders::choose(c.model, VideoDecoders::deviceCard(drmFixture(c.drm))),
                     c.decoders, c.vendor);
    }
}

TEST(VideoDecodersTest, ScreensStandInWhereNoAdapterShowsADisplay) {
    // Screen names are only available with a QGuiApplication.
    if (devicetesting::guiApplication() == nullptr) {
        GTEST_SKIP() << "the process already has a non-GUI application object";
    }
    Names screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.append(screen->name());
    }
    // At least one screen is needed, or the fallback could not be told apart from an empty result.
    ASSERT_FALSE(screens.isEmpty());

    // The intel fixture has an adapter but no connected display, so every screen name follows the
    // adapter entry.
    EXPECT_EQ(VideoDecoders::deviceCard(drmFixture("intel")),
              Names{"Intel [8086:4680] (i915)"} + screens);
    EXPECT_EQ(VideoDecoders::deviceCard(drmFixture("no_such_folder")), screens);
    // Connectors with displays attached: the screens are not added.
    EXPECT_EQ(VideoDecoders::deviceCard(drmFixture("amd")),
              (Names{"AMD [1002:73bf] (amdgpu)", "HDMI-A-1"}));
}

}  // namespace
