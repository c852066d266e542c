/*
 * Tests BitConverter's big-endian writes of shorts, ints and bytes into a QByteArray at a given
 * position, its reads back from the leading bytes, its handling of arrays shorter or longer than a
 * field, and its UTF-8 and GBK validity checks on C strings. The write cases are table-driven and
 * compared as hex so a failing case prints readable bytes. A round-trip test lays out a nine-byte
 * header field after field to show that writers and readers agree.
 */
#include <common/bitconverter.h>

#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace {

// Values are appended one by one, so 0x00 and bytes of 0x80 or above are kept as given. A
// QByteArray built from a C string would stop at the first 0x00.
QByteArray bytes(std::initializer_list<unsigned char> values) {
    QByteArray array;
    for (unsigned char v : values) {
        array.append(static_cast<char>(v));
    }
    return array;
}

TEST(BitConverterTest, WritesMostSignificantByteFirstAndGrowsTheArray) {
    enum class Op { Short, Int, Byte };
    struct Case {
        const char* name;
        Op op;
        QByteArray initial;
        int pos;
        int value;
        QByteArray expected;
    };
    // "int after a gap" writes at position 2 of a one-byte array, so the array grows to 6 bytes
    // and position 1 is filled with 0x00. A negative position leaves the array unchanged. SHRT_MIN
    // is written as 80 00.
    const Case cases[] = {
        {"magic", Op::Short, {}, 0, 0x4C4D, "LM"},
        {"negative short", Op::Short, {}, 0, -1, bytes({0xFF, 0xFF})},
        {"short min", Op::Short, {}, 0, SHRT_MIN, bytes({0x80, 0x00})},
        {"int after a gap", Op::Int, bytes({0x01}), 2, 0x12345678,
         bytes({0x01, 0x00, 0x12, 0x34, 0x56, 0x78})},
        {"negative int", Op::Int, {}, 0, -2, bytes({0xFF, 0xFF, 0xFF, 0xFE})},
        {"int inside", Op::Int, bytes({9, 9, 9, 9, 9, 9}), 1, 0x01020304,
         bytes({9, 1, 2, 3, 4, 9})},
        {"byte inside", Op::Byte, bytes({1, 2, 3}), 1, 0xAB, bytes({1, 0xAB, 3})},
        {"byte at end", Op::Byte, bytes({1}), 1, 0xFF, bytes({1, 0xFF})},
        {"negative position", Op::Int, bytes({1, 2}), -1, 0x7F7F7F7F, bytes({1, 2})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray array = c.initial;
        switch (c.op) {
            case Op::Short:
                BitConverter::ShortToBytes(array, c.pos, static_cast<short>(c.value));
                break;
            case Op::Int:
                BitConverter::IntToBytes(array, c.pos, c.value);
                break;
            case Op::Byte:
                BitConverter::ByteToBytes(array, c.pos, static_cast<std::uint8_t>(c.value));
                break;
        }
        // Hex strings make a mismatch readable in the failure message.
        EXPECT_EQ(array.toHex(), c.expected.toHex());
    }
}

TEST(BitConverterTest, ByteToIntReadsUpToFourLeadingBytes) {
    struct Case {
        QByteArray input;
        int expected;
    };
    // Up to three bytes read as an unsigned value (0xFF gives 255, not -1). Four bytes read as a
    // signed int, so FF FF FF FE gives -2. Bytes after the fourth are ignored.
    const Case cases[] = {
        {{}, 0},
        {bytes({0x00}), 0},
        {bytes({0x80}), 128},
        {bytes({0xFF}), 255},
        {bytes({0x01, 0x02}), 0x0102},
        {bytes({0xFF, 0xFF}), 65535},
        {bytes({0x12, 0x34, 0x56}), 0x123456},
        {bytes({0x12, 0x34, 0x56, 0x78}), 0x12345678},
        {bytes({0xFF, 0xFF, 0xFF, 0xFE}), -2},
        {bytes({0x80, 0x00, 0x00, 0x00}), INT_MIN},
        {bytes({0x01, 0x02, 0x03, 0x04, 0x05}), 0x01020304},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.toHex().toStdString());
        EXPECT_EQ(BitConverter::ByteToInt(c.input), c.expected);
    }
}

TEST(BitConverterTest, ByteToShortIsUnsignedAndBigEndian) {
    struct Case {
        QByteArray input;
        std::uint16_t expected;
    };
    // Only the first two bytes are read, unsigned. A single byte gives its own value, and an empty
    // array gives 0.
    const Case cases[] = {
        {"LM", 0x4C4D},
        {bytes({0xFF, 0xFE}), 65534},
        {bytes({0x80, 0x00, 0x01}), 0x8000},
        {bytes({0x7F}), 0x7F},
        {{}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.toHex().toStdString());
        EXPECT_EQ(BitConverter::ByteToShort(c.input), c.expected);
    }
}

