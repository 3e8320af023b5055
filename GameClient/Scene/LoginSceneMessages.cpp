// The login scene's side of the message fan-out: the table of handled
// messages and their handlers. The scene views the current message without
// taking it, so the scenes after it still receive it. A body too short for
// its fields is logged by its decoder and dropped; server texts are shown as
// texts, never used as formats.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Camera/CExtendCameraData.h"
#include "Camera/CLogicCamera_cl.h"
#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Manager/CAchievementManager.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CPartySearchManager.h"
#include "Manager/CGameOption.h"
#include "Manager/CHelperManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CRouletteEventManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CSharePointManager.h"
#include "Manager/CWMAuthManager.h"
#include "Network/CPacketParser.h"
#include "Network/STWorldDate.h"
#include "Network/ServerNumbers.h"
#include "Network/Commands/CommandTable.h"
#include "Network/Records/CharacterRecords.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/LoginRecords.h"
#include "Network/Records/MazeLimitRecords.h"
#include "Network/Records/StateRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/Records/WorldEntryRecords.h"
#include "Network/XPacket.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/GameWorldManager.h"
#include "Scene/LoginScene.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"

#include "Manager/CLoginBackgroundManager.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CGameServerTimeManager.h"
#include "System/ClientLifecycle.h"
#include "System/General.h"
#include "System/QMFramework.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/OutGame/CharacterCreatePanel_cl.h"
#include "UI/OutGame/CharacterCustormizingPanel_cl.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/OutGame/LoginPanel_cl.h"
#include "UI/OutGame/ServerSelectPanel_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

// Every listed command is one the catalogue has the login scene handle.
#define QM_RECEIVE(command)                                                           \
    static_assert(CommandTable::IsHandledBy(command, eCommandHandler_LoginScene), \
                  #command " is listed for the login scene but not flagged LOGIN in CommandList.inc");
#include "Scene/LoginSceneMessages.inc"

// The same list declares the handlers in the class, so adding a command there adds its declaration
// and its table row together; only the handler's body has to be written by hand.
#define QM_RECEIVE(command) ReceiveEntry<LoginScene>{MakeReceiveKey(command), &LoginScene::receive_##command},
// The rows are sorted at compile time, so the order of commands in the list file is free while the
// table still has the ascending key order that GetReceiveTable promises.
constexpr auto kLoginReceiveTable = ReceiveTable::Sorted(std::array{
#include "Scene/LoginSceneMessages.inc"
});
// A lookup yields one handler for a key, so a second row with the same key could not be told from
// the first.
static_assert(ReceiveTable::KeysAreUnique(kLoginReceiveTable), "Scene/LoginSceneMessages.inc lists a command twice");

// The world a character enters when its record names none.
constexpr std::int16_t kDefaultWorldId = 10001;
// The debug log the client writes with CreateLogFile in its root.
constexpr const char* kDebugLogFile = "DebugLog.txt";
// A restricted character: immunity 4 and its receive options at "nobody".
constexpr std::uint32_t kRestrictedImmunity = 4;
constexpr int kOptionNobody = 2;
constexpr int kDeleteMessageId = 10002;
constexpr int kRepresentativeFailMessageId = 59633;
constexpr std::uint32_t kLoginOkTextId = 1;
constexpr std::uint32_t kShutdownFallbackTextId = 49613;

CQMSocket& LoginSocket() { return CPacketParser::GetInstance().GetSocket(); }
// The result can be null, so callers test it before they use it.
MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }

std::wstring OkText() {
    // An empty result from the text table still gives the button a label.
    std::wstring text = GetUITextW(kLoginOkTextId);
    return text.empty() ? L"Ok" : text;
}

// Each byte becomes one wide character without any decoding, which is right for ASCII only. Its
// one use is the error line built with snprintf; names and server texts must not go through it.
std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The answers of the boxes.
void DisconnectAnswer(int button) {
    // Button 0 is the Ok button. The connection is tested when the player answers, because it may
    // have dropped while the box was open.
    if (button == 0 && LoginSocket().IsConnected()) LoginSocket().Disconnect();
}
void EnableLoginAnswer(int button) {
    if (button != 0) return;
    // The panel is looked up at the time of the answer rather than held by the callback, so a
    // panel that went away in the meantime is simply skipped.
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
    // The application pointer is tested because the answer arrives later than the message that
    // opened the box.
    if (g_spApplication) g_spApplication->Quit();
}

// A box with the server's or a built text, "Error"-titled, with the Ok button.
void OpenTextBox(const wchar_t* title, const std::wstring& text, int boxId, MessageBoxCallback answer,
                 bool exclusive) {
    MessageBoxDialog_cl* box = Box();
    // Without a message box the request is dropped, and the answer callback never runs. A caller
    // that depends on the answer has to handle that case itself, as the kick-out handler does.
    if (!box) return;
    MessageBoxRequest request;
    request.m_sTitle = title;
    request.m_sBody = text;
    request.m_iBoxId = boxId;
    // The callback is taken by value and moved on, so it must not be used again in this function.
    request.m_Callback = std::move(answer);
    request.m_sButton[0] = OkText();
    request.m_bExclusive = exclusive;
    box->OpenMessageBox(std::move(request));
}

}  // namespace

std::span<const ReceiveEntry<LoginScene>> LoginScene::GetReceiveTable() { return kLoginReceiveTable; }

bool LoginScene::Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) {
    // The base class decides first whether the message is taken at all; when it answers false no
    // handler runs.
    if (!AbstractScene::Notify(snapshot, mainCmd, args)) return false;
    XPacket* packet = snapshot.GetCurrent();
    if (!packet) return false;
    // The key comes from the packet's own command bytes, not from the mainCmd argument.
    const std::uint16_t key = MakeReceiveKey(packet->GetMainCmd(), packet->GetSubCmd());
    if (ReceiveFunction handler = ReceiveTable::Find<LoginScene>(kLoginReceiveTable, key)) {
        // The handler reads a copy: the scenes after this one read the
        // message from its start.
        XPacket view(*packet);
        (this->*handler)(view);
    }
    // The answer is also true for a message without a row in the table; being ignored by this
    // scene is not a failure.
    return true;
}

