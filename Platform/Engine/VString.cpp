/*
 * Does the out-of-line work of the string classes: printf-style formatting, comparison and hashing
 * that ignore ASCII case, and whole-word search. Null text counts as empty in the comparison and
 * the hash.
 */
#include "Engine/VString.h"

#include <cstdint>

#include "Engine/VHashString.h"

#include <cstdarg>
#include <cstdio>
#include <strings.h>

void VString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Measuring uses up the copy, since a va_list cannot be walked twice; args stays fresh for the
    // writing pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) {
        m_text.clear();
    } else {
        // The extra byte takes the terminator that vsnprintf writes, and the resize drops it
        // again. Building in a separate string lets an argument point into this string's own text.
        std::string out(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<size_t>(n));
        m_text = std::move(out);
    }
    va_end(args);
}

int VString::CompareNoCase(const char* s) const { return strcasecmp(m_text.c_str(), s ? s : ""); }

int VHashString::GetHash(const char* text) {
    // FNV-1a over the lower-case bytes.
    std::uint32_t hash = 2166136261u;
    for (const char* c = text ? text : ""; *c; ++c) {
        unsigned char byte = static_cast<unsigned char>(*c);
        if (byte >= 'A' && byte <= 'Z') byte = static_cast<unsigned char>(byte - 'A' + 'a');
        hash = (hash ^ byte) * 16777619u;
    }
    return static_cast<int>(hash);
}

int VString::_FindWholeWord(const char* word, int start, const char* delimiters) const {
    if (!word || !*word || start < 0) return -1;
    const std::string_view text(m_text);
    const std::string_view needle(word);
    const std::string_view parts(delimiters ? delimiters : "");
    auto isDelimiter = [&](char c) { return parts.find(c) != std::string_view::npos; };
    for (std::size_t at = text.find(needle, static_cast<std::size_t>(start)); at != std::string_view::npos;
         at = text.find(needle, at + 1)) {
        // With a blank as delimiter, "cat" in "concat cat" is rejected at 3, where 'n' precedes
        // it, and found at 7.
        const std::size_t end = at + needle.size();
        const bool before = at == 0 || isDelimiter(text[at - 1]);
        const bool after = end == text.size() || isDelimiter(text[end]);
        if (before && after) return static_cast<int>(at);
    }
    return -1;
}
