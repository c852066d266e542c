#include "media/lumobackgroundaudio.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>

#include <common/spdlogger.h>

#include "node/scenecontract.h"
#include "playerbase/jsonserializer/model/solutionfiles.h"
#include "playerbase/settings/confighelper.h"
#include "scene/qmltypes.h"

namespace {

const char* const kAudioQml = "qrc:/qml/audio/LumoAudio.qml";

// The folder the list's file names are looked up in, with its closing separator.
QString mediaFolder() {
    QString folder = ConfigHelper::getInstance().getMediaFileSavePath();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

}  // namespace

LumoBackgroundAudio::LumoBackgroundAudio(const std::string& audioListPath) {
    const QUrl url(QString::fromLatin1(kAudioQml));
    const std::string text = getAudiolistFromJson(audioListPath);
    if (text.empty()) {
        LOG_ERROR("The audiolist {} is empty", audioListPath);
        return;
    }
    LOG_INFO("The audio list info is {}", text);
    registerShowrunnerQmlTypes();
    m_engine = std::make_shared<QQmlEngine>();
    m_component = std::make_shared<QQmlComponent>(m_engine.get(), url);
    delete m_context;
    m_context = new QQmlContext(m_engine->rootContext());
    m_context->setContextProperty(QStringLiteral("audioList"), QString::fromStdString(text));
    m_context->setContextProperty(QStringLiteral("mediaFolder"), mediaFolder());
    m_audioObject = m_component->create(m_context);
    if (m_audioObject != nullptr) {
        LOG_INFO("LumoBackgroundAudio constrcut");
    } else {
        LOG_ERROR("Audio component create failed! {}", m_component->errorString().toStdString());
    }
}

LumoBackgroundAudio::~LumoBackgroundAudio() {
    if (m_audioObject != nullptr) {
        // Deleted now rather than later: the engine it runs in goes with this object, and a
        // deferred deletion would stop the music only when the thread's loop next runs.
        delete m_audioObject;
        m_audioObject = nullptr;
    }
    m_component.reset();
    m_engine.reset();
    LOG_INFO("LumoBackgroundAudio destruct");
    delete m_context;
    m_context = nullptr;
}

void LumoBackgroundAudio::pause() {
    LOG_INFO("LumoBackgroundAudio pause");
    if (m_audioObject != nullptr) {
        scenecontract::invoke(m_audioObject, scenecontract::pause, Qt::QueuedConnection);
    }
}

void LumoBackgroundAudio::resume() {
    LOG_INFO("LumoBackgroundAudio resume");
    if (m_audioObject != nullptr) {
        scenecontract::invoke(m_audioObject, scenecontract::resume, Qt::QueuedConnection);
    }
}

std::string LumoBackgroundAudio::getAudiolistFromJson(const std::string& path) {
    // A solution file like the others: a regular file within their size limit, or nothing.
    std::string bytes;
    if (!lw::readSolutionFile(path, bytes)) {
        return {};
    }
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString();
}
