/*
 * Drives the video item's player and turns the kit's reports into state QML can see. transStatus,
 * on the kit's thread, reacts to changes in the status bits: a first Prepared goes through
 * signalPrepared to slotPrepared's timer and then onPreparedTimeout, which announces Prepared and,
 * for a local file, plays at once or holds the play until the item shows or kHiddenWaitMs passes.
 * Invalid and End reach the GUI thread through queued calls. frameReady schedules repaints and
 * announces the first frame once. initFoldVideo and initFond build the fold quads that the
 * renderer copies, and each rebuild raises the geometry version.
 */
#include "avplayer/qmlvideoprivate.h"

#include <common/spdlogger.h>
#include <mdk/mediasource.h>
#include <mdk/urltext.h>

#include "avplayer/qmlvideo.h"

namespace {

// How long a play waits for its hidden item to show. A page shows its video about 20-50 ms after
// the video's start is announced; in sync play about 3 s later, when the video must be where
// the clock says. Kept well below the half second a video may end past its planned end.
constexpr int kHiddenWaitMs = 300;

// Integer halving, truncating toward zero.
int half(int value) {
    // Example: half(5) is 2, so an odd output size loses half a pixel at the centre that initFond
    // uses.
    return value / 2;
}

}  // namespace

QMLVideoPrivate::QMLVideoPrivate(QMLVideo* item)
    : q(item), m_player(std::make_unique<VideoPlayer>()) {
    // Precise single-shot timers keep the Prepared delay and the hidden wait close to the
    // millisecond.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    // With the item as context, the lambda runs on the GUI thread and its connection goes away
    // with the item.
    QObject::connect(&m_timer, &QTimer::timeout, q, [this] { onPreparedTimeout(); });
    QObject::connect(q, &QMLVideo::signalPrepared, q, &QMLVideo::slotPrepared);
    m_hiddenTimer.setSingleShot(true);
    m_hiddenTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_hiddenTimer, &QTimer::timeout, q, [this] { playHeld(true); });
}

QMLVideoPrivate::~QMLVideoPrivate() {
    LOG_DEBUG("~QMLVideoPrivate begin");
    // Timers and a held play go first, so neither can fire into the player while it is torn down;
    // m_stopping makes a late render request return at once.
    m_timer.stop();
    dropHeldPlay();
    m_stopping.store(true);
    // No callback may reach a half-destroyed item during the waiting stop.
    m_player->clearCallbacks();
    m_player->stop(true);
    m_player->setVideoSurfaceSize(-1, -1);
    m_player.reset();
    // shrink_to_fit releases the vertex storage itself, not just its contents.
    m_geometry.vertices.clear();
    m_geometry.vertices.shrink_to_fit();
    LOG_DEBUG("~QMLVideoPrivate end");
}

void QMLVideoPrivate::transStatus(mdk::MediaStatus status) {
    LOG_DEBUG("QMLVideo::transStatus:{}", static_cast<std::uint32_t>(status));
    const std::uint32_t now = status;
    // Only a change counts: Prepared is acted on when its bit turns on after a status without it,
    // and later statuses that keep the bit set do nothing.
    if ((now & mdk::Prepared) != 0 && (m_lastStatus & mdk::Prepared) == 0) {
        LOG_DEBUG("QMLVideo:: Prepared");
        emit q->signalPrepared();
    } else if (now == mdk::NoMedia ||
               ((now & mdk::Invalid) != 0 && (m_lastStatus & mdk::Invalid) == 0)) {
        LOG_DEBUG("QMLVideo:: NoMedia OR Invalid");
        announce(QMLVideo::Invalid);
    } else if (now == mdk::End) {
        LOG_DEBUG("QMLVideo:: End");
        announce(QMLVideo::End);
    }
    // Kept for the next call's comparison; only the kit's thread touches it.
    m_lastStatus = now;
}

