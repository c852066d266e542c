#pragma once

// Media files made by ffmpeg at test time, into a folder the test owns. Nothing here is
// committed: every clip is described by its ffmpeg source filters.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

struct VideoClip {
    QString videoFilter = "testsrc2=size=320x180:rate=30";  // lavfi source and its filters
    double seconds = 1.0;
    QString codec = "libx264";  // "libx264" or "mpeg4"
    bool sine = true;           // a 440 Hz sine as the audio track
    bool fastStart = false;     // the index first, as a stream needs it
};

// `source` (a lavfi source and its filters) with each frame's number drawn at its top left: a
// row of `box`-pixel squares on black, the first always white (a frame of the clip is there),
// the next `bits` the number modulo 2^bits, lowest bit first, white for 1.
inline QString withFrameNumbers(const QString& source, int box, int bits) {
    QString filter = source + QString(
                                  ",drawbox=x=0:y=0:w=%1:h=%2:color=black:t=fill,"
                                  "drawbox=x=0:y=0:w=%2:h=%2:color=white:t=fill")
                                  .arg(box * (bits + 1))
                                  .arg(box);
    for (int bit = 0; bit < bits; ++bit) {
        filter += QString(
                      ",drawbox=x=%1:y=0:w=%2:h=%2:color=white:t=fill:"
                      "enable='mod(floor(n/%3),2)'")
                      .arg(box * (bit + 1))
                      .arg(box)
                      .arg(1 << bit);
    }
    return filter;
}

// The number drawn by withFrameNumbers, read from `rgba`: a row of RGBA pixels across the
// squares' middle, starting at the frame's left edge. -1 when the first square is not white.
inline int frameNumberInRow(const unsigned char* rgba, int box, int bits) {
    const auto white = [&](int square) { return rgba[4 * (square * box + box / 2) + 1] > 128; };
    if (!white(0)) {
        return -1;
    }
    int number = 0;
    for (int bit = 0; bit < bits; ++bit) {
        number |= white(bit + 1) ? 1 << bit : 0;
    }
    return number;
}

// Runs ffmpeg with `arguments`; true when it ran and succeeded.
inline bool runFfmpeg(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start("ffmpeg", QStringList{"-nostdin", "-y", "-loglevel", "error"} + arguments);
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

// Writes `clip` to `path` (its container follows the file extension); true on success.
inline bool makeVideoClip(const QString& path, const VideoClip& clip) {
    const QString duration = QString::number(clip.seconds);
    QStringList args{"-f", "lavfi", "-i", clip.videoFilter + ",trim=duration=" + duration};
    if (clip.sine) {
        args << "-f"
             << "lavfi"
             << "-i"
             << "sine=frequency=440:duration=" + duration;
    }
    args << "-c:v" << clip.codec << "-pix_fmt"
         << "yuv420p";
    if (clip.codec == "libx264") {
        args << "-preset"
             << "ultrafast";
    } else {
        args << "-q:v"
             << "3";
    }
    if (clip.sine) {
        args << "-c:a"
             << "aac"
             << "-shortest";
    }
    if (clip.fastStart) {
        args << "-movflags"
             << "+faststart";
    }
    args << path;
    return runFfmpeg(args);
}

// A mono 48 kHz WAV sine of `frequency` Hz lasting `seconds`.
inline bool makeSine(const QString& path, int frequency, double seconds) {
    return runFfmpeg(
        {"-f", "lavfi", "-i",
         QString("sine=frequency=%1:sample_rate=48000:duration=%2").arg(frequency).arg(seconds),
         "-c:a", "pcm_s16le", path});
}

// A copy of `source` cut to its first `fraction` of bytes.
inline bool makeTruncatedCopy(const QString& source, const QString& path, double fraction) {
    QFile in(source);
    QFile out(path);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray data = in.readAll();
    return out.write(data.left(static_cast<int>(data.size() * fraction))) > 0;
}

}  // namespace testsupport

