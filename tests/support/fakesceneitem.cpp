/*
 * Implements a scene item that writes each scene-contract call it receives into the shared
 * SceneJournal, stamped with the current milliseconds and the item's slash-joined object path.
 * createItem builds a child one level deeper, and the journal's knobs decide whether it sleeps,
 * whether it names the child at once or only after the root has delivered a number of posted
 * meta-calls, and whether and how it posts childViewCreated. play may likewise post prepared and
 * start reports. A global counter tracks how many items are alive.
 */
#include "support/fakesceneitem.h"

#include <QEvent>
#include <QMetaObject>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <common/commonutils.h>
#include <common/lumotime.h>

#include "base/postedwork.h"

namespace testsupport {

namespace {

// Constructors add one and destructors take one away on any thread; liveCount reads it so a test
// can check that every item made was deleted.
std::atomic<int> g_liveItems{0};

// Root gives Task, Task gives Page, Page gives Region; Region and Widget both give Widget, so
// deeper nesting stays at Widget.
FakeSceneItem::Level childLevel(FakeSceneItem::Level level) {
    switch (level) {
        case FakeSceneItem::Level::Root:
            return FakeSceneItem::Level::Task;
        case FakeSceneItem::Level::Task:
            return FakeSceneItem::Level::Page;
        case FakeSceneItem::Level::Page:
            return FakeSceneItem::Level::Region;
        default:
            return FakeSceneItem::Level::Widget;
    }
}

// A string id comes back as is, any other id as its JSON text (7 gives "7"); info that is not an
// object or has no "id" gives an empty id.
std::string idText(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("id")) {
        return {};
    }
    const auto& id = j.at("id");
    return id.is_string() ? id.get<std::string>() : id.dump();
}

}  // namespace

FakeSceneItem::FakeSceneItem(Level level, SceneJournal* journal, QObject* parent,
                             const QString& name)
    : QObject(parent), m_level(level), m_journal(journal) {
    setObjectName(name);
    ++g_liveItems;
}

FakeSceneItem::~FakeSceneItem() {
    --g_liveItems;
}

int FakeSceneItem::liveCount() {
    return g_liveItems;
}

std::string FakeSceneItem::path() const {
    std::string text = objectName().toStdString();
    for (const QObject* up = parent(); up != nullptr; up = up->parent()) {
        text = up->objectName().toStdString() + "/" + text;
    }
    return text;
}

void FakeSceneItem::record(const std::string& call, const std::string& argument) const {
    m_journal->record(LumoTime::getCurrentMilliseconds(), path(), call, argument);
}

void FakeSceneItem::note(const QString& call, const QString& argument) {
    record(call.toStdString(), argument.toStdString());
}

QVariant FakeSceneItem::createItem(const QVariant& info) {
    const SceneJournal::Knobs knobs = m_journal->knobs();
    const std::string text = info.toString().toStdString();
    // With exceptions off, malformed text parses to a discarded value that is not an object, so
    // the id is empty and no media type is read.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    const std::string id = idText(j);
    record(scenecontract::createItem.name, id);
    if (knobs.slowCreateMs > 0) {
        sleepMS(knobs.slowCreateMs);
    }
    // adoptItems sets m_childParent to the scene root so the schedule tree finds the children
    // there; until then they hang under this item.
    QObject* parent = m_childParent.isNull() ? static_cast<QObject*>(this) : m_childParent.data();
    auto* child = new FakeSceneItem(childLevel(m_level), m_journal, parent);
    child->m_info = text;
    // Only widgets get a media type, and they are movable when the journal's knobs list that type.
    if (child->m_level == Level::Widget && j.is_object() && j.contains("type") &&
        j.at("type").is_string()) {
        child->m_mediaType = j.at("type").get<std::string>();
        child->m_movable = knobs.movableTypes.count(child->m_mediaType) != 0;
    }
    const QString name = QString::fromStdString(id);
    // The child stays unnamed; the entry goes on the topmost ancestor, which event() uses to name
    // it later. With lateNameLookups 2, the name appears when the second posted meta-call reaches
    // the root. If the top object is not a FakeSceneItem, the child is never named.
    if (knobs.lateNameLookups > 0) {
        if (auto* root = [this] {
                QObject* top = this;
                while (top->parent() != nullptr) {
                    top = top->parent();
                }
                return qobject_cast<FakeSceneItem*>(top);
            }()) {
            root->m_lateNames.push_back({child, name, knobs.lateNameLookups});
        }
    } else {
        child->setObjectName(name);
    }
    // The report is posted, so it arrives after createItem has returned; with unknownId the
    // reported name ("unknown-w1") no longer matches the child's name ("w1").
    if (!knobs.neverReport) {
        const QString reported = knobs.unknownId ? QStringLiteral("unknown-") + name : name;
        postWork(this, [this, reported] { emit childViewCreated(reported); });
    }
    return QVariant(true);
}

