/*
 * Registers one custom Qt event type at static initialisation and builds every VEvent with it.
 */
#include "showrunner/base/vevent.h"

const QEvent::Type VEvent::eventType = static_cast<QEvent::Type>(QEvent::registerEventType(1001));

VEvent::VEvent() : QEvent(eventType) {}

VEvent::VEvent(const VEvent& other) = default;

VEvent& VEvent::operator=(const VEvent& other) = default;

VEvent::~VEvent() = default;
