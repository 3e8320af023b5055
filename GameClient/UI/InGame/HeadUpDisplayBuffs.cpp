// The own-state panel's buff and debuff icons, their cool-down sweeps and
// tooltips, and the crosshair counters a few buffs drive.
#include <algorithm>
#include <cstdint>
#include <string>

#include "Engine/IVTimer.h"
#include "Engine/TextConvert.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/VScaleformValue.h"

namespace {

// The tb_Buff fields the icons read.
int HudBuffDebuffFlag(const TB_BUFF& row) { return row.f2 != 0 ? 1 : 0; }
int HudBuffEffectKind(const TB_BUFF& row) { return row.f5; }
// Table value in milliseconds; the entries keep seconds, so AddBuffIcon divides it by 1000.
std::uint32_t HudBuffDurationMs(const TB_BUFF& row) { return row.f9; }
std::uint16_t HudBuffScriptId(const TB_BUFF& row) { return row.f34; }

// The buffs and effect kinds with a crosshair counter.
constexpr int kHudBuffTalvoPassive = 5998;
constexpr int kHudBuffOsvaneBullet = 9500;
constexpr int kHudBuffOsvaneActivation = 9502;
constexpr int kHudBuffOsvaneBooster = 9504;
constexpr int kHudEffectTovaStack = 10606;
constexpr int kHudEffectTovaTime = 10611;

// Counts and flags reach the movie as their low byte.
double HudLowByte(int value) { return static_cast<double>(static_cast<std::uint8_t>(value)); }

// Gives the first entry with this id, or null when the list holds none. The pointer aims into the
// vector, so it must not be kept across a push_back, erase or clear on that list.
HeadUpDisplay_cl::BuffIconEntry* HudFindBuffEntry(std::vector<HeadUpDisplay_cl::BuffIconEntry>& list,
                                                  std::uint16_t id) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [id](const HeadUpDisplay_cl::BuffIconEntry& e) { return e.buffId == id; });
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

// ---- Icons

void HeadUpDisplay_cl::AddBuffIcon(const TB_BUFF& row) {
    // The entry goes into the list picked by the debuff flag, and the later update, dot count and
    // remove calls pick their list by the same flag, so a row's flag must stay the same while its
    // icon is up.
    const int effect = HudBuffEffectKind(row);
    // Set before the script lookup and the icon test, so this counter moves even for a buff that
    // gets no icon.
    if (effect == kHudEffectTovaStack) SetTovaStackCount(1);
    const TB_BUFF_SCRIPT* script = CTableManager::FindBuffScript(HudBuffScriptId(row));
    if (!script) {
        CDebugLog::ShowLog(2, "No Buff Icon buff id. (%d) (%d)", static_cast<int>(row.key),
                           static_cast<int>(HudBuffScriptId(row)));
        return;
    }
    // Returning here leaves no entry behind, so later updates and removals of this buff stop at
    // their own lookup, and the counters further down are not touched either.
    if (!script->f4.empty() && script->f4[0] == L'0') return;  // the buff has no icon
    const int flag = HudBuffDebuffFlag(row);
    BuffIconEntry entry;
    entry.buffId = row.key;
    entry.iconName = TextConvert::WideToUtf8(script->f4);
    entry.stackCount = 1;
    // Both start equal, meaning no time has elapsed: a table value of 15000 gives 15.0 seconds in
    // each.
    entry.remaining = entry.total = static_cast<float>(HudBuffDurationMs(row)) / 1000.0f;
    (flag ? m_DebuffIcons : m_BuffIcons).push_back(entry);
    // The entry keeps the bare name; only the text sent to the movie carries the extension.
    const std::wstring icon = TextConvert::Utf8ToWide(entry.iconName) + L".png";
    _InvokeBound("HpState", "AddBuff",
                 new VScaleformValueArg{static_cast<double>(row.key), icon, HudLowByte(1), HudLowByte(flag)});
    _InvokeBound("HpState", "SetAddEff", new VScaleformValueArg{static_cast<double>(row.key), HudLowByte(flag)});
    switch (row.key) {
        case kHudBuffOsvaneActivation: SetCrosshairOsvaneActivation(1); break;
        case kHudBuffTalvoPassive: SetTalvoPassiveStackCount(1); break;
        case kHudBuffOsvaneBullet: SetCrosshairOsvaneBullet(true); break;
        case kHudBuffOsvaneBooster: SetCrosshairOsvaneBooster(true); break;
        default: break;
    }
    if (effect == kHudEffectTovaTime) SetTovaBuffTime(static_cast<int>(entry.remaining * 1000.0f));
}

