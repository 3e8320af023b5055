#pragma once
// Texts of the UI by id and the numbered placeholders ("{0}", "{1}", ...)
// the localized texts carry. A missing text row gives an empty text.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The text of "tb_UI_String" with that id, or empty.
std::wstring GetUITextW(std::uint32_t id);

// Replaces "{0}" by texts[0], "{1}" by texts[1] ... for `count` texts,
// stopping at the first null text. Every occurrence of a placeholder is
// replaced, and the search goes on after each inserted text, so a text that
// itself holds a placeholder is not expanded again. An empty format gives an
// empty result.
std::wstring FormatTextW(std::wstring_view format, int count, const wchar_t* const* texts);
std::wstring FormatTextW(std::wstring_view format, std::initializer_list<const wchar_t*> texts);

// For placeholders 0 to placeholderCount - 1: the first argumentCount take
// the texts (stopping at a null text), each later one is renumbered from
// "{0}" upwards, so the result can be formatted again with further texts.
std::wstring FormatTextWEx(std::wstring_view format, int placeholderCount, int argumentCount,
                           const wchar_t* const* texts);
std::wstring FormatTextWEx(std::wstring_view format, int placeholderCount,
                           std::initializer_list<const wchar_t*> texts);

// The text of an id with its placeholders replaced; empty for a missing id.
std::wstring FormatUITextW(std::uint32_t id, std::initializer_list<const wchar_t*> texts);

// Decimal text of a number.
std::wstring IntToWString(long long value);
