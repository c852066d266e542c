// The watermark registry: which calls change what, and which signals each emits, in order.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include "scene/aiwatermarkregistry.h"
#include "support/guiapp.h"

namespace {

// The registry's signals in the order they came.
class SignalLog {
public:
    // The lambdas are connected without a context object, so these connections last as long as the
    // registry does.
    explicit SignalLog(AiWatermarkRegistry& registry) {
        QObject::connect(&registry, &AiWatermarkRegistry::enabledChanged,
                         [this] { m_names.push_back("enabled"); });
        QObject::connect(&registry, &AiWatermarkRegistry::positionChanged,
                         [this] { m_names.push_back("position"); });
        QObject::connect(&registry, &AiWatermarkRegistry::activeCountChanged,
                         [this] { m_names.push_back("activeCount"); });
        QObject::connect(&registry, &AiWatermarkRegistry::shouldShowWatermarkChanged,
                         [this] { m_names.push_back("shouldShow"); });
    }
    // Handing back the names and emptying the log in one step lets each test step compare only the
    // signals its own call produced.
    std::vector<std::string> take() { return std::exchange(m_names, {}); }

private:
    std::vector<std::string> m_names;
};

// All steps run in order on one registry, and each step starts from the state the step before it
// left. So "hide last" works only because "show" added "a", and "reset" clears the two ids from
// "show two".
TEST(AiWatermarkRegistryTest, EachCallEmitsWhatItChangesInOrder) {
    using Names = std::vector<std::string>;
    // `emitted` is the exact signal order expected from the call; `show` and `active` are the
    // state after it.
    struct Step {
        const char* name;
        std::function<void(AiWatermarkRegistry&)> call;
        Names emitted;
        bool show;
        int active;
    };
    AiWatermarkRegistry registry;
    EXPECT_FALSE(registry.shouldShowWatermark());
    EXPECT_EQ(registry.activeCount(), 0);
    // The log is attached only after the starting state is checked, so the first step sees only
    // what its own call emits.
    SignalLog log(registry);
    // "configure" while nothing is shown emits enabled and position but not shouldShow, because
    // with a count of 0 nothing would show either way. In "show two", "a" takes the count from 0
    // to 1 and turns shouldShow on; "b" then only moves the count to 2. "disable" keeps the count
    // at 2 but hides the watermark.
    const std::vector<Step> steps = {
        {"reset while empty", [](auto& r) { r.reset(); }, {}, false, 0},
        {"configure", [](auto& r) { r.configure(true, 2); }, {"enabled", "position"}, false, 0},
        {"empty id", [](auto& r) { r.showMedia(QString()); }, {}, false, 0},
        {"show", [](auto& r) { r.showMedia("a"); }, {"activeCount", "shouldShow"}, true, 1},
        {"show again", [](auto& r) { r.showMedia("a"); }, {}, true, 1},
        {"hide unknown", [](auto& r) { r.hideMedia("zz"); }, {}, true, 1},
        {"hide empty id", [](auto& r) { r.hideMedia(QString()); }, {}, true, 1},
        {"hide last", [](auto& r) { r.hideMedia("a"); }, {"activeCount", "shouldShow"}, false, 0},
        {"hide while empty", [](auto& r) { r.hideMedia("a"); }, {}, false, 0},
        {"show two",
         [](auto& r) {
             r.showMedia("a");
             r.showMedia("b");
         },
         {"activeCount", "shouldShow", "activeCount"},
         true,
         2},
        {"disable", [](auto& r) { r.configure(false, 2); }, {"enabled", "shouldShow"}, false, 2},
        {"enable", [](auto& r) { r.configure(true, 2); }, {"enabled", "shouldShow"}, true, 2},
        {"reset", [](auto& r) { r.reset(); }, {"activeCount", "shouldShow"}, false, 0},
    };
    for (const auto& step : steps) {
        // The step name is attached to any failure inside this iteration.
        SCOPED_TRACE(step.name);
        step.call(registry);
        EXPECT_EQ(log.take(), step.emitted);
        EXPECT_EQ(registry.shouldShowWatermark(), step.show);
        EXPECT_EQ(registry.activeCount(), step.active);
    }
    // Enabled and position outlive a reset.
    EXPECT_TRUE(registry.enabled());
    // The 2 is the position from the last configure call in the steps.
    EXPECT_EQ(registry.position(), 2);
}

// The registry reaches QML as a context property. The object's bindings must follow the NOTIFY
// signals, both for calls made from its own onCompleted and for a hideMedia made later from C++.
TEST(AiWatermarkRegistryTest, TheSceneSeesItsPropertiesAndCallsIt) {
    testsupport::ensureGuiApplication();
    AiWatermarkRegistry registry;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("aiWatermarkRegistry"), &registry);
    QQmlComponent component(&engine);
    component.setData(R"(import QtQml
QtObject {
    property bool shown: aiWatermarkRegistry.shouldShowWatermark
    property int corner: aiWatermarkRegistry.position
    property int count: aiWatermarkRegistry.activeCount
    Component.onCompleted: { aiWatermarkRegistry.configure(true, 3); aiWatermarkRegistry.showMedia("x") }
})",
                      QUrl());
    // A failed create answers nullptr; the component's error string then explains why.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    EXPECT_TRUE(object->property("shown").toBool());
    EXPECT_EQ(object->property("corner").toInt(), 3);
    EXPECT_EQ(object->property("count").toInt(), 1);
    // The C++ call clears the only shown id, and the `shown` binding must follow it.
    registry.hideMedia("x");
    EXPECT_FALSE(object->property("shown").toBool());
}

}  // namespace
