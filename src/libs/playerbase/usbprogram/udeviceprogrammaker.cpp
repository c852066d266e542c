/*
 * Turns a USB flash-drive request text into programme files and a JSON answer. The media parser
 * fills and orders a UDeviceProgram, the protocol maker writes its files, and the outcome is
 * serialised as text. Both helpers are made once per UDeviceProgramMaker and reused for every
 * request.
 */
#include "playerbase/usbprogram/udeviceprogrammaker.h"

#include <common/commonfunhelper.h>
#include <common/spdlogger.h>

#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/jsonserializer/model/programrecords.h"
#include "usbprogram/mediaparser.h"
#include "usbprogram/protocolmaker.h"

UDeviceProgramMaker::UDeviceProgramMaker()
    : m_mediaParser(std::make_unique<MediaParser>()),
      m_protocolMaker(std::make_unique<ProtocolMaker>()) {}

UDeviceProgramMaker::~UDeviceProgramMaker() = default;

std::string UDeviceProgramMaker::makeFlashDriveProgram(const QString& request) {
    LOG_DEBUG("UDeviceProgramMaker::makeFlashDriveProgram {}", request.toStdString());

    lw::UDeviceProgram program;
    m_mediaParser->parser(request, program);

    lw::MakeUDeviceProgramResult answer;
    // A request that can't be read, or one that lists no media, gets a default-built answer, and
    // nothing is written.
    if (!program.mediaLists.empty()) {
        answer.result = m_protocolMaker->makeProgram(program);
        answer.programName = "UProgram";
        // Named as the maker wrote it: inside the programme folder.
        answer.planListPath =
            ProtocolMaker::programFolder(program.programPath) + g_planListFileName.toStdString();
        // The identifier is the MD5 of the path text, not of the file's contents.
        answer.identifier = CommonFunHelper::getMD5(answer.planListPath);
    }

    std::string text;
    lw::to_string(answer, text);
    return text;
}
