#include "signalrelay.h"

#include <QJsonArray>
#include <QMetaObject>

#include "journal.h"

namespace {

struct Signature {
    const char* name;
    const char* arguments;  // "", "QString" or "int"
};

const Signature kItemSignals[] = {
    {"childViewCreated", "QString"},  {"baseMediaPrePared", "QString"},
    {"baseMediaStart", "QString"},    {"baseMediaVisible", "QString"},
    {"baseMediaError", "QString"},    {"baseMediaWaringReport", "QString"},
    {"baseMediaFinished", "QString"}, {"baseMediaRestart", "QString"},
};

const Signature kRootSignals[] = {
    {"setQuickViewVisible", ""},   {"viewClose", ""},
    {"viewCaptureFinish", ""},     {"nextPageButtonClicked", ""},
    {"previousButtonClicked", ""}, {"zoomInButtonClicked", ""},
    {"zoomOutButtonClicked", ""},  {"onetooneButtonClicked", ""},
    {"extendButtonClicked", ""},   {"setPlayState", "int"},
    {"soundChanged", "int"},
};

}  // namespace

SignalRelay::SignalRelay(QObject* item, QString signal, Journal* journal, ChildCreated onChild)
    : QObject(item),
      m_signal(std::move(signal)),
      m_journal(journal),
      m_onChild(std::move(onChild)) {}

void SignalRelay::attach(QObject* item, bool isRoot, Journal* journal,
                         const ChildCreated& onChild) {
    auto connectOne = [&](const Signature& s) {
        const QByteArray signature = QByteArray(s.name) + '(' + s.arguments + ')';
        if (item->metaObject()->indexOfSignal(signature.constData()) < 0) {
            return;  // this item does not have it
        }
        auto* relay = new SignalRelay(item, QString::fromLatin1(s.name), journal, onChild);
        const QByteArray signal = "2" + signature;
        const QByteArray slot =
            QByteArray("1relay(") + (qstrlen(s.arguments) == 0 ? "" : s.arguments) + ')';
        QObject::connect(item, signal.constData(), relay, slot.constData());
    };
    for (const Signature& s : kItemSignals) {
        connectOne(s);
    }
    if (isRoot) {
        for (const Signature& s : kRootSignals) {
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
