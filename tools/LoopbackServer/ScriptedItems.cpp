/*
 * Runs an item session against the client: it loads the bags, bank and cube, plays a fixed run of
 * changes on them, and answers the client's own item requests. SendLoads, Start, SendBalances and
 * SendEquipmentChange join their frames into one batch for a single Send; the request handlers
 * build one answer and journal one line. The sequence works on places and serials set by the
 * loads, so SendLoads comes before Start. GetFinalRecords and LineUpAnswer restate where the
 * sequence ends and must change with it. m_Lock guards the flags, bought rows and journal, and is
 * not held during a send.
 */
#include "ScriptedItems.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ScriptedCrafting.h"

#include "Network/Commands/CommandIds.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"

namespace qmloop {

namespace {

// The fields a record writes (behind main and sub).
template <class R>
Bytes RecordFields(const R& record) {
    auto packet = std::make_unique<XPacket>(0, 0);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    return Bytes(body + 2, body + packet->GetBodyLength());
}

// For a body of exactly one record. A body of several records, or with loose bytes in front, is
// put together with RecordFields and AppendBytes and framed once with MakeFrame.
template <class R>
Bytes ItemRecordFrame(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
    return MakeFrame(mainCmd, subCmd, RecordFields(record));
}

void AppendBytes(Bytes& to, const Bytes& from) { to.insert(to.end(), from.begin(), from.end()); }

// Narrows the type to 8 bits and the slot to 16, so callers have to stay within those ranges.
STItemSlotInfo Placed(int type, int slot, const STItemInfo& item) {
    return {STItemPos{static_cast<std::uint8_t>(type), static_cast<std::uint16_t>(slot)}, item};
}

// leftId is the item that remains at the source after the move, -1 when the place empties; movedId
// is the item now at the target. Two stacks of one item that change places therefore have the same
// id on both sides.
STItemMoveResult MoveEntry(int fromType, int fromSlot, std::int32_t leftId, int toType, int toSlot,
                           std::int32_t movedId) {
    STItemMoveResult r;
    r.from = {static_cast<std::uint8_t>(fromType), static_cast<std::uint32_t>(leftId),
              static_cast<std::uint16_t>(fromSlot)};
    r.to = {static_cast<std::uint8_t>(toType), static_cast<std::uint32_t>(movedId), static_cast<std::uint16_t>(toSlot)};
    return r;
}

// Serials of the scripted records.
constexpr std::int64_t kPotionA = 11, kSword = 12, kPotionC = 13, kOldSword = 14, kSplit = 15, kCreated = 16;
// A stack keeps its serial when it changes places, and the line-ups name stacks by serial, so a
// new serial has to differ from those in use.
constexpr std::int64_t kWornWeapon = 17;
constexpr std::int64_t kBankPotion = 21, kCubeGem = 31, kCubeSecond = 32, kEventTicket = 33, kWornTool = 34;
constexpr std::int64_t kUpgradeItem = 35, kUpgradeMaterial = 36;
constexpr int kCubeBaseSlots = 32;

// The upgrade item and its material keep their places in a line-up of the
// common bag (the upgrade window's answers name the item by its place).
void AddUpgradeEntries(const ScriptedItems::Script& s, STItemLineUp& sorted) {
    // The material hangs on the item: LoadFrames loads it only together with an upgrade item, so a
    // line-up must not list it alone.
    if (s.upgradeItem != 0) {
        sorted.entries.push_back({2, 7, kUpgradeItem, 1});
        if (s.upgradeMaterial != 0) sorted.entries.push_back({2, 8, kUpgradeMaterial, s.upgradeMaterials});
    }
    // The cards keep their loaded places too.
    if (s.cardTarget != 0) sorted.entries.push_back({2, 9, ScriptedItems::kCardTargetSerial, 1});
    if (s.cardMaterial != 0) sorted.entries.push_back({2, 10, ScriptedItems::kCardMaterialSerial, 1});
}

// The placed items keep their places in every line-up of the common bag.
void AddPlacedEntries(const ScriptedItems::Script& s, STItemLineUp& sorted) {
    // Placed items of other bags are passed over, since this line-up covers bag 2 alone.
    for (const STItemSlotInfo& placed : s.placedItems)
        if (placed.pos.invenType == 2) sorted.entries.push_back({2, placed.pos.slotPos, placed.item.serial, placed.item.count});
}
constexpr int kSlotsPerRow = 12;

}  // namespace

ScriptedItems::ScriptedItems(LoopbackServer& server) : ScriptedItems(server, Script{}) {}

ScriptedItems::ScriptedItems(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

// The common starting point of the scripted items: full count as given, durability 100, and the
// record's defaults for the rest. Callers change single fields on their copy.
STItemInfo ScriptedItems::_Item(std::int32_t id, std::int64_t serial, std::uint16_t count) const {
    STItemInfo item;
    item.itemId = id;
    item.serial = serial;
    item.count = count;
    item.durability = 100;
    return item;
}

// Used by the loads and by GetFinalRecords alike. The sequence leaves place (1, 0) alone, so
// upgrade 7 and durability 80 hold to the end.
STItemInfo ScriptedItems::_WornWeapon() const {
    STItemInfo item = _Item(m_Script.wornWeapon, kWornWeapon, 1);
    item.upgrade = 7;
    item.durability = 80;
    return item;
}

// Needs no instance, so the same record can be built from a Script alone.
STItemInfo ScriptedItems::UpgradeItemOf(const Script& script) {
    STItemInfo item;
    item.itemId = script.upgradeItem;
    item.serial = kUpgradeItem;
    item.count = 1;
    item.durability = 100;
    item.upgrade = script.upgradeItemLevel;
    return item;
}

// The loads and the NPC repair answer both take the tool from here, which keeps its id and serial
// the same in both.
STItemInfo ScriptedItems::WornToolOf(const Script& script) {
    STItemInfo tool;
    tool.itemId = script.wornTool;
    tool.serial = kWornTool;
    tool.count = 1;
    tool.durability = script.wornToolDurability;
    return tool;
}

// Slots 0 to 2 of bag 2 hold potion, sword and potion, which the sequence builds on. Slots 3, 4
// and 7 to 10 belong to optional items, where an id of 0 means the item is absent. Slots 5 and 6
// have to stay free, because SequenceFrames puts the split stack and the created gem there.
std::vector<Bytes> ScriptedItems::LoadFrames() const {
    const Script& s = m_Script;
    std::vector<Bytes> frames;
    STItemInfoList inventory;
    inventory.items = {Placed(2, 0, _Item(s.potion, kPotionA, 5)), Placed(2, 1, _Item(s.sword, kSword, 1)),
                       Placed(2, 2, _Item(s.potion, kPotionC, 3)), Placed(1, 4, _Item(s.sword, kOldSword, 1)),
                       Placed(1, 0, _WornWeapon())};
    if (s.eventTicket != 0) inventory.items.push_back(Placed(2, 3, _Item(s.eventTicket, kEventTicket, s.eventTickets)));
    if (s.wornTool != 0) inventory.items.push_back(Placed(2, 4, WornToolOf(s)));
    if (s.upgradeItem != 0) {
        inventory.items.push_back(Placed(2, 7, UpgradeItemOf(s)));
        if (s.upgradeMaterial != 0)
            inventory.items.push_back(Placed(2, 8, _Item(s.upgradeMaterial, kUpgradeMaterial, s.upgradeMaterials)));
    }
    if (s.cardTarget != 0) inventory.items.push_back(Placed(2, 9, _Item(s.cardTarget, kCardTargetSerial, 1)));
    if (s.cardMaterial != 0) inventory.items.push_back(Placed(2, 10, _Item(s.cardMaterial, kCardMaterialSerial, 1)));
    // Taken over as given, with no check against the entries above, so the script has to choose
    // places and serials that do not clash with them.
    inventory.items.insert(inventory.items.end(), s.placedItems.begin(), s.placedItems.end());
    if (s.boxItems) {
        inventory.items.push_back(Placed(13, 0, _Item(s.capsule, s.capsuleSerial, s.capsules)));
        inventory.items.push_back(Placed(13, 1, _Item(s.packageBox, s.packageBoxSerial, 1)));
        inventory.items.push_back(Placed(13, 2, _Item(s.randomBox, s.randomBoxSerial, 1)));
    }
    // The boxes take places 0 to 2 of bag 13 and these take 3 to 5, so both groups can be switched
    // on together.
    if (s.serviceItems) {
        inventory.items.push_back(Placed(4, 0, _Item(s.dyeCoat, kDyeCoatSerial, 1)));
        inventory.items.push_back(Placed(13, 3, _Item(s.colourTicket, kColourTicketSerial, s.colourTickets)));
        inventory.items.push_back(Placed(13, 4, _Item(s.unsealScroll, kUnsealScrollSerial, 1)));
        STItemInfo sealed = _Item(s.sealedItem, kSealedItemSerial, 1);
        sealed.state = 1;  // sealed
        inventory.items.push_back(Placed(13, 5, sealed));
    }
    frames.push_back(ItemRecordFrame(8, 1, inventory));
    STItemInfoList bank;
    bank.items = {Placed(5, 0, _Item(s.potion, kBankPotion, 2))};
    bank.items.insert(bank.items.end(), s.bankItems.begin(), s.bankItems.end());
    frames.push_back(ItemRecordFrame(8, 16, bank));
    // The opened slots before the cube's contents: the cube has no slot
    // before its count is known, and an item beyond the count is dropped.
    STOpenSlotInfo open;
    // Each entry is bag, opened slots and extra rows. With cubeExtraRows 2 the cube opens 32 + 12
    // * 2 = 56 slots.
    open.entries = {{2, 48, 1},
                    {5, 48, 0},
                    {11, static_cast<std::uint16_t>(kCubeBaseSlots + kSlotsPerRow * s.cubeExtraRows),
                     s.cubeExtraRows}};
    frames.push_back(ItemRecordFrame(8, 14, open));
    STItemInfoList cube;
    cube.items = {Placed(11, 0, _Item(s.gem, kCubeGem, 1))};
    if (s.cubeSecond != 0) cube.items.push_back(Placed(11, 1, _Item(s.cubeSecond, kCubeSecond, 1)));
    frames.push_back(ItemRecordFrame(8, 74, cube));
    // Four zeros mean that no quick slots are scripted; then no (8, 40) goes out, rather than one
    // that carries zeros.
    if (s.quickSlotItems != std::array<std::uint32_t, 4>{})
        frames.push_back(ItemRecordFrame(8, 40, STFourU32{{s.quickSlotItems[0], s.quickSlotItems[1],
                                                           s.quickSlotItems[2], s.quickSlotItems[3]}}));
    return frames;
}

// Potion stack A starts with 5 at (2, 0) and stack C with 3 at (2, 2). The swap puts C at (2, 0)
// and A at (2, 2); the split takes 2 off A and leaves 3; the merge brings C to 5; the reduction
// leaves A with 1. A change to one step has to be carried through the later steps, GetFinalRecords
// and LineUpAnswer.
std::vector<Bytes> ScriptedItems::SequenceFrames() const {
    const Script& s = m_Script;
    std::vector<Bytes> frames;
    // The sword goes on; the two potion stacks change places.
    STTimed<STItemMoveResultList> move;
    // OnRequest journals the same three fields from the client's timing answer (1, 33), so its
    // line can be compared with these values.
    move.timing.echoId = s.timingSequence;
    move.timing.echoKind = 2;
    move.timing.serverStamp = s.sentTick;
    // The sword leaves nothing behind at (2, 1), hence -1. The potion swap names the potion at
    // both ends.
    move.body.moves = {MoveEntry(2, 1, -1, 1, 5, s.sword), MoveEntry(2, 0, s.potion, 2, 2, s.potion)};
    frames.push_back(ItemRecordFrame(8, 2, move));
    // Two potions split off the stack now at (2, 2) into (2, 5) ...
    STItemDivideResult split;
    split.value = static_cast<std::uint32_t>(s.potion);
    split.invenType = 2;
    split.firstValue = 2;
    // What is left of A's 5 after 2 went to the new stack.
    split.secondValue = 3;
    split.newStack = Placed(2, 5, _Item(s.potion, kSplit, 2));
    frames.push_back(ItemRecordFrame(8, 4, split));
    // ... and merged into the stack at (2, 0).
    STItemCombineResult merge;
    // The source is sent with count 0 and the target with its new total, 3 + 2 = 5, not with the
    // amount added.
    merge.first = Placed(2, 5, _Item(s.potion, kSplit, 0));
    merge.second = Placed(2, 0, _Item(s.potion, kPotionC, 5));
    frames.push_back(ItemRecordFrame(8, 3, merge));
    STItemInfoList created;
    created.items = {Placed(2, 6, _Item(s.gem, kCreated, 1))};
    created.trailer = 17;
    frames.push_back(ItemRecordFrame(8, 6, created));
    // The 1 is the count that remains at (2, 2), not the amount taken: A goes from 3 to 1, as the
    // line-up below lists it.
    frames.push_back(ItemRecordFrame(8, 18, STItemReduce{0, STItemPos{2, 2}, 1}));
    STItemInfoList update;
    update.items = {Placed(5, 0, _Item(s.potion, kBankPotion, 7))};
    frames.push_back(ItemRecordFrame(8, 21, update));
    STItemLineUp sorted;
    // A moves up to (2, 1), which the sword left free, and the gem comes from (2, 6) to (2, 2).
    // The optional items are listed at the places they were loaded to.
    sorted.entries = {{2, 0, kPotionC, 5}, {2, 1, kPotionA, 1}, {2, 2, kCreated, 1}};
    if (s.eventTicket != 0) sorted.entries.push_back({2, 3, kEventTicket, s.eventTickets});
    if (s.wornTool != 0) sorted.entries.push_back({2, 4, kWornTool, 1});
    AddUpgradeEntries(s, sorted);
    AddPlacedEntries(s, sorted);
    frames.push_back(ItemRecordFrame(8, 37, sorted));
    STItemInfo repaired = _Item(s.sword, kSword, 1);
    // GetFinalRecords repeats this value and the 40 of the wear record below; they have to agree.
    repaired.durability = 255;
    frames.push_back(ItemRecordFrame(24, 9, STItemRepairNpcResult{Placed(1, 5, repaired), s.repairCost}));
    STItemEnduranceList wear;
    // Wear names its item by serial, so it reaches the old sword and not the one of the same id
    // just repaired at (1, 5).
    wear.entries = {{kOldSword, 40}};  // the sword worn at (1, 4)
    frames.push_back(ItemRecordFrame(24, 18, wear));
    // The balances (unless they wait for SendBalances), then an item
    // cool-down.
    if (!s.balancesLater)
        for (Bytes& frame : BalanceFrames()) frames.push_back(std::move(frame));
    STItemCoolTimeList coolTimes;
    coolTimes.coolTimes = {{s.coolTimeGroup, 30000, 60000}};
    frames.push_back(ItemRecordFrame(8, 102, coolTimes));
    return frames;
}

std::vector<Bytes> ScriptedItems::BalanceFrames() const {
    const Script& s = m_Script;
    // Money with no bonus, with a bonus of 20, then a gain above 32 bits;
    // soul points given (reason 2) and set quietly (reason 4); cash.
    std::vector<Bytes> frames;
    frames.push_back(ItemRecordFrame(8, 32, STMoneyUpdateInfo{s.money[0], 0, 1}));
    frames.push_back(ItemRecordFrame(8, 32, STMoneyUpdateInfo{s.money[1], 20, 1}));
    frames.push_back(ItemRecordFrame(8, 32, STMoneyUpdateInfo{s.money[2], 0, 1}));
    frames.push_back(ItemRecordFrame(8, 49, STCurrencyNameInfo{0, s.soulPoints[0], L"Rowan", 2}));
    frames.push_back(ItemRecordFrame(8, 49, STCurrencyNameInfo{0, s.soulPoints[1], L"Rowan", 4}));
    frames.push_back(ItemRecordFrame(8, 51, STValueBody<std::uint32_t>{s.cash}));
    return frames;
}

// Sends at most once. The flag is set under the lock before the send, so two threads cannot both
// get past the test, and a failed send is not repeated. Without balancesLater it returns false,
// because the sequence has already carried the balances.
bool ScriptedItems::SendBalances() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_Script.balancesLater || m_bBalancesSent) return false;
        m_bBalancesSent = true;
    }
    Bytes batch;
    for (const Bytes& frame : BalanceFrames()) batch.insert(batch.end(), frame.begin(), frame.end());
    return m_Server.Send(batch);
}

