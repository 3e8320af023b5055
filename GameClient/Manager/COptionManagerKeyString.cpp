// The keyboard bindings the game server keeps for the account, as one text:
// "Up=214;Down=210;...;MazeRetry=131+197;...;ScreenShot=188". The login
// applies the server's text over the local file; when the server has none,
// the play scene's activation sends the client's own.
#include <cstring>
#include <string>
#include <vector>

#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "System/General.h"

namespace {

// Writes the keyboard bindings and the screenshot key as one text for the server, and reads such a
// text back into the same members. A token is a name, '=' and a key code, with a modifier code and
// '+' before the key when there is one; ';' separates the tokens. Both directions go through the
// action names, so BuildInputNameTables must have run first. Reading applies token by token and
// gathers flags, and the changed option groups are saved after the last token.
constexpr const char* kKeyStringScreenShotName = "ScreenShot";

// The non-empty parts of `text` between `separator`s.
std::vector<std::string> SplitKeyStringParts(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // When no separator is left, end becomes the size and start the size plus one, which ends the
    // loop. "Up=214;;Down=210" gives two parts.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// At most `limit` characters of a terminated text.
std::string KeyStringPrefix(const char* text, std::size_t limit) { return std::string(text, strnlen(text, limit)); }

}  // namespace

// An empty `out` means that the action has no server name, and the full build skips it. An action
// whose key is kNoKey is still written, so the other side learns that it is unbound.
void COptionManager::BuildServerKeyString(int action, std::string& out) const {
    out.clear();
    const char* name = GetActionName(action);
    if (!name) return;
    out = name;
    out += '=';
    const int modifier = m_Key.GetModifier(action);
    // The modifier goes first because ApplyServerKeyToken reads the first number as the modifier:
    // 131 and 197 become "131+197".
    if (modifier != kNoKey) out += std::to_string(modifier) + "+";
    out += std::to_string(m_Key.GetKey(action));
}

std::string COptionManager::BuildServerKeyString() const {
    std::string text;
    std::string token;
    for (int action = 0; action < CKeyOption::kActionCount; ++action) {
        BuildServerKeyString(action, token);
        if (token.empty()) continue;
        if (!text.empty()) text += ';';
        text += token;
    }
    // The separator depends on the text so far, so the result neither begins nor ends with ';'.
    if (!text.empty()) text += ';';
    text += kKeyStringScreenShotName;
    text += '=';
    text += std::to_string(m_Game.screenShotKey);
    return text;
}

void COptionManager::SendKeyOptionToServer() {
    const std::string text = BuildServerKeyString();
    const CGeneral* configuration = GetConfiguration();
    const std::uint32_t account = configuration ? configuration->m_dwAccountNumber : 0;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE(account, text.c_str());
    g_bKeyBindingDefault = false;
}

void COptionManager::ApplyServerKeyString(const char* text) {
    // Without a server text the local bindings stay as they are and nothing is saved.
    if (!text || !*text) return;
    int flags = 0;
    for (const std::string& token : SplitKeyStringParts(KeyStringPrefix(text, kMaxServerKeyString), ';'))
        ApplyServerKeyToken(flags, token.c_str());
    // Saving waits for the flags of all tokens, so a group is written at most once per text, and
    // not at all when the server's values equal the local ones.
    if (flags & kServerKeyGameChanged) SaveOptionGroup(eOptionGroup_Game);
    if (flags & kServerKeyBindingChanged) SaveOptionGroup(eOptionGroup_Key);
}

void COptionManager::ApplyServerKeyToken(int& flags, const char* token) {
    if (!token || !*token) return;
    const std::vector<std::string> parts = SplitKeyStringParts(KeyStringPrefix(token, kMaxServerKeyToken), '=');
    // A token such as "Up=" has only one non-empty part and is dropped, leaving the old binding in
    // place.
    if (parts.size() < 2) return;
    if (parts[0] == kKeyStringScreenShotName) {
        const int key = OptionTable::ParseNumber(parts[1].c_str());
        // The comparison has to come before the assignment, or the change would go unnoticed and
        // the group unsaved.
        if (key != m_Game.screenShotKey) flags |= kServerKeyGameChanged;
        m_Game.screenShotKey = key;
        return;
    }
    const int action = FindActionIndex(parts[0].c_str());
    if (action == -1) return;
    const std::string value = KeyStringPrefix(parts[1].c_str(), kMaxServerKeyValue);
    // Without a '+' the modifier stays kNoKey, so "Up=214" also removes a modifier that the local
    // binding had.
    int key = kNoKey;
    int modifier = kNoKey;
    if (value.find('+') != std::string::npos) {
        const std::vector<std::string> numbers = SplitKeyStringParts(value, '+');
        // Returns before SetBinding, so half a combination such as "131+" changes nothing.
        if (numbers.size() < 2) return;
        modifier = OptionTable::ParseNumber(numbers[0].c_str());
        key = OptionTable::ParseNumber(numbers[1].c_str());
    } else {
        key = OptionTable::ParseNumber(value.c_str());
    }
    if (key != m_Key.GetKey(action) || modifier != m_Key.GetModifier(action)) flags |= kServerKeyBindingChanged;
    m_Key.SetBinding(action, key, modifier);
}
