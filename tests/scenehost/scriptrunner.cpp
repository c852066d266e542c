/*
 * Executes a test script line by line against a loaded QQuickView. run parses each non-comment
 * line as a JSON object, and runLine dispatches on its "cmd" to a handler. The handlers resolve
 * targets, invoke methods, read or write properties, synthesise input, grab pixels or drive a
 * schedule tree, and they report results and failures through the Journal. All commands run on the
 * calling thread, which must keep the scene alive itself: waits are loops of processEvents and
 * short sleeps rather than a nested event loop. Frame tracing and frame statistics hook the
 * window's frame signals, which may be emitted on the render thread, with direct connections and
 * share mutex-guarded state with this thread. Between schedule and unschedule a VSchedule lives on
 * a QThread of its own, and the destructor tears down any that is still running.
 */
#include "scriptrunner.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QQmlContext>
#include <QQuickItem>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "base/globalplayercfg.h"
#include "base/postedwork.h"
#include "journal.h"
#include "nwquickitem/programbarinfo.h"
#include "playerbase/settings/playersettings.h"
#include "scene/qmlcallqtcommon.h"
#include "signalrelay.h"
#include "tree/vschedule.h"
#include "watermarkstandin.h"

namespace {

// Converts a value that was read or returned into JSON for the journal. JS values go through their
// variant form, and objects become their objectName, or null for a null pointer. User types that
// convert to text become that text. Anything QJsonValue cannot represent but that converts to a
// string, such as a QColor, becomes that string instead of null.
QJsonValue toJson(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QJSValue>()) {
        return QJsonValue::fromVariant(value.value<QJSValue>().toVariant());
    }
    if (value.metaType() == QMetaType::fromType<QObject*>()) {
        const auto* object = value.value<QObject*>();
        return object ? QJsonValue(object->objectName()) : QJsonValue();
    }
    if (value.canConvert<QString>() && value.metaType().id() >= QMetaType::User) {
        return value.toString();
    }
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isNull() && value.isValid() && value.canConvert<QString>()) {
        return value.toString();  // colours, URLs and the like
    }
    return json;
}

// An absent or unknown button name falls back to the left button.
Qt::MouseButton buttonOf(const QJsonObject& command) {
    const QString name = command.value("button").toString("left");
    if (name == "right") {
        return Qt::RightButton;
    }
    if (name == "middle") {
        return Qt::MiddleButton;
    }
    return Qt::LeftButton;
}

}  // namespace

ScriptRunner::ScriptRunner(QQuickView* view, Journal* journal, WatermarkStandIn* registry,
                           QMap<QString, QString> variables)
    : m_view(view), m_journal(journal), m_registry(registry), m_variables(std::move(variables)) {}

// Attaches the journal relay to `item` and, through the callback, to each item it announces. This
// repeats recursively, so signals of dynamically created children are journaled too. The child is
// looked up by object name anywhere below the announcer, and a name that matches nothing is
// dropped without an error.
void ScriptRunner::watch(QObject* item, bool isRoot) {
    SignalRelay::attach(item, isRoot, m_journal, [this](QObject* parent, const QString& name) {
        // The new item lies somewhere below the item that announced it.
        QObject* child = parent->findChild<QObject*>(name);
        if (child != nullptr) {
            watch(child, false);
        }
    });
}

// Replaces each "${NAME}" with its --var value, so with clip=a.mp4 the text "${clip}.png" becomes
// "a.mp4.png". Placeholders without a variable stay as they are.
QString ScriptRunner::substitute(const QString& text) const {
    QString out = text;
    for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it) {
        out.replace("${" + it.key() + "}", it.value());
    }
    return out;
}

