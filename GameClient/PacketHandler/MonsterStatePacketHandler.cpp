// The play scene's handlers of the monster state messages: stat changes,
// reserved motions, stealth, hit status, immunity, a player's
// transformation and the super-armour gauge. Each reads its whole body
// before it applies anything; a body that does not read, or names an object
// the client does not hold, changes nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CParty.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/ProgressRecords.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/CombatNoticeBodies.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Table/Rows/TB_MONSTER.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"

namespace {

constexpr std::uint16_t kMonsterStateHpStat = 1;
constexpr std::uint16_t kMonsterStateMaxHpStat = 10;
constexpr std::uint16_t kMonsterStateMoveSpeedStat = 18;
constexpr int kMonsterStateHealNumber = 3;
constexpr float kMonsterStateSuperArmourSeconds = 0.5f;
constexpr std::uint8_t kMonsterStateRestoreDefence = 4;

CMoverEx* FindStateMover(std::uint32_t id) { return g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr; }

std::int64_t CurrentHpOf(const CMoverEx& mover) {
    if (const auto* monster = dynamic_cast<const CMonster*>(&mover)) return monster->GetHP();
    if (const auto* player = dynamic_cast<const CPlayer*>(&mover)) return player->GetHP();
    return 0;
}

void SetMaxHpOf(CMoverEx& mover, std::int64_t hp) {
    if (auto* monster = dynamic_cast<CMonster*>(&mover)) monster->SetMaxHP(hp);
    else if (auto* player = dynamic_cast<CPlayer*>(&mover)) player->SetMaxHP(hp);
}

// A monster of the party's companions' kind.
bool IsCompanion(const CMonster& monster) {
    constexpr std::uint8_t kCompanionKind = 10;
    return monster.GetMonsterRow() && monster.GetMonsterRow()->kind == kCompanionKind;
}

}  // namespace

// HP (from the 64-bit value; a rise shows a heal number), maximum HP and
// the float stats (18, the movement speed, refreshes it); an index of 77 or
// more is logged and skipped.
void PlayScene::receive_eSUB_CMD_MONSTER_STAT_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MONSTER_STAT_UPDATE");
    STStatUpdateInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MONSTER_STAT_UPDATE")) return;
    CMoverEx* mover = FindStateMover(body.objectId);
    if (!mover) return;
    CMoverEx::ServerNoticeState& notice = mover->GetServerNotice();
    for (const STStatValueInfo& stat : body.stats) {
        if (stat.statIndex == kMonsterStateHpStat) {
            const std::int64_t before = CurrentHpOf(*mover);
            const auto after = static_cast<std::int64_t>(stat.largeValue);
            mover->SetHP(after);
            if (after > before && mover->IsDamageInfoVisible(0))
                mover->ShowDamageNumber(-(after - before), kMonsterStateHealNumber, false, 0);
            if (const auto* companion = dynamic_cast<const CMonster*>(mover); companion && IsCompanion(*companion))
                CParty::GetInstance().UpdateMemberHp(companion->GetID(), static_cast<int>(companion->GetHP()),
                                                     static_cast<std::uint32_t>(std::max<std::int64_t>(companion->GetMaxHP(), 0)));
        } else if (stat.statIndex == kMonsterStateMaxHpStat) {
            SetMaxHpOf(*mover, static_cast<std::int64_t>(stat.largeValue));
        } else if (stat.statIndex < CMoverEx::ServerNoticeState::kFloatStats) {
            notice.floatStats[stat.statIndex] = stat.value;
            if (stat.statIndex == kMonsterStateMoveSpeedStat) mover->RefreshMoveSpeed();
        } else {
            CDebugLog::ShowLog(0, "Wrong Stat index >> %d : %.2f", static_cast<int>(stat.statIndex),
                               static_cast<double>(stat.value));
        }
    }
    // A hostile monster's frame follows its HP (a companion's does not).
    const auto* monster = dynamic_cast<const CMonster*>(mover);
    CMyPlayer* me = GetMyPlayer();
    if (monster && !IsCompanion(*monster) && me && monster->IsHostileRelation(me))
        if (TargetUI_cl* frame = TargetUI_cl::Find()) frame->OnTargetHpChanged(mover);
}

