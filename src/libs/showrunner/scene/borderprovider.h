#pragma once

// Draws the tiles of a region's decorative border: one tile per edge (a figure with its gaps,
// a half bar or a picture strip), each stored as a PNG file in the image cache, which the
// border item of the scene repeats along the edges and scrolls round the region. The tile
// files of the latest setModel() are deleted when the provider goes.

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>

#include "playerbase/jsonserializer/model/borderrecords.h"

class BorderProvider : public QObject {
    Q_OBJECT

public:
    explicit BorderProvider(QObject* parent = nullptr);
    // Deletes the four tile files of the latest setModel().
    ~BorderProvider() override;

    // Draws and stores the four tiles of the border record `borderStr` (JSON text) for a
    // region of `width` by `height` pixels, with `backWidth` pixels of gap on each side of a
    // figure. Style 0 draws nothing and keeps the previous paths.
    Q_INVOKABLE void setModel(const QString& borderStr, int width, int height, int backWidth);
    Q_INVOKABLE QString getImagePathTop() const { return m_pathTop; }
    Q_INVOKABLE QString getImagePathBottom() const { return m_pathBottom; }
    Q_INVOKABLE QString getImagePathLeft() const { return m_pathLeft; }
    Q_INVOKABLE QString getImagePathRight() const { return m_pathRight; }

private:
    void drawTiles();
    // Saves `pixmap` as a fresh PNG file in the image cache and answers its path.
    QString genImageStore(const QPixmap& pixmap);
    QString randomName();

    int m_seed = 0;
    int m_width = 0;
    int m_height = 0;
    int m_backWidth = 0;
    lw::Border m_border;
    QString m_pathTop;
    QString m_pathBottom;
    QString m_pathLeft;
    QString m_pathRight;
    QPixmap m_pixmapTop;
    QPixmap m_pixmapBottom;
    QPixmap m_pixmapLeft;
    QPixmap m_pixmapRight;
};
