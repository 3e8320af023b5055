// The equalizers the equipment window offers: those the worn costume sets
// grant and those the character owns; the check after a costume change and
// the names and gestures the window shows.
#include <algorithm>
#include <set>
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/PlayerTables.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_EQUALIZER_INFO.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

namespace EquipmentEqualizerNames {

// Texts for an empty choice: SetEqualizerName uses the first for the first id of GetEqualizerIDs
// and the second for the second id.
constexpr std::uint32_t kNoVoiceText = 1538, kNoEffectText = 1539;


// An id below 1 means nothing is chosen and gives the fallback text. An id without a table row
// gives an empty string instead, so the caller still has a text to put in that position.
std::wstring EqualizerName(int id, std::uint32_t fallback) {
    if (id < 1) return GetUITextW(fallback);
    const TB_EQUALIZER_INFO* row = CTableManager::FindEqualizerInfo(static_cast<std::uint32_t>(id));
    return row ? GetUITextW(row->nameTextId) : std::wstring();
}

}  // namespace EquipmentEqualizerNames

// Keeps a set equalizer to one entry, however many sets or tiers grant the same id. The 0 marks it
// as granted by a set; CollectEqualizers stores 1 for owned ones.
void EquipmentDialog_cl::AddEqualizer(std::vector<EqualizerEntry>& out, std::uint32_t id) {
    for (const EqualizerEntry& entry : out)
        if (entry.id == id) return;
    out.push_back({id, 0});
}

void EquipmentDialog_cl::CollectSetEqualizers(std::uint32_t setId, std::vector<EqualizerEntry>& out) const {
    // Holds distinct item ids, so the same costume worn in both lists counts once toward the set.
    std::set<std::int32_t> items;
    for (int list : {kCostumeList, kSecondList})
        for (int i = 0; i < kListSizes[list]; ++i) {
            const STItemInfo* record = GetListRecord(list, i);
            const TB_ITEM* row = record && IsOwnerSlot(list, i) ? CTableManager::FindItem(record->itemId) : nullptr;
            if (row && row->costumeSetId == setId) items.insert(record->itemId);
        }
    const TB_ITEM_COSTUMESET* set = CTableManager::FindItemCostumeSet(setId);
    if (!set) return;
    // Rewards 4 to 6 of a set are its equalizers.
    for (int tier = 0; tier < kCostumeSetTiers; ++tier) {
        const CostumeSetTier equalizer = CostumeSetEqualizerTier(*set, tier);
        // An id of 0 is an unused tier. With 3 different items worn, tiers asking for 2 or 3 are
        // granted and one asking for 5 is not.
        if (equalizer.id != 0 && equalizer.count <= items.size()) AddEqualizer(out, equalizer.id);
    }
}

void EquipmentDialog_cl::CollectEqualizers(std::vector<EqualizerEntry>& out) const {
    // Set ids are gathered first so that each set is evaluated once, not once for each worn piece.
    std::set<std::uint32_t> sets;
    for (int list : {kCostumeList, kSecondList})
        for (int i = 0; i < kListSizes[list]; ++i) {
            const STItemInfo* record = GetListRecord(list, i);
            const TB_ITEM* row = record && IsOwnerSlot(list, i) ? CTableManager::FindItem(record->itemId) : nullptr;
            if (row && row->costumeSetId != 0) sets.insert(row->costumeSetId);
        }
    for (std::uint32_t set : sets) CollectSetEqualizers(set, out);
    if (const CMyPlayer* me = GetMyPlayer())
        for (std::uint32_t id : me->GetOwnedList(CMyPlayer::eOwned_Equalizer)) out.push_back({id, 1});
}

bool EquipmentDialog_cl::IsEqualizerAvailable(std::uint32_t id) const {
    // The list is built anew on each call, so the answer follows the slots as they are now and
    // needs no cache to be kept in step.
    std::vector<EqualizerEntry> list;
    CollectEqualizers(list);
    return std::any_of(list.begin(), list.end(), [id](const EqualizerEntry& e) { return e.id == id; });
}

void EquipmentDialog_cl::ValidateEqualizers() {
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    auto [first, second] = me->GetEqualizerIDs();
    if (first > 0 && !IsEqualizerAvailable(static_cast<std::uint32_t>(first))) first = 0;
    if (second > 0 && !IsEqualizerAvailable(static_cast<std::uint32_t>(second))) second = 0;
    // The request carries both ids, the second one first. If 12 and 7 are chosen and 12 is no
    // longer available, the pair becomes 0 and 7 and the call sends 7, 0. An id that was already
    // zero also triggers the request.
    if (first == 0 || second == 0)
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_EQUALIZER_UPDATE(
            static_cast<std::uint32_t>(second), static_cast<std::uint32_t>(first));
}

void EquipmentDialog_cl::SetEqualizerName() {
    namespace N = EquipmentEqualizerNames;
    CMyPlayer* me = GetMyPlayer();
    if (!me || !FindMovieValue(kValueName)) return;
    std::wstring icons[2], names[2];
    int found = 0;
    for (std::uint32_t id : me->GetActiveCostumeSetList()) {
        const TB_GESTURE* gesture = CTableManager::FindGesture(id);
        if (!gesture) continue;
        icons[found] = gesture->iconName;
        names[found] = GetUITextW(gesture->nameTextId);
        // The movie call has room for two gestures. Ids without a row take no place, and unfilled
        // places stay empty strings.
        if (++found == 2) break;
    }
    InvokeMovieValue(kValueName, "SetCostumeGestureIcon",
                     {icons[0].c_str(), icons[1].c_str(), names[0].c_str(), names[1].c_str()});
    std::vector<EqualizerEntry> list;
    CollectEqualizers(list);
    // Entries without a row sort as 0xFFFF, toward the end. The stable sort keeps set equalizers
    // ahead of owned ones when their keys are equal.
    std::stable_sort(list.begin(), list.end(), [](const EqualizerEntry& a, const EqualizerEntry& b) {
        const TB_EQUALIZER_INFO* ra = CTableManager::FindEqualizerInfo(a.id);
        const TB_EQUALIZER_INFO* rb = CTableManager::FindEqualizerInfo(b.id);
        return (ra ? ra->sortKey : 0xFFFF) < (rb ? rb->sortKey : 0xFFFF);
    });
    const auto [first, second] = me->GetEqualizerIDs();
    // The two chosen names hold fixed positions at the front, even when empty. The available names
    // follow, and there an empty name is dropped.
    std::vector<std::wstring> texts{N::EqualizerName(first, N::kNoVoiceText), N::EqualizerName(second, N::kNoEffectText)};
    for (const EqualizerEntry& entry : list)
        if (const TB_EQUALIZER_INFO* row = CTableManager::FindEqualizerInfo(entry.id))
            if (std::wstring name = GetUITextW(row->nameTextId); !name.empty()) texts.push_back(std::move(name));
    // The values point at the characters inside texts, so texts must be complete before this loop
    // and stay alive until Invoke returns.
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (const std::wstring& text : texts) args->Add(Scaleform::GFx::Value(text.c_str()));
    if (VSmartPtr<VScaleformValue> value = GetMovieValue(kValueName)) value->Invoke("SetEqualizerName", args.GetPtr());
}
