#pragma once

#include <cstdint>

#include <QByteArray>

#include <common/common_global.h>

// Numbers in byte arrays, most significant byte first (big-endian), and text-encoding checks.
class COMMON_EXPORT BitConverter {
public:
    // Write the value's 2, 4 or 1 bytes at `pos`, most significant first. The array grows
    // (zero-filled) when it is too short; a negative position writes nothing.
    static void ShortToBytes(QByteArray& bytes, int pos, short value);
    static void IntToBytes(QByteArray& bytes, int pos, int value);
    static void ByteToBytes(QByteArray& bytes, int pos, std::uint8_t value);

    // The unsigned value of the first two bytes, most significant first.
    static std::uint16_t ByteToShort(const QByteArray& bytes);
    // The value of the first min(4, size) bytes, most significant first: one byte gives
    // 0 to 255, two bytes 0 to 65535, four bytes the whole 32-bit value.
    // Shorter arrays are read as far as they go; an empty array gives 0.
    static int ByteToInt(const QByteArray& bytes);

    // Whether the NUL-terminated text is entirely valid UTF-8 (no overlong forms, no
    // surrogates, nothing above U+10FFFF, no cut-off sequence). Null gives false.
    static bool is_str_utf8(const char* text);
    // Whether the NUL-terminated text is entirely valid GBK: ASCII bytes, or a lead byte
    // 0x81-0xFE followed by a trail byte 0x40-0xFE other than 0x7F. Null gives false.
    static bool is_str_gbk(const char* text);
};