// Only asks and leaves the flag as it is. SendBalances tests the flag again under the lock, so
// acting on an outdated true cannot send the balances twice.
bool ScriptedItems::IsBalanceTrigger(const ReceivedFrame& request) const {
    if (!m_Script.balancesLater || request.Main() != 9 || request.Sub() != 1) return false;
    std::lock_guard<std::mutex> lock(m_Lock);
    return !m_bBalancesSent;
}

// The places after the loads and the sequence, written out by hand rather than computed from the
// frames. It is a selection: the event ticket, the worn tool, and the upgrade and card items are
// left out even when the script loads them.
std::vector<STItemSlotInfo> ScriptedItems::GetFinalRecords() const {
    const Script& s = m_Script;
    STItemInfo sword = _Item(s.sword, kSword, 1);
    sword.durability = 255;
    STItemInfo oldSword = _Item(s.sword, kOldSword, 1);
    oldSword.durability = 40;
    std::vector<STItemSlotInfo> records = {
        Placed(2, 0, _Item(s.potion, kPotionC, 5)), Placed(2, 1, _Item(s.potion, kPotionA, 1)),
        Placed(2, 2, _Item(s.gem, kCreated, 1)),    Placed(1, 4, oldSword),
        Placed(1, 5, sword),                        Placed(5, 0, _Item(s.potion, kBankPotion, 7)),
        Placed(11, 0, _Item(s.gem, kCubeGem, 1)),  Placed(1, 0, _WornWeapon())};
    records.insert(records.end(), s.placedItems.begin(), s.placedItems.end());
    return records;
}

