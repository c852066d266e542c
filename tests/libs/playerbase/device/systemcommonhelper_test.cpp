/*
 * Checks how SystemCommonHelper turns an operating-system version into a model name and an
 * architecture name into a bit count. The model is a Windows product name picked by major and
 * minor version, followed by " x64". Any other version or system gives the suffix alone. The
 * second test needs a non-Windows host, and the last needs a 64-bit build.
 */
#include "playerbase/device/systemcommonhelper.h"

#include <gtest/gtest.h>
#include <QOperatingSystemVersion>
#include <QSysInfo>

namespace {

TEST(SystemCommonHelperTest, ModelFollowsTheWindowsVersionTable) {
    using V = QOperatingSystemVersion;
    struct Case {
        V version;
        const char* model;
    };
    // Minor 6.4 gives an empty name and major 4 gives "Windows" alone, so only the listed pairs
    // carry a product name. Windows 11 is expected under the Windows 10 name because it reports
    // version 10.0.
    const Case cases[] = {
        {V(V::Windows, 5, 1), "Windows XP x64"},
        {V(V::Windows, 5, 2), "Windows Server 2003 x64"},
        {V(V::Windows, 6, 0), "Windows Vista x64"},
        {V(V::Windows, 6, 1), "Windows 7 x64"},
        {V(V::Windows, 6, 2), "Windows 8 x64"},
        {V(V::Windows, 6, 3), "Windows 8.1 x64"},
        {V(V::Windows, 6, 4), " x64"},
        {V(V::Windows, 10, 0), "Windows 10 x64"},
        {V::Windows11, "Windows 10 x64"},  // reports major version 10
        {V(V::Windows, 4, 0), "Windows x64"},
        {V(V::MacOS, 10, 1), " x64"},
        {V(V::Unknown, 6, 1), " x64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(SystemCommonHelper::modelOf(c.version), c.model);
    }
}

TEST(SystemCommonHelperTest, ModelOnThisSystemHasNoWindowsName) {
    // This fails, rather than skips, on a Windows host, where the model would carry a product
    // name.
    ASSERT_NE(QOperatingSystemVersion::current().type(), QOperatingSystemVersion::Windows);
    EXPECT_EQ(SystemCommonHelper::getInstance().getModel(), " x64");
}

TEST(SystemCommonHelperTest, ArchitectureBitsByArchitectureName) {
    struct Case {
        const char* architecture;
        const char* bits;
    };
    // The 64-bit names give "64"; the 32-bit names and the empty name give "32".
    const Case cases[] = {
        {"x86_64", "64"}, {"arm64", "64"}, {"ia64", "64"},    {"riscv64", "64"}, {"s390x", "64"},
        {"i386", "32"},   {"arm", "32"},   {"riscv32", "32"}, {"", "32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.architecture);
        EXPECT_EQ(SystemCommonHelper::architectureBits(QString::fromLatin1(c.architecture)),
                  QString::fromLatin1(c.bits));
    }
}

TEST(SystemCommonHelperTest, SixtyFourBitProgramRunsOnASixtyFourBitSystem) {
    // QSysInfo::WordSize is the width of this build, so only 64-bit builds check the native
    // answer.
    if (QSysInfo::WordSize != 64) {
        GTEST_SKIP() << "a 32-bit build can't tell the system's word size from its own";
    }
    EXPECT_EQ(SystemCommonHelper::nativeArchitectureBits(), QStringLiteral("64"));
}

}  // namespace