bool QMLVideoPrivate::sourceAllowed() {
    const std::string source = m_source.toStdString();
    // Allowed: a non-stream source that is not an address, such as a local path, or any network
    // streaming address. Refused: a stream's source that is not an address, or an address of
    // another scheme.
    if (!(m_stream || mdk::isAddress(source)) || mdk::isNetworkStreamUrl(source)) {
        return true;
    }
    LOG_ERROR("QMLVideo::play refuses the source {}: not an address of a network streaming scheme",
              mdk::sourceForLog(source));
    announce(QMLVideo::Invalid);
    return false;
}

void QMLVideoPrivate::announce(int mediaStatus) {
    // Set and announced on the GUI thread, so that each announcement carries its own value.
    QMLVideo* item = q;
    // Queued even when called on the GUI thread, so a refusal from play reaches QML only after
    // play returns.
    QMetaObject::invokeMethod(
        item,
        [item, mediaStatus] {
            item->d->m_mediaStatus.store(mediaStatus);
            emit item->mediaStatusChanged();
        },
        Qt::QueuedConnection);
}

void QMLVideoPrivate::frameReady() {
    if (m_stopping.load()) {
        return;
    }
    // AutoConnection calls directly on the GUI thread and queues from the kit's thread.
    QMetaObject::invokeMethod(q, &QQuickItem::update, Qt::AutoConnection);
    // exchange lets only the first render request emit hasFrameChanged; the flag then stays set.
    if (!m_frameHandedOver.exchange(true)) {
        // Queued after the update, so that the scene learns of the cover in the frame that
        // draws the first picture.
        QMLVideo* item = q;
        QMetaObject::invokeMethod(
            item, [item] { emit item->hasFrameChanged(); }, Qt::QueuedConnection);
    }
}

void QMLVideoPrivate::onPreparedTimeout() {
    // Set directly rather than through announce, since the timer already runs this on the GUI
    // thread.
    m_mediaStatus.store(QMLVideo::Prepared);
    emit q->mediaStatusChanged();
    // QMLVideo::play already started network sources right after loading; only local files wait
    // for Prepared to play.
    if (!VideoPlayer::isNetworkUrl(m_source.toStdString())) {
        playWhenShown();
    }
}

void QMLVideoPrivate::playWhenShown() {
    if (q->isVisible()) {
        m_player->play();
        return;
    }
    // A second call during a wait keeps the first wait's start time and connection.
    if (m_hiddenTimer.isActive()) {
        return;
    }
    LOG_DEBUG("QMLVideo: the item is hidden, its play waits for it to show");
    // Measured so that a play released by the timer can seek by how long it was held.
    m_heldSince.start();
    m_hiddenTimer.start(kHiddenWaitMs);
    // Connected to the item, whose effective visibility follows its page's.
    m_shown = QObject::connect(q, &QQuickItem::visibleChanged, q, [this] {
        if (q->isVisible()) {
            playHeld(false);
        }
    });
}

void QMLVideoPrivate::playHeld(bool byTheClock) {
    // Read before dropHeldPlay. A timeout after about 300 ms seeks about 300 ms in, where the
    // video would be had it started when prepared.
    const qint64 held = m_heldSince.elapsed();
    // Dropped first, so the other trigger, timer or visibility, cannot start the play a second
    // time.
    dropHeldPlay();
    LOG_DEBUG("QMLVideo: held play starts after {} ms, {}", held,
              byTheClock ? "where the clock says" : "at its first frame");
    if (byTheClock) {
        m_player->seek(held);
    }
    m_player->play();
}

void QMLVideoPrivate::dropHeldPlay() {
    m_hiddenTimer.stop();
    // Disconnecting an empty Connection does nothing, so this may run when no play is held.
    QObject::disconnect(m_shown);
    m_shown = {};
}

void QMLVideoPrivate::initFoldVideo() {
    // Without a fold the version still rises, so the plain geometry differs from any earlier fold
    // geometry.
    if (!m_fold.enable) {
        FoldGeometry plain;
        plain.version = m_geometry.version + 1;
        m_geometry = std::move(plain);
        return;
    }
    // An empty layout, or any negative coordinate or size, makes the fold unusable; zero sizes
    // pass.
    bool usable = !m_fold.layoutItems.empty();
    for (const auto& item : m_fold.layoutItems) {
        if (item.x < 0 || item.y < 0 || item.width < 0 || item.height < 0) {
            usable = false;
        }
    }
    if (!usable) {
        LOG_ERROR("VideoPlayer, iPlay: checkPram  error");
        // Set and emitted directly because init runs on the GUI thread; no geometry is built, and
        // the previous one stays.
        m_mediaStatus.store(QMLVideo::Invalid);
        emit q->mediaStatusChanged();
        return;
    }
    initFond();
}

