// The soul-stone window's three tabs: the upgrade (materials, cost and the
// blocking text, the effect, the 9-byte request, the result display), the
// extraction (result list, the confirmation, the 10-byte request, the result
// list and its Escape) and the exchange (list, the chosen row's options, the
// confirmation and the request).
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "Manager/CMySocketManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_FRAGMENT_EXCHANGE.h"
#include "Table/Rows/TB_FRAGMENT_EXTRACTION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_SOULSTONE_LEVELUP.h"
#include "UI/Dialog/Craft/SocketItemFields.h"
#include "UI/Dialog/Craft/SocketDialog_cl.h"
#include "UI/Dialog/Craft/SoulStoneManagementDialog_cl.h"
#include "UI/Dialog/Craft/UpgradeDialogText.h"
#include "UI/Dialog/Hud/UpgradeResultUI_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformManager.h"

namespace SoulStoneTabs {

using Value = Scaleform::GFx::Value;

// The money text also serves the extraction tab. The other two are given only by
// GetUpgradeBlockText.
constexpr std::uint32_t kMaterialShortText = 48443;
constexpr std::uint32_t kMoneyShortText = 48444;
constexpr std::uint32_t kMaxLevelText = 48445;
constexpr std::uint32_t kQuantityText = 48427;
// Box 831 asks when the extraction option is set and box 832 when it is not. The same option later
// travels in the request's last byte.
constexpr int kExtractOptionBox = 831;
constexpr int kExtractPlainBox = 832;
constexpr int kExtractResultMessage = 833;
constexpr int kExchangeBox = 830;
constexpr int kStoneResultKind = 4;
constexpr int kMaterials = 5;
constexpr int kResults = 5;
constexpr int kOptions = 6;
// Marks the answer's separate item in the extraction result list; the ordinary entries carry their
// own bonus number from the server.
constexpr int kSubItemBonus = 4;
constexpr std::uint8_t kUnmatchedSocket = 255;


const TB_SOULSTONE_LEVELUP* FindLevelUp(std::uint32_t id) {
    return CTableManager::GetTable<TB_SOULSTONE_LEVELUP>().Find(id);
}
const TB_FRAGMENT_EXTRACTION* FindExtraction(std::uint32_t id) {
    return CTableManager::GetTable<TB_FRAGMENT_EXTRACTION>().Find(id);
}
const TB_FRAGMENT_EXCHANGE* FindExchange(std::uint32_t id) { return CTableManager::FindFragmentExchange(id); }

// Without a player the money counts as 0, so only a cost of 0 or less is covered.
std::int64_t MyMoney() {
    const CMyPlayer* me = GetMyPlayer();
    return me ? me->GetMoney() : 0;
}
// Money that covers the cost: equal is enough.
bool Covers(std::int64_t money, std::int64_t cost) { return money >= cost; }

std::wstring NameOf(const TB_ITEM* row) {
    const TB_ITEM_SCRIPT* script = UpgradeText::Script(row);
    return script ? script->markedText : std::wstring();
}
// A missing row gives grade 1, so a stone with no next item still sends the movie a number.
int GradeOf(const TB_ITEM* row) { return row ? row->grade : 1; }

// Null when the panel, its movie instance or the GFx movie is missing. List builders test it
// before creating values, since arrays and objects are made by the movie.
Scaleform::GFx::Movie* Movie() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}
// An object with the icon and grade frame of an item that has both rows.
bool ItemObject(Scaleform::GFx::Movie& movie, const TB_ITEM& row, Value& object) {
    const TB_ITEM_SCRIPT* script = UpgradeText::Script(&row);
    // Tested before the object is created, so on false the caller's value is still unset and the
    // item is left out of the list.
    if (!script) return false;
    movie.CreateObject(&object);
    object.SetMember("sIconPath", UpgradeText::IconW(*script).c_str());
    object.SetMember("sGradePath", UpgradeText::GradeFrame(row).c_str());
    return true;
}

MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

}  // namespace SoulStoneTabs

// ---- Upgrade -----------------------------------------------------------------------------

std::uint32_t SoulStoneManagementDialog_cl::GetUpgradeBlockText(std::uint32_t stoneId) const {
    namespace T = SoulStoneTabs;
    InventoryDialog_cl* inventory = _Inventory();
    const TB_SOULSTONE_LEVELUP* row = T::FindLevelUp(stoneId);
    // 0 also comes back when the stone has no upgrade row or there is no inventory, so 0 alone
    // does not prove that an upgrade exists.
    if (!inventory || !row) return 0;
    for (int i = 0; i < T::kMaterials; ++i) {
        const std::uint32_t id = row->materialItemIds[i];
        // Unused material places and items without a script row do not block. The material list
        // leaves out items without a script too, so a material the player cannot see is not
        // reported as short.
        if (id == 0 || !UpgradeText::Script(UpgradeText::Item(id))) continue;
        if (static_cast<std::uint32_t>(inventory->GetItemCount(id)) < row->materialCounts[i]) return T::kMaterialShortText;
    }
    // The first failed test decides the text: a stone at level 10 of 10 whose row costs more than
    // the player has reports the money, not the level.
    if (!T::Covers(inventory->GetMoney(), row->moneyCost)) return T::kMoneyShortText;
    if (row->level == row->maxLevel) return T::kMaxLevelText;
    return 0;
}

// Runs once OnMoveItemIcon has filled the work slot. A stone without an upgrade row sends nothing,
// so the tab stays as RefreshTab or the last choice left it.
void SoulStoneManagementDialog_cl::_RefreshUpgradeInfo() {
    namespace T = SoulStoneTabs;
    const std::uint32_t stoneId = m_WorkSlot.GetItemId();
    const TB_ITEM* stone = UpgradeText::Item(stoneId);
    const TB_SOULSTONE_LEVELUP* row = T::FindLevelUp(stoneId);
    if (!stone || !row) return;
    const TB_ITEM* next = UpgradeText::Item(row->nextItemId);
    const bool enough = GetMyPlayer() && T::Covers(T::MyMoney(), row->moneyCost);
    const std::uint32_t block = GetUpgradeBlockText(stoneId);
    InventoryDialog_cl* inventory = _Inventory();
    Scaleform::GFx::Movie* movie = T::Movie();
    // Only the material list needs the inventory and the movie object; the levels, names and cost
    // below are sent either way.
    if (inventory && movie) {
        T::Value list;
        movie->CreateArray(&list);
        for (int i = 0; i < T::kMaterials; ++i) {
            const TB_ITEM* material = UpgradeText::Item(row->materialItemIds[i]);
            T::Value object;
            if (!material || !T::ItemObject(*movie, *material, object)) continue;
            object.SetMember("nOwnNum", inventory->GetItemCount(material->key));
            object.SetMember("nNeedNum", static_cast<int>(row->materialCounts[i]));
            // Sent as a double, which holds every 32-bit unsigned id exactly, where an int would
            // turn the upper half negative. The number comes back through onOverItem as an item
            // id.
            object.SetMember("id", static_cast<double>(material->key));
            list.PushBack(object);
        }
        InvokeRoot("SetSoulStoneUpgradeMaterialInfo", {list});
    }
    // Two separate results go out: whether nothing blocks the upgrade, with the reason as text,
    // and whether the player's money alone covers the cost.
    InvokeRoot("SetSoulStoneUpgradeInfo",
               {static_cast<int>(row->level), static_cast<int>(row->maxLevel), T::NameOf(stone),
                T::NameOf(next), static_cast<int>(row->moneyCost), block == 0,
                block ? GetUITextW(block) : std::wstring(), enough, T::GradeOf(stone), T::GradeOf(next)});
}

