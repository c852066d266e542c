#include "mdk/player.h"

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <mpv/client.h>
#include <mpv/render_gl.h>

#include <common/signalstack.h>
#include <common/spdlogger.h>

#include "hwdecchoice.h"
#include "mdk/mediasource.h"
#include "mdk/urltext.h"
#include "softwaresurface.h"

namespace mdk {

namespace {

constexpr std::uint64_t kPreloadedHook = 1;
constexpr std::uint64_t kEndReachedProperty = 2;
constexpr std::uint64_t kFirstSeekReply = 1000;
constexpr std::int64_t kWholeMedia = std::numeric_limits<std::int64_t>::max();
constexpr int kMallocArenas = 4;
constexpr int kMallocMapThreshold = 128 * 1024;

// mpv starts and ends a dozen threads per player, and glibc spreads threads over up to eight
// allocation arenas per core that keep their freed memory: with a player made every few
// seconds the process grew by about 0.3 MB a player. Capped when the kit is loaded, before
// any other thread runs, a few arenas serve playback as well.
const bool kArenasCapped = mallopt(M_ARENA_MAX, kMallocArenas) == 1;
// Left to itself glibc raises the size from which a block gets its own mapping to the largest
// block freed so far, so the buffers of every player (packets, frames, drawing data) then come
// from the arenas, which they fragment: the arenas of a process making a player every 2 s held
// some 30 MB more and kept growing by several MB an hour. A fixed threshold keeps each large
// buffer in a mapping of its own, returned to the system when freed.
const bool kMapThresholdFixed = mallopt(M_MMAP_THRESHOLD, kMallocMapThreshold) == 1;

std::mutex& globalOptionsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::pair<std::string, std::string>>& globalOptions() {
    static std::vector<std::pair<std::string, std::string>> options;
    return options;
}

void* getProcAddress(void* context, const char* name) {
    auto* gl = static_cast<QOpenGLContext*>(context);
    return reinterpret_cast<void*>(gl->getProcAddress(name));
}

std::string millisecondsText(std::int64_t ms) {
    return std::to_string(static_cast<double>(ms) / 1000.0);
}

// What an event or an operation changed, delivered once the player's lock is released.
struct Notes {
    std::vector<State> states;
    std::vector<MediaStatus> statuses;
    bool empty() const { return states.empty() && statuses.empty(); }
};

}  // namespace

void setGlobalOption(const std::string& name, const std::string& value) {
    std::lock_guard lock(globalOptionsMutex());
    auto& options = globalOptions();
    std::erase_if(options, [&](const auto& option) { return option.first == name; });
    if (!value.empty()) {
        options.emplace_back(name, value);
    }
}

struct Player::Private {
    enum class Load { None, Loading, Loaded };

    mpv_handle* mpv = nullptr;
    std::thread events;
    std::atomic<std::thread::id> eventThreadId{};
    std::atomic<bool> quitting{false};
    std::atomic<bool> frameReady{false};

    // Callbacks: taken under cbMutex, called without it; inFlight counts the running ones.
    std::mutex cbMutex;
    std::condition_variable cbIdle;
    int inFlight = 0;
    std::function<void()> renderCallback;
    std::function<void()> currentMediaCallback;
    std::function<void(State)> stateCallback;
    std::function<bool(MediaStatus)> statusCallback;
    std::function<bool(std::int64_t)> prepareCallback;
    std::map<std::uint64_t, std::function<void(std::int64_t)>> seekCallbacks;
    std::uint64_t nextSeekReply = kFirstSeekReply;

    // Playback bookkeeping, under mutex. Entries are mpv play-list entry ids.
    mutable std::mutex mutex;
    std::condition_variable stateCv;
    State state = State::Stopped;
    std::uint32_t status = NoMedia;
    std::string media;
    std::string loadedMedia;
    Load load = Load::None;
    bool wantPause = false;
    std::int64_t activeEntry = 0;    // the media the player reports for
    bool activeStarted = false;      // mpv has started loading it
    std::int64_t playingEntry = 0;   // the entry mpv started last
    std::int64_t nextEntry = 0;      // the gapless next media, 0 when none
    std::int64_t stoppingEntry = 0;  // a stopped media whose end is still to come
    std::int64_t prepareStart = 0;
    std::uint64_t failures = 0;
    MediaInfo info;
    std::deque<Notes> posted;
    std::deque<std::function<void()>> postedCalls;

