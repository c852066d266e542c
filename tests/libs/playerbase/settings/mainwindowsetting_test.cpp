/*
 * Tests MainWindowSetting as a value object. Most values, such as the token and the server
 * address, belong to each instance, while the layout is shared by every instance. The tests cover
 * the window defaults, how setServerUrl adds a scheme, the shared layout, and reads of whole
 * values while another thread writes. Tests that change the layout set it back to {} at the end,
 * because the defaults test expects an all-zero layout.
 */
#include "playerbase/settings/mainwindowsetting.h"

#include <latch>
#include <thread>

#include <QHostAddress>

#include <gtest/gtest.h>

namespace {

TEST(MainWindowSettingTest, AFreshSettingHasTheWindowDefaults) {
    const MainWindowSetting setting;
    EXPECT_EQ(setting.getPlayerPositionX(), 0);
    EXPECT_EQ(setting.getPlayerPositionY(), 0);
    EXPECT_EQ(setting.getPlayerWidth(), 400);
    EXPECT_EQ(setting.getPlayerHeight(), 400);
    EXPECT_FALSE(setting.getSameAsDesk());
    EXPECT_TRUE(setting.getToken().isEmpty());
    // geBindDataStatus is the accessor's real name.
    EXPECT_FALSE(setting.geBindDataStatus());
    EXPECT_TRUE(setting.getSpinboxValue().isNull());
    EXPECT_TRUE(setting.getServerUrl().startsWith(QStringLiteral("http://")));
    // The display attribute reports the width as the text "400", while the shared layout starts at
    // zero.
    EXPECT_EQ(setting.getDisPlayAttribute().layout.width, "400");
    const lw::Layout layout = setting.getLayout();
    EXPECT_EQ(layout.x, 0);
    EXPECT_EQ(layout.y, 0);
    EXPECT_EQ(layout.width, 0);
    EXPECT_EQ(layout.height, 0);
}

TEST(MainWindowSettingTest, ServerAddressWithoutHttpGetsTheHttpsScheme) {
    struct Case {
        const char* given;
        const char* stored;
    };
    const Case cases[] = {
        {"10.0.0.5:8080", "https://10.0.0.5:8080"},
        {"cloud.example.org", "https://cloud.example.org"},
        {"https://cloud.example.org", "https://cloud.example.org"},
        {"http://cloud.example.org", "http://cloud.example.org"},
        {"myhttphost.example.org", "myhttphost.example.org"},
        {"", "https://"},
    };
    MainWindowSetting setting;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        setting.setServerUrl(QString::fromUtf8(c.given));
        EXPECT_EQ(setting.getServerUrl(), QString::fromUtf8(c.stored));
    }
}

TEST(MainWindowSettingTest, TheLayoutIsSharedByEverySetting) {
    MainWindowSetting first;
    const MainWindowSetting second;
    first.setLayout({1, 2, 3, 4});
    const lw::Layout shared = second.getLayout();
    EXPECT_EQ(shared.x, 1);
    EXPECT_EQ(shared.height, 4);
    // The layout is shared by every instance, so it is reset here. Otherwise later tests in the
    // same process would see {1, 2, 3, 4}.
    first.setLayout({});

    // Everything else belongs to its object.
    first.setToken(QStringLiteral("t"));
    EXPECT_TRUE(second.getToken().isEmpty());
}

// One thread changes the values while another reads them: a reader only ever sees whole
// values, the shared layout included.
TEST(MainWindowSettingTest, ValuesChangedWhileAnotherThreadReadsStayWhole) {
    MainWindowSetting setting;
    constexpr int kRounds = 2000;
    const QString tokens[] = {QString(64, QLatin1Char('a')), QString(64, QLatin1Char('b'))};
    // The latch releases the writer and the reader together, so their loops overlap.
    std::latch start(2);
    std::thread writer([&] {
        start.arrive_and_wait();
        for (int i = 0; i < kRounds; ++i) {
            setting.setToken(tokens[i % 2]);
            setting.setServerUrl(tokens[i % 2]);
            setting.setLayout({i, i, i, i});
        }
    });
    start.arrive_and_wait();
    int torn = 0;
    for (int i = 0; i < kRounds; ++i) {
        const QString token = setting.getToken();
        const QString url = setting.getServerUrl();
        const lw::Layout layout = setting.getLayout();
        torn += token.isEmpty() || token == tokens[0] || token == tokens[1] ? 0 : 1;
        torn += url.startsWith(QStringLiteral("http")) ? 0 : 1;
        // The writer always sets all four fields to the same i, so four fields that differ mean a
        // layout that was only partly written.
        torn +=
            layout.x == layout.y && layout.x == layout.width && layout.x == layout.height ? 0 : 1;
    }
    writer.join();
    setting.setLayout({});

    EXPECT_EQ(torn, 0);
}

TEST(MainWindowSettingTest, TheHostAddressIsAnIpv4AddressOrEmpty) {
    // The address may be empty, for example on a machine without an IPv4 interface, so it is only
    // checked when it is present.
    const QString address = MainWindowSetting::getInstance().getHostIP();
    if (!address.isEmpty()) {
        EXPECT_EQ(QHostAddress(address).protocol(), QAbstractSocket::IPv4Protocol)
            << address.toStdString();
    }
}

}  // namespace