// Starts only the effect. The request is built in OnEndSoulStoneUpgradeEffect when the movie
// reports the end, and until then m_bBusy keeps OnMoveItemIcon from changing the stone.
void SoulStoneManagementDialog_cl::OnClickSoulStoneUpgrade() {
    if (!m_WorkSlot.HasItemData() || m_nSelectedKey == 0) return;
    _LockCursor(true);
    InvokeRoot("StartSoulStoneUpgradeEffect");
    m_bBusy = true;
}

// Walks the sockets and numbers the shown stones as the slot map did until the number matches the
// key. For key 21, piece 2 with a hidden stone in socket 0 and shown ones in sockets 1 and 2:
// socket 0 is skipped, socket 1 is key 20, socket 2 is key 21, so the result is 2.
int SoulStoneManagementDialog_cl::GetSocketIndex(int key) const {
    const int piece = _GetPieceIndex(key) + 1;
    const VUserInterfaceItem* slot = _Piece(piece);
    const auto* sockets = slot ? CMySocketManager::GetInstance().FindItemSockets(slot->GetItemData().serial) : nullptr;
    // The piece is looked up now, so one taken off since the stone was chosen gives -1.
    if (!sockets) return -1;
    int n = 0;
    for (int p = 0; p < CMySocketManager::kSockets; ++p) {
        // The same rule as the slot map's: a stone of another category
        // counted here would give a key the socket of a stone not shown.
        const STSocketRecord* record = CMySocketManager::FindSocket(sockets, p);
        if (!record || !_IsShownStone(record->gem)) continue;
        const int candidate = piece * 10 + n;
        if (candidate == key) return p;
        // The count moves on only while its key is in the slot map, so after the third stone it
        // stays at 3 and further stones match no valid key.
        if (m_SlotMap.count(candidate)) ++n;
    }
    return -1;
}

// On false none of the four outputs has been written, so the caller must not send the request.
bool SoulStoneManagementDialog_cl::_StoneSource(std::uint8_t& source, std::uint8_t& socket, std::uint8_t& list,
                                                std::uint16_t& position) const {
    if (m_nSelectedKey == kInventoryKey) {
        InventoryDialog_cl* inventory = _Inventory();
        // Found again by serial, so the request carries the place where the stone lies now, even
        // if it was moved after being chosen.
        const VUserInterfaceItem* held = inventory ? inventory->FindSlotItemBySerial(m_WorkSlot.GetItemData().serial) : nullptr;
        if (!held) return false;
        source = 1, socket = 0;
        list = static_cast<std::uint8_t>(held->GetContainerKind());
        position = static_cast<std::uint16_t>(held->GetOwnerIndex());
        return true;
    }
    auto found = m_SlotMap.find(m_nSelectedKey);
    if (found == m_SlotMap.end()) return false;
    // An unmatched socket would go out as 255, which names no socket: the
    // request is not sent.
    const int index = GetSocketIndex(m_nSelectedKey);
    if (index < 0) return false;
    // For a socketed stone the request names the piece and the socket: key 21 goes out with list
    // 1, the gear position of piece 2 (6) and the socket GetSocketIndex found.
    source = 0;
    socket = static_cast<std::uint8_t>(index);
    list = 1;
    position = static_cast<std::uint16_t>(found->second.GetOwnerIndex());
    return true;
}

void SoulStoneManagementDialog_cl::OnEndSoulStoneUpgradeEffect() {
    // The NPC gone: the window closes as its close button would.
    if (!m_Npc.EndIfGone(kClassName, "upgrade request")) return;
    // An effect end that arrives after the work slot was emptied sends nothing.
    if (!m_WorkSlot.HasItemData() || m_nSelectedKey == 0) return;
    // Busy and cursor lock end before the request is built, so they are released whether or not it
    // can be sent.
    m_bBusy = false;
    _LockCursor(false);
    const CNpc* npc = m_Npc.Get();
    STSocketUpgradeRequest request;
    // The tests run left to right, so the request is filled only when the NPC and the inventory
    // are there.
    const bool ready = npc && _Inventory() &&
                       _StoneSource(request.bytes[0], request.bytes[1], request.bytes[2], request.value16);
    if (!ready) {
        CDebugLog::ShowLog(1, "SoulStoneManagementDialog_cl>> no upgrade request (npc %d, key %d)", npc ? 1 : 0,
                           m_nSelectedKey);
        // Empties the work slot and its details, so the player starts again from a new choice.
        RefreshTab(false, 0);
        return;
    }
    request.value = npc->GetID();
    SoulStoneTabs::Socket().send_eSUB_CMD_ITEM_SOCKET_UPGRADE(request);
}

