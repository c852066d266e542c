/*
 * Holds the main window's values: server and player names, the player list, window position and
 * size, MAC, token, display attribute, a rectangle and a bind flag. Each accessor reads or writes
 * one member of Values through m_values, chosen by member pointer, so a read answers whatever the
 * last set stored. setServerUrl puts a scheme in front of the text it is given, and the host name
 * and IP are asked of the system rather than read from stored values. The layout is kept apart
 * from the other values, in a static member.
 */
#include "playerbase/settings/mainwindowsetting.h"

#include <utility>

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QRegularExpression>

// Static, so every MainWindowSetting object shares this one layout, unlike the values in m_values,
// which belong to each object.
Guarded<lw::Layout> MainWindowSetting::s_layout;

// One object for the process, made on the first call; the language makes that first construction
// happen once even when threads reach it together.
MainWindowSetting& MainWindowSetting::getInstance() {
    static MainWindowSetting instance;
    return instance;
}

QString MainWindowSetting::getCurrentServerName() const {
    return m_values.get(&Values::currentServerName);
}

void MainWindowSetting::setCurrentServerName(QString name) {
    m_values.set(&Values::currentServerName, std::move(name));
}

QString MainWindowSetting::getGetPlayerList() const {
    return m_values.get(&Values::playerList);
}

void MainWindowSetting::setGetPlayerList(QString playerList) {
    m_values.set(&Values::playerList, std::move(playerList));
}

QString MainWindowSetting::getBindingPlayer() const {
    return m_values.get(&Values::bindingPlayer);
}

void MainWindowSetting::setBindingPlayer(QString player) {
    m_values.set(&Values::bindingPlayer, std::move(player));
}

QString MainWindowSetting::getPlayerSize() const {
    return m_values.get(&Values::playerSize);
}

void MainWindowSetting::setPlayerSize(QString size) {
    m_values.set(&Values::playerSize, std::move(size));
}

QString MainWindowSetting::getCurrentPlayerName() const {
    return m_values.get(&Values::currentPlayerName);
}

void MainWindowSetting::setCurrentPlayerName(QString name) {
    m_values.set(&Values::currentPlayerName, std::move(name));
}

QString MainWindowSetting::getHardWare() const {
    return m_values.get(&Values::hardware);
}

void MainWindowSetting::setHardWare(QString hardware) {
    m_values.set(&Values::hardware, std::move(hardware));
}

QString MainWindowSetting::getLocalMac() const {
    return m_values.get(&Values::localMac);
}

void MainWindowSetting::setLocalMac(QString mac) {
    m_values.set(&Values::localMac, std::move(mac));
}

int MainWindowSetting::getPlayerPositionX() const {
    return m_values.get(&Values::playerPositionX);
}

void MainWindowSetting::setPlayerPositionX(int x) {
    m_values.set(&Values::playerPositionX, x);
}

int MainWindowSetting::getPlayerPositionY() const {
    return m_values.get(&Values::playerPositionY);
}

void MainWindowSetting::setPlayerPositionY(int y) {
    m_values.set(&Values::playerPositionY, y);
}

int MainWindowSetting::getPlayerWidth() const {
    return m_values.get(&Values::playerWidth);
}

void MainWindowSetting::setPlayerWidth(int width) {
    m_values.set(&Values::playerWidth, width);
}

int MainWindowSetting::getPlayerHeight() const {
    return m_values.get(&Values::playerHeight);
}

void MainWindowSetting::setPlayerHeight(int height) {
    m_values.set(&Values::playerHeight, height);
}

bool MainWindowSetting::getSameAsDesk() const {
    return m_values.get(&Values::sameAsDesk);
}

void MainWindowSetting::setSameAsDesk(bool same) {
    m_values.set(&Values::sameAsDesk, same);
}

QString MainWindowSetting::getServerUrl() const {
    return m_values.get(&Values::serverUrl);
}

void MainWindowSetting::setServerUrl(QString url) {
    static const QRegularExpression http(QStringLiteral("http.*"));
    if (!http.match(url).hasMatch()) {
        url = QStringLiteral("https://") + url;
    }
    m_values.set(&Values::serverUrl, std::move(url));
}

// Asks the system on every call and also stores the answer in the hostName value, which is why
// this getter is not const.
QString MainWindowSetting::getHostName() {
    const QString name = QHostInfo::localHostName();
    m_values.set(&Values::hostName, name);
    return name;
}

QString MainWindowSetting::getHostIP() const {
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            return address.toString();
        }
    }
    return {};
}

QString MainWindowSetting::getToken() const {
    return m_values.get(&Values::token);
}

void MainWindowSetting::setToken(QString token) {
    m_values.set(&Values::token, std::move(token));
}

lw::DisplayAttribute MainWindowSetting::getDisPlayAttribute() const {
    return m_values.get(&Values::displayAttribute);
}

void MainWindowSetting::setDisPlayAttribute(lw::DisplayAttribute attribute) {
    m_values.set(&Values::displayAttribute, std::move(attribute));
}

QRect MainWindowSetting::getSpinboxValue() const {
    return m_values.get(&Values::spinboxValue);
}

void MainWindowSetting::setSpinboxValue(QRect value) {
    m_values.set(&Values::spinboxValue, value);
}

bool MainWindowSetting::geBindDataStatus() const {
    return m_values.get(&Values::bindDataStatus);
}

void MainWindowSetting::setBindDataStatus(bool status) {
    m_values.set(&Values::bindDataStatus, status);
}

lw::Layout MainWindowSetting::getLayout() const {
    return s_layout.get();
}

void MainWindowSetting::setLayout(lw::Layout layout) {
    s_layout.set(layout);
}
