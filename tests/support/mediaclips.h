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
