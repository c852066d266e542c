#include "base/postedwork.h"

#include <utility>

#include <QMetaObject>
#include <QObject>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace {

#if defined(__SANITIZE_THREAD__)
char g_handOffToken = 0;
void releaseHandOff() {
    __tsan_release(&g_handOffToken);
}
void acquireHandOff() {
    __tsan_acquire(&g_handOffToken);
}
#else
void releaseHandOff() {}
void acquireHandOff() {}
#endif

// Marks the hand-over each time the parcel is moved (declared last in the parcel, so the work
// is in place before the mark), and takes the receiver's side back when a parcel goes: the
// poster may free Qt's copy after the receiver has run it.
struct HandOffMark {
    HandOffMark() = default;
    HandOffMark(const HandOffMark&) { releaseHandOff(); }
    HandOffMark(HandOffMark&&) noexcept { releaseHandOff(); }
    HandOffMark& operator=(const HandOffMark&) = default;
    HandOffMark& operator=(HandOffMark&&) noexcept = default;
    ~HandOffMark() { acquireHandOff(); }
};

struct Parcel {
    std::function<void()> work;
    HandOffMark mark;

    void operator()() {
        acquireHandOff();
        work();
        releaseHandOff();
    }
};

}  // namespace

bool postWork(QObject* context, std::function<void()> work) {
    if (context == nullptr) {
        return false;
    }
    return QMetaObject::invokeMethod(context, Parcel{std::move(work), {}}, Qt::QueuedConnection);
}