// ---- Log-in and server selection --------------------------------------------

void LoginScene::receive_eSUB_CMD_SYSTEM_TEXT_PAIR(XPacket& packet) {
    // Other scenes can be current while this one is still notified, so the body is only decoded
    // when the login scene is the one showing. The decoded texts are then discarded.
    if (!SceneManager::GetInstance().IsCurrentScene("LoginScene")) return;
    STTwoTextsAndByte dropped;
    (void)ReadPacketTwoWStringsAndByte(packet, dropped);
}

// The refusal table chooses the text and what Ok does, a success stores the account's data and
// asks for the server list, and the box is opened last so that success and refusal share one path
// for it.
void LoginScene::receive_eSUB_CMD_LOGIN_RESULT(XPacket& packet) {
    STLoginResult result;
    if (!ReadLoginResult(packet, result)) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_LOGIN_RESULT");
    // A code below 1 means that the server's own message is shown; a positive code serves both as
    // box id and as text id.
    int code = 0;
    // A result code without a row in the table keeps this default, so Ok on its message
    // disconnects.
    bool retry = true;
    if (const STLoginRefusalText* row = FindLoginRefusalText(result.resultCode)) {
        // Take a row with text id 120 that prefers the message: with a server message the code
        // becomes 0 and the message is shown, and with an empty message it stays 120 and the
        // table's text is shown.
        code = row->messageFirst && !result.message.empty() ? 0 : row->textId;
        retry = row->retry;
    }
    if (result.resultCode == 0) {
        // The authentication block follows the result in the same packet, so it can only be read
        // after ReadLoginResult has moved past it. When it cannot be read the log-in goes on
        // without it.
        STWmAuthInfo auth;
        if (ReadWmAuthInfo(packet, auth)) CWMAuthManager::GetInstance().SetLoginAnswer(auth);
        CGeneral& general = CGeneral::GetInstance();
        general.m_dwAccountNumber = result.accountNumber;
        PlaySceneServices::Get().keepUserLog = result.logSwitch != 0;
        LoginSocket().SetAccountNumber(result.accountNumber);
        // The options are kept per account, so they can only be loaded now that the account number
        // is known.
        COptionManager::GetInstance().LoadUserOption(static_cast<int>(result.accountNumber));
        // The account's per-maze camera distances, and the camera's input
        // map with the account's key options.
        (void)g_ExtendCameraData.LoadForAccount(COptionManager::GetRootDirectory().c_str(), result.accountNumber);
        // An account without logs: the debug log goes.
        if (result.logSwitch == 0) {
            // The log is given up before the file is removed, because Windows normally refuses to
            // delete a file that is still open. The removal is tried only when the configuration
            // had the log created.
            CDebugLog::UnuseLogFile();
            if (general.m_iCreateLogFile != 0) std::remove(kDebugLogFile);
        }
        if (g_spMainCamera) g_spMainCamera->ResetInputState();
        LoginSocket().SetAccountOption(result.accountOption);
        // The account flag also shows the server list's mobile-authentication button.
        general.m_bMobileAuthAccount = result.accountOption != 0;
        LoginSocket().SetLoginSession(result.loginSession[0], result.loginSession[1]);
        // The request goes out last, when the account number, option and session have all been
        // stored on the socket.
        LoginSocket().send_eSUB_CMD_SERVER_LIST_REQ();
    }
    // With neither a text id nor a message there is nothing to show, which is how a plain success
    // ends.
    if (code < 1 && result.message.empty()) return;
    // A success that brings a text only shows it: the connection stays.
    MessageBoxCallback answer = result.resultCode == 0 ? MessageBoxCallback(&NoAnswer)
                                : retry                ? MessageBoxCallback(&DisconnectAnswer)
                                                       : MessageBoxCallback(&EnableLoginAnswer);
    // The server's message goes through OpenTextBox as finished text, while a table text is opened
    // by its id.
    if (code < 1) {
        OpenTextBox(L"Error", result.message, -1, std::move(answer), false);
    } else if (MessageBoxDialog_cl* box = Box()) {
        box->ShowMessageBox(code, code, std::move(answer));
    }
}

