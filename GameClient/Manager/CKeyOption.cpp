/*
 * Holds the player's keyboard and pad bindings, one slot per action index in parallel arrays for
 * key, modifier and pad binding. Reset fills them from the built-in tables, the setters change
 * single slots, and the conflict finders look for an action that already uses a binding. At run
 * time the pad tests compare a slot with the state of the input map, while IsKey and the methods
 * built on it compare key codes. The tables and arrays share the action index, so a new action
 * needs its place in all of them.
 */
#include "Manager/CKeyOption.h"

#include "Engine/VInputMap.h"
#include "Manager/COptionManager.h"
#include "Table/CTableManager.h"
#include "UI/Framework/UIText.h"


namespace {

// K is an order to Reset to leave the stored value alone and is not written to a slot; N is
// written and means that nothing is bound.
constexpr int K = CKeyOption::kKeep;
constexpr int N = CKeyOption::kNoKey;

// The built-in keyboard bindings by action index.
constexpr std::array<CKeyOption::Binding, CKeyOption::kActionCount> kDefaults = {{
    {"Up Key", 214, N},           {"Down Key", 210, N},          {"Left Key", 192, N},
    {"Right Key", 195, N},        {"Jump Key", 159, N},          {"Evade Key", 129, N},
    {"AutoRun Key", 211, N},      {"TurnAround Key", 209, N},    {"DefaultAttack Key", 100, N},
    {"SpecialAttack Key", 102, N}, {"SubWeaponAttack Key", 101, N}, {"BreakSkill Key", 182, N},
    {"NaviSkill Key", 217, N},    {"UseSkill1 Key", 176, N},     {"UseSkill2 Key", 177, N},
    {"UseSkill3 Key", 178, N},    {"UseSkill4 Key", 179, N},     {"UseSkill5 Key", 180, N},
    {"UseSkill6 Key", 181, N},    {"UseItem1 Key", 208, N},      {"UseItem2 Key", 196, N},
    {"UseItem3 Key", 208, N},     {"UseItem4 Key", 196, N},      {"UseAkashic1 Key", 176, N},
    {"UseAkashic2 Key", 177, N},  {"UseAkashic3 Key", 178, N},   {"UseAkashic4 Key", 179, N},
    {"UseAkashic5 Key", 180, N},  {"PickupItem Key", 197, N},    {"AkashicModeChange Key", 131, N},
    {"ShowWeapon Key", 217, N},   {"SetTarget Key", N, N},       {"SupporterQuick Key", 239, N},
    {"SupporterRelease Key", 241, N}, {"MazeRetry Key", 197, 131}, {"ToggleVoiceRing Key", 136, N},
    {"ZoomIn Key", 103, N},       {"ZoomOut Key", 104, N},       {"RotationUp Key", 155, N},
    {"RotationDown Key", 156, N}, {"RotationLeft Key", 157, N},  {"RotationRight Key", 158, N},
    {"UIModeChange Key", 133, N}, {"UIHide Key", 186, N},        {"CharacterInfoUI Key", 207, N},
    {nullptr, K, K},              {"InventoryUI Key", 200, N},   {"SkillUI Key", 202, N},
    {"QuestUI Key", 201, N},      {"CommunityUI Key", 206, N},   {"AchievementUI Key", 203, N},
    {"LeagueUI Key", 198, N},     {"MyRoom Key", 199, N},        {"Helper Key", 216, N},
    {"Party Search Key", 205, N}, {"Memorial Key", 193, N},      {"Trade Key", 194, N},
    {"MapUI Key", 204, N},        {"SystemMenuAndClose Key", 154, N}, {"KeyHelp Key", 199, N},
    {"CashShop Key", 160, N},     {"AkashicRecordBook Key", 260, N}, {"Ranking Key", 263, N},
    {"MacroChat1 Key", 243, N},   {"MacroChat2 Key", 244, N},    {"MacroChat3 Key", 245, N},
    {"MacroChat4 Key", 246, N},   {"MacroChat5 Key", 247, N},    {"MacroChat6 Key", 248, N},
    {"MacroChat7 Key", N, N},     {"MacroChat8 Key", N, N},      {"MacroChat9 Key", N, N},
    {"MacroChat10 Key", N, N},    {"RadioChat1 Key", 237, N},    {"RadioChat2 Key", 238, N},
    {"RadioChat3 Key", 239, N},   {"RadioChat4 Key", 240, N},    {"RadioChat5 Key", 241, N},
    {"RadioChat6 Key", 242, N},   {"SetPrevTarget Key", N, N},   {"SetNextTarget Key", N, N},
    {"PrintScreen Key", K, K},
}};

// The built-in pad bindings by action index, in the option files' text ("":
// unbound; null: Reset keeps the binding).
constexpr const char* kPadDefaults[CKeyOption::kActionCount] = {
    "LS_UP", "LS_DOWN", "LS_LEFT", "LS_RIGHT", "A", "R1", "DPAD_UP", "DPAD_DOWN",
    "X", "Y", "B", "L2+DPAD_DOWN", "L2+A", "L2+DPAD_LEFT", "L2+DPAD_UP", "L2+DPAD_RIGHT",
    "L2+X", "L2+Y", "L2+B", "DPAD_LEFT", "DPAD_RIGHT", "L2+DPAD_LEFT", "L2+DPAD_RIGHT", "R2+DPAD_LEFT",
    "R2+DPAD_UP", "R2+DPAD_RIGHT", "R2+X", "R2+Y", "SELECT", "R2", nullptr, "L1",
    "L2+R2", nullptr, "", "", "LS", "RS", "RS_UP", "RS_DOWN",
    "RS_RIGHT", "RS_LEFT", "START", "", "", "", "", "",
    "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "",
    "", "",
};

// The text ids of the actions' display texts (actions 0 to 78).
constexpr std::uint32_t kActionTextIds[] = {
    22502, 22503, 22504, 22505, 40003, 40006, 22508, 22509, 40011, 40013,
    22512, 22513, 22514, 22516, 22517, 22518, 22519, 22520, 22521, 22522,
    22523, 22685, 22686, 22524, 22525, 22526, 22527, 22528, 22531, 22533,
    22534, 22574, 21543, 22673, 22696, 22700, 22536, 22537, 22538, 22539,
    22540, 22541, 22543, 22544, 22545, 22546, 22547, 22548, 22549, 22550,
    22551, 22552, 22575, 22576, 22577, 22661, 22662, 22553, 22554, 22672,
    22687, 22690, 22578, 22556, 22557, 22558, 22559, 22560, 22561, 22562,
    22563, 22564, 22565, 22566, 22567, 22568, 22569, 22570, 22571,
};

}  // namespace

