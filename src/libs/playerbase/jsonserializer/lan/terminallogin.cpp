/*
 * Binds the login, password, naming, discovery and version records exchanged with a terminal on
 * the local network to JSON. Readers fill each field from its key through the bind helpers, and
 * writers assign keys on the target json. nlohmann calls both by argument-dependent lookup.
 * Records with the same field layout share a small template in the anonymous namespace, so that
 * group keeps one key spelling. The search reply and version records have empty readers, and
 * GetPlayerInfo has only a writer.
 */
#include "playerbase/jsonserializer/lan/terminallogin.h"

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/cloud/hostverification.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

namespace {

using json = nlohmann::json;

// Templated on the record, so any type with an errorDiscription member can use it. LoginErrorData
// and Errinfo both do, so a change here alters the key for both at once.
template <class Error>
void readErrorDiscription(const json& j, Error& r) {
    bind::readValue(j, g_jErrorDiscription, r.errorDiscription);
}

template <class Error>
void writeErrorDiscription(json& j, const Error& r) {
    j[g_jErrorDiscription] = r.errorDiscription;
}

// Shared by the UserInfo and WsConfigBody writers, which therefore emit the same two keys. Adding
// a key here adds it to both outputs.
template <class Login>
void writeUserLogin(json& j, const Login& r) {
    j[g_jUsername] = r.username;
    j[g_jPassword] = r.password;
}

}  // namespace

void from_json(const json& j, LoginData& r) {
    bind::readValue(j, g_jSn, r.sn);
    bind::readValue(j, g_jUsername, r.username);
    bind::readValue(j, g_jPassword, r.password);
    bind::readValue(j, g_jLoginType, r.loginType);
}

void to_json(json& j, const LoginData& r) {
    j[g_jSn] = r.sn;
    j[g_jUsername] = r.username;
    j[g_jPassword] = r.password;
    j[g_jLoginType] = r.loginType;
    j[g_jSource] = r.source;
}

void from_json(const json& j, LoginInfo& r) {
    bind::readValue(j, g_jId, r.id);
}

void to_json(json& j, const LoginInfo& r) {
    j[g_jId] = r.id;
}

void from_json(const json& j, LoginReplyData& r) {
    bind::readValue(j, g_jSn, r.sn);
    bind::readValue(j, g_jUsername, r.username);
    bind::readValue(j, g_jPassword, r.password);
    // validation and validition are two distinct keys with separate fields. The writer below emits
    // both, so each one survives a read and write on its own.
    bind::readValue(j, g_jValidation, r.validation);
    bind::readValue(j, g_jValidition, r.validition);
    bind::readValue(j, g_jLogined, r.logined);
    bind::readLenientTexts(j, g_jLoginedUsernames, r.loginedUsernames);
    bind::readValue(j, g_jEncrypt, r.encrypt);
}

void to_json(json& j, const LoginReplyData& r) {
    j[g_jSn] = r.sn;
    j[g_jUsername] = r.username;
    j[g_jPassword] = r.password;
    j[g_jValidation] = r.validation;
    j[g_jValidition] = r.validition;
    j[g_jLogined] = r.logined;
    j[g_jLoginedUsernames] = r.loginedUsernames;
    j[g_jEncrypt] = r.encrypt;
}

void from_json(const json& j, LoginReplySuccessData& r) {
    bind::readValue(j, g_jSn, r.sn);
    bind::readValue(j, g_jUsername, r.username);
    bind::readValue(j, g_jPassword, r.password);
    bind::readValue(j, g_jValidition, r.validition);
    bind::readValue(j, g_jValidation, r.validation);
    bind::readValue(j, g_jLogined, r.logined);
}

void to_json(json& j, const LoginReplySuccessData& r) {
    j[g_jSn] = r.sn;
    j[g_jUsername] = r.username;
    j[g_jPassword] = r.password;
    j[g_jValidation] = r.validation;
    j[g_jValidition] = r.validition;
    j[g_jLogined] = r.logined;
}

void from_json(const json& j, LoginErrorData& r) {
    readErrorDiscription(j, r);
}

void to_json(json& j, const LoginErrorData& r) {
    writeErrorDiscription(j, r);
}

void from_json(const json& j, Errinfo& r) {
    readErrorDiscription(j, r);
}

void to_json(json& j, const Errinfo& r) {
    writeErrorDiscription(j, r);
}

