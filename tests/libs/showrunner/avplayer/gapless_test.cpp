/*
 * Checks that the audio player joins queued WAV files without an audible gap. capture sends the
 * kit's audio to a mono 16-bit 48 kHz PCM file, plays a queue until the log shows a given number
 * of media starts, then restores the null output and reads the file back. toneSequence gives the
 * order of tones heard, and longestSilence gives the longest quiet stretch inside the sound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include <QFile>

#include "avplayer/audioplayer.h"
#include "avtestmedia.h"
#include "support/logwatch.h"

namespace {

constexpr int kRate = 48000;
constexpr int kWindow = 960;                  // 20 ms
// 240 samples at 48 kHz; a join may hold at most this many near-silent samples in a row.
constexpr int kLongestSilence = kRate / 200;  // 5 ms

// The 16-bit mono samples of a WAV file written by mpv's pcm output.
std::vector<std::int16_t> readSamples(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable file, or one with no data chunk, gives no samples, which the callers' size
        // and tone checks then reject.
        return {};
    }
    const QByteArray data = file.readAll();
    const int at = data.indexOf("data");
    if (at < 0) {
        return {};
    }
    // Skips the four-byte "data" tag and its four-byte size: a tag found at byte 36 puts the first
    // sample at byte 44.
    const int start = at + 8;
    std::vector<std::int16_t> samples(static_cast<std::size_t>((data.size() - start) / 2));
    std::memcpy(samples.data(), data.constData() + start, samples.size() * 2);
    return samples;
}

// The tone of each 20 ms window (440, 660 or 880 Hz, by zero crossings; 0 for silence), with
// runs shorter than three windows (the joins) dropped and runs collapsed.
std::vector<int> toneSequence(const std::vector<std::int16_t>& samples) {
    std::vector<int> runs;
    int current = -1;
    int length = 0;
    // Keeps a finished run only if it lasted at least three windows (60 ms) and differs from the
    // last kept tone. A short blip at a join is therefore dropped, and equal tones on both sides
    // of it merge.
    auto close = [&] {
        if (length >= 3 && (runs.empty() || runs.back() != current)) {
            runs.push_back(current);
        }
    };
    for (std::size_t w = 0; w + kWindow <= samples.size(); w += kWindow) {
        int crossings = 0;
        int peak = 0;
        for (std::size_t i = w + 1; i < w + kWindow; ++i) {
            crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        }
        // For example, 440 Hz gives about 17 crossings per window, and 17 / 2 / 0.02 = 425 Hz,
        // which still lies nearest 440.
        const double frequency = crossings / 2.0 / (static_cast<double>(kWindow) / kRate);
        int tone = 0;
        // Windows peaking at 1000 or less count as silence. They form a 0 run that shows in the
        // result if it lasts three windows.
        if (peak > 1000) {
            tone = 440;
            for (int candidate : {660, 880}) {
                if (std::abs(frequency - candidate) < std::abs(frequency - tone)) {
                    tone = candidate;
                }
            }
        }
        if (tone != current) {
            close();
            current = tone;
            length = 0;
        }
        ++length;
    }
    close();
    return runs;
}

// The longest run of near-silent samples between the first and the last loud sample.
int longestSilence(const std::vector<std::int16_t>& samples) {
    std::size_t first = 0;
    std::size_t last = samples.size();
    // Quiet at the start and end is trimmed, so start-up and the stop are not counted as gaps.
    while (first < samples.size() && std::abs(samples[first]) < 1000) {
        ++first;
    }
    while (last > first && std::abs(samples[last - 1]) < 1000) {
        --last;
    }
    int longest = 0;
    int run = 0;
    for (std::size_t i = first; i < last; ++i) {
        run = std::abs(samples[i]) < 40 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

class GaplessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { avtest::makeSharedMedia(); }
    static QString sine(int frequency) {
        return avtest::media(QString("sine%1.wav").arg(frequency));
    }

    // Plays `queue` in audio mode into a WAV file until `starts` media have started.
    std::vector<std::int16_t> capture(const std::deque<QString>& queue, int starts) {
        const QString out = QString(avtest::media("capture.wav"));
        QFile::remove(out);
        mdk::setGlobalOption("ao", "pcm");
        mdk::setGlobalOption("ao-pcm-file", out.toStdString());
        mdk::setGlobalOption("audio-format", "s16");
        mdk::setGlobalOption("audio-channels", "mono");
        mdk::setGlobalOption("audio-samplerate", std::to_string(kRate));
        {
            testsupport::LogWatch log;
            AudioPlayer player;
            player.setUrlQueue(queue);
            player.play();
            EXPECT_TRUE(log.waitFor("LumoAVPlayer::currentMediaChanged", starts));
            player.stop(true);
        }
        // Empties the PCM options and goes back to the null output, so later tests do not write to
        // the file.
        for (const char* name :
             {"ao-pcm-file", "audio-format", "audio-channels", "audio-samplerate"}) {
            mdk::setGlobalOption(name, "");
        }
        mdk::setGlobalOption("ao", "null");
        return readSamples(out);
    }
};

TEST_F(GaplessTest, ThreeFilesRepeatInOrderWithoutSilenceAtTheJoins) {
    // Seven starts are two full rounds plus a third that the stop cuts short. The cut segment may
    // fall under three windows, so six tones are required, not seven.
    const auto samples = capture({sine(440), sine(660), sine(880)}, 7);
    const std::vector<int> tones = toneSequence(samples);
    ASSERT_GE(tones.size(), 6u) << ::testing::PrintToString(tones);
    const std::vector<int> cycle = {440, 660, 880};
    for (std::size_t i = 0; i < tones.size(); ++i) {
        EXPECT_EQ(tones[i], cycle[i % 3]) << "segment " << i;
    }
    EXPECT_LE(longestSilence(samples), kLongestSilence);
}

TEST_F(GaplessTest, OneFileRepeats) {
    // Three starts of one file: no join may split the tone, so the capture collapses to a single
    // 660 run.
    const auto samples = capture({sine(660)}, 3);
    // Two full plays at least, as one tone without a gap.
    EXPECT_GE(samples.size(), static_cast<std::size_t>(kRate * 0.8));
    EXPECT_EQ(toneSequence(samples), std::vector<int>{660});
    EXPECT_LE(longestSilence(samples), kLongestSilence);
}

}  // namespace
