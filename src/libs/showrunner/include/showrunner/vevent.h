#pragma once

// A command for the application object: a command code and its text (JSON for the codes that
// carry a record). Posted with QCoreApplication::postEvent to the application object, which
// owns it from then on. The code 8 (start mapping) is posted by a media node each time it
// starts.

#include <string>

#include <QEvent>

#include "showrunner/showrunner_global.h"

class SHOWRUNNER_EXPORT VEvent : public QEvent {
public:
    // The command codes.
    static constexpr int kStartMapping = 8;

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
