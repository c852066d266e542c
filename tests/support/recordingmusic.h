#pragma once

// The schedule root's background music for tests: records what it is told and when it goes,
// installed as the music maker while a Recorder exists.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "media/backgroundmusic.h"

namespace testsupport {

class RecordingMusic : public BackgroundMusic {
public:
    class Recorder {
    public:
        Recorder() {
            BackgroundMusic::setMaker([this](const std::string& path) {
                record("made " + path);
                return std::make_shared<RecordingMusic>(this);
            });
        }
        ~Recorder() { BackgroundMusic::setMaker({}); }
        Recorder(const Recorder&) = delete;
        Recorder& operator=(const Recorder&) = delete;

        void record(const std::string& event) {
            std::lock_guard lock(m_mutex);
            m_events.push_back(event);
        }
        std::vector<std::string> events() const {
            std::lock_guard lock(m_mutex);
            return m_events;
        }

    private:
        mutable std::mutex m_mutex;
        std::vector<std::string> m_events;
    };

    explicit RecordingMusic(Recorder* recorder) : m_recorder(recorder) {}
    ~RecordingMusic() override { m_recorder->record("ended"); }
    void pause() override { m_recorder->record("pause"); }
    void resume() override { m_recorder->record("resume"); }

private:
    Recorder* m_recorder;
};

}  // namespace testsupport
