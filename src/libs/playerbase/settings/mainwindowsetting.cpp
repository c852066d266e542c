#include "playerbase/settings/mainwindowsetting.h"

#include <utility>

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QRegularExpression>

lw::Layout MainWindowSetting::s_layout;

MainWindowSetting& MainWindowSetting::getInstance() {
    static MainWindowSetting instance;
    return instance;
}

QString MainWindowSetting::getCurrentServerName() const {
    return m_currentServerName;
}

void MainWindowSetting::setCurrentServerName(QString name) {
    m_currentServerName = std::move(name);
}

QString MainWindowSetting::getGetPlayerList() const {
    return m_playerList;
}

void MainWindowSetting::setGetPlayerList(QString playerList) {
    m_playerList = std::move(playerList);
}

QString MainWindowSetting::getBindingPlayer() const {
    return m_bindingPlayer;
}

void MainWindowSetting::setBindingPlayer(QString player) {
    m_bindingPlayer = std::move(player);
}

QString MainWindowSetting::getPlayerSize() const {
    return m_playerSize;
}

void MainWindowSetting::setPlayerSize(QString size) {
    m_playerSize = std::move(size);
}

QString MainWindowSetting::getCurrentPlayerName() const {
    return m_currentPlayerName;
}

void MainWindowSetting::setCurrentPlayerName(QString name) {
    m_currentPlayerName = std::move(name);
}

QString MainWindowSetting::getHardWare() const {
    return m_hardware;
}

void MainWindowSetting::setHardWare(QString hardware) {
    m_hardware = std::move(hardware);
}

QString MainWindowSetting::getLocalMac() const {
    return m_localMac;
}

void MainWindowSetting::setLocalMac(QString mac) {
    m_localMac = std::move(mac);
}

int MainWindowSetting::getPlayerPositionX() const {
    return m_playerPositionX;
}

void MainWindowSetting::setPlayerPositionX(int x) {
    m_playerPositionX = x;
}

int MainWindowSetting::getPlayerPositionY() const {
    return m_playerPositionY;
}

void MainWindowSetting::setPlayerPositionY(int y) {
    m_playerPositionY = y;
}

int MainWindowSetting::getPlayerWidth() const {
    return m_playerWidth;
}

void MainWindowSetting::setPlayerWidth(int width) {
    m_playerWidth = width;
}

int MainWindowSetting::getPlayerHeight() const {
    return m_playerHeight;
}

void MainWindowSetting::setPlayerHeight(int height) {
    m_playerHeight = height;
}

bool MainWindowSetting::getSameAsDesk() const {
    return m_sameAsDesk;
}

void MainWindowSetting::setSameAsDesk(bool same) {
    m_sameAsDesk = same;
}

QString MainWindowSetting::getServerUrl() const {
    return m_serverUrl;
}

void MainWindowSetting::setServerUrl(QString url) {
    static const QRegularExpression http(QStringLiteral("http.*"));
    m_serverUrl = std::move(url);
    if (!http.match(m_serverUrl).hasMatch()) {
        m_serverUrl = QStringLiteral("https://") + m_serverUrl;
    }
}

QString MainWindowSetting::getHostName() {
    m_hostName = QHostInfo::localHostName();
    return m_hostName;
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
    return m_token;
}

void MainWindowSetting::setToken(QString token) {
    m_token = std::move(token);
}

lw::DisplayAttribute MainWindowSetting::getDisPlayAttribute() const {
    return m_displayAttribute;
}

void MainWindowSetting::setDisPlayAttribute(lw::DisplayAttribute attribute) {
    m_displayAttribute = std::move(attribute);
}

QRect MainWindowSetting::getSpinboxValue() const {
    return m_spinboxValue;
}

void MainWindowSetting::setSpinboxValue(QRect value) {
    m_spinboxValue = value;
}

bool MainWindowSetting::geBindDataStatus() const {
    return m_bindDataStatus;
}

void MainWindowSetting::setBindDataStatus(bool status) {
    m_bindDataStatus = status;
}

lw::Layout MainWindowSetting::getLayout() const {
    return s_layout;
}

void MainWindowSetting::setLayout(lw::Layout layout) {
    s_layout = layout;
}
