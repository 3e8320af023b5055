// The play scene's mover commands of main 6 that steer movers during combat:
// special weapon modes, stance, target, place, stop-at, extra moves, combo
// motions, hit slow resume and end, the world's slow motion, the skill-layer
// defence type, and the card summon. A command for a mover the client does not
// hold is dropped without a log; each body is read whole first.
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SkillRecords.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/GameWorldManager.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

constexpr float kPlaceGroundRange = 200.0f;
constexpr int kYawImmediate = 1;
constexpr int kYawSmooth = 2;

CMoverEx* FindCommandMover(std::uint32_t id) { return g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr; }
CPlayer* FindCommandPlayer(std::uint32_t id) {
    if (!g_pObjectMng) return nullptr;
    if (id != 0 && id == g_pObjectMng->GetMyPlayerID()) return g_pObjectMng->GetMyPlayer();
    return g_pObjectMng->GetPlayer(id);
}

bool IsFinite(const float (&v)[3]) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// A mover leaves its flight-time move state and its extra move.
void StopCommandMove(CMoverEx& mover) {
    mover.SetFlying(false);
    mover.ReleaseExtraMoving();
}

// The new push of an extra move: its vector is kept and applied.
void StartExtraMove(CMoverEx& mover, const float (&vector)[3], float push, float yaw, int yawMode) {
    StopCommandMove(mover);
    mover.SetExtraMoveVector(hkvVec3(vector[0], vector[1], vector[2]));
    mover.ApplyYaw(yaw, yawMode);
    mover.SetExtraMoving(vector[0], vector[1], push, 0);
}

// The named player keeps its own pace while the world runs at `scale`.
void KeepPlayerPace(CPlayer& player, float scale) {
    player.SetAttackSpeed(1.0f / scale);
    player.SetAnimSpeed(1.0f / scale);
}

// The summon card of a mover, as the mover's second card slot holds it: one
// record per card of the table (the card and the skill its monster starts
// with), kept for the run so that a slot never points at a freed record.
const CMoverEx::AkashicRecord& SummonCardRecord(const TB_AKASHIC_RECORDS& card) {
    static std::map<std::uint32_t, CMoverEx::AkashicRecord> records;
    CMoverEx::AkashicRecord& record = records[card.key];
    record.akashicId = static_cast<int>(card.key);
    record.skillId = static_cast<int>(card.skillId);
    return record;
}

// The seconds the summon card is shown.
constexpr int kSummonCardShownSeconds = 3;

// The classes whose special mode the cross-hair shows: the counter mode and
// the reinforced shot.
constexpr int kCounterModeClass = 4;
constexpr int kReinforcedShotClass = 9;
constexpr std::uint32_t kSpecialModeOn = 1;

// The own character's cross-hair follows its special mode.
void ShowOwnSpecialMode(const CPlayer& player, const STSpecialModeNotice& mode) {
    HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
    const bool on = mode.mode == kSpecialModeOn;
    if (player.GetClass() == kCounterModeClass) {
        if (on)
            if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->ResetCombatTypeMarks();
        if (!hud) return;
        hud->SetCounterTime(static_cast<int>(std::lround(static_cast<double>(mode.seconds) * 1000.0)));
        hud->SetCounterUseCount(mode.charges);
        hud->SetVisibleCounterCrosshair(on);
    } else if (player.GetClass() == kReinforcedShotClass && hud) {
        hud->SetReinforcedShotCount(mode.charges);
        hud->SetVisibleReinforcedShot(on);
    }
}

}  // namespace

// A player's special weapon mode with its time and charges; the own
// character's counter or reinforced-shot cross-hair shows it.
void PlayScene::receive_eSUB_CMD_SKILL_SPECIAL_MODE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_SPECIAL_MODE");
    STSpecialModeNotice body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_SPECIAL_MODE")) return;
    if (!std::isfinite(body.seconds)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_SKILL_SPECIAL_MODE : mode time not finite");
        return;
    }
    CPlayer* player = FindCommandPlayer(body.playerId);
    if (!player) return;
    player->SetSpecialModeId(body.mode);
    player->SetSpecialModeTime(body.seconds);
    player->SetSpecialModeCharge(body.charges);
    if (!player->IsMyPlayer()) return;
    // The own character spends its charges from the server's count.
    static_cast<CMyPlayer*>(player)->SetSpecialShotCount(body.charges);
    if (GetInGamePanel()) ShowOwnSpecialMode(*player, body);
}

