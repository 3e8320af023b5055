// Action lengths of the local player's skills, read from its action data and
// its animation catalogue.
#include "Engine/VAnimationEntity.h"
#include "GameObject/MyPlayer/CMyPlayer.h"

float MyPlayerCombat::GetActionDuration(const std::string& actionName) const {
    if (actionName.empty() || actionName == "0") return 0.0f;
    const VAnimationInfo* action = GetActionDesc(actionName.c_str());
    if (action && action->actionType == 1 && action->upperBodyLength > 0.0f) return action->upperBodyLength;
    const VAnimationSet* set = GetAnimEntity().GetAnimationSet();
    const int key = set ? set->GetAnimIndex(actionName) : -1;
    return key >= 0 ? set->GetSequenceLength(key) : 0.0f;
}

// As the mover starts a skill: a fourth phase action starts in phase 0; else
// a missing second one ("0") starts in phase 3.
int MyPlayerCombat::GetSkillStartPhase(const SkillRowView& row) {
    const bool fourth = !row.phaseAction[2].empty() && row.phaseAction[2] != "0";
    return !fourth && row.phaseAction[0] == "0" ? 3 : 0;
}
