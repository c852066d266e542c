#pragma once

// Urgent spots over the normal programme: the spot's start record handed to the schedule root
// and the spot ended, after which a normal programme held for it in synchronised play starts
// again; and the separate spot window a host may build, a transparent view of the task scene
// on the configured rectangle, one at a time, going with its owner. GUI thread.

#include <QObject>

#include "front/playcontrol.h"

class QQuickView;
class QString;

class SpotPlay : public QObject {
    Q_OBJECT

public:
    explicit SpotPlay(PlayControl play, QObject* parent = nullptr);
    // A top-level window cannot be a child object: the spot window is deleted here.
    ~SpotPlay() override;

    // Removes the spot window, hands the root the record without repeated media folders, shows
    // the player and signals started(). Answers 2 for a record without a plan list, else 0.
    int start(const lw::PlayDataInfo& data);
    // Signals ended(); in synchronised play with the spot type "PAUSE" the root's programme
    // starts again.
    void end();

    // Unless a window exists: a new one, shown, whose task scene reads `taskJson` at the
    // rectangle's size. Answers the scene's root item, null when no window was made or its
    // scene has no root.
    QObject* buildWindow(const QString& taskJson);
    // Colours the task of the window, when there is one.
    void setWindowBackground(const QString& colour);
    // The window goes once its own events are done.
    void removeWindow();

signals:
    // For the schedule root, queued: a spot to play, a spot to end.
    void started();
    void ended();

private:
    PlayControl m_play;
    QQuickView* m_window = nullptr;
};
