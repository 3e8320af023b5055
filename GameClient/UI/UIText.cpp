/*
 * Looks up UI texts by id and fills their numbered placeholders. The overloads taking lists
 * forward to the pointer versions, which work on a copy of the format and replace one placeholder
 * number at a time through ReplaceAll.
 */
#include "UI/UIText.h"


#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_STRING.h"

namespace {

std::wstring Placeholder(int number) { return L"{" + std::to_wstring(number) + L"}"; }

// Replaces every occurrence of `from`, going on after each inserted text.
void ReplaceAll(std::wstring& text, const std::wstring& from, std::wstring_view to) {
    if (from.empty()) return;
    // Skipping the inserted text also ends the loop when a placeholder is replaced by itself, as
    // FormatTextWEx does when argumentCount is 0.
    for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::wstring GetUITextW(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}

std::wstring FormatTextW(std::wstring_view format, int count, const wchar_t* const* texts) {
    std::wstring text(format);
    for (int i = 0; i < count && texts && texts[i]; ++i) ReplaceAll(text, Placeholder(i), texts[i]);
    return text;
}

std::wstring FormatTextW(std::wstring_view format, std::initializer_list<const wchar_t*> texts) {
    return FormatTextW(format, static_cast<int>(texts.size()), texts.begin());
}

std::wstring FormatTextWEx(std::wstring_view format, int placeholderCount, int argumentCount,
                           const wchar_t* const* texts) {
    std::wstring text(format);
    int given = 0;
    while (given < argumentCount && given < placeholderCount && texts && texts[given]) {
        ReplaceAll(text, Placeholder(given), texts[given]);
        ++given;
    }
    // With three placeholders and one argument, {1} becomes {0} and then {2} becomes {1}. The
    // order must rise: going down, {2} would become {1} and then {0} as well, merging two
    // placeholders.
    for (int i = argumentCount; i < placeholderCount; ++i) {
        if (i < 0) continue;
        ReplaceAll(text, Placeholder(i), Placeholder(i - argumentCount));
    }
    return text;
}

std::wstring FormatTextWEx(std::wstring_view format, int placeholderCount,
                           std::initializer_list<const wchar_t*> texts) {
    return FormatTextWEx(format, placeholderCount, static_cast<int>(texts.size()), texts.begin());
}

std::wstring FormatUITextW(std::uint32_t id, std::initializer_list<const wchar_t*> texts) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? FormatTextW(row->text, texts) : std::wstring();
}

std::wstring IntToWString(long long value) { return std::to_wstring(value); }
