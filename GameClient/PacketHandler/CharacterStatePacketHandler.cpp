// Play-scene handlers of the character's side state (main 3): the titles a
// player wears, the name-plate refresh, NPC credit, fashion points, cash
// mileage, the equalizer, login backgrounds, special options and the return
// from play to the lobby.
#include <cstdint>
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleRoomManager.h"
#include "Manager/CAttendanceCheckManager.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CCustomerGradeMgr.h"
#include "Manager/CDailyMissionMgr.h"
#include "Manager/CHelperManager.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CLoginBackgroundManager.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CRankingManager.h"
#include "Manager/CTitleManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/CommunityAnswers.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/LoginScene.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_BACKGROUND.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Character/TitleDialog_cl.h"
#include "UI/Dialog/Items/EqualizerDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Community/MailMainDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/Dialog/Character/StatusDialog_cl.h"
#include "UI/Dialog/System/SystemMenuDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

constexpr int kTitleHelpPopup = 313;
constexpr std::uint16_t kGoBackRefusedPopup = 49004;
constexpr int kBackgroundAddedText = 3125;
constexpr float kLobbyChangeDelay = 0.7f;
constexpr int kMileageSlots = 3;

void RefreshPlate(CPlayer& player, int prefix, int suffix) {
    player.SetTitles(prefix, suffix);
    player.UpdateNamePlate();
}

void ShowStateResultBox(int code, const wchar_t* text = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(code, code, nullptr, text);
}

// The name of a login background: its row's text id in the text table; empty
// when any step finds nothing.
std::wstring BackgroundName(std::uint32_t backgroundId) {
    const LoginBackgroundEntry* entry = CLoginBackgroundManager::GetInstance().GetEntry(backgroundId);
    if (!entry || !entry->row) return {};
    const TB_UI_STRING* text = CTableManager::FindUIString(entry->row->order);
    return text ? std::wstring(text->text) : std::wstring();
}

}  // namespace

// ---- Titles -----------------------------------------------------------------------

// A title was acquired: the help pop-up of titles, the list entry owned and
// the panel's title signal.
void PlayScene::receive_eSUB_CMD_CHARACTER_ADD_TITLE(XPacket& packet) {
    STValueBody<std::uint64_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_ADD_TITLE")) return;
    const auto id = static_cast<std::uint32_t>(body.value & 0xFFFFFFFFu);
    CHelperManager::GetInstance().ShowHelpPopup(kTitleHelpPopup);
    CTitleManager& titles = CTitleManager::GetInstance();
    titles.SetTitleState(id, CTitleManager::kStateAcquired);
    titles.SortTitles();
    if (const TB_TITLE_INFO* row = CTableManager::FindTitleInfo(id))
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetTitleSignal(row);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_ADD_TITLE");
}

// Another player changed what it wears.
void PlayScene::receive_eSUB_CMD_CHARACTER_UPDATE_TITLE_BT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_UPDATE_TITLE_BT");
    STThreeU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_UPDATE_TITLE_BT")) return;
    CPlayer* player = g_pObjectMng ? g_pObjectMng->GetPlayer(body.values[2]) : nullptr;
    if (!player) return;
    RefreshPlate(*player, static_cast<int>(body.values[0]), static_cast<int>(body.values[1]));
}

// Every title gone; the own character wears none.
void PlayScene::receive_eSUB_CMD_CHARACTER_CLEAR_TITLE(XPacket&) {
    CTitleManager::GetInstance().Clear();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_CLEAR_TITLE");
    if (CMyPlayer* me = GetMyPlayer()) RefreshPlate(*me, 0, 0);
}

// One title taken away: the own character keeps what it wears unless it is
// that title.
void PlayScene::receive_eSUB_CMD_CHARACTER_CLEAR_TITLE_Sub40(XPacket& packet) {
    STOneU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_CLEAR_TITLE_Sub40")) return;
    CTitleManager::GetInstance().RemoveTitle(body.value);
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    const int id = static_cast<int>(body.value);
    const int prefix = me->GetTitle(0) == id ? 0 : me->GetTitle(0);
    const int suffix = me->GetTitle(1) == id ? 0 : me->GetTitle(1);
    RefreshPlate(*me, prefix, suffix);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_CLEAR_TITLE");
}

// ---- Login backgrounds, fashion points, mileage, the equalizer -----------------------

