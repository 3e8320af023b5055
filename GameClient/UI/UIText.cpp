#include "UI/UIText.h"

#include <cstdint>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_STRING.h"

std::wstring GetUIText(int textId) {
    if (textId < 0) return {};
    const TB_UI_STRING* row = CTableManager::FindUIString(static_cast<std::uint32_t>(textId));
    return row ? row->text : std::wstring();
}

void FormatUITextW(std::wstring& out, int textId, std::span<const wchar_t* const> texts) {
    out = GetUIText(textId);
    for (std::size_t i = 0; i < texts.size() && texts[i]; ++i) {
        const std::wstring mark = L"{" + std::to_wstring(i) + L"}";
        const std::wstring value = texts[i];
        for (std::size_t at = out.find(mark); at != std::wstring::npos; at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    }
}
