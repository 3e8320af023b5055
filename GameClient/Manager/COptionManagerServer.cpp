// The option string exchanged with the server: thirty-two control and game
// options, one digit each, in a 64-byte block. Which option has which index
// is the server column of the control and game key tables.
#include <cstdio>
#include <cstring>

#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "Network/CPacketParser.h"
#include "Network/Records/LoginRecords.h"

namespace {

constexpr int kCameraModeIndex = 1;        // always 1 on receipt
constexpr int kFriendlyMatchIndex = 29;    // sent, ignored on receipt
constexpr int kMaxDigit = 9;
static_assert(STOptionBlock::kSize == COptionManager::kServerOptionBlockSize);

// The option of a server index: a key of the control or of the game table.
struct ServerOption {
    const OptionTable::Key<CControlOption>* control = nullptr;
    const OptionTable::Key<CGameOption>* game = nullptr;
    explicit operator bool() const { return control || game; }
    bool IsFlag() const { return control ? control->flag != nullptr : game->flag != nullptr; }
};

ServerOption FindServerOption(int index) {
    ServerOption option;
    if (index < 1 || index > COptionManager::kServerOptionCount) return option;
    for (const auto& k : CControlOption::Keys())
        if (k.server == index) option.control = &k;
    for (const auto& k : CGameOption::Keys())
        if (k.server == index) option.game = &k;
    return option;
}

}  // namespace

void COptionManager::GetServerOptionText(int index, char* out) const {
    const ServerOption option = FindServerOption(index);
    if (!option || !out) return;
    const int value = option.control ? option.control->Get(m_Control) : option.game->Get(m_Game);
    std::snprintf(out, 12, "%d", value);
}

void COptionManager::SetServerOptionValue(int index, int value) {
    const ServerOption option = FindServerOption(index);
    if (!option || index == kFriendlyMatchIndex) return;
    if (index == kCameraModeIndex) {
        m_Control.cameraMode = 1;
        return;
    }
    if (option.IsFlag()) value = value == 1 ? 1 : 0;
    if (option.control) option.control->Set(m_Control, value);
    else option.game->Set(m_Game, value);
}

void COptionManager::BuildServerOptionString(ServerOptionBlock& block) const {
    block.fill(0);
    block[0] = static_cast<std::uint8_t>(kServerOptionFormat);
    // One digit per option: a value beyond 9 is sent as 9 (a longer text
    // would run into the next index), a negative one as 0.
    for (int i = 1; i <= kServerOptionCount; ++i) {
        const ServerOption option = FindServerOption(i);
        int value = option.control ? option.control->Get(m_Control) : option.game->Get(m_Game);
        if (value < 0) value = 0;
        if (value > kMaxDigit) value = kMaxDigit;
        block[i] = static_cast<std::uint8_t>('0' + value);
    }
}

void COptionManager::ApplyServerOptionString(const char* block) {
    if (!block) return;
    if (block[0] != '\0') {
        // Stops at the first byte that is no digit (a space ends the list).
        for (int i = 1; i <= kServerOptionCount; ++i) {
            const char c = block[i];
            if (c < '0' || c > '9') break;
            const int value = c - '0';
            // A 9 stands for any value the string cannot carry: a larger
            // local value stays.
            if (value == kMaxDigit) {
                const ServerOption option = FindServerOption(i);
                if (option && !option.IsFlag() &&
                    (option.control ? option.control->Get(m_Control) : option.game->Get(m_Game)) > kMaxDigit)
                    continue;
            }
            SetServerOptionValue(i, value);
        }
        if (static_cast<unsigned char>(block[0]) < static_cast<unsigned char>(kServerOptionFormat))
            SendLoginOptionUpdate();
    } else {
        // The server holds no options yet.
        SendLoginOptionUpdate();
    }
    RefreshMiniMapOptions();
}

void COptionManager::RefreshMiniMapOptions() {
    IOptionMiniMap* miniMap = GetOptionNeighbours().miniMap;
    if (!miniMap) return;
    miniMap->SetRotationMode(m_Game.miniMapRotation != 1);
    miniMap->SetViewOperation(m_Game.miniMapOperation == 0);
}

void COptionManager::SendLoginOptionUpdate() {
    STOptionBlock block;
    BuildServerOptionString(block.bytes);
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_LOGIN_OPTION_UPDATE(block);
}

void COptionManager::SendOptionUpdate() {
    STOptionBlock block;
    BuildServerOptionString(block.bytes);
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_OPTION_UPDATE(block);
}
