#pragma once

// Stands a folder of its own in for the machine's devices while it exists, holding a video
// device or nothing, so that the media kit's decoder choice does not depend on the machine the
// tests run on; "/dev" again afterwards.

#include <QFile>
#include <QTemporaryDir>

#include <mdk/player.h>

namespace testsupport {

class StandInDevices {
public:
    explicit StandInDevices(bool videoDevice) {
        if (videoDevice) {
            QFile(m_folder.filePath(QStringLiteral("video0"))).open(QIODevice::WriteOnly);
        }
        mdk::setDeviceFolder(m_folder.path().toStdString());
    }
    ~StandInDevices() { mdk::setDeviceFolder("/dev"); }
    StandInDevices(const StandInDevices&) = delete;
    StandInDevices& operator=(const StandInDevices&) = delete;

private:
    QTemporaryDir m_folder;
};

}  // namespace testsupport
