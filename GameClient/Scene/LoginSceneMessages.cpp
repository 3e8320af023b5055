// The login scene's side of the message fan-out: the table of handled
// messages and their handlers. The scene views the current message without
// taking it, so the scenes after it still receive it. A body too short for
// its fields is logged by its decoder and dropped; server texts are shown as
// texts, never used as formats.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/STWorldDate.h"
#include "Network/Commands/CommandTable.h"
#include "Network/Records/CharacterRecords.h"
#include "Network/Records/LoginRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/Records/WorldEntryRecords.h"
#include "Network/XPacket.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CGameServerTimeManager.h"
#include "System/ClientLifecycle.h"
#include "System/General.h"
#include "System/QMFramework.h"
#include "UI/CharacterSelectPanel_cl.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/LoginPanel_cl.h"
#include "UI/ServerSelectPanel_cl.h"
#include "UI/UIManager.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIText.h"

namespace {

// Every listed command is one the catalogue has the login scene handle.
#define QM_RECEIVE(command)                                                           \
    static_assert(CommandTable::IsHandledBy(command, eCommandHandler_LoginScene), \
                  #command " is listed for the login scene but not flagged LOGIN in CommandList.inc");
#include "Scene/LoginSceneMessages.inc"

#define QM_RECEIVE(command) ReceiveEntry<LoginScene>{MakeReceiveKey(command), &LoginScene::receive_##command},
constexpr auto kReceiveTable = ReceiveTable::Sorted(std::array{
#include "Scene/LoginSceneMessages.inc"
});
static_assert(ReceiveTable::KeysAreUnique(kReceiveTable), "Scene/LoginSceneMessages.inc lists a command twice");

// The world a character enters when its record names none.
constexpr std::int16_t kDefaultWorldId = 10001;
constexpr int kDeleteMessageId = 10002;
constexpr int kRepresentativeFailMessageId = 59633;
constexpr std::uint32_t kOkTextId = 1;
constexpr std::uint32_t kShutdownFallbackTextId = 49613;

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }

std::wstring OkText() {
    std::wstring text = GetUITextW(kOkTextId);
    return text.empty() ? L"Ok" : text;
}

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The answers of the boxes.
void DisconnectAnswer(int button) {
    if (button == 0 && Socket().IsConnected()) Socket().Disconnect();
}
void EnableLoginAnswer(int button) {
    if (button != 0) return;
    if (LoginPanel_cl* panel = FindUIPanel<LoginPanel_cl>()) panel->SetLoginButtonEnabled(true);
}
void NoAnswer(int) {}
// A confirmed selection failure lets the start button work again.
void ClearEnteringGameAnswer(int button) {
    if (button != 0) return;
    if (CharacterSelectPanel_cl* panel = FindUIPanel<CharacterSelectPanel_cl>()) panel->ClearEnteringGame();
}
void QuitAnswer(int button) {
    if (button != 0) return;
    CDebugLog::ShowLog(0, "LoginScene::receive_eSUB_CMD_CHARACTER_KICK_OUT -> g_spApp->Quit()");
    if (g_spApplication) g_spApplication->Quit();
}

// A box with the server's or a built text, "Error"-titled, with the Ok button.
void OpenTextBox(const wchar_t* title, const std::wstring& text, int boxId, MessageBoxCallback answer,
                 bool exclusive) {
    MessageBoxDialog_cl* box = Box();
    if (!box) return;
    MessageBoxRequest request;
    request.m_sTitle = title;
    request.m_sBody = text;
    request.m_iBoxId = boxId;
    request.m_Callback = std::move(answer);
    request.m_sButton[0] = OkText();
    request.m_bExclusive = exclusive;
    box->OpenMessageBox(std::move(request));
}

}  // namespace

std::span<const ReceiveEntry<LoginScene>> LoginScene::GetReceiveTable() { return kReceiveTable; }

bool LoginScene::Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) {
    if (!AbstractScene::Notify(snapshot, mainCmd, args)) return false;
    XPacket* packet = snapshot.GetCurrent();
    if (!packet) return false;
    const std::uint16_t key = MakeReceiveKey(packet->GetMainCmd(), packet->GetSubCmd());
    if (ReceiveFunction handler = ReceiveTable::Find<LoginScene>(kReceiveTable, key)) {
        // The handler reads a copy: the scenes after this one read the
        // message from its start.
        XPacket view(*packet);
        (this->*handler)(view);
    }
    return true;
}

