#include "Engine/VString.h"

#include <cstdarg>
#include <cstdio>
#include <strings.h>

void VString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) {
        m_text.clear();
    } else {
        std::string out(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<size_t>(n));
        m_text = std::move(out);
    }
    va_end(args);
}

int VString::CompareNoCase(const char* s) const { return strcasecmp(m_text.c_str(), s ? s : ""); }
