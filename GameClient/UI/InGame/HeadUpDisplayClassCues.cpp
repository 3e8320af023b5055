// The class cross-hairs' cues on the head-up display (the dry-fire cue of an
// empty magazine, the special-shot counters), its buff list and the versus
// super-armour gauge.
#include <cmath>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CUISoundManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UiMovie/VScaleformValue.h"

// Drives the class-specific parts of the cross-hair movie and the super-armour gauge. The counter
// setters hold no logic of their own: each names a table row, and _SendClassCounter takes the
// movie function and argument type from that row and hands the call to _CallCrossHair. The
// dry-fire cue stands apart, because it first reads the movie's state to decide whether to act.
// The gauge setters address "HpState" instead and also keep their last value in members.
void HeadUpDisplay_cl::SetClassNotEnoughSG() {
    VSmartPtr<VScaleformValue> crossHair = GetMovieValue("CrossHair");
    if (!crossHair) return;
    VSmartPtr<VScaleformValue> empty = crossHair->GetMemberValue("objTovaEmptySG");
    if (!empty) return;
    // The decision rests on the clip's current frame as the movie reports it, not on an ammunition
    // count. The number may arrive as an integer or a floating-point value, so both are tested
    // below; a value that is neither counts as not empty.
    const VScaleformValueConst frame = empty->GetMember("currentFrame");
    const Scaleform::GFx::Value& value = frame.GetGFxValue();
    // Only a frame that reads as the whole number 1 shows the empty magazine.
    const bool one = value.IsInt() ? value.GetInt() == 1 : value.IsNumber() && value.GetNumber() == 1.0;
    // On another frame, such as 2, the movie call, the sound and the count are all skipped
    // together, so m_iDryFireCues counts just the cues that passed this test.
    if (!one) return;
    crossHair->Invoke("SetTovaNotEnoughSG");
    CUISoundManager::PlayActSound("DryFire_A", 4);
    ++m_iDryFireCues;
}

// The class counters of "CrossHair": one row each, the function and how its
// value reaches the movie (bound only, like every crosshair call).
namespace {
enum class HudCounterArg { Integer, Boolean };
struct HudClassCounterRow {
    const char* function;
    HudCounterArg arg;
};
// Each enumerator is the index of its row in kHudClassCounters, so the two lists must keep the
// same order: kHudOsvaneBullet is 2 and picks the third row. A new counter goes before
// kHudClassCounterCount, which sizes the table.
enum HudClassCounter : int {
    kHudVisibleClassCrosshair,
    kHudTalvoPassiveStackCount,
    kHudOsvaneBullet,
    kHudOsvaneActivation,
    kHudOsvaneBooster,
    kHudVisibleTovaCrosshair,
    kHudTovaStackCount,
    kHudTovaBuffTime,
    kHudVisibleReinforcedShot,
    kHudReinforcedShotCount,
    kHudVisibleCounterCrosshair,
    kHudCounterUseCount,
    kHudUpdateCounterUseCount,
    kHudCounterTime,
    kHudClassCounterCount,
};
// The size comes from the enum, so a forgotten row still compiles: the last entry would then be
// zero-filled, with a null function name and the Integer type.
constexpr HudClassCounterRow kHudClassCounters[kHudClassCounterCount] = {
    {"SetVisibleClassCrosshair", HudCounterArg::Integer},
    {"SetTalvoPassiveStackCount", HudCounterArg::Integer},
    {"SetCrosshairOsvaneBullet", HudCounterArg::Boolean},
    {"SetCrosshairOsvaneActivation", HudCounterArg::Integer},
    {"SetCrosshairOsvaneBooster", HudCounterArg::Boolean},
    {"SetVisibleTovaCrosshair", HudCounterArg::Boolean},
    {"SetTovaStackCount", HudCounterArg::Integer},
    {"SetTovaBuffTime", HudCounterArg::Integer},
    {"SetVisibleReinforcedShot", HudCounterArg::Boolean},
    {"SetReinforcedShotCount", HudCounterArg::Integer},
    {"SetVisibleCounterCrosshair", HudCounterArg::Boolean},
    {"SetCounterUseCount", HudCounterArg::Integer},
    {"UpdateCounterUseCount", HudCounterArg::Integer},
    {"SetCounterTime", HudCounterArg::Integer},
};
}  // namespace

