#pragma once

#include <QObject>

// The process-wide programme-bar values that the scene reads as the singleton ProgramBarInfo
// of "com.lumo.programBarInfo" 1.0. Here only the playback volume, by which the page and video
// QML scale their own volume.
class ProgramBarInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(float volume READ getVolume WRITE setVolume)

public:
    // The one instance, made on first use and destroyed at process exit.
    static ProgramBarInfo* getInstance();

    float getVolume() const;
    void setVolume(float volume);

private:
    ProgramBarInfo() = default;

    float m_volume = 1.0f;
};
