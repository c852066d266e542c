#include "playerbase/device/jnihelper.h"

namespace {
// What insertWebZOrder answers; nothing on this platform changes it.
int g_webZOrder = 0;
}  // namespace

JniHelper::JniHelper(QObject* parent) : QObject(parent) {}

JniHelper::~JniHelper() = default;

QString JniHelper::getRT_MEDIA() {
    return {};
}

int JniHelper::insertQtMediaPlayer() {
    return 0;
}

void JniHelper::removeQtMediaPlayer(int) {}

int JniHelper::insertWebZOrder(int) {
    return g_webZOrder;
}

void JniHelper::removeWebZOrder(int) {}

void JniHelper::exit() {}

int JniHelper::flushPlayLog(const QString&) {
    return -1;
}

int JniHelper::getMediaSize(const QString&) {
    return 0;
}

int JniHelper::getVideoDuration(const QString&) {
    return 0;
}

QString JniHelper::getLongAndLatitudeInfo() {
    return {};
}

QString JniHelper::getMachineType() {
    return {};
}

QString JniHelper::getProductName() {
    return {};
}

std::int32_t JniHelper::getMemorySize() {
    return 0;
}

QString JniHelper::getFontInfo(const QString&) {
    return {};
}

QString JniHelper::getVideoWidthAndHeight(const QString&) {
    return {};
}

bool JniHelper::isNetOpen() {
    return false;
}

bool JniHelper::reportPlayerWaring(const QString&, const QString&, const QString&, int) {
    return false;
}

void JniHelper::setInitState(int) {}

void JniHelper::playcoreHeartbeat() {}

void JniHelper::playParseFail() {}

void JniHelper::playComplete() {}

void JniHelper::prgSpecAbnormal(int) {}

void JniHelper::setSpotState(int) {}

void JniHelper::updateFixedPointState(int) {}

void JniHelper::updateFixedPointContent(const QString&) {}

void JniHelper::setFirstPageToPlay(bool) {}

void JniHelper::setPageTime(std::int64_t) {}

void JniHelper::setRkVideoFrameBufferSize(int) {}
