/*
 * Describes the machine as text. getModel gives a Windows release name taken from the running
 * system's version, plus a fixed " x64" suffix. nativeArchitectureBits gives "64" or "32" from the
 * CPU architecture name. modelOf, windowsName and architectureBits take their input as arguments,
 * and the two getters pass in the current system's values.
 */
#include "playerbase/device/systemcommonhelper.h"

#include <QOperatingSystemVersion>
#include <QSysInfo>

SystemCommonHelper& SystemCommonHelper::getInstance() {
    static SystemCommonHelper instance;
    return instance;
}

std::string SystemCommonHelper::getModel() {
    return modelOf(QOperatingSystemVersion::current());
}

std::string SystemCommonHelper::modelOf(const QOperatingSystemVersion& version) {
    // The suffix is the same on every machine, also where the name is empty.
    return windowsName(version) + " x64";
}

std::string SystemCommonHelper::windowsName(const QOperatingSystemVersion& version) {
    if (version.type() != QOperatingSystemVersion::Windows) {
        return {};
    }
    const int minor = version.minorVersion();
    switch (version.majorVersion()) {
        case 5:
            // Every major-5 minor other than 1 counts as Server 2003, e.g. 5.2.
            return minor == 1 ? "Windows XP" : "Windows Server 2003";
        case 6:
            switch (minor) {
                case 0:
                    return "Windows Vista";
                case 1:
                    return "Windows 7";
                case 2:
                    return "Windows 8";
                case 3:
                    return "Windows 8.1";
                default:
                    // An unlisted 6.x minor gives an empty name, while an unknown major gets the
                    // generic name.
                    return {};
            }
        case 10:  // Windows 11 reports 10 as well
            return "Windows 10";
        default:
            return "Windows";
    }
}

QString SystemCommonHelper::nativeArchitectureBits() {
    return architectureBits(QSysInfo::currentCpuArchitecture());
}

QString SystemCommonHelper::architectureBits(const QString& cpuArchitecture) {
    // Any name ending in 64 counts, e.g. x86_64 and arm64, plus two 64-bit names that end
    // otherwise. Every other name, the empty one included, gives "32".
    const bool is64 = cpuArchitecture.endsWith(QLatin1String("64")) ||
                      cpuArchitecture == QLatin1String("s390x") ||
                      cpuArchitecture == QLatin1String("sparcv9");
    return is64 ? QStringLiteral("64") : QStringLiteral("32");
}
