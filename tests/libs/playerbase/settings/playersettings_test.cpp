/*
 * Checks the values that a fresh PlayerSettings object returns for its defaults, the decoder list
 * it reports on this system, and how convertFontFamily rewrites font family names.
 * FreshPlayerSettings supplies the object, so no setting stored by an earlier test leaks in. The
 * fixture fixes the process home before any test runs, and the default download folder is expected
 * to lie below it. The font test needs a GUI application object, because the installed families
 * come from the font database; it skips when the process already has a non-GUI one.
 */
#include "playerbase/settings/playersettings.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRect>

#include "libs/playerbase/database/databasefixture.h"
#include "libs/playerbase/device/guiapplication.h"
#include "playerbase/utilities/playerpath.h"
#include "settings/freshinstances.h"

namespace {

// The download folder is made below a home of this test process, never a shared one.
class PlayerSettingsTest : public ::testing::Test {
protected:
    // This runs once, before the first test, so the home exists before any settings object derives
    // its download path from it.
    static void SetUpTestSuite() { dbtest::processHome(); }
};

TEST_F(PlayerSettingsTest, FreshObjectAnswersTheBuiltInDefaults) {
    const PlayerSettings settings = FreshPlayerSettings();

    EXPECT_EQ(settings.getHotKey(), QStringLiteral("Ctrl+H"));
    EXPECT_EQ(settings.getLanguage(), QStringLiteral("zh-CN"));
    // Three checks on the default download folder: it equals the path helper's default, it exists
    // as a folder, and it lies below this process's home.
    EXPECT_EQ(settings.getDownloadDir(), PlayerPath::getInstance().getDefDownloadDirectory());
    EXPECT_TRUE(QFileInfo(settings.getDownloadDir()).isDir());
    EXPECT_TRUE(settings.getDownloadDir().startsWith(dbtest::processHome()))
        << settings.getDownloadDir().toStdString();
    EXPECT_TRUE(settings.getLockPassWord().isEmpty());
    EXPECT_FALSE(settings.getCheckTimeStatus());
    EXPECT_TRUE(settings.getCloseSelectStatus());
    EXPECT_FALSE(settings.getAutoStartStatus());
    EXPECT_FALSE(settings.getLockState());
    EXPECT_EQ(settings.getVolume(), 100);
    EXPECT_TRUE(settings.getKinoraPosition().isNull());
    EXPECT_EQ(settings.getScreenTopType(), QStringLiteral("PLAYING"));
    EXPECT_TRUE(settings.getOrvaneParameter().isEmpty());
    EXPECT_TRUE(settings.getRandString().isEmpty());
    EXPECT_TRUE(settings.getOSSAuthorizationInfo().empty());
    EXPECT_TRUE(settings.getRunningLogPath().empty());
    EXPECT_TRUE(settings.getVideoDecoder().isEmpty());
    // The NTP server is the one text default that is expected to be non-empty.
    EXPECT_FALSE(settings.getNtpServer().isEmpty());
    EXPECT_TRUE(settings.getGraphicsCard().isEmpty());
    EXPECT_EQ(settings.getAPPName(), QStringLiteral("Kinora.exe"));
}

TEST_F(PlayerSettingsTest, OnThisSystemDecodersAreDxvaAndFfmpegAndTheVendorStaysUnset) {
    PlayerSettings settings = FreshPlayerSettings();

    // Both the entries and their order are compared: DXVA first, then FFmpeg.
    EXPECT_EQ(settings.getVideoDecoders(),
              (QList<QString>{QStringLiteral("DXVA"), QStringLiteral("FFmpeg")}));
    EXPECT_TRUE(settings.getGraphicsCard().isEmpty());
}

TEST_F(PlayerSettingsTest, ConvertFontFamilyMapsLatinNamesThenFallsBackToAnInstalledName) {
    // The font database needs a GUI application; the helper returns null when another kind of
    // application object already owns the process.
    if (devicetesting::guiApplication() == nullptr) {
        GTEST_SKIP() << "the process already has a non-GUI application object";
    }
    const QStringList installed = QFontDatabase::families();
    ASSERT_FALSE(installed.isEmpty());
    // The expected result depends on this machine: the mapped name if that family is installed,
    // otherwise the fallback family.
    const auto installedOr = [&installed](const QString& name) {
        return installed.contains(name) ? name : QStringLiteral("微软雅黑");
    };

    struct Case {
        QString family;
        QString expected;
    };
    // "Microsoft YaHei" expects the fallback name without installedOr, because its mapped name and
    // the fallback are the same text. An unknown family also ends at the fallback, and a family
    // that is already installed is returned unchanged.
    const Case cases[] = {
        {QStringLiteral("SimSun"), installedOr(QStringLiteral("宋体"))},
        {QStringLiteral("KaiTi"), installedOr(QStringLiteral("楷体"))},
        {QStringLiteral("Microsoft YaHei"), QStringLiteral("微软雅黑")},
        {QStringLiteral("STXihei"), installedOr(QStringLiteral("华文细黑"))},
        // Comparisons are exact: lower case is not converted.
        {QStringLiteral("simsun"), installedOr(QStringLiteral("simsun"))},
        {QStringLiteral("No Such Family 4711"), QStringLiteral("微软雅黑")},
        // An installed family stays as it is.
        {installed.first(), installed.first()},
    };
    PlayerSettings settings = FreshPlayerSettings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family.toStdString());
        QString family = c.family;
        // convertFontFamily rewrites its argument in place, so each case works on a copy of its
        // input.
        settings.convertFontFamily(family);
        EXPECT_EQ(family, c.expected);
    }
}

}  // namespace
