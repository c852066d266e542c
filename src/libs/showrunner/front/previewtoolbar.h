#pragma once

// The preview's programme bar and the programme above it: the programme fitted into the
// screen and its zoom (buttons and wheel, between the fitted scale and one), the progress
// through the solution (placed at each page change, counted on by a 1 s timer, stopped and
// started by the play button), the page buttons and the sound slider. It drives the bar's
// functions of the scene root. GUI thread.

#include <cstdint>
#include <functional>

#include <QObject>
#include <QVariantList>

#include "front/previewfit.h"
#include "front/scenecall.h"

class LumoPlayerManager;
class QRect;
class QString;
class QTimer;

namespace lw {
struct LayoutRect;
}

class PreviewToolBar : public QObject {
    Q_OBJECT

public:
    // `sceneRoot` answers the scene root of the moment (null without one); `switchPage` asks
    // the schedule tree for the page at a position of its play list.
    PreviewToolBar(std::function<QObject*()> sceneRoot, std::function<void(int)> switchPage,
                   QObject* parent = nullptr);

    // Fits the programme's size into the screen's available area `avail` less the bar below
    // it, shows the fit in the scene (zoom bar, play rectangle, scale) and answers it.
    PreviewFit fitProgramme(const QRect& avail, const lw::LayoutRect& programme);

    // The wheel: "up" zooms in by 10 percent up to 1.0, anything else out down to the fitted
    // scale; only while the programme is shown scaled down.
    void zoom(const QString& direction);
    void zoomToOne();
    void zoomToFit();

    // The page buttons: the next or previous page, not past either end.
    void nextPage();
    void previousPage();
    // A page switch the user asked for.
    void noteUserPageSwitch();

    // Each new page of the play list, and each page reported again.
    void pageChanged(int index);
    // A second of play.
    void progressTick();
    // Each creation of the player: the progress timer exists, idle. Before the first, nothing
    // starts it.
    void armProgress();
    // The play button: the progress counts on or stands.
    void setPlaying(bool playing);
    void stopProgress();

    // The sound slider, 0 to 100.
    static void setVolume(int volume);

    // The bar's controls in the scene root `scene` (page, zoom and play buttons, the sound
    // slider) reach the manager's slots of the same purpose.
    static void connectControls(QObject* scene, LumoPlayerManager* manager);

private:
    template <int N, class... Arguments>
    void invokeScene(scenecontract::Function<N> function, const Arguments&... arguments) {
        invokeSceneFunction(m_sceneRoot(), function, arguments...);
    }
    void showScale(float scale, int percent);

    std::function<QObject*()> m_sceneRoot;
    std::function<void(int)> m_switchPage;
    // The programme is shown scaled down: the wheel may zoom.
    bool m_zoomBar = false;
    float m_baseScale = 1.0F;
    int m_zoomPercent = 100;
    // The fitted scale, the smallest the zoom goes.
    float m_scaleFactor = 1.0F;
    QTimer* m_progressTimer;
    bool m_progressArmed = false;
    // Seconds of play since the start of the solution's first page.
    std::int64_t m_progressPosition = 0;
    bool m_userPageSwitch = false;
    int m_lastPageIndex = -1;
    // How often the last page was reported again in a row.
    int m_pageRepeatCounter = 0;
};
