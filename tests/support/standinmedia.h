#pragma once

// A stand-in media node for tests, installed behind the region's media-node factory: it keeps
// the media node's contract towards its region without playing anything. Its media-node base
// asks the item to "play" and passes the item's prepared report to the region; the item's
// "baseMediaStart" starts it (the region hears viewStart once in the node's life); a plain
// node ends each play at its check-out once the widget's duration has passed by the test clock
// (at once after forceComplete), a self-driven one when its item reports "baseMediaFinished";
// each end sets the widget's play times and tells the region viewCompleted. Pausing holds the
// end.

#include <atomic>
#include <cstdint>

#include "media/medianodefactory.h"
#include "media/vbasemedia.h"

namespace testsupport {

class StandInMedia : public VBaseMedia {
    Q_OBJECT

public:
    StandInMedia(MediaNodeKind kind, const SceneItemRef& item, lw::Widget* widget, VObject* parent);
    ~StandInMedia() override;

    MediaNodeKind kind() const { return m_kind; }
    int pauseMoveEffectCount() const { return m_pauseMoveEffects; }

    void pause() override;
    void resume() override;
    void restart() override;
    void checkOutTime() override;
    int getVideoPosition() override;

    void forceComplete() override;
    void pauseMoveEffect() override;
    void setVolume(float volume) override;

    void viewCompleted(const SceneItemRef&, DispatchOp*) override { notImplemented(); }
    // The item's start, through the media-node base.
    void viewStart(const SceneItemRef&, DispatchOp*) override;
    void viewUnused() override { notImplemented(); }
    void viewPrepared(const SceneItemRef&, DispatchOp*, int) override { notImplemented(); }

    // Media nodes alive in the process.
    static int liveCount();
    // Installs the stand-in as the factory's maker while it exists.
    class Installed {
    public:
        Installed();
        ~Installed();
    };

private slots:
    void slotFinished(QString info);

private:
    void complete();

    MediaNodeKind m_kind;
    bool m_started = false;
    bool m_paused = false;
    bool m_forced = false;
    int m_pauseMoveEffects = 0;
};

}  // namespace testsupport
