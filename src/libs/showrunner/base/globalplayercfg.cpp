/*
 * Holds one static configuration instance, created on first use. Each accessor takes m_mutex for a
 * single read or write, and getters return copies, so callers never hold references into the
 * shared record. Only setFirstPageToPlay() reaches beyond the record, by notifying the platform
 * bridge.
 */
#include "base/globalplayercfg.h"

#include "playerbase/device/jnihelper.h"

GlobalPlayerCfg& GlobalPlayerCfg::instance() {
    static GlobalPlayerCfg cfg;
    return cfg;
}

// Returns a copy of the whole record, so later setters do not change what the caller holds.
lw::PlayerCfgInfo GlobalPlayerCfg::getCfgInfo() const {
    std::lock_guard lock(m_mutex);
    return m_cfg;
}

// Replaces every record field, including those with setters of their own; a value set earlier
// through setSyncPlay() or setRect() is overwritten here.
void GlobalPlayerCfg::setCfgInfo(const lw::PlayerCfgInfo& cfg) {
    std::lock_guard lock(m_mutex);
    m_cfg = cfg;
}

// Each record-field getter and setter below reads or writes one field of m_cfg under the lock.
bool GlobalPlayerCfg::isSyncPlay() const {
    std::lock_guard lock(m_mutex);
    return m_cfg.isSync;
}

void GlobalPlayerCfg::setSyncPlay(bool sync) {
    std::lock_guard lock(m_mutex);
    m_cfg.isSync = sync;
}

bool GlobalPlayerCfg::isOverLength() const {
    std::lock_guard lock(m_mutex);
    return m_cfg.isOverLength;
}

void GlobalPlayerCfg::setIsOverLength(bool overLength) {
    std::lock_guard lock(m_mutex);
    m_cfg.isOverLength = overLength;
}

bool GlobalPlayerCfg::isFixedPointPlay() const {
    std::lock_guard lock(m_mutex);
    return m_cfg.isFixedPointPlay;
}

void GlobalPlayerCfg::setFixedPointPlay(bool fixedPoint) {
    std::lock_guard lock(m_mutex);
    m_cfg.isFixedPointPlay = fixedPoint;
}

int GlobalPlayerCfg::getGroupId() const {
    std::lock_guard lock(m_mutex);
    return m_cfg.groupId;
}

void GlobalPlayerCfg::setGroupId(int groupId) {
    std::lock_guard lock(m_mutex);
    m_cfg.groupId = groupId;
}

std::string GlobalPlayerCfg::getMachineType() const {
    std::lock_guard lock(m_mutex);
    return m_cfg.machineType;
}

void GlobalPlayerCfg::setMachineType(const std::string& machineType) {
    std::lock_guard lock(m_mutex);
    m_cfg.machineType = machineType;
}

std::string GlobalPlayerCfg::getSpotType() const {
    std::lock_guard lock(m_mutex);
    return m_cfg.spotType;
}

void GlobalPlayerCfg::setSpotType(const std::string& spotType) {
    std::lock_guard lock(m_mutex);
    m_cfg.spotType = spotType;
}

lw::LayoutRect GlobalPlayerCfg::getRect() const {
    std::lock_guard lock(m_mutex);
    return m_cfg.layoutRect;
}

void GlobalPlayerCfg::setRect(const lw::LayoutRect& rect) {
    std::lock_guard lock(m_mutex);
    m_cfg.layoutRect = rect;
}

// The play log path has no setter of its own; it changes only through setCfgInfo() or reset().
std::string GlobalPlayerCfg::getPlayLogPath() const {
    std::lock_guard lock(m_mutex);
    return m_cfg.playLogPath;
}

bool GlobalPlayerCfg::isPreviewMode() const {
    std::lock_guard lock(m_mutex);
    return m_previewMode;
}

void GlobalPlayerCfg::setPreviewMode(bool preview) {
    std::lock_guard lock(m_mutex);
    m_previewMode = preview;
}

std::string GlobalPlayerCfg::getProductName() const {
    std::lock_guard lock(m_mutex);
    return m_productName;
}

void GlobalPlayerCfg::setProductName(const std::string& productName) {
    std::lock_guard lock(m_mutex);
    m_productName = productName;
}

int GlobalPlayerCfg::getMemorySize() const {
    std::lock_guard lock(m_mutex);
    return m_memorySize;
}

void GlobalPlayerCfg::setMemorySize(int bytes) {
    std::lock_guard lock(m_mutex);
    m_memorySize = bytes;
}

bool GlobalPlayerCfg::isFirstPageToPlay() const {
    std::lock_guard lock(m_mutex);
    return m_firstPageToPlay;
}

// The flag is compared and stored under the lock, so the bridge is called only on a real change.
// For example, two calls with true notify it once.
void GlobalPlayerCfg::setFirstPageToPlay(bool first) {
    {
        std::lock_guard lock(m_mutex);
        if (m_firstPageToPlay == first) {
            return;
        }
        m_firstPageToPlay = first;
    }
    // The bridge is told outside the lock: it may call back into the configuration.
    JniHelper bridge;
    bridge.setFirstPageToPlay(first);
}

std::string GlobalPlayerCfg::getNetCheckHost() const {
    std::lock_guard lock(m_mutex);
    return m_netCheckHost;
}

void GlobalPlayerCfg::setNetCheckHost(const std::string& host) {
    std::lock_guard lock(m_mutex);
    m_netCheckHost = host;
}

// Restores the record to its value-initialised state and the host to its built-in default
// constant.
void GlobalPlayerCfg::reset() {
    std::lock_guard lock(m_mutex);
    m_cfg = lw::PlayerCfgInfo{};
    m_previewMode = false;
    m_productName.clear();
    m_memorySize = 0;
    m_firstPageToPlay = false;
    m_netCheckHost = kDefaultNetCheckHost;
}
