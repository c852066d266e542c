/*
 * Checks how NWQuickView handles input and closing by sending events straight to the window. A
 * vertical wheel turn with Ctrl emits mouseWheelChanged with "up" or "down". A close event calls
 * m_closeCallback only once m_callbackUser is set. A left press inside the title item starts a
 * window move, which RecordingView counts instead of asking the window system.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QWheelEvent>

#include "nwquickitem/nwquickview.h"
#include "support/guiapp.h"

namespace {

// Records the window moves the view would start instead of asking the window system.
class RecordingView : public NWQuickView {
public:
    int moves = 0;

protected:
    // Counts the move and reports success without touching the window system.
    bool startWindowMove() override {
        ++moves;
        return true;
    }
};

class NWQuickViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::ensureGuiApplication(); }

    static void wheel(QWindow& window, QPoint angle, Qt::KeyboardModifiers modifiers) {
        // Only the angle and the modifiers vary; the position is fixed at (5,5).
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &event);
    }

    static void press(QWindow& window, QPointF at, Qt::MouseButton button) {
        // The button is passed both as the one that changed and as the one held down.
        QMouseEvent event(QEvent::MouseButtonPress, at, window.mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
};

TEST_F(NWQuickViewTest, OnlyAVerticalWheelTurnWithCtrlIsReported) {
    NWQuickView view;
    QSignalSpy spy(&view, &NWQuickView::mouseWheelChanged);
    wheel(view, {0, 120}, Qt::NoModifier);
    wheel(view, {120, 0}, Qt::ControlModifier);
    // A turn without Ctrl, or a horizontal turn with Ctrl, emits nothing.
    EXPECT_EQ(spy.count(), 0);
    wheel(view, {0, 120}, Qt::ControlModifier);
    wheel(view, {0, -120}, Qt::ControlModifier);
    ASSERT_EQ(spy.count(), 2);
    // A positive vertical angle is reported as "up" and a negative one as "down".
    EXPECT_EQ(spy.at(0).at(0).toString(), "up");
    EXPECT_EQ(spy.at(1).at(0).toString(), "down");
}

TEST_F(NWQuickViewTest, ACloseCallsTheCallbackOnlyWhenItsUserIsSet) {
    // These are static so a lambda without captures can record the calls.
    static int calls = 0;
    static void* seen = nullptr;
    int owner = 0;
    NWQuickView view;
    view.m_closeCallback = [](void* user) {
        ++calls;
        seen = user;
    };
    QCloseEvent withoutUser;
    // With m_callbackUser unset, the close does not call the callback.
    QCoreApplication::sendEvent(&view, &withoutUser);
    EXPECT_EQ(calls, 0);

    view.m_callbackUser = &owner;
    QCloseEvent withUser;
    QCoreApplication::sendEvent(&view, &withUser);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, &owner);
}

TEST_F(NWQuickViewTest, ALeftPressInTheTitleItemMovesTheWindow) {
    RecordingView view;
    view.resize(300, 200);
    // A title strip 300 wide and 30 high across the top of the content.
    QQuickItem title(view.contentItem());
    title.setPosition(QPointF(0, 0));
    title.setSize(QSizeF(300, 30));

    press(view, {100, 10}, Qt::LeftButton);
    EXPECT_EQ(view.moves, 0);  // no title item yet

    view.setTitleItem(&title);
    press(view, {100, 10}, Qt::LeftButton);
    // (299,29) is the last pixel inside the 300x30 strip.
    press(view, {299, 29}, Qt::LeftButton);
    EXPECT_EQ(view.moves, 2);
    press(view, {100, 30}, Qt::LeftButton);   // one pixel below
    press(view, {100, 10}, Qt::RightButton);  // not the left button
    EXPECT_EQ(view.moves, 2);
}

}  // namespace
