#include "Engine/Md5.h"

#include <openssl/evp.h>

namespace Md5 {

Digest Of(const void* data, std::size_t size) {
    Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest.data(), &length, EVP_md5(), nullptr) != 1 || length != digest.size())
        digest.fill(0);
    return digest;
}

std::string HexOf(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const Digest digest = Of(text);
    std::string hex(2 * digest.size(), '0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 0xF];
    }
    return hex;
}

}  // namespace Md5