void SoulStoneManagementDialog_cl::OnSocketUpgradeResult(bool success, bool flag, std::int64_t serial) {
    if (!success) return;
    ++m_iUpgradesShown;
    const VUserInterfaceItem* slot = nullptr;
    // An inventory stone is found by the serial from the answer. A socketed one has no serial of
    // its own to search by, so the map is rebuilt and the selected key read again, which gives the
    // stone after the upgrade.
    if (m_nSelectedKey == kInventoryKey) {
        InventoryDialog_cl* inventory = _Inventory();
        slot = inventory ? inventory->FindSlotItemBySerial(serial) : nullptr;
    } else {
        _RefreshEquipSlots();
        auto found = m_SlotMap.find(m_nSelectedKey);
        slot = found == m_SlotMap.end() ? nullptr : &found->second;
    }
    if (!slot || !slot->HasItemData()) return;
    const STItemInfo& data = slot->GetItemData();
    const TB_ITEM* row = UpgradeText::Item(static_cast<std::uint32_t>(data.itemId));
    const TB_ITEM_SCRIPT* script = UpgradeText::Script(row);
    InGamePanel_cl* panel = m_pInGamePanel ? m_pInGamePanel : GetInGamePanel();
    auto* display = panel ? panel->GetDialogAs<UpgradeResultUI_cl>(UpgradeResultUI_cl::kWindowIndex) : nullptr;
    // The counter has already gone up here: it counts successful answers, even when the display
    // cannot be shown.
    if (!script || !display) return;
    display->ShowItemResult(flag ? SoulStoneTabs::kStoneResultKind : 0, script, static_cast<std::uint64_t>(serial),
                            static_cast<std::uint8_t>(data.upgrade),
                            static_cast<std::uint8_t>(SoulStoneTabs::GradeOf(row)), data.valueC);
}

// ---- Extraction --------------------------------------------------------------------------

void SoulStoneManagementDialog_cl::_RefreshExtractionInfo() {
    namespace T = SoulStoneTabs;
    const std::uint32_t stoneId = m_WorkSlot.GetItemId();
    const TB_ITEM* stone = UpgradeText::Item(stoneId);
    const TB_FRAGMENT_EXTRACTION* row = T::FindExtraction(stoneId);
    const TB_ITEM* sub = row ? UpgradeText::Item(row->subItem) : nullptr;
    // The stone needs an item row, an extraction row and that row's extra item. If one is missing,
    // neither the result list nor the cost is sent.
    if (!stone || !row || !sub) return;
    if (Scaleform::GFx::Movie* movie = T::Movie()) {
        T::Value list;
        movie->CreateArray(&list);
        for (int i = 0; i < T::kResults; ++i) {
            // Result places without an item or script are left out, so the list can hold fewer
            // than five entries.
            const TB_ITEM* result = UpgradeText::Item(row->resultItems[i]);
            T::Value object;
            if (!result || !T::ItemObject(*movie, *result, object)) continue;
            object.SetMember("nQuantity", static_cast<int>(row->resultCounts[i]));
            object.SetMember("id", static_cast<double>(result->key));
            list.PushBack(object);
        }
        InvokeRoot("SetSoulStoneExtractionListInfo", {list});
    }
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory || !UpgradeText::Script(stone) || !UpgradeText::Script(sub)) return;
    // Two money readings are sent: the inventory's decides the warning text, the player's goes out
    // as the last argument.
    const bool covered = T::Covers(inventory->GetMoney(), row->cost);
    const bool enough = GetMyPlayer() && T::Covers(T::MyMoney(), row->cost);
    // The empty strings and zeros hold argument places this window does not fill; the movie reads
    // the cost and the flags by their position after them.
    InvokeRoot("SetSoulStoneExtractionInfo",
               {T::NameOf(stone), std::wstring(), std::wstring(), 0, 0, 0.0, static_cast<int>(row->cost), covered,
                covered ? std::wstring() : GetUITextW(T::kMoneyShortText), enough});
}

