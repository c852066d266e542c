#pragma once

#include <mutex>
#include <string>

#include "playerbase/jsonserializer/config/settingsrecords.h"

// The administrator's account of the settings facade (account_info): loaded at start-up,
// kept in memory, its user name and password written through when they change.
//
// The administrator is the account named "admin", else (renamed) the first account; only a
// table without any account gets "admin" with the configured default password digest.
class AccountStore {
public:
    // Reads the administrator's account, inserting the default one into an empty table.
    void load();

    std::string userName() const;
    std::string password() const;
    // On change: the cache takes the value and the administrator's row (the one loaded; before
    // the load, the first row of the user "admin") is written; other accounts are left alone.
    void setUserName(const std::string& name);
    void setPassword(const std::string& password);

private:
    // Which column a setter writes.
    enum class Column { UserName, Password };
    void store(Column column, const std::string& value);

    // Guards the account and serialises its writes.
    mutable std::mutex m_lock;
    AccountTableData m_account;
};