// ---- Log-in and server selection --------------------------------------------

void LoginScene::receive_eSUB_CMD_SYSTEM_TEXT_PAIR(XPacket& packet) {
    if (!SceneManager::GetInstance().IsCurrentScene("LoginScene")) return;
    STTwoTextsAndByte dropped;
    (void)ReadPacketTwoWStringsAndByte(packet, dropped);
}

void LoginScene::receive_eSUB_CMD_LOGIN_RESULT(XPacket& packet) {
    STLoginResult result;
    if (!ReadLoginResult(packet, result)) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_LOGIN_RESULT");
    int code = 0;
    bool retry = true;
    if (const STLoginRefusalText* row = FindLoginRefusalText(result.resultCode)) {
        code = row->messageFirst && !result.message.empty() ? 0 : row->textId;
        retry = row->retry;
    }
    if (result.resultCode == 0) {
        STWmAuthInfo auth;
        (void)ReadWmAuthInfo(packet, auth);
        Socket().SetAccountNumber(result.accountNumber);
        Socket().SetAccountOption(result.accountOption);
        Socket().SetLoginSession(result.loginSession[0], result.loginSession[1]);
        if (result.logSwitch == 0) CDebugLog::UnuseLogFile();
        Socket().send_eSUB_CMD_SERVER_LIST_REQ();
    }
    if (code < 1 && result.message.empty()) return;
    MessageBoxCallback answer = retry ? MessageBoxCallback(&DisconnectAnswer) : MessageBoxCallback(&EnableLoginAnswer);
    if (code < 1) {
        OpenTextBox(L"Error", result.message, -1, std::move(answer), false);
    } else if (MessageBoxDialog_cl* box = Box()) {
        box->ShowMessageBox(code, code, std::move(answer));
    }
}

void LoginScene::receive_eSUB_CMD_SERVER_LIST(XPacket& packet) {
    STServerList list;
    if (!ReadServerList(packet, list)) return;
    if (ServerSelectPanel_cl* panel = FindUIPanel<ServerSelectPanel_cl>()) {
        panel->ClearServerInfo();
        for (const STServerListEntry& entry : list.servers) panel->AddServerInfo(&entry);
        if (m_eCurrentPanelStep == VPanelStep_ServerSelect)
            panel->RefreshServerList();
        else
            SetLoginPanel(VPanelStep_ServerSelect, false);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SERVER_LIST : ServerCount[%d]", static_cast<int>(list.servers.size()));
}

void LoginScene::receive_eSUB_CMD_ENTER_SERVER(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ENTER_SERVER");
    ServerSelectPanel_cl* panel = FindUIPanel<ServerSelectPanel_cl>();
    if (!panel) return;
    const ServerSelectPanel_cl::ServerInfo* server = panel->FindServerInfo(CGeneral::GetInstance().m_iSelectServer);
    if (!server) return;
    Socket().ConnectGame(server->server.serverAddress.c_str(), static_cast<std::uint16_t>(server->server.serverPort),
                         0, 2, 0);
}

void LoginScene::receive_eSUB_CMD_ENTER_SERVER_RES(XPacket& packet) {
    STEnterServerResult result;
    if (!ReadEnterServerResult(packet, result)) return;
    CDebugLog::ShowLog(1, "receive_eSUB_CMD_ENTER_SERVER_RES Result = %d", result.result);
    if (result.result == 0) {
        Socket().SetAccountNumber(result.accountKey);
        Socket().send_eSUB_CMD_CHARACTER_LIST_REQ();
        return;
    }
    if (ServerSelectPanel_cl* panel = FindUIPanel<ServerSelectPanel_cl>()) {
        panel->m_bConnectRequested = false;
        panel->SetServerSelectButtonEnabled(true);
    }
}

void LoginScene::receive_eSUB_CMD_OPTION_LOAD(XPacket& packet) {
    (void)packet;
    CDebugLog::ShowLog(1, "receive_eSUB_CMD_OPTION_LOAD ");
}

void LoginScene::receive_eSUB_CMD_MOBILE_AUTH(XPacket& packet) {
    const std::uint64_t value = packet.Read<std::uint64_t>();
    if (packet.HasError()) return;
    CDebugLog::ShowLog(1, "receive_eSUB_CMD_MOBILE_AUTH");
    if (ServerSelectPanel_cl* panel = FindUIPanel<ServerSelectPanel_cl>())
        panel->OpenMobileAuthBox(static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32));
}