    // Drawing, on the drawing thread; renderMutex guards the size and the release request.
    std::mutex renderMutex;
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    bool releaseRequested = false;
    mpv_render_context* render = nullptr;
    QOpenGLContext* renderGl = nullptr;
    // Where OpenGL runs on the CPU, mpv draws into memory and the frame is copied across.
    bool drawsInMemory = false;
    SoftwareSurface memorySurface;

    bool onEventThread() const { return std::this_thread::get_id() == eventThreadId.load(); }

    // Callbacks ------------------------------------------------------------------------------

    template <class F, class... Args>
    void call(const std::function<F>& slot, Args... args) {
        std::function<F> callback;
        {
            std::lock_guard lock(cbMutex);
            if (!slot) {
                return;
            }
            callback = slot;
            ++inFlight;
        }
        callback(args...);
        {
            std::lock_guard lock(cbMutex);
            --inFlight;
        }
        cbIdle.notify_all();
    }

    // Runs a callback taken out of its slot beforehand (prepare and seek completions).
    template <class F, class... Args>
    void callTaken(std::function<F>& callback, Args... args) {
        if (!callback) {
            return;
        }
        callback(args...);
        callback = nullptr;
        {
            std::lock_guard lock(cbMutex);
            --inFlight;
        }
        cbIdle.notify_all();
    }

    void deliver(const Notes& notes) {
        for (MediaStatus status : notes.statuses) {
            call(statusCallback, status);
        }
        for (State state : notes.states) {
            call(stateCallback, state);
        }
    }

    // Delivers on the event thread: at once there, else posted to it.
    void deliverFromAnyThread(Notes notes) {
        if (notes.empty()) {
            return;
        }
        if (onEventThread()) {
            deliver(notes);
            return;
        }
        {
            std::lock_guard lock(mutex);
            posted.push_back(std::move(notes));
        }
        mpv_wakeup(mpv);
    }

    void postCall(std::function<void()> call) {
        {
            std::lock_guard lock(mutex);
            postedCalls.push_back(std::move(call));
        }
        mpv_wakeup(mpv);
    }

    // Bookkeeping (mutex held) ------------------------------------------------------------

    void setStateLocked(State value, Notes& notes) {
        if (value != state) {
            state = value;
            notes.states.push_back(value);
            stateCv.notify_all();
        }
    }

    void setStatusLocked(std::uint32_t value, Notes& notes) {
        if (value != status) {
            status = value;
            if (value != NoMedia) {
                notes.statuses.push_back(static_cast<MediaStatus>(value));
            }
        }
    }

    // Loads `url` (replacing the play list) paused or playing; mutex held, so that the events
    // of the new entry wait until its id is known. A media the kit refuses is not handed to
    // mpv: what played before stops, and the active entry stays 0, as for a failed load.
    void loadLocked(const std::string& url, bool paused) {
        status = NoMedia;  // a new media starts from no status, silently
        load = Load::Loading;
        wantPause = paused;
        loadedMedia = url;
        activeStarted = false;
        nextEntry = 0;
        activeEntry = 0;
        if (refused(url)) {
            const char* stop[] = {"stop", nullptr};
            mpv_command(mpv, stop);
            return;
        }
        mpv_set_property_string(mpv, "pause", paused ? "yes" : "no");
        const char* args[] = {"loadfile", url.c_str(), "replace", nullptr};
        mpv_node result{};
        if (mpv_command_ret(mpv, args, &result) >= 0) {
            activeEntry = entryId(result);
            mpv_free_node_contents(&result);
        }
        LOG_DEBUG("mdk::Player load {} paused:{} entry:{}", maskUrlCredentials(url), paused,
                  activeEntry);
    }

