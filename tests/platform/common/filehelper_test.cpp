/*
 * Tests FileHelper's folder creation and file MD5 and CommonFunHelper's MD5 of a string. Each
 * FileHelper test works in its own QTemporaryDir. writeFile puts the given bytes in a file inside
 * that folder and returns the path as a std::string for the helpers under test.
 */
#include <common/commonfunhelper.h>
#include <common/filehelper.h>

#include <string>

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class FileHelperTest : public ::testing::Test {
protected:
    // If the temporary folder could not be made, the test stops here rather than failing on later
    // paths.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    std::string writeFile(const QString& name, const QByteArray& content) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path.toStdString();
    }

    QTemporaryDir m_dir;
};

TEST_F(FileHelperTest, CheckDirCreatesNestedFolders) {
    const QString nested = m_dir.filePath("a/b/c");

    EXPECT_TRUE(FileHelper::checkDir(nested.toStdString()));
    EXPECT_TRUE(QFileInfo(nested).isDir());
    // Calling it on a folder that already exists still returns true.
    EXPECT_TRUE(FileHelper::checkDir(nested.toStdString()));  // already there
}

TEST_F(FileHelperTest, CheckDirFailsWhereNoFolderCanBe) {
    const std::string file = writeFile("plain", "x");

    // A path naming a file, a path below a file, and an empty path all return false.
    EXPECT_FALSE(FileHelper::checkDir(file));
    EXPECT_FALSE(FileHelper::checkDir(file + "/below"));
    EXPECT_FALSE(FileHelper::checkDir(""));
}

TEST_F(FileHelperTest, FileMd5IsLowerCaseHexOfTheContent) {
    struct Case {
        const char* name;
        QByteArray content;
        std::string md5;
    };
    // The empty case gives the digest of no bytes, which differs from the empty string returned
    // when a file cannot be read.
    const Case cases[] = {
        {"abc.json", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"empty.json", "", "d41d8cd98f00b204e9800998ecf8427e"},
        // Larger than any single read buffer.
        {"million.json", QByteArray(1'000'000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileHelper::getFileMD5Code(writeFile(c.name, c.content)), c.md5);
    }
}

TEST_F(FileHelperTest, FileMd5IsEmptyWhenTheFileCannotBeRead) {
    // A missing file and a folder both give an empty string rather than a digest.
    EXPECT_EQ(FileHelper::getFileMD5Code(m_dir.filePath("missing").toStdString()), "");
    EXPECT_EQ(FileHelper::getFileMD5Code(m_dir.path().toStdString()), "");  // a folder
}

TEST(CommonFunHelperTest, Md5OfTextIsLowerCaseHex) {
    struct Case {
        std::string text;
        std::string md5;
    };
    const Case cases[] = {
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"\xE4\xB8\xAD\xE6\x96\x87", "a7bac2239fcdcb3a067903d8077c4a07"},  // UTF-8 text
    };
    for (const auto& c : cases) {
        // The text is streamed into the message so a failing case can be identified.
        EXPECT_EQ(CommonFunHelper::getMD5(c.text), c.md5) << c.text;
    }
}

}  // namespace
