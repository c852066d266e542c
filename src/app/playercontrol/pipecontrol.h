#pragma once

// The server end of KinoraCore's control pipe "VantroPipe": one controlling program at a time
// sends command texts and reads the replies. It runs on a worker thread of its own, hands every
// received text to its callback and writes the replies it is given. It knows nothing of the
// commands.
//
// Each message is one read (see winpipe::PipeServer for the reads and the socket's place);
// its text is the bytes up to the first NUL, as UTF-8 with each bad byte read as U+FFFD. When
// the client goes, the pipe is made again for the next one; a pipe that can't be made (another
// server holds it) is tried again every 200 ms.

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

#include <winpipe/pipeserver.h>

class PipeControl : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kPipeName = "VantroPipe";

    using ReadCallback = std::function<void(const QString& message)>;

    explicit PipeControl(QObject* parent = nullptr);
    ~PipeControl() override;

    // Receives each message on the worker thread. Set before the worker starts.
    void setReadCallback(ReadCallback callback);

public slots:
    // The worker loop: serves clients until finishWork(); emits workFinished() as its last act.
    void startWork();
    // Asks the worker to end and wakes it from any wait. Any thread.
    void finishWork();
    // Writes one reply to the client, as UTF-8. On the worker thread (from the callback).
    void writePipeMsg(QString data);

signals:
    void workFinished();

private:
    // Makes the pipe and waits for a client; returns without one when making the pipe failed
    // (after 200 ms) or the work was asked to end.
    void createPipe();
    void closePipe();

    std::atomic<bool> m_stopFlag{false};
    ReadCallback m_readCallback;
    winpipe::PipeServer m_pipe{kPipeName};
};
