/*
 * Fills the three target slots, sends their contents to the movie and decides when they are
 * refreshed or hidden. Hits and HP changes enter through OnTargetHit and OnTargetHpChanged, which
 * ask for a refresh if the object is already shown and otherwise may pass it to SetTarget.
 * SetTarget picks a slot, claims it and sends the whole picture; from then on the scene callback
 * drives ProcessFrame, which sends guard changes, runs a pending refresh and hides stale slots.
 * The slots in m_Slots are the shared state: buff calls reach their icons by object id, so a slot
 * has to be claimed before AddBuffIcon can put anything into it.
 */
#include "UI/Dialog/Hud/TargetUI_cl.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "Engine/EngineClock.h"
#include "Engine/TextConvert.h"
#include "Engine/VisMessage.h"
#include "Engine/VisVideo.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "Table/Rows/TB_MONSTER.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

QM_REGISTER_INGAME_UI(TargetUI_cl);

namespace {

constexpr const char* kTargetValue = "Target";
// In a maze of this kind SetTarget refuses every mover, forced or not.
constexpr int kMazeKindNoTargets = 10;
constexpr int kMazeKindMaskedNames = 12;
// Compared with a buff row's effectKind: such a buff is shown only when the local player owns it.
// SetTarget applies this rule; AddBuffIcon does not test it.
constexpr int kDisplayRuleOwnOnly = 10;
constexpr std::uint32_t kStatusNoTarget = 2 | 4;

// Without a resource handler the result is -1, which equals neither maze kind above, so targets
// are shown and names stay unmasked.
int CurrentMazeKindForTargets() {
    return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : -1;
}

// Null for a mover that is not a CMonster as well as for a monster without a row, so callers must
// test the result even after checking the object type.
const TB_MONSTER* TargetMonsterRow(const CMoverEx& mover) {
    const auto* monster = dynamic_cast<const CMonster*>(&mover);
    return monster ? monster->GetMonsterRow() : nullptr;
}

// The monster's target-window layout selector (0 for other movers).
int TargetUiTypeOf(const CMoverEx& mover) {
    const auto* monster = dynamic_cast<const CMonster*>(&mover);
    return monster ? monster->GetTargetUiType() : 0;
}

// Monsters and players answer through their own GetHP and other movers through the base getter.
// Keep the branches in step with TargetMaxHp, so that the current and maximum values sent together
// come from the same source.
std::int64_t TargetCurHp(const CMoverEx& mover) {
    if (const auto* monster = dynamic_cast<const CMonster*>(&mover)) return monster->GetHP();
    if (const auto* player = dynamic_cast<const CPlayer*>(&mover)) return player->GetHP();
    return mover.GetHp();
}

std::int64_t TargetMaxHp(const CMoverEx& mover) {
    if (const auto* monster = dynamic_cast<const CMonster*>(&mover)) return monster->GetMaxHP();
    if (const auto* player = dynamic_cast<const CPlayer*>(&mover)) return player->GetMaxHP();
    return mover.GetMaxHp();
}

// The two breakable-part gauges (current, maximum); monsters only.
void TargetPartGauge(const CMoverEx& mover, int part, std::int64_t& cur, std::int64_t& max) {
    // Both values are cleared first, so a mover that is not a monster reports a maximum of 0,
    // which the callers take as "no gauge".
    cur = max = 0;
    if (const auto* monster = dynamic_cast<const CMonster*>(&mover)) {
        const CMonster::BreakablePart& p = monster->GetBreakablePart(part);
        cur = p.hp, max = p.maxHp;
    }
}

// Decides by status, then by monster row kind, then by relation to the local player. A monster
// without a row is not hidden here; ChooseSlot turns it away with -1.
bool IsHiddenFromTargetFrame(const CMoverEx& mover) {
    if (mover.IsStatus(kStatusNoTarget)) return true;
    if (mover.GetType() == CGameObject::TYPE_MONSTER) {
        const TB_MONSTER* row = TargetMonsterRow(mover);
        if (row && (row->kind == 1 || row->kind == 7)) return true;
    }
    // The local player counts itself and its friends as friendly: a mover
    // of a friendly relation that is not its enemy (monsters and players are
    // enemies whatever their nations).
    const CMyPlayer* me = GetMyPlayer();
    if (me && (static_cast<const CMoverEx*>(me) == &mover ||
               (me->IsFriendlyRelation(&mover) && !me->IsEnemyOf(&mover))))
        return true;
    return false;
}

// False while the panel or the head-up display cannot be reached. Besides the HP numbers, this
// switch also governs the super-armour readout in Update.
bool TargetShowHpNumbers() {
    InGamePanel_cl* panel = GetInGamePanel();
    HeadUpDisplay_cl* hud = panel ? panel->GetDialogAs<HeadUpDisplay_cl>(HeadUpDisplay_cl::kWindowIndex) : nullptr;
    return hud && hud->IsShowHpText();
}

std::wstring TargetIconFile(const std::string& icon) { return TextConvert::Utf8ToWide(icon + ".png"); }

}  // namespace