void PlayScene::receive_eSUB_CMD_CHARACTER_BACKGROUND_ADD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_BACKGROUND_ADD");
    STBackgroundAddInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_BACKGROUND_ADD")) return;
    if (body.value != 0) {
        ShowStateResultBox(static_cast<int>(body.value));
        return;
    }
    const std::wstring name = BackgroundName(body.values[2]);
    ShowStateResultBox(kBackgroundAddedText, name.c_str());
}

void PlayScene::receive_eSUB_CMD_CHARACTER_FP_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_FP_UPDATE");
    STFashionPointInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_FP_UPDATE")) return;
    if (CMyPlayer* me = GetMyPlayer())
        me->SetFashionPoint(body.values[0], body.values[1], body.values[2], body.bonus);
}

// Mileage slots 0 to 2; the shop window shows the amounts again either way.
void PlayScene::receive_eSUB_CMD_CHARACTER_CASH_MILEAGE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_CASH_MILEAGE");
    STCashMileageList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_CASH_MILEAGE")) return;
    if (CMyPlayer* me = GetMyPlayer())
        for (const STByteU32& entry : body.entries)
            if (entry.kind < kMileageSlots) me->SetCashMileage(entry.kind, static_cast<int>(entry.value));
    if (ShopDialog_cl* shop = InGameWindows::VisibleDialog<ShopDialog_cl>(5)) shop->RefreshMoney(0);
}

// The equalizer taken (class id, form id, result): the own action effects
// and the windows naming it.
void PlayScene::receive_eSUB_CMD_CHARACTER_EQUALIZER_UPDATE(XPacket& packet) {
    STThreeU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_EQUALIZER_UPDATE")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_EQUALIZER_UPDATE - [%d]", static_cast<int>(body.values[2]));
    if (body.values[2] != 0) return;
    if (CMyPlayer* me = GetMyPlayer())
        me->LoadActionEffectData(static_cast<int>(body.values[0]), static_cast<int>(body.values[1]));
    if (EquipmentDialog_cl* equipment = InGameWindows::VisibleDialog<EquipmentDialog_cl>(1)) {
        const int tab = equipment->GetEquipSelectTab();
        if (tab == 2 || tab == 3) equipment->SetEqualizerName();
    }
    if (EqualizerDialog_cl* equalizer = InGameWindows::VisibleDialog<EqualizerDialog_cl>(100)) equalizer->RefreshLists();
}

// ---- NPC credit -----------------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_NPC_CREDIT_LOAD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_NPC_CREDIT_LOAD");
    STNpcCreditList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_NPC_CREDIT_LOAD")) return;
    CCustomerGradeMgr& grades = CCustomerGradeMgr::GetInstance();
    grades.ClearNpcCredits();
    for (const STNpcCreditInfo& credit : body.credits)
        grades.SetNpcCredit(static_cast<std::uint16_t>(credit.npcId), credit.creditByte,
                            static_cast<std::int32_t>(credit.creditPoints), credit.creditGrade, false);
}

void PlayScene::receive_eSUB_CMD_NPC_CREDIT_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_NPC_CREDIT_UPDATE");
    STNpcCreditInfo credit;
    if (!HandlerBody::Read(packet, credit, "receive_eSUB_CMD_NPC_CREDIT_UPDATE")) return;
    CCustomerGradeMgr::GetInstance().SetNpcCredit(static_cast<std::uint16_t>(credit.npcId), credit.creditByte,
                                                  static_cast<std::int32_t>(credit.creditPoints),
                                                  credit.creditGrade, true);
}

void PlayScene::receive_eUSB_CMD_NPC_CREDIT_INIT(XPacket&) {
    CDebugLog::ShowLog(2, "receive_eUSB_CMD_NPC_CREDIT_INIT");
    CCustomerGradeMgr::GetInstance().ResetDailyNpcCredit();
}

// ---- Special options -------------------------------------------------------------------

