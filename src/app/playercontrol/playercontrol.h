#pragma once

// KinoraCore's one player: the only code that talks to the player-core front (LumoPlayer). It
// offers the player's operations as invokable methods, called directly by the start-up and,
// through queued invocations on the GUI thread, by the control pipe, whose protocol it
// implements.
//
// The control pipe (not in preview) runs on a worker thread of its own. Every message is one
// JSON command, answered with one line:
//
//   key  "value"                          action                        reply
//   1    play-data JSON text              startPlay                     "1 ok"
//   2    -                                pause                         "2 ok"
//   3    -                                stopPlay                      "3 ok"
//   4    -                                resume                        "4 ok"
//   5    text of {"jsonFilePath", "jsonKey", "width", "height"}
//                                         startPlayerMonitor            "5 ok"
//   6    -                                stopPlayerMonitor             "6 ok"
//   7    number or boolean                setVisible(value != 0)        "7 ok"
//   8    -                                (answered at once)            {"key": 8, "visible": 1}
//   9    number                           setTop                        "9 ok"
//   10   -                                (answered at once)            {"key": 10, "playLog": "…"}
//   11   {"x", "y", "width", "height"}    setRect                       "11 ok"
//   any other key, or none (0): nothing, "<key> ok".
//
// Errors: a message that can't be read gives {"key": -1, "error": "parse failed: …"}, a monitor
// request that can't be read {"key": 5, "error": "parse monitor failed: …"}. The texts put into
// replies are escaped, so every reply that looks like JSON is JSON; in the play-log path each
// backslash becomes "//". The reply is written as soon as the action is posted, whatever its
// result. Keys 8 and 10 call the player from the pipe's thread, the others later on the GUI
// thread, in the order the messages came.

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstddef>
#include <string>

class PipeControl;
class QThread;

class PlayerControl : public QObject {
    Q_OBJECT

public:
    explicit PlayerControl(QObject* parent = nullptr);
    // Stops and joins the pipe's worker (a waiting or connected client is dropped), then
    // destroys the player.
    ~PlayerControl() override;

    // Creates the player; outside preview also starts the control pipe (once).
    void setupPlayer(bool preview, bool overLength);

    Q_INVOKABLE int setRect(int x, int y, int width, int height);
    Q_INVOKABLE int startPlay(std::string jsonpath);
    Q_INVOKABLE int stopPlay();
    Q_INVOKABLE int pause();
    Q_INVOKABLE int resume();
    Q_INVOKABLE int setTitle(std::string title);
    Q_INVOKABLE int setTop(int nTopStyle);
    Q_INVOKABLE int setVisible(bool visible);
    Q_INVOKABLE bool getVisible();
    Q_INVOKABLE void startPlayerMonitor(std::string jsonpath, std::string jsonkey, long width,
                                        long height);
    Q_INVOKABLE void stopPlayerMonitor();
    // The local play-log path into a caller's buffer of `size` bytes, NUL included.
    Q_INVOKABLE void getPlayerLocalPlayLog(char* c_logDescribeFullFileName, std::size_t size);
    Q_INVOKABLE QString getPlayerLocalPlayLog() const;
    // Both do nothing with an empty text.
    Q_INVOKABLE int setProgramBarInfo(std::string info);
    Q_INVOKABLE void setFontPath(std::string path);

private:
    void startPipeThread();
    // On the pipe's thread, for every message.
    void whenReadPipeMsg(const QString& message);
    // Runs `action` on this object's (the GUI) thread, after the actions posted before it.
    template <class Action>
    void post(Action action);
    void reply(const QString& text);

    std::atomic<bool> m_pipeStarted{false};
    QPointer<PipeControl> m_pipe;
    QPointer<QThread> m_thread;
    void* m_playerHandle = nullptr;
};