// Reads the description key directly instead of through readErrorDiscription, then the remaining
// time. The key set is the error key plus mRemainTime.
void from_json(const json& j, ContinuousLoginErrorData& r) {
    bind::readValue(j, g_jErrorDiscription, r.errorDiscription);
    bind::readValue(j, g_jMRemainTime, r.mRemainTime);
}

void to_json(json& j, const ContinuousLoginErrorData& r) {
    j[g_jErrorDiscription] = r.errorDiscription;
    j[g_jMRemainTime] = r.mRemainTime;
}

void from_json(const json& j, ChangePassword& r) {
    bind::readValue(j, g_jUsername, r.username);
    bind::readValue(j, g_jPassword, r.password);
    bind::readValue(j, g_jNewPassword, r.newPassword);
}

void to_json(json& j, const ChangePassword& r) {
    j[g_jUsername] = r.username;
    j[g_jPassword] = r.password;
    j[g_jNewPassword] = r.newPassword;
}

void from_json(const json& j, ChangeKinoraName& r) {
    bind::readValue(j, g_jAliasName, r.aliasName);
    bind::readFresh(j, g_jRegisterAddress, r.registerAddress);
}

void to_json(json& j, const ChangeKinoraName& r) {
    j[g_jAliasName] = r.aliasName;
    j[g_jRegisterAddress] = r.registerAddress;
}

void from_json(const json& j, PlayerName& r) {
    bind::readValue(j, g_jPlayerName, r.playerName);
    bind::readValue(j, g_jToken, r.token);
}

void to_json(json& j, const PlayerName& r) {
    j[g_jPlayerName] = r.playerName;
    j[g_jToken] = r.token;
}

void from_json(const json& j, PlayerNumber& r) {
    bind::readValue(j, g_jNumber, r.number);
    bind::readValue(j, g_jToken, r.token);
}

void to_json(json& j, const PlayerNumber& r) {
    j[g_jNumber] = r.number;
    j[g_jToken] = r.token;
}

void from_json(const json& j, ValidPlayerName& r) {
    bind::readValue(j, g_jValue, r.value);
}

void to_json(json& j, const ValidPlayerName& r) {
    j[g_jValue] = r.value;
}

void from_json(const json& j, UserInfo& r) {
    bind::readValue(j, g_jUsername, r.username);
    bind::readValue(j, g_jPassword, r.password);
}

void to_json(json& j, const UserInfo& r) {
    writeUserLogin(j, r);
}

void to_json(json& j, const WsConfigBody& r) {
    writeUserLogin(j, r);
}

void to_json(json& j, const GetPlayerInfo& r) {
    j[g_jStatusCode] = r.statusCode;
    j[g_jName] = r.name;
    j[g_jSn] = r.sn;
    j[g_jMac] = r.mac;
}

void from_json(const json& /*j*/, SearchResponseData& /*r*/) {}

// The discovery reply carries the plain and the sysset TCP and FTP ports as four separate keys.
// The reader above is empty, so parsing one of these leaves r unchanged.
void to_json(json& j, const SearchResponseData& r) {
    j[g_jSn] = r.sn;
    j[g_jProductName] = r.productName;
    j[g_jWidth] = r.width;
    j[g_jHeight] = r.height;
    j[g_jAliasName] = r.aliasName;
    j[g_jLogined] = r.logined;
    j[g_jUsername] = r.username;
    j[g_jTcpPort] = r.tcpPort;
    j[g_jFtpPort] = r.ftpPort;
    j[g_jSyssetTcpPort] = r.syssetTcpPort;
    j[g_jSyssetFtpPort] = r.syssetFtpPort;
    j[g_jKey] = r.key;
    j[g_jPlatform] = r.platform;
}

void from_json(const json& /*j*/, Version4CS& /*r*/) {}

void to_json(json& j, const Version4CS& r) {
    j[g_jFpga] = r.fpga;
    j[g_jModel] = r.model;
    j[g_jMainVersion] = r.mainVersion;
    j[g_jProductName] = r.productName;
    j[g_jAliasName] = r.aliasName;
    j[g_jMac] = r.mac;
    j[g_jRegisterAddress] = r.registerAddress;
}

void from_json(const json& /*j*/, Version4CSResult& /*r*/) {}

// Assigning r.version recurses into whichever to_json matches its type, so its fields nest as a
// value under the single version key.
void to_json(json& j, const Version4CSResult& r) {
    j[g_jVersion] = r.version;
}

}  // namespace lw
