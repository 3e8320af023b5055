/*
 * Turns each backslash into a slash: "Data\Item.txt" becomes "Data/Item.txt".
 */
#include "Win32/PathUtil.h"

namespace Win32Path {
std::string ToNative(std::string_view path) {
    std::string s(path);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}
}  // namespace Win32Path
