/*
 * Turns three JSON settings texts into process-wide effects: a checked colour string, entries in
 * the font family map and captions on the programme bar singleton. Each text is read through
 * readSetting. A text that fails to read therefore acts like an empty record.
 */
#include "front/presentationsettings.h"

#include <regex>
#include <utility>

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <common/spdlogger.h>

#include "base/fontfamilymap.h"
#include "nwquickitem/programbarinfo.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/jsonserializer/model/programrecords.h"
#include "playerbase/jsonserializer/model/richtext.h"

namespace presentation {

namespace {

const char* const kBlack = "#000000";

// Reads `text` into a fresh record; a text that cannot be read gives the record's defaults.
template <class Record>
Record readSetting(const std::string& text) {
    Record record;
    // The record is reset after a failed read, so whatever that read left in it is dropped.
    if (!lw::from_string(text, record)) {
        record = Record{};
    }
    return record;
}

}  // namespace

std::string bootColour(const std::string& bootJson) {
    // Built once; regex_match must cover the whole string. "#1a2B3c" and "#fff" pass, while
    // "#ffff" and "fff" give black.
    static const std::regex kColour("^#([A-Fa-f0-9]{6}|[A-Fa-f0-9]{3})$");
    const auto boot = readSetting<lw::BootAnimationInfo>(bootJson);
    return std::regex_match(boot.color, kColour) ? boot.color : kBlack;
}

void loadExternalFonts(const std::string& fontJson) {
    const auto fonts = readSetting<lw::ExternalFontInfoMap>(fontJson);
    if (fonts.externalFontMap.empty()) {
        LOG_DEBUG("setFontPath fontMap is empty");
        return;
    }
    FontFamilyMap& families = FontFamilyMap::instance();
    for (const lw::ExternalFontInfo& entry : fonts.externalFontMap) {
        const QString key = QString::fromStdString(entry.key);
        // A key keeps the family it got first.
        if (families.contains(key)) {
            continue;
        }
        // On failure addApplicationFont gives -1, whose family list is empty, and that leads to
        // the warning below.
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(entry.font));
        const QStringList names = QFontDatabase::applicationFontFamilies(id);
        if (names.isEmpty()) {
            // Not registered: a later call tries the file again.
            LOG_WARN("fontfamily fileName:{} id:{} namelistsize =0", entry.font, id);
            continue;
        }
        LOG_DEBUG("fontfamily fileName:{}  id:{}  namelist.size:{} fontName:{}", entry.font, id,
                  names.size(), names.first().toStdString());
        // When a file holds several families, only the first is mapped.
        families.insert(key, names.first());
    }
}

void setProgramBarCaptions(const std::string& barJson) {
    const auto bar = readSetting<lw::ProgramBarInfo>(barJson);
    using Setter = void (ProgramBarInfo::*)(const QString&);
    // Each caption text is paired with its setter; the play-control key caption comes from
    // pauseKeyBtn.
    const std::pair<const std::string*, Setter> captions[] = {
        {&bar.previousBtn, &ProgramBarInfo::setPrviousBtnText},
        {&bar.previousKeyBtn, &ProgramBarInfo::setPrviousBtnKeyText},
        {&bar.nextBtn, &ProgramBarInfo::setNextBtnText},
        {&bar.nextKeyBtn, &ProgramBarInfo::setNextBtnKeyText},
        {&bar.escBtn, &ProgramBarInfo::setEscBtnText},
        {&bar.escKeyBtn, &ProgramBarInfo::setEscBtnKeyText},
        {&bar.zoomInBtn, &ProgramBarInfo::setZoomInBtnText},
        {&bar.zoomOutBtn, &ProgramBarInfo::setZoomOutBtnText},
        {&bar.oneToOneBtn, &ProgramBarInfo::setOneToOneBtnText},
        {&bar.extendBtn, &ProgramBarInfo::setExtendBtnText},
        {&bar.pauseBtn, &ProgramBarInfo::setPauseBtnText},
        {&bar.playBtn, &ProgramBarInfo::setPlayBtnText},
        {&bar.pauseKeyBtn, &ProgramBarInfo::setPlayControlBtnkeyText},
    };
    ProgramBarInfo* info = ProgramBarInfo::getInstance();
    for (const auto& [text, setter] : captions) {
        // An empty text leaves the caption that the bar already had.
        if (!text->empty()) {
            (info->*setter)(QString::fromStdString(*text));
        }
    }
}

}  // namespace presentation