bool FakeSceneItem::event(QEvent* event) {
    // Every posted meta-call counts down each pending entry, and entries that reach zero are named
    // before QObject::event runs the call, so the lookup can see them.
    if (event->type() == QEvent::MetaCall && !m_lateNames.empty()) {
        // A lookup posted to the root: names that are due become visible before it runs.
        for (auto it = m_lateNames.begin(); it != m_lateNames.end();) {
            if (--it->lookupsLeft <= 0) {
                it->child->setObjectName(it->name);
                it = m_lateNames.erase(it);
            } else {
                ++it;
            }
        }
    }
    return QObject::event(event);
}

void FakeSceneItem::setSendFinished(bool value) {
    m_sendFinished = value;
    record("sendFinished", value ? "true" : "false");
}

// Each report method emits its signal with the item's current objectName, which is still empty
// while a late name is pending.
void FakeSceneItem::reportStart() {
    emit baseMediaStart(objectName());
}

void FakeSceneItem::reportFinished() {
    emit baseMediaFinished(objectName());
}

void FakeSceneItem::reportPrepared() {
    emit baseMediaPrePared(objectName());
}

void FakeSceneItem::reportVisible() {
    emit baseMediaVisible(objectName());
}

void FakeSceneItem::reportError() {
    emit baseMediaError(objectName());
}

QVariant FakeSceneItem::setVisible(const QVariant& visible) {
    m_visible = visible.toBool();
    record(scenecontract::setVisible.name, m_visible ? "true" : "false");
    return {};
}

QVariant FakeSceneItem::setColor(const QVariant& color) {
    record(scenecontract::setColor.name, color.toString().toStdString());
    return {};
}

QVariant FakeSceneItem::raiseZ() {
    record(scenecontract::raiseZ.name);
    return {};
}

QVariant FakeSceneItem::pause() {
    record(scenecontract::pause.name);
    return {};
}

QVariant FakeSceneItem::resume() {
    record(scenecontract::resume.name);
    return {};
}

QVariant FakeSceneItem::restart() {
    record(scenecontract::restart.name);
    return {};
}

QVariant FakeSceneItem::setVolume(const QVariant& volume) {
    // std::to_string writes six decimals, so a volume of 0.5 is recorded as "0.500000".
    record(scenecontract::setVolume.name, std::to_string(volume.toFloat()));
    return {};
}

QVariant FakeSceneItem::setPageMediaCounts(const QVariant& counts) {
    record(scenecontract::setPageMediaCounts.name, std::to_string(counts.toInt()));
    return {};
}

QVariant FakeSceneItem::setLayerEnabled() {
    record(scenecontract::setLayerEnabled.name);
    return {};
}

// The QPointer lets the posted work skip the reports when the item is deleted first; prepared,
// when asked for, always comes before start.
QVariant FakeSceneItem::play() {
    record(scenecontract::play.name);
    const SceneJournal::Knobs knobs = m_journal->knobs();
    if (knobs.autoStart) {
        QPointer<FakeSceneItem> self(this);
        const bool prepare = knobs.prepareOnPlay;
        postWork(this, [self, prepare] {
            if (!self.isNull() && prepare) {
                self->reportPrepared();
            }
            if (!self.isNull()) {
                self->reportStart();
            }
        });
    }
    return {};
}

QVariant FakeSceneItem::getVideoPosition() {
    record(scenecontract::getVideoPosition.name);
    return QVariant(m_videoPosition);
}

QVariant FakeSceneItem::restartTimeout() {
    record(scenecontract::restartTimeout.name);
    return {};
}

QVariant FakeSceneItem::controlPageSwitch(const QVariant& type) {
    record(scenecontract::controlPageSwitch.name, std::to_string(type.toInt()));
    return {};
}

// QString::number gives the shortest form, so progress 0.25 and time 1200 are recorded as
// "0.25,1200".
QVariant FakeSceneItem::setVideoProgress(const QVariant& progress, const QVariant& time) {
    record(scenecontract::setVideoProgress.name,
           QString::number(progress.toDouble()).toStdString() + "," +
               std::to_string(time.toLongLong()));
    return {};
}

QVariant FakeSceneItem::networkChange(const QVariant& online) {
    record(scenecontract::networkChange.name, online.toBool() ? "true" : "false");
    return {};
}

}  // namespace testsupport
