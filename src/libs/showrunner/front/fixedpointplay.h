#pragma once

// Fixed-point play: a programme that may play only where the device stands. Armed with the
// programme's start record, it hands the programme's fences to the platform; for each new list
// of custom ids whose fences hold the device it starts the programme, and when a list comes
// empty it goes back to the normal programme it saved, or stops play. It keeps that normal
// programme and the last list text. It drives play through the control it is given. GUI thread.

#include <string>

#include <QObject>

#include "front/playcontrol.h"

namespace lw {
struct CustomIDInfo;
}

class FixedPointPlay : public QObject {
    Q_OBJECT

public:
    explicit FixedPointPlay(PlayControl play, QObject* parent = nullptr);

    // Disarms as disarm() does, then arms the mode with the programme's start record (JSON
    // text) and hands its fences to the platform; a text that cannot be read leaves it
    // disarmed, with a log line.
    void arm(const std::string& planJson);
    // The platform's list of custom ids ({"canPlayList": [...]}): 0 acted, 1 mode not armed,
    // 2 empty or unreadable list, 3 nothing to do, 4 the same list as last time.
    int setFences(const std::string& customIdList);
    // When the fixed-point programme plays, the platform hears that it ended and the saved
    // normal programme starts again (or play stops without one). Then the saved programme and
    // the list text are forgotten and the mode disarmed.
    void disarm();

    // Play stopped: the mode is disarmed; when the fixed-point programme played, the platform
    // hears that it ended and the saved programme and the list text are forgotten.
    void playStopped();
    // The new-day beat: while the fixed-point programme plays, its fences go to the platform
    // again at the start of each day.
    void newDay();

    // The normal programme to come back to, from its start record (JSON text); a text that
    // cannot be read changes nothing.
    void saveNormal(const std::string& planJson);

    // A non-empty list replaces the schedule root's custom ids; an empty one changes nothing.
    void insertFences(const lw::CustomIDInfo& info);
    // Hands the fences of `data`'s solution to the platform, when it has any.
    void handFencesOn(const lw::PlayDataInfo& data);

private:
    void forgetSaved();

    PlayControl m_play;
    bool m_armed = false;
    lw::PlayDataInfo m_programme;
    // The normal programme to come back to.
    lw::PlayDataInfo m_saved;
    // The last list text taken, even one that could not be read.
    std::string m_fenceText;
};
