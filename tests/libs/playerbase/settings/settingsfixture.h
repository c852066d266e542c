#pragma once

// Shared pieces of the settings tests: facades of their own over a fresh configuration
// database, a fresh home for every test, and the sqlite3 tool to look at what was stored.

#include <memory>
#include <ostream>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "libs/playerbase/database/databasefixture.h"
#include "playerbase/database/configdatabase.h"
#include "playerbase/settings/confighelper.h"
#include "settings/freshinstances.h"

// Folder names show as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace settingstest {

class SettingsTest : public dbtest::DatabaseTest {
protected:
    static void SetUpTestSuite() {
        DatabaseTest::SetUpTestSuite();
        // The database folder is kept for the life of the process: fix it below the process
        // home before any test moves the home folder.
        databaseFile();
    }

    void SetUp() override {
        DatabaseTest::SetUp();
        ASSERT_TRUE(m_home.isValid());
        m_previousHome = qgetenv("HOME");
        m_previousDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
        ConfigDatabase database;
        facade = std::make_unique<FreshConfigHelper>();
    }

    void TearDown() override {
        facade.reset();
        qputenv("HOME", m_previousHome);
        qputenv("XDG_DATA_HOME", m_previousDataHome);
        DatabaseTest::TearDown();
    }

    // This test's data folder (XDG_DATA_HOME).
    QString dataHome() const { return m_home.path() + QStringLiteral("/.local/share"); }

    // A facade started afresh over the same database, loaded.
    static std::unique_ptr<ConfigHelper> restart() {
        std::unique_ptr<ConfigHelper> started = std::make_unique<FreshConfigHelper>();
        started->InitConfigInfo();
        return started;
    }

    // What sqlite3 shows for `statement` on the configuration database.
    static std::string query(const std::string& statement) {
        return dbtest::sqlite3(databaseFile(), QByteArray::fromStdString(statement + ";"));
    }

    // The value column of a settings row as sqlite3 shows it, without the line end.
    static std::string settingValue(const std::string& identifier) {
        std::string text =
            query("select value from systemset_info where identifier = '" + identifier + "'");
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return text;
    }

    // Makes the settings row of `identifier` hold `value` (the test's own texts, without
    // quotes), whether or not the row existed.
    static void putSetting(const std::string& identifier, const std::string& value) {
        query("delete from systemset_info where identifier = '" + identifier +
              "'; insert into systemset_info (dbversion, identifier, funcType, value, tags) "
              "values ('V3', '" +
              identifier + "', 4, '" + value + "', '')");
    }

    std::unique_ptr<ConfigHelper> facade;

private:
    QTemporaryDir m_home{QDir::tempPath() + QStringLiteral("/kinora-settings-XXXXXX")};
    QByteArray m_previousHome;
    QByteArray m_previousDataHome;
};

}  // namespace settingstest