std::span<const UICallbackEntry> TargetUI_cl::CallbackTable() {
    // The table has to be static: the returned span only points at it and would dangle if the
    // array were local to the call.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadTarget"),
    };
    return kTable;
}

TargetUI_cl::TargetUI_cl() { SetRootValueName(kTargetValue); }

TargetUI_cl::~TargetUI_cl() {
    // Covers an object destroyed without a Destroy call. Without this the engine would go on
    // calling a dead handler each frame.
    if (m_bRegistered) Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
}

void TargetUI_cl::Create() {
    InGameWindow_cl::Create();
    // The flag keeps a repeated Create from registering the handler twice, and lets Destroy and
    // the destructor each deregister only if it is still registered.
    if (!m_bRegistered) {
        Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this);
        m_bRegistered = true;
    }
    SetRootValueName(kTargetValue);
}

void TargetUI_cl::Destroy() {
    InGameWindow_cl::Destroy();
    if (m_bRegistered) {
        Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
        m_bRegistered = false;
    }
}

void TargetUI_cl::OnUnload() {
    _SetLoadedFlags(false);
    UnregisterCallbacks();
}

// Grade gives the first choice and the row's selector may then override it. Grade 2 with selector
// 0 stays in slot 0, while grade 2 with selector 3 moves to slot 1. Grade 1 starts at slot 2 and
// selector 2 moves it to slot 0, but grade 4 with selector 2 stays in slot 1 because that rule
// keeps slot one.
int TargetUI_cl::ChooseSlot(const CMoverEx& mover) {
    int slot = 2;
    if (mover.GetType() != CGameObject::TYPE_MONSTER) return slot;
    const TB_MONSTER* row = TargetMonsterRow(mover);
    if (!row) return -1;
    const int grade = row->grade;
    if (grade == 4 || grade == 5) slot = 1;
    else if (grade == 2 || grade == 3) slot = 0;
    // The row's selector, after the grade.
    struct SelectorRule {
        int selector;
        int slot;
        bool keepsSlotOne;
    };
    static constexpr SelectorRule kRules[] = {{1, 1, false}, {2, 0, true}, {3, 1, false}};
    const int selector = TargetUiTypeOf(mover);
    for (const SelectorRule& rule : kRules)
        if (rule.selector == selector && !(rule.keepsSlotOne && slot == 1)) slot = rule.slot;
    return slot;
}

// The change away from type 2 with the armour used up is tested first, since the switch would
// otherwise answer by the new type alone. From 2 to 0 with armour 0 of 500 gives 4, but with 100
// of 500 left it gives 0. From 1 to 0 gives 2. From 0 to 2 gives 3, or -1 when the mover has no
// super armour.
int TargetUI_cl::GuardCodeOf(int stored, int next, std::int64_t maxSuperArmour, std::int64_t curSuperArmour) {
    if (stored == 2 && next != 2 && next != 3 && curSuperArmour <= 0) return maxSuperArmour > 0 ? 4 : -1;
    if (stored == 1 && next == 0) return 2;
    switch (next) {
        case 1: return 1;
        case 2: return maxSuperArmour > 0 ? 3 : -1;
        case 5: return 5;
        default: return 0;
    }
}

