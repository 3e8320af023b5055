// Item use and what follows it (main 8): the use result's box or reward
// pop-up and the item's cool-down, the use seen on a character, the
// create-option buff, resealed packages, the name change's confirmation and
// the character's return to the server change, and the cash-shop
// appearances applied to characters. Each body is read whole before
// anything is applied; only the name change's answer sends a request.
#include <cstdint>
#include <string>
#include <vector>

#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CMyRePackageCostumeItemManager.h"
#include "Manager/CParty.h"
#include "Manager/CWeeklyMissionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/InventoryRecords.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/SmallCodecs.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_CREATEOPTION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/Dialog/Shop/NameChangeDialog_cl.h"
#include "UI/Dialog/Shop/PackageRandomBoxDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/InGame/InGameWindows.h"

namespace ItemUseHandlers {

// The use kinds the item-use answer treats apart.
constexpr std::uint8_t kUseKindNotice = 81;
constexpr std::uint8_t kUseKindMazeTicket = 85;
constexpr std::uint8_t kUseKindOptionMileage = 125;
constexpr std::uint8_t kUseKindMazeKey = 128;
// Each box number below is passed to ShowMessageBox twice, as its first and second arguments, so
// the handlers need a single constant per box.
constexpr int kNoticeBox = 52046;
constexpr int kMazeTicketBox = 18068;
constexpr int kMazeKeyBox = 52074;
constexpr std::uint32_t kOptionMileageText = 18261;
constexpr int kSystemLineType = 7;
constexpr int kSystemChannel = 4;
constexpr int kRewardLayout = 5;
constexpr int kResealBox = 55074;
constexpr int kNameChangeBox = 18070;

template <class T>
T* Window() {
    return InGameWindows::Dialog<T>(T::kWindowIndex);
}
MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// Either pointer can be null. classify is set only when item was found, so a non-null classify
// implies a non-null item, but not the other way round.
struct ItemRows {
    const TB_ITEM* item = nullptr;
    const TB_ITEM_CLASSIFY* classify = nullptr;
};
ItemRows FindItemRows(std::uint32_t itemId) {
    ItemRows rows;
    rows.item = CTableManager::FindItem(itemId);
    // The classify row is reached through the item row's classifyId, so an unknown item id yields
    // two nulls, and a known item whose classify row is missing yields just the item.
    rows.classify = rows.item ? CTableManager::FindItemClassify(rows.item->classifyId) : nullptr;
    return rows;
}
const TB_ITEM_SCRIPT* ScriptOf(const TB_ITEM* item) {
    return item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
}

// The use answer's maze rows (kinds 85 and 128): box 18068 names the maze and
// describes it, box 52074 names it.
void ShowMazeItemBox(const TB_ITEM& item, std::uint8_t useKind) {
    // For these use kinds the item's useValue is the key of the maze row, narrowed to 16 bits for
    // the lookup. Without a row there is no name to show, so neither the box nor the panel is
    // touched.
    const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(static_cast<std::uint16_t>(item.useValue));
    if (!maze) return;
    const std::wstring name = GetUITextW(maze->nameTextId);
    MessageBoxDialog_cl* box = Box();
    // The key kind ends here with the name alone. Whatever else the caller passes falls through to
    // the ticket box, which takes the description as a second text and also updates the
    // share-point notice.
    if (useKind == kUseKindMazeKey) {
        if (box) box->ShowMessageBox(kMazeKeyBox, kMazeKeyBox, nullptr, name.c_str());
        return;
    }
    const std::wstring description = GetUITextW(maze->detailTextId);
    if (box) box->ShowMessageBox(kMazeTicketBox, kMazeTicketBox, nullptr, name.c_str(), description.c_str());
    // Independent of the box: the notice is updated even when no message box is available, as long
    // as the panel is there and shows the share points.
    if (InGamePanel_cl* panel = GetInGamePanel(); panel && panel->IsSharePointShown())
        panel->UpdateSharePointNotice(true);
}

// Kind 125: the option-change mileage takes the reward's last value; the
// chat line names the second-to-last.
void ApplyOptionMileage(const STItemUseResult& reward) {
    // The balance is stored before the window refresh at the end, so a refresh that reads it from
    // the player finds the new amount. The player, the chat and the window are each optional, and
    // a missing one does not stop the others.
    if (CMyPlayer* me = GetMyPlayer())
        me->SetCashMileage(CMyPlayer::kOptionChangeMileage, static_cast<std::int32_t>(reward.secondValue));
    if (ChattingDialog_cl* chat = InGameWindows::Dialog<ChattingDialog_cl>(InGameWindowIndex::kChatting)) {
        const std::wstring value = std::to_wstring(reward.firstValue);
        chat->AddMessage(FormatUITextW(kOptionMileageText, {value.c_str()}), 0, nullptr, kSystemLineType,
                         kSystemChannel, nullptr, std::wstring(), 0, std::wstring());
    }
    // A closed window is left alone; the stored balance does not depend on it.
    if (auto* window = InGameWindows::Dialog<RandomOptionChangeDlg_cl>(); window && window->IsOpen()) window->RefreshMileage();
}

// The reward pop-up of a box or package: the item's name, the goods (the
// four amounts sign-extended) and the two titles, the items with their
// extras, the bonus item the seventh value names, shown as reward kind 5.
void ShowUseReward(const TB_ITEM_SCRIPT& script, const STItemUseResult& reward) {
    RewardPopupDialog_cl* popup = InGameWindows::Dialog<RewardPopupDialog_cl>();
    if (!popup) return;
    // The raw values are reinterpreted as signed 32-bit numbers, so 0xFFFFFFFF reaches the pop-up
    // as -1 and not as 4294967295.
    const auto value = [&reward](int i) { return static_cast<std::int32_t>(reward.values[i]); };
    // The pop-up is filled step by step: the item's name, the goods, the listed items, the bonus.
    // SetRewardList follows once everything has been added.
    popup->AddRewardLine(script.markedText, 0);
    popup->AddRewardGoods(value(0), value(1), value(2), value(3), value(4), value(5));
    for (const STRewardItem& item : reward.rewards)
        popup->AddRewardItem(static_cast<std::int32_t>(item.itemId), item.count, item.kind);
    // Zero in the seventh value means there is no bonus item, so no line is added for it.
    if (value(6) != 0) popup->AddBonusRewardItem(value(6));
    popup->SetRewardList(kRewardLayout);
}

// The party frames and the force list show a buff of one of their members.
void MirrorCreateOptionBuff(std::uint32_t moverId, std::uint16_t buffId, float seconds) {
    CParty& party = CParty::GetInstance();
    // Party and force are tested separately: a mover in both gets the buff shown in both, and one
    // in neither changes nothing here.
    if (party.IsPartyMember(moverId)) party.AddPartyUserBuff(moverId, buffId, seconds, 1);
    CForceMgr& force = CForceMgr::GetInstance();
    if (force.FindMember(moverId)) force.AddBuff(moverId, buffId, seconds, 1);
}

// Appearance parts: the four shown values (the override when set, else the
// base) and the face override. Keys 0 to 3 are the bases, 4 to 7 their
// overrides, 8 the face.
constexpr int kOverrideKey = 4;
constexpr int kFaceKey = 8;
// An override of 0 counts as not set. With base 12 and override 0 the part shows 12; with override
// 30 it shows 30. A stored override of 0 therefore always falls back to the base.
std::uint16_t ShownPart(const CPlayer& player, int part) {
    const std::uint16_t override = player.GetAppearanceKey(kOverrideKey + part);
    return override != 0 ? override : player.GetAppearanceKey(part);
}

// The fields are declared in the order they are read from the packet: the id, the four parts, then
// the face. The index into parts is also the part number that ShownPart and the override keys use.
struct AppearanceEquip {
    std::uint32_t objectId = 0;
    std::uint16_t parts[4] = {};  // hair style, hair colour, eye texture, skin colour
    std::uint16_t face = 0;
};
bool ReadAppearanceEquip(XPacket& packet, AppearanceEquip& out) {
    // The values are read into a local and copied to out only after the last read succeeds, so a
    // short packet leaves the caller's record as it was.
    AppearanceEquip body;
    if (!Wire::ReadValue(packet, body.objectId, "appearance equip id")) return false;
    for (std::uint16_t& part : body.parts)
        if (!Wire::ReadValue(packet, part, "appearance equip part")) return false;
    if (!Wire::ReadValue(packet, body.face, "appearance equip face")) return false;
    out = body;
    return true;
}

// Stores the five values as the player's overrides and applies them: hair
// style, face, hair colour, eye texture, skin colour.
void ApplyAppearance(CPlayer& player, const AppearanceEquip& body) {
    // Only the overrides and the face key are written; the base keys 0 to 3 stay as they are. A
    // part sent as 0 thus clears its override, and ShownPart then returns the base again.
    for (int part = 0; part < 4; ++part) player.SetAppearanceKey(kOverrideKey + part, body.parts[part]);
    player.SetAppearanceKey(kFaceKey, body.face);
    // The second argument is the part's customize slot, not its appearance key: the face goes to
    // slot 4 here although it is stored under key 8, while the other four use their part numbers 0
    // to 3.
    player.ChangeCustomizePart(body.parts[0], 0, false);
    player.ChangeCustomizePart(body.face, 4, false);
    player.ChangeCustomizePart(body.parts[1], 1, false);
    player.ChangeCustomizePart(body.parts[2], 2, false);
    player.ChangeCustomizePart(body.parts[3], 3, false);
}

}  // namespace ItemUseHandlers

