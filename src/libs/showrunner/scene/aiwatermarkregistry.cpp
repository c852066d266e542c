/*
 * Keeps a set of identifiers of shown AI pictures, plus an enabled flag and a position, and
 * derives shouldShowWatermark as "enabled and at least one picture shown". Each mutator updates
 * its state and emits change signals only for values that really changed. It then recomputes the
 * derived flag, which signals only when it flips.
 */
#include "scene/aiwatermarkregistry.h"

AiWatermarkRegistry::AiWatermarkRegistry(QObject* parent) : QObject(parent) {}

void AiWatermarkRegistry::configure(bool enabled, int position) {
    const bool enabledChange = enabled != m_enabled;
    const bool positionChange = position != m_position;
    m_enabled = enabled;
    m_position = position;
    if (enabledChange) {
        emit enabledChanged();
    }
    if (positionChange) {
        emit positionChanged();
    }
    updateShouldShowWatermark();
}

void AiWatermarkRegistry::showMedia(const QString& uuid) {
    if (uuid.isEmpty()) {
        return;
    }
    const auto before = m_shownMedia.size();
    m_shownMedia.insert(uuid);
    // An unchanged size after the insert means the identifier was already shown, so no signal is
    // sent.
    if (m_shownMedia.size() == before) {
        return;
    }
    emit activeCountChanged();
    updateShouldShowWatermark();
}

void AiWatermarkRegistry::hideMedia(const QString& uuid) {
    if (uuid.isEmpty() || m_shownMedia.isEmpty() || !m_shownMedia.remove(uuid)) {
        return;
    }
    emit activeCountChanged();
    updateShouldShowWatermark();
}

void AiWatermarkRegistry::reset() {
    const bool hadMedia = !m_shownMedia.isEmpty();
    m_shownMedia = QSet<QString>();
    if (hadMedia) {
        emit activeCountChanged();
    }
    updateShouldShowWatermark();
}

void AiWatermarkRegistry::updateShouldShowWatermark() {
    const bool show = m_enabled && !m_shownMedia.isEmpty();
    if (show != m_shouldShowWatermark) {
        m_shouldShowWatermark = show;
        emit shouldShowWatermarkChanged();
    }
}
