// The in-game panel's server notices: a chat line and the banner of the
// panel's movie.
#include <algorithm>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace {
// The split buffer of a server notice holds 511 units.
constexpr std::size_t kNoticeMaxUnits = 511;
}  // namespace

void InGamePanel_cl::ShowServerNotice(int kind, const std::wstring& fullText, const std::wstring& title) {
    std::wstring text = fullText;
    if (text.size() > kNoticeMaxUnits) {
        // Cut on a character boundary: a surrogate pair is not split.
        std::size_t cut = kNoticeMaxUnits;
        if (cut > 0 && text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;
        text.resize(cut);
        CDebugLog::ShowLog(1, "InGamePanel_cl::ShowServerNotice>> a notice of %zu units was cut to %zu",
                           fullText.size(), cut);
    }
    constexpr int kNoticeLineBase = 10;
    // Lines 11 and 12 (notice kinds 1 and 2) split into banner lines.
    constexpr int kFirstListLine = 11, kLastListLine = 12;
    std::wstring line;
    line.reserve(text.size());
    for (wchar_t c : text)
        if (c != L';') line.push_back(c);
    const int lineType = kind + kNoticeLineBase;
    if (ChattingDialog_cl* chat = GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting))
        chat->AddMessage(line, 0, nullptr, lineType, ChattingDialog_cl::kSystemChannel, nullptr, title, 0, L"");
    std::vector<std::wstring> lines;
    if (lineType >= kFirstListLine && lineType <= kLastListLine) {
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find(L';', start), text.size());
            if (end > start) lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    } else {
        lines.push_back(std::move(line));
    }
    SetNotics(title, lines);
}

// ---- The zone-name banner

void InGamePanel_cl::ShowZoneName(int textId) {
    const TB_UI_STRING* row = textId > 0 ? CTableManager::FindUIString(static_cast<std::uint32_t>(textId)) : nullptr;
    if (!row) return;
    SetZoneNameNotics(row->text);
}

void InGamePanel_cl::SetZoneNameNotics(const std::wstring& text) { InvokeRoot("SetZoneNameNotics", {text}); }
