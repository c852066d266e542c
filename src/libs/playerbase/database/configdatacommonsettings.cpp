// ConfigDataCommon's settings rows (systemset_info): each value type's text form, and the
// reading and writing of one setting's row.

#include "playerbase/database/configdatacommon.h"

#include <mutex>
#include <optional>
#include <type_traits>

#include <QSqlDatabase>

#include <nlohmann/json.hpp>

#include "database/configconnection.h"
#include "database/settingrows.h"
#include "playerbase/database/configdatabase.h"
#include "playerbase/jsonserializer/kit/jsontext.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The record a stored setting is read into: a copy of the caller's, so that keys the stored
// value lacks keep the caller's values and a value that doesn't fit leaves the caller's record
// whole. The plug-in list starts empty instead: its reader appends, and the stored list is the
// whole setting, so a record that already holds modules would otherwise get them twice.
template <class Record>
Record readTarget(const Record& out) {
    return out;
}

lw::ComponentsData readTarget(const lw::ComponentsData& /*out*/) {
    return {};
}

// How a value of type T is kept as the text of a settings row. The records (every type not
// named below) are kept as compact JSON.
template <class T>
struct SettingText {
    // Whether the setting can be read back at all.
    static constexpr bool kReadable = true;
    // Whether a write inserts the setting's default row first when it has none.
    static constexpr bool kEnsuresRow =
        !std::is_same_v<T, lw::RestartTask> && !std::is_same_v<T, lw::SQLPlaylistUrl>;

    // A record that can't be written as JSON (text that isn't UTF-8) leaves the row alone.
    static std::optional<QString> encode(const T& value) {
        std::string text;
        if (!lw::to_string(value, text)) {
            return std::nullopt;
        }
        return QString::fromStdString(text);
    }
    // An empty value, text that isn't JSON or a record that doesn't fit reads nothing.
    static bool decode(const QString& text, T& out) {
        if (text.isEmpty()) {
            return false;
        }
        T record = readTarget(out);
        try {
            lw::parseJson(text.toStdString()).get_to(record);
        } catch (const std::exception&) {
            return false;
        }
        out = std::move(record);
        return true;
    }
};

// The scalars: a decoder that reads every text, an encoder, and whether a write inserts the
// missing row.
template <class T, bool ensuresRow = true>
struct ScalarText {
    static constexpr bool kReadable = true;
    static constexpr bool kEnsuresRow = ensuresRow;
};

template <>
struct SettingText<int> : ScalarText<int> {
    static std::optional<QString> encode(int value) { return QString::number(value); }
    static bool decode(const QString& text, int& out) {
        out = text.toInt();  // a text that is not a number gives 0
        return true;
    }
};

template <>
struct SettingText<std::string> : ScalarText<std::string> {
    static std::optional<QString> encode(const std::string& value) {
        return QString::fromStdString(value);
    }
    static bool decode(const QString& text, std::string& out) {
        out = text.toStdString();
        return true;
    }
};

template <>
struct SettingText<bool> : ScalarText<bool> {
    static std::optional<QString> encode(bool value) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    }
    static bool decode(const QString& text, bool& out) {
        out = text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
        return true;
    }
};

template <>
struct SettingText<PlayLegality> : ScalarText<PlayLegality> {
    static std::optional<QString> encode(PlayLegality value) {
        return value == PLAY_LEGAL ? QStringLiteral("1") : QStringLiteral("0");
    }
    static bool decode(const QString& text, PlayLegality& out) {
        out = text == QLatin1String("0") ? PLAY_ILLEGAL : PLAY_LEGAL;
        return true;
    }
};

template <>
struct SettingText<ScreenOpenMode> : ScalarText<ScreenOpenMode> {
    static std::optional<QString> encode(ScreenOpenMode value) {
        return value == SCREEN_OPEN ? QStringLiteral("OPEN") : QStringLiteral("CLOSE");
    }
    static bool decode(const QString& text, ScreenOpenMode& out) {
        out = text == QLatin1String("OPEN") ? SCREEN_OPEN : SCREEN_CLOSE;
        return true;
    }
};