CMoverEx* TargetUI_cl::_SlotMover(const TargetSlot& slot) const {
    // A removed slot yields null although its id is still stored, so RefreshTargets and
    // UpdateGuardState pass it over and the last values sent stay on display until the slot is
    // hidden.
    if (slot.IsEmpty() || slot.removed || !g_pObjectMng) return nullptr;
    return g_pObjectMng->GetMoverObject(slot.objectId);
}

TargetUI_cl* TargetUI_cl::Find() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<TargetUI_cl>(kWindowIndex) : nullptr;
}

namespace {
bool IsLocalPlayersTarget(const CMoverEx& mover) {
    const CMyPlayer* me = GetMyPlayer();
    return me && me->GetTargetID() == mover.GetID();
}
}  // namespace

void TargetUI_cl::OnTargetHit(CMoverEx* target, bool byLocalPlayer) {
    if (!target) return;
    // A shown object is refreshed whoever struck it; only the local player's hits can bring a new
    // object into the frame. The show is unforced, so it never pushes out another object.
    if (IsShowingTarget(target->GetID())) {
        RequestRefresh(target);
        return;
    }
    if (!byLocalPlayer) return;
    if (IsLocalPlayersTarget(*target) || CanAutoTarget(target)) SetTarget(target, false);
}

void TargetUI_cl::OnTargetHpChanged(CMoverEx* target) {
    if (!target) return;
    if (IsShowingTarget(target->GetID())) RequestRefresh(target);
    else if (IsLocalPlayersTarget(*target)) SetTarget(target, false);
}

bool TargetUI_cl::IsShowingTarget(std::uint32_t id) const {
    for (const TargetSlot& slot : m_Slots)
        if (!slot.IsEmpty() && slot.objectId == id) return true;
    return false;
}

void TargetUI_cl::SetTargetByID(std::uint32_t id, bool force) {
    if (id == TargetSlot::kEmpty || !g_pObjectMng) return;
    if (CMoverEx* mover = g_pObjectMng->GetMoverObject(id)) SetTarget(mover, force);
}

bool TargetUI_cl::CanAutoTarget(CMoverEx* mover) const {
    if (!mover || IsHiddenFromTargetFrame(*mover)) return false;
    int slot = 2;
    if (mover->GetType() == CGameObject::TYPE_MONSTER) {
        if (!TargetMonsterRow(*mover)) return false;
        const int selector = TargetUiTypeOf(*mover);
        slot = selector == 1 || selector == 3 ? 1 : selector == 2 ? 0 : 2;
    }
    return m_Slots[slot].IsEmpty() && m_Slots[slot].objectId != mover->GetID();
}

// The returned reference points into the slot's cache and holds until the next call for that slot.
// The cache compares the unmasked name together with the masking flag, so entering or leaving a
// masking maze rebuilds the text even though the name is the same.
const std::wstring& TargetUI_cl::_NameLine(int slot, const CMoverEx& mover) {
    NameLine& line = m_NameLines[ClampSlot(slot)];
    const bool masked =
        mover.GetType() == CGameObject::TYPE_PLAYER && CurrentMazeKindForTargets() == kMazeKindMaskedNames;
    const wchar_t* raw = mover.GetNameW();
    if (!raw) raw = L"";
    if (line.objectId == mover.GetID() && line.level == mover.GetLevel() && line.masked == masked && line.name == raw)
        return line.text;
    line.objectId = mover.GetID();
    line.level = mover.GetLevel();
    line.masked = masked;
    line.name = raw;
    const std::wstring name = masked ? MaskNameW(raw, false) : std::wstring(raw);
    // The level and name strings are kept in locals because the formatter receives bare pointers
    // into them, which must stay valid during the call.
    const std::wstring level = std::to_wstring(line.level);
    line.text = FormatUITextW(kNameTextId, {level.c_str(), name.c_str()});
    return line.text;
}

