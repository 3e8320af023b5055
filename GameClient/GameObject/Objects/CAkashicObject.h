#pragma once
// An Akashic record object placed in the world: the figure a card summons
// next to its owner. It plays the card's action and ends itself (leaving its
// owner's slot) when its motions run out.
#include <string>
#include <vector>
#include "Engine/VCallback.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"

class AttackJudgmentTrigger;
struct TB_AKASHIC_RECORDS;
struct TB_SKILL;

class CAkashicObject : public CMoverEx, public IVisCallbackHandler_cl {
    V_DECLARE_DYNCREATE(CAkashicObject)

public:
    CAkashicObject();

    void SetRecordRow(const TB_AKASHIC_RECORDS* row) { m_pRecordRow = row; }
    const TB_AKASHIC_RECORDS* GetRecordRow() const { return m_pRecordRow; }
    // The card's parts from the stored card row: the main part (slot 3)
    // becomes the object's mesh, the two extra ones (slots 4 and 5, 0 none)
    // entities on it. A part id without its row attaches nothing.
    void SetupParts();
    void AttachPart(std::uint16_t partsId, int slot, int itemType);
    // The animation set and its transition file.
    void SetupAnimation(const std::string& animation, const std::string& transition) {
        m_strAnimation = animation;
        m_strTransition = transition;
    }
    const std::string& GetAnimationFile() const { return m_strAnimation; }
    const std::string& GetTransitionFile() const { return m_strTransition; }
    // The owner, looked up by its object id each time: a gone owner is none.
    CMoverEx* GetOwner() const;
    // The card's hits add to the owner's combo (both combo columns are 1).
    bool AddsToOwnerCombo() const;

    // The next motion -1 or 1 ends the object: the owner's slot is freed and
    // the registry asked to destroy it; any other motion is started.
    bool OnMotionEnd(int next) override;
    // Frozen while a world loads.
    void ThinkFunction() override;
    // The object has no standard animation set.
    void RegisterStandardAnimations() override {}
    // Listens to the plug-in's mover-gone callback while it lives.
    void InitFunction() override;
    void DeInitFunction() override;
    // A gone mover that is the owner: the object forgets its owner.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // --- Combat (CAkashicObjectCombat.cpp): hits dealt on the owner's behalf.
    // The hit frame of the card's attack event. Server mode only resolves a
    // judged (non-melee) attack; the test client finds the targets, deals the
    // damage, adds to the owner's combo and applies the damage frame and
    // buff. 1 when processed; 0 without an action, skill, owner or event.
    void ActionProcess(int attackEventId) override;
    int ProcessAttackEvent(int attackEventId);
    // A buff-clearing judgment at a position: 1 when processed (always in
    // server mode once the skill exists).
    int ClearBuffProcess(int skillId, AttackJudgmentTrigger* trigger, const hkvVec3& position);
    // The damage frame: each found target takes its hit shown with the
    // owner as attacker; the first target gets the kind-21 entry once per
    // time stamp. `extra` is the owner's combo count, `flag` the caller's.
    void ApplySkillDamageFrame(std::uint32_t skillId, int attackId, int count, const hkvVec3& origin, float yaw,
                               int extra, int flag) override;
    float GetLastDamageFrameTime() const { return m_fLastDamageFrame; }

private:
    // Steps shared by the attack and the buff-clearing judgment once targets
    // were found: dealt damage, owner combo, damage frame, buff.
    void _ApplyFoundTargets(const TB_SKILL* row, AttackJudgmentTrigger* trigger, int attackIndex, int count,
                            const hkvVec3& hitPoint);

    const TB_AKASHIC_RECORDS* m_pRecordRow = nullptr;
    bool m_bOwnerGone = false;
    float m_fLastDamageFrame = -1.0f;
    std::string m_strAnimation;
    std::string m_strTransition;
};