// Three names map to fixed objects. Any other target is walked part by part from the root item,
// and each part is looked up by object name below the current object, then below the window's
// content item, then as an id in the current object's QML context. A part equal to the root's own
// object name is skipped while still at the root, so a target naming the root yields the root, and
// an empty target also returns the root.
QObject* ScriptRunner::resolve(const QString& target) const {
    if (target == "view") {
        return m_view;
    }
    if (target == "ProgramBarInfo") {
        return ProgramBarInfo::getInstance();
    }
    if (target == "aiWatermarkRegistry") {
        return m_registry;
    }
    QObject* current = m_view->rootObject();
    for (const QString& part : target.split('/', Qt::SkipEmptyParts)) {
        if (current == nullptr) {
            return nullptr;
        }
        if (part == current->objectName() && current == m_view->rootObject()) {
            continue;
        }
        QObject* next = current->findChild<QObject*>(part);
        if (next == nullptr) {
            // Popups and their items hang below the window's overlay, not below the root.
            next = m_view->contentItem()->findChild<QObject*>(part);
        }
        if (next == nullptr) {
            // Items without an object name by their id in the file that made `current`.
            if (const QQmlContext* context = qmlContext(current)) {
                next = context->objectForName(part);
            }
        }
        // A failed lookup leaves null here, which the next part returns at once and the last part
        // returns as the result.
        current = next;
    }
    return current;
}

// Turns a JSON argument into a QVariant. {"$json": V} becomes V's compact text with variables
// substituted, so {"$json":{"a":1}} becomes the string {"a":1}. Plain strings are substituted, and
// numbers, booleans, arrays and objects pass through toVariant.
QVariant ScriptRunner::argument(const QJsonValue& value) const {
    if (value.isObject() && value.toObject().size() == 1 && value.toObject().contains("$json")) {
        const QJsonValue inner = value.toObject().value("$json");
        const QByteArray text =
            inner.isArray() ? QJsonDocument(inner.toArray()).toJson(QJsonDocument::Compact)
                            : QJsonDocument(inner.toObject()).toJson(QJsonDocument::Compact);
        return substitute(QString::fromUtf8(text));
    }
    if (value.isString()) {
        return substitute(value.toString());
    }
    return value.toVariant();
}

// Reported line numbers are one-based positions in the script that count skipped lines, so errors
// point at the file's own lines. A line that is not a JSON object is journaled as an error and the
// script goes on; only quit stops it early.
void ScriptRunner::run(const QStringList& lines) {
    for (int i = 0; i < lines.size(); ++i) {
        const QString text = lines.at(i).trimmed();
        if (text.isEmpty() || text.startsWith('#') || text.startsWith("//")) {
            continue;
        }
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
        if (!document.isObject()) {
            m_journal->error(i + 1, "not a JSON object: " + parseError.errorString());
            continue;
        }
        if (!runLine(i + 1, document.object())) {
            return;
        }
        // Lets the scene react to each command before the next one runs, so consecutive commands
        // act on a scene that has handled the previous one's posted events.
        QCoreApplication::processEvents();
    }
}