// The option is kept in a member because it is needed much later, after the box is answered and
// the effect has ended, when the request is built.
void SoulStoneManagementDialog_cl::OnClickSoulStoneExtraction(bool option) {
    m_bExtractionOption = option;
    if (!m_WorkSlot.HasItemData() || m_nSelectedKey == 0) return;
    const int id = option ? SoulStoneTabs::kExtractOptionBox : SoulStoneTabs::kExtractPlainBox;
    const std::wstring name = SoulStoneTabs::NameOf(UpgradeText::Item(m_WorkSlot.GetItemId()));
    // The handler holds this window's pointer, so the window object must live as long as the box
    // can still be answered. The exchange box below holds only a copy of its request.
    if (MessageBoxDialog_cl* box = SoulStoneTabs::Box())
        box->ShowMessageBox(id, id, [this](int button) { _OnExtractionConfirm(button); }, name.c_str());
}

void SoulStoneManagementDialog_cl::_OnExtractionConfirm(int button) {
    // Button 0 confirms. Busy state and cursor lock begin only after it, so other answers have
    // nothing to undo and leave the stone chosen.
    if (button != 0) return;
    m_bBusy = true;
    _LockCursor(true);
    InvokeRoot("StartSoulStoneExtractionEffect");
}

// Follows the same order as the end of the upgrade effect: NPC, work slot, release of the locks,
// then the request.
void SoulStoneManagementDialog_cl::OnEndSoulStoneExtractionEffect() {
    if (!m_Npc.EndIfGone(kClassName, "extraction request")) return;
    if (!m_WorkSlot.HasItemData() || m_nSelectedKey == 0) return;
    m_bBusy = false;
    _LockCursor(false);
    const CNpc* npc = m_Npc.Get();
    STSocketExtractRequest request;
    // The source fields are filled inside this condition, so their order matters: the NPC and the
    // inventory are tested first, and a stone that can no longer be matched stops the request.
    if (!npc || !_Inventory() ||
        !_StoneSource(request.bytes[0], request.bytes[1], request.bytes[2], request.value16)) {
        CDebugLog::ShowLog(1, "SoulStoneManagementDialog_cl>> no extraction request (npc %d, key %d)", npc ? 1 : 0,
                           m_nSelectedKey);
        RefreshTab(false, 0);
        return;
    }
    // For a socketed stone the socket window is given the serial of the piece that holds it: key
    // 32 leads to piece key 3. This is done before sending, so it is in place when the answer
    // arrives. An inventory stone has no piece and skips it.
    if (m_nSelectedKey != kInventoryKey) {
        InGamePanel_cl* panel = m_pInGamePanel ? m_pInGamePanel : GetInGamePanel();
        if (auto* socket = panel ? panel->GetDialogAs<SocketDialog_cl>(SocketDialog_cl::kWindowIndex) : nullptr) {
            auto piece = m_SlotMap.find(_GetPieceIndex(m_nSelectedKey) + 1);
            if (piece == m_SlotMap.end()) return;
            socket->SetSelectedSerial(piece->second.GetItemData().serial);
        }
    }
    request.value = npc->GetID();
    request.lastByte = m_bExtractionOption ? 1 : 0;
    SoulStoneTabs::Socket().send_eSUB_CMD_ITEM_SOCKET_EXTRACT(request);
}

