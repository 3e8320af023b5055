// A player shown as a monster for a while: the monster is made under the
// given object ID, the player becomes untouchable (and fades out with the
// hide flag) until the form is removed.
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"

namespace {

constexpr int kPlayerFadeKind = 1;
constexpr int kFormFadeKind = 4;
constexpr std::uint32_t kFormStatus = 256;

}  // namespace

bool CPlayer::SetMonsterForm(const hkvVec3& position, std::uint32_t objectId, int monsterId, float alpha,
                             float fadeSeconds, const char* animation, bool hide) {
    if (monsterId == 0) {
        if (m_dwMonsterFormObject != kNoObject) {
            if (g_pObjectMng) g_pObjectMng->DestroyMonster(m_dwMonsterFormObject);
            m_dwMonsterFormObject = kNoObject;
        }
        StartAlphaFade(0.0f, 1.0f, kFormRemoveFade, kPlayerFadeKind);
        SetCollisionEnable(true);
        SetInvincibleActor(0);
        m_bMonsterFormHidesPlayer = false;
        return false;
    }
    if (hide) StartAlphaFade(1.0f, 0.0f, fadeSeconds, kPlayerFadeKind);
    SetCollisionEnable(false);
    SetInvincibleActor(1);
    CMonster* form = g_pObjectMng ? g_pObjectMng->CreateMonster(position, objectId, static_cast<std::uint32_t>(monsterId),
                                                                nullptr, nullptr)
                                  : nullptr;
    if (!form) {
        CDebugLog::ShowLog(0, "Can't create monster>> %d.", monsterId);
        // Nothing stands for the player: it stays touchable and visible
        // instead of being left invincible, uncollidable and faded.
        if (hide) ResetAlphaFades();
        SetCollisionEnable(true);
        SetInvincibleActor(0);
        m_bMonsterFormHidesPlayer = false;
        return false;
    }
    m_dwMonsterFormObject = objectId;
    form->SetNation(GetNation());
    form->DeleteAi();
    form->SetBattleStance(0, 0);
    form->SetBattleStance(1, 1);
    form->SetStatus(kFormStatus);
    form->SetTurnImmediately(true);
    if (animation && *animation) form->ChangeMotion(animation, true);
    form->StartAlphaFade(alpha == 1.0f ? 0.0f : 1.0f, alpha, fadeSeconds, kFormFadeKind);
    m_bMonsterFormHidesPlayer = hide;
    return hide;
}
