#include "base/fontfamilymap.h"

#include <QEvent>

#include "agent/playercommand.h"
#include "showrunner/agent/globeapplication.h"
#include "showrunner/front/lumoplayermanager.h"

// ---- The application object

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

// ---- Font families

FontFamilyMap& FontFamilyMap::instance() {
    static FontFamilyMap map;
    return map;
}

QString FontFamilyMap::fontFamily(const QString& name) const {
    std::lock_guard lock(m_mutex);
    return m_families.value(name, QStringLiteral("Alibaba PuHuiTi 2.0"));
}

void FontFamilyMap::insert(const QString& name, const QString& family) {
    std::lock_guard lock(m_mutex);
    m_families.insert(name, family);
}

bool FontFamilyMap::contains(const QString& name) const {
    std::lock_guard lock(m_mutex);
    return m_families.contains(name);
}

void FontFamilyMap::clear() {
    std::lock_guard lock(m_mutex);
    m_families.clear();
}