// Joins the frames in the order LoadFrames gives them, which the cube's contents depend on.
bool ScriptedItems::SendLoads() {
    Bytes batch;
    for (const Bytes& frame : LoadFrames()) batch.insert(batch.end(), frame.begin(), frame.end());
    return m_Server.Send(batch);
}

// The frames describe steps from the loaded state, so this belongs once after SendLoads.
// m_bStarted is set only when the send succeeded; until then LineUpAnswer sorts the loaded bag
// instead of the one the sequence leaves.
bool ScriptedItems::Start() {
    Bytes batch;
    for (const Bytes& frame : SequenceFrames()) batch.insert(batch.end(), frame.begin(), frame.end());
    if (!m_Server.Send(batch)) return false;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_bStarted = true;
    return true;
}

// ---- Item uses --------------------------------------------------------------------

std::vector<Bytes> ScriptedItems::UseFrames() const {
    const Script& s = m_Script;
    std::vector<Bytes> frames;
    // The chest's use: 250 gold, two items and a helper, with a use stamp.
    STItemUseResult reward;
    // Index 1 holds the gold and index 6 the helper; the other values stay at their defaults.
    reward.values[1] = 250;
    reward.values[6] = s.rewardHelper;
    for (int i = 0; i < 2; ++i) reward.rewards.push_back({s.rewardItems[i], s.rewardCounts[i], 0});
    // Item id, result and stamp share one body, so they are joined as bare fields and framed once.
    // ItemRecordFrame would make a separate frame of each.
    Bytes use = RecordFields(STValueBody<std::uint32_t>{s.chest});
    AppendBytes(use, RecordFields(reward));
    AppendBytes(use, RecordFields(STValueBody<std::uint64_t>{s.useStamp}));
    frames.push_back(MakeFrame(8, 17, use));
    // The other player: its use of the chest (slot 0), an appearance and a
    // dye taken off its coat.
    Bytes seen;
    // Shifting sends the low byte first whatever the host's byte order: 0x01020304 goes out as 04
    // 03 02 01.
    for (std::uint32_t v : {s.otherPlayerId, s.chest})
        for (int b = 0; b < 4; ++b) seen.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
    seen.push_back(0);
    seen.push_back(0);
    frames.push_back(MakeFrame(8, 19, seen));
    Bytes appearance;
    for (int b = 0; b < 4; ++b) appearance.push_back(static_cast<std::uint8_t>(s.otherPlayerId >> (8 * b)));
    // Five 16-bit values behind the player id, the same layout that _OnEquipmentRequest uses for
    // its own (8, 82) answer.
    for (std::uint16_t v : {11, 21, 31, 41, 51}) {
        appearance.push_back(static_cast<std::uint8_t>(v));
        appearance.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    frames.push_back(MakeFrame(8, 82, appearance));
    STItemDyeResult dye;
    dye.serial = 0x51;
    dye.values[0] = s.otherPlayerId;
    dye.values[1] = s.chest;
    frames.push_back(ItemRecordFrame(24, 54, dye));
    // The resealed packages (mode 0: the whole list), an extraction's reward.
    STTradeItemInfoList packages;
    packages.packages = {{0x61, {{0x0000000200000001ll, 3, 4}}}};
    // The mode byte stands ahead of the record and is not one of its fields, so it is written by
    // hand and the record's bytes follow.
    Bytes resealed{0};
    AppendBytes(resealed, RecordFields(packages));
    frames.push_back(MakeFrame(8, 114, resealed));
    STRewardItemList extraction;
    extraction.rewards = {{s.extractionItem, 1, 0}};
    frames.push_back(ItemRecordFrame(24, 65, extraction));
    return frames;
}

// ---- The other player's equipment ----------------------------------------------------

bool ScriptedItems::IsEquipmentTrigger(const ReceivedFrame& request) const {
    return IsSpecialOptionRequestFor(request, m_Script.otherPlayerId);
}

std::vector<Bytes> ScriptedItems::EquipmentFrames() const {
    const Script& s = m_Script;
    // Type 1 (the worn equipment), part 0: the weapon goes on.
    STItemMoveBt change;
    // One record serves all the frames: the player id is set once, and just the item list is
    // replaced before each frame is built.
    change.objectId = s.otherPlayerId;
    change.items.items = {
        Placed(1, 0, _Item(static_cast<std::int32_t>(s.otherPlayerWeapon), s.otherPlayerWeaponSerial, 1))};
    std::vector<Bytes> frames{ItemRecordFrame(8, 13, change)};
    // Part 1 (the second weapon slot): the charm on, off (no item) and on
    // again.
    const STItemInfo charm = _Item(static_cast<std::int32_t>(s.otherPlayerCharm), s.otherPlayerCharmSerial, 1);
    STItemInfo none;
    // The entry still names its place, and kNoItem says that the place is now empty. The run ends
    // with the charm on.
    none.itemId = STItemInfo::kNoItem;
    for (const STItemInfo& item : {charm, none, charm}) {
        change.items.items = {Placed(1, 1, item)};
        frames.push_back(ItemRecordFrame(8, 13, change));
    }
    return frames;
}

// UseFrames ride in the same batch behind the equipment, so the weapon and charm changes come
// before the chest's use. As in SendBalances, the flag is set before the send: the first call
// wins, and a failed send is not repeated.
bool ScriptedItems::SendEquipmentChange() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_bEquipmentSent) return false;
        m_bEquipmentSent = true;
    }
    Bytes batch;
    for (const Bytes& frame : EquipmentFrames()) AppendBytes(batch, frame);
    for (const Bytes& frame : UseFrames()) AppendBytes(batch, frame);
    return m_Server.Send(batch);
}

