#pragma once

// Writes one signal of one scene item into the journal each time it is emitted. A relay is a
// child of the item it listens to, so it goes with it.

#include <QObject>
#include <QString>

#include <functional>

class Journal;

class SignalRelay : public QObject {
    Q_OBJECT

public:
    // Called after a childViewCreated signal is written, with the sender and the child's name.
    using ChildCreated = std::function<void(QObject* parent, const QString& name)>;

    // Connects every signal of the scene protocol that `item` has (by signature; the others
    // are skipped). `isRoot` adds the root's own signals.
    static void attach(QObject* item, bool isRoot, Journal* journal, const ChildCreated& onChild);

public slots:
    void relay();
    void relay(const QString& text);
    void relay(int value);

private:
    SignalRelay(QObject* item, QString signal, Journal* journal, ChildCreated onChild);
    void emitEntry(const QJsonArray& args);

    QString m_signal;
    Journal* m_journal;
    ChildCreated m_onChild;
};