// The list replaces what the panel held, and the step changes only if the server selection is not
// already showing. Without the panel the list is only logged.
void LoginScene::receive_eSUB_CMD_SERVER_LIST(XPacket& packet) {
    STServerList list;
    if (!ReadServerList(packet, list)) return;
    if (ServerSelectPanel_cl* panel = FindUIPanel<ServerSelectPanel_cl>()) {
        // Clearing first keeps a repeated list from adding the same servers again.
        panel->ClearServerInfo();
        for (const STServerListEntry& entry : list.servers) panel->AddServerInfo(&entry);
        // On the step already, the panel has to redraw itself, as no step change will do it. From
        // another step the change is requested without the effect.
        if (m_eCurrentPanelStep == VPanelStep_ServerSelect) {
            panel->RefreshServerList();
            panel->RefreshMobileAuthButton();
        } else
            SetLoginPanel(VPanelStep_ServerSelect, false);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SERVER_LIST : ServerCount[%d]", static_cast<int>(list.servers.size()));
}

// Nothing is read from the body: the address and port come from the entry of the earlier server
// list that matches the player's selection. If the panel or that entry is gone, no connection is
// made.
void LoginScene::receive_eSUB_CMD_ENTER_SERVER(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ENTER_SERVER");
    ServerSelectPanel_cl* panel = FindUIPanel<ServerSelectPanel_cl>();
    if (!panel) return;
    const ServerSelectPanel_cl::ServerInfo* server = panel->FindServerInfo(CGeneral::GetInstance().m_iSelectServer);
    if (!server) return;
    LoginSocket().ConnectGame(server->server.serverAddress.c_str(), static_cast<std::uint16_t>(server->server.serverPort),
                         0, 2, 0);
}

void LoginScene::receive_eSUB_CMD_ENTER_SERVER_RES(XPacket& packet) {
    STEnterServerResult result;
    if (!ReadEnterServerResult(packet, result)) return;
    CDebugLog::ShowLog(1, "receive_eSUB_CMD_ENTER_SERVER_RES Result = %d", result.result);
    if (result.result == 0) {
        // The key from this answer replaces the account number stored at log-in before the
        // character list is requested.
        LoginSocket().SetAccountNumber(result.accountKey);
        LoginSocket().send_eSUB_CMD_CHARACTER_LIST_REQ();
        CLoginBackgroundManager& backgrounds = CLoginBackgroundManager::GetInstance();
        std::vector<std::uint32_t> owned;
        owned.reserve(result.backgrounds.entries.size());
        for (const STIdBytePair& entry : result.backgrounds.entries) owned.push_back(entry.id);
        // The owned list is stored before the background is tested and selected, so that both
        // calls below work with this answer and not with an earlier one.
        backgrounds.SetOwned(owned);
        const std::uint32_t background = result.backgrounds.entryValue;
        // Select runs either way; only the flag to apply the background again depends on the test.
        if (backgrounds.IsSelectable(background)) SetFlags(kFlagReapplyBackground);
        backgrounds.Select(background, false);
        return;
    }
    if (ServerSelectPanel_cl* panel = FindUIPanel<ServerSelectPanel_cl>()) {
        // A refusal takes back the mark of the running request and enables the button, so the
        // player can try again or pick another server.
        panel->m_bConnectRequested = false;
        panel->SetServerSelectButtonEnabled(true);
    }
}

void LoginScene::receive_eSUB_CMD_OPTION_LOAD(XPacket& packet) {
    STOptionLoad load;
    if (!Wire::ReadRecord(packet, load)) return;
    // The line lists the switches in wire order, so two switches of 1 and 0 are logged as "true
    // false ".
    std::string line = "receive_eSUB_CMD_OPTION_LOAD ";
    for (std::uint8_t on : load.switches) line += on ? "true " : "false ";
    CDebugLog::ShowLog(1, "%s", line.c_str());
    COptionManager& options = COptionManager::GetInstance();
    // The block is a text of digits; the copy ends in a terminator whatever
    // the server sent.
    char block[STOptionBlock::kSize + 1] = {};
    std::copy(load.options.bytes.begin(), load.options.bytes.end(), block);
    // The general options and the switches are applied before the key options are looked at, so
    // the early return below skips nothing but the keys.
    options.ApplyServerOptionString(block);
    CServerOptionManager::GetInstance().Load(load.switches);
    // A marker of 0 leaves both the current bindings and the default-binding flag as they are.
    // That differs from a set marker with an empty text, which raises the flag.
    if (load.keyOptions.marker == 0) return;
    const auto& keys = load.keyOptions.keys;
    // The text ends at the first zero byte: '1', '2', 0, '3' gives "12". If there is no zero byte,
    // std::find returns the end and the whole array is taken, so no terminator is needed.
    const std::string text(keys.begin(), std::find(keys.begin(), keys.end(), std::uint8_t{0}));
    // Without a text of its own the server gets the client's bindings when
    // the play scene starts.
    if (text.empty())
        g_bKeyBindingDefault = true;
    else
        options.ApplyServerKeyString(text.c_str());
}

void LoginScene::receive_eSUB_CMD_MOBILE_AUTH(XPacket& packet) {
    // The 64 bits carry two 32-bit values, the low half first in the call below:
    // 0x0000000500000007 is passed on as 7 and 5.
    const std::uint64_t value = packet.Read<std::uint64_t>();
    if (packet.HasError()) return;
    CDebugLog::ShowLog(1, "receive_eSUB_CMD_MOBILE_AUTH");
    if (ServerSelectPanel_cl* panel = FindUIPanel<ServerSelectPanel_cl>())
        panel->OpenMobileAuthBox(static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32));
}

void LoginScene::receive_eSUB_CMD_ENTER_WAIT_CHECK(XPacket& packet) {
    (void)packet.Read<std::uint32_t>();
    // The value is read only to find out whether the body is long enough; apart from the log
    // nothing changes.
    if (packet.HasError()) return;
    CDebugLog::ShowLog(1, "receive_eSUB_CMD_ENTER_WAIT_CHECK");
}

// ---- Character selection ----------------------------------------------------

void LoginScene::receive_eSUB_CMD_DELETE_CHARACTER_RES(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_DELETE_CHARACTER_RES");
    const std::int32_t seconds = packet.Read<std::int32_t>();
    // Zero and negative values open no box, so the division below works with at least one second.
    if (packet.HasError() || seconds < 1) return;
    // For example, 7325 seconds give 2 hours, and the remaining 125 seconds give 2 minutes; the
    // last 5 seconds are dropped.
    int hours = seconds / 3600;
    int minutes = (seconds % 3600) / 60;
    // Less than a minute would read as 0 hours and 0 minutes, so 45 seconds are shown as 1 minute.
    // A full hour keeps its 0 minutes.
    if (hours == 0 && minutes == 0) minutes = 1;
    const std::wstring h = std::to_wstring(hours), m = std::to_wstring(minutes);
    if (MessageBoxDialog_cl* box = Box())
        box->ShowMessageBox(kDeleteMessageId, kDeleteMessageId, &NoAnswer, h.c_str(), m.c_str());
}

void LoginScene::receive_eSUB_CMD_CHARACTER_REPRESENTATIVE_CHECK(XPacket& packet) {
    const std::int32_t result = packet.Read<std::int32_t>();
    if (packet.HasError()) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_REPRESENTATIVE_CHECK");
    // The mark is cleared before the result is looked at, so a passed check also removes the
    // refusal of an earlier one.
    m_bRepresentativeCheckFailed = false;
    if (result == 0) return;
    if (MessageBoxDialog_cl* box = Box()) box->ShowMessageBox(kRepresentativeFailMessageId, kRepresentativeFailMessageId, nullptr);
    // The refusal is recorded even when there was no box to show it, as
    // IsRepresentativeChangeBlocked reports this mark.
    m_bRepresentativeCheckFailed = true;
}