// The item actions of the cursor modes: each repair at the NPC (24, 9),
// tool repair (24, 8) and disassembly (24, 4) is answered with its answer
// record, the item repaired to full at the position it names (an NPC repair
// of the worn tool's place names the tool and its cost); an item-use effect
// (24, 38) has no answer record and is only noted.
bool ScriptedItems::_OnItemAction(const ReceivedFrame& request) {
    if (request.Main() != 24) return false;
    XPacket view = request.View();
    const auto readPos = [&view](STItemPos& pos) { return Wire::ReadRecord(view, pos); };
    std::string line;
    Bytes answer;
    if (request.Sub() == 9) {
        std::uint32_t npc = 0;
        STItemRepairNpcResult result;
        // The place is read straight into the answer, so the repaired item goes back to the place
        // the client named.
        if (!view.ReadBlock(&npc, sizeof npc) || !readPos(result.item.pos)) return false;
        // The place alone identifies the tool, which the loads put at (2, 4). For other places the
        // answer has just the position and the durability filled in, since the bag's contents are
        // not tracked here.
        const bool tool = m_Script.wornTool != 0 && result.item.pos.invenType == 2 && result.item.pos.slotPos == 4;
        if (tool) {
            result.item.item = WornToolOf(m_Script);
            // The percentage is capped at 100 so that the unsigned subtraction cannot wrap. The
            // division rounds the discount down: a cost of 55 at 10 % gives 55 - 550 / 100 = 50.
            result.cost = m_Script.wornToolRepairCost -
                          m_Script.wornToolRepairCost * std::min<std::uint64_t>(m_Script.repairDiscountPercent, 100) / 100;
        }
        // Has to follow the copy of the tool, which brings its worn durability along.
        result.item.item.durability = 100;
        answer = ItemRecordFrame(24, 9, result);
        line = "repair at NPC " + std::to_string(npc) + " of " + std::to_string(result.item.pos.invenType) + "/" +
               std::to_string(result.item.pos.slotPos) + " answered" +
               (tool ? " for " + std::to_string(result.cost) : std::string());
    } else if (request.Sub() == 8 || request.Sub() == 4) {
        // Repair and disassembly share one request layout, the tool's place and then the target's.
        // In the answers, only the repair names the target.
        STItemPos tool, target;
        if (!readPos(tool) || !readPos(target)) return false;
        if (request.Sub() == 8) {
            STItemRepairResult result;
            result.item.pos = target;
            result.item.item.durability = 100;
            answer = ItemRecordFrame(24, 8, result);
        } else {
            answer = ItemRecordFrame(24, 4, STDisassembleResult{});
        }
        line = std::string(request.Sub() == 8 ? "tool repair" : "disassembly") + " with " +
               std::to_string(tool.invenType) + "/" + std::to_string(tool.slotPos) + " of " +
               std::to_string(target.invenType) + "/" + std::to_string(target.slotPos) + " answered";
    } else if (request.Sub() == 38) {
        STItemPos tool, target;
        if (!readPos(tool) || !readPos(target)) return false;
        line = "item-use effect with " + std::to_string(tool.invenType) + "/" + std::to_string(tool.slotPos) +
               " on " + std::to_string(target.invenType) + "/" + std::to_string(target.slotPos) + " (no answer record)";
    } else {
        return false;
    }
    // The answer is empty for the item-use effect alone, which gets a line but no frame.
    if (!answer.empty()) (void)m_Server.Send(answer);
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
    return true;
}

