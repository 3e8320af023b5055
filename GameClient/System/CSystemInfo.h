#pragma once
// Facts about the machine, for the start-up log and the graphic-level choice.
#include <string>

class CSystemInfo {
public:
    // The start-up system text written to the user log.
    static std::string BuildSystemText();
    // One display-adapter value by its diagnostic key ("szDescription",
    // "szDisplayMemoryEnglish"); empty when unknown.
    std::string GetDisplayValue(const char* key) const;
};