void LoginScene::receive_eSUB_CMD_CHARACTER_REPRESENTATIVE_CHANGE(XPacket& packet) {
    STRepresentativeInfo info;
    if (!ReadRepresentativeInfo(packet, info)) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_REPRESENTATIVE_CHANGE");
    // A refused change leaves the dialog open and the stored value and time untouched.
    if (info.result != 0) return;
    CharacterSelectPanel_cl* panel = FindUIPanel<CharacterSelectPanel_cl>();
    // Without the selection panel the new representative is not stored either; the next character
    // list brings the values again.
    if (!panel) return;
    panel->CloseCharacterSetting();
    m_nRepresentativeValue = static_cast<std::int32_t>(info.representativeValue);
    m_nRepresentativeTime = static_cast<std::int64_t>(info.changeTime);
    // The scene's members and the global flag are set before the panel refreshes, so anything it
    // reads from them is already the new state.
    g_bRepresentativeCharacter = true;
    panel->UpdateRepresentResetTime(m_nRepresentativeTime);
    panel->RefreshCharacterList();
}

// The same message serves two moments. In the customising step it confirms a new character, and
// the list is kept for later; in any other step it fills the selection panel and leads to it.
void LoginScene::receive_eSUB_CMD_CHARACTER_LIST_RES(XPacket& packet) {
    STCharacterList list;
    if (!ReadCharacterList(packet, list)) return;
    m_nRepresentativeValue = static_cast<std::int32_t>(list.representativeCharId);
    m_nRepresentativeTime = static_cast<std::int64_t>(list.representativeChangeTime);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_LIST_RES");
    // The presets are replaced in both cases, so a pointer handed out earlier by
    // GetPresetCharacter is no longer valid after this.
    SetPresetCharacters(list.entries);
    if (m_eCurrentPanelStep == VPanelStep_Custormizing) {
        // The list answers the creation of a character.
        m_CharacterList = list;
        // The class-confirm step comes next, so the selection panel is left alone here and gets
        // its slots later from the kept list.
        SetLoginPanel(VPanelStep_ClassConfirm, false);
        // A value of 0 or more means that the character was made from a preset. That choice is
        // used up now and must not carry over into the next creation.
        if (m_nPresetValue >= 0) ClearPresetSelection();
        return;
    }
    // The slots are filled before the step is requested, so the panel already has its characters
    // when it becomes current.
    RefreshCharacterSelectPanel(list);
    // The list's second byte is the account's trade-password state.
    InventoryDialog_cl::SetTradePasswordState(list.listByte2);
    // With the effect the step is entered only once the screen is covered, so the current step
    // normally still has its old value in the test further down.
    if (m_eCurrentPanelStep != VPanelStep_CharacterSelect) SetLoginPanel(VPanelStep_CharacterSelect, true);
    CharacterSelectPanel_cl* panel = FindUIPanel<CharacterSelectPanel_cl>();
    if (panel) {
        panel->SetPanelFlag(list.listByte1);
        panel->SetInitializeTime(static_cast<std::int64_t>(list.listValue2));
    }
    CDebugLog::ShowLog(2, "CharacterListInitializeTime--[%lld]", static_cast<long long>(list.listValue2));
    // An id of 0 means that the account has no representative character.
    g_bRepresentativeCharacter = list.representativeCharId != 0;
    if (panel) {
        panel->UpdateRepresentResetTime(m_nRepresentativeTime);
        // A list while the selection shows (a deletion, a swap) shows at once.
        if (m_eCurrentPanelStep == VPanelStep_CharacterSelect) panel->RefreshCharacterList();
    }
}

// Both the preset and the class selection panel must exist; otherwise nothing is requested and an
// earlier choice stays.
bool LoginScene::SelectPresetCharacter(int slot, std::int32_t value) {
    if (!GetPresetCharacter(slot) || !FindUIPanel<CharacterCreatePanel_cl>()) return false;
    // The step is only requested here and entered behind the start effect, so the slot and value
    // stored below are in place by the time the customising panel is prepared from them.
    SetLoginPanel(VPanelStep_Custormizing, true);
    m_nPresetSlot = slot;
    m_nPresetValue = value;
    return true;
}

const STCharacterListEntry* LoginScene::GetPresetCharacter(int slot) const {
    // With three presets the slots 0 to 2 are valid, while -1 and 3 give null. The sign is tested
    // before the cast, which would turn -1 into a huge index.
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_PresetCharacters.size()) return nullptr;
    // The pointer refers into the scene's own vector and lasts only until the presets are
    // replaced.
    return &m_PresetCharacters[static_cast<std::size_t>(slot)];
}

void LoginScene::ReopenCharacterSlots() {
    if (CharacterSelectPanel_cl* panel = FindUIPanel<CharacterSelectPanel_cl>()) panel->ClearCharacterSlots();
}

void LoginScene::RefreshCharacterSelectPanel(const STCharacterList& list) {
    CharacterSelectPanel_cl* panel = FindUIPanel<CharacterSelectPanel_cl>();
    if (!panel) return;
    // Emptying all slots first removes characters that the new list no longer has. In the loop a
    // creation byte of 3 fills index 2, and a byte of 0 gives -1, which the panel refuses.
    panel->ClearCharacterSlots();
    // Each record names its own slot, 1-based, in its creation byte; the
    // panel refuses a slot outside 1 to 9.
    for (const STCharInfo& character : list.characters)
        panel->SetCharacterSlot(static_cast<int>(character.creationByte) - 1, character);
    // The preselection needs filled slots, so it follows the loop. It also runs for an empty list,
    // ahead of the early return, which skips nothing but the log line.
    panel->SelectCharacterByID(list.listValue1);  // the id to preselect
    if (list.characters.empty()) return;
    std::string names = "Characters : ";
    for (const STCharInfo& character : list.characters) {
        // A record without an object is logged as "None", so its name field is not read.
        const std::string name = character.objectId == STCharInfo::kNoObject
                                     ? std::string("None")
                                     : TextConvert::WideToUtf8(character.base.name);
        names += "[" + name + "(" + std::to_string(character.objectId) + ")] ";
    }
    CDebugLog::ShowLog(2, "CHARACTER_LIST_INFO : %s / Count[%d] / SelectUCID[%lu]", names.c_str(),
                       static_cast<int>(list.characters.size()), static_cast<unsigned long>(list.listValue1));
}

