/*
 * Implements PlayerControl. Each player operation forwards to the LumoPlayer singleton with the
 * handle that setupPlayer made. Outside preview, the control pipe's worker thread hands each
 * message to whenReadPipeMsg, which parses it, posts the action to this object's thread and writes
 * the reply line at once. startPipeThread makes the worker's QThread and PipeControl together.
 * m_pipeStarted is set before the thread starts and cleared when the worker ends, and it gates
 * reply(). The destructor stops and joins the worker before it destroys the player.
 */
#include "playercontrol.h"

#include <QMetaObject>
#include <QThread>

#include <utility>

#include <nlohmann/json.hpp>

#include <common/logexcerpt.h>
#include <common/spdlogger.h>
#include <lumoplayer/lumoplayer.h>
#include <lumoplayer/pipecommand.h>

#include "pipecontrol.h"

namespace {

LumoPlayer& player() {
    return LumoPlayer::getInstance();
}

// `text` ready to stand inside a JSON string: quotes, backslashes and control characters
// escaped.
QString jsonEscaped(const std::string& text) {
    // ensure_ascii false keeps UTF-8 as it is, and the replace handler turns bytes that are not
    // UTF-8 into U+FFFD instead of throwing. A dumped string is always quoted, so dropping its
    // first and last character leaves only the escaped body: a"b gives a\"b.
    const std::string quoted =
        nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return QString::fromStdString(quoted.substr(1, quoted.size() - 2));
}

}  // namespace

PlayerControl::PlayerControl(QObject* parent) : QObject(parent) {}

PlayerControl::~PlayerControl() {
    // finishWork sets the stop flag and wakes the pipe from its wait, and quit and wait then join
    // the thread, so the worker has stopped before the objects are deleted below.
    if (m_pipeStarted && m_thread != nullptr) {
        if (m_pipe != nullptr) {
            m_pipe->finishWork();
        }
        m_thread->quit();
        m_thread->wait();
        m_pipeStarted = false;
    }
    // The event loop that would delete them has ended: whatever is left goes now.
    delete m_pipe.data();
    delete m_thread.data();
    // The player goes only after the worker is joined, so keys 8 and 10 can no longer reach it
    // from the pipe's thread.
    player().destroyPlaycorePlayer(m_playerHandle);
}

void PlayerControl::setupPlayer(bool preview, bool overLength) {
    // Every later call uses this handle; in preview no pipe is started, so only direct calls drive
    // the player.
    m_playerHandle = player().createPlaycorePlayer(nullptr, preview, overLength);
    if (!preview && !m_pipeStarted) {
        startPipeThread();
        // Set first, so that the first client's replies are not dropped.
        m_pipeStarted = true;
        m_thread->start(QThread::InheritPriority);
    }
}

void PlayerControl::startPipeThread() {
    // Neither object gets a parent, since Qt moves only parentless objects to another thread.
    auto* thread = new QThread;
    auto* pipe = new PipeControl;
    pipe->moveToThread(thread);
    // startWork runs on the worker thread because the pipe lives there, and it occupies that
    // thread until finishWork.
    connect(thread, &QThread::started, pipe, &PipeControl::startWork);
    // The context object is the thread object, which lives on the creating thread, so this runs
    // there after the worker loop ends; clearing m_pipeStarted makes reply() drop later replies.
    connect(pipe, &PipeControl::workFinished, thread, [this, thread] {
        thread->quit();
        thread->wait();
        m_pipeStarted = false;
    });
    // The deletions are chained: the thread's end deletes the pipe later, and the pipe's
    // destruction deletes the thread later.
    connect(thread, &QThread::finished, pipe, &QObject::deleteLater);
    connect(pipe, &QObject::destroyed, thread, &QObject::deleteLater);
    // The callback runs on the worker thread, inside startWork.
    pipe->setReadCallback([this](const QString& message) { whenReadPipeMsg(message); });
    m_thread = thread;
    m_pipe = pipe;
}

int PlayerControl::setRect(int x, int y, int width, int height) {
    return player().setPlaycoreRect(m_playerHandle, x, y, width, height);
}

int PlayerControl::startPlay(std::string jsonpath) {
    return player().startPlaycorePlay(m_playerHandle, jsonpath);
}

int PlayerControl::stopPlay() {
    return player().stopPlaycorePlay(m_playerHandle);
}

int PlayerControl::pause() {
    return player().pausePlaycore(m_playerHandle);
}

int PlayerControl::resume() {
    return player().resumePlaycore(m_playerHandle);
}

int PlayerControl::setTitle(std::string title) {
    return player().setTitlePlaycore(m_playerHandle, title);
}

int PlayerControl::setTop(int nTopStyle) {
    return player().setTopPlaycore(m_playerHandle, nTopStyle);
}