void TargetUI_cl::_SendHp(int slot, const CMoverEx& mover, bool showHpNumbers) {
    const std::wstring& text = _NameLine(slot, mover);
    const TB_MONSTER* row = TargetMonsterRow(mover);
    const int displayNumber = row ? row->targetWindowValue : 0;
    const std::int32_t curDurability = mover.GetCurDurability(), maxDurability = mover.GetMaxDurability();
    // Whole percent, cut off rather than rounded: 45 of 60 gives 75 and 1 of 3 gives 33. A maximum
    // of 0 or less gives 0 and avoids the division.
    const int durability =
        maxDurability > 0
            ? static_cast<int>(static_cast<float>(curDurability) / static_cast<float>(maxDurability) * 100.0f)
            : 0;
    const auto maxArmour = static_cast<std::int64_t>(mover.GetMaxSuperArmorGage());
    const auto curArmour = static_cast<std::int64_t>(mover.GetCurSuperArmorGage());
    // The last argument is true only for a mover that has super armour and has none left; a mover
    // without any sends false, though its current value may be 0 too.
    InvokeMovieValue(kTargetValue, "SetHp",
                     {slot, mover.GetID(), text, displayNumber, TargetCurHp(mover), TargetMaxHp(mover),
                      mover.GetType() == CGameObject::TYPE_PLAYER, showHpNumbers, durability,
                      maxArmour > 0 && curArmour == 0});
}

// Claims the slot first and then sends its contents. Showing the object already in the slot only
// renews its idle clock and sends nothing, even when forced; a different object in the slot is
// replaced only by a forced show.
void TargetUI_cl::SetTarget(CMoverEx* mover, bool force) {
    if (CurrentMazeKindForTargets() == kMazeKindNoTargets || !mover || IsHiddenFromTargetFrame(*mover)) return;
    const int slot = ChooseSlot(*mover);
    if (slot < 0) return;
    const std::uint32_t id = mover->GetID();
    const float now = EngineClock::Now();
    TargetSlot& s = m_Slots[slot];
    if (!s.IsEmpty() && s.objectId == id) {
        s.lastUpdate = now;
        return;
    }
    if (!force && !s.IsEmpty()) return;
    // Slots 0 and 2 do not stand side by side; slot 1 stands beside both.
    if (slot == 0 && !m_Slots[2].IsEmpty()) _SetSlotVisible(m_Slots[2].objectId, false);
    if (slot == 2 && !m_Slots[0].IsEmpty()) _SetSlotVisible(m_Slots[0].objectId, false);
    // Reached with a filled slot only on a forced show. The reset drops the old object's id, guard
    // state and clocks in one go before the new object moves in.
    if (!s.IsEmpty()) _ResetSlot(slot);
    // The id must be stored before the buff loop below, because AddBuffIcon finds its slot by
    // comparing ids.
    s.objectId = id;
    s.removed = false;
    s.defenceType = 0;
    s.superArmourPercent = 0;
    s.lastUpdate = now;
    s.removalTime = 0.0f;
    _SendHp(slot, *mover, TargetShowHpNumbers());
    InvokeMovieValue(kTargetValue, "SetType", {id, 2, 1});
    InvokeMovieValue(kTargetValue, "SetVisible", {id, slot, true});
    // Both lists are emptied before they are filled: AddBuffIcon skips a buff already listed, so
    // an icon left from the previous object would block the same buff on this one.
    m_Buffs[slot].clear();
    m_Debuffs[slot].clear();
    InvokeMovieValue(kTargetValue, "ClearAllBuff", {slot});
    InvokeMovieValue(kTargetValue, "SetGuardArmorType", {id, slot, 0});
    const CMyPlayer* me = GetMyPlayer();
    const std::uint32_t myId = me ? static_cast<const CMoverEx*>(me)->GetID() : 0;
    // Buffs the mover already carries are taken over here. Entries that have run out, have no id
    // or have no table row are skipped, as are own-only buffs of another owner; without a local
    // player, 0 stands in as the owner id.
    for (int i = 0; i < CMoverBuff::SLOT_COUNT; ++i) {
        const CMoverBuff& state = mover->GetBuffSlot(i);
        if (state.remaining <= 0.0f || state.buffId == 0) continue;
        const TB_BUFF* row = CTableManager::FindBuff(state.buffId);
        if (!row) continue;
        if (row->effectKind == kDisplayRuleOwnOnly && state.ownerId != myId) continue;
        if (row->displayKind == 0 || row->displayKind == 1) AddBuffIcon(id, *row);
    }
    for (int part = 0; part < 2; ++part) {
        std::int64_t cur = 0, max = 0;
        TargetPartGauge(*mover, part, cur, max);
        // The movie numbers the gauges the other way round: part 0 is sent as 1 and part 1 as 0.
        // RefreshTargets must use the same mapping.
        const int flag = part == 0 ? 1 : 0;
        // Remembered so that RefreshTargets sends ShowPartGauge only when a gauge appears or
        // disappears.
        s.partShown[part] = max > 0;
        InvokeMovieValue(kTargetValue, "ShowPartGauge", {slot, flag, max > 0});
        if (max > 0)
            InvokeMovieValue(kTargetValue, "SetPartGaugeRate",
                             {slot, flag, static_cast<double>(cur) / static_cast<double>(max)});
    }
    SetVisible(true);
}