// The password answers carry a result and a state, never a password.
void LoginScene::receive_eSUB_CMD_SECOND_PASSWORD(XPacket& packet) {
    STIdBytePair answer;
    if (!ReadPacketU32U8(packet, answer)) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SECOND_PASSWORD");
    if (CharacterSelectPanel_cl* panel = FindUIPanel<CharacterSelectPanel_cl>())
        panel->OnSecondPasswordAnswer(answer.id, answer.value);
}

void LoginScene::receive_eSUB_CMD_TRADE_PASSWORD(XPacket& packet) {
    STIdBytePair answer;
    if (!ReadPacketU32U8(packet, answer)) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_TRADE_PASSWORD");
    // The in-game inventory keeps the state.
    if (InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>())
        inventory->OnTradePasswordAnswer(answer.id, answer.value);
}

void LoginScene::receive_eSUB_CMD_CHARACTER_BACKGROUND_CHANGE(XPacket& packet) {
    // The first value is not used, but it has to be read to reach the background and the result
    // behind it.
    packet.Read<std::uint32_t>();
    const std::uint32_t background = packet.Read<std::uint32_t>();
    const std::uint32_t result = packet.Read<std::uint32_t>();
    if (packet.HasError()) return;
    if (result != 0) {
        // The result doubles as box id and text id, and the background stays as it was.
        if (MessageBoxDialog_cl* box = Box())
            box->ShowMessageBox(static_cast<int>(result), static_cast<int>(result), nullptr);
        return;
    }
    // The background changes behind the start effect (see
    // UpdatePanelTransition).
    if (!CLoginBackgroundManager::GetInstance().Select(background, true)) return;
    UIManager::GetInstance().BeginSceneChange();
    SetFlags(kFlagStartEffect | kFlagBackgroundOnly);
}

void LoginScene::receive_eSUB_CMD_CHARACTER_QUICK_MENU_SWITCH(XPacket& packet) {
    const std::uint8_t on = packet.Read<std::uint8_t>();
    // The trailing value is unused; reading it means that a body cut off before its end is refused
    // instead of changing the flag.
    packet.Read<std::uint32_t>();
    if (packet.HasError()) return;
    CGeneral::GetInstance().SetQuickMenuServerFlag(on);
}

void LoginScene::receive_eSUB_CMD_CHARACTER_CHECK_NAME(XPacket& packet) {
    STCheckNameResult answer;
    if (!ReadCheckNameResult(packet, answer)) return;
    if (CharacterCustormizingPanel_cl* panel = FindUIPanel<CharacterCustormizingPanel_cl>())
        panel->SetCheckNameResult(answer.result, answer.name);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_CHECK_NAME");
}

void LoginScene::receive_eSUB_CMD_CHARACTER_LOAD_DISTRICT_STATE(XPacket& packet) {
    std::vector<STDistrictShareState> districts;
    if (!ReadDistrictShareStateList(packet, districts)) return;
    CSharePointManager& points = CSharePointManager::GetInstance();
    // This answer is the full set of districts, so the old ones go first. That happens only after
    // the body was decoded, so a broken message leaves the earlier state alone.
    points.ClearDistricts();
    for (const STDistrictShareState& state : districts) points.UpsertDistrict(CSharePointManager::FromWire(state));
    // The count covers every district, so it is taken once after the last one is stored, and
    // before the data is marked as loaded.
    points.CountClaimableRewards();
    points.SetLoaded(true);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_LOAD_DISTRICT_STATE");
}

void LoginScene::receive_eSUB_CMD_CHARACTER_LOAD_MAZE_STATE(XPacket& packet) {
    std::vector<STMazeShareState> mazes;
    if (!ReadMazeShareStateList(packet, mazes)) return;
    CSharePointManager& points = CSharePointManager::GetInstance();
    // Unlike the districts, the mazes are merged into the existing records, and nothing is cleared
    // first.
    for (const STMazeShareState& state : mazes) points.UpdateMazeRecord(CSharePointManager::FromWire(state));
    // The maze records count towards the rewards too, so the number from the district answer is
    // worked out again before the achievement dialog is refreshed.
    points.CountClaimableRewards();
    points.RefreshAchievementDialog();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_LOAD_MAZE_STATE");
}

void LoginScene::receive_eSUB_CMD_WORLD_CUR_DATE(XPacket& packet) {
    STWorldDate date;
    if (!ReadWorldDate(packet, date)) return;
    CGameServerTimeManager::GetInstance().SetServerTime(&date);
}

void LoginScene::receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_LOAD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_LOAD");
    STMazeLimitCount limits;
    if (!ReadMazeLimitCount(packet, limits)) return;
    CSharePointManager& points = CSharePointManager::GetInstance();
    // A maze that is missing from the answer must not keep an old limit. The clearing waits until
    // the body has been decoded.
    points.ClearEnterLimits();
    for (const STMazeLimitEntry& entry : limits.entries) points.UpsertEnterLimit(CSharePointManager::FromWire(entry));
}

// ---- Character entry --------------------------------------------------------

