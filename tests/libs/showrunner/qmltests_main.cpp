// Runs the QML tests of the scene's scripts and elements (qml/tst_*.qml, offscreen; qmlgl/tst_*.qml
// under Xvfb with OpenGL) with the playback library's QML types registered. The tests reach the
// player's configuration through the context property "sceneTest", as the scene harness does
// through its commands.

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QDateTime>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>
#include <vector>

#include "base/globalplayercfg.h"
#include "network/httpclient.h"
#include "scene/qmltypes.h"
#include "scene/rssprovider.h"
#include "scene/workerthread.h"
#include "support/feedserver.h"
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
    // Starts a server on 127.0.0.1 serving the files of tests/fixtures/<folder> (ended with the
    // test run) and answers its port.
    // With `tls`, HTTPS with a self-signed certificate.
    Q_INVOKABLE int startFeedServer(const QString& folder, bool tls = false) {
        m_servers.push_back(std::make_unique<testsupport::FeedServer>(
            std::string(KINORA_FIXTURES_DIR "/") + folder.toStdString(), tls));
        return m_servers.back()->port();
    }
    // The paths the feed server of `port` was asked for.
    Q_INVOKABLE QStringList feedRequests(int port) const {
        QStringList paths;
        for (const auto& server : m_servers) {
            if (server->port() == port) {
                for (const auto& path : server->requests()) {
                    paths << QString::fromStdString(path);
                }
            }
        }
        return paths;
    }
    // The moment the process clock was faked to at its start (KINORA_FAKED_NOW, an ISO date-time
    // with its zone), in milliseconds since the epoch; 0 when the clock is the machine's.
    Q_INVOKABLE double fakedNow() const {
        const QDateTime faked =
            QDateTime::fromString(qEnvironmentVariable("KINORA_FAKED_NOW"), Qt::ISODate);
        return faked.isValid() ? static_cast<double>(faked.toMSecsSinceEpoch()) : 0;
    }
    // The folder of the tests' hand-written fixtures.
    Q_INVOKABLE QString fixturesFolder() const { return QStringLiteral(KINORA_FIXTURES_DIR); }
    // The host whose look-up tells whether the network is reachable.
    Q_INVOKABLE void setNetCheckHost(const QString& host) {
        GlobalPlayerCfg::instance().setNetCheckHost(host.toStdString());
    }
    // Shortens the download and look-up time limits of an RSS provider.
    Q_INVOKABLE void shortenTimeouts(QObject* object, int milliseconds) {
        if (auto* provider = qobject_cast<RssProvider*>(object)) {
            provider->client().m_timeoutMs = milliseconds;
            provider->worker().m_lookupTimeoutMs = milliseconds;
        }
    }

private:
    std::vector<std::unique_ptr<testsupport::FeedServer>> m_servers;
};

class SceneTestSetup : public QObject {
    Q_OBJECT

public:
    // The web page tests (KINORA_QML_WEBENGINE set) need Qt WebEngine set up before the
    // application object, as the player does.
    SceneTestSetup() {
        if (qEnvironmentVariableIsSet("KINORA_QML_WEBENGINE")) {
            QtWebEngineQuick::initialize();
        }
    }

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
