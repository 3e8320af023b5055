#pragma once
// Web addresses that came from outside (tables, movies) before they are
// handed to the shell: only a plain http or https address passes.
#include <string_view>

namespace WebAddress {

// http:// or https://, then no blank, quote or control character.
inline bool IsPlain(std::string_view address) {
    if (!(address.starts_with("http://") || address.starts_with("https://"))) return false;
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == ' ' || c == '"' || c == '\'') return false;
    }
    return true;
}

}  // namespace WebAddress
