#pragma once

// The Qt Quick item through which the scene plays a video: QML gives it the volume, the media
// path or stream URL and the fold settings, and calls play, pause, resume, restart and stop.
// A source that is an address, and any source of a stream, plays only when it is an address of
// a network streaming scheme; any other is refused at play, logged and announced Invalid. It
// owns a VideoPlayer, turns the kit's media status into a small enumeration with a change
// signal, and draws the frames through a framebuffer-object renderer. A local file whose item is
// hidden when its play is due (its page shows a moment later) waits at its first frame until the
// item shows, at most 300 ms; after that it plays from where the clock says.

#include <QQuickFramebufferObject>
#include <QString>

class QMLVideoPrivate;

class QMLVideo : public QQuickFramebufferObject {
    Q_OBJECT
    Q_PROPERTY(PlayStates status READ status)
    Q_PROPERTY(MediaStatus mediaStatus READ mediaStatus NOTIFY mediaStatusChanged)
    // Set by a stream widget before init: its source must then be an address of a network
    // streaming scheme (rtsp, rtsps, rtmp, rtmps, http, https, udp, rtp, srt).
    Q_PROPERTY(bool stream READ isStream WRITE setStream)
    // True once the kit has handed over a frame: from then on the item shows an opaque picture
    // over all of its area (the frame, black bars beside it, black around fold strips), so what
    // lies beneath it need not be drawn.
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY hasFrameChanged)

public:
    enum PlayStates { PlayNull = 0, Stopped = 1, Running = 2, Paused = 3 };
    Q_ENUM(PlayStates)
    // Buffered is declared for QML and never set.
    enum MediaStatus { None = 0, Invalid = 1, Prepared = 2, Buffered = 3, End = 4 };
    Q_ENUM(MediaStatus)

    explicit QMLVideo(QQuickItem* parent = nullptr);
    ~QMLVideo() override;

    Renderer* createRenderer() const override;

    Q_INVOKABLE bool init(double volume, QString source, QString fold);
    Q_INVOKABLE void play();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void restart(bool needStop = false);
    Q_INVOKABLE void setVolume(float volume);
    Q_INVOKABLE void setKeepAspectRatio();

    PlayStates status() const;
    MediaStatus mediaStatus() const;
    bool isStream() const;
    void setStream(bool stream);
    bool hasFrame() const;

signals:
    void mediaStatusChanged();
    void hasFrameChanged();
    void signalPrepared();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private slots:
    void slotPrepared();

private:
    friend class QMLVideoPrivate;
    friend class QMLVideoTestAccess;
    friend class VideoRendererInternal;

    QMLVideoPrivate* d;
};
