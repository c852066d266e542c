#pragma once

// A GUI application for tests that measure fonts, paint or build Qt Quick items inside a test
// executable whose main is GoogleTest's. Made on first use and kept for the process (a test
// executable with a main of its own that made one already is left alone).

#include <QGuiApplication>

namespace testsupport {

inline void ensureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    static int argc = 1;
    static char name[] = "kinora-tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

}  // namespace testsupport