#include <QTemporaryDir>
#include <map>
#include <mutex>

namespace testsupport {

// The clips the media tests share, made on first request into a temporary folder of the test
// process, so that each test pays only for the clips it plays:
//   "h264.mp4", "mpeg4.mp4"   320x180, 1 s, H.264 or MPEG-4 Part 2, with a sine
//   "two.mp4"                 320x180, 2 s, H.264, with a sine
//   "long.mp4"                320x180, 6 s, H.264
//   "stream.mp4"              as "h264.mp4", its index first (for HTTP)
//   "truncated.mp4"           the first half of "h264.mp4": no index, cannot be opened
//   "redblue.mp4"             320x180, 6 s, red over blue halves
//   "leftright.mp4"           320x90, 6 s, red left half, blue right half
//   "numbered5.mp4", "numbered30.mp4"   320x180, 4 s at 5 or 30 frames a second, each frame's
//                             number drawn at its top left (withFrameNumbers, kNumberBox,
//                             kNumberBits)
//   "sine440.wav" … any "sine<Hz>.wav"   0.4 s mono sines
// Any other name is never made (a missing file).
constexpr int kNumberBox = 32;
constexpr int kNumberBits = 5;
inline QString sharedClip(const QString& name) {
    static std::mutex mutex;
    static QTemporaryDir dir;
    static std::map<QString, bool> made;
    std::lock_guard lock(mutex);
    const QString path = dir.filePath(name);
    if (made[name]) {
        return path;
    }
    made[name] = true;
    VideoClip clip;
    bool ok = true;
    if (name == "h264.mp4") {
        ok = makeVideoClip(path, clip);
    } else if (name == "mpeg4.mp4") {
        clip.codec = "mpeg4";
        ok = makeVideoClip(path, clip);
    } else if (name == "two.mp4") {
        clip.seconds = 2;
        ok = makeVideoClip(path, clip);
    } else if (name == "long.mp4") {
        clip.seconds = 6;
        clip.videoFilter = "testsrc2=size=320x180:rate=15";
        ok = makeVideoClip(path, clip);
    } else if (name == "stream.mp4") {
        clip.fastStart = true;
        ok = makeVideoClip(path, clip);
    } else if (name == "truncated.mp4") {
        made[name] = false;
        const QString source = dir.filePath("h264.mp4");
        if (!made["h264.mp4"]) {
            made["h264.mp4"] = makeVideoClip(source, clip);
        }
        ok = makeTruncatedCopy(source, path, 0.5);
        made[name] = true;
    } else if (name == "redblue.mp4") {
        clip.seconds = 6;
        clip.sine = false;
        clip.videoFilter =
            "color=c=blue:size=320x180:rate=15,drawbox=x=0:y=0:w=320:h=90:color=red:t=fill";
        ok = makeVideoClip(path, clip);
    } else if (name == "leftright.mp4") {
        clip.seconds = 6;
        clip.sine = false;
        clip.videoFilter =
            "color=c=blue:size=320x90:rate=15,drawbox=x=0:y=0:w=160:h=90:color=red:t=fill";
        ok = makeVideoClip(path, clip);
    } else if (name == "numbered5.mp4" || name == "numbered30.mp4") {
        clip.seconds = 4;
        clip.sine = false;
        clip.videoFilter = withFrameNumbers(
            QString("color=c=gray:size=320x180:rate=%1").arg(name == "numbered5.mp4" ? 5 : 30),
            kNumberBox, kNumberBits);
        ok = makeVideoClip(path, clip);
    } else if (name.startsWith("sine") && name.endsWith(".wav")) {
        ok = makeSine(path, name.mid(4, name.size() - 8).toInt(), 0.4);
    }
    if (!ok) {
        qWarning("could not make the clip %s", qPrintable(name));
    }
    return path;
}

}  // namespace testsupport
