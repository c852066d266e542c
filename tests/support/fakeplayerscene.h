#pragma once

// The player manager over a stand-in scene root (tests/fixtures/front/fakeroot.qml): while a
// FakePlayerScene exists, every player window the manager creates loads that root, whose
// function calls are noted on one FakeSceneItem named "rootqml" (the QML singleton "FakeRoot"
// of module "KinoraTest") that also makes the items the schedule tree asks for. Beside it, the
// helpers that serve the GUI thread and find the player windows. Used by the manager's tests
// and by the manager's soak benchmark; needs a QGuiApplication and KINORA_FIXTURES_DIR.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickView>
#include <QUrl>

#include <functional>
#include <vector>

#include "front/scenesource.h"
#include "support/fakesceneitem.h"
#include "support/scenejournal.h"

namespace testsupport {

// The item the fake scene root notes its calls on; the QML singleton "FakeRoot" hands it out.
inline QPointer<FakeSceneItem> g_fakeRoot;

inline void registerFakeRoot() {
    static const int registered = qmlRegisterSingletonType<FakeSceneItem>(
        "KinoraTest", 1, 0, "FakeRoot", [](QQmlEngine*, QJSEngine*) -> QObject* {
            QQmlEngine::setObjectOwnership(g_fakeRoot.data(), QQmlEngine::CppOwnership);
            return g_fakeRoot.data();
        });
    (void)registered;
}

// A scene file of tests/fixtures/front.
inline QUrl fixtureScene(const char* name) {
    return QUrl::fromLocalFile(QStringLiteral(KINORA_FIXTURES_DIR "/front/") +
                               QString::fromLatin1(name));
}

// Delivers this thread's posted calls and deferred deletions, a few rounds.
inline void pump() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Serves this thread's events until `condition` holds; false after `timeoutMs`.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The player windows alive now.
inline std::vector<QQuickView*> playerWindows() {
    std::vector<QQuickView*> views;
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (auto* view = qobject_cast<QQuickView*>(window)) {
            views.push_back(view);
        }
    }
    return views;
}

// The stand-in root while it exists: made with `journal`, deleted with the scene override.
class FakePlayerScene {
public:
    explicit FakePlayerScene(SceneJournal* journal) {
        registerFakeRoot();
        setPlayerSceneUrlOverride(fixtureScene("fakeroot.qml"));
        g_fakeRoot = new FakeSceneItem(FakeSceneItem::Level::Root, journal, nullptr,
                                       QStringLiteral("rootqml"));
    }
    ~FakePlayerScene() {
        delete g_fakeRoot.data();
        setPlayerSceneUrlOverride({});
    }
    FakePlayerScene(const FakePlayerScene&) = delete;
    FakePlayerScene& operator=(const FakePlayerScene&) = delete;

    // For a tree that runs: the items the stand-in makes go under the root item of the
    // window's scene (named "rootqml" as the stand-in is), where the tree looks them up and
    // deletes them. Needed again after each createPlayer that loads a new scene.
    static void adoptItems(QObject* sceneRoot) {
        sceneRoot->setObjectName(QStringLiteral("rootqml"));
        g_fakeRoot->setChildParent(sceneRoot);
    }
};

}  // namespace testsupport
