// The play scene's handlers of other players entering and leaving the view.
// A body that fails to read applies nothing (one log line).
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CAsyncLoadManager.h"
#include "Manager/CAsyncPacketProcessManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/Records/CharacterRecords.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "UI/Dialog/Shop/PersonalShopDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace {

constexpr std::uint32_t kHiddenBit = 0x1000;
// A force member who comes into view has all its member flags set.
constexpr std::uint32_t kForceMemberInViewFlags = 2047;
// The battle arena's versus maze kind, whose head-up displays show the
// enemy values.
constexpr int kArenaMazeKind = 12;

// In maze kinds 5, 11 and 12 players that leave stay, hidden.
bool IsHiddenPlayerMode() { return g_pWorldResourceHandler && g_pWorldResourceHandler->IsHiddenPlayerMode(); }

// What one entering player's record tells the views of the own character,
// the party and the force (IN_PC_INFO only).
void RefreshViewsOfEnteringPlayer(const STCharInfoEx& info) {
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (me && info.objectId == me->GetID()) {
        me->SetTitles(static_cast<int>(info.titlePrefix), static_cast<int>(info.titleSuffix));
        me->UpdateNamePlate();
    }
    CParty& party = CParty::GetInstance();
    if (party.IsParty() && party.IsPartyMember(info.objectId)) party.RefreshPartyUI();
    CForceMgr& force = CForceMgr::GetInstance();
    if (force.IsInForce() && force.FindMember(info.objectId)) force.AddMemberFlags(info.objectId, kForceMemberInViewFlags);
}

// The common steps of a player entering: queued for the visible-player
// budget (or updated when known), the departure forgotten, shown again and
// its marks refreshed; in a versus maze its head-up display shows the
// enemy values and gauges. IN_PC_INFO also refreshes the own, party and
// force views after the departure is forgotten.
CPlayer* EnterPlayer(const STCharInfoEx& info, bool refreshViews) {
    if (!g_pObjectMng) return nullptr;
    CPacketParser::GetInstance().ApplyPlayerInfo(info, 0);
    if (CMyPlayer* me = g_pObjectMng->GetMyPlayer()) me->RemoveDepartedPlayer(info.objectId);
    if (refreshViews) RefreshViewsOfEnteringPlayer(info);
    CPlayer* player = g_pObjectMng->GetPlayer(info.objectId, true);
    if (!player) return nullptr;
    if (IsHiddenPlayerMode()) player->ClearStatus(kHiddenBit);
    player->UpdateHeadUpEnemyMark();
    if (CObjectMng::IsVersusMaze()) {
        player->SetHeadUpDisplayValues(g_bInMaze && g_nCurrentMazeKind == kArenaMazeKind ? 1 : 0, 0);
        player->SetHeadUpDisplayState(1);
        player->RefreshHeadUpGauges();
    } else {
        player->SetHeadUpDisplayState(0);
    }
    return player;
}

// A 16-bit count and that many player records; false when any is missing.
bool ReadPlayerInfos(XPacket& packet, std::vector<STCharInfoEx>& infos) {
    const std::int16_t count = packet.Read<std::int16_t>();
    for (int i = 0; i < count && !packet.HasError(); ++i) {
        STCharInfoEx info;
        if (!ReadCharInfoEx(packet, info)) break;
        infos.push_back(std::move(info));
    }
    return !packet.HasError() && static_cast<int>(infos.size()) == std::max<int>(count, 0);
}

void LeavePlayer(std::uint32_t id) {
    if (!g_pObjectMng) return;
    if (IsHiddenPlayerMode()) {
        if (CPlayer* player = g_pObjectMng->GetPlayer(id, true)) player->SetStatus(kHiddenBit);
        return;
    }
    if (!g_pObjectMng->DestroyPlayer(id)) {
        const int kind = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : -1;
        const bool hiddenKind = kind == 5 || kind == 11 || kind == 12;
        if (CMyPlayer* me = g_pObjectMng->GetMyPlayer(); me && !hiddenKind) me->AddDepartedPlayer(id);
    }
    // The shop of a player who left closes.
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* shop = panel->GetDialogAs<PersonalShopDialog_cl>(PersonalShopDialog_cl::kWindowIndex);
            shop && shop->IsOpen() && shop->GetShopOwnerId() == id)
            panel->Toggle(PersonalShopDialog_cl::kWindowIndex, nullptr);
}

}  // namespace

