/*
 * Implements the programme-bar singleton: a function-local static gives one instance, built on the
 * first getInstance call. Each setter stores its value and emits the matching change signal only
 * when the value differs, so writing the same text or volume twice notifies once.
 */
#include "nwquickitem/programbarinfo.h"

ProgramBarInfo* ProgramBarInfo::getInstance() {
    // C++ builds a function-local static only once, even when first calls from several threads
    // race.
    static ProgramBarInfo info;
    return &info;
}

void ProgramBarInfo::setPrviousBtnText(const QString& text) {
    // Every text setter below follows this pattern: QString equality compares contents, so writing
    // an equal text emits nothing.
    if (m_prviousBtnText != text) {
        m_prviousBtnText = text;
        emit prviousBtnTextChanged();
    }
}

void ProgramBarInfo::setPrviousBtnKeyText(const QString& text) {
    if (m_prviousBtnKeyText != text) {
        m_prviousBtnKeyText = text;
        emit prviousBtnKeyTextChanged();
    }
}

void ProgramBarInfo::setNextBtnText(const QString& text) {
    if (m_nextBtnText != text) {
        m_nextBtnText = text;
        emit nextBtnTextChanged();
    }
}

void ProgramBarInfo::setNextBtnKeyText(const QString& text) {
    if (m_nextBtnKeyText != text) {
        m_nextBtnKeyText = text;
        emit nextBtnKeyTextChanged();
    }
}

void ProgramBarInfo::setEscBtnText(const QString& text) {
    if (m_escBtnText != text) {
        m_escBtnText = text;
        emit escBtnTextChanged();
    }
}

void ProgramBarInfo::setEscBtnKeyText(const QString& text) {
    if (m_escBtnKeyText != text) {
        m_escBtnKeyText = text;
        emit escBtnKeyTextChanged();
    }
}

void ProgramBarInfo::setPlayBtnText(const QString& text) {
    if (m_playBtnText != text) {
        m_playBtnText = text;
        emit playBtnTextChanged();
    }
}

void ProgramBarInfo::setPauseBtnText(const QString& text) {
    if (m_pauseBtnText != text) {
        m_pauseBtnText = text;
        emit pauseBtnTextChanged();
    }
}

void ProgramBarInfo::setPlayControlBtnkeyText(const QString& text) {
    if (m_playControlBtnkeyText != text) {
        m_playControlBtnkeyText = text;
        emit playControlBtnkeyTextChanged();
    }
}

void ProgramBarInfo::setZoomInBtnText(const QString& text) {
    if (m_zoomInBtnText != text) {
        m_zoomInBtnText = text;
        emit zoomInBtnTextChanged();
    }
}

void ProgramBarInfo::setZoomOutBtnText(const QString& text) {
    if (m_zoomOutBtnText != text) {
        m_zoomOutBtnText = text;
        emit zoomOutBtnTextChanged();
    }
}

void ProgramBarInfo::setOneToOneBtnText(const QString& text) {
    if (m_oneToOneBtnText != text) {
        m_oneToOneBtnText = text;
        emit oneToOneBtnTextChanged();
    }
}

void ProgramBarInfo::setExtendBtnText(const QString& text) {
    if (m_extendBtnText != text) {
        m_extendBtnText = text;
        emit extendBtnTextChanged();
    }
}

void ProgramBarInfo::setVolume(float volume) {
    // Floats are compared exactly: any change, however small, emits volumeChanged, and NaN never
    // equals itself, so writing NaN emits every time.
    if (m_volume != volume) {
        m_volume = volume;
        emit volumeChanged();
    }
}
