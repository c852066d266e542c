// Runs the QML tests of the scene's scripts and elements (qml/tst_*.qml, offscreen; qmlgl/tst_*.qml
// under Xvfb with OpenGL) with the playback library's QML types registered. The tests reach the
// player's configuration through the context property "sceneTest", as the scene harness does
// through its commands.

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include "globalplayercfg.h"
#include "qmltypes.h"
#include "support/keepdrivers.h"

class SceneTestControl : public QObject {
    Q_OBJECT

public:
    // The configured machine type ("rk312x" until set).
    Q_INVOKABLE void setMachineType(const QString& type) {
        GlobalPlayerCfg::instance().setMachineType(type.toStdString());
    }
    // Where tests keep the pictures they grab: the folder named by KINORA_SCENE_GRABS, or
    // empty (nothing kept).
    Q_INVOKABLE QString grabFolder() const { return qEnvironmentVariable("KINORA_SCENE_GRABS"); }
};

class SceneTestSetup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { registerShowrunnerQmlTypes(); }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->rootContext()->setContextProperty("sceneTest", &m_control);
    }
    void cleanupTestCase() { testsupport::keepGraphicsDriversLoaded(); }

private:
    SceneTestControl m_control;
};

QUICK_TEST_MAIN_WITH_SETUP(showrunner_qml_tests, SceneTestSetup)

#include "qmltests_main.moc"
