// A monster's look from the tables: body and further parts, breakable parts
// with their own hit points, the weapon, and the switch between forms.
#include <string>

#include "Combat/InterActionManager.h"
#include "Engine/TextConvert.h"
#include "Engine/VisFile.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GameObject/Monster/CMonster.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_BROKEN_PARTS.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_MONSTER_WEAPON.h"
#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"

namespace {
// The three slots must stay consecutive, because LoadMonsterPart finds the record in m_SlotParts
// as slot minus 3.
constexpr int kBodySlot = 3;
constexpr int kBodyType = 8;
constexpr int kSecondSlot = 4;
constexpr int kSecondType = 6;
constexpr int kThirdSlot = 5;
constexpr int kThirdType = 11;
// The row kind whose parts are looked up in the broken-parts table first; it has the same number
// as kThirdType but is a different value.
constexpr int kBreakableKind = 11;
}  // namespace

// Sets m_pMonsterRow, which the other methods test before they use table values, then dresses the
// parts and fills in the weapon. Without a row nothing is loaded.
void CMonster::LoadDefaultItems() {
    m_pMonsterRow = CTableManager::FindMonster(GetObjectIndex());
    if (!m_pMonsterRow) return;
    const TB_MONSTER& row = *m_pMonsterRow;
    const std::uint32_t parts[3] = {row.partsId, row.parts2Id, row.parts3Id};
    // The body is loaded whatever its id, while an id of 0 in the other two columns means there is
    // no such part.
    LoadMonsterPart(parts[0], kBodySlot, kBodyType);
    if (parts[1] != 0) LoadMonsterPart(parts[1], kSecondSlot, kSecondType);
    if (parts[2] != 0) LoadMonsterPart(parts[2], kThirdSlot, kThirdType);
    const std::uint16_t weaponId = row.weaponId;
    if (weaponId == 0) return;
    const TB_MONSTER_WEAPON* weapon = CTableManager::FindMonsterWeapon(weaponId);
    if (!weapon) return;
    // Starting from an empty record keeps a second load from adding two more entries to the change
    // meshes of the first.
    m_Weapon = {};
    m_Weapon.id = weaponId;
    m_Weapon.model = weapon->modelName;
    m_Weapon.bone = weapon->attachBone;
    m_Weapon.health = weapon->health;
    // Both change-mesh entries are added, even with empty mesh names.
    for (int i = 0; i < 2; ++i)
        m_Weapon.changeMeshes.emplace_back(static_cast<std::int32_t>(weapon->changeThresholds[i]), weapon->changeMeshes[i]);
    ++m_iMeshEntryRebuilds;
    // Comes last because the weapon's record and both its change meshes are complete by then.
    RefreshWeaponVisibility();
}

// Fills the slot's record from the tables and dresses the mover with it. For kind 11 it also takes
// up a breakable part with its own hit points, so m_iMaxHp must be set before this runs.
void CMonster::LoadMonsterPart(std::uint32_t partsId, int slot, int itemType) {
    if (slot < kBodySlot || slot > kThirdSlot) return;
    SlotPart& part = m_SlotParts[slot - kBodySlot];
    // The old record goes first, so a part whose id is in neither table leaves empty names and not
    // those of its predecessor.
    part = {};
    part.id = partsId;
    part.itemType = itemType;
    const TB_MONSTER_BROKEN_PARTS* broken =
        m_pMonsterRow && m_pMonsterRow->kind == kBreakableKind
            ? CTableManager::FindMonsterBrokenParts(partsId)
            : nullptr;
    if (broken) {
        part.model = broken->modelName;
        part.animation = broken->animationName;
        // Takes the first free record, one whose partByte is 0. If none is free the part still
        // gets its look but no hit points of its own.
        for (BreakablePart& record : m_Breakable) {
            if (record.partByte != 0) continue;
            record.partId = partsId;
            record.partByte = static_cast<std::uint8_t>(broken->partByte);
            // The rate is in ten-thousandths of the monster's maximum: with 50000 hit points a
            // rate of 2500 gives the part 12500.
            record.maxHp = static_cast<std::int64_t>(static_cast<double>(m_iMaxHp) *
                                                     broken->hpRate * 0.0001);
            record.hp = record.maxHp;
            break;
        }
    } else if (const TB_MONSTER_PARTS* row = CTableManager::FindMonsterParts(partsId)) {
        // Also reached by a kind 11 monster whose part has no row in the broken-parts table; it is
        // then dressed as an ordinary part.
        part.model = row->modelName;
        part.animation = row->animationName;
    }
    // The part is the mover's base item of the slot; a further part is
    // picked as the monster.
    if (!DressFixedPart(slot, itemType, partsId, part.model, part.animation, InterActionManager::KIND_MONSTER))
        return;
    if (itemType == kBodyType) {
        ++m_iMeshEntryRebuilds;
        CDebugLog::ShowLog(2, "LoadMonsterPart>> %u: body %u %s", GetID(), partsId,
                           TextConvert::WideToUtf8(part.model).c_str());
    }
}

