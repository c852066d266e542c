#pragma once

#include <QCoreApplication>

namespace testsupport {

// The process's application object, made on first use (Qt's event loops and queued calls
// need one); tests run offscreen.
inline QCoreApplication* application() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "kinora_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
    return QCoreApplication::instance();
}

}  // namespace testsupport
