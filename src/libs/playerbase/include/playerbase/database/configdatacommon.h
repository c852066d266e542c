#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QMap>
#include <QString>

#include "playerbase/database/configtables.h"
#include "playerbase/jsonserializer/config/settingsrecords.h"
#include "playerbase/jsonserializer/lan/controlrecords.h"
#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/playerbase_global.h"

class QSqlDatabase;

// The typed gateway to the configuration database once ConfigDatabase has created it: tables
// by TableType, columns by TableField, settings rows by FieldContent (configtables.h); rows
// travel as maps of column position to text or as the row records of settingsrecords.h.
//
// Every call reads or writes the database at once (no cache). Calls may come from any
// thread: each thread uses its own connection to the file, and the calls are serialised, so a
// read-then-write step (a settings write inserting its missing row first, the upload writer)
// is never interleaved with another caller's write. Values and keys are bound to statement
// placeholders and arrive unchanged, whatever characters they hold.
class PLAYERBASE_EXPORT ConfigDataCommon {
public:
    ConfigDataCommon() = default;

    static ConfigDataCommon& getInstance();

    // ---- Tables

    // Every row of the table (TableType 0 to 5), one map of column position to text each.
    std::vector<QMap<int, QString>> getTableData(TableType type);
    // The rows that match `key`, flattened (all columns of the first row, then the second's,
    // ...): media and play lists by name, uploads by date, accounts by user name, downloads by
    // source path; task_info (6) and spotsplaylist_info (7) give their newest row whatever
    // the key.
    std::vector<QString> getTableLineData(TableType type, QString key);
    // The account_info (3) or systemset_info (4) rows of the condition of `content`,
    // flattened; media, play lists and uploads (0 to 2) give every row.
    std::vector<QString> getTableLineData(TableType type, FieldContent content);
    // Inserts one row (TableType 0 to 6); key k of `values` is the k-th column after dbversion.
    void insertdata(TableType type, QMap<int, QString> values);
    // Deletes every row of media, play lists, uploads, accounts, settings or the spots play
    // list (TableType 0 to 4 and 7).
    void clearTable(TableType type);
    // Deletes the upload (2) or download (5) rows whose source path is `key`.
    void clearLineData(TableType type, QString key);

    // ---- Row records. Readers answer false and leave the record alone when there is no row.

    // Every upload row, each read into a record of its own.
    std::vector<UploadTableData> getUploadTableData();
    // The download record (TableType 5): the last row, when the first row names a source.
    bool getData(TableType type, DownloadTableData& data);
    // The newest task row (TableType 6).
    bool getData(TableType type, lw::taskInfoTableData& data);
    // The row of `key` in the record's own table (accounts 3, downloads 5, media 0, play lists
    // 1, uploads 2); any other TableType answers false.
    bool getData(TableType type, QString key, AccountTableData& data);
    bool getData(TableType type, QString key, DownloadTableData& data);
    bool getData(TableType type, QString key, MediaTableData& data);
    bool getData(TableType type, QString key, PlaylistTableData& data);
    bool getData(TableType type, QString key, UploadTableData& data);
    // The settings row of `content` (TableType 4).
    bool getData(TableType type, FieldContent content, SystemSetTableData& data);
    // The newest spots play list row.
    bool getSpotsplaylistData(SpotsPlaylistInfo& data);

    // Writes the download record into the download row.
    void updateData(TableType type, const DownloadTableData& data);
    // Updates the upload row of the record's date, or inserts it when there is none; a row of
    // that date without source path is left alone.
    void updateData(TableType type, const UploadTableData& data);
    // Writes the record into the administrator's row, inserting the default administrator
    // row first when there is none.
    void updateData(TableType type, FieldContent content, const AccountTableData& data);
    // Writes spotsplaylist_info (7) or tempspotsplaylist_info (8).
    void updateData(TableType type, const SpotsPlaylistInfo& data);
    // Writes one column of spotsplaylist_info from its text.
    void updateData(TableType type, spotsplaylist_field field, std::string& text);
    // Writes one column of task_info (TableField 24 to 26).
    void updateData(TableField field, QString value);
    // No caller writes these records; the calls write nothing.
    void updateData(TableField field, FieldContent content, const MediaTableData& data);
    void updateData(TableField field, FieldContent content, const PlaylistTableData& data);
    void updateData(TableField field, FieldContent content, const SystemSetTableData& data);

