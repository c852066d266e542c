/*
 * Builds the media folder for the pictures script once per suite: a split still, a red gradient
 * and a looping two-frame GIF. It then runs scenehost with a watermark and checks what the script
 * reports. Each test reads results by tag from the shared run: grabbed images, media signals of
 * widgets 2005 and 2006, log lines and the watermark journal. The tests only read that run, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

#include "display/scenerun.h"

namespace {

using scenetest::near;
using scenetest::SceneRun;

// A GIF of two solid frames that loop, `delay` hundredths of a second each. The pixels are
// coded as plain LZW codes, a clear code before every pair so that codes stay 3 bits wide.
void writeTwoFrameGif(const QString& path, int size, QColor first, QColor second, int delay) {
    QByteArray gif("GIF89a");
    auto word = [&](int value) {
        gif.append(char(value & 0xff));
        gif.append(char((value >> 8) & 0xff));
    };
    word(size);
    word(size);
    gif.append(char(0x91));  // global colour table of 4 entries
    gif.append('\0');
    gif.append('\0');
    for (const QColor& c : {first, second, QColor(Qt::black), QColor(Qt::black)}) {
        gif.append(char(c.red()));
        gif.append(char(c.green()));
        gif.append(char(c.blue()));
    }
    gif.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    // The frame index doubles as the colour table index: frame 0 is all `first`, frame 1 all
    // `second`.
    for (int index : {0, 1}) {
        // Graphic control block carrying the frame delay, in hundredths of a second as the GIF
        // format counts it.
        gif.append("\x21\xf9\x04\x04", 4);
        word(delay);
        gif.append("\x00\x00", 2);
        // Image descriptor at the canvas origin covering the whole size x size canvas, with no
        // local colour table.
        gif.append(char(0x2c));
        word(0);
        word(0);
        word(size);
        word(size);
        gif.append('\0');
        // With a minimum code size of 2, the clear code is 4 and the end code 5, which the code
        // list below uses.
        gif.append(char(2));  // LZW minimum code size
        std::vector<int> codes;
        // For size 16, the 256 pixels give 128 triples of clear, index, index, so 384 codes before
        // the end code.
        for (int pixel = 0; pixel < size * size; pixel += 2) {
            codes.insert(codes.end(), {4, index, index});
        }
        codes.push_back(5);
        QByteArray data;
        std::uint32_t bits = 0;
        int count = 0;
        for (int code : codes) {
            // Codes are packed least significant bit first, as GIF requires; at most 10 bits are
            // ever pending, so 32 bits never overflow.
            bits |= std::uint32_t(code) << count;
            count += 3;
            while (count >= 8) {
                data.append(char(bits & 0xff));
                bits >>= 8;
                count -= 8;
            }
        }
        // The last partial byte carries the leftover bits: 385 codes of 3 bits are 1155 bits,
        // which make 144 full bytes plus one byte holding 3 bits.
        if (count > 0) {
            data.append(char(bits & 0xff));
        }
        // Data goes out in sub-blocks of at most 255 bytes, each preceded by its length; 145 bytes
        // make a single block.
        for (int at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            gif.append(char(block.size()));
            gif.append(block);
        }
        // A zero-length block ends the frame's data; 0x3b after both frames is the GIF trailer.
        gif.append('\0');
    }
    gif.append(char(0x3b));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gif);
}

// Shares one scenehost run and its temporary folder across all tests; both are created in
// SetUpTestSuite and deleted in TearDownTestSuite.
class ScenePictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        // A media folder whose name a URL glued from its path would cut short.
        const QString media = folder->filePath("media #1");
        QDir().mkpath(media);

        scenetest::writeSplitStill(media + "/still.png");

        scenetest::writeRedGradient(media + "/gradient.png");
        writeTwoFrameGif(media + "/anim.gif", 16, Qt::red, Qt::blue, 30);

        // OUT and MEDIA reach the script as --var values; OUT is the temporary folder unless
        // grabFolder redirects it.
        run = new SceneRun(scenetest::runScene(
            "pictures.jsonl", {"--watermark"},
            {{"OUT", scenetest::grabFolder(folder->path())}, {"MEDIA", media}}));
    }
    static void TearDownTestSuite() {
        delete run;
        delete folder;
    }
    // A grab result is a file path; a missing tag or unreadable file gives a null image, which the
    // tests assert against before reading pixels.
    static QImage grab(const char* tag) { return QImage(run->result(tag).toString()); }

    static QTemporaryDir* folder;
    static SceneRun* run;
};

QTemporaryDir* ScenePictureTest::folder = nullptr;
SceneRun* ScenePictureTest::run = nullptr;

TEST_F(ScenePictureTest, TheScriptRunsWithoutAFailedCommand) {
    EXPECT_EQ(run->exitCode, 0) << run->standardError.toStdString();
    EXPECT_TRUE(run->errors().isEmpty()) << run->errors().join("\n").toStdString();
    QStringList warnings = run->warnings();
    // removeAll returns how many entries it dropped, so exactly one such warning is allowed; any
    // other warning is left for the next check.
    EXPECT_EQ(warnings.removeAll("maybe pathIsNull"), 1);  // the missing file, logged as an error
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

TEST_F(ScenePictureTest, AStillPictureFillsItsWidget) {
    const QImage image = grab("grab");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(100, 150), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(300, 150), QColor(Qt::blue));
    // Corner pixels 2 px in keep the halves' colours, so the picture leaves no margin in its
    // widget.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(397, 297), QColor(Qt::blue));
}

TEST_F(ScenePictureTest, OriginalSizeAndOriginalRatioLetterbox) {
    const QImage image = grab("grab");
    for (const int left : {400, 800}) {
        // For the widgets at x 400 and 800, black above and below the picture with both halves in
        // the middle is the letterbox.
        EXPECT_EQ(image.pixelColor(left + 200, 50), QColor(Qt::black)) << left;
        EXPECT_EQ(image.pixelColor(left + 100, 200), QColor(Qt::red)) << left;
        EXPECT_EQ(image.pixelColor(left + 300, 200), QColor(Qt::blue)) << left;
        EXPECT_EQ(image.pixelColor(left + 200, 350), QColor(Qt::black)) << left;
    }
}

TEST_F(ScenePictureTest, AGifShowsItsFramesInTurn) {
    const QImage blue = grab("gifBlue");
    const QImage red = grab("gifRed");
    ASSERT_FALSE(blue.isNull());
    ASSERT_FALSE(red.isNull());
    EXPECT_EQ(blue.pixelColor(1300, 100), QColor(Qt::blue));
    EXPECT_EQ(red.pixelColor(1300, 100), QColor(Qt::red));
}

TEST_F(ScenePictureTest, AnHdmiInputShowsItsPlaceholderAndReportsOnce) {
    const QImage image = grab("grab");
    EXPECT_EQ(image.pixelColor(1405, 5), QColor("#EBF3FF"));
    int drawing = 0;
    // Counts pixels within 8 per channel of the accent colour in a 60 x 40 box; more than 50 of
    // the 2400 must match.
    for (int x = 1520; x < 1580; ++x) {
        for (int y = 80; y < 120; ++y) {
            drawing += near(image.pixelColor(x, y), QColor("#3689FD"), 8) ? 1 : 0;
        }
    }
    EXPECT_GT(drawing, 50);
    EXPECT_EQ(run->signalsNamed("baseMediaPrePared", "2005").size(), 1u);
    EXPECT_EQ(run->signalsNamed("baseMediaStart", "2005").size(), 1u);
}

TEST_F(ScenePictureTest, AMissingFileReportsPictureNotFound) {
    const auto errors = run->signalsNamed("baseMediaError", "2006");
    const auto warnings = run->signalsNamed("baseMediaWaringReport", "2006");
    ASSERT_EQ(errors.size(), 1u);
    ASSERT_EQ(warnings.size(), 1u);
    // The message is the first argument of each signal entry.
    EXPECT_EQ(errors[0].value("args").toArray().at(0).toString(), "picture not found");
    EXPECT_EQ(warnings[0].value("args").toArray().at(0).toString(), "picture not found");
    EXPECT_TRUE(run->logged("maybe pathIsNull"));
    EXPECT_TRUE(run->signalsNamed("baseMediaStart", "2006").empty());
}

TEST_F(ScenePictureTest, AFoldedPictureShowsContiguousSlicesInItsSegments) {
    const QImage image = grab("grab");
    // Segment i lies at y 600 + 100 i and shows the strip from x 200 i to 200 i + 200.
    for (int segment = 0; segment < 3; ++segment) {
        for (const int x : {1, 100, 198}) {
            const int stripX = segment * 200 + x;
            // The same formula as writeRedGradient, so this is the gradient's colour at strip x;
            // segment 1 at x 100 reads strip x 300, which gives red 127.
            const QColor expected(stripX * 255 / 599, 0, 0);
            EXPECT_TRUE(near(image.pixelColor(x, 625 + segment * 100), expected, 3))
                << "segment " << segment << " x " << x << " seen "
                << image.pixelColor(x, 625 + segment * 100).name().toStdString();
        }
    }
    // The strip itself is not shown where it was drawn.
    EXPECT_EQ(image.pixelColor(400, 625), QColor(Qt::black));
}

TEST_F(ScenePictureTest, TheWatermarkRegistrationKeepsOneUuid) {
    const QStringList calls = run->watermarkCalls();
    ASSERT_EQ(calls.size(), 4) << calls.join(" ").toStdString();
    // The UUID is everything after the first colon; 36 characters is the hyphenated text form.
    const QString uuid = calls.at(0).section(':', 1);
    EXPECT_EQ(uuid.size(), 36);
    EXPECT_EQ(calls, QStringList({"showMedia:" + uuid, "hideMedia:" + uuid, "showMedia:" + uuid,
                                  "hideMedia:" + uuid}));
}

}  // namespace