void SoulStoneManagementDialog_cl::ShowExtractionResult(bool show, const STSocketExtractResult* answer) {
    namespace T = SoulStoneTabs;
    // Set before the other tests, because OnEscapeEvent relies on it alone. Hiding only clears the
    // flag and sends nothing to the movie.
    m_bExtractionResultShown = show;
    if (!show || !answer) return;
    ++m_iExtractionsShown;
    Scaleform::GFx::Movie* movie = T::Movie();
    if (!movie) return;
    T::Value list;
    movie->CreateArray(&list);
    const auto add = [&](std::uint32_t id, int count, int bonus) {
        const TB_ITEM* row = UpgradeText::Item(id);
        T::Value object;
        // Ids without an item or script row add no line, so such entries in the answer leave no
        // gap in the list.
        if (!row || !T::ItemObject(*movie, *row, object)) return;
        object.SetMember("nQuantity", count);
        object.SetMember("nBonusType", bonus);
        object.SetMember("id", static_cast<int>(id));
        list.PushBack(object);
    };
    for (const STSocketExtractEntry& entry : answer->entries) add(entry.value, entry.value16, entry.bytes[1]);
    // The answer's own item comes after the entries and always carries bonus type 4, while each
    // entry brings its type in its second byte.
    add(answer->value, answer->value16, T::kSubItemBonus);
    InvokeRoot("SetSoulStoneExtractionResult",
               {_MessageText(T::kExtractResultMessage, 1), list});
}

// The first Escape is used up by dismissing the extraction result and returns true. With no result
// marked as shown it returns false and changes nothing.
bool SoulStoneManagementDialog_cl::OnEscapeEvent() {
    if (!m_bExtractionResultShown) return false;
    ShowExtractionResult(false, nullptr);
    return true;
}

// ---- Exchange ----------------------------------------------------------------------------

void SoulStoneManagementDialog_cl::SetSoulStoneExchangeList() {
    namespace T = SoulStoneTabs;
    InventoryDialog_cl* inventory = _Inventory();
    Scaleform::GFx::Movie* movie = T::Movie();
    if (!inventory || !movie) return;
    T::Value list;
    movie->CreateArray(&list);
    // Goes through the whole table in its own order and leaves out rows whose result item cannot
    // be drawn.
    for (const TB_FRAGMENT_EXCHANGE& row : CTableManager::GetTable<TB_FRAGMENT_EXCHANGE>()) {
        const TB_ITEM* result = UpgradeText::Item(row.resultItem);
        T::Value object;
        if (!result || !T::ItemObject(*movie, *result, object)) continue;
        object.SetMember("sItemName", T::NameOf(result).c_str());
        object.SetMember("nGrade", T::GradeOf(result));
        object.SetMember("sQuantity", GetUITextW(T::kQuantityText).c_str());
        // This is how many of the result item the player already owns, not how many an exchange
        // gives.
        object.SetMember("nQuantity", inventory->GetItemCount(result->key));
        // The exchange row's key, not the item's. It is the number that
        // onClickSoulStoneExchangeList and the tooltip lookup expect back.
        object.SetMember("id", static_cast<double>(row.key));
        list.PushBack(object);
    }
    InvokeRoot("SetSoulStoneExchangeList", {list});
}