void LoginScene::receive_eSUB_CMD_SELECT_CHARACTER_RES(XPacket& packet) {
    STWorldEnterAnswer answer;
    if (!ReadWorldEnterInfo(packet, answer)) return;
    const STWorldEnterInfo& head = answer.head;
    // An ordinary selection passes 0 for the first two values; the prologue and battle zone
    // entries pass values[3] and the world id there. The info must be on the socket before
    // ConnectGame is called.
    LoginSocket().SetServerEnterInfo(0, 0, head.GetKeyLow(), head.GetKeyHigh());
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SELECT_CHARACTER_RES");
    if (answer.result == 0) {
        // The connect value is the top byte of the key's low half, signed.
        const std::int32_t value = static_cast<std::int8_t>(head.GetKeyLow() >> 24);
        // An earlier prologue answer may have set the mark. Left standing, it would give the next
        // character an intro camera that belongs to a new character only.
        m_bPrologueEntered = false;
        // The value is sign-extended from one byte: a low key half of 0x05000010 gives 5, and
        // 0xFF000010 gives -1.
        LoginSocket().ConnectGame(head.serverAddress.c_str(), static_cast<std::uint16_t>(head.serverPort), value, 3, 0);
        return;
    }
    std::wstring text = GetUITextW(answer.result);
    // An error code without a text of its own still has to tell the player something, so the
    // number is put into a fixed sentence.
    if (text.empty()) {
        char built[256];
        std::snprintf(built, sizeof(built), "Character Select Fail! : ErrorCode(%u)", answer.result);
        text = Widen(built);
    }
    // Ok has to release the start button again, which is why this box has its own answer while the
    // prologue's failure box does not.
    OpenTextBox(L"ERROR", text, -1, &ClearEnteringGameAnswer, false);
}

void LoginScene::receive_eSUB_CMD_CHARACTER_ENTER_PROLOGUE(XPacket& packet) {
    STWorldEnterAnswer answer;
    if (!ReadWorldEnterInfo(packet, answer)) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_ENTER_PROLOGUE");
    const STWorldEnterInfo& head = answer.head;
    if (answer.result == 0) {
        LoginSocket().SetServerEnterInfo(static_cast<std::int32_t>(head.values[3]), head.GetWorldId(), head.GetKeyLow(),
                                    head.GetKeyHigh());
        // The mark waits for receive_eSUB_CMD_CHARACTER_INFO_RES, which uses it once and clears
        // it.
        m_bPrologueEntered = true;
        LoginSocket().ConnectGame(head.serverAddress.c_str(), static_cast<std::uint16_t>(head.serverPort), 0, 3, 0);
        return;
    }
    const std::wstring text = GetUITextW(answer.result);
    // Here a code without a text opens no box; only the selection answer builds a replacement
    // sentence.
    if (!text.empty()) OpenTextBox(L"ERROR", text, -1, &NoAnswer, false);
}

void LoginScene::receive_eSUB_CMD_CHARACTER_ENTER_BATTLE_ZONE(XPacket& packet) {
    STBattleZoneEnterInfo info;
    if (!ReadBattleZoneEnterInfo(packet, info)) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_ENTER_BATTLE_ZONE");
    const STWorldEnterInfo& head = info.head;
    // The enter info has the same layout as in the prologue, and again it is stored before the
    // connection is opened.
    LoginSocket().SetServerEnterInfo(static_cast<std::int32_t>(head.values[3]), head.GetWorldId(), head.GetKeyLow(),
                                head.GetKeyHigh());
    LoginSocket().ConnectGame(head.serverAddress.c_str(), static_cast<std::uint16_t>(head.serverPort), 0, 5, 0);
}

void LoginScene::receive_eSUB_CMD_ENTER_GAMESERVER_RES(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ENTER_GAMESERVER_RES - LoginScene Active = %s",
                       IsActivated() ? "TRUE" : "FALSE");
    // The clearing below would wipe the managers of a running game, so an inactive login scene
    // must leave before it.
    if (!IsActivated()) return;
    STEnterGameServerResult result;
    if (!Wire::ReadRecord(packet, result)) return;
    if (result.result != 0) return;
    // What an earlier visit to the game may have left.
    CAchievementManager::GetInstance().Clear();
    // Objects of an earlier visit would otherwise stand beside those that the new game server
    // announces.
    CPacketParser::GetInstance().ClearObjects();
    CPartySearchManager::GetInstance().Reset();
    CMyRoomMgr::GetInstance().Reset();
    CItemCoolTimeManager::GetInstance().Clear();
    // Every in-game window forgets what it showed (the bar its passive icons).
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->ResetDialogContents();
    // The deadline is an engine time, not a duration: an answer at 100 seconds sets it to 105. The
    // load sync message puts it back to 0.
    m_fDBLoadSyncDeadline = _Now() + kDBLoadSyncWaitSeconds;
}

void LoginScene::receive_eSUB_CMD_CHARACTER_DB_LOAD_SYNC(XPacket& packet) {
    (void)packet;
    if (!IsActivated()) return;
    // The sync says that the character can be asked for, so the request goes out at once and the
    // deadline is no longer needed.
    LoginSocket().send_eSUB_CMD_CHARACTER_INFO_REQ();
    m_fDBLoadSyncDeadline = 0.0f;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_DB_LOAD_SYNC");
}