// The equipment window's requests: a move into or out of containers 0, 1
// and 3 is answered by the same move (the source empties), the equalizer
// update by the pair with result 0, the set-effect choice by its buff id.
bool ScriptedItems::_OnEquipmentRequest(const ReceivedFrame& request) {
    XPacket view = request.View();
    std::string line;
    Bytes answer;
    const auto isEquip = [](int type) { return type == 0 || type == 1 || type == 3; };
    if (request.Main() == 8 && request.Sub() == 2) {
        STItemMoveRequest move;
        if (!Wire::ReadRecord(view, move)) return false;
        const STItemPlace& from = move.move.from;
        const STItemPlace& to = move.move.to;
        // A move inside the bags, say from 2 to 2, is not claimed; false leaves it to whatever the
        // caller tries next.
        if (!isEquip(from.invenType) && !isEquip(to.invenType)) return false;
        STTimed<STItemMoveResultList> result;
        // The source gets -1 and the target the id the request gave for it. The timing stays at
        // its defaults, unlike in SequenceFrames.
        result.body.moves = {MoveEntry(from.invenType, from.slotPos, -1, to.invenType, to.slotPos,
                                       static_cast<std::int32_t>(to.itemId))};
        answer = ItemRecordFrame(8, 2, result);
        line = "move of " + std::to_string(to.itemId) + " from " + std::to_string(from.invenType) + "/" +
               std::to_string(from.slotPos) + " to " + std::to_string(to.invenType) + "/" +
               std::to_string(to.slotPos) + " answered";
    } else if (request.Main() == 3 && request.Sub() == 122) {
        STThreeU32 pair;
        if (!Wire::ReadRecord(view, pair)) return false;
        answer = ItemRecordFrame(3, 122, STThreeU32{{pair.values[0], pair.values[1], 0}});
        line = "equalizer " + std::to_string(pair.values[0]) + "/" + std::to_string(pair.values[1]) + " answered";
    } else if (request.Main() == 8 && request.Sub() == 82) {
        // Four 16-bit looks and the face, put on the own character.
        std::uint16_t looks[5] = {};
        for (std::uint16_t& look : looks)
            if (!Wire::ReadValue(view, look, "appearance look")) return false;
        // The request names no player, but the answer's body starts with one, so the own id goes
        // in ahead of the five values.
        for (int b = 0; b < 4; ++b) answer.push_back(static_cast<std::uint8_t>(m_Script.ownPlayerId >> (8 * b)));
        line = "appearance";
        for (std::uint16_t look : looks) {
            answer.push_back(static_cast<std::uint8_t>(look));
            answer.push_back(static_cast<std::uint8_t>(look >> 8));
            line += " " + std::to_string(look);
        }
        // Up to here answer held the bare body; now it becomes a whole frame, like the answers of
        // the other branches.
        answer = MakeFrame(8, 82, answer);
        line += " answered";
    } else if (request.Main() == 6 && request.Sub() == 25) {
        STValueBody<std::uint32_t> buff;
        if (!Wire::ReadRecord(view, buff)) return false;
        answer = ItemRecordFrame(6, 25, buff);
        line = "set effect " + std::to_string(buff.value) + " answered";
    } else {
        return false;
    }
    (void)m_Server.Send(answer);
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
    return true;
}