void LoginScene::receive_eSUB_CMD_ENTER_WAIT_CHECK(XPacket& packet) {
    (void)packet.Read<std::uint32_t>();
    if (packet.HasError()) return;
    CDebugLog::ShowLog(1, "receive_eSUB_CMD_ENTER_WAIT_CHECK");
}

// ---- Character selection ----------------------------------------------------

void LoginScene::receive_eSUB_CMD_DELETE_CHARACTER_RES(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_DELETE_CHARACTER_RES");
    const std::int32_t seconds = packet.Read<std::int32_t>();
    if (packet.HasError() || seconds < 1) return;
    int hours = seconds / 3600;
    int minutes = (seconds % 3600) / 60;
    if (hours == 0 && minutes == 0) minutes = 1;
    const std::wstring h = std::to_wstring(hours), m = std::to_wstring(minutes);
    if (MessageBoxDialog_cl* box = Box())
        box->ShowMessageBox(kDeleteMessageId, kDeleteMessageId, &NoAnswer, h.c_str(), m.c_str());
}

void LoginScene::receive_eSUB_CMD_CHARACTER_REPRESENTATIVE_CHECK(XPacket& packet) {
    const std::int32_t result = packet.Read<std::int32_t>();
    if (packet.HasError()) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_REPRESENTATIVE_CHECK");
    m_bRepresentativeCheckFailed = false;
    if (result == 0) return;
    if (MessageBoxDialog_cl* box = Box()) box->ShowMessageBox(kRepresentativeFailMessageId, kRepresentativeFailMessageId, nullptr);
    m_bRepresentativeCheckFailed = true;
}

void LoginScene::receive_eSUB_CMD_CHARACTER_REPRESENTATIVE_CHANGE(XPacket& packet) {
    STRepresentativeInfo info;
    if (!ReadRepresentativeInfo(packet, info)) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_REPRESENTATIVE_CHANGE");
    if (info.result != 0) return;
    CharacterSelectPanel_cl* panel = FindUIPanel<CharacterSelectPanel_cl>();
    if (!panel) return;
    panel->InvokeRoot("CloseCharacterSetting");
    m_nRepresentativeValue = static_cast<std::int32_t>(info.representativeValue);
    m_nRepresentativeTime = static_cast<std::int64_t>(info.changeTime);
}

void LoginScene::receive_eSUB_CMD_CHARACTER_LIST_RES(XPacket& packet) {
    STCharacterList list;
    if (!ReadCharacterList(packet, list)) return;
    m_nRepresentativeValue = static_cast<std::int32_t>(list.representativeCharId);
    m_nRepresentativeTime = static_cast<std::int64_t>(list.representativeChangeTime);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_LIST_RES");
    if (m_eCurrentPanelStep == VPanelStep_Custormizing) {
        SetLoginPanel(VPanelStep_ClassConfirm, false);
        if (m_nPresetValue >= 0) {
            m_nPresetSlot = 0;
            m_nPresetValue = -1;
        }
        return;
    }
    RefreshCharacterSelectPanel(list);
    if (m_eCurrentPanelStep != VPanelStep_CharacterSelect) SetLoginPanel(VPanelStep_CharacterSelect, true);
}

void LoginScene::RefreshCharacterSelectPanel(const STCharacterList& list) {
    CharacterSelectPanel_cl* panel = FindUIPanel<CharacterSelectPanel_cl>();
    if (!panel) return;
    panel->ClearCharacterSlots();
    const std::size_t count = std::min<std::size_t>(list.characters.size(), CharacterSelectPanel_cl::kSlotCount);
    for (std::size_t i = 0; i < count; ++i) panel->SetCharacterSlot(static_cast<int>(i), list.characters[i]);
    panel->SelectCharacterByID(list.listValue1);  // the id to preselect
    if (list.characters.empty()) return;
    std::string names = "Characters : ";
    for (const STCharInfo& character : list.characters) {
        const std::string name = character.objectId == STCharInfo::kNoObject
                                     ? std::string("None")
                                     : TextConvert::WideToUtf8(character.base.name);
        names += "[" + name + "(" + std::to_string(character.objectId) + ")] ";
    }
    CDebugLog::ShowLog(2, "CHARACTER_LIST_INFO : %s / Count[%d] / SelectUCID[%lu]", names.c_str(),
                       static_cast<int>(list.characters.size()), static_cast<unsigned long>(list.listValue1));
}

