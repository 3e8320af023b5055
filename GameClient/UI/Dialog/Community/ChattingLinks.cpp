// ChattingDialog_cl: the item links of the lines (registry, placing in the
// text) and the linked item's tooltip.
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHATTINGFILTER.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/UITextCase.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CChatCommandManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CMyBroachManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "Table/Rows/TB_EMOTICON.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_VOICERING.h"
#include "UI/Dialog/Hud/HelpDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Time.h"

namespace {
// The equipment window, whose worn piece a linked item is compared with.
constexpr int kChatEquipmentWindow = 1;
}  // namespace
// ---- Item links ---------------------------------------------------------------------------

void ChattingDialog_cl::RegisterLink(const std::wstring& text, std::uint8_t type, const STItemInfo& item,
                                     const LinkSockets* sockets, const STItemBroachInfo* broach,
                                     const LinkPackage* repackage, bool tellMovie) {
    // Links are keyed by the item's serial. A serial already in the cache is refreshed in its own
    // slot, while a new one takes the slot at m_iLinkCursor and overwrites what stood there.
    // FindLink does not match 0, so an item with serial 0 takes a new slot at each call.
    const std::uint64_t id = static_cast<std::uint64_t>(item.serial);
    // FindLink is const and hands back a const pointer, but the slot belongs to this non-const
    // object's own cache, so writing through the cast is allowed.
    ChatLink* slot = const_cast<ChatLink*>(FindLink(id));
    const bool isNew = slot == nullptr;
    if (isNew) slot = &m_LinkCache[m_iLinkCursor];
    slot->type = type;
    slot->id = id;
    slot->item = item;
    // The slot may still hold the sockets of an earlier registration, so the list is emptied even
    // when no sockets are given.
    slot->sockets.clear();
    if (sockets)
        for (const auto& [index, socket] : *sockets) {
            STItemSocketInfo entry;
            entry.serial = static_cast<std::int64_t>(id);
            entry.socketValue = socket.gem;
            entry.socketCount = static_cast<std::uint8_t>(socket.slot);
            for (int i = 0; i < STSocketRecord::kOptions; ++i) entry.options[i] = socket.options[i];
            slot->sockets.push_back(entry);
        }
    if (broach) slot->broach = *broach;
    slot->repackage.clear();
    if (repackage && !repackage->contents.empty()) slot->repackage = repackage->contents;
    if (tellMovie) {
        const TB_ITEM* row = item.itemId >= 0 ? CTableManager::FindItem(item.itemId) : nullptr;
        const int grade = row ? row->grade : 0;
        // The id goes as text: a movie number is a double, exact only up to 2^53, and a 64-bit
        // serial can be larger. An item without a table row is still announced, with grade 0.
        InvokeRoot("addLink", {text, static_cast<int>(type), std::to_wstring(id), grade});
    }
    // The cursor moves only when a slot was taken, and wraps from kLinkCacheSize - 1 to 0.
    // Refreshing a known link therefore pushes no other link out.
    if (isNew) m_iLinkCursor = (m_iLinkCursor + 1) % kLinkCacheSize;
}

// The socket, brooch and package records are looked up by the item's serial. RegisterLink tests
// each of the three pointers, so a record that is not found may be passed on as null.
void ChattingDialog_cl::RegisterOwnItemLink(const std::wstring& text, const STItemInfo& item, bool tellMovie) {
    const std::int64_t serial = item.serial;
    RegisterLink(text, kItemLinkType, item, CMySocketManager::GetInstance().FindItemSockets(serial),
                 CMyBroachManager::GetInstance().FindBroach(serial),
                 CMyRePackageCostumeItemManager::GetInstance().FindItem(serial), tellMovie);
}

// The result points into m_LinkCache and describes this link only until RegisterLink reuses the
// slot. A caller that needs it longer must copy it.
const ChattingDialog_cl::ChatLink* ChattingDialog_cl::FindLink(std::uint64_t id) const {
    if (id == 0) return nullptr;
    for (const ChatLink& link : m_LinkCache)
        if (link.id == id) return &link;
    return nullptr;
}