// Puts the slot back to its empty defaults but leaves the icon lists alone; SetTarget clears those
// at the next show.
void TargetUI_cl::_ResetSlot(int slot) { m_Slots[ClampSlot(slot)] = TargetSlot{}; }

// The id is taken by value on purpose of use: callers pass a slot's own objectId, and the reset
// below overwrites that field with kEmpty before the id is sent to the movie. Hiding frees the
// slot, whereas showing only sends the call.
void TargetUI_cl::_SetSlotVisible(std::uint32_t id, bool visible) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (m_Slots[slot].IsEmpty() || m_Slots[slot].objectId != id) continue;
        if (!visible) _ResetSlot(slot);
        InvokeMovieValue(kTargetValue, "SetVisible", {id, slot, visible});
    }
}

void TargetUI_cl::RequestRefresh(const CMoverEx* mover) {
    m_bRefreshPending = true;
    // At HP 0 the refresh runs now, so the empty bar is sent even if the mover can no longer be
    // found at the next frame. A null mover just leaves the request pending.
    if (mover && TargetCurHp(*mover) == 0) RefreshTargets();
}

void TargetUI_cl::OnTargetRemoved(std::uint32_t id) {
    for (TargetSlot& slot : m_Slots) {
        if (slot.IsEmpty() || slot.objectId != id) continue;
        slot.removed = true;
        // Only the first notice sets the time, so a repeated one does not put off the hiding. The
        // value 0 means "not removed", as ProcessFrame reads it.
        if (slot.removalTime == 0.0f) slot.removalTime = EngineClock::Now();
    }
}

void TargetUI_cl::HideAllTargets() {
    for (const TargetSlot& slot : m_Slots)
        if (!slot.IsEmpty()) _SetSlotVisible(slot.objectId, false);
}

