#pragma once

// A command for the application object: a command code and its text (JSON for the codes that
// carry a record). Posted with QCoreApplication::postEvent to the application object, which
// owns it from then on. A GlobalApplication runs it on its own thread against its player
// manager; any other application object ignores it. The player agent posts the codes 1 to 7
// and 9, a media node posts 8 each time it starts, and 0 is posted only by a host.

#include <string>

#include <QEvent>

#include "showrunner/showrunner_global.h"

class SHOWRUNNER_EXPORT VEvent : public QEvent {
public:
    // The command codes and the text each carries.
    static constexpr int kSetCfgInfo = 0;          // JSON of lw::PlayerCfgInfo
    static constexpr int kCreatePlayer = 1;        // no text
    static constexpr int kStartPlay = 2;           // JSON of lw::PlayDataInfo, maybe "extraList"
    static constexpr int kDestroyPlayer = 3;       // no text
    static constexpr int kStartSpot = 4;           // JSON of lw::PlayDataInfo
    static constexpr int kStopPlay = 5;            // no text
    static constexpr int kStopSpot = 6;            // no text
    static constexpr int kUpdateMultiPart = 7;     // JSON of lw::PlayDataInfo
    static constexpr int kStartMapping = 8;        // no text
    static constexpr int kStopFixedPointPlay = 9;  // no text

    // The type of every VEvent, registered when the library is loaded (1001 when free).
    static const QEvent::Type eventType;

    VEvent();
    VEvent(const VEvent& other);
    VEvent& operator=(const VEvent& other);
    ~VEvent() override;

    int getValue() const { return m_value; }
    void setValue(int value) { m_value = value; }
    const std::string& getData() const { return m_data; }
    void setData(const std::string& data) { m_data = data; }

private:
    int m_value = -1;
    std::string m_data;
};
