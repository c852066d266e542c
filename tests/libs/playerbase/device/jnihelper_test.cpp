/*
 * Tests JniHelper's bridge as it behaves on this platform. Its meta-object exposes six invokable
 * methods in a fixed order, and its invokables and device queries answer fixed empty, zero or
 * false values. Notifications reach an observer only while a BridgeJournal is installed; the
 * journal records each notification's name and argument as text.
 */
#include "playerbase/device/jnihelper.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QStringList>

#include <gtest/gtest.h>

#include "support/bridgejournal.h"

namespace {

TEST(JniHelper, MetaObjectOffersTheSixSceneOperationsInOrder) {
    const QMetaObject& meta = JniHelper::staticMetaObject;
    EXPECT_STREQ(meta.className(), "JniHelper");
    // There are no properties beyond the inherited ones.
    EXPECT_EQ(meta.propertyCount(), meta.propertyOffset());

    QStringList methods;
    // Starting at methodOffset skips the inherited methods. Each of the class's own methods must
    // be a plain invokable, not a signal or a slot.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod m = meta.method(i);
        EXPECT_EQ(m.methodType(), QMetaMethod::Method) << m.methodSignature().constData();
        methods << QString::fromLatin1(m.methodSignature());
    }
    EXPECT_EQ(methods,
              QStringList({"getRT_MEDIA()", "insertQtMediaPlayer()", "removeQtMediaPlayer(int)",
                           "insertWebZOrder(int)", "removeWebZOrder(int)", "exit()"}));
}

TEST(JniHelper, InvokablesAnswerTheirFixedValuesThroughTheMetaObject) {
    JniHelper helper;
    int playerId = -1;
    // DirectConnection runs the call at once on this thread, so playerId is set when invokeMethod
    // returns. The starting value of -1 shows that it was written.
    ASSERT_TRUE(QMetaObject::invokeMethod(&helper, "insertQtMediaPlayer", Qt::DirectConnection,
                                          Q_RETURN_ARG(int, playerId)));
    EXPECT_EQ(playerId, 0);

    int zOrder = -1;
    ASSERT_TRUE(QMetaObject::invokeMethod(&helper, "insertWebZOrder", Qt::DirectConnection,
                                          Q_RETURN_ARG(int, zOrder), Q_ARG(int, 7)));
    EXPECT_EQ(zOrder, 0);
}

TEST(JniHelper, DeviceQueriesAreEmptyOnThisPlatform) {
    JniHelper helper;
    // flushPlayLog answers -1, while the other numeric queries answer 0.
    EXPECT_EQ(helper.flushPlayLog("2026-12-12"), -1);
    EXPECT_EQ(helper.getMediaSize("/tmp/a.mp4"), 0);
    EXPECT_EQ(helper.getVideoDuration("/tmp/a.mp4"), 0);
    EXPECT_TRUE(helper.getRT_MEDIA().isEmpty());
    EXPECT_TRUE(JniHelper::getFontInfo("DejaVu Sans").isEmpty());
    EXPECT_TRUE(JniHelper::getVideoWidthAndHeight("/tmp/a.mp4").isEmpty());
    EXPECT_TRUE(JniHelper::getMachineType().isEmpty());
    EXPECT_TRUE(JniHelper::getProductName().isEmpty());
    EXPECT_TRUE(JniHelper::getLongAndLatitudeInfo().isEmpty());
    EXPECT_EQ(JniHelper::getMemorySize(), 0);
    EXPECT_FALSE(JniHelper::isNetOpen());
    EXPECT_FALSE(JniHelper::reportPlayerWaring("a", "b", "c", 1));
}

// An installed observer hears every notification with its argument, in order; once removed,
// the bridge is inert again.
TEST(JniHelper, ObserverHearsEveryNotification) {
    using Entry = testsupport::BridgeJournal::Entry;
    std::vector<Entry> heard;
    {
        testsupport::BridgeJournal journal;
        JniHelper bridge;
        bridge.setInitState(3);
        bridge.playcoreHeartbeat();
        bridge.playParseFail();
        bridge.playComplete();
        bridge.prgSpecAbnormal(64);
        bridge.setSpotState(2);
        bridge.updateFixedPointState(2);
        bridge.updateFixedPointContent("{\"geofenceConstraints\":[]}");
        bridge.setFirstPageToPlay(true);
        // 8589934592 is 2^33, and the journal must show the full number, so the value must not be
        // narrowed to 32 bits on the way.
        JniHelper::setPageTime(8589934592);  // beyond 32 bits
        JniHelper::setRkVideoFrameBufferSize(16);
        // The entries are copied out before the scope ends, because the journal's destructor
        // removes its observer.
        heard = journal.entries();
    }
    const std::vector<Entry> expected{
        {"setInitState", "3"},
        {"playcoreHeartbeat", ""},
        {"playParseFail", ""},
        {"playComplete", ""},
        {"prgSpecAbnormal", "64"},
        {"setSpotState", "2"},
        {"updateFixedPointState", "2"},
        {"updateFixedPointContent", "{\"geofenceConstraints\":[]}"},
        {"setFirstPageToPlay", "true"},
        {"setPageTime", "8589934592"},
        {"setRkVideoFrameBufferSize", "16"},
    };
    EXPECT_EQ(heard, expected);

    // The journal removed its observer: a later notification reaches nobody, and a new
    // journal starts empty.
    JniHelper bridge;
    // This notification is sent while no journal is installed, so the new journal below must not
    // see it.
    bridge.playParseFail();
    testsupport::BridgeJournal journal;
    EXPECT_TRUE(journal.entries().empty());
    bridge.setFirstPageToPlay(false);
    // Only notifications sent after the journal was installed are recorded.
    EXPECT_EQ(journal.entries(), (std::vector<Entry>{{"setFirstPageToPlay", "false"}}));
}

}  // namespace
