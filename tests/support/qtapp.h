#pragma once

// A QGuiApplication for tests that need one (items, queued calls, timers), made on first use
// on the calling (main) thread and kept to the end of the process. An application made
// elsewhere before is used as it is.

#include <QCoreApplication>
#include <QGuiApplication>

namespace testsupport {

inline QCoreApplication* ensureGuiApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "kinora_tests";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own statics are gone by the time static objects are.
        static auto* app = new QGuiApplication(argc, argv);
        (void)app;
    }
    return QCoreApplication::instance();
}

}  // namespace testsupport
