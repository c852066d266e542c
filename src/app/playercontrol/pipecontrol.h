#pragma once

// The server end of KinoraCore's control pipe "VantroPipe": one controlling program at a time
// sends command texts and reads the replies. It runs on a worker thread of its own, hands every
// received text to its callback and writes the replies it is given. It knows nothing of the
// commands.
//
// Each message is one read (see winpipe::PipeServer for the reads and the socket's place);
// its text is the bytes up to the first NUL, as UTF-8 with each bad byte read as U+FFFD. When
// the client goes, or has sent nothing for the pipe's idle time-out, the pipe is made again for
// the next one; a pipe that can't be made (another server holds it, its folder is not ours) is
// tried again every 200 ms. Such a failure is logged the first time, then at most once a minute
// (with the count of failures since), and once more when the pipe is made at last. Each message
// is logged once, at debug level, as an excerpt (logExcerpt).

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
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
    // Makes the pipe and waits for a client; true with one, false when making the pipe failed
    // (after 200 ms) or the work was asked to end.
    bool createPipe();
    void closePipe();
    // Logs a failure to make the pipe, the first and then at most one a minute.
    void reportCreateFailure(int error);

    static constexpr std::int64_t kReportEveryMs = 60000;

    std::atomic<bool> m_stopFlag{false};
    ReadCallback m_readCallback;
    winpipe::PipeServer m_pipe{kPipeName};
    // Failures to make the pipe since the last one logged; when that was (process clock).
    int m_unreportedFailures = 0;
    bool m_failing = false;
    std::int64_t m_reportedAtMs = 0;
};
