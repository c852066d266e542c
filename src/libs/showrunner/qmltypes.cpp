#include "qmltypes.h"

#include <mutex>

void registerShowrunnerQmlTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Each QML-facing class adds its registration here.
    });
}
