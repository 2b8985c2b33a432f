/*
 * Hashes a byte span with a single OpenSSL call and spells the 16 digest bytes as hex, high nibble
 * first; the text overload only views its characters as bytes and forwards them.
 */
#include "engine/codec/Md5.h"

#include <openssl/evp.h>

#include "engine/log/Log.h"

namespace engine::codec {
namespace {

// Fetched once and kept for the life of the process.
const EVP_MD* Md5Algorithm() {
    // A failed fetch is kept as well: the null stays, so each later Md5Hex call logs the error and
    // returns empty.
    static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return md5;
}

}  // namespace

std::string Md5Hex(std::span<const std::uint8_t> bytes) {
    const EVP_MD* md5 = Md5Algorithm();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!md5 || EVP_Digest(bytes.data(), bytes.size(), digest, &length, md5, nullptr) != 1 || length != 16) {
        Log::Error("Md5Hex: the MD5 digest is not available");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (unsigned int i = 0; i < 16; ++i) {
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 15];
    }
    return out;
}

std::string Md5Hex(std::string_view text) {
    return Md5Hex(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace engine::codec