// Works on all slots, not only the one that asked: each slot whose mover is found gets new values
// and a renewed idle clock, so hits on one target also keep the others on display.
void TargetUI_cl::RefreshTargets() {
    m_bRefreshPending = false;
    const bool showHpNumbers = TargetShowHpNumbers();
    const float now = EngineClock::Now();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        TargetSlot& s = m_Slots[slot];
        CMoverEx* mover = _SlotMover(s);
        if (!mover) continue;
        _SendHp(slot, *mover, showHpNumbers);
        for (int part = 0; part < 2; ++part) {
            std::int64_t cur = 0, max = 0;
            TargetPartGauge(*mover, part, cur, max);
            const int flag = part == 0 ? 1 : 0;
            // The maximum is tested before dividing. The rate is a share of one: 250 of 1000 is
            // sent as 0.25.
            if (max > 0) {
                if (!s.partShown[part]) InvokeMovieValue(kTargetValue, "ShowPartGauge", {slot, flag, true});
                InvokeMovieValue(kTargetValue, "SetPartGaugeRate",
                                 {slot, flag, static_cast<double>(cur) / static_cast<double>(max)});
                s.partShown[part] = true;
            } else {
                if (s.partShown[part]) InvokeMovieValue(kTargetValue, "ShowPartGauge", {slot, flag, false});
                s.partShown[part] = false;
            }
        }
        s.lastUpdate = now;
    }
}

void TargetUI_cl::UpdateGuardState() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        TargetSlot& s = m_Slots[slot];
        CMoverEx* mover = _SlotMover(s);
        if (!mover) continue;
        const auto maxArmour = static_cast<std::int64_t>(mover->GetMaxSuperArmorGage());
        const auto curArmour = static_cast<std::int64_t>(mover->GetCurSuperArmorGage());
        // Tests the type stored by an earlier pass, so the gauge starts one pass after the change
        // to type 2 has been announced below.
        if (s.defenceType == 2 && maxArmour > 0) {
            // Multiplying before the integer division keeps the percentage: 350 of 1000 gives 35,
            // while dividing first would give 0. The clamp holds values outside the range at 0 or
            // 100.
            const int percent = static_cast<int>(std::clamp<std::int64_t>(curArmour * 100 / maxArmour, 0, 100));
            if (percent != s.superArmourPercent) {
                InvokeMovieValue(kTargetValue, "SetSuperArmorGauge", {s.objectId, slot, percent});
                s.superArmourPercent = percent;
            }
        }
        const int next = mover->GetDefenseType();
        if (next == s.defenceType) continue;
        const int code = GuardCodeOf(s.defenceType, next, maxArmour, curArmour);
        if (code >= 0) InvokeMovieValue(kTargetValue, "SetGuardArmorType", {s.objectId, slot, code});
        // Stored even when the code was -1 and nothing was sent; otherwise the same change would
        // be evaluated again on each pass.
        s.defenceType = next;
    }
}

void TargetUI_cl::AddBuffIcon(std::uint32_t id, const TB_BUFF& row) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (m_Slots[slot].IsEmpty() || m_Slots[slot].objectId != id) continue;
        TargetBuffIcon icon;
        icon.objectId = id;
        icon.slot = static_cast<std::uint16_t>(slot);
        icon.buffId = row.key;
        // The row holds milliseconds and the icon seconds: 15000 becomes 15.0 here and goes back
        // to 15000 for BuffCoolStart.
        icon.duration = icon.remaining = static_cast<float>(row.effectValueMs) * 0.001f;
        icon.count = 1;
        const TB_BUFF_SCRIPT* script = CTableManager::FindBuffScript(row.scriptId);
        // A buff without a script row, or whose icon name begins with the character 0, gets no
        // icon. The emptiness test comes first so that the first character is read only if there
        // is one.
        if (!script || (!script->iconName.empty() && script->iconName[0] == L'0')) continue;
        icon.icon = TextConvert::WideToUtf8(script->iconName);
        const auto sameBuff = [&](const TargetBuffIcon& other) { return other.buffId == row.key; };
        // Searches both lists, so a buff appears at most once in a slot. UpdateBuffTime and
        // UpdateBuffDotCount rely on this when they stop at the first match in a list.
        if (std::any_of(m_Buffs[slot].begin(), m_Buffs[slot].end(), sameBuff) ||
            std::any_of(m_Debuffs[slot].begin(), m_Debuffs[slot].end(), sameBuff))
            continue;
        if (row.displayKind == 2 || row.scriptId == 0) continue;
        // For 0 and 1 this is the same number as the listKind used by the update and remove calls,
        // so those reach the icon in the list it was put into.
        const int kind = row.displayKind;
        (kind == 0 ? m_Buffs[slot] : m_Debuffs[slot]).push_back(icon);
        InvokeMovieValue(kTargetValue, "AddBuff", {slot, id, row.key, TargetIconFile(icon.icon), 1, kind});
        InvokeMovieValue(kTargetValue, "SetAddEff", {slot, id, row.key, kind});
        InvokeMovieValue(kTargetValue, "BuffCoolStart",
                         {slot, id, row.key, static_cast<int>(icon.duration * 1000.0f),
                          static_cast<int>((icon.duration - icon.remaining) * 1000.0f), kind});
    }
}