void HeadUpDisplay_cl::_SendClassCounter(int row, int value) {
    // Keeps the table access in bounds; the count enumerator itself is refused too, as it has no
    // row.
    if (row < 0 || row >= kHudClassCounterCount) return;
    const HudClassCounterRow& counter = kHudClassCounters[row];
    Scaleform::GFx::Value arg;
    // The setters pass bool values as int, so a Boolean row turns them back here: true arrives as
    // 1 and leaves as true. An Integer row sends the number unchanged.
    if (counter.arg == HudCounterArg::Boolean)
        arg = Scaleform::GFx::Value(value != 0);
    else
        arg = Scaleform::GFx::Value(value);
    _CallCrossHair(counter.function, new VScaleformValueArg{arg});
}

void HeadUpDisplay_cl::SetVisibleClassCrosshair(int classId) { _SendClassCounter(kHudVisibleClassCrosshair, classId); }
void HeadUpDisplay_cl::SetTalvoPassiveStackCount(int count) { _SendClassCounter(kHudTalvoPassiveStackCount, count); }
void HeadUpDisplay_cl::SetCrosshairOsvaneBullet(bool on) { _SendClassCounter(kHudOsvaneBullet, on); }
void HeadUpDisplay_cl::SetCrosshairOsvaneActivation(int count) { _SendClassCounter(kHudOsvaneActivation, count); }
void HeadUpDisplay_cl::SetCrosshairOsvaneBooster(bool on) { _SendClassCounter(kHudOsvaneBooster, on); }
void HeadUpDisplay_cl::SetVisibleTovaCrosshair(bool visible) { _SendClassCounter(kHudVisibleTovaCrosshair, visible); }
void HeadUpDisplay_cl::SetTovaStackCount(int count) { _SendClassCounter(kHudTovaStackCount, count); }
void HeadUpDisplay_cl::SetTovaBuffTime(int milliseconds) { _SendClassCounter(kHudTovaBuffTime, milliseconds); }
void HeadUpDisplay_cl::SetVisibleReinforcedShot(bool visible) { _SendClassCounter(kHudVisibleReinforcedShot, visible); }
void HeadUpDisplay_cl::SetReinforcedShotCount(int count) { _SendClassCounter(kHudReinforcedShotCount, count); }
void HeadUpDisplay_cl::SetVisibleCounterCrosshair(bool visible) {
    _SendClassCounter(kHudVisibleCounterCrosshair, visible);
}
void HeadUpDisplay_cl::SetCounterUseCount(int count) { _SendClassCounter(kHudCounterUseCount, count); }
// Sends the same kind of number as SetCounterUseCount but to a separate movie function, so the two
// are not interchangeable.
void HeadUpDisplay_cl::UpdateCounterUseCount(int count) { _SendClassCounter(kHudUpdateCounterUseCount, count); }
void HeadUpDisplay_cl::SetCounterTime(int ms) { _SendClassCounter(kHudCounterTime, ms); }

void HeadUpDisplay_cl::SetSuperArmorGaugeOn(bool broken) {
    // The state is stored before the movie call, so it is current even if the movie has no
    // "HpState" to show it.
    m_bSuperArmorBroken = broken;
    InvokeMovieValue("HpState", broken ? "SetSuperArmorGaugeBreak" : "SetSuperArmorGaugeOn");
}

void HeadUpDisplay_cl::SetSuperArmorGaugeAmount(float amount) {
    // NaN and infinities become 0 before they are stored or sent, so neither the member nor the
    // movie receives them. Finite amounts are not clamped to a range.
    m_fSuperArmorAmount = std::isfinite(amount) ? amount : 0.0f;
    InvokeMovieValue("HpState", "SetSuperArmorGaugeAmount", {static_cast<double>(m_fSuperArmorAmount)});
}
