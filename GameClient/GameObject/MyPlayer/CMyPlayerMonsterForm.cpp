// The local player's monster form and placed skill objects: the camera
// follows the form, the form's movement is reported to the server as the
// player's, and class 2 keeps two places for the objects its skills put down.
#include "Camera/CLogicCamera_cl.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

// The class that keeps placed skill objects, and the skill type that places.
constexpr int kPlacingClass = 2;
constexpr int kPlacementSkillType = 2;

}  // namespace

bool CMyPlayer::SetMonsterForm(const hkvVec3& position, std::uint32_t objectId, int monsterId, float alpha,
                               float fadeSeconds, const char* animation, bool hide) {
    const bool hides = CPlayer::SetMonsterForm(position, objectId, monsterId, alpha, fadeSeconds, animation, hide);
    // The camera follows the form (driven by this client) or the player.
    CMonster* form = GetMonsterForm();
    if (form) form->SetLocalControl(true);
    if (g_spMainCamera)
        g_spMainCamera->SetTarget(form ? static_cast<VisBaseEntity_cl*>(form) : this, GetClass(), true);
    Record("CameraTarget", static_cast<int>(form ? form->GetID() : GetID()));
    if (!form) RequestMoveSync();
    return hides;
}

void CMyPlayer::RegisterPlacedObject(CMoverEx* object) {
    // The placement skills call this for the objects they put down; only an
    // object whose skill (the skill it was made with) is of type 2 takes a
    // place.
    if (!object || GetClass() != kPlacingClass) return;
    const int skill = object->GetCurSkillRow();
    const TB_SKILL* row = skill > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(skill)) : nullptr;
    if (!row || row->type != kPlacementSkillType) return;
    for (std::uint32_t& place : m_dwPlacedSkillObject) {
        if (place != kNoObject) continue;
        place = object->GetID();
        return;
    }
}

void CMyPlayer::UnregisterPlacedObject(CMoverEx* object) {
    if (!object) return;
    for (std::uint32_t& place : m_dwPlacedSkillObject)
        if (place == object->GetID()) place = kNoObject;
}

bool CMyPlayer::CanPlaceObject() const {
    return m_dwPlacedSkillObject[0] == kNoObject || m_dwPlacedSkillObject[1] == kNoObject;
}
