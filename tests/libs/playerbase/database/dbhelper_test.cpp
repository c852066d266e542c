/*
 * Tests the helper that copies the configuration database into a log folder below the data
 * location and writes the binding backup file. Each test starts from DatabaseTest's state with no
 * copy folder and no backup file, and building a ConfigDatabase in a scope creates the database to
 * copy. The checks read back file contents, the permission bits through dbtest::mode and the log
 * lines held by LogCapture, including that stored binding values never appear in the log.
 */
#include "playerbase/database/dbhelper.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "databasefixture.h"
#include "playerbase/database/configdatabase.h"
#include "playerbase/database/configdatacommon.h"
#include "playerbase/database/databaseoperation.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "support/logcapture.h"

namespace {

using dbtest::mode;
using dbtest::readFile;
using dbtest::sqlite3;

// ASSERT_TRUE in a void helper only returns from the helper, so the calling test goes on after a
// failed open, with the failure recorded.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

class DbHelperTest : public dbtest::DatabaseTest {
protected:
    // The data location and the backup path lie in the home shared by the whole process, so
    // leftovers from earlier tests are removed first.
    void SetUp() override {
        DatabaseTest::SetUp();
        QDir(dataRoot() + "/sdcard").removeRecursively();
        QFile::remove(PlayerPath::getInstance().getBindingInfoPath());
    }

    // This lies inside the process home because processHome set XDG_DATA_HOME before any test ran.
    static QString dataRoot() {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    }
    static QString copyFolder() { return dataRoot() + "/sdcard/lumo/orvane_terminal/log"; }
    static QString copyFile() { return copyFolder() + "/lumoconfigdatabase.db"; }

    // A copy folder as another program would have made it.
    static void makeCopyFolder() {
        QDir().mkpath(copyFolder());
        // 0755, readable by group and others, so the tests can see the helper narrow it to 0700.
        QFile::setPermissions(copyFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::ExeOther);
    }

