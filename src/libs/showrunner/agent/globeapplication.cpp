#include "showrunner/agent/globeapplication.h"

#include <QEvent>

#include "agent/playercommand.h"
#include "showrunner/front/lumoplayermanager.h"

GlobalApplication::GlobalApplication(int& argc, char** argv) : QApplication(argc, argv) {}

GlobalApplication::~GlobalApplication() {
    // What the player let go of (a window and scene of an earlier run, whose tree may still be
    // waiting on a call into that scene) goes first; then the manager ends its schedule thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_manager;
    m_manager = nullptr;
}

bool GlobalApplication::event(QEvent* event) {
    playercommand::handle(m_manager, event);
    return QCoreApplication::event(event);
}
