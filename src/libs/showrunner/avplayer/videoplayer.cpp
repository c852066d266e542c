/*
 * Wraps the kit player for video. On construction it takes the video decoder list from the player
 * settings, or a built-in list. loadMedia sets the media and an open-ended range, then prepares a
 * local file either asynchronously or with a bounded wait. The asynchronous prepare's callback
 * switches the player to the FFmpeg decoder when a video stream uses one of kSoftwareCodecs.
 * Sources containing "://" count as network URLs, skip prepare here and are started by the
 * caller's play.
 */
#include "avplayer/videoplayer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <string_view>
#include <vector>

#include <common/spdlogger.h>
#include <mdk/player.h>
#include <mdk/urltext.h>

#include "playerbase/settings/playersettings.h"

namespace {

// Upper bound on a synchronous prepare; past it loadMedia returns false.
constexpr long kPrepareWaitMs = 3000;

// Compared in lower case, so "XVID" or "DivX" match too.
constexpr std::array<std::string_view, 5> kSoftwareCodecs = {"mpeg4", "mp4v", "xvid", "divx",
                                                             "mpeg4video"};

std::vector<std::string> toNames(const QList<QString>& list) {
    std::vector<std::string> names;
    names.reserve(list.size());
    for (const QString& name : list) {
        names.push_back(name.toStdString());
    }
    return names;
}

// Runs once per prepared media, on the kit's event thread.
bool onPrepared(mdk::Player* kit, std::int64_t position) {
    LOG_DEBUG("VideoPlayer::prepare end,position:{}", position);
    // One matching video stream is enough: it switches the whole player to FFmpeg and the loop
    // ends.
    for (const auto& stream : kit->mediaInfo().video) {
        const std::string& codec = stream.codec.codec;
        LOG_DEBUG("VideoPlayer::prepare media info :{}", codec);
        if (VideoPlayer::needsSoftwareDecoder(codec)) {
            LOG_DEBUG("VideoPlayer::prepare set FFmpeg decoder for codec:{}", codec);
            kit->setDecoders(mdk::MediaType::Video, {"FFmpeg"});
            break;
        }
    }
    return true;
}

}  // namespace

VideoPlayer::VideoPlayer() {
    setVideoDecoder();
}

VideoPlayer::~VideoPlayer() {
    LOG_DEBUG("VideoPlayer::~VideoPlayer:{}", static_cast<const void*>(this));
}

QList<QString> VideoPlayer::builtInDecoders() {
    return {"MFT:d3d=11", "hap", "D3D11", "DXVA", "CUDA", "FFmpeg", "dav1d"};
}

QList<QString> VideoPlayer::chooseDecoders(const QList<QString>& settingsList,
                                           const QString& preferred) {
    // With no settings list or no preferred name, the built-in order is used as it stands.
    if (settingsList.isEmpty() || preferred.isEmpty()) {
        return builtInDecoders();
    }
    const qsizetype index = settingsList.indexOf(preferred);
    // The list from the preferred decoder on: ["A","B","C"] with "B" gives index 1 and ["B","C"].
    // A preferred name that comes first or is absent (index 0 or -1) gives the whole list.
    return index > 0 ? settingsList.mid(index) : settingsList;
}

void VideoPlayer::setVideoDecoder() {
    PlayerSettings& settings = PlayerSettings::getInstance();
    const QList<QString> settingsList = settings.getVideoDecoders();
    const QString preferred = settings.getVideoDecoder();
    const QList<QString> decoders = chooseDecoders(settingsList, preferred);
    // The same test as chooseDecoders' fallback, so built-in names go straight to the kit without
    // being logged.
    if (settingsList.isEmpty() || preferred.isEmpty()) {
        m_player->setDecoders(mdk::MediaType::Video, toNames(decoders));
        return;
    }
    for (const QString& name : decoders) {
        LOG_DEBUG("decodeName:{}", name.toStdString());
    }
    std::vector<std::string> names;
    for (const QString& name : decoders) {
        LOG_DEBUG("VideoPlayer::setVideoDecoder decoder:{}", name.toStdString());
        names.push_back(name.toStdString());
    }
    m_player->setDecoders(mdk::MediaType::Video, names);
}

bool VideoPlayer::loadMedia(const QString& url, bool isAsync) {
    if (url.isEmpty()) {
        LOG_ERROR("VideoPlayer::loadMedia url isEmpty");
        return false;
    }
    const std::string text = url.toStdString();
    m_player->setMedia(text.c_str());
    // Ending the range at the largest int64 sets no limit before the media's own end.
    m_player->setRange(0, std::numeric_limits<std::int64_t>::max());
    // Network URLs are not prepared here; QMLVideo::play starts them right after loading.
    if (!isNetworkUrl(text)) {
        if (isAsync) {
            mdk::Player* kit = m_player.get();
            m_player->prepare(0, mdk::SeekFlag::FromStart,
                              [kit](std::int64_t position) { return onPrepared(kit, position); });
        } else {
            m_player->prepare(0, mdk::SeekFlag::FromStart);
            // Success means the kit reaches Paused within kPrepareWaitMs. On a timeout the media
            // stays set, but false is returned.
            if (!m_player->waitFor(mdk::State::Paused, kPrepareWaitMs)) {
                LOG_ERROR("VideoPlayer::loadMedia prepare failed:{}",
                          mdk::maskUrlCredentials(text));
                return false;
            }
        }
    }
    LOG_DEBUG("VideoPlayer::loadMedia:{},isAsync:{}", mdk::maskUrlCredentials(text), isAsync);
    return true;
}

bool VideoPlayer::isNetworkUrl(const std::string& text) {
    return text.find("://") != std::string::npos;
}

bool VideoPlayer::needsSoftwareDecoder(const std::string& codec) {
    std::string lower = codec;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kSoftwareCodecs.begin(), kSoftwareCodecs.end(), lower) !=
           kSoftwareCodecs.end();
}
