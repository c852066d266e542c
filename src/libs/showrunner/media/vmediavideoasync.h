#pragma once

// The media node of an ordinary video outside synchronised play: the video's own end ends the
// play; a video still playing more than 500 ms after its planned end is ended by time, and
// its next restart asks the item for "restartTimeout" instead of "restart".

#include "media/vmediaselfdriven.h"

class VMediaVideoAsync : public VMediaSelfDriven {
    Q_OBJECT

public:
    VMediaVideoAsync(const SceneItemRef& item, lw::DispatchData* data, VObject* parent);
    ~VMediaVideoAsync() override;

    void restart() override;
    void checkOutTime() override;

    // The last play was ended by the grace time-out, not by the video's end.
    bool completedByTimeOut() const { return m_bCompleteTimeOut; }

public slots:
    void slotMediaPlayCompleted(QString name) override;

private:
    bool m_bCompleteTimeOut = false;
};