// The order matters here: the record is stored first, then the world is decided, then the own
// player takes the values, and the steps that need that player or the world decision follow.
void LoginScene::receive_eSUB_CMD_CHARACTER_INFO_RES(XPacket& packet) {
    STCharacterInfoAnswer answer;
    // Decoding goes into a local answer, so a broken message leaves the parser's shared record
    // untouched.
    if (!Wire::ReadRecord(packet, answer)) return;
    CPacketParser& parser = CPacketParser::GetInstance();
    // This is a reference to the parser's own record: the assignment below replaces the shared
    // copy, and every later step reads from it.
    STMyCharInfoEx& record = parser.GetMyCharInfo();
    record = answer.character;
    CGeneral::GetInstance().SetQuickMenuServerFlag(answer.serverFlag);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_INFO_RES");
    // A connection opened for a battle zone takes the record and nothing else.
    if (LoginSocket().GetPrologueEntry() == 0) return;
    // The character's alarms start empty.
    CGeneralMessageAlarmManager::GetInstance().ClearAll();
    // The result is kept because the input lock, the camera, the roguelike set-up and the intro
    // camera all depend on whether the world changed.
    const bool worldChanged = ApplyFirstWorld(answer.worldType, record.header.mapId);
    // The own class's animations are preloaded ahead of the world.
    if (g_pWorldResourceHandler) g_pWorldResourceHandler->PreloadOwnClassAnimations();
    parser.ApplyPlayerInfo(record, 1, true);
    // The server has put the own character into a world: from now on the
    // client acts as in a world (skills from the quick slots, field moves,
    // skips asked of the server). The test client never gets here.
    parser.m_iWorldEntered = 1;
    // This must come before the roguelike set-up and the intro mark, which rely on the own player
    // holding the new record.
    ApplyOwnPlayer(record, answer.playerState, worldChanged);
    // A login straight into a roguelike maze comes from no world: the mode's
    // upgrade catalogues are built as on any entry, once the own player holds
    // the record (the skill upgrades are the own class's).
    if (worldChanged && answer.worldType == 1 && g_pWorldResourceHandler)
        if (const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(
                static_cast<std::uint32_t>(g_pWorldResourceHandler->GetCurrentWorldId())))
            CRoguelikeGameModeManager::GetInstance().OnWorldKindChange(WorldResourceHandler::kNoMazeKind,
                                                                     maze->mazeKind);
    ApplyOwnBalances(record);
    // A new character's first district plays the district's intro camera
    // once the play scene activates (the key guide follows it).
    if (m_bPrologueEntered && worldChanged && answer.worldType == 0) {
        // The player can be missing, in which case the mark is dropped and not tried again.
        if (CMyPlayer* player = GetMyPlayer()) player->m_bIntroCameraMark = true;
    }
    // The mark counts for one entry only, so it is cleared even when the world did not change or
    // was no district.
    m_bPrologueEntered = false;
}

bool LoginScene::ApplyFirstWorld(std::uint8_t worldType, std::int16_t recordWorldId) {
    WorldResourceHandler* world = g_pWorldResourceHandler;
    if (!world) return false;
    // Type and id must both match for the world to count as unchanged; the same id with another
    // type is still a change. In the unchanged case no scene is reserved and the maze flags stay.
    if (worldType == world->GetWorldType() && recordWorldId == world->GetCurrentWorldId()) return false;
    // An id of 0 or below falls back to the default, so 0 becomes 10001 while 10003 stays 10003.
    const std::int16_t worldId = recordWorldId < 1 ? kDefaultWorldId : recordWorldId;
    world->SetCurrentWorldId(worldId);
    world->SetWorldType(worldType);
    SceneManager& scenes = SceneManager::GetInstance();
    if (worldType == 1) {
        // A maze the table does not know changes nothing more.
        if (const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(static_cast<std::uint32_t>(worldId))) {
            int layer = 0;
            std::int32_t mask = 0;
            // The table packs layer and mask into one code; the call fills both variables for
            // SetWorldLayer.
            WorldResourceHandler::DecodeLayerCode(maze->layerCode, layer, mask);
            world->SetWorldLayer(layer, mask);
            scenes.ReserveScene("LoadingScene");
            // The previous maze state has to be saved before it is overwritten. The other branch
            // does the same.
            g_bWasInMaze = g_bInMaze;
            g_bInMaze = 1;
        }
    } else {
        // Every type other than 1 comes here. The layer is reset so that one set by an earlier
        // maze does not carry over.
        world->SetWorldLayer(0, 0);
        // Only the test configuration that enters the play scene directly skips the loading scene.
        scenes.ReserveScene(IsTestPlaySceneEntry(CGeneral::GetInstance()) ? "PlayScene" : "LoadingScene");
        g_bWasInMaze = g_bInMaze;
        g_bInMaze = 0;
    }
    // A district, type 0, gives place kind 1; every other type gives 2.
    g_nPlaceKind = worldType == 0 ? 1 : 2;
    return true;
}

void LoginScene::ApplyOwnPlayer(const STMyCharInfoEx& record, std::uint8_t playerState, bool worldChanged) {
    CMyPlayer* player = GetMyPlayer();
    // Without an own player the quests, helpers, options and camera are left alone as well, not
    // only the player's values.
    if (!player) return;
    player->SetPlayerState(playerState);
    // The record's values go to the player through its own setters (level,
    // gauges, titles, league and its marks, action effects).
    player->ApplyCharInfo(record);
    player->SetLevel(record.level);
    player->SetFashionPoint(static_cast<int>(record.ownValues[0]), static_cast<int>(record.ownValues[1]),
                            static_cast<int>(record.ownValues[2]), record.ownByte);
    // A restricted character (a game master) cannot be hit and takes no
    // whispers, trades, invitations or friend requests, and shows no info.
    if (record.adminLevel > 0) {
        player->SetImmunityStatus(kRestrictedImmunity);
        COptionManager& options = COptionManager::GetInstance();
        CGameOption& game = options.m_Game;
        // The chained assignment sets five receive options to the same value. It overwrites the
        // choices loaded for this account, and friend requests follow separately because that
        // option is a plain switch.
        game.whisperMsgRecv = game.personalTradeRecv = game.partyInviteRecv = game.leagueInviteRecv =
            game.myInfoPublic = kOptionNobody;
        game.friendRequestRecv = false;
        // The update is sent once, after all the changes, so that it carries them together.
        options.SendOptionUpdate();
    }
    // The quest state is built again for this character: its class, its
    // second class value as the sub-class, and its level.
    // The help entries of this character and the help pop-ups it has seen,
    // from its help file and the account's file.
    CHelperManager& helpers = CHelperManager::GetInstance();
    // Entries of a character played before must not mix with this one's, so the helpers are
    // emptied before they are loaded.
    helpers.Clear();
    helpers.LoadHelperData();
    helpers.ReloadHelpPopupData();
    // The chat tabs of the account that entered.
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting)) chat->LoadTabFilter();
    CQuestMgr& quests = CQuestMgr::GetInstance();
    // The old character's quest state goes first; the class and level set below are then those of
    // the new one.
    quests.ClearAll();
    quests.SetClassInfo(record.base.charClass, record.base.classVariant);
    quests.SetPlayerLevel(record.level);
    const hkvVec3 position{record.header.x, record.header.y, record.header.z};
    // The same position goes to three holders: the world manager, the player and, if there is one,
    // the physics controller. One left out would keep the old place and disagree with the others.
    GameWorldManager::GetInstance().SetLastSettingPosition(position);
    player->SetLocationPos(position);
    if (vHavokCharacterController* controller = player->GetPhysicsControl()) controller->SetPosition(position);
    player->ApplyYaw(0.0f, 2);
    player->UpdateNamePlate();
    if (worldChanged) {
        CDebugLog::ShowLog(1, "GetMyPlayer()->SetEnableInputProcess(FALSE) => from "
                              "'LoginScene::receive_eSUB_CMD_CHARACTER_INFO_RES( XPacket& xPacket )' ");
        // The lock is added only for a changed world. When the player enters the world it is
        // already in, input stays as it was.
        player->AddInputLock(kOwnInputLock);
    }
    // The camera can still be null after this, so the block below tests it again.
    if (!g_spMainCamera) CLogicCamera_cl::CreateMainCamera();
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) {
        camera->SetTarget(player, record.base.charClass, true);
        // The login steps held the camera still; the new world moves it.
        if (worldChanged) camera->m_bPaused = false;
    }
    // The balances are the player's: without them the first balance
    // message would count the whole balance as a gain.
    player->SetMoney(ServerNumbers::SignedAmount(record.money));
    player->SetSoulPoint(ServerNumbers::SignedAmount(record.soulPoints));
    player->SetEther(ServerNumbers::SignedAmount(record.ether));
}

