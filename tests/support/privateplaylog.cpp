#include "support/privateplaylog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "playlog.h"
#include "support/guiapp.h"

namespace testsupport {

std::string privatePlayLogFolder() {
    static const QTemporaryDir folder;
    return folder.path().toStdString();
}

void usePrivatePlayLog() {
    // The play log's timer needs the application; tests that paint need it to be a GUI one.
    ensureGuiApplication();
    PlayLog::getInstance().init(privatePlayLogFolder());
}

namespace {

class PrivatePlayLog : public ::testing::Environment {
public:
    void SetUp() override { usePrivatePlayLog(); }
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new PrivatePlayLog);

}  // namespace

}  // namespace testsupport
