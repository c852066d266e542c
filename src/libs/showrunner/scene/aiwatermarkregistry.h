#pragma once

// Whether the preview shows the watermark of AI-generated pictures: wanted (enabled) in a
// corner (position) by the plan file, while some AI-generated picture is shown. Belongs to the
// GUI thread.

#include <QObject>
#include <QSet>
#include <QString>

#include "showrunner/showrunner_global.h"

class SHOWRUNNER_EXPORT AiWatermarkRegistry : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(int position READ position NOTIFY positionChanged)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY activeCountChanged)
    Q_PROPERTY(bool shouldShowWatermark READ shouldShowWatermark NOTIFY shouldShowWatermarkChanged)

public:
    explicit AiWatermarkRegistry(QObject* parent = nullptr);

    Q_INVOKABLE void configure(bool enabled, int position);
    // A picture with this identifier is shown / hidden; empty and repeated identifiers change
    // nothing.
    Q_INVOKABLE void showMedia(const QString& uuid);
    Q_INVOKABLE void hideMedia(const QString& uuid);
    // Forgets every shown picture; enabled and position stay.
    Q_INVOKABLE void reset();

    bool enabled() const { return m_enabled; }
    int position() const { return m_position; }
    int activeCount() const { return static_cast<int>(m_shownMedia.size()); }
    bool shouldShowWatermark() const { return m_shouldShowWatermark; }

signals:
    void enabledChanged();
    void positionChanged();
    void activeCountChanged();
    void shouldShowWatermarkChanged();

private:
    void updateShouldShowWatermark();

    bool m_enabled = false;
    int m_position = 0;
    bool m_shouldShowWatermark = false;
    QSet<QString> m_shownMedia;
};
