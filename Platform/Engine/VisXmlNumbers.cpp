#include "Engine/VisXmlNumbers.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <cstring>

bool ReadXmlFloats(const char* text, float* out, int count, float limit) {
    if (!text) return false;
    const char* p = text;
    const char* end = text + std::strlen(text);
    for (int i = 0; i < count; ++i) {
        while (p < end && *p == ' ') ++p;
        float value = 0.0f;
        const auto [next, ec] = std::from_chars(p, end, value);
        if (ec != std::errc() || !std::isfinite(value) || std::fabs(value) > limit) return false;
        out[i] = value;
        p = next;
    }
    while (p < end && *p == ' ') ++p;
    return p == end;
}

bool ReadXmlInt(const char* text, int& value, int low, int high) {
    if (!text) return false;
    const char* end = text + std::strlen(text);
    while (text < end && *text == ' ') ++text;
    long long read = 0;
    const auto [next, ec] = std::from_chars(text, end, read);
    if (ec != std::errc() || next != end || read < low || read > high) return false;
    value = static_cast<int>(read);
    return true;
}

const tinyxml2::XMLElement* ParseXmlRoot(tinyxml2::XMLDocument& doc, const char* text, std::size_t length,
                                         const char* rootName, std::string& error) {
    if (!text || doc.Parse(text, length) != tinyxml2::XML_SUCCESS) {
        error = "not well-formed XML";
        return nullptr;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), rootName) != 0) {
        error = std::string("no ") + rootName + " root";
        return nullptr;
    }
    return root;
}
