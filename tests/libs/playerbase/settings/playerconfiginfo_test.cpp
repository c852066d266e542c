/*
 * Tests PlayerConfigInfo, which reads <program folder>/config/conf.ini as JSON on top of built-in
 * defaults. Each test builds a new object through FreshPlayerConfigInfo, from a program path in
 * the fixture folders or in a temporary folder. The same reading also sets the process-wide
 * default administrator digest and the cipher key, so DigestGuard restores both. AutoStartTest
 * moves XDG_CONFIG_HOME to a private folder, so the autostart desktop entries can be written and
 * read there. Other tests cover log lines for bad files, icons found beside the program, the
 * error-reporting settings and the version taken from a dump info file.
 */
#include "playerbase/settings/playerconfiginfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "playerbase/database/configdatabase.h"
#include "playerbase/jsonserializer/config/configrecords.h"
#include "playerbase/session/taesclass.h"
#include "settings/freshinstances.h"
#include "support/logcapture.h"

namespace {

// A program file inside a fixture folder of tests/fixtures/confini.
QString fixtureProgram(const char* folder) {
    // The path is built at compile time from KINORA_FIXTURES_DIR. The program file itself need not
    // exist; only its folder is used to find config/conf.ini.
    return QStringLiteral(KINORA_FIXTURES_DIR "/confini/") + QLatin1String(folder) +
           QStringLiteral("/kinora");
}

// Parent folders are created first. The ASSERT only leaves this helper, so the calling test goes
// on and fails on its later checks.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// Returns an empty array when the file can't be opened, so checks on a missing entry fail on
// content rather than crash.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Brings the configuration database's digest and the cipher key back to their defaults after a
// test changed them.
class DigestGuard {
public:
    // Runs when the test's scope ends, even after failed EXPECTs, so later tests start from the
    // library defaults.
    ~DigestGuard() {
        ConfigDatabase::setDefaultAdminPasswordDigest(lw::kDefaultAdminPasswordDigest);
        TAesClass::setDefaultKey(lw::kDefaultCipherKey);
    }
};

TEST(PlayerConfigInfo, WithoutConfFileTheBuiltInDefaultsHold) {
    QTemporaryDir programDir;
    ASSERT_TRUE(programDir.isValid());
    // Both a folder with no config file and an empty program path must give the same defaults.
    for (const QString& program : {programDir.filePath(QStringLiteral("kinora")), QString()}) {
        SCOPED_TRACE(program.toStdString());
        const PlayerConfigInfo info = FreshPlayerConfigInfo(program);
        // The trailing space here and the trailing underscore in the identifier are part of the
        // expected default strings.
        EXPECT_EQ(info.getAppname(), QStringLiteral("Kinora "));
        EXPECT_EQ(info.getIdentifier(), QStringLiteral("Kinora_"));
        EXPECT_EQ(info.getVersion(), QString());
        EXPECT_EQ(info.getCompany(), QStringLiteral("Lumo Works Tech"));
        EXPECT_EQ(info.getStyle(), QStringLiteral(":/qss/resource/qss/darkstyle.qss"));
        EXPECT_FALSE(info.getCopyRight().isEmpty());
        EXPECT_FALSE(info.getCompanyUrl().isEmpty());
        EXPECT_EQ(info.getPlatform(), QStringLiteral("X64"));
        EXPECT_EQ(info.getLogFileSize(), 10);
        EXPECT_EQ(info.getLogFileCount(), 20);
        EXPECT_TRUE(info.IsShowUserGuide());
        EXPECT_FALSE(info.getUploadDumpFileFlag());
        EXPECT_FALSE(info.getAutoTestStatus());
        EXPECT_FALSE(info.getDownLoadProgram());
        EXPECT_EQ(info.getWindowsVersion(), QString());
    }
}

TEST(PlayerConfigInfo, ConfFilesAreReadOverTheDefaults) {
    struct Case {
        const char* folder;
        const char* appname;
        const char* productName;
        const char* externalName;
        const char* version;
        const char* company;
        const char* style;
        const char* copyright;
        const char* url;
        int logFileSize;
        int logFileCount;
        bool showUserGuide;
        bool uploadDumpFile;
        const char* identifier;
    };
    const Case cases[] = {
        {"full", "Kinora Studio", "KinoraPro", "Kinora 信发播放器", "4.1.0.12", "Lumo Works 科技",
         ":/qss/resource/qss/lightstyle.qss", "Copyright © 2024 Lumo Works",
         "https://nimbex.example.com", 5, 7, false, true, "KinoraPro_Linux"},
        // Texts the file leaves out become empty; the limits and the guide keep their defaults.
        {"appnameonly", "Signage", "", "", "", "", "", "", "", 10, 20, true, false, "_"},
        // Nothing is taken from a file that doesn't parse, yet the texts are emptied.
        {"syntaxerror", "", "", "", "", "", "", "", "", 10, 20, true, false, "_"},
        // A text where a number belongs ends the reading; what came before it stays.
        {"stringlogsize", "Signage", "KinoraPro", "", "4.1.0.12", "Lumo Works", "", "", "", 10, 20,
         true, false, "KinoraPro_"},
    };
    // The "full" fixture sets a digest and a cipher key, which the guard restores at the end of
    // the test.
    DigestGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const PlayerConfigInfo info = FreshPlayerConfigInfo(fixtureProgram(c.folder));
        EXPECT_EQ(info.getAppname(), QString::fromUtf8(c.appname));
        EXPECT_EQ(info.getExternalName(), QString::fromUtf8(c.externalName));
        EXPECT_EQ(info.getVersion(), QString::fromUtf8(c.version));
        EXPECT_EQ(info.getCompany(), QString::fromUtf8(c.company));
        EXPECT_EQ(info.getStyle(), QString::fromUtf8(c.style));
        EXPECT_EQ(info.getCopyRight(), QString::fromUtf8(c.copyright));
        EXPECT_EQ(info.getCompanyUrl(), QString::fromUtf8(c.url));
        EXPECT_EQ(info.getLogFileSize(), c.logFileSize);
        EXPECT_EQ(info.getLogFileCount(), c.logFileCount);
        EXPECT_EQ(info.IsShowUserGuide(), c.showUserGuide);
        EXPECT_EQ(info.getUploadDumpFileFlag(), c.uploadDumpFile);
        EXPECT_EQ(info.getIdentifier(), QString::fromUtf8(c.identifier));
        // "platform" and "isAutoTest" of the file are not taken over.
        EXPECT_EQ(info.getPlatform(), QStringLiteral("X64"));
        EXPECT_FALSE(info.getAutoTestStatus());
    }
}

