#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "hwdecchoice.h"

namespace {

TEST(HwdecChoiceTest, HardwareNamesGiveCopyBackDecodingOthersSoftware) {
    struct Case {
        std::vector<std::string> decoders;
        std::string hwdec;
    };
    const Case cases[] = {
        {{"MFT:d3d=11", "hap", "D3D11", "DXVA", "CUDA", "FFmpeg", "dav1d"}, "auto-copy"},
        {{"DXVA", "FFmpeg"}, "auto-copy"},
        {{"CUDA"}, "auto-copy"},
        {{"D3D11", "FFmpeg"}, "auto-copy"},
        {{"MFT:d3d=11"}, "auto-copy"},
        {{"FFmpeg"}, "no"},
        {{"hap", "dav1d", "FFmpeg"}, "no"},
        {{}, "no"},
        {{"dxva"}, "no"},  // names are compared exactly
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mdk::hwdecFor(c.decoders, true), c.hwdec) << ::testing::PrintToString(c.decoders);
        // Without a device to decode on, nothing is tried but software.
        EXPECT_EQ(mdk::hwdecFor(c.decoders, false), "no") << ::testing::PrintToString(c.decoders);
    }
}

TEST(HwdecChoiceTest, ADecodeDeviceIsADrmNodeAnNvidiaOrAVideoDevice) {
    struct Case {
        std::vector<std::string> entries;  // a trailing "/" makes a folder
        bool device;
    };
    const Case cases[] = {
        {{"dri/", "dri/renderD128"}, true},
        {{"dri/", "dri/card0"}, true},
        {{"nvidia0", "nvidiactl"}, true},
        {{"video0"}, true},
        {{"dri/"}, false},  // an empty DRM folder has no node
        {{}, false},
        {{"null", "zero", "snd/", "input/", "fb0"}, false},
    };
    for (const auto& c : cases) {
        QTemporaryDir devices;
        ASSERT_TRUE(devices.isValid());
        for (const std::string& entry : c.entries) {
            const QString path = devices.filePath(QString::fromStdString(entry));
            if (entry.ends_with('/')) {
                ASSERT_TRUE(QDir().mkpath(path));
            } else {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
        EXPECT_EQ(mdk::hasVideoDecodeDevice(devices.path().toStdString()), c.device)
            << ::testing::PrintToString(c.entries);
    }
    EXPECT_FALSE(mdk::hasVideoDecodeDevice("/no/such/folder"));
}

}  // namespace
