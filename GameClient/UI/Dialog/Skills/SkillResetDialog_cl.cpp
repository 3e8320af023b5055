/*
 * Lets the player spend a ticket item to reset one learned skill or skill branch. Open finds the
 * ticket in the inventory, marks it as in use, then builds the entries from the current skill set
 * and sends them to the movie. Each row carries its map key, which comes back on a click and is
 * held as the selection until Confirm. Confirm checks the selection, finds the ticket again by
 * serial and sends the request. The ticket mark set in Open is taken back by _ReleaseTicket, which
 * runs on Close and at the start of the next Open.
 */
#include "UI/Dialog/Skills/SkillResetDialog_cl.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

QM_REGISTER_INGAME_UI(SkillResetDialog_cl);

namespace SkillResetPopup {
// tb_Divergence: branch group, level, point cost and script.
// tb_Skill_Script: name and icon.

// The 20 base skills of the class's character-info row.
bool IsClassSkill(const TB_CHARACTER_INFO& r, std::uint32_t skillId) {
    // Copied into a local array so that one loop can test them all. Zero ids are skipped below, so
    // an unused entry matches nothing.
    const std::uint32_t ids[] = {r.baseSkillDivides[0], r.baseSkillDivides[1], r.baseSkillDivides[2], r.baseSkillDivides[3], r.baseSkillDivides[4], r.baseSkillDivides[5], r.baseSkillDivides[6], r.baseSkillDivides[7], r.baseSkillDivides[8], r.baseSkillDivides[9],
                                 r.baseSkillDivides[10], r.baseSkillDivides[11], r.baseSkillDivides[12], r.baseSkillDivides[13], r.baseSkillDivides[14], r.baseSkillDivides[15], r.baseSkillDivides[16], r.baseSkillDivides[17], r.baseSkillDivides[18], r.baseSkillDivides[19]};
    for (std::uint32_t id : ids)
        if (id != 0 && id == skillId) return true;
    return false;
}

constexpr std::uint32_t kTitleText = 45210;
constexpr std::uint32_t kSecondText = 1;
constexpr std::uint32_t kThirdText = 2;
// Takes two arguments, the script's marked text and the level.
constexpr std::uint32_t kNameText = 45201;
// Wraps a detail text: kUnlearnText for an entry at level 1 or below, kLevelsBackText for a higher
// one.
constexpr std::uint32_t kResettableText = 45202;
constexpr std::uint32_t kBlockedText = 45203;
constexpr std::uint32_t kLevelsBackText = 45204;
constexpr std::uint32_t kUnlearnText = 45205;
constexpr std::uint32_t kCostText = 45214;

InventoryDialog_cl* Inventory() { return FindInGameDialog<InventoryDialog_cl>(); }

// Closes through the panel's toggle instead of calling Close on the dialog directly. Without a
// panel nothing happens.
void ClosePopup() {
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(SkillResetDialog_cl::kWindowIndex, nullptr);
}
}  // namespace SkillResetPopup

std::span<const UICallbackEntry> SkillResetDialog_cl::CallbackTable() {
    using D = SkillResetDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCashSkillInitializePopup"),
        UICallback<&D::onClickCashSkillInitializeConfirmBtn>("onClickCashSkillInitializeConfirmBtn", "*"),
        UICallback<&D::onClickCashSkillInitializeCancleBtn>("onClickCashSkillInitializeCancleBtn", "*"),
        UICallback<&D::onNoEffect>("onOverCashSkillInitializeList", "*"),
        UICallback<&D::onNoEffect>("onOutCashSkillInitializeList", "*"),
        UICallback<&D::onClickCashSkillInitializeList>("onClickCashSkillInitializeList", "n"),
    };
    return kTable;
}

void SkillResetDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kRootName);
}

void SkillResetDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
}

