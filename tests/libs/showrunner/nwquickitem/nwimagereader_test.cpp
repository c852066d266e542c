/*
 * Checks how NWImageReader picks a decode size from a picture file and a widget box. Each test
 * writes grey PNGs of chosen sizes into a temporary folder. calPictureSize reads the picture's
 * size, scales it until it covers the box with the aspect ratio kept, and stores the result in
 * nWidth and nHeight. If the picture cannot be read or is too small, it fails and logs instead.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "nwquickitem/nwimagereader.h"
#include "support/guiapp.h"
#include "support/logcapture.h"

namespace {

class NWImageReaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::ensureGuiApplication(); }

    // The file name carries the size, so pictures of different sizes do not overwrite each other.
    QString picture(int width, int height) {
        const QString path = folder.filePath(QString("picture-%1x%2.png").arg(width).arg(height));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::gray);
        image.save(path);
        return path;
    }

    // Deleted together with its files when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(NWImageReaderTest, TheDecodeSizeCoversTheBoxWithTheAspectRatioKept) {
    struct Case {
        QSize picture;
        QSize box;
        QSize decode;
    };
    // The scale is the larger of the width and height ratios. For 4000x3000 into 400x100 that is
    // 0.1, giving 400x300. Into 100x400 it is 400/3000, giving 533x400, with 533.3 becoming 533.
    // For 200x100 into 400x400 the picture is scaled up by 4 to 800x400.
    const Case cases[] = {
        {{4000, 3000}, {400, 100}, {400, 300}},
        {{4000, 3000}, {100, 400}, {533, 400}},
        {{200, 100}, {400, 400}, {800, 400}},
        {{2, 2}, {50, 30}, {50, 50}},
    };
    for (const Case& c : cases) {
        NWImageReader reader;
        reader.setSource(picture(c.picture.width(), c.picture.height()));
        reader.setWidgetWidth(c.box.width());
        reader.setWidgetHeight(c.box.height());
        ASSERT_TRUE(reader.calPictureSize());
        EXPECT_EQ(QSize(reader.nWidth(), reader.nHeight()), c.decode)
            << c.picture.width() << "x" << c.picture.height();
    }
}

TEST_F(NWImageReaderTest, PicturesBelowTwoPixelsAndUnreadableFilesAreRefused) {
    testsupport::LogCapture logs;
    NWImageReader reader;
    reader.setWidgetWidth(100);
    reader.setWidgetHeight(100);

    // A side of 1 pixel is refused even though the other side is 1000, and nWidth stays 0.
    reader.setSource(picture(1, 1000));
    EXPECT_FALSE(reader.calPictureSize());
    EXPECT_TRUE(logs.contains("calPictureSize,originwidth:1,originheight:1000,mabey picture's"));
    EXPECT_EQ(reader.nWidth(), 0);

    // A missing file fails too, and the reader's error string is logged.
    reader.setSource(folder.filePath("missing.png"));
    EXPECT_FALSE(reader.calPictureSize());
    EXPECT_TRUE(logs.contains("calPictureSize::errorString:"));
}

}  // namespace
