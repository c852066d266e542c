#pragma once

// Makes a playable programme from the media of a USB flash drive.

#include <memory>
#include <string>

#include <QString>

#include "playerbase/playerbase_global.h"

class MediaParser;
class ProtocolMaker;

// Takes a request naming media files already on a drive (the JSON text of an
// lw::UDeviceProgram), writes the programme's solution files into the request's programme
// folder and answers with an lw::MakeUDeviceProgramResult as JSON text. It reads nothing of the
// drive itself. Used by one thread at a time.
class PLAYERBASE_EXPORT UDeviceProgramMaker {
public:
    UDeviceProgramMaker();
    ~UDeviceProgramMaker();
    UDeviceProgramMaker(const UDeviceProgramMaker&) = delete;
    UDeviceProgramMaker& operator=(const UDeviceProgramMaker&) = delete;

    // Orders the request's media and writes the programme. A request without media (or that
    // can't be read) writes nothing and answers result false with empty texts. Otherwise the
    // answer names the plan list (the programme folder, closed by a separator, followed by
    // "planlist.json") and its identifier (the MD5 of that path text), and result says whether
    // every file was written. Never throws for a bad request.
    std::string makeFlashDriveProgram(const QString& request);

private:
    std::unique_ptr<MediaParser> m_mediaParser;
    std::unique_ptr<ProtocolMaker> m_protocolMaker;
};
