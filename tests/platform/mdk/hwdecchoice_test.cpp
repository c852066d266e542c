#include <gtest/gtest.h>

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
        EXPECT_EQ(mdk::hwdecFor(c.decoders), c.hwdec) << ::testing::PrintToString(c.decoders);
    }
}

}  // namespace