    // A media that was refused or could not be handed to mpv: reported as one that failed to
    // open, Invalid and stopped.
    void failLoadLocked(Notes& notes) {
        ++failures;
        load = Load::None;
        setStatusLocked(status | Invalid, notes);
        setStateLocked(State::Stopped, notes);
        stateCv.notify_all();
    }

    // Whether the kit refuses to open `url`; a refusal is logged.
    static bool refused(const std::string& url) {
        const std::string refusal = mediaSourceRefusal(url);
        if (refusal.empty()) {
            return false;
        }
        LOG_ERROR("mdk::Player refuses the media {}: {}", sourceForLog(url), refusal);
        return true;
    }

    static std::int64_t entryId(const mpv_node& result) {
        if (result.format != MPV_FORMAT_NODE_MAP) {
            return 0;
        }
        for (int i = 0; i < result.u.list->num; ++i) {
            if (std::strcmp(result.u.list->keys[i], "playlist_entry_id") == 0 &&
                result.u.list->values[i].format == MPV_FORMAT_INT64) {
                return result.u.list->values[i].u.int64;
            }
        }
        return 0;
    }

    // Events -----------------------------------------------------------------------------

    void run() {
        eventThreadId.store(std::this_thread::get_id());
        while (true) {
            mpv_event* event = mpv_wait_event(mpv, -1);
            runPosted();
            if (quitting.load()) {
                if (event->event_id == MPV_EVENT_HOOK) {
                    mpv_hook_continue(mpv, static_cast<mpv_event_hook*>(event->data)->id);
                }
                break;
            }
            handle(*event);
            if (frameReady.exchange(false)) {
                call(renderCallback);
            }
            if (event->event_id == MPV_EVENT_SHUTDOWN) {
                break;
            }
        }
    }

    void runPosted() {
        while (true) {
            Notes notes;
            std::function<void()> postedCall;
            {
                std::lock_guard lock(mutex);
                if (!postedCalls.empty()) {
                    postedCall = std::move(postedCalls.front());
                    postedCalls.pop_front();
                } else if (!posted.empty()) {
                    notes = std::move(posted.front());
                    posted.pop_front();
                } else {
                    return;
                }
            }
            if (postedCall) {
                postedCall();
            } else {
                deliver(notes);
            }
        }
    }

    void handle(const mpv_event& event) {
        switch (event.event_id) {
            case MPV_EVENT_LOG_MESSAGE:
                onLogMessage(*static_cast<mpv_event_log_message*>(event.data));
                break;
            case MPV_EVENT_START_FILE:
                onStartFile(static_cast<mpv_event_start_file*>(event.data)->playlist_entry_id);
                break;
            case MPV_EVENT_HOOK:
                onHook(*static_cast<mpv_event_hook*>(event.data));
                break;
            case MPV_EVENT_FILE_LOADED:
                onFileLoaded();
                break;
            case MPV_EVENT_END_FILE:
                onEndFile(*static_cast<mpv_event_end_file*>(event.data));
                break;
            case MPV_EVENT_PROPERTY_CHANGE:
                onPropertyChange(event.reply_userdata,
                                 *static_cast<mpv_event_property*>(event.data));
                break;
            case MPV_EVENT_COMMAND_REPLY:
                onCommandReply(event.reply_userdata, event.error);
                break;
            default:
                break;
        }
    }

    void onLogMessage(const mpv_event_log_message& message) {
        std::string text = message.text != nullptr ? message.text : "";
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        text = maskUrlCredentials(text);
        LOG_WARN("mpv: [{}] {}", message.prefix, text);
    }

    void onStartFile(std::int64_t entry) {
        bool started = false;
        bool trim = false;
        {
            std::lock_guard lock(mutex);
            playingEntry = entry;
            if (entry != 0 && entry == activeEntry) {
                activeStarted = true;
                started = true;
                trim = true;
            }
        }
        if (trim) {
            trimPlayList();
        }
        if (started) {
            call(currentMediaCallback);
        }
    }

