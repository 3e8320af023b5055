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

namespace {
// The icon name of a buff (its script row's icon field), empty when the buff
// has no row, no script row or an icon name that begins with '0'.
std::wstring BuffIconName(int buffId) {
    const TB_BUFF* row = buffId >= 0 && buffId <= 0xFFFF ? CTableManager::FindBuff(static_cast<std::uint16_t>(buffId))
                                                         : nullptr;
    if (!row) return {};
    const TB_BUFF_SCRIPT* script = CTableManager::FindBuffScript(row->f34);
    if (!script) {
        CDebugLog::ShowLog(2, "No Buff Icon buff id. (%d) (%d)", buffId, static_cast<int>(row->f34));
        return {};
    }
    const std::wstring& name = script->f4;
    if (name.empty() || name[0] == L'0') return {};
    return name;
}

// The buff list (0) or the debuff list (1) of a display kind.
int DebuffFlag(int displayKind) { return displayKind == 0 ? 0 : 1; }
}  // namespace

void HeadUpDisplay_cl::AddBuffIcon(int buffId, int displayKind) {
    BuffIcon& icon = m_BuffIcons[buffId];
    icon.displayKind = displayKind;
    // The movie's list shows the icons that have a name, on "HpState" when it
    // is bound.
    const std::wstring name = BuffIconName(buffId);
    if (name.empty()) return;
    VSmartPtr<VScaleformValue> hpState = GetMovieValue("HpState");
    if (!hpState) return;
    const int flag = DebuffFlag(displayKind);
    hpState->Invoke("AddBuff", {static_cast<double>(buffId), name + L".png", 1.0, static_cast<double>(flag)});
    hpState->Invoke("SetAddEff", {static_cast<double>(buffId), static_cast<double>(flag)});
}

void HeadUpDisplay_cl::RemoveBuffIcon(int buffId) {
    const auto it = m_BuffIcons.find(buffId);
    if (it == m_BuffIcons.end()) return;
    const int flag = DebuffFlag(it->second.displayKind);
    m_BuffIcons.erase(it);
    if (BuffIconName(buffId).empty()) return;
    if (VSmartPtr<VScaleformValue> hpState = GetMovieValue("HpState"))
        hpState->Invoke("RemoveBuff", {static_cast<double>(buffId), static_cast<double>(flag)});
}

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
