#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include <QElapsedTimer>
#include <QMetaObject>
#include <QString>
#include <QTimer>

#include <mdk/mediatypes.h>

#include "avplayer/foldgeometry.h"
#include "avplayer/videoplayer.h"
#include "playerbase/jsonserializer/model/borderrecords.h"

class QMLVideo;

// The private part of the video item: its player, fold settings and geometry, and the media
// status. transStatus runs on the kit's event thread; everything else on the GUI thread. The
// renderer copies the geometry and shares the kit player in its synchronize step, while the
// GUI thread is blocked, and touches nothing else of it.
class QMLVideoPrivate {
public:
    // Prepared is announced this long after the kit first reports the media prepared, once.
    static constexpr int kPreparedDelayMs = 200;

    explicit QMLVideoPrivate(QMLVideo* item);
    // Clears the player's callbacks, stops it waiting at most 3000 ms, asks the kit to free
    // its drawing resources and deletes the player.
    ~QMLVideoPrivate();

    // The media-status callback: Prepared goes through signalPrepared and a 200 ms timer,
    // Invalid and End are announced to QML on the GUI thread, each in its order.
    void transStatus(mdk::MediaStatus status);
    // Whether the source may be played: an address only of a network streaming scheme, and a
    // stream's source only such an address. A refusal is logged and announced as Invalid.
    bool sourceAllowed();
    // Called by init: the fold geometry, or Invalid for a fold that cannot be drawn.
    void initFoldVideo();
    void initFond();
    // The render request: the item draws the kit's new frame; the first one is announced.
    void frameReady();
    // A play held for the item to be shown is not started (the item pauses or stops).
    void dropHeldPlay();

    bool m_preparedHandled = false;
    QString m_source;
    bool m_stream = false;
    double m_volume = 1.0;
    QMLVideo* q;
    std::unique_ptr<VideoPlayer> m_player;
    lw::Fold m_fold;
    std::atomic<bool> m_stopping{false};
    // Set by the first render request (kit thread); announced on the GUI thread, read by the
    // item's node while the GUI thread waits.
    std::atomic<bool> m_frameHandedOver{false};
    std::atomic<int> m_mediaStatus{0};
    std::uint32_t m_lastStatus = 0;  // kit thread
    FoldGeometry m_geometry;
    QTimer m_timer;
    // A local file prepared while its item is hidden (its page not shown yet) waits at its
    // first frame until the item shows, at most this long; see playWhenShown.
    QTimer m_hiddenTimer;

private:
    void announce(int mediaStatus);
    void onPreparedTimeout();
    // Plays at once when the item is visible. A hidden item's frames reach no screen: the play
    // waits until the item shows, so that the first frame is the first one seen, or until the
    // wait is over, when it plays from where it would be had it started at once.
    void playWhenShown();
    void playHeld(bool byTheClock);

    QElapsedTimer m_heldSince;
    QMetaObject::Connection m_shown;
};
