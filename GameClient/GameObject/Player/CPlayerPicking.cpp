// Small duties of every player: the menu a pick opens, the follow-up skills
// that fire after a delay with a chance, footsteps by ground material, the
// hit effect id, the form of the two-form classes, the outline thickness and
// the landing, item-result and stamina displays; the reset before a warp.
#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GameObject/Player/PlayerTables.h"
#include "Camera/ParticleEffectSpawner.h"
#include "GamePlugin/VOutlineThickController.h"
#include "System/GameSoundSystem.h"
#include "Table/CTableManager.h"
#include "Table/Rows/RowRules.h"
#include "Table/TableRow.h"
#include "Table/Rows/TB_SFX_GROUNDMATERIAL.h"
#include "Table/Rows/TB_VFX_GROUNDMATERIAL.h"
#include "UI/InGame/MinionMonsterDisplay_cl.h"
#include "Win32/CrtRandom.h"

// Opens the player menu through the panels neighbour, but just for kPickKindMenu and when this
// player is in an allowed area and on no furniture (object id -1). The local player must exist, be
// someone else and stand close enough, and neither side may be in ST_ACTION. A failed test ends
// the call silently.
void CPlayer::OnPicked(int kind) {
    if (kind != kPickKindMenu) return;
    if (!IsInAllowedArea() || GetFurnitureObjectID() != -1) return;
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me || me == this) return;
    const hkvVec3 d = me->GetPosition() - GetPosition();
    // Measures on the ground plane only, since z is left out: offsets of 3 and 4 give a distance
    // of 5 whatever the height difference. A distance equal to kPickMenuDistance still passes.
    if (std::sqrt(d.x * d.x + d.y * d.y) > kPickMenuDistance) return;
    if (IsStatus(ST_ACTION) || me->IsStatus(ST_ACTION)) return;
    if (IPlayerPanels* panels = GetPlayerNeighbours().panels) panels->OpenPlayerMenu(GetID());
}

// Ends whatever could still move or pose the player at the old place: the skill first, then carry,
// ride, link target, movement, dash, jump and furniture. No motion is chosen here, unlike EndDash,
// which clears the same dash bits and then plays one.
void CPlayer::PrepareWarp() {
    if (GetCurSkillRow() != 0) EndSkill();
    // A carry or a hold left running would pull the player back to the
    // pusher or the holder's bone in the next frame.
    if (IsCarried()) AttachToMover(nullptr, hkvVec3(0.0f, 0.0f, 0.0f), 0.0f);
    DetachRide();
    SetLinkTarget(0);
    CMover::StopMoving();
    SetDashing(false);
    SetMovingJump(false);
    ReleaseExtraMoving();
    // ST_STATUS_1024 is the bit that EnterMoveState and EnterMoveStateB set, so a special movement
    // state does not outlive the warp.
    ClearStatus(ST_STATUS_1024 | ST_DASH | ST_TURN_LOCK);
    // -1 means no furniture. OnPicked tests for exactly this value, so an id left behind would
    // keep the menu from opening on this player.
    SetFurnitureObjectID(-1);
    SetFurnitureHidesEquipment(false);
}

// Arms one of two records, which _UpdateFollowUpSkill then counts down. The delay must be above 0
// and the skill non-zero, because the update skips any other record. Scheduling into a record that
// is still waiting replaces it.
void CPlayer::ScheduleFollowUpSkill(int record, float delay, int skill, int chance) {
    // The lowest bit selects the record, which keeps the index within 0 and 1: 2 lands in record 0
    // and 3 in record 1.
    FollowUpRecord& r = m_FollowUpSkill[record & 1];
    r.pending = true;
    r.timer = delay;
    r.skill = skill;
    r.chance = chance;
}

// Counts the record down and fires in the frame where the timer reaches 0 or less. With a delay of
// 0.5 and frames of 0.2 the timer goes 0.3, 0.1, -0.1, so the skill is rolled for in the third
// frame.
void CPlayer::_UpdateFollowUpSkill(FollowUpRecord& record, float dt) {
    if (record.timer <= 0.0f || record.skill == 0) return;
    record.timer -= dt;
    if (record.timer > 0.0f) return;
    // For a non-negative random number the roll is 1 to 100, so a chance of 30 passes on 1 to 30,
    // a chance of 0 never passes and 100 always does. A record that is not pending makes no roll.
    if (record.pending && QmRand() % 100 + 1 <= record.chance) {
        SetCurSkillTableIdx(record.skill);
        StartSkill(record.skill, 0);
    }
    // Runs after a failed roll too, so one schedule gives one try and not a new roll in later
    // frames.
    record = FollowUpRecord{};
}

// ===== Footsteps, hit effect, forms and small effects ======================

