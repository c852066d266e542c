#pragma once

#include <QRect>
#include <QString>

#include "playerbase/jsonserializer/lan/controlrecords.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"
#include "playerbase/utilities/guarded.h"

// What a controlling user interface keeps about its main window: the cloud connection (server
// address, token, bound player, names, local addresses) and the player window's geometry and
// display attribute. Values live in memory only. Any thread may call it: every value is read
// and changed under the object's lock (the shared layout under a lock of its own).
class PLAYERBASE_EXPORT MainWindowSetting {
public:
    MainWindowSetting() = default;

    static MainWindowSetting& getInstance();

    QString getCurrentServerName() const;
    void setCurrentServerName(QString name);
    QString getGetPlayerList() const;
    void setGetPlayerList(QString playerList);
    QString getBindingPlayer() const;
    void setBindingPlayer(QString player);
    QString getPlayerSize() const;
    void setPlayerSize(QString size);
    QString getCurrentPlayerName() const;
    void setCurrentPlayerName(QString name);
    QString getHardWare() const;
    void setHardWare(QString hardware);
    QString getLocalMac() const;
    void setLocalMac(QString mac);

    int getPlayerPositionX() const;
    void setPlayerPositionX(int x);
    int getPlayerPositionY() const;
    void setPlayerPositionY(int y);
    int getPlayerWidth() const;
    void setPlayerWidth(int width);
    int getPlayerHeight() const;
    void setPlayerHeight(int height);
    bool getSameAsDesk() const;
    void setSameAsDesk(bool same);

    QString getServerUrl() const;
    // Keeps `url` when it contains "http" anywhere, else "https://" followed by it.
    void setServerUrl(QString url);

    // The local host name, read anew on every call.
    QString getHostName();
    // The first IPv4 address of this machine (loopback included), or empty text.
    QString getHostIP() const;

    QString getToken() const;
    void setToken(QString token);
    lw::DisplayAttribute getDisPlayAttribute() const;
    void setDisPlayAttribute(lw::DisplayAttribute attribute);
    QRect getSpinboxValue() const;
    void setSpinboxValue(QRect value);
    bool geBindDataStatus() const;
    void setBindDataStatus(bool status);

    // One layout shared by every MainWindowSetting.
    lw::Layout getLayout() const;
    void setLayout(lw::Layout layout);

private:
    struct Values {
        QString currentServerName;
        QString playerList;
        QString bindingPlayer;
        QString playerSize;
        QString currentPlayerName;
        QString hardware;
        QString localMac;
        int playerPositionX = 0;
        int playerPositionY = 0;
        int playerWidth = 400;
        int playerHeight = 400;
        bool sameAsDesk = false;
        QString serverUrl = QStringLiteral("http://api.nimbex.example");
        QString hostName;
        QString token;
        lw::DisplayAttribute displayAttribute;
        QRect spinboxValue;
        bool bindDataStatus = false;
    };
    Guarded<Values> m_values;

    static Guarded<lw::Layout> s_layout;
};
