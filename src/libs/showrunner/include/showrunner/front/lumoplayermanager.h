#pragma once

// The one object through which a host drives playback: it owns the player window (the
// embedded scene in a QQuickView), the schedule root on a worker thread of its own, the
// manager's timers and the start requests that wait for the schedule tree. Made, used and
// deleted on the GUI thread: create the player, set it up, start, steer and stop play, delete.
//
// Results follow the player's convention: 0 accepted, -1 refused (createPlayer answers 1 when
// the scene has no root object).

#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "showrunner/base/playdatainfo.h"
#include "showrunner/showrunner_global.h"

namespace lw {
struct CustomIDInfo;
}

class SHOWRUNNER_EXPORT LumoPlayerManager : public QObject {
    Q_OBJECT

public:
    using WindowCallback = void (*)(void* window);

    explicit LumoPlayerManager(QObject* parent = nullptr);
    ~LumoPlayerManager() override;

    // Window, scene, schedule thread and timers. A second call while created changes nothing.
    int createPlayer();
    // Stops the repeating timers and has the schedule tree freed; the window and the thread
    // stay until the manager is deleted.
    int destroyPlayer();

    // Play. A start within 500 ms of the previous accepted one waits and is retried; a start
    // while a fixed-point programme plays, or without a plan list, is refused.
    int startPlay(const lw::PlayDataInfo& data, const std::vector<lw::PlayDataInfo>& updateList);
    int stopPlay();
    int pausePlay();
    int resumePlay();
    int startMapping(bool state);
    int updateMultiPart(lw::PlayDataInfo data);
    // Replaces the saved start record of the normal programme with the one in `planJson`.
    void updatePlayCache(const std::string& planJson);
    void setMemorySize();

    // Window placement, stacking, visibility. Outside preview `rect` is the window's: a width
    // or height outside 1 ... kMaxWindowSize (the largest the OpenGL software rasteriser draws)
    // is refused with a log line, and the window stays as it was. In preview it is the
    // programme's size, fitted into the screen.
    static constexpr int kMaxWindowSize = 16384;
    void setRect(const lw::LayoutRect& rect);
    void setTitle(const std::string& title);
    void setRightMenuContent(const std::string& text);
    // "ALWAYS", "NEVER" or "PLAYING" (on top only while something is due to play).
    void setTopType(std::string type);
    void setTop(bool top);
    void setVisible(bool visible);
    // Any thread: answers from a copy of the window's visibility.
    bool getVisible() const;
    void setWindowsCallback(WindowCallback callback);

    // Settings held in the process-wide player configuration.
    void setCfgInfo(const lw::PlayerCfgInfo& cfg);
    void setGroupId(int groupId);
    void setIsOverLength(bool overLength);
    // Before createPlayer: chooses the preview scene. false only clears the global flag.
    void setIsPreview(bool preview);
    void setSpotType(const std::string& type);
    void setSyncPlay(bool sync);
    bool getSyncPlay() const;
    void setMachineType();
    void setProductName();

    // Fixed-point play. startFixedPointPlay arms the mode with the fixed-point programme's
    // start record (JSON text) and hands its fences to the platform; setCanPlayGeofence takes
    // the platform's list of custom ids whose fences hold the device ({"canPlayList": [...]})
    // and starts the fixed-point programme, or goes back to the saved normal one when the list
    // is empty. It answers 0 acted, 1 mode not armed, 2 empty or unreadable list, 3 nothing to
    // do, 4 the same list as last time. stopFixedPointPlay disarms the mode.
    void startFixedPointPlay(const std::string& planJson);
    int setCanPlayGeofence(const std::string& customIdList);
    void stopFixedPointPlay();

    // Urgent spot over the normal programme. startSpot answers 2 for a start record without a
    // plan list (the spot is still signalled), else 0; deleteSpot always 0.
    int startSpot(const lw::PlayDataInfo& data);
    int deleteSpot();

    // Media-specification check of the solution a start record (JSON text) names, for the
    // machine type the platform reports: 0 when the text cannot be read or judging is off, else
    // the schedule root's judgement (-1 for a plan list that cannot be read).
    int judgeSpec(const std::string& playJson);
    // Switches judging for judgeSpec, multi-task updates and urgent spots (a start of play is
    // not judged); kept across re-created players.
    void setNeedJudgeSpec(bool need);

    // Presentation settings from JSON text. The boot colour ({"color": "#RGB" or "#RRGGBB"},
    // anything else black) colours the window the next time it is created; the fonts
    // ({"externalFontMap": [{"key", "font"}]}) are loaded into the application's font database,
    // each key keeping the family it got first; the programme-bar captions set each caption
    // whose text is not empty.
    void setBootBackground(const std::string& bootData);
    void setFontPath(const std::string& fontJson);
    void setProgramBarInfo(const std::string& barJson);

    // Pages and video progress.
    void controlPageSwitch(int nCmd);
    // `index` is the page's position in its play list, as pages are reported.
    void switchPage(int index);
    void setVideoProgress(float fProgress, long time);
    int getVideoPosition();
    QString getPagePlayTime();

signals:
    void sigStartSchedul();
    void sigStopSchedul();
    void sigcontrolPageSwitch(int nCmd);
    void sigSetVideoProgress(float fProgress, long time);
    void sigDestorySchedule();
    void sigStartSpot();
    void sigDestorySpot();
    void sigCreateSpotEnd(QObject* parentQml, QString name);
    void sigUpdateMultiPart(lw::PlayDataInfo playData);

private slots:
    void slotTraverseSolution();
    void slotHeartbeatTimerOut();
    // A separate spot window; nothing connects these, a host invokes them by name.
    void slotReadyCreateSpotView(QString jsonData);
    void slotSetSpotViewBackground(QString backcolor);
    void slotDestroySpot();
    void slotHaveProgramTimerOut();
    void slotSetQuickViewVisible();
    void slotViewClose();
    void slotViewCaptureFinish();
    void slotNewDay();
    void slotNextPageButtonClicked();
    void slotPreviousPageButtonClicked();
    void slotPageChanged(int index);
    void slotMouseWheelChanged(QString dir);
    void slotZoomInButtonClicked();
    void slotZoomOutButtonClicked();
    void slotOneToOneButtonClicked();
    void slotExtendButtonClicked();
    void slotSetPlayState(int state);
    void slotProgressTimeout();
    void slotSoundChanged(int volume);

private:
    struct Impl;

    int checkPlayState(const lw::PlayDataInfo& data,
                       const std::vector<lw::PlayDataInfo>& updateList);
    int insertGeofenceList(const lw::CustomIDInfo& info);
    void updateFixedPointContent(const lw::PlayDataInfo& data);

    Impl* m_Impl;
};
