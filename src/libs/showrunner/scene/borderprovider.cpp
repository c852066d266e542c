/*
 * Turns a border record into four edge tiles and their files. setModel stores the region size and
 * gap, parses the record and calls drawTiles. drawTiles paints a horizontal and a vertical tile
 * with the style's figure, or loads a picture for the custom style. It then derives the bottom and
 * left tiles by rotating those half a turn and saves each tile through genImageStore under a
 * random cache name. The paths stay valid until the next drawing setModel replaces them or the
 * destructor deletes the files.
 */
#include "scene/borderprovider.h"

#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <random>

#include <common/spdlogger.h>

#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/jsonserializer/model/solutionfiles.h"
#include "playerbase/utilities/playerpath.h"

namespace {

// Numeric values of the record's style field; drawTiles switches on them, and any other nonzero
// value leaves both tiles filled with background only.
enum BorderStyle {
    enNONE = 0,
    enCROSS = 1,
    enCIRCLE = 2,
    enTRIGNGLE = 3,
    enRECTANGLE = 4,
    enFILL_RECTANGLE = 5,
    enSELFSTYLE = 102,
};

// Alphabet for the 32-character random file names.
const char kNameCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kNameLength = 32;

QPixmap rotated(const QPixmap& pixmap, int degrees) {
    return pixmap.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
}

}  // namespace

BorderProvider::BorderProvider(QObject* parent) : QObject(parent) {}

BorderProvider::~BorderProvider() {
    LOG_INFO("BorderProvider::remove border image");
    // Only tiles that were stored have a path; an empty path means drawTiles never got past style
    // 0.
    for (const QString* path : {&m_pathTop, &m_pathBottom, &m_pathLeft, &m_pathRight}) {
        if (!path->isEmpty()) {
            QFile::remove(*path);
        }
    }
}

void BorderProvider::setModel(const QString& borderStr, int width, int height, int backWidth) {
    m_width = width;
    m_height = height;
    m_backWidth = backWidth;
    lw::Border border;
    lw::from_string(borderStr.toStdString(), border);
    m_border = border;
    drawTiles();
}