namespace {

constexpr const char* kSpecialLandEffect = "FXs/Common/FC_PC_Special_Land";
constexpr const char* kSpecialLandBone = "Fx_Bottom";
constexpr float kItemResultEffectValue = 240.0f;

}  // namespace

// Plays the footstep sound and effect for the material under the player. Both table rows come from
// the same key of the character row, and either may be missing without stopping the other. The
// text argument is not used.
void CPlayer::PlayGroundMaterialEffect(const char*) {
    // A hidden player leaves no footsteps unless bit 2 of the stealth options is set.
    if (IsStatus(ST_HIDDEN) && !(GetStealthOptions() & 2)) return;
    const hkvVec3 position = GetPosition();
    const TB_SFX_GROUNDMATERIAL* sound =
        m_pCharacterInfoRow ? CTableManager::GetTable<TB_SFX_GROUNDMATERIAL>().Find(m_pCharacterInfoRow->groundMaterialKey)
                            : nullptr;
    const TB_VFX_GROUNDMATERIAL* effect =
        m_pCharacterInfoRow ? CTableManager::GetTable<TB_VFX_GROUNDMATERIAL>().Find(m_pCharacterInfoRow->groundMaterialKey)
                            : nullptr;
    IPlayerGround* ground = GetPlayerNeighbours().ground;
    int material = 0;
    // Without a ground neighbour, or where it reports no material, neither sound nor effect is
    // played.
    if (!ground || !ground->GetGroundMaterialAt(position, material)) return;
    // Turns the clamped material number into a zero-based index for the sound event: a clamped
    // value of 3 becomes index 2. The effect file below is looked up with the unclamped number
    // instead.
    const int index = QmClampGroundMaterial(material) - 1;
    if (sound)
        if (IPlayerSound* player = GetPlayerNeighbours().sound)
            player->PlayObjectEvent(TextConvert::WideToUtf8(sound->soundEvent).c_str(), index, position);
    if (effect) {
        const std::string file = TextConvert::WideToUtf8(QmGroundEffectFile(*effect, material));
        // Both an empty name and the single character "0" mean that the material has no effect;
        // other names are spawned at the player's position without rotation.
        if (file.size() > 1 || (file.size() == 1 && file != "0"))
            ParticleEffectSpawner::CreateParticleEffect(file.c_str(), position, hkvVec3(0.0f, 0.0f, 0.0f));
    }
}

int CPlayer::GetHitVFXID() const { return m_pCharacterInfoRow ? m_pCharacterInfoRow->hitEffectId : 0; }

// Form 0 becomes 1, and any other form goes back to 0.
void CPlayer::ToggleForm() { SetForm(GetFormState() == 0 ? 1 : 0); }

// Calls SetFormState only on a real change, so asking for the current form again does nothing.
void CPlayer::SetForm(int form) {
    if (GetFormState() != form) SetFormState(form);
}

// Sets the first outline controller among the components and returns it. Null tells the caller
// that the object has none and that nothing was set.
VOutlineThickController* CPlayer::SetOutlineThickness(float thickness) {
    for (IVObjectComponent* component : Components())
        if (auto* outline = dynamic_cast<VOutlineThickController*>(component)) {
            outline->SetThickness(thickness);
            return outline;
        }
    return nullptr;
}

// Waits until the landing flag is set and the frame moves the player downwards. While the vertical
// delta is 0 or more the flag stays set, so the effect is postponed and not lost.
void CPlayer::ShowSpecialLandingEffect() {
    if (!m_bLandFxPending || GetFrameVerticalDelta() >= 0.0f) return;
    // Cleared before the effect is made, so later falling frames of the same landing do not create
    // it again.
    m_bLandFxPending = false;
    LinkEffectRequest request;
    request.effect = kSpecialLandEffect;
    request.bone = kSpecialLandBone;
    request.attach = 0;
    CreateLinkEffect(request);
}

// Effect and sound are independent: a null or empty name skips just its own half, so callers can
// ask for either one alone.
void CPlayer::PlayEffectWithSound(const char* effect, const char* sound) {
    if (effect && *effect) {
        LinkEffectRequest request;
        request.effect = effect;
        request.attach = 1;
        request.second = kItemResultEffectValue;
        CreateLinkEffect(request);
    }
    if (!sound || !*sound) return;
    // The installed sound neighbour when there is one, else the game's sound
    // system itself.
    if (IPlayerSound* player = GetPlayerNeighbours().sound)
        player->PlaySound3D(sound, GetPosition());
    else
        (void)GameSoundSystem::GetInstance().PlaySound3D(GameSoundSystem::kMainProject, sound, GetPosition(), nullptr,
                                                         0.0f, -1.0f, false);
}

void CPlayer::ShowStaminaDisplay(bool show, int value, int max) { StaminaDisplay_cl::ShowForPlayer(this, show, value, max); }