// Motions the server reserves for a monster: kept by the registry, played
// at once on a monster that exists and otherwise when it is created.
void PlayScene::receive_eSUB_CMD_MONSTER_RESERVE_MOTION(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MONSTER_RESERVE_MOTION");
    STU32TwoU16 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MONSTER_RESERVE_MOTION") || !g_pObjectMng) return;
    g_pObjectMng->AddReservedMonsterMotion(body.first, static_cast<std::int16_t>(body.second),
                                           static_cast<std::int16_t>(body.third));
    if (CMonster* monster = g_pObjectMng->GetMonster(body.first))
        g_pObjectMng->ApplyReservedMonsterMotions(body.first, monster);
}

void PlayScene::receive_eSUB_CMD_MONSTER_STEALTH(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MONSTER_STEALTH");
    STMonsterStealth body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MONSTER_STEALTH")) return;
    CMoverEx* mover = FindStateMover(body.objectId);
    if (!mover) return;
    mover->SetStealth(body.kind, static_cast<int>(body.values[0]), static_cast<int>(body.values[1]),
                      static_cast<int>(body.values[2]));
}

// Statuses 15 to 21 are kept as the mover's hit status with their value;
// every status becomes the mover's motion.
void PlayScene::receive_eSUB_CMD_MONSTER_HIT_STATUS(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MONSTER_HIT_STATUS");
    STMonsterHitStatus body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MONSTER_HIT_STATUS")) return;
    CMoverEx* mover = FindStateMover(body.objectId);
    if (!mover) return;
    if (body.status >= 15 && body.status <= 21) {
        mover->GetServerNotice().hitStatus = body.status;
        mover->GetServerNotice().hitStatusValue = body.value;
    }
    if (body.status >= 0) mover->SetMotion(body.status, true, 1);
}

// A positive time ends a general hit and leaves the mover one immunity for
// that long; the super armour is set in every case.
void PlayScene::receive_eSUB_CMD_MONSTER_IMMUNITY(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MONSTER_IMMUNITY");
    STMonsterImmunity body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MONSTER_IMMUNITY")) return;
    CMoverEx* mover = FindStateMover(body.objectId);
    if (!mover) return;
    if (std::isfinite(body.seconds) && body.seconds > 0.0f) {
        if (mover->IsGeneralHit()) mover->SetMotion(CMoverEx::MOTION_STAND, true, 1);
        mover->SetSingleImmunity(body.kind, body.seconds);
    }
    mover->SetEscapeDamage(kMonsterStateSuperArmourSeconds);
}

// A player becomes a monster of the table id at the position, or (id 0)
// comes back from it.
void PlayScene::receive_eSUB_CMD_MONSTER_TRANSFORM(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MONSTER_TRANSFORM");
    STMonsterTransform body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MONSTER_TRANSFORM")) return;
    auto* player = dynamic_cast<CPlayer*>(FindStateMover(body.playerId));
    if (!player) return;
    if (!std::isfinite(body.position[0]) || !std::isfinite(body.position[1]) || !std::isfinite(body.position[2]) ||
        !std::isfinite(body.fade[0]) || !std::isfinite(body.fade[1])) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_MONSTER_TRANSFORM : values not finite, dropped");
        return;
    }
    const std::string animation = player->GetAnimEntity().GetAnimName(static_cast<int>(body.animationIndex));
    player->SetMonsterForm(hkvVec3(body.position[0], body.position[1], body.position[2]), body.creationValue,
                           static_cast<int>(body.monsterId), body.fade[0], body.fade[1], animation.c_str(),
                           body.flag != 0);
}

// The gauge; a maximum that did not change sets the restore-defence type 4.
void PlayScene::receive_eSUB_CMD_MONSTER_SUPER_ARMOR(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MONSTER_SUPER_ARMOR");
    STMonsterSuperArmour body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MONSTER_SUPER_ARMOR")) return;
    CMoverEx* mover = FindStateMover(body.objectId);
    if (!mover || !std::isfinite(body.maximum)) return;
    const auto maximum = static_cast<float>(body.maximum);
    if (mover->GetRestoreDefenseType() != kMonsterStateRestoreDefence && mover->GetMaxSuperArmorGage() == maximum)
        mover->SetRestoreDefenseType(kMonsterStateRestoreDefence);
    mover->SetCurSuperArmorGage(static_cast<float>(body.current));
    mover->SetMaxSuperArmorGage(maximum);
}
