/*
 * Computes a cover size for a picture from its file header through QImageReader, without decoding
 * the pixels, and stores it in nWidth and nHeight.
 */
#include "nwquickitem/nwimagereader.h"

#include <QImageReader>

#include <common/spdlogger.h>

NWImageReader::NWImageReader(QObject* parent) : QObject(parent) {}

bool NWImageReader::calPictureSize() {
    LOG_DEBUG("NWImageReader::calPictureSize:{}", m_source.toStdString());
    QImageReader reader(m_source);
    if (!reader.canRead()) {
        LOG_ERROR("calPictureSize::errorString:{}", reader.errorString().toStdString());
        return false;
    }
    const QSize origin = reader.size();
    // A size below 2 in either direction counts as corrupt, and that includes the invalid size the
    // reader gives when the header holds none.
    if (origin.width() < 2 || origin.height() < 2) {
        LOG_ERROR(
            "calPictureSize,originwidth:{},originheight:{},mabey picture's data is corrupted! "
            "errorString:{}",
            origin.width(), origin.height(), reader.errorString().toStdString());
        return false;
    }
    // Worked: a 400x200 picture in a 100x100 box gives 200x100, where the height fills the box and
    // the width overflows it.
    const QSize target =
        origin.scaled(m_widgetWidth, m_widgetHeight, Qt::KeepAspectRatioByExpanding);
    m_nWidth = target.width();
    m_nHeight = target.height();
    LOG_DEBUG("NWImageReader::originwidth:{},originheight:{},targetWidth:{},targetnHeight:{}",
              origin.width(), origin.height(), m_nWidth, m_nHeight);
    return true;
}