void PlayScene::receive_eSUB_CMD_IN_PC_INFO(XPacket& packet) {
    STCharInfoEx info;
    if (!ReadCharInfoEx(packet, info)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_IN_PC_INFO : unreadable body");
        return;
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_IN_PC_INFO");
    CPlayer* player = EnterPlayer(info, true);
    if (player && info.statusValue != 0 && player->IsStatus(CMoverEx::ST_DEAD | CMoverEx::ST_NO_HP)) {
        player->ClearStatus(CMoverEx::ST_DEAD | CMoverEx::ST_NO_HP);
        player->SetMotion(CMoverEx::MOTION_STAND, true);
    }
    // A guild member's record follows where the player is: its world and
    // channel from the record's world key.
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    if (leagues.IsLeagueMember())
        if (LeagueMemberInfo* member = leagues.FindMemberToUpdate(info.objectId)) {
            const std::uint64_t key = info.header.headerValue;
            member->zoneId = static_cast<std::int16_t>((key >> 32) & 0xFFFFu);
            member->valueByte = static_cast<std::uint8_t>((key >> 24) & 0xFFu);
        }
}

void PlayScene::receive_eSUB_CMD_OTHER_PC_INFOS(XPacket& packet) {
    std::vector<STCharInfoEx> infos;
    if (!ReadPlayerInfos(packet, infos)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_OTHER_PC_INFOS : unreadable body");
        return;
    }
    for (const STCharInfoEx& info : infos) {
        EnterPlayer(info, false);
        CDebugLog::ShowLog(2, "receive_eSUB_CMD_OTHER_PC_INFOS : %d", static_cast<int>(info.objectId));
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_OTHER_PC_INFOS");
}

void PlayScene::receive_eSUB_CMD_OUT_INFO_PC(XPacket& packet) {
    const std::int8_t count = packet.Read<std::int8_t>();
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < count; ++i) ids.push_back(packet.Read<std::uint32_t>());
    if (packet.HasError()) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_OUT_INFO_PC : unreadable body");
        return;
    }
    for (const std::uint32_t id : ids) {
        CDebugLog::ShowLog(2, "receive_eSUB_CMD_OUT_INFO_PC : %d", static_cast<int>(id));
        LeavePlayer(id);
        CDebugLog::ShowLog(2, "receive_eSUB_CMD_OUT_PC_INFO");
    }
}

void PlayScene::receive_eSUB_CMD_OUT_OTHER_INFOS_PC(XPacket& packet) {
    const std::int16_t count = packet.Read<std::int16_t>();
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < count && !packet.HasError(); ++i) ids.push_back(packet.Read<std::uint32_t>());
    if (packet.HasError()) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_OUT_OTHER_INFOS_PC : unreadable body");
        return;
    }
    for (const std::uint32_t id : ids) {
        CDebugLog::ShowLog(2, "receive_eSUB_CMD_OUT_OTHER_INFOS_PC : %d", static_cast<int>(id));
        LeavePlayer(id);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_OUT_OTHER_INFOS_PC");
}

// Hidden players of the maze kinds that keep them: each is queued for
// creation once (a pending creation is not queued again).
void PlayScene::receive_eSUB_CMD_WORLD_HIDDEN_PC_INFOS(XPacket& packet) {
    std::vector<STCharInfoEx> infos;
    if (!ReadPlayerInfos(packet, infos)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_WORLD_HIDDEN_PC_INFOS : unreadable body");
        return;
    }
    if (!IsHiddenPlayerMode() || !g_pObjectMng) return;
    for (const STCharInfoEx& info : infos) {
        if (g_pObjectMng->FindPendingPlayer(info.objectId)) continue;
        CPacketParser::GetInstance().ApplyPlayerInfo(info, 0);
    }
}

void PlayScene::receive_eSUB_CMD_WORLD_HIDDEN_PC_OUT(XPacket& packet) {
    const std::uint32_t id = packet.Read<std::uint32_t>();
    if (packet.HasError()) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_WORLD_HIDDEN_PC_OUT : unreadable body");
        return;
    }
    if (!IsHiddenPlayerMode() || !g_pObjectMng) return;
    g_pObjectMng->DestroyPlayer(id);
}