const std::array<CKeyOption::Binding, CKeyOption::kActionCount>& CKeyOption::Defaults() { return kDefaults; }

// A new object has no keys bound; the built-in bindings arrive only with Reset.
CKeyOption::CKeyOption() {
    m_key.fill(kNoKey);
    m_modifier.fill(kNoKey);
}

// Every modifier but those of 45 and 81 goes back to its default too: a key
// put back to its default must not keep the control key of the binding the
// player had made (Jump would become control+Space).
void CKeyOption::Reset() {
    for (int i = 0; i < kActionCount; ++i) {
        // Key and modifier are tested separately, so a default could keep one and set the other.
        // MazeRetry sets both, key 197 with modifier 131.
        if (kDefaults[i].key != kKeep) m_key[i] = kDefaults[i].key;
        if (kDefaults[i].modifier != kKeep) m_modifier[i] = kDefaults[i].modifier;
        if (const char* pad = kPadDefaults[i]) {
            // Parsing starts from a fresh binding, so no part of the player's former one, such as
            // its modifier button, can remain. Actions 30 and 33 have a null text and keep what
            // they had.
            PadBinding binding;
            if (*pad) COptionManager::ParsePadText(binding, pad);
            m_pad[static_cast<std::size_t>(i)] = binding;
        }
    }
}

// Null has two meanings here: the action is out of range, or Reset leaves its pad binding alone.
const char* CKeyOption::GetDefaultPadText(int action) { return InRange(action) ? kPadDefaults[action] : nullptr; }

int CKeyOption::FindPadConflict(int excludedAction, const PadBinding& binding) const {
    (void)excludedAction;
    for (int i = 0; i < kActionCount; ++i) {
        const PadBinding& b = m_pad[static_cast<std::size_t>(i)];
        if (binding.kind == 1) {
            // The order of a two-button combination does not matter: button 5 with modifier 7
            // conflicts with button 7 with modifier 5.
            if ((b.button == binding.button && b.modifierButton == binding.modifierButton) ||
                (b.button == binding.modifierButton && b.modifierButton == binding.button))
                return i;
        } else if (binding.kind == 0) {
            // The direction is part of the match, so the two ways of one stick axis can serve two
            // actions.
            if (b.direction == binding.direction && b.button == binding.button) return i;
        }
    }
    return -1;
}

void CKeyOption::GetActionText(int action, std::wstring& out) const {
    // The limit is the size of the text table, which ends at action 78, and not the number of
    // actions. On this return, or when the text is missing, out keeps its former content, so the
    // caller should set it beforehand.
    if (action < 0 || action >= static_cast<int>(std::size(kActionTextIds))) return;
    if (CTableManager::FindUIString(kActionTextIds[action])) out = GetUITextW(kActionTextIds[action]);
}

