#pragma once
// Path spelling: data and ini paths may use '\' as written for the original
// platform; files are opened with '/'.
#include <string>
#include <string_view>

namespace Win32Path {
std::string ToNative(std::string_view path);
}
