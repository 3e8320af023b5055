#pragma once
// MD5 digests, the engine's one implementation (over OpenSSL's libcrypto):
// the table-file trailers, the keep-alive proof and the packed archives' key
// check all use it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Md5 {

using Digest = std::array<std::uint8_t, 16>;

// The digest of the bytes (all zero if the library fails, which it does not
// for MD5).
Digest Of(const void* data, std::size_t size);
inline Digest Of(std::string_view text) { return Of(text.data(), text.size()); }
// 32 lower-case hexadecimal digits of the digest of the text.
std::string HexOf(std::string_view text);

}  // namespace Md5