void QMLVideoPrivate::initFond() {
    LOG_DEBUG("VideoPlayer::LumoFoldVideo, initFond");
    const auto& items = m_fold.layoutItems;
    const auto& first = items.front();
    // Orientation 0 places the strips side by side in the source; any other value stacks them top
    // to bottom.
    const bool horizontal = m_fold.orientation == 0;
    FoldGeometry g;
    g.fold = true;
    g.quadCount = static_cast<int>(items.size());
    g.sourceWidth = 0;
    g.sourceHeight = 0;
    if (horizontal) {
        for (const auto& item : items) {
            g.sourceWidth += item.width;
        }
        g.sourceHeight = first.height;
        g.outputWidth = first.x + first.width;
        g.outputHeight = static_cast<int>(q->height());
    } else {
        for (const auto& item : items) {
            g.sourceHeight += item.height;
        }
        g.sourceWidth = first.width;
        g.outputHeight = first.y + first.height;
        g.outputWidth = static_cast<int>(q->width());
    }
    const float ow = static_cast<float>(g.outputWidth);
    const float oh = static_cast<float>(g.outputHeight);
    const float halfOw = static_cast<float>(half(g.outputWidth));
    const float halfOh = static_cast<float>(half(g.outputHeight));
    const float sw = static_cast<float>(g.sourceWidth);
    const float sh = static_cast<float>(g.sourceHeight);
    g.vertices.clear();
    g.vertices.reserve(items.size() * 20);
    float before = 0.0f;  // widths (horizontal) or heights (vertical) of the earlier items
    for (const auto& item : items) {
        const float x = static_cast<float>(item.x);
        const float y = static_cast<float>(item.y);
        const float w = static_cast<float>(item.width);
        const float h = static_cast<float>(item.height);
        float left = 0, right = 0, top = 0, bottom = 0;
        float uLeft = 0, uRight = 1, vTop = 1, vBottom = 0;
        if (horizontal) {
            // Maps pixels to normalized device coordinates, with x=0 at -1, x=ow at 1 and y=0 at 1
            // (the top). With ow=960, an item at x=480 with w=480 gives left 0 and right 1.
            left = x / (ow * 0.5f) - 1.0f;
            right = (x + w - halfOw) / halfOw;
            top = (oh * 0.5f - y) / halfOh;
            bottom = 1.0f - (y + h) / (oh * 0.5f);
            // u runs across the joined source: with widths 960 and 960, the first item takes u 0
            // to 0.5 and the second 0.5 to 1.
            uLeft = before / sw;
            uRight = (before + w) / sw;
            before += w;
        } else {
            left = x / (ow * 0.5f) - 1.0f;
            right = (x + w) / (ow * 0.5f) - 1.0f;
            top = 1.0f - y / (oh * 0.5f);
            bottom = (halfOh - h - y) / halfOh;
            // v counts from the bottom, so the first strip sits at the top of the texture: with
            // heights 100 and 300, the first spans v 1 to 0.75.
            vTop = 1.0f - before / sh;
            vBottom = 1.0f - (before + h) / sh;
            before += h;
        }
        // Four vertices of five floats each (x, y, z, u, v), in the order top-left, top-right,
        // bottom-right, bottom-left, so 20 floats per item.
        const float quad[20] = {left,    top,    0.0f,   uLeft, vTop,   right,  top,
                                0.0f,    uRight, vTop,   right, bottom, 0.0f,   uRight,
                                vBottom, left,   bottom, 0.0f,  uLeft,  vBottom};
        g.vertices.insert(g.vertices.end(), std::begin(quad), std::end(quad));
    }
    g.vertexFloatCount = g.quadCount * 20;
    g.version = m_geometry.version + 1;
    m_geometry = std::move(g);
}
