#pragma once
// The web pages the client shows come from outside input (the server, a
// movie): only an http or https address is ever loaded.
#include <string_view>

namespace WebAddress {

inline bool IsHttp(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

}  // namespace WebAddress
