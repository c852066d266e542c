/*
 * Keeps the two registry properties a script sets, emitting each change signal only when the value
 * really changes, and writes every showMedia and hideMedia call with its uuid to the journal.
 */
#include "watermarkstandin.h"

#include <QJsonArray>

#include "journal.h"

WatermarkStandIn::WatermarkStandIn(Journal* journal, QObject* parent)
    : QObject(parent), m_journal(journal) {}

void WatermarkStandIn::setShouldShowWatermark(bool show) {
    // Setting the same value again emits nothing, so a scene bound to the property does not
    // re-evaluate.
    if (m_show != show) {
        m_show = show;
        emit shouldShowWatermarkChanged();
    }
}

void WatermarkStandIn::setPosition(int position) {
    if (m_position != position) {
        m_position = position;
        emit positionChanged();
    }
}

void WatermarkStandIn::showMedia(const QString& uuid) {
    m_journal->call(QStringLiteral("showMedia"), {uuid});
}

void WatermarkStandIn::hideMedia(const QString& uuid) {
    m_journal->call(QStringLiteral("hideMedia"), {uuid});
}