// Returns false only for quit. Every other command returns true, including failing and unknown
// ones, so the script continues and its failures are left in the journal's error count.
bool ScriptRunner::runLine(int line, const QJsonObject& command) {
    const QString cmd = command.value("cmd").toString();
    if (cmd == "call") {
        call(line, command);
    } else if (cmd == "set") {
        setProperty(line, command);
    } else if (cmd == "get") {
        getProperty(line, command);
    } else if (cmd == "machineType") {
        // The setting commands write straight into the player's singletons and journal no result.
        GlobalPlayerCfg::instance().setMachineType(command.value("value").toString().toStdString());
    } else if (cmd == "language") {
        PlayerSettings::getInstance().setLanguage(command.value("value").toString());
    } else if (cmd == "sync") {
        GlobalPlayerCfg::instance().setSyncPlay(command.value("value").toBool());
    } else if (cmd == "overLength") {
        GlobalPlayerCfg::instance().setIsOverLength(command.value("value").toBool());
    } else if (cmd == "rightMenu") {
        QmlCallQtCommon::setRightMenuContent(command.value("value").toString().toStdString());
    } else if (cmd == "rect") {
        itemRect(line, command);
    } else if (cmd == "click" || cmd == "press" || cmd == "release" || cmd == "move" ||
               cmd == "hover") {
        mouse(line, command, cmd);
    } else if (cmd == "key") {
        key(line, command);
    } else if (cmd == "wait") {
        spin(command.value("ms").toInt());
    } else if (cmd == "waitFor") {
        waitFor(line, command);
    } else if (cmd == "waitPixel") {
        waitPixel(line, command);
    } else if (cmd == "watchPixel") {
        watchPixel(line, command);
    } else if (cmd == "waitClock") {
        waitClock(command);
    } else if (cmd == "grab") {
        grab(line, command);
    } else if (cmd == "trace") {
        trace(line, command);
    } else if (cmd == "frameStats") {
        frameStats(line, command);
    } else if (cmd == "destroy") {
        QObject* target = resolve(command.value("target").toString());
        if (target == nullptr) {
            m_journal->error(line, "no such target: " + command.value("target").toString());
        } else {
            // deleteLater followed by delivering deferred deletions deletes the object now, on
            // this thread, before the next command runs.
            target->deleteLater();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    } else if (cmd == "schedule") {
        schedule(line, command);
    } else if (cmd == "unschedule") {
        unschedule();
    } else if (cmd == "quit") {
        return false;
    } else {
        m_journal->error(line, "unknown command: " + cmd);
    }
    return true;
}

// Finds the method by name and argument count, searching from the last meta-method backwards, so a
// most-derived declaration wins over an inherited one of the same shape. Overloads with equal
// counts cannot be told apart. Each argument is converted to its parameter's type, or passed as a
// QVariant when the parameter is one. The return value lands in a QVariant for toJson, and a void
// method yields null.
void ScriptRunner::call(int line, const QJsonObject& command) {
    const QString targetName = command.value("target").toString("rootqml");
    QObject* target = resolve(targetName);
    if (target == nullptr) {
        m_journal->error(line, "no such target: " + targetName);
        return;
    }
    const QByteArray name = command.value("fn").toString().toUtf8();
    const QJsonArray args = command.value("args").toArray();
    // invoke takes at most ten generic arguments, so longer lists are refused before any lookup.
    if (args.size() > 10) {
        m_journal->error(line, "at most 10 arguments");
        return;
    }
    const QMetaObject* meta = target->metaObject();
    QMetaMethod method;
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod candidate = meta->method(i);
        if (candidate.name() == name && candidate.parameterCount() == args.size()) {
            method = candidate;
            break;
        }
    }
    if (!method.isValid()) {
        m_journal->error(line, "no function " + QString::fromUtf8(name) + " with " +
                                   QString::number(args.size()) + " arguments on " + targetName);
        return;
    }
    // values owns the converted arguments and must outlive invoke, because the generic arguments
    // only point into it. Unused slots stay default-constructed, which invoke treats as absent.
    QVariant values[10];
    QGenericArgument generic[10];
    for (int i = 0; i < args.size(); ++i) {
        QVariant value = argument(args.at(i));
        const QMetaType type = method.parameterMetaType(i);
        if (type != QMetaType::fromType<QVariant>()) {
            // If the conversion fails, Qt leaves a null value of the parameter type, and that is
            // what the method receives.
            value.convert(type);
            values[i] = value;
            generic[i] = QGenericArgument(type.name(), values[i].constData());
        } else {
            values[i] = value;
            generic[i] = QGenericArgument("QVariant", &values[i]);
        }
    }
    QVariant result;
    const QMetaType returnType = method.returnMetaType();
    QGenericReturnArgument returned;
    if (returnType == QMetaType::fromType<QVariant>()) {
        returned = QGenericReturnArgument("QVariant", &result);
    } else if (returnType.isValid() && returnType.id() != QMetaType::Void) {
        // A default-constructed value of the return type gives invoke storage to write into, so
        // the result comes back inside the variant without knowing its type at compile time.
        result = QVariant(returnType);
        returned = QGenericReturnArgument(returnType.name(), result.data());
    }
    // With a direct connection the method runs here and now, so the result is ready when invoke
    // returns.
    const bool ok = method.invoke(target, Qt::DirectConnection, returned, generic[0], generic[1],
                                  generic[2], generic[3], generic[4], generic[5], generic[6],
                                  generic[7], generic[8], generic[9]);
    if (!ok) {
        m_journal->error(line, "call failed: " + QString::fromUtf8(name));
        return;
    }
    m_journal->result(line, command.value("tag").toString(), toJson(result));
}

void ScriptRunner::setProperty(int line, const QJsonObject& command) {
    const QString targetName = command.value("target").toString("rootqml");
    QObject* target = resolve(targetName);
    const QByteArray name = command.value("prop").toString().toUtf8();
    // A null target and a refused write give the same error. QObject::setProperty also returns
    // false when it creates a dynamic property, so a name the object does not declare is reported
    // here even though the value is stored.
    if (target == nullptr ||
        !target->setProperty(name.constData(), argument(command.value("value")))) {
        m_journal->error(line, "cannot set " + QString::fromUtf8(name) + " on " + targetName);
    }
}

