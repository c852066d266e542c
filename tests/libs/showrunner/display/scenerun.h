#pragma once

// Runs the scene harness (scenehost) on a script and collects what it wrote: signals, results,
// log lines, watermark calls and failed commands.

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace scenetest {

struct SceneRun {
    int exitCode = -1;
    std::vector<QJsonObject> entries;
    QString standardError;

    // The signals `name` in order, from `from` (any sender when empty).
    std::vector<QJsonObject> signalsNamed(const QString& name, const QString& from = {}) const;
    // "from:signal:first argument" of every signal, in order.
    QStringList signalTrail() const;
    // The value of the result tagged `tag`; undefined when there is none.
    QJsonValue result(const QString& tag) const;
    bool logged(const QString& part) const;
    // The library's own log lines (the harness's --native-log), in order.
    QStringList nativeLog() const;
    // The watermark stand-in's calls as "showMedia:<uuid>".
    QStringList watermarkCalls() const;
    QStringList errors() const;
    // Qt warnings and critical messages, QML's among them.
    QStringList warnings() const;
};

// Where a run's pictures go: the folder named by KINORA_SCENE_GRABS when it is set (kept, for
// looking at them), else `temporary`.
QString grabFolder(const QString& temporary);

// Runs the fixture script `script` (a file of tests/fixtures/scene, or any file given by its
// absolute path) with the harness options and ${NAME} variables given, and the environment
// variables `environment` added to the harness's own.
SceneRun runScene(const QString& script, const QStringList& options,
                  const QMap<QString, QString>& variables,
                  const QMap<QString, QString>& environment = {});

// The pictures the picture scenes show: a 200x100 picture, red on its left half and blue on its
// right, and a 600x50 gradient from black to red, left to right.
void writeSplitStill(const QString& path);
void writeRedGradient(const QString& path);

// The pixels of `rect` brighter than a dark background in every channel (light text, mostly).
int lightPixels(const QImage& image, const QRect& rect);

// Whether `seen` is within `tolerance` of `expected` in each channel.
bool near(const QColor& seen, const QColor& expected, int tolerance);

// The rectangle a result tells as {"x", "y", "width", "height"}.
QRectF rectOf(const QJsonValue& value);

}  // namespace scenetest
