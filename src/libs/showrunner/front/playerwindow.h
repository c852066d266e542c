#pragma once

// The player window: the view that shows the scene, its place on the screen (or, in preview,
// the whole available screen with the programme fitted above the programme bar), its stacking
// against other windows (always on top, never, or while something is due to play, looked at
// once a second) and its visibility, of which other threads read a copy. GUI thread.

#include <atomic>
#include <functional>
#include <string>

#include <QObject>
#include <QPointer>

class AiWatermarkRegistry;
class PreviewToolBar;
class QQuickView;
class QString;
class QTimer;
class QUrl;

namespace lw {
struct LayoutRect;
}

class PlayerWindow : public QObject {
    Q_OBJECT

public:
    // `haveProgram` answers whether the schedule tree has something due to play now.
    explicit PlayerWindow(std::function<bool()> haveProgram, QObject* parent = nullptr);
    ~PlayerWindow() override;

    // A new view showing the scene at `url`, with the scene's context properties (and the
    // registry, in preview). The view of an earlier run goes once its own events are done; the
    // view of a failed load, which shows no scene, goes now. Answers the scene root, null when
    // the scene has none.
    QObject* load(const QUrl& url, bool preview, AiWatermarkRegistry* registry);
    QQuickView* view() const { return m_view; }
    QObject* scene() const { return m_scene.data(); }
    void deleteView();

    // Outside preview: the window takes `rect` (refused, with a log line, outside 1 ...
    // LumoPlayerManager::kMaxWindowSize), and so does the process-wide configuration.
    void place(const lw::LayoutRect& rect);
    // In preview: the window takes the available screen, `bar` fits the programme's size into
    // it and the configuration takes the fitted placement.
    void placePreview(const lw::LayoutRect& programme, PreviewToolBar& bar);
    void setTitle(const QString& title);

    // On top (true) or at the bottom.
    void applyTop(bool top);
    // "ALWAYS", "NEVER" or "PLAYING"; any other name counts as the first.
    void setTopType(const std::string& type);
    // Once a second in mode "PLAYING": on top while something is due to play.
    void haveProgramTick();
    // Each creation of the player: the have-program timer exists, idle. Before the first,
    // "PLAYING" starts nothing.
    void armStacking();
    void stopStacking();

    // The window shown or hidden at once and again, queued, by its own slot.
    void setVisible(bool visible);
    // Any thread.
    bool isVisible() const { return m_visible; }
    // Posts a close event to the window.
    void postClose();

    // The colours while a programme plays: on machine type "rk3328", and on "rk312x" in
    // synchronised play, view and scene are transparent; elsewhere the scene is black.
    void colourForPlay();

private:
    std::function<bool()> m_haveProgram;
    QQuickView* m_view = nullptr;
    QPointer<QObject> m_scene;
    // Kept by the window's visibleChanged for readers on other threads.
    std::atomic<bool> m_visible{false};
    // 0 always on top, 1 never, 2 while something plays, 3 not chosen.
    int m_topMode = 3;
    QTimer* m_haveProgramTimer;
    bool m_stackingArmed = false;
    // The next have-program tick applies the hints even without a change.
    bool m_reapplyStacking = true;
    bool m_lastHaveProgram = false;
};
