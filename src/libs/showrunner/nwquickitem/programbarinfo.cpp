#include "nwquickitem/programbarinfo.h"

ProgramBarInfo* ProgramBarInfo::getInstance() {
    static ProgramBarInfo instance;
    return &instance;
}

float ProgramBarInfo::getVolume() const {
    return m_volume;
}

void ProgramBarInfo::setVolume(float volume) {
    m_volume = volume;
}