void LoginScene::receive_eSUB_CMD_SECOND_PASSWORD(XPacket& packet) {
    (void)packet;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SECOND_PASSWORD");
}

void LoginScene::receive_eSUB_CMD_TRADE_PASSWORD(XPacket& packet) {
    (void)packet;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_TRADE_PASSWORD");
}

void LoginScene::receive_eSUB_CMD_CHARACTER_BACKGROUND_CHANGE(XPacket& packet) {
    packet.Read<std::uint32_t>();
    packet.Read<std::uint32_t>();
    const std::uint32_t result = packet.Read<std::uint32_t>();
    if (packet.HasError() || result == 0) return;
    if (MessageBoxDialog_cl* box = Box())
        box->ShowMessageBox(static_cast<int>(result), static_cast<int>(result), nullptr);
}

void LoginScene::receive_eSUB_CMD_CHARACTER_QUICK_MENU_SWITCH(XPacket& packet) {
    const std::uint8_t on = packet.Read<std::uint8_t>();
    packet.Read<std::uint32_t>();
    if (packet.HasError()) return;
    CGeneral::GetInstance().SetQuickMenuServerFlag(on);
}

void LoginScene::receive_eSUB_CMD_CHARACTER_CHECK_NAME(XPacket& packet) {
    (void)packet;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_CHECK_NAME");
}

void LoginScene::receive_eSUB_CMD_CHARACTER_LOAD_DISTRICT_STATE(XPacket& packet) {
    (void)packet;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_LOAD_DISTRICT_STATE");
}

void LoginScene::receive_eSUB_CMD_CHARACTER_LOAD_MAZE_STATE(XPacket& packet) {
    (void)packet;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_LOAD_MAZE_STATE");
}

void LoginScene::receive_eSUB_CMD_WORLD_CUR_DATE(XPacket& packet) {
    STWorldDate date;
    date.time = packet.Read<std::uint64_t>();
    std::int16_t* fields[] = {&date.year, &date.month, &date.day, &date.hour, &date.minute, &date.second,
                              &date.daylightSaving};
    for (std::int16_t* field : fields) *field = packet.Read<std::int16_t>();
    if (packet.HasError()) return;
    CGameServerTimeManager::GetInstance().SetServerTime(&date);
}

void LoginScene::receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_LOAD(XPacket& packet) {
    (void)packet;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_LOAD");
}

// ---- Character entry --------------------------------------------------------

void LoginScene::receive_eSUB_CMD_SELECT_CHARACTER_RES(XPacket& packet) {
    STWorldEnterAnswer answer;
    if (!ReadWorldEnterInfo(packet, answer)) return;
    const STWorldEnterInfo& head = answer.head;
    Socket().SetServerEnterInfo(0, 0, head.GetKeyLow(), head.GetKeyHigh());
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SELECT_CHARACTER_RES");
    if (answer.result == 0) {
        // The connect value is the top byte of the key's low half, signed.
        const std::int32_t value = static_cast<std::int8_t>(head.GetKeyLow() >> 24);
        Socket().ConnectGame(head.serverAddress.c_str(), static_cast<std::uint16_t>(head.serverPort), value, 3, 0);
        return;
    }
    std::wstring text = GetUITextW(answer.result);
    if (text.empty()) {
        char built[256];
        std::snprintf(built, sizeof(built), "Character Select Fail! : ErrorCode(%u)", answer.result);
        text = Widen(built);
    }
    OpenTextBox(L"ERROR", text, -1, &ClearEnteringGameAnswer, false);
}

void LoginScene::receive_eSUB_CMD_CHARACTER_ENTER_PROLOGUE(XPacket& packet) {
    STWorldEnterAnswer answer;
    if (!ReadWorldEnterInfo(packet, answer)) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_ENTER_PROLOGUE");
    const STWorldEnterInfo& head = answer.head;
    if (answer.result == 0) {
        Socket().SetServerEnterInfo(static_cast<std::int32_t>(head.values[3]), head.GetWorldId(), head.GetKeyLow(),
                                    head.GetKeyHigh());
        Socket().ConnectGame(head.serverAddress.c_str(), static_cast<std::uint16_t>(head.serverPort), 0, 3, 0);
        return;
    }
    const std::wstring text = GetUITextW(answer.result);
    if (!text.empty()) OpenTextBox(L"ERROR", text, -1, &NoAnswer, false);
}

