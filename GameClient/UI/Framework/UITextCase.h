#pragma once
// Upper case of wide texts the way the name and chat filters compare them:
// through a UTF-8 locale of this module, so the process's locale never
// changes.
#include <string>
#include <string_view>

namespace TextCase {
std::wstring Upper(std::wstring_view text);
}
