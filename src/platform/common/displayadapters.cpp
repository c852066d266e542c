/*
 * Lists the graphics cards in a DRM sysfs folder from its cardN entries and their cardN-NAME
 * connector entries. For each card it reads the vendor and device ids and the driver from the
 * device folder, builds a description, and attaches the names of connectors whose status is
 * connected. Cards come back ordered by number and connectors in natural order. screenNames asks
 * Qt for screen names separately.
 */
#include "common/displayadapters.h"

#include <algorithm>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

namespace {

// The first line of a sysfs attribute file, trimmed; empty when it can't be read.
QString readAttribute(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    return QString::fromLatin1(file.readLine()).trimmed();
}

// A 16-bit id written as "0x10de".
std::optional<std::uint16_t> readId(const QString& path) {
    const QString text = readAttribute(path);
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);  // accepts the 0x prefix
    // An empty or unreadable file fails the parse, and values above 0xFFFF are rejected rather
    // than truncated.
    if (!ok || value > 0xFFFF) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// The DRIVER= entry of a device's uevent file (present for PCI and platform devices alike).
QString readDriver(const QString& devicePath) {
    QFile file(devicePath + QStringLiteral("/uevent"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    const QByteArray prefix("DRIVER=");
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith(prefix)) {
            return QString::fromLatin1(line.mid(prefix.size()));
        }
    }
    return {};
}

QString hexId(std::uint16_t id) {
    // Four lowercase hex digits with zero padding, so 0x8086 becomes "8086" and 0x1 becomes
    // "0001".
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}

// Vendor 0x8086, device 0x0001 and driver "drv" give "Intel [8086:0001] (drv)". Without a vendor
// id it falls back to the driver name, or to the card name when there is no driver either.
QString describe(const DisplayAdapter& adapter) {
    if (adapter.vendorId != 0) {
        QString text = QStringLiteral("%1 [%2:%3]")
                           .arg(DisplayAdapters::vendorName(adapter.vendorId),
                                hexId(adapter.vendorId), hexId(adapter.deviceId));
        if (!adapter.driver.isEmpty()) {
            text += QStringLiteral(" (%1)").arg(adapter.driver);
        }
        return text;
    }
    return adapter.driver.isEmpty() ? adapter.card : adapter.driver;
}

// Connector names in natural order: "DP-2" before "DP-10".
bool naturalLess(const QString& a, const QString& b) {
    // The lazy prefix leaves every trailing digit to the number, so "DP-10" splits into "DP-" and
    // 10. Different prefixes, as in "DP-2" against "HDMI-A-1", fall back to plain string order.
    static const QRegularExpression trailingNumber(QStringLiteral("^(.*?)(\\d+)$"));
    const QRegularExpressionMatch ma = trailingNumber.match(a);
    const QRegularExpressionMatch mb = trailingNumber.match(b);
    if (ma.hasMatch() && mb.hasMatch() && ma.captured(1) == mb.captured(1)) {
        return ma.captured(2).toULongLong() < mb.captured(2).toULongLong();
    }
    return a < b;
}

}  // namespace

QString DisplayAdapters::defaultDrmRoot() {
    return QStringLiteral("/sys/class/drm");
}

QList<DisplayAdapter> DisplayAdapters::adapters(const QString& drmRoot) {
    // The card pattern ends right after the digits, so a connector entry such as card0-DP-1 never
    // matches it.
    static const QRegularExpression cardName(QStringLiteral("^card(\\d+)$"));
    static const QRegularExpression connectorName(QStringLiteral("^card(\\d+)-(.+)$"));

    const QDir root(drmRoot);
    // In sysfs every entry is a symbolic link to the device's own folder.
    const QStringList entries = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);

    QList<std::pair<int, DisplayAdapter>> cards;
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = cardName.match(entry);
        if (!match.hasMatch()) {
            continue;
        }
        DisplayAdapter adapter;
        adapter.card = entry;
        const QString devicePath = root.filePath(entry + QStringLiteral("/device"));
        const std::optional<std::uint16_t> vendor = readId(devicePath + QStringLiteral("/vendor"));
        const std::optional<std::uint16_t> device = readId(devicePath + QStringLiteral("/device"));
        // Ids are taken only when both parse; otherwise the adapter keeps its default ids.
        if (vendor && device) {
            adapter.vendorId = *vendor;
            adapter.deviceId = *device;
        }
        adapter.driver = readDriver(devicePath);
        adapter.description = describe(adapter);
        cards.append({match.captured(1).toInt(), adapter});
    }
    // Sorted by card number because name order puts card10 before card2.
    std::sort(cards.begin(), cards.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = connectorName.match(entry);
        if (!match.hasMatch()) {
            continue;
        }
        const QString status = readAttribute(root.filePath(entry + QStringLiteral("/status")));
        // Only a status that reads exactly "connected" counts; disconnected or unreadable
        // connectors are skipped.
        if (status != QLatin1String("connected")) {
            continue;
        }
        const QString card = QStringLiteral("card") + match.captured(1);
        // A connector whose card has no cardN entry is dropped.
        for (auto& [number, adapter] : cards) {
            if (adapter.card == card) {
                adapter.outputs.append(match.captured(2));
            }
        }
    }

    QList<DisplayAdapter> result;
    result.reserve(cards.size());
    for (auto& [number, adapter] : cards) {
        std::sort(adapter.outputs.begin(), adapter.outputs.end(), naturalLess);
        result.append(adapter);
    }
    return result;
}

QStringList DisplayAdapters::screenNames() {
    // Without a QGuiApplication there are no screens to ask, so the list is empty.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return {};
    }
    QStringList names;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        names.append(screen->name());
    }
    return names;
}

QString DisplayAdapters::vendorName(std::uint16_t vendorId) {
    switch (vendorId) {
        case 0x10de:
            return QStringLiteral("NVIDIA");
        case 0x1002:  // ATI, now AMD
        case 0x1022:
            return QStringLiteral("AMD");
        case 0x8086:
            return QStringLiteral("Intel");
        // Any vendor id not listed here is named "PCI".
        default:
            return QStringLiteral("PCI");
    }
}
