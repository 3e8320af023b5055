// The fight's options: the monster, the skill answers, the player's death,
// the boss and the drops.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "OptionFamilies.h"
#include "ScriptedCombat.h"
#include "ScriptedDrops.h"
#include "ScriptedLogin.h"
#include "ServerSetup.h"
#include "SampleIds.h"

namespace qmloop {

namespace {

// Where the fight's drops are listed (see InstallDrops): a plain monster's
// ahead of the maze entry, the boss's at the entry itself.
constexpr float kFightDropPlace[3] = {0.0f, -200.0f, 0.0f};
constexpr float kBossDropPlace[3] = {0.0f, 0.0f, 0.0f};

// With --combat a monster comes into view once the play scene asks for its
// channels (the second time with --login, after the district entry), and
// the player's skill uses are answered, hit it and kill it; --skill-answer
// refuse|silence changes the answers, refuse-first refuses the first use
// only (56005) and accepts the ones after it. With --login --answer maze-entry the
// character enters the sample maze and the monster comes a second after the
// client reports the maze loaded; the skill uses of other movers (the
// monsters whose AI the client runs) are printed and left unanswered;
// --skill-answer knock-down accepts the player's uses and answers the
// monster's first bite with a hit that knocks the player down;
// --skill-answer monster-form accepts them and answers the first with the
// player's transformation (23, 81) into the fight's monster row under its
// own object id, notes every move (5, 1) and stop (5, 3) it gets under the
// mover's id ("fight: move <id>") and ends the form (23, 81, monster 0) at
// the form's third move; --skill-answer counter accepts them and answers the
// skill target request (6, 49) of the counter skill's feint with the
// monster's hit on the player. With
// --player-dies the monster's bites hit the player until its HP is 0, then
// the player dies (3, 65), three free revivals (3, 8) granted before; its
// revival request (3, 66) is answered with the revival (3, 68). With --boss the monster is the sample's boss (a kind-4
// row with a death camera and a directing time and a second form); at half
// its HP the server sends the maze's HP notice of its phase 1 (17, 88), and
// --drops then sends its drop list as a boss's, with a gold jackpot.
void InstallCombat(ServerSetup& setup) {
    const ServerOptions& options = setup.Options();
    ScriptedCombat::Script fightScript;
    // Only the character the login hands out is answered.
    if (setup.Login()) fightScript.playerId = setup.Login()->GetScript().characters.front().objectId;
    fightScript.playerDies = options.Has("--player-dies");
    // The revival window's free revival: three granted (3, 8) before the
    // death, so the window's revival button asks for a free one.
    if (fightScript.playerDies) fightScript.freeRevivals = 3;
    // The boss stands beside the place the maze entry puts the player.
    // At half its HP the boss enters its phase 1: the maze's scene script
    // gives it its second form, whose body comes after its change motion.
    if (options.Has("--boss")) {
        fightScript.monsterTable = ScriptedCombat::kSampleBossTable;
        fightScript.monsterPosition[0] = 120.0f;
        fightScript.phaseHp = fightScript.monsterHp / 2;
    }
    // With the tracked quest road the monster is the errand's crypt moth: a
    // quest target while the errand is open.
    if (options.Has("--quests") && options.Has("--tracked")) fightScript.monsterTable = sample::kCryptMoth;
    const std::string skillAnswer = options.Value("--skill-answer", "accept");
    fightScript.knockDown = skillAnswer == "knock-down";
    fightScript.monsterForm = skillAnswer == "monster-form";
    fightScript.counter = skillAnswer == "counter";
    auto fight = std::make_shared<ScriptedCombat>(setup.Server(), fightScript);
    const bool refuseFirst = skillAnswer == "refuse-first";
    if (skillAnswer == "refuse" || refuseFirst) fight->SetAnswer(ScriptedCombat::Answer::kRefuse);
    if (skillAnswer == "silence") fight->SetAnswer(ScriptedCombat::Answer::kSilence);
    setup.SetFight(fight.get());
    // A maze entry (--answer maze-entry) asks for no channels: the monster
    // comes a second after the client reports the maze loaded (17, 34).
    auto mazeReported = std::make_shared<std::atomic<bool>>(false);
    setup.Watch([&setup, fight, mazeReported, refuseFirst, fightLines = std::size_t{0},
                 channelRequests = 0](const ReceivedFrame& frame) mutable {
        if (fight->OnRequest(frame)) {
            const std::vector<std::string> journal = fight->GetJournal();
            // The first refusal is the only one: the uses after it are accepted.
            if (refuseFirst && std::any_of(journal.begin(), journal.end(),
                                           [](const std::string& line) { return line.rfind("refuse ", 0) == 0; }))
                fight->SetAnswer(ScriptedCombat::Answer::kAccept);
            setup.PrintNew(journal, fightLines, "fight: ");
        }
        if (ServerSetup::IsChannelRequest(frame) && ++channelRequests == setup.PlaySceneChannelRequest()) {
            setup.Print("monster spawned: %s\n", fight->Spawn() ? "yes" : "no");
            setup.Print("skill pages sent: %s\n", fight->SendSkillPages() ? "yes" : "no");
        }
        if (frame.Main() == 17 && frame.Sub() == 34) *mazeReported = true;
    });
    setup.OnTick([&setup, fight, mazeReported, spawned = false,
                  spawnAt = std::chrono::steady_clock::time_point{}]() mutable {
        if (spawned || !*mazeReported) return;
        if (spawnAt == std::chrono::steady_clock::time_point{}) {
            spawnAt = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        } else if (std::chrono::steady_clock::now() >= spawnAt) {
            spawned = true;
            setup.Print("monster spawned in the maze: %s\n", fight->Spawn() ? "yes" : "no");
        }
    });
}

// The fight's drops (--drops): the list once the monster has died, the
// pick-up answers, and the way back into the district from the maze.
void InstallDrops(ServerSetup& setup) {
    ScriptedCombat& fight = *setup.Fight();
    ScriptedDrops::Script dropSetup;
    dropSetup.sourceId = fight.GetScript().monsterId;
    // The monster this client drives dies wherever its AI led it, which the
    // server does not see. The client lays each drop in a random direction
    // 180 (at worst 300) from the listed place, a money drop scattered by 30
    // more, and picks money up by itself within 500. The list stands 200
    // ahead of the maze entry (the origin, yaw 0), along the view of the
    // follow camera that stays behind the player there (looking along -y):
    // every landing of the money's first ring lies in that view and within
    // 412 of the entry, so its pick-up shows its amount on the stage
    // whichever direction the client draws. A place beside the entry let
    // some directions land the money between the player and the camera, out
    // of the view. The boss's list stands at the entry, where the player
    // fights it from without moving: every landing of the first ring, 180
    // around, lies within the client's pick-up marker reach (200) and in
    // front of the follow camera, so an item drop gets its marker whichever
    // direction the client draws. (At the boss's own place, 144 from the
    // player, most directions landed out of reach, and which one the client
    // drew depended on how many random numbers the frames before the
    // landing had taken: the player's idle and attack rolls.)
    const bool boss = setup.Options().Has("--boss");
    for (int k = 0; k < 3; ++k) dropSetup.position[k] = boss ? kBossDropPlace[k] : kFightDropPlace[k];
    if (boss) {
        dropSetup.bossDrop = true;
        dropSetup.jackpotItem = sample::kGold;
        dropSetup.jackpotValue = 3;
    }
    auto drops = std::make_shared<ScriptedDrops>(setup.Server(), dropSetup);
    // Leaving the maze (17, 35) after the fight brings the character back
    // into the login's district, standing at the place the drop list named:
    // a drop the client kept from the maze would lie within its reach there.
    const ScriptedLogin* login = setup.Login();
    setup.Watch([&setup, &fight, drops, login, dropLines = std::size_t{0}](const ReceivedFrame& frame) mutable {
        if (fight.IsMonsterGone()) (void)drops->SendDrops();
        (void)drops->OnRequest(frame);
        setup.PrintNew(drops->GetJournal(), dropLines, "drop: ");
        if (login && frame.Main() == 17 && frame.Sub() == 35) {
            const std::uint16_t district = login->GetScript().worldId;
            const bool sent = setup.Server().Send(login->WorldEntryFrame(district, drops->GetScript().position));
            setup.Print("drop: (17, 35) maze left, (4, 2) into world %u at the list's place%s\n",
                        static_cast<unsigned>(district), sent ? "" : " (not sent)");
        }
    });
}

const OptionRow kCombatRows[] = {
    {.name = "--combat",
     .help = "a monster to fight at the play scene's channels request; the skill uses are answered (see ScriptedCombat.h)",
     .install = InstallCombat},
    {.name = "--skill-answer",
     .argument = "accept|refuse|refuse-first|silence|knock-down|monster-form|counter",
     .help = "how the fight answers the skill uses (default accept; refuse-first: the first refused, the rest accepted; knock-down: accepted, and the monster's first bite knocks the player down; monster-form: accepted, the first transforms the player into a monster whose moves the server notes, and the third move ends the form; counter: accepted, and the counter skill's feint is answered by the monster's hit on the player)",
     .choice = true},
    {.name = "--player-dies",
     .help = "the monster's bites bring the player to 0 HP; its revival request is answered",
     .needs = "--combat"},
    {.name = "--boss", .help = "the monster is the sample's boss; its drops come as a boss's", .needs = "--combat"},
    {.name = "--drops",
     .help = "the monster's drop list once it died, and the pick-up answers; leaving the maze brings the character back into the district at the list's place (see ScriptedDrops.h)",
     .needs = "--combat",
     .install = InstallDrops},
};

}  // namespace

namespace options {
std::span<const OptionRow> CombatRows() { return kCombatRows; }
}  // namespace options

}  // namespace qmloop
