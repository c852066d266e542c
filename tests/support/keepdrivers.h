#pragma once

// Mesa unloads its OpenGL driver when the display closes, before the leak check at exit, so
// the driver's own allocations (and those of the libraries it brought in) would be reported
// without a name. Keeping every loaded driver mapped lets the suppression list name them. Call
// it once a window has been shown.

#include <cstring>

#include <dlfcn.h>
#include <link.h>

namespace testsupport {

inline void keepGraphicsDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "/dri/") != nullptr) {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace testsupport
