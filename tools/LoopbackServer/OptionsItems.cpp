// The item stores' option: the stores' loads and changes and every window
// that works on the items (upgrade, inventory, bank, option change,
// production, sockets, brooches, the card book, crafting).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OptionFamilies.h"
#include "ScriptedBank.h"
#include "ScriptedBrooches.h"
#include "ScriptedCards.h"
#include "ScriptedCrafting.h"
#include "ScriptedItemUse.h"
#include "ScriptedItems.h"
#include "ScriptedLogin.h"
#include "ScriptedOptionChange.h"
#include "ScriptedProduction.h"
#include "ScriptedSockets.h"
#include "ScriptedUpgrade.h"
#include "ServerSetup.h"
#include "SampleIds.h"

namespace qmloop {

namespace {

STItemSlotInfo BagRecord(std::uint16_t slot, std::uint32_t id, std::int64_t serial) {
    STItemSlotInfo placed;
    placed.pos = {2, slot};
    placed.item.itemId = static_cast<std::int32_t>(id);
    placed.item.serial = serial;
    placed.item.count = 1;
    placed.item.durability = 100;
    return placed;
}

// The item windows' own pieces of the common bag, from 2/11 on: the socket
// window's mail with two open sockets and an ordinary soul stone for it,
// the soul-stone window's Soul Ruby (level 1 of 3), the brooch window's
// costume with its first group of three sockets open and a brooch for it,
// and the option change window's blade with two option lines (HP +100,
// move speed +20; its re-roll takes one Moon Gem of 2/8). The socket
// window's three come first, then the brooch window's two.
std::vector<STItemSlotInfo> WindowItems() {
    STItemSlotInfo mail = BagRecord(11, sample::kRunedMail, 51);
    mail.item.flagB = 2;
    STItemSlotInfo cloak = BagRecord(14, sample::kFestivalCloak, 54);
    cloak.item.SetBroachState("111000000000000");
    STItemSlotInfo blade = BagRecord(16, sample::kHarbourBlade, 56);
    blade.item.options[0] = {1, 100};
    blade.item.options[1] = {18, 20};
    return {mail,  BagRecord(12, sample::kSoulRuby, 52), BagRecord(13, sample::kSoulGarnet, 53),
            cloak, BagRecord(15, sample::kAntBrooch, 55), blade};
}

// With --items the server sends the item stores' loads and then a scripted
// sequence of item changes (see ScriptedItems.h) at the play scene's
// channels request; the client's timing answer of the move is printed as an
// "items:" line. Once the other player in view is built (the client asks for
// its special options), that player puts on a weapon, the item uses follow
// and then the crafting part (see ScriptedCrafting.h). The upgrade window's
// requests (24, 2), (24, 19), (24, 3) and (24, 68) are answered and printed
// as "items:" lines (see ScriptedUpgrade.h); --craft-answer refuse answers
// the upgrade (24, 2) with an error reply instead. The inventory's own
// requests (item use, discard, merge, split, renames, the costume extraction
// and the trade password, see ScriptedItemUse.h) are answered and printed as
// "items:" lines; the login's character list then says a trade password
// exists. The option change window's re-roll (24, 39) is answered not
// final, its choice (24, 56) final; its rank change (24, 41) and tag change
// (24, 55) succeed (see ScriptedOptionChange.h). A production (24, 1) brings
// the make notice and the limits with flag 1 (see ScriptedProduction.h).
// The card book's card list (8, 87), collected groups (24, 53) and deck page
// (8, 38) follow at the same moment; its liberation (24, 21) and page
// opening (8, 115), and the card-making window's synthesis (24, 23), imprint
// (24, 37, answered with (24, 20) for the own player) and combine (24, 51)
// are answered and printed as "cards:" lines (see ScriptedCards.h). The
// bank's money moves (8, 36), its item moves, the restore (24, 34), the
// unseal (24, 36) and the dye (24, 54) are answered and printed as "bank:"
// lines (see ScriptedBank.h); row purchases and line-ups of the bank's bags
// are answered as the inventory's are. With --cashshop the cash bag also
// holds twelve capsules and two boxes, whose uses the premium shop answers;
// with --events the bag holds eight of the event mini-games' ticket at 2/3,
// with --trade or --npc a worn-down axe at 2/4. The costume bag holds the dye's coat
// at 4/0 and the cash bag three colour tickets, an unseal scroll and a sealed
// ring at 13/3 to 13/5, which the dye and the unseal answers name. The bag
// always holds the sample's
// sabre at 2/7 (an item with a reinforce row, which the upgrade answers
// take) and, without --events, five Moon Gems, its upgrade's material, at
// 2/8; the socket, brooch and option change windows' items lie from 2/11
// on (a socketed mail, two soul stones, a costume with brooch sockets, a
// brooch and a blade with option lines); the cube holds a Charm at 11/1
// beside its gem and one row bought above its four. With --items
// balances-after-purchase the balance messages (money, soul points, cash)
// leave the sequence and go out once the client makes its first NPC shop
// purchase (9, 1), so that the inventory and the shop first show the
// balances the character came with.
constexpr std::string_view kBalancesAfterPurchase = "balances-after-purchase";
// With --items mending the bank also holds a mending kit (two uses) at 5/1
// and the common bag a cracked shield (broken) at 2/17, whose restore
// (24, 34) the bank's answers restore.
constexpr std::string_view kMending = "mending";
constexpr std::int64_t kMendingKitSerial = 57, kCrackedShieldSerial = 58;
// With --items skill-tickets the common bag also holds a skill reset ticket
// (kind 63) at 2/18 and an all-skill reset ticket (kind 64) at 2/19, which
// the skill window's reset buttons spend (--skills answers the resets).
constexpr std::string_view kSkillTickets = "skill-tickets";
constexpr std::int64_t kSkillTicketSerial = 59, kAllSkillTicketSerial = 60;
// The item windows that work at an NPC (upgrade, soul stones, option
// change, production, card making, the bank's services) open at the log-in
// road's NPC: with --items that NPC stays for the run instead of leaving
// with the other player's walk-away, so that a loaded machine's slower
// script still finds it at the road's last request. With --items npc-leaves
// it leaves as the log-in road has it (the windows open on it close).
constexpr std::string_view kNpcLeaves = "npc-leaves";
// With --items second-page the common bag also holds a stack of 5 Red
// Potions on its second page, at 2/49, which the inventory's divide splits
// (the split request is logged, not answered).
constexpr std::string_view kSecondPage = "second-page";
constexpr std::int64_t kSecondPageStackSerial = 61;
// With --items quick-slot the loads end with the item quick slots: the Red
// Potion (the stack at 2/0) on the first one.
constexpr std::string_view kQuickSlot = "quick-slot";

bool IsItemsVariation(std::string_view value) {
    return value == kBalancesAfterPurchase || value == kMending || value == kSkillTickets || value == kNpcLeaves ||
           value == kSecondPage || value == kQuickSlot;
}

STItemSlotInfo MendingKit() {
    STItemSlotInfo kit = BagRecord(1, sample::kMendingKit, kMendingKitSerial);
    kit.pos.invenType = 5;
    kit.item.count = 2;
    return kit;
}

STItemSlotInfo CrackedShield() {
    STItemSlotInfo shield = BagRecord(17, sample::kCrackedShield, kCrackedShieldSerial);
    shield.item.flagA = 2;  // broken
    return shield;
}

void InstallItems(ServerSetup& setup) {
    if (ScriptedLogin* login = setup.Login(); login && setup.Options().Value("--items") != kNpcLeaves) login->KeepNpc();
    // The balance messages count from what the character came with.
    ScriptedItems::Script loaded{};
    if (const ScriptedLogin* login = setup.Login())
        loaded.StartFrom(login->GetScript().money, login->GetScript().soulPoints);
    // The upgrade window's requests: the load's sword at 2/1 and the sabre
    // at 2/7 (the sample's item with a reinforce row).
    auto upgrade = std::make_shared<ScriptedUpgrade>(setup.Server());
    upgrade->SetRefusing(setup.Options().Value("--craft-answer") == "refuse");
    upgrade->SetItem(2, 1, options::LoadedSword());
    upgrade->SetItem(2, 7, options::LoadedUpgradeItem());
    setup.WatchAnswers(upgrade, "items: ");
    // The inventory's own actions: item use, discard, merge and split, the
    // renames, the costume extraction and the trade password. With the
    // premium shop, the boxes' uses are answered with their contents there.
    ScriptedItemUse::Script useSetup;
    if (setup.Options().Has("--cashshop")) useSetup.leftSerials = {loaded.packageBoxSerial, loaded.randomBoxSerial};
    auto itemUse = std::make_shared<ScriptedItemUse>(setup.Server(), useSetup);
    setup.Watch([&setup, itemUse](const ReceivedFrame& frame) {
        if (itemUse->OnRequest(frame)) setup.Print("items: %s\n", itemUse->GetJournal().back().c_str());
    });
    // The bank and the single-item services.
    ScriptedBank::Script bankSetup;
    bankSetup.inventoryMoney = static_cast<std::int64_t>(loaded.money[2]);
    // The dye and the unseal answer for the load's coat and sealed ring.
    bankSetup.dyedSerial = ScriptedItems::kDyeCoatSerial;
    bankSetup.dyedItem = sample::kHarbourCoat;
    bankSetup.unsealedSerial = ScriptedItems::kSealedItemSerial;
    const bool mending = setup.Options().Value("--items") == kMending;
    if (mending) bankSetup.restoredSerial = kCrackedShieldSerial;
    if (const ScriptedLogin* login = setup.Login())
        bankSetup.ownPlayerId = login->GetScript().characters.front().objectId;
    auto bank = std::make_shared<ScriptedBank>(setup.Server(), bankSetup);
    setup.Watch([&setup, bank](const ReceivedFrame& frame) {
        if (bank->OnRequest(frame)) setup.Print("bank: %s\n", bank->GetJournal().back().c_str());
    });
    // The option change window's re-roll: the load's sword at 2/1 and the
    // blade at 2/16.
    const std::vector<STItemSlotInfo> windowItems = WindowItems();
    auto optionChange = std::make_shared<ScriptedOptionChange>(setup.Server());
    optionChange->SetItem(2, 1, options::LoadedSword());
    for (const STItemSlotInfo& placed : windowItems)
        if (placed.item.itemId == static_cast<std::int32_t>(sample::kHarbourBlade))
            optionChange->SetItem(2, placed.pos.slotPos, placed.item);
    setup.WatchAnswers(optionChange, "items: ");
    // The production window's request: recipe 722501 makes item 722502 (the
    // sample's harbour tonic) for the own character.
    const std::uint32_t own = setup.Login() ? setup.Login()->GetScript().characters.front().objectId : 0;
    auto production = std::make_shared<ScriptedProduction>(setup.Server(), own);
    production->SetRecipe(sample::kTonicRecipe, sample::kHarbourTonic);
    setup.WatchAnswers(production, "items: ");
    // The socket window's requests: the load's sword at 2/1 and the mail and
    // the soul stones from 2/11 on; the soul stone extraction's results are
    // the sample's Moon Gem and Soul Ruby II.
    auto sockets = std::make_shared<ScriptedSockets>(setup.Server());
    sockets->SetItem(2, 1, options::LoadedSword());
    for (std::size_t i = 0; i < 3; ++i) sockets->SetItem(2, windowItems[i].pos.slotPos, windowItems[i].item);
    sockets->SetExtractionItems({sample::kMoonGem, sample::kSoulRubyII}, sample::kMoonGem);
    setup.WatchAnswers(sockets, "items: ");
    // The brooch window's requests, unlocking and placing: the costume and
    // the brooch at 2/14 and 2/15.
    auto brooches = std::make_shared<ScriptedBrooches>(setup.Server());
    for (std::size_t i = 3; i < 5; ++i) brooches->SetItem(2, windowItems[i].pos.slotPos, windowItems[i].item);
    setup.WatchAnswers(brooches, "items: ");
    // The card book: the card list and collected groups at the world entry,
    // then the liberation and page-opening answers.
    ScriptedCards::Script cardSetup;
    if (setup.Login()) cardSetup.ownId = setup.Login()->GetScript().characters.front().objectId;
    // The synthesis answer puts the bag's target card (see the item stores
    // below) back into the window.
    cardSetup.composeSerial = ScriptedItems::kCardTargetSerial;
    auto cards = std::make_shared<ScriptedCards>(setup.Server(), cardSetup);
    setup.Watch([&setup, cards, channelRequests = 0](const ReceivedFrame& frame) mutable {
        if (cards->OnRequest(frame)) setup.Print("cards: %s\n", cards->GetJournal().back().c_str());
        if (ServerSetup::IsChannelRequest(frame) && ++channelRequests == setup.PlaySceneChannelRequest()) {
            std::size_t loaded = cards->GetJournal().size();
            setup.Print("cards: loads sent: %s\n", cards->SendLoads() ? "yes" : "no");
            setup.PrintNew(cards->GetJournal(), loaded, "cards: ");  // what the loads held
        }
    });
    // The item stores: the loads, then the scripted changes; the crafting
    // part once the other player in view is built.
    ScriptedItems::Script itemSetup = loaded;
    itemSetup.balancesLater = setup.Options().Value("--items") == kBalancesAfterPurchase;
    itemSetup.boxItems = true;  // the capsules and boxes of the cash bag
    itemSetup.serviceItems = true;  // the dye's coat and tickets, the seal's scroll and ring
    // With --events the bag holds eight of the mini-games' ticket (the
    // sample's Moon Gem) for the roulette, the dice and the world event.
    if (setup.Options().Has("--events")) itemSetup.eventTicket = static_cast<std::int32_t>(sample::kMoonGem);
    // With --trade or --npc it holds a worn-down axe for the NPC shop's
    // repairs (the repair-all and the repair cursor's single item).
    if (setup.Options().Has("--trade") || setup.Options().Has("--npc"))
        itemSetup.wornTool = static_cast<std::int32_t>(sample::kWornAxe);
    // The guild's repair skill (--league-answer repair-skill, the sample's
    // tb_League_Skill row 71) takes its 20 per cent off the NPC repair.
    for (const std::string& answer : setup.Options().Values("--league-answer"))
        if (answer == "repair-skill" && setup.Options().Has("--league")) itemSetup.repairDiscountPercent = 20;
    // The upgrade window's item: the sabre (reinforce row 31, each step
    // takes one Moon Gem) with five Moon Gems beside it; with --events the
    // tickets are those Moon Gems (a second stack would change which one the
    // world event registers).
    itemSetup.upgradeItem = static_cast<std::int32_t>(sample::kEmberSabre);
    if (!setup.Options().Has("--events")) itemSetup.upgradeMaterial = static_cast<std::int32_t>(sample::kMoonGem);
    // The cube holds a Charm beside its gem (a line-up swaps them) and one
    // row bought above its four, so that its next row costs money
    // (tb_Inven_Slot_Extend step 2, the cube's group: 1000).
    itemSetup.cubeSecond = static_cast<std::int32_t>(sample::kCharm);
    itemSetup.cubeExtraRows = 1;
    // The card making's target and material (the sample's Flame Card and
    // its combined card).
    itemSetup.cardTarget = static_cast<std::int32_t>(sample::kFlameCard);
    itemSetup.cardMaterial = static_cast<std::int32_t>(sample::kExCard);
    // The socket, brooch and option change windows' items from 2/11 on.
    itemSetup.placedItems = windowItems;
    if (mending) {
        itemSetup.bankItems.push_back(MendingKit());
        itemSetup.placedItems.push_back(CrackedShield());
    }
    if (setup.Options().Value("--items") == kSkillTickets) {
        itemSetup.placedItems.push_back(BagRecord(18, sample::kSkillResetTicket, kSkillTicketSerial));
        itemSetup.placedItems.push_back(BagRecord(19, sample::kAllSkillResetTicket, kAllSkillTicketSerial));
    }
    if (setup.Options().Value("--items") == kSecondPage) {
        STItemSlotInfo stack = BagRecord(49, sample::kRedPotion, kSecondPageStackSerial);
        stack.item.count = 5;
        itemSetup.placedItems.push_back(stack);
    }
    if (setup.Options().Value("--items") == kQuickSlot) itemSetup.quickSlotItems[0] = sample::kRedPotion;
    auto items = std::make_shared<ScriptedItems>(setup.Server(), itemSetup);
    auto crafting = std::make_shared<ScriptedCrafting>(setup.Server());
    setup.Watch([&setup, items, crafting, channelRequests = 0](const ReceivedFrame& frame) mutable {
        if (items->IsEquipmentTrigger(frame))
            setup.Print("items: equipment change and item uses sent: %s\n", items->SendEquipmentChange() ? "yes" : "no");
        if (crafting->IsTrigger(frame)) {
            setup.Print("items: crafting sent: %s\n", crafting->Send() ? "yes" : "no");
            // The books the client's socket and brooch records must end on.
            setup.Print("items: crafting books: sockets [%s] brooches [%s]\n", crafting->GetFinalSockets().c_str(),
                        crafting->GetFinalBroaches().c_str());
        }
        if (items->IsBalanceTrigger(frame)) setup.Print("items: balances sent: %s\n", items->SendBalances() ? "yes" : "no");
        if (items->OnRequest(frame)) setup.Print("items: %s\n", items->GetJournal().back().c_str());
        if (items->OnInventoryRequest(frame))
            setup.Print("items: (8, %d) %s\n", frame.Sub(), items->GetJournal().back().c_str());
        if (ServerSetup::IsChannelRequest(frame) && ++channelRequests == setup.PlaySceneChannelRequest()) {
            const bool sent = items->SendLoads();
            setup.Print("items: started: %s\n", sent && items->Start() ? "yes" : "no");
        }
    });
}

const OptionRow kItemRows[] = {
    {.name = "--items",
     .argument = "[balances-after-purchase|mending|skill-tickets|npc-leaves|second-page|quick-slot]",
     .help = "the item stores' loads and changes, and the item windows' answers (see ScriptedItems.h); "
             "the log-in's NPC stays for the run; "
             "balances-after-purchase: the balance messages wait for the first NPC shop purchase; "
             "mending: the bank also holds a mending kit at 5/1 and the bag a cracked shield at 2/17; "
             "skill-tickets: the bag also holds a skill reset ticket at 2/18 and an all-skill one at 2/19; "
             "npc-leaves: the log-in's NPC leaves with the walk-away; "
             "second-page: the bag also holds 5 Red Potions on its second page, at 2/49; "
             "quick-slot: the loads end with the Red Potion on the first item quick slot",
     .optional = true,
     .accepts = IsItemsVariation,
     .refusal = "no --items variation",
     .install = InstallItems},
    {.name = "--craft-answer",
     .argument = "refuse",
     .help = "with --items: the upgrade is answered with an error reply",
     .choice = true},
};

}  // namespace

namespace options {
std::span<const OptionRow> ItemRows() { return kItemRows; }

STItemInfo LoadedWornTool() {
    ScriptedItems::Script script;
    script.wornTool = static_cast<std::int32_t>(sample::kWornAxe);
    return ScriptedItems::WornToolOf(script);
}

STItemInfo LoadedUpgradeItem() {
    ScriptedItems::Script script;
    script.upgradeItem = static_cast<std::int32_t>(sample::kEmberSabre);
    return ScriptedItems::UpgradeItemOf(script);
}

STItemInfo LoadedSword() {
    STItemInfo sword;
    sword.itemId = ScriptedItems::Script{}.sword;
    sword.serial = 12;
    sword.count = 1;
    sword.durability = 100;
    return sword;
}
}  // namespace options

}  // namespace qmloop
