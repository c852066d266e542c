#pragma once

#include <optional>
#include <string>

#include <QList>
#include <QString>

// The choice of the video decoders offered on a machine, by its operating-system model text
// and its device-card entries (adapter descriptions and display names).
class VideoDecoders {
public:
    struct Choice {
        QList<QString> decoders;
        // The graphics-card vendor to remember; none where the model leaves it unchanged.
        std::optional<QString> graphicsCard;
    };

    // The adapters under `drmRoot`, each description followed by its attached displays; when
    // no adapter shows a display, the desktop's screen names follow the adapters. Every entry
    // is logged.
    static QList<QString> deviceCard(const QString& drmRoot);

    // By the first of "Windows 7" and "Windows 10" found in `model`, and the first entry
    // naming NVIDIA or AMD:
    //   Windows 7:  NVIDIA "CUDA", "DXVA", "FFmpeg"; AMD "FFmpeg"; else "DXVA", "FFmpeg"
    //   Windows 10: NVIDIA "CUDA", "D3D11", "DXVA", "FFmpeg"; AMD "FFmpeg";
    //               else "D3D11", "DXVA", "FFmpeg"
    //   other:      "DXVA", "FFmpeg", vendor unchanged
    // with the vendor "NVIDIA", "AMD" or "INTEL" respectively.
    static Choice choose(const std::string& model, const QList<QString>& deviceCard);
};