// Restarts the icon's time: 8.5 seconds is sent as a duration of 8500 with 0 elapsed. A buff that
// has no icon is ignored, not added.
void TargetUI_cl::UpdateBuffTime(std::uint32_t id, const TB_BUFF& row, std::uint8_t count, float seconds) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (int listKind = 0; listKind < 2; ++listKind) {
            auto& list = listKind == 0 ? m_Buffs[slot] : m_Debuffs[slot];
            for (TargetBuffIcon& icon : list) {
                if (icon.objectId != id || icon.buffId != row.key) continue;
                icon.count = count;
                icon.duration = icon.remaining = seconds;
                InvokeMovieValue(kTargetValue, "SetBuffCount", {slot, id, row.key, count, listKind});
                InvokeMovieValue(kTargetValue, "BuffCoolStart",
                                 {slot, id, row.key, static_cast<int>(seconds * 1000.0f), 0, listKind});
                break;
            }
        }
    }
}

void TargetUI_cl::UpdateBuffDotCount(std::uint32_t id, const TB_BUFF& row, std::uint8_t flag) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (int listKind = 0; listKind < 2; ++listKind) {
            auto& list = listKind == 0 ? m_Buffs[slot] : m_Debuffs[slot];
            for (TargetBuffIcon& icon : list) {
                if (icon.objectId != id || icon.buffId != row.key) continue;
                icon.dotFlag = flag;
                InvokeMovieValue(kTargetValue, "SetBuffDotCount", {slot, id, row.key, flag, listKind});
                break;
            }
        }
    }
}

// Rebuilds one icon from the stored values, with its current count. Unlike AddBuffIcon it does not
// send SetAddEff.
void TargetUI_cl::_SendIconAgain(int slot, const TargetBuffIcon& icon, int listKind) {
    InvokeMovieValue(kTargetValue, "AddBuff",
                     {slot, icon.objectId, icon.buffId, TargetIconFile(icon.icon), icon.count, listKind});
    InvokeMovieValue(kTargetValue, "BuffCoolStart",
                     {slot, icon.objectId, icon.buffId, static_cast<int>(icon.duration * 1000.0f),
                      static_cast<int>((icon.duration - icon.remaining) * 1000.0f), listKind});
}

void TargetUI_cl::RemoveBuffIcon(std::uint32_t id, const TB_BUFF& row) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (int listKind = 0; listKind < 2; ++listKind) {
            auto& list = listKind == 0 ? m_Buffs[slot] : m_Debuffs[slot];
            const auto it = std::find_if(list.begin(), list.end(), [&](const TargetBuffIcon& icon) {
                return icon.buffId == row.key && icon.objectId == id;
            });
            if (it == list.end()) continue;
            list.erase(it);
            // This call names the slot, object and list but no buff, so the icons that remain in
            // the list are sent again after it. The erased entry must be gone by then, or it would
            // come straight back.
            InvokeMovieValue(kTargetValue, "ClearBuff", {slot, id, listKind});
            for (const TargetBuffIcon& icon : list) _SendIconAgain(slot, icon, listKind);
        }
    }
}

