// The class cross-hairs' cues on the head-up display (the dry-fire cue of an
// empty magazine, the special-shot counters), its buff list and the versus
// super-armour gauge.
#include <cmath>

#include "Manager/CUISoundManager.h"
#include "UI/HeadUpDisplay_cl.h"
#include "UiMovie/VScaleformValue.h"

void HeadUpDisplay_cl::SetClassNotEnoughSG() {
    VSmartPtr<VScaleformValue> crossHair = GetMovieValue("CrossHair");
    if (!crossHair) return;
    VSmartPtr<VScaleformValue> empty = crossHair->GetMemberValue("objTovaEmptySG");
    if (!empty) return;
    const VScaleformValueConst frame = empty->GetMember("currentFrame");
    const Scaleform::GFx::Value& value = frame.GetGFxValue();
    // Only a frame that reads as the whole number 1 shows the empty magazine.
    const bool one = value.IsInt() ? value.GetInt() == 1 : value.IsNumber() && value.GetNumber() == 1.0;
    if (!one) return;
    crossHair->Invoke("SetTovaNotEnoughSG");
    CUISoundManager::PlayActSound("DryFire_A", 4);
    ++m_iDryFireCues;
}

void HeadUpDisplay_cl::SetReinforcedShotCount(int count) {
    _CallCrossHair("SetReinforcedShotCount", new VScaleformValueArg{count});
}

void HeadUpDisplay_cl::UpdateCounterUseCount(int count) {
    _CallCrossHair("UpdateCounterUseCount", new VScaleformValueArg{count});
}

// ---- Buff list and super-armour gauge ----------------------------------------

void HeadUpDisplay_cl::AddBuffIcon(int buffId, int displayKind) {
    BuffIcon& icon = m_BuffIcons[buffId];
    icon.displayKind = displayKind;
}

void HeadUpDisplay_cl::RemoveBuffIcon(int buffId) { m_BuffIcons.erase(buffId); }

void HeadUpDisplay_cl::SetBuffIconTime(int buffId, int flag, int remainingMs) {
    const auto it = m_BuffIcons.find(buffId);
    if (it == m_BuffIcons.end()) return;
    it->second.flag = flag;
    it->second.remainingMs = remainingMs < 0 ? 0 : remainingMs;
}

void HeadUpDisplay_cl::SetBuffIconDotCount(int buffId, int count) {
    const auto it = m_BuffIcons.find(buffId);
    if (it != m_BuffIcons.end()) it->second.dotCount = count;
}

void HeadUpDisplay_cl::SetSuperArmorGaugeOn(bool broken) { m_bSuperArmorBroken = broken; }

void HeadUpDisplay_cl::SetSuperArmorGaugeAmount(float amount) {
    m_fSuperArmorAmount = std::isfinite(amount) ? amount : 0.0f;
}