bool CKeyOption::IsChanged(const COptionBase* other) const {
    // The cast yields null for a null pointer or another kind of option, and both then count as
    // not changed.
    const auto* o = dynamic_cast<const CKeyOption*>(other);
    return o && (o->m_key != m_key || o->m_modifier != m_modifier || o->m_pad != m_pad);
}

// Copies the same three arrays that IsChanged compares; a further array has to be added to both,
// or its changes would go unnoticed or get lost.
void CKeyOption::CopyFrom(const CKeyOption& other) {
    m_key = other.m_key;
    m_modifier = other.m_modifier;
    m_pad = other.m_pad;
}

const CKeyOption::PadBinding& CKeyOption::GetPadBinding(int action) const {
    // Static because a reference is returned: it has to outlive the call when the action is out of
    // range.
    static const PadBinding unbound;
    return InRange(action) ? m_pad[static_cast<std::size_t>(action)] : unbound;
}

void CKeyOption::SetPadBinding(int action, const PadBinding& binding) {
    if (InRange(action)) m_pad[static_cast<std::size_t>(action)] = binding;
}

bool CKeyOption::IsPadActionActive(const VInputMap* map, int action) const {
    if (!map || !InRange(action)) return false;
    const PadBinding& b = m_pad[static_cast<std::size_t>(action)];
    if (b.kind == -1) return false;
    // The modifier only has to differ from 0; its sign is not looked at.
    if (b.modifierButton != -1 && map->GetTriggerState(b.modifierButton) == 0.0f) return false;
    if (b.kind == 0) {
        const float s = map->GetTriggerState(b.button);
        if (s == 0.0f) return false;
        // The sign of the state tells the two ways of an axis apart: at 0.4 a binding with
        // direction 1 is active, at -0.4 one with direction -1.
        return b.direction > 0 ? s > 0.0f : s < 0.0f;
    }
    return b.kind == 1 && b.button > 0 && map->GetTriggerState(b.button) != 0.0f;
}

bool CKeyOption::IsPadActionHit(const std::uint8_t* held, const VInputMap* map, int action) const {
    if (!held || !map || !InRange(action)) return false;
    const PadBinding& b = m_pad[static_cast<std::size_t>(action)];
    if (b.kind == -1) return false;
    // The modifier is read from the map and not from held, so the flag array decides about the
    // main control alone.
    if (b.modifierButton != -1 && map->GetTriggerState(b.modifierButton) == 0.0f) return false;
    const auto flag = [held](int control) {
        // The array starts at kFirstPadControl, so that control has index 0. The caller must pass
        // at least kPadControlCount bytes; a control outside this span counts as not set.
        const int index = control - kFirstPadControl;
        return index >= 0 && index < kPadControlCount && held[index] != 0;
    };
    if (b.kind == 0) return map->GetTriggerState(b.button) != 0.0f && flag(b.button);
    return b.kind == 1 && b.button > 0 && flag(b.button);
}

// Stores the pair without looking for duplicates; a caller that wants none asks FindKeyConflict
// first.
void CKeyOption::SetBinding(int action, int key, int modifier) {
    if (!InRange(action)) return;
    m_key[action] = key;
    m_modifier[action] = modifier;
}

// Key and modifier must both match, and the lowest action wins. After Reset, key 208 without a
// modifier gives action 19, or 21 when 19 is excluded.
int CKeyOption::FindKeyConflict(int excludedAction, int key, int modifier) const {
    for (int i = 0; i < kActionCount; ++i)
        if (i != excludedAction && m_key[i] == key && m_modifier[i] == modifier) return i;
    return -1;
}

// Without the first test, kNoKey would match every action that has no key.
bool CKeyOption::IsKey(int action, int key) const { return key != kNoKey && GetKey(action) == key; }

bool CKeyOption::IsMoveKey(int key) const {
    // Modifiers are not compared, so a movement key counts as one whatever modifier is bound or
    // held with it.
    return IsKey(Up, key) || IsKey(Down, key) || IsKey(Left, key) || IsKey(Right, key);
}

bool CKeyOption::IsAttackKey(int key) const {
    return IsKey(DefaultAttack, key) || IsKey(SpecialAttack, key) || IsKey(SubWeaponAttack, key);
}

// Needs actions with consecutive indexes and returns the offset from first, not the action. With
// the defaults, first 13, count 6 and key 178 give 2, which is action 15, provided the current
// modifier is kNoKey. The range matters, since action 25 has the same key.
int CKeyOption::SlotOf(int first, int count, int key) const {
    for (int i = 0; i < count; ++i)
        if (IsKey(first + i, key) && GetModifier(first + i) == COptionManager::GetCurrentModifier()) return i;
    return -1;
}
