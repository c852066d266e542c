#pragma once

// Builders of play models for the schedule-tree tests, and a headless single-thread scene:
// the test clock pinned in UTC, a root item with one task item, the stand-in media nodes
// installed, and an event pump that also runs the deferred deletions.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include <common/testclock.h>

#include "base/globalplayercfg.h"
#include "base/playinfo.h"
#include "playerbase/jsonserializer/model/dispatchconstraint.h"
#include "support/fakesceneitem.h"
#include "support/scenejournal.h"
#include "support/standinmedia.h"
#include "support/testapplication.h"
#include "support/timezone.h"

namespace testsupport {

constexpr std::int32_t kPicture = 0;
constexpr std::int32_t kVideo = 1;
constexpr std::int32_t kArchText = 7;

// 15 June 2024, UTC, at the given time of day.
inline std::int64_t juneAt(int hour, int minute = 0, int second = 0, int ms = 0) {
    return QDateTime(QDate(2024, 6, 15), QTime(hour, minute, second, ms), QTimeZone::utc())
        .toMSecsSinceEpoch();
}

inline lw::Constraint windowOf(const std::string& start, const std::string& end) {
    lw::Constraint c;
    c.startTime = start;
    c.endTime = end;
    return c;
}

// Open all day, every day (and so valid "all day" for the synchronised timing).
inline lw::Constraint allDay() {
    return windowOf("2000-01-01T00:00:00Z", "2099-12-31T23:59:59Z");
}

inline lw::Widget widgetOf(int id, int durationMs, int repeatCount = 1, int type = kPicture) {
    lw::Widget w;
    w.id = id;
    w.name = "w" + std::to_string(id);
    w.type = type;
    w.duration = durationMs;
    w.repeatCount = repeatCount;
    w.constraints = {allDay()};
    return w;
}

inline lw::ScheduleWidgetContainer regionOf(int id, std::vector<lw::Widget> widgets) {
    lw::ScheduleWidgetContainer region;
    region.id = id;
    region.contents.widgets = std::move(widgets);
    return region;
}

inline lw::Scene sceneOf(int id, int rules, int durationMs, int repeatCount,
                         std::vector<lw::ScheduleWidgetContainer> regions) {
    lw::Scene scene;
    scene.id = id;
    scene.name = "scene" + std::to_string(id);
    scene.rules = rules;
    scene.duration = durationMs;
    scene.repeatCount = repeatCount;
    scene.constraints = {allDay()};
    scene.page.id = id;
    scene.page.widgetContainers = std::move(regions);
    return scene;
}

// A DURATION page of one region with one picture of the page's length.
inline lw::Scene timedPage(int id, int durationMs) {
    return sceneOf(id, 0, durationMs, 1, {regionOf(0, {widgetOf(id * 10, durationMs)})});
}

inline lw::PlayList playListOf(int id, std::vector<lw::Scene> scenes) {
    return lw::PlayList(id, PickPolicyEnum::ORDER_MODE, {}, std::move(scenes), false);
}

inline lw::DispatchConstraint constraintOf(int id, int priority, lw::PlayList list,
                                           const lw::Constraint& window = allDay(),
                                           bool insert = false) {
    lw::DispatchConstraint c;
    c.id = id;
    c.priority = priority;
    c.type = insert ? ScheduleConstraintTypeEnum::SPOTS : ScheduleConstraintTypeEnum::NORMAL;
    c.startTime = window.startTime;
    c.endTime = window.endTime;
    c.playList = std::move(list);
    return c;
}

// A headless scene on the test's own thread, the clock frozen at `start` (UTC).
class SingleThreadScene {
public:
    explicit SingleThreadScene(std::int64_t start = juneAt(10)) : m_zone("UTC"), m_clock(start) {
        application();
        GlobalPlayerCfg::instance().reset();
        PlayInfo::getInstance()->clearPageMaps();
        root = std::make_unique<FakeSceneItem>(FakeSceneItem::Level::Root, &journal, nullptr,
                                               QStringLiteral("rootqml"));
        taskItem = new FakeSceneItem(FakeSceneItem::Level::Task, &journal, root.get(),
                                     QStringLiteral("1"));
    }
    ~SingleThreadScene() {
        pump();
        GlobalPlayerCfg::instance().reset();
    }

    // Runs everything posted, the deferred deletions included, until nothing is left.
    static void pump() {
        for (int i = 0; i < 8; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    TestClock& clock() { return m_clock; }

    // The item at `path` below the root ("1/3/0/30"), or null.
    FakeSceneItem* itemAt(const std::string& path) const {
        QObject* node = root.get();
        std::size_t from = 0;
        while (node != nullptr && from <= path.size()) {
            const std::size_t slash = path.find('/', from);
            const std::string name =
                path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            node =
                node->findChild<QObject*>(QString::fromStdString(name), Qt::FindDirectChildrenOnly);
            if (slash == std::string::npos) {
                break;
            }
            from = slash + 1;
        }
        return qobject_cast<FakeSceneItem*>(node);
    }

    SceneJournal journal;
    std::unique_ptr<FakeSceneItem> root;
    FakeSceneItem* taskItem = nullptr;
    StandInMedia::Installed media;

private:
    ScopedTimeZone m_zone;
    TestClock m_clock;
};

}  // namespace testsupport
