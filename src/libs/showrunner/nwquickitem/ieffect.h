#pragma once

// A transition drawn with the Qt painter: it reveals `pixmap` (the content, already scaled to
// width x height) according to the progress `percent`, 0 to 1.

#include <QPixmap>

class QPainter;

class IEffect {
public:
    virtual ~IEffect();

    virtual void paint(QPainter* painter) = 0;

    float percent() const { return m_percent; }
    void setPercent(float percent) { m_percent = percent; }
    int width() const { return m_width; }
    void setWidth(int width) { m_width = width; }
    int height() const { return m_height; }
    void setHeight(int height) { m_height = height; }
    const QPixmap& pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap& pixmap) { m_pixmap = pixmap; }

protected:
    IEffect() = default;

private:
    float m_percent = 0;
    int m_width = 0;
    int m_height = 0;
    QPixmap m_pixmap;
};
