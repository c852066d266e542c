#include <gtest/gtest.h>

#include <QCoreApplication>

#include "showrunner/base/vevent.h"
#include "support/testapplication.h"

namespace {

// Receives posted events and keeps the commands' codes and texts.
class Receiver : public QObject {
public:
    std::vector<std::pair<int, std::string>> commands;

protected:
    bool event(QEvent* event) override {
        if (event->type() == VEvent::eventType) {
            const auto* command = static_cast<VEvent*>(event);
            commands.emplace_back(command->getValue(), command->getData());
            return true;
        }
        return QObject::event(event);
    }
};

TEST(VEvent, ACommandTravelsThroughTheEventQueueWithItsCodeAndText) {
    testsupport::application();
    EXPECT_GE(static_cast<int>(VEvent::eventType), static_cast<int>(QEvent::User));
    EXPECT_LE(static_cast<int>(VEvent::eventType), static_cast<int>(QEvent::MaxUser));

    Receiver receiver;
    auto* start = new VEvent();
    start->setValue(2);
    start->setData("{\"planlistPath\":\"/p\"}");
    const VEvent copy(*start);
    QCoreApplication::postEvent(&receiver, start);
    QCoreApplication::postEvent(&receiver, new VEvent(copy));
    QCoreApplication::postEvent(&receiver, new VEvent());
    QCoreApplication::sendPostedEvents(&receiver);
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "{\"planlistPath\":\"/p\"}"}, {2, "{\"planlistPath\":\"/p\"}"}, {-1, ""}};
    EXPECT_EQ(receiver.commands, expected);
}

}  // namespace