// The movie gets the total and the elapsed time, not the remaining time, both in whole
// milliseconds. With a total of 20 s and 5 s remaining it receives 20000 and 15000.
void HeadUpDisplay_cl::_BuffCoolStart(const BuffIconEntry& entry, int debuffFlag) {
    _InvokeBound("HpState", "BuffCoolStart",
                 new VScaleformValueArg{static_cast<double>(entry.buffId), static_cast<double>(static_cast<int>(entry.total * 1000.0f)),
                                        static_cast<double>(static_cast<int>((entry.total - entry.remaining) * 1000.0f)),
                                        HudLowByte(debuffFlag)});
}

void HeadUpDisplay_cl::UpdateBuffIcon(const TB_BUFF& row, int count, float remainingSeconds) {
    const int effect = HudBuffEffectKind(row);
    if (effect == kHudEffectTovaStack) SetTovaStackCount(count);
    const int flag = HudBuffDebuffFlag(row);
    BuffIconEntry* entry = HudFindBuffEntry(flag ? m_DebuffIcons : m_BuffIcons, row.key);
    // No entry means the buff was never added or has no icon; by then only the stack counter above
    // has been updated.
    if (!entry) return;
    // Kept as one byte, matching the low byte sent to the movie, so a count of 256 would be stored
    // as 0. The crosshair counters below still get the full value.
    entry->stackCount = static_cast<std::uint8_t>(count);
    // The new time replaces the total as well, so the sweep sent below begins again from zero
    // elapsed rather than continuing the old one.
    entry->remaining = entry->total = remainingSeconds;
    _InvokeBound("HpState", "SetBuffCount",
                 new VScaleformValueArg{static_cast<double>(row.key), HudLowByte(count), HudLowByte(flag)});
    _BuffCoolStart(*entry, flag);
    if (flag) return;  // the counters follow buffs only
    // The bullet flag has no case here because it carries no count: adding the buff turns it on
    // and removing it turns it off.
    switch (row.key) {
        case kHudBuffTalvoPassive: SetTalvoPassiveStackCount(count); break;
        case kHudBuffOsvaneActivation: SetCrosshairOsvaneActivation(count); break;
        case kHudBuffOsvaneBooster: SetCrosshairOsvaneBooster(true); break;
        default: break;
    }
    if (effect == kHudEffectTovaTime) SetTovaBuffTime(static_cast<int>(entry->total * 1000.0f));
}

// Changes the dot count alone; the stack count, the times and the running sweep stay as they are.
void HeadUpDisplay_cl::SetBuffIconDotCount(const TB_BUFF& row, int count) {
    const int flag = HudBuffDebuffFlag(row);
    BuffIconEntry* entry = HudFindBuffEntry(flag ? m_DebuffIcons : m_BuffIcons, row.key);
    if (!entry) return;
    entry->dotCount = count;
    _InvokeBound("HpState", "SetBuffDotCount",
                 new VScaleformValueArg{static_cast<double>(row.key), HudLowByte(count), HudLowByte(flag)});
}