// The two helpers claim different main and sub pairs, so their order does not matter. Row
// purchases, line-ups, sales and the disassembly of a selection are not looked at here; the caller
// has to offer those to OnInventoryRequest. What remains is the timing answer (1, 33), which is
// noted without a reply.
bool ScriptedItems::OnRequest(const ReceivedFrame& request) {
    if (_OnItemAction(request)) return true;
    if (_OnEquipmentRequest(request)) return true;
    if (request.Main() != 1 || request.Sub() != 33) return false;
    XPacket view = request.View();
    STPacketTimeInfo answer;
    if (!Wire::ReadRecord(view, answer)) return false;
    const std::string line = "timing answer " + std::to_string(answer.echoId) + " kind " +
                             std::to_string(answer.echoKind) + " sent " + std::to_string(answer.serverStamp);
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
    return true;
}

// ---- The inventory window's row purchase and line-up ------------------------------

namespace {
// The loads' open slots (LoadFrames' (8, 14)): bag, base rows, loaded extra
// rows, loaded slot count.
struct LoadedBag {
    int bag, baseRows, extraRows, slots;
};
// An entry's index is also its index in m_aBoughtRows, so that array needs an element for each
// entry added here.
constexpr LoadedBag kLoadedBags[] = {{2, 3, 1, 48}, {4, 4, 0, 48}, {13, 32, 0, 384}, {11, 4, 0, 32},
                                     // The bank's tabs (bags 5, 6 and 14).
                                     {5, 2, 0, 48},  {6, 4, 0, 48},  {14, 32, 0, 48}};
}  // namespace