// A file that can't be read whole is named in the log with the parser's message; a good file
// and a missing one log nothing.
TEST(PlayerConfigInfo, ConfFileErrorsAreLoggedWithThePathAndTheMessage) {
    struct Case {
        const char* folder;
        const char* message;  // a part of the parser's message, or nothing
    };
    const Case cases[] = {
        {"syntaxerror", "parse error"},
        {"stringlogsize", "type must be number, but is string"},
        {"full", nullptr},
        {"appnameonly", nullptr},
    };
    DigestGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        testsupport::LogCapture log;
        const FreshPlayerConfigInfo info(fixtureProgram(c.folder));
        // The logged path is the program's absolute folder plus "/config/conf.ini".
        const std::string file =
            QFileInfo(fixtureProgram(c.folder)).absolutePath().toStdString() + "/config/conf.ini";
        if (c.message == nullptr) {
            // For a good file or one without errors, no log line may mention conf.ini at all.
            EXPECT_FALSE(log.contains("conf.ini")) << log.text();
            continue;
        }
        EXPECT_TRUE(log.contains(file)) << log.text();
        EXPECT_TRUE(log.contains(c.message)) << log.text();
    }
    testsupport::LogCapture log;
    // A program folder that doesn't exist counts as having no file: the log stays fully empty.
    const FreshPlayerConfigInfo missing(QStringLiteral("/nonexistent/kinora"));
    EXPECT_EQ(log.text(), "");
}