void SkillResetDialog_cl::Open(void* openData) {
    namespace R = SkillResetPopup;
    InGameWindow_cl::Open(openData);
    // The fixed texts are sent on the first opening only; the state bit remembers that for later
    // ones.
    if (!(m_dwState & eDialogState_Initialized)) {
        const std::wstring texts[] = {GetUITextW(R::kTitleText), GetUITextW(R::kSecondText), GetUITextW(R::kThirdText)};
        InvokeRoot("SetText", {texts[0].c_str(), texts[1].c_str(), texts[2].c_str()});
        m_dwState |= eDialogState_Initialized;
    }
    m_iSelectedKey = 0;
    // Must run before the new ticket is stored, because it clears the mark by the old ticket's
    // item id and then resets all ticket fields.
    _ReleaseTicket();
    // The data names the ticket's place; the slot must hold an item with a
    // table row.
    const STItemPos opening = m_OpeningTicket;
    // The caller's data wins over the position stored in the dialog. With neither, the pointer
    // stays null and the popup closes below.
    const auto* where = openData ? static_cast<const STItemPos*>(openData) : m_bOpeningTicket ? &opening : nullptr;
    // The stored position serves one opening only, even when openData was used instead.
    m_bOpeningTicket = false;
    InventoryDialog_cl* inventory = R::Inventory();
    const STItemInfo* item = where && inventory ? inventory->FindSlot(where->invenType, where->slotPos) : nullptr;
    if (!item || item->itemId == STItemInfo::kNoItem || !CTableManager::FindItem(item->itemId)) {
        R::ClosePopup();
        return;
    }
    m_bTicket = true;
    m_uTicketItemId = static_cast<std::uint32_t>(item->itemId);
    // The serial identifies this very item, so Confirm can still find it after it has moved to
    // another slot.
    m_i64TicketSerial = item->serial;
    m_TicketPos = *where;
    // State 1 is set by item id, not by slot; _ReleaseTicket sets it back to 0 with the same id.
    inventory->SetItemSlotState(m_uTicketItemId, 1);
    InvokeRoot("SetListClear");
    BuildResetList();
    FillList();
}

void SkillResetDialog_cl::Close() {
    InGameWindow_cl::Close();
    _ReleaseTicket();
}

// Can be called at any time: without a held ticket it leaves the inventory alone and only resets
// the fields. The flag must be read before it is cleared.
void SkillResetDialog_cl::_ReleaseTicket() {
    if (m_bTicket)
        if (InventoryDialog_cl* inventory = SkillResetPopup::Inventory()) inventory->SetItemSlotState(m_uTicketItemId, 0);
    m_bTicket = false;
    m_uTicketItemId = 0;
    m_i64TicketSerial = -1;
    m_TicketPos = STItemPos{};
}

// Rebuilds the map from the learned slots of the current set. Kind 0 can be reset, while the other
// kinds are shown as blocked. A plain skill gives one entry; a skill with a branch gives two, the
// branch as resettable and the skill under it with kind 1. If the player, the character row or the
// skill set is missing, the map stays empty.
void SkillResetDialog_cl::BuildResetList() {
    namespace R = SkillResetPopup;
    m_Entries.clear();
    const CMyPlayer* me = GetMyPlayer();
    const TB_CHARACTER_INFO* info = me ? me->GetCharacterInfoRow() : nullptr;
    if (!info) return;
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set) return;
    std::vector<std::uint32_t> prerequisites;
    for (int i = 0; i < kSkillSlots; ++i) {
        const SkillSlotRecord& slot = set->divide[i];
        if (slot.level == 0) continue;
        // A slot whose skill has no row is not listed (a script row of id 0
        // gives it no divide id, level or cost to show).
        const TB_SKILL* row = CTableManager::FindSkill(slot.skillId);
        if (!row || !CTableManager::FindSkillScript(row->scriptId)) continue;
        const std::uint16_t scriptId = row->scriptId;
        Entry skill{scriptId, i, 0, row->divideId, 0, row->level, 0};
        // Only collected here, since the required skill may sit in a later slot and not be in the
        // map yet.
        if (row->requiredDivideId != 0) prerequisites.push_back(row->requiredDivideId);
        if (slot.divergence != 0) {
            skill.kind = 1;
            const TB_DIVERGENCE* branch = CTableManager::FindDivergence(slot.divergence);
            // A branch without its row or script drops the whole slot, including the entry of the
            // skill under it.
            if (!branch || !CTableManager::FindSkillScript(branch->scriptId)) continue;
            // The offset moves branch keys away from the plain divide ids that share this map. The
            // sum is made in 64 bits so that a large group id can't wrap before the range test.
            const std::int64_t key = static_cast<std::int64_t>(branch->groupId) + kBranchKeyBase;
            if (key > INT32_MAX) {
                CDebugLog::ShowLog(1, "SkillResetDialog_cl::BuildResetList>> branch group %u out of range",
                                   static_cast<unsigned>(branch->groupId));
                continue;
            }
            // The branch entry keeps the divide id of its skill beside its own divergence id,
            // because the reset request needs both. Script, level and cost come from the branch
            // row.
            m_Entries[static_cast<std::int32_t>(key)] = Entry{branch->scriptId, i + kBranchKeyBase, 0,
                                                               skill.divideId, slot.divergence,
                                                               branch->level, branch->pointCost};
        } else {
            skill.kind = R::IsClassSkill(*info, row->key) ? 2 : 0;
        }
        skill.pointCost = row->pointCost;
        if (skill.divideId > INT32_MAX) continue;
        // Keyed by divide id, so if two slots share one, the later slot replaces the earlier
        // entry.
        m_Entries[static_cast<std::int32_t>(skill.divideId)] = skill;
    }
    // Runs once all slots are in the map. A skill that another learned skill requires may lose
    // levels but not its last one: at level 3 it gets kind 0, at level 1 it gets kind 1. Ids that
    // aren't in the map are ignored.
    for (std::uint32_t id : prerequisites) {
        if (id > INT32_MAX) continue;
        const auto it = m_Entries.find(static_cast<std::int32_t>(id));
        if (it != m_Entries.end()) it->second.kind = it->second.level > 1 ? 0 : 1;
    }
}

