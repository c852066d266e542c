#pragma once

#include <cstdint>
#include <functional>

#include <QObject>
#include <QString>

#include "playerbase/playerbase_global.h"

// The bridge to a host platform with a native side of its own: play events and states go
// out through it, device facts come in. This platform has no native side, so every
// operation returns at once with a fixed answer and has no effect (a test may observe the
// notifications, see setObserver). The playback library
// makes a temporary bridge for each call; an implementation that needs state keeps it
// outside the object.
class PLAYERBASE_EXPORT JniHelper : public QObject {
    Q_OBJECT

public:
    // Told of every notification below (operation name, argument as text, empty for none),
    // on the thread that made it. Tests install one to see what the platform would be told.
    using Observer = std::function<void(const QString& operation, const QString& argument)>;

    explicit JniHelper(QObject* parent = nullptr);
    ~JniHelper() override;

    Q_INVOKABLE QString getRT_MEDIA();
    Q_INVOKABLE int insertQtMediaPlayer();
    Q_INVOKABLE void removeQtMediaPlayer(int id);
    Q_INVOKABLE int insertWebZOrder(int zOrder);
    Q_INVOKABLE void removeWebZOrder(int id);
    Q_INVOKABLE void exit();

    // Queries.
    int flushPlayLog(const QString& day);
    int getMediaSize(const QString& path);
    int getVideoDuration(const QString& path);
    static QString getLongAndLatitudeInfo();
    static QString getMachineType();
    static QString getProductName();
    static std::int32_t getMemorySize();
    static QString getFontInfo(const QString& font);
    static QString getVideoWidthAndHeight(const QString& path);
    static bool isNetOpen();
    static bool reportPlayerWaring(const QString& type, const QString& code, const QString& message,
                                   int level);

    // Notifications.
    void setInitState(int state);
    void playcoreHeartbeat();
    void playParseFail();
    void playComplete();
    void prgSpecAbnormal(int code);
    void setSpotState(int state);
    void updateFixedPointState(int state);
    void updateFixedPointContent(const QString& content);
    void setFirstPageToPlay(bool first);
    static void setPageTime(std::int64_t ms);
    static void setRkVideoFrameBufferSize(int size);

    // Installs the process-wide observer, replacing any previous one; an empty function
    // removes it. Without an observer the notifications do nothing.
    static void setObserver(Observer observer);

    // The device facts the queries answer: empty texts and 0 on this platform. A test sets
    // them to play a device that reports its own; default answers bring the platform's back.
    struct DeviceAnswers {
        QString machineType;
        QString productName;
        std::int32_t memorySize = 0;
        QString longAndLatitude;
    };
    static void setDeviceAnswers(const DeviceAnswers& answers);
};
