#pragma once

#include <mutex>
#include <utility>

// A value with the lock that guards it, for the process-wide holders that several threads use
// (the schedule thread and the GUI thread of a player). Every access takes the lock, so no
// reader sees half of a change. A copy locks its source and is an independent value with a
// lock of its own; moving copies.
template <class T>
class Guarded {
public:
    Guarded() = default;
    explicit Guarded(T value) : m_value(std::move(value)) {}
    Guarded(const Guarded& other) : m_value(other.get()) {}
    Guarded& operator=(const Guarded& other) {
        if (this != &other) {
            T copy = other.get();
            std::lock_guard lock(m_lock);
            m_value = std::move(copy);
        }
        return *this;
    }

    T get() const {
        std::lock_guard lock(m_lock);
        return m_value;
    }
    void set(T value) {
        std::lock_guard lock(m_lock);
        m_value = std::move(value);
    }

    // One member of the value.
    template <class M>
    M get(M T::*member) const {
        std::lock_guard lock(m_lock);
        return m_value.*member;
    }
    template <class M>
    void set(M T::*member, M value) {
        std::lock_guard lock(m_lock);
        m_value.*member = std::move(value);
    }

    // Runs `access(value)` under the lock and answers its result.
    template <class F>
    decltype(auto) with(F&& access) {
        std::lock_guard lock(m_lock);
        return std::forward<F>(access)(m_value);
    }
    template <class F>
    decltype(auto) with(F&& access) const {
        std::lock_guard lock(m_lock);
        return std::forward<F>(access)(m_value);
    }

private:
    mutable std::mutex m_lock;
    T m_value{};
};
