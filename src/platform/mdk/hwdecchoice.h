#pragma once

#include <string>
#include <vector>

namespace mdk {

// The mpv "hwdec" value for a decoder list: "auto-copy" when the list names a hardware decoder
// ("MFT:d3d=11", "D3D11", "DXVA", "CUDA"), else "no" (software: "FFmpeg", "hap", "dav1d").
std::string hwdecFor(const std::vector<std::string>& decoders);

}  // namespace mdk
