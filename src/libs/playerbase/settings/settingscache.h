#pragma once

#include <mutex>
#include <string>
#include <utility>

#include "playerbase/database/configdatacommon.h"
#include "playerbase/database/configtables.h"
#include "playerbase/jsonserializer/config/settingsrecords.h"
#include "playerbase/jsonserializer/lan/controlrecords.h"
#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/utilities/guarded.h"

// Everything the settings facade keeps in memory, with its construction defaults.
struct SettingsValues {
    // The settings rows of systemset_info.
    std::string productName;
    std::string version;
    std::string sn;
    bool firstStart = true;
    std::string homeDir;
    std::string aliasName;
    lw::DisplayAttribute displayAttribute;
    lw::SQLPlayerBindingInfo playerBindingInfo;
    lw::SQLCloudHeartbeatRequest heartbeatRequest;
    bool heartbeat = true;
    lw::SQLTrafficInfo trafficInfo;
    lw::SQLNetTime netTime;
    bool syncPlay = false;
    int windowId = 0;
    int cloudEmergencyUpdateState = 0;
    lw::SQLUpdateInfo updateInfo;
    std::string planOriginalUrl;
    std::string jobOriginalUrl;
    lw::SQLPlanStatus pluginStatus;
    lw::ComponentsData plugin;
    lw::SQLPlanStatus planStatus;
    lw::SQLPlanStatus jobStatus;
    lw::SQLProgramUpdateData programData;
    bool isLocal = true;
    ScreenOpenMode screenOpenMode = SCREEN_OPEN;
    int cloudEmergencyDownloadState = 0;
    std::string planlistPath;
    PlayLegality programLegality = PLAY_LEGAL;
    PlayLegality spotsProgramLegality = PLAY_LEGAL;
    int normalSource = 0;
    int spotsSource = 0;
    lw::MediaLegalityData mediaLegalityData;
    bool supportNormalProgramMd5Checkout = false;
    bool supportSpotsProgramMd5Checkout = false;
    std::string normalTempProgramPlanMD5;
    std::string spotsTempProgramPlanMD5;
    std::string normalProgramPlanMD5;
    std::string spotsProgramPlanMD5;

    // Rows of their own tables.
    DownloadTableData download;
    SpotsPlaylistInfo spotsPlaylist;
    SpotsPlaylistInfo tempSpotsPlaylist;

    // Kept in memory only.
    int playerWinId = -1;
    bool isLogined = true;
    lw::SQLProgramInfo curProgram;
    bool isSignalAlone = false;
    float previewRatio = 1.0f;
    std::string completeSn;
};

// The facade's values under one lock, and their write-through to the configuration database.
//
// A reader never sees half of a change. Writes to the database are serialised by a second
// lock, taken before the value lock, so that the database ends with the value the cache
// holds: a write-through changes the value and writes its row under the write lock.
class SettingsCache {
public:
    using Values = SettingsValues;

    template <class T>
    T get(T Values::*member) const {
        return m_values.get(member);
    }

    // Memory only.
    template <class T>
    void set(T Values::*member, T value) {
        m_values.set(member, std::move(value));
    }

    // Runs `access(values)` under the value lock and answers its result.
    template <class F>
    decltype(auto) with(F&& access) {
        return m_values.with(std::forward<F>(access));
    }
    template <class F>
    decltype(auto) with(F&& access) const {
        return m_values.with(std::forward<F>(access));
    }

    // Takes `value` unless it is the cached one; answers whether it changed.
    template <class T>
    bool change(T Values::*member, const T& value) {
        return with([&](Values& values) {
            if (values.*member == value) {
                return false;
            }
            values.*member = value;
            return true;
        });
    }

    // Write-through of a settings row: only a new value, or every value.
    template <class T>
    void storeOnChange(T Values::*member, const T& value, FieldContent row) {
        std::lock_guard write(m_writeLock);
        if (change(member, value)) {
            writeRow(row, value);
        }
    }
    template <class T>
    void storeAlways(T Values::*member, const T& value, FieldContent row) {
        std::lock_guard write(m_writeLock);
        set(member, value);
        writeRow(row, value);
    }
    // Writes the value the cache holds now into its row.
    template <class T>
    void writeCached(T Values::*member, FieldContent row) {
        std::lock_guard write(m_writeLock);
        writeRow(row, get(member));
    }

    // Held while a value and its row change together; taken before the value lock.
    std::mutex& writeLock() { return m_writeLock; }

    // Writes `value` into the value column of the settings row `row`.
    template <class T>
    static void writeRow(FieldContent row, const T& value) {
        ConfigDataCommon::getInstance().updateValue(FIELD_SYSTEMSET_VALUE, row, value);
    }

    // The start-up load, value by value: the settings rows that the facade loads (a missing or
    // unreadable row keeps the cached value), the version from the application configuration,
    // the download record and the newest spots play list.
    void load();

private:
    // Reads the settings row `row` into the cached `member`; a missing or unreadable row keeps
    // the cached value.
    template <class T>
    void loadRow(FieldContent row, T Values::*member);

    std::mutex m_writeLock;
    Guarded<Values> m_values;
};
