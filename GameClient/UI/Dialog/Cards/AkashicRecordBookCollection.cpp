// AkashicRecordBookDialog_cl: the collection tab (the card groups, the
// collected marks, the list and its count, a group's card information).
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"

#include <algorithm>
#include <cmath>

#include "Combat/CMySkillList.h"
#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/SkillRecords.h"
#include "Scene/WorldFlags.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_AKASHIC_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

#include "UI/Dialog/Cards/AkashicRecordBookLocal.h"

// ---- Collection -----------------------------------------------------------------------

void AkashicRecordBookDialog_cl::BuildCardGroups() {
    const auto& rows = CTableManager::GetTable<TB_AKASHIC_RECORDS>();
    // Counts table rows, hidden cards included, not groups. RefreshCollectionCount shows it as the
    // total.
    m_iRecordCount = static_cast<int>(rows.size());
    for (const TB_AKASHIC_RECORDS& row : rows) {
        // The map lookup adds an empty pointer for a key seen for the first time, so the group is
        // built once and later rows with that key join it.
        std::unique_ptr<AkashicCardGroup>& group = m_CardGroups[row.groupKey];
        if (!group) group = std::make_unique<AkashicCardGroup>(row.groupKey);
        // A zero rarity never overwrites one already found, and the last non-zero value wins: rows
        // with 0, 3 and 0 leave the group at 3.
        if (row.groupRarity != 0) group->m_iRarity = row.groupRarity;
        const AkashicCardGroup::Entry entry{static_cast<std::int32_t>(row.rank), row.key};
        ((row.hidden != 0) ? group->m_Hidden : group->m_Normal).push_back(entry);
    }
}

void AkashicRecordBookDialog_cl::ClearCardGroups() {
    for (auto& [key, group] : m_CardGroups) group->Clear();
    m_CardGroups.clear();
}

AkashicCardGroup* AkashicRecordBookDialog_cl::FindCardGroup(std::uint32_t groupKey) const {
    const auto it = m_CardGroups.find(groupKey);
    return it == m_CardGroups.end() ? nullptr : it->second.get();
}

void AkashicRecordBookDialog_cl::SetGroupCollected(std::uint32_t groupKey) {
    if (AkashicCardGroup* group = FindCardGroup(groupKey)) group->m_bCollected = true;
}

void AkashicRecordBookDialog_cl::ResetCollectedGroups() {
    for (auto& [key, group] : m_CardGroups) group->m_bCollected = false;
}

void AkashicRecordBookDialog_cl::RefreshCollectionList() {
    // A filter of 0 or less selects no rarity, which also keeps groups whose rarity stayed 0 out
    // of the list.
    if (m_iTab != kTabCollection || m_iCollectionFilter <= 0 || m_CardGroups.empty() || !GetInGamePanel()) return;
    Value list;
    CreatePanelMovieArray(list, true);
    if (!list.IsArray()) return;
    std::size_t shown = 0;
    for (const auto& [key, group] : m_CardGroups) {
        if (group->m_iRarity != m_iCollectionFilter) continue;
        // The rank 1 cards stand for the whole group. Either id is 0 when the group has no such
        // card.
        const std::uint32_t normal = group->FindNormalCard(1);
        const std::uint32_t hidden = group->FindHiddenCard(1);
        // The counter moves only for groups that pass the filter, so kept rows are taken from 0
        // upwards without gaps.
        Value* kept = CardBookKeptRow(m_CollectionRows, shown++);
        // Leaving here skips InvokeRoot, so a half-filled list is never sent.
        if (!kept) return;
        Value& row = *kept;
        row.SetMember("_nId", static_cast<double>(normal));
        row.SetMember("_nHiddenId", static_cast<double>(hidden));
        row.SetMember("_sIconPath", Value(GetCardIconPath(normal)));
        row.SetMember("_sHiddenIconPath", Value(GetCardIconPath(hidden)));
        row.SetMember("_nSkillType", GetCardSkillType(normal));
        row.SetMember("_nRare", m_iCollectionFilter);
        row.SetMember("_bCollected", group->m_bCollected);
        row.SetMember("_bHiddenCollected", group->m_bCollected);
        list.PushBack(row);
    }
    InvokeRoot("SetAkashicCollectionList", {list});
    RefreshCollectionCount();
}

void AkashicRecordBookDialog_cl::RefreshCollectionCount() {
    const InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
    // Book cards still in the bag count as owned too: 40 in the book and 3 in the bag show as 43.
    // Without an inventory window the bag counts as 0.
    const int bagCards = inventory ? inventory->GetItemCountByKind(kBookCardItemKind) : 0;
    SetAkashicCollectionNum(m_iOwnedCardCount + bagCards, m_iRecordCount);
}

void AkashicRecordBookDialog_cl::ShowCardGroupInfo(std::uint32_t groupKey) {
    if (m_iTab != kTabCollection || m_CardGroups.empty() || !GetInGamePanel()) return;
    Value list;
    CreatePanelMovieArray(list, true);
    if (!list.IsArray()) return;
    std::vector<std::wstring> icons;
    if (const AkashicCardGroup* group = FindCardGroup(groupKey)) {
        // Rows are given raw pointers into these strings. Reserving the full count keeps the
        // vector from moving them while it grows, and it outlives the InvokeRoot call below, so
        // the pointers hold until the list is sent.
        icons.reserve(group->m_Normal.size() + group->m_Hidden.size());
        const auto add = [&](const AkashicCardGroup::Entry& e, bool hidden) {
            icons.push_back(GetCardCollectionIconPath(e.cardId));
            Value row = CardBookRow();
            row.SetMember("sIconPath", icons.back().c_str());
            row.SetMember("nRare", group->m_iRarity);
            row.SetMember("nRank", e.rank);
            row.SetMember("bHidden", hidden);
            row.SetMember("nId", static_cast<double>(e.cardId));
            list.PushBack(row);
        };
        // Normal cards come first, then hidden ones, each in table order. For an unknown group
        // this is skipped and an empty list is sent.
        for (const AkashicCardGroup::Entry& e : group->m_Normal) add(e, false);
        for (const AkashicCardGroup::Entry& e : group->m_Hidden) add(e, true);
    }
    InvokeRoot("SetSelectCardGroupInfo", {list});
}
