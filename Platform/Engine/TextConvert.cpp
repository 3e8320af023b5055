#include "Engine/TextConvert.h"

#include <iconv.h>

namespace TextConvert {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t Sanitize(wchar_t w) {
    auto c = static_cast<char32_t>(static_cast<std::uint32_t>(w));
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    return c;
}

// Hands every UTF-16 unit of the text to put, in order.
template <class Put>
void EncodeUtf16(std::wstring_view text, Put put) {
    for (wchar_t w : text) {
        char32_t c = Sanitize(w);
        if (c >= 0x10000) {
            c -= 0x10000;
            put(static_cast<char16_t>(0xD800 + (c >> 10)));
            put(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            put(static_cast<char16_t>(c));
        }
    }
}
}  // namespace

std::wstring Utf16LeToWide(const std::uint8_t* bytes, std::size_t units) {
    std::wstring out;
    AssignUtf16Le(out, bytes, units);
    return out;
}

void AssignUtf16Le(std::wstring& out, const std::uint8_t* bytes, std::size_t units) {
    out.clear();
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        char16_t u = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            char16_t v = static_cast<char16_t>(bytes[2 * i + 2] | (bytes[2 * i + 3] << 8));
            if (v >= 0xDC00 && v <= 0xDFFF) {
                out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                ++i;
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            out += static_cast<wchar_t>(kReplacement);
        else
            out += static_cast<wchar_t>(u);
    }
}

std::size_t AppendWideAsUtf16Le(std::wstring_view text, std::string& out) {
    std::size_t units = 0;
    EncodeUtf16(text, [&](char16_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
        ++units;
    });
    return units;
}

std::size_t WriteWideAsUtf16Le(std::wstring_view text, std::uint8_t* out) {
    std::size_t units = 0;
    EncodeUtf16(text, [&](char16_t u) {
        out[2 * units] = static_cast<std::uint8_t>(u & 0xFF);
        out[2 * units + 1] = static_cast<std::uint8_t>(u >> 8);
        ++units;
    });
    return units;
}

std::size_t Utf16Length(std::wstring_view text) {
    std::size_t units = 0;
    for (wchar_t w : text) units += Sanitize(w) >= 0x10000 ? 2 : 1;
    return units;
}

bool CutToUtf16Units(std::wstring& text, std::size_t maxUnits) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t width = Sanitize(text[i]) >= 0x10000 ? 2 : 1;
        if (units + width > maxUnits) {
            text.resize(i);
            return true;
        }
        units += width;
    }
    return false;
}

std::string WideToUtf8(std::wstring_view text) {
    std::string out;
    AssignWideAsUtf8(out, text);
    return out;
}

void AssignWideAsUtf8(std::string& out, std::wstring_view text) {
    out.clear();
    out.reserve(text.size());
    for (wchar_t w : text) AppendUtf8(Sanitize(w), out);
}

std::wstring Utf8ToWide(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > text.size()) {
            out += static_cast<wchar_t>(kReplacement);
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (cb & 0x3F);
        }
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += static_cast<wchar_t>(kReplacement);
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

std::string Utf8ToCodePage(std::string_view text, unsigned codePage) {
    const char* name = codePage == 949 ? "CP949" : codePage == 932 ? "CP932" : codePage == 936 ? "CP936"
                     : codePage == 950 ? "CP950" : nullptr;
    if (!name) return std::string(text);
    iconv_t cd = iconv_open(name, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
    std::string out;
    std::string_view rest = text;
    char buffer[256];
    while (!rest.empty()) {
        char* in = const_cast<char*>(rest.data());
        std::size_t inLeft = rest.size();
        char* outPtr = buffer;
        std::size_t outLeft = sizeof(buffer);
        const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof(buffer) - outLeft);
        const std::size_t used = rest.size() - inLeft;
        rest.remove_prefix(used);
        if (result == static_cast<std::size_t>(-1) && used == 0 && outPtr == buffer) {
            // A character the code page lacks, or bytes that are not UTF-8:
            // one '?' for the whole sequence.
            out += '?';
            std::size_t skip = 1;
            while (skip < rest.size() && (static_cast<unsigned char>(rest[skip]) & 0xC0) == 0x80) ++skip;
            rest.remove_prefix(skip);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace TextConvert
