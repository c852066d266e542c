#pragma once

// Paints an SVG file centred in the item and fitted to it with its aspect ratio kept.
// `source` takes a path or a "qrc:" URL (the "qrc" is dropped, leaving the resource path).

#include <QQuickPaintedItem>
#include <QSize>
#include <QString>

class QSvgRenderer;

class SvgImage : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)

public:
    explicit SvgImage(QQuickItem* parent = nullptr);

    QString source() const { return m_source; }
    // A text equal to the current source, or without ".svg", is logged and ignored. Otherwise
    // the text is stored with every "qrc" removed and that file is loaded.
    void setSource(const QString& source);

    void paint(QPainter* painter) override;

signals:
    void sourceChanged();

private:
    QSvgRenderer* m_renderer = nullptr;  // child object
    QString m_source;
    QSize m_defaultSize;
};
