#include "playerbase/device/jnihelper.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(JniHelper, MetaObjectOffersTheSixSceneOperationsInOrder) {
    const QMetaObject& meta = JniHelper::staticMetaObject;
    EXPECT_STREQ(meta.className(), "JniHelper");
    EXPECT_EQ(meta.propertyCount(), meta.propertyOffset());

    QStringList methods;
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

}  // namespace