// Called for a new choice and again by RefreshTab, so the owned amounts, limits and money are
// worked out afresh each time. An id of 0 means no row is chosen and sends nothing.
void SoulStoneManagementDialog_cl::SetSoulStoneExchangeItemInfo(std::uint32_t id) {
    namespace T = SoulStoneTabs;
    InventoryDialog_cl* inventory = _Inventory();
    const TB_FRAGMENT_EXCHANGE* row = id ? T::FindExchange(id) : nullptr;
    const TB_ITEM* result = row ? UpgradeText::Item(row->resultItem) : nullptr;
    const TB_ITEM_SCRIPT* resultScript = UpgradeText::Script(result);
    Scaleform::GFx::Movie* movie = T::Movie();
    if (!inventory || !resultScript || !movie) return;
    T::Value list;
    movie->CreateArray(&list);
    for (int i = 0; i < T::kOptions; ++i) {
        const TB_ITEM* material = UpgradeText::Item(row->materialItems[i]);
        T::Value object;
        if (!material || !T::ItemObject(*movie, *material, object)) continue;
        const int owned = inventory->GetItemCount(material->key);
        const auto needed = static_cast<int>(row->materialCounts[i]);
        object.SetMember("sItemName", T::NameOf(material).c_str());
        object.SetMember("nGrade", T::GradeOf(material));
        object.SetMember("nOwnNum", owned);
        object.SetMember("nNeedNum", needed);
        // How many exchanges the owned material allows, rounded down: 25 owned with 10 needed
        // gives 2. The test for 0 needed also keeps the division valid.
        object.SetMember("nMaxNum", owned > 0 && needed != 0 ? owned / needed : 0);
        object.SetMember("nNeedZeny", static_cast<int>(row->materialMoney[i]));
        // The option's place in the row, not in the list. If only options 0 and 2 have materials,
        // the list has two entries with ids 0 and 2, and the id still picks the right material
        // when it comes back.
        object.SetMember("id", i);
        list.PushBack(object);
    }
    InvokeRoot("SetSoulStoneExchangeItemInfo",
               {T::NameOf(result), UpgradeText::IconW(*resultScript), UpgradeText::GradeFrame(*result),
                T::GradeOf(result), static_cast<double>(id), static_cast<double>(T::MyMoney()), list});
}

void SoulStoneManagementDialog_cl::OnClickSoulStoneExchangeList(int id) {
    // Negative ids are refused before the cast, which would turn -1 into 4294967295.
    if (m_nTab != kExchangePage || id < 0) return;
    const auto chosen = static_cast<std::uint32_t>(id);
    // A second click on the same row does nothing; fresh amounts for it come through RefreshTab.
    if (chosen == m_nExchangeId) return;
    m_nExchangeId = chosen;
    SetSoulStoneExchangeItemInfo(chosen);
}

void SoulStoneManagementDialog_cl::OnClickSoulStoneExchange(int id, int option, int count) {
    namespace T = SoulStoneTabs;
    if (!m_Npc.EndIfGone(kClassName, "exchange") || m_nTab != kExchangePage || id <= 0) return;
    const CNpc* npc = m_Npc.Get();
    if (!npc) return;
    // The count goes out as one byte: a count the byte cannot carry is
    // refused before the box, so the server never gets another count than
    // the one confirmed.
    if (count < 1 || count > 255) return;
    const TB_FRAGMENT_EXCHANGE* row = T::FindExchange(static_cast<std::uint32_t>(id));
    if (!row) return;
    std::wstring materialText;
    // An option outside 0-5 leaves the material text empty, and the test below then ends the call
    // before a request is made.
    if (option >= 0 && option < T::kOptions) {
        const TB_ITEM* material = UpgradeText::Item(row->materialItems[option]);
        if (UpgradeText::Script(material))
            materialText = T::NameOf(material) + L" " +
                           std::to_wstring(static_cast<std::uint64_t>(row->materialCounts[option]) *
                                           static_cast<std::uint64_t>(count));
    }
    std::wstring resultText;
    const TB_ITEM* result = UpgradeText::Item(row->resultItem);
    // Each exchange gives one result item, so the count itself is the shown amount.
    if (UpgradeText::Script(result)) resultText = T::NameOf(result) + L" " + std::to_wstring(count);
    // The empty texts double as the validity test: no usable material in this option, or no usable
    // result item, means no box and no request.
    if (materialText.empty() || resultText.empty()) return;
    // The request is complete before the box opens and is captured by value. What the player
    // confirms is what goes out, even if another row is chosen or the window closes meanwhile.
    STTwoU32TwoU8 request;
    request.first = npc->GetID();
    request.second = static_cast<std::uint32_t>(id);
    request.third = static_cast<std::uint8_t>(count);
    // Within 0-5 here, since another option would have left the material text empty.
    request.fourth = static_cast<std::uint8_t>(option);
    if (MessageBoxDialog_cl* box = T::Box())
        box->ShowMessageBox(T::kExchangeBox, T::kExchangeBox,
                            [request](int button) {
                                if (button != 0) return;
                                // Also after the window closed, but not once the NPC has left.
                                if (NpcFunctionLink::HasGone(request.first)) {
                                    CDebugLog::ShowLog(1, "SoulStoneManagementDialog_cl>> exchange: NPC %u has gone",
                                                       static_cast<unsigned>(request.first));
                                    return;
                                }
                                SoulStoneTabs::Socket().send_eSUB_CMD_ITEM_SOCKET_EXCHANGE(request);
                            },
                            materialText.c_str(), resultText.c_str());
}

