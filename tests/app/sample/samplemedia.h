#pragma once

// The bundled sample as the tests that run KinoraCore on it play it: its plan list, and its
// media, made by scripts/play-sample.sh into the build folder (once: what is there is kept).

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

namespace apptest {

inline QString samplePlanList() {
    return QStringLiteral(KINORA_SOURCE_DIR "/samples/basic/planlist.json");
}

inline QString sampleMediaFolder() {
    return QStringLiteral(KINORA_BUILD_DIR "/sample-media");
}

// Makes the sample's media unless they are there; a failure names itself.
inline ::testing::AssertionResult makeSampleMedia() {
    QProcess media;
    media.setProcessChannelMode(QProcess::ForwardedChannels);
    media.start(QStringLiteral("bash"),
                {QStringLiteral(KINORA_SOURCE_DIR "/scripts/play-sample.sh"),
                 QStringLiteral(KINORA_BUILD_DIR), QStringLiteral("--make-media")});
    if (!media.waitForFinished(180000) || media.exitCode() != 0) {
        return ::testing::AssertionFailure() << "play-sample.sh --make-media failed";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace apptest
