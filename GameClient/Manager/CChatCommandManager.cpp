#include "Manager/CChatCommandManager.h"

#include <cwctype>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHATTINGCOMMAND.h"

namespace {

// The word that stops a gesture when no row claims it, and its Korean form.
constexpr std::wstring_view kStopWord = L"/stop";
constexpr std::wstring_view kStopWordKorean = L"/\uBA48\uCDA4";
constexpr std::wstring_view kEmptyWord = L"-";

std::wstring Lowered(std::wstring_view word) {
    std::wstring out(word);
    for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

}  // namespace

CChatCommandManager& CChatCommandManager::GetInstance() {
    static CChatCommandManager instance;
    return instance;
}

std::vector<std::wstring> CChatCommandManager::Tokenize(std::wstring_view text) {
    if (text.size() > kBufferUnits - 1) text = text.substr(0, kBufferUnits - 1);
    // A terminator in the text ends it, like the first line break does.
    const std::size_t end = text.find_first_of(std::wstring_view(L"\r\n\0", 3));
    if (end != std::wstring_view::npos) text = text.substr(0, end);
    std::vector<std::wstring> tokens;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == L' ') ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] != L' ') ++pos;
        if (pos > start) tokens.emplace_back(text.substr(start, pos - start));
    }
    return tokens;
}

int CChatCommandManager::FindCommand(std::wstring_view word, int& wordIndex) {
    if (word.empty()) return kNotFound;
    for (const TB_CHATTINGCOMMAND& row : CTableManager::GetTable<TB_CHATTINGCOMMAND>()) {
        for (int i = 0; i < static_cast<int>(std::size(row.f3_7)); ++i) {
            const std::wstring& candidate = row.f3_7[static_cast<std::size_t>(i)];
            if (candidate == kEmptyWord) continue;
            if (word.size() != candidate.size() + 1 || word[0] != L'/') continue;
            if (Lowered(candidate) != word.substr(1)) continue;
            wordIndex = i;
            return static_cast<int>(row.key);
        }
    }
    if (word == kStopWord || word == kStopWordKorean) return kGestureStop;
    return kNotFound;
}

bool CChatCommandManager::ExecuteCommand(const std::wstring& text, std::uint8_t linkCount, const void* links) {
    // The links travel with the player commands' chat requests.
    (void)linkCount;
    (void)links;
    if (m_History.size() == kHistorySize) m_History.pop_front();
    m_History.push_back(text.substr(0, kBufferUnits - 1));
    if (text.empty()) return true;

    const std::vector<std::wstring> tokens = Tokenize(text);
    if (tokens.empty()) return true;
    int wordIndex = -1;
    const int id = FindCommand(Lowered(tokens[0]), wordIndex);
    const Line line{text, tokens, id, wordIndex, id != kNotFound ? CTableManager::FindChattingCommand(id) : nullptr};

    bool handled = false;
    if (id == kGmCanonical || (id >= kGmCanonicalFirst && id <= kGmCanonicalLast)) {
        handled = RunGmCanonical(line);
    } else {
        switch (id) {
            case kShowInterface:
                return RunShowInterface(line);
            case kHelp:
            case kHpText:
                // The help window and the head-up display's hit-point numbers
                // are their windows' switches; the line is consumed.
                handled = true;
                break;
            case kTargetScreenShot:
                handled = GetMyPlayer() != nullptr;
                break;
            case kServerTime:
                handled = RunServerTime(line);
                break;
            case kFreeCamera:
                return RunFreeCamera(line);
            case kGmBatchFile:
                handled = RunGmBatchFile(line);
                break;
            case kAsyncPacketSwitch:
                return RunAsyncPacketSwitch(line);
            default:
                break;
        }
    }

    // Whatever no command consumed goes to the server as a game-master
    // command, unchanged, when the player has the rights.
    if (!handled) {
        const CMyPlayer* player = GetMyPlayer();
        if (player && player->GetCharInfo().adminLevel > 0) {
            CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHAT_GM_COMMAND(text.c_str());
            handled = true;
        }
    }
    return handled;
}
