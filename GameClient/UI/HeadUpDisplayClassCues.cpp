// The class cross-hairs' cues on the head-up display (the dry-fire cue of an
// empty magazine, the special-shot counters), its buff list and the versus
// super-armour gauge.
#include <cmath>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CUISoundManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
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

void HeadUpDisplay_cl::SetCounterTime(int ms) { _CallCrossHair("SetCounterTime", new VScaleformValueArg{ms}); }

void HeadUpDisplay_cl::SetCounterUseCount(int count) {
    _CallCrossHair("SetCounterUseCount", new VScaleformValueArg{count});
}

void HeadUpDisplay_cl::SetVisibleCounterCrosshair(bool visible) {
    _CallCrossHair("SetVisibleCounterCrosshair", new VScaleformValueArg{visible});
}

void HeadUpDisplay_cl::SetVisibleReinforcedShot(bool visible) {
    _CallCrossHair("SetVisibleReinforcedShot", new VScaleformValueArg{visible});
}

// ---- Buff list and super-armour gauge ----------------------------------------

void HeadUpDisplay_cl::SetSuperArmorGaugeOn(bool broken) {
    m_bSuperArmorBroken = broken;
    InvokeMovieValue("HpState", broken ? "SetSuperArmorGaugeBreak" : "SetSuperArmorGaugeOn");
}

void HeadUpDisplay_cl::SetSuperArmorGaugeAmount(float amount) {
    m_fSuperArmorAmount = std::isfinite(amount) ? amount : 0.0f;
    InvokeMovieValue("HpState", "SetSuperArmorGaugeAmount", {static_cast<double>(m_fSuperArmorAmount)});
}
