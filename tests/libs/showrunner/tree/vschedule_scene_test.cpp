// A stop of the schedule root on the real scene roots: it deletes the task items wherever the
// scene keeps them (directly under the player's root, in the preview's display area), keeps the
// urgent spot's item and leaves the scene's own items alone.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

#include <memory>

#include "scene/qmltypes.h"
#include "support/guiapp.h"
#include "tree/vschedule.h"

namespace {

void pump() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The object the scene's createItem made for the task record `id`, found below `holder`.
QPointer<QObject> createTask(QObject* root, QObject* holder, int id) {
    const QString record = QStringLiteral(R"({"id":%1,"layout":{"x":"0%","y":"0%","width":"50%",)"
                                          R"("height":"50%"},"zOrder":%1})")
                               .arg(id);
    EXPECT_TRUE(QMetaObject::invokeMethod(root, "createItem", Q_ARG(QVariant, record)));
    return holder->findChild<QObject*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

class ScheduleStopOnSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::ensureGuiApplication();
        registerShowrunnerQmlTypes();
    }
};

TEST_F(ScheduleStopOnSceneTest, StopDeletesTheTaskItemsWhereTheSceneKeepsThemAndNothingElse) {
    struct Case {
        const char* url;
        const char* holder;  // the object name of the item that holds the tasks; "" the root
    };
    const Case cases[] = {{"qrc:/qml/main.qml", ""}, {"qrc:/qml/main_preview.qml", "displayArea"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        QQmlEngine engine;
        QQmlComponent component(&engine, QUrl(QString::fromLatin1(c.url)));
        std::unique_ptr<QObject> root(component.create());
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        QObject* holder = *c.holder == '\0'
                              ? root.get()
                              : root->findChild<QObject*>(QString::fromLatin1(c.holder));
        ASSERT_NE(holder, nullptr);

        // The scene's own unnamed items beside the tasks, and under the root.
        std::vector<QPointer<QObject>> own;
        for (QObject* parent : {root.get(), holder}) {
            for (QObject* child : parent->children()) {
                if (child->objectName().isEmpty()) {
                    own.emplace_back(child);
                }
            }
        }
        ASSERT_FALSE(own.empty());

        VSchedule schedule(root.get());
        const QPointer<QObject> task1 = createTask(root.get(), holder, 1);
        const QPointer<QObject> task2 = createTask(root.get(), holder, 2);
        const QPointer<QObject> spot = createTask(root.get(), holder, 88888888);
        ASSERT_FALSE(task1.isNull());
        ASSERT_FALSE(task2.isNull());
        ASSERT_FALSE(spot.isNull());

        schedule.destory();
        pump();
        EXPECT_TRUE(task1.isNull());
        EXPECT_TRUE(task2.isNull());
        EXPECT_FALSE(spot.isNull());
        for (const QPointer<QObject>& item : own) {
            EXPECT_FALSE(item.isNull());
        }
        // The right-click menu has names of its own, and stays.
        EXPECT_NE(root->findChild<QObject*>(QStringLiteral("rightMenu")), nullptr);
        if (*c.holder != '\0') {
            // The preview's controls are still there, by their ids.
            const QQmlContext* context = qmlContext(root.get());
            ASSERT_NE(context, nullptr);
            for (const char* id : {"scrollView", "programBar", "escImage", "watermark"}) {
                EXPECT_NE(context->objectForName(QString::fromLatin1(id)), nullptr) << id;
            }
            EXPECT_EQ(root->findChild<QObject*>(QString::fromLatin1(c.holder)), holder);
        }
    }
}

}  // namespace