void BorderProvider::drawTiles() {
    const int w = m_border.width;
    const int d = m_backWidth;
    const int style = m_border.style;
    if (style == enNONE) {
        return;
    }
    const QColor background = QColor::fromString(QString::fromStdString(m_border.backgroundColor));
    const QColor foreground = QColor::fromString(QString::fromStdString(m_border.foregroundColor));

    // Figure tiles are one figure wide plus the gap d at both ends, so repeating them spaces
    // figures by 2*d: w=10, d=5 gives a 20x10 horizontal tile with the figure at x 5 to 15. The
    // filled style instead spans the whole region edge.
    QImage horizontal = style == enFILL_RECTANGLE ? QImage(m_width, w, QImage::Format_ARGB32)
                                                  : QImage(w + 2 * d, w, QImage::Format_ARGB32);
    QImage vertical = style == enFILL_RECTANGLE ? QImage(w, m_height, QImage::Format_ARGB32)
                                                : QImage(w, w + 2 * d, QImage::Format_ARGB32);
    horizontal.fill(background);
    vertical.fill(background);

    QPixmap picture;
    {
        QPainter top(&horizontal);
        QPainter side(&vertical);
        for (QPainter* painter : {&top, &side}) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QBrush(foreground, Qt::SolidPattern));
        }
        switch (style) {
            case enCROSS: {
                LOG_DEBUG("enCROSS :{}", w);
                // The cross is a plus sign over the w-by-w square with arms a third wide: for w=9
                // both arms run from 3 to 6.
                const double e = w / 3.0;
                const double g = 2.0 * w / 3.0;
                const QPolygonF cross({{e, 0},
                                       {g, 0},
                                       {g, e},
                                       {double(w), e},
                                       {double(w), g},
                                       {g, g},
                                       {g, double(w)},
                                       {e, double(w)},
                                       {e, g},
                                       {0, g},
                                       {0, e},
                                       {e, e}});
                top.drawPolygon(cross.translated(d, 0));
                side.drawPolygon(cross.translated(0, d));
                break;
            }
            case enCIRCLE: {
                // The circle is shifted by a tenth of w rather than by the gap d: w=20 puts it at
                // x 2 on the top tile.
                const int offset = static_cast<int>(w / 10.0f);
                top.drawEllipse(offset, 0, w, w);
                side.drawEllipse(0, offset, w, w);
                break;
            }
            case enTRIGNGLE:
                top.drawPolygon(QPolygonF(
                    {{double(d), 0}, {double(d + w), 0}, {double(d + w / 2), double(w)}}));
                side.drawPolygon(QPolygonF(
                    {{0, double(d + w / 2)}, {double(w), double(d)}, {double(w), double(d + w)}}));
                break;
            case enRECTANGLE:
                top.drawRect(d, 0, w, w);
                side.drawRect(0, d, w, w);
                break;
            case enFILL_RECTANGLE:
                // Foreground covers the first half of the edge length and the rest stays
                // background.
                top.drawRect(0, 0, m_width / 2, w);
                side.drawRect(0, 0, w, m_height / 2);
                break;
            case enSELFSTYLE: {
                LOG_DEBUG("enSELFSTYLE :{}", m_border.borderSource);
                // A picture named by the solution: a regular file within a solution file's
                // size, so that a FIFO or a device in its place can't hold the drawing up.
                std::string bytes;
                if (lw::readRegularFile(m_border.borderSource,
                                        static_cast<std::size_t>(lw::kMaxSolutionFileBytes),
                                        "border picture", bytes)) {
                    picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                         static_cast<int>(bytes.size()));
                } else {
                    LOG_ERROR("BaseWidget::initBorderSet()------------------load image failed");
                }
                break;
            }
            default:
                break;
        }
    }

    if (style == enSELFSTYLE) {
        // The picture keeps its width but is squeezed to the border width w, and the right tile is
        // that strip turned a quarter turn clockwise.
        m_pixmapTop =
            picture.scaled(picture.width(), w, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        m_pathTop = genImageStore(m_pixmapTop);
        m_pixmapRight = rotated(m_pixmapTop, 90);
    } else {
        m_pixmapTop = QPixmap::fromImage(horizontal);
        m_pathTop = genImageStore(m_pixmapTop);
        m_pixmapRight = QPixmap::fromImage(vertical);
    }
    m_pathRight = genImageStore(m_pixmapRight);
    // Bottom and left are half-turns of top and right, so a directed figure such as the triangle
    // points into the region on every edge.
    m_pixmapBottom = rotated(m_pixmapTop, 180);
    m_pathBottom = genImageStore(m_pixmapBottom);
    m_pixmapLeft = rotated(m_pixmapRight, 180);
    m_pathLeft = genImageStore(m_pixmapLeft);
}

QString BorderProvider::randomName() {
    // Seeded per call from the clock; a seed equal to the previous one is raised, and the
    // engine is mixed with a per-call draw so that two calls within a millisecond differ.
    const QDateTime now = QDateTime::currentDateTime();
    // Clock milliseconds narrowed to int by the cast; the value only feeds the seed.
    int seed = static_cast<int>(now.toSecsSinceEpoch() * 1000 + now.time().msec());
    if (seed == m_seed) {
        ++seed;
    }
    m_seed = seed;
    static std::random_device entropy;
    std::seed_seq sequence{static_cast<unsigned>(seed), entropy()};
    std::mt19937 engine(sequence);
    // Indices 0 to 61: the literal's size counts its terminating null, hence minus 2.
    std::uniform_int_distribution<int> pick(0, int(sizeof(kNameCharacters)) - 2);
    QString name;
    name.reserve(kNameLength);
    for (int i = 0; i < kNameLength; ++i) {
        name.append(QLatin1Char(kNameCharacters[pick(engine)]));
    }
    return name;
}

QString BorderProvider::genImageStore(const QPixmap& pixmap) {
    // The path is returned whether or not the save succeeds; the result is only logged.
    const QString path = PlayerPath::getInstance().getImageCachePath() + QLatin1Char('/') +
                         randomName() + QString::number(m_border.style) + QStringLiteral(".png");
    const bool result = pixmap.save(path, "PNG", 100);
    LOG_INFO("BorderProvider::genImageStore() result:{},path:{}", result, path.toStdString());
    return path;
}