TEST(PlayerConfigInfo, HandsOnlyADigestTheFileNamesToTheDatabase) {
    DigestGuard guard;
    // A digest set before the configuration is read stays while no file names another.
    const std::string earlier = "00112233445566778899aabbccddeeff";
    ConfigDatabase::setDefaultAdminPasswordDigest(earlier);
    // Neither an empty program path nor a file without a digest may change the digest already set.
    for (const QString& program : {QString(), fixtureProgram("appnameonly")}) {
        const FreshPlayerConfigInfo read(program);
        EXPECT_EQ(ConfigDatabase::defaultAdminPasswordDigest(), earlier) << program.toStdString();
    }

    const FreshPlayerConfigInfo full(fixtureProgram("full"));
    // The "full" fixture names this digest, and it replaces the earlier one. The guard puts the
    // library default back afterwards.
    EXPECT_EQ(ConfigDatabase::defaultAdminPasswordDigest(), "0123456789abcdef0123456789abcdef");
}

TEST(PlayerConfigInfo, TheCipherKeyTheFileNamesBecomesTheKeyInForce) {
    DigestGuard guard;
    // The built-in key, which stays in force until a file names a valid key.
    EXPECT_EQ(TAesClass::defaultKey(), "qatbmdzoxiguejrw");
    FreshPlayerConfigInfo(fixtureProgram("appnameonly"));
    EXPECT_EQ(TAesClass::defaultKey(), "qatbmdzoxiguejrw");

    FreshPlayerConfigInfo(fixtureProgram("full"));
    EXPECT_EQ(TAesClass::defaultKey(), "fedcba9876543210");

    // A key under 16 bytes is refused and the key in force stays.
    QTemporaryDir programDir;
    ASSERT_TRUE(programDir.isValid());
    // A raw JSON file with only a cipher key that is too short.
    writeFile(programDir.filePath(QStringLiteral("config/conf.ini")),
              R"({"defaultCipherKey": "short"})");
    testsupport::LogCapture log;
    FreshPlayerConfigInfo(programDir.filePath(QStringLiteral("kinora")));
    EXPECT_EQ(TAesClass::defaultKey(), "fedcba9876543210");
    EXPECT_TRUE(log.contains("a cipher key needs at least 16 bytes")) << log.text();
    // The refused key's text must not appear in the log, only the reason it was refused.
    EXPECT_FALSE(log.contains("short")) << log.text();
}

TEST(PlayerConfigInfo, IconsBesideTheProgramWinOverTheResources) {
    QTemporaryDir programDir;
    ASSERT_TRUE(programDir.isValid());
    // The object is created before any icon file exists, so the checks after writeFile show the
    // folder is searched on each call.
    const PlayerConfigInfo info =
        FreshPlayerConfigInfo(programDir.filePath(QStringLiteral("kinora")));
    EXPECT_EQ(info.getAPPIcon(), QStringLiteral(":/nimbexplayer/resource/image/toolbar/main.ico"));
    EXPECT_EQ(info.getAboutPixmap(),
              QStringLiteral(":/nimbexplayer/resource/image/toolbar/main.png"));

    writeFile(programDir.filePath(QStringLiteral("icon/main.ico")), "ico");
    writeFile(programDir.filePath(QStringLiteral("icon/main.png")), "png");
    EXPECT_EQ(info.getAPPIcon(), programDir.path() + QStringLiteral("/icon/main.ico"));
    EXPECT_EQ(info.getAboutPixmap(), programDir.path() + QStringLiteral("/icon/main.png"));
}

// Without an application object there is no program folder to read a configuration from.
TEST(PlayerConfigInfo, SingleObjectWithoutApplicationHasTheDefaults) {
    EXPECT_EQ(PlayerConfigInfo::getInstance().getAppname(), QStringLiteral("Kinora "));
}