    // ---- Settings rows (systemset_info, TableType 4)
    //
    // getValue reads the value of the setting's row into `out` and answers true; it answers
    // false and leaves `out` alone for another TableType, a missing row or (records) an empty
    // or unreadable value. updateValue writes the value into the column of TableField (22 for
    // the value) of the setting's row, inserting the setting's default row first when the
    // setting has no row yet; a settings write whose FieldContent names no row is refused.

    bool getValue(TableType type, FieldContent content, int& out);
    bool getValue(TableType type, FieldContent content, std::string& out);
    bool getValue(TableType type, FieldContent content, bool& out);
    bool getValue(TableType type, FieldContent content, PlayLegality& out);
    bool getValue(TableType type, FieldContent content, ScreenOpenMode& out);
    // Not stored in a readable form by any writer: answers false.
    bool getValue(TableType type, FieldContent content, SpotsPlayStatus& out);
    bool getValue(TableType type, FieldContent content, long long& out);
    bool getValue(TableType type, FieldContent content, lw::ComponentsData& out);
    bool getValue(TableType type, FieldContent content, lw::DisplayAttribute& out);
    bool getValue(TableType type, FieldContent content, lw::MediaLegalityData& out);
    bool getValue(TableType type, FieldContent content, lw::RestartTask& out);
    bool getValue(TableType type, FieldContent content, lw::SQLCloudHeartbeatRequest& out);
    bool getValue(TableType type, FieldContent content, lw::SQLNetTime& out);
    bool getValue(TableType type, FieldContent content, lw::SQLPlanStatus& out);
    bool getValue(TableType type, FieldContent content, lw::SQLPlayerBindingInfo& out);
    bool getValue(TableType type, FieldContent content, lw::SQLPlaylistUrl& out);
    bool getValue(TableType type, FieldContent content, lw::SQLProgramUpdateData& out);
    bool getValue(TableType type, FieldContent content, lw::SQLTrafficInfo& out);
    bool getValue(TableType type, FieldContent content, lw::SQLUpdateInfo& out);

    void updateValue(TableField field, FieldContent content, const int& value);
    void updateValue(TableField field, FieldContent content, const std::string& value);
    void updateValue(TableField field, FieldContent content, const bool& value);
    void updateValue(TableField field, FieldContent content, const PlayLegality& value);
    void updateValue(TableField field, FieldContent content, const ScreenOpenMode& value);
    void updateValue(TableField field, FieldContent content, const SpotsPlayStatus& value);
    // The spots play times passed with the "plugin" row this way are not stored (they would
    // overwrite the plug-in data): the call writes nothing.
    void updateValue(TableField field, FieldContent content, const long long& value);
    void updateValue(TableField field, FieldContent content, const lw::ComponentsData& value);
    void updateValue(TableField field, FieldContent content, const lw::DisplayAttribute& value);
    void updateValue(TableField field, FieldContent content, const lw::MediaLegalityData& value);
    void updateValue(TableField field, FieldContent content, const lw::RestartTask& value);
    void updateValue(TableField field, FieldContent content,
                     const lw::SQLCloudHeartbeatRequest& value);
    void updateValue(TableField field, FieldContent content, const lw::SQLNetTime& value);
    void updateValue(TableField field, FieldContent content, const lw::SQLPlanStatus& value);
    void updateValue(TableField field, FieldContent content, const lw::SQLPlayerBindingInfo& value);
    void updateValue(TableField field, FieldContent content, const lw::SQLPlaylistUrl& value);
    void updateValue(TableField field, FieldContent content, const lw::SQLProgramUpdateData& value);
    void updateValue(TableField field, FieldContent content, const lw::SQLTrafficInfo& value);
    void updateValue(TableField field, FieldContent content, const lw::SQLUpdateInfo& value);

private:
    // The calling thread's connection, opened when it isn't.
    QSqlDatabase initDatabase();
    // One column of every row (TableField 0 to 23).
    std::vector<QString> getFieldData(TableField field);
    // Writes `value` into the column of `field`: of every row for 0 to 20, of the settings row
    // of `content` for 21 to 23 (refused when `content` names no row).
    void updatedata(TableField field, FieldContent content, QString value);
    // Inserts the default row of `content` when the setting has no row.
    void insertNULLData(TableField field, FieldContent content);
    // The row condition of `content` ("where identifier='sn'"), empty for none.
    QString selectCodition(FieldContent content);

    // The value of the setting's row, when there is one.
    std::optional<QString> readSetting(TableType type, FieldContent content);
    // Writes a setting's text; `ensureRow` inserts the missing row first.
    void writeSetting(TableField field, FieldContent content, const QString& text, bool ensureRow);

    int m_valueColumn = 4;
    QString m_databasePath;
};
