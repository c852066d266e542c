// scenehost: the scene test harness. It loads the player's embedded scene (the QML compiled
// into the playback library) into a QQuickView, with the QML types registered and the context
// properties set exactly as the player sets them, and plays the part of the runtime nodes: it
// runs a script of JSON commands, one per line, and writes what the scene does as JSON lines
// on standard output.
//
// Usage: scenehost [--preview] [--watermark] [--native-log] [--null-audio] [--size WxH]
//                  [--var NAME=VALUE]... [SCRIPT]
//   --preview      load "qrc:/qml/main_preview.qml" instead of "qrc:/qml/main.qml"
//   --watermark    set the context property "aiWatermarkRegistry" to a stand-in that journals
//                  showMedia and hideMedia (its shouldShowWatermark and position are set with
//                  "set" on the target "aiWatermarkRegistry")
//   --native-log   the library's own log lines, at every level, are written as log entries of
//                  level "native" (the media players say there what they play)
//   --null-audio   the media kit's audio goes to mpv's null output
//   --size WxH     the window size (default 1920x1080)
//   --var N=V      every "${N}" in the script's texts becomes V
//   SCRIPT         the script file; standard input when absent
// Blank lines and lines starting with "#" or "//" are skipped. The exit code is 0 when no
// command failed, 1 when one did, 2 when the scene does not load.
//
// Output, one object per line:
//   {"event":"signal","from":NAME,"signal":S,"args":[...]}  a signal of the root or of an item
//        announced by childViewCreated: childViewCreated, baseMediaPrePared, baseMediaStart,
//        baseMediaVisible, baseMediaError, baseMediaWaringReport, baseMediaFinished,
//        baseMediaRestart; the root's setQuickViewVisible, viewClose, viewCaptureFinish and
//        the preview signals (an item without one of them is simply not listened to)
//   {"event":"result","line":N,"tag":T,"value":V}   the value of a "call", "get", "rect" or
//        "grab"; "tag" is the command's own "tag" when it has one
//   {"event":"journal","call":"showMedia"|"hideMedia","args":[UUID]}   the watermark stand-in
//   {"event":"log","level":L,"text":T}      every Qt message, QML console output included
//   {"event":"error","line":N,"text":T}     a command that failed
//
// Every command may carry a "tag", echoed in its result.
// Commands ("target" names an object: "rootqml" (the default), "view", "ProgramBarInfo",
// "aiWatermarkRegistry", or an object name searched below the root and the window's overlay,
// else a QML id of the file that made the object searched from; "a/b" searches "b" below "a"):
//   {"cmd":"call","target":T,"fn":F,"args":[...]}  call a function or invokable directly; an
//        argument {"$json": VALUE} is passed as the compact JSON text of VALUE
//   {"cmd":"set","target":T,"prop":P,"value":V}    write a property
//   {"cmd":"get","target":T,"prop":P}              read a property
//   {"cmd":"machineType","value":"rk312x"}          the configured machine type
//   {"cmd":"language","value":"FR"}                 the interface language
//   {"cmd":"sync","value":true}                     the sync-play flag
//   {"cmd":"overLength","value":true}               the over-length flag
//   {"cmd":"rightMenu","value":"..."}               the right-click menu text
//   {"cmd":"rect","target":T}                       an item's rectangle in the window:
//                                                   {"x","y","width","height"}
//   {"cmd":"click"|"press"|"release"|"move"|"hover","x":X,"y":Y,"button":"left|right|middle"}
//        mouse events at window coordinates (every one moves the pointer there first); with
//        "target":T instead of x and y, at the share "at":[FX,FY] of that item (its centre by
//        default)
//   {"cmd":"key","key":"Left"}                      press and release a key (a key name)
//   {"cmd":"wait","ms":N}                           let the scene run for N milliseconds
//   {"cmd":"waitFor","signal":S,"from":NAME,"count":N,"timeout":MS}   wait until S (from
//        NAME, any sender without it) has been written N times in all (default 1, 5000 ms)
//   {"cmd":"waitPixel","x":X,"y":Y,"color":"#rrggbb"|"not":"#rrggbb","tolerance":T,
//        "timeout":MS,"file":PATH,"tag":TAG}       wait until a grabbed pixel is (or is no
//                                                   longer) that colour, each channel within T;
//                                                   with "file", save that very grab as "grab" does
//   {"cmd":"watchPixel","x":X,"y":Y,"ms":N,"every":E,"files":PREFIX}   grab the window about
//        every E ms (default 100) for N ms: a list of {"at" (ms from the start),"color"} with
//        one entry per change of the pixel's colour, the first grab's included; with "files",
//        each of those grabs is saved as PREFIX-<entry index>.png and named in its "file"
//   {"cmd":"waitClock","every":S,"at":A}            wait until the wall clock's whole seconds
//                                                   since the epoch are A modulo S
//   {"cmd":"grab","file":PATH}                      save the window's picture as PNG
//   {"cmd":"trace","target":T,"prop":P,"frames":N,"timeout":MS}   the value of a property in
//        each of the next N frames put on screen (read while the frame is synchronised,
//        recorded when it has been swapped): a list; with "props":[P,...] instead of "prop", a
//        list of lists
//   {"cmd":"frameStats","ms":N}                     the frames swapped in the next N ms:
//        {"frames","missed" (refresh periods without a new frame, at 60 Hz),
//         "p95" and "mean" (frame intervals in ms)}
//   {"cmd":"destroy","target":T}                    delete an item (as its node would)
//   {"cmd":"schedule","planlist":PATH,"mediaPath":FOLDER,"playLog":FOLDER,"tag":T}   the
//        player's own schedule tree (its root on a schedule thread of its own, the real media
//        nodes) plays the plan list on the scene's root item, its play log written in the
//        folder given; the result is the start's answer
//   {"cmd":"unschedule"}                            stop that tree and end its thread
//   {"cmd":"quit"}                                  end the script here

