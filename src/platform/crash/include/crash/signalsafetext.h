#pragma once

// A text built in a fixed buffer without allocating, for code that runs inside a signal
// handler: appends texts and numbers, silently stops at the buffer's end, and is written out
// with write(2). Every operation is async-signal-safe.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace crash {

// Writes all `length` bytes of `data` to `fd`; true when all went out.
inline bool writeFully(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t count = ::write(fd, data, length);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        data += count;
        length -= static_cast<std::size_t>(count);
    }
    return true;
}

template <std::size_t Size>
class SignalSafeText {
public:
    SignalSafeText& append(const char* text, std::size_t length) {
        for (std::size_t i = 0; i < length && m_length + 1 < Size; ++i) {
            m_buffer[m_length++] = text[i];
        }
        m_buffer[m_length] = '\0';
        return *this;
    }
    SignalSafeText& append(const char* text) {
        std::size_t length = 0;
        while (text[length] != '\0') {
            ++length;
        }
        return append(text, length);
    }
    // A decimal number, padded on the left with zeros to `width` digits.
    SignalSafeText& appendDecimal(long long value, int width = 0) {
        char digits[24];
        int count = 0;
        const bool negative = value < 0;
        unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
        do {
            digits[count++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        while (count < width && count < static_cast<int>(sizeof(digits))) {
            digits[count++] = '0';
        }
        if (negative) {
            append("-", 1);
        }
        while (count > 0) {
            append(&digits[--count], 1);
        }
        return *this;
    }
    // "0x" and lower-case hexadecimal digits.
    SignalSafeText& appendHex(std::uintptr_t value) {
        char digits[2 * sizeof(value)];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value & 0xf];
            value >>= 4;
        } while (value != 0);
        append("0x", 2);
        while (count > 0) {
            append(&digits[--count], 1);
        }
        return *this;
    }

    const char* text() const { return m_buffer; }
    std::size_t length() const { return m_length; }

    // Writes the text to `fd`; true when all of it went out.
    bool writeTo(int fd) const { return writeFully(fd, m_buffer, m_length); }

private:
    char m_buffer[Size] = {};
    std::size_t m_length = 0;
};

}  // namespace crash
