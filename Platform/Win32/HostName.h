#pragma once
// Host-name lookup as the socket functions give it (gethostbyname): the first
// IPv4 address of a name, as dotted text. It blocks while the name is looked
// up; callers that must not wait run it on a thread of their own.
#include <string>

namespace Win32HostName {

// False when the name has no IPv4 address (or the lookup fails).
[[nodiscard]] bool LookUpIPv4(const char* host, std::string& dotted);

}  // namespace Win32HostName