bool TargetUI_cl::_IsPlayActive() const {
    // The cast gives null when there is no current scene or it is of another type, and both count
    // as not active.
    auto* play = dynamic_cast<PlayScene*>(SceneManager::GetInstance().GetCurrentScene());
    return play && play->IsActivated();
}

void TargetUI_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // The sender is compared because one handler method serves whatever callback the object is
    // registered with.
    if (!data || data->m_pSender != &Vision::Callbacks().OnUpdateSceneBegin || !_IsPlayActive()) return;
    ProcessFrame();
}

void TargetUI_cl::ProcessFrame() {
    UpdateGuardState();
    // Comes before the age checks because it renews lastUpdate: a slot last updated 6 seconds ago
    // stays if a refresh was pending and its mover is still found.
    if (m_bRefreshPending) RefreshTargets();
    const float now = EngineClock::Now();
    for (const TargetSlot& slot : m_Slots) {
        if (slot.IsEmpty()) continue;
        // Whichever limit is reached first hides the slot. Removed at 10.0, it goes at 13.0; if
        // its last update was at 7.5, the idle limit already hides it at 12.5.
        const bool removedLongAgo = slot.removalTime != 0.0f && now - slot.removalTime >= kRemovedHideSeconds;
        const bool idle = slot.lastUpdate != 0.0f && now - slot.lastUpdate >= kIdleHideSeconds;
        if (removedLongAgo || idle) _SetSlotVisible(slot.objectId, false);
    }
}

void TargetUI_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (!TargetShowHpNumbers() || !g_pObjectMng) return;
    // Only the first filled slot in this order is considered. If its mover is gone or has no super
    // armour, nothing is printed and the later slots are not tried.
    static constexpr int kReadoutOrder[] = {1, 0, 2};
    for (const int slot : kReadoutOrder) {
        const TargetSlot& s = m_Slots[slot];
        if (s.IsEmpty()) continue;
        CMoverEx* mover = _SlotMover(s);
        if (!mover) return;
        const auto maxArmour = static_cast<std::int64_t>(mover->GetMaxSuperArmorGage());
        if (maxArmour <= 0) return;
        VVideoMode mode;
        // The height is a divisor below, so a mode without a positive height ends the readout
        // here.
        if (!VVideo::GetAdapterMode(0, mode) || mode.m_iYRes <= 0) return;
        const float width = static_cast<float>(mode.m_iXRes), height = static_cast<float>(mode.m_iYRes);
        const float share = slot == 1 ? 0.044f : 0.042f;
        // At 1920 by 1080, slot 1 prints at x 941 and y 85, the other slots at x 960 and y 81.
        const int x = static_cast<int>(width / 2.0f) - (slot == 1 ? 19 : 0);
        const int y = static_cast<int>((height * share + 0.5f) * width / height);
        char text[64];
        // The casts to 64 bits must match the PRId64 formats, as the argument list is not
        // converted. Two such numbers with signs, the slash and the end mark need at most 42
        // characters, so the buffer is large enough.
        std::snprintf(text, sizeof text, "%" PRId64 "/%" PRId64,
                      static_cast<std::int64_t>(mover->GetCurSuperArmorGage()), maxArmour);
        // The text colour is shared by everything that prints through VisMessage_cl, so it is
        // saved here and put back after the last line.
        const unsigned previous = VisMessage_cl::GetTextColor();
        VisMessage_cl::SetTextColor(0x000000FFu);
        static constexpr int kShadow[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        // The four copies, one pixel off on each diagonal, are printed before the main text so
        // that they form its outline.
        for (const auto& d : kShadow) VisMessage_cl::Print(10, x + d[0], y + d[1], text);
        VisMessage_cl::SetTextColor(0xFFFFFFFFu);
        VisMessage_cl::Print(10, x, y, text);
        VisMessage_cl::SetTextColor(previous);
        return;
    }
}
