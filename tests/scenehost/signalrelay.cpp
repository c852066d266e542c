#include "signalrelay.h"

#include <cstring>

#include <QJsonArray>
#include <QMetaObject>

#include "journal.h"
#include "node/scenecontract.h"

namespace {

// The items' and the root's signals of the scene contract, and the widgets' own report of a
// restart, which no node hears.
#define SCENEHOST_SIGNAL(name, ...) scenecontract::name,
const scenecontract::Signal kItemSignals[] = {
    KINORA_SCENE_ITEM_SIGNALS(SCENEHOST_SIGNAL){"baseMediaRestart", "baseMediaRestart(QString)"}};
const scenecontract::Signal kRootSignals[] = {KINORA_SCENE_ROOT_SIGNALS(SCENEHOST_SIGNAL)};
#undef SCENEHOST_SIGNAL

}  // namespace

SignalRelay::SignalRelay(QObject* item, QString signal, Journal* journal, ChildCreated onChild)
    : QObject(item),
      m_signal(std::move(signal)),
      m_journal(journal),
      m_onChild(std::move(onChild)) {}

void SignalRelay::attach(QObject* item, bool isRoot, Journal* journal,
                         const ChildCreated& onChild) {
    auto connectOne = [&](const scenecontract::Signal& s) {
        if (!scenecontract::hasSignal(item, s)) {
            return;  // this item does not have it
        }
        auto* relay = new SignalRelay(item, QString::fromLatin1(s.name), journal, onChild);
        // The relay's slot of the same parameters: relay(), relay(QString) or relay(int).
        const char* parameters = std::strchr(s.signature, '(');
        const QByteArray slot = QByteArray::number(QSLOT_CODE) + "relay" + parameters;
        scenecontract::connect(item, s, relay, slot.constData());
    };
    for (const scenecontract::Signal& s : kItemSignals) {
        connectOne(s);
    }
    if (isRoot) {
        for (const scenecontract::Signal& s : kRootSignals) {
            connectOne(s);
        }
    }
}

void SignalRelay::emitEntry(const QJsonArray& args) {
    m_journal->signal(parent()->objectName(), m_signal, args);
}

void SignalRelay::relay() {
    emitEntry({});
}

void SignalRelay::relay(const QString& text) {
    emitEntry({text});
    if (m_signal == QStringLiteral("childViewCreated") && m_onChild) {
        m_onChild(parent(), text);
    }
}

void SignalRelay::relay(int value) {
    emitEntry({value});
}