// ---- Item use -------------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_ITEM_USE(XPacket& packet) {
    namespace U = ItemUseHandlers;
    STValueBody<std::uint32_t> item;
    STItemUseResult reward;
    STValueBody<std::uint64_t> stamp;
    // The three bodies follow one another in the packet, so the order of these reads must match
    // the sender's. The first failure stops the chain, and the handler then leaves without having
    // applied anything.
    const bool whole = HandlerBody::Read(packet, item, "receive_eSUB_CMD_ITEM_USE") &&
                       HandlerBody::Read(packet, reward, "receive_eSUB_CMD_ITEM_USE") &&
                       HandlerBody::Read(packet, stamp, "receive_eSUB_CMD_ITEM_USE");
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_USE");
    if (!whole) return;
    const U::ItemRows rows = U::FindItemRows(item.value);
    // Both rows are needed: classify selects the branch below, and the item row supplies the maze,
    // the script and the cool-down group.
    if (!rows.item || !rows.classify) return;
    const std::uint8_t useKind = rows.classify->useType;
    // The notice and the two maze kinds return from inside the switch and so get neither a reward
    // pop-up nor a cool-down. The other kinds go on to both.
    switch (useKind) {
        case U::kUseKindNotice:
            if (MessageBoxDialog_cl* box = U::Box()) box->ShowMessageBox(U::kNoticeBox, U::kNoticeBox, nullptr);
            return;
        case U::kUseKindMazeTicket:
        case U::kUseKindMazeKey: U::ShowMazeItemBox(*rows.item, useKind); return;
        // A break and not a return: after the mileage is stored, this kind still passes through
        // the pop-up and the cool-down below.
        case U::kUseKindOptionMileage: U::ApplyOptionMileage(reward); break;
        default: break;
    }
    // An item without a script row gets no pop-up, since its title comes from there; the cool-down
    // below is still handled.
    if (const TB_ITEM_SCRIPT* script = U::ScriptOf(rows.item)) U::ShowUseReward(*script, reward);
    // The stamp serves purely as a flag: zero means no cool-down is started, and any other value
    // starts it. The stamp itself is not passed on; the inventory gets the cool-down group and the
    // item id.
    if (ItemRules::HasCoolDown(*rows.item) && stamp.value != 0)
        if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>())
            inventory->StartGroupCoolTime(rows.item->coolDownGroup, item.value);
}

