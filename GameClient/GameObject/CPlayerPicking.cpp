// Small duties of every player: the menu a pick opens and the follow-up
// skills that fire after a delay with a chance.
#include <cmath>
#include "Win32/CrtRandom.h"

#include "GameObject/CMyPlayer.h"
#include "GameObject/CObjectMng.h"
#include "GameObject/PlayerNeighbours.h"

void CPlayer::OnPicked(int kind) {
    if (kind != kPickKindMenu) return;
    if (!IsInAllowedArea() || GetFurnitureObjectID() != -1) return;
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me || me == this) return;
    // Only x and y enter the distance, so a height difference does not keep the menu closed.
    const hkvVec3 d = me->GetPosition() - GetPosition();
    if (std::sqrt(d.x * d.x + d.y * d.y) > kPickMenuDistance) return;
    if (IsStatus(ST_ACTION) || me->IsStatus(ST_ACTION)) return;
    if (IPlayerPanels* panels = GetPlayerNeighbours().panels) panels->OpenPlayerMenu(GetID());
}

void CPlayer::ResetForWarp() {
    SetFurnitureObjectID(-1);
    SetFurnitureHidesEquipment(false);
}

void CPlayer::ScheduleFollowUpSkill(int record, float delay, int skill, int chance) {
    // The mask keeps the index at 0 or 1 (record 2 lands in 0). A follow-up still waiting there is
    // overwritten.
    FollowUpRecord& r = m_FollowUpSkill[record & 1];
    r.pending = true;
    r.timer = delay;
    r.skill = skill;
    r.chance = chance;
}

void CPlayer::_UpdateFollowUpSkill(FollowUpRecord& record, float dt) {
    // A timer at or below 0, or skill 0, marks an idle record, so a follow-up needs a delay above
    // 0 to fire.
    if (record.timer <= 0.0f || record.skill == 0) return;
    record.timer -= dt;
    if (record.timer > 0.0f) return;
    // The roll is 1 to 100: chance 30 passes on 1 to 30, chance 0 never passes.
    if (record.pending && QmRand() % 100 + 1 <= record.chance) {
        SetCurSkillTableIdx(record.skill);
        StartSkill(record.skill, 0);
    }
    // Cleared after a failed roll too, so one schedule gives one try.
    record = FollowUpRecord{};
}