void ScriptRunner::getProperty(int line, const QJsonObject& command) {
    const QString targetName = command.value("target").toString("rootqml");
    QObject* target = resolve(targetName);
    if (target == nullptr) {
        m_journal->error(line, "no such target: " + targetName);
        return;
    }
    const QByteArray name = command.value("prop").toString().toUtf8();
    // An unknown property reads as an invalid variant, which toJson turns into null rather than an
    // error.
    m_journal->result(line, command.value("tag").toString(),
                      toJson(target->property(name.constData())));
}

void ScriptRunner::itemRect(int line, const QJsonObject& command) {
    const QString targetName = command.value("target").toString("rootqml");
    auto* item = qobject_cast<QQuickItem*>(resolve(targetName));
    if (item == nullptr) {
        m_journal->error(line, "no such item: " + targetName);
        return;
    }
    // Maps the item's own box into window coordinates, with its ancestors' transforms applied. An
    // unscaled 100x50 item at scene position (10,20) reports x 10, y 20, width 100 and height 50.
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    m_journal->result(
        line, command.value("tag").toString(),
        QJsonObject{
            {"x", rect.x()}, {"y", rect.y()}, {"width", rect.width()}, {"height", rect.height()}});
}

// Without a target, the raw x and y are used, and a missing one reads as 0. With a target, "at"
// gives fractions of the item's size, so [0.5,0.5] on a 200x100 item at scene (40,60) yields
// (140,110). Returns false, after journaling an error, when the target is not a resolvable
// QQuickItem.
bool ScriptRunner::pointOf(int line, const QJsonObject& command, QPointF& position) {
    if (!command.contains("target")) {
        position = QPointF(command.value("x").toDouble(), command.value("y").toDouble());
        return true;
    }
    const QString targetName = command.value("target").toString();
    auto* item = qobject_cast<QQuickItem*>(resolve(targetName));
    if (item == nullptr) {
        m_journal->error(line, "no such item: " + targetName);
        return false;
    }
    const QJsonArray at = command.value("at").toArray({0.5, 0.5});
    position = item->mapToScene(
        QPointF(at.at(0).toDouble() * item->width(), at.at(1).toDouble() * item->height()));
    return true;
}

void ScriptRunner::mouse(int line, const QJsonObject& command, const QString& action) {
    QPointF position;
    if (!pointOf(line, command, position)) {
        return;
    }
    const QPointF global = m_view->mapToGlobal(position);
    const Qt::MouseButton button = buttonOf(command);
    auto send = [&](QEvent::Type type, Qt::MouseButton which, Qt::MouseButtons held) {
        QMouseEvent event(type, position, global, which, held, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view, &event);
    };
    // Every mouse command first moves the pointer there, as a real pointer would.
    if (position != m_pointer || action == "move" || action == "hover") {
        send(QEvent::MouseMove, Qt::NoButton,
             action == "move" || action == "release" ? Qt::MouseButtons(button) : Qt::NoButton);
        m_pointer = position;
    }
    if (action == "press" || action == "click") {
        send(QEvent::MouseButtonPress, button, button);
    }
    if (action == "release" || action == "click") {
        send(QEvent::MouseButtonRelease, button, Qt::NoButton);
    }
    // Delivers whatever the synthetic events posted before the next command runs.
    QCoreApplication::processEvents();
}

