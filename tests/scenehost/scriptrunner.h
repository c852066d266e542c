#pragma once

// Runs the harness's script, one JSON command per line, against the view and its scene (the
// commands are listed at the top of main.cpp).

#include <memory>

#include <QImage>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQuickView>
#include <QString>
#include <QStringList>

class Journal;
class QThread;
class VSchedule;
class WatermarkStandIn;

class ScriptRunner {
public:
    ScriptRunner(QQuickView* view, Journal* journal, WatermarkStandIn* registry,
                 QMap<QString, QString> variables);
    // Ends a schedule still running.
    ~ScriptRunner();

    // Runs every line; answers false once a "quit" ends the script early.
    void run(const QStringList& lines);

    // Connects the journal to an item and, through childViewCreated, to every item made later.
    void watch(QObject* item, bool isRoot);

private:
    bool runLine(int line, const QJsonObject& command);
    QObject* resolve(const QString& target) const;
    QString substitute(const QString& text) const;
    QVariant argument(const QJsonValue& value) const;

    void call(int line, const QJsonObject& command);
    void setProperty(int line, const QJsonObject& command);
    void getProperty(int line, const QJsonObject& command);
    void itemRect(int line, const QJsonObject& command);
    // The window point a mouse command names: "x" and "y", or a share "at" ([0.5, 0.5] by
    // default) of the item "target".
    bool pointOf(int line, const QJsonObject& command, QPointF& position);
    void mouse(int line, const QJsonObject& command, const QString& action);
    void key(int line, const QJsonObject& command);
    void waitFor(int line, const QJsonObject& command);
    void waitPixel(int line, const QJsonObject& command);
    void watchPixel(int line, const QJsonObject& command);
    void waitClock(const QJsonObject& command);
    void grab(int line, const QJsonObject& command);
    void trace(int line, const QJsonObject& command);
    void frameStats(int line, const QJsonObject& command);
    void save(int line, const QJsonObject& command, const QImage& image);
    void spin(int milliseconds);
    // The player's own schedule tree on a thread of its own over this scene.
    void schedule(int line, const QJsonObject& command);
    void unschedule();

    QQuickView* m_view;
    Journal* m_journal;
    WatermarkStandIn* m_registry;
    QMap<QString, QString> m_variables;
    QPointF m_pointer{-1, -1};  // where the last mouse command left the pointer
    std::unique_ptr<QThread> m_scheduleThread;
    VSchedule* m_schedule = nullptr;
};
