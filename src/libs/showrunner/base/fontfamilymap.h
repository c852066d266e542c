#pragma once

// The process-wide font-family table: the player's font set-up records under which family each
// font file it loaded was registered, and the scene asks for the family of a font name.

#include <QMap>
#include <QString>

#include <mutex>

// Font name to font family, one table per process. Entries are added or replaced, never removed.
// Every operation takes the table's lock: the font set-up and the scene may run on different
// threads.
class FontFamilyMap {
public:
    static FontFamilyMap& instance();

    // The family recorded for `name`, or "Alibaba PuHuiTi 2.0" when none is.
    QString fontFamily(const QString& name) const;
    // Records `family` for `name`, replacing an earlier family of the same name.
    void insert(const QString& name, const QString& family);
    bool contains(const QString& name) const;

    // Empties the table (tests).
    void clear();

    FontFamilyMap(const FontFamilyMap&) = delete;
    FontFamilyMap& operator=(const FontFamilyMap&) = delete;

private:
    FontFamilyMap() = default;

    mutable std::mutex m_mutex;
    QMap<QString, QString> m_families;
};
