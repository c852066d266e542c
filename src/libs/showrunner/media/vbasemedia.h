#pragma once

// The media node of one widget item: the leaf of the schedule tree, built by its region
// through MediaNodeFactory and the only node that talks to the widget's item. It starts the
// item, keeps the widget's play window (mStartTimeMillis, mEndTimeMillis), ends the play on
// the schedule tick when the window has run out (or at once after forceComplete), tells the
// region viewStart (once in the node's life, always before the first viewCompleted) and
// viewCompleted (at each end of a play, with its play-log entry), and carries pause, resume,
// restart, volume, video progress and office page stepping down to the item. In synchronised
// play it holds the item's start and visibility back to a fixed offset from the region's
// start time.
//
// The item lives on the GUI thread, the node on the schedule thread: the item's signals
// arrive queued and every call into the item is a queued invocation by name, except the
// video-position read, which runs on the item's thread and waits for it.

#include <cstdint>
#include <memory>

#include "node/dispatchop.h"
#include "node/idispatchcallback.h"
#include "node/qmlbaseview.h"

class QTimer;

namespace lw {
struct DispatchData;
struct Widget;
}  // namespace lw

class VBaseMedia : public QmlBaseView, public DispatchOp, public IDispatchCallback {
    Q_OBJECT

public:
    // Office page commands of controlPageSwitch.
    static constexpr int kPageLast = 0;
    static constexpr int kPageNext = 1;
    static constexpr int kPageFirst = 2;
    static constexpr int kPageEnd = 3;
    static constexpr int kPageResume = 4;

    // Links the item's media signals, appends the node to the region's children, takes the
    // region's start time and asks the item to "play".
    VBaseMedia(const SceneItemRef& item, lw::DispatchData* data, VObject* parent);
    ~VBaseMedia() override;

    void controlPageSwitch(int type) override;
    void setVideoProgress(float progress, std::int32_t time) override;
    // The video item's position; 0 for other widgets and for a gone item. From another thread
    // than the item's, the read runs on the item's thread and the caller waits for it.
    int getVideoPosition() override;
    void pause() override;
    void resume() override;
    void restart() override;
    void checkOutTime() override;

    void viewCompleted(const SceneItemRef& childItem, DispatchOp* child) override;
    void viewStart(const SceneItemRef& childItem, DispatchOp* child) override;
    void viewUnused() override { notImplemented(); }
    void viewPrepared(const SceneItemRef&, DispatchOp*, int) override { notImplemented(); }
    void notifyParentSetvisible() override;

    // A manual page switch: the next check-out ends the play at once.
    virtual void forceComplete();
    // The page's play rule completes on whole plays: moving effects stop where they are.
    virtual void pauseMoveEffect();
    // Video widgets pass the volume to their item.
    virtual void setVolume(float volume);

    // The widget record; null when the node's record is not a widget.
    lw::Widget* widget() const { return m_widget; }

public slots:
    void slotBaseMediaPrepared(QString name);
    void slotBaseMediaStart(QString name);
    void slotBaseMediaVisible(QString name);
    void slotBaseMediaError(QString name);
    void slotNetChange(bool status);
    void slotBaseMediaWaringReport(QString mediaName);

protected:
    // Completes the play: play-log entry, state completed, the region told.
    void complete() { viewCompleted(m_item, this); }
    // Pause bookkeeping of the check-out: while paused, both ends of the play window slide
    // forward with the clock.
    void slidePausedWindow(std::int64_t now);
    // A new play window from now: the widget's duration, cut at the page's end when the
    // page's constraints do not admit the planned end.
    void modifyMediaTime();
    // Whether the state is started or restarted.
    bool isPlaying() const;
    bool isVideo() const;

    bool m_bForceComplete = false;

private:
    friend class VBaseMediaTestAccess;

    // Arms the synchronised-play wait for `afterWait`, in place of any wait armed before.
    void initTimer(void (VBaseMedia::*afterWait)());
    void doStart();
    void startAfterSyncWait();
    void showAfterSyncWait();
    void getOfficeSizeAndDuration();
    void notifyStartOnce();
    IDispatchCallback* parentCallback() const;

    lw::Widget* m_widget = nullptr;
    int m_pictureCount = 0;
    int m_pictureDuration = 0;
    // The synchronised-play wait: a single-shot child of the node, made at the first wait, and
    // what runs when it is over.
    QTimer* m_syncTimer = nullptr;
    void (VBaseMedia::*m_afterSyncWait)() = nullptr;
    bool m_bSyncTimerStarted = false;
    std::int64_t m_pauseStartTime = -1;
    bool m_bPause = false;
    bool m_bStartNotified = false;
};
