#pragma once

#include <string>
#include <vector>

namespace mdk {

// Whether the machine has a device that hardware video decoding could run on: a DRM node
// ("<devices>/dri/..."), an NVIDIA device ("<devices>/nvidia...") or a video device for memory-to-
// memory decoders ("<devices>/video..."). Without one every hardware decoder mpv tries fails.
bool hasVideoDecodeDevice(const std::string& devices);

// The folder of devices the players look in: "/dev" unless setDeviceFolder (mdk/player.h) named
// another. Safe to call from any thread.
std::string deviceFolder();

// The mpv "hwdec" value for a decoder list: "auto-copy" when the list names a hardware decoder
// ("MFT:d3d=11", "D3D11", "DXVA", "CUDA") and the machine has a device for one, else "no"
// (software: "FFmpeg", "hap", "dav1d"). On a machine without such a device, trying them would only
// delay each media's start by the failed attempts.
std::string hwdecFor(const std::vector<std::string>& decoders, bool decodeDevice);

}  // namespace mdk
