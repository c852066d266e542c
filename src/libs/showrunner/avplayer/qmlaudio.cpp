/*
 * Plays a JSON audio list through an AudioPlayer. readAudio merges the text into the kept
 * lw::Audio. playAudio then filters the tracks by source, shuffles them under the random policy,
 * turns back-slashes into slashes and hands the queue to the player in audio mode. Private keeps
 * the last list and policy across calls, so a text that names only a policy replays the previous
 * list under that policy. The destructor stops the player before releasing it.
 */
#include "avplayer/qmlaudio.h"

#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <common/spdlogger.h>
#include <mdk/mediasource.h>
#include <mdk/urltext.h>

#include "avplayer/audioplayer.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/jsonserializer/model/borderrecords.h"

namespace {

const std::string kAudioList = "audioList";
const std::string kPlayPolicy = "playPolicy";
// The policy number that makes playAudio shuffle; any other policy value keeps the list order.
constexpr int kRandom = 1;

// Reads `text` into `audio`: a present "audioList" replaces the tracks, a present "playPolicy"
// (a name, or the number regions write) replaces the policy. False, changing nothing, when the
// text does not parse or a value has the wrong type.
bool readAudio(const std::string& text, lw::Audio& audio) {
    try {
        // Exceptions are on, so malformed text lands in the catch below with `audio` untouched.
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, true, false);
        std::optional<int> policy;
        // A numeric policy is set aside and erased from this copy, so from_json only meets a
        // policy given by name.
        nlohmann::json byName = j;
        if (const auto* value = lw::bind::member(j, kPlayPolicy)) {
            if (value->is_number()) {
                std::int32_t number = 0;
                lw::bind::convert(*value, number);
                policy = number;
                byName.erase(kPlayPolicy);
            }
        }
        // Read into a fresh record, so a throw part way leaves `audio` unchanged; only keys
        // present in the text are copied across below.
        lw::Audio read;
        lw::from_json(byName, read);
        if (lw::bind::member(j, kAudioList) != nullptr) {
            audio.audioList = std::move(read.audioList);
        }
        if (policy) {
            audio.playPolicy = *policy;
        } else if (lw::bind::member(j, kPlayPolicy) != nullptr) {
            audio.playPolicy = read.playPolicy;
        }
        return true;
    } catch (const std::exception& e) {
        LOG_ERROR("from_string: exception: {}. {}", logExcerpt(e.what()), lw::loggableText(text));
        return false;
    }
}

// The standard shuffle: each position from the second on swaps with one at or before it.
void shuffle(std::vector<std::string>& paths) {
    // Seeded anew from the platform's random source on each call, so each list gets its own order.
    std::random_device source;
    std::mt19937 random(source());
    for (std::size_t k = 1; k < paths.size(); ++k) {
        // For three paths, k=1 picks from {0,1} and k=2 from {0,1,2}, so each of the six orders
        // has probability 1/6.
        std::uniform_int_distribution<std::size_t> pick(0, k);
        const std::size_t j = pick(random);
        if (j != k) {
            std::swap(paths[k], paths[j]);
        }
    }
}

}  // namespace

struct QMLAudio::Private {
    QMLAudio* q = nullptr;
    lw::Audio audio;
    std::unique_ptr<AudioPlayer> player = std::make_unique<AudioPlayer>();
};

QMLAudio::QMLAudio(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {
    d->q = this;
}

QMLAudio::~QMLAudio() {
    LOG_DEBUG("~QMLAudio");
    // Stops without the bounded wait, then releases the player while this object is still whole.
    d->player->stop(false);
    d->player.reset();
}

void QMLAudio::playAudio(QString audioData) {
    // Stopped first, so a text that plays nothing leaves nothing playing.
    d->player->stop(false);
    readAudio(audioData.toStdString(), d->audio);
    if (d->audio.audioList.empty()) {
        return;
    }
    std::vector<std::string> paths;
    paths.reserve(d->audio.audioList.size());
    for (const auto& item : d->audio.audioList) {
        // A source that is not an address, such as a file path, always passes; an address passes
        // only with a network streaming scheme.
        if (mdk::isAddress(item.dataSource) && !mdk::isNetworkStreamUrl(item.dataSource)) {
            LOG_ERROR("QMLAudio drops the track {}: not an address of a network streaming scheme",
                      mdk::sourceForLog(item.dataSource));
            continue;
        }
        paths.push_back(item.dataSource);
    }
    if (paths.empty()) {
        return;
    }
    // Shuffled once here; the player's queue then repeats in this order.
    if (d->audio.playPolicy == kRandom) {
        shuffle(paths);
    }
    std::deque<QString> queue;
    for (const auto& path : paths) {
        // "\" and "/" both separate folders in a programme; this platform's separator is "/".
        QString native = QString::fromStdString(path);
        native.replace(QLatin1Char('\\'), QLatin1Char('/'));
        LOG_DEBUG("Page:audiopath is :{}", native.toStdString());
        queue.push_back(native);
    }
    // Queue, volume and audio mode are all set before play, so the first track already starts in
    // audio mode at full volume.
    d->player->setUrlQueue(queue);
    d->player->setVolume(1.0);
    d->player->setAudioMode(true);
    d->player->play();
}

void QMLAudio::pause() {
    d->player->pause();
}

void QMLAudio::resume() {
    d->player->resume();
}

void QMLAudio::restart() {
    d->player->restart(false);
}

void QMLAudio::setVolume(float volume) {
    d->player->setVolume(volume);
}