void HeadUpDisplay_cl::RemoveBuffIcon(const TB_BUFF& row) {
    const int effect = HudBuffEffectKind(row);
    if (effect == kHudEffectTovaStack) SetTovaStackCount(0);
    const int flag = HudBuffDebuffFlag(row);
    std::vector<BuffIconEntry>& list = flag ? m_DebuffIcons : m_BuffIcons;
    // Searched here rather than through HudFindBuffEntry because erase needs an iterator, not a
    // pointer.
    const auto it = std::find_if(list.begin(), list.end(), [&row](const BuffIconEntry& e) { return e.buffId == row.key; });
    // Without an entry the movie is not called and the counters below keep their values.
    if (it == list.end()) return;
    list.erase(it);
    _InvokeBound("HpState", "RemoveBuff", new VScaleformValueArg{static_cast<double>(row.key), HudLowByte(flag)});
    if (flag) return;
    switch (row.key) {
        case kHudBuffTalvoPassive: SetTalvoPassiveStackCount(0); break;
        case kHudBuffOsvaneBullet: SetCrosshairOsvaneBullet(false); break;
        case kHudBuffOsvaneActivation: SetCrosshairOsvaneActivation(0); break;
        case kHudBuffOsvaneBooster: SetCrosshairOsvaneBooster(false); break;
        default: break;
    }
    if (effect == kHudEffectTovaTime) SetTovaBuffTime(0);
}

void HeadUpDisplay_cl::ClearBuffIcons() {
    m_BuffIcons.clear();
    m_DebuffIcons.clear();
    for (int flag : {0, 1}) {
        _InvokeBound("HpState", "ClearBuff", new VScaleformValueArg{HudLowByte(flag)});
        // A buff tooltip showing goes with the icons.
        if (ToolTip_cl* tooltip = FindInGameDialog<ToolTip_cl>();
            tooltip && tooltip->GetState() == ToolTip_cl::eTooltipState_Text)
            tooltip->RemoveTooltip(false);
    }
    // The class is asked for only once a local player is known to exist; without one, the lists
    // and the movie are still cleared.
    const bool me = LocalPlayer::Exists();
    if (!me) return;
    // The counters are reset by class, not by looking at the entries, which are already gone at
    // this point.
    if (LocalPlayer::GetClass() == 8) {
        SetCrosshairOsvaneBullet(false);
        SetCrosshairOsvaneActivation(0);
        SetCrosshairOsvaneBooster(false);
    } else if (LocalPlayer::GetClass() == 2) {
        SetTalvoPassiveStackCount(0);
    }
}

// Counts each entry down by the elapsed seconds and sends its sweep again when it crosses 10 or 5
// seconds. Going from 10.02 to 9.99 sends once, and the next step does not, since it starts below
// 10. One long step from 12 to 4 crosses both marks but still sends once. Entries that run out are
// not removed here; they stay, with a negative remaining time, until RemoveBuffIcon or
// ClearBuffIcons.
void HeadUpDisplay_cl::UpdateBuffTimers(std::vector<BuffIconEntry>& list, int debuffFlag, float seconds) {
    for (BuffIconEntry& entry : list) {
        const float before = entry.remaining;
        entry.remaining = before - seconds;
        if ((before > 10.0f && entry.remaining <= 10.0f) || (before > 5.0f && entry.remaining <= 5.0f))
            _BuffCoolStart(entry, debuffFlag);
    }
}

// ---- Tooltips

ScaleformListenerResult_t* HeadUpDisplay_cl::onOverBuffIcon(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    // Buff keys are 16 bits wide, so the range is tested before the cast; otherwise 65537 would
    // wrap and find buff 1.
    const TB_BUFF* row = id >= 0 && id <= 0xFFFF ? CTableManager::FindBuff(static_cast<std::uint16_t>(id)) : nullptr;
    const TB_BUFF_SCRIPT* script = row ? CTableManager::FindBuffScript(HudBuffScriptId(*row)) : nullptr;
    // Each lookup runs only if the one before it succeeded, so a non-null tooltip also proves that
    // the script used below is there.
    ToolTip_cl* tooltip = script ? FindInGameDialog<ToolTip_cl>() : nullptr;
    if (!tooltip) return nullptr;
    tooltip->RemoveTooltip(false);
    tooltip->ShowTextTooltip(script->markedText, script->f3);
    return nullptr;
}

ScaleformListenerResult_t* HeadUpDisplay_cl::onOutBuffIcon(VOnExternalInterfaceCall* call) {
    (void)call;
    // Removes the tooltip whatever its state, unlike ClearBuffIcons, which does so only for a text
    // tooltip.
    if (ToolTip_cl* tooltip = FindInGameDialog<ToolTip_cl>()) tooltip->RemoveTooltip(false);
    return nullptr;
}