    // Keeps the play list to the current media and the next.
    void trimPlayList() {
        std::int64_t position = 0;
        if (mpv_get_property(mpv, "playlist-playing-pos", MPV_FORMAT_INT64, &position) < 0) {
            return;
        }
        for (std::int64_t i = 0; i < position; ++i) {
            const char* args[] = {"playlist-remove", "0", nullptr};
            mpv_command(mpv, args);
        }
    }

    void onHook(const mpv_event_hook& hook) {
        std::function<bool(std::int64_t)> callback;
        std::int64_t position = 0;
        if (std::strcmp(hook.name, "on_preloaded") == 0) {
            MediaInfo read = readMediaInfo();
            std::lock_guard lock(mutex);
            info = std::move(read);
            if (playingEntry == activeEntry) {
                std::lock_guard cbLock(cbMutex);
                if (prepareCallback) {
                    callback = std::move(prepareCallback);
                    prepareCallback = nullptr;
                    ++inFlight;
                }
            }
            position = prepareStart;
        }
        callTaken(callback, position);
        mpv_hook_continue(mpv, hook.id);
    }

    MediaInfo readMediaInfo() {
        MediaInfo read;
        mpv_node tracks{};
        if (mpv_get_property(mpv, "track-list", MPV_FORMAT_NODE, &tracks) < 0) {
            return read;
        }
        if (tracks.format == MPV_FORMAT_NODE_ARRAY) {
            for (int i = 0; i < tracks.u.list->num; ++i) {
                const mpv_node& track = tracks.u.list->values[i];
                if (track.format != MPV_FORMAT_NODE_MAP) {
                    continue;
                }
                std::string type;
                std::string codec;
                for (int k = 0; k < track.u.list->num; ++k) {
                    const mpv_node& value = track.u.list->values[k];
                    if (value.format != MPV_FORMAT_STRING) {
                        continue;
                    }
                    if (std::strcmp(track.u.list->keys[k], "type") == 0) {
                        type = value.u.string;
                    } else if (std::strcmp(track.u.list->keys[k], "codec") == 0) {
                        codec = value.u.string;
                    }
                }
                if (type == "video") {
                    VideoStreamInfo stream;
                    stream.index = static_cast<int>(read.video.size());
                    stream.codec.codec = codec;
                    read.video.push_back(std::move(stream));
                }
            }
        }
        mpv_free_node_contents(&tracks);
        return read;
    }

    void onFileLoaded() {
        if (SpdLogger::shouldLog(LogLevel::Debug)) {
            char* hwdec = mpv_get_property_string(mpv, "hwdec");
            LOG_DEBUG("mdk::Player media loaded, hwdec {}", hwdec != nullptr ? hwdec : "");
            mpv_free(hwdec);
        }
        Notes notes;
        {
            std::lock_guard lock(mutex);
            if (playingEntry != activeEntry || load != Load::Loading) {
                return;  // a gapless next media, or one replaced meanwhile
            }
            load = Load::Loaded;
            // The media before, kept open at its end, may have paused mpv after this load was
            // asked for: the loaded media plays or waits as it was asked to.
            mpv_set_property_string(mpv, "pause", wantPause ? "yes" : "no");
            setStatusLocked(status | Prepared, notes);
            setStateLocked(wantPause ? State::Paused : State::Playing, notes);
        }
        deliver(notes);
    }

    // The last media of the play list stays loaded at its end (mpv's "keep-open"): unloading it
    // there would drop its last frame whenever the drawing runs late, and a busy window then
    // never shows it. Its end is reported here, as the end of the file would be; the next play
    // loads the media again, and the unloading of this one then goes unreported.
    void onPropertyChange(std::uint64_t id, const mpv_event_property& property) {
        if (id != kEndReachedProperty || property.format != MPV_FORMAT_FLAG ||
            *static_cast<int*>(property.data) == 0) {
            return;
        }
        Notes notes;
        {
            std::lock_guard lock(mutex);
            if (activeEntry == 0 || playingEntry != activeEntry || load != Load::Loaded) {
                return;
            }
            finishLocked();
            setStatusLocked(End, notes);
            setStateLocked(State::Stopped, notes);
        }
        deliver(notes);
    }

