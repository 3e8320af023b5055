/*
 * Builds a sorted list of the login backgrounds, remembers the chosen position and puts the chosen
 * scene behind the login panels. Load fills the list from the table, and the lookups, ownership
 * marks and choices work on that list, so before Load they find nothing. Select changes the choice
 * and the saved option but loads no scene; Apply loads a scene but leaves the choice alone.
 * ApplyCurrent joins the two by applying whatever is chosen and then refreshing the character
 * selection panel.
 */
#include "Manager/CLoginBackgroundManager.h"

#include <algorithm>

#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_BACKGROUND.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

constexpr const char* kLoginScene = "LoginScene";

bool LoginSceneIsCurrent() { return SceneManager::GetInstance().IsCurrentScene(kLoginScene); }

}  // namespace

void CLoginBackgroundManager::Reset() {
    m_wLoaded = 0;
    m_wCurrentIndex = 0;
    m_List.clear();
    m_dwApplied = kDefaultBackground;
}

void CLoginBackgroundManager::Load(std::uint32_t preferredId) {
    if (m_wLoaded) return;
    m_wLoaded = 1;
    m_List.clear();
    // Stays 0 when no row has kind 0; with several such rows the last one read wins.
    std::uint32_t defaultId = 0;
    for (const TB_CHARACTER_BACKGROUND& row : CTableManager::GetTable<TB_CHARACTER_BACKGROUND>()) {
        const std::uint16_t kind = row.kind;
        if (kind == 0) defaultId = row.key;
        // The entry keeps the address of the table row, not a copy, so the rows must stay in place
        // while the list is used.
        m_List.push_back({kind == 0 || kind == 1, &row});
    }
    // Rows with equal order values keep their table order.
    std::stable_sort(m_List.begin(), m_List.end(), [](const LoginBackgroundEntry& a, const LoginBackgroundEntry& b) {
        return a.row->order < b.row->order;
    });
    auto indexOf = [this](std::uint32_t id) -> int {
        for (std::size_t i = 0; i < m_List.size(); ++i)
            if (m_List[i].row->key == id) return static_cast<int>(i);
        return -1;
    };
    // Looked up after the sort, because the index is a position in the sorted list.
    int index = indexOf(preferredId);
    if (index < 0) index = indexOf(defaultId);
    // With neither id listed the index is -1 and becomes 0, the first entry; on an empty list
    // GetCurrentBackground then answers 0.
    m_wCurrentIndex = static_cast<std::uint16_t>(std::max(index, 0));
    CDebugLog::ShowLog(2, "CLoginBackgroundManager::Load - %u backgrounds, current %u",
                       static_cast<unsigned>(m_List.size()), GetCurrentBackground());
}

// Only adds ownership: entries missing from the ids keep their mark, and ids not in the list are
// ignored.
void CLoginBackgroundManager::SetOwned(std::span<const std::uint32_t> ids) {
    bool marked = false;
    for (std::uint32_t id : ids)
        for (LoginBackgroundEntry& entry : m_List)
            if (entry.row && entry.row->key == id) {
                entry.owned = true;
                marked = true;
            }
    if (marked) RefreshSelectPanel(false);
}

LoginBackgroundEntry* CLoginBackgroundManager::GetEntry(std::uint32_t id) {
    for (LoginBackgroundEntry& entry : m_List)
        if (entry.row && entry.row->key == id) return &entry;
    return nullptr;
}

const LoginBackgroundEntry* CLoginBackgroundManager::GetEntry(std::uint32_t id) const {
    return const_cast<CLoginBackgroundManager*>(this)->GetEntry(id);
}

std::uint32_t CLoginBackgroundManager::GetCurrentBackground() const {
    // The bounds test also covers the empty list before Load.
    if (m_wCurrentIndex >= m_List.size() || !m_List[m_wCurrentIndex].row) return 0;
    return m_List[m_wCurrentIndex].row->key;
}

bool CLoginBackgroundManager::IsSelectable(std::uint32_t id) const {
    return GetEntry(id) != nullptr && id != GetCurrentBackground();
}

bool CLoginBackgroundManager::IsOwned(std::uint32_t id) const {
    const LoginBackgroundEntry* entry = GetEntry(id);
    return entry && entry->owned;
}

bool CLoginBackgroundManager::Select(std::uint32_t id, bool quiet) {
    if (!LoginSceneIsCurrent()) return false;
    for (std::size_t i = 0; i < m_List.size(); ++i) {
        if (!m_List[i].row || m_List[i].row->key != id) continue;
        m_wCurrentIndex = static_cast<std::uint16_t>(i);
        COptionManager& options = COptionManager::GetInstance();
        // The option must hold the new id before ResetUserOption runs for the account.
        options.m_iBackgroundID = static_cast<int>(id);
        options.ResetUserOption(static_cast<int>(CPacketParser::GetInstance().GetSocket().GetAccountNumber()));
        if (quiet) return true;
        RefreshSelectPanel(false);
        return false;
    }
    return false;
}

bool CLoginBackgroundManager::Apply(std::uint32_t id) {
    if (!LoginSceneIsCurrent()) return false;
    auto* login = dynamic_cast<LoginScene*>(SceneManager::GetInstance().GetScene(kLoginScene));
    if (!login || LoginScene::BackgroundSceneFile(id).empty()) return false;
    login->LoadLoginWorld(id);
    // Set only after the scene load was called, so a refused id leaves the former value.
    m_dwApplied = id;
    return true;
}

void CLoginBackgroundManager::ApplyCurrent(bool rebuildPreview) {
    // The result is not used: the panel is refreshed even when no scene was loaded.
    Apply(GetCurrentBackground());
    RefreshSelectPanel(rebuildPreview);
}

void CLoginBackgroundManager::RefreshSelectPanel(bool rebuildPreview) {
    CharacterSelectPanel_cl* panel = FindUIPanel<CharacterSelectPanel_cl>();
    if (!panel) return;
    if (rebuildPreview) panel->CharacterCreateAfterBackgroundChange();
    panel->ApplyBackgroundList();
}
