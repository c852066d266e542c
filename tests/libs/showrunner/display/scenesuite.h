#pragma once

// A test suite over one run of a scene script: the harness runs once for all the suite's tests,
// its pictures go to a temporary folder (or to KINORA_SCENE_GRABS), and the tests read its
// results and grabs.

#include <gtest/gtest.h>

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "display/scenerun.h"

namespace scenetest {

template <typename Suite>
class SceneSuite : public ::testing::Test {
protected:
    // A folder of the suite's own, for the media its script needs.
    static QString folder() {
        if (!temporary) {
            temporary = std::make_unique<QTemporaryDir>();
        }
        return temporary->path();
    }
    // Runs `script` with the harness `options`; ${OUT} names the grab folder, and the
    // `variables` are added to it.
    static void runOnce(const QString& script, const QStringList& options,
                        QMap<QString, QString> variables = {}) {
        variables.insert("OUT", grabFolder(folder()));
        run = std::make_unique<SceneRun>(runScene(script, options, variables));
    }
    static void TearDownTestSuite() {
        run.reset();
        temporary.reset();
    }
    static QImage grab(const char* tag) { return QImage(run->result(tag).toString()); }
    // The run ended well: no failed command, no warning.
    static void expectCleanRun() {
        EXPECT_EQ(run->exitCode, 0) << run->standardError.toStdString();
        EXPECT_TRUE(run->errors().isEmpty()) << run->errors().join("\n").toStdString();
        EXPECT_TRUE(run->warnings().isEmpty()) << run->warnings().join("\n").toStdString();
    }

    static inline std::unique_ptr<QTemporaryDir> temporary;
    static inline std::unique_ptr<SceneRun> run;
};

}  // namespace scenetest
