#pragma once

// What the display tests share: the GUI application on the test's own X server, the
// registered QML types, grabs that wait for a picture, and pixel checks.

#include <cstdlib>
#include <functional>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QTest>

#include <mdk/player.h>

#include "scene/qmltypes.h"
#include "support/guiapp.h"

namespace displaytest {

inline void setUpDisplay() {
    testsupport::ensureGuiApplication();
    registerShowrunnerQmlTypes();
    mdk::setGlobalOption("ao", "null");
}

// Whether `actual` is within `tolerance` of `expected` in each channel.
inline bool near(QRgb actual, QColor expected, int tolerance = 60) {
    return std::abs(qRed(actual) - expected.red()) <= tolerance &&
           std::abs(qGreen(actual) - expected.green()) <= tolerance &&
           std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

// Grabs `window` until `wanted` holds for the picture (at most `timeoutMs`); the last grab is
// saved as <name>.png in $KINORA_SAVE_GRABS when that is set.
inline QImage grabUntil(QQuickWindow& window, const char* name,
                        const std::function<bool(const QImage&)>& wanted, int timeoutMs = 15000) {
    QImage image;
    (void)QTest::qWaitFor(
        [&] {
            image = window.grabWindow();
            return !image.isNull() && wanted(image);
        },
        timeoutMs);
    if (const char* folder = std::getenv("KINORA_SAVE_GRABS")) {
        image.save(QDir(folder).filePath(QString(name) + ".png"));
    }
    return image;
}

}  // namespace displaytest
