#pragma once

// A schedule-tree node's hold on a scene item. Scene items live on the GUI thread and may be
// deleted there at any moment; the nodes live on the schedule thread. A node therefore never
// reads the item or its pointer: it keeps this handle, made on the item's thread, and hands all
// work that needs the item to the item's thread, where the handle answers the item, or null
// once the item has gone. Work from another thread is posted to the handle's context, an object
// of the item's thread that outlives every node of the tree (the scene's root item: a handle
// found below another inherits its context); on the item's own thread it goes to the item.
//
// Posted work runs in posting order. A blocking call is posted the same way and waits: a stop
// that delivers the calls posted to the scene's root item while it waits never hangs.

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>
#include <QVariant>

#include "node/scenecontract.h"

class QObject;
class QThread;

class SceneItemRef {
public:
    SceneItemRef() = default;
    // The handle of `item`, made on the item's own thread (null gives the empty handle); its
    // work from other threads goes to `context` (the item itself when null: fit for a handle
    // used on the item's thread only).
    SceneItemRef(QObject* item, QObject* context = nullptr);

    // On the item's thread: the handle of `item`, found below this handle's item; it posts to
    // the same context.
    SceneItemRef below(QObject* item) const;

    // Any thread. Whether the handle was given an item (which may have gone since).
    bool isSet() const { return m_link != nullptr; }
    // The same handle: made at the same moment for the same item.
    bool operator==(const SceneItemRef& other) const { return m_link == other.m_link; }
    bool operator!=(const SceneItemRef& other) const { return m_link != other.m_link; }
    // The item's address when the handle was made, for logs only.
    std::uintptr_t address() const;

    // On the item's thread: the item, or null without one or once it has gone.
    QObject* get() const;

    // Runs `work` with the item later on the item's thread, when the item is still there. False
    // when the handle is empty or the work cannot be posted.
    bool post(std::function<void(QObject*)> work) const;
    // Runs `work` with the item on the item's thread and waits for it (directly on that
    // thread). False, `work` not run, without an item, when it has gone or the call could not
    // be posted.
    bool call(const std::function<void(QObject*)>& work) const;

    // Any thread. The functions of the scene contract (node/scenecontract.h) that the nodes
    // call on their items, queued on the item's thread.
    void setVisible(bool visible) const { invoke(scenecontract::setVisible, visible); }
    void setColor(const QString& colour) const { invoke(scenecontract::setColor, colour); }
    void raiseZ() const { invoke(scenecontract::raiseZ); }
    void setPageMediaCounts(int count) const { invoke(scenecontract::setPageMediaCounts, count); }
    void pause() const { invoke(scenecontract::pause); }
    void resume() const { invoke(scenecontract::resume); }
    void restart() const { invoke(scenecontract::restart); }
    void setVolume(float volume) const { invoke(scenecontract::setVolume, volume); }
    void play() const { invoke(scenecontract::play); }
    void controlPageSwitch(int type) const { invoke(scenecontract::controlPageSwitch, type); }
    void setVideoProgress(float progress, qint64 time) const {
        invoke(scenecontract::setVideoProgress, progress, time);
    }
    void networkChange(bool online) const { invoke(scenecontract::networkChange, online); }
    void restartTimeout() const { invoke(scenecontract::restartTimeout); }
    void setLayerEnabled() const { invoke(scenecontract::setLayerEnabled); }
    // Deletes the item later on its own thread.
    void deleteLater() const;

private:
    // A queued call of `function` on the item, on its thread, with `arguments`.
    template <int N, class... Arguments>
    void invoke(scenecontract::Function<N> function, const Arguments&... arguments) const {
        post([function, ... values = QVariant(arguments)](QObject* item) {
            scenecontract::invoke(item, function, Qt::DirectConnection, values...);
        });
    }

    struct Link;
    explicit SceneItemRef(std::shared_ptr<const Link> link) : m_link(std::move(link)) {}
    // The object to post to from the calling thread; null when nothing fits.
    QObject* postTarget() const;

    std::shared_ptr<const Link> m_link;
};
