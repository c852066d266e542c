#pragma once

// A headless stand-in for the scene's items (root, task, page, region and widget items): it
// offers the functions and signals of the scene contract (node/scenecontract.h), declared from
// the contract's own lists, and the properties the schedule tree uses; records every call in a
// SceneJournal, and makes its children as the real items do: "createItem" makes a
// child named by the JSON's "id" and reports it with "childViewCreated" a moment later (queued).
// Lives on the thread that makes it (the test's GUI thread).

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <atomic>
#include <string>
#include <vector>

#include "node/scenecontract.h"
#include "support/scenejournal.h"

namespace testsupport {

class FakeSceneItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isMovable READ isMovable)
    Q_PROPERTY(bool sendFinished READ sendFinished WRITE setSendFinished)

public:
    enum class Level { Root, Task, Page, Region, Widget };

    FakeSceneItem(Level level, SceneJournal* journal, QObject* parent = nullptr,
                  const QString& name = QString());
    ~FakeSceneItem() override;

    Level level() const { return m_level; }
    // Object names from the root down, "/" between.
    std::string path() const;
    // The JSON this item was made from; empty for the root.
    const std::string& info() const { return m_info; }
    // The widget JSON's "type" name (widget items).
    const std::string& mediaType() const { return m_mediaType; }
    bool visible() const { return m_visible; }

    bool isMovable() const { return m_movable; }
    bool sendFinished() const { return m_sendFinished; }
    void setSendFinished(bool value);

    // Widget items: report the media events as the real items do.
    void reportStart();
    void reportFinished();
    void reportPrepared();
    void reportVisible();
    void reportError();
    void setVideoPosition(int position) { m_videoPosition = position; }

    // The items this one makes go under `parent` instead of itself: a stand-in for the
    // player's scene root whose items must be found under the real root item.
    void setChildParent(QObject* parent) { m_childParent = parent; }

    // The items' functions of the scene contract, each as `QVariant name(const QVariant&...)`.
    KINORA_SCENE_ITEM_FUNCTIONS(KINORA_SCENE_DECLARE_FUNCTION)
    // A call that a scene file standing in for a real one made on this item, with its
    // arguments as text (a fake scene root in QML forwards its functions here).
    Q_INVOKABLE void note(const QString& call, const QString& argument);

    // Items alive in the process (the soak benchmark's steady count).
    static int liveCount();

signals:
    KINORA_SCENE_ITEM_SIGNALS(KINORA_SCENE_DECLARE_SIGNAL)

protected:
    bool event(QEvent* event) override;

private:
    void record(const std::string& call, const std::string& argument = {}) const;

    struct LateName {
        QObject* child = nullptr;
        QString name;
        int lookupsLeft = 0;
    };

    Level m_level;
    SceneJournal* m_journal;
    std::string m_info;
    QPointer<QObject> m_childParent;
    std::string m_mediaType;
    bool m_visible = false;
    bool m_movable = false;
    bool m_sendFinished = false;
    int m_videoPosition = 0;
    std::vector<LateName> m_lateNames;
};

}  // namespace testsupport
