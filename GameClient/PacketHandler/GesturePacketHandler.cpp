// The expression group (main 35): a character's gesture (sub 1), the
// gesture load at entry (sub 2) and the gesture slots (sub 3) of the
// quick-slot bar; the emoticon and voice-ring slots (sub 17), the owned
// emoticons and voice rings (sub 18), and the win-motion list (subs 19 and
// 20) of the skill window; the slots also redraw the crosshair's voice-ring
// choice. A shown emoticon or voice ring (sub 16) is a line of the chat
// window, an effect over the character or a ring heard, and a voice ring
// also shows on the party or force frames. Each body is read whole before
// anything is applied; without the local player nothing is stored.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerTables.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/GestureRecordLayouts.h"
#include "Network/Records/GestureRecords.h"
#include "Network/Records/SmallCodecs.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Party/ForceDialog_cl.h"
#include "UI/Dialog/Party/PartyDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace GestureHandlers {

std::vector<std::pair<std::uint32_t, std::uint32_t>> WinMotionPairs(const std::vector<STIdBytePair>& pairs) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    out.reserve(pairs.size());
    for (const STIdBytePair& p : pairs) out.emplace_back(p.id, p.value);
    return out;
}

void ApplyWinMotions(const std::vector<STIdBytePair>& pairs) {
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    me->SetWinMotionList(WinMotionPairs(pairs));
    if (SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>()) window->RefreshWinMotionPage();
}

// The six gesture ids become the quick-slot bar's gesture slots; the bar,
// when it exists, redraws them.
void ApplyGestureSlots(const STGestureSlotInfo& slots) {
    CMySkillList& skills = CMySkillList::GetInstance();
    for (int i = 0; i < CMySkillList::kSocialSlots && i < STGestureSlotInfo::kSlots; ++i)
        skills.m_SocialSlots[i] = static_cast<std::int32_t>(slots.gestureIds[i]);
    if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->RefreshGestureSlots();
}

// The emoticon and voice-ring record replaces the player's: the owned lists
// and the slots.
void ApplyEmoticonRecord(CMyPlayer& me, const STEmoticonSlotInfo& record) {
    me.SetOwnedList(CMyPlayer::eOwned_Emoticon, record.firstOwned);
    me.SetOwnedList(CMyPlayer::eOwned_VoiceRing, record.secondOwned);
    for (int i = 0; i < CMyPlayer::kEmoticonSlots; ++i) me.SetEmoticonSlot(i, record.firstSlots[i]);
    for (int i = 0; i < CMyPlayer::kVoiceRingSlots; ++i) me.SetVoiceRingSlot(i, record.secondSlots[i]);
}

// The chat line of a shown gesture: the own text, or the other text with
// the character's name.
void AddGestureLine(const TB_GESTURE& row, const CPlayer& player, bool mine) {
    if (!IsInGamePanelCurrent()) return;
    ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
    if (!chat) return;
    constexpr int kSystemLine = 7, kSystemChannel = 4;
    const std::wstring name = player.GetNameW();
    const std::wstring text = mine ? GetUITextW(row.selfChatText)
                                   : FormatTextW(GetUITextW(row.otherChatText), {name.c_str()});
    chat->AddMessage(text, 0, nullptr, kSystemLine, kSystemChannel, nullptr, std::wstring(), 0, std::wstring());
}

}  // namespace GestureHandlers

// A character plays a gesture where the server puts it. A direction past a
// full turn either way is not a gesture the client shows.
void PlayScene::receive_eSUB_CMD_GESTURE_SHOW(XPacket& packet) {
    STGestureShow body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_GESTURE_SHOW")) return;
    const STGestureInfo& g = body.gesture;
    if (!std::isfinite(g.yaw) || g.yaw < -360.0f || g.yaw > 360.0f) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_GESTURE_SHOW : (%.2f,%.2f) %.1f", static_cast<double>(g.x),
                           static_cast<double>(g.y), static_cast<double>(g.yaw));
        return;
    }
    ShowGesture(body.objectId, g.gestureId, g.x, g.y, g.z, g.gestureValue, g.yaw);
}

void PlayScene::ShowGesture(std::uint32_t characterId, std::uint32_t gestureId, float x, float y, float z,
                            std::uint32_t motionValue, float direction) {
    if (CCommunityManager::GetInstance().FindBlock(characterId)) return;
    const TB_GESTURE* row = CTableManager::FindGesture(gestureId);
    if (!row || !g_pObjectMng) return;
    CPlayer* player = g_pObjectMng->GetPlayer(characterId);
    if (!player) return;
    CMyPlayer* me = g_pObjectMng->GetMyPlayer();
    const bool mine = me && static_cast<CPlayer*>(me) == player;
    if (mine) me->SetGestureActive(false);
    // A gesture a costume set grants plays only while the player wears it.
    if (row->costumeSetGesture == 1) {
        std::vector<std::uint32_t> sets;
        player->GetActiveCostumeSets(sets);
        if (std::find(sets.begin(), sets.end(), gestureId) == sets.end()) return;
    }
    if (mine) {
        player->StopMoving();
    } else {
        const hkvVec3 position(x, y, z);
        player->ApplyYaw(direction, 1);
        player->SetTargetYaw(direction);
        player->SetPitch(static_cast<float>(static_cast<std::int16_t>(motionValue & 0xFFFFu)));
        player->SetPosition(position);
        player->StopMoving();
        player->RefreshWeaponVisibility();
        player->SetLocationPos(position);
    }
    GestureHandlers::AddGestureLine(*row, *player, mine);
    player->PlayGesture(static_cast<int>(gestureId));
}

