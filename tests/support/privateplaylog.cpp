// Every test process that can start a schedule root gets a private data folder, so the play
// log's default folder ("play_log" under it) is never the working folder: a test that runs the
// tree without choosing a play-log folder writes its day files there.

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "playerbase/utilities/playerpath.h"

namespace {

class PrivatePlayLogFolder : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        PlayerPath::getInstance().setorvaneBaseDir(
            QDir(m_folder.path()).filePath(QStringLiteral("data/")).toStdString());
    }

private:
    QTemporaryDir m_folder;
};

[[maybe_unused]] ::testing::Environment* const g_privatePlayLog =
    ::testing::AddGlobalTestEnvironment(new PrivatePlayLogFolder);

}  // namespace
