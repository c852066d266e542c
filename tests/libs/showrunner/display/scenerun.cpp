/*
 * Runs the scenehost program on a scene script and collects each JSON object it prints on standard
 * output, one per line, into SceneRun::entries. SceneRun's query methods all scan those entries in
 * print order and filter on the "event" field. Their event kinds are signal, result, log, journal
 * and error. runScene is the only producer of a SceneRun. The other functions write fixture images
 * and compare colours and rectangles for the tests.
 */
#include "scenerun.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QProcess>

#include <cstdlib>

namespace scenetest {

// An empty `from` matches any sender; otherwise the sender must match exactly.
std::vector<QJsonObject> SceneRun::signalsNamed(const QString& name, const QString& from) const {
    std::vector<QJsonObject> found;
    for (const QJsonObject& entry : entries) {
        if (entry.value("event") == "signal" && entry.value("signal") == name &&
            (from.isEmpty() || entry.value("from") == from)) {
            found.push_back(entry);
        }
    }
    return found;
}

// Each signal becomes "sender:name:first argument", ending in a bare colon when there are no
// arguments.
QStringList SceneRun::signalTrail() const {
    QStringList trail;
    for (const QJsonObject& entry : entries) {
        if (entry.value("event") == "signal") {
            const QJsonArray args = entry.value("args").toArray();
            trail.append(entry.value("from").toString() + ":" + entry.value("signal").toString() +
                         ":" + (args.isEmpty() ? QString() : args.at(0).toVariant().toString()));
        }
    }
    return trail;
}

// The first result with the tag wins. With none it returns Undefined, which reads as an empty
// string, false or 0 in the tests.
QJsonValue SceneRun::result(const QString& tag) const {
    for (const QJsonObject& entry : entries) {
        if (entry.value("event") == "result" && entry.value("tag") == tag) {
            return entry.value("value");
        }
    }
    return QJsonValue(QJsonValue::Undefined);
}

// Matches a substring of any log entry, whatever its level.
bool SceneRun::logged(const QString& part) const {
    for (const QJsonObject& entry : entries) {
        if (entry.value("event") == "log" && entry.value("text").toString().contains(part)) {
            return true;
        }
    }
    return false;
}

QStringList SceneRun::nativeLog() const {
    QStringList lines;
    for (const QJsonObject& entry : entries) {
        if (entry.value("event") == "log" && entry.value("level") == "native") {
            lines.append(entry.value("text").toString());
        }
    }
    return lines;
}

// Each journal entry becomes "call:first argument", in the order printed.
QStringList SceneRun::watermarkCalls() const {
    QStringList calls;
    for (const QJsonObject& entry : entries) {
        if (entry.value("event") == "journal") {
            calls.append(entry.value("call").toString() + ":" +
                         entry.value("args").toArray().at(0).toString());
        }
    }
    return calls;
}

// Each error is prefixed by its script line; an entry without a line shows 0.
QStringList SceneRun::errors() const {
    QStringList errors;
    for (const QJsonObject& entry : entries) {
        if (entry.value("event") == "error") {
            errors.append(QString::number(entry.value("line").toInt()) + ": " +
                          entry.value("text").toString());
        }
    }
    return errors;
}

QStringList SceneRun::warnings() const {
    QStringList warnings;
    for (const QJsonObject& entry : entries) {
        const QString level = entry.value("level").toString();
        // Critical messages count as warnings too.
        if (entry.value("event") == "log" && (level == "warning" || level == "critical")) {
            warnings.append(entry.value("text").toString());
        }
    }
    return warnings;
}

// Setting KINORA_SCENE_GRABS keeps grabs in that folder, created if needed, instead of the
// temporary one that is deleted after the suite.
QString grabFolder(const QString& temporary) {
    const QString kept = qEnvironmentVariable("KINORA_SCENE_GRABS");
    if (kept.isEmpty()) {
        return temporary;
    }
    QDir().mkpath(kept);
    return kept;
}

SceneRun runScene(const QString& script, const QStringList& options,
                  const QMap<QString, QString>& variables,
                  const QMap<QString, QString>& environment) {
    QStringList arguments = options;
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        // Each variable becomes --var key=value, in key order since QMap is sorted.
        arguments << "--var" << it.key() + "=" + it.value();
    }
    // Relative script names resolve inside the fixtures' scene folder.
    arguments << (QDir::isAbsolutePath(script)
                      ? script
                      : QStringLiteral(KINORA_FIXTURES_DIR "/scene/") + script);

    QProcess process;
    // The child gets the whole system environment; entries in `environment` add to it or override
    // it.
    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
        processEnvironment.insert(it.key(), it.value());
    }
    process.setProcessEnvironment(processEnvironment);
    process.start(QStringLiteral(SCENEHOST_PATH), arguments);
    SceneRun run;
    // Waits up to 180000 ms, three minutes. On a timeout the process is killed and the run is
    // returned with no entries and that message as its standard error.
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        run.standardError = "scenehost did not finish";
        return run;
    }
    run.exitCode = process.exitCode();
    run.standardError = QString::fromUtf8(process.readAllStandardError());
    // Lines that are not a JSON object, such as the empty text after the final newline, are
    // skipped.
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QJsonDocument document = QJsonDocument::fromJson(line);
        if (document.isObject()) {
            run.entries.push_back(document.object());
        }
    }
    return run;
}

// 200 x 100, the left 100 x 100 red and the right half blue.
void writeSplitStill(const QString& path) {
    QImage still(200, 100, QImage::Format_RGB32);
    still.fill(Qt::blue);
    QPainter(&still).fillRect(0, 0, 100, 100, Qt::red);
    still.save(path);
}

// Both edges of the rectangle are included; a pixel counts only when all three channels exceed
// 160.
int lightPixels(const QImage& image, const QRect& rect) {
    int count = 0;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 160 && c.green() > 160 && c.blue() > 160 ? 1 : 0;
        }
    }
    return count;
}

// Each channel may differ by at most `tolerance`; alpha is not compared.
bool near(const QColor& seen, const QColor& expected, int tolerance) {
    return std::abs(seen.red() - expected.red()) <= tolerance &&
           std::abs(seen.green() - expected.green()) <= tolerance &&
           std::abs(seen.blue() - expected.blue()) <= tolerance;
}

// Missing keys read as 0, so an undefined result gives an empty rectangle at the origin.
QRectF rectOf(const QJsonValue& value) {
    const QJsonObject r = value.toObject();
    return QRectF(r.value("x").toDouble(), r.value("y").toDouble(), r.value("width").toDouble(),
                  r.value("height").toDouble());
}

void writeRedGradient(const QString& path) {
    QImage gradient(600, 50, QImage::Format_RGB32);
    for (int x = 0; x < 600; ++x) {
        for (int y = 0; y < 50; ++y) {
            // Red climbs from 0 at x 0 to 255 at x 599 with integer division; x 300 gives 127.
            gradient.setPixelColor(x, y, QColor(x * 255 / 599, 0, 0));
        }
    }
    gradient.save(path);
}

}  // namespace scenetest
