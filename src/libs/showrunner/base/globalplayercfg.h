#pragma once

// The process-wide player configuration: the configuration record and four values the front
// learns from the host or the platform. Written by the front's setters, read by every part of
// the playback library from the GUI, schedule and caller threads: every field is read through a
// copying getter under the record's own lock, never as a field of the instance.

#include <mutex>
#include <string>

#include "showrunner/base/playdatainfo.h"

class GlobalPlayerCfg {
public:
    static GlobalPlayerCfg& instance();

    lw::PlayerCfgInfo getCfgInfo() const;
    // Replaces the configuration part; preview mode, product name, memory size and the
    // first-page flag keep their values.
    void setCfgInfo(const lw::PlayerCfgInfo& cfg);

    bool isSyncPlay() const;
    void setSyncPlay(bool sync);
    bool isOverLength() const;
    void setIsOverLength(bool overLength);
    bool isFixedPointPlay() const;
    void setFixedPointPlay(bool fixedPoint);
    int getGroupId() const;
    void setGroupId(int groupId);
    std::string getMachineType() const;
    void setMachineType(const std::string& machineType);
    std::string getSpotType() const;
    void setSpotType(const std::string& spotType);
    lw::LayoutRect getRect() const;
    void setRect(const lw::LayoutRect& rect);
    std::string getPlayLogPath() const;

    bool isPreviewMode() const;
    void setPreviewMode(bool preview);
    std::string getProductName() const;
    void setProductName(const std::string& productName);
    int getMemorySize() const;
    void setMemorySize(int bytes);
    bool isFirstPageToPlay() const;
    // A change of the flag is handed to the platform bridge; setting the value it already has
    // does nothing.
    void setFirstPageToPlay(bool first);
    // The host name whose look-up tells the feed widgets whether the network is reachable.
    std::string getNetCheckHost() const;
    void setNetCheckHost(const std::string& host);

    // Back to the initial values (tests).
    void reset();

private:
    GlobalPlayerCfg() = default;

    mutable std::mutex m_mutex;
    lw::PlayerCfgInfo m_cfg;
    bool m_previewMode = false;
    std::string m_productName;
    int m_memorySize = 0;
    bool m_firstPageToPlay = false;
    std::string m_netCheckHost = kDefaultNetCheckHost;

public:
    static constexpr const char* kDefaultNetCheckHost = "www.example.com";
};
