// A host of the player agent: its application object is a GlobalApplication (made after
// QtWebEngineQuick::initialize, as a player program makes its own), or, with
// --plain-application, a plain QApplication. Each run takes only the tests written for its
// application object: the suite "PlainApplication" runs in the plain run alone.

#include <gtest/gtest.h>

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QApplication>
#include <QQuickWindow>

#include <cstring>
#include <memory>
#include <string>

#include "agenthost.h"
#include "showrunner/agent/globeapplication.h"

namespace {

bool g_plain = false;

}  // namespace

bool agenthost::plainApplication() {
    return g_plain;
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--plain-application") == 0) {
            g_plain = true;
        }
    }
    testing::InitGoogleTest(&argc, argv);
    std::string filter = GTEST_FLAG_GET(filter);
    if (g_plain) {
        if (filter == "*") {
            filter = "PlainApplication.*";
        }
    } else {
        filter +=
            filter.find('-') == std::string::npos ? "-PlainApplication.*" : ":PlainApplication.*";
    }
    GTEST_FLAG_SET(filter, filter);

    QtWebEngineQuick::initialize();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    std::unique_ptr<QApplication> app;
    if (g_plain) {
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<GlobalApplication>(argc, argv);
    }
    const int result = RUN_ALL_TESTS();
    app.reset();
    return result;
}
