/*
 * Gives the device bridge a body that talks to no device. Media, font, network and warning queries
 * answer fixed empty, zero, false or -1 values. Location, machine type, product name and memory
 * size come from the DeviceAnswers stored by setDeviceAnswers. Each player event becomes one call
 * of the observer stored by setObserver, with the operation's name and its argument as text. One
 * mutex guards both the observer and the answers, so another thread may set them while the bridge
 * reads them.
 */
#include "playerbase/device/jnihelper.h"

#include <mutex>

namespace {
// What insertWebZOrder answers; nothing on this platform changes it.
int g_webZOrder = 0;

std::mutex g_observerMutex;
JniHelper::Observer g_observer;
// Stays default-constructed, with empty texts and the default memory size, until setDeviceAnswers
// is called.
JniHelper::DeviceAnswers g_answers;

// Hands one notification to the observer, if any, outside the lock: the observer may call
// the bridge again.
void notify(const char* operation, const QString& argument = {}) {
    JniHelper::Observer observer;
    {
        std::lock_guard lock(g_observerMutex);
        // The function copied under the lock can't change while it runs. A concurrent setObserver
        // still leaves this call running the observer it copied.
        observer = g_observer;
    }
    if (observer) {
        observer(QString::fromLatin1(operation), argument);
    }
}

// Gives setFirstPageToPlay's flag to the observer as the words true or false, never as 1 or 0.
QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
}  // namespace

void JniHelper::setObserver(Observer observer) {
    std::lock_guard lock(g_observerMutex);
    g_observer = std::move(observer);
}

void JniHelper::setDeviceAnswers(const DeviceAnswers& answers) {
    std::lock_guard lock(g_observerMutex);
    g_answers = answers;
}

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
    std::lock_guard lock(g_observerMutex);
    return g_answers.longAndLatitude;
}

QString JniHelper::getMachineType() {
    std::lock_guard lock(g_observerMutex);
    return g_answers.machineType;
}

QString JniHelper::getProductName() {
    std::lock_guard lock(g_observerMutex);
    return g_answers.productName;
}

std::int32_t JniHelper::getMemorySize() {
    std::lock_guard lock(g_observerMutex);
    return g_answers.memorySize;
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

void JniHelper::setInitState(int state) {
    // Numeric arguments go as decimal text, e.g. state 2 reaches the observer as "2".
    notify("setInitState", QString::number(state));
}

void JniHelper::playcoreHeartbeat() {
    notify("playcoreHeartbeat");
}

void JniHelper::playParseFail() {
    notify("playParseFail");
}

void JniHelper::playComplete() {
    notify("playComplete");
}

void JniHelper::prgSpecAbnormal(int code) {
    notify("prgSpecAbnormal", QString::number(code));
}

void JniHelper::setSpotState(int state) {
    notify("setSpotState", QString::number(state));
}

void JniHelper::updateFixedPointState(int state) {
    notify("updateFixedPointState", QString::number(state));
}

void JniHelper::updateFixedPointContent(const QString& content) {
    notify("updateFixedPointContent", content);
}

void JniHelper::setFirstPageToPlay(bool first) {
    notify("setFirstPageToPlay", boolText(first));
}

void JniHelper::setPageTime(std::int64_t ms) {
    // QString::number keeps the full 64-bit range, e.g. 5000000000 ms reaches the observer
    // unchanged.
    notify("setPageTime", QString::number(ms));
}

void JniHelper::setRkVideoFrameBufferSize(int size) {
    notify("setRkVideoFrameBufferSize", QString::number(size));
}