void PlayScene::receive_eSUB_CMD_ITEM_USE_COOLTIME(XPacket& packet) {
    namespace U = ItemUseHandlers;
    STValueBody<std::uint32_t> item;
    if (!HandlerBody::Read(packet, item, "receive_eSUB_CMD_ITEM_USE_COOLTIME")) return;
    // Unlike the item-use answer, this one carries no stamp, so the item row alone decides whether
    // the group cool-down starts.
    const TB_ITEM* row = CTableManager::FindItem(item.value);
    if (!row || !ItemRules::HasCoolDown(*row)) return;
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>())
        inventory->StartGroupCoolTime(row->coolDownGroup, item.value);
}

void PlayScene::receive_eSUB_CMD_ITEM_USE_BT(XPacket& packet) {
    namespace U = ItemUseHandlers;
    STValueBody<std::uint32_t> objectId;
    STValueBody<std::uint32_t> itemId;
    STValueBody<std::int16_t> slot;
    if (!HandlerBody::Read(packet, objectId, "receive_eSUB_CMD_ITEM_USE_BT") ||
        !HandlerBody::Read(packet, itemId, "receive_eSUB_CMD_ITEM_USE_BT") ||
        !HandlerBody::Read(packet, slot, "receive_eSUB_CMD_ITEM_USE_BT"))
        return;
    // The user may be any mover known to this client, not just the local player. If it is not
    // found, there is nothing to attach the effect to and the packet is dropped.
    CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(objectId.value) : nullptr;
    if (!mover) return;
    // The use effect: a tb_ResVFX row attached to the mover, any looping kind.
    if (const TB_ITEM* row = CTableManager::FindItem(itemId.value); row && row->useEffectId != 0)
        mover->CreateResVFX(row->useEffectId, 255, false, 0xFFFFFFFFu);
    // The effect above is shown for any mover, but the cool-down concerns the local player's own
    // inventory and must not start when somebody else uses an item.
    if (!mover->IsMyPlayer()) return;
    // The cool-down here is for one slot, not for a group. The packet carries only the slot
    // number, so the bag is worked out from the item id.
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>())
        inventory->StartSlotCoolTime(InventoryDialog_cl::GetBagOfItem(itemId.value), slot.value);
}

