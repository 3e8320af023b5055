// The key queries that compare the modifier held now, and the rows of the
// option window's key-setting tabs.
#include "Manager/COptionManager.h"
#include "System/CKeyboardBuffer.h"
#include "System/General.h"

namespace {

// Where an action's row stands: its tab (-1: no row) and whether the row
// is enabled (kOn, kOff, or the start-up feature switch 0 or 1).
enum KeyRowEnabled : std::int8_t { kRowOff = 0, kRowOn = 1, kRowFeature0 = 2, kRowFeature1 = 3 };
struct KeySettingSlot {
    std::int8_t tab;
    KeyRowEnabled enabled;
};
constexpr KeySettingSlot kNoRow{-1, kRowOff};

// By action index 0 to 81.
constexpr KeySettingSlot kKeySettingSlots[CKeyOption::kActionCount] = {
    // 0-12: movement, jump, evade, run, attacks, skills of the class
    {0, kRowOn}, {0, kRowOn}, {0, kRowOn}, {0, kRowOn}, {0, kRowOn}, {0, kRowOn}, {0, kRowOn}, {0, kRowOn},
    {0, kRowOn}, {0, kRowOn}, {0, kRowOff}, {0, kRowOn}, {0, kRowOn},
    // 13-27: skill, item and Akashic slots
    {1, kRowOn}, {1, kRowOn}, {1, kRowOn}, {1, kRowOn}, {1, kRowOn}, {1, kRowOn}, {1, kRowOn}, {1, kRowOn},
    {1, kRowOn}, {1, kRowOn}, {1, kRowOn}, {1, kRowOn}, {1, kRowOn}, {1, kRowOn}, {1, kRowOn},
    // 28-35: pick-up, Akashic mode, weapon, target, supporters, retry, voice ring
    {2, kRowOn}, {2, kRowOff}, {2, kRowOn}, {2, kRowOn}, {2, kRowFeature0}, {2, kRowFeature0}, {2, kRowOn},
    {2, kRowOn},
    // 36-41: camera
    {3, kRowOn}, {3, kRowOn}, {3, kRowOn}, {3, kRowOn}, {3, kRowOn}, {3, kRowOn},
    // 42-62: windows (45 has no row)
    {4, kRowOn}, {4, kRowOn}, {4, kRowOn}, kNoRow, {4, kRowOn}, {4, kRowOn}, {4, kRowOn}, {4, kRowOn},
    {4, kRowOn}, {4, kRowOn}, {4, kRowFeature1}, {4, kRowFeature0}, {4, kRowOn}, {4, kRowOn}, {4, kRowOn},
    {4, kRowOn}, {4, kRowOn}, {4, kRowOn}, {4, kRowOn}, {4, kRowOn}, {4, kRowOn},
    // 63-78: macro chats, radio chats
    {5, kRowOn}, {5, kRowOn}, {5, kRowOn}, {5, kRowOn}, {5, kRowOn}, {5, kRowOn}, {5, kRowOn}, {5, kRowOn},
    {5, kRowOn}, {5, kRowOn}, {5, kRowOff}, {5, kRowOff}, {5, kRowOff}, {5, kRowOff}, {5, kRowOff}, {5, kRowOff},
    // 79-81: target changes and the pad's screenshot
    kNoRow, kNoRow, kNoRow,
};

bool KeyRowFeature(int index) {
    CGeneral* general = COptionManager::GetConfiguration();
    return general && general->IsFeatureEnabled(index);
}

}  // namespace

int COptionManager::GetCurrentModifier() {
    return g_pKeyboardBuffer && g_pKeyboardBuffer->IsKeyHeld(kModifierKey) ? kModifierKey : kNoKey;
}

bool COptionManager::IsActionKey(int action, int keyCode) const {
    return keyCode == m_Key.GetKey(action) && GetCurrentModifier() == m_Key.GetModifier(action);
}

void COptionManager::BuildKeySettingRows() {
    for (auto& rows : m_KeySettingRows) rows.clear();
    for (int action = 0; action < CKeyOption::kActionCount; ++action) {
        const KeySettingSlot& slot = kKeySettingSlots[action];
        if (slot.tab < 0) continue;
        bool enabled = slot.enabled == kRowOn;
        if (slot.enabled == kRowFeature0) enabled = KeyRowFeature(0);
        if (slot.enabled == kRowFeature1) enabled = KeyRowFeature(1);
        m_KeySettingRows[static_cast<std::size_t>(slot.tab)].push_back({action, enabled});
    }
}

void COptionManager::SetKeySettingRowEnabled(int tab, int action, bool enabled) {
    if (tab < 0 || tab >= kKeySettingTabs) return;
    for (KeySettingRow& row : m_KeySettingRows[static_cast<std::size_t>(tab)]) {
        if (row.action != action) continue;
        row.enabled = enabled;
        return;
    }
}

const std::vector<COptionManager::KeySettingRow>& COptionManager::GetKeySettingRows(int tab) const {
    static const std::vector<KeySettingRow> none;
    return tab >= 0 && tab < kKeySettingTabs ? m_KeySettingRows[static_cast<std::size_t>(tab)] : none;
}