// Uses the first key of a QKeySequence parse, so names are those QKeySequence understands, such as
// "Left", "Return" or "F5". Only Space carries text, and no modifiers are ever applied.
void ScriptRunner::key(int line, const QJsonObject& command) {
    const QString name = command.value("key").toString();
    const QKeySequence sequence = QKeySequence::fromString(name);
    if (sequence.isEmpty()) {
        m_journal->error(line, "unknown key: " + name);
        return;
    }
    const int key = sequence[0].key();
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(m_view, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(m_view, &release);
}

// Keeps the scene running on this thread: events in 10 ms slices, then deferred deletions, then a
// 5 ms sleep, so the wait can run past the requested time by about one pass. Zero or negative
// times return at once.
void ScriptRunner::spin(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // As an event loop would: objects the scene let go (QML's destroy()) are deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
}

// Counts are cumulative over the whole run rather than since this command, so waiting a second
// time for a signal that fires once each time needs count 2. An empty "from" counts every sender.
void ScriptRunner::waitFor(int line, const QJsonObject& command) {
    const QString signal = command.value("signal").toString();
    const QString from = command.value("from").toString();
    const int count = command.value("count").toInt(1);
    const int timeout = command.value("timeout").toInt(5000);
    QElapsedTimer timer;
    timer.start();
    while (m_journal->signalCount(signal, from) < count) {
        if (timer.elapsed() > timeout) {
            m_journal->error(line, "timed out waiting for " + signal);
            return;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

void ScriptRunner::waitPixel(int line, const QJsonObject& command) {
    const int x = command.value("x").toInt();
    const int y = command.value("y").toInt();
    const bool equal = command.contains("color");
    // Without "color" the test is inverted: the wait ends once the pixel no longer matches the
    // "not" colour.
    const QColor colour = QColor::fromString(command.value(equal ? "color" : "not").toString());
    // With the default tolerance of 8 per channel and #ff0000 wanted, a seen #f80505 differs by 7,
    // 5 and 5 and counts as close.
    const int tolerance = command.value("tolerance").toInt(8);
    const int timeout = command.value("timeout").toInt(5000);
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const QImage image = m_view->grabWindow();
        const QColor seen = image.pixelColor(x, y);
        const bool close = std::abs(seen.red() - colour.red()) <= tolerance &&
                           std::abs(seen.green() - colour.green()) <= tolerance &&
                           std::abs(seen.blue() - colour.blue()) <= tolerance;
        if (close == equal) {
            // The very picture that matched, so a moving scene cannot change between the two.
            if (command.contains("file")) {
                save(line, command, image);
            }
            return;
        }
        if (timer.elapsed() > timeout) {
            m_journal->error(line, QString("timed out waiting for pixel %1,%2 (seen %3)")
                                       .arg(x)
                                       .arg(y)
                                       .arg(seen.name()));
            return;
        }
        // Between grabs the scene runs for about 30 ms, so the timeout is checked about that often
        // and can be overrun by one interval plus a grab.
        spin(30);
    }
}

// Samples on a fixed schedule measured from the start. Each pass spins only for what is left of
// its "every" slot, so a slow grab shortens the next wait instead of shifting all later samples.
void ScriptRunner::watchPixel(int line, const QJsonObject& command) {
    const int x = command.value("x").toInt();
    const int y = command.value("y").toInt();
    const int duration = command.value("ms").toInt(5000);
    const int every = command.value("every").toInt(100);
    const QString files = substitute(command.value("files").toString());
    QJsonArray changes;
    QString last;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < duration) {
        const qint64 at = timer.elapsed();
        const QImage image = m_view->grabWindow();
        const QString seen = image.pixelColor(x, y).name();
        // last starts empty, so the first grab is always recorded; later grabs are recorded only
        // when the pixel's #rrggbb name changes.
        if (seen != last) {
            last = seen;
            QJsonObject change{{"at", at}, {"color", seen}};
            if (!files.isEmpty()) {
                // Files are numbered by entry, not by grab: PREFIX-0.png holds the first colour
                // and PREFIX-1.png the first change. A failed save simply leaves "file" out of
                // that entry.
                const QString file = files + "-" + QString::number(changes.size()) + ".png";
                QDir().mkpath(QFileInfo(file).absolutePath());
                if (image.save(file)) {
                    change.insert("file", file);
                }
            }
            changes.append(change);
        }
        spin(static_cast<int>(std::max<qint64>(0, at + every - timer.elapsed())));
    }
    // A zero or negative duration grabs nothing, which is reported as an error rather than as an
    // empty list.
    if (changes.isEmpty()) {
        m_journal->error(line, "no picture grabbed");
        return;
    }
    m_journal->result(line, command.value("tag").toString(), changes);
}

void ScriptRunner::waitClock(const QJsonObject& command) {
    const int every = std::max(1, command.value("every").toInt(1));
    const int at = command.value("at").toInt() % every;
    // The first moment, from now on, at which the wall clock's whole seconds since the epoch
    // give `at` modulo `every`.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 second = now / 1000;
    // Example: with every 10, at 3 and now 1000012345 ms, second starts at 1000012, whose
    // remainder is 2, so it moves to 1000013. That second is not before now, so the spin lasts 655
    // ms. A matching second that began before now is skipped for the next one.
    while (second % every != at || second * 1000 < now) {
        ++second;
    }
    spin(static_cast<int>(second * 1000 - now));
}

void ScriptRunner::grab(int line, const QJsonObject& command) {
    save(line, command, m_view->grabWindow());
}

void ScriptRunner::trace(int line, const QJsonObject& command) {
    const QString targetName = command.value("target").toString("rootqml");
    QObject* target = resolve(targetName);
    if (target == nullptr) {
        m_journal->error(line, "no such target: " + targetName);
        return;
    }
    QList<QByteArray> names;
    for (const QJsonValue& name : command.value("props").toArray()) {
        names.append(name.toString().toUtf8());
    }
    if (names.isEmpty()) {
        names.append(command.value("prop").toString().toUtf8());
    }
    // several depends only on the presence of "props", so an empty "props" list falls back to
    // "prop" but still yields one-element lists.
    const bool several = command.contains("props");
    const int frames = command.value("frames").toInt(60);
    const int timeout = command.value("timeout").toInt(10000);
    // The values are read while the frame is being synchronised (the scene's thread is held
    // then) and recorded when that frame has been swapped onto the screen.
    struct Trace {
        std::mutex mutex;
        QJsonValue pending = QJsonValue(QJsonValue::Undefined);
        QJsonArray values;
    };
    // Shared ownership keeps the state alive for a handler that may still be running on the render
    // thread when this function returns. The QPointer lets the synchronisation step skip a target
    // that has been deleted meanwhile.
    auto state = std::make_shared<Trace>();
    QPointer<QObject> watched(target);
    const auto sync = QObject::connect(
        m_view, &QQuickWindow::beforeSynchronizing, m_view,
        [state, watched, names, several] {
            if (watched == nullptr) {
                return;
            }
            QJsonArray read;
            for (const QByteArray& name : names) {
                read.append(QJsonValue::fromVariant(watched->property(name.constData())));
            }
            std::lock_guard lock(state->mutex);
            // Only the latest reading is kept. A second synchronisation before a swap overwrites
            // the first, and a swap without a reading adds nothing, so each recorded value belongs
            // to a frame that reached the screen.
            state->pending = several ? QJsonValue(read) : read.at(0);
        },
        Qt::DirectConnection);
    const auto swapped = QObject::connect(
        m_view, &QQuickWindow::frameSwapped, m_view,
        [state] {
            std::lock_guard lock(state->mutex);
            if (!state->pending.isUndefined()) {
                state->values.append(state->pending);
                state->pending = QJsonValue(QJsonValue::Undefined);
            }
        },
        Qt::DirectConnection);
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        {
            std::lock_guard lock(state->mutex);
            if (state->values.size() >= frames) {
                break;
            }
        }
        // A timeout journals an error but still reports the values gathered so far as the result.
        if (timer.elapsed() > timeout) {
            m_journal->error(line, "timed out tracing " + targetName);
            break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    QObject::disconnect(sync);
    QObject::disconnect(swapped);
    std::lock_guard lock(state->mutex);
    m_journal->result(line, command.value("tag").toString(), state->values);
}

// Assumes a 60 Hz period of about 16.67 ms. A 50 ms interval exceeds 25 ms and rounds to 3
// periods, counting 2 missed frames, while a 20 ms interval counts none. Fewer than two swaps
// leave p95 and mean at 0.
void ScriptRunner::frameStats(int line, const QJsonObject& command) {
    const int milliseconds = command.value("ms").toInt(1000);
    struct Frames {
        std::mutex mutex;
        QElapsedTimer clock;
        std::vector<qint64> swaps;  // nanoseconds since the start
    };
    auto state = std::make_shared<Frames>();
    state->clock.start();
    const auto swapped = QObject::connect(
        m_view, &QQuickWindow::frameSwapped, m_view,
        [state] {
            std::lock_guard lock(state->mutex);
            state->swaps.push_back(state->clock.nsecsElapsed());
        },
        Qt::DirectConnection);
    spin(milliseconds);
    QObject::disconnect(swapped);
    std::lock_guard lock(state->mutex);
    // A frame interval of more than one and a half refresh periods missed the frames between.
    const double period = 1e9 / 60.0;
    std::vector<double> intervals;
    int missed = 0;
    for (size_t i = 1; i < state->swaps.size(); ++i) {
        const double interval = double(state->swaps[i] - state->swaps[i - 1]);
        intervals.push_back(interval / 1e6);
        if (interval > 1.5 * period) {
            missed += int(interval / period + 0.5) - 1;
        }
    }
    double p95 = 0;
    double mean = 0;
    if (!intervals.empty()) {
        std::vector<double> sorted = intervals;
        std::sort(sorted.begin(), sorted.end());
        // The index is floor(0.95 n), capped at the last one, so with 10 intervals it is index 9,
        // the largest.
        p95 = sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.95))];
        for (const double interval : intervals) {
            mean += interval;
        }
        mean /= double(intervals.size());
    }
    m_journal->result(line, command.value("tag").toString(),
                      QJsonObject{{"frames", int(state->swaps.size())},
                                  {"missed", missed},
                                  {"p95", p95},
                                  {"mean", mean}});
}