void PlayScene::receive_eSUB_CMD_ITEM_USE_SELECT(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_USE_SELECT")) return;
    // The value is read unsigned but judged as signed: 0xFFFFFFFF becomes -1 and is ignored, as is
    // 0. A positive result is itself the number of the box to show.
    const auto result = static_cast<std::int32_t>(body.value);
    if (result <= 0) return;
    if (MessageBoxDialog_cl* box = ItemUseHandlers::Box()) box->ShowMessageBox(result, result, nullptr);
}

// ---- Create-option buff -------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_ITEM_CREATE_OPTION_BUFF(XPacket& packet) {
    STValueBody<std::uint32_t> objectId;
    STValueBody<std::uint16_t> optionId;
    if (!HandlerBody::Read(packet, objectId, "receive_eSUB_CMD_ITEM_CREATE_OPTION_BUFF") ||
        !HandlerBody::Read(packet, optionId, "receive_eSUB_CMD_ITEM_CREATE_OPTION_BUFF"))
        return;
    const TB_CREATEOPTION* option = CTableManager::FindCreateOption(optionId.value);
    // Durations under one second are ignored: 999 ms does nothing, 1000 ms is the shortest that
    // counts. An option without a buff id has nothing to apply.
    if (!option || option->buffDurationMs < 1000 || option->buffId == 0) return;
    const std::uint16_t buffId = option->buffId;
    // Dividing by 1000.0 keeps the fraction, so 1500 ms gives 1.5 seconds; an integer division
    // would cut it to 1.
    const float seconds = static_cast<float>(option->buffDurationMs / 1000.0);
    CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(objectId.value) : nullptr;
    if (!mover) return;
    // The mover itself is the caster of its option's buff.
    int slot = mover->FindBuffStatus(buffId, objectId.value);
    // A negative slot means the mover does not have this buff from this caster yet. It is added
    // and looked up again, because SetBuffTime needs the slot. If the buff is already there, its
    // slot is reused and just the time is set anew.
    if (slot < 0) {
        mover->SetBuffStatus(buffId, objectId.value, 1);
        slot = mover->FindBuffStatus(buffId, objectId.value);
        // The buff was not taken on, so there is no slot to time and the party and force lists
        // must not show it either.
        if (slot < 0) return;
    }
    mover->SetBuffTime(slot, seconds, 1);
    // The mover's own buff is already timed at this point; this test governs just the copies in
    // the party and force lists.
    if (mover->CanReceiveBuff(buffId)) ItemUseHandlers::MirrorCreateOptionBuff(objectId.value, buffId, seconds);
}

