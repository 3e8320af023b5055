// The answers of the expression group (main 35) that reach the skill window:
// the emoticon and voice-ring slots (sub 17), the owned emoticons and voice
// rings (sub 18), and the win-motion list (subs 19 and 20); the slots also
// redraw the crosshair's voice-ring choice. A shown emoticon or voice ring
// (sub 16) is a line of the chat window. Each body is read whole before
// anything is applied; without the local player nothing is stored.
#include <cstdint>
#include <utility>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CCommunityManager.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/GestureRecordLayouts.h"
#include "Network/Records/GestureRecords.h"
#include "Network/Records/SmallCodecs.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/ChattingDialog_cl.h"
#include "UI/Dialog/SkillDialog_cl.h"
#include "UI/HeadUpDisplay_cl.h"
#include "UI/UIPanelLookup.h"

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

}  // namespace GestureHandlers

// A character's emoticon (show kind 1) or voice ring (kind 2) as a chat
// line; a voice ring with its row is heard too. Nothing from a blocked
// character.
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
        return;
    }
    if (body.type != kVoiceRing || !CTableManager::FindVoiceRing(body.emoticonId)) return;
    if (chat) chat->AddVoiceRingLine(id, body.name, body.objectId);
    if (CMyPlayer* me = GetMyPlayer()) me->PlayVoiceRing(body.emoticonId);
}

void PlayScene::receive_eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ");
    STEmoticonSlotInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ")) return;
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    for (int i = 0; i < CMyPlayer::kEmoticonSlots; ++i) me->SetEmoticonSlot(i, body.firstSlots[i]);
    for (int i = 0; i < CMyPlayer::kVoiceRingSlots; ++i) me->SetVoiceRingSlot(i, body.secondSlots[i]);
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
    me->SetOwnedList(CMyPlayer::eOwned_Emoticon, body.firstOwned);
    me->SetOwnedList(CMyPlayer::eOwned_VoiceRing, body.secondOwned);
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

// A motion won: the answer carries the player's whole list again.
void PlayScene::receive_eSUB_CMD_WIN_MOTION_ADD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WIN_MOTION_ADD");
    STWinMotionResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_WIN_MOTION_ADD")) return;
    GestureHandlers::ApplyWinMotions(body.pairs);
}
