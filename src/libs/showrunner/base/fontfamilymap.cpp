/*
 * Keeps one function-local static table, created on first use; each operation holds the mutex for
 * its single map access.
 */
#include "base/fontfamilymap.h"

FontFamilyMap& FontFamilyMap::instance() {
    static FontFamilyMap map;
    return map;
}

QString FontFamilyMap::fontFamily(const QString& name) const {
    std::lock_guard lock(m_mutex);
    // An unknown name gives the fixed default family and leaves the map unchanged.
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
