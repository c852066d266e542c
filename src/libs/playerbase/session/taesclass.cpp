/*
 * Encrypts and decrypts buffers with AES in ECB mode through OpenSSL, with OpenSSL's padding off
 * and a length trailer added by this code instead. Each object holds one KeySchedule, built from
 * the process-wide default key at construction and replaceable through InitializePrivateKey; a
 * schedule that fails to build leaves the previous one in place. Encryption writes the whole
 * blocks, a zero-filled tail block and a trailer block that records how many bytes to drop;
 * decryption reads that trailer back to find the plaintext length. A return of 0 means failure.
 */
#include "playerbase/session/taesclass.h"

#include <cstring>
#include <limits>
#include <mutex>

#include <openssl/evp.h>

#include <common/spdlogger.h>

namespace {

constexpr unsigned long kBlock = 16;
constexpr unsigned long kMinimumKeyLength = 16;
constexpr const char* kBuiltInKey = "qatbmdzoxiguejrw";

// Guards the default key. Objects copy it at construction, so a later setDefaultKey affects only
// objects made after it.
std::mutex g_defaultKeyLock;
std::string& defaultKeyInForce() {
    static std::string key = kBuiltInKey;
    return key;
}

// A cipher context that frees itself.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

}  // namespace

// The key and the two cipher contexts made from it (one each way, padding off).
struct TAesClass::KeySchedule {
    Context encrypt{EVP_CIPHER_CTX_new()};
    Context decrypt{EVP_CIPHER_CTX_new()};

    bool init(unsigned long keyLength, const unsigned char* key) {
        // The key length picks the cipher: 32 bytes gives AES-256, 24 gives AES-192, and any other
        // length gives AES-128, which reads only the first 16 key bytes.
        const EVP_CIPHER* cipher = keyLength == 32   ? EVP_aes_256_ecb()
                                   : keyLength == 24 ? EVP_aes_192_ecb()
                                                     : EVP_aes_128_ecb();
        return encrypt && decrypt &&
               EVP_EncryptInit_ex(encrypt.get(), cipher, nullptr, key, nullptr) == 1 &&
               EVP_CIPHER_CTX_set_padding(encrypt.get(), 0) == 1 &&
               EVP_DecryptInit_ex(decrypt.get(), cipher, nullptr, key, nullptr) == 1 &&
               EVP_CIPHER_CTX_set_padding(decrypt.get(), 0) == 1;
    }

    // One 16-byte block through the context; in and out may be the same block.
    static bool run(EVP_CIPHER_CTX* context, const unsigned char* in, unsigned char* out) {
        int written = 0;
        // With padding off, one block in must give exactly one block out; any other count is a
        // failure.
        return EVP_CipherUpdate(context, out, &written, in, static_cast<int>(kBlock)) == 1 &&
               written == static_cast<int>(kBlock);
    }
};

TAesClass::TAesClass() {
    const std::string key = defaultKey();
    InitializePrivateKey(key.size(), reinterpret_cast<const unsigned char*>(key.data()));
}

TAesClass::~TAesClass() = default;

void TAesClass::InitializePrivateKey(unsigned long keyLength, const unsigned char* key) {
    if (key == nullptr || keyLength < kMinimumKeyLength) {
        LOG_ERROR("TAesClass: a cipher key needs at least 16 bytes; the key before stays");
        return;
    }
    auto schedule = std::make_unique<KeySchedule>();
    if (!schedule->init(keyLength, key)) {
        LOG_ERROR("TAesClass: the cipher could not be set up; the key before stays");
        return;
    }
    m_key = std::move(schedule);
}

unsigned long TAesClass::OnAesEncrypt(const void* input, unsigned long inputLength, void* output) {
    // Output needs room for the input rounded up to 16 bytes plus one trailer block, at most
    // inputLength + 31 bytes; the guard keeps that size within unsigned long.
    if (!m_key || output == nullptr || (input == nullptr && inputLength > 0) ||
        inputLength > std::numeric_limits<unsigned long>::max() - 2 * kBlock) {
        return 0;
    }
    const auto* in = static_cast<const unsigned char*>(input);
    auto* out = static_cast<unsigned char*>(output);
    const unsigned long whole = inputLength / kBlock * kBlock;
    const unsigned long tail = inputLength % kBlock;

    unsigned char block[kBlock];
    unsigned long written = 0;
    for (; written < whole; written += kBlock) {
        std::memcpy(block, in + written, kBlock);
        if (!KeySchedule::run(m_key->encrypt.get(), block, out + written)) {
            return 0;
        }
    }
    if (tail != 0) {
        std::memset(block, 0, kBlock);
        std::memcpy(block, in + whole, tail);
        if (!KeySchedule::run(m_key->encrypt.get(), block, out + written)) {
            return 0;
        }
        written += kBlock;
    }
    // The count of bytes after the plaintext in the decrypted output: the fill and this block.
    const unsigned long after = tail == 0 ? kBlock : 2 * kBlock - tail;
    std::memset(block, 0, kBlock);
    // after goes little-endian into the first four bytes of an otherwise zero block.
    for (int i = 0; i < 4; ++i) {
        block[i] = static_cast<unsigned char>((after >> (8 * i)) & 0xFF);
    }
    if (!KeySchedule::run(m_key->encrypt.get(), block, out + written)) {
        return 0;
    }
    return written + kBlock;
}

unsigned long TAesClass::OnAesUncrypt(const void* input, unsigned long inputLength, void* output) {
    // Only whole blocks are accepted. Every block, the trailer included, is decrypted into output,
    // so output must hold all inputLength bytes.
    if (!m_key || output == nullptr || input == nullptr || inputLength == 0 ||
        inputLength % kBlock != 0) {
        return 0;
    }
    const auto* in = static_cast<const unsigned char*>(input);
    auto* out = static_cast<unsigned char*>(output);
    unsigned char block[kBlock];
    for (unsigned long at = 0; at < inputLength; at += kBlock) {
        std::memcpy(block, in + at, kBlock);
        if (!KeySchedule::run(m_key->decrypt.get(), block, out + at)) {
            return 0;
        }
    }
    const unsigned char* last = out + inputLength - kBlock;
    // An unsigned 32-bit little-endian count.
    std::uint32_t after = 0;
    for (int i = 0; i < 4; ++i) {
        after |= static_cast<std::uint32_t>(last[i]) << (8 * i);
    }
    // Any trailer made by OnAesEncrypt holds a value from 16 to 31; any other value fails. An
    // empty plaintext decrypts to length 0, the same value that signals failure.
    if (after < kBlock || after >= 2 * kBlock || after > inputLength) {
        return 0;
    }
    // For example, 48 bytes with after = 28 give 20 plaintext bytes.
    return inputLength - after;
}

std::string TAesClass::defaultKey() {
    std::lock_guard lock(g_defaultKeyLock);
    return defaultKeyInForce();
}

bool TAesClass::setDefaultKey(const std::string& key) {
    if (key.size() < kMinimumKeyLength) {
        LOG_ERROR("TAesClass: a cipher key needs at least 16 bytes; the key before stays");
        return false;
    }
    std::lock_guard lock(g_defaultKeyLock);
    defaultKeyInForce() = key;
    return true;
}
