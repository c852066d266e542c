#pragma once

#include <memory>
#include <string>

#include "playerbase/playerbase_global.h"

// AES (FIPS-197; keys of 16, 24 or 32 bytes) block by block without chaining, with a zero fill
// for a short last block and a trailing length block that tells the decrypting side how many
// bytes follow the plaintext. Peers rely on this format, electronic code book included.
//
// An object serves one caller at a time; separate objects are independent.
class PLAYERBASE_EXPORT TAesClass {
public:
    // Installs the key in force (defaultKey()).
    TAesClass();
    ~TAesClass();
    TAesClass(const TAesClass&) = delete;
    TAesClass& operator=(const TAesClass&) = delete;

    // A key of 24 bytes gives AES-192, 32 bytes AES-256, any other length from 16 up AES-128 over
    // the first 16 bytes. A null key or one under 16 bytes is refused with an error line; the
    // key before stays.
    void InitializePrivateKey(unsigned long keyLength, const unsigned char* key);

    // Writes the input's complete blocks, then its last partial block filled with zero bytes,
    // then the length block, and answers the count written: inputLength rounded up to a
    // multiple of 16, plus 16. `output` must have room for that many bytes. Answers 0, writing
    // nothing, without an output or for an input too long to count.
    unsigned long OnAesEncrypt(const void* input, unsigned long inputLength, void* output);

    // Writes all inputLength decrypted bytes (fill and length block included) and answers the
    // plaintext's length within them; `output` must have room for inputLength bytes. Answers 0
    // without an output, for an empty input or one that is not a multiple of 16, and when the
    // length block does not hold a count of 16 to 31 that fits the input (a wrong key or damaged
    // data).
    unsigned long OnAesUncrypt(const void* input, unsigned long inputLength, void* output);

    // The key objects are made with: "qatbmdzoxiguejrw" unless the configuration's
    // "defaultCipherKey" replaced it. A key under 16 bytes is refused with an error line (the
    // key before stays) and answers false.
    static std::string defaultKey();
    static bool setDefaultKey(const std::string& key);

private:
    struct KeySchedule;
    std::unique_ptr<KeySchedule> m_key;
};
