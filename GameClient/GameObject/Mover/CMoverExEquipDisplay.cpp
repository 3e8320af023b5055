// Equipment display of a mover: which weapons show, the items' animations
// and the action data again when the place changes (lobby, district,
// others), the equipment's animation kept with the mover's, and the right
// foot snap of jump skills.
#include <string>

#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePluginComponents.h"

namespace {

constexpr int kSlotWeapon = 0;
constexpr int kSlotSecondHand = 1;
constexpr int kSlotCostumeWeapon = 14;
constexpr int kMotionWeaponHidden = 28;
constexpr int kPlaceLobby = 0;
constexpr int kPlaceDistrict = 1;
constexpr int kPlaceKeepActionData = 3;

// The items whose animations follow the place, in the order they are
// re-derived: base parts and equipped slots.
struct DisplaySlot {
    bool base;
    int slot;
};
constexpr DisplaySlot kDisplayOrder[] = {
    {true, 3},   {false, 8},  {true, 6},  {false, 15}, {true, 4},  {false, 6}, {true, 5},  {false, 11}, {true, 1},
    {false, 12}, {true, 2},   {false, 13}, {false, 9},  {false, 16}, {false, 3}, {false, 4}, {false, 2},
};

CItem* Equipped(CEquipItem& equip, int slot) { return equip.IsEquip(slot) ? equip.GetEquipItem(slot) : nullptr; }

void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    if (const std::size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
}

const char* PlaceSuffix(int place) {
    return place == kPlaceDistrict ? "_District" : place == kPlaceLobby ? "_Lobby" : "";
}

}  // namespace

void MoverExBase::RefreshWeaponVisibility() {
    CEquipItem& equip = *GetEquip();
    bool shown = GetType() == TYPE_MONSTER || IsBattleStance();
    if (IsStatus(ST_STEALTH) || IsStatus(ST_HIDDEN_LOCK)) shown = false;
    auto* player = dynamic_cast<CPlayer*>(this);
    CItem* costume = Equipped(equip, kSlotCostumeWeapon);
    if (CItem* weapon = Equipped(equip, kSlotWeapon)) {
        if (costume) {
            // The costume weapon stands in for the weapon: shown as decided,
            // its entity and sub-item built again on the mover (the stand-in
            // runs no animation transitions that would hold this back).
            costume->ShowEntity(shown, 1);
            costume->ReloadRenderingEntity();
            if (CItem* sub = costume->GetSubItem()) sub->ReloadRenderingEntity();
            weapon->ShowEntity(false, 1);
            weapon->HideUpgradeEffect();
        } else {
            weapon->ShowEntity(shown, 1);
            if (!shown) weapon->HideUpgradeEffect();
            else if (GetCurMotion() != kMotionWeaponHidden) weapon->ShowUpgradeEffect(GetClass());
        }
        if (player) player->SetWeaponShown(shown);
    } else if (costume) {
        // Without a weapon the costume weapon shows only in a preview in the
        // battle mode.
        const bool preview = IsPreview() && IsBattleStance();
        costume->ShowEntity(preview, 1);
        if (player) player->SetWeaponShown(preview);
    }
    if (CItem* second = equip.GetEquipItem(kSlotSecondHand)) second->ShowEntity(false, 1);
}

void CMoverEx::SyncEquipAnimation() {
    const VAnimationEntity_cl& anim = GetAnimEntity();
    if (!anim.IsPlaying()) return;
    const float length = anim.GetSequenceLength();
    const float position = length > 0.0f ? anim.GetSequenceTime() / length : 0.0f;
    AppearanceJournal::Add("EquipSequence %u %g", GetID(), position);
}

void CMoverEx::LoadActionDataByPlace(int place) {
    auto* particles =
        static_cast<VCharacterParticleComponent*>(GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
    std::string particleFile = particles ? particles->GetEffectPath() : "";
    if ((place == kPlaceDistrict && particleFile.find("_District") != std::string::npos) ||
        (place == kPlaceLobby && particleFile.find("_Lobby") != std::string::npos))
        return;
    auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
        GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    std::string triggerFile = detector ? std::string(detector->GetActionDataPath()) + ".adf" : "";
    const std::string oldSuffix = particleFile.find("_District") != std::string::npos ? "_District"
                                  : particleFile.find("_Lobby") != std::string::npos  ? "_Lobby"
                                                                                       : "";
    const std::string newSuffix = PlaceSuffix(place);
    if (particles) {
        ReplaceOnce(particleFile, oldSuffix + ".xml", newSuffix + ".xml");
        RemoveComponent(particles);
        auto* replacement = new VCharacterParticleComponent(particleFile.c_str());
        AddComponent(replacement);
        replacement->Start();
    }
    if (detector) {
        if (triggerFile.find(oldSuffix + ".adf") != std::string::npos)
            ReplaceOnce(triggerFile, oldSuffix + ".adf", newSuffix);
        else
            ReplaceOnce(triggerFile, ".adf", "");
        RemoveComponent(detector);
        AddComponent(new AnimationTriggerDetectorComponent(triggerFile.c_str()));
        // The new action list's hit-effect files, loaded now as when the
        // mover was made.
        (void)LoadHitEffectFiles();
        // The new action list takes the jump curves again.
        (void)LoadJumpFile("Character\\ActionData\\PC_Jump.jdf");
    }
}

void CMoverEx::ApplyEquipDisplayMode(int place, bool force) {
    if (place == m_iEquipDisplayPlace && !force && m_bEquipDisplayBuilt) return;
    if (place != kPlaceKeepActionData) LoadActionDataByPlace(place);
    m_iEquipDisplayPlace = place;
    m_bEquipDisplayBuilt = true;
    CEquipItem& equip = *GetEquip();
    for (const DisplaySlot& s : kDisplayOrder) {
        CItem* item = s.base ? equip.GetBaseEquipItem(s.slot) : Equipped(equip, s.slot);
        if (item && item->IsValid())
            AppearanceJournal::Add("EquipAnimation %u %s %d %d", GetID(), s.base ? "base" : "equip", s.slot, place);
    }
    for (int step = 0; step < 3; ++step) RefreshClassEquipDisplay(step);
    RefreshWeaponVisibility();
    ReapplyItemEffects();
}

void CMoverEx::SnapToRightFoot() {
    hkvVec3 foot;
    if (!GetBoneWorldSpaceTransformation2("Bip01 R Foot", foot)) return;
    hkvVec3 position = GetPosition();
    position.z = foot.z;
    SetPosition(position);
}
