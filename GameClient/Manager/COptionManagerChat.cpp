// The chat group's services to the rest of the client: the auto-word
// messages posted to the group chat on play events, the chat window's
// stored position, and the colour texts of the chat lines.
#include <cstdio>
#include <string>

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CForceMgr.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ChatRecords.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// Chat types of an auto-word line: shown to the sender as well, or not.
constexpr std::uint8_t kAutoWordShownType = 1;
constexpr std::uint8_t kAutoWordHiddenType = 3;

// "RRGGBB" of a colour word holding red, green and blue in bits 16-23, 8-15
// and 0-7, written into `out` (which keeps its room: a chat line's colour is
// filled for every line).
void AssignChatColourHexText(std::wstring& out, std::uint32_t colour) {
    wchar_t text[8] = {};
    std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%02X%02X%02X", (colour >> 16) & 0xFFu, (colour >> 8) & 0xFFu,
                  colour & 0xFFu);
    out.assign(text);
}

// The chat colour of a chat type, or -1 for a type without one.
int ChatColourOfType(int chatType) {
    struct TypeColour {
        int type;
        int colour;
    };
    static constexpr TypeColour kTypeColours[] = {{1, 0}, {3, 1}, {15, 1}, {4, 2}, {5, 3}, {7, 4}, {8, 5}};
    for (const TypeColour& entry : kTypeColours)
        if (entry.type == chatType) return entry.colour;
    return -1;
}

}  // namespace

void COptionManager::SendAutoWordMessage(int event) {
    if (m_AutoWordEvents.size() >= kAutoWordHistory) m_AutoWordEvents.erase(m_AutoWordEvents.begin());
    m_AutoWordEvents.push_back(event);
    const CParty& party = CParty::GetInstance();
    const bool eligible = party.IsParty() ? party.HasOtherActiveMember() : CForceMgr::GetInstance().IsInForce();
    if (!eligible || m_Chat.useAutoWord != 0) return;
    if (event < 0 || event >= kAutoWordCount) return;
    std::wstring text = m_Chat.autoWordMessages[event];
    if (text.empty()) return;
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) chat->FilterBadWords(text);
    TextConvert::CutToUtf16Units(text, kAutoWordUnits);
    STChatNormalRequest request;
    request.line.value = m_Chat.autoWordShow == 1 ? kAutoWordShownType : kAutoWordHiddenType;
    request.line.text = text;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHAT_NORMAL(request);
    // The message is the user's text: an argument of the line, never its
    // format.
    CDebugLog::ShowLog(1, "Send Auto Word Message[%d] : %s\\n", event, TextConvert::WideToUtf8(text).c_str());
}

void COptionManager::SetChatWindowPosition(float x, float y) {
    if (x == m_Chat.windowX && y == m_Chat.windowY) return;
    m_Chat.windowX = x;
    m_Chat.windowY = y;
    m_Chat.SavePosition();
}

void COptionManager::GetChatColorHex(int chatType, std::wstring& out) const {
    const int colour = ChatColourOfType(chatType);
    if (colour < 0) return;
    AssignChatColourHexText(out, m_Chat.chatColors[colour]);
}

void COptionManager::GetSystemMessageColorHex(int index, std::wstring& out) const {
    if (index < 0 || index >= CChattingOption::kSystemColorCount) return;
    AssignChatColourHexText(out, m_Chat.systemColors[index]);
}