void LoginScene::receive_eSUB_CMD_CHARACTER_ENTER_BATTLE_ZONE(XPacket& packet) {
    STBattleZoneEnterInfo info;
    if (!ReadBattleZoneEnterInfo(packet, info)) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_ENTER_BATTLE_ZONE");
    const STWorldEnterInfo& head = info.head;
    Socket().SetServerEnterInfo(static_cast<std::int32_t>(head.values[3]), head.GetWorldId(), head.GetKeyLow(),
                                head.GetKeyHigh());
    Socket().ConnectGame(head.serverAddress.c_str(), static_cast<std::uint16_t>(head.serverPort), 0, 5, 0);
}

void LoginScene::receive_eSUB_CMD_ENTER_GAMESERVER_RES(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ENTER_GAMESERVER_RES - LoginScene Active = %s",
                       IsActivated() ? "TRUE" : "FALSE");
    if (!IsActivated()) return;
    STEnterGameServerResult result;
    if (!Wire::ReadRecord(packet, result)) return;
    if (result.result != 0) return;
    m_fDBLoadSyncDeadline = _Now() + kDBLoadSyncWaitSeconds;
}

void LoginScene::receive_eSUB_CMD_CHARACTER_DB_LOAD_SYNC(XPacket& packet) {
    (void)packet;
    if (!IsActivated()) return;
    Socket().send_eSUB_CMD_CHARACTER_INFO_REQ();
    m_fDBLoadSyncDeadline = 0.0f;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_DB_LOAD_SYNC");
}

void LoginScene::receive_eSUB_CMD_CHARACTER_INFO_RES(XPacket& packet) {
    STCharacterInfoAnswer answer;
    if (!Wire::ReadRecord(packet, answer)) return;
    CGeneral::GetInstance().m_byServerFlag = answer.serverFlag;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_INFO_RES");
    // A connection opened for a battle zone takes the record and nothing else.
    if (Socket().GetPrologueEntry() == 0 || !g_pWorldResourceHandler) return;
    WorldResourceHandler& world = *g_pWorldResourceHandler;
    world.PreloadOwnClassAnimations();  // the own class's animations, ahead of the world
    std::int16_t worldId = answer.character.header.mapId;
    if (answer.worldType == world.GetWorldType() && worldId == world.GetCurrentWorldId()) return;
    if (worldId < 1) worldId = kDefaultWorldId;
    world.SetCurrentWorldId(worldId);
    world.SetWorldType(answer.worldType);
    const CGeneral& general = CGeneral::GetInstance();
    const bool testPlay = answer.worldType != 1 && general.m_iTestClient != 0 && general.m_iTestSceneType == 0;
    SceneManager::GetInstance().ReserveScene(testPlay ? "PlayScene" : "LoadingScene");
}

void LoginScene::receive_eSUB_CMD_CHARACTER_KICK_OUT(XPacket& packet) {
    if (!SceneManager::GetInstance().IsCurrentScene("LoginScene")) return;
    if (!Box()) {
        CDebugLog::ShowLog(
            0, "LoginScene::receive_eSUB_CMD_CHARACTER_KICK_OUT(MessageBoxDialog_cl==NULL) -> g_spApp->Quit()");
        if (g_spApplication) g_spApplication->Quit();
        return;
    }
    STKickOutInfo info;
    if (!ReadPacketKickOutInfo(packet, info)) return;
    OpenTextBox(L"Error", KickOutText(info.reason, info.message), 1, &QuitAnswer, true);
}

void LoginScene::receive_eSUB_CMD_CHARATER_CHANGE_SERVER(XPacket& packet) {
    if (!IsActivated()) return;
    std::string address;
    if (!packet.ReadPacketString(address, 512)) return;
    const std::uint16_t port = packet.Read<std::uint16_t>();
    const std::uint8_t result = packet.Read<std::uint8_t>();
    const std::uint8_t valid = packet.Read<std::uint8_t>();
    if (packet.HasError() || !valid || result != 0) return;
    Socket().ConnectGame(address.c_str(), port, 0, 1, 0);
}

std::wstring LoginScene::KickOutText(std::uint32_t reason, const std::wstring& serverText) {
    if (const std::int32_t id = FindKickOutTextId(reason); id > 0) return GetUITextW(static_cast<std::uint32_t>(id));
    if (reason == 6) return serverText;
    std::wstring text = serverText.empty() ? GetUITextW(kShutdownFallbackTextId) : serverText;
    return text + L"-[" + std::to_wstring(reason) + L"]";
}
