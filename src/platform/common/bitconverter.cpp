/*
 * Writes and reads big-endian integers in a QByteArray, and tests a NUL-terminated string for
 * well-formed UTF-8 or for the two-byte GBK byte pattern. Writers grow the array with zero bytes
 * as needed. Readers use the leading bytes, so a short array gives a value built from fewer bytes.
 */
#include "common/bitconverter.h"

#include "common/spdlogger.h"

namespace {

// Writes the `width` low bytes of `value` at `pos`, most significant first.
void writeBigEndian(QByteArray& bytes, int pos, std::uint32_t value, int width) {
    // A negative position writes nothing. Otherwise the array grows to pos + width, so writing 2
    // bytes at 5 into a 3-byte array makes it 7 bytes long.
    if (pos < 0) {
        LOG_WARN("BitConverter: negative position {}, nothing written", pos);
        return;
    }
    const qsizetype end = static_cast<qsizetype>(pos) + width;
    if (bytes.size() < end) {
        bytes.resize(end, '\0');
    }
    for (int i = 0; i < width; ++i) {
        // For width 2 and value 0x1234 the shifts are 8 then 0, which stores 0x12 then 0x34.
        const int shift = 8 * (width - 1 - i);
        bytes[pos + i] = static_cast<char>((value >> shift) & 0xFFu);
    }
}

// Reads up to `width` leading bytes, most significant first.
std::uint32_t readBigEndian(const QByteArray& bytes, int width) {
    // A one-byte array 0xAB read with width 2 gives 0xAB, not 0xAB00.
    const qsizetype count = bytes.size() < width ? bytes.size() : width;
    std::uint32_t value = 0;
    for (qsizetype i = 0; i < count; ++i) {
        // The cast through uint8_t stops a char with its top bit set from sign-extending into the
        // higher bits.
        value = (value << 8) | static_cast<std::uint8_t>(bytes[i]);
    }
    return value;
}

bool inRange(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

}  // namespace

void BitConverter::ShortToBytes(QByteArray& bytes, int pos, short value) {
    // The 16-bit cast keeps the two's-complement bits, so -1 is written as FF FF.
    writeBigEndian(bytes, pos, static_cast<std::uint16_t>(value), 2);
}

void BitConverter::IntToBytes(QByteArray& bytes, int pos, int value) {
    writeBigEndian(bytes, pos, static_cast<std::uint32_t>(value), 4);
}

void BitConverter::ByteToBytes(QByteArray& bytes, int pos, std::uint8_t value) {
    writeBigEndian(bytes, pos, value, 1);
}

std::uint16_t BitConverter::ByteToShort(const QByteArray& bytes) {
    return static_cast<std::uint16_t>(readBigEndian(bytes, 2));
}

int BitConverter::ByteToInt(const QByteArray& bytes) {
    return static_cast<int>(readBigEndian(bytes, 4));
}

// Each lead byte sets the trail count and the allowed range of its first trail byte. For example,
// E0 A0 80 passes, while E0 80 80 fails as an overlong form.
bool BitConverter::is_str_utf8(const char* text) {
    if (text == nullptr) {
        return false;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        const unsigned char lead = *p;
        int trailing = 0;
        // The allowed range of the first trail byte; later trail bytes are 0x80-0xBF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++p;
            continue;
        } else if (inRange(lead, 0xC2, 0xDF)) {
            trailing = 1;
        } else if (lead == 0xE0) {
            trailing = 2;
            low = 0xA0;  // below: overlong
        } else if (lead == 0xED) {
            trailing = 2;
            high = 0x9F;  // above: UTF-16 surrogates
        } else if (inRange(lead, 0xE1, 0xEF)) {
            trailing = 2;
        } else if (lead == 0xF0) {
            trailing = 3;
            low = 0x90;  // below: overlong
        } else if (inRange(lead, 0xF1, 0xF3)) {
            trailing = 3;
        } else if (lead == 0xF4) {
            trailing = 3;
            high = 0x8F;  // above: beyond U+10FFFF
        } else {
            return false;  // stray trail byte, overlong lead 0xC0/0xC1, or 0xF5-0xFF
        }
        ++p;
        for (int i = 0; i < trailing; ++i, ++p) {
            // A cut-off sequence meets the terminating NUL here, which is out of range.
            if (!inRange(*p, i == 0 ? low : 0x80, i == 0 ? high : 0xBF)) {
                return false;
            }
        }
    }
    return true;
}

// ASCII bytes pass one at a time; any other byte must start a pair, with a first byte of 81-FE and
// a second of 40-FE other than 7F. A lead byte followed by the NUL fails on the second byte, so p
// never steps past the terminator.
bool BitConverter::is_str_gbk(const char* text) {
    if (text == nullptr) {
        return false;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        if (!inRange(p[0], 0x81, 0xFE) || !inRange(p[1], 0x40, 0xFE) || p[1] == 0x7F) {
            return false;
        }
        p += 2;
    }
    return true;
}