    void onEndFile(const mpv_event_end_file& end) {
        Notes notes;
        {
            std::lock_guard lock(mutex);
            const std::int64_t entry = end.playlist_entry_id;
            if (entry != 0 && entry == stoppingEntry) {
                stoppingEntry = 0;
                if (load == Load::None) {
                    setStateLocked(State::Stopped, notes);
                }
            } else if (entry != 0 && entry == activeEntry) {
                switch (end.reason) {
                    case MPV_END_FILE_REASON_EOF:
                        if (nextEntry != 0) {
                            activeEntry = nextEntry;  // gapless: the next media goes on
                            nextEntry = 0;
                            activeStarted = false;
                            break;
                        }
                        finishLocked();
                        setStatusLocked(End, notes);
                        setStateLocked(State::Stopped, notes);
                        break;
                    case MPV_END_FILE_REASON_ERROR:
                        LOG_DEBUG("mdk::Player media failed: {}", mpv_error_string(end.error));
                        finishLocked();
                        ++failures;
                        setStatusLocked(status | Invalid, notes);
                        setStateLocked(State::Stopped, notes);
                        stateCv.notify_all();
                        break;
                    case MPV_END_FILE_REASON_REDIRECT:
                        break;
                    default:  // stopped or quit
                        finishLocked();
                        setStateLocked(State::Stopped, notes);
                        break;
                }
            }
        }
        deliver(notes);
    }

    void finishLocked() {
        load = Load::None;
        activeEntry = 0;
        activeStarted = false;
        nextEntry = 0;
    }

    void onCommandReply(std::uint64_t reply, int error) {
        std::function<void(std::int64_t)> callback;
        {
            std::lock_guard lock(cbMutex);
            auto it = seekCallbacks.find(reply);
            if (it == seekCallbacks.end()) {
                return;
            }
            callback = std::move(it->second);
            seekCallbacks.erase(it);
            if (!callback) {
                return;
            }
            ++inFlight;
        }
        callTaken(callback, static_cast<std::int64_t>(error < 0 ? error : 0));
    }

    // Drawing ----------------------------------------------------------------------------

    static void onRenderUpdate(void* context) {
        auto* self = static_cast<Private*>(context);
        self->frameReady.store(true);
        mpv_wakeup(self->mpv);
    }

