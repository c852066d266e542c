#pragma once

// A painted text item: one block of text drawn with the Qt painter, without antialiasing, for
// pixel-exact glyphs on LED screens. Three drawings: rich text laid out by a static text
// (wrapping as asked), the same layout without wrapping, and plain text drawn line by line
// with the item's own font, pixel size, colour and line height.
//
// QML only sets properties. Writing `nwText` repaints; writing any other property only stores
// the value, so callers set everything else first and the text last.

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>

class NWText : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString nwText READ nwText WRITE setNwText)
    Q_PROPERTY(int nwX READ nwX WRITE setNwX)
    Q_PROPERTY(double nwWidth READ nwWidth WRITE setNwWidth)
    Q_PROPERTY(double nwHeight READ nwHeight WRITE setNwHeight)
    Q_PROPERTY(
        VerticalAlignment nwVerticalAlignment READ nwVerticalAlignment WRITE setNwVerticalAlignment)
    Q_PROPERTY(QString nwBackgroundColor READ nwBackgroundColor WRITE setNwBackgroundColor)
    Q_PROPERTY(TextFormat nwTextFormat READ nwTextFormat WRITE setNwTextFormat)
    Q_PROPERTY(QFont nwFont READ nwFont WRITE setNwFont)
    Q_PROPERTY(QColor nwColor READ nwColor WRITE setNwColor)
    Q_PROPERTY(int nwLineHeight READ nwLineHeight WRITE setNwLineHeight)
    Q_PROPERTY(int nwPixelSize READ nwPixelSize WRITE setNwPixelSize)
    Q_PROPERTY(int nwWrapMode READ nwWrapMode WRITE setNwWrapMode)

public:
    enum VerticalAlignment : int { VerticalTop = 0, VerticalCentern = 1, VerticalButtom = 2 };
    Q_ENUM(VerticalAlignment)
    enum TextFormat : int { PlainText = 0, RichText = 1, OriginalPlainText = 2 };
    Q_ENUM(TextFormat)

    explicit NWText(QQuickItem* parent = nullptr);

    QString nwText() const { return m_text; }
    void setNwText(const QString& text);
    int nwX() const { return m_x; }
    void setNwX(int x) { m_x = x; }
    double nwWidth() const { return m_width; }
    void setNwWidth(double width) { m_width = width; }
    double nwHeight() const { return m_height; }
    void setNwHeight(double height) { m_height = height; }
    VerticalAlignment nwVerticalAlignment() const { return m_verticalAlignment; }
    void setNwVerticalAlignment(VerticalAlignment alignment) { m_verticalAlignment = alignment; }
    QString nwBackgroundColor() const { return m_backgroundColor; }
    void setNwBackgroundColor(const QString& color) { m_backgroundColor = color; }
    // Any number is kept: values other than the three formats draw as PlainText.
    TextFormat nwTextFormat() const { return m_textFormat; }
    void setNwTextFormat(TextFormat format) { m_textFormat = format; }
    QFont nwFont() const { return m_font; }
    void setNwFont(const QFont& font) { m_font = font; }
    QColor nwColor() const { return m_color; }
    void setNwColor(const QColor& color) { m_color = color; }
    int nwLineHeight() const { return m_lineHeight; }
    void setNwLineHeight(int lineHeight) { m_lineHeight = lineHeight; }
    int nwPixelSize() const { return m_pixelSize; }
    void setNwPixelSize(int pixelSize) { m_pixelSize = pixelSize; }
    // For RichText: 0 wraps anywhere, any other value does not wrap.
    int nwWrapMode() const { return m_wrapMode; }
    void setNwWrapMode(int wrapMode) { m_wrapMode = wrapMode; }

    void paint(QPainter* painter) override;

private:
    void paintStaticText(QPainter* painter, bool wrap);
    void paintOriginalPlainText(QPainter* painter);
    int areaWidth() const { return static_cast<int>(m_width); }
    int areaHeight() const { return static_cast<int>(m_height); }

    QString m_text;
    int m_x = 0;
    double m_width = 0;
    double m_height = 0;
    VerticalAlignment m_verticalAlignment = VerticalTop;
    QString m_backgroundColor;
    TextFormat m_textFormat = RichText;
    QFont m_font;
    QColor m_color;
    int m_lineHeight = 0;
    int m_pixelSize = 0;
    int m_wrapMode = 0;
};
