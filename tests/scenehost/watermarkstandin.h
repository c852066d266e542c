#pragma once

// Stands in for the player's watermark registry: the scene reads `shouldShowWatermark` and
// `position` (a script sets them) and the picture widget's show and hide calls are journalled.

#include <QObject>
#include <QString>

class Journal;

class WatermarkStandIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shouldShowWatermark READ shouldShowWatermark WRITE setShouldShowWatermark NOTIFY
                   shouldShowWatermarkChanged)
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY positionChanged)

public:
    explicit WatermarkStandIn(Journal* journal, QObject* parent = nullptr);

    bool shouldShowWatermark() const { return m_show; }
    void setShouldShowWatermark(bool show);
    int position() const { return m_position; }
    void setPosition(int position);

    Q_INVOKABLE void showMedia(const QString& uuid);
    Q_INVOKABLE void hideMedia(const QString& uuid);

signals:
    void shouldShowWatermarkChanged();
    void positionChanged();

private:
    Journal* m_journal;
    bool m_show = false;
    int m_position = 0;
};
