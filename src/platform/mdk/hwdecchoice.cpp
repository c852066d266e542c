#include "hwdecchoice.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace mdk {

namespace {

constexpr std::array<std::string_view, 4> kHardwareDecoders = {"MFT:d3d=11", "D3D11", "DXVA",
                                                               "CUDA"};

}  // namespace

std::string hwdecFor(const std::vector<std::string>& decoders) {
    const bool hardware = std::any_of(decoders.begin(), decoders.end(), [](const auto& name) {
        return std::find(kHardwareDecoders.begin(), kHardwareDecoders.end(), name) !=
               kHardwareDecoders.end();
    });
    return hardware ? "auto-copy" : "no";
}

}  // namespace mdk