// Written as its digit (an unknown status as empty text) without making the row; no writer
// stores it in a form worth reading back.
template <>
struct SettingText<SpotsPlayStatus> : ScalarText<SpotsPlayStatus, false> {
    static constexpr bool kReadable = false;
    static std::optional<QString> encode(SpotsPlayStatus value) {
        const bool known = value >= SPOTS_PLAY_STATUS_0 && value <= SPOTS_PLAY_STATUS_3;
        return known ? QString::number(value) : QString();
    }
    static bool decode(const QString& /*text*/, SpotsPlayStatus& /*out*/) { return false; }
};

// The spots play times passed with the "plugin" row this way would overwrite the plug-in data:
// they are neither written nor read.
template <>
struct SettingText<long long> : ScalarText<long long, false> {
    static constexpr bool kReadable = false;
    static std::optional<QString> encode(long long /*value*/) { return std::nullopt; }
    static bool decode(const QString& /*text*/, long long& /*out*/) { return false; }
};

// Reads a setting through `read` (the row's value, when there is one) into `out`; false, with
// `out` untouched, when there is no row or its text doesn't decode.
template <class T, class Read>
bool readAs(T& out, Read read) {
    if constexpr (!SettingText<T>::kReadable) {
        return false;
    } else {
        const std::optional<QString> text = read();
        return text && SettingText<T>::decode(*text, out);
    }
}

// Hands `value`'s text to `write` (text, whether to insert the missing row first).
template <class T, class Write>
void writeAs(const T& value, Write write) {
    if (const std::optional<QString> text = SettingText<T>::encode(value)) {
        write(*text, SettingText<T>::kEnsuresRow);
    }
}

}  // namespace

// ---- One setting's row --------------------------------------------------------------------------

QString ConfigDataCommon::selectCodition(FieldContent content) {
    return settingrows::condition(content);
}

void ConfigDataCommon::insertNULLData(TableField /*field*/, FieldContent content) {
    Lock lock(ConfigConnection::mutex());
    // A setting that has a row keeps it: a second row of the same identifier is never added.
    if (!getTableLineData(TABLE_SYSTEMSET, content).empty()) {
        return;
    }
    QSqlDatabase db = initDatabase();
    const settingrows::SettingRow* row = settingrows::find(content);
    if (row == nullptr || !row->insertedOnWrite) {
        // No default row: the empty statement fails (and is logged) and nothing is inserted.
        ConfigDatabase::createTable(db, QString());
        return;
    }
    settingrows::insertDefaultRow(db, content);
}

std::optional<QString> ConfigDataCommon::readSetting(TableType type, FieldContent content) {
    if (type != TABLE_SYSTEMSET) {
        return std::nullopt;
    }
    const auto texts = getTableLineData(type, content);
    if (static_cast<int>(texts.size()) <= m_valueColumn) {
        return std::nullopt;
    }
    return texts[m_valueColumn];
}

void ConfigDataCommon::writeSetting(TableField field, FieldContent content, const QString& text,
                                    bool ensureRow) {
    // The row is made and written under one lock, so no other writer adds it in between.
    Lock lock(ConfigConnection::mutex());
    if (ensureRow && settingrows::isSettingsColumn(field)) {
        insertNULLData(field, content);
    }
    updatedata(field, content, text);
}

// ---- The overloads, one per value type ----------------------------------------------------------

bool ConfigDataCommon::getValue(TableType type, FieldContent content, int& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, std::string& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, bool& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, PlayLegality& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, ScreenOpenMode& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, SpotsPlayStatus& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, long long& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::ComponentsData& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::DisplayAttribute& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::MediaLegalityData& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::RestartTask& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content,
                                lw::SQLCloudHeartbeatRequest& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::SQLNetTime& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::SQLPlanStatus& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content,
                                lw::SQLPlayerBindingInfo& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::SQLPlaylistUrl& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content,
                                lw::SQLProgramUpdateData& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::SQLTrafficInfo& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::SQLUpdateInfo& out) {
    return readAs(out, [&] { return readSetting(type, content); });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content, const int& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const std::string& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content, const bool& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const PlayLegality& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const ScreenOpenMode& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const SpotsPlayStatus& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content, const long long& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::ComponentsData& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::DisplayAttribute& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::MediaLegalityData& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::RestartTask& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLCloudHeartbeatRequest& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLNetTime& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLPlanStatus& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLPlayerBindingInfo& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLPlaylistUrl& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLProgramUpdateData& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLTrafficInfo& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLUpdateInfo& value) {
    writeAs(value, [&](const QString& text, bool ensureRow) {
        writeSetting(field, content, text, ensureRow);
    });
}
