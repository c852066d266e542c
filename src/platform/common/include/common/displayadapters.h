#pragma once

#include <cstdint>

#include <QList>
#include <QString>
#include <QStringList>

#include <common/common_global.h>

// One graphics adapter as the kernel's DRM layer shows it (/sys/class/drm/cardN).
struct DisplayAdapter {
    QString card;                // "card0"
    std::uint16_t vendorId = 0;  // PCI vendor id; 0 when the device is not on PCI
    std::uint16_t deviceId = 0;  // PCI device id; 0 when the device is not on PCI
    QString driver;              // kernel driver, e.g. "i915"; empty when unknown
    // What the adapter is called in logs and device lists: the vendor name and PCI ids, then
    // the driver, e.g. "NVIDIA [10de:1f82] (nouveau)"; a device outside PCI is named by its
    // driver alone ("vc4"), else by its card ("card1").
    QString description;
    // Its connectors that have a display attached ("HDMI-A-1", "eDP-1"), in natural order.
    QStringList outputs;
};

// The machine's graphics adapters and the displays attached to them, read from the DRM
// folder of sysfs, and the screens of the running desktop.
class COMMON_EXPORT DisplayAdapters {
public:
    // "/sys/class/drm".
    static QString defaultDrmRoot();

    // The adapters under `drmRoot`, ordered by card number. A missing or unreadable folder
    // gives an empty list.
    static QList<DisplayAdapter> adapters(const QString& drmRoot = defaultDrmRoot());

    // The names of the desktop's screens (QScreen::name) when the process has a
    // QGuiApplication, else an empty list. Call it on the application's thread.
    static QStringList screenNames();

    // "NVIDIA", "AMD" or "Intel" for their PCI vendor ids, "PCI" for any other.
    static QString vendorName(std::uint16_t vendorId);
};