    void createRenderContext() {
        QOpenGLContext* gl = QOpenGLContext::currentContext();
        if (render != nullptr || gl == nullptr) {
            return;
        }
        drawsInMemory = SoftwareSurface::contextIsSoftware();
        mpv_opengl_init_params glInit{&getProcAddress, gl};
        mpv_render_param glParams[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
            {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_param memoryParams[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
            {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_param* params = drawsInMemory ? memoryParams : glParams;
        if (mpv_render_context_create(&render, mpv, params) < 0) {
            LOG_ERROR("mdk::Player: the video drawing context could not be made");
            render = nullptr;
            return;
        }
        renderGl = gl;
        mpv_render_context_set_update_callback(render, &Private::onRenderUpdate, this);
        // The drawing thread may not wait for the core: the output is switched from the event
        // thread. A media loaded without drawing context ran on the null output until now.
        postCall([this] { switchToDrawingOutput(); });
    }

    // Without waiting: a new output may need frames drawn, and the frame-ready callback that
    // asks for them runs on this (event) thread.
    void switchOutput(const char* output) {
        const char* value = output;
        mpv_set_property_async(mpv, 0, "vo", MPV_FORMAT_STRING, &value);
    }

    // The drawing output for a media already playing on the null output: mpv re-reads the
    // video track from a seek of its own, which never ends once the whole media has been read
    // (a short file, a small stream); a plain seek to where playback is restarts the reading.
    void switchToDrawingOutput() {
        double position = 0;
        const bool playing = mpv_get_property(mpv, "time-pos", MPV_FORMAT_DOUBLE, &position) >= 0;
        switchOutput("libmpv");
        if (playing) {
            const std::string target = std::to_string(position);
            const char* args[] = {"seek", target.c_str(), "absolute+exact", nullptr};
            mpv_command_async(mpv, 0, args);
        }
    }

    void freeRenderContext() {
        if (render == nullptr) {
            return;
        }
        mpv_render_context_free(render);
        render = nullptr;
        renderGl = nullptr;
        memorySurface.release();
        if (!quitting.load()) {
            postCall([this] { switchOutput("null"); });
        }
    }
};

Player::Player() : d(std::make_unique<Private>()) {
    // mpv refuses to start under any other numeric locale.
    std::setlocale(LC_NUMERIC, "C");
    d->mpv = mpv_create();
    if (d->mpv == nullptr) {
        LOG_ERROR("mdk::Player: mpv could not be created");
        std::abort();
    }
    const std::pair<const char*, const char*> options[] = {
        {"vo", "null"},  // until a drawing context exists
        {"ytdl", "no"},
        {"load-scripts", "no"},
        {"load-stats-overlay", "no"},  // nor the built-in scripts
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"osc", "no"},
        {"audio-fallback-to-null", "yes"},
        {"gapless-audio", "yes"},
        {"prefetch-playlist", "yes"},
        {"tls-verify", "yes"},
        {"network-timeout", "10"},
        {"keep-open", "yes"},  // see onPropertyChange
        {"idle", "yes"},
        {"hwdec", "no"},
        {"keepaspect", "no"},
        {"vd-lavc-dr", "no"},  // no decoder waits on the drawing thread
        // A frame is handed over when it is due, not mpv's 50 ms before: renderVideo draws what
        // it is handed at once, so a frame handed over early replaced the one before early (on
        // a start from pause, the first frame at once).
        {"video-timing-offset", "0"},
        {"load-unsafe-playlists", "no"},
    };
    for (const auto& [name, value] : options) {
        mpv_set_option_string(d->mpv, name, value);
    }
    // What libavformat opens for a media, and within one (the segments of a playlist, the
    // streams of a session): network protocols only, never files, pipes, devices or filters.
    const std::string whitelist =
        std::string("protocol_whitelist=[") + networkProtocolWhitelist() + "]";
    for (const char* name : {"demuxer-lavf-o", "stream-lavf-o"}) {
        mpv_set_option_string(d->mpv, name, whitelist.c_str());
    }
    {
        std::lock_guard lock(globalOptionsMutex());
        for (const auto& [name, value] : globalOptions()) {
            mpv_set_option_string(d->mpv, name.c_str(), value.c_str());
        }
    }
    mpv_request_log_messages(d->mpv, "warn");
    mpv_hook_add(d->mpv, kPreloadedHook, "on_preloaded", 0);
    mpv_observe_property(d->mpv, kEndReachedProperty, "eof-reached", MPV_FORMAT_FLAG);
    if (mpv_initialize(d->mpv) < 0) {
        LOG_ERROR("mdk::Player: mpv could not be initialised");
    }
    d->events = std::thread([this] {
        SignalStack::ensureForThisThread();
        d->run();
    });
    d->eventThreadId.store(d->events.get_id());
}

Player::~Player() {
    clearCallbacks();
    if (d->render != nullptr) {
        if (QOpenGLContext::currentContext() == d->renderGl) {
            d->freeRenderContext();
        } else {
            LOG_ERROR("mdk::Player: drawing context released without its OpenGL context");
        }
    }
    d->quitting.store(true);
    mpv_wakeup(d->mpv);
    if (d->events.joinable()) {
        if (d->onEventThread()) {
            d->events.detach();
        } else {
            d->events.join();
        }
    }
    mpv_terminate_destroy(d->mpv);
}

void Player::setAspectRatio(float value) {
    mpv_set_property_string(d->mpv, "keepaspect", value == 0.0f ? "no" : "yes");
}

void Player::setRenderCallback(std::function<void()> callback) {
    std::lock_guard lock(d->cbMutex);
    d->renderCallback = std::move(callback);
}

void Player::currentMediaChanged(std::function<void()> callback) {
    std::lock_guard lock(d->cbMutex);
    d->currentMediaCallback = std::move(callback);
}

void Player::onStateChanged(std::function<void(State)> callback) {
    std::lock_guard lock(d->cbMutex);
    d->stateCallback = std::move(callback);
}

void Player::onMediaStatusChanged(std::function<bool(MediaStatus)> callback) {
    std::lock_guard lock(d->cbMutex);
    d->statusCallback = std::move(callback);
}

void Player::clearCallbacks() {
    std::unique_lock lock(d->cbMutex);
    d->renderCallback = nullptr;
    d->currentMediaCallback = nullptr;
    d->stateCallback = nullptr;
    d->statusCallback = nullptr;
    d->prepareCallback = nullptr;
    d->seekCallbacks.clear();
    // Every callback runs on the event thread: from there, the one running is the caller.
    if (!d->onEventThread()) {
        d->cbIdle.wait(lock, [this] { return d->inFlight == 0; });
    }
}

void Player::setMedia(const char* url) {
    std::lock_guard lock(d->mutex);
    d->media = url != nullptr ? url : "";
}

void Player::setNextMedia(const char* url, std::int64_t startPosition, SeekFlag flags) {
    (void)startPosition;
    (void)flags;
    std::lock_guard lock(d->mutex);
    if (d->load == Private::Load::None || url == nullptr) {
        return;
    }
    if (d->nextEntry != 0) {
        const std::string index = "1";
        const char* remove[] = {"playlist-remove", index.c_str(), nullptr};
        mpv_command(d->mpv, remove);
    }
    d->nextEntry = 0;
    if (Private::refused(url)) {
        return;
    }
    const char* args[] = {"loadfile", url, "append", nullptr};
    mpv_node result{};
    if (mpv_command_ret(d->mpv, args, &result) >= 0) {
        d->nextEntry = Private::entryId(result);
        mpv_free_node_contents(&result);
    }
}

void Player::setRange(std::int64_t from, std::int64_t to) {
    mpv_set_property_string(d->mpv, "start", from <= 0 ? "none" : millisecondsText(from).c_str());
    mpv_set_property_string(d->mpv, "end",
                            to == kWholeMedia ? "none" : millisecondsText(to).c_str());
}

void Player::prepare(std::int64_t startPosition, SeekFlag flags,
                     std::function<bool(std::int64_t)> callback) {
    (void)flags;
    Notes notes;
    {
        std::lock_guard lock(d->mutex);
        {
            std::lock_guard cbLock(d->cbMutex);
            d->prepareCallback = std::move(callback);
        }
        d->prepareStart = startPosition;
        if (d->media.empty()) {
            return;
        }
        d->loadLocked(d->media, true);
        if (d->activeEntry == 0) {
            d->failLoadLocked(notes);
        }
    }
    d->deliverFromAnyThread(std::move(notes));
}

MediaInfo Player::mediaInfo() const {
    std::lock_guard lock(d->mutex);
    return d->info;
}

void Player::setDecoders(MediaType type, const std::vector<std::string>& names) {
    if (type != MediaType::Video) {
        return;
    }
    const std::string hwdec = hwdecFor(names, hasVideoDecodeDevice(deviceFolder()));
    LOG_DEBUG("mdk::Player hwdec {}", hwdec);
    mpv_set_property_string(d->mpv, "hwdec", hwdec.c_str());
}

void Player::setState(State value) {
    Notes notes;
    {
        std::lock_guard lock(d->mutex);
        using Load = Private::Load;
        const bool mediaChanged = d->media != d->loadedMedia;
        switch (value) {
            case State::Playing:
            case State::Paused: {
                const bool pause = value == State::Paused;
                if (d->load == Load::None || mediaChanged) {
                    if (d->media.empty()) {
                        break;
                    }
                    d->loadLocked(d->media, pause);
                    if (d->activeEntry == 0) {
                        d->failLoadLocked(notes);
                    }
                    break;
                }
                d->wantPause = pause;
                mpv_set_property_string(d->mpv, "pause", pause ? "yes" : "no");
                if (d->load == Load::Loaded) {
                    d->setStateLocked(value, notes);
                }
                break;
            }
            case State::Stopped: {
                if (d->load == Load::None) {
                    break;
                }
                const bool started = d->activeStarted;
                d->stoppingEntry = started ? d->activeEntry : 0;
                d->finishLocked();
                d->loadedMedia.clear();
                const char* args[] = {"stop", nullptr};
                mpv_command(d->mpv, args);
                if (!started) {
                    d->setStateLocked(State::Stopped, notes);
                }
                break;
            }
        }
    }
    d->deliverFromAnyThread(std::move(notes));
}

State Player::state() const {
    std::lock_guard lock(d->mutex);
    return d->state;
}

bool Player::waitFor(State value, long timeoutMs) {
    std::unique_lock lock(d->mutex);
    const std::uint64_t failures = d->failures;
    // A load that failed before the wait (a refused media fails at once) or while it runs ends
    // a wait for another state than Stopped.
    auto reached = [&] {
        const bool failed = d->failures != failures ||
                            (d->load == Private::Load::None && (d->status & Invalid) != 0);
        return d->state == value || (value != State::Stopped && failed);
    };
    if (timeoutMs < 0) {
        d->stateCv.wait(lock, reached);
    } else {
        d->stateCv.wait_for(lock, std::chrono::milliseconds(timeoutMs), reached);
    }
    return d->state == value;
}

void Player::seek(std::int64_t position, SeekFlag flags,
                  std::function<void(std::int64_t)> callback) {
    (void)flags;
    std::uint64_t reply = 0;
    {
        std::lock_guard lock(d->cbMutex);
        reply = d->nextSeekReply++;
        d->seekCallbacks.emplace(reply, std::move(callback));
    }
    const std::string target = millisecondsText(position);
    const char* args[] = {"seek", target.c_str(), "absolute", nullptr};
    if (mpv_command_async(d->mpv, reply, args) < 0) {
        std::lock_guard lock(d->cbMutex);
        d->seekCallbacks.erase(reply);
    }
}

void Player::setVolume(float value) {
    double volume = static_cast<double>(value) * 100.0;
    mpv_set_property(d->mpv, "volume", MPV_FORMAT_DOUBLE, &volume);
}

void Player::setAudioOnly(bool audioOnly) {
    mpv_set_property_string(d->mpv, "vid", audioOnly ? "no" : "auto");
}

void Player::setVideoSurfaceSize(int width, int height) {
    {
        std::lock_guard lock(d->renderMutex);
        if (width < 0 || height < 0) {
            d->releaseRequested = true;
            return;
        }
        d->surfaceWidth = width;
        d->surfaceHeight = height;
        d->releaseRequested = false;
    }
    d->createRenderContext();
}

void Player::renderVideo() {
    int width = 0;
    int height = 0;
    bool release = false;
    {
        std::lock_guard lock(d->renderMutex);
        release = d->releaseRequested;
        width = d->surfaceWidth;
        height = d->surfaceHeight;
    }
    if (release) {
        d->freeRenderContext();
        return;
    }
    if (d->render == nullptr) {
        d->createRenderContext();
        if (d->render == nullptr) {
            return;
        }
    }
    if (d->drawsInMemory) {
        d->memorySurface.draw(d->render, width, height);
        return;
    }
    GLint framebuffer = 0;
    d->renderGl->functions()->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    mpv_opengl_fbo target{static_cast<int>(framebuffer), width, height, 0};
    // Frames are stored bottom row first, as OpenGL reads a framebuffer.
    int flipY = 1;
    int block = 0;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &target},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                 {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(d->render, params);
}

}  // namespace mdk
