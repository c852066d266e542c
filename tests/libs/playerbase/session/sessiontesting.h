/*
 * Turns what a control session emits into plain text for tests. The describe overloads flatten lw
 * structures into one line each. Journal connects lambdas to request-handler and push-handler
 * signals and formats each emission, mostly through add, into m_entries; callback() hands out
 * response callbacks that append to the same list. Tests read entries() and call clear() between
 * steps. The connections carry no context object, so a Journal must outlive every handler it is
 * connected to and every callback it hands out.
 */
#pragma once

// A journal of what a control session hands out: every signal of its request and push handlers
// and every call of the callbacks it is given, one line each, in order.

#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include <fmt/core.h>
#include <fmt/ranges.h>

#include "playerbase/session/pushhandler.h"
#include "playerbase/session/requesthandler.h"
#include "playerbase/session/websocketsession.h"

namespace sessiontesting {

// Identifiers are joined by slashes, then come the size, background colour and top type: player 1,
// task 2, layer 3, page 4 at 1920 by 1080 gives "page 1/2/3/4 1920x1080" followed by colour and
// top type.
inline std::string describe(const lw::Page& p) {
    return fmt::format("page {}/{}/{}/{} {}x{} {} {}", p.playerId, p.taskId, p.layerId, p.pageId,
                       p.displayRect.width, p.displayRect.height, p.backgroundColor, p.topType);
}

// The rectangle's origin comes before its size, and the z-order gets a "z" prefix, so "3,4" is the
// position and "z2" the stacking value.
inline std::string describe(const lw::Task& t) {
    return fmt::format("task {}/{} {},{} {}x{} z{} {}", t.playerId, t.taskId, t.displayRect.x,
                       t.displayRect.y, t.displayRect.width, t.displayRect.height, t.zOrder,
                       t.backgroundColor);
}

// The background colour is quoted so that an empty one still shows as ''.
inline std::string describe(const lw::Player& p) {
    const auto& d = p.displayConfiguration;
    return fmt::format("player {} {}x{} full {} {} preview {} '{}'", p.playerId, d.layout.width,
                       d.layout.height, d.isFullScreen, d.topType, d.isPreview, d.backgroundColor);
}

inline std::string describe(const lw::WidgetContainer& c) {
    return fmt::format("container {}/{}/{}/{}/{} z{} {}x{} {} sync {}", c.playerId, c.taskId,
                       c.layerId, c.pageId, c.containerId, c.zOrder, c.displayRect.width,
                       c.displayRect.height, c.backgroundColor, c.isSync);
}

inline std::string describe(const lw::Widget& w) {
    return fmt::format("widget {} type {} duration {} play {}..{}", w.id, w.type, w.duration,
                       w.mStartTimeMillis, w.mEndTimeMillis);
}

class Journal {
public:
    // Connects to every signal of the session's handlers.
    explicit Journal(WebSocketSession& session) {
        connectRequests(*session.requestHandler());
        connectPosts(*session.pushHandler());
    }
    // Connects nothing; used when only callback() is needed, or with connectRequests and
    // connectPosts on separately made handlers.
    Journal() = default;