// Takes the two further parts out of the interaction manager; the body's slot is not touched.
// Clearing the mark on each item makes a second call harmless.
void CMonster::_RemovePartEntities() {
    for (int slot : {kSecondSlot, kThirdSlot}) {
        CItem* item = GetEquip()->GetBaseEquipItem(slot);
        if (!item || !item->IsValid() || !item->IsAssignedToInterActionMng()) continue;
        InterActionManager::GetInstance().RemoveObject(item->GetEntity(), InterActionManager::KIND_MONSTER);
        item->SetAssignToInterActionMng(false);
    }
}

namespace {
// The name a body's effect and action files take: the model's file name
// (after its last folder separator) less its last character.
std::string BodyResourceName(const std::wstring& model) {
    // For example, a model path ending in \Wolf1 gives Wolf. A path that ends with a separator
    // gives an empty name, and the caller then changes nothing.
    std::string name = TextConvert::WideToUtf8(model);
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    if (!name.empty()) name.pop_back();
    return name;
}
}  // namespace

void CMonster::_ReplaceBodyComponents(const std::wstring& modelName) {
    const std::string name = BodyResourceName(modelName);
    if (name.empty()) return;
    const std::string effects = "FXs\\" + name + ".XML";
    // The file is looked for before the old component is removed, so a body without its own
    // effects keeps the ones it had. The action data below follows the same rule.
    if (VisFile_cl::Exists(effects.c_str())) {
        if (IVObjectComponent* old = GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)))
            RemoveComponent(old);
        auto* particles = new VCharacterParticleComponent(effects.c_str());
        AddComponent(particles);
        particles->Start();
        CDebugLog::ShowLog(2, "ChangeMonsterParts>> %u: effects of %s", GetID(), effects.c_str());
    }
    const std::string actions = "Character\\ActionData\\" + name;
    // The extension is added for this test alone; the component receives the path without it.
    if (VisFile_cl::Exists((actions + ".adf").c_str())) {
        if (IVObjectComponent* old = GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)))
            RemoveComponent(old);
        AddComponent(new AnimationTriggerDetectorComponent(actions.c_str()));
        CDebugLog::ShowLog(2, "ChangeMonsterParts>> %u: action data %s", GetID(), actions.c_str());
    }
}

// Gives the monster a new body and the effects and actions that go with it. An id of 0 means no
// change.
void CMonster::ChangeMonsterParts(std::uint32_t partsId) {
    if (partsId == 0) return;
    LoadMonsterPart(partsId, kBodySlot, kBodyType);
    // A parts id without its row keeps the components.
    if (const TB_MONSTER_PARTS* row = CTableManager::FindMonsterParts(partsId)) _ReplaceBodyComponents(row->modelName);
}

// Packs six choices into three bit masks; a value outside its range sets no bit. In the first
// mask, a from 1 to 32 takes bits 0 to 31, b from 0 to 7 takes bits 24 to 31 and c from 0 to 15
// takes bits 16 to 31, so they can share bits. For example, a = 1 with c = 2 gives 0x40001.
CMonster::ParticleMasks CMonster::MakeParticleContainerMasks(int a, int b, int c, int d, int e, int f) {
    ParticleMasks m;
    if (a > 0 && a <= 32) m.first |= 1u << (a - 1);
    if (b >= 0 && b + 24 < 32) m.first |= 1u << (b + 24);
    if (c >= 0 && c + 16 < 32) m.first |= 1u << (c + 16);
    if (d > 0) {
        const int g = d % 100;
        // The last two digits choose one of three bits and the size chooses the group: 102 sets
        // bit 1, 202 sets bit 17.
        if (g >= 1 && g <= 3) m.second = 1u << (d >= 200 ? g + 15 : g - 1);
    }
    if (e > 0) m.third |= static_cast<std::uint32_t>(e);
    if (f > 0 && f + 7 < 32) m.third |= 1u << (f + 7);
    return m;
}

// Both numbers go through the third choice, which starts at bit 16: 2 and 1 become 1 << 18 and 1
// << 17. The earlier pair is replaced, not added to.
void CMonster::SetParticleContainerMask(int a, int b) {
    m_ParticleMask = {MakeParticleContainerMasks(0, -1, a, 0, 0, 0).first,
                      MakeParticleContainerMasks(0, -1, b, 0, 0, 0).first};
}

