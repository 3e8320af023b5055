#pragma once
// Text conversions at the boundaries. Wide text in memory is std::wstring
// (UTF-32 on this platform); UTF-16LE exists only on the wire, in table files
// and in wide ini writes, and is converted here. Narrow text is UTF-8.
// Malformed input never fails: an unpaired surrogate or a bad UTF-8 sequence
// becomes U+FFFD.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace TextConvert {

// Decodes `units` UTF-16LE code units starting at `bytes` (2 * units bytes).
std::wstring Utf16LeToWide(const std::uint8_t* bytes, std::size_t units);
// The same into out, reusing its storage.
void AssignUtf16Le(std::wstring& out, const std::uint8_t* bytes, std::size_t units);
// Appends the UTF-16LE encoding of `text` to `out`; returns the units written.
std::size_t AppendWideAsUtf16Le(std::wstring_view text, std::string& out);
// Writes the UTF-16LE encoding of `text` to out, which has room for
// 2 * Utf16Length(text) bytes; returns the units written.
std::size_t WriteWideAsUtf16Le(std::wstring_view text, std::uint8_t* out);
// The number of UTF-16 code units `text` takes (limits are counted in these).
std::size_t Utf16Length(std::wstring_view text);
// Cuts `text` to at most `maxUnits` UTF-16 code units, at a character
// boundary (a character that needs two units is never split); true when
// something was cut.
bool CutToUtf16Units(std::wstring& text, std::size_t maxUnits);

std::string WideToUtf8(std::wstring_view text);
// The same into out, reusing its storage.
void AssignWideAsUtf8(std::string& out, std::wstring_view text);
// UTF-8 text in a Windows narrow code page (949, 932, 936, 950); characters
// the code page lacks become '?'. Any other code page, or a system without
// the conversion, gives the text unchanged.
std::string Utf8ToCodePage(std::string_view text, unsigned codePage);
std::wstring Utf8ToWide(std::string_view text);

}  // namespace TextConvert
