#pragma once
// The publisher login: the hardware id and the login token the launcher
// passes on the command line ("HID:", "TOKEN:"; empty when not given). The
// token is a credential: it is never logged or shown.
#include <string>

class CWMAuthManager {
public:
    static std::string GetHID();
    static std::string GetToken();
};
