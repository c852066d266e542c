#pragma once

// The background music of a play solution: the audio list of the solution's list file, looped
// under all pages for as long as the solution runs. It plays without a window, in a QML engine
// of its own running "qrc:/qml/audio/LumoAudio.qml", which is handed the list file's text
// ("audioList") and the player's media folder ("mediaFolder"). An empty or missing list file,
// or a component that cannot be made, leaves an inert object whose pause and resume only log.
//
// The object, its engine and the music belong to the thread that makes it (the schedule
// thread); pause and resume are called there and reach the QML queued.

#include <memory>
#include <string>

#include <QObject>

#include "media/backgroundmusic.h"

class QQmlComponent;
class QQmlContext;
class QQmlEngine;

class LumoBackgroundAudio : public QObject, public BackgroundMusic {
    Q_OBJECT

public:
    explicit LumoBackgroundAudio(const std::string& audioListPath);
    ~LumoBackgroundAudio() override;

    void pause() override;
    void resume() override;

    // The whole file as UTF-8 text; empty when it cannot be opened.
    static std::string getAudiolistFromJson(const std::string& path);

    // No music was made (an empty or missing list, a component that failed).
    bool isInert() const { return m_audioObject == nullptr; }

private:
    std::shared_ptr<QQmlEngine> m_engine;
    std::shared_ptr<QQmlComponent> m_component;
    QObject* m_audioObject = nullptr;
    QQmlContext* m_context = nullptr;
};
