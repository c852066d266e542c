#pragma once

// The player manager's test fixture: a manager over the stand-in scene root
// (support/fakeplayerscene.h) whose calls are noted in a scene journal, the bridge's journal,
// the test clock at 10:00 UTC on 15 June 2024, and helpers that read the windows and scene
// calls.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QThread>

#include <algorithm>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

#include <common/spdlogger.h>
#include <common/testclock.h>

#include "base/fontfamilymap.h"
#include "base/globalplayercfg.h"
#include "base/playinfo.h"
#include "front/previewfit.h"
#include "front/scenesource.h"
#include "libs/playerbase/database/databasefixture.h"
#include "nwquickitem/programbarinfo.h"
#include "scene/aiwatermarkregistry.h"
#include "showrunner/front/lumoplayermanager.h"
#include "support/bridgejournal.h"
#include "support/fakeplayerscene.h"
#include "support/fakesceneitem.h"
#include "support/guiapp.h"
#include "support/logcapture.h"
#include "support/scenejournal.h"
#include "support/standinmedia.h"
#include "support/timezone.h"
#include "support/treetesting.h"

namespace fronttest {

using namespace testsupport;

inline const std::string kTreeFolder = std::string(KINORA_FIXTURES_DIR) + "/solutions/tree/";
// A plan list of normal (not fixed-point) play, as the manager is handed it; the stand-in scene
// root only notes its path.
inline const std::string kNormalPlan = "/normal/planlist.json";

// What the manager hands on, in the order it happens: "start <plan list>" for each start it
// hands to the schedule root, "refused" for a start refused while a fixed-point programme
// plays, "stop" for each stop, and "<operation>(<argument>)" for each platform-bridge call.
// Replaces the logger and the bridge's observer while it exists.
class FrontJournal {
public:
    FrontJournal() : m_sink(std::make_shared<Sink>(this)) {
        m_previous = SpdLogger::getInstance().getSpdLog();
        auto logger = std::make_shared<spdlog::logger>("front", m_sink);
        logger->set_level(spdlog::level::trace);
        SpdLogger::getInstance().setSpdLog(logger);
        JniHelper::setObserver([this](const QString& operation, const QString& argument) {
            add(operation.toStdString() + "(" + argument.toStdString() + ")");
        });
    }
    ~FrontJournal() {
        JniHelper::setObserver({});
        SpdLogger::getInstance().setSpdLog(m_previous);
    }
    FrontJournal(const FrontJournal&) = delete;
    FrontJournal& operator=(const FrontJournal&) = delete;

    std::vector<std::string> entries() const {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    // Every message logged, without the source suffix.
    std::vector<std::string> messages() const {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }
    bool logged(const std::string& message) const {
        const auto all = messages();
        return std::find(all.begin(), all.end(), message) != all.end();
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
        m_messages.clear();
    }

private:
    class Sink final : public spdlog::sinks::base_sink<std::mutex> {
    public:
        explicit Sink(FrontJournal* journal) : m_journal(journal) {}

    protected:
        void sink_it_(const spdlog::details::log_msg& message) override {
            std::string text(message.payload.data(), message.payload.size());
            text = text.substr(0, text.find(" \n //"));
            m_journal->logMessage(text);
        }
        void flush_() override {}

    private:
        FrontJournal* m_journal;
    };

    void add(std::string entry) {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(entry));
    }
    void logMessage(const std::string& text) {
        static const std::string kStart = "LumoPlayerManager begin run in child thread,planJson:";
        std::lock_guard lock(m_mutex);
        m_messages.push_back(text);
        if (text.rfind(kStart, 0) == 0) {
            m_entries.push_back("start " + text.substr(kStart.size()));
        } else if (text == "stop play.") {
            m_entries.emplace_back("stop");
        } else if (text == "current is state is fixed point please wait") {
            m_entries.emplace_back("refused");
        }
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
    std::vector<std::string> m_messages;
    std::shared_ptr<Sink> m_sink;
    std::shared_ptr<spdlog::logger> m_previous;
};

class PlayerManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ensureGuiApplication();
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        registerFakeRoot();
    }

    PlayerManagerTest() : m_zone("UTC"), clock(juneAt(10)) {
        GlobalPlayerCfg::instance().reset();
        PlayInfo::getInstance()->clearPageMaps();
        PlayInfo::getInstance()->setPageCount(0);
        PlayInfo::getInstance()->setCurrentPage(0);
        PlayInfo::getInstance()->setTotalPlayTime(0);
    }

    ~PlayerManagerTest() override {
        manager.reset();
        pump();
        qInstallMessageHandler(nullptr);
        GlobalPlayerCfg::instance().reset();
    }

    void SetUp() override {
        ASSERT_NE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr)
            << "the manager needs a GUI application";
    }

    LumoPlayerManager& make(bool preview = false) {
        manager = std::make_unique<LumoPlayerManager>();
        manager->setIsPreview(preview);
        return *manager;
    }

    QQuickView* window() {
        pump();
        const auto views = playerWindows();
        return views.empty() ? nullptr : views.back();
    }

    QObject* sceneRoot() {
        QQuickView* view = window();
        return view != nullptr ? view->rootObject() : nullptr;
    }

    void invoke(const char* slot) { ASSERT_TRUE(QMetaObject::invokeMethod(manager.get(), slot)); }
    void invoke(const char* slot, int value) {
        ASSERT_TRUE(QMetaObject::invokeMethod(manager.get(), slot, Q_ARG(int, value)));
    }

    // The arguments of the scene function `call`, in the order they came.
    std::vector<std::string> sceneCalls(const std::string& call) {
        pump();
        std::vector<std::string> found;
        for (const auto& entry : journal.calls(call)) {
            found.push_back(entry.argument);
        }
        return found;
    }

    std::string lastSceneCall(const std::string& call) {
        const auto calls = sceneCalls(call);
        return calls.empty() ? std::string("<none>") : calls.back();
    }

    // For a tree that runs (see FakePlayerScene::adoptItems).
    void adoptFakeItems() { FakePlayerScene::adoptItems(sceneRoot()); }

    lw::PlayDataInfo planList(const std::string& path) {
        lw::PlayDataInfo data;
        data.planlistPath = path;
        return data;
    }

    ScopedTimeZone m_zone;
    TestClock clock;
    SceneJournal journal;
    FakePlayerScene m_scene{&journal};
    BridgeJournal bridge;
    std::unique_ptr<LumoPlayerManager> manager;
};

}  // namespace fronttest