// The character id first; the option list is read only for a known character.
void PlayScene::receive_eSUB_CMD_CHARACTER_UPDATE_SPECIAL_OPTION_LIST(XPacket& packet) {
    STOneU32 id;
    if (!HandlerBody::Read(packet, id, "receive_eSUB_CMD_CHARACTER_UPDATE_SPECIAL_OPTION_LIST")) return;
    CPlayer* player = g_pObjectMng ? g_pObjectMng->GetPlayer(id.value) : nullptr;
    if (!player) {
        CDebugLog::ShowLog(2, "Wrong Stat User[CHARACTER_UPDATE_SPECIAL_OPTION_LIST] >> %d ",
                           static_cast<int>(id.value));
        return;
    }
    STSpecialOptionList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_UPDATE_SPECIAL_OPTION_LIST")) return;
    for (const STSpecialOptionValue& option : body.options) player->SetSpecialOption(option.optionId, option.value);
    if (player != GetMyPlayer()) return;
    if (StatusDialog_cl* status = InGameWindows::Dialog<StatusDialog_cl>(16); status && status->IsOpen()) {
        status->RefreshStatus(false);
        status->SetSubStatus(false);
    }
}

// ---- The return to the lobby -------------------------------------------------------------

// Result 0: the server refused, the system menu shows why; its answer gives
// the player's input back (the request locked it). Otherwise the
// play state is torn down and the client reconnects to the lobby's server on
// the server selection (mode 0) or the character selection (mode 1). The mode
// is checked first: an unknown mode changes nothing.
void PlayScene::receive_eSUB_CMD_CHARACTER_GOBACK_LOBBY(XPacket& packet) {
    if (!IsActivated()) return;
    STGoBackLobbyInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_GOBACK_LOBBY")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_GOBACK_LOBBY : Result(%d)", static_cast<int>(body.result));
    if (!IsActivated()) return;
    if (body.result == 0) {
        if (SystemMenuDialog_cl* menu = InGameWindows::Dialog<SystemMenuDialog_cl>(36))
            menu->ShowCountdownConfirm(kGoBackRefusedPopup, CommunityAnswers::ForBox(CommunityAnswers::GoBackLobby()));
        return;
    }
    auto* login = dynamic_cast<LoginScene*>(SceneManager::GetInstance().GetScene("LoginScene"));
    if (!login) return;
    if (body.mode > 1) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_CHARACTER_GOBACK_LOBBY : unknown mode(%d)",
                           static_cast<int>(body.mode));
        return;
    }
    TearDownForLobby();
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    const bool toServers = body.mode == 0;
    if (!toServers) login->ReopenCharacterSlots();
    socket.ConnectGame(body.address.c_str(), body.port, 0, toServers ? 1 : 2, toServers ? 0 : 1);
    login->SetLoginPanel(toServers ? VPanelStep_ServerSelect : VPanelStep_CharacterSelect, false);
    CLoginBackgroundManager& backgrounds = CLoginBackgroundManager::GetInstance();
    backgrounds.SetAppliedBackground(backgrounds.GetCurrentBackground());
    if (g_pWorldResourceHandler) {
        g_pWorldResourceHandler->SetWorldType(2, 0);
        g_pWorldResourceHandler->SetWorldLayer(0, 0);
    }
    if (SystemMenuDialog_cl* menu = InGameWindows::Dialog<SystemMenuDialog_cl>(36)) menu->CloseForLobby();
    SceneManager::GetInstance().ChangeSceneEx("LoadingScene", toServers ? 1 : 2, kLobbyChangeDelay);
    login->SetBackFromPlay(1);
}

// What play leaves behind, in this order, before the lobby takes over.
void PlayScene::TearDownForLobby() {
    ClearMazeOpenNotices();
    if (CBattleRoomManager& room = CBattleRoomManager::GetInstance(); room.IsActive()) room.LeaveRoom();
    if (MazeEnterUI_cl* entrance = FindInGameDialog<MazeEnterUI_cl>()) entrance->OnGoBackLobby();
    CQuestMgr::GetInstance().ClearAll();
    // The next character finds none of this one's league: its members,
    // applicants, board, skills and history go, and the league inventory.
    CLeagueManager::GetInstance().ClearMyLeagueInfo(true);
    CBoosterEffectManager::GetInstance().RemoveAllBoosters();
    if (MailMainDialog_cl* mail = FindInGameDialog<MailMainDialog_cl>()) mail->ResetMailLists();
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->CloseShopAndTradeDialogs();
    CDailyMissionMgr::GetInstance().ClearAll();
    CAttendanceCheckManager::GetInstance().Reset();
    CRankingManager::GetInstance().SetRewardReceived(0);
    // The next character asks for its own titles at its start of play.
    CTitleManager::GetInstance().Clear();
}
