/*
 * Checks TAesClass through its outputs: known key and cipher pairs for 16-, 24- and 32-byte keys,
 * round trips including in place, and how key length chooses the cipher. It also covers refusal of
 * short keys and of input that decryption could not have produced, and the process-wide default
 * key. Output is the plain length rounded up to 16 plus one 16-byte length block. The encrypt
 * helper sizes its buffer by that rule and checks the count written, while hex and hexOf convert
 * between bytes and hex text for comparison.
 */
#include "playerbase/session/taesclass.h"

#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>

#include <gtest/gtest.h>

#include "support/logcapture.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes hex(const char* text) {
    const QByteArray raw = QByteArray::fromHex(text);
    return Bytes(raw.begin(), raw.end());
}

// toHex writes lowercase, matching the expected strings.
std::string hexOf(const unsigned char* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
        .toHex()
        .toStdString();
}

std::string hexOf(const Bytes& bytes) {
    return hexOf(bytes.data(), bytes.size());
}

// What the object writes for `plain`, in the size the header promises.
Bytes encrypt(TAesClass& aes, const Bytes& plain) {
    // The promised size is n rounded up to a multiple of 16, plus 16: n = 17 gives 32 + 16 = 48,
    // and n = 0 gives 16. The 0xEE fill makes any byte left unwritten show up in a hex comparison.
    Bytes out((plain.size() + 15) / 16 * 16 + 16, 0xEE);
    const auto written = aes.OnAesEncrypt(plain.data(), plain.size(), out.data());
    EXPECT_EQ(written, out.size());
    return out;
}

void useKey(TAesClass& aes, const Bytes& key) {
    aes.InitializePrivateKey(key.size(), key.data());
}

TEST(TAesClass, FipsAppendixCVectors) {
    struct Case {
        const char* key;
        const char* cipher;
    };
    const Case cases[] = {
        {"009e604a6e419cd6a010ed980eea3d8a", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"009e604a6e419cd6a010ed980eea3d8a1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"009e604a6e419cd6a010ed980eea3d8a101112131415161718191a1b1c1d1e1f",
         "8ea2b7ca516745bfeafc49904b496089"},
    };
    const Bytes plain = hex("00112233445566778899aabbccddeeff");
    // Each key gets a fresh object, so no earlier key carries over.
    for (const auto& c : cases) {
        TAesClass aes;
        useKey(aes, hex(c.key));
        const Bytes out = encrypt(aes, plain);
        // Only the first block is the data's own; the rest of the 32-byte output is the length
        // block.
        EXPECT_EQ(hexOf(out.data(), 16), c.cipher) << c.key;

        Bytes back(out.size());
        // Decryption returns the plain length, 16, not the 32 bytes it read.
        EXPECT_EQ(aes.OnAesUncrypt(out.data(), out.size(), back.data()), 16u);
        EXPECT_EQ(hexOf(back.data(), 16), hexOf(plain));
    }
}

TEST(TAesClass, SeventeenBytesUnderTheDefaultKeyMatchOpenssl) {
    // The three blocks (the data, "g" and fifteen zero bytes, the length block holding 31)
    // through `openssl enc -aes-128-ecb -nopad -K 716174626d647a6f78696775656a7277`.
    TAesClass aes;
    const std::string text = "0123456789abcdefg";
    const Bytes out = encrypt(aes, Bytes(text.begin(), text.end()));
    EXPECT_EQ(hexOf(out),
              "7aef21a32de2f5f7fdd6fc49311f12eed4feeb588cad71f37e29a932a6b4a5d38d333c3365a3040fd"
              "ab2aef5dca47a5f");

    Bytes back(out.size());
    ASSERT_EQ(aes.OnAesUncrypt(out.data(), 48, back.data()), 17u);
    EXPECT_EQ(std::string(back.begin(), back.begin() + 17), text);
    // The fill and the length block are written too.
    EXPECT_EQ(hexOf(back.data() + 17, 31),
              "000000000000000000000000000000"
              "1f000000000000000000000000000000");
}

TEST(TAesClass, SizesAndLengthBlocks) {
    struct Case {
        std::size_t plain;
        std::size_t cipher;
        std::uint32_t after;  // the count the length block holds
    };
    // after is the cipher size minus the plain size, which is the fill plus the 16-byte length
    // block. For example, 100 bytes give 128 - 100 = 28, and an exact multiple such as 32 gives
    // 16.
    const Case cases[] = {{0, 16, 16},  {1, 32, 31},  {15, 32, 17}, {16, 32, 16},
                          {17, 48, 31}, {31, 48, 17}, {32, 48, 16}, {100, 128, 28}};
    TAesClass aes;
    for (const auto& c : cases) {
        Bytes plain(c.plain);
        for (std::size_t i = 0; i < plain.size(); ++i) {
            // A varied byte pattern, so a lost or shifted byte changes the comparison.
            plain[i] = static_cast<unsigned char>(i * 7 + 1);
        }
        const Bytes out = encrypt(aes, plain);
        ASSERT_EQ(out.size(), c.cipher) << c.plain;
        Bytes back(out.size());
        EXPECT_EQ(aes.OnAesUncrypt(out.data(), out.size(), back.data()), c.plain);
        EXPECT_EQ(Bytes(back.begin(), back.begin() + static_cast<long>(c.plain)), plain);
        const unsigned char* last = back.data() + back.size() - 16;
        // The count sits little-endian in the first four bytes of the last block.
        EXPECT_EQ(last[0] | last[1] << 8 | last[2] << 16 | last[3] << 24, static_cast<int>(c.after))
            << c.plain;
    }
    // In place: the output is the input's own buffer.
    Bytes buffer(48, 0);
    const std::string text = "in place, 23 bytes long";
    std::copy(text.begin(), text.end(), buffer.begin());
    // 23 bytes promise (23 + 15) / 16 * 16 + 16 = 48, exactly the buffer's size.
    ASSERT_EQ(aes.OnAesEncrypt(buffer.data(), 23, buffer.data()), 48u);
    ASSERT_EQ(aes.OnAesUncrypt(buffer.data(), 48, buffer.data()), 23u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 23), text);
}

