#include "hwdecchoice.h"

#include "mdk/player.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>

namespace mdk {

namespace {

constexpr std::array<std::string_view, 4> kHardwareDecoders = {"MFT:d3d=11", "D3D11", "DXVA",
                                                               "CUDA"};

bool isDecodeDeviceName(std::string_view name) {
    return name.starts_with("nvidia") || name.starts_with("video");
}

std::mutex& deviceFolderMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& deviceFolderSet() {
    static std::string folder = "/dev";
    return folder;
}

}  // namespace

std::string deviceFolder() {
    std::lock_guard lock(deviceFolderMutex());
    return deviceFolderSet();
}

void setDeviceFolder(const std::string& folder) {
    std::lock_guard lock(deviceFolderMutex());
    deviceFolderSet() = folder;
}

bool hasVideoDecodeDevice(const std::string& devices) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_empty(fs::path(devices) / "dri", error) && !error) {
        return true;
    }
    for (fs::directory_iterator it(devices, error), end; !error && it != end; it.increment(error)) {
        if (isDecodeDeviceName(it->path().filename().native())) {
            return true;
        }
    }
    return false;
}

std::string hwdecFor(const std::vector<std::string>& decoders, bool decodeDevice) {
    const bool hardware = std::any_of(decoders.begin(), decoders.end(), [](const auto& name) {
        return std::find(kHardwareDecoders.begin(), kHardwareDecoders.end(), name) !=
               kHardwareDecoders.end();
    });
    return hardware && decodeDevice ? "auto-copy" : "no";
}

}  // namespace mdk
