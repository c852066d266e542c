#pragma once

// The messages of a control terminal on the local network: the login and its replies, password,
// name and number changes, and the answers to the terminal's player-information, search and
// version queries.
//
// Readers assign a member only when the value is an object holding its key; any other value
// reads as nothing. Texts take JSON strings, flags JSON booleans, 32-bit members any number
// (booleans count as 0 and 1). Wrong JSON types raise the JSON library's type error 302; members
// read before the failure keep their new values. Writers set every key on the target (a null
// target becomes an object, its other keys stay; any other target raises type error 305).
//
// Logins and password changes carry passwords, the search answer a key: log them only through
// lw::maskSecrets.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/playerregistration.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// The login request. "source" is written, never read.
struct LoginData {
    std::string sn;
    std::string username;
    std::string password;
    std::int32_t loginType = 0;
    Source source;
};

struct LoginInfo {
    std::int32_t id = 0;
};

// "validation" and "validition" are two separate flags, each bound to its own key.
struct LoginReplyData {
    std::string sn;
    std::string username;
    std::string password;
    bool validation = false;
    bool validition = false;
    bool logined = false;
    std::vector<std::string> loginedUsernames;
    std::string encrypt;
};

// The short login reply: the first six members of LoginReplyData.
struct LoginReplySuccessData {
    std::string sn;
    std::string username;
    std::string password;
    bool validation = false;
    bool validition = false;
    bool logined = false;
};

// Two records of the same shape, bound by the same functions.
struct LoginErrorData {
    std::string errorDiscription;  // spelled so on the wire
};

struct Errinfo {
    std::string errorDiscription;
};

struct ContinuousLoginErrorData {
    std::string errorDiscription;
    std::int32_t mRemainTime = 0;
};

struct ChangePassword {
    std::string username;
    std::string password;
    std::string newPassword;
};

struct ChangeKinoraName {
    std::string aliasName;
    RegisterAddressData registerAddress;
};

struct PlayerName {
    std::string playerName;
    std::string token;
};

struct PlayerNumber {
    std::int32_t number = 0;
    std::string token;
};

struct ValidPlayerName {
    std::int32_t value = 0;
};

// An account's login. Written by the same function as lw::WsConfigBody, read by its own.
struct UserInfo {
    std::string username;
    std::string password;
};

// Written only.
struct GetPlayerInfo {
    std::int32_t statusCode = 0;
    std::string name;
    std::string sn;
    std::string mac;
};

// Written only (its reader reads nothing).
struct SearchResponseData {
    std::string sn;
    std::string productName;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string aliasName;
    bool logined = false;
    std::vector<std::string> username;
    std::int32_t tcpPort = 0;
    std::int32_t ftpPort = 0;
    std::int32_t syssetTcpPort = 0;
    std::int32_t syssetFtpPort = 0;
    std::string key;
    std::string platform;
};

// Written only (its reader reads nothing).
struct Version4CS {
    std::string fpga;
    std::string model;
    std::string mainVersion;
    std::string productName;
    std::string aliasName;
    std::string mac;
    std::string registerAddress;  // a text here
};

// Written only (its reader reads nothing).
struct Version4CSResult {
    std::int32_t version = 0;
};

// Reads "sn", "username", "password" and "loginType"; writes those and "source".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, LoginData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const LoginData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, LoginInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const LoginInfo& r);
// Reads "validation" before "validition"; "loginedUsernames" is a lenient list of texts,
// appended to.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, LoginReplyData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const LoginReplyData& r);
// Reads "validition" before "validation".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, LoginReplySuccessData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const LoginReplySuccessData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, LoginErrorData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const LoginErrorData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Errinfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Errinfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ContinuousLoginErrorData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ContinuousLoginErrorData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ChangePassword& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ChangePassword& r);
// "registerAddress" is read into a fresh address that replaces the member whole; it is written
// as lw::RegisterAddressData's writer writes it ("address" alone).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ChangeKinoraName& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ChangeKinoraName& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerName& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerName& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerNumber& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerNumber& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ValidPlayerName& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ValidPlayerName& r);
// Reads "username", then "password".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UserInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UserInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const GetPlayerInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SearchResponseData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SearchResponseData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Version4CS& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Version4CS& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Version4CSResult& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Version4CSResult& r);

}  // namespace lw