// Counts one purchase and answers with the totals after it, not with the step. For bag 2 the first
// purchase gives 1 + 1 = 2 extra rows and 48 + 12 = 60 slots, the second 3 rows and 72 slots. A
// bag that is not in the table gives an empty answer.
Bytes ScriptedItems::AddSlotAnswer(int bag) {
    for (std::size_t i = 0; i < std::size(kLoadedBags); ++i) {
        const LoadedBag& b = kLoadedBags[i];
        if (b.bag != bag) continue;
        int bought = 0;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            // Raised and read under one lock, so two purchases cannot come away with the same
            // count.
            bought = ++m_aBoughtRows[i];
        }
        // The cube's loaded rows are the script's.
        if (bag == 11) bought += m_Script.cubeExtraRows;
        // The cube's table entry has 0 extra rows and its 32 base slots. With cubeExtraRows 2 the
        // first purchase makes bought 3, which gives 3 extra rows and 32 + 12 * 3 = 68 slots.
        STItemAddSlot answer;
        answer.invenType = static_cast<std::uint8_t>(bag);
        answer.extraRows = static_cast<std::uint8_t>(b.extraRows + bought);
        answer.slotCount = static_cast<std::int16_t>(b.slots + kSlotsPerRow * bought);
        return ItemRecordFrame(8, 15, answer);
    }
    return {};
}

// Picks the line-up by bag and, for bag 2, by whether Start has run. Entries pair a new place with
// the serial of the stack that goes there. Nothing is stored, so the same question gets the same
// answer until Start changes the case.
Bytes ScriptedItems::LineUpAnswer(int bag) const {
    STItemLineUp sorted;
    if (bag == 2 && _IsStarted()) {
        // The common bag as the sequence left it, sorted by item id into
        // its first places (a stable sort: the stacks of one item keep
        // their order). The upgrade item moves with the rest; the upgrade
        // answers keep naming its loaded place.
        struct Held {
            std::int32_t id;
            std::int64_t serial;
            std::uint16_t count;
        };
        const Script& s = m_Script;
        // The three stacks in the order of their places after the sequence. The sword is missing
        // because it is worn at (1, 5) by then.
        std::vector<Held> held = {{s.potion, kPotionC, 5}, {s.potion, kPotionA, 1}, {s.gem, kCreated, 1}};
        if (s.eventTicket != 0) held.push_back({s.eventTicket, kEventTicket, s.eventTickets});
        if (s.wornTool != 0) held.push_back({s.wornTool, kWornTool, 1});
        if (s.upgradeItem != 0) held.push_back({s.upgradeItem, kUpgradeItem, 1});
        if (s.upgradeItem != 0 && s.upgradeMaterial != 0)
            held.push_back({s.upgradeMaterial, kUpgradeMaterial, s.upgradeMaterials});
        if (s.cardTarget != 0) held.push_back({s.cardTarget, kCardTargetSerial, 1});
        if (s.cardMaterial != 0) held.push_back({s.cardMaterial, kCardMaterialSerial, 1});
        // With ids 20, 20 and 10 for potion, potion and gem, the gem takes place 0 and the potion
        // stacks C and A take 1 and 2.
        std::stable_sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.id < b.id; });
        for (std::size_t i = 0; i < held.size(); ++i)
            sorted.entries.push_back({2, static_cast<std::uint16_t>(i), held[i].serial, held[i].count});
        // Placed items are not sorted in but keep their own slots, so those in bag 2 have to lie
        // beyond the places just filled, which can reach slot 8 when all the optional items are
        // present.
        AddPlacedEntries(s, sorted);
    } else if (bag == 2) {
        // The loaded bag (potion 5, sword, potion 3) by item id: the potions
        // first, the sword last.
        sorted.entries = {{2, 0, kPotionA, 5}, {2, 1, kPotionC, 3}, {2, 2, kSword, 1}};
        // The events' tickets (a higher item id) stay last.
        if (m_Script.eventTicket != 0) sorted.entries.push_back({2, 3, kEventTicket, m_Script.eventTickets});
        // Before the sequence only the three basic stacks are rearranged; the optional items stay
        // in the slots they were loaded to.
        if (m_Script.wornTool != 0) sorted.entries.push_back({2, 4, kWornTool, 1});
        AddUpgradeEntries(m_Script, sorted);
        AddPlacedEntries(m_Script, sorted);
    } else if (bag == 11 && m_Script.cubeSecond != 0) {
        // The loaded cube's two items by item id.
        const bool secondFirst = m_Script.cubeSecond < m_Script.gem;
        // The comparison is strict, so the gem also stays first when both ids are equal.
        sorted.entries = {{11, 0, secondFirst ? kCubeSecond : kCubeGem, 1},
                          {11, 1, secondFirst ? kCubeGem : kCubeSecond, 1}};
    } else if (bag == 11) {
        sorted.entries = {{11, 0, kCubeGem, 1}};
    } else if (bag == 5) {
        sorted.entries = {{5, 0, kBankPotion, 2}};  // the loaded bank tab: one stack
    }
    // No entries means there is no line-up for this bag; the empty result tells OnInventoryRequest
    // to send nothing.
    if (sorted.entries.empty()) return {};
    return ItemRecordFrame(8, 37, sorted);
}

