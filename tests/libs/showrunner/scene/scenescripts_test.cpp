/*
 * Calls two functions of the scene's shared protocol script through a small inline QML object. It
 * compares their results with QUrl's own local-file conversion and with expected layout lengths.
 * The suite setup prepares the application and registered types once. Each test's SetUp compiles a
 * fresh component in the fixture's engine and creates the object that call() then invokes by name.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

#include <memory>

#include "scene/qmltypes.h"
#include "support/guiapp.h"

namespace {

// Calls functions of the scene's shared script library from a small component.
class ProtocolHelperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::ensureGuiApplication();
        registerShowrunnerQmlTypes();
    }

    void SetUp() override {
        component = std::make_unique<QQmlComponent>(&engine);
        component->setData(R"(
            import QtQml
            import "qrc:/qml/text/baseScheme/js/protocolhelper.js" as Protocol
            QtObject {
                function url(path) { return Protocol.localFileUrl(path) }
                function length(text, parentLength) { return Protocol.layoutLength(text, parentLength) }
            })",
                           QUrl("qrc:/test/protocol.qml"));
        object.reset(component->create());
        ASSERT_NE(object, nullptr) << component->errorString().toStdString();
    }

    // Passes the second argument only when it is valid, so a two-argument function is never called
    // with an invalid QVariant; if the call cannot be made, result stays an invalid QVariant.
    QVariant call(const char* name, const QVariant& a, const QVariant& b = QVariant()) {
        QVariant result;
        if (b.isValid()) {
            QMetaObject::invokeMethod(object.get(), name, Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, a), Q_ARG(QVariant, b));
        } else {
            QMetaObject::invokeMethod(object.get(), name, Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, a));
        }
        return result;
    }

    // Members are destroyed in reverse order: the object first, then its component, then the
    // engine.
    QQmlEngine engine;
    std::unique_ptr<QQmlComponent> component;
    std::unique_ptr<QObject> object;
};

TEST_F(ProtocolHelperTest, FileUrlsAreThoseOfQUrlFromLocalFile) {
    const QString paths[] = {
        "/media/pic.png",       "/media/with space/pic 1.png", "/media/hash#tag/pic.png",
        "/media/what?/pic.png", "/media/100%41/pic.png",       "/media/日本語/写真.png",
        "C:/media/pic.png",     "//server/share/pic.png",
    };
    // Each path must give the same URL as QUrl::fromLocalFile and convert back to the same local
    // file; the paths cover spaces, '#', '?', '%', non-ASCII names, a drive letter and a leading
    // double slash.
    for (const QString& path : paths) {
        const QUrl url(call("url", path).toString());
        EXPECT_EQ(url, QUrl::fromLocalFile(path))
            << path.toStdString() << " -> " << url.toString().toStdString();
        EXPECT_EQ(url.toLocalFile(), QUrl::fromLocalFile(path).toLocalFile());
    }
}

TEST_F(ProtocolHelperTest, LayoutTextsWithAPercentSignAreSharesOtherwisePixels) {
    struct Case {
        const char* text;
        double parent;
        double length;
    };
    // "50%" of 1920 gives 960 and "12.5%" of 800 gives 100; text without '%' is pixels whatever
    // the parent, so "400.5" stays 400.5 beside a parent of 100.
    const Case cases[] = {{"50%", 1920, 960},  {"100%", 1080, 1080}, {"0%", 1920, 0},
                          {"12.5%", 800, 100}, {"400", 1920, 400},   {"400.5", 100, 400.5}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(call("length", c.text, c.parent).toDouble(), c.length) << c.text;
    }
}

}  // namespace
