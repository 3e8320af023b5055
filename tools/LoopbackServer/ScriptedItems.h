#pragma once
// The server's side of the item stores, scripted on a loopback server, with
// bodies from the client's own records.
//
//   Loads()   -> (8, 1)   the inventory and equipment: three bag records, one
//                         worn sword and the worn weapon of gear slot 0
//                (8, 16)  the bank, (8, 14) the opened slots, (8, 74)
//                the cube (with cubeSecond a second item)
//                with boxItems, the cash bag also holds twelve gacha
//                capsules, a package box and a random box (13/0 to 13/2);
//                with upgradeItem, the bag holds it at 2/7 and its
//                material at 2/8 (both stay there through the line-ups);
//                the placedItems at their places; with serviceItems, the
//                costume bag holds the dye's coat at 4/0 and the cash bag
//                three colour tickets, an unseal scroll and a sealed ring
//                (13/3 to 13/5)
//   Start()   -> (8, 2)   an equip and a swap, with a timing record whose
//                         sent tick is set
//                (8, 4)   a split, (8, 3) the merge of it back
//                (8, 6)   a creation with reason 17
//                (8, 18)  a reduction, (8, 21) a bank count update
//                (8, 37)  the common bag sorted
//                (24, 9)  an NPC repair of the new sword, (24, 18) wear of
//                         the old one
//                the balances (BalanceFrames), unless balancesLater:
//                (8, 32)  money three times: no bonus, a bonus of 20, a gain
//                         above 32 bits
//                (8, 49)  soul points with reasons 2 and 4, (8, 51) cash,
//                then (8, 102) an item cool-down of 60 s with 30 s left
//   SendBalances() (with balancesLater, once the client made its first NPC
//             shop purchase (9, 1), see IsBalanceTrigger): the balances
//   SendEquipmentChange() (sent once the client has built the other player in
//             view: it asks for that player's special options, see
//             IsEquipmentTrigger):
//                (8, 13)  the other player puts on a weapon, then a charm
//                         whose model carries an effect (second weapon
//                         slot), takes the charm off and puts it on again
//             then the item uses (UseFrames), which name that player too:
//                (8, 17)  the use of a chest with its reward (two items, a
//                         helper) and a use stamp
//                (8, 19)  the other player in view uses it, (8, 82) puts
//                         on an appearance, (24, 54) has a coat dyed
//                (8, 114) the resealed packages, (24, 65) a costume
//                         extraction's reward
//   (8, 2)    a move into or out of the equipment (containers 0, 1, 3):
//             answered by that move ("move of <item> from <c>/<i> to <c>/<i>
//             answered"); (3, 122) the equalizer pair, answered with result
//             0; (6, 25) the brooch set effect, answered with its buff id;
//             (8, 82) an appearance pick, answered by the own character
//             putting those looks on ("appearance <five looks> answered")
//   (1, 33)   the client's timing answer: kept as a line ("timing answer
//             <sequence> kind <kind> sent <tick>")
//
// GetFinalRecords gives the server's books after Start: what the client's
// stores must hold, entry by entry.
#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ItemRecords.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedItems {
public:
    struct Script {
        std::int32_t potion = sample::kRedPotion;
        std::int32_t sword = sample::kOldCharm;
        // Worn on gear slot 0 from the load on, at upgrade 7 and durability
        // 80: the weapon of the durability tooltip.
        std::int32_t wornWeapon = sample::kWornBlade;
        std::int32_t gem = sample::kMoonGemStack;
        std::uint32_t timingSequence = 73;
        std::uint64_t sentTick = 700001;
        std::uint64_t repairCost = 1200;
        // The balances after each balance message, from 0: money +1500, +520
        // with a bonus of 20, then +5000000000; soul points +50 given, then
        // 150 set quietly. StartFrom moves them onto the balances the
        // character came with (the login's record).
        std::uint64_t money[3] = {1500, 2040, 5'000'002'040ull};
        std::uint64_t soulPoints[2] = {50, 150};
        void StartFrom(std::uint64_t startMoney, std::uint64_t startSoulPoints) {
            for (std::uint64_t& m : money) m += startMoney;
            for (std::uint64_t& p : soulPoints) p += startSoulPoints;
        }
        // The balance messages wait for SendBalances instead of going out
        // with Start: the windows first show the balances the character
        // came with.
        bool balancesLater = false;
        std::uint32_t cash = 880;
        std::uint16_t coolTimeGroup = 7;
        // The item uses: the chest (the sample's item row 5101, cool-down
        // group 7 of 60 s), its reward items and helper, the other player.
        std::uint32_t chest = sample::kOldChest;
        std::uint32_t rewardItems[2] = {sample::kMoonGem, sample::kCharm};
        std::uint16_t rewardCounts[2] = {2, 1};
        std::uint32_t rewardHelper = 77;
        std::uint64_t useStamp = 9;
        std::uint32_t otherPlayerId = 0x00D00001;
        std::uint32_t ownPlayerId = 0x00C0FFEE;  // the login script's first character
        std::uint32_t extractionItem = sample::kCharmStack;
        // The weapon the other player puts on (the sample's item row 840001,
        // worn in the weapon slot) and its serial.
        std::uint32_t otherPlayerWeapon = sample::kEmberBlade;
        std::int64_t otherPlayerWeaponSerial = 801;
        // The charm it puts on, takes off and puts on again (the sample's
        // item row 840004 with an effect on its model) and its serial.
        std::uint32_t otherPlayerCharm = sample::kEmberCharm;
        std::int64_t otherPlayerCharmSerial = 802;
        // The cash bag's capsules and boxes (the sample's rows 721101 to
        // 721103), loaded only with boxItems.
        bool boxItems = false;
        std::int32_t capsule = sample::kCapsule;
        std::uint16_t capsules = 12;
        std::int32_t packageBox = sample::kPackageBox;
        std::int32_t randomBox = sample::kRandomBox;
        std::int64_t capsuleSerial = 41, packageBoxSerial = 42, randomBoxSerial = 43;
        // The cube's load: the gem at 11/0 and, when not 0, this item at 11/1;
        // the rows bought above the cube's four (12 slots each above 32).
        std::int32_t cubeSecond = 0;
        std::uint8_t cubeExtraRows = 0;
        // When not 0, a stack of the event mini-games' ticket at 2/3 (the
        // events' roulette, dice and world event take it from the bag).
        std::int32_t eventTicket = 0;
        std::uint16_t eventTickets = 8;
        // When not 0, a worn-down tool at 2/4 (the NPC shop's repair-all
        // mends it), at this durability of 100.
        std::int32_t wornTool = 0;
        std::uint8_t wornToolDurability = 50;
        // What an NPC repair of the worn tool costs (the sample's repair rows
        // for the axe: 10 x 3 x 1), less the per cent of the own guild's
        // repair skill.
        std::uint64_t wornToolRepairCost = 30;
        std::uint8_t repairDiscountPercent = 0;
        // When not 0, an item the upgrade window takes at 2/7, at this
        // upgrade level, and a stack of its upgrade's material at 2/8.
        std::int32_t upgradeItem = 0;
        std::uint8_t upgradeItemLevel = 1;
        std::int32_t upgradeMaterial = 0;
        std::uint16_t upgradeMaterials = 5;
        // When not 0, the card-making window's two cards: the target at 2/9
        // (serial kCardTargetSerial) and a material at 2/10.
        std::int32_t cardTarget = 0;
        std::int32_t cardMaterial = 0;
        // The single-item services' pieces: the dye window's coat (dye info 1)
        // with its colour tickets, and the seal window's scroll with a sealed
        // ring at full durability.
        bool serviceItems = false;
        // The item quick slots' four item ids the loads end with (8, 40);
        // none sent while all four are 0.
        std::array<std::uint32_t, 4> quickSlotItems{};
        std::int32_t dyeCoat = static_cast<std::int32_t>(sample::kHarbourCoat);
        std::int32_t colourTicket = static_cast<std::int32_t>(sample::kColourTicket);
        std::uint16_t colourTickets = 3;
        std::int32_t unsealScroll = static_cast<std::int32_t>(sample::kUnsealScroll);
        std::int32_t sealedItem = static_cast<std::int32_t>(sample::kSealedRing);
        // Further records of the common bag, loaded at their places and kept
        // there through the line-ups (the windows' answers name them by
        // place): the socket, brooch and option change windows' items.
        std::vector<STItemSlotInfo> placedItems;
        // More of the bank's first tab, after its potion stack at 5/0.
        std::vector<STItemSlotInfo> bankItems;
    };
    static constexpr std::int64_t kCardTargetSerial = 37, kCardMaterialSerial = 38;
    // The serials of the service pieces, as the bank's answers name them.
    static constexpr std::int64_t kDyeCoatSerial = 81, kColourTicketSerial = 82, kUnsealScrollSerial = 83,
                                  kSealedItemSerial = 84;
    // The upgrade item's record as the load of that script places it.
    static STItemInfo UpgradeItemOf(const Script& script);
    // The worn tool's record as the load of that script places it.
    static STItemInfo WornToolOf(const Script& script);

    explicit ScriptedItems(LoopbackServer& server);
    ScriptedItems(LoopbackServer& server, Script script);
    ScriptedItems(const ScriptedItems&) = delete;
    ScriptedItems& operator=(const ScriptedItems&) = delete;

    bool SendLoads();
    bool Start();
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;
    const Script& GetScript() const { return m_Script; }

    std::vector<Bytes> LoadFrames() const;
    std::vector<Bytes> SequenceFrames() const;
    // The server's records after the sequence, by position.
    std::vector<STItemSlotInfo> GetFinalRecords() const;
    // The other player's equipment change and the item uses: frames the
    // client applies only once that player is built, so they wait for the
    // client's special-option request for it.
    bool IsEquipmentTrigger(const ReceivedFrame& request) const;
    std::vector<Bytes> EquipmentFrames() const;
    std::vector<Bytes> UseFrames() const;
    // Sends the change and then the item uses, once; false when they were
    // sent already or the send failed.
    bool SendEquipmentChange();
    // The balance messages (money, soul points, cash); with balancesLater
    // they wait for the client's first NPC shop purchase (9, 1) (the
    // trigger answers true until they went out), and SendBalances sends
    // them once (false when they were sent already, went
    // with Start, or the send failed).
    std::vector<Bytes> BalanceFrames() const;
    bool IsBalanceTrigger(const ReceivedFrame& request) const;
    bool SendBalances();

    // The inventory window's requests: a row purchase (8, 15) answered with
    // the asked bag's grown slot count (inventory bags 2, 4, 13 or the cube
    // 11), a line-up (8, 37) with the loaded bag sorted by item id (after
    // Start, the common bag as the sequence left it; the cube's two items by
    // id when it holds cubeSecond); the
    // multi-select's sale (9, 2) and disassembly (24, 24).
    bool OnInventoryRequest(const ReceivedFrame& request);
    Bytes AddSlotAnswer(int bag);
    Bytes LineUpAnswer(int bag) const;

private:
    bool _OnItemAction(const ReceivedFrame& request);
    bool _OnEquipmentRequest(const ReceivedFrame& request);
    bool _OnSelectionRequest(const ReceivedFrame& request);
    STItemInfo _Item(std::int32_t id, std::int64_t serial, std::uint16_t count) const;
    STItemInfo _WornWeapon() const;
    bool _IsStarted() const;

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
    bool m_bEquipmentSent = false;
    bool m_bBalancesSent = false;
    bool m_bStarted = false;  // the sequence was sent: a line-up sorts what it left
    // Purchased rows by bag (2, 4, 13, 11): extra rows above the load's.
    int m_aBoughtRows[7] = {};
};

}  // namespace qmloop