TEST(TAesClass, KeyLengthsChooseTheCipher) {
    const Bytes plain = hex("00112233445566778899aabbccddeeff");
    const Bytes key32 = hex("009e604a6e419cd6a010ed980eea3d8a101112131415161718191a1b1c1d1e1f");

    // 20 bytes, and more than 32: AES-128 over the first 16.
    TAesClass first16;
    useKey(first16, Bytes(key32.begin(), key32.begin() + 16));
    for (std::size_t length : {17u, 20u, 23u, 25u, 31u, 40u}) {
        // Each key opens with the same 16 bytes as first16. Beyond 32 bytes it is padded with
        // 0xAB, so length 40 gives all of key32 followed by eight 0xAB.
        Bytes key(key32.begin(), key32.begin() + std::min<std::size_t>(length, 32));
        key.resize(length, 0xAB);
        TAesClass aes;
        useKey(aes, key);
        // Equal output shows that only those first 16 bytes were used.
        EXPECT_EQ(hexOf(encrypt(aes, plain)), hexOf(encrypt(first16, plain))) << length;
    }
}

TEST(TAesClass, ShortOrMissingKeysAreRefusedAndTheKeyBeforeStays) {
    const Bytes plain = hex("00112233445566778899aabbccddeeff");
    TAesClass reference;
    // The reference keeps the default key, so expected is what aes must still produce after the
    // three refused calls.
    const std::string expected = hexOf(encrypt(reference, plain));

    TAesClass aes;
    testsupport::LogCapture log;
    useKey(aes, hex("0001020304050607"));  // 8 bytes
    aes.InitializePrivateKey(15, hex("009e604a6e419cd6a010ed980eea3d8a").data());
    // Sixteen bytes but no key data: refused like the short keys.
    aes.InitializePrivateKey(16, nullptr);
    EXPECT_EQ(hexOf(encrypt(aes, plain)), expected);
    EXPECT_EQ(log.messages(),
              std::vector<std::string>(
                  3, "TAesClass: a cipher key needs at least 16 bytes; the key before stays"));
}

TEST(TAesClass, DecryptionRefusesWhatItCannotHaveWritten) {
    TAesClass aes;
    Bytes out(64, 0);
    const Bytes sixteen(16, 1);
    Bytes cipher = encrypt(aes, sixteen);

    EXPECT_EQ(aes.OnAesUncrypt(cipher.data(), 0, out.data()), 0u);
    EXPECT_EQ(aes.OnAesUncrypt(cipher.data(), 40, out.data()), 0u);  // not a multiple of 16
    // A null output is refused in both directions.
    EXPECT_EQ(aes.OnAesUncrypt(cipher.data(), 32, nullptr), 0u);
    EXPECT_EQ(aes.OnAesEncrypt(sixteen.data(), 16, nullptr), 0u);

    // A last block whose count is outside 16 to 31, or above the input: a wrong key or damaged
    // data, answered 0.
    for (std::uint32_t after : {0u, 15u, 32u, 1000u, 0xFFFFFFFFu, 17u}) {
        Bytes block(16, 0);
        for (int i = 0; i < 4; ++i) {
            block[i] = static_cast<unsigned char>(after >> (8 * i));
        }
        // Encrypted as a whole block, so that it decrypts to exactly these bytes.
        Bytes sealed(32);
        ASSERT_EQ(aes.OnAesEncrypt(block.data(), 16, sealed.data()), 32u);
        // Decrypting only the first 16 bytes makes the chosen block the last one, so its count is
        // checked. 17 lies within 16 to 31 but exceeds the 16-byte input.
        EXPECT_EQ(aes.OnAesUncrypt(sealed.data(), 16, out.data()), 0u) << after;
    }
}

TEST(TAesClass, TheDefaultKeyIsASetting) {
    struct KeyGuard {
        // Restores the default on scope exit, even after a failed check, because every later
        // TAesClass starts from it.
        ~KeyGuard() { TAesClass::setDefaultKey("qatbmdzoxiguejrw"); }
    } guard;
    EXPECT_EQ(TAesClass::defaultKey(), "qatbmdzoxiguejrw");
    const Bytes plain(5, 'x');
    TAesClass before;
    const std::string withBuiltIn = hexOf(encrypt(before, plain));

    EXPECT_TRUE(TAesClass::setDefaultKey("another key of 24 bytes!"));
    TAesClass after;
    TAesClass explicitKey;
    const std::string key = "another key of 24 bytes!";
    explicitKey.InitializePrivateKey(24, reinterpret_cast<const unsigned char*>(key.data()));
    EXPECT_EQ(hexOf(encrypt(after, plain)), hexOf(encrypt(explicitKey, plain)));
    // Objects made after the change use the new default, exactly as if it had been given
    // explicitly.
    EXPECT_NE(hexOf(encrypt(after, plain)), withBuiltIn);
    // Objects made before keep their key.
    EXPECT_EQ(hexOf(encrypt(before, plain)), withBuiltIn);

    testsupport::LogCapture log;
    // Nine bytes is below the 16-byte minimum, so the key is refused and the previous default
    // stays. The refused text must not appear in the log.
    EXPECT_FALSE(TAesClass::setDefaultKey("too short"));
    EXPECT_EQ(TAesClass::defaultKey(), "another key of 24 bytes!");
    EXPECT_FALSE(log.contains("too short")) << log.text();
}

}  // namespace