// Auto-start writes an XDG autostart entry below a private XDG_CONFIG_HOME.
class AutoStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(m_programs.isValid());
        // The old value is saved in SetUp and put back in TearDown, so other tests see the same
        // environment as before.
        m_previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path()));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_previous); }

    // Entries are named after the program's base name. For example, "Kinora.bin" gives
    // autostart/Kinora.desktop and "lumo.v2.exe" gives autostart/lumo.desktop.
    QString entry(const QString& name) const {
        return m_home.path() + QStringLiteral("/autostart/") + name + QStringLiteral(".desktop");
    }
    QString program(const QString& relative) const { return m_programs.filePath(relative); }

    QTemporaryDir m_home;
    QTemporaryDir m_programs;
    QByteArray m_previous;
};

TEST_F(AutoStartTest, OnCreatesTheEntryAndOffRemovesIt) {
    const QString file = program(QStringLiteral("Kinora.bin"));
    PlayerConfigInfo info = FreshPlayerConfigInfo(file);
    EXPECT_FALSE(info.doesRunWithPowerUp());

    info.setRunWithPowerUp(true);
    const QByteArray written = readFile(entry(QStringLiteral("Kinora")));
    EXPECT_TRUE(written.startsWith("[Desktop Entry]\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("\nType=Application\n"));
    // Exec holds the program path in double quotes, encoded the same way as file names on the
    // local system.
    EXPECT_TRUE(written.contains("\nExec=\"" + QFile::encodeName(file) + "\"\n"));
    EXPECT_TRUE(info.doesRunWithPowerUp());

    info.setRunWithPowerUp(false);
    EXPECT_FALSE(QFileInfo::exists(entry(QStringLiteral("Kinora"))));
    EXPECT_FALSE(info.doesRunWithPowerUp());
}

TEST_F(AutoStartTest, AnEntryThatAlreadyStartsTheProgramIsNotRewritten) {
    PlayerConfigInfo info = FreshPlayerConfigInfo(program(QStringLiteral("player")));
    info.setRunWithPowerUp(true);
    const QString path = entry(QStringLiteral("player"));
    // A marker line is added to the written entry. If a second identical call rewrote the file,
    // the marker would be lost.
    writeFile(path, readFile(path) + "Comment=kept\n");

    // The setter's debug line goes to stderr. Capturing it shows that the old and new Exec values
    // are compared and found equal.
    testing::internal::CaptureStderr();
    info.setRunWithPowerUp(true);
    const std::string debugLine = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(readFile(path).endsWith("Comment=kept\n"));
    const std::string exec = "\"" + program(QStringLiteral("player")).toStdString() + "\"";
    EXPECT_EQ(debugLine, "PlayerConfigInfo::setRunWithPowerUp bAutoStart: 1, old: " + exec +
                             ", new: " + exec + "\n");
}

// The setter and the check use the same entry: the one named after the running program.
TEST_F(AutoStartTest, TheCheckSeesTheEntryNamedAfterTheProgram) {
    PlayerConfigInfo info = FreshPlayerConfigInfo(program(QStringLiteral("lumo.v2.exe")));
    info.setRunWithPowerUp(true);
    EXPECT_TRUE(QFileInfo::exists(entry(QStringLiteral("lumo"))));
    EXPECT_TRUE(info.doesRunWithPowerUp());

    // An entry switched off by the desktop does not count, nor does another program's entry.
    writeFile(entry(QStringLiteral("lumo")),
              "[Desktop Entry]\nType=Application\nExec=/opt/lumo\nHidden=true\n");
    writeFile(entry(QStringLiteral("Kinora")),
              "[Desktop Entry]\nType=Application\nExec=/opt/kinora\n");
    // The lumo entry is hidden and the Kinora entry belongs to another program name, so neither
    // counts.
    EXPECT_FALSE(info.doesRunWithPowerUp());

    // Without a program file there is no entry to look for.
    EXPECT_FALSE(FreshPlayerConfigInfo(QString()).doesRunWithPowerUp());
}

TEST_F(AutoStartTest, ProgramPathIsQuotedAndEscapedInExec) {
    // The folder name contains a space, '$', '%', '"' and '\\', each of which the Exec value must
    // escape.
    const QString folder = program(QStringLiteral("a b$c%d\"e\\f"));
    PlayerConfigInfo info = FreshPlayerConfigInfo(folder + QStringLiteral("/Kinora"));
    info.setRunWithPowerUp(true);

    // Inside the quotes '$', '"' and '\' get a backslash; then the value doubles every
    // backslash and every '%'.
    const QByteArray expected = "Exec=\"" + QFile::encodeName(m_programs.path()) +
                                "/a b\\\\$c%%d\\\\\"e\\\\\\\\f/Kinora\"\n";
    EXPECT_TRUE(readFile(entry(QStringLiteral("Kinora"))).contains(expected))
        << readFile(entry(QStringLiteral("Kinora"))).toStdString();
}

TEST_F(AutoStartTest, ErrorReportingValuesAreStored) {
    PlayerConfigInfo info = FreshPlayerConfigInfo(QString());
    info.disableWerFault();
    // The values are read back from the user-scope INI settings under the same organisation and
    // application names that the code under test uses.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Lumoworks"),
                       QStringLiteral("Kinora"));
    EXPECT_EQ(settings.value(QStringLiteral("Windows Error Reporting/DontShowUI")).toInt(), 1);
    EXPECT_EQ(settings.value(QStringLiteral("Windows Error Reporting/Disabled")).toInt(), 1);
}

TEST(PlayerConfigInfo, DumpInfoTakesTheVersionFromTheFourthLineOfSevenParts) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sixLines = dir.filePath(QStringLiteral("six.txt"));
    const QString fiveLines = dir.filePath(QStringLiteral("five.txt"));
    writeFile(sixLines, "a\nb\nc\n9.9.9.9\ne\nf\n");  // seven parts: the last one is empty
    writeFile(fiveLines, "a\nb\nc\n9.9.9.9\ne\n");

    PlayerConfigInfo info = FreshPlayerConfigInfo(fixtureProgram("full"));
    struct Case {
        QString path;
        const char* version;
    };
    const Case cases[] = {
        {sixLines, "9.9.9.9"},
        {fiveLines, "4.1.0.12"},
        {dir.filePath(QStringLiteral("missing.txt")), "4.1.0.12"},
    };
    DigestGuard guard;
    for (const Case& c : cases) {
        UploadDumpFileInfo dump;
        info.getDumpFileInfo(c.path, dump);
        EXPECT_EQ(dump.version, c.version) << c.path.toStdString();
        EXPECT_EQ(dump.appName, "Kinora Studio");
        // appName comes from the configuration that was read, while placeholder is always expected
        // to be "Unknown".
        EXPECT_EQ(dump.placeholder, "Unknown");
        EXPECT_TRUE(dump.architecture == "x64" || dump.architecture == "x32") << dump.architecture;
        // The IP may be empty, so its IPv4 form is only checked when a value is present.
        if (!dump.ip.empty()) {
            EXPECT_EQ(QHostAddress(QString::fromStdString(dump.ip)).protocol(),
                      QAbstractSocket::IPv4Protocol)
                << dump.ip;
        }
    }
}

TEST(PlayerConfigInfo, MissingDumpInfoFileIsLogged) {
    testsupport::LogCapture log;
    PlayerConfigInfo info = FreshPlayerConfigInfo(QString());
    UploadDumpFileInfo dump;
    info.getDumpFileInfo(QStringLiteral("/nonexistent/dumpinfo.txt"), dump);
    EXPECT_TRUE(log.contains("Open file: /nonexistent/dumpinfo.txt failed.")) << log.text();
    // The architecture is only checked on an x86_64 machine, where it must be "x64" even when the
    // dump file is missing.
    if (QSysInfo::currentCpuArchitecture() == QLatin1String("x86_64")) {
        EXPECT_EQ(dump.architecture, "x64");
    }
}

}  // namespace