// ---- Resealed packages -------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_ITEM_RESEAL_PACKAGE(XPacket& packet) {
    namespace U = ItemUseHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_RESEAL_PACKAGE");
    STValueBody<std::uint32_t> item;
    // An item id of 0 is treated like an unreadable body: no box is shown and the package window
    // stays as it is.
    if (!HandlerBody::Read(packet, item, "receive_eSUB_CMD_ITEM_RESEAL_PACKAGE") || item.value == 0) return;
    // This asks whether the inventory dialog exists, not whether it is open. It decides about the
    // message alone; the package window below is handled either way.
    if (InGameWindows::Dialog<InventoryDialog_cl>()) {
        const TB_ITEM_SCRIPT* script = U::ScriptOf(CTableManager::FindItem(item.value));
        // With no item or script row the name is empty and the box is still shown. ScriptOf
        // accepts a null item, so the lookup needs no check in between.
        const std::wstring name = script ? script->markedText : std::wstring();
        if (MessageBoxDialog_cl* box = U::Box()) box->ShowMessageBox(U::kResealBox, U::kResealBox, [](int) {}, name.c_str());
    }
    InGamePanel_cl* panel = GetInGamePanel();
    // The IsOpen test is what makes Toggle act as a close here; on a window that is already closed
    // it would do the reverse.
    if (auto* packageBox = InGameWindows::Dialog<PackageRandomBoxDialog_cl>(); packageBox && packageBox->IsOpen() && panel)
        panel->Toggle(PackageRandomBoxDialog_cl::kWindowIndex, nullptr);
}

void PlayScene::receive_eSUB_CMD_ITEM_RESEAL_PACKAGE_INFO(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_RESEAL_PACKAGE_INFO");
    STValueBody<std::uint8_t> mode;
    STTradeItemInfoList list;
    if (!HandlerBody::Read(packet, mode, "receive_eSUB_CMD_ITEM_RESEAL_PACKAGE_INFO") ||
        !HandlerBody::Read(packet, list, "receive_eSUB_CMD_ITEM_RESEAL_PACKAGE_INFO"))
        return;
    CMyRePackageCostumeItemManager& packages = CMyRePackageCostumeItemManager::GetInstance();
    // Mode 0 starts the list afresh, and any other mode adds to what is already held, so a list
    // can arrive over several packets. Both bodies have been read by now, so an unreadable list
    // does not wipe the held packages.
    if (mode.value == 0) packages.Clear();
    // The pointer refers to an element of the local list, which ends with this handler.
    for (const STTradeItemInfo& package : list.packages) packages.AddItem(&package);
}

