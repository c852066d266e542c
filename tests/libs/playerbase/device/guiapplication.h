#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

namespace devicetesting {

// The process's QGuiApplication (offscreen unless QT_QPA_PLATFORM says otherwise), made on
// first use; null when another test already made a plain QCoreApplication.
inline QGuiApplication* guiApplication() {
    if (QCoreApplication::instance() == nullptr) {
        // Tests never open windows on a real display.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "playerbase_tests";
        static char* argv[] = {name, nullptr};
        static QGuiApplication application(argc, argv);
    }
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

// Some application object, for code that only needs Qt's core services.
inline QCoreApplication* application() {
    guiApplication();
    return QCoreApplication::instance();
}

}  // namespace devicetesting