// The multi-select's sale (9, 2): the sold positions come back as the sale
// (the item at each, removed by the client); its disassembly (24, 24): three
// result records, two of the gem (2 and 1 with ether) and one of ether only.
bool ScriptedItems::_OnSelectionRequest(const ReceivedFrame& request) {
    const bool sale = request.Main() == 9 && request.Sub() == 2;
    const bool disassembly = request.Main() == 24 && request.Sub() == 24;
    if (!sale && !disassembly) return false;
    XPacket view = request.View();
    std::uint32_t npc = 0;
    std::uint8_t flag = 0;
    std::int8_t count = 0;
    // The sale alone has a flag byte between the NPC and the count, and the && skips that read for
    // a disassembly. The count is signed, so a byte of 0x80 or more reads as negative and is
    // refused before it can size the vector.
    if (!view.ReadBlock(&npc, sizeof npc) || (sale && !view.ReadBlock(&flag, sizeof flag)) ||
        !view.ReadBlock(&count, sizeof count) || count < 0)
        return false;
    std::vector<STItemPos> positions(static_cast<std::size_t>(count));
    // The whole list has to parse before anything is answered. A count of 0 passes and is answered
    // like any other.
    for (STItemPos& pos : positions)
        if (!Wire::ReadRecord(view, pos)) return false;
    Bytes answer;
    if (sale) {
        STItemInfoList sold;
        // Each position comes back with one potion of serial 0, whatever lies there, so the
        // position is the part that carries meaning.
        for (const STItemPos& pos : positions) sold.items.push_back({pos, _Item(m_Script.potion, 0, 1)});
        answer = ItemRecordFrame(9, 2, sold);
    } else {
        STDisassembleResult result;
        const auto gem = static_cast<std::uint32_t>(m_Script.gem);
        // The same three entries go back whatever was selected. In the last one, item id 0 with
        // count 0 stands for ether alone.
        result.entries = {{1, gem, 2, 10}, {2, gem, 1, 5}, {3, 0, 0, 20}};
        answer = ItemRecordFrame(24, 24, result);
    }
    (void)m_Server.Send(answer);
    const std::string line = std::string(sale ? "sale" : "disassembly") + " of " + std::to_string(positions.size()) +
                             " at NPC " + std::to_string(npc) + " answered";
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
    return true;
}

// Sales and disassemblies are tried first; what is left are the two requests whose body starts
// with a bag number. A bag without an answer still returns true and is journalled as "not
// answered".
bool ScriptedItems::OnInventoryRequest(const ReceivedFrame& request) {
    if (_OnSelectionRequest(request)) return true;
    if (request.Main() != 8 || (request.Sub() != 15 && request.Sub() != 37)) return false;
    XPacket view = request.View();
    std::uint8_t bag = 0;
    if (!view.ReadBlock(&bag, sizeof bag)) return false;
    const bool purchase = request.Sub() == 15;
    // AddSlotAnswer counts the row while it builds the answer, so it has to run exactly once for
    // each request. LineUpAnswer changes nothing.
    const Bytes answer = purchase ? AddSlotAnswer(bag) : LineUpAnswer(bag);
    const std::string line = std::string(purchase ? "row purchase" : "line-up") + " of bag " + std::to_string(bag) +
                             (answer.empty() ? " not answered" : " answered");
    if (!answer.empty()) (void)m_Server.Send(answer);
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
    return true;
}

// Takes the lock for this one read, so LineUpAnswer can build its answer without holding it. A
// caller that already holds m_Lock must not come here.
bool ScriptedItems::_IsStarted() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_bStarted;
}

// The copy is made under the lock, so the caller can go through it while requests add further
// lines.
std::vector<std::string> ScriptedItems::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

}  // namespace qmloop