// The gesture load at entry: nothing without the skill window, which keeps
// the load's two values.
void PlayScene::receive_GestureInfoLoad(XPacket& packet) {
    STGestureLoad body;
    if (!HandlerBody::Read(packet, body, "receive_GestureInfoLoad")) return;
    SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>();
    if (!window) return;
    window->SetGestureLoadValues(body.lists.valueByte, body.lists.value);
    CMySkillList& skills = CMySkillList::GetInstance();
    for (int i = 0; i < CMySkillList::kSocialSlots && i < STGestureSlotInfo::kSlots; ++i)
        skills.m_SocialSlots[i] = static_cast<std::int32_t>(body.slots.gestureIds[i]);
    if (CMyPlayer* me = GetMyPlayer()) {
        me->SetOwnedGestures(body.lists.firstList);
        me->SetOwnedEqualizers(body.lists.secondList);
        GestureHandlers::ApplyEmoticonRecord(*me, body.emoticons);
        me->SetWinMotionList(GestureHandlers::WinMotionPairs(body.pairs));
    }
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetVoiceRingList();
    if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->RefreshGestureSlots();
}

// The server's gesture slots; kept only while the skill window exists.
void PlayScene::receive_eSUB_CMD_GESTURE_SLOT_UPDATE(XPacket& packet) {
    STGestureSlotInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_GESTURE_SLOT_UPDATE")) return;
    if (!FindInGameDialog<SkillDialog_cl>()) return;
    GestureHandlers::ApplyGestureSlots(body);
}

// A character's emoticon (show kind 1) or voice ring (kind 2) as a chat
// line; the emoticon shows over the character, a voice ring with its row
// shows on the party's (else the force's) frames and is heard. Nothing from
// a blocked character.
void PlayScene::receive_eSUB_CMD_EMOTICON_VOICERING_SHOW(XPacket& packet) {
    STEmoticonShowInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EMOTICON_VOICERING_SHOW")) return;
    if (CCommunityManager::GetInstance().FindBlock(body.objectId)) return;
    constexpr std::uint8_t kEmoticon = 1, kVoiceRing = 2;
    const int id = body.emoticonId <= 0x7FFFFFFFu ? static_cast<int>(body.emoticonId) : -1;
    ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
    if (body.type == kEmoticon) {
        // The line's channel by the chat kind: party 3 → 1, league 4 → 2, else 0.
        const int channel = body.showByte == 3 ? 1 : body.showByte == 4 ? 2 : 0;
        if (chat) chat->AddEmoticonLine(id, body.showByte, channel, body.name, body.objectId);
        if (g_pObjectMng)
            if (CPlayer* player = g_pObjectMng->GetPlayer(body.objectId)) player->PlayEmoticonEffect(id);
        return;
    }
    if (body.type != kVoiceRing || !CTableManager::FindVoiceRing(body.emoticonId)) return;
    if (chat) chat->AddVoiceRingLine(id, body.name, body.objectId);
    if (CParty::GetInstance().IsParty()) {
        if (PartyDialog_cl* frames = FindPartyDialog()) frames->SetPartyVoiceRing(body.objectId, body.emoticonId);
    } else if (CForceMgr::GetInstance().GetForceId() != 0) {
        if (ForceDialog_cl* frames = FindInGameDialog<ForceDialog_cl>())
            frames->SetForceVoiceRing(body.objectId, body.emoticonId);
    }
    if (CMyPlayer* me = GetMyPlayer()) me->PlayVoiceRing(body.emoticonId);
}

void PlayScene::receive_eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ");
    STEmoticonSlotInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ")) return;
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    GestureHandlers::ApplyEmoticonRecord(*me, body);
    if (SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>()) {
        window->SetEmoticonSlotList();
        window->SetVoiceRingSlotList();
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetVoiceRingList();
    }
}

void PlayScene::receive_eSUB_CMD_EMOTICON_VOICERING_LIST_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EMOTICON_VOICERING_LIST_UPDATE");
    STEmoticonSlotInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EMOTICON_VOICERING_LIST_UPDATE")) return;
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    GestureHandlers::ApplyEmoticonRecord(*me, body);
    if (SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>()) {
        window->SetEmoticonList();
        window->SetVoiceRingList();
    }
}

void PlayScene::receive_eSUB_CMD_WIN_MOTION_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WIN_MOTION_UPDATE");
    STIdBytePairList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_WIN_MOTION_UPDATE")) return;
    GestureHandlers::ApplyWinMotions(body.pairs);
}

// A motion won: the answer carries the player's whole list again, and the
// chat names the pose won.
void PlayScene::receive_eSUB_CMD_WIN_MOTION_ADD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WIN_MOTION_ADD");
    STWinMotionResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_WIN_MOTION_ADD")) return;
    GestureHandlers::ApplyWinMotions(body.pairs);
    const TB_WIN_POSE* pose = CTableManager::FindWinPose(body.ucid);
    const std::wstring name = pose ? GetUITextW(pose->nameTextId) : std::wstring();
    if (name.empty()) return;
    constexpr std::uint32_t kWinMotionAddedText = 52094;
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
        chat->AddSystemMessageFormat(kWinMotionAddedText, name);
}
