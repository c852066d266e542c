/*
 * Chooses which video decoders to offer on Windows from the display hardware. deviceCard gathers
 * text about that hardware: adapter descriptions and their output names, or the screen names when
 * no adapter reports an output. choose reads the Windows release from the model string and the
 * vendor from those entries. It then returns an ordered list of decoder names and a graphics card
 * label. Releases other than 7 and 10 get a fixed two-entry list and no label.
 */
#include "device/videodecoders.h"

#include <common/displayadapters.h>
#include <common/spdlogger.h>

namespace {

enum class Vendor { Nvidia, Amd, Other };

// The first entry that names a vendor decides; the tests are case-sensitive on purpose
// ("nvidia quadro" names nobody).
Vendor findVendor(const QList<QString>& deviceCard) {
    // Order matters. Each entry is tested for Vendor::Nvidia first, and the short fragments also
    // match unrelated text, e.g. an output name holding "RX" makes the card Vendor::Amd.
    for (const QString& entry : deviceCard) {
        LOG_DEBUG("ConventionWidget::setComboboxVideoDecoderItem:DeviceCard:{}",
                  entry.toStdString());
        if (entry.contains(QLatin1String("NVIDIA"))) {
            return Vendor::Nvidia;
        }
        if (entry.contains(QLatin1String("AMD")) || entry.contains(QLatin1String("Radeon")) ||
            entry.contains(QLatin1String("ATI")) || entry.contains(QLatin1String("RX"))) {
            LOG_DEBUG("str.contains:{}", entry.toStdString());
            return Vendor::Amd;
        }
    }
    return Vendor::Other;
}

}  // namespace

QList<QString> VideoDecoders::deviceCard(const QString& drmRoot) {
    QList<QString> entries;
    bool anyDisplay = false;
    const QList<DisplayAdapter> adapters = DisplayAdapters::adapters(drmRoot);
    for (const DisplayAdapter& adapter : adapters) {
        entries.append(adapter.description);
        // Outputs follow their adapter's description, so findVendor sees each description before
        // its connector names.
        entries.append(adapter.outputs);
        anyDisplay = anyDisplay || !adapter.outputs.isEmpty();
    }
    if (!anyDisplay) {
        // Drivers without kernel mode setting and remote desktops show no connector.
        entries.append(DisplayAdapters::screenNames());
    }
    for (const QString& entry : entries) {
        LOG_DEBUG("get device card info:{}", entry.toStdString());
    }
    return entries;
}

VideoDecoders::Choice VideoDecoders::choose(const std::string& model,
                                            const QList<QString>& deviceCard) {
    const bool windows7 = model.find("Windows 7") != std::string::npos;
    // A model that names both releases counts as Windows 7.
    const bool windows10 = !windows7 && model.find("Windows 10") != std::string::npos;
    if (!windows7 && !windows10) {
        // Outside Windows 7 and 10 no graphics card label is set.
        return {{QStringLiteral("DXVA"), QStringLiteral("FFmpeg")}, std::nullopt};
    }

    Choice choice;
    switch (findVendor(deviceCard)) {
        case Vendor::Nvidia:
            choice.decoders = windows10
                                  ? QList<QString>{QStringLiteral("CUDA"), QStringLiteral("D3D11"),
                                                   QStringLiteral("DXVA"), QStringLiteral("FFmpeg")}
                                  : QList<QString>{QStringLiteral("CUDA"), QStringLiteral("DXVA"),
                                                   QStringLiteral("FFmpeg")};
            choice.graphicsCard = QStringLiteral("NVIDIA");
            break;
        case Vendor::Amd:
            // Vendor::Amd gets only "FFmpeg", on either release.
            choice.decoders = {QStringLiteral("FFmpeg")};
            choice.graphicsCard = QStringLiteral("AMD");
            break;
        case Vendor::Other:
            choice.decoders =
                windows10 ? QList<QString>{QStringLiteral("D3D11"), QStringLiteral("DXVA"),
                                           QStringLiteral("FFmpeg")}
                          : QList<QString>{QStringLiteral("DXVA"), QStringLiteral("FFmpeg")};
            // Any card not recognised is labelled INTEL, whatever it is. Only Windows 10 adds
            // "D3D11" ahead of the list, and "FFmpeg" ends every list.
            choice.graphicsCard = QStringLiteral("INTEL");
            break;
    }
    for (const QString& name : choice.decoders) {
        if (windows10) {
            LOG_DEBUG("win10 finally item:{}", name.toStdString());
        } else {
            LOG_DEBUG("win7 finally item:{}", name.toStdString());
        }
    }
    return choice;
}