    void connectRequests(RequestHandler& h) {
        using H = RequestHandler;
        // Each request lambda passes its signal name, the sequence, a text for the payload and the
        // source to add; the path is quoted so that an empty one stays visible.
        QObject::connect(&h, &H::getDuration, [this](int s, std::string path, int source) {
            add("getDuration", s, "'" + path + "'", source);
        });
        QObject::connect(&h, &H::signalsCreatePlayer, [this](int s, lw::Player p, int source) {
            add("signalsCreatePlayer", s, describe(p), source);
        });
        // qOverload picks the (int, lw::Task, int) form of createTask by its argument types.
        QObject::connect(
            &h, qOverload<int, lw::Task, int>(&H::createTask),
            [this](int s, lw::Task t, int source) { add("createTask", s, describe(t), source); });
        QObject::connect(
            &h, qOverload<int, lw::Page, int>(&H::createPage),
            [this](int s, lw::Page p, int source) { add("createPage", s, describe(p), source); });
        QObject::connect(&h, qOverload<int, lw::WidgetContainer, int>(&H::createWidgetContainer),
                         [this](int s, lw::WidgetContainer c, int source) {
                             add("createWidgetContainer", s, describe(c), source);
                         });
        QObject::connect(&h, &H::signalsDestroyPlayer, [this](int s, int player, int source) {
            add("signalsDestroyPlayer", s, fmt::format("{}", player), source);
        });
        QObject::connect(&h, qOverload<int, int, int, int>(&H::destroyTask),
                         [this](int s, int player, int task, int source) {
                             add("destroyTask", s, fmt::format("{}/{}", player, task), source);
                         });
        QObject::connect(&h, qOverload<int, int, int, int, int>(&H::destroyPage),
                         [this](int s, int player, int task, int page, int source) {
                             add("destroyPage", s, fmt::format("{}/{}/{}", player, task, page),
                                 source);
                         });
        QObject::connect(
            &h, qOverload<int, int, int, int, int, int, int>(&H::destroyWidgetContainer),
            [this](int s, int player, int task, int layer, int page, int container, int source) {
                add("destroyWidgetContainer", s,
                    fmt::format("{}/{}/{}/{}/{}", player, task, layer, page, container), source);
            });
        QObject::connect(
            &h, qOverload<int, lw::Task, int>(&H::modifyTask),
            [this](int s, lw::Task t, int source) { add("modifyTask", s, describe(t), source); });
        // These five page signals share one signature, so one template wires them all.
        connectPage(h, qOverload<int, lw::Page, int>(&H::startPage), "startPage");
        connectPage(h, qOverload<int, lw::Page, int>(&H::stopPage), "stopPage");
        connectPage(h, qOverload<int, lw::Page, int>(&H::switchPage), "switchPage");
        connectPage(h, qOverload<int, lw::Page, int>(&H::pausePage), "pausePage");
        connectPage(h, qOverload<int, lw::Page, int>(&H::resumePage), "resumePage");
        QObject::connect(&h,
                         qOverload<int, int, int, int, int, int, lw::Widget, int>(&H::widgetAdd),
                         [this](int s, int player, int task, int layer, int page, int container,
                                lw::Widget media, int source) {
                             add("widgetAdd", s,
                                 fmt::format("{}/{}/{}/{}/{} {}", player, task, layer, page,
                                             container, describe(media)),
                                 source);
                         });
        // An empty payload text makes add drop the extra space, giving for example "playCacheClear
        // 3 from 1".
        QObject::connect(&h, &H::playCacheClear,
                         [this](int s, int source) { add("playCacheClear", s, "", source); });
        QObject::connect(&h, qOverload<int, int>(&H::getConfig),
                         [this](int s, int source) { add("getConfig", s, "", source); });
        QObject::connect(
            &h, &H::clearTaskCacheSignals, [this](int s, lw::TaskData data, int source) {
                add("clearTaskCacheSignals", s, fmt::format("task {}", data.taskId), source);
            });
        QObject::connect(&h, &H::screenShotSiganls, [this](int s, lw::ScreenShot shot, int source) {
            add("screenShotSiganls", s,
                fmt::format("{}x{} '{}'", shot.width, shot.height, shot.type), source);
        });
        QObject::connect(&h, &H::signalsgetHardDisk,
                         [this](int s, int source) { add("signalsgetHardDisk", s, "", source); });
        // This lambda takes no arguments, so the entry is the bare signal name, with no sequence
        // or source.
        QObject::connect(&h, &H::signalGetPlayerFunctionList,
                         [this] { m_entries.push_back("signalGetPlayerFunctionList"); });
    }

    void connectPosts(PushHandler& h) {
        QObject::connect(&h, &PushHandler::onHeartBeat, [this](lw::StatusCode code) {
            // fmt::join lists the codes comma-separated inside brackets: codes 0 and 3 give
            // "onHeartBeat [0,3]".
            m_entries.push_back(fmt::format("onHeartBeat [{}]", fmt::join(code.statusCode, ",")));
        });
        QObject::connect(&h, &PushHandler::onCorrrectionTime, [this](lw::CorrectTimeData data) {
            // {:d} prints both enable flags as integers rather than words, with the NTP server
            // between them.
            m_entries.push_back(fmt::format("onCorrrectionTime enable {:d} ntp {} {:d}",
                                            data.enable, data.ntp.server, data.ntp.enable));
        });
    }

    // A callback that notes "<name>: <payload>".
    WebSocketSession::Callback callback(const std::string& name) {
        // name is captured by value so the callback keeps its own copy; this is captured too,
        // which ties the callback's life to the Journal.
        return [this, name](QString payload) {
            m_entries.push_back(name + ": " + payload.toStdString());
        };
    }

    const std::vector<std::string>& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    // Builds "<signal> <sequence> <what> from <source>" and drops the space after what when it is
    // empty. add("destroyTask", 4, "1/2", 0) gives "destroyTask 4 1/2 from 0", and
    // add("getConfig", 7, "", 2) gives "getConfig 7 from 2".
    void add(const char* signal, int sequence, const std::string& what, int source) {
        m_entries.push_back(fmt::format("{} {} {}{}from {}", signal, sequence, what,
                                        what.empty() ? "" : " ", source));
    }

    // Signal must carry (int, lw::Page, int). name is kept by pointer inside the lambda, so it
    // must outlive the connection, as a string literal does.
    template <class Signal>
    void connectPage(RequestHandler& h, Signal signal, const char* name) {
        QObject::connect(&h, signal, [this, name](int s, lw::Page p, int source) {
            add(name, s, describe(p), source);
        });
    }

    // One formatted line per emission or callback call, in arrival order.
    std::vector<std::string> m_entries;
};

}  // namespace sessiontesting