void SkillResetDialog_cl::FillList() {
    namespace R = SkillResetPopup;
    for (const auto& [key, entry] : m_Entries) {
        const TB_SKILL_SCRIPT* script = CTableManager::FindSkillScript(entry.scriptId);
        if (!script) continue;
        const std::wstring level = std::to_wstring(entry.level);
        const std::wstring name = FormatUITextW(R::kNameText, {script->markedText.c_str(), level.c_str()});
        const std::wstring icon = script->iconName + L".png";
        const std::wstring cost = std::to_wstring(entry.pointCost);
        // A cost of zero leaves this text empty instead of showing a zero.
        const std::wstring extra = entry.pointCost != 0 ? FormatUITextW(R::kCostText, {cost.c_str()}) : std::wstring();
        std::wstring state;
        if (entry.kind != 0) {
            state = GetUITextW(R::kBlockedText);
        } else {
            // An entry at level 3 shows the levels-back text with 2, and one at level 1 shows the
            // unlearn text.
            const std::wstring detail = entry.level <= 1 ? GetUITextW(R::kUnlearnText)
                                                         : FormatUITextNumberW(R::kLevelsBackText, entry.level - 1);
            state = FormatUITextStringW(R::kResettableText, detail.c_str());
        }
        // The key travels as a double, which holds every 32-bit integer exactly, so the click
        // returns the same key.
        InvokeRoot("SetList", {name.c_str(), state.c_str(), extra.c_str(), icon.c_str(), static_cast<double>(key)});
    }
}

bool SkillResetDialog_cl::Confirm() {
    // Key 0 means that nothing is selected; Open resets the selection to it.
    if (m_iSelectedKey == 0 || !m_bTicket) return false;
    const auto it = m_Entries.find(m_iSelectedKey);
    // The click handler stores whatever key the movie sends, so blocked and unknown entries are
    // turned away here.
    if (it == m_Entries.end() || it->second.kind != 0) return false;
    // The ticket may have moved or gone since the popup opened.
    InventoryDialog_cl* inventory = SkillResetPopup::Inventory();
    int bag = 0;
    int slot = 0;
    if (!inventory || !inventory->FindSerial(m_i64TicketSerial, bag, slot)) {
        CDebugLog::ShowLog(1, "SkillResetDialog_cl::Confirm>> the ticket (item %u) is no longer in the inventory",
                           static_cast<unsigned>(m_uTicketItemId));
        return false;
    }
    // Takes the place found just now, because the request must name the ticket's present slot and
    // not the one from the opening.
    m_TicketPos = STItemPos{static_cast<std::uint8_t>(bag), static_cast<std::uint16_t>(slot)};
    const auto set = static_cast<std::uint8_t>(CMySkillList::GetInstance().GetCurrentSkillSet());
    // The divergence id is 0 for a plain skill and set for a branch, which tells the two kinds of
    // reset apart. The result is that of the send call; the popup stays open and its entries are
    // not changed here.
    return CPacketParser::GetInstance().GetSocket().SendSkillReset(it->second.divideId, it->second.divergenceId,
                                                                  m_TicketPos, set);
}

void SkillResetDialog_cl::Cancel() { SkillResetPopup::ClosePopup(); }

ScaleformListenerResult_t* SkillResetDialog_cl::onClickCashSkillInitializeConfirmBtn(VOnExternalInterfaceCall*) {
    (void)Confirm();
    return nullptr;
}

ScaleformListenerResult_t* SkillResetDialog_cl::onClickCashSkillInitializeCancleBtn(VOnExternalInterfaceCall*) {
    Cancel();
    return nullptr;
}

ScaleformListenerResult_t* SkillResetDialog_cl::onClickCashSkillInitializeList(VOnExternalInterfaceCall* call) {
    // Only remembers the key; nothing is checked or sent until the confirm button is pressed.
    m_iSelectedKey = UIArgInt(call, 0);
    return nullptr;
}

// Shared by the hover-in and hover-out callbacks of the list, which need no reaction.
ScaleformListenerResult_t* SkillResetDialog_cl::onNoEffect(VOnExternalInterfaceCall*) { return nullptr; }