int PlayerControl::setVisible(bool visible) {
    return player().setVisiblePlaycore(m_playerHandle, visible);
}

bool PlayerControl::getVisible() {
    return player().getVisiblePlaycore(m_playerHandle);
}

void PlayerControl::startPlayerMonitor(std::string jsonpath, std::string jsonkey, long width,
                                       long height) {
    // Width and height are narrowed to int, and the monitor takes no player handle.
    player().startMonitor(jsonpath, jsonkey, static_cast<int>(width), static_cast<int>(height),
                          nullptr);
}

void PlayerControl::stopPlayerMonitor() {
    player().stopMonitor();
}

void PlayerControl::getPlayerLocalPlayLog(char* c_logDescribeFullFileName, std::size_t size) {
    player().getLocalPlayLog(c_logDescribeFullFileName, size);
}

QString PlayerControl::getPlayerLocalPlayLog() const {
    return player().getLocalPlayLog();
}

int PlayerControl::setProgramBarInfo(std::string info) {
    return info.empty() ? 0 : player().setProgramBarInfoPlaycore(m_playerHandle, info);
}

void PlayerControl::setFontPath(std::string path) {
    if (!path.empty()) {
        player().setFontPath(m_playerHandle, path);
    }
}

void PlayerControl::reply(const QString& text) {
    // The pipe object lives until the worker ends, and this runs on the worker.
    if (m_pipeStarted && m_pipe != nullptr) {
        // The newline ends the reply's one line for the client.
        m_pipe->writePipeMsg(text + QLatin1Char('\n'));
    }
}

template <class Action>
void PlayerControl::post(Action action) {
    // A queued invocation puts the functor into the event queue of this object's thread, so posted
    // actions run in the order the messages came, each with its own by-value captures.
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
}

void PlayerControl::whenReadPipeMsg(const QString& message) {
    // The pipe has logged the message once already: what is logged here leaves it out.
    const std::string text = message.toStdString();
    PipeCommand command;
    std::string error;
    // On failure `error` holds the parser's message; it is logged as an excerpt and sent escaped,
    // so the key -1 reply stays JSON.
    if (!parsePipeText(text, command, error)) {
        LOG_DEBUG("from_string: exception: {}", logExcerpt(error));
        reply(QStringLiteral("{\"key\": -1, \"error\": \"parse failed: %1\"}")
                  .arg(jsonEscaped(error)));
        return;
    }

    // The default answer, for example "3 ok" for key 3; cases with data overwrite it.
    QString answer = QStringLiteral("%1 ok").arg(command.key);
    switch (command.key) {
        case 1:
            // The play text is copied into the action, because `command` is gone by the time the
            // action runs.
            post([this, text = command.playText] { startPlay(text); });
            break;
        case 2:
            post([this] { pause(); });
            break;
        case 3:
            post([this] { stopPlay(); });
            break;
        case 4:
            post([this] { resume(); });
            break;
        case 5: {
            MonitorRequest request;
            // The monitor request is a JSON text inside the command and is parsed a second time;
            // on failure the case answers with the error and posts nothing.
            if (!parsePipeText(command.monitorText, request, error)) {
                LOG_DEBUG("from_string: exception: {}", logExcerpt(error));
                answer = QStringLiteral("{\"key\": %1, \"error\": \"parse monitor failed: %2\"}")
                             .arg(command.key)
                             .arg(jsonEscaped(error));
                break;
            }
            post([this, request] {
                startPlayerMonitor(request.jsonFilePath, request.jsonKey, request.width,
                                   request.height);
            });
            break;
        }
        case 6:
            post([this] { stopPlayerMonitor(); });
            break;
        case 7:
            // The value becomes a bool here, so any nonzero number shows the window.
            post([this, visible = command.visible != 0] { setVisible(visible); });
            break;
        case 8:
            // This read runs on the pipe's thread, so it may not yet show a setVisible that was
            // posted just before and is still queued.
            answer = QStringLiteral("{\"key\": 8, \"visible\": %1}").arg(getVisible() ? 1 : 0);
            break;
        case 9:
            post([this, style = command.topStyle] { setTop(style); });
            break;
        case 10: {
            QString playLog = getPlayerLocalPlayLog();
            playLog.replace(QLatin1Char('\\'), QStringLiteral("//"));
            answer = QStringLiteral("{\"key\": 10, \"playLog\": \"%1\"}")
                         .arg(jsonEscaped(playLog.toStdString()));
            break;
        }
        case 11:
            post([this, rect = command.rect] { setRect(rect.x, rect.y, rect.width, rect.height); });
            break;
        default:
            break;
    }
    // Every message that parsed gets exactly one reply here, including a failed monitor request.
    reply(answer);
}
