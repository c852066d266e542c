#pragma once

#include <string>

#include <QString>

#include "playerbase/playerbase_global.h"

class QOperatingSystemVersion;

// Facts about the operating system and the processor. Stateless.
class PLAYERBASE_EXPORT SystemCommonHelper {
public:
    static SystemCommonHelper& getInstance();

    // The model text of the running system: the Windows name followed by " x64", whatever
    // the architecture ("Windows 10 x64"). On a system other than Windows the name is empty,
    // so the text is " x64".
    std::string getModel();

    // The model text of `version`, as getModel describes it.
    static std::string modelOf(const QOperatingSystemVersion& version);

    // The Windows name of `version`: "Windows XP", "Windows Server 2003", "Windows Vista",
    // "Windows 7", "Windows 8", "Windows 8.1", "Windows 10" (also for Windows 11) or
    // "Windows"; empty for Windows 6 with a minor version above 3 and for other systems.
    static std::string windowsName(const QOperatingSystemVersion& version);

    // "64" when the processor runs a 64-bit system, else "32", from the native architecture
    // (QSysInfo::currentCpuArchitecture, which reports the processor's even to a 32-bit
    // program).
    static QString nativeArchitectureBits();

    // "64" for Qt's names of 64-bit architectures ("x86_64", "arm64", "ia64", every other name
    // ending in "64", "s390x", "sparcv9"); "32" for the rest ("i386", "arm", empty).
    static QString architectureBits(const QString& cpuArchitecture);

private:
    SystemCommonHelper() = default;
};