void PlayScene::receive_eSUB_CMD_SKILL_STANCE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_STANCE");
    STIdBytePair body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_STANCE")) return;
    if (CMoverEx* mover = FindCommandMover(body.id)) mover->SetStanceState(body.value);
}

void PlayScene::receive_eSUB_CMD_SKILL_TARGET(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_TARGET");
    STTwoU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_TARGET")) return;
    if (CMoverEx* mover = FindCommandMover(body.first)) mover->SetTargetID(body.second);
}

// Over ground within 200 units the mover is put there; over a hole it only
// turns.
void PlayScene::receive_eSUB_CMD_SKILL_PLACE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_PLACE");
    STOfObject<STSkillPosInfo> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_PLACE")) return;
    CMoverEx* mover = FindCommandMover(body.objectId);
    if (!mover || !IsFinite(body.body.position) || !std::isfinite(body.body.yaw)) return;
    hkvVec3 position(body.body.position[0], body.body.position[1], body.body.position[2]);
    if (GameWorldManager::GetInstance().SnapToGround(position, kPlaceGroundRange)) mover->SetPosition_ForLua(position);
    mover->ApplyYaw(body.body.yaw, kYawSmooth);
}

// A mover held in place (its hold) keeps where it is.
void PlayScene::receive_eSUB_CMD_SKILL_STOP_AT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_STOP_AT");
    STMoverStopAt body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_STOP_AT")) return;
    CMoverEx* mover = FindCommandMover(body.moverId);
    if (!mover || mover->IsHold() || !IsFinite(body.position) || !std::isfinite(body.yaw)) return;
    StopCommandMove(*mover);
    mover->SetVertexAnimation(false);
    // The stop places the mover: no movement asked this frame carries it on.
    mover->ResetMotionDelta();
    ApplyRemoteStop(*mover, hkvVec3(body.position[0], body.position[1], body.position[2]), body.yaw, true);
}

void PlayScene::receive_eSUB_CMD_SKILL_EXTRA_MOVE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_EXTRA_MOVE");
    STExtraMovePush body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_EXTRA_MOVE")) return;
    CMoverEx* mover = FindCommandMover(body.moverId);
    if (!mover || !IsFinite(body.vector) || !std::isfinite(body.push) || !std::isfinite(body.yaw)) return;
    StartExtraMove(*mover, body.vector, body.push, body.yaw, kYawSmooth);
}

// The mover turns at once, then takes the sub-combo step its skill allows
// (key -1, or a reached step limit, ends the chain).
void PlayScene::receive_eSUB_CMD_SKILL_COMBO_MOTION(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_COMBO_MOTION");
    STComboMotionNotice body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_COMBO_MOTION")) return;
    CMoverEx* mover = FindCommandMover(body.moverId);
    if (!mover || !std::isfinite(body.yaw)) return;
    mover->ApplyYaw(body.yaw, kYawImmediate);
    mover->PlaySubComboByKey(static_cast<int>(body.motionKey));
}

void PlayScene::receive_eSUB_CMD_SKILL_HIT_SLOW_RESUME(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_HIT_SLOW_RESUME");
    STOneU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_HIT_SLOW_RESUME")) return;
    if (CMoverEx* mover = FindCommandMover(body.value)) mover->ResumeHitSlow();
}

void PlayScene::receive_eSUB_CMD_SKILL_HIT_SLOW_END(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_HIT_SLOW_END");
    STTwoU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_HIT_SLOW_END")) return;
    if (CMoverEx* mover = FindCommandMover(body.first)) mover->ResetHitSlow();
}

