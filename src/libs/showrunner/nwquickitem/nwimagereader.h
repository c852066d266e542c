#pragma once

// Reads a picture file's header and computes the size at which the picture should be decoded
// to cover a widget box: the picture's aspect ratio kept, as large as the box in one direction
// and at least as large in the other. QML writes `source`, `widgetWidth` and `widgetHeight`,
// calls calPictureSize() and reads `nWidth` and `nHeight`.

#include <QObject>
#include <QString>

class NWImageReader : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource)
    Q_PROPERTY(int nHeight READ nHeight WRITE setNHeight)
    Q_PROPERTY(int nWidth READ nWidth WRITE setNWidth)
    Q_PROPERTY(int widgetWidth READ widgetWidth WRITE setWidgetWidth)
    Q_PROPERTY(int widgetHeight READ widgetHeight WRITE setWidgetHeight)

public:
    explicit NWImageReader(QObject* parent = nullptr);

    // A file path, not a URL.
    QString source() const { return m_source; }
    void setSource(const QString& source) { m_source = source; }
    int nWidth() const { return m_nWidth; }
    void setNWidth(int width) { m_nWidth = width; }
    int nHeight() const { return m_nHeight; }
    void setNHeight(int height) { m_nHeight = height; }
    int widgetWidth() const { return m_widgetWidth; }
    void setWidgetWidth(int width) { m_widgetWidth = width; }
    int widgetHeight() const { return m_widgetHeight; }
    void setWidgetHeight(int height) { m_widgetHeight = height; }

    // Computes nWidth and nHeight from the header of `source`. False, with an error logged and
    // the outputs unchanged, when the file cannot be read or the picture is narrower or lower
    // than 2 pixels.
    Q_INVOKABLE bool calPictureSize();

private:
    QString m_source;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_widgetWidth = 0;
    int m_widgetHeight = 0;
};