    DbHelper helper;
};

TEST_F(DbHelperTest, CopiesTheDatabaseIntoAPrivateCopy) {
    { ConfigDatabase database; }
    makeCopyFolder();
    testsupport::LogCapture log;

    helper.copyOldDb();

    EXPECT_TRUE(log.contains("auto bind move db,old exist=true"));
    EXPECT_TRUE(log.contains("auto bind move db,newDbPath has db=false"));
    EXPECT_TRUE(log.contains("auto bind move db,move result=true"));
    // The copy must match the database file byte for byte, be readable by its owner only (0600),
    // and sit in a folder narrowed to 0700.
    EXPECT_EQ(readFile(copyFile()), readFile(databaseFile()));
    EXPECT_EQ(mode(copyFile()), 0600);
    EXPECT_EQ(mode(copyFolder()), 0700);
}

TEST_F(DbHelperTest, ReplacesAnEarlierCopy) {
    { ConfigDatabase database; }
    makeCopyFolder();
    // A stale copy of different content and length shows that the helper replaces the copy rather
    // than keeping it or appending to it.
    writeFile(copyFile(), "earlier copy");
    testsupport::LogCapture log;

    // As the expected lines show, this path logs without the "auto bind" prefix that copyOldDb
    // uses.
    helper.updateDbAfterUpdateprog();

    EXPECT_TRUE(log.contains("move db,newDbPath has db=true"));
    EXPECT_TRUE(log.contains("move db,log dir has db,first delete this db"));
    EXPECT_TRUE(log.contains("move db,move result=true"));
    EXPECT_EQ(readFile(copyFile()), readFile(databaseFile()));
}

// No ConfigDatabase is built here, so there is no source file and the earlier copy must survive
// untouched.
TEST_F(DbHelperTest, KeepsTheEarlierCopyWhenThereIsNoDatabase) {
    makeCopyFolder();
    writeFile(copyFile(), "earlier copy");
    testsupport::LogCapture log;

    helper.copyOldDb();

    EXPECT_TRUE(log.contains("auto bind move db,move result=false"));
    EXPECT_EQ(readFile(copyFile()), "earlier copy");
}

TEST_F(DbHelperTest, CreatesNoCopyFolder) {
    { ConfigDatabase database; }
    testsupport::LogCapture log;

    helper.copyOldDb();

    EXPECT_TRUE(log.contains("auto bind move db,move result=false"));
    // When no copy folder exists, the helper reports failure rather than making the folder.
    EXPECT_FALSE(QFile::exists(copyFolder()));
}

TEST_F(DbHelperTest, BindingBackupIsWrittenOnlyIntoAnExistingFile) {
    const QString backup = PlayerPath::getInstance().getBindingInfoPath();
    {
        testsupport::LogCapture log;
        helper.backupBindData("{\"isBind\":true}");
        // Without an existing backup file, the helper only logs and creates nothing.
        EXPECT_TRUE(log.contains("BindOperation::tokenReponse auto bindingInfo.json not exists "));
        EXPECT_FALSE(QFile::exists(backup));
    }

    // The earlier text is longer than the new one, so a write that did not truncate would leave
    // its tail behind. The file must hold exactly the new JSON, non-ASCII included, at 0600.
    writeFile(backup, "a much longer earlier binding backup text");
    helper.backupBindData("{\"isBind\":true,\"name\":\"屏幕\"}");
    EXPECT_EQ(readFile(backup), "{\"isBind\":true,\"name\":\"屏幕\"}");
    EXPECT_EQ(mode(backup), 0600);
}

// A write that fails half-way (here: the file size limit, as a full disk would) leaves the
// earlier backup whole instead of a truncated or half-written file.
TEST_F(DbHelperTest, BindingBackupThatCannotBeWrittenWholeKeepsTheEarlierOne) {
    const QString backup = PlayerPath::getInstance().getBindingInfoPath();
    writeFile(backup, "{\"isBind\":true,\"name\":\"earlier\"}");

    // The write runs in a forked child so that the size limit and the ignored SIGXFSZ never apply
    // to the test process.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Under a 64-byte limit, the 4096-byte text cannot be written whole. With SIGXFSZ ignored,
        // the oversized write fails instead of killing the child.
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        helper.backupBindData(std::string(4096, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must end normally, not through a signal, for the check of the file to mean
    // anything.
    ASSERT_TRUE(WIFEXITED(status));

    EXPECT_EQ(readFile(backup), "{\"isBind\":true,\"name\":\"earlier\"}");
    // Only bindingInfo.json may remain, hidden files included, so no temporary file is left behind
    // either.
    EXPECT_EQ(QDir(QFileInfo(backup).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"bindingInfo.json"});
}

TEST_F(DbHelperTest, StoredBindingLeavesNoSecretInTheLogAndOnlyPrivateFiles) {
    // The password holds a quote and non-ASCII text, so it also exercises SQL quoting and
    // encoding.
    const std::string password = "Pa55'word-密码";
    const std::string token = "tok-3f9a0c51e2";
    lw::SQLPlayerBindingInfo binding;
    binding.isBind = true;
    binding.username = "operator";
    binding.password = password;
    binding.data.token = token;
    std::string bindingText;
    ASSERT_TRUE(lw::to_string(binding, bindingText));
    // The older player kept the same record among its settings.
    sqlite3(oldDbDir() + "/system.db",
            QByteArray::fromStdString(
                "CREATE TABLE sysset_sp_table(_identifier TEXT, _funcType INTEGER, _value TEXT, "
                "_tags TEXT); INSERT INTO sysset_sp_table VALUES('cloudPlayerBindingInfo', 4, '" +
                QString::fromStdString(bindingText).replace("'", "''").toStdString() + "', '');"));
    // The copy folder and an empty backup file let copyOldDb and backupBindData take their writing
    // paths.
    makeCopyFolder();
    writeFile(PlayerPath::getInstance().getBindingInfoPath(), "");

    testsupport::LogCapture log;
    { ConfigDatabase database; }
    ConfigDataCommon& data = ConfigDataCommon::getInstance();
    // The binding is stored and read back, and both values must return exactly.
    data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_CLOUD_PLAYER_BINDING_INFO, binding);
    lw::SQLPlayerBindingInfo stored;
    ASSERT_TRUE(data.getValue(TABLE_SYSTEMSET, CONTENT_CLOUD_PLAYER_BINDING_INFO, stored));
    EXPECT_EQ(stored.password, password);
    EXPECT_EQ(stored.data.token, token);
    // The reader of the older settings must still return the record as it was stored in the older
    // system.db.
    EXPECT_EQ(DataBaseOperation().readDataInfo("cloudPlayerBindingInfo").toStdString(),
              bindingText);
    helper.copyOldDb();
    helper.backupBindData(bindingText);

    // The update and the backup write must both be logged, but without the password or the token.
    EXPECT_TRUE(log.contains("update systemset_info set value="));
    EXPECT_TRUE(log.contains("bindingInfo.json write data="));
    EXPECT_FALSE(log.contains(password));
    EXPECT_FALSE(log.contains(token));

    struct Case {
        QString path;
        int mode;
    };
    // Each listed file must be 0600 and each listed folder 0700.
    const Case cases[] = {
        {databaseFile(), 0600},
        {PlayerPath::getInstance().getdbPath(), 0700},
        {copyFile(), 0600},
        {copyFolder(), 0700},
        {PlayerPath::getInstance().getBindingInfoPath(), 0600},
        {PlayerPath::getInstance().getLogDirectory(), 0700},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mode(c.path), c.mode) << c.path.toStdString();
    }
}

}  // namespace