// Finds each link's label in the text, in link order, and notes its start and length for
// RestoreLinkTexts. Each search begins behind the previous hit, so equal labels get places of
// their own: in "[A] [A]" the first is found at 0, the offset becomes 3, and the second is found
// at 4. A link whose label stands only before the offset stays unlocated.
void ChattingDialog_cl::LocateLinks(std::wstring_view text, int count, ChatLink* links) {
    std::size_t offset = 0;
    for (int i = 0; links && i < std::clamp(count, 0, kMaxLinks); ++i) {
        ChatLink& link = links[i];
        link.located = false;
        const std::wstring label = GetItemLinkTextW(link.item);
        if (label.empty()) continue;
        const std::size_t at = text.find(label, offset);
        // Start and size are stored in one byte each, so a label that begins past 255 or is longer
        // than 255 is left unlocated. The offset stays put, and the next link searches from the
        // same place.
        if (at == std::wstring_view::npos || at > 0xFF || label.size() > 0xFF) continue;
        link.start = static_cast<std::uint8_t>(at);
        link.size = static_cast<std::uint8_t>(label.size());
        link.located = true;
        offset = at + label.size();
    }
}

// Writes the labels back over the places LocateLinks noted, so it must run after it and on a text
// whose positions have not shifted. Links that were not located are left alone.
void ChattingDialog_cl::RestoreLinkTexts(std::wstring& text, int count, const ChatLink* links) {
    for (int i = 0; links && i < std::clamp(count, 0, kMaxLinks); ++i) {
        const ChatLink& link = links[i];
        if (!link.located) continue;
        const std::wstring label = GetItemLinkTextW(link.item);
        const std::size_t start = link.start;
        const std::size_t size = link.size;
        // Testing the start first keeps the subtraction from wrapping below zero. With 10
        // characters, start 8 and size 3, only 2 are left, so the link is skipped.
        if (label.empty() || start > text.size() || size > text.size() - start) continue;
        // The text keeps its length: a longer label is cut at size, a shorter one is filled up
        // with null characters.
        for (std::size_t k = 0; k < size; ++k) text[start + k] = k < label.size() ? label[k] : L'\0';
    }
}

// Item names must not trip the word filter, so the labels are taken out of a copy and only the
// rest is tested. This goes by label text, so LocateLinks need not have run.
bool ChattingDialog_cl::HasBadWordsOutsideLinks(std::wstring_view text, int count, const ChatLink* links) const {
    std::wstring rest(text);
    for (int i = 0; links && i < std::clamp(count, 0, kMaxLinks); ++i) {
        const std::wstring label = GetItemLinkTextW(links[i].item);
        if (!label.empty()) ReplaceAllW(rest, label, L"");
    }
    return FilterBadWords(rest);
}
// ===== linked item tooltip block =====
void ChattingDialog_cl::ShowLinkTooltip(bool show, const ChatLink* link) {
    InGamePanel_cl* panel = GetInGamePanel();
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip && panel) tooltip = panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip);
    if (!panel || !tooltip) return;
    // A pinned tooltip goes first in both cases: hiding ends here, and showing another link starts
    // from a closed one.
    if (tooltip->GetState() == ToolTip_cl::eTooltipState_PinnedItem) tooltip->RemoveTooltip(true);
    if (!show || !link) return;
    // The worn piece of the linked item's equipment slot is the comparison.
    const STItemInfo* worn = nullptr;
    // The way to the worn piece is item id, table row, classify row, equipment slot. If a step
    // finds nothing, worn stays null and the tooltip opens without a comparison.
    const TB_ITEM* row = link->item.itemId >= 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(link->item.itemId))
                                                : nullptr;
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(kChatEquipmentWindow);
    if (classify && equipment) worn = equipment->FindItemSlot(classify->equipSlot, false);
    VUserInterfaceItem compared;
    const bool hasCompared =
        worn && compared.Init(-1, -1, -1, *worn, VUserInterfaceItem::kDefaultContainer, true);
    // The link's own records: its sockets by slot, its brooch, its package.
    LinkSockets sockets;
    // RegisterLink flattened the sockets into a list; the tooltip takes them keyed by slot again.
    for (const STItemSocketInfo& socket : link->sockets) CMySocketManager::SetSocket(&sockets, &socket);
    LinkPackage package;
    package.serial = 0;
    package.contents = link->repackage;
    tooltip->ShowItemTooltipById(link->item, &sockets, &link->broach, hasCompared ? &compared : nullptr, nullptr,
                                 ToolTip_cl::eMode_Pinned, &package, 0, 0);
}
// ===== end of linked item tooltip block =====