void CMonster::ApplyMonsterForm(int phase) {
    if (!m_pMonsterRow) return;
    const TB_MONSTER& row = *m_pMonsterRow;
    // Phase 0 is the first form. Phases 1 to 33 are looked up in the row, and any other phase
    // gives form 0.
    const int form = phase == 0 ? 1 : (phase > 0 && phase < 34 ? row.phaseForms[phase] : 0);
    if (phase != 0 && form == phase) return;
    // Turns the form into a table column from 0 to 2: form 0 or 1 reads column 0, form 2 column 1,
    // and anything from 3 up column 2.
    const int k = form - 1 < 0 ? 0 : (form - 1 > 2 ? 2 : form - 1);
    const std::string script = TextConvert::WideToUtf8(row.formAiScripts[k]);
    // The form scripts keep their own folder ("\AI\").
    if (m_bAiActive && script.size() > 1 && !InitAi(("\\AI\\" + script + ".lua").c_str()))
        CDebugLog::ShowLog(1, "ApplyMonsterForm>> form %d keeps its AI", form);
    m_iFormIndex = form;
    m_Form.formByte = row.formBytes[k];
    m_Form.formText = row.formTexts[k];
    m_Form.animSet = row.formAnimSets[k];
    const std::uint32_t parts = row.formPartsIds[k];
    if (parts == 0) {
        SetParticleContainerMask(phase, form);
    } else if (row.specialAnims[k].size() < 2) {
        ChangeMonsterParts(parts);
    } else {
        // The body waits for the form-change motion to end (OnMotionEnd).
        m_Form.pendingParts = parts;
    }
    // Takes effect at once, even while the body still waits in pendingParts, so the turning,
    // moving and attack rules already follow the new form.
    m_Form.moveType = row.formMoveTypes[k];
    // The index counts from 1, so 3 reads the third special entry. Values outside 1 to 3 mean the
    // form has no special, and the fields of the previous form are cleared.
    const int s = k == 0 ? row.form1SpecialIndex : k == 1 ? row.form2SpecialIndex : row.form3SpecialIndex;
    if (s <= 0 || s > 3) {
        m_Form.specialType = 0;
        m_Form.specialValue = 0;
        m_Form.specialName.clear();
        m_Form.specialAnimation.clear();
        return;
    }
    m_Form.specialType = row.specialTypes[s - 1];
    m_Form.specialValue = row.specialValuesMs[s - 1];
    m_Form.specialName = row.specialAnims[s - 1];
    m_Form.specialAnimation = TextConvert::WideToUtf8(m_Form.specialName);
    // The table holds milliseconds and the time is kept in seconds: 2500 becomes 2.5.
    if (m_Form.specialType == 3 || m_Form.specialType == 5) m_Form.specialTime = m_Form.specialValue * 0.001f;
    if ((m_Form.specialType == 5 || m_Form.specialType == 6) && m_iFormIndex == 2) m_iFormIndex = 0;
}

// While a new body is waiting, a hit reaction would replace the form-change motion whose end
// OnMotionEnd needs to see, so -1 is answered for no reaction.
int CMonster::ChooseHitReaction(int kind, float yaw, int attackType, int attackerFlag) {
    if (m_Form.pendingParts != 0 && IsInFormChangeMotion()) return -1;
    return CMoverEx::ChooseHitReaction(kind, yaw, attackType, attackerFlag);
}

int CMonster::GetFormChangeMotion() const {
    // Names shorter than two characters count as none, so a column holding a single 0 gives -1, as
    // does a name the set does not know.
    if (m_Form.specialName.size() < 2) return -1;
    const VAnimationEntity_cl& anim = GetAnimEntity();
    const int key = anim.GetAnimIndex(m_Form.specialAnimation);
    return key < 0 ? -1 : anim.AnimKeyToMotion(key);
}

bool CMonster::OnMotionEnd(int next) {
    if (next == -1 || m_Form.pendingParts == 0 || !IsInFormChangeMotion()) return false;
    // The new form's body comes with the motion that follows the change.
    const std::uint32_t parts = m_Form.pendingParts;
    // Cleared before the motion changes, so a further motion end during the swap finds nothing
    // pending and does not swap again.
    m_Form.pendingParts = 0;
    ChangeMotion(next, 1, 1);
    ChangeMonsterParts(parts);
    // The motion is started again because the body was replaced after the first call; this way the
    // new body plays it as well.
    ChangeMotion(next, 1, 1);
    return true;
}
