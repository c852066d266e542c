#pragma once

// The scene's player of page and region music: a non-visual QML object that plays an audio
// list as an endless gapless queue, shuffled once per list when its play policy is RANDOM.

#include <memory>

#include <QObject>
#include <QString>

class QMLAudio : public QObject {
    Q_OBJECT

public:
    explicit QMLAudio(QObject* parent = nullptr);
    ~QMLAudio() override;

    // Stops what plays, reads the list (JSON text: "audioList" entries with "dataSource",
    // "playPolicy" ORDER or RANDOM by name or number) and plays it at volume 1.0. A list
    // replaces the previous one; the play policy stays until a list names another (ORDER
    // before any). A text that does not parse changes nothing; an empty list plays nothing.
    // A track given as an address plays only when it is one of a network streaming scheme
    // (rtsp, rtsps, rtmp, rtmps, http, https, udp, rtp, srt); any other is left out, logged.
    Q_INVOKABLE void playAudio(QString audioData);
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void restart();
    Q_INVOKABLE void setVolume(float volume);

private:
    friend class QMLAudioTestAccess;
    struct Private;
    std::unique_ptr<Private> d;
};