const TB_ITEM* SoulStoneManagementDialog_cl::SoulStoneExchangeTooltipRow(int n) const {
    // Numbers 1-5 can be an exchange id or an option, and the exchange id wins. If n is 2 and
    // there is no exchange row 2, it falls through to the third material of the chosen row. 0 can
    // only be an option.
    if (n > 0)
        if (const TB_FRAGMENT_EXCHANGE* row = SoulStoneTabs::FindExchange(static_cast<std::uint32_t>(n)))
            return UpgradeText::Item(row->resultItem);
    if (n < 0 || n >= SoulStoneTabs::kOptions) return nullptr;
    // Options belong to the chosen row, so before a row is chosen there is no material to show.
    const TB_FRAGMENT_EXCHANGE* chosen = m_nExchangeId ? SoulStoneTabs::FindExchange(m_nExchangeId) : nullptr;
    return chosen ? UpgradeText::Item(chosen->materialItems[n]) : nullptr;
}

// ---- Movie callbacks ---------------------------------------------------------------------

ScaleformListenerResult_t* SoulStoneManagementDialog_cl::onClickSoulStoneUpgrade(VOnExternalInterfaceCall*) {
    OnClickSoulStoneUpgrade();
    return nullptr;
}
// The movie's report that the effect has ended is what sends the upgrade request. If the movie
// never reports it, the window stays busy until a tab redraw or a close.
ScaleformListenerResult_t* SoulStoneManagementDialog_cl::EndSoulStoneUpgradeEffect(VOnExternalInterfaceCall*) {
    OnEndSoulStoneUpgradeEffect();
    return nullptr;
}
ScaleformListenerResult_t* SoulStoneManagementDialog_cl::onClickSoulStoneExtraction(VOnExternalInterfaceCall* call) {
    OnClickSoulStoneExtraction(UIArgBool(call, 0));
    return nullptr;
}
// The extraction's counterpart: the request leaves here, after the confirmation box and the
// effect.
ScaleformListenerResult_t* SoulStoneManagementDialog_cl::EndSoulStoneExtractionEffect(VOnExternalInterfaceCall*) {
    OnEndSoulStoneExtractionEffect();
    return nullptr;
}
ScaleformListenerResult_t* SoulStoneManagementDialog_cl::onClickSoulStoneExchangeList(VOnExternalInterfaceCall* call) {
    OnClickSoulStoneExchangeList(UIArgInt(call, 0));
    return nullptr;
}
// The movie passes exchange id, option number and count in this order. They are checked in
// OnClickSoulStoneExchange, not here.
ScaleformListenerResult_t* SoulStoneManagementDialog_cl::onClickSoulStoneExchange(VOnExternalInterfaceCall* call) {
    OnClickSoulStoneExchange(UIArgInt(call, 0), UIArgInt(call, 1), UIArgInt(call, 2));
    return nullptr;
}