#include <QFile>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QTextStream>
#include <QThread>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <cstdio>
#include <memory>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

#include <common/spdlogger.h>
#include <mdk/player.h>


#include "front/scenecontext.h"
#include "journal.h"
#include "scene/qmltypes.h"
#include "scriptrunner.h"
#include "support/keepdrivers.h"
#include "watermarkstandin.h"

namespace {

Journal* g_journal = nullptr;

void messageHandler(QtMsgType type, const QMessageLogContext&, const QString& text) {
    static const char* const levels[] = {"debug", "warning", "critical", "fatal", "info"};
    const int index = static_cast<int>(type);
    const QString level = QString::fromLatin1(index >= 0 && index <= 4 ? levels[index] : "debug");
    if (g_journal != nullptr) {
        g_journal->log(level, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
}

// Hands the library's log lines to the journal.
class JournalSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit JournalSink(Journal* journal) : m_journal(journal) {}

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        m_journal->log(QStringLiteral("native"),
                       QString::fromUtf8(message.payload.data(),
                                         static_cast<qsizetype>(message.payload.size())));
    }
    void flush_() override {}

private:
    Journal* m_journal;
};

QStringList readScript(const QString& path) {
    QFile file;
    if (path.isEmpty()) {
        file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
    }
    return QString::fromUtf8(file.readAll()).split('\n');
}

}  // namespace

int main(int argc, char** argv) {
    // Web pages in the scene need Qt WebEngine set up before the application object, as the
    // player does it.
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    Journal journal;
    g_journal = &journal;
    qInstallMessageHandler(messageHandler);

    bool preview = false;
    bool watermark = false;
    bool nativeLog = false;
    QSize size(1920, 1080);
    QMap<QString, QString> variables;
    QString scriptPath;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == "--preview") {
            preview = true;
        } else if (arg == "--watermark") {
            watermark = true;
        } else if (arg == "--native-log") {
            nativeLog = true;
        } else if (arg == "--null-audio") {
            mdk::setGlobalOption("ao", "null");
        } else if (arg == "--size" && i + 1 < args.size()) {
            const QStringList parts = args.at(++i).split('x');
            if (parts.size() == 2) {
                size = QSize(parts.at(0).toInt(), parts.at(1).toInt());
            }
        } else if (arg == "--var" && i + 1 < args.size()) {
            const QString pair = args.at(++i);
            const int equals = pair.indexOf('=');
            if (equals > 0) {
                variables.insert(pair.left(equals), pair.mid(equals + 1));
            }
        } else {
            scriptPath = arg;
        }
    }

    if (nativeLog) {
        auto logger =
            std::make_shared<spdlog::logger>("scenehost", std::make_shared<JournalSink>(&journal));
        logger->set_level(spdlog::level::trace);
        SpdLogger::getInstance().setSpdLog(logger);
    }

    registerShowrunnerQmlTypes();
    QQuickView view;
    view.resize(size);
    WatermarkStandIn registry(&journal);
    setSceneContextProperties(view.rootContext(), &view, watermark ? &registry : nullptr);
    view.setSource(QUrl(preview ? QStringLiteral("qrc:/qml/main_preview.qml")
                                : QStringLiteral("qrc:/qml/main.qml")));
    if (view.status() != QQuickView::Ready || view.rootObject() == nullptr) {
        for (const QQmlError& error : view.errors()) {
            journal.error(0, error.toString());
        }
        return 2;
    }

    ScriptRunner runner(&view, &journal, &registry, variables);
    runner.watch(view.rootObject(), true);
    view.show();
    view.requestActivate();
    for (int i = 0; i < 500 && !(view.isExposed() && view.isActive()); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    testsupport::keepGraphicsDriversLoaded();

    const QStringList lines = readScript(scriptPath);
    runner.run(lines);
    const int result = journal.errorCount() == 0 ? 0 : 1;
    if (nativeLog) {
        // The media players' threads may still log while the scene goes; from here on they
        // log to standard error.
        SpdLogger::getInstance().setSpdLog(nullptr);
    }
    qInstallMessageHandler(nullptr);
    g_journal = nullptr;
    return result;
}
