#include "settings/accountstore.h"

#include <vector>

#include <QMap>
#include <QString>

#include <common/spdlogger.h>

#include "database/accountrows.h"
#include "playerbase/database/configdatabase.h"
#include "playerbase/database/configdatacommon.h"

namespace {

using Lock = std::lock_guard<std::mutex>;

const QString kAdminUser = QStringLiteral("admin");

ConfigDataCommon& database() {
    return ConfigDataCommon::getInstance();
}

// The administrator's account after it was renamed: the first row of account_info. Answers
// false when the table holds no account at all. A renamed administrator must not bring the
// default account and its default password back.
bool readRenamedAdministrator(AccountTableData& account) {
    const std::vector<QMap<int, QString>> rows = database().getTableData(TABLE_ACCOUNT);
    if (rows.empty()) {
        return false;
    }
    constexpr int kUserNameColumn = 2;  // after _id and dbversion
    const QString name = rows.front().value(kUserNameColumn);
    LOG_INFO("ConfigHelper::InitConfigInfo no account is named admin; the administrator is {}",
             name.toStdString());
    database().getData(TABLE_ACCOUNT, name, account);
    return true;
}

}  // namespace

void AccountStore::load() {
    Lock lock(m_lock);
    AccountTableData account = m_account;
    database().getData(TABLE_ACCOUNT, kAdminUser, account);
    // Only a table without any account gets the default administrator.
    const bool newAccount = account.username.empty() && !readRenamedAdministrator(account);
    if (newAccount) {
        account.username = kAdminUser.toStdString();
        account.password = ConfigDatabase::defaultAdminPasswordDigest();
        database().updateData(TABLE_ACCOUNT, CONTENT_ADMIN_USER, account);
        // The row just made: its number is what later writes address.
        database().getData(TABLE_ACCOUNT, kAdminUser, account);
    }
    m_account = account;
}

std::string AccountStore::userName() const {
    Lock lock(m_lock);
    return m_account.username;
}

std::string AccountStore::password() const {
    Lock lock(m_lock);
    return m_account.password;
}

void AccountStore::setUserName(const std::string& name) {
    store(Column::UserName, name);
}

void AccountStore::setPassword(const std::string& password) {
    store(Column::Password, password);
}

void AccountStore::store(Column column, const std::string& value) {
    Lock lock(m_lock);
    std::string& cached = column == Column::UserName ? m_account.username : m_account.password;
    if (cached == value) {
        return;
    }
    cached = value;
    // The administrator's row only, by its number: every other account keeps its name and
    // password.
    accountrows::writeColumn(
        m_account.id, column == Column::UserName ? FIELD_ACCOUNT_USERNAME : FIELD_ACCOUNT_PASSWORD,
        QString::fromStdString(value));
}