TEST(BitConverterTest, ReadsStopAtTheEndOfTheArray) {
    // Raw data without Qt's terminating NUL: a read past the end trips AddressSanitizer.
    const char one[1] = {'\xFF'};
    const char three[3] = {'\x01', '\x02', '\x03'};
    // A lone 0xFF reads as 255 from both readers, with no byte beyond the data touched.
    EXPECT_EQ(BitConverter::ByteToInt(QByteArray::fromRawData(one, 1)), 255);
    EXPECT_EQ(BitConverter::ByteToShort(QByteArray::fromRawData(one, 1)), 255);
    EXPECT_EQ(BitConverter::ByteToInt(QByteArray::fromRawData(three, 3)), 0x010203);
}

TEST(BitConverterTest, HeaderFieldsRoundTrip) {
    // Fields laid out one after another, as a packet header is.
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN, 0x01020304};
    const short shorts[] = {0, 11, -1, SHRT_MAX, SHRT_MIN};
    for (int i : ints) {
        for (short s : shorts) {
            QByteArray header;
            // The offsets 0, 2, 6 and 8 follow each other, so each write extends the array: 2 + 4
            // + 2 + 1 = 9 bytes.
            BitConverter::ShortToBytes(header, 0, 0x4C4D);
            BitConverter::IntToBytes(header, 2, i);
            BitConverter::ShortToBytes(header, 6, s);
            BitConverter::ByteToBytes(header, 8, 3);
            ASSERT_EQ(header.size(), 9);
            EXPECT_EQ(BitConverter::ByteToShort(header.mid(0, 2)), 0x4C4D);
            EXPECT_EQ(BitConverter::ByteToInt(header.mid(2, 4)), i);
            // ByteToShort is unsigned, so the short is cast before comparing. For example, -1
            // reads back as 65535.
            EXPECT_EQ(BitConverter::ByteToShort(header.mid(6, 2)), static_cast<std::uint16_t>(s));
            EXPECT_EQ(BitConverter::ByteToInt(header.mid(8, 1)), 3);
        }
    }
}

// One text with the expected answer from each checker.
struct EncodingCase {
    const char* name;
    std::string text;
    bool utf8;
    bool gbk;
};

TEST(BitConverterTest, TextEncodingChecks) {
    // Many UTF-8 texts are also valid GBK byte pairs and the reverse; both answers are checked.
    const EncodingCase cases[] = {
        {"empty", "", true, true},
        {"ascii", "D:/program/planlist.json", true, true},
        {"2-byte e acute", "caf\xC3\xA9", true, true},
        {"3-byte zhong in UTF-8", "\xE4\xB8\xAD", true, false},
        {"4-byte emoji", "\xF0\x9F\x98\x80", true, true},
        {"U+0800 lowest 3-byte", "\xE0\xA0\x80", true, false},
        {"U+D7FF below surrogates", "\xED\x9F\xBF", true, false},
        {"U+E000 above surrogates", "\xEE\x80\x80", true, false},
        {"U+10000 lowest 4-byte", "\xF0\x90\x80\x80", true, false},
        {"U+10FFFF highest", "\xF4\x8F\xBF\xBF", true, true},
        {"overlong NUL", "\xC0\x80", false, true},
        {"overlong 2-byte C1", "\xC1\xBF", false, true},
        {"overlong 3-byte", "\xE0\x80\x80", false, false},
        {"overlong 3-byte top", "\xE0\x9F\xBF", false, false},
        {"overlong 4-byte", "\xF0\x8F\xBF\xBF", false, true},
        {"surrogate D800", "\xED\xA0\x80", false, false},
        {"surrogate DFFF", "\xED\xBF\xBF", false, false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, false},
        {"lead F5", "\xF5\x80\x80\x80", false, false},
        {"byte FF", "\xFF", false, false},
        {"stray trail",
         "a\x80"
         "b",
         false, false},
        {"2-byte cut at end", "ab\xC3", false, false},
        {"3-byte cut at end", "\xE4\xB8", false, true},
        {"bad UTF-8 trail",
         "\xC3"
         "b",
         false, true},
        {"zhong wen in GBK", "\xD6\xD0\xCE\xC4", false, true},
        {"GBK lowest pair", "\x81\x40", false, true},
        {"GBK highest pair", "\xFE\xFE", false, true},
        {"GBK trail 80", "\x81\x80", false, true},
        {"GBK mixed with ASCII", "a\xD6\xD0/b", false, true},
        {"GBK trail 7F", "\x81\x7F", false, false},
        {"GBK trail below 40", "\x81\x3F", false, false},
        {"GBK trail FF", "\x81\xFF", false, false},
        {"GBK lead cut at end", "abc\xD6", false, false},
        {"GBK pair then lone lead", "\xD6\xD0\xD6", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // c_str() hands over a NUL-terminated string, so the checks see only the bytes before the
        // first NUL.
        EXPECT_EQ(BitConverter::is_str_utf8(c.text.c_str()), c.utf8);
        EXPECT_EQ(BitConverter::is_str_gbk(c.text.c_str()), c.gbk);
    }
    // A null pointer gives false from both checkers rather than true as for the empty string.
    EXPECT_FALSE(BitConverter::is_str_utf8(nullptr));
    EXPECT_FALSE(BitConverter::is_str_gbk(nullptr));
}

}  // namespace