// Shared by grab and waitPixel: variables in the path are substituted and its folder is created
// first. A null image or a failed write is an error, and success reports the file path as the
// result.
void ScriptRunner::save(int line, const QJsonObject& command, const QImage& image) {
    const QString file = substitute(command.value("file").toString());
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (image.isNull() || !image.save(file)) {
        m_journal->error(line, "cannot grab into " + file);
        return;
    }
    m_journal->result(line, command.value("tag").toString(), file);
}

// Stops any schedule still running, so its thread is not destroyed while it runs.
ScriptRunner::~ScriptRunner() {
    unschedule();
}

void ScriptRunner::schedule(int line, const QJsonObject& command) {
    if (m_schedule != nullptr) {
        m_journal->error(line, "a schedule runs already");
        return;
    }
    const QString playLog = substitute(command.value("playLog").toString());
    if (playLog.isEmpty()) {
        m_journal->error(line, "a schedule needs its play-log folder");
        return;
    }
    // The play-log folder goes into the global player configuration before the tree is built.
    lw::PlayerCfgInfo cfg = GlobalPlayerCfg::instance().getCfgInfo();
    cfg.playLogPath = playLog.toStdString();
    GlobalPlayerCfg::instance().setCfgInfo(cfg);
    // The tree is created on this thread, then moved to its own thread before that thread starts,
    // so start and its later work run there.
    m_schedule = new VSchedule(m_view->rootObject());
    m_scheduleThread = std::make_unique<QThread>();
    m_schedule->moveToThread(m_scheduleThread.get());
    m_scheduleThread->start();
    lw::PlayDataInfo data;
    data.planlistPath = substitute(command.value("planlist").toString()).toStdString();
    data.mediaPath = {substitute(command.value("mediaPath").toString()).toStdString()};
    m_schedule->setPlayDataInfo(data);
    // The start asks the scene for its task items in blocking calls: serve them meanwhile.
    auto answer = std::make_shared<std::atomic<int>>(-2);
    auto done = std::make_shared<std::atomic<bool>>(false);
    VSchedule* root = m_schedule;
    postWork(root, [root, answer, done] {
        *answer = root->start();
        *done = true;
    });
    // Waits up to 20 s. On a timeout the tree and its thread stay in place, so a later unschedule
    // still tears them down and another schedule is refused.
    QDeadlineTimer deadline(20000);
    while (!*done && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    if (!*done) {
        m_journal->error(line, "the schedule did not start");
        return;
    }
    m_journal->result(line, command.value("tag").toString(), answer->load());
}

void ScriptRunner::unschedule() {
    if (m_schedule == nullptr) {
        return;
    }
    VSchedule* root = m_schedule;
    // The thread is told to end by the stop itself: a quit from here could end its event loop
    // before the posted stop ran, leaving the tree's items on screen and its timers to be
    // deleted from this thread.
    QThread* thread = m_scheduleThread.get();
    postWork(root, [root, thread] {
        root->destory();
        thread->quit();
    });
    // The stop deletes the tree's items through calls posted to this thread: serve them.
    while (!m_scheduleThread->wait(QDeadlineTimer(5))) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The tree is deleted on this thread only after its thread has finished.
    delete m_schedule;
    m_schedule = nullptr;
    m_scheduleThread.reset();
    // Runs several rounds, because delivering posted events and deferred deletions can post more
    // of each.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
