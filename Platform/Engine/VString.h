#pragma once
// The engine's narrow string (UTF-8 in this build).
#include <string>
#include <string_view>

#include "GamePlugin/CDebugLog.h"  // QM_PRINTF_FORMAT

class VString {
public:
    VString() = default;
    VString(const char* s) : m_text(s ? s : "") {}
    VString(std::string s) : m_text(std::move(s)) {}
    VString(std::string_view s) : m_text(s) {}

    const char* AsChar() const { return m_text.c_str(); }
    operator const char*() const { return m_text.c_str(); }
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Reset() { m_text.clear(); }
    const std::string& str() const { return m_text; }

    void Format(const char* format, ...) QM_PRINTF_FORMAT(2, 3);
    VString& operator+=(const char* s) {
        m_text += s ? s : "";
        return *this;
    }
    bool operator==(const VString& o) const { return m_text == o.m_text; }
    bool operator==(const char* s) const { return m_text == (s ? s : ""); }
    bool operator<(const VString& o) const { return m_text < o.m_text; }
    // Case-insensitive comparison as the engine's string compare does it.
    int CompareNoCase(const char* s) const;
    // The characters that part the words of English text.
    static constexpr const char* Delimiter_EnglishText = " \t\r\n.,;:!?\"'()[]{}<>/\\-_|";
    // The character position of the first occurrence of the word from the
    // start position on that stands between delimiters (or the text's ends);
    // -1 when there is none. The comparison is byte for byte.
    int _FindWholeWord(const char* word, int start, const char* delimiters) const;

private:
    std::string m_text;
};
