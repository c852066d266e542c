/*
 * Looks up the configured reachability host by name on its own thread and emits resultReady with
 * whether the look-up gave at least one address; no answer within m_lookupTimeoutMs counts as no
 * network.
 */
#include "scene/workerthread.h"

#include <QEventLoop>
#include <QHostInfo>
#include <QTimer>

#include <common/signalstack.h>
#include <common/spdlogger.h>

#include "base/globalplayercfg.h"

WorkerThread::WorkerThread(QObject* parent) : QThread(parent) {}

void WorkerThread::run() {
    SignalStack::ensureForThisThread();
    LOG_DEBUG("WorkerThread run");
    const QString host = QString::fromStdString(GlobalPlayerCfg::instance().getNetCheckHost());
    bool result = false;
    bool answered = false;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    const int lookupId = QHostInfo::lookupHost(host, &loop, [&](const QHostInfo& info) {
        answered = true;
        result = info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
        loop.quit();
    });
    // answered is checked before exec so that an answer delivered during lookupHost does not leave
    // the loop waiting out the timer.
    if (!answered) {
        limit.start(m_lookupTimeoutMs);
        loop.exec();
    }
    // Still no answer means the timer ended the loop, so the pending look-up is aborted and result
    // stays false.
    if (!answered) {
        QHostInfo::abortHostLookup(lookupId);
        LOG_WARN("look-up of {} gave no answer within {} ms", host.toStdString(),
                 m_lookupTimeoutMs);
    }
    LOG_DEBUG("emit isNetOpen:{}", result);
    emit resultReady(result);
}