// ---- Name change ---------------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_ITEM_NAME_CHANGE(XPacket& packet) {
    namespace U = ItemUseHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_NAME_CHANGE");
    STIdName body;  // the new name is not used here
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_NAME_CHANGE")) return;
    CMyPlayer* me = GetMyPlayer();
    // Only the local player's own change leads on to the confirmation and the server request.
    if (!me || body.id != me->GetID()) return;  // another character's change
    if (auto* window = InGameWindows::Dialog<NameChangeDialog_cl>(); window && window->IsOpen())
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(NameChangeDialog_cl::kWindowIndex, nullptr);
    MessageBoxDialog_cl* box = U::Box();
    // The request is sent from the box's callback, so without a box nothing is sent.
    if (!box) return;
    // Any answer takes the character back to the server's character change;
    // the answer reads the local player when it runs.
    box->ShowMessageBox(U::kNameChangeBox, U::kNameChangeBox, [](int) {
        // The weekly missions and the arena matching are reset before the request goes out. The
        // callback captures nothing, so it does not depend on this handler's locals, which are
        // gone by the time the player answers.
        CWeeklyMissionManager::GetInstance().ClearAll();
        CBattleArenaManager::GetInstance().ResetMatching(true);
        // The player may no longer exist when the callback runs; the id sent is then 0.
        const CMyPlayer* own = GetMyPlayer();
        U::Socket().send_eSUB_CMD_CHARATER_CHANGE_SERVER(STTwoIdsAndByte{own ? own->GetID() : 0, 0, 1});
    });
}

// ---- Appearances ------------------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_ITEM_APPEARANCE_LOAD(XPacket& packet) {
    namespace U = ItemUseHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_APPEARANCE_LOAD");
    STAppearanceList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_APPEARANCE_LOAD")) return;
    std::vector<CashShopAppearance> list;
    list.reserve(body.entries.size());
    // The pair is turned round: the wire record is a serial with its value, while the list entry
    // takes the value first and the serial second.
    for (const STSerialValue& entry : body.entries) list.push_back({entry.value, entry.serial});
    // Both windows receive the same list, and each is skipped if it does not exist.
    if (auto* shop = InGameWindows::Dialog<CashShopUI_cl>(InGameWindowIndex::kCashShop)) shop->OnAppearanceLoad(list);
    if (auto* equipment = InGameWindows::Dialog<EquipmentDialog_cl>()) equipment->OnAppearanceLoad(list);
}

void PlayScene::receive_eSUB_CMD_ITEM_APPEARANCE_EQUIP(XPacket& packet) {
    namespace U = ItemUseHandlers;
    CDebugLog::ShowLog(2, "eSUB_CMD_ITEM_APPEARANCE_EQUIP");
    U::AppearanceEquip body;
    if (!U::ReadAppearanceEquip(packet, body)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_ITEM_APPEARANCE_EQUIP : unreadable body");
        return;
    }
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    // For another player the new look is applied to the character and that is all; the shop and
    // equipment windows follow the local player.
    if (body.objectId != me->GetID()) {
        if (CPlayer* player = g_pObjectMng ? g_pObjectMng->GetPlayer(body.objectId) : nullptr)
            U::ApplyAppearance(*player, body);
        return;
    }
    std::uint16_t shown[4];
    // The shown values must be taken before ApplyAppearance, which overwrites the overrides they
    // are computed from. Taken later, old and new would be equal and no part would ever count as
    // changed.
    for (int part = 0; part < 4; ++part) shown[part] = U::ShownPart(*me, part);
    // The face has a single key and no base, so it is compared directly and not through ShownPart.
    const std::uint16_t face = me->GetAppearanceKey(U::kFaceKey);
    U::ApplyAppearance(*me, body);
    // The change record holds what changed only.
    const auto changed = [&](int part) {
        // What counts is the visible value, not the one sent. With base 10 and no override,
        // receiving 25 reports 25, while receiving 10 reports 0 because nothing visible changed.
        // With override 25 over base 10, receiving 0 clears the override and reports 10.
        const std::uint16_t now = U::ShownPart(*me, part);
        return now == shown[part] ? std::uint16_t{0} : now;
    };
    // In this record 0 stands for an unchanged part. The order is hair style, hair colour, eye
    // texture, skin colour, then face, which differs from the order in which ApplyAppearance
    // applies them.
    const FashionChange change{changed(0), changed(1), changed(2), changed(3),
                               body.face == face ? std::uint16_t{0} : body.face};
    if (auto* shop = InGameWindows::Dialog<CashShopUI_cl>(InGameWindowIndex::kCashShop)) shop->SetSelectFashionItem(change);
    if (auto* equipment = InGameWindows::Dialog<EquipmentDialog_cl>()) equipment->OnAppearanceEquip(change);
}
