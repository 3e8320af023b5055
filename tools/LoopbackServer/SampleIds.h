#pragma once
// The sample's table ids that the answer sets send: items, NPCs, monsters,
// mazes, quest episodes, recipes and texts, each named once. The client
// looks every one of them up in the shipped sample's tables
// (sample/tables/*.txt, compiled into the built root's Table/*.res); the
// SampleIds test of test_Table loads those tables and checks that every id
// of kSampleIds has its row, and that the ids meant to be unknown have none.
#include <cstdint>

namespace qmloop::sample {

// tb_Item
inline constexpr std::uint32_t kRedPotion = 5201;     // "Red Potion", cool-down group 8
inline constexpr std::uint32_t kOldCharm = 5202;      // "Old Charm": the --items load's second bag item
inline constexpr std::uint32_t kWornBlade = 5003;     // "Worn Blade", the weapon worn on gear slot 0
inline constexpr std::uint32_t kOldChest = 5101;      // "Old Chest", cool-down group 7 of 60 s
inline constexpr std::uint32_t kMoonGem = 9001;       // "Moon Gem"
inline constexpr std::uint32_t kCharm = 9002;         // "Charm"
inline constexpr std::uint32_t kMoonGemStack = 9101;  // "Moon Gem", stacks of 99: the cube's gem
inline constexpr std::uint32_t kCharmStack = 9102;    // "Charm", stacks of 99: the costume extraction's reward
inline constexpr std::uint32_t kLongSword = 100200;   // "Long Sword": the fight's drop
inline constexpr std::uint32_t kEmberBlade = 840001;  // "Ember Blade": the other player's weapon
inline constexpr std::uint32_t kStarCard = 840003;    // "Star Card"
inline constexpr std::uint32_t kEmberCharm = 840004;  // the other player's glowing charm (an effect on its model)
inline constexpr std::uint32_t kGold = 800000001;     // gold: the boss's jackpot
inline constexpr std::uint32_t kStarterWeapon = 30001;  // the quests' reward and the character information's weapon
inline constexpr std::uint32_t kStarterLook = 30003;    // an appearance piece
inline constexpr std::uint32_t kStarterCostume = 30008;  // the trade's offer and the NPC shop's item
inline constexpr std::uint32_t kGardenBench = 710001;  // the social item
inline constexpr std::uint32_t kCriersHorn = 710002;   // the megaphone
inline constexpr std::uint32_t kCardTable = 710003;    // the card-match table
inline constexpr std::uint32_t kFlameCard = 70001;     // "Flame Card": the card making's target
inline constexpr std::uint32_t kExCard = 70002;        // the card book's combined card
inline constexpr std::uint32_t kCapsule = 721101;      // the cash bag's gacha capsule
inline constexpr std::uint32_t kPackageBox = 721102;
inline constexpr std::uint32_t kRandomBox = 721103;
inline constexpr std::uint32_t kSoulRubyII = 720402;
inline constexpr std::uint32_t kHarbourTonic = 722502;  // made by recipe kTonicRecipe
inline constexpr std::uint32_t kWornAxe = 722504;       // the NPC shop's repair: the bag's worn-down axe
inline constexpr std::uint32_t kMendingKit = 5301;      // "Mending Kit": the restore's tool
inline constexpr std::uint32_t kCrackedShield = 5302;   // "Cracked Shield": the restore's broken piece
inline constexpr std::uint32_t kBroochCostume = 722301;
inline constexpr std::uint32_t kStarBrooch = 721113;
inline constexpr std::uint32_t kEmberSabre = 850101;  // "Ember Sabre", reinforce row 31: the --items bag's upgrade item
inline constexpr std::uint32_t kCharterScroll = 725101;  // "Charter Scroll": the --quests bag's quest scroll (episode 8)
inline constexpr std::uint32_t kHarbourCoat = 722201;   // the --items costume bag's coat, dye info 1
inline constexpr std::uint32_t kColourTicket = 722202;  // the dye's ticket
inline constexpr std::uint32_t kUnsealScroll = 5303;    // opens the seal window (use type 82)
inline constexpr std::uint32_t kSealedRing = 5304;      // the --items cash bag's sealed item
inline constexpr std::uint32_t kRunedMail = 725001;     // "Runed Mail", the socket window's item
inline constexpr std::uint32_t kSoulRuby = 720401;      // "Soul Ruby", level 1 of 3: the soul-stone upgrade
inline constexpr std::uint32_t kSoulGarnet = 725002;    // "Soul Garnet", the socket window's stone
inline constexpr std::uint32_t kFestivalCloak = 725003;  // "Festival Cloak", a costume with brooch sockets
inline constexpr std::uint32_t kAntBrooch = 725004;     // the brooch for its first group
inline constexpr std::uint32_t kHarbourBlade = 722503;  // "Harbour Blade", the option change's item
inline constexpr std::uint32_t kSkillResetTicket = 726301;     // kind 63: resets one skill or branch
inline constexpr std::uint32_t kAllSkillResetTicket = 726401;  // kind 64: resets every skill of a form
// tb_Make
inline constexpr std::uint32_t kTonicRecipe = 722501;
// tb_NPC
inline constexpr std::uint32_t kDemoNpc = 500;
inline constexpr std::uint32_t kCarrierNpc = 510;
inline constexpr std::uint32_t kMazeWarden = 520;
// tb_Monster
inline constexpr std::uint32_t kDemoMonster = 301;
inline constexpr std::uint32_t kLanternMoth = 302;
inline constexpr std::uint32_t kHelperMonster = 303;
inline constexpr std::uint32_t kBoss = 310;
// The crypt moth the tracked errand counts (condition 701).
inline constexpr std::uint32_t kCryptMoth = 5001;
inline constexpr std::uint32_t kSummonedHelper = 722620;
// tb_Maze_Info
inline constexpr std::uint32_t kSampleMaze = 20001;
inline constexpr std::uint32_t kRevivalMaze = 20008;
inline constexpr std::uint32_t kRoguelikeMaze = 20015;
inline constexpr std::uint32_t kGuildRaidHall = 20018;
inline constexpr std::uint32_t kContentMaze = 20021;
inline constexpr std::uint32_t kTowerFloor = 20072;
inline constexpr std::uint32_t kArenaMaze = 20712;
// tb_Quest_Episode
inline constexpr std::uint32_t kDemoEpisode = 3;
inline constexpr std::uint32_t kScrollEpisode = 8;  // started by kCharterScroll
// tb_UI_String
inline constexpr std::uint32_t kNoticeText = 1001;
inline constexpr std::uint32_t kSystemTexts[3] = {60101, 60102, 60103};

// Ids an answer set sends on purpose with no row anywhere (the client's
// handling of an unknown id).
inline constexpr std::uint32_t kUnknownCraftItem = 849999;
inline constexpr std::uint32_t kUnknownEventItem = 4242;

enum class SampleTable { kItem, kMake, kNpc, kMonster, kMaze, kQuestEpisode, kUIString };

struct SampleId {
    SampleTable table;
    std::uint32_t id;
    const char* name;
};

// Every id above with the table that must hold its row.
inline constexpr SampleId kSampleIds[] = {
    {SampleTable::kItem, kRedPotion, "kRedPotion"},
    {SampleTable::kItem, kOldCharm, "kOldCharm"},
    {SampleTable::kItem, kWornBlade, "kWornBlade"},
    {SampleTable::kItem, kOldChest, "kOldChest"},
    {SampleTable::kItem, kMoonGem, "kMoonGem"},
    {SampleTable::kItem, kCharm, "kCharm"},
    {SampleTable::kItem, kCharterScroll, "kCharterScroll"},
    {SampleTable::kItem, kMoonGemStack, "kMoonGemStack"},
    {SampleTable::kItem, kHarbourCoat, "kHarbourCoat"},
    {SampleTable::kItem, kColourTicket, "kColourTicket"},
    {SampleTable::kItem, kUnsealScroll, "kUnsealScroll"},
    {SampleTable::kItem, kSealedRing, "kSealedRing"},
    {SampleTable::kItem, kCharmStack, "kCharmStack"},
    {SampleTable::kItem, kLongSword, "kLongSword"},
    {SampleTable::kItem, kEmberBlade, "kEmberBlade"},
    {SampleTable::kItem, kStarCard, "kStarCard"},
    {SampleTable::kItem, kEmberCharm, "kEmberCharm"},
    {SampleTable::kItem, kGold, "kGold"},
    {SampleTable::kItem, kStarterWeapon, "kStarterWeapon"},
    {SampleTable::kItem, kStarterLook, "kStarterLook"},
    {SampleTable::kItem, kStarterCostume, "kStarterCostume"},
    {SampleTable::kItem, kGardenBench, "kGardenBench"},
    {SampleTable::kItem, kCriersHorn, "kCriersHorn"},
    {SampleTable::kItem, kCardTable, "kCardTable"},
    {SampleTable::kItem, kFlameCard, "kFlameCard"},
    {SampleTable::kItem, kExCard, "kExCard"},
    {SampleTable::kItem, kCapsule, "kCapsule"},
    {SampleTable::kItem, kPackageBox, "kPackageBox"},
    {SampleTable::kItem, kRandomBox, "kRandomBox"},
    {SampleTable::kItem, kSoulRubyII, "kSoulRubyII"},
    {SampleTable::kItem, kHarbourTonic, "kHarbourTonic"},
    {SampleTable::kItem, kWornAxe, "kWornAxe"},
    {SampleTable::kItem, kMendingKit, "kMendingKit"},
    {SampleTable::kItem, kCrackedShield, "kCrackedShield"},
    {SampleTable::kItem, kBroochCostume, "kBroochCostume"},
    {SampleTable::kItem, kStarBrooch, "kStarBrooch"},
    {SampleTable::kItem, kEmberSabre, "kEmberSabre"},
    {SampleTable::kItem, kRunedMail, "kRunedMail"},
    {SampleTable::kItem, kSoulRuby, "kSoulRuby"},
    {SampleTable::kItem, kSoulGarnet, "kSoulGarnet"},
    {SampleTable::kItem, kFestivalCloak, "kFestivalCloak"},
    {SampleTable::kItem, kAntBrooch, "kAntBrooch"},
    {SampleTable::kItem, kHarbourBlade, "kHarbourBlade"},
    {SampleTable::kItem, kSkillResetTicket, "kSkillResetTicket"},
    {SampleTable::kItem, kAllSkillResetTicket, "kAllSkillResetTicket"},
    {SampleTable::kMake, kTonicRecipe, "kTonicRecipe"},
    {SampleTable::kNpc, kDemoNpc, "kDemoNpc"},
    {SampleTable::kNpc, kCarrierNpc, "kCarrierNpc"},
    {SampleTable::kNpc, kMazeWarden, "kMazeWarden"},
    {SampleTable::kMonster, kDemoMonster, "kDemoMonster"},
    {SampleTable::kMonster, kLanternMoth, "kLanternMoth"},
    {SampleTable::kMonster, kHelperMonster, "kHelperMonster"},
    {SampleTable::kMonster, kBoss, "kBoss"},
    {SampleTable::kMonster, kCryptMoth, "kCryptMoth"},
    {SampleTable::kMonster, kSummonedHelper, "kSummonedHelper"},
    {SampleTable::kMaze, kSampleMaze, "kSampleMaze"},
    {SampleTable::kMaze, kRevivalMaze, "kRevivalMaze"},
    {SampleTable::kMaze, kRoguelikeMaze, "kRoguelikeMaze"},
    {SampleTable::kMaze, kGuildRaidHall, "kGuildRaidHall"},
    {SampleTable::kMaze, kContentMaze, "kContentMaze"},
    {SampleTable::kMaze, kTowerFloor, "kTowerFloor"},
    {SampleTable::kMaze, kArenaMaze, "kArenaMaze"},
    {SampleTable::kQuestEpisode, kDemoEpisode, "kDemoEpisode"},
    {SampleTable::kQuestEpisode, kScrollEpisode, "kScrollEpisode"},
    {SampleTable::kUIString, kNoticeText, "kNoticeText"},
    {SampleTable::kUIString, kSystemTexts[0], "kSystemTexts[0]"},
    {SampleTable::kUIString, kSystemTexts[1], "kSystemTexts[1]"},
    {SampleTable::kUIString, kSystemTexts[2], "kSystemTexts[2]"},
};

// The ids that must have no tb_Item row.
inline constexpr SampleId kUnknownIds[] = {
    {SampleTable::kItem, kUnknownCraftItem, "kUnknownCraftItem"},
    {SampleTable::kItem, kUnknownEventItem, "kUnknownEventItem"},
};

}  // namespace qmloop::sample