void PlayScene::receive_eSUB_CMD_SKILL_EXTRA_MOVE_LIST(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_EXTRA_MOVE_LIST");
    STExtraMoveList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_EXTRA_MOVE_LIST")) return;
    for (const STExtraMoveListEntry& entry : body.pushes) {
        CMoverEx* mover = FindCommandMover(entry.moverId);
        if (!mover || !IsFinite(entry.vector) || !std::isfinite(entry.push) || !std::isfinite(entry.yaw)) continue;
        StartExtraMove(*mover, entry.vector, entry.push, entry.yaw, kYawImmediate);
    }
}

// The world runs slower; the named player keeps its pace. A scale that is
// not a positive finite number would divide into that pace: it is refused,
// and so is one outside 1/1000 to 1000, whose engine ticks or pace (1 /
// scale) the timer and the player could not hold.
void PlayScene::receive_eSUB_CMD_SKILL_SLOW_MOTION_START(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_SLOW_MOTION_START");
    STSlowMotionStart body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_SLOW_MOTION_START")) return;
    constexpr float kMinScale = 0.001f;
    constexpr float kMaxScale = 1000.0f;
    if (!std::isfinite(body.scale) || !(body.scale >= kMinScale && body.scale <= kMaxScale)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_SKILL_SLOW_MOTION_START : time scale %f refused",
                           static_cast<double>(body.scale));
        return;
    }
    if (IVTimer* timer = Vision::GetTimer()) {
        timer->m_bSlowMotion = true;
        timer->m_fSlowMotionFactor = body.scale;
    }
    if (CPlayer* player = FindCommandPlayer(body.playerId)) KeepPlayerPace(*player, body.scale);
}

void PlayScene::receive_eSUB_CMD_SKILL_SLOW_MOTION_END(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_SLOW_MOTION_END");
    STOneU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_SLOW_MOTION_END")) return;
    if (IVTimer* timer = Vision::GetTimer()) {
        timer->m_bSlowMotion = false;
        timer->m_fSlowMotionFactor = 1.0f;
    }
    CPlayer* player = FindCommandPlayer(body.value);
    if (!player) return;
    KeepPlayerPace(*player, 1.0f);
    if (player->IsStatus(CMoverEx::ST_ACTION)) player->ReturnToDefaultMotion();
}

// On: the server's defence type on the skill layer. Off: the layer is
// cleared, and a type that differs from the one the mover is left with is
// logged.
void PlayScene::receive_eSUB_CMD_SKILL_DEFENCE_TYPE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_DEFENCE_TYPE");
    STIdTwoBytes body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_DEFENCE_TYPE")) return;
    CMoverEx* mover = FindCommandMover(body.id);
    if (!mover) return;
    if (body.second == 1) {
        mover->AddDefenseSource(CMoverEx::DEFSRC_SERVER, body.first, 0, 0.0f);
        return;
    }
    mover->RemoveDefenseSource(CMoverEx::DEFSRC_SERVER, 0);
    if (body.first != mover->GetDefenseType())
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_SKILL_DEFENCE_TYPE - Miss match defense type S(%d) / C(%d)",
                           static_cast<int>(body.first), static_cast<int>(mover->GetDefenseType()));
}

// A card's monster beside the mover: a card of the table becomes the mover's
// summon card; without one the card of its last card use is taken (nothing
// without either). Object id 0 takes the client's next own monster id.
void PlayScene::receive_eSUB_CMD_SKILL_AKASHIC_SUMMON(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_AKASHIC_SUMMON");
    STCardSummon body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_AKASHIC_SUMMON")) return;
    CMoverEx* mover = FindCommandMover(body.moverId);
    if (!mover || !IsFinite(body.offset) || !std::isfinite(body.yaw) || !std::isfinite(body.fadeValue) ||
        !std::isfinite(body.fadeTime))
        return;
    const TB_AKASHIC_RECORDS* card = CTableManager::FindAkashicRecords(body.cardId);
    if (card) mover->SetAkashicRecord(true, &SummonCardRecord(*card), kSummonCardShownSeconds);
    mover->SpawnAkashicObject(body.fadeValue, body.fadeTime, hkvVec3(body.offset[0], body.offset[1], body.offset[2]),
                              body.yaw, body.unused, body.objectId, card != nullptr);
}