void LoginScene::ApplyOwnBalances(const STMyCharInfoEx& record) {
    InGamePanel_cl* panel = GetInGamePanel();
    // The panel is tested inside the expression because the dialog is asked for through it; a
    // missing panel and a missing dialog both end in null and skip the block.
    if (auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr) {
        inventory->SetMoney(ServerNumbers::SignedAmount(record.money));
        inventory->SetSoulPoint(ServerNumbers::SignedAmount(record.soulPoints));
        inventory->SetEther(ServerNumbers::SignedAmount(record.ether));
        inventory->SetOwnValues(record.ownValueA, record.ownValueB);
    }
    if (auto* cube = panel ? panel->GetDialogAs<CubeInventoryDialog_cl>(CubeInventoryDialog_cl::kWindowIndex) : nullptr) {
        // With two bought rows the window gets 2 + 4 = 6 rows and 2 * 12 + 48 = 72 slots; with
        // none it keeps the basic four rows and 48 slots.
        const int bought = record.inventorySizes[3];
        (void)cube->SetSlotCount(bought + CubeInventoryDialog_cl::kRowsPerPage,
                                 bought * CubeInventoryDialog_cl::kSlotsPerRow + CubeInventoryDialog_cl::kSlotsPerPage);
    }
    CRouletteEventManager& roulette = CRouletteEventManager::GetInstance();
    // Each of the three currencies has its own cost line, and all three balances came with the
    // record, so each line is updated in turn.
    for (const int kind : {CRouletteEventManager::kTicketMoney, CRouletteEventManager::kTicketEther,
                           CRouletteEventManager::kTicketSoulPoint})
        roulette.UpdateDialog(kind);
}

void LoginScene::receive_eSUB_CMD_CHARACTER_KICK_OUT(XPacket& packet) {
    // This scene is notified even when another one is current, and it must not open its box or
    // quit the client over that scene.
    if (!SceneManager::GetInstance().IsCurrentScene("LoginScene")) return;
    // The player confirms the kick-out in a box, and QuitAnswer then closes the client. Without a
    // box nobody could confirm, so the client quits at once and the reason is not even decoded.
    if (!Box()) {
        CDebugLog::ShowLog(
            0, "LoginScene::receive_eSUB_CMD_CHARACTER_KICK_OUT(MessageBoxDialog_cl==NULL) -> g_spApp->Quit()");
        if (g_spApplication) g_spApplication->Quit();
        return;
    }
    STKickOutInfo info;
    if (!ReadPacketKickOutInfo(packet, info)) return;
    // The box is opened as exclusive, and its Ok ends the application.
    OpenTextBox(L"Error", KickOutText(info.reason, info.message), 1, &QuitAnswer, true);
}

void LoginScene::receive_eSUB_CMD_CHARATER_CHANGE_SERVER(XPacket& packet) {
    if (!IsActivated()) return;
    std::string address;
    // The address may take up to 512, the limit given here; a text that cannot be read ends the
    // handler before the port is looked at.
    if (!packet.ReadPacketString(address, 512)) return;
    const std::uint16_t port = packet.Read<std::uint16_t>();
    const std::uint8_t result = packet.Read<std::uint8_t>();
    const std::uint8_t valid = packet.Read<std::uint8_t>();
    // The three values are read first and judged only afterwards, so a short body is refused
    // before any of them counts. A connection needs a non-zero valid byte and a result of 0.
    if (packet.HasError() || !valid || result != 0) return;
    LoginSocket().ConnectGame(address.c_str(), port, 0, 1, 0);
}

std::wstring LoginScene::KickOutText(std::uint32_t reason, const std::wstring& serverText) {
    // A reason with its own text id wins over everything else, and the server's text is then
    // ignored.
    if (const std::int32_t id = FindKickOutTextId(reason); id > 0) return GetUITextW(static_cast<std::uint32_t>(id));
    if (reason == 6) return serverText;
    // For a reason without a text id, such as 90, a server text "Closed" becomes "Closed-[90]".
    // With an empty server text the shutdown text takes its place, and the number is still
    // appended.
    std::wstring text = serverText.empty() ? GetUITextW(kShutdownFallbackTextId) : serverText;
    return text + L"-[" + std::to_wstring(reason) + L"]";
}
