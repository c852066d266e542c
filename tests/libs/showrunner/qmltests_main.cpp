// Runs the QML tests of the scene's scripts and elements (qml/tst_*.qml) with the playback
// library's QML types registered.

#include <QObject>
#include <QtQuickTest>

#include "qmltypes.h"

class SceneTestSetup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { registerShowrunnerQmlTypes(); }
};

QUICK_TEST_MAIN_WITH_SETUP(showrunner_qml_tests, SceneTestSetup)

#include "qmltests_main.moc"
