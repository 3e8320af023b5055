// The play scene's party messages (main 18) as far as they change the
// roster: the whole party, a member added, updated, its hit points, the
// leader, a member leaving, the party deleted. Each reads its body whole or
// applies nothing (one log line).
#include <cstdint>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CParty.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"

void PlayScene::receive_eSUB_CMD_PARTY_USER_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_USER_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    STPartyInfo info;
    if (!HandlerBody::Read(packet, info, kName)) return;
    CParty& party = CParty::GetInstance();
    party.SetPartyID(info.partyValueA);
    party.DeleteParty();
    for (const STPartyMemberInfo& member : info.members) party.AddPartyUser(member);
    party.SetPartyLeaderID(info.partyValueB);
    party.RefreshPartyUI();
}

void PlayScene::receive_eSUB_CMD_PARTY_ADD_MEMBER(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_ADD_MEMBER";
    CDebugLog::ShowLog(2, "%s", kName);
    STPartyMemberInfo member;
    if (!HandlerBody::Read(packet, member, kName) || !GetMyPlayer()) return;
    CParty::GetInstance().AddPartyUser(member);
    CParty::GetInstance().RefreshPartyUI();
}

void PlayScene::receive_eSUB_CMD_PARTY_UPDATE_MEMBER_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_UPDATE_MEMBER_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    STPartyMemberUpdate update;
    if (!HandlerBody::Read(packet, update, kName)) return;
    CParty::GetInstance().UpdatePartyMember(update.member);
}

void PlayScene::receive_eSUB_CMD_PARTY_UPDATE_MEMBER_HP(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_UPDATE_MEMBER_HP";
    CDebugLog::ShowLog(2, "%s", kName);
    STThreeU32 hp;  // member, hit points, maximum
    if (!HandlerBody::Read(packet, hp, kName)) return;
    CParty::GetInstance().UpdateMemberHp(hp.values[0], static_cast<std::int32_t>(hp.values[1]), hp.values[2]);
}

void PlayScene::receive_eSUB_CMD_PARTY_CHANGE_MASTER(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_CHANGE_MASTER";
    CDebugLog::ShowLog(2, "%s", kName);
    STValueBody<std::uint32_t> leader;
    if (!HandlerBody::Read(packet, leader, kName)) return;
    CParty::GetInstance().ChangePartyLeader(leader.value);
}

void PlayScene::receive_eSUB_CMD_PARTY_LEAVE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_LEAVE";
    CDebugLog::ShowLog(2, "%s", kName);
    STTwoIdsAndByte leave;  // a value, the member who left, kicked
    if (!HandlerBody::Read(packet, leave, kName)) return;
    CParty& party = CParty::GetInstance();
    const CMyPlayer* me = GetMyPlayer();
    if (me && leave.second == me->GetID())
        party.DeleteParty();
    else
        party.DeletePartyUser(leave.second);
    party.RefreshPartyUI();
}

void PlayScene::receive_eSUB_CMD_PARTY_DELETE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_DELETE";
    CDebugLog::ShowLog(2, "%s", kName);
    STPartyMemberInfo unused;
    if (!HandlerBody::Read(packet, unused, kName)) return;
    CParty::GetInstance().DeleteParty();
}
